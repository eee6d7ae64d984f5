// SPDX-License-Identifier: GPL-3.0-or-later
// The fight dialog: the fight board as a grid of names, the denizens above and the party
// below, each column's totals in large figures, and the buttons that fight a round, form
// up again or break off. It draws the game's fight model and hands every click and drag
// to the game.
#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/game_dialog.h"

class QLabel;
class QPushButton;

namespace ombrevald {

class TGallery;

struct Game;

// The grid of names: 4 columns of 128 pixels and 9 rows of 24, a line under each row.
class FightGridView : public QFrame {
  Q_OBJECT

 public:
  FightGridView(Game& game, QWidget* parent);
  // The cell's rectangle (without its line).
  QRect CellRect(int col, int row) const;
  // The cell under a point, its line counted with it; false off the cells.
  bool CellAt(const QPoint& pos, int& col, int& row) const;

  // The owner's answers: whether a press begins a drag, whether a drop is welcome here,
  // and the drop.
  std::function<bool(Qt::MouseButton, const QPoint&)> mouseDown;
  std::function<bool(const QPoint&)> dragOver;
  std::function<void(const QPoint&)> endDrag;
  // The keyboard's drag: moves the name in one cell to another, true when it moved.
  std::function<bool(int col, int row, int toCol, int toRow)> keyMove;

  // Paints the grid again if a name or its colour has changed since it was last drawn.
  void Refresh();

  // The party cell the arrow keys have chosen (framed while the grid has the focus).

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  Game& game_;
  QPoint pressPos_;
  bool dragPending_ = false;
  int cursorCol_ = 0;
  int cursorRow_ = 0;
  std::vector<std::pair<std::string, std::uint32_t>> drawn_;  // each cell's name and colour
};

// The game has formed up the fight; Execute shows it modally over the middle of the
// screen. The window's close box and the system's close key (which the window manager
// turns into a close) never close the dialog.
class TFight : public GameDialog {
  Q_OBJECT

 public:
  TFight(Game& game, const TGallery& gallery, QWidget* parent = nullptr);

  // Escape is the game's: it breaks off the fight once Exit is offered.
  void reject() override;

  // Draws every control from the game's fight model.
  void LoadView();

  // Dragging a party member on the grid, in the grid's coordinates.
  bool FightGridMouseDown(Qt::MouseButton button, const QPoint& pos);
  bool FightGridDragOver(const QPoint& pos) const;
  void FightGridEndDrag(const QPoint& pos);

 protected:
  void FormShow() override;

 private:
  // Forwards an action to the game, then redraws whatever it changed.
  template <typename Action>
  void Forward(Action action);
  void ShowHints(bool on);

  Game& game_;
  const TGallery& gallery_;
  QLabel* RoundLb = nullptr;  // what the last round did, column by column
  std::array<QLabel*, 4> e_{};
  std::array<QLabel*, 4> f_{};
  FightGridView* FightGrid;
  std::array<QFrame*, 3> panels_{};
  QPushButton* BitBtn1;
  QPushButton* ExitBtn;
  QPushButton* ReformBtn;
  QPushButton* FightBtn;
};

}  // namespace ombrevald
