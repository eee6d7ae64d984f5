// SPDX-License-Identifier: GPL-3.0-or-later
// The game's frontend on real Qt widgets.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <utility>

#include "game/base/frontend.h"
#include "game/base/settings.h"

namespace ombrevald {

class TMotherWindow;
class ExpeditionKeeper;

class QtFrontend : public Frontend {
 public:
  QtFrontend() = default;
  QtFrontend(const QtFrontend&) = delete;
  QtFrontend& operator=(const QtFrontend&) = delete;
  ~QtFrontend() override;
  void SetMainWindow(TMotherWindow* window) { main_ = window; }
  // The file the expedition in progress is kept in; without one nothing is kept.
  void SetKeeper(ExpeditionKeeper* keeper) { keeper_ = keeper; }
  // A dialog runner: shows the dialog modally and returns its result.
  using Runner = std::function<int()>;
  using Closer = std::function<void(int)>;
  using Shown = std::function<bool()>;
  // Redraws a dialog from its model.
  using Reload = std::function<void()>;
  void RegisterDialog(DialogId id, Runner run, Closer close, Shown shown, Reload reload = {});

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool ConfirmDefaultNo(const std::string& text) override;
  int RunDialog(DialogId dialog) override;
  void CloseDialog(DialogId dialog, int result) override;
  bool DialogVisible(DialogId dialog) const override;
  std::optional<std::string> AskOpenFileName() override;
  std::optional<std::string> AskSaveFileName() override;
  bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string& why) override;
  void KeepJournal(const std::string& text) override;
  std::optional<KeepFailure> KeepExpedition(const std::vector<std::uint8_t>& bytes,
                                            bool wait) override;
  void ForgetExpedition() override;
  std::optional<KeptFile> FindKeptExpedition() override;
  std::optional<std::string> SetKeptExpeditionAside() override;
  void SetWaitCursor(bool on) override;
  void MapSizeChanged() override;
  void RedrawCell(int level, int row, int column) override;
  void RedrawMap() override;
  void SelectLevelTab(int level) override;
  void CentreOnParty() override;
  void FollowParty(int row, int column) override;
  void ShowScore(int score) override;
  void ShowMorale() override;
  void JournalChanged() override;
  // The journal's window, if it is open, shows the journal again.
  std::function<void()> journalChanged;
  void OpenHelp(const std::string& topic) override;
  void Quit(int exitCode) override;

  bool QuitRequested() const { return quitRequested_; }
  int ExitCode() const { return exitCode_; }
  // Where help pages live; set at start-up.
  void SetHelpDir(const QString& dir) { helpDir_ = dir; }
  // The settings that keep the folder of the file dialogs from one run to the next.
  void SetSettings(Settings* settings) { settings_ = settings; }
  // The window a message box stands over.
  QWidget* Parent() const;
  // Told each time the party arrives on a square, before anything happens there.
  std::function<void()> partyArrived;

 private:
  // The kinds of message box: a plain message, a file error, a question whose default
  // answer is Yes, and one whose default is No.
  enum BoxKind { kMessage, kError, kQuestion, kQuestionDefaultNo, kBoxKinds };
  // Shows a box of its kind with text over the window on top and returns its answer. A box
  // of each kind over each window is kept hidden between messages and shown again with the
  // new text when that window is on top again: mapping a window anew costs nearly a frame,
  // and so would a kept box moved to another window, whose window is made anew.
  int RunBox(BoxKind kind, const std::string& text);
  static QMessageBox* MakeBox(BoxKind kind, const QString& text, QWidget* parent);
  void RefreshWindows() const;
  // The folder a file dialog opens in.
  QString SavedGamesFolder() const;
  std::optional<std::string> AskFileName(bool saving);
  TMotherWindow* main_ = nullptr;
  ExpeditionKeeper* keeper_ = nullptr;
  struct Registered {
    Runner run;
    Closer close;
    Shown shown;
    Reload reload;
  };
  std::map<DialogId, Registered> dialogs_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  QString helpDir_;
  QString savedGamesDir_;  // the folder of the last saved game chosen in this run
  Settings* settings_ = nullptr;
  // The kept boxes, by kind and the window they stand over; a box is a child of that window,
  // and goes with it.
  std::map<std::pair<BoxKind, const QWidget*>, QPointer<QMessageBox>> boxes_;
};

// The message box text of the game: "\r" is a line break.
QString MessageText(const std::string& text);
// Makes a message box wide enough for its title, however short its text.
void ShowTitleWhole(QMessageBox& box);

// The file dialogs of saved games: the filter "Save files (*.CAV)", the extension cav
// added to a name without one, the question before a file is replaced, and only a file
// that exists can be opened.
inline constexpr const char* kSavedGameFilter = "Save files (*.CAV)";

}  // namespace ombrevald
