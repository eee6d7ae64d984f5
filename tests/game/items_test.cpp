// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/encounter/items.h"

#include <gtest/gtest.h>

#include "game/encounter/encounter.h"
#include "game/encounter/exchange.h"
#include "support/encounter_fixture.h"

namespace ombrevald {
namespace {

using testing::EncounterFixture;

TEST(Take, AMemberCarriesUpToItsCapacityExactly) {
  const struct {
    int weight;
    const char* name;          // in the party, "" for the type's own
    std::vector<int> carried;  // by the Knight, who carries 8
    const char* hint;
  } cases[] = {
      {3, "", {21, 16}, "Take"},  // 3 + 2 + 3
      {4, "", {21, 16}, "Too heavy: the Knight can carry 3 more."},
      {4, "Sir Robin", {21, 16}, "Too heavy: Sir Robin can carry 3 more."},
      {1, "", {0, 16, 16}, "Too heavy: the Knight can carry nothing more."},  // 4 + 2 + 2
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    TPartyMember* knight = f.Member(1, {}, c.name);
    for (int k : c.carried) GiveItem(&f.Type(k), *knight);
    f.Type(28).Capacity = static_cast<std::int16_t>(c.weight);
    f.Meet({28});
    EXPECT_EQ(f.g.Exchange.TakeSBEnabled, std::string(c.hint) == "Take") << c.hint;
    EXPECT_EQ(f.g.Exchange.TakeHint, c.hint);
  }
}

struct WatchedCase {
  int member;
  int object;
  std::uint8_t attitude;
  bool take;
  bool watched;
};

TEST(Take, UnderTheCreaturesNosesOnlyAThiefTakesBelongings) {
  const WatchedCase cases[] = {
      {1, 12, sdUnaware, false, false},   // a Knight takes nothing from a Troll's square
      {31, 12, sdUnaware, true, true},    // a Thief takes the treasure, watched
      {31, 28, sdUnaware, true, true},    // and bulky belongings too
      {31, 22, sdUnaware, false, false},  // never the chest
      {31, 0, sdUnaware, false, false},   // nor a statue
      {1, 12, sdMedusa, true, false},     // among statues anyone may take
      {31, 12, sdMedusa, true, false},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(c.member);
    f.Type(c.object).Capacity = 1;
    f.Meet({34, c.object}, c.attitude);
    exchange::dnTabSetClick(f.g, 1);
    EXPECT_EQ(f.g.Exchange.TakeSBEnabled, c.take) << c.member << " takes " << c.object;
    EXPECT_EQ(f.g.TheftWatched != 0, c.watched) << c.member << " takes " << c.object;
  }
}

TEST(Take, AnOrdinaryTakeGoesToTheSelectedMemberInItsPlace) {
  EncounterFixture f;
  f.Member(1);
  TPartyMember* ranger = f.Member(7, {12});
  f.Meet({28, 18});
  exchange::PartyListBClick(f.g, 1);
  exchange::TakeSBClick(f.g);  // the lance: a bulky thing goes last
  exchange::TakeSBClick(f.g);  // the jewels: small things go first
  EXPECT_EQ(f.ItemKinds(*ranger), (std::vector<int>{18, 12, 28}));
  EXPECT_EQ(f.g.Exchange.pmTabs,
            (std::vector<std::string>{"Ranger", "Jewels", "Gold Coins", "Dragon Lance"}));
  EXPECT_FALSE(f.g.Exchange.dnCardStackVisible);
}

TEST(Take, TheCrystalBallRepaintsTheMapAtOnce) {
  for (int kind : {29, 30}) {
    EncounterFixture f;
    f.Member(1);
    f.Meet({kind});
    const int before = f.Count("map");
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.Count("map") - before, kind == 30 ? 1 : 0) << "kind " << kind;
  }
}

struct ChestCase {
  int draw;
  int count;  // Random(4) + 1 for treasure
  int treasure;
  const char* message;
};

TEST(Take, TheChestHoldsNothingASpecterOrTreasure) {
  const ChestCase cases[] = {
      {0, 0, -1, "The Chest is empty."},          {1, 0, 17, "The Chest contains a Specter!"},
      {2, 1, 12, "The chest contains treasure!"}, {3, 4, 18, "The chest contains treasure!"},
      {4, 2, 24, "The chest contains treasure!"}, {5, 3, 24, "The chest contains treasure!"},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(1);
    f.Meet({22});
    f.FightCloses(mrCancel);
    f.rnd.Expect(6, c.draw);
    if (c.count > 0) f.rnd.Expect(4, c.count - 1);
    exchange::TakeSBClick(f.g);
    ASSERT_FALSE(f.ui.Messages.empty()) << "draw " << c.draw;
    EXPECT_EQ(f.ui.Messages.front(), c.message);
    std::vector<int> expected(static_cast<std::size_t>(c.count), c.treasure);
    if (c.draw == 1) {
      expected = {17};
      EXPECT_EQ(f.Count("dialog: Fight"), 1);
      EXPECT_EQ(f.g.Surprise, -1);
    }
    EXPECT_EQ(f.PileKinds(), expected) << "draw " << c.draw << ": the chest itself is gone";
    EXPECT_EQ(f.g.Exchange.dnTabs.size(), expected.size());
    EXPECT_EQ(f.rnd.Remaining(), 0);
  }
}

TEST(Take, OnlyTheFirstStatueTakenInAGameMayWake) {
  {
    EncounterFixture f;
    TPartyMember* m = f.Member(9);
    f.Type(0).Capacity = 1;
    f.Meet({0, 0});
    f.rnd.Expect(3, 2);  // it stays stone this time
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.ItemKinds(*m), (std::vector<int>{0}));
    EXPECT_EQ(f.g.StatueWoken, 1);
    exchange::TakeSBClick(f.g);  // no draw: any later statue is simply taken
    EXPECT_EQ(f.ItemKinds(*m), (std::vector<int>{0, 0}));
    EXPECT_EQ(f.rnd.DrawsMade(), 1);
  }
  {
    EncounterFixture f;
    f.Member(9);
    f.Meet({0});
    f.FightCloses(mrCancel);
    f.rnd.Expect(3, 1);
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.ui.Messages, (std::vector<std::string>{"The statue comes to life!"}));
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{27, 0})) << "the guardian stands first";
    EXPECT_EQ(f.Count("dialog: Fight"), 1);
    EXPECT_EQ(f.g.StatueWoken, 1);
  }
}

TEST(Take, ACaughtThiefIsJudgedOnTheEntrySelectedAfterTheTake) {
  for (int behind : {18, 22}) {
    EncounterFixture f;
    f.Member(31);
    f.Type(22).Capacity = 1;
    f.Meet({34, 12, behind});
    int surprise = 99;
    f.ui.Dialogs[DialogId::Fight] = [&] {
      surprise = f.g.Surprise;
      return mrCancel;
    };
    f.g.Surprise = 1;  // left over from an earlier fight
    exchange::dnTabSetClick(f.g, 1);
    if (behind == 18) f.rnd.Expect(6, 0);  // caught
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.Count("dialog: Fight"), behind == 18 ? 1 : 0) << "behind " << behind;
    if (behind == 18) {
      EXPECT_EQ(surprise, 0) << "neither side strikes first";
    }
    EXPECT_EQ(f.rnd.Remaining(), 0);
    EXPECT_EQ(f.rnd.DrawsMade(), behind == 18 ? 1 : 0) << "a chest watched nobody";
  }
}

TEST(Take, TheMagicLampReleasesACreatureOtherThanTheSorcerer) {
  EncounterFixture f;
  f.Member(1);
  f.Meet({12, 32}, sdUnaware);
  exchange::dnTabSetClick(f.g, 1);
  f.rnd.Expect(36, 12);  // gold: not a creature
  f.rnd.Expect(36, 13);  // the Sorcerer never comes out
  f.rnd.Expect(36, 34);
  exchange::TakeSBClick(f.g);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{34, 12})) << "sorted to the front";
  EXPECT_EQ(f.Attitude(), sdAware);
  EXPECT_EQ(f.g.Cornered, 1);
  EXPECT_EQ(f.g.ArrivalSide, 0);
  EXPECT_FALSE(f.g.Exchange.DoneBtnEnabled) << "greet or fight";
}

// After every action the message line shows the attitude of what is on the square now
// (hidden when no creature is left), unless the action said a line of its own.
TEST(MessageLine, ShowsWhatIsOnTheSquareAfterEveryAction) {
  {
    EncounterFixture f;  // the Talisman banishes the Specter; only the lamp is left
    f.Member(1, {26});
    f.Meet({17, 32}, sdHostile);
    ASSERT_EQ(f.g.Exchange.Message, "(Hostile)");
    exchange::pmTabSetClick(f.g, 1);
    exchange::UseBtnClick(f.g);
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{32}));
    EXPECT_FALSE(f.g.Exchange.MessageVisible) << f.g.Exchange.Message;
  }
  {
    EncounterFixture f;  // the lamp releases a Troll, who knows the party is here
    f.Member(1);
    f.Meet({32});
    ASSERT_FALSE(f.g.Exchange.MessageVisible);
    f.rnd.Expect(36, 34);
    exchange::TakeSBClick(f.g);
    EXPECT_TRUE(f.g.Exchange.MessageVisible);
    EXPECT_EQ(f.g.Exchange.Message, "(Aware)");
  }
  {
    EncounterFixture f;  // the statue's guardian comes and runs away from a giant
    f.Type(1).Strength = 30;
    f.Member(1);
    f.Meet({0});
    f.rnd.Expect(3, 0);  // the statue wakes
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.g.Exchange.Message, "Ran away.") << "the take's own line";
    EXPECT_TRUE(f.g.Exchange.MessageVisible);
    exchange::TakeSBClick(f.g);  // the statue that stayed behind
    EXPECT_TRUE(f.Here().Empty());
    EXPECT_FALSE(f.g.Exchange.MessageVisible) << f.g.Exchange.Message;
  }
  {
    EncounterFixture f;  // a fight that leaves a creature: Hostile, not what it was before
    f.Member(1);
    f.Meet({34}, sdAware);
    f.FightCloses(mrCancel);
    exchange::FightBtnClick(f.g);
    EXPECT_EQ(f.g.Exchange.Message, "(Hostile)");
  }
}

// The main window's score follows what the party carries at once, not only at Done.
TEST(Score, FollowsATakeAndADropAtOnce) {
  EncounterFixture f;
  f.Member(1);  // a Knight: 5 points
  f.Meet({12});
  exchange::TakeSBClick(f.g);
  ASSERT_FALSE(f.ui.Log.empty());
  EXPECT_EQ(f.ui.Log.back(), "score 15") << "the Gold Coins are worth 10";
  exchange::pmTabSetClick(f.g, 1);
  exchange::DropSBClick(f.g);
  EXPECT_EQ(f.ui.Log.back(), "score 5");
}

TEST(Drop, ATreasureOfTenPointsBuysATrollsGoodwill) {
  struct Case {
    int kind;
    int points;
    bool bought;
  } cases[] = {
      {12, 9, false},
      {12, 10, true},
      {16, 10, false},  // a Rune Book is no treasure to a Troll, whatever its worth
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Type(c.kind).Points = static_cast<std::int16_t>(c.points);
    TPartyMember* m = f.Member(1, {c.kind});
    f.Meet({34});
    f.g.Cornered = 1;
    exchange::pmTabSetClick(f.g, 1);
    exchange::DropSBClick(f.g);
    const ExchangeModel& x = f.g.Exchange;
    EXPECT_TRUE(m->Items.Empty());
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{34, c.kind}));
    EXPECT_EQ(x.dnTabs.back(), f.Type(c.kind).Name);
    EXPECT_EQ(x.pmTabs.size(), 1u);
    const std::string gift = f.Type(c.kind).Name + " worth " + std::to_string(c.points);
    EXPECT_EQ(f.Attitude(), c.bought ? sdAware : sdUnaware) << gift;
    EXPECT_EQ(f.g.Cornered, c.bought ? 0 : 1) << gift;
    EXPECT_EQ(f.g.ArrivalSide, c.bought ? 0 : sfWest) << gift;
    EXPECT_EQ(x.BackupBtnEnabled, !c.bought) << gift << ": bought past, no need to back out";
    EXPECT_EQ(x.DoneBtnEnabled, c.bought) << gift;
  }
}

TEST(Drop, ATrollTurnedToStoneTakesNoGift) {
  // Medusa's square keeps its attitude: one more would make it a trapdoor.
  for (std::uint8_t stone : {sdStoneMedusa, sdMedusa}) {
    EncounterFixture f;
    f.Member(1, {24});
    f.Meet({34}, stone);
    exchange::pmTabSetClick(f.g, 1);
    exchange::DropSBClick(f.g);
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{34, 24})) << "the Crown lies before the statue";
    EXPECT_EQ(f.Attitude(), stone);
    EXPECT_EQ(f.g.ArrivalSide, sfWest) << "nothing was bought";
  }
}

struct UseCase {
  const char* name;
  int artifact;
  int member;
  std::vector<int> pile;
  std::uint8_t attitude;
  bool enabled;
};

TEST(Use, EachArtifactIsOfferedOnlyWhereItWorks) {
  const UseCase cases[] = {
      {"elixir on a statue", 14, 1, {3}, sdMedusa, true},
      {"elixir on a live elf", 14, 1, {3}, sdUnaware, false},
      {"rune book read by a hermit", 16, 11, {3}, sdMedusa, true},
      {"rune book read by a knight", 16, 1, {3}, sdMedusa, false},
      {"carpet anywhere", 19, 1, {}, sdUnaware, true},
      {"potion for a newt", 20, 8, {}, sdUnaware, true},
      {"potion for a knight", 20, 1, {}, sdUnaware, false},
      {"wand on a troll", 25, 1, {34}, sdUnaware, true},
      {"wand on the sorcerer", 25, 1, {13}, sdUnaware, false},
      {"wand on a specter", 25, 1, {17}, sdUnaware, false},
      {"talisman on a specter", 26, 1, {17}, sdUnaware, true},
      {"talisman on a troll", 26, 1, {34}, sdUnaware, false},
      {"lance in a knight's hands", 28, 1, {15}, sdUnaware, true},
      {"lance in a frog's", 28, 5, {15}, sdUnaware, false},
      {"horn anywhere", 33, 1, {}, sdUnaware, true},
      {"gold is no artifact", 12, 1, {34}, sdUnaware, false},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(c.member, {c.artifact});
    f.Meet(c.pile, c.attitude);
    exchange::pmTabSetClick(f.g, 1);
    EXPECT_EQ(f.g.Exchange.UseBtnEnabled, c.enabled) << c.name;
  }
}

TEST(Use, TheElixirFreesTheSelectedStatueForGoodUnderItsOwnName) {
  EncounterFixture f;
  f.Member(1, {14});
  f.Meet({3, 9}, sdMedusa);
  f.Here().SetString(1, "Gimli");  // a member Medusa turned to stone
  f.g.Exchange.dnTabs[1] = "Gimli";
  exchange::dnTabSetClick(f.g, 1);
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  ASSERT_EQ(f.g.Party.Count(), 2);
  EXPECT_EQ(f.g.Party.Strings(1), "Gimli");
  EXPECT_EQ(f.g.Party.Objects(1)->Loyalty, kLoyal);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{3})) << "the elixir is used up";
  EXPECT_TRUE(f.g.Party.Objects(0)->Items.Empty());
}

TEST(Use, TheRuneBookInAHermitsHandsFreesEveryStatueAndIsKept) {
  EncounterFixture f;
  TPartyMember* hermit = f.Member(11, {16});
  f.Meet({3, 9, 12}, sdMedusa);
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  ASSERT_EQ(f.g.Party.Count(), 3);
  EXPECT_EQ(f.g.Party.Objects(2)->Loyalty, kLoyal);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{12}));
  EXPECT_EQ(f.ItemKinds(*hermit), (std::vector<int>{16}));
}

TEST(Use, TheFlyingCarpetStaysBehindAndTheDialogClosesForTheEscape) {
  EncounterFixture f;
  TPartyMember* m = f.Member(3, {19});
  f.Meet({34});
  exchange::pmTabSetClick(f.g, 1);
  EXPECT_EQ(f.g.Exchange.EscapeUser, m);
  exchange::UseBtnClick(f.g);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{34, 19}));
  EXPECT_EQ(f.Count("close: Exchange 5"), 1);
}

TEST(Use, ThePotionChangesTheTypeAndKeepsANameThePlayerGave) {
  struct Case {
    int kind;
    const char* name;
    const char* after;
  } cases[] = {{8, "Newt", "Frog"}, {5, "Frog", "Knight"}, {6, "Snowy", "Snowy"}};
  for (const auto& c : cases) {
    EncounterFixture f;
    TPartyMember* m = f.Member(c.kind, {20, 12}, c.name);
    f.Meet({});
    exchange::pmTabSetClick(f.g, 2);
    exchange::UseBtnClick(f.g);
    EXPECT_EQ(f.g.Party.Strings(0), c.after);
    EXPECT_EQ(f.ItemKinds(*m), (std::vector<int>{12})) << "used up";
    EXPECT_EQ(f.g.Exchange.pmTabIndex, 0);
    EXPECT_EQ(f.g.Exchange.pmTabs.front(), m->Critter->Name);
    EXPECT_TRUE(f.Here().Empty());
  }
  EncounterFixture f;
  TPartyMember* cat = f.Member(6, {20});
  f.Meet({});
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  EXPECT_EQ(cat->Critter->Name, "Witch");
}

TEST(Use, BanishingRemovesTheSelectedCreature) {
  struct Case {
    int artifact;
    int creature;
    bool kept;
  } cases[] = {{25, 34, false}, {26, 17, true}, {28, 15, true}};
  for (const auto& c : cases) {
    EncounterFixture f;
    TPartyMember* m = f.Member(1, {c.artifact});
    f.Meet({34, c.creature});
    exchange::dnTabSetClick(f.g, 1);
    exchange::pmTabSetClick(f.g, 1);
    exchange::UseBtnClick(f.g);
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{34})) << c.artifact;
    EXPECT_EQ(m->Items.Count(), c.kept ? 1 : 0) << c.artifact;
  }
}

TEST(Use, TheHornOpensEverySideOfTheSquare) {
  EncounterFixture f;
  f.Member(1, {33});
  f.Meet({34});
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  EXPECT_EQ(f.Flags(1, 2, 2) & sfSides, sfSides);
  EXPECT_EQ(f.Flags(1, 1, 2) & sfSouth, sfSouth);
  EXPECT_EQ(f.Count("close: Exchange 2"), 1);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{34})) << "used up";
}

}  // namespace
}  // namespace ombrevald
