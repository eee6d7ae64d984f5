// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/journal.h"

#include <charconv>
#include <cstdio>

#include "game/game.h"

namespace ombrevald {

namespace {

constexpr std::string_view kHeading = "Ombrevald journal 1";
constexpr std::string_view kExpedition = "expedition ";

// Names the expedition a journal was written with: a journal left beside another one (a
// write cut short between the two files, a file copied in by hand) is not taken for its.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 14695981039346656037ull;  // 64-bit FNV-1a
  for (const std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

std::string ExpeditionLine(std::span<const std::uint8_t> expedition) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Checksum(expedition)));
  return std::string(kExpedition) + hex;
}

void Escape(std::string& out, const std::string& text) {
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      if (text[i] == '\t' || text[i] == '\r') return std::nullopt;
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// The next line of text from at, without its line feed; nothing at the end of the text.
// Every line the journal writes ends in a line feed, so a last line without one was cut.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& at) {
  const std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(at, end - at);
  at = end + 1;
  return line;
}

}  // namespace

void NoteInJournal(Game& game, const std::string& text) {
  game.Journal.push_back({game.PartyPosition.Level, text});
  game.Ui.JournalChanged();
}

void RestartJournal(Game& game, const std::string& firstLine) {
  game.Journal.clear();
  if (!firstLine.empty()) game.Journal.push_back({game.PartyPosition.Level, firstLine});
  game.Ui.JournalChanged();
}

std::string JournalLevel(std::int16_t level) {
  return level < 0 ? "Surface" : std::to_string(level + 1);
}

std::string EncodeJournal(const JournalEntries& journal, std::span<const std::uint8_t> expedition) {
  std::string out(kHeading);
  out += '\n';
  out += ExpeditionLine(expedition);
  out += '\n';
  for (const JournalEntry& e : journal) {
    out += std::to_string(e.Level);
    out += '\t';
    Escape(out, e.Text);
    out += '\n';
  }
  return out;
}

std::optional<JournalEntries> DecodeJournal(std::string_view text,
                                            std::span<const std::uint8_t> expedition) {
  std::size_t at = 0;
  if (NextLine(text, at) != kHeading) return std::nullopt;
  if (NextLine(text, at) != ExpeditionLine(expedition)) return std::nullopt;
  JournalEntries journal;
  while (at < text.size()) {
    const auto line = NextLine(text, at);
    if (!line) return std::nullopt;
    const std::size_t tab = line->find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    int level = 0;
    const auto [end, error] = std::from_chars(line->data(), line->data() + tab, level);
    if (error != std::errc() || end != line->data() + tab || level < -1 || level >= kLevels)
      return std::nullopt;
    auto entry = Unescape(line->substr(tab + 1));
    if (!entry) return std::nullopt;
    journal.push_back({static_cast<std::int16_t>(level), std::move(*entry)});
  }
  return journal;
}

JournalEntries JournalToGoOn(const KeptFile& kept, std::int16_t level) {
  // An expedition kept before there were journals has none: it simply starts here.
  if (!kept.Journal || !kept.Bytes) return {};
  if (auto journal = DecodeJournal(*kept.Journal, *kept.Bytes)) return std::move(*journal);
  return {{level, kJournalUnread}};
}

void JournalingFrontend::ShowMessage(const std::string& text) {
  // Noted first, so that a journal on the screen shows it with its box.
  NoteInJournal(game_, text);
  ui_.ShowMessage(text);
}

}  // namespace ombrevald
