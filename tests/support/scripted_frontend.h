// SPDX-License-Identifier: GPL-3.0-or-later
// A frontend for tests: records every call and answers questions and dialogs from a
// script. An unscripted question or dialog fails loudly.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/base/frontend.h"

namespace ombrevald::testing {

class ScriptedFrontend : public Frontend {
 public:
  // What happened, one line per call: "message: ...", "error: ...", "confirm: ...",
  // "confirm (default No): ...",
  // "dialog: PickParty", "redraw 0 2 3", "map", "tab 1", "centre", "follow 2 3",
  // "score 12", "morale", "help: TOPIC", "quit 0", "write: PATH", "cursor wait",
  // "cursor normal", "keep", "keep now" (the game waits for it), "forget", "aside".
  std::vector<std::string> Log;
  std::vector<std::string> Messages;  // texts of plain messages and errors, in order

  // Answers for Confirm and ConfirmDefaultNo, in order.
  std::deque<bool> Answers;
  // What a dialog does when run; its return value is the dialog's result.
  std::map<DialogId, std::function<int()>> Dialogs;
  std::deque<std::string> FileNames;  // answers for the file dialogs ("" = cancel)

  int shownLevel = 0;  // the last level tab selected
  int quitCode = -1;

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool ConfirmDefaultNo(const std::string& text) override;
  int RunDialog(DialogId dialog) override;
  void CloseDialog(DialogId dialog, int result) override;
  bool DialogVisible(DialogId dialog) const override { return Visible.count(dialog) > 0; }
  std::set<DialogId> Visible;          // dialogs a test declares shown
  std::map<DialogId, int> ClosedWith;  // the result each dialog was last closed with
  std::optional<std::string> AskOpenFileName() override;
  std::optional<std::string> AskSaveFileName() override;
  // Writes the file for real, through a temporary file beside it, unless FailWrites.
  bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string& why) override;
  bool FailWrites = false;  // every write fails before it touches the target, for this reason:
  static constexpr const char* kFailedWriteReason = "No space left on device";
  // The kept expedition, in memory: what was kept last, nothing once forgotten.
  std::optional<std::vector<std::uint8_t>> Kept;
  // The file FindKeptExpedition finds: Kept, under KeptPath, or one that cannot be read.
  std::string KeptPath = "/home/player/expedition.cav";
  bool KeptUnreadable = false;
  std::optional<KeepFailure> KeepFails;               // every keep fails so, and keeps nothing
  bool AsideFails = false;                            // the kept file cannot be renamed aside
  std::optional<std::vector<std::uint8_t>> SetAside;  // what was renamed aside
  // The journal kept with it: the text handed over before a keep, kept by that keep.
  std::optional<std::string> KeptJournal;
  void KeepJournal(const std::string& text) override { journalToKeep_ = text; }
  std::optional<KeepFailure> KeepExpedition(const std::vector<std::uint8_t>& bytes,
                                            bool wait) override;
  void ForgetExpedition() override;
  std::optional<KeptFile> FindKeptExpedition() override;
  std::optional<std::string> SetKeptExpeditionAside() override;
  void SetWaitCursor(bool on) override { Log.push_back(on ? "cursor wait" : "cursor normal"); }
  void MapSizeChanged() override { Log.push_back("size"); }
  void RedrawCell(int level, int row, int column) override;
  void RedrawMap() override { Log.push_back("map"); }
  void SelectLevelTab(int level) override;
  void CentreOnParty() override { Log.push_back("centre"); }
  void FollowParty(int row, int column) override;
  void ShowScore(int score) override { Log.push_back("score " + std::to_string(score)); }
  void ShowMorale() override { Log.push_back("morale"); }
  void OpenHelp(const std::string& topic) override { Log.push_back("help: " + topic); }
  void Quit(int exitCode) override;

  static const char* Name(DialogId dialog);

 private:
  bool Answer(const std::string& question);
  std::optional<std::string> journalToKeep_;
};

}  // namespace ombrevald::testing
