#include "ui/app/program.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "game/cave/life_cycle.h"
#include "game/data/catalogue.h"
#include "game/scores/high_scores.h"
#include "game/scores/preferences.h"
#include "ui/app/about_box.h"
#include "ui/app/gallery.h"
#include "ui/app/help_viewer.h"
#include "ui/cave/mother_window.h"
#include "ui/combat/fight_dialog.h"
#include "ui/encounter/encounter_dialog.h"
#include "ui/pick/name_dialog.h"
#include "ui/pick/pick_party_dialog.h"
#include "ui/scores/prefs_dialog.h"
#include "ui/scores/score_box.h"

namespace ombrevald {

QString ProgramDirectory() {
  // Data files are looked up beside the program file, never in the current folder.
  return QDir(QCoreApplication::applicationDirPath()).absolutePath() + "/";
}

Program::Program(const QString& programDir) : dir_(programDir) {
  if (!dir_.endsWith('/')) dir_ += '/';
}

Program::~Program() = default;

bool Program::Start() {
  QApplication::setApplicationName("Ombrevald");
  settings_ = std::make_unique<QtSettings>(dir_ + "cave.ini");
  game_ = std::make_unique<Game>(frontend_, random_, *settings_);
  game_->ProgramDir = dir_.toStdString();
  try {
    LoadCatalogue(*game_);
  } catch (const CatalogueError& e) {
    QMessageBox box(QMessageBox::Critical, "Ombrevald", MessageText(e.what()), QMessageBox::Ok);
    box.exec();
    return false;
  }
  BuildDeck(*game_);
  frontend_.SetHelpDir(dir_ + "help/");

  // The windows, main window first; each lives until the program ends.
  TGallery::Instance();  // the pictures every window draws from
  motherWindow_ = std::make_unique<TMotherWindow>(*game_);
  frontend_.SetMainWindow(motherWindow_.get());
  QWidget* main = motherWindow_.get();
  help_ = new HelpViewer(dir_ + "help/", main);
  motherWindow_->helpOpener = [this](const QString& topic) { help_->OpenTopic(topic); };
  prefs_ = new TPrefsDlg(*game_, main);
  Register(DialogId::Preferences, prefs_);
  nameDlg_ = new TNameDlg(*game_, main);
  Register(DialogId::Rename, nameDlg_);
  pickParty_ = new TPickParty(*game_, main);
  Register(DialogId::PickParty, pickParty_);
  about_ = new TAboutBox(main);
  Register(DialogId::About, about_);
  scoreBox_ = new TScoreBox(*game_, main);
  Register(DialogId::HighScores, scoreBox_);
  encounter_ = new TEncounter(*game_, main);
  Register(DialogId::Exchange, encounter_);
  fight_ = new TFight(*game_, main);
  Register(DialogId::Fight, fight_);
  motherWindow_->preferencesCommand = [this] { PrefsMIClick(*game_); };
  motherWindow_->highScoresCommand = [this] { Highscores1Click(*game_); };

  motherWindow_->show();
  return true;
}

void Program::StartFirstGame() {
  // The first game starts once every window exists, its party picked over the shown
  // main window.
  QCoreApplication::processEvents();
  NewGame(*game_);
}

template <typename Dialog>
void Program::Register(DialogId id, Dialog* dialog) {
  frontend_.RegisterDialog(
      id, [dialog] { return dialog->Execute(); },
      [dialog](int result) { dialog->CloseWith(result); }, [dialog] { return dialog->isVisible(); },
      [dialog] {
        // Dialogs that draw a model reload it when something opens in front of them.
        if constexpr (requires { dialog->LoadView(); }) dialog->LoadView();
      });
}

int Program::Run() {
  if (!Start()) return 1;
  StartFirstGame();
  if (frontend_.QuitRequested()) return frontend_.ExitCode();
  return QApplication::exec();
}

}  // namespace ombrevald
