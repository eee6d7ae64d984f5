// A short game through the real windows, offscreen: the party is picked, walks, leaves
// the cave, the score is recorded and no second game is wanted.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "game/app/game.h"
#include "ui/app/program.h"
#include "ui/cave/mother_window.h"

namespace ombrevald {
namespace {

QString Bin() {
  return QString(OMBREVALD_BIN) + "/";
}

// Plays the player's part in every modal window that opens, and notes what it saw.
class Player : public QObject {
 public:
  QStringList seen;
  Player() { Next(); }

 private:
  // A fresh timer each time: a timer whose handler is still running (a button that
  // opened a nested modal box) would not fire again inside that box.
  void Next() {
    QTimer::singleShot(10, this, [this] { Act(); });
  }
  void Act() {
    Next();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      const QString text = box->text();
      seen << text;
      if (box->button(QMessageBox::Yes))
        box->button(text == "Play again?" ? QMessageBox::No : QMessageBox::Yes)->click();
      else
        box->button(QMessageBox::Ok)->click();
      return;
    }
    seen << modal->windowTitle();
    if (modal->objectName() == "PickParty") {
      auto* take = modal->findChild<QAbstractButton*>("TakeSB");
      auto* done = modal->findChild<QAbstractButton*>("DoneBtn");
      take->click();  // the first card: a Knight
      done->click();
    } else if (modal->objectName() == "ScoreBox") {
      modal->findChild<QAbstractButton*>("OKButton")->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      // An encounter this walk did not plan: it is noted, and closed so as not to hang.
      dialog->done(mrCancel);
    }
  }
};

TEST(PlayThroughTheWindows, PickWalkLeaveAndRecord) {
  QTemporaryDir dir;
  for (const char* f : {"denizens.dat"}) QFile::copy(Bin() + f, dir.path() + "/" + f);
  QDir().mkpath(dir.path() + "/help");
  Program program(dir.path());
  ASSERT_TRUE(program.Start());
  Player player;
  program.StartFirstGame();
  Game& g = program.game();
  ASSERT_EQ(g.Party.Count(), 1);
  EXPECT_EQ(g.Party.Strings(0), "Knight");
  EXPECT_EQ(g.Morale, g.StartMorale);
  EXPECT_TRUE(player.seen.contains("Pick Exploring Party"));
  EXPECT_TRUE(player.seen.contains("You still have points remaining. Go anyway?"));

  // Walk with the keys: the entrance is open on every side. The squares on either side
  // are made plain, seen corridors, so that nothing waits there.
  TMotherWindow* w = program.MotherWindow();
  const Square start = g.PartyPosition;
  for (const int col : {start.Col - 1, start.Col + 1}) {
    g.Map.SquareFlags(start.Level, start.Row, col) =
        (g.Map.SquareFlags(start.Level, start.Row, col) & sfSides) | sfExplored;
    g.Map.SquareDetail(start.Level, start.Row, col) = sdUnaware;
    g.Map.DropPile(start.Level, start.Row, col);
  }
  QTest::keyClick(w->MapGrid()->viewport(), Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_NE(g.PartyPosition, start) << "the arrow key moved the party";
  EXPECT_LT(g.Morale, g.StartMorale);
  EXPECT_EQ(w->ScoreLb()->text().toInt(), 5) << "a Knight is worth 5";

  // And with the mouse: a click on the square west of the entrance.
  g.PartyPosition = start;
  g.ArrivalSide = 0;
  g.Morale = g.StartMorale;  // no cave-in can seal the entrance behind a step at full morale
  w->SelectLevelTab(0);
  g.Main.TabIndex = 0;
  const QRect west = w->MapGrid()->CellRect(start.Row, start.Col - 1);
  QTest::mouseClick(w->MapGrid()->viewport(), Qt::LeftButton, {}, west.center());
  QApplication::processEvents();
  EXPECT_EQ(g.PartyPosition.Col, start.Col - 1) << "the click moved the party";

  // Back to the entrance and out of the cave by its way up.
  g.PartyPosition = start;
  g.Main.TabIndex = 0;
  QTest::keyClick(w, Qt::Key_PageUp);
  QApplication::processEvents();
  EXPECT_TRUE(player.seen.contains("Sure you want to leave the Cave?"));
  EXPECT_TRUE(player.seen.contains("High Scores"));
  EXPECT_TRUE(player.seen.contains("Play again?"));
  EXPECT_FALSE(player.seen.contains("Exchange")) << "nothing was met on the way";
  EXPECT_TRUE(program.frontend().QuitRequested());
  EXPECT_EQ(program.frontend().ExitCode(), 0);

  // Quitting marks every later event loop of this process as done; one pass through the
  // application's own loop clears that for the tests that follow.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();

  QSettings ini(dir.path() + "/cave.ini", QSettings::IniFormat);
  EXPECT_EQ(ini.value("StartNames/0").toString(), "Knight");
  EXPECT_EQ(ini.value("StartTypes/0").toString(), "1");
  EXPECT_EQ(ini.value("Average/Games").toString(), "1");
  EXPECT_EQ(ini.value("HighNames/1").toString(), "Player");
}

}  // namespace
}  // namespace ombrevald
