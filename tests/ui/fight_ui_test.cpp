#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "game/app/game.h"
#include "game/combat/fight.h"
#include "game/data/catalogue.h"
#include "support/scripted_frontend.h"
#include "ui/app/widget_kit.h"
#include "ui/combat/fight_dialog.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

using FightUi = testing::ShippedGame;
using testing::Child;
using testing::RunModal;

TEST(FightUi, OpensWithItsLayoutAndClosesOnlyWhenTheGameSays) {
  FightUi t;
  TFight d(t.game);
  const int result = RunModal(d, [&] {
    EXPECT_EQ(d.windowTitle(), "Fight");
    EXPECT_EQ(d.size(), QSize(543, 377));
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

    EXPECT_FALSE(d.close());
    QTest::keyClick(&d, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible()) << "only the game closes the fight";
    d.CloseWith(mrOk);
  });
  EXPECT_EQ(result, mrOk);
}

TEST(FightUi, DrawsTheModel) {
  FightUi t;
  TFight d(t.game);
  FightModel& m = t.game.Fight;
  m.EnemyTotal = {12, 4, 0, 0};
  m.FriendTotal = {5, 2, 1, 7};
  m.Cells[3][0] = "Troll";
  m.Cells[5][1] = "Arthur";
  m.ShowHints = true;
  const struct {
    bool FightModel::*flag;
    const char* button;
  } flags[] = {{&FightModel::FightBtnEnabled, "FightBtn"},
               {&FightModel::ReformBtnEnabled, "ReformBtn"},
               {&FightModel::ExitBtnEnabled, "ExitBtn"}};
  for (const auto& f : flags) {
    for (const auto& other : flags) m.*other.flag = false;
    m.*f.flag = true;
    d.LoadView();
    for (const auto& other : flags)
      EXPECT_EQ(Child<QPushButton>(d, other.button)->isEnabled(), other.button == f.button)
          << other.button << " while only " << f.button << " is enabled";
  }
  EXPECT_EQ(Child<QLabel>(d, "e0")->text(), "12");
  EXPECT_EQ(Child<QLabel>(d, "e1")->text(), "4");
  EXPECT_EQ(Child<QLabel>(d, "f0")->text(), "5");
  EXPECT_EQ(Child<QLabel>(d, "f3")->text(), "7");
  EXPECT_EQ(Child<QPushButton>(d, "FightBtn")->toolTip(), "Fight a round");
  EXPECT_EQ(Child<QPushButton>(d, "ReformBtn")->toolTip(),
            "Set up for a round, or return to default setup");
  EXPECT_EQ(Child<QPushButton>(d, "ExitBtn")->toolTip(), "Stop fighting");
  m.ShowHints = false;
  d.LoadView();
  EXPECT_EQ(Child<QPushButton>(d, "FightBtn")->toolTip(), "");

  // A name is written at the top left of its cell in the colour the game gives it; an
  // empty cell is the grid's gray.
  auto* grid = Child<FightGridView>(d, "FightGrid");
  d.show();
  const QImage shot = grid->grab().toImage();
  const auto inks = [&](int col, int row) {
    QSet<QRgb> seen;
    const QRect r = grid->CellRect(col, row);
    for (int y = r.top(); y < r.top() + 20; ++y)
      for (int x = r.left(); x < r.left() + 40; ++x) seen.insert(shot.pixel(x, y) & 0xFFFFFF);
    return seen;
  };
  const QRgb gray = 0x808080;
  EXPECT_EQ(inks(2, 3), QSet<QRgb>{gray});
  const QRgb troll = FromBgr(FightGridCellColor(t.game, 0, 3)).rgb() & 0xFFFFFF;
  EXPECT_TRUE(inks(0, 3).contains(troll));
  EXPECT_GT(inks(1, 5).size(), 1) << "a name is drawn";
}

TEST(FightUi, EnterPressesGoOnlyWhileItIsEnabled) {
  FightUi t;
  TFight d(t.game);
  QSignalSpy pressed(Child<QPushButton>(d, "FightBtn"), &QPushButton::clicked);
  RunModal(d, [&] {
    t.game.Fight.FightBtnEnabled = false;
    d.LoadView();
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 0);
    t.game.Fight.FightBtnEnabled = true;
    d.LoadView();
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    d.CloseWith(mrCancel);
  });
}

TEST(FightUi, DropsAreWelcomeOnTheRowsOfTheParty) {
  FightUi t;
  TFight d(t.game);
  auto* grid = Child<FightGridView>(d, "FightGrid");
  for (int row = 0; row < kFightRows; ++row)
    EXPECT_EQ(d.FightGridDragOver(grid->CellRect(2, row).center()), row >= 5) << "row " << row;
  EXPECT_FALSE(d.FightGridDragOver(QPoint(1, 1))) << "the border is no cell";
}

}  // namespace
}  // namespace ombrevald
