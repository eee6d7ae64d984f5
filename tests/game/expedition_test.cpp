// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/expedition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/cave/life_cycle.h"
#include "game/cave/movement.h"
#include "game/combat/fight.h"
#include "game/data/catalogue.h"
#include "game/data/saved_game.h"
#include "game/encounter/encounter.h"
#include "support/encounter_fixture.h"
#include "support/played_game.h"

namespace ombrevald {
namespace {

using testing::EncounterFixture;
using Bytes = std::vector<std::uint8_t>;

// The unreadable-file test writes this same path out again with .bad added, so the two have to
// change together.
constexpr const char* kKeptPath = "/home/player/expedition.cav";

// Matches by prefix, so both "keep" and "keep now" come back, in the order they were logged, while
// entries such as "forget" and "aside" drop out.
std::vector<std::string> Keeps(const testing::ScriptedFrontend& ui) {
  std::vector<std::string> keeps;
  for (const std::string& line : ui.Log)
    if (line.rfind("keep", 0) == 0) keeps.push_back(line);
  return keeps;
}

// Gives the index of the first equal line, or the size of the log when there is none. In a check
// that one line comes before another, a missing first line therefore fails, while a missing second
// line counts as later than everything.
std::size_t Where(const testing::ScriptedFrontend& ui, const std::string& line) {
  return static_cast<std::size_t>(std::find(ui.Log.begin(), ui.Log.end(), line) - ui.Log.begin());
}

// A Knight on an explored corridor of level 1, (1, 2, 2), with stairs up and down to
// explored squares and an explored corridor to the east. Every draw is scripted.
struct Expedition : EncounterFixture {
  Expedition() {
    Member(kind::Knight);
    Place(1, 2, 2);
    Open(1, 2, 2, sfEast);
    // Each staircase is flagged at both ends, down on one level and up on the next, so that the
    // party can go down and come back, as the failure test does.
    Flags(1, 2, 2) |= sfUp | sfDown;
    Flags(0, 2, 2) |= sfDown | sfExplored;
    Flags(2, 2, 2) |= sfUp | sfExplored;
    Flags(1, 2, 3) |= sfExplored;
    // This square lies under (1, 2, 3) and is where the trapdoor case lands.
    Flags(2, 2, 3) |= sfExplored;
    ui.Dialogs[DialogId::HighScores] = [] { return mrOk; };
  }
  // Another expedition, left by a last run.
  void LeftBefore() { ui.Kept = Bytes{4, 'O', 'V', '1', '0'}; }
};

TEST(KeptExpedition, KeptAtEachChangeOfLevelClosedEncounterRestoreAndEnd) {
  // Each case lists the whole sequence of keep entries it expects, so one keep too many fails just
  // as one too few does. The two ways of leaving the program expect "keep now"; the other cases
  // that keep the game expect plain "keep".
  struct Case {
    const char* name;
    std::function<void(Expedition&)> act;
    std::vector<std::string> keeps;
  };
  const Case cases[] = {
      {"a step on the same level",
       [](Expedition& f) {
         f.rnd.Expect(50, 1);  // no ghouls
         FormKeyDown(f.g, MapKey::Right);
       },
       {}},
      {"the way down",
       [](Expedition& f) {
         f.rnd.Expect(50, 1);
         FormKeyDown(f.g, MapKey::PageDown);
       },
       {"keep"}},
      {"the way up",
       [](Expedition& f) {
         f.rnd.Expect(50, 1);
         FormKeyDown(f.g, MapKey::PageUp);
       },
       {"keep"}},
      {"a trapdoor drops the party a level",
       [](Expedition& f) {
         // The party arrives twice, on (1, 2, 3) and then on (2, 2, 3), so two draws are scripted,
         // yet the move as a whole is kept once.
         f.Detail(1, 2, 3) = sdTrap;
         f.rnd.Expect(50, 1);  // onto the trapdoor
         f.rnd.Expect(50, 1);  // the square below
         FormKeyDown(f.g, MapKey::Right);
         EXPECT_EQ(f.g.PartyPosition, (Square{2, 2, 3}));
       },
       {"keep"}},
      {"an exchange closes",
       [](Expedition& f) {
         f.Meet({kind::Crown});  // a Crown on the square
         MeetSquare(f.g, {1, 2, 2});
       },
       {"keep"}},
      {"a fight is broken off, then the exchange closes",
       [](Expedition& f) {
         f.Meet({kind::Troll}, sdAware);
         f.FightCloses(mrCancel);
         // The fight is started from inside the exchange's own script, so it closes first and the
         // exchange after it. Each closing keeps the game once, which makes two entries.
         f.ui.Dialogs[DialogId::Exchange] = [&f] {
           exchange::FightBtnClick(f.g);
           return mrCancel;
         };
         MeetSquare(f.g, {1, 2, 2});
         EXPECT_EQ(f.Count("dialog: Fight"), 1);
       },
       {"keep", "keep"}},
      {"a saved game is restored",
       [](Expedition& f) { RestoreSavedGame(f.g, EncodeSavedGame(CaptureSavedGame(f.g))); },
       {"keep"}},
      {"File, Exit",
       [](Expedition& f) {
         Exit1Click(f.g);
         EXPECT_EQ(f.ui.quitCode, 0);
       },
       {"keep now"}},
      {"the desktop session ends the program",
       [](Expedition& f) {
         // With true the program quits with code 0; the last test passes false and finds quitCode
         // still at -1.
         SessionEnds(f.g, true);
         EXPECT_EQ(f.ui.quitCode, 0);
       },
       {"keep now"}},
  };
  for (const Case& c : cases) {
    Expedition f;
    c.act(f);
    EXPECT_EQ(Keeps(f.ui), c.keeps) << c.name;
    EXPECT_EQ(f.rnd.Remaining(), 0) << c.name;
    if (c.keeps.empty()) {
      EXPECT_FALSE(f.ui.Kept) << c.name;
      continue;
    }
    // What is kept is the game as it now stands.
    ASSERT_TRUE(f.ui.Kept) << c.name;
    // Decoding takes the catalogue of the same game. The fault is asserted first, with its reason,
    // because comparing the contents of a failed decode would say little about the cause.
    const DecodedGame kept = DecodeSavedGame(*f.ui.Kept, f.g.Catalogue);
    ASSERT_EQ(kept.Fault, SavedGameFault::None) << c.name << ": " << kept.Why;
    EXPECT_EQ(kept.Saved, CaptureSavedGame(f.g)) << c.name;
  }
}

TEST(KeptExpedition, NothingIsKeptWithoutAnExpeditionUnderWay) {
  // Three states count as no expedition: an empty party, an EndedSerial equal to the Serial of the
  // current game, and a party on level -1.
  const std::pair<const char*, std::function<void(Expedition&)>> cases[] = {
      {"the picker is open", [](Expedition& f) { f.g.Party.Clear(); }},
      {"the game has ended", [](Expedition& f) { f.g.EndedSerial = f.g.Serial; }},
      {"the party is home", [](Expedition& f) { f.g.PartyPosition.Level = -1; }},
  };
  for (const auto& [name, set] : cases) {
    Expedition f;
    f.LeftBefore();
    const Bytes left = *f.ui.Kept;
    set(f);
    // Both exits run on the same game. The quit code of 0 comes from this click, since a session
    // end with false does not set it.
    Exit1Click(f.g);
    SessionEnds(f.g, false);
    EXPECT_TRUE(Keeps(f.ui).empty()) << name;
    EXPECT_EQ(f.ui.Kept, left) << name << ": what a last run left stays kept";
    EXPECT_EQ(f.ui.quitCode, 0) << name;
  }
}

// Every way a game ends forgets its expedition as it ends, before "Play again?".
TEST(KeptExpedition, ForgottenWhenTheGameEnds) {
  const std::pair<const char*, std::function<void(Expedition&)>> cases[] = {
      {"exhaustion",
       [](Expedition& f) {
         f.g.Morale = 1;
         FormKeyDown(f.g, MapKey::Right);
       }},
      {"the party lost in a viper pit",
       [](Expedition& f) {
         f.Detail(1, 2, 2) = sdViperPit;
         f.rnd.Expect(3, 0);  // the Knight falls
         FormKeyDown(f.g, MapKey::Right);
       }},
      {"leaving the cave",
       [](Expedition& f) {
         // Level 0 is the top, so stairs up from it lead out of the cave instead of to another
         // square.
         f.Place(0, 2, 2);
         f.Flags(0, 2, 2) |= sfUp;
         // The loop has already queued the no for "Play again?". The question about leaving comes
         // before it, so its yes has to go in front of the queue.
         f.ui.Answers.push_front(true);  // sure to leave
         FormKeyDown(f.g, MapKey::PageUp);
       }},
      {"the Sorcerer spared",
       [](Expedition& f) {
         f.Meet({kind::Sorcerer});
         f.g.SorcererBeaten = 1;
         ExpeditionOver(f.g);
       }},
  };
  for (const auto& [name, end] : cases) {
    Expedition f;
    // Something has to be kept beforehand, or the check that nothing is left would pass without
    // any forgetting.
    f.ui.Kept = EncodeSavedGame(CaptureSavedGame(f.g));
    f.ui.Answers = {false};  // no next game
    end(f);
    EXPECT_TRUE(f.g.GameEnded()) << name;
    EXPECT_FALSE(f.ui.Kept) << name;
    EXPECT_LT(Where(f.ui, "forget"), Where(f.ui, "confirm: Play again?")) << name;
    EXPECT_EQ(f.rnd.Remaining(), 0) << name;
  }
}

// A real game on the shipped catalogue, its cave generated from a fixed seed.
struct FirstGame : testing::GameFixture {
  FirstGame() : GameFixture(std::make_unique<SeededRandom>(5)), g(*game) {
    LoadShippedCatalogue();
    BuildDeck(g);
    g.Prefs.Height = 5;
    g.Prefs.Width = 5;
  }
  // The picker sets out with a Dwarf, noting whether the expedition left is still kept.
  void PickerSetsOut() {
    ui.Dialogs[DialogId::PickParty] = [this] {
      keptWhilePicking = ui.Kept.has_value();
      AddMember(kind::Dwarf);
      return mrOk;
    };
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(ui.Log.begin(), ui.Log.end(), line));
  }
  Game& g;
  // Written by the picker's script at the moment it opens, because the state after NewGame cannot
  // show whether the old expedition was forgotten before or after the picking.
  bool keptWhilePicking = false;
};

TEST(KeptExpedition, ANewGameFromTheMenuForgetsTheOneAbandoned) {
  FirstGame f;
  f.PickerSetsOut();
  NewGame(f.g);
  f.ui.Kept = EncodeSavedGame(CaptureSavedGame(f.g));
  f.ui.Answers = {true};  // yes, abandon it
  NewGameMIClick(f.g);
  EXPECT_FALSE(f.keptWhilePicking) << "forgotten before the new party is picked";
  EXPECT_FALSE(f.ui.Kept);
  EXPECT_EQ(f.ini.ReadInteger("Average", "Games", 0), 1);
}

TEST(KeptExpedition, YesAtStartUpGoesOnWithItAsARestoreDoes) {
  testing::PlayedGame left(5, 5, 12);
  left.g.Morale = 200;
  const Bytes kept = left.Save();
  const SavedGame saved = DecodeSavedGame(kept, left.g.Catalogue).Saved;

  FirstGame f;  // no picker scripted: opening it would fail the test
  f.ui.Kept = kept;
  f.ui.Answers = {true};
  StartFirstGame(f.g);
  EXPECT_EQ(f.Count("confirm: Continue the expedition you left?"), 1);
  EXPECT_LT(Where(f.ui, "size"), Where(f.ui, "confirm: Continue the expedition you left?"))
      << "asked over the empty map of a new game";
  // The same cave, square and party; the restore's morale step costs nothing.
  EXPECT_EQ(CaptureSavedGame(f.g), saved);
  EXPECT_EQ(f.g.Morale, 200);
  // The first "morale" entry has to come after the restored game's score, so a gauge drawn earlier
  // for the empty new game would fail here.
  const std::size_t score = Where(f.ui, "score " + std::to_string(CurrentScore(f.g)));
  EXPECT_LT(score, Where(f.ui, "morale")) << "the score and the gauge of the restored game";
  EXPECT_EQ(f.ui.Log.back(), "keep");
  // Keeping the continued game again yields the same bytes, so a load and save without play
  // changes nothing.
  EXPECT_EQ(f.ui.Kept, kept);
}

TEST(KeptExpedition, NoAtStartUpPicksAPartyAndForgetsTheOneLeftOnceItSetsOut) {
  struct Case {
    const char* name;
    bool sets;       // the new party sets out; else the picker closes as the program ends
    bool keptAfter;  // the expedition left is still kept
  };
  const Case cases[] = {{"the new party sets out", true, false},
                        {"the program ends in the picker", false, true}};
  for (const Case& c : cases) {
    FirstGame f;
    f.PickerSetsOut();
    if (!c.sets) f.ui.Dialogs[DialogId::PickParty] = [] { return mrCancel; };
    testing::PlayedGame left;
    f.ui.Kept = left.Save();
    f.ui.Answers = {false};
    StartFirstGame(f.g);
    EXPECT_EQ(f.Count("dialog: PickParty"), 1) << c.name;
    EXPECT_EQ(f.ui.Kept.has_value(), c.keptAfter) << c.name;
    EXPECT_EQ(f.g.Party.Count(), c.sets ? 1 : 0) << c.name;
  }
  FirstGame f;
  f.PickerSetsOut();
  StartFirstGame(f.g);  // nothing left: no question
  EXPECT_EQ(f.Count("dialog: PickParty"), 1);
}

// A saved game restored from the picker is the expedition under way: nothing of a new game
// starts over it, and it is kept.
TEST(KeptExpedition, AGameRestoredFromThePickerIsKeptAndNoNewGameStarts) {
  testing::PlayedGame left;
  left.g.Morale = 300;
  const Bytes saved = left.Save();
  FirstGame f;
  // The restore happens while the picker is open, and mrOk is what the picker also returns for a
  // newly picked party, so NewGame has to tell the two apart by other means.
  f.ui.Dialogs[DialogId::PickParty] = [&] {
    RestoreSavedGame(f.g, saved);
    return mrOk;
  };
  NewGame(f.g);
  EXPECT_EQ(CaptureSavedGame(f.g), DecodeSavedGame(saved, f.g.Catalogue).Saved);
  EXPECT_EQ(f.ui.Kept, saved);
  // A forget at this point would throw away what the restore has just kept.
  EXPECT_EQ(f.Count("forget"), 0);
}

TEST(KeptExpedition, OneThatCannotBeReadIsToldSetAsideAndAPartyPicked) {
  struct Case {
    const char* name;
    Bytes bytes;  // empty: the file cannot be read at all
    bool asideFails;
    const char* told;
  };
  // Messages separate their lines with \r. This part is common to the cases, and told adds the
  // line that depends on whether setting aside worked.
  const std::string read = std::string("The expedition you left could not be read.\r") + kKeptPath;
  const Case cases[] = {
      {"a file that ends in the header",
       {4, 'O', 'V', '1', '0', 9},
       false,
       "\rIt is set aside as /home/player/expedition.cav.bad."},
      {"not a saved game",
       {'c', 'a', 'v', 'e'},
       false,
       "\rIt is set aside as /home/player/expedition.cav.bad."},
      {"a file that cannot be read",
       {},
       false,
       "\rIt is set aside as /home/player/expedition.cav.bad."},
      {"a file that cannot be renamed",
       {'c', 'a', 'v', 'e'},
       true,
       "\rIt could not be set aside and stays as it is."},
  };
  for (const Case& c : cases) {
    FirstGame f;
    f.PickerSetsOut();
    if (c.bytes.empty())
      f.ui.KeptUnreadable = true;
    else
      f.ui.Kept = c.bytes;
    f.ui.AsideFails = c.asideFails;
    StartFirstGame(f.g);  // no answer scripted: a question would fail the test
    EXPECT_EQ(f.ui.Messages, std::vector<std::string>{read + c.told}) << c.name;
    EXPECT_EQ(f.Count("error: " + read + c.told), 1) << c.name << ": with the error symbol";
    // The attempt is logged even where it fails, so this order holds for the failing rename too.
    EXPECT_LT(Where(f.ui, "aside"), Where(f.ui, "dialog: PickParty")) << c.name;
    if (!c.bytes.empty() && !c.asideFails) {
      EXPECT_EQ(f.ui.SetAside, c.bytes) << c.name;
    }
    EXPECT_EQ(f.g.Party.Count(), 1) << c.name;
  }
}

TEST(KeptExpedition, AFailureToKeepIsToldOnceAndTheGameGoesOn) {
  Expedition f;
  // The failure stays in force for the whole game: three attempts are made, at the way down, the
  // way up and the exit, but only one message is shown.
  f.ui.KeepFails = KeepFailure{kKeptPath, "No space left on device"};
  f.rnd.Expect(50, 1);
  FormKeyDown(f.g, MapKey::PageDown);
  f.rnd.Expect(50, 1);
  FormKeyDown(f.g, MapKey::PageUp);
  Exit1Click(f.g);
  EXPECT_EQ(Keeps(f.ui), (std::vector<std::string>{"keep", "keep", "keep now"}));
  EXPECT_EQ(f.ui.Messages,
            std::vector<std::string>{"The expedition in progress could not be kept.\r" +
                                     std::string(kKeptPath) + "\rNo space left on device"});
  EXPECT_EQ(f.g.PartyPosition, (Square{1, 2, 2}));

  Expedition quiet;  // the desktop session ends: nothing is shown
  quiet.ui.KeepFails = f.ui.KeepFails;
  SessionEnds(quiet.g, false);
  EXPECT_EQ(Keeps(quiet.ui), std::vector<std::string>{"keep now"});
  EXPECT_TRUE(quiet.ui.Messages.empty());
  EXPECT_EQ(quiet.ui.quitCode, -1);
}

}  // namespace
}  // namespace ombrevald
