// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/encounter/encounter.h"

#include <gtest/gtest.h>

#include "game/cave/movement.h"
#include "game/encounter/exchange.h"
#include "support/encounter_fixture.h"

namespace ombrevald {
namespace {

using testing::EncounterFixture;

// These tests play encounters through the exchange's button handlers, MeetSquare and a click on
// the map, with scripted draws and dialogs in place of chance and the player. A test places
// members and a pile, queues each expected draw as a range and a result, in the order the game
// will ask for them, and then calls the handler. One call runs the whole step, nested dialogs
// included, so draws, answers and dialog closures have to be ready beforehand. The results are
// read from the party, the pile, the square's attitude, the exchange model and the log of what was
// shown.
enum class Outcome { Attack, Join, Neutral };

// The roll is compared after adding charisma - 2, except that 1 and 12 stay as drawn.
struct GreetCase {
  int roll;  // as drawn, 1..12
  int charisma;
  // An adjusted roll at or below this attacks: 4 against 4 does, 5 against 4 does not.
  int hostile;
  // The adjusted roll must be above this to join: 14 against 12 joins, 12 against 12 does not.
  int join;
  Outcome expected;
};

TEST(Greeting, CharismaShiftsEveryRollButOneAndTwelve) {
  const GreetCase cases[] = {
      {12, 5, 4, 12, Outcome::Neutral},  // 12 stands: no join at 12
      {11, 5, 4, 12, Outcome::Join},     // 11 + 5 - 2 = 14
      {1, 5, 1, 12, Outcome::Attack},    // 1 stands: attack at 1
      {2, 5, 4, 12, Outcome::Neutral},   // 2 + 3 = 5
      {2, 1, 0, 12, Outcome::Neutral},   // 2 - 1 = 1: a limit of 0 never attacks
      {12, 1, 4, 99, Outcome::Neutral},  // a limit of 99 never joins
      {5, 1, 4, 12, Outcome::Attack},    // 5 - 1 = 4: at the limit it attacks
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Type(kind::Knight).Charisma = static_cast<std::uint8_t>(c.charisma);
    f.Type(kind::Troll).HostileLimit = static_cast<std::uint8_t>(c.hostile);
    f.Type(kind::Troll).JoinLimit = static_cast<std::uint8_t>(c.join);
    f.Member(kind::Knight);
    f.Meet({kind::Troll});
    // Set beforehand so that the check below can see the greeting clear it.
    f.g.Cornered = 1;
    // The scripted fight kills nobody, so after an attack the Troll is still there to be hostile.
    f.FightCloses(mrCancel);
    // The draw counts from 0, so a roll of 12 is queued as 11.
    f.rnd.Expect(12, c.roll - 1);
    exchange::GreetBtnClick(f.g);
    // The outcome is told from its traces: a fight dialog in the log, a second member in the
    // party, or neither of them.
    const Outcome got = f.Count("dialog: Fight") == 1 ? Outcome::Attack
                        : f.g.Party.Count() == 2      ? Outcome::Join
                                                      : Outcome::Neutral;
    EXPECT_EQ(got, c.expected) << "roll " << c.roll << " charisma " << c.charisma;
    EXPECT_EQ(f.g.Cornered, 0) << "whatever the answer, the party is no longer cornered";
    if (got == Outcome::Attack) {
      EXPECT_EQ(f.g.Surprise, -1) << "the denizens strike first";
      EXPECT_EQ(f.Attitude(), sdHostile) << "creatures remain after the fight";
    } else {
      EXPECT_EQ(f.g.Morale, 349) << "a greeting that does not attack costs a point";
    }
    if (got == Outcome::Neutral) {
      EXPECT_TRUE(f.g.Exchange.DoneBtnEnabled) << "after a reply even a cornered party may go";
    }
  }
}

// The same greeting is repeated three times, and the attitude kept on the square carries the count
// from one to the next. Only after the third is the pile compared: the creatures, Gold Coins and
// Jewels are gone, while the Statue, Chest and Magic Lamp stay.
TEST(Greeting, NeutralRepliesGrowColderAndTheThirdSendsAllButTheFixturesAway) {
  EncounterFixture f;
  f.Type(kind::Troll).HostileLimit = 0;
  f.Type(kind::Troll).JoinLimit = 99;
  f.Member(kind::Knight);
  f.Meet({kind::Troll, kind::Dragon, kind::Sorcerer, kind::GoldCoins, kind::Statue, kind::Chest,
          kind::MagicLamp, kind::Jewels});
  EXPECT_TRUE(f.g.Exchange.BackupBtnEnabled);
  const char* replies[] = {"\"Go in peace.\"", "\"Not interested.\"", "\"Goodbye.\""};
  for (const char* reply : replies) {
    f.rnd.Expect(12, 6);  // neither limit can be reached
    exchange::GreetBtnClick(f.g);
    EXPECT_EQ(f.g.Exchange.Message, reply);
    EXPECT_EQ(f.g.ArrivalSide, 0) << "no way back once they have answered";
    EXPECT_FALSE(f.g.Exchange.BackupBtnEnabled);
  }
  // Every creature leaves, the Sorcerer too, and loose treasure with them.
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::Statue, kind::Chest, kind::MagicLamp}));
  EXPECT_EQ(f.g.Exchange.dnTabs, (std::vector<std::string>{"Statue", "Chest", "Magic Lamp"}));
  EXPECT_TRUE(f.g.Exchange.DoneBtnEnabled);
  // The attitude left after the last reply is 4, for which the caption test below expects an empty
  // caption.
  EXPECT_EQ(f.Attitude(), 4);
}

TEST(Greeting, OfTwoThievesOnlyTheFrontOneStealsAndOnlyOneThing) {
  EncounterFixture f;
  f.Type(kind::Thief).HostileLimit = 0;
  f.Type(kind::Thief).JoinLimit = 99;
  TPartyMember* leader =
      f.Member(kind::Knight,
               {kind::GoldCoins, kind::Jewels, kind::Crown});  // carried: Crown, Jewels, Gold Coins
  // Starting at sdWary makes the very first greeting the one that sends them away, where the test
  // above needs three.
  f.Meet({kind::Thief, kind::Thief, kind::GoldCoins}, sdWary);
  f.rnd.Expect(12, 5);
  f.rnd.Expect(3, 0);  // the rear thief's choice is overruled
  // The range is the number of things carried and the result counts from the Crown at 0, so 2 is
  // the Gold Coins.
  f.rnd.Expect(3, 2);  // by the front thief's: the Gold Coins
  exchange::GreetBtnClick(f.g);
  EXPECT_EQ(f.ItemKinds(*leader), (std::vector<int>{kind::Crown, kind::Jewels}));
  EXPECT_EQ(f.ui.Messages, (std::vector<std::string>{"Thief stole your Gold Coins!"}));
  EXPECT_TRUE(f.Here().Empty()) << "the loot leaves the game with the thieves";
  EXPECT_EQ(f.g.Exchange.pmTabs, (std::vector<std::string>{"Knight", "Crown", "Jewels"}));
  // Both thieves' draws were used up although only one thing was stolen.
  EXPECT_EQ(f.rnd.Remaining(), 0);
}

// A member selected in the exchange deserts in the morale step of a greeting that ends in
// departure: the party tabs are the Leader's by the time the thief robs him.
TEST(Greeting, TheTabsFollowTheSelectionWhenASelectedMemberDeserts) {
  EncounterFixture f;
  f.Member(kind::Knight,
           {kind::GoldCoins, kind::Jewels, kind::Crown});  // carried: Crown, Jewels, Gold Coins
  // As a recruit the Elf may desert; a member the party started with would not serve this test.
  f.Member(kind::Elf)->Loyalty = kJoined;
  f.Meet({kind::Thief}, sdWary);
  // Selecting entry 1 puts the Elf's tabs on the party side, so there is something out of date to
  // replace once he is gone.
  exchange::PartyListBClick(f.g, 1);
  ASSERT_EQ(f.g.Exchange.pmTabs, (std::vector<std::string>{"Elf"}));
  f.g.Morale = 100;     // 99 after the greeting's point: below half of 350
  f.rnd.Expect(12, 5);  // 6 - 1: neither attack nor join
  f.rnd.Expect(99, 0);  // the Elf deserts
  f.rnd.Expect(3, 2);   // the thief takes the Gold Coins
  // The queued draws give the order inside this one call: the greeting's roll, then the desertion,
  // then the theft. If the tabs were not rebuilt after the desertion, they would still name the
  // Elf.
  exchange::GreetBtnClick(f.g);
  EXPECT_EQ(f.ui.Messages,
            (std::vector<std::string>{"Elf deserts!", "Thief stole your Gold Coins!"}));
  EXPECT_EQ(f.g.PartySelected, 0);
  EXPECT_EQ(f.g.Exchange.pmTabs, (std::vector<std::string>{"Knight", "Crown", "Jewels"}));
  EXPECT_EQ(f.rnd.Remaining(), 0);
}

TEST(Greeting, AThiefLeavesEmptyHandedFromALeaderWhoCarriesNothing) {
  EncounterFixture f;
  f.Type(kind::Thief).HostileLimit = 0;
  f.Type(kind::Thief).JoinLimit = 99;
  f.Member(kind::Knight);
  f.Member(kind::Elf, {kind::GoldCoins});  // only the Leader is robbed
  f.Meet({kind::Thief}, sdWary);
  f.rnd.Expect(12, 5);
  exchange::GreetBtnClick(f.g);
  // The theft draws over the number of things carried. With nothing carried that would be a range
  // of 0, so the draw is left out and the greeting's roll is the only one.
  EXPECT_EQ(f.rnd.DrawsMade(), 1) << "no draw for the theft";
  EXPECT_TRUE(f.ui.Messages.empty());
  EXPECT_TRUE(f.Here().Empty());
}

TEST(Greeting, JoiningStopsAtTheFirstObject) {
  EncounterFixture f;
  f.Type(kind::Elf).HostileLimit = 0;
  f.Type(kind::Elf).JoinLimit = 0;
  f.Member(kind::Knight);
  // The order of the pile decides who joins: the Elf and the Dwarf stand before the Gold Coins,
  // while the Ranger behind them stays although he is a creature.
  f.Meet({kind::Elf, kind::Dwarf, kind::GoldCoins, kind::Ranger});
  // A draw of 0 is a roll of 1, which stands whatever the charisma, and 1 is above 0.
  f.rnd.Expect(12, 0);  // the lowest roll still passes a JoinLimit of 0
  exchange::GreetBtnClick(f.g);
  ASSERT_EQ(f.g.Party.Count(), 3);
  EXPECT_EQ(f.g.Party.Strings(1), "Elf");
  EXPECT_EQ(f.g.Party.Strings(2), "Dwarf");
  EXPECT_EQ(f.g.Party.Objects(2)->Loyalty, kJoined) << "recruits may desert";
  EXPECT_TRUE(f.g.Party.Objects(1)->Items.Empty());
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::GoldCoins, kind::Ranger}));
  EXPECT_EQ(f.g.Exchange.dnTabs, (std::vector<std::string>{"Gold Coins", "Ranger"}));
  EXPECT_EQ(f.g.Exchange.Message, "\"Let's join forces.\"");
}

TEST(Greeting, StatuesAreSilentAndNothingChanges) {
  EncounterFixture f;
  f.Member(kind::Knight);
  f.Meet({kind::Elf}, sdMedusa);
  // An ordinary greeting clears this, so finding it still 1 shows that the handler stopped before
  // doing so.
  f.g.Cornered = 1;
  exchange::GreetBtnClick(f.g);
  EXPECT_EQ(f.ui.Messages.size(), 1u);
  EXPECT_EQ(f.Attitude(), sdMedusa);
  EXPECT_EQ(f.g.Cornered, 1);
  EXPECT_EQ(f.rnd.DrawsMade(), 0);
  EXPECT_EQ(f.g.Morale, 350);
}

TEST(Greeting, ExhaustionEndsTheGreetingBeforeAnyReply) {
  EncounterFixture f;
  f.Type(kind::Elf).HostileLimit = 0;
  f.Type(kind::Elf).JoinLimit = 0;
  f.Member(kind::Knight);
  f.Meet({kind::Elf});
  // The greeting costs one point, which takes morale from 1 to 0 and ends the game within the
  // call.
  f.g.Morale = 1;
  f.ui.Answers = {false};  // no next game
  // A roll that joins, but for the exhaustion.
  f.rnd.Expect(12, 11);
  exchange::GreetBtnClick(f.g);
  EXPECT_EQ(f.Recorded(), 1);
  EXPECT_NE(f.g.Exchange.Message, "\"Let's join forces.\"");
  EXPECT_EQ(f.Here().Count(), 1) << "nobody joined";
  // Refusing the next game quits with code 0.
  EXPECT_EQ(f.ui.quitCode, 0);
}

TEST(Attack, StrikesFirstOnlyAtUnawareDenizensAndLeavesThemHostile) {
  for (std::uint8_t attitude : {sdUnaware, sdAware}) {
    EncounterFixture f;
    f.Member(kind::Knight);
    f.Meet({kind::Troll}, attitude);
    f.g.Cornered = 1;
    // Neither expected value is 99, so a fight dialog that never opened would fail the check.
    int surprise = 99;
    // Surprise is read while the dialog is open, because that is when the fight uses it.
    f.ui.Dialogs[DialogId::Fight] = [&] {
      surprise = f.g.Surprise;
      return mrCancel;
    };
    exchange::FightBtnClick(f.g);
    EXPECT_EQ(surprise, attitude == sdUnaware ? 1 : 0);
    EXPECT_EQ(f.g.Cornered, 0);
    EXPECT_EQ(f.Attitude(), sdHostile);
    EXPECT_FALSE(f.g.Exchange.GreetBtnEnabled) << "hostile denizens are not greeted";
  }
}

TEST(Attack, AFightThatLeavesNoCreatureMakesTheSquareUnaware) {
  EncounterFixture f;
  f.Member(kind::Knight);
  f.Meet({kind::Troll, kind::GoldCoins}, sdAware);
  // The Troll is first in the pile, so deleting entry 0 leaves only the Gold Coins. With no
  // creature left the attitude goes from sdAware back to sdUnaware, not to sdHostile.
  f.ui.Dialogs[DialogId::Fight] = [&] {
    f.Here().Delete(0);  // the Troll falls
    return mrCancel;
  };
  exchange::FightBtnClick(f.g);
  EXPECT_EQ(f.Attitude(), sdUnaware);
  EXPECT_EQ(f.g.Exchange.dnTabs, (std::vector<std::string>{"Gold Coins"}));
  EXPECT_TRUE(f.g.Exchange.DoneBtnEnabled);
}

// The fight slays the Sorcerer; the question follows.
void BeatTheSorcerer(EncounterFixture& f) {
  // The question about mercy is asked inside FightBtnClick, so the caller must set its answers
  // before calling this.
  f.Member(kind::Knight);
  f.Meet({kind::Sorcerer, kind::RuneBook, kind::Crown, kind::Chest});
  // The closure does what a won fight would leave behind: the Sorcerer is off the pile and
  // SorcererBeaten is set for the exchange to find when the dialog returns.
  f.ui.Dialogs[DialogId::Fight] = [&f] {
    f.Here().Delete(0);
    f.g.SorcererBeaten = 1;
    return mrCancel;
  };
  exchange::FightBtnClick(f.g);
}

TEST(Sorcerer, RefusedMercyGivesFiftyPointsAndTheEncounterGoesOn) {
  EncounterFixture f;
  f.ui.Answers = {false};
  BeatTheSorcerer(f);
  EXPECT_EQ(f.g.ScoreBonus, 50);
  EXPECT_EQ(f.g.LairPosition.Level, -1);
  // The flag is cleared once the question is answered, so a later fight does not raise it again.
  EXPECT_EQ(f.g.SorcererBeaten, 0);
  EXPECT_EQ(f.Recorded(), 0);
  EXPECT_EQ(f.Count("close: Exchange 1"), 0);
}

TEST(Sorcerer, SparedHeSendsThePartyHomeWithHisTreasureAndTheGameEndsOnce) {
  EncounterFixture f;
  // The answers are taken in order: the first to the question of mercy, the second to "Play
  // again?".
  f.ui.Answers = {true, false};  // spare him; no next game
  f.ui.Dialogs[DialogId::HighScores] = [] { return mrOk; };
  BeatTheSorcerer(f);
  const TPartyMember& leader = *f.g.Party.Objects(0);
  EXPECT_EQ(f.ItemKinds(leader), (std::vector<int>{kind::Crown, kind::RuneBook}))
      << "belongings only, no chest";
  EXPECT_EQ(f.g.PartyPosition.Level, -1) << "on the surface";
  EXPECT_EQ(f.g.Morale, 350);
  EXPECT_EQ(f.Count("dialog: HighScores"), 1);
  EXPECT_EQ(f.Recorded(), 1);
  // One game has been recorded, so the total is that game's score alone: 40.
  EXPECT_EQ(f.ini.ReadInteger("Average", "Total", 0), 5 + 5 + 30);
  EXPECT_EQ(f.Count("confirm: Play again?"), 1);
}

struct WithdrawCase {
  std::uint8_t cameFrom;
  Square back;
  std::uint8_t arrival;  // the side of the square stepped back onto that faces the one left
};

// Each case closes the exchange with mrWithdraw and lets MeetSquare make the step. Coming in from
// the north leads from row 2 back to row 1, where the party then stands with its arrival side to
// the south.
TEST(MeetSquare, WithdrawStepsBackTheWayThePartyCame) {
  const WithdrawCase cases[] = {
      {sfNorth, {1, 1, 2}, sfSouth},
      {sfSouth, {1, 3, 2}, sfNorth},
      {sfEast, {1, 2, 3}, sfWest},
      {sfWest, {1, 2, 1}, sfEast},
      {0, {1, 2, 2}, 0},  // no way back: the party stays
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(kind::Knight);
    f.Meet({kind::Troll});
    f.g.ArrivalSide = c.cameFrom;
    if (c.cameFrom != 0) {
      // The passage has to be open on that side, or the step back could not be made. With no side
      // to return to there is no step, so no ghoul draw is queued either.
      f.Open(1, 2, 2, c.cameFrom);
      f.rnd.Expect(50, 1);  // no ghouls on the way back
    }
    f.ui.Dialogs[DialogId::Exchange] = [] { return mrWithdraw; };
    MeetSquare(f.g, {1, 2, 2});
    // A std::uint8_t would print as a character in the failure message, so it is copied to an int.
    const int side = c.cameFrom;
    EXPECT_EQ(f.g.PartyPosition, c.back) << "came in from side " << side;
    EXPECT_EQ(f.g.ArrivalSide, c.arrival) << "came in from side " << side;
    EXPECT_EQ(f.g.Morale, c.cameFrom != 0 ? 347 : 350)
        << "an ordinary move onto a square never seen";
    EXPECT_EQ(f.rnd.Remaining(), 0);
  }
}

struct EscapeCase {
  int magic;  // of the user
  int level;  // where the party stands
  // In order: whether the carpet flies true, then the level, row and column of a random landing. A
  // true flight needs no more than the first, and a strong magician not even that.
  std::vector<int> draws;
  Square landing;
};

TEST(MeetSquare, TheFlyingCarpetTakesThePartyUpOrDropsItAnywhere) {
  const EscapeCase cases[] = {
      {5, 1, {}, {0, 2, 2}},            // a strong magician flies true
      {4, 1, {3}, {0, 2, 2}},           // Random(4) = 3: straight up
      {2, 1, {0, 1, 3, 0}, {1, 3, 0}},  // Random(2) = 0: level 0 + 1, row 3, column 0
      {0, 1, {0, 0, 1, 2}, {0, 1, 2}},  // no magic: always at random
      {2, 0, {}, {0, 2, 2}},            // on the top level the way out is offered, refused here
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Type(kind::Elf).Magic = static_cast<std::uint8_t>(c.magic);
    TPartyMember* user = f.Member(kind::Elf);
    f.Meet({kind::Troll});
    f.Place(c.level, 2, 2);
    // The closure plays the part of using the carpet: it names the user, whose magic decides the
    // flight, and closes the exchange with mrEscape.
    f.ui.Dialogs[DialogId::Exchange] = [&] {
      f.g.Exchange.EscapeUser = user;
      return mrEscape;
    };
    if (c.level == 0) f.ui.Answers = {false};
    // A user with magic 0 draws over a range of 1, which can only give 0, the result that means a
    // random landing. The other ranges give a level of 0 or 1 and a row and column of 0 to 3.
    const int ranges[] = {c.magic > 1 ? c.magic : 1, 2, 4, 4};
    for (std::size_t i = 0; i < c.draws.size(); ++i) f.rnd.Expect(ranges[i], c.draws[i]);
    if (c.level > 0) f.rnd.Expect(50, 1);  // the landing's ghouls stay away
    MeetSquare(f.g, SquareAt(c.level, 2, 2));
    EXPECT_EQ(f.g.PartyPosition, c.landing) << "magic " << c.magic << " level " << c.level;
    EXPECT_EQ(f.Count("confirm: Sure you want to leave the Cave?"), c.level == 0 ? 1 : 0)
        << "magic " << c.magic << " level " << c.level;
    // The party counts as cornered after the carpet, even when it refused to leave the Cave and
    // stayed where it was.
    EXPECT_EQ(f.g.Cornered, 1);
    EXPECT_EQ(f.rnd.Remaining(), 0);
  }
}

TEST(Attitude, ItsCaptionShowsWhileCreaturesAreThere) {
  struct Case {
    std::uint8_t attitude;
    std::vector<int> pile;
    bool shown;
    const char* caption;
  };
  const Case cases[] = {
      {sdHostile, {kind::Troll}, true, "(Hostile)"},
      {sdUnaware, {kind::Troll}, true, "(Unaware)"},
      {sdAware, {kind::Troll}, true, "(Aware)"},
      {sdWary, {kind::Troll}, true, "(Wary)"},
      {4, {kind::Troll}, true, ""},
      {sdStoneMedusa, {kind::Elf}, true, "(Stone)"},
      {sdMedusa, {kind::Elf}, true, "(Stone)"},
      {sdTrap, {kind::Troll}, true, ""},
      {sdWary, {kind::GoldCoins, kind::Chest}, false, ""},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(kind::Knight);
    f.Meet(c.pile, c.attitude);
    const int attitude = c.attitude;
    EXPECT_EQ(f.g.Exchange.MessageVisible, c.shown) << "attitude " << attitude;
    // A hidden caption is not compared, since its text is never seen.
    if (c.shown) {
      EXPECT_EQ(f.g.Exchange.Message, c.caption) << "attitude " << attitude;
    }
  }
}

TEST(MeetSquare, LookingFromAfarOffersOnlyDone) {
  EncounterFixture f;
  f.Member(kind::Knight);
  f.Meet({kind::Troll});
  // A second Troll is placed away from the party, which stands at {1, 2, 2}, and its square is
  // marked explored so that it can be looked at.
  f.g.Map.EnsurePile(1, 0, 0).Add("Troll", &f.Type(kind::Troll));
  f.Flags(1, 0, 0) |= sfExplored;
  ExchangeModel seen;
  f.ui.Dialogs[DialogId::Exchange] = [&] {
    // The model is copied while the dialog is open, since closing the exchange may change it.
    seen = f.g.Exchange;
    return mrCancel;
  };
  MapGridMouseDown(f.g, MouseButton::Right, 0, 0, 10, 10);
  EXPECT_FALSE(seen.pmCardStackVisible);
  EXPECT_TRUE(seen.dnCardStackVisible);
  EXPECT_FALSE(seen.FightBtnEnabled || seen.GreetBtnEnabled || seen.BackupBtnEnabled ||
               seen.TakeSBEnabled);
  EXPECT_TRUE(seen.DoneBtnEnabled);
  EXPECT_EQ(f.g.PartyPosition, (Square{1, 2, 2}));
}

}  // namespace
}  // namespace ombrevald
