// SPDX-License-Identifier: GPL-3.0-or-later
// However a game ends inside the exchange and fight dialogs, it ends once: one record,
// one ending shown, and nothing of the old encounter runs afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/cave/life_cycle.h"
#include "game/combat/fight.h"
#include "game/encounter/encounter.h"
#include "support/encounter_fixture.h"

namespace ombrevald {
namespace {

using testing::EncounterFixture;

constexpr const char* kDeath = "Your expedition ends in death.";
constexpr const char* kExhaustion =
    "Overcome by exhaustion, you are easy prey\rfor the ghouls who swarm over you.";

struct EndingCase {
  const char* name;
  int morale;
  bool partyFalls;
  const char* ending;  // the one ending shown
};

TEST(OneEnding, ARoundThatEndsTheGameRecordsItOnce) {
  const EndingCase cases[] = {
      {"death", 20, true, kDeath},
      {"exhaustion", 1, false, kExhaustion},
      {"death at the last point of morale", 1, true, kDeath},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(kind::Newt);  // a Newt against a Troll
    f.Meet({kind::Troll, kind::GoldCoins}, sdAware);
    f.g.Morale = static_cast<std::int16_t>(c.morale);
    // The Newt's column: 1 + 0 against 5 + 5, or 1 + 4 against 5 + 0 (equal rolls).
    f.rnd.Expect(6, c.partyFalls ? 0 : 4);
    f.rnd.Expect(6, c.partyFalls ? 5 : 0);
    f.ui.Dialogs[DialogId::Fight] = [&f] {
      fight::FightBtnClick(f.g);
      return f.ui.ClosedWith.count(DialogId::Fight) ? f.ui.ClosedWith[DialogId::Fight] : mrCancel;
    };
    f.ui.Answers = {false};  // no next game
    exchange::FightBtnClick(f.g);
    EXPECT_EQ(f.Recorded(), 1) << c.name;
    EXPECT_EQ(f.Count(std::string("message: ") + c.ending), 1) << c.name;
    EXPECT_EQ(f.Count(std::string("message: ") + kDeath) +
                  f.Count(std::string("message: ") + kExhaustion),
              1)
        << c.name << ": one ending shown";
    EXPECT_EQ(f.Count("confirm: Play again?"), 1) << c.name;
    EXPECT_EQ(f.rnd.Remaining(), 0) << c.name;
  }
}

// Slaying the Sorcerer is no triumph for a party that then falls in the same fight: the
// game ends in death or exhaustion, scored 0, with no high-score table.
TEST(OneEnding, APartyThatFallsAfterSlayingTheSorcererIsNotSentHome) {
  struct Case {
    const char* name;
    int morale;
    std::vector<int> troll;  // besides the Sorcerer, or nothing
    std::vector<int> draws;  // every Random(6) and lot of the fight, in order
    int rounds;
    const char* ending;
  };
  const Case cases[] = {
      // The Knight (4) against the Troll (5) and the Sorcerer (made 1) in one column: the
      // first round slays the Sorcerer by lot (4 + 5 against 6 + 0, line 1), the second the
      // Knight (4 + 0 against 5 + 5).
      {"death in a later round", 20, {kind::Troll}, {5, 0, 1, 0, 5}, 2, kDeath},
      // The Knight alone against the Sorcerer at the last point of morale.
      {"exhaustion in the same round", 1, {}, {5, 0}, 1, kExhaustion},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Type(kind::Sorcerer).Strength = 0;
    f.Type(kind::Sorcerer).Magic = 1;
    f.Member(kind::Knight);
    std::vector<int> pile = c.troll;
    pile.push_back(kind::Sorcerer);
    f.Meet(pile, sdAware);
    f.g.Morale = static_cast<std::int16_t>(c.morale);
    for (std::size_t i = 0; i < c.draws.size(); ++i)
      f.rnd.Expect(c.rounds == 2 && i == 2 ? 2 : 6, c.draws[i]);
    f.ui.Dialogs[DialogId::Fight] = [&f, rounds = c.rounds] {
      for (int r = 0; r < rounds && !f.ui.ClosedWith.count(DialogId::Fight); ++r)
        fight::FightBtnClick(f.g);
      return f.ui.ClosedWith.count(DialogId::Fight) ? f.ui.ClosedWith[DialogId::Fight] : mrCancel;
    };
    f.ui.Answers = {false};  // no next game
    exchange::FightBtnClick(f.g);
    EXPECT_EQ(f.rnd.Remaining(), 0) << c.name;
    EXPECT_EQ(f.Count(std::string("message: ") + c.ending), 1) << c.name;
    EXPECT_EQ(f.Recorded(), 1) << c.name;
    EXPECT_EQ(f.ini.ReadInteger("Average", "Total", -1), 0) << c.name << ": scored 0";
    EXPECT_EQ(f.Count("dialog: HighScores"), 0) << c.name;
    EXPECT_GE(f.g.PartyPosition.Level, 0) << c.name << ": not on the surface";
    EXPECT_EQ(f.Count("confirm: Play again?"), 1) << c.name;
  }
}

TEST(OneEnding, TheNextGameStartsCleanlyAndTheOldEncounterDoesNothingMore) {
  EncounterFixture f;
  f.Member(kind::Newt);
  f.Meet({kind::Troll, kind::GoldCoins}, sdAware);
  f.g.Morale = 1;
  f.rnd.Expect(6, 0);
  f.rnd.Expect(6, 5);
  f.ui.Dialogs[DialogId::Fight] = [&f] {
    fight::FightBtnClick(f.g);
    return f.ui.ClosedWith[DialogId::Fight];
  };
  // Yes to another game: a new game begins inside the old dialogs.
  f.ui.Answers = {true};
  std::uint32_t serial = f.g.Serial;
  f.ui.Dialogs[DialogId::PickParty] = [&f] {
    // The picker of the next game: a fresh party, squares as the new cave made them.
    f.Member(kind::Knight);
    return mrOk;
  };
  f.ui.Dialogs[DialogId::Exchange] = [] { return mrCancel; };
  f.g.Prefs.Height = 5;
  f.g.Prefs.Width = 5;
  // The next game's cave and first arrival: their draws are not what this test is about.
  f.rnd.Otherwise(0, 1);
  const auto logBefore = f.ui.Log.size();
  exchange::FightBtnClick(f.g);
  EXPECT_EQ(f.g.Serial, serial + 1);
  EXPECT_FALSE(f.g.GameEnded());
  EXPECT_EQ(f.Recorded(), 1);
  ASSERT_EQ(f.g.Party.Count(), 1);
  EXPECT_EQ(f.g.Party.Strings(0), "Knight");
  // After the new game's picker, nothing closes or asks again.
  const std::vector<std::string> after(f.ui.Log.begin() + static_cast<long>(logBefore),
                                       f.ui.Log.end());
  const auto picker = std::find(after.begin(), after.end(), "dialog: PickParty");
  ASSERT_NE(picker, after.end());
  for (auto it = picker; it != after.end(); ++it) {
    EXPECT_EQ(it->rfind("close: ", 0), std::string::npos) << *it;
    EXPECT_EQ(it->rfind("confirm: ", 0), std::string::npos) << *it;
    EXPECT_EQ(it->rfind("message: ", 0), std::string::npos) << *it;
  }
}

TEST(OneEnding, AGameEndsOnceHoweverManyDialogsReachItsEnd) {
  EncounterFixture f;
  f.Member(kind::Knight);
  f.Meet({kind::Sorcerer});
  f.ui.Answers = {false};
  // The game ends inside the fight (say, by exhaustion while the fight was hidden) with
  // the Sorcerer slain: nothing of the old encounter may ask or record anything more.
  f.ui.Dialogs[DialogId::Fight] = [&f] {
    f.g.SorcererBeaten = 1;
    PlayAgain(f.g);
    return mrCancel;
  };
  exchange::FightBtnClick(f.g);
  ExpeditionOver(f.g);
  PlayAgain(f.g);
  EXPECT_EQ(f.Recorded(), 1);
  EXPECT_EQ(f.Count("confirm: Play again?"), 1);
  EXPECT_EQ(f.g.ScoreBonus, 0) << "no question about the Sorcerer";
  EXPECT_EQ(f.Count("dialog: HighScores"), 0);
}

}  // namespace
}  // namespace ombrevald
