// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's window over the main window, and the journal's file beside the kept
// expedition.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "game/cave/journal.h"
#include "ui/app/expedition_keeper.h"
#include "ui/app/program.h"
#include "ui/cave/journal_window.h"
#include "ui/cave/mother_window.h"
#include "ui_helpers.h"

namespace ombrevald {
namespace {

using testing::FileText;

TEST(ExpeditionKeeper, KeepsTheJournalBesideTheExpeditionAndForgetsItWithIt) {
  QTemporaryDir dir;
  const QString journal = dir.path() + "/expedition.journal";
  {
    ExpeditionKeeper keeper(dir.path());
    EXPECT_EQ(keeper.JournalPath(), journal);
    keeper.KeepJournal("first");
    keeper.Keep({1}, true);
    EXPECT_EQ(FileText(journal), "first") << "written with the expedition";
    keeper.KeepJournal("second");
    keeper.Keep({2}, false);  // written as the program ends
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{"expedition.cav", "expedition.journal"}))
      << "no temporary file left behind";
  ExpeditionKeeper next(dir.path());
  const auto found = next.Find();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Journal, "second");
  next.Forget();
  next.Wait();
  EXPECT_FALSE(QFile::exists(journal));
  EXPECT_FALSE(QFile::exists(next.Path()));
}

// View, Journal opens a window beside the map that lists the entries newest last, with the
// keys on the newest, follows the journal while open, and closes with Escape.
TEST(JournalWindow, ViewJournalListsTheEntriesNewestLastWithTheirLevels) {
  QTemporaryDir dir;
  QFile::copy(QString(OMBREVALD_BIN) + "/denizens.dat", dir.path() + "/denizens.dat");
  Program program(dir.path(), 3);
  ASSERT_TRUE(program.Start());
  Game& g = program.game();
  g.Journal = {
      {1, "Ghouls attack! They kill: no one."},
      {1, "Thief stole your Crown!"},
      {2, "Medusa! All who catch her glance are turned to stone.\rThe petrified: no one."}};
  QAction* item = program.MotherWindow()->menuBar()->findChild<QAction*>("JournalMI");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "&Journal");
  EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+J"));
  item->trigger();

  auto* window = program.MotherWindow()->findChild<TJournalWindow*>("JournalWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal()) << "the game goes on beside it";
  QTreeWidget* list = window->List();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  const auto row = [&](int i) {
    const QTreeWidgetItem* e = list->topLevelItem(i);
    return e->text(0) + " | " + e->text(1);
  };
  EXPECT_EQ(row(0), "2 | Ghouls attack! They kill: no one.") << "the level as its tab names it";
  EXPECT_EQ(row(2),
            "3 | Medusa! All who catch her glance are turned to stone.\nThe petrified: no one.");
  EXPECT_EQ(list->currentItem(), list->topLevelItem(2)) << "the keys on the newest";
  EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));

  // A new entry shows at once, at the end.
  g.PartyPosition.Level = -1;
  NoteInJournal(g, "The party reaches the surface with a score of 42.");
  ASSERT_EQ(list->topLevelItemCount(), 4);
  EXPECT_EQ(row(3), "Surface | The party reaches the surface with a score of 42.");
  EXPECT_EQ(list->currentItem(), list->topLevelItem(3));

  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());

  // A new game's empty journal says so.
  RestartJournal(g);
  item->trigger();
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->flags(), Qt::NoItemFlags);
  window->close();
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace ombrevald
