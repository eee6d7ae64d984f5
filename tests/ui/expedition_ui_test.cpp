// SPDX-License-Identifier: GPL-3.0-or-later
// The kept expedition on real files, and the question the next start asks.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "game/data/saved_game.h"
#include "ui/app/end_signals.h"
#include "ui/app/expedition_keeper.h"
#include "ui/app/program.h"
#include "ui/cave/mother_window.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = file.readAll();
  return Bytes(all.begin(), all.end());
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

std::string Shown(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

// A keep that fails says why in the system's words, as a save does.
TEST(ExpeditionKeeper, AFailureToKeepSaysWhy) {
  QTemporaryDir dir;
  ExpeditionKeeper keeper(dir.path());
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto handler = std::signal(SIGXFSZ, SIG_DFL);
  IgnoreFileSizeLimit();
  rlimit small = old;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const auto failure = keeper.Keep(Bytes(12000, 1), true);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, handler);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Why, "File too large") << "not Qt's \"Unknown error\"";
  EXPECT_EQ(failure->File, Shown(dir.path() + "/expedition.cav"));
}

TEST(ExpeditionKeeper, WritesWholeOffTheStepAndBeforeTheProgramEnds) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/expedition.cav";
  {
    ExpeditionKeeper keeper(dir.path());
    EXPECT_EQ(keeper.Path(), path);
    EXPECT_FALSE(keeper.Find()) << "nothing left yet";
    EXPECT_FALSE(keeper.Keep({1, 2, 3}, true));
    EXPECT_EQ(FileBytes(path), (Bytes{1, 2, 3})) << "written when the call returns";
    EXPECT_FALSE(keeper.Keep({4, 5}, false));
    keeper.Wait();
    EXPECT_EQ(FileBytes(path), (Bytes{4, 5}));
    keeper.Forget();
    keeper.Wait();
    EXPECT_FALSE(QFile::exists(path));
    keeper.Keep({6}, false);  // still to be written as the program ends
  }
  EXPECT_EQ(FileBytes(path), Bytes{6});
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"expedition.cav"})
      << "no temporary file and no lock left behind";
  const ExpeditionKeeper next(dir.path());
  const auto found = next.Find();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Path, Shown(path));
  EXPECT_EQ(found->Bytes, Bytes{6});
}

// Two copies played at once each keep their own, and later starts offer both in turn.
TEST(ExpeditionKeeper, ACopyStartedMeanwhileNeitherOffersNorOverwritesTheOther) {
  QTemporaryDir dir;
  auto first = std::make_unique<ExpeditionKeeper>(dir.path());
  first->Keep({1}, true);
  auto second = std::make_unique<ExpeditionKeeper>(dir.path());
  EXPECT_EQ(second->Path(), dir.path() + "/expedition-2.cav");
  EXPECT_FALSE(second->Find()) << "the first copy's expedition is in use";
  second->Keep({2}, true);
  EXPECT_EQ(FileBytes(first->Path()), Bytes{1});

  first.reset();  // left by File, Exit while the second copy plays on
  auto third = std::make_unique<ExpeditionKeeper>(dir.path());
  ASSERT_TRUE(third->Find());
  EXPECT_EQ(third->Find()->Bytes, Bytes{1});
  third.reset();
  second.reset();  // both left
  const ExpeditionKeeper fourth(dir.path());
  const ExpeditionKeeper fifth(dir.path());
  for (const auto& [keeper, file, bytes] : {std::tuple(&fourth, "/expedition.cav", Bytes{1}),
                                            std::tuple(&fifth, "/expedition-2.cav", Bytes{2})}) {
    ASSERT_TRUE(keeper->Find()) << file;
    EXPECT_EQ(keeper->Find()->Path, Shown(dir.path() + file));
    EXPECT_EQ(keeper->Find()->Bytes, bytes) << file;
  }
}

TEST(ExpeditionKeeper, OneThatCannotBeReadIsRenamedToAFreeNameEndingInBad) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/expedition.cav";
  WriteBytes(path, "damaged");
  WriteBytes(path + ".bad", "older");
  ExpeditionKeeper keeper(dir.path());
  ASSERT_TRUE(keeper.Find());
  EXPECT_EQ(keeper.Find()->Bytes, (Bytes{'d', 'a', 'm', 'a', 'g', 'e', 'd'}));
  EXPECT_EQ(keeper.SetAside(), Shown(path + ".1.bad"));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(FileBytes(path + ".1.bad"), (Bytes{'d', 'a', 'm', 'a', 'g', 'e', 'd'}));
  EXPECT_EQ(FileBytes(path + ".bad"), (Bytes{'o', 'l', 'd', 'e', 'r'}));
}

TEST(ExpeditionKeeper, AFailureNamesTheFileAndTheSystemsReason) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/expedition.cav";
  ASSERT_TRUE(QDir(dir.path()).mkdir("expedition.cav"));  // a folder in the file's place
  ExpeditionKeeper keeper(dir.path());
  const auto now = keeper.Keep({1}, true);
  ASSERT_TRUE(now);
  EXPECT_EQ(now->File, Shown(path));
  EXPECT_FALSE(now->Why.empty());
  // Off the step, the failure is known once the file has been tried: by the call that
  // handed the write over, when the keeper's thread was quick enough, or else by the next.
  const auto early = keeper.Keep({1}, false);
  keeper.Wait();
  const auto later = keeper.Keep({1}, false);
  const auto& told = early ? early : later;
  ASSERT_TRUE(told);
  EXPECT_EQ(told->Why, now->Why);
}

// SIGTERM and SIGHUP reach the program as events of its loop, and afterwards do what they
// did before.
TEST(EndSignals, ArriveThroughTheEventLoop) {
  static int before = 0;
  struct sigaction mine {};
  mine.sa_handler = [](int) { ++before; };
  struct sigaction old {};
  ::sigaction(SIGHUP, &mine, &old);
  {
    int ended = 0;
    const EndSignals endSignals([&] { ++ended; });
    for (const int signal : {SIGTERM, SIGHUP}) {
      ::raise(signal);
      EXPECT_EQ(ended, signal == SIGTERM ? 0 : 1) << "nothing runs inside the handler";
      EXPECT_TRUE(QTest::qWaitFor([&] { return ended == (signal == SIGTERM ? 1 : 2); }));
    }
  }
  ::raise(SIGHUP);
  EXPECT_EQ(before, 1);
  ::sigaction(SIGHUP, &old, nullptr);
}

// Quitting marks every later event loop of this process as done; one pass through the
// application's own loop clears that for what follows.
void LeaveQuitting() {
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// Plays the player at start-up: the question answered as told, any other box with Enter,
// the picker with a party of the first card.
class StartPlayer : public testing::ModalPlayer {
 public:
  explicit StartPlayer(bool yes) : yes_(yes) {}
  QStringList seen;
  std::function<void()> picking;  // runs as the picker shows

 protected:
  void Play(QWidget& modal) override {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      seen << box->text();
      if (box->text() == "Continue the expedition you left?" && !yes_)
        box->button(QMessageBox::No)->click();
      else
        QTest::keyClick(box, Qt::Key_Return);
    } else if (modal.objectName() == "PickParty") {
      seen << "PickParty";
      if (picking) picking();
      modal.findChild<QAbstractButton*>("TakeSB")->click();
      modal.findChild<QAbstractButton*>("DoneBtn")->click();
    }
  }

 private:
  bool yes_;
};

// A game left by File, Exit comes back at the next start, Enter answering the question;
// after No the picker opens, and the expedition left is gone once the new party sets out.
TEST(StartUpQuestion, YesGoesOnWithTheExpeditionLeftAndNoPicksANewParty) {
  QTemporaryDir dir;
  QFile::copy(QString(OMBREVALD_BIN) + "/denizens.dat", dir.path() + "/denizens.dat");
  const QString kept = dir.path() + "/expedition.cav";
  SavedGame left;
  {
    Program program(dir.path(), 3);
    ASSERT_TRUE(program.Start());
    StartPlayer player(true);
    program.StartFirstGame();
    ASSERT_FALSE(player.seen.isEmpty());
    EXPECT_EQ(player.seen[0], "PickParty") << "nothing is offered the first time";
    left = CaptureSavedGame(program.game());
    program.MotherWindow()->menuBar()->findChild<QAction*>("Exit1")->trigger();
    EXPECT_TRUE(program.frontend().QuitRequested());
    EXPECT_TRUE(QFile::exists(kept));
    LeaveQuitting();
  }
  {
    Program program(dir.path(), 4);
    ASSERT_TRUE(program.Start());
    StartPlayer player(true);
    program.StartFirstGame();
    EXPECT_EQ(player.seen, QStringList{"Continue the expedition you left?"}) << "and no picker";
    EXPECT_EQ(CaptureSavedGame(program.game()), left) << "the same cave, square and party";
  }
  {
    Program program(dir.path(), 5);
    ASSERT_TRUE(program.Start());
    StartPlayer player(false);
    bool keptWhilePicking = false;
    player.picking = [&] { keptWhilePicking = QFile::exists(kept); };
    program.StartFirstGame();
    ASSERT_GE(player.seen.size(), 2);
    EXPECT_EQ(player.seen[0], "Continue the expedition you left?");
    EXPECT_EQ(player.seen[1], "PickParty");
    EXPECT_TRUE(keptWhilePicking);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(kept); }));
    // The window's close leaves as File, Exit does: the new expedition is kept.
    program.MotherWindow()->close();
    EXPECT_TRUE(program.frontend().QuitRequested());
    const SavedGame now = CaptureSavedGame(program.game());
    EXPECT_FALSE(now == left);
    EXPECT_EQ(DecodeSavedGame(FileBytes(kept), program.game().Catalogue).Saved, now);
    LeaveQuitting();
  }
}

}  // namespace
}  // namespace ombrevald
