// SPDX-License-Identifier: GPL-3.0-or-later
// How the game reaches the player. The game layer calls these; the Qt windows implement
// them, and tests use a scripted frontend that records every call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrevald {

// The modal dialogs a rule may run.
enum class DialogId : std::uint8_t {
  PickParty,
  Exchange,
  Fight,
  HighScores,
  Preferences,
  Rename,
  About,
};

// The dialog's name, for logs and traces.
inline const char* DialogName(DialogId dialog) {
  switch (dialog) {
    case DialogId::PickParty:
      return "PickParty";
    case DialogId::Exchange:
      return "Exchange";
    case DialogId::Fight:
      return "Fight";
    case DialogId::HighScores:
      return "HighScores";
    case DialogId::Preferences:
      return "Preferences";
    case DialogId::Rename:
      return "Rename";
    case DialogId::About:
      return "About";
  }
  return "?";
}

// Dialog results shared by the game's dialogs.
inline constexpr int mrNone = 0;      // no result: the dialog stays open
inline constexpr int mrOk = 1;        // OK, or the game ended inside the dialog
inline constexpr int mrCancel = 2;    // closed or cancelled
inline constexpr int mrWithdraw = 3;  // the party withdrew
inline constexpr int mrEscape = 5;    // escape by magic

// Why the kept expedition's file could not be written or removed.
struct KeepFailure {
  std::string File;  // its path, as the player's system writes paths
  std::string Why;   // the system's reason
};

// The expedition a last run left behind, found at start-up.
struct KeptFile {
  std::string Path;
  std::optional<std::vector<std::uint8_t>> Bytes;  // nothing when the file cannot be read
  // The journal kept beside it, as its file holds it; nothing when there is none or it
  // cannot be read.
  std::optional<std::string> Journal{};
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // A plain message box with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // A message box with the error symbol (file errors).
  virtual void ShowError(const std::string& text) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Confirm(const std::string& text) = 0;
  // A Yes/No question before something that cannot be undone: No is the default answer,
  // so that Enter alone never says Yes. True for Yes.
  virtual bool ConfirmDefaultNo(const std::string& text) = 0;

  // Runs a dialog modally and returns its result.
  virtual int RunDialog(DialogId dialog) = 0;
  // Closes a running dialog with a result (a no-op when it is not running).
  virtual void CloseDialog(DialogId dialog, int result) = 0;
  // True while the dialog is shown.
  virtual bool DialogVisible(DialogId dialog) const = 0;
  // The file dialogs of saved games; nothing when the player cancels.
  virtual std::optional<std::string> AskOpenFileName() = 0;
  virtual std::optional<std::string> AskSaveFileName() = 0;
  // Writes a whole file so that it is either replaced by every byte or left as it was:
  // a temporary file beside it, renamed over it once written and flushed. False when any
  // step failed; why then says what the system reported.
  virtual bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                   std::string& why) = 0;
  // The expedition in progress, kept in a saved game in the folder of the settings so
  // that the next start can offer it back. The file belongs to this running copy of the
  // program: another copy started meanwhile neither offers nor overwrites it. It is
  // written whole or not at all, and after the call has returned (off the step's path)
  // unless `wait`. Returns a failure to keep the first time it is known: this write's,
  // when waiting, or an earlier one's.
  virtual std::optional<KeepFailure> KeepExpedition(const std::vector<std::uint8_t>& bytes,
                                                    bool wait) = 0;
  // The journal of the expedition, as a text file to keep beside it: the next
  // KeepExpedition writes it with the expedition (each whole or not at all), and
  // ForgetExpedition removes it with the expedition. A frontend that keeps no journal
  // need not.
  virtual void KeepJournal(const std::string& text) { (void)text; }
  // False for a frontend whose KeepJournal keeps nothing: the game then writes no journal
  // for it to keep.
  virtual bool KeepsJournal() const { return true; }
  // Removes the kept expedition, once any write still under way is done.
  virtual void ForgetExpedition() = 0;
  // The expedition a last run left in this copy's file, if there is one.
  virtual std::optional<KeptFile> FindKeptExpedition() = 0;
  // Renames the kept file aside, to a free name ending in ".bad": its new path, or nothing
  // when it could not be renamed (nothing is ever written over it then).
  virtual std::optional<std::string> SetKeptExpeditionAside() = 0;
  // The mouse shows the hourglass while a saved game is being rebuilt.
  virtual void SetWaitCursor(bool on) = 0;

  // The map view.
  virtual void MapSizeChanged() = 0;  // the map's height or width is new
  virtual void RedrawCell(int level, int row, int column) = 0;
  virtual void RedrawMap() = 0;
  // The level tabs follow the game's TabIndex.
  virtual void SelectLevelTab(int level) = 0;
  virtual void CentreOnParty() = 0;
  virtual void FollowParty(int row, int column) = 0;
  // The score label and the morale gauge show the game's current values.
  virtual void ShowScore(int score) = 0;
  virtual void ShowMorale() = 0;
  // The journal has a new entry or was started afresh: a window showing it shows it again.
  virtual void JournalChanged() {}

  virtual void OpenHelp(const std::string& topic) = 0;
  // Ends the program with this exit status once control returns to the event loop.
  virtual void Quit(int exitCode) = 0;
};

}  // namespace ombrevald
