// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/program.h"

#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QSessionManager>
#include <QStandardPaths>
#include <QStyle>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "game/cave/expedition.h"
#include "game/data/catalogue.h"
#include "game/game.h"
#include "game/pick/pick_party.h"
#include "game/scores/high_scores.h"
#include "game/scores/preferences.h"
#include "ui/app/about_box.h"
#include "ui/app/end_signals.h"
#include "ui/app/expedition_keeper.h"
#include "ui/art/emoji_font.h"
#include "ui/cave/journal_window.h"
#include "ui/cave/mother_window.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"
#include "ui/kit/help_viewer.h"
#include "ui/kit/whole_file.h"
#include "ui/pick/name_dialog.h"
#include "ui/pick/pick_party_dialog.h"
#include "ui/scores/prefs_dialog.h"
#include "ui/scores/score_box.h"

namespace ombrevald {

namespace {

// The program's style as the platform chose it, but for the pictures of the extension
// buttons of menu bars and tool bars: they are read from their files only when such a
// button is first drawn, for reading them at once would load every image-format plugin
// while the main window's menu bar is being built.
class GameStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (!option && KeptIcon(icon)) return Kept(icon, widget);
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
      return QProxyStyle::standardIcon(icon, option, widget);
    // Only the layout direction of an option picks between these pictures, and the menu
    // bar passes none.
    if (option) return QProxyStyle::standardIcon(icon, option, widget);
    QPointer<QStyle> base = baseStyle();
    return DeferredIcon([base, icon] { return base ? base->standardIcon(icon) : QIcon(); });
  }

 private:
  // The pictures of the standard buttons of a dialog and of a message box's icon are the
  // same for every box, yet each box asks for them again as it is built, and each asking
  // reads the icon theme and every picture file of the icon anew: they are read once.
  static bool KeptIcon(StandardPixmap icon) {
    switch (icon) {
      case SP_MessageBoxInformation:
      case SP_MessageBoxWarning:
      case SP_MessageBoxCritical:
      case SP_MessageBoxQuestion:
      case SP_DialogOkButton:
      case SP_DialogCancelButton:
      case SP_DialogHelpButton:
      case SP_DialogOpenButton:
      case SP_DialogSaveButton:
      case SP_DialogCloseButton:
      case SP_DialogApplyButton:
      case SP_DialogResetButton:
      case SP_DialogDiscardButton:
      case SP_DialogYesButton:
      case SP_DialogNoButton:
        return true;
      default:
        return false;
    }
  }
  const QIcon& Kept(StandardPixmap icon, const QWidget* widget) const {
    auto [it, made] = kept_.try_emplace(icon);
    if (made) it->second = QProxyStyle::standardIcon(icon, nullptr, widget);
    return it->second;
  }
  mutable std::map<StandardPixmap, QIcon> kept_;
};

// The kinds whose cards a meeting on or next to the party's square shows: whoever and
// whatever is there, and the party's own members.
std::vector<int> CardsNearTheParty(const Game& game) {
  std::vector<int> kinds;
  const Square& p = game.PartyPosition;
  if (!CaveMap::Holds(p)) return kinds;  // the party has left the cave
  // Its square, where an exchange may open at once, and those one step or one stair away,
  // made while the player chooses the next step.
  for (const Square& sq : {p, p.Shifted(0, 0, -1), p.Shifted(0, -1, 0), p.Shifted(0, 0, 1),
                           p.Shifted(0, 1, 0), p.Shifted(-1, 0, 0), p.Shifted(1, 0, 0)})
    if (const Pile* pile = CaveMap::Holds(sq) ? game.Map.SquarePile(sq) : nullptr)
      for (const auto& entry : *pile) kinds.push_back(entry.Object->Kind);
  if (kinds.empty()) return kinds;  // nobody to meet
  for (const auto& member : game.Party) kinds.push_back(member.Object->Critter->Kind);
  return kinds;
}

// Calls then once, from the event loop, after widget has first been painted.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget* widget, std::function<void()> then)
      : QObject(widget), then_(std::move(then)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && then_) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, watched, std::exchange(then_, {}));
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

// A dialog built ahead is also polished and laid out, with the fonts it shows, and painted
// once off the screen, which lays out its texts and draws the looks of its controls: what its
// first show would do besides the window. That is made at the first show, where the window
// system frames it (made before, it would stand where a window without a frame would).
void Ready(QWidget& dialog) {
  dialog.ensurePolished();
  if (QLayout* layout = dialog.layout()) layout->activate();
  (void)dialog.grab();
}

// How long an idle thread of the application's pool waits for a job once the first screen
// has painted; none unless the process was prepared.
std::optional<int> poolExpiryAfterFirstPaint;

}  // namespace

void PrepareProcess() {
#ifdef M_ARENA_MAX
  mallopt(M_ARENA_MAX, 1);
#endif
  // Until the first screen has painted, a thread of the application's pool ends as soon as
  // it has no job left: each start-up job runs once, and a thread kept waiting for another
  // would keep its stack and what it holds through the first paint. From then on the pool
  // keeps its threads waiting as before, for the jobs of play.
  QThreadPool* pool = QThreadPool::globalInstance();
  if (!poolExpiryAfterFirstPaint) poolExpiryAfterFirstPaint = pool->expiryTimeout();
  pool->setExpiryTimeout(0);
  ReadFontConfigurationAhead();
}

QString ProgramDirectory() {
  // Data files are looked up beside the program file, never in the current folder.
  return QDir(QCoreApplication::applicationDirPath()).absolutePath() + "/";
}

Locations FindLocations(const QString& programDir) {
  QString dir = programDir;
  if (!dir.endsWith('/')) dir += '/';
  const QString installed = QDir::cleanPath(dir + "../share/ombrevald") + "/";
  Locations where;
  if (!QFile::exists(dir + "denizens.dat") && QFile::exists(installed + "denizens.dat")) {
    where.data = installed;
  } else {
    // Beside the program; a missing catalogue is reported with this path.
    where.data = dir;
    if (QFileInfo(dir).isWritable()) {
      where.settings = dir + "cave.ini";
      return where;
    }
    // Its preferences and scores go on in the player's folder.
    if (QFileInfo(dir + "cave.ini").isFile()) where.portableSettings = dir + "cave.ini";
  }
  // An installed program's folder may be writable (root, a private prefix), but its
  // settings belong to the player. The folder is created when cave.ini is first written.
  where.settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   "/ombrevald/cave.ini";
  return where;
}

bool StartPlayerSettings(const Locations& where) {
  if (where.portableSettings.isEmpty() || QFileInfo::exists(where.settings)) return false;
  QFile from(where.portableSettings);
  if (!from.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = from.readAll();
  QDir().mkpath(QFileInfo(where.settings).absolutePath());
  // Written whole: a copy cut short would be taken for the player's own.
  std::string why;
  return WriteWholeFile(where.settings, std::vector<std::uint8_t>(text.begin(), text.end()), why);
}

Program::Program(const QString& programDir, std::optional<std::uint32_t> seed)
    : dir_(programDir), seedGiven_(seed.has_value()) {
  if (!dir_.endsWith('/')) dir_ += '/';
  // With a seed the caves of the run are not reseeded from the clock.
  random_ = seed ? std::make_unique<SeededRandom>(*seed) : std::make_unique<StdRandom>();
}

Program::~Program() = default;

bool Program::Start() {
  // The application's list of the system's fonts, which the first text of the first window
  // needs, is filled on a worker as soon as the font configuration is read, while the
  // catalogue is read and the windows are built; a window that needs it sooner waits for it.
  (void)QtConcurrent::run([] {
    WaitForFontConfiguration();
    QFontDatabase::families();
  });
  IgnoreFileSizeLimit();
  QApplication::setApplicationName("Ombrevald");
  QApplication::setApplicationVersion(OMBREVALD_VERSION);
  QGuiApplication::setDesktopFileName(kApplicationId);
  // The icon's pictures, of the sizes a window system asks a scalable icon for, rendered at
  // the build, are read on a worker while the windows are built; the icon is made of them
  // when the platform first asks for it, as the main window is shown (a window system that
  // shows no window icons never does). They are read as the PNGs they are, for a reader
  // left to guess the format would load every image-format plugin to ask it first; and
  // they are made premultiplied there, as a pixmap keeps them, so that each pixmap shares
  // its picture's pixels rather than holding a converted copy beside it.
  const QFuture<QList<QImage>> iconPictures = QtConcurrent::run([] {
    QList<QImage> pictures;
    for (const int size : {16, 32, 48, 64}) {
      QImageReader reader(QString(":/ombrevald/icon-%1.png").arg(size), "png");
      reader.setAutoDetectImageFormat(false);
      pictures << reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return pictures;
  });
  QApplication::setWindowIcon(DeferredIcon([iconPictures] {
    QIcon icon;
    for (const QImage& picture : iconPictures.result()) icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
  }));
  locations_ = FindLocations(dir_);
  StartPlayerSettings(locations_);
  settings_ = std::make_unique<QtSettings>(locations_.settings);
  // The expedition in progress is kept beside cave.ini. Its file is chosen and locked on a
  // worker while the windows are built (a new lock is written through to the disk, which a
  // busy disk makes slow); the first game, which asks for a kept expedition, starts after.
  QFuture<std::unique_ptr<ExpeditionKeeper>> keeperMade =
      QtConcurrent::run([folder = QFileInfo(locations_.settings).absolutePath()] {
        return std::make_unique<ExpeditionKeeper>(folder);
      });
  frontend_.SetSettings(settings_.get());
  game_ = std::make_unique<Game>(frontend_, *random_, *settings_);
  game_->ProgramDir = dir_.toStdString();
  try {
    LoadCatalogueFile(*game_, (locations_.data + "denizens.dat").toStdString());
  } catch (const CatalogueError& e) {
    QMessageBox box(QMessageBox::Critical, "Ombrevald", MessageText(e.what()), QMessageBox::Ok);
    ShowTitleWhole(box);
    box.exec();
    return false;
  }
  BuildDeck(*game_);
  const QString helpDir = locations_.data + "help/";
  frontend_.SetHelpDir(helpDir);

  if (!dynamic_cast<GameStyle*>(QApplication::style()))
    QApplication::setStyle(new GameStyle(QApplication::style()->name()));

  // The windows, main window first; each lives until the program ends. The dialogs the
  // first game does not show are built when first asked for.
  // The pictures every window draws from; those of the first windows (the main window's
  // score coin, the picker's icons and its first card) are made while the windows are built.
  gallery_.MakeAhead({FirstPickerKind(*game_)},
                     {Attribute::Points, Attribute::Magic, Attribute::Strength, Attribute::Charisma,
                      Attribute::Capacity});
  // A meeting's cards are made while the party arrives, before the exchange dialog asks.
  frontend_.partyArrived = [this, next = 0]() mutable {
    std::vector<int> kinds = CardsNearTheParty(*game_);
    // A creature that wanders in brings a card no square held: while the worker has nothing
    // else to make, one more card is made at each step, until every card is ready.
    if (next < kCardPictureCount && !gallery_.MakingAhead()) kinds.push_back(next++);
    gallery_.MakeAhead(kinds, {});
  };
  // Every window's text needs the font configuration, read ahead on a worker.
  WaitForFontConfiguration();
  motherWindow_ = std::make_unique<TMotherWindow>(*game_, gallery_);
  frontend_.SetMainWindow(motherWindow_.get());
  QWidget* main = motherWindow_.get();
  // What the preferences dialog starts from is read now, whenever it is built: the
  // preferences that size every new cave come from cave.ini.
  PrefsFormCreate(*game_);
  motherWindow_->helpOpener = [this](const QString& topic) { Help()->OpenTopic(topic); };
  // Shown before the picker is built: the window system maps and maximises the main window
  // while the picker is being built, and its first paint does not wait for the mapping.
  motherWindow_->show();
  Register(DialogId::Preferences, &Program::Prefs, prefs_);
  Register(DialogId::Rename, &Program::NameDlg, nameDlg_);
  pickParty_ = new TPickParty(*game_, gallery_, main);
  Register(DialogId::PickParty, &Program::PickParty, pickParty_);
  // The dialogs each game shows soon after (the exchange, the fight, the high scores) and
  // the pictures of a message box's buttons are made while the player looks at the picker,
  // once it has painted, so that neither the picker waits for them nor their first show
  // for the making.
  new AfterFirstPaint(pickParty_, [this] {
    if (poolExpiryAfterFirstPaint)
      QThreadPool::globalInstance()->setExpiryTimeout(*poolExpiryAfterFirstPaint);
    BuildAhead(0);
  });
  Register(DialogId::About, &Program::About, about_);
  Register(DialogId::HighScores, &Program::ScoreBox, scoreBox_);
  Register(DialogId::Exchange, &Program::Encounter, encounter_);
  Register(DialogId::Fight, &Program::Fight, fight_);
  motherWindow_->preferencesCommand = [this] { PrefsMIClick(*game_); };
  motherWindow_->highScoresCommand = [this] { Highscores1Click(*game_); };
  motherWindow_->journalCommand = [this] { Journal()->Open(); };
  frontend_.journalChanged = [this] {
    if (journal_) journal_->Reload();
  };
  keeper_ = keeperMade.takeResult();
  frontend_.SetKeeper(keeper_.get());
  return true;
}

template <typename Dialog>
Dialog* Program::Built(Dialog*& dialog) {
  if (!dialog) dialog = new Dialog(*game_, gallery_, motherWindow_.get());
  return dialog;
}

void Program::BuildAhead(int index) {
  switch (index) {
    case 0:
      // A creature may wander into the first meeting of the game: every card is made while
      // the player looks at the picker, on the worker, after the cards of a meeting near the
      // party whenever they are asked for.
      gallery_.MakeEveryCardAhead();
      break;
    case 1:
      // The first paint of the map after the picker would make the pictures of its cells.
      motherWindow_->MakeMapPicturesAhead();
      break;
    case 2:
      Ready(*Encounter());
      break;
    case 3:
      Ready(*Fight());
      break;
    case 4:
      Ready(*ScoreBox());
      break;
    case 5:
      // The first asking for a standard button's picture reads the icon theme: a message
      // box's buttons and icons are read before the first box needs them.
      for (const QStyle::StandardPixmap icon :
           {QStyle::SP_DialogOkButton, QStyle::SP_DialogYesButton, QStyle::SP_DialogNoButton,
            QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxCritical})
        QApplication::style()->standardIcon(icon);
      break;
    default:
      return;
  }
  // One a turn of the event loop: a click on the picker waits for one dialog at most.
  QTimer::singleShot(0, motherWindow_.get(), [this, index] { BuildAhead(index + 1); });
}

HelpViewer* Program::Help() {
  if (!help_) help_ = new HelpViewer(locations_.data + "help/", motherWindow_.get());
  return help_;
}

TAboutBox* Program::About() {
  if (!about_) {
    about_ = new TAboutBox(gallery_, motherWindow_.get());
    about_->details = [this] {
      const QString seed = seedGiven_ ? QString("Seed of this run: %1 (from --seed)").arg(Seed())
                                      : QString("Seed of this cave: %1").arg(Seed());
      return seed + "\nSettings and scores: " + QDir::toNativeSeparators(locations_.settings);
    };
  }
  return about_;
}

TPrefsDlg* Program::Prefs() {
  if (!prefs_) {
    // The dialog reads cave.ini as it is built; the game keeps what it read at start-up
    // and has changed since.
    const PrefsModel kept = game_->Prefs;
    prefs_ = new TPrefsDlg(*game_, gallery_, motherWindow_.get());
    game_->Prefs = kept;
  }
  return prefs_;
}

TNameDlg* Program::NameDlg() {
  return Built(nameDlg_);
}

TScoreBox* Program::ScoreBox() {
  return Built(scoreBox_);
}

TEncounter* Program::Encounter() {
  return Built(encounter_);
}

TFight* Program::Fight() {
  return Built(fight_);
}

TJournalWindow* Program::Journal() {
  if (!journal_) journal_ = new TJournalWindow(*game_, motherWindow_.get());
  return journal_;
}

void Program::StartFirstGame() {
  // The first game starts once the main window and the party picker exist, its party
  // picked over the shown main window.
  QCoreApplication::processEvents();
  ombrevald::StartFirstGame(*game_);
}

void Program::SessionEnds(bool quit) {
  ombrevald::SessionEnds(*game_, quit);
}

template <typename Dialog>
void Program::Register(DialogId id, Dialog* (Program::*get)(), Dialog* const& built) {
  frontend_.RegisterDialog(
      id, [this, get] { return (this->*get)()->Execute(); },
      [&built](int result) {
        if (built) built->CloseWith(result);
      },
      [&built] { return built && built->isVisible(); },
      [&built] {
        // Dialogs that draw a model reload it when something opens in front of them.
        if constexpr (requires { built->LoadView(); })
          if (built) built->LoadView();
      });
}

int Program::Run() {
  if (!Start()) return 1;
  // Whatever ends the program keeps the expedition first: the signals a system sends a
  // program it wants gone, taken through the event loop, and the desktop session's end.
  const EndSignals endSignals([this] { SessionEnds(true); });
#if QT_CONFIG(sessionmanager)
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, motherWindow_.get(),
                   [this](QSessionManager&) { SessionEnds(false); });
#endif
  // The first game starts inside the event loop, so that whatever ends the program in its
  // first dialogs (a signal, the end of the session) leaves every dialog and the loop.
  QTimer::singleShot(0, motherWindow_.get(), [this] { StartFirstGame(); });
  return QApplication::exec();
}

int Program::RunUntilStarted() {
  if (!Start()) return 1;
  std::printf("data: %s\nsettings: %s\n", qPrintable(locations_.data),
              qPrintable(locations_.settings));
  return 0;
}

}  // namespace ombrevald
