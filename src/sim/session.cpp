// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/session.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

#include "game/cave/expedition.h"
#include "game/cave/life_cycle.h"
#include "game/cave/map_view.h"
#include "game/data/catalogue.h"
#include "game/data/kinds.h"
#include "game/data/saved_game.h"
#include "game/game.h"
#include "game/pick/pick_party.h"
#include "game/pick/rename.h"
#include "game/scores/high_scores.h"
#include "game/scores/preferences.h"
#include "sim/checks.h"
#include "sim/save_file.h"

namespace ombrevald::sim {

namespace {

std::string At(const Square& s) {
  return std::to_string(s.Level) + ":" + std::to_string(s.Row) + ":" + std::to_string(s.Col);
}

// The ways on from a square, as the map shows them: "NES up down".
std::string WaysOn(const Game& game) {
  const Square& p = game.PartyPosition;
  if (p.Level < 0) return "outside";
  const std::uint8_t f = game.Map.SquareFlags(p);
  std::string s;
  if (f & sfNorth) s += 'N';
  if (f & sfEast) s += 'E';
  if (f & sfSouth) s += 'S';
  if (f & sfWest) s += 'W';
  if (f & sfUp) s += s.empty() ? "up" : " up";
  if (f & sfDown) s += s.empty() ? "down" : " down";
  return s.empty() ? "no way on" : s;
}

// Where the saved games of a run are written and read back: the folder TMPDIR names, else
// the memory-backed /dev/shm where there is one, else the system's temporary folder. A
// file renamed over another on a disk may wait for the disk, and the run saves thousands.
std::filesystem::path SaveFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec) &&
        ::access("/dev/shm", W_OK) == 0)
      return std::filesystem::path("/dev/shm");
    return std::filesystem::temp_directory_path();
  }();
  return folder;
}

// Messages shown as one line in the trace.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '|');
  return text;
}

}  // namespace

bool Session::RecordingSettings::WriteString(const std::string& section, const std::string& key,
                                             const std::string& value) {
  // RecordGame writes the total first, then the count of games.
  if (section == "Average" && key == "Total") totalBefore_ = ReadInteger("Average", "Total", 0);
  const bool written = MemorySettings::WriteString(section, key, value);
  if (section == "Average" && key == "Total") totalAfter_ = ReadInteger("Average", "Total", 0);
  if (section == "Average" && key == "Games") {
    // A count of 1 is a fresh average: the total is this game's score alone.
    const int games = ReadInteger("Average", "Games", 0);
    session_.GameRecorded(games == 1 ? totalAfter_ : totalAfter_ - totalBefore_);
  }
  return written;
}

Session::Session(const Options& options, Policy& policy, std::uint32_t seed)
    : options_(options), policy_(policy), seed_(seed), rng_(seed), ini_(*this), random_(seed) {
  if (!options_.Out) options_.Out = &std::cout;
  game_ = std::make_unique<Game>(*this, random_, ini_);
  result_.Seed = seed;
}

Session::~Session() {
  if (!savePath_.empty()) {
    std::error_code ec;
    std::filesystem::remove(savePath_, ec);
    ForgetSaveFile();
  }
}

bool Session::WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                  std::string& why) {
  // As the program writes a file: beside it first, renamed over it once all is written.
  return WriteFileViaTemporary(path, bytes, &why);
}

std::optional<KeepFailure> Session::KeepExpedition(const std::vector<std::uint8_t>& bytes, bool) {
  const Game& g = *game_;
  if (!ExpeditionUnderWay(g)) Fail("KeptUnderWay", "an expedition is kept with none under way");
  // Checked whole, but for what is the same as in a copy kept before, which checked out.
  const CheckedGame checked = CheckSavedGame(bytes, g.Catalogue, keptSound_);
  if (checked.Fault != SavedGameFault::None)
    Fail("KeptReadsBack", "the kept expedition does not read back: " + checked.Why);
  kept_ = checked.PartyPosition;
  // The copy kept to check the next against is renewed only when its piles or members
  // no longer serve: a map more explored, or details changed elsewhere than on the deepest
  // level, are looked at again at no more cost than a copy would take.
  if (!checked.TailOfSound) keptSound_ = bytes;
  return std::nullopt;
}

void Session::SaveAndRestore() {
  Game& g = *game_;
  const bool counted = Counted();
  const std::uint32_t saved = g.Serial;
  // What the game writes, it must read back.
  const std::vector<std::uint8_t> bytes = EncodeSavedGame(g);
  const CheckedGame checked = CheckSavedGame(bytes, g.Catalogue);
  if (checked.Fault != SavedGameFault::None)
    Fail("SavedGameReadsBack", "the running game, saved, does not read back: " + checked.Why);
  // The members as the restore must give them back.
  const std::vector<SavedMember> expected = MembersAsRestored(g);
  desertion_ = false;
  if (rng_.OneIn(2)) {
    if (savePath_.empty()) {
      savePath_ = (SaveFolder() / ("ombrevald-sim-" + std::to_string(::getpid()) + "-" +
                                   policy_.Name() + "-" + std::to_string(seed_) + ".cav"))
                      .string();
      NoteSaveFile(savePath_);
    }
    Trace("File, Save as... " + savePath_ + ", then File, Restore from...");
    fileDialogAnswer_ = savePath_;
    SaveMIClick(g);
    OpenMIClick(g);
    fileDialogAnswer_.reset();
  } else {
    Trace("saved and restored in memory");
    RestoreSavedGame(g, bytes);
  }
  if (waitCursor_ != 0) Fail("WaitCursor", "the wait cursor stays on after a restore");
  if (g.GameEnded()) return;
  // The restored game is a game of its own; the report follows it as the same game.
  if (counted) countedSerial_ = g.Serial;
  seenMembers_.clear();
  seenSerial_ = g.Serial;
  for (const auto& e : g.Party) seenMembers_.push_back(e.Object);
  // The restore's morale step may make members desert, as after a move.
  if (Finding f = RestoredDifference(g, bytes, expected, desertion_))
    Fail("SavedGameRoundTrip", *f);
  // The restored map is the one the last check saw, of the same size: its openings,
  // stairs and outside hold as they did there, and it need not be checked whole again.
  if (mapSerial_ == saved && std::as_const(g.Map).FlagBytes() == mapSeen_) mapSerial_ = g.Serial;
}

void Session::RestoreStart() {
  Game& g = *game_;
  CheckAt(Where::Main);
  Trace("restored from the saved game to start from");
  // A restored game is a game of its own, the next, and the one followed from here; the
  // restore's morale step may already end it.
  if (Counted()) countedSerial_ = g.Serial + 1;
  if (!RestoreSavedGame(g, options_.StartFrom))
    Fail("StartFrom", "the saved game to start from is refused");
  if (waitCursor_ != 0) Fail("WaitCursor", "the wait cursor stays on after a restore");
  for (const auto& e : g.Party) seenMembers_.push_back(e.Object);
}

std::vector<std::string> Session::TypeNames() const {
  std::vector<std::string> names;
  for (const auto& e : game_->Catalogue) {
    if (e.Object->Kind >= names.size()) names.resize(e.Object->Kind + 1u);
    names[e.Object->Kind] = e.Object->Name;
  }
  return names;
}

void Session::StartUp() {
  Game& g = *game_;
  if (givenTypes_) {
    // As the file's reader fills the Catalogue: each type under its name, owned by the game.
    for (const TCritter& type : *givenTypes_) {
      auto copy = std::make_unique<TCritter>(type);
      g.Catalogue.Add(copy->Name, copy.get());
      g.Types.push_back(std::move(copy));
    }
  } else {
    LoadCatalogueFile(g, options_.Catalogue);
    for (const auto& e : g.Catalogue) readTypes_.push_back(*e.Object);
  }
  if (Finding f = CheckCatalogue(g)) Fail("Catalogue", *f);
  // What an earlier run left is no game recorded in this one.
  for (const auto& [section, keys] : options_.StartIni)
    for (const auto& [key, value] : keys) ini_.MemorySettings::WriteString(section, key, value);
  // A cave.ini as an earlier run leaves it: the party last played, and the preferences.
  if (policy_.StartsFromRememberedParty() && rng_.OneIn(2)) {
    int points = kPartyBudget;
    int members = 0;
    for (int tries = 0; tries < 8; ++tries) {
      const TCritter& t = *CatalogueAt(g, kind::FirstPickable + rng_.Below(kind::PickableCount));
      if (TypeCost(t) > points) continue;
      points -= TypeCost(t);
      const std::string key = std::to_string(members++);
      ini_.WriteString("StartNames", key, rng_.OneIn(3) ? "Old " + t.Name : t.Name);
      ini_.WriteInteger("StartTypes", key, t.Kind);
    }
  }
  if (options_.VaryPrefs) {
    ini_.WriteInteger("Variables", "Height", 5 + rng_.Below(26));
    ini_.WriteInteger("Variables", "Width", 5 + rng_.Below(26));
    ini_.WriteInteger("Variables", "Stairs", 1 + rng_.Below(10));
    ini_.WriteInteger("Variables", "Morale", 100 + 10 * rng_.Below(90));
    ini_.WriteBool("Preferences", "Hints", rng_.OneIn(2));
  }
  if (options_.MapSize > 0) {
    ini_.WriteInteger("Variables", "Height", options_.MapSize);
    ini_.WriteInteger("Variables", "Width", options_.MapSize);
  }
  // Start-up in the program's order; the windows' creation fills the picker's tabs and
  // the preferences, and the first game starts by itself.
  BuildDeck(g);
  PrefsFormCreate(g);
  pick_party::FormCreate(g);
  StartFirstGame(g);
}

GameResult Session::Play() {
  Game& g = *game_;
  try {
    StartUp();
    if (!options_.StartFrom.empty() && !quit_) RestoreStart();
    while (!quit_) {
      CheckAt(Where::Main);
      if (countedOver_) {
        // The next game has started; the player is done.
        Trace("File, Exit");
        Exit1Click(g);
        break;
      }
      if (options_.SaveOdds > 0 && rng_.OneIn(options_.SaveOdds)) {
        SaveAndRestore();
        CheckAt(Where::Main);
        if (quit_ || countedOver_) continue;
      }
      if (hook_.Every > 0 && hook_.Run && ++mainActions_ % hook_.Every == 0) {
        hook_.Run(g);
        CheckAt(Where::Main);
      }
      TakeAction(Where::Main, static_cast<std::size_t>(-1));
    }
    for (const auto& [serial, n] : records_) {
      if (n > 1)
        Fail("RecordedOnce",
             "game " + std::to_string(serial) + " recorded " + std::to_string(n) + " times");
      if (asked_[serial] == 0)
        Fail("RecordedOnce", "game " + std::to_string(serial) + " recorded but never ended");
    }
    if (!countedOver_) Fail("GameEnds", "the program quit before the game ended");
  } catch (const Abort&) {
  } catch (const CatalogueError&) {
    throw;
  } catch (const std::exception& e) {
    result_.Failed = Violation{"Exception", e.what(), seed_, actions_, lastAction_};
    Trace("exception: " + std::string(e.what()));
  }
  return result_;
}

bool Session::Counted() const {
  return countedSerial_ != 0 && game_->Serial == countedSerial_ && !countedOver_;
}

TypeCount& Session::Count(int kind) {
  if (result_.Types.size() <= static_cast<std::size_t>(kind)) result_.Types.resize(kind + 1u);
  return result_.Types[static_cast<std::size_t>(kind)];
}

void Session::Fail(const std::string& check, const std::string& detail) {
  result_.Failed = Violation{check, detail, seed_, actions_, lastAction_};
  Trace("violation " + check + ": " + detail);
  throw Abort{};
}

// The lines built in every game are built only when they are traced.
void Session::Trace(const std::string& line) const {
  if (!options_.Trace) return;
  *options_.Out << std::string(2 * frames_.size(), ' ') << line << '\n';
}

void Session::Loop(std::size_t i, Where where) {
  Game& g = *game_;
  CheckAt(where);
  while (!quit_ && !frames_[i].Closed) {
    const char* name = DialogName(frames_[i].Id);
    if (frames_[i].Orphaned)
      Fail("DialogClosedUnder",
           std::string("the ") + name + " dialog stays open over a dialog that closed");
    if (frames_[i].Serial != g.Serial || g.GameEnded())
      Fail("DialogOutlivesGame",
           std::string("the ") + name + " dialog stays open after its game ended");
    TakeAction(where, i);
    if (!quit_ && !frames_[i].Closed && !frames_[i].Orphaned) CheckAt(where);
  }
}

void Session::CountAction() {
  if (++actions_ <= options_.MaxActions) return;
  // The game is given up, reported as unfinished with its seed; the run goes on.
  result_.Unfinished = true;
  Fail("GameEnds", "still running after " + std::to_string(options_.MaxActions) + " actions");
}

void Session::TakeAction(Where where, std::size_t frame) {
  Game& g = *game_;
  CountAction();
  // The room of the last list of actions serves again; an action taken inside this one,
  // in a dialog it opens, makes its own.
  std::vector<Action> offered = std::move(spareOffered_);
  Available(g, where, offered);
  if (offered.empty())
    Fail("WayOut", std::string("the ") + WhereName(where) + " window offers nothing to do");
  Action a = offered[policy_.Choose(g, where, offered, rng_)];
  spareOffered_ = std::move(offered);
  // Where a click lands: anywhere in the cell, or on the marker's picture.
  if (a.act == Act::Step || a.act == Act::Look) {
    a.x = rng_.Below(kCellSize);
    a.y = rng_.Below(kCellSize);
  } else if ((a.act == Act::Up || a.act == Act::Down) && !a.key) {
    const PictureSize s =
        SizeOf(a.act == Act::Up ? MapPicture::Yellow_doorBM : MapPicture::Red_doorBM);
    a.x = rng_.Below(s.Width + 1);
    a.y = rng_.Below(s.Height + 1);
  }
  // Written into the room of the last one: an action is described every time.
  lastAction_.assign(WhereName(where));
  lastAction_ += ": ";
  lastAction_ += Describe(g, a);
  if (options_.Trace) Trace("#" + std::to_string(actions_) + " " + lastAction_);

  const bool counted = Counted();
  if (counted) ++result_.Actions;
  if (counted && a.act == Act::Take && g.dnCard) ++Count(g.dnCard->Kind).Taken;
  const std::int16_t morale = g.Morale;
  const Square position = g.PartyPosition;
  const std::uint8_t side = g.ArrivalSide;
  const std::uint32_t serial = g.Serial;
  std::vector<std::pair<const TPartyMember*, int>> loads = std::move(spareLoads_);
  loads.clear();
  for (const auto& e : g.Party) loads.emplace_back(e.Object, Load(*e.Object));

  Perform(g, a);

  if (counted && (a.act == Act::Step || a.act == Act::Up || a.act == Act::Down)) ++result_.Moves;
  if (a.act == Act::Go && frame < frames_.size()) frames_[frame].RoundFought = true;
  if (a.act == Act::Bump && (g.Morale != morale || g.PartyPosition != position ||
                             g.ArrivalSide != side || g.Serial != serial))
    Fail("BumpChangesNothing", "an arrow key against a wall changed the game");
  // Only the Sorcerer's gift, which ends the game, loads a member beyond what it carries.
  if (g.Serial == serial && !g.GameEnded())
    for (const auto& e : g.Party) {
      const TPartyMember& m = *e.Object;
      const int load = Load(m);
      auto before =
          std::find_if(loads.begin(), loads.end(), [&](const auto& l) { return l.first == &m; });
      const int was = before == loads.end() ? 0 : before->second;
      if (load > was && load > m.Critter->Capacity)
        Fail("LoadWithinCapacity", "\"" + e.Text + "\" carries " + std::to_string(load) +
                                       ", more than its capacity " +
                                       std::to_string(m.Critter->Capacity));
    }
  spareLoads_ = std::move(loads);
  NoteNewMembers(a.act == Act::PickPlay);
  if (Counted() && g.PartyPosition.Level > result_.Deepest) result_.Deepest = g.PartyPosition.Level;
  if (where == Where::Fight && options_.Trace && !quit_) {
    const FightModel& f = g.Fight;
    std::string totals;
    for (int c = 0; c < f.ColumnCount; ++c)
      totals += " " + std::to_string(f.FriendTotal[c]) + ":" + std::to_string(f.EnemyTotal[c]);
    Trace("  columns" + totals + ", party " + std::to_string(g.Party.Count()) + ", morale " +
          std::to_string(g.Morale));
  }
  if (where == Where::Main && !quit_ && options_.Trace)
    Trace("  morale " + std::to_string(g.Morale) + ", party " + std::to_string(g.Party.Count()) +
          ", at " + At(g.PartyPosition) + " (" + WaysOn(g) + ")");
}

void Session::NoteNewMembers(bool picked) {
  const Game& g = *game_;
  // A new game and a restore free the members before them, whose addresses new members
  // may then take: a member is known by its address within one game only.
  if (g.Serial != seenSerial_) {
    seenMembers_.clear();
    seenSerial_ = g.Serial;
  }
  for (const auto& e : g.Party) {
    if (std::find(seenMembers_.begin(), seenMembers_.end(), e.Object) != seenMembers_.end())
      continue;
    seenMembers_.push_back(e.Object);
    if (!Counted()) continue;
    TypeCount& c = Count(e.Object->Critter->Kind);
    ++(picked ? c.Picked : c.Joined);
  }
  if (picked && Counted() && result_.LeaderKind < 0 && !g.Party.Empty())
    result_.LeaderKind = g.Party.Objects(0)->Critter->Kind;
}

void Session::CheckAt(Where where) {
  const Game& g = *game_;
  const auto& flags = g.Map.FlagBytes();
  // A new cave is checked whole; later, what has been explored stays explored, and the
  // map's structure is checked again whenever more than the explored marks changed.
  const bool renewed = g.Serial != mapSerial_;
  bool structure = renewed;
  if (renewed) {
    mapSeen_ = flags;
    mapSerial_ = g.Serial;
  }
  // Only the blocks of squares the map's record says were written since the last check
  // can differ from what it saw; most actions write none, a step a block or two.
  const CaveMap::FlagRecord changes = renewed ? CaveMap::FlagRecord{} : g.Map.FlagChanges();
  game_->Map.ForgetFlagChanges();
  constexpr int kBlock = CaveMap::kFlagBlock;
  for (std::size_t word = 0; word < changes.size(); ++word)
    for (std::uint64_t blocks = changes[word]; blocks != 0; blocks &= blocks - 1) {
      const int block = (static_cast<int>(word) * 64 + std::countr_zero(blocks)) * kBlock;
      if (block >= kMapCells) break;
      const auto size = static_cast<std::size_t>(std::min(kBlock, kMapCells - block));
      if (std::memcmp(&mapSeen_[block], &flags[block], size) == 0) continue;
      for (int i = block; i < block + static_cast<int>(size); ++i) {
        const std::uint8_t bits = mapSeen_[i] ^ flags[i];
        if (!bits) continue;
        if ((mapSeen_[i] & sfExplored) && !(flags[i] & sfExplored))
          Fail("ExploredStays", "square " + std::to_string(i / kLevelCells) + ":" +
                                    std::to_string(i % kLevelCells / kMapSide) + ":" +
                                    std::to_string(i % kMapSide) + " is no longer explored");
        const int row = i % kLevelCells / kMapSide, col = i % kMapSide;
        if ((bits & ~sfExplored) || row > g.LastRow || col > g.LastCol) structure = true;
      }
      std::memcpy(&mapSeen_[block], &flags[block], size);
    }
  if (structure)
    for (const Check& c : MapChecks())
      if (Finding f = c.Run(g)) Fail(c.Name, *f);
  // The types are checked on the piles the map's record names, all of them in a game or
  // a map of a size the last check did not see.
  if (g.Serial != typesSerial_ || g.LastRow != typesLastRow_ || g.LastCol != typesLastCol_) {
    game_->Map.NoteEveryPile();
    typesSerial_ = g.Serial;
    typesLastRow_ = g.LastRow;
    typesLastCol_ = g.LastCol;
  }
  for (const Check& c : ChecksFor(where))
    if (Finding f = c.Run(g)) Fail(c.Name, *f);
  game_->Map.ForgetPileChanges();
  // Every change of level is kept at once; before the first, nothing is kept and the party
  // is still on the top level.
  if (where == Where::Main && ExpeditionUnderWay(g) &&
      (kept_ ? kept_->Level : 0) != g.PartyPosition.Level)
    Fail("KeptAtLevelChange",
         "the party is on level " + std::to_string(g.PartyPosition.Level) +
             ", the kept expedition " +
             (kept_ ? "on level " + std::to_string(kept_->Level) : std::string("is none")));
  if (where == Where::Fight)
    for (auto f = frames_.rbegin(); f != frames_.rend(); ++f)
      if (f->Id == DialogId::Fight) {
        if (g.Fight.ExitBtnEnabled != f->RoundFought)
          Fail("FightExit", f->RoundFought ? "Exit is off after a round was fought"
                                           : "Exit is on before the first round");
        break;
      }
}

void Session::GameRecorded(int score) {
  ++records_[game_->Serial];
  lastScore_ = score;
  if (options_.Trace) Trace("recorded with score " + std::to_string(score));
}

void Session::GameEnds() {
  Game& g = *game_;
  const std::uint32_t s = g.Serial;
  if (++asked_[s] > 1) Fail("EndsOnce", "\"Play again?\" asked twice in one game");
  if (!g.GameEnded()) Fail("EndsOnce", "\"Play again?\" asked in a game that goes on");
  if (kept_) Fail("ForgottenAtEnd", "the expedition of a game that ended stays kept");
  if (records_[s] != 1)
    Fail("RecordedOnce", "the game ends recorded " + std::to_string(records_[s]) + " times");
  if (s != countedSerial_ || countedOver_) return;
  Ending e = Ending::Death;
  if (g.PartyPosition.Level < 0)
    e = g.SorcererBeaten ? Ending::SorcererSpared : Ending::LeftCave;
  else if (exhaustedSerial_ == s)
    e = Ending::Exhaustion;
  result_.End = e;
  result_.Score = lastScore_;
  if (e == Ending::LeftCave || e == Ending::SorcererSpared)
    for (const auto& m : g.Party) {
      ++Count(m.Object->Critter->Kind).Home;
      for (const auto& item : m.Object->Items) ++Count(item.Object->Kind).Home;
    }
  countedOver_ = true;
}

void Session::ShowMessage(const std::string& text) {
  if (quit_)
    Fail("ActsAfterQuit", "a message after the program was told to quit: " + OneLine(text));
  if (options_.Trace) Trace("message: " + OneLine(text));
  if (text.ends_with(" deserts!")) desertion_ = true;
  if (text.rfind("Overcome by exhaustion", 0) == 0) exhaustedSerial_ = game_->Serial;
}

void Session::ShowError(const std::string& text) {
  if (quit_) Fail("ActsAfterQuit", "an error after the program was told to quit: " + OneLine(text));
  if (options_.Trace) Trace("error: " + OneLine(text));
}

bool Session::Confirm(const std::string& text) {
  if (quit_)
    Fail("ActsAfterQuit", "a question after the program was told to quit: " + OneLine(text));
  const Question q = QuestionOf(text);
  if (q == Question::PlayAgain) GameEnds();
  CountAction();
  if (Counted()) ++result_.Actions;
  const bool yes = policy_.Answer(*game_, q, rng_);
  lastAction_ = "answer " + std::string(yes ? "Yes" : "No") + " to " + OneLine(text);
  if (options_.Trace) Trace("question: " + OneLine(text) + " -> " + (yes ? "Yes" : "No"));
  return yes;
}

int Session::RunDialog(DialogId id) {
  Game& g = *game_;
  const std::string name = DialogName(id);
  if (quit_)
    Fail("ActsAfterQuit", "the " + name + " dialog opens after the program was told to quit");
  if (options_.Trace) Trace("dialog " + name + " opens");
  frames_.push_back(Frame{id, g.Serial});
  const std::size_t i = frames_.size() - 1;
  auto close = [&](int result) {
    frames_[i].Closed = true;
    frames_[i].Result = result;
  };
  switch (id) {
    case DialogId::PickParty:
      if (countedSerial_ == 0) countedSerial_ = g.Serial;
      policy_.NewParty();
      // What the window does before it shows.
      pick_party::FormShow(g);
      Loop(i, Where::Picker);
      break;
    case DialogId::Exchange: {
      const ExchangeModel& x = g.Exchange;
      const Square& p = g.PartyPosition;
      if (options_.Trace) {
        std::string names;
        for (const std::string& t : x.dnTabs) names += (names.empty() ? "" : ", ") + t;
        Trace("  on " + At(x.SquareMet()) + " (attitude " +
              std::to_string(g.Map.SquareDetail(x.SquareMet())) +
              "): " + (names.empty() ? "nothing" : names));
      }
      if (Counted() && x.SquareMet() == p)
        if (const Pile* pile = g.Map.SquarePile(p))
          for (const auto& e : *pile) ++Count(e.Object->Kind).Met;
      Loop(i, Where::Exchange);
      break;
    }
    case DialogId::Fight:
      if (options_.Trace) {
        const FightModel& f = g.Fight;
        std::string totals;
        for (int c = 0; c < f.ColumnCount; ++c)
          totals += " " + std::to_string(f.FriendTotal[c]) + ":" + std::to_string(f.EnemyTotal[c]);
        Trace("  columns (party:denizens)" + totals);
      }
      if (Counted())
        for (const auto& line : g.Fight.EnemyFormation)
          for (const TCritter* t : line)
            if (t) ++Count(t->Kind).Fought;
      Loop(i, Where::Fight);
      break;
    case DialogId::HighScores:
      ScoreBoxFormShow(g);
      if (g.Scores.EntryRow >= 0)
        if (auto typed = policy_.NameToType(g, rng_))
          ScoreGridSetEditText(g, 0, g.Scores.EntryRow, *typed);
      ScoreGridKeyPress(g, U'\r');
      ScoreBoxFormClose(g);
      close(mrOk);
      break;
    case DialogId::Rename:
      if (auto typed = policy_.NameToType(g, rng_)) {
        NameEdChange(g, *typed);
        Trace("typed \"" + *typed + "\"");
        close(mrOk);
      } else {
        close(mrCancel);
      }
      break;
    case DialogId::Preferences:
    case DialogId::About:
      close(mrCancel);
      break;
  }
  if (frames_.size() != i + 1) throw std::logic_error("dialogs returned out of order");
  const int result = frames_[i].Closed ? frames_[i].Result : mrOk;
  frames_.pop_back();
  if (options_.Trace) Trace("dialog " + name + " returns " + std::to_string(result));
  return result;
}

void Session::CloseDialog(DialogId id, int result) {
  for (std::size_t i = frames_.size(); i-- > 0;) {
    Frame& f = frames_[i];
    if (f.Id != id || f.Closed) continue;
    f.Closed = true;
    f.Result = result;
    // The dialogs above return once control comes back to them; the rules must have
    // closed them by then.
    for (std::size_t j = i + 1; j < frames_.size(); ++j)
      if (!frames_[j].Closed) frames_[j].Orphaned = true;
    if (options_.Trace)
      Trace("close " + std::string(DialogName(id)) + " with " + std::to_string(result));
    return;
  }
  if (options_.Trace) Trace("close " + std::string(DialogName(id)) + " (not shown)");
}

bool Session::DialogVisible(DialogId id) const {
  return std::any_of(frames_.begin(), frames_.end(),
                     [id](const Frame& f) { return f.Id == id && !f.Closed; });
}

void Session::Quit(int exitCode) {
  Trace("quit " + std::to_string(exitCode));
  quit_ = true;
  // Every running dialog returns.
  for (Frame& f : frames_)
    if (!f.Closed) {
      f.Closed = true;
      f.Result = mrCancel;
    }
}

}  // namespace ombrevald::sim
