// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_frontend.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "game/data/saved_game.h"

namespace ombrevald::testing {

// Takes the place of the windows: the game's calls leave lines in Log, and what it gets back comes
// from queues, functions and flags the test has set. RunDialog returns what the dialog's function
// returns; CloseDialog, which that function's code may reach, only hides the dialog and notes the
// result in ClosedWith. The kept expedition lives in members, while WriteFileAtomically writes a
// real file.
const char* ScriptedFrontend::Name(DialogId dialog) {
  return DialogName(dialog);
}

void ScriptedFrontend::ShowMessage(const std::string& text) {
  Log.push_back("message: " + text);
  Messages.push_back(text);
}

void ScriptedFrontend::ShowError(const std::string& text) {
  Log.push_back("error: " + text);
  Messages.push_back(text);
}

bool ScriptedFrontend::Confirm(const std::string& text) {
  Log.push_back("confirm: " + text);
  return Answer(text);
}

bool ScriptedFrontend::ConfirmDefaultNo(const std::string& text) {
  Log.push_back("confirm (default No): " + text);
  return Answer(text);
}

// Answers are handed out in order whatever the question says, so one extra question shifts those
// that follow. The callers log the question first, so Log shows it even when this throws.
bool ScriptedFrontend::Answer(const std::string& question) {
  if (Answers.empty()) throw std::logic_error("unscripted question: " + question);
  bool a = Answers.front();
  Answers.pop_front();
  return a;
}

int ScriptedFrontend::RunDialog(DialogId dialog) {
  Log.push_back(std::string("dialog: ") + Name(dialog));
  auto it = Dialogs.find(dialog);
  if (it == Dialogs.end())
    throw std::logic_error(std::string("unscripted dialog: ") + Name(dialog));
  // A dialog is shown while it runs, as a real window is.
  const bool wasVisible = Visible.count(dialog) > 0;
  Visible.insert(dialog);
  // The map iterator stays valid if the function adds scripts or runs another dialog, but the
  // function must not erase its own entry.
  const int result = it->second();
  // A dialog that was already shown before the run stays shown after it, unless CloseDialog has
  // hidden it.
  if (!wasVisible) Visible.erase(dialog);
  return result;
}

void ScriptedFrontend::CloseDialog(DialogId dialog, int result) {
  Log.push_back(std::string("close: ") + Name(dialog) + " " + std::to_string(result));
  Visible.erase(dialog);  // a closed dialog hides at once
  ClosedWith[dialog] = result;
}

std::optional<std::string> ScriptedFrontend::AskOpenFileName() {
  if (FileNames.empty()) return std::nullopt;
  std::string f = FileNames.front();
  FileNames.pop_front();
  // An empty name is used up before it counts as a cancel, so the next request gets the next name.
  if (f.empty()) return std::nullopt;
  return f;
}

std::optional<std::string> ScriptedFrontend::AskSaveFileName() {
  // Open and save requests draw from the same queue, so FileNames has to list both in the order
  // they come.
  return AskOpenFileName();
}

bool ScriptedFrontend::WriteFileAtomically(const std::string& path,
                                           const std::vector<std::uint8_t>& bytes,
                                           std::string& why) {
  // Logged before the outcome is known: this line shows an attempt, not a written file.
  Log.push_back("write: " + path);
  if (FailWrites) {
    why = kFailedWriteReason;
    return false;
  }
  return WriteFileViaTemporary(path, bytes, &why);
}

std::optional<KeepFailure> ScriptedFrontend::KeepExpedition(const std::vector<std::uint8_t>& bytes,
                                                            bool wait) {
  Log.push_back(wait ? "keep now" : "keep");
  // A failing keep returns before anything is stored, so an earlier kept expedition and its
  // journal can still be found.
  if (KeepFails) return KeepFails;
  Kept = bytes;
  // The text handed over is not cleared, so a later keep without a new KeepJournal stores the same
  // journal again.
  KeptJournal = journalToKeep_;
  return std::nullopt;
}

void ScriptedFrontend::ForgetExpedition() {
  Log.push_back("forget");
  Kept.reset();
  KeptJournal.reset();
  KeptUnreadable = false;
}

std::optional<KeptFile> ScriptedFrontend::FindKeptExpedition() {
  // An unreadable file goes before Kept and is reported as a path without bytes, which differs
  // from finding no file.
  if (KeptUnreadable) return KeptFile{KeptPath, std::nullopt};
  if (!Kept) return std::nullopt;
  return KeptFile{KeptPath, Kept, KeptJournal};
}

std::optional<std::string> ScriptedFrontend::SetKeptExpeditionAside() {
  Log.push_back("aside");
  if (AsideFails) return std::nullopt;
  SetAside = Kept;
  Kept.reset();
  KeptUnreadable = false;
  return KeptPath + ".bad";
}

void ScriptedFrontend::RedrawCell(int level, int row, int column) {
  Log.push_back("redraw " + std::to_string(level) + " " + std::to_string(row) + " " +
                std::to_string(column));
}

void ScriptedFrontend::SelectLevelTab(int level) {
  shownLevel = level;
  Log.push_back("tab " + std::to_string(level));
}

void ScriptedFrontend::FollowParty(int row, int column) {
  Log.push_back("follow " + std::to_string(row) + " " + std::to_string(column));
}

void ScriptedFrontend::Quit(int exitCode) {
  // Unlike a real exit this returns, so the game's code after the call still runs.
  quitCode = exitCode;
  Log.push_back("quit " + std::to_string(exitCode));
}

}  // namespace ombrevald::testing
