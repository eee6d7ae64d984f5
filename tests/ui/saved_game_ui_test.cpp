// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games through the real windows, offscreen: the File menu's commands, their file
// dialogs, the question before a file is replaced, the error box of a damaged file, and
// the atomic write under a failing disk.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <csignal>
#include <functional>

#include "game/cave/movement.h"
#include "game/data/saved_game.h"
#include "support/game_snapshot.h"
#include "ui/app/end_signals.h"
#include "ui/app/program.h"
#include "ui/app/qt_frontend.h"
#include "ui/cave/mother_window.h"
#include "ui/ui_helpers.h"

namespace ombrevald {
namespace {

using Bytes = std::vector<std::uint8_t>;

QString Bin() {
  return QString(OMBREVALD_BIN) + "/";
}

// Plays the player's part in every modal window: picks a Knight, answers every question
// Yes and every message OK (noting what it saw), and hands each file dialog to `files`.
class Player : public testing::ModalPlayer {
 public:
  std::function<void(QFileDialog&)> files;
  QStringList seen;
  std::vector<QMessageBox::Icon> icons;
  bool waitCursorOverBox = false;

 private:
  void Play(QWidget& window) override {
    QWidget* modal = &window;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->text();
      icons.push_back(box->icon());
      if (QApplication::overrideCursor()) waitCursorOverBox = true;
      if (box->button(QMessageBox::Yes))
        box->button(QMessageBox::Yes)->click();
      else
        box->button(QMessageBox::Ok)->click();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      // Once for each dialog: the name typed, the dialog closes or asks a question.
      if (files && !dialog->property("answered").toBool()) {
        dialog->setProperty("answered", true);
        files(*dialog);
      }
    } else if (modal->objectName() == "Exchange" || modal->objectName() == "Fight") {
      // Whatever the steps meet is left behind.
      for (const char* name : {"DoneBtn", "BackupBtn", "ExitBtn", "FightBtn"})
        if (auto* b = modal->findChild<QAbstractButton*>(name); b && b->isEnabled()) {
          b->click();
          break;
        }
    } else if (modal->objectName() == "PickParty") {
      modal->findChild<QAbstractButton*>("TakeSB")->click();
      modal->findChild<QAbstractButton*>("DoneBtn")->click();
    }
  }
};

struct RunningProgram {
  QTemporaryDir dir;
  std::unique_ptr<Program> program;
  Player player;
  RunningProgram() {
    QFile::copy(Bin() + "denizens.dat", dir.path() + "/denizens.dat");
    QDir().mkpath(dir.path() + "/help");
    program = std::make_unique<Program>(dir.path());
    EXPECT_TRUE(program->Start());
    program->StartFirstGame();
    player.seen.clear();  // the picker's own question
    player.icons.clear();
  }
  Game& g() { return program->game(); }
  QString Path(const QString& name) const { return dir.path() + "/" + name; }
  QAction* Menu(const char* name) {
    return program->MotherWindow()->menuBar()->findChild<QAction*>(name);
  }
};

// Types a name into the dialog as a player would and presses Return.
void TypeName(QFileDialog& dialog, const QString& folder, const QString& name) {
  dialog.setDirectory(folder);
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->clear();
  QTest::keyClicks(edit, name);
  auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(buttons, nullptr);
  QAbstractButton* accept =
      buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                     : QDialogButtonBox::Open);
  ASSERT_NE(accept, nullptr);
  accept->click();
}

Bytes ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray a = f.readAll();
  return Bytes(a.begin(), a.end());
}

TEST(SavedGamesThroughTheMenu, SavedRestoredAndReplacedThroughTheFileDialogs) {
  RunningProgram run;
  Game& g = run.g();
  ASSERT_TRUE(run.Menu("SaveMI")->isEnabled());
  ASSERT_TRUE(run.Menu("OpenMI")->isEnabled());

  QStringList asked;
  run.player.files = [&](QFileDialog& d) {
    asked << d.windowTitle();
    EXPECT_EQ(d.nameFilters(), QStringList{"Save files (*.CAV)"});
    EXPECT_EQ(d.defaultSuffix(), "cav");
    EXPECT_FALSE(d.testOption(QFileDialog::DontConfirmOverwrite));
    if (d.acceptMode() == QFileDialog::AcceptSave) {
      EXPECT_EQ(d.fileMode(), QFileDialog::AnyFile);
      TypeName(d, run.dir.path(), "mygame");
    } else {
      EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
      TypeName(d, run.dir.path(), "mygame.cav");
    }
  };
  run.Menu("SaveMI")->trigger();
  const Bytes saved = EncodeSavedGame(CaptureSavedGame(g));
  EXPECT_EQ(ReadFile(run.Path("mygame.cav")), saved) << "the extension is added";
  EXPECT_TRUE(run.player.seen.isEmpty()) << "a good save says nothing";

  // Saved again over the same name, after the question.
  FormKeyDown(g, MapKey::Right);
  FormKeyDown(g, MapKey::Left);
  const Bytes later = EncodeSavedGame(CaptureSavedGame(g));
  run.player.seen.clear();  // whatever the steps met
  run.Menu("SaveMI")->trigger();
  ASSERT_EQ(run.player.seen.size(), 1);
  EXPECT_TRUE(run.player.seen[0].contains("already exists")) << run.player.seen[0].toStdString();
  EXPECT_EQ(ReadFile(run.Path("mygame.cav")), later);

  // The game goes on, then the file comes back.
  for (int i = 0; i < 4; ++i) FormKeyDown(g, MapKey::Down);
  run.Menu("OpenMI")->trigger();
  EXPECT_EQ(EncodeSavedGame(CaptureSavedGame(g)), later);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(asked, (QStringList{"Save as", "Save as", "Restore from"}));
  EXPECT_FALSE(run.program->frontend().QuitRequested());
}

TEST(SavedGamesThroughTheMenu, ADamagedFileShowsTheErrorAndTheGamePlaysOn) {
  RunningProgram run;
  Game& g = run.g();
  Bytes bytes = EncodeSavedGame(CaptureSavedGame(g));
  bytes[9] = 40;  // LastRow
  QFile f(run.Path("damaged.cav"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  f.close();
  run.player.files = [&](QFileDialog& d) { TypeName(d, run.dir.path(), "damaged.cav"); };
  const testing::GameSnapshot before(g);
  run.Menu("OpenMI")->trigger();
  // The message, the file and what is wrong with it, a line each.
  EXPECT_EQ(run.player.seen, QStringList{"Error reading file.\n" +
                                         QDir::toNativeSeparators(run.Path("damaged.cav")) +
                                         "\nLastRow is outside 4..29."});
  ASSERT_EQ(run.player.icons.size(), 1u);
  EXPECT_EQ(run.player.icons[0], QMessageBox::Critical);
  EXPECT_FALSE(run.player.waitCursorOverBox);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(before == testing::GameSnapshot(g));
  EXPECT_FALSE(run.program->frontend().QuitRequested());
  EXPECT_TRUE(run.program->MotherWindow()->isVisible());
}

// Files may grow no larger than this many bytes while the guard lives: every write past
// it fails as on a full disk. The program's own setting keeps the signal from ending it
// (and this test).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_DFL);
    IgnoreFileSizeLimit();
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(SavedGamesThroughTheMenu, AFileSizeLimitFailsAWriteAndEndsNothing) {
  std::signal(SIGXFSZ, SIG_DFL);
  QTemporaryDir dir;
  QFile::copy(Bin() + "denizens.dat", dir.path() + "/denizens.dat");
  Program program(dir.path());
  ASSERT_TRUE(program.Start());
  struct sigaction now {};
  sigaction(SIGXFSZ, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN) << "the started program ignores the signal";
}

TEST(SavedGamesThroughTheMenu, AFailedWriteLeavesTheOldFileAsItWas) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/game.cav").toStdString();
  QtFrontend frontend;
  const Bytes old(3000, 7);
  std::string why;
  ASSERT_TRUE(frontend.WriteFileAtomically(path, old, why));
  ASSERT_EQ(ReadFile(QString::fromStdString(path)), old);
  {
    FileSizeLimit limit(4096);
    EXPECT_FALSE(frontend.WriteFileAtomically(path, Bytes(12000, 1), why));
    EXPECT_EQ(why, "File too large");
  }
  EXPECT_EQ(ReadFile(QString::fromStdString(path)), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"game.cav"})
      << "no temporary file is left behind";
  why.clear();
  EXPECT_FALSE(
      frontend.WriteFileAtomically((dir.path() + "/no/such/folder.cav").toStdString(), old, why));
  EXPECT_EQ(why, "No such file or directory");
  EXPECT_TRUE(frontend.WriteFileAtomically(path, Bytes(12000, 1), why));
  EXPECT_EQ(ReadFile(QString::fromStdString(path)).size(), 12000u);
}

// The file dialogs open where the last file was chosen, also in a new run, and show every
// column of the list whole.
TEST(SavedGamesThroughTheMenu, FileDialogsOpenInTheFolderUsedLastAlsoInANewRun) {
  QTemporaryDir dir;
  const QString saves = dir.path() + "/saves";
  ASSERT_TRUE(QDir().mkpath(saves));
  QFile named(saves + "/the expedition that went down the long way round to the sixth level.cav");
  ASSERT_TRUE(named.open(QIODevice::WriteOnly));
  named.close();
  MemorySettings ini;
  auto inTheDialog = [](const std::function<void(QFileDialog&)>& play) {
    QTimer::singleShot(0, qApp, [play] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      play(*d);
    });
  };
  {
    QtFrontend run;
    run.SetSettings(&ini);
    inTheDialog([&](QFileDialog& d) {
      d.setDirectory(saves);
      auto* list = d.findChild<QTreeView*>("treeView");
      ASSERT_NE(list, nullptr);
      QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
      const QAbstractItemView* view = list;
      for (int col = 0; col < list->header()->count(); ++col)
        EXPECT_GE(list->columnWidth(col), view->sizeHintForColumn(col)) << "column " << col;
      TypeName(d, saves, "first");
    });
    EXPECT_EQ(run.AskSaveFileName(), QDir::toNativeSeparators(saves + "/first.cav").toStdString());
  }
  EXPECT_EQ(ini.ReadString("Ombrevald", "LastFolder", ""), saves.toStdString());

  QtFrontend next;
  next.SetSettings(&ini);
  QString opened;
  inTheDialog([&](QFileDialog& d) {
    opened = d.directory().absolutePath();
    d.reject();
  });
  EXPECT_FALSE(next.AskOpenFileName());
  EXPECT_EQ(opened, saves);
}

}  // namespace
}  // namespace ombrevald
