// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QChildEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

#include "game/cave/generation.h"
#include "game/cave/life_cycle.h"
#include "ui/app/about_box.h"
#include "ui/app/program.h"
#include "ui/cave/mother_window.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"
#include "ui/kit/gallery.h"
#include "ui/kit/qt_settings.h"
#include "ui/pick/pick_party_dialog.h"
#include "ui/scores/prefs_dialog.h"
#include "ui/scores/score_box.h"

namespace ombrevald {
namespace {

QString Bin() {
  return QString(OMBREVALD_BIN) + "/";
}

// A copy of the program's folder in which a test may break files.
struct ProgramCopy {
  QTemporaryDir dir;
  ProgramCopy() {
    QFile::copy(Bin() + "ombrevald", Path("ombrevald"));
    QFile::copy(Bin() + "denizens.dat", Path("denizens.dat"));
    QFile(Path("ombrevald")).setPermissions(QFile::ExeOwner | QFile::ReadOwner);
  }
  QString Path(const QString& name) const { return dir.path() + "/" + name; }
};

// Answers the next message box from the event loop, trying until one shows, and keeps
// its text.
const QString& AnswerNextBox() {
  static QString shown;
  shown.clear();
  static std::function<void()> tryOnce;
  tryOnce = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        shown = box->text();
        box->accept();
        return;
      }
    QTimer::singleShot(10, qApp, tryOnce);
  };
  QTimer::singleShot(10, qApp, tryOnce);
  return shown;
}

TEST(Startup, BrokenCatalogueStopsBeforeAnyWindow) {
  ProgramCopy copy;
  QFile dat(copy.Path("denizens.dat"));
  ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
  QList<QByteArray> lines = dat.readAll().split('\n');
  dat.close();
  lines[4].replace(lines[4].indexOf('&'), 1, "x&");  // line 5: kind "4x"
  ASSERT_TRUE(dat.open(QIODevice::WriteOnly | QIODevice::Truncate));
  dat.write(lines.join('\n'));
  dat.close();

  Program program(copy.dir.path());
  const QString& shown = AnswerNextBox();
  EXPECT_FALSE(program.Start());
  EXPECT_TRUE(shown.contains("line 5")) << "shown: " << shown.toStdString();
  EXPECT_TRUE(shown.contains("'4x' is not a valid integer value")) << shown.toStdString();
  EXPECT_EQ(program.MotherWindow(), nullptr);
}

TEST(Startup, MissingCatalogueEndsWithNonZeroStatus) {
  ProgramCopy copy;
  QFile::remove(copy.Path("denizens.dat"));
  Program program(copy.dir.path());
  AnswerNextBox();
  EXPECT_EQ(program.Run(), 1);
  EXPECT_EQ(program.MotherWindow(), nullptr);
}

TEST(Startup, MainWindowIsMaximisedWithItsCaption) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  TMotherWindow* w = program.MotherWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Ombrevald");
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(program.game().Catalogue.Count(), 36);
}

// The window icon a window system is handed: a picture for each size it asks for, drawn
// (not empty).
TEST(Startup, WindowIconHasAPictureForEachSize) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  const QIcon icon = QApplication::windowIcon();
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
  for (const QSize& size : sizes) {
    const QImage picture = icon.pixmap(size).toImage();
    EXPECT_EQ(picture.size(), size);
    EXPECT_NE(picture.pixel(size.width() / 2, size.height() / 2), picture.pixel(0, 0))
        << "size " << size.width();
  }
}

// Every window exists after start-up, but no card picture is in the program's store until a
// window shows one: the picker's card when the first game opens it (made ahead while the
// windows are built), the about box's when it opens.
TEST(Startup, NoCardPictureIsMadeBeforeAWindowShowsIt) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.gallery().CardPicturesMade(), 0);
  auto* about = program.About();
  ASSERT_NE(about, nullptr);
  about->show();
  EXPECT_FALSE(about->findChild<QLabel*>("ProgramIcon")->pixmap().isNull());
  EXPECT_EQ(program.gallery().CardPicturesMade(), 1);
  about->hide();
}

// The pictures made ahead on the worker threads are, pixel for pixel, those a window
// would have made itself; the ones not asked for ahead are made when asked for.
TEST(Startup, PicturesMadeAheadAreThePicturesMadeOnDemand) {
  TGallery gallery;
  gallery.MakeAhead({kind::Knight, kind::ElixirOfLife, kind::Gauntlets},
                    {Attribute::Points, Attribute::Charisma});
  // Out of the order they are made in, and one more.
  for (const int kind : {kind::Gauntlets, kind::Knight, kind::ElixirOfLife, kind::Witch})
    EXPECT_TRUE(gallery.Picture(kind, 1.0).toImage() == RenderCardPicture(kind, 1.0).toImage())
        << "card " << kind;
  for (const Attribute a : {Attribute::Charisma, Attribute::Points, Attribute::Magic})
    EXPECT_TRUE(gallery.Icon(a, 1.0).toImage() == RenderAttributeIcon(a, 1.0).toImage())
        << "icon " << static_cast<int>(a);
  EXPECT_EQ(gallery.PicturesTakenFromAhead(), 5) << "card 2 and the magic icon made on demand";
  ReleaseEmojiImages();
}

// The main window is shown before the picker is built, so that the window system maps and
// maximises it while the picker is being built.
TEST(Startup, MainWindowIsShownBeforeThePickerIsBuilt) {
  struct Watch : QObject {
    std::map<QObject*, bool> shownWhenAdded;  // each child of the main window
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::ChildAdded)
        if (auto* main = qobject_cast<TMotherWindow*>(watched))
          shownWhenAdded[static_cast<QChildEvent*>(event)->child()] = main->isVisible();
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  Program program(Bin());
  const bool started = program.Start();
  qApp->removeEventFilter(&watch);
  ASSERT_TRUE(started);
  const auto picker = watch.shownWhenAdded.find(program.PickParty());
  ASSERT_NE(picker, watch.shownWhenAdded.end());
  EXPECT_TRUE(picker->second) << "the picker was built before the main window was shown";
}

// The dialogs every game shows soon after the picker are built while the player looks at
// it, once it has painted, never before: the game then shows those very dialogs, laid out
// and painted once off the screen, and hidden until asked for.
TEST(Startup, TheGamesDialogsAreBuiltAheadOnceThePickerHasPainted) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  TMotherWindow* main = program.MotherWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(main->findChild<TEncounter*>(), nullptr) << "built before the picker painted";
  const qreal dpr = main->MapGrid()->viewport()->devicePixelRatio();
  for (int cell = 1; cell <= 512; ++cell)
    ASSERT_FALSE(program.gallery().HoldsMap(cell, dpr)) << "map pictures made before, " << cell;
  struct Watch : QObject {
    std::set<QWidget*> painted;  // the windows of every widget painted while hidden
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint && watched->isWidgetType())
        if (QWidget* window = static_cast<QWidget*>(watched)->window(); !window->isVisible())
          painted.insert(window);
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  program.PickParty()->show();
  QElapsedTimer waited;
  waited.start();
  while (!main->findChild<TScoreBox*>() && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  auto* exchange = main->findChild<TEncounter*>();
  auto* fight = main->findChild<TFight*>();
  auto* scores = main->findChild<TScoreBox*>();
  ASSERT_NE(exchange, nullptr);
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(program.Encounter(), exchange);
  EXPECT_EQ(program.Fight(), fight);
  EXPECT_EQ(program.ScoreBox(), scores);
  for (QWidget* dialog : std::initializer_list<QWidget*>{exchange, fight, scores}) {
    EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_WState_Polished))
        << dialog->objectName().toStdString();
    EXPECT_TRUE(watch.painted.count(dialog)) << dialog->objectName().toStdString();
  }
  qApp->removeEventFilter(&watch);
  program.PickParty()->hide();
  // And every card picture, on the worker.
  const TGallery& gallery = program.gallery();
  while (gallery.MakingAhead() && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  const int made = gallery.CardPicturesMade();
  const int taken = gallery.PicturesTakenFromAhead();
  for (int kind = 0; kind < kCardPictureCount; ++kind) (void)gallery.Picture(kind);
  EXPECT_EQ(gallery.PicturesTakenFromAhead() - taken, kCardPictureCount - made);
  // The map's pictures too, at the size the first cave shows at in the window.
  SizeNewMap(program.game());
  EXPECT_TRUE(program.gallery().HoldsMap(main->MapGrid()->CellSize(), dpr))
      << main->MapGrid()->CellSize();
}

// Until the picker has painted, a thread of the application's pool ends as soon as it has no
// job left; once it has, the pool's threads wait for the jobs of play again as long as before.
TEST(Startup, ThePoolsThreadsWaitForJobsAgainOnceThePickerHasPainted) {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int waiting = pool->expiryTimeout();
  ASSERT_GT(waiting, 0);
  PrepareProcess();
  EXPECT_EQ(pool->expiryTimeout(), 0) << "an idle thread waits through the start";
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  program.PickParty()->show();
  QElapsedTimer waited;
  waited.start();
  while (pool->expiryTimeout() != waiting && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(pool->expiryTimeout(), waiting) << "the painted picker left the pool's threads ending";
  program.PickParty()->hide();
}

// Every message box and dialog asks the style for the pictures of its standard buttons and
// its icon: each is read once, the same icon for every box after, and it is the picture the
// platform's own style draws.
TEST(Startup, StandardButtonPicturesAreReadOnceForEveryBox) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  QStyle* style = QApplication::style();
  auto* game = qobject_cast<QProxyStyle*>(style);
  ASSERT_NE(game, nullptr);
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_DialogOkButton, QStyle::SP_DialogYesButton, QStyle::SP_DialogNoButton,
        QStyle::SP_MessageBoxCritical}) {
    const QIcon first = style->standardIcon(which);
    EXPECT_EQ(style->standardIcon(which).cacheKey(), first.cacheKey()) << which;
    EXPECT_TRUE(first.pixmap(32).toImage() ==
                game->baseStyle()->standardIcon(which).pixmap(32).toImage())
        << which;
  }
}

// The dialogs the first game does not show are built when first asked for, yet the
// preferences every new cave is sized by are read from cave.ini at start-up, and building
// the dialog later keeps them.
TEST(Startup, PreferencesAreReadAtStartUpAndKeptWhenTheDialogIsBuilt) {
  QTemporaryDir dir;
  QFile::copy(Bin() + "denizens.dat", dir.path() + "/denizens.dat");
  Program program(dir.path());
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(program.MotherWindow()->findChild<TPrefsDlg*>(), nullptr);
  EXPECT_EQ(program.MotherWindow()->findChild<TEncounter*>(), nullptr);
  EXPECT_EQ(program.MotherWindow()->findChild<TAboutBox*>(), nullptr);
  {
    QFile ini(dir.path() + "/cave.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Variables]\nHeight=7\nWidth=9\n");
  }
  // A fresh start reads the file just written.
  Program second(dir.path());
  ASSERT_TRUE(second.Start());
  EXPECT_EQ(second.game().Prefs.Height, 7);
  EXPECT_EQ(second.game().Prefs.Width, 9);
  second.game().Prefs.Height = 12;  // as a spin edit of the dialog would
  second.game().Ini.WriteInteger("Variables", "Width", 20);
  ASSERT_NE(second.Prefs(), nullptr);
  EXPECT_EQ(second.game().Prefs.Height, 12);
  EXPECT_EQ(second.game().Prefs.Width, 9);
}

// A button glyph is rendered for the ratio of the screen it is shown on, so it stays sharp at
// any scale, and painting it shows that picture.
TEST(Startup, ButtonGlyphsAreDrawnInTheScreensOwnPixels) {
  const TGallery gallery;
  for (int i = 0; i <= static_cast<int>(Glyph::Exit); ++i) {
    const QIcon icon = gallery.GlyphIcon(static_cast<Glyph>(i));
    const QImage one = icon.pixmap(QSize(kGlyphSide, kGlyphSide), 1.0).toImage();
    for (const qreal dpr : {1.5, 2.0, 3.0}) {
      const QPixmap sharp = icon.pixmap(QSize(kGlyphSide, kGlyphSide), dpr);
      EXPECT_EQ(sharp.size(), QSize(kGlyphSide, kGlyphSide) * dpr) << i << " at " << dpr;
      // Drawn afresh at the ratio, not the small picture enlarged.
      const QImage enlarged =
          one.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      EXPECT_NE(sharp.toImage().convertToFormat(enlarged.format()), enlarged) << i << " at " << dpr;
      // Painting on a surface of that ratio shows that same picture.
      QImage surface(QSize(kGlyphSide, kGlyphSide) * dpr, QImage::Format_ARGB32_Premultiplied);
      surface.setDevicePixelRatio(dpr);
      surface.fill(Qt::transparent);
      QPainter p(&surface);
      icon.paint(&p, QRect(0, 0, kGlyphSide, kGlyphSide));
      p.end();
      EXPECT_EQ(surface.convertToFormat(QImage::Format_ARGB32),
                sharp.toImage().convertToFormat(QImage::Format_ARGB32))
          << i << " painted at " << dpr;
    }
    // A disabled button's glyph is greyed.
    EXPECT_NE(icon.pixmap(QSize(kGlyphSide, kGlyphSide), 1.0, QIcon::Disabled).toImage(), one) << i;
  }
}

// Sets an environment variable for one test.
struct ScopedEnv {
  QByteArray name, old;
  bool had;
  ScopedEnv(const char* n, const QByteArray& value)
      : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
    qputenv(n, value);
  }
  ~ScopedEnv() { had ? qputenv(name, old) : qunsetenv(name); }
};

TEST(Startup, DataAndSettingsAreFoundByTheLayoutAroundTheProgram) {
  QTemporaryDir root;
  const QString r = root.path();
  ScopedEnv config("XDG_CONFIG_HOME", (r + "/config").toLocal8Bit());
  const QString userIni = r + "/config/ombrevald/cave.ini";
  auto put = [&](const QString& file) {
    QDir().mkpath(QFileInfo(r + file).absolutePath());
    QFile f(r + file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  put("/portable/denizens.dat");
  put("/usr/share/ombrevald/denizens.dat");
  put("/both/bin/denizens.dat");
  put("/both/share/ombrevald/denizens.dat");
  QDir().mkpath(r + "/usr/bin");
  QDir().mkpath(r + "/bare/bin");
  const struct {
    QString programDir, data, settings;
  } cases[] = {
      // A build folder or a portable copy: everything beside the program, as always.
      {r + "/portable", r + "/portable/", r + "/portable/cave.ini"},
      // Installed: the prefix's share folder, and cave.ini in the player's own folder even
      // though this bin folder can be written.
      {r + "/usr/bin/", r + "/usr/share/ombrevald/", userIni},
      // Data beside the program wins over an installed copy.
      {r + "/both/bin", r + "/both/bin/", r + "/both/bin/cave.ini"},
      // No data anywhere: looked for beside the program, so the error names that file.
      {r + "/bare/bin", r + "/bare/bin/", r + "/bare/bin/cave.ini"},
  };
  for (const auto& c : cases) {
    const Locations where = FindLocations(c.programDir);
    EXPECT_EQ(where.data, c.data) << c.programDir.toStdString();
    EXPECT_EQ(where.settings, c.settings) << c.programDir.toStdString();
  }
}

TEST(Startup, PortableFolderThatCannotBeWrittenKeepsSettingsWithThePlayer) {
  QTemporaryDir root;
  ScopedEnv config("XDG_CONFIG_HOME", (root.path() + "/config").toLocal8Bit());
  const QString dir = root.path() + "/readonly";
  QDir().mkpath(dir);
  QFile(dir + "/denizens.dat").open(QIODevice::WriteOnly);
  QFile(dir).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  if (QFileInfo(dir).isWritable()) GTEST_SKIP() << "this user writes into read-only folders";
  Locations where = FindLocations(dir);
  EXPECT_EQ(where.data, dir + "/");
  EXPECT_EQ(where.settings, root.path() + "/config/ombrevald/cave.ini");
  EXPECT_TRUE(where.portableSettings.isEmpty()) << "the copy has no cave.ini of its own";
  QFile(dir).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile(dir + "/cave.ini").open(QIODevice::WriteOnly);
  QFile(dir).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  where = FindLocations(dir);
  EXPECT_EQ(where.settings, root.path() + "/config/ombrevald/cave.ini");
  EXPECT_EQ(where.portableSettings, dir + "/cave.ini");
  QFile(dir).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Startup, APortableCopysSettingsStartThePlayersOnce) {
  QTemporaryDir root;
  Locations where;
  where.settings = root.path() + "/config/ombrevald/cave.ini";
  where.portableSettings = root.path() + "/portable/cave.ini";
  QDir().mkpath(root.path() + "/portable");
  QFile portable(where.portableSettings);
  ASSERT_TRUE(portable.open(QIODevice::WriteOnly));
  portable.write("[HighNames]\n1=Ann\n[HighScores]\n1=80\n[Preferences]\nHints=0\n");
  portable.close();

  EXPECT_TRUE(StartPlayerSettings(where));
  QtSettings players(where.settings);
  EXPECT_EQ(players.ReadString("HighNames", "1", ""), "Ann");
  EXPECT_FALSE(players.ReadBool("Preferences", "Hints", true));
  ASSERT_TRUE(players.WriteString("HighNames", "1", "Bob"));

  EXPECT_FALSE(StartPlayerSettings(where)) << "the player's own copy is never replaced";
  EXPECT_EQ(QtSettings(where.settings).ReadString("HighNames", "1", ""), "Bob");
}

TEST(Startup, SeedGivenDrawsTheSameCaveAndTheAboutBoxShowsIt) {
  std::array<std::uint8_t, kMapCells> flags[2], detail[2];
  for (int run = 0; run < 2; ++run) {
    Program program(Bin(), 7);
    ASSERT_TRUE(program.Start());
    GenerateCave(program.game());  // reseeds nothing: the run's draws go on from 7
    GenerateCave(program.game());
    flags[run] = program.game().Map.FlagBytes();
    detail[run] = program.game().Map.DetailBytes();
    EXPECT_EQ(program.Seed(), 7u);
    auto* about = program.About();
    ASSERT_NE(about, nullptr);
    about->ShowDetails();
    const QString shown = about->findChild<QLabel*>("Details")->text();
    EXPECT_TRUE(shown.contains("Seed of this run: 7")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(Bin() + "cave.ini")))
        << shown.toStdString();
  }
  EXPECT_EQ(flags[0], flags[1]);
  EXPECT_EQ(detail[0], detail[1]);
}

TEST(Startup, WithoutASeedTheAboutBoxShowsTheSeedThatReplaysTheCave) {
  Program program(Bin());
  ASSERT_TRUE(program.Start());
  GenerateCave(program.game());
  const auto flags = program.game().Map.FlagBytes();
  const std::uint32_t seed = program.Seed();
  auto* about = program.About();
  about->ShowDetails();
  EXPECT_TRUE(about->findChild<QLabel*>("Details")->text().contains(
      QString("Seed of this cave: %1").arg(seed)));

  Program replay(Bin(), seed);
  ASSERT_TRUE(replay.Start());
  GenerateCave(replay.game());
  EXPECT_EQ(replay.game().Map.FlagBytes(), flags);
}

// The first window can be left: its close ends the program with status 0, before any
// expedition sets out and without a question.
TEST(Startup, ThePickerClosedEndsTheProgramWithStatusZero) {
  ProgramCopy copy;
  Program program(copy.dir.path());
  QStringList questions;
  QObject alive;  // the timers go with the test
  std::function<void()> play = [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      questions << box->text();
      box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->accept();
    } else if (modal && modal->objectName() == "PickParty") {
      modal->close();
    }
    if (!program.frontend().QuitRequested()) QTimer::singleShot(10, &alive, play);
  };
  QTimer::singleShot(10, &alive, play);
  // A picker that will not close fails rather than hangs.
  QTimer::singleShot(5000, &alive, [&program] {
    if (program.frontend().QuitRequested()) return;
    ADD_FAILURE() << "the picker did not close";
    program.frontend().Quit(3);
  });
  EXPECT_EQ(program.Run(), 0);
  EXPECT_TRUE(program.frontend().QuitRequested());
  EXPECT_TRUE(questions.isEmpty()) << questions.join(" / ").toStdString();
  EXPECT_TRUE(program.game().Party.Empty());
  // The application's loop, once run to its end, lets the later tests' loops run again.
  QTimer::singleShot(0, &alive, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

}  // namespace
}  // namespace ombrevald
