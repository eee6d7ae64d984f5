// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score dialog: the five best scores, the average and, after a game that
// reached the surface, the entry of the player's name.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "ui/kit/game_dialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ombrevald {

class TGallery;

struct Game;

// Execute shows the table as stored and runs the dialog; 1 OK, 2 closed.
class TScoreBox : public GameDialog {
  Q_OBJECT

 public:
  TScoreBox(Game& game, const TGallery& gallery, QWidget* parent = nullptr);

  // Every closing writes the table back.
  void done(int result) override;

  // The editor of the entry row while a name may be typed, else nullptr.
  QLineEdit* Editor() const;

 protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void ShowModel();
  void ClearBtnClick();
  void ScoreGridSetEditText(const QString& text);

  Game& game_;
  const TGallery& gallery_;
  QTableWidget* scoreGrid_ = nullptr;
  QLabel* scorePnl_ = nullptr;
  QLabel* averageLbl_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* clearBtn_ = nullptr;
  QPushButton* helpBtn_ = nullptr;
  QPointer<QLineEdit> editor_;  // the entry row's editor while it is open
};

}  // namespace ombrevald
