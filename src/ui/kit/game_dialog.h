// SPDX-License-Identifier: GPL-3.0-or-later
// The shape every modal dialog of the game shares: Execute draws the game's model into the
// controls, puts the dialog in its place and runs it; CloseWith ends it with a result; and
// Escape with the window's close box either cancel or are left to the game.
#pragma once

#include <QDialog>
#include <cstdint>

class QCloseEvent;
class QShowEvent;
class QWidget;

namespace ombrevald {

// Gives the keys to a window being shown, whether its window is new or shown again.
void TakeTheKeys(QWidget& window);

class GameDialog : public QDialog {
  Q_OBJECT

 public:
  // Runs FormShow, places the dialog and runs it modally; returns the result it closed with.
  int Execute();
  // Closes a running dialog with a result; nothing when it is not shown.
  void CloseWith(int result);
  // Escape: cancels (result 2) where the dialog may be cancelled, else does nothing.
  void reject() override;
  // Ends the dialog with a result and hides it: its window is kept for the next opening.
  void done(int result) override;

 protected:
  enum class Escape : std::uint8_t {
    Cancels,  // Escape and the close box close with result 2
    Ignored,  // neither closes the dialog: the game decides how it ends
  };
  enum class Place : std::uint8_t {
    ScreenCentre,  // over the middle of the screen at every opening
    OverParent,    // where the window system puts a dialog over its parent
  };
  GameDialog(QWidget* parent, Escape escape, Place place = Place::ScreenCentre);

  // Just before the dialog opens: shows the game's model and gives the focus its place.
  virtual void FormShow() {}
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  Escape escape_;
  Place place_;
};

}  // namespace ombrevald
