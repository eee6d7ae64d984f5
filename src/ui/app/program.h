// The program: start-up in its fixed order, and everything that lives for the whole run.
#pragma once

#include <QString>
#include <memory>

#include "game/app/game.h"
#include "game/app/random.h"
#include "ui/app/qt_frontend.h"
#include "ui/app/qt_settings.h"

namespace ombrevald {

class TMotherWindow;
class HelpViewer;
class TAboutBox;
class TPrefsDlg;
class TNameDlg;
class TPickParty;
class TScoreBox;
class TEncounter;
class TFight;

class Program {
 public:
  // programDir: the folder of the running program, where denizens.dat and cave.ini are.
  explicit Program(const QString& programDir);
  ~Program();

  // Reads the catalogue and creates every window. False (after telling the player) when
  // the game cannot start.
  bool Start();
  // The first game: the party-picking dialog over the shown main window.
  void StartFirstGame();
  // Start, then the event loop; the program's exit status.
  int Run();

  Game& game() { return *game_; }
  QtFrontend& frontend() { return frontend_; }
  TMotherWindow* MotherWindow() const { return motherWindow_.get(); }
  HelpViewer* Help() const { return help_; }
  TPickParty* PickParty() const { return pickParty_; }
  TScoreBox* ScoreBox() const { return scoreBox_; }
  TPrefsDlg* Prefs() const { return prefs_; }
  TEncounter* Encounter() const { return encounter_; }
  TFight* Fight() const { return fight_; }

 private:
  QString dir_;
  QtFrontend frontend_;
  StdRandom random_;
  std::unique_ptr<QtSettings> settings_;
  std::unique_ptr<Game> game_;
  template <typename Dialog>
  void Register(DialogId id, Dialog* dialog);

  std::unique_ptr<TMotherWindow> motherWindow_;
  // Owned by the main window.
  HelpViewer* help_ = nullptr;
  TAboutBox* about_ = nullptr;
  TPrefsDlg* prefs_ = nullptr;
  TNameDlg* nameDlg_ = nullptr;
  TPickParty* pickParty_ = nullptr;
  TScoreBox* scoreBox_ = nullptr;
  TEncounter* encounter_ = nullptr;
  TFight* fight_ = nullptr;
};

// The folder of the running program file, with its final separator.
QString ProgramDirectory();

}  // namespace ombrevald
