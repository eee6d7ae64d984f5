// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program, headless: the game starts as the program starts it, and the
// session stands in for the windows. Each modal dialog the rules run becomes a loop in
// which the policy acts through the game-layer calls the window would make, and the
// invariants are checked after every action.
//
// Each game is played in a session of its own, so that its seed alone replays it. When
// the game ends and the policy wants another, the next game still starts inside whatever
// dialogs the last one ended in (its picker, its cave and its first arrival are checked),
// and then the session closes the program.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/base/frontend.h"
#include "game/base/random.h"
#include "game/base/settings.h"
#include "game/cave/cave_map.h"
#include "game/data/critter.h"
#include "sim/actions.h"
#include "sim/policy.h"
#include "sim/report.h"

namespace ombrevald {
struct Game;
struct TPartyMember;
}  // namespace ombrevald

namespace ombrevald::sim {

struct Options {
  std::string Catalogue;   // denizens.dat
  bool Trace = false;      // print every action and everything the game says
  bool VaryPrefs = false;  // each game with its own map size, stairs and morale
  int SaveOdds =
      40;  // before a main-window action, save and restore one time in this many; 0: never
  long MaxActions = 200000;  // a game still running after this many actions never ends
  int MapSize = 0;           // rows and columns of every map, 0: the preferences' own
  std::ostream* Out = nullptr;
  // What cave.ini holds when the program starts, as an earlier run may have left it.
  IniSections StartIni;
  // A saved game restored from its bytes as the first action at the main window; the
  // restored game is then the one played and reported. Empty: none.
  std::vector<std::uint8_t> StartFrom;
};

// Something done to the game at the main window, before every `every`-th action there;
// the checks then run on what it left. The tests use it to break a game on purpose and
// see the right check fail.
struct MainWindowHook {
  long Every = 0;  // 0: never
  std::function<void(Game& game)> Run;
};

class Session final : public Frontend {
 public:
  Session(const Options& options, Policy& policy, std::uint32_t seed);
  ~Session() override;

  // Plays the game to its end; a failed check ends it early with the finding.
  GameResult Play();
  long Actions() const { return actions_; }
  std::vector<std::string> TypeNames() const;
  void SetMainWindowHook(MainWindowHook hook) { hook_ = std::move(hook); }
  // The types of the catalogue an earlier game of the run read from the same file: this
  // game starts with copies of its own instead of reading the file again.
  void GiveCatalogue(const std::vector<TCritter>* types) { givenTypes_ = types; }
  // The types as the file gave them, once the game has started; empty before, and for a
  // game given the types of an earlier one.
  const std::vector<TCritter>& CatalogueRead() const { return readTypes_; }

  // Frontend.
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool ConfirmDefaultNo(const std::string& text) override { return Confirm(text); }
  int RunDialog(DialogId dialog) override;
  void CloseDialog(DialogId dialog, int result) override;
  bool DialogVisible(DialogId dialog) const override;
  // The file dialogs answer with the session's temporary file while it saves and restores.
  std::optional<std::string> AskOpenFileName() override { return fileDialogAnswer_; }
  std::optional<std::string> AskSaveFileName() override { return fileDialogAnswer_; }
  bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string& why) override;
  // The kept expedition stays in memory; what is kept must read back, and nothing stays
  // kept once its game has ended.
  std::optional<KeepFailure> KeepExpedition(const std::vector<std::uint8_t>& bytes,
                                            bool wait) override;
  void ForgetExpedition() override { kept_.reset(); }
  // The journal is the windows' to keep; nothing here reads it.
  bool KeepsJournal() const override { return false; }
  std::optional<KeptFile> FindKeptExpedition() override { return std::nullopt; }
  std::optional<std::string> SetKeptExpeditionAside() override { return std::nullopt; }
  void SetWaitCursor(bool on) override { waitCursor_ += on ? 1 : -1; }
  void MapSizeChanged() override {}
  void RedrawCell(int, int, int) override {}
  void RedrawMap() override {}
  void SelectLevelTab(int) override {}
  void CentreOnParty() override {}
  void FollowParty(int, int) override {}
  void ShowScore(int) override {}
  void ShowMorale() override {}
  void OpenHelp(const std::string&) override {}
  void Quit(int exitCode) override;

 private:
  // Settings in memory that note every game recorded in the running average.
  class RecordingSettings : public MemorySettings {
   public:
    explicit RecordingSettings(Session& session) : session_(session) {}
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;

   private:
    Session& session_;
    int totalBefore_ = 0;
    int totalAfter_ = 0;
  };

  // A dialog running, as a nested event loop would.
  struct Frame {
    DialogId Id;
    std::uint32_t Serial;  // the game it opened in
    bool Closed = false;
    int Result = mrOk;
    bool Orphaned = false;     // a dialog under it was closed while it stayed open
    bool RoundFought = false;  // a fight: Exit is offered once a round was fought
  };

  struct Abort {};  // a check failed: the game goes no further

  void StartUp();
  // Restores Options::StartFrom, as File, Restore from... would.
  void RestoreStart();
  // File, Save as... and File, Restore from..., or the same in memory; the game must come
  // back as it was saved.
  void SaveAndRestore();
  void Loop(std::size_t frame, Where where);
  // One action of the policy in a window; frame is the dialog it acts in (none: the main
  // window).
  void TakeAction(Where where, std::size_t frame);
  // Counts an action or an answer; past the bound, the game has not ended and never will.
  void CountAction();
  void CheckAt(Where where);
  [[noreturn]] void Fail(const std::string& check, const std::string& detail);
  void Trace(const std::string& line) const;
  void GameRecorded(int score);
  void GameEnds();
  void NoteNewMembers(bool picked);
  bool Counted() const;
  TypeCount& Count(int kind);

  Options options_;
  Policy& policy_;
  std::uint32_t seed_;
  Rng rng_;
  RecordingSettings ini_;
  SeededRandom random_;
  std::unique_ptr<Game> game_;

  std::vector<Frame> frames_;
  bool quit_ = false;
  long actions_ = 0;
  std::string lastAction_ = "(start)";
  // The room of the lists each action builds, kept for the next.
  std::vector<Action> spareOffered_;
  std::vector<std::pair<const TPartyMember*, int>> spareLoads_;
  MainWindowHook hook_;
  const std::vector<TCritter>* givenTypes_ = nullptr;
  std::vector<TCritter> readTypes_;
  long mainActions_ = 0;
  std::string savePath_;  // the temporary saved game, removed with the session
  std::optional<std::string> fileDialogAnswer_;
  int waitCursor_ = 0;
  std::optional<Square> kept_;           // where the party of the kept expedition stands
  std::vector<std::uint8_t> keptSound_;  // a copy kept before, which checked out
  bool desertion_ = false;               // a member deserted since the flag was cleared

  // The game counted in the report is the first one the session starts.
  std::uint32_t countedSerial_ = 0;
  bool countedOver_ = false;
  GameResult result_;
  std::vector<const void*> seenMembers_;
  std::uint32_t seenSerial_ = 0;  // the game seenMembers_ belong to
  std::uint32_t exhaustedSerial_ = 0;
  std::map<std::uint32_t, int> records_;  // serial -> times RecordGame ran for it
  std::map<std::uint32_t, int> asked_;    // serial -> times "Play again?" was asked
  int lastScore_ = 0;

  // The map as the last check saw it, to check it again only when it changed.
  std::array<std::uint8_t, kMapCells> mapSeen_{};
  std::uint32_t mapSerial_ = 0;
  // The game and the map's size the types were last checked in.
  std::uint32_t typesSerial_ = 0;
  int typesLastRow_ = -1;
  int typesLastCol_ = -1;
};

}  // namespace ombrevald::sim
