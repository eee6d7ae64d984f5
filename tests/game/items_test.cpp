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
      {3, "", {kCharmedMail, kRuneBook}, "Take"},  // 3 + 2 + 3
      {4, "", {kCharmedMail, kRuneBook}, "Too heavy: the Knight can carry 3 more."},
      {4, "Sir Robin", {kCharmedMail, kRuneBook}, "Too heavy: Sir Robin can carry 3 more."},
      {1,
       "",
       {kStatue, kRuneBook, kRuneBook},
       "Too heavy: the Knight can carry nothing more."},  // 4 + 2 + 2
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    TPartyMember* knight = f.Member(kKnight, {}, c.name);
    for (int k : c.carried) GiveItem(&f.Type(k), *knight);
    f.Type(kDragonLance).Capacity = static_cast<std::int16_t>(c.weight);
    f.Meet({kDragonLance});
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
      // A Knight takes nothing from a Troll's square.
      {kKnight, kGoldCoins, sdUnaware, false, false},
      {kThief, kGoldCoins, sdUnaware, true, true},    // a Thief takes the treasure, watched
      {kThief, kDragonLance, sdUnaware, true, true},  // and bulky belongings too
      {kThief, kChest, sdUnaware, false, false},      // never the chest
      {kThief, kStatue, sdUnaware, false, false},     // nor a statue
      {kKnight, kGoldCoins, sdMedusa, true, false},   // among statues anyone may take
      {kThief, kGoldCoins, sdMedusa, true, false},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(c.member);
    f.Type(c.object).Capacity = 1;
    f.Meet({kTroll, c.object}, c.attitude);
    exchange::dnTabSetClick(f.g, 1);
    EXPECT_EQ(f.g.Exchange.TakeSBEnabled, c.take) << c.member << " takes " << c.object;
    EXPECT_EQ(f.g.TheftWatched != 0, c.watched) << c.member << " takes " << c.object;
  }
}

TEST(Take, AnOrdinaryTakeGoesToTheSelectedMemberInItsPlace) {
  EncounterFixture f;
  f.Member(kKnight);
  TPartyMember* ranger = f.Member(kRanger, {kGoldCoins});
  f.Meet({kDragonLance, kJewels});
  exchange::PartyListBClick(f.g, 1);
  exchange::TakeSBClick(f.g);  // the lance: a bulky thing goes last
  exchange::TakeSBClick(f.g);  // the jewels: small things go first
  EXPECT_EQ(f.ItemKinds(*ranger), (std::vector<int>{kJewels, kGoldCoins, kDragonLance}));
  EXPECT_EQ(f.g.Exchange.pmTabs,
            (std::vector<std::string>{"Ranger", "Jewels", "Gold Coins", "Dragon Lance"}));
  EXPECT_FALSE(f.g.Exchange.dnCardStackVisible);
}

TEST(Take, TheCrystalBallRepaintsTheMapAtOnce) {
  for (int kind : {kShield, kCrystalBall}) {
    EncounterFixture f;
    f.Member(kKnight);
    f.Meet({kind});
    const int before = f.Count("map");
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.Count("map") - before, kind == kCrystalBall ? 1 : 0) << "kind " << kind;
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
      {0, 0, -1, "The Chest is empty."},
      {1, 0, kSpecter, "The Chest contains a Specter!"},
      {2, 1, kGoldCoins, "The chest contains treasure!"},
      {3, 4, kJewels, "The chest contains treasure!"},
      {4, 2, kCrown, "The chest contains treasure!"},
      {5, 3, kCrown, "The chest contains treasure!"},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(kKnight);
    f.Meet({kChest});
    f.FightCloses(mrCancel);
    f.rnd.Expect(6, c.draw);
    if (c.count > 0) f.rnd.Expect(4, c.count - 1);
    exchange::TakeSBClick(f.g);
    ASSERT_FALSE(f.ui.Messages.empty()) << "draw " << c.draw;
    EXPECT_EQ(f.ui.Messages.front(), c.message);
    std::vector<int> expected(static_cast<std::size_t>(c.count), c.treasure);
    if (c.draw == 1) {
      expected = {kSpecter};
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
    TPartyMember* m = f.Member(kDwarf);
    f.Type(kStatue).Capacity = 1;
    f.Meet({kStatue, kStatue});
    f.rnd.Expect(3, 2);  // it stays stone this time
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.ItemKinds(*m), (std::vector<int>{kStatue}));
    EXPECT_EQ(f.g.StatueWoken, 1);
    exchange::TakeSBClick(f.g);  // no draw: any later statue is simply taken
    EXPECT_EQ(f.ItemKinds(*m), (std::vector<int>{kStatue, kStatue}));
    EXPECT_EQ(f.rnd.DrawsMade(), 1);
  }
  {
    EncounterFixture f;
    f.Member(kDwarf);
    f.Meet({kStatue});
    f.FightCloses(mrCancel);
    f.rnd.Expect(3, 1);
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.ui.Messages, (std::vector<std::string>{"The statue comes to life!"}));
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kGargoyle, kStatue})) << "the guardian stands first";
    EXPECT_EQ(f.Count("dialog: Fight"), 1);
    EXPECT_EQ(f.g.StatueWoken, 1);
  }
}

TEST(Take, ACaughtThiefIsJudgedOnTheEntrySelectedAfterTheTake) {
  for (int behind : {kJewels, kChest}) {
    EncounterFixture f;
    f.Member(kThief);
    f.Type(kChest).Capacity = 1;
    f.Meet({kTroll, kGoldCoins, behind});
    int surprise = 99;
    f.ui.Dialogs[DialogId::Fight] = [&] {
      surprise = f.g.Surprise;
      return mrCancel;
    };
    f.g.Surprise = 1;  // left over from an earlier fight
    exchange::dnTabSetClick(f.g, 1);
    if (behind == kJewels) f.rnd.Expect(6, 0);  // caught
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.Count("dialog: Fight"), behind == kJewels ? 1 : 0) << "behind " << behind;
    if (behind == kJewels) {
      EXPECT_EQ(surprise, 0) << "neither side strikes first";
    }
    EXPECT_EQ(f.rnd.Remaining(), 0);
    EXPECT_EQ(f.rnd.DrawsMade(), behind == kJewels ? 1 : 0) << "a chest watched nobody";
  }
}

TEST(Take, TheMagicLampReleasesACreatureOtherThanTheSorcerer) {
  EncounterFixture f;
  f.Member(kKnight);
  f.Meet({kGoldCoins, kMagicLamp}, sdUnaware);
  exchange::dnTabSetClick(f.g, 1);
  f.rnd.Expect(36, kGoldCoins);  // gold: not a creature
  f.rnd.Expect(36, kSorcerer);   // the Sorcerer never comes out
  f.rnd.Expect(36, kTroll);
  exchange::TakeSBClick(f.g);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kTroll, kGoldCoins})) << "sorted to the front";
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
    f.Member(kKnight, {kTalisman});
    f.Meet({kSpecter, kMagicLamp}, sdHostile);
    ASSERT_EQ(f.g.Exchange.Message, "(Hostile)");
    exchange::pmTabSetClick(f.g, 1);
    exchange::UseBtnClick(f.g);
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kMagicLamp}));
    EXPECT_FALSE(f.g.Exchange.MessageVisible) << f.g.Exchange.Message;
  }
  {
    EncounterFixture f;  // the lamp releases a Troll, who knows the party is here
    f.Member(kKnight);
    f.Meet({kMagicLamp});
    ASSERT_FALSE(f.g.Exchange.MessageVisible);
    f.rnd.Expect(36, kTroll);
    exchange::TakeSBClick(f.g);
    EXPECT_TRUE(f.g.Exchange.MessageVisible);
    EXPECT_EQ(f.g.Exchange.Message, "(Aware)");
  }
  {
    EncounterFixture f;  // the statue's guardian comes and runs away from a giant
    f.Type(kKnight).Strength = 30;
    f.Member(kKnight);
    f.Meet({kStatue});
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
    f.Member(kKnight);
    f.Meet({kTroll}, sdAware);
    f.FightCloses(mrCancel);
    exchange::FightBtnClick(f.g);
    EXPECT_EQ(f.g.Exchange.Message, "(Hostile)");
  }
}

// The main window's score follows what the party carries at once, not only at Done.
TEST(Score, FollowsATakeAndADropAtOnce) {
  EncounterFixture f;
  f.Member(kKnight);  // a Knight: 5 points
  f.Meet({kGoldCoins});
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
      {kGoldCoins, 9, false},
      {kGoldCoins, 10, true},
      {kRuneBook, 10, false},  // a Rune Book is no treasure to a Troll, whatever its worth
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Type(c.kind).Points = static_cast<std::int16_t>(c.points);
    TPartyMember* m = f.Member(kKnight, {c.kind});
    f.Meet({kTroll});
    f.g.Cornered = 1;
    exchange::pmTabSetClick(f.g, 1);
    exchange::DropSBClick(f.g);
    const ExchangeModel& x = f.g.Exchange;
    EXPECT_TRUE(m->Items.Empty());
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kTroll, c.kind}));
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
    f.Member(kKnight, {kCrown});
    f.Meet({kTroll}, stone);
    exchange::pmTabSetClick(f.g, 1);
    exchange::DropSBClick(f.g);
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kTroll, kCrown}))
        << "the Crown lies before the statue";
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
      {"elixir on a statue", kElixirOfLife, kKnight, {kElf}, sdMedusa, true},
      {"elixir on a live elf", kElixirOfLife, kKnight, {kElf}, sdUnaware, false},
      {"rune book read by a hermit", kRuneBook, kHermit, {kElf}, sdMedusa, true},
      {"rune book read by a knight", kRuneBook, kKnight, {kElf}, sdMedusa, false},
      {"carpet anywhere", kFlyingCarpet, kKnight, {}, sdUnaware, true},
      {"potion for a newt", kChangePotion, kNewt, {}, sdUnaware, true},
      {"potion for a knight", kChangePotion, kKnight, {}, sdUnaware, false},
      {"wand on a troll", kWandOfExile, kKnight, {kTroll}, sdUnaware, true},
      {"wand on the sorcerer", kWandOfExile, kKnight, {kSorcerer}, sdUnaware, false},
      {"wand on a specter", kWandOfExile, kKnight, {kSpecter}, sdUnaware, false},
      {"talisman on a specter", kTalisman, kKnight, {kSpecter}, sdUnaware, true},
      {"talisman on a troll", kTalisman, kKnight, {kTroll}, sdUnaware, false},
      {"lance in a knight's hands", kDragonLance, kKnight, {kDragon}, sdUnaware, true},
      {"lance in a frog's", kDragonLance, kFrog, {kDragon}, sdUnaware, false},
      {"horn anywhere", kHornOfWalls, kKnight, {}, sdUnaware, true},
      {"gold is no artifact", kGoldCoins, kKnight, {kTroll}, sdUnaware, false},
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
  f.Member(kKnight, {kElixirOfLife});
  f.Meet({kElf, kDwarf}, sdMedusa);
  f.Here().SetString(1, "Gimli");  // a member Medusa turned to stone
  f.g.Exchange.dnTabs[1] = "Gimli";
  exchange::dnTabSetClick(f.g, 1);
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  ASSERT_EQ(f.g.Party.Count(), 2);
  EXPECT_EQ(f.g.Party.Strings(1), "Gimli");
  EXPECT_EQ(f.g.Party.Objects(1)->Loyalty, kLoyal);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kElf})) << "the elixir is used up";
  EXPECT_TRUE(f.g.Party.Objects(0)->Items.Empty());
}

TEST(Use, TheRuneBookInAHermitsHandsFreesEveryStatueAndIsKept) {
  EncounterFixture f;
  TPartyMember* hermit = f.Member(kHermit, {kRuneBook});
  f.Meet({kElf, kDwarf, kGoldCoins}, sdMedusa);
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  ASSERT_EQ(f.g.Party.Count(), 3);
  EXPECT_EQ(f.g.Party.Objects(2)->Loyalty, kLoyal);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kGoldCoins}));
  EXPECT_EQ(f.ItemKinds(*hermit), (std::vector<int>{kRuneBook}));
}

TEST(Use, TheFlyingCarpetStaysBehindAndTheDialogClosesForTheEscape) {
  EncounterFixture f;
  TPartyMember* m = f.Member(kElf, {kFlyingCarpet});
  f.Meet({kTroll});
  exchange::pmTabSetClick(f.g, 1);
  EXPECT_EQ(f.g.Exchange.EscapeUser, m);
  exchange::UseBtnClick(f.g);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kTroll, kFlyingCarpet}));
  EXPECT_EQ(f.Count("close: Exchange 5"), 1);
}

TEST(Use, ThePotionChangesTheTypeAndKeepsANameThePlayerGave) {
  struct Case {
    int kind;
    const char* name;
    const char* after;
  } cases[] = {{kNewt, "Newt", "Frog"}, {kFrog, "Frog", "Knight"}, {kBlackCat, "Snowy", "Snowy"}};
  for (const auto& c : cases) {
    EncounterFixture f;
    TPartyMember* m = f.Member(c.kind, {kChangePotion, kGoldCoins}, c.name);
    f.Meet({});
    exchange::pmTabSetClick(f.g, 2);
    exchange::UseBtnClick(f.g);
    EXPECT_EQ(f.g.Party.Strings(0), c.after);
    EXPECT_EQ(f.ItemKinds(*m), (std::vector<int>{kGoldCoins})) << "used up";
    EXPECT_EQ(f.g.Exchange.pmTabIndex, 0);
    EXPECT_EQ(f.g.Exchange.pmTabs.front(), m->Critter->Name);
    EXPECT_TRUE(f.Here().Empty());
  }
  EncounterFixture f;
  TPartyMember* cat = f.Member(kBlackCat, {kChangePotion});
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
  } cases[] = {
      {kWandOfExile, kTroll, false}, {kTalisman, kSpecter, true}, {kDragonLance, kDragon, true}};
  for (const auto& c : cases) {
    EncounterFixture f;
    TPartyMember* m = f.Member(kKnight, {c.artifact});
    f.Meet({kTroll, c.creature});
    exchange::dnTabSetClick(f.g, 1);
    exchange::pmTabSetClick(f.g, 1);
    exchange::UseBtnClick(f.g);
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kTroll})) << c.artifact;
    EXPECT_EQ(m->Items.Count(), c.kept ? 1 : 0) << c.artifact;
  }
}

TEST(Use, TheHornOpensEverySideOfTheSquare) {
  EncounterFixture f;
  f.Member(kKnight, {kHornOfWalls});
  f.Meet({kTroll});
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  EXPECT_EQ(f.Flags(1, 2, 2) & sfSides, sfSides);
  EXPECT_EQ(f.Flags(1, 1, 2) & sfSouth, sfSouth);
  EXPECT_EQ(f.Count("close: Exchange 2"), 1);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kTroll})) << "used up";
}

}  // namespace
}  // namespace ombrevald
