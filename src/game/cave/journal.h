// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of the expedition: every message the game has shown the player since the
// party set out, newest last, each with the level it happened on. It holds the message
// boxes of the game (hazards, thefts, desertions, endings), the replies of the denizens
// on the exchange's message line, each fight round's report, and a line when a saved game
// is restored. File errors and the game's questions are not part of it; the Sorcerer's
// fate is, once the player has answered.
//
// It is kept beside the expedition in progress, written with it and read back with it; a
// new game starts it empty, and a restored game starts it afresh, for the saved game
// holds no journal of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/frontend.h"

namespace ombrevald {

struct Game;

struct JournalEntry {
  std::int16_t Level = 0;  // the party's level, 0..5; -1 once it stands on the surface
  std::string Text;        // as shown: "\r" is a line break
  friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

using JournalEntries = std::vector<JournalEntry>;

// Notes a text in the journal on the party's level, and tells the frontend.
void NoteInJournal(Game& game, const std::string& text);
// The journal starts afresh: empty, or with one line (a restore says where from).
void RestartJournal(Game& game, const std::string& firstLine = "");

// The level as the journal shows it: "1".."6" as the level tabs name them, "Surface".
std::string JournalLevel(std::int16_t level);

// The journal as a text file kept beside an expedition's bytes: a heading line, a line
// naming the expedition it goes with (a checksum of its bytes), then one line per entry:
// the level, a tab, and the text with "\\", tabs and line breaks escaped.
std::string EncodeJournal(const JournalEntries& journal, std::span<const std::uint8_t> expedition);
// Reads such a file back; nothing when it is damaged or goes with another expedition.
std::optional<JournalEntries> DecodeJournal(std::string_view text,
                                            std::span<const std::uint8_t> expedition);
// The journal to go on with beside a kept expedition: its own, empty when none was kept,
// or one that says the kept journal could not be read (on the expedition's level).
JournalEntries JournalToGoOn(const KeptFile& kept, std::int16_t level);
inline constexpr const char* kJournalUnread =
    "The journal kept with this expedition could not be read; it goes on from here.";

// The frontend every rule talks to: the frontend given, through which every plain message
// box is also noted in the journal, so that no message the game shows can be missed.
class JournalingFrontend final : public Frontend {
 public:
  JournalingFrontend(Frontend& shown, Game& game) : ui_(shown), game_(game) {}

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override { ui_.ShowError(text); }
  bool Confirm(const std::string& text) override { return ui_.Confirm(text); }
  bool ConfirmDefaultNo(const std::string& text) override { return ui_.ConfirmDefaultNo(text); }
  int RunDialog(DialogId dialog) override { return ui_.RunDialog(dialog); }
  void CloseDialog(DialogId dialog, int result) override { ui_.CloseDialog(dialog, result); }
  bool DialogVisible(DialogId dialog) const override { return ui_.DialogVisible(dialog); }
  std::optional<std::string> AskOpenFileName() override { return ui_.AskOpenFileName(); }
  std::optional<std::string> AskSaveFileName() override { return ui_.AskSaveFileName(); }
  bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string& why) override {
    return ui_.WriteFileAtomically(path, bytes, why);
  }
  std::optional<KeepFailure> KeepExpedition(const std::vector<std::uint8_t>& bytes,
                                            bool wait) override {
    return ui_.KeepExpedition(bytes, wait);
  }
  void KeepJournal(const std::string& text) override { ui_.KeepJournal(text); }
  bool KeepsJournal() const override { return ui_.KeepsJournal(); }
  void ForgetExpedition() override { ui_.ForgetExpedition(); }
  std::optional<KeptFile> FindKeptExpedition() override { return ui_.FindKeptExpedition(); }
  std::optional<std::string> SetKeptExpeditionAside() override {
    return ui_.SetKeptExpeditionAside();
  }
  void SetWaitCursor(bool on) override { ui_.SetWaitCursor(on); }
  void MapSizeChanged() override { ui_.MapSizeChanged(); }
  void RedrawCell(int level, int row, int column) override { ui_.RedrawCell(level, row, column); }
  void RedrawMap() override { ui_.RedrawMap(); }
  void SelectLevelTab(int level) override { ui_.SelectLevelTab(level); }
  void CentreOnParty() override { ui_.CentreOnParty(); }
  void FollowParty(int row, int column) override { ui_.FollowParty(row, column); }
  void ShowScore(int score) override { ui_.ShowScore(score); }
  void ShowMorale() override { ui_.ShowMorale(); }
  void JournalChanged() override { ui_.JournalChanged(); }
  void OpenHelp(const std::string& topic) override { ui_.OpenHelp(topic); }
  void Quit(int exitCode) override { ui_.Quit(exitCode); }

 private:
  Frontend& ui_;
  Game& game_;
};

}  // namespace ombrevald
