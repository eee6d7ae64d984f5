// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "game/combat/fight.h"
#include "game/game.h"
#include "support/encounter_fixture.h"
#include "ui/combat/fight_dialog.h"
#include "ui/kit/gallery.h"
#include "ui/kit/widget_kit.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

using FightUi = testing::EncounterFixture;
using testing::Child;
using testing::RunModal;

TEST(FightUi, OpensWithItsLayoutAndClosesOnlyWhenTheGameSays) {
  // The fixture is built by hand, and the declaration order matters: locals are destroyed in
  // reverse, so the dialog goes first, while the game it draws from and the gallery it was given
  // still exist.
  FightUi t;
  TGallery gallery;
  TFight d(t.g, gallery);
  // The checks run while the dialog is in its modal loop, so they have to end with CloseWith,
  // whose argument comes back as the result compared at the end.
  const int result = RunModal(d, [&] {
    EXPECT_EQ(d.windowTitle(), "Fight");
    EXPECT_EQ(d.size(), QSize(543, 417)) << "with the round's strip below the buttons";
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(0x80, 0x00, 0x00)) << "maroon";
    const struct {
      const char* name;
      QRect at;
    } places[] = {
        {"e0", {66, 11, 28, 28}},           {"e1", {194, 11, 28, 28}},
        {"e2", {322, 11, 28, 28}},          {"e3", {450, 11, 28, 28}},
        {"f0", {66, 273, 28, 28}},          {"f1", {194, 273, 28, 28}},
        {"f2", {322, 273, 28, 28}},         {"f3", {450, 273, 28, 28}},
        {"FightGrid", {9, 38, 521, 229}},   {"Panel1", {121, 144, 20, 12}},
        {"Panel2", {247, 144, 20, 12}},     {"Panel3", {378, 145, 20, 12}},
        {"BitBtn1", {16, 312, 112, 50}},    {"ExitBtn", {149, 312, 112, 50}},
        {"ReformBtn", {281, 312, 112, 50}}, {"FightBtn", {414, 312, 112, 50}},
    };
    for (const auto& p : places) {
      // A name without a widget is skipped here, so geometry() is not called on null.
      if (QWidget* w = Child<QWidget>(d, p.name)) {
        EXPECT_EQ(w->geometry(), p.at) << p.name;
      }
    }
    // The small panels lie on the grid, not under it.
    EXPECT_EQ(d.childAt(130, 150), Child<QWidget>(d, "Panel1"));
    const struct {
      const char* name;
      const char* caption;
    } captions[] = {
        {"BitBtn1", "&Help"}, {"ExitBtn", "E&xit"}, {"ReformBtn", "&Form Up"}, {"FightBtn", "&Go"}};
    for (const auto& c : captions) {
      QPushButton* b = Child<QPushButton>(d, c.name);
      EXPECT_EQ(b->text(), c.caption);
      EXPECT_FALSE(b->icon().isNull()) << c.name << " has a picture";
    }
    EXPECT_TRUE(Child<QPushButton>(d, "FightBtn")->isDefault());

    // close() returns false when the window refuses its close event. Alt+F4 and Escape are tried
    // as keys as well, and none of the three may even put a close request in the log.
    EXPECT_FALSE(d.close());
    QTest::keyClick(&d, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible()) << "before the first round only the game closes the fight";
    EXPECT_EQ(t.Count("close: Fight 2"), 0);
    // Changing the model does not touch the buttons; LoadView has to carry the flag over before
    // Escape is tried again.
    t.g.Fight.ExitBtnEnabled = true;  // a round was fought
    d.LoadView();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(t.Count("close: Fight 2"), 1) << "Escape breaks off the fight as Exit does";
    // Escape only logged the game's close request. The modal loop still runs until this call,
    // which is why the result is mrOk.
    d.CloseWith(mrOk);
  });
  EXPECT_EQ(result, mrOk);
}

// Once a round was fought Escape breaks off the fight, but the window's close box still
// does nothing.
TEST(FightUi, TheCloseBoxNeverBreaksOffAFight) {
  FightUi t;
  // This is the state in which Escape does log a close request, so a close() that simply passed
  // itself on as Exit would be caught by the count below.
  t.g.Fight.ExitBtnEnabled = true;
  TGallery gallery;
  TFight d(t.g, gallery);
  const int result = RunModal(d, [&] {
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(t.Count("close: Fight 2"), 0);
    d.CloseWith(mrOk);
  });
  EXPECT_EQ(result, mrOk);
}

TEST(FightUi, DrawsTheModel) {
  FightUi t;
  TGallery gallery;
  TFight d(t.g, gallery);
  FightModel& m = t.g.Fight;
  m.EnemyTotal = {12, 4, 0, 0};
  m.FriendTotal = {5, 2, 1, 7};
  m.ShowHints = true;
  // Pairs each flag of the model with the button it governs, through pointers to members, so one
  // loop can set and check them.
  const struct {
    bool FightModel::*flag;
    const char* button;
  } flags[] = {{&FightModel::FightBtnEnabled, "FightBtn"},
               {&FightModel::ReformBtnEnabled, "ReformBtn"},
               {&FightModel::ExitBtnEnabled, "ExitBtn"}};
  // One flag is on at a time and all three buttons are checked in each pass, so two flags wired to
  // each other's buttons would show up. With a single pass and all flags on they would not.
  for (const auto& f : flags) {
    // Clearing comes before setting, or the flag under test would be switched off again.
    for (const auto& other : flags) m.*other.flag = false;
    m.*f.flag = true;
    d.LoadView();
    for (const auto& other : flags)
      EXPECT_EQ(Child<QPushButton>(d, other.button)->isEnabled(), other.button == f.button)
          << other.button << " while only " << f.button << " is enabled";
  }
  // The labels show what the last LoadView of the loop wrote. The totals checked differ from one
  // another, so a label reading the wrong side or column fails.
  EXPECT_EQ(Child<QLabel>(d, "e0")->text(), "12");
  EXPECT_EQ(Child<QLabel>(d, "e1")->text(), "4");
  EXPECT_EQ(Child<QLabel>(d, "f0")->text(), "5");
  EXPECT_EQ(Child<QLabel>(d, "f3")->text(), "7");
  EXPECT_EQ(Child<QLabel>(d, "RoundLb")->text(), "");
  // Three reports make both cases: the first two share a line, five spaces apart, and the odd
  // third one stands alone on the next.
  m.RoundReport = {"A 4 \u2014 B 5: the A falls", "C 6 \u2014 D 1: the D falls",
                   "E 2 \u2014 F 2: no one falls"};
  d.LoadView();
  EXPECT_EQ(Child<QLabel>(d, "RoundLb")->text(),
            "A 4 \u2014 B 5: the A falls     C 6 \u2014 D 1: the D falls\n"
            "E 2 \u2014 F 2: no one falls")
      << "two columns a line";
  EXPECT_EQ(Child<QPushButton>(d, "FightBtn")->toolTip(), "Fight a round");
  EXPECT_EQ(Child<QPushButton>(d, "ReformBtn")->toolTip(),
            "Set up for a round, or return to default setup");
  EXPECT_EQ(Child<QPushButton>(d, "ExitBtn")->toolTip(), "Stop fighting");
  // LoadView has to write empty tips, not merely stop setting them, since the earlier refresh left
  // texts on the buttons.
  m.ShowHints = false;
  d.LoadView();
  EXPECT_EQ(Child<QPushButton>(d, "FightBtn")->toolTip(), "");
}

// A Knight, a Ranger and a Witch against a Dragon, who never runs away, and a Troll,
// formed up by the rules.
struct FightBoard : testing::EncounterFixture {
  // The tests below count on what these calls leave in the model: five names on the board, two
  // columns, and in column 1 a single member, at row 5 with row 6 empty.
  FightBoard() {
    Member(kind::Knight, {}, "Arthur");
    Member(kind::Ranger, {}, "Robin");
    Member(kind::Witch, {}, "Morgan");
    Meet({kind::Dragon, kind::Troll});
    FightCloses(mrCancel);
    EXPECT_TRUE(FormUp(g)) << "the Dragon stays";
    fight::FormShow(g);
  }
  // The model is loaded before the window shows. The dialog is not modal here, so a test sends its
  // events straight away and needs no CloseWith.
  void Show(TFight& d) {
    d.LoadView();
    d.show();
  }
};

FightGridView* Grid(TFight& d) {
  return Child<FightGridView>(d, "FightGrid");
}

// A refresh that changes no name and no colour does not paint the board again; a name
// moved does.
TEST(FightUi, ARefreshPaintsTheBoardOnlyWhenItChanged) {
  FightBoard t;
  TGallery gallery;
  TFight d(t.g, gallery);
  t.Show(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QApplication::processEvents();
  // Counting starts only after the window is exposed and its pending events are handled, so the
  // first paints are not counted.
  testing::PaintCounter board({Grid(d)});
  for (int i = 0; i < 2; ++i) d.LoadView();
  // Qt delivers update requests through the event loop. Without this call the count would be 0
  // even if LoadView had asked for a repaint.
  QApplication::processEvents();
  EXPECT_EQ(board.paints, 0);
  // A member renamed: the same cells filled, one with another name.
  for (auto& row : t.g.Fight.Cells) {
    // The search runs from row 0 down and stops at the first filled cell. Whose name it is does
    // not matter, only that one text changes.
    auto named = std::find_if(row.begin(), row.end(), [](const auto& c) { return !c.empty(); });
    // A row without names gives end(), which must not be dereferenced.
    if (named == row.end()) continue;
    *named = "Sir " + *named;
    break;
  }
  d.LoadView();
  QApplication::processEvents();
  // Only more than zero is asked, because Qt may merge or split the paints.
  EXPECT_GT(board.paints, 0);
}

// A name is written at the top left of its cell in the colour the game gives it; an
// empty cell is the grid's gray.
TEST(FightUi, EachNameInTheColourOfTheGame) {
  FightBoard t;
  TGallery gallery;
  TFight d(t.g, gallery);
  t.Show(d);
  FightGridView* grid = Grid(d);
  // Pixels are looked up with the widget's own coordinates, which fits an image taken at a device
  // pixel ratio of 1.
  const QImage shot = grid->grab().toImage();
  int names = 0;
  for (int row = 0; row < kFightRows; ++row) {
    for (int col = 0; col < kFightColumns; ++col) {
      // Gathers the distinct colours of one cell. An empty cell must have exactly one, while a
      // name's cell need only contain its colour, since background and smoothed letter edges add
      // others.
      QSet<QRgb> inks;
      const QRect r = grid->CellRect(col, row);
      // QRect's bottom() and right() are the last pixels inside, hence <=. The mask drops the
      // alpha byte, so a pixel compares directly with 0x808080.
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) inks.insert(shot.pixel(x, y) & 0xFFFFFF);
      const std::string& name = t.g.Fight.Cells[row][col];
      if (name.empty()) {
        EXPECT_EQ(inks, QSet<QRgb>{0x808080}) << "cell " << col << "," << row;
        continue;
      }
      ++names;
      const QRgb colour = FromBgr(FightGridCellColor(t.g, col, row)).rgb() & 0xFFFFFF;
      EXPECT_TRUE(inks.contains(colour)) << name << " at " << col << "," << row;
    }
  }
  // Keeps the loop from passing on a board with names missing, where the gray check alone would be
  // satisfied.
  EXPECT_EQ(names, 5) << "two denizens and three members";
}

TEST(FightUi, DraggingAMemberMovesItOnTheBoard) {
  FightBoard t;
  TGallery gallery;
  TFight d(t.g, gallery);
  t.Show(d);
  FightGridView* grid = Grid(d);
  FightModel& f = t.g.Fight;
  // Three members in two columns: the second column has one member in its front lines.
  ASSERT_EQ(f.ColumnCount, 2);
  // Cells is indexed row first, CellRect takes the column first: Cells[5][1] is the cell at
  // CellRect(1, 5).
  const std::string lone = f.Cells[5][1];
  ASSERT_FALSE(lone.empty());
  ASSERT_EQ(f.Cells[6][1], "");
  ASSERT_TRUE(Child<QPushButton>(d, "FightBtn")->isEnabled());

  QTest::mousePress(grid, Qt::RightButton, {}, grid->CellRect(0, 6).center());
  QTest::mouseRelease(grid, Qt::RightButton, {}, grid->CellRect(0, 6).center());
  EXPECT_EQ(f.DragOriginRow, -1) << "the right button starts nothing";
  QTest::mousePress(grid, Qt::LeftButton, {}, grid->CellRect(1, 5).center());
  QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->CellRect(1, 5).center());
  // The origin outlasts the release. FightGridEndDrag is given only the drop point, so this is
  // where the member to move comes from.
  EXPECT_EQ(f.DragOriginCol, 1);
  EXPECT_EQ(f.DragOriginRow, 5);

  // To the rear: the column has no one in front, and Go waits.
  d.FightGridEndDrag(grid->CellRect(1, 8).center());
  EXPECT_EQ(f.Cells[8][1], lone);
  EXPECT_EQ(f.Cells[5][1], "");
  // The drop took the name from row 5 to row 8, which leaves rows 5 and 6 of column 1 empty, so Go
  // is off.
  EXPECT_FALSE(Child<QPushButton>(d, "FightBtn")->isEnabled());
  // Compared with the model's own total, so this checks that the move refreshed the label, not how
  // the total is worked out.
  EXPECT_EQ(Child<QLabel>(d, "f1")->text(), QString::number(f.FriendTotal[1]));

  // Form Up puts everyone back.
  QTest::mouseClick(Child<QPushButton>(d, "ReformBtn"), Qt::LeftButton);
  EXPECT_EQ(f.Cells[5][1], lone);
  EXPECT_TRUE(Child<QPushButton>(d, "FightBtn")->isEnabled());
}

// The arrow keys choose a party cell; with Ctrl they carry its name along as a drag
// would, but never out of the party's rows, and an empty cell carries nothing.
TEST(FightUi, CtrlAndAnArrowMoveAMemberOnTheBoard) {
  FightBoard t;
  TGallery gallery;
  TFight d(t.g, gallery);
  t.Show(d);
  FightGridView* grid = Grid(d);
  FightModel& f = t.g.Fight;
  const std::string lone = f.Cells[5][1];
  ASSERT_FALSE(lone.empty());
  ASSERT_EQ(f.Cells[6][1], "");
  // The keys below are traced from a cursor at column 0, row 5, the first row of the party.
  // Ctrl+Up is refused there, and the plain Right then brings the cursor to the lone member in
  // column 1.
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Up, Qt::ControlModifier);  // above is the denizens' side
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(f.Cells[5][0].empty(), false) << "a plain arrow moves no one";
  // Down the column into the rear: the column has no one in front, and Go waits.
  QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
  // The cursor travels with the name, so the second press carries the same member on: row 5 to 6,
  // then 6 to 7.
  QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(f.Cells[7][1], lone);
  EXPECT_EQ(f.Cells[5][1], "");
  EXPECT_FALSE(Child<QPushButton>(d, "FightBtn")->isEnabled());
  EXPECT_EQ(Child<QLabel>(d, "f1")->text(), QString::number(f.FriendTotal[1]));
  // Up takes the cursor from row 7 to the empty row 6, leaving the member behind. Ctrl+Down then
  // has nothing to carry and must not overwrite row 7 with an empty name.
  QTest::keyClick(grid, Qt::Key_Up);
  QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);  // from an empty cell
  EXPECT_EQ(f.Cells[7][1], lone);
  EXPECT_EQ(f.Cells[6][1], "");
  // From row 6 this reaches the member in row 7, and two Ctrl+Up bring it to row 5. Had the empty
  // move shifted the cursor, it would now be in row 8 and the member would stay behind.
  QTest::keyClick(grid, Qt::Key_Down);  // the cursor stayed on the empty cell
  QTest::keyClick(grid, Qt::Key_Up, Qt::ControlModifier);
  QTest::keyClick(grid, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(f.Cells[5][1], lone);
  EXPECT_TRUE(Child<QPushButton>(d, "FightBtn")->isEnabled());
}

TEST(FightUi, GoExitAndHelpReachTheirRules) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Enter" : "a click on Go");
    // A new board for each pass, because a round costs morale and enables Exit, and both are
    // checked from their starting state.
    FightBoard t;
    TGallery gallery;
    TFight d(t.g, gallery);
    t.Show(d);
    QPushButton* exit = Child<QPushButton>(d, "ExitBtn");
    EXPECT_FALSE(exit->isEnabled()) << "a round first";
    const std::int16_t morale = t.g.Morale;
    // The round's dice tie in both columns (8 + 1 against 9 + 0, 4 + 1 against 5 + 0).
    for (int column = 0; column < 2; ++column) {
      // The order of the two rolls counts: the 1 goes to the lower side and the 0 to the higher.
      // Swapped, 8 + 0 against 9 + 1 would be no tie.
      t.rnd.Expect(6, 1);
      t.rnd.Expect(6, 0);
    }
    if (byKey)
      QTest::keyClick(&d, Qt::Key_Return);
    else
      QTest::mouseClick(Child<QPushButton>(d, "FightBtn"), Qt::LeftButton);
    // Two rolls for each of two columns were laid out, and all four are used up.
    EXPECT_EQ(t.rnd.Remaining(), 0) << "one round";
    EXPECT_EQ(t.g.Morale, morale - 1) << "a round costs a point";
    // The click on Exit further down would do nothing on a disabled button, so the test stops here
    // if the round did not enable it.
    ASSERT_TRUE(exit->isEnabled());
    EXPECT_EQ(Child<QLabel>(d, "e0")->text(), QString::number(t.g.Fight.EnemyTotal[0]));

    QTest::mouseClick(Child<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(t.Count("help: COMBAT"), 1);
    QTest::mouseClick(exit, Qt::LeftButton);
    EXPECT_EQ(t.Count("close: Fight 2"), 1);
  }
}

TEST(FightUi, EnterPressesGoOnlyWhileItIsEnabled) {
  FightUi t;
  TGallery gallery;
  TFight d(t.g, gallery);
  // The spy counts clicked signals, so a key press that reaches the dialog but does not press Go
  // leaves the count alone.
  QSignalSpy pressed(Child<QPushButton>(d, "FightBtn"), &QPushButton::clicked);
  RunModal(d, [&] {
    t.g.Fight.FightBtnEnabled = false;
    d.LoadView();
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 0);
    t.g.Fight.FightBtnEnabled = true;
    d.LoadView();
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    d.CloseWith(mrCancel);
  });
}

TEST(FightUi, DropsAreWelcomeOnTheRowsOfTheParty) {
  FightUi t;
  TGallery gallery;
  TFight d(t.g, gallery);
  auto* grid = Child<FightGridView>(d, "FightGrid");
  // The border between the sides lies between rows 4 and 5: the line under row 4 still refuses a
  // drop, and the top left pixel of row 5 accepts it.
  for (int row = 0; row < kFightRows; ++row) {
    const QRect cell = grid->CellRect(2, row);
    // The line under a cell belongs to it.
    for (const QPoint at : {cell.topLeft(), cell.center(), cell.bottomRight() + QPoint(0, 1)})
      EXPECT_EQ(d.FightGridDragOver(at), row >= 5) << "row " << row << " at y " << at.y();
  }
  EXPECT_FALSE(d.FightGridDragOver(QPoint(1, 1))) << "the border is no cell";
}

}  // namespace
}  // namespace ombrevald
