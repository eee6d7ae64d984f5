// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange dialog of every encounter: the selected member's card stack on the left,
// what lies on the square on the right, the action buttons between them, and below the
// party list, the message line and the Done and Help buttons. It draws the game's
// exchange model and hands every key, click and drag to the game.
#pragma once

#include <QPoint>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/game_dialog.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabBar;
class QWidget;

namespace ombrevald {

class TGallery;

struct Game;
struct CardView;
class DragList;

// The game has prepared the encounter; Execute shows it modally over the middle of the
// screen. Escape reaches the game through the keys the dialog sees first; nothing else
// cancels, and the window's close box never closes the dialog.
class TEncounter : public GameDialog {
  Q_OBJECT

 public:
  TEncounter(Game& game, const TGallery& gallery, QWidget* parent = nullptr);

  // The text colour of a party entry: a member carrying all it can stands out in a colour
  // that reads on the list's white and on the selection bar alike.
  static QColor PartyEntryColour(bool full, bool selected, const QPalette& palette);

  // Draws every control from the game's exchange model.
  void LoadView();

  // The party list's drag and drop, in the list's viewport coordinates.
  bool PartyListBMouseDown(Qt::MouseButton button, const QPoint& pos);
  bool PartyListBDragOver(const QObject* source, const QPoint& pos) const;
  void PartyListBDragDrop(const QPoint& pos);

 protected:
  void FormShow() override;
  // The dialog sees every key before its controls.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One card stack: the card with its icon row, numbers, notes and picture, the hide
  // panel that covers the icon row of belongings, and the tabs below.
  struct CardStack {
    QWidget* Stack = nullptr;
    QFrame* HidePnl = nullptr;
    QFrame* TopCard = nullptr;
    std::array<QLabel*, 5> Icons{};
    std::array<QLabel*, 5> Numbers{};
    QLabel* NoteLb = nullptr;
    QFrame* ImageFrame = nullptr;
    QLabel* Image = nullptr;
    QTabBar* TabSet = nullptr;
  };
  struct CardLayout;
  CardStack MakeCardStack(const CardLayout& layout);
  void ShowCard(CardStack& card, const CardView& view);
  void ShowTabs(QTabBar* tabs, const std::vector<std::string>& names, int index);
  void ShowHints(bool on);
  // Forwards an action to the game, then redraws whatever it changed (the action may have
  // run nested dialogs or closed this one).
  template <typename Action>
  void Forward(Action action);
  bool KeyDown(QKeyEvent* key);

  Game& game_;
  const TGallery& gallery_;
  bool loading_ = false;
  std::optional<std::pair<bool, std::string>> hintsShown_;  // the hints last shown
  std::vector<std::pair<bool, bool>> entryLooks_;  // each party entry's face and colour drawn
  const QEvent* previewed_ = nullptr;  // a key a control saw first and the game let pass

  CardStack pm_;
  CardStack dn_;
  QFrame* ButtonPnl;
  QPushButton* BackupBtn;
  QPushButton* GreetBtn;
  QPushButton* FightBtn;
  QPushButton* UseBtn;
  QPushButton* EditBtn;
  QPushButton* DropSB;
  QPushButton* TakeSB;
  DragList* PartyListB;
  QLabel* MessagePnl;
  QPushButton* DoneBtn;
  QPushButton* ExchangeHelpBtn;
};

}  // namespace ombrevald
