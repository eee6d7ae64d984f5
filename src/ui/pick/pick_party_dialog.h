// SPDX-License-Identifier: GPL-3.0-or-later
// The party-picking dialog: a stack of cards with an index tab for each type the player
// may buy, the picked party, and the buttons to add, remove, rename and play.
#pragma once

#include <QPoint>

#include "ui/kit/game_dialog.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace ombrevald {

class TGallery;

struct Game;

// Execute offers the remembered party, runs the dialog modally and returns 1 once Play
// has handed the party over. The dialog has no cancel: Escape does nothing.
class TPickParty : public GameDialog {
  Q_OBJECT

 public:
  // Makes the dialog once: the pickable types and their tabs.
  TPickParty(Game& game, const TGallery& gallery, QWidget* parent = nullptr);

  // Draws every control from the game's picker model.
  void LoadView();

  // The picked list's drag and drop, in the list's viewport coordinates.
  bool PickListBMouseDown(Qt::MouseButton button, const QPoint& pos);
  bool PickListBDragOver(const QObject* source, const QPoint& pos) const;
  void PickListBDragDrop(const QPoint& pos);

 protected:
  void FormShow() override;
  // The window's close leaves the picker without a party, which ends the program.
  void closeEvent(QCloseEvent* event) override;

 private:
  void PickListBClick(int row);
  void CritterTSClick(int tab);
  void TakeSBClick();
  void DeleteBtnClick();
  void EditBtnClick();
  void DoneBtnClick();
  void RestoreBtnClick();
  void PickHelpBtnClick();
  void ShowHints(bool on);

  Game& game_;
  const TGallery& gallery_;
  bool loading_ = false;

  QLabel* Label1;
  QListWidget* PickListB;
  QFrame* TopCard;
  QLabel* MagicIcon;
  QLabel* StrengthIcon;
  QLabel* CharismaIcon;
  QLabel* WeightIcon;
  QLabel* PointIcon;
  QLabel* MagicLb;
  QLabel* StrengthLb;
  QLabel* CharismaLb;
  QLabel* WeightLb;
  QLabel* PointLb;
  QLabel* NoteLb;
  QFrame* ImagePnl;
  QLabel* pmImage;
  QListWidget* CritterTS;  // the types, one entry each
  QLabel* CurrentLb;
  QLabel* CharPtLb;
  QLabel* Label2;
  QLabel* RemainLb;
  QLabel* RemainIcon;
  QPushButton* EditBtn;
  QPushButton* DeleteBtn;
  QPushButton* TakeSB;
  QPushButton* DoneBtn;
  QPushButton* RestoreBtn;
  QPushButton* PickHelpBtn;
};

}  // namespace ombrevald
