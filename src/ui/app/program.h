// SPDX-License-Identifier: GPL-3.0-or-later
// The program: start-up in its fixed order, and everything that lives for the whole run.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/base/random.h"
#include "game/game.h"
#include "ui/app/qt_frontend.h"
#include "ui/kit/gallery.h"
#include "ui/kit/qt_settings.h"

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
class TJournalWindow;
class ExpeditionKeeper;

// The id the desktop knows the game by: its menu entry, icon and metainfo carry it.
inline constexpr char kApplicationId[] = "io.github.ombrevald.Ombrevald";

// Where the program reads its data and keeps its settings.
struct Locations {
  QString data;      // the folder of denizens.dat and help/, with its final separator
  QString settings;  // the full path of cave.ini
  // A portable copy's own cave.ini, in a folder that cannot be written: the player's
  // cave.ini starts from it. Empty when there is none.
  QString portableSettings;
};

// programDir: the folder of the running program. The data is beside the program when
// denizens.dat is there (the build folder, a portable copy), else in ../share/ombrevald
// (an installed prefix); never in the current folder. cave.ini stays beside the program
// in a portable folder that can be written; otherwise, and always when installed, it is
// in the user's configuration folder.
Locations FindLocations(const QString& programDir);
// The player's cave.ini starts from the portable copy's, the first time only: once it
// exists it is the player's own. True when it was started so.
bool StartPlayerSettings(const Locations& where);

class Program {
 public:
  // programDir: the folder of the running program. seed: every draw of the run follows
  // from it; without one, each new cave is seeded from the clock.
  explicit Program(const QString& programDir, std::optional<std::uint32_t> seed = std::nullopt);
  ~Program();

  // Reads the catalogue, reads what the windows start from and creates the main window and
  // the party picker; the other dialogs are built the first time they are asked for. False
  // (after telling the player) when the game cannot start.
  bool Start();
  // The first game over the shown main window: the expedition left in the last run, if
  // the player goes on with it, else the party-picking dialog.
  void StartFirstGame();
  // Start, then the event loop; the program's exit status. The end of the desktop session
  // and SIGTERM or SIGHUP keep the expedition in progress, and the last two end the program.
  int Run();
  // The desktop session ends (quit: the program is told to end): the expedition in progress
  // is kept, without a word.
  void SessionEnds(bool quit);
  // Start, then quit without the first game, printing where the data and cave.ini are:
  // proves that an installed program finds what it needs.
  int RunUntilStarted();

  // The seed of the running game's cave.
  std::uint32_t Seed() const { return random_->Seed(); }

  Game& game() { return *game_; }
  QtFrontend& frontend() { return frontend_; }
  const TGallery& gallery() const { return gallery_; }
  TMotherWindow* MotherWindow() const { return motherWindow_.get(); }
  TPickParty* PickParty() { return pickParty_; }
  // The dialogs below are built on the first call, after Start.
  TAboutBox* About();
  HelpViewer* Help();
  TScoreBox* ScoreBox();
  TPrefsDlg* Prefs();
  TNameDlg* NameDlg();
  TEncounter* Encounter();
  TFight* Fight();
  TJournalWindow* Journal();

 private:
  QString dir_;
  Locations locations_;
  bool seedGiven_ = false;
  QtFrontend frontend_;
  // The pictures every window draws; it outlives the windows.
  TGallery gallery_;
  std::unique_ptr<StdRandom> random_;
  std::unique_ptr<QtSettings> settings_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<ExpeditionKeeper> keeper_;
  // The game reaches a dialog by its id: get builds it when it is first run; closing,
  // asking whether it is shown and reloading leave a dialog not yet built alone.
  template <typename Dialog>
  void Register(DialogId id, Dialog* (Program::*get)(), Dialog* const& built);

  // The dialog, built over the main window if it is not yet.
  template <typename Dialog>
  Dialog* Built(Dialog*& dialog);
  // Makes, from the event loop, one after another, the card pictures (on the worker), the
  // map's pictures for the next cave, the dialogs every game shows soon after the picker,
  // built and laid out, then reads the pictures of a message box's buttons; from the step at
  // index on.
  void BuildAhead(int index);

  std::unique_ptr<TMotherWindow> motherWindow_;
  // Owned by the main window; null until built.
  HelpViewer* help_ = nullptr;
  TAboutBox* about_ = nullptr;
  TPrefsDlg* prefs_ = nullptr;
  TNameDlg* nameDlg_ = nullptr;
  TPickParty* pickParty_ = nullptr;
  TScoreBox* scoreBox_ = nullptr;
  TEncounter* encounter_ = nullptr;
  TFight* fight_ = nullptr;
  TJournalWindow* journal_ = nullptr;
};

// The folder of the running program file, with its final separator.
QString ProgramDirectory();

// What the process does first, before its application and before any other thread: every
// thread allocates from the one heap, for a thread's heap of its own keeps the pages of what
// it freed, which no other thread reuses; a thread of the application's pool ends once it has
// no job left, until the party picker has first painted; and the font configuration is read
// on a worker while the application connects to its display.
void PrepareProcess();

}  // namespace ombrevald
