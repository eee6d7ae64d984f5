// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "game/base/convert.h"
#include "game/base/random.h"
#include "game/data/catalogue.h"
#include "sim/policy.h"

namespace ombrevald::fuzz {

std::string ShippedCataloguePath() {
  return std::string(OMBREVALD_ASSETS) + "/denizens.dat";
}

// The game is built and its catalogue loaded on the first call, and every later call gets the same
// one. It is never deleted, and the frontend, random source and settings it is constructed with
// are static too, so they stay for as long as it does.
const Game& Shipped() {
  static QuietFrontend ui;
  static SeededRandom random(1);
  static MemorySettings ini;
  static Game* game = [] {
    auto* g = new Game(ui, random, ini);
    LoadCatalogueFile(*g, ShippedCataloguePath());
    return g;
  }();
  return *game;
}

// True when the reader takes the bytes. Only a CatalogueError counts as a refusal; any other
// exception leaves this function and so reaches the fuzz target as a failure.
bool ReadCatalogue(Game& game, std::span<const std::uint8_t> bytes) {
  // An empty file is one with no lines; memory of no bytes cannot be opened as a file.
  static const std::uint8_t none = 0;
  std::FILE* in = bytes.empty()
                      ? fmemopen(const_cast<std::uint8_t*>(&none), 1, "r")
                      : fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "r");
  Require(in != nullptr, "cannot read the bytes as a file");
  // Reads past the placeholder byte, so that the reader starts at the end of the file.
  if (bytes.empty()) std::fgetc(in);
  try {
    LoadCatalogueFrom(game, in, "denizens.dat");
  } catch (const CatalogueError& e) {
    std::fclose(in);
    Require(std::string(e.what()).find("denizens.dat") != std::string::npos,
            std::string("a refusal that does not name the file: ") + e.what());
    return false;
  }
  std::fclose(in);
  return true;
}

void RequireSoundCatalogue(Game& game) {
  const int count = game.Catalogue.Count();
  Require(count >= kMinCatalogueLines && count <= kCatalogueLines,
          std::to_string(count) + " types taken");
  // Kind and place must agree both ways. A kind listed twice fails too, since at least one of the
  // two types then stands at a place that is not its own.
  for (int p = 0; p < count; ++p)
    Require(CatalogueAt(game, p)->Kind == p &&
                FindKind(game, static_cast<std::uint8_t>(p)) == CatalogueAt(game, p),
            "the type at " + std::to_string(p) + " is not of its kind");
  BuildDeck(game);
  Require(!game.Deck.Empty(), "a catalogue with no cards for the Deck");
}

// Aborts rather than throws, so no handler on the way can swallow a failed check, and libFuzzer
// counts the input as a crash.
void Require(bool ok, const std::string& why) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: %s\n", why.c_str());
  std::abort();
}

// The 32-bit FNV-1a hash, its product wrapping on purpose. Equal bytes give equal seeds, so a
// failing input plays the same policy with the same seed again.
std::uint32_t SeedOf(std::span<const std::uint8_t> bytes) {
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

namespace {
// The program reads cave.ini through Qt, which hands on valid text only: a byte that
// begins no well-formed UTF-8 character becomes U+FFFD, as Qt makes it.
std::string AsTextReadsIt(std::string_view bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // A stray continuation byte, 0x80 to 0xBF, also gets length 2 here and is left to IsUtf8 to
    // turn down.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (i + length <= bytes.size() && IsUtf8(bytes.substr(i, length))) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out.append("\xEF\xBF\xBD");
      // Steps over one byte only, so good text after a bad byte survives: E9 74 asks for three
      // bytes, has two, and becomes U+FFFD followed by "t".
      ++i;
    }
  }
  return out;
}
}  // namespace

// Keys before any header go under the empty section name, and a header without keys adds no
// section. The first equals sign splits a line, so "a=b=c" gives "a" the value "b=c".
IniSections ParseIni(std::string_view text) {
  auto trim = [](std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return std::string_view{};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
  };
  IniSections sections;
  std::string section;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = AsTextReadsIt(line.substr(1, line.size() - 2));
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    sections[section][AsTextReadsIt(trim(line.substr(0, equals)))] =
        AsTextReadsIt(trim(line.substr(equals + 1)));
  }
  return sections;
}

// The seed both picks the policy and drives the session, so the seed in a failure's message is
// enough to name the game played.
void PlayChecked(sim::Options options, std::uint32_t seed, long maxActions) {
  options.MaxActions = maxActions;
  if (options.Catalogue.empty()) options.Catalogue = ShippedCataloguePath();
  const auto& names = sim::PolicyNames();
  auto policy = sim::MakePolicy(names[seed % names.size()]);
  sim::Session session(options, *policy, seed);
  const sim::GameResult result = session.Play();
  if (!result.Failed) return;
  const sim::Violation& v = *result.Failed;
  // Stopped at the bound: a few hundred actions are all a run plays.
  if (v.Check == "GameEnds" && session.Actions() > maxActions) return;
  Require(false, "policy " + std::string(policy->Name()) + ", seed " + std::to_string(seed) + ": " +
                     v.Check + ": " + v.Detail + " (step " + std::to_string(v.Step) + ", after " +
                     v.Action + ")");
}

}  // namespace ombrevald::fuzz
