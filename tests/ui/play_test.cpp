// SPDX-License-Identifier: GPL-3.0-or-later
// A short game through the real windows, offscreen: the party is picked, walks, leaves
// the cave, the score is recorded and no second game is wanted.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "game/data/catalogue.h"
#include "game/data/saved_game.h"
#include "game/game.h"
#include "ui/app/program.h"
#include "ui/art/card_pictures.h"
#include "ui/cave/mother_window.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

QString Bin() {
  return QString(OMBREVALD_BIN) + "/";
}

// Plays the player's part in every modal window that opens, and notes what it saw.
class Player : public testing::ModalPlayer {
 public:
  QStringList seen;

 private:
  void Play(QWidget& window) override {
    QWidget* modal = &window;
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
    } else if (qobject_cast<TEncounter*>(modal)) {
      // Attack while there is someone to fight, take what lies there, then leave.
      auto enabled = [modal](const char* name) {
        auto* b = modal->findChild<QAbstractButton*>(name);
        return b && b->isEnabled();
      };
      if (enabled("FightBtn")) {
        actions << "attack";
        QTest::keyClick(modal, Qt::Key_A);
      } else if (enabled("TakeSB")) {
        actions << "take";
        QTest::keyClick(modal, Qt::Key_Left);
      } else if (enabled("DoneBtn")) {
        actions << "done";
        QTest::keyClick(modal, Qt::Key_Return);
      } else if (enabled("BackupBtn")) {
        actions << "withdraw";
        QTest::keyClick(modal, Qt::Key_Backspace);
      }
    } else if (qobject_cast<TFight*>(modal)) {
      auto* go = modal->findChild<QAbstractButton*>("FightBtn");
      auto* exit = modal->findChild<QAbstractButton*>("ExitBtn");
      if (go->isEnabled()) {
        actions << "go";
        QTest::keyClick(modal, Qt::Key_Return);
      } else if (exit->isEnabled()) {
        actions << "exit";
        exit->click();
      }
    }
  }

 public:
  QStringList actions;  // what the player did in the exchange and fight dialogs
};

// Plain corridors east and west of the entrance: the first steps meet nobody and fall
// through no trapdoor.
void EmptyTheEntrancesNeighbours(Game& g) {
  const Square e = g.PartyPosition;
  for (int dc : {-1, 1}) {
    const Square beside = e.Shifted(0, 0, dc);
    g.Map.SquareFlags(beside) &= static_cast<std::uint8_t>(~sfChamber);
    g.Map.SquareDetail(beside) = sdUnaware;
    g.Map.DropPile(beside);
  }
}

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
  EmptyTheEntrancesNeighbours(g);
  EXPECT_TRUE(player.seen.contains("Pick Exploring Party"));
  EXPECT_TRUE(player.seen.contains("You still have points remaining. Go anyway?"));

  // Walk with the keys: the entrance is open on every side.
  TMotherWindow* w = program.MotherWindow();
  const Square start = g.PartyPosition;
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

TEST(PlayThroughTheWindows, ACaveIniThatCannotBeWrittenIsToldOnceAndTheGamePlays) {
  QTemporaryDir dir;
  QFile::copy(Bin() + "denizens.dat", dir.path() + "/denizens.dat");
  QDir().mkpath(dir.path() + "/help");
  QDir(dir.path()).mkdir("cave.ini");  // a folder where the file should be
  Program program(dir.path());
  ASSERT_TRUE(program.Start());
  Player player;
  program.StartFirstGame();
  Game& g = program.game();
  ASSERT_EQ(g.Party.Count(), 1) << "Play works";
  g.Main.TabIndex = 0;
  QTest::keyClick(program.MotherWindow(), Qt::Key_PageUp);
  QApplication::processEvents();
  EXPECT_TRUE(player.seen.contains("High Scores")) << "the game went on to its end";
  const QString told = "Scores and preferences cannot be saved in " + dir.path() +
                       "/cave.ini: Is a directory; the game goes on.";
  EXPECT_EQ(player.seen.count(told), 1) << player.seen.join("\n").toStdString();
  EXPECT_TRUE(QFileInfo(dir.path() + "/cave.ini").isDir());
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// Meets a Troll, fights it through the fight dialog, takes its gold and leaves the cave.
TEST(PlayThroughTheWindows, MeetFightTakeAndLeave) {
  QTemporaryDir dir;
  QFile::copy(Bin() + "denizens.dat", dir.path() + "/denizens.dat");
  QDir().mkpath(dir.path() + "/help");
  Program program(dir.path());
  ASSERT_TRUE(program.Start());
  Player player;
  program.StartFirstGame();
  Game& g = program.game();
  ASSERT_EQ(g.Party.Count(), 1);
  EmptyTheEntrancesNeighbours(g);

  // A Knight with a Silver Sword (6) against a feeble Troll (1): the Knight wins every
  // round it does not draw, and the difference of 5 keeps the Troll from running.
  GiveItem(CatalogueAt(g, position::SilverSword), *g.Party.Objects(0));
  TCritter* troll = CatalogueAt(g, position::Troll);
  troll->Strength = 1;
  const Square start = g.PartyPosition;
  const Square east = start.Shifted(0, 0, 1);
  g.Map.SquareFlags(east) |= sfExplored;
  g.Map.SquareDetail(east) = sdAware;
  Pile& pile = g.Map.EnsurePile(east);
  pile.Add("Troll", troll);
  pile.Add("Gold Coins", CatalogueAt(g, position::GoldCoins));

  TMotherWindow* w = program.MotherWindow();
  const int madeAhead = program.gallery().PicturesTakenFromAhead();
  QTest::keyClick(w->MapGrid()->viewport(), Qt::Key_Right);
  QApplication::processEvents();
  ASSERT_EQ(g.PartyPosition, east);
  // The cards of the meeting were made as the party arrived, before the exchange showed them.
  EXPECT_GE(program.gallery().PicturesTakenFromAhead() - madeAhead, 1) << "the Troll's card";
  ASSERT_GE(player.actions.size(), 4) << player.actions.join(",").toStdString();
  EXPECT_EQ(player.actions.first(), "attack");
  EXPECT_TRUE(player.seen.contains("Exchange"));
  EXPECT_TRUE(player.seen.contains("Fight"));
  EXPECT_TRUE(player.actions.contains("go"));
  EXPECT_EQ(player.actions.mid(player.actions.size() - 3), (QStringList{"exit", "take", "done"}))
      << player.actions.join(",").toStdString();
  ASSERT_EQ(g.Map.SquarePile(east)->Count(), 0) << "the Troll slain, the gold taken";
  EXPECT_EQ(g.Party.Objects(0)->Items.Count(), 2);
  EXPECT_EQ(w->ScoreLb()->text().toInt(), 5 + 5 + 10) << "the Knight, the sword and the gold";
  EXPECT_LT(g.Morale, g.StartMorale - 1) << "each round cost a point";

  // Home by the entrance.
  g.PartyPosition = start;
  g.Main.TabIndex = 0;
  QTest::keyClick(w, Qt::Key_PageUp);
  QApplication::processEvents();
  EXPECT_TRUE(player.seen.contains("High Scores"));
  EXPECT_TRUE(program.frontend().QuitRequested());
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();

  QSettings ini(dir.path() + "/cave.ini", QSettings::IniFormat);
  EXPECT_EQ(ini.value("Average/Games").toString(), "1");
  EXPECT_EQ(ini.value("Average/Total").toString(), "20");
}

// The same seed, the same moves: the same cave, the same denizens, the same game, down to
// the last byte of its saved file. Another seed plays another game.
TEST(PlayThroughTheWindows, TheSameSeedPlaysTheSameGame) {
  struct Run {
    std::vector<std::uint8_t> saved;
    QStringList seen, actions;
  };
  auto play = [](std::uint32_t seed) {
    QTemporaryDir dir;
    QFile::copy(Bin() + "denizens.dat", dir.path() + "/denizens.dat");
    QDir().mkpath(dir.path() + "/help");
    Program program(dir.path(), seed);
    EXPECT_TRUE(program.Start());
    Player player;
    program.StartFirstGame();
    QWidget* map = program.MotherWindow()->MapGrid()->viewport();
    // Wanders every way and takes every stair it finds, meeting whoever lives there.
    const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Down,  Qt::Key_Left, Qt::Key_PageDown,
                            Qt::Key_Down,  Qt::Key_Right, Qt::Key_Up,   Qt::Key_Left};
    for (int step = 0; step < 48 && !program.frontend().QuitRequested(); ++step) {
      QTest::keyClick(map, keys[step % std::size(keys)]);
      QApplication::processEvents();
    }
    Run run{EncodeSavedGame(CaptureSavedGame(program.game())), player.seen, player.actions};
    if (program.frontend().QuitRequested()) {
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      QCoreApplication::exec();
    }
    return run;
  };
  const Run first = play(7), second = play(7), other = play(8);
  EXPECT_GT(first.actions.size() + first.seen.size(), 3) << "the walk met something";
  EXPECT_EQ(first.seen, second.seen) << first.seen.join(" | ").toStdString();
  EXPECT_EQ(first.actions, second.actions);
  EXPECT_EQ(first.saved, second.saved);
  EXPECT_NE(first.saved, other.saved);
}

// A creature that wanders in shows a card that no square held: step by step, while the
// worker has nothing else to make, every card is made ahead, and none waits for its making
// when an exchange first shows it.
TEST(PlayThroughTheWindows, StepsMakeEveryCardAheadOneAtATime) {
  QTemporaryDir dir;
  QFile::copy(Bin() + "denizens.dat", dir.path() + "/denizens.dat");
  Program program(dir.path());
  ASSERT_TRUE(program.Start());
  const TGallery& gallery = program.gallery();
  for (int step = 0; step < kCardPictureCount; ++step) {
    gallery.FinishMakingAhead();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gallery.MakingAhead(); }, 5000));
    program.frontend().CentreOnParty();
  }
  gallery.FinishMakingAhead();
  const int had = gallery.CardPicturesMade();
  const int taken = gallery.PicturesTakenFromAhead();
  for (int kind = 0; kind < kCardPictureCount; ++kind) gallery.Picture(kind);
  EXPECT_EQ(gallery.PicturesTakenFromAhead() - taken, kCardPictureCount - had)
      << "cards made when first shown";
}

}  // namespace
}  // namespace ombrevald
