// SPDX-License-Identifier: GPL-3.0-or-later
// The rename dialog: "New name for" the old name, an edit for the new one, OK and Cancel.
#pragma once

#include "ui/kit/game_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace ombrevald {

class TGallery;

struct Game;

// Execute returns 1 (OK) or 2 (cancelled, also by Escape and the window's close box).
// The model then holds the typed name.
class TNameDlg : public GameDialog {
  Q_OBJECT

 public:
  TNameDlg(Game& game, const TGallery& gallery, QWidget* parent = nullptr);

 protected:
  // Shows the old name from the game's rename model.
  void FormShow() override;
  void showEvent(QShowEvent* event) override;

 private:
  void NameEdChange(const QString& text);

  Game& game_;
  const TGallery& gallery_;
  QLabel* Label1;
  QLabel* OldnameLb;
  QLineEdit* NameEd;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

}  // namespace ombrevald
