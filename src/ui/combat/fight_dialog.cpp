// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/combat/fight_dialog.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <tuple>

#include "game/combat/fight.h"
#include "game/game.h"
#include "ui/kit/fonts.h"
#include "ui/kit/widget_kit.h"

namespace ombrevald {

namespace {

constexpr int kCellWidth = 128;
constexpr int kCellHeight = 24;
constexpr int kLine = 1;
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGray(0x80, 0x80, 0x80);
const QColor kGridLine(0xC0, 0xC0, 0xC0);

}  // namespace

FightGridView::FightGridView(Game& game, QWidget* parent) : QFrame(parent), game_(game) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setFont(SansFont(17));
  setAcceptDrops(true);
  SetBackground(this, kGray);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName("Fight board");
  // The arrow keys start on the party's front line.
  while (!fight::FightGridDragOver(cursorRow_)) ++cursorRow_;
}

// The arrow keys walk the party's cells; with Ctrl held they carry the name in the chosen
// cell along, as a drag onto the next cell would.
void FightGridView::keyPressEvent(QKeyEvent* event) {
  // Off the four arrow keys the event goes to the base class, which leaves it unaccepted, so the
  // dialog still gets keys such as Enter for its default button.
  int dc = 0, dr = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      dc = -1;
      break;
    case Qt::Key_Right:
      dc = 1;
      break;
    case Qt::Key_Up:
      dr = -1;
      break;
    case Qt::Key_Down:
      dr = 1;
      break;
    default:
      QFrame::keyPressEvent(event);
      return;
  }
  const int col = cursorCol_ + dc;
  const int row = cursorRow_ + dr;
  // Only the column is bounded here. The row may have stepped off the grid, so
  // fight::FightGridDragOver has to refuse such rows along with those outside the party's cells.
  if (col >= 0 && col < kFightColumns && fight::FightGridDragOver(row)) {
    const bool carry = event->modifiers() & Qt::ControlModifier;
    // A plain arrow just moves the cursor. With Ctrl the cursor follows only if keyMove says the
    // name was picked up, and an unset keyMove leaves it where it was.
    if (!carry || (keyMove && keyMove(cursorCol_, cursorRow_, col, row))) {
      cursorCol_ = col;
      cursorRow_ = row;
    }
    // Refresh compares names and colours only, so a cursor move has to ask for its own repaint.
    update();
  }
  // An arrow that runs into the edge still counts as used and is not passed on to the dialog.
  event->accept();
}

// The dotted cursor frame is painted only while the grid has the focus, so gaining or losing it
// needs a repaint.
void FightGridView::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  update();
}

void FightGridView::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  update();
}

// Builds a row-by-row list of every cell's name and colour and repaints only if it differs from
// the last one. The list serves just for this comparison: paintEvent reads the game itself.
void FightGridView::Refresh() {
  std::vector<std::pair<std::string, std::uint32_t>> cells;
  for (int row = 0; row < kFightRows; ++row)
    for (int col = 0; col < kFightColumns; ++col)
      cells.emplace_back(
          game_.Fight.Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)],
          FightGridCellColor(game_, col, row));
  if (cells == drawn_) return;
  drawn_ = std::move(cells);
  update();
}

// Cells are laid out at a pitch of 129 by 25 pixels, the extra pixel being the line. With the
// contents starting at (2, 2), column 1 of row 2 has its corner at (131, 52).
QRect FightGridView::CellRect(int col, int row) const {
  const QPoint origin = contentsRect().topLeft();
  return {origin.x() + col * (kCellWidth + kLine), origin.y() + row * (kCellHeight + kLine),
          kCellWidth, kCellHeight};
}

// The inverse of CellRect. The pixel after a cell belongs to that cell: x = 128 gives 128 / 129 =
// 0, still column 0. On failure both col and row are -1, which TFight::FightGridMouseDown relies
// on.
bool FightGridView::CellAt(const QPoint& pos, int& col, int& row) const {
  const QPoint p = pos - contentsRect().topLeft();
  col = -1;
  row = -1;
  // Must come before the divisions: they round toward zero, so x = -5 would otherwise pass as
  // column 0.
  if (p.x() < 0 || p.y() < 0) return false;
  const int c = p.x() / (kCellWidth + kLine);
  const int r = p.y() / (kCellHeight + kLine);
  if (c >= kFightColumns || r >= kFightRows) return false;
  col = c;
  row = r;
  return true;
}

void FightGridView::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  const QRect area = contentsRect();
  for (int row = 0; row < kFightRows; ++row) {
    for (int col = 0; col < kFightColumns; ++col) {
      const QRect cell = CellRect(col, row);
      const std::string& name =
          game_.Fight.Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      if (name.empty()) continue;
      // A long name is shown smaller, and cut with an ellipsis at the cell's edge at worst.
      const QRect text = cell.adjusted(2, 2, -1, 0);
      // A fresh copy for each cell, so that a size reduced for one long name does not carry over
      // to the next.
      QFont f = font();
      const QString shown = FitToWidth(f, ToQt(name), text.width(), 13);
      p.setFont(f);
      p.setPen(FromBgr(FightGridCellColor(game_, col, row)));
      p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    }
    // Lines between the rows only; the columns stand side by side.
    const int y = CellRect(0, row).bottom() + 1;
    // QRect::bottom() is the last pixel inside the cell. Row 0 covers y = 2 to 25, the line lies
    // at 26 and row 1 starts at 27.
    p.fillRect(QRect(area.left(), y, area.width(), kLine), kGridLine);
  }
  if (hasFocus()) {
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk by one to stay inside the cell.
    p.drawRect(CellRect(cursorCol_, cursorRow_).adjusted(0, 0, -1, -1));
  }
}

// The press only records whether a drag may follow, as the mouseDown hook answers. The drag itself
// waits for mouseMoveEvent.
void FightGridView::mousePressEvent(QMouseEvent* event) {
  pressPos_ = event->position().toPoint();
  dragPending_ = mouseDown && mouseDown(event->button(), pressPos_);
}

void FightGridView::mouseMoveEvent(QMouseEvent* event) {
  if (dragPending_ && DragWhenMoved(this, event, pressPos_)) dragPending_ = false;
}

void FightGridView::mouseReleaseEvent(QMouseEvent*) {
  dragPending_ = false;
}

// Entering is judged by the same test as moving, since Qt sends no moves or drop to a widget that
// refused the enter.
void FightGridView::dragEnterEvent(QDragEnterEvent* event) {
  dragMoveEvent(event);
}

void FightGridView::dragMoveEvent(QDragMoveEvent* event) {
  // Only a drag that began in this same grid is taken; one from another widget or program has a
  // different or null source.
  if (event->source() == this && dragOver && dragOver(event->position().toPoint())) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void FightGridView::dropEvent(QDropEvent* event) {
  if (event->source() != this || !dragOver || !dragOver(event->position().toPoint())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
  if (endDrag) endDrag(event->position().toPoint());
}

// The path for actions on the fight: run one, then reload all widgets from the model. The action's
// result is dropped, so callers that need it capture a local variable.
template <typename Action>
void TFight::Forward(Action action) {
  action();
  LoadView();
}

TFight::TFight(Game& game, const TGallery& gallery, QWidget* parent)
    : GameDialog(parent, Escape::Ignored), game_(game), gallery_(gallery) {
  // No close box and no system menu; a size of its own, with a strip below the buttons
  // that tells what the last round did.
  SetUpFixedDialog(this, "Fight", "Fight", {543, 417});
  setFont(SansFont(17));
  SetBackground(this, kMaroon);

  RoundLb = MakeLabel(this, "RoundLb", "", {9, 372, 525, 38}, Qt::AlignCenter);
  RoundLb->setFont(SansFont(13));
  RoundLb->setWordWrap(true);
  {
    QPalette pal = RoundLb->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    RoundLb->setPalette(pal);
  }

  const std::array<int, 4> columnX = {66, 194, 322, 450};
  for (std::size_t i = 0; i < columnX.size(); ++i) {
    for (auto [labels, prefix, y] : {std::tuple{&e_, "e", 11}, std::tuple{&f_, "f", 273}}) {
      QLabel* l = MakeLabel(this, "", "", {columnX[i], y, 28, 28}, Qt::AlignCenter);
      l->setObjectName(prefix + QString::number(i));
      l->setFont(SansFont(20));
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, Qt::white);
      l->setPalette(pal);
      (*labels)[i] = l;
    }
  }

  FightGrid = new FightGridView(game_, this);
  FightGrid->setObjectName("FightGrid");
  // The two-pixel frame leaves 517 by 225 inside, which holds four columns of 129 and nine rows of
  // 25. Changing the cell size means changing this too.
  FightGrid->setGeometry(9, 38, 521, 229);
  FightGrid->mouseDown = [this](Qt::MouseButton b, const QPoint& pos) {
    return FightGridMouseDown(b, pos);
  };
  FightGrid->dragOver = [this](const QPoint& pos) { return FightGridDragOver(pos); };
  FightGrid->endDrag = [this](const QPoint& pos) { FightGridEndDrag(pos); };
  // Plays a left press on the cursor's cell and a drop on the target within one Forward, so the
  // view reloads once, after both. The answer tells whether the press took hold, not how the drop
  // went.
  FightGrid->keyMove = [this](int col, int row, int toCol, int toRow) {
    bool moved = false;
    Forward([&] {
      moved = fight::FightGridMouseDown(game_, true, col, row);
      if (moved) fight::FightGridEndDrag(game_, toCol, toRow);
    });
    return moved;
  };

  // Three small maroon panels on the grid, between the columns in the empty middle row.
  const std::array<QPoint, 3> panelAt = {QPoint(121, 144), QPoint(247, 144), QPoint(378, 145)};
  for (std::size_t i = 0; i < panelAt.size(); ++i) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QString("Panel%1").arg(i + 1));
    panel->setGeometry(QRect(panelAt[i], QSize(20, 12)));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SetBackground(panel, kMaroon);
    panel->raise();
    panels_[i] = panel;
  }

  BitBtn1 = MakeButton(gallery_, this, "BitBtn1", Glyph::Help, "&Help", {16, 312, 112, 50});
  ExitBtn = MakeButton(gallery_, this, "ExitBtn", Glyph::Exit, "E&xit", {149, 312, 112, 50});
  ReformBtn =
      MakeButton(gallery_, this, "ReformBtn", Glyph::FormUp, "&Form Up", {281, 312, 112, 50});
  FightBtn = MakeButton(gallery_, this, "FightBtn", Glyph::Go, "&Go", {414, 312, 112, 50});
  for (QPushButton* b : {BitBtn1, ExitBtn, ReformBtn}) TabStopButton(b);
  FightBtn->setDefault(true);
  // Clicking the button leaves the focus where it was, so the arrow keys keep working on the grid
  // between rounds.
  FightBtn->setFocusPolicy(Qt::TabFocus);
  SetTabChain({FightGrid, BitBtn1, ExitBtn, ReformBtn, FightBtn});
  const auto on = [this](QPushButton* b, void (*handler)(Game&)) {
    // The handler is captured by value because the connection outlives this call.
    connect(b, &QPushButton::clicked, this, [this, handler] { Forward([&] { handler(game_); }); });
  };
  on(BitBtn1, &fight::FightHelpBtnClick);
  on(ExitBtn, &fight::ExitBtnClick);
  on(ReformBtn, &fight::ReformBtnClick);
  on(FightBtn, &fight::FightBtnClick);

  LoadView();
}

void TFight::FormShow() {
  LoadView();
  // The arrow keys choose a member at once; Enter still fights a round.
  FightGrid->setFocus();
}

// The base class is not called, so this does not close the dialog by itself; the request goes to
// the game as a button click does.
void TFight::reject() {
  Forward([this] { fight::EscapeKey(game_); });
}

// Copies the model to the widgets and changes nothing in the game, so it can be repeated at will.
void TFight::LoadView() {
  const FightModel& m = game_.Fight;
  for (std::size_t i = 0; i < e_.size(); ++i) {
    e_[i]->setText(QString::number(m.EnemyTotal[i]));
    f_[i]->setText(QString::number(m.FriendTotal[i]));
  }
  FightGrid->Refresh();
  // Two columns a line, so that no column's report is broken in two.
  QString report;
  for (std::size_t i = 0; i < m.RoundReport.size(); ++i) {
    // Even entries after the first start a new line and odd ones follow on the same line: 0 and 1,
    // then 2 and 3.
    if (i > 0) report += i % 2 == 0 ? QStringLiteral("\n") : QStringLiteral("     ");
    report += QString::fromStdString(m.RoundReport[i]);
  }
  RoundLb->setText(report);
  SetEnabledKeepingKeys(FightBtn, m.FightBtnEnabled, FightGrid);
  SetEnabledKeepingKeys(ReformBtn, m.ReformBtnEnabled, FightGrid);
  SetEnabledKeepingKeys(ExitBtn, m.ExitBtnEnabled, FightGrid);
  ShowHints(m.ShowHints);
}

void TFight::ShowHints(bool on) {
  ShowHint(ExitBtn, "Stop fighting", on);
  ShowHint(ReformBtn, "Set up for a round, or return to default setup", on);
  ShowHint(FightBtn, "Fight a round", on);
}

// A press outside the cells is still passed on, with column and row -1, and so is a press of
// another button, with false.
bool TFight::FightGridMouseDown(Qt::MouseButton button, const QPoint& pos) {
  int col = -1, row = -1;
  FightGrid->CellAt(pos, col, row);
  bool drag = false;
  Forward([&] { drag = fight::FightGridMouseDown(game_, button == Qt::LeftButton, col, row); });
  return drag;
}

// Asked on every drag move, so it only queries and does not go through Forward.
bool TFight::FightGridDragOver(const QPoint& pos) const {
  int col = -1, row = -1;
  return FightGrid->CellAt(pos, col, row) && fight::FightGridDragOver(row);
}

void TFight::FightGridEndDrag(const QPoint& pos) {
  int col = -1, row = -1;
  // A drop outside the cells changes nothing and reloads nothing.
  if (!FightGrid->CellAt(pos, col, row)) return;
  Forward([&] { fight::FightGridEndDrag(game_, col, row); });
}

}  // namespace ombrevald
