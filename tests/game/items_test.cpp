// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/encounter/items.h"

#include <gtest/gtest.h>

#include "game/encounter/encounter.h"
#include "game/encounter/exchange.h"
#include "support/encounter_fixture.h"

namespace ombrevald {
namespace {

using testing::EncounterFixture;

// The mail and the Rune Book weigh 5 together, which leaves 3 of the Knight's 8. A lance of 3
// fills that exactly and is allowed, one of 4 is refused. The hint uses a member's own name if it
// has one, and otherwise "the" with the type.
TEST(Take, AMemberCarriesUpToItsCapacityExactly) {
  const struct {
    int weight;
    const char* name;          // in the party, "" for the type's own
    std::vector<int> carried;  // by the Knight, who carries 8
    const char* hint;
  } cases[] = {
      {3, "", {kind::CharmedMail, kind::RuneBook}, "Take"},  // 3 + 2 + 3
      {4, "", {kind::CharmedMail, kind::RuneBook}, "Too heavy: the Knight can carry 3 more."},
      {4,
       "Sir Robin",
       {kind::CharmedMail, kind::RuneBook},
       "Too heavy: Sir Robin can carry 3 more."},
      {1,
       "",
       {kind::Statue, kind::RuneBook, kind::RuneBook},
       "Too heavy: the Knight can carry nothing more."},  // 4 + 2 + 2
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    TPartyMember* knight = f.Member(kind::Knight, {}, c.name);
    for (int k : c.carried) GiveItem(&f.Type(k), *knight);
    // For an object, Capacity is its weight. It is set before Meet, because Meet opens the
    // exchange and works out the button and its hint.
    f.Type(kind::DragonLance).Capacity = static_cast<std::int16_t>(c.weight);
    f.Meet({kind::DragonLance});
    // The hint is plain "Take" just when the button works, so the one expected text serves for
    // both checks.
    EXPECT_EQ(f.g.Exchange.TakeSBEnabled, std::string(c.hint) == "Take") << c.hint;
    EXPECT_EQ(f.g.Exchange.TakeHint, c.hint);
  }
}

// `take` is whether the button is enabled, and `watched` is whether taking the object now would
// count as a theft under a creature's eyes.
struct WatchedCase {
  int member;
  int object;
  std::uint8_t attitude;
  bool take;
  bool watched;
};

// With live creatures about, only a Thief may take, and not everything: the chest and the statue
// are refused. On Medusa's square the Troll is stone, so there is nobody to steal from, and even a
// Thief's take is not watched.
TEST(Take, UnderTheCreaturesNosesOnlyAThiefTakesBelongings) {
  const WatchedCase cases[] = {
      // A Knight takes nothing from a Troll's square.
      {kind::Knight, kind::GoldCoins, sdUnaware, false, false},
      {kind::Thief, kind::GoldCoins, sdUnaware, true, true},  // a Thief takes the treasure, watched
      {kind::Thief, kind::DragonLance, sdUnaware, true, true},  // and bulky belongings too
      {kind::Thief, kind::Chest, sdUnaware, false, false},      // never the chest
      {kind::Thief, kind::Statue, sdUnaware, false, false},     // nor a statue
      {kind::Knight, kind::GoldCoins, sdMedusa, true, false},   // among statues anyone may take
      {kind::Thief, kind::GoldCoins, sdMedusa, true, false},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(c.member);
    // Weight 1 keeps the carrying limit out of the result.
    f.Type(c.object).Capacity = 1;
    f.Meet({kind::Troll, c.object}, c.attitude);
    // Entry 0 is the Troll, entry 1 the object. Selecting it already sets both the button and
    // TheftWatched, before anything is taken.
    exchange::dnTabSetClick(f.g, 1);
    EXPECT_EQ(f.g.Exchange.TakeSBEnabled, c.take) << c.member << " takes " << c.object;
    EXPECT_EQ(f.g.TheftWatched != 0, c.watched) << c.member << " takes " << c.object;
  }
}

TEST(Take, AnOrdinaryTakeGoesToTheSelectedMemberInItsPlace) {
  EncounterFixture f;
  f.Member(kind::Knight);
  TPartyMember* ranger = f.Member(kind::Ranger, {kind::GoldCoins});
  f.Meet({kind::DragonLance, kind::Jewels});
  // Selects the Ranger, the second member. The Knight in front must receive nothing.
  exchange::PartyListBClick(f.g, 1);
  exchange::TakeSBClick(f.g);  // the lance: a bulky thing goes last
  exchange::TakeSBClick(f.g);  // the jewels: small things go first
  EXPECT_EQ(f.ItemKinds(*ranger),
            (std::vector<int>{kind::Jewels, kind::GoldCoins, kind::DragonLance}));
  // Tab 0 is the member itself and its objects follow in order, so the object at index n is on tab
  // n + 1. Other tests rely on this when they select tab 1 for a first object.
  EXPECT_EQ(f.g.Exchange.pmTabs,
            (std::vector<std::string>{"Ranger", "Jewels", "Gold Coins", "Dragon Lance"}));
  EXPECT_FALSE(f.g.Exchange.dnCardStackVisible);
}

// The Shield is the control: taking an ordinary object must not redraw the map.
TEST(Take, TheCrystalBallRepaintsTheMapAtOnce) {
  for (int kind : {kind::Shield, kind::CrystalBall}) {
    EncounterFixture f;
    f.Member(kind::Knight);
    f.Meet({kind});
    // Counted before the take, since opening the exchange may have redrawn the map already.
    const int before = f.Count("map");
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.Count("map") - before, kind == kind::CrystalBall ? 1 : 0) << "kind " << kind;
  }
}

struct ChestCase {
  int draw;
  int count;  // Random(4) + 1 for treasure
  int treasure;
  const char* message;
};

// The first draw chooses the contents: 0 nothing, 1 the Specter, 2 gold, 3 jewels, and both 4 and
// 5 the Crown. Only treasure needs a second draw for its number, so draw 3 followed by a 3 gives
// four Jewels.
TEST(Take, TheChestHoldsNothingASpecterOrTreasure) {
  const ChestCase cases[] = {
      {0, 0, -1, "The Chest is empty."},
      {1, 0, kind::Specter, "The Chest contains a Specter!"},
      {2, 1, kind::GoldCoins, "The chest contains treasure!"},
      {3, 4, kind::Jewels, "The chest contains treasure!"},
      {4, 2, kind::Crown, "The chest contains treasure!"},
      {5, 3, kind::Crown, "The chest contains treasure!"},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(kind::Knight);
    f.Meet({kind::Chest});
    // The fight dialog closes at once with no outcome, so the Specter is still on the square when
    // the pile is checked.
    f.FightCloses(mrCancel);
    f.rnd.Expect(6, c.draw);
    if (c.count > 0) f.rnd.Expect(4, c.count - 1);
    exchange::TakeSBClick(f.g);
    ASSERT_FALSE(f.ui.Messages.empty()) << "draw " << c.draw;
    EXPECT_EQ(f.ui.Messages.front(), c.message);
    // For an empty chest the count is 0, so the list is empty and the -1 kind is never used.
    std::vector<int> expected(static_cast<std::size_t>(c.count), c.treasure);
    if (c.draw == 1) {
      expected = {kind::Specter};
      EXPECT_EQ(f.Count("dialog: Fight"), 1);
      // The Specter's fight does not open on even terms: a Surprise of 0 would mean that neither
      // side strikes first.
      EXPECT_EQ(f.g.Surprise, -1);
    }
    EXPECT_EQ(f.PileKinds(), expected) << "draw " << c.draw << ": the chest itself is gone";
    // One tab for each entry of the pile, so the list on screen has followed the change.
    EXPECT_EQ(f.g.Exchange.dnTabs.size(), expected.size());
    EXPECT_EQ(f.rnd.Remaining(), 0);
  }
}

TEST(Take, OnlyTheFirstStatueTakenInAGameMayWake) {
  {
    EncounterFixture f;
    TPartyMember* m = f.Member(kind::Dwarf);
    // Light enough for the Dwarf to carry both, so that weight cannot refuse the second take.
    f.Type(kind::Statue).Capacity = 1;
    f.Meet({kind::Statue, kind::Statue});
    // Of the three possible draws, 2 leaves the statue as stone. The cases that draw 1 or 0 wake
    // it.
    f.rnd.Expect(3, 2);  // it stays stone this time
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.ItemKinds(*m), (std::vector<int>{kind::Statue}));
    // The mark is set by the attempt and not by the waking, so the one chance is spent even when
    // nothing happens.
    EXPECT_EQ(f.g.StatueWoken, 1);
    exchange::TakeSBClick(f.g);  // no draw: any later statue is simply taken
    EXPECT_EQ(f.ItemKinds(*m), (std::vector<int>{kind::Statue, kind::Statue}));
    EXPECT_EQ(f.rnd.DrawsMade(), 1);
  }
  {
    EncounterFixture f;
    f.Member(kind::Dwarf);
    f.Meet({kind::Statue});
    f.FightCloses(mrCancel);
    f.rnd.Expect(3, 1);
    // The take is broken off: the guardian joins the square and the statue stays on the pile
    // instead of going to the Dwarf.
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.ui.Messages, (std::vector<std::string>{"The statue comes to life!"}));
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::Gargoyle, kind::Statue}))
        << "the guardian stands first";
    EXPECT_EQ(f.Count("dialog: Fight"), 1);
    EXPECT_EQ(f.g.StatueWoken, 1);
  }
}

// Once the gold is taken, the entry behind it moves into its place and becomes the selected one.
// The check for a caught Thief looks at TheftWatched for that new entry. Jewels are watched, so a
// draw is made and 0 means caught. The chest is not open to a Thief at all, so it is not watched,
// no draw is made and no fight follows.
TEST(Take, ACaughtThiefIsJudgedOnTheEntrySelectedAfterTheTake) {
  for (int behind : {kind::Jewels, kind::Chest}) {
    EncounterFixture f;
    f.Member(kind::Thief);
    f.Type(kind::Chest).Capacity = 1;
    f.Meet({kind::Troll, kind::GoldCoins, behind});
    // 99 is a value the game does not set here, so it would show that the fight never opened.
    int surprise = 99;
    // Reads Surprise while the fight is open, as it may change again once the dialog has closed.
    f.ui.Dialogs[DialogId::Fight] = [&] {
      surprise = f.g.Surprise;
      return mrCancel;
    };
    // A 1 left standing would give one side the first blow, so the theft must set the value
    // itself.
    f.g.Surprise = 1;  // left over from an earlier fight
    exchange::dnTabSetClick(f.g, 1);
    // The draw is prepared only where one is due, so that Remaining can be 0 in both cases.
    if (behind == kind::Jewels) f.rnd.Expect(6, 0);  // caught
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.Count("dialog: Fight"), behind == kind::Jewels ? 1 : 0) << "behind " << behind;
    if (behind == kind::Jewels) {
      EXPECT_EQ(surprise, 0) << "neither side strikes first";
    }
    EXPECT_EQ(f.rnd.Remaining(), 0);
    EXPECT_EQ(f.rnd.DrawsMade(), behind == kind::Jewels ? 1 : 0) << "a chest watched nobody";
  }
}

TEST(Take, TheMagicLampReleasesACreatureOtherThanTheSorcerer) {
  EncounterFixture f;
  f.Member(kind::Knight);
  f.Meet({kind::GoldCoins, kind::MagicLamp}, sdUnaware);
  exchange::dnTabSetClick(f.g, 1);
  // The lamp draws one of 36 catalogue positions and tries again until it gets a creature other
  // than the Sorcerer. The first two draws are turned down and the third brings the Troll.
  f.rnd.Expect(36, position::GoldCoins);  // gold: not a creature
  f.rnd.Expect(36, position::Sorcerer);   // the Sorcerer never comes out
  f.rnd.Expect(36, position::Troll);
  exchange::TakeSBClick(f.g);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::Troll, kind::GoldCoins}))
      << "sorted to the front";
  // The square was Unaware before. What comes out of the lamp has seen the party, so the whole
  // square becomes Aware.
  EXPECT_EQ(f.Attitude(), sdAware);
  EXPECT_EQ(f.g.Cornered, 1);
  // With no arrival side and Cornered set, the party has no way back past the creature.
  EXPECT_EQ(f.g.ArrivalSide, 0);
  EXPECT_FALSE(f.g.Exchange.DoneBtnEnabled) << "greet or fight";
}

// After every action the message line shows the attitude of what is on the square now
// (hidden when no creature is left), unless the action said a line of its own.
TEST(MessageLine, ShowsWhatIsOnTheSquareAfterEveryAction) {
  {
    EncounterFixture f;  // the Talisman banishes the Specter; only the lamp is left
    f.Member(kind::Knight, {kind::Talisman});
    f.Meet({kind::Specter, kind::MagicLamp}, sdHostile);
    // Makes sure the line was showing first, so that finding it hidden later proves a change.
    ASSERT_EQ(f.g.Exchange.Message, "(Hostile)");
    exchange::pmTabSetClick(f.g, 1);
    exchange::UseBtnClick(f.g);
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::MagicLamp}));
    // The lamp is no creature, so there is no attitude left to show.
    EXPECT_FALSE(f.g.Exchange.MessageVisible) << f.g.Exchange.Message;
  }
  {
    EncounterFixture f;  // the lamp releases a Troll, who knows the party is here
    f.Member(kind::Knight);
    f.Meet({kind::MagicLamp});
    ASSERT_FALSE(f.g.Exchange.MessageVisible);
    f.rnd.Expect(36, position::Troll);
    exchange::TakeSBClick(f.g);
    EXPECT_TRUE(f.g.Exchange.MessageVisible);
    EXPECT_EQ(f.g.Exchange.Message, "(Aware)");
  }
  {
    EncounterFixture f;  // the statue's guardian comes and runs away from a giant
    // Must come before the meeting. With a strength of 30 the Gargoyle flees instead of opening a
    // fight.
    f.Type(kind::Knight).Strength = 30;
    f.Member(kind::Knight);
    f.Meet({kind::Statue});
    f.rnd.Expect(3, 0);  // the statue wakes
    exchange::TakeSBClick(f.g);
    EXPECT_EQ(f.g.Exchange.Message, "Ran away.") << "the take's own line";
    EXPECT_TRUE(f.g.Exchange.MessageVisible);
    // This take makes no draw, since the one chance of waking is spent. It has no line of its own,
    // so "Ran away." gives way to the state of the now empty square.
    exchange::TakeSBClick(f.g);  // the statue that stayed behind
    EXPECT_TRUE(f.Here().Empty());
    EXPECT_FALSE(f.g.Exchange.MessageVisible) << f.g.Exchange.Message;
  }
  {
    EncounterFixture f;  // a fight that leaves a creature: Hostile, not what it was before
    f.Member(kind::Knight);
    f.Meet({kind::Troll}, sdAware);
    // Closing without a result leaves the Troll standing, and a creature that has been fought
    // turns Hostile.
    f.FightCloses(mrCancel);
    exchange::FightBtnClick(f.g);
    EXPECT_EQ(f.g.Exchange.Message, "(Hostile)");
  }
}

// The main window's score follows what the party carries at once, not only at Done.
TEST(Score, FollowsATakeAndADropAtOnce) {
  EncounterFixture f;
  f.Member(kind::Knight);  // a Knight: 5 points
  f.Meet({kind::GoldCoins});
  exchange::TakeSBClick(f.g);
  ASSERT_FALSE(f.ui.Log.empty());
  // The Knight's 5 and the coins' 10 make 15. The last log entry is checked, so the score must be
  // sent after the object has changed hands.
  EXPECT_EQ(f.ui.Log.back(), "score 15") << "the Gold Coins are worth 10";
  exchange::pmTabSetClick(f.g, 1);
  exchange::DropSBClick(f.g);
  EXPECT_EQ(f.ui.Log.back(), "score 5");
}

// Ten points is the lowest price that works: 9 changes nothing. The kind matters as well as the
// worth, so a Rune Book of 10 is refused.
TEST(Drop, ATreasureOfTenPointsBuysATrollsGoodwill) {
  struct Case {
    int kind;
    int points;
    bool bought;
  } cases[] = {
      {kind::GoldCoins, 9, false},
      {kind::GoldCoins, 10, true},
      {kind::RuneBook, 10, false},  // a Rune Book is no treasure to a Troll, whatever its worth
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Type(c.kind).Points = static_cast<std::int16_t>(c.points);
    TPartyMember* m = f.Member(kind::Knight, {c.kind});
    f.Meet({kind::Troll});
    // Set by hand, so that a bought passage has something to clear and a refused gift can be seen
    // to leave it alone.
    f.g.Cornered = 1;
    exchange::pmTabSetClick(f.g, 1);
    exchange::DropSBClick(f.g);
    const ExchangeModel& x = f.g.Exchange;
    EXPECT_TRUE(m->Items.Empty());
    // The gift lies on the square either way, behind the Troll. Buying goodwill does not use it
    // up.
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::Troll, c.kind}));
    EXPECT_EQ(x.dnTabs.back(), f.Type(c.kind).Name);
    EXPECT_EQ(x.pmTabs.size(), 1u);
    const std::string gift = f.Type(c.kind).Name + " worth " + std::to_string(c.points);
    // Goodwill moves the Troll on by one step, from Unaware to Aware.
    EXPECT_EQ(f.Attitude(), c.bought ? sdAware : sdUnaware) << gift;
    EXPECT_EQ(f.g.Cornered, c.bought ? 0 : 1) << gift;
    // Clearing the arrival side goes with enabling Done: the party is no longer held to the side
    // it came in by.
    EXPECT_EQ(f.g.ArrivalSide, c.bought ? 0 : sfWest) << gift;
    EXPECT_EQ(x.BackupBtnEnabled, !c.bought) << gift << ": bought past, no need to back out";
    EXPECT_EQ(x.DoneBtnEnabled, c.bought) << gift;
  }
}

TEST(Drop, ATrollTurnedToStoneTakesNoGift) {
  // Medusa's square keeps its attitude: one more would make it a trapdoor.
  for (std::uint8_t stone : {sdStoneMedusa, sdMedusa}) {
    // The Crown would be a fit gift for a live Troll, so only the stone can be the reason for
    // refusing it.
    EncounterFixture f;
    f.Member(kind::Knight, {kind::Crown});
    f.Meet({kind::Troll}, stone);
    exchange::pmTabSetClick(f.g, 1);
    exchange::DropSBClick(f.g);
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::Troll, kind::Crown}))
        << "the Crown lies before the statue";
    EXPECT_EQ(f.Attitude(), stone);
    EXPECT_EQ(f.g.ArrivalSide, sfWest) << "nothing was bought";
  }
}

// `artifact` is the single object carried by `member`. An empty `pile` is a square with nothing on
// it.
struct UseCase {
  const char* name;
  int artifact;
  int member;
  std::vector<int> pile;
  std::uint8_t attitude;
  bool enabled;
};

// Whether an artifact works depends on the holder, the selected entry and the square's attitude.
// The Elixir and the Rune Book need statues, and the book a Hermit as well. The Wand fails against
// the Sorcerer and the Specter, the Talisman works on the Specter but not on a Troll, and the
// lance is useless to a Frog. The carpet and the horn need no target, so they are tried with an
// empty pile.
TEST(Use, EachArtifactIsOfferedOnlyWhereItWorks) {
  const UseCase cases[] = {
      {"elixir on a statue", kind::ElixirOfLife, kind::Knight, {kind::Elf}, sdMedusa, true},
      {"elixir on a live elf", kind::ElixirOfLife, kind::Knight, {kind::Elf}, sdUnaware, false},
      {"rune book read by a hermit", kind::RuneBook, kind::Hermit, {kind::Elf}, sdMedusa, true},
      {"rune book read by a knight", kind::RuneBook, kind::Knight, {kind::Elf}, sdMedusa, false},
      {"carpet anywhere", kind::FlyingCarpet, kind::Knight, {}, sdUnaware, true},
      {"potion for a newt", kind::ChangePotion, kind::Newt, {}, sdUnaware, true},
      {"potion for a knight", kind::ChangePotion, kind::Knight, {}, sdUnaware, false},
      {"wand on a troll", kind::WandOfExile, kind::Knight, {kind::Troll}, sdUnaware, true},
      {"wand on the sorcerer", kind::WandOfExile, kind::Knight, {kind::Sorcerer}, sdUnaware, false},
      {"wand on a specter", kind::WandOfExile, kind::Knight, {kind::Specter}, sdUnaware, false},
      {"talisman on a specter", kind::Talisman, kind::Knight, {kind::Specter}, sdUnaware, true},
      {"talisman on a troll", kind::Talisman, kind::Knight, {kind::Troll}, sdUnaware, false},
      {"lance in a knight's hands",
       kind::DragonLance,
       kind::Knight,
       {kind::Dragon},
       sdUnaware,
       true},
      {"lance in a frog's", kind::DragonLance, kind::Frog, {kind::Dragon}, sdUnaware, false},
      {"horn anywhere", kind::HornOfWalls, kind::Knight, {}, sdUnaware, true},
      {"gold is no artifact", kind::GoldCoins, kind::Knight, {kind::Troll}, sdUnaware, false},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(c.member, {c.artifact});
    f.Meet(c.pile, c.attitude);
    // Tab 1 is the artifact. No pile entry is clicked, so the first one is the target.
    exchange::pmTabSetClick(f.g, 1);
    EXPECT_EQ(f.g.Exchange.UseBtnEnabled, c.enabled) << c.name;
  }
}

TEST(Use, TheElixirFreesTheSelectedStatueForGoodUnderItsOwnName) {
  EncounterFixture f;
  f.Member(kind::Knight, {kind::ElixirOfLife});
  f.Meet({kind::Elf, kind::Dwarf}, sdMedusa);
  // Meet has already copied the names to the tabs, so the name has to be changed in the pile and
  // on the tab alike.
  f.Here().SetString(1, "Gimli");  // a member Medusa turned to stone
  f.g.Exchange.dnTabs[1] = "Gimli";
  // The Dwarf is the second entry. The Elf in front must stay stone, which shows that the Elixir
  // frees the selected statue only.
  exchange::dnTabSetClick(f.g, 1);
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  ASSERT_EQ(f.g.Party.Count(), 2);
  EXPECT_EQ(f.g.Party.Strings(1), "Gimli");
  // A freed statue joins as a loyal member, whatever it was before.
  EXPECT_EQ(f.g.Party.Objects(1)->Loyalty, kLoyal);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::Elf})) << "the elixir is used up";
  EXPECT_TRUE(f.g.Party.Objects(0)->Items.Empty());
}

TEST(Use, TheRuneBookInAHermitsHandsFreesEveryStatueAndIsKept) {
  EncounterFixture f;
  TPartyMember* hermit = f.Member(kind::Hermit, {kind::RuneBook});
  f.Meet({kind::Elf, kind::Dwarf, kind::GoldCoins}, sdMedusa);
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  // The Hermit and the two freed statues make three. The coins are no creature, so they stay on
  // the pile.
  ASSERT_EQ(f.g.Party.Count(), 3);
  EXPECT_EQ(f.g.Party.Objects(2)->Loyalty, kLoyal);
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::GoldCoins}));
  EXPECT_EQ(f.ItemKinds(*hermit), (std::vector<int>{kind::RuneBook}));
}

TEST(Use, TheFlyingCarpetStaysBehindAndTheDialogClosesForTheEscape) {
  EncounterFixture f;
  TPartyMember* m = f.Member(kind::Elf, {kind::FlyingCarpet});
  f.Meet({kind::Troll});
  exchange::pmTabSetClick(f.g, 1);
  // The bearer is noted when the carpet is selected, before Use is pressed, so whoever handles the
  // escape can tell who used it.
  EXPECT_EQ(f.g.Exchange.EscapeUser, m);
  exchange::UseBtnClick(f.g);
  // The carpet is put down behind the Troll and is not destroyed.
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::Troll, kind::FlyingCarpet}));
  // The dialog ends with result 5, which sets this way out apart from the horn's 2.
  EXPECT_EQ(f.Count("close: Exchange 5"), 1);
}

// A name equal to the old type's name counts as not given, so Newt turns into Frog. Snowy differs
// from its type's name and stays.
TEST(Use, ThePotionChangesTheTypeAndKeepsANameThePlayerGave) {
  struct Case {
    int kind;
    const char* name;
    const char* after;
  } cases[] = {{kind::Newt, "Newt", "Frog"},
               {kind::Frog, "Frog", "Knight"},
               {kind::BlackCat, "Snowy", "Snowy"}};
  for (const auto& c : cases) {
    EncounterFixture f;
    TPartyMember* m = f.Member(c.kind, {kind::ChangePotion, kind::GoldCoins}, c.name);
    f.Meet({});
    // Small things go to the front, so the coins, given last, come before the potion: tab 1 is the
    // coins and tab 2 the potion.
    exchange::pmTabSetClick(f.g, 2);
    exchange::UseBtnClick(f.g);
    EXPECT_EQ(f.g.Party.Strings(0), c.after);
    EXPECT_EQ(f.ItemKinds(*m), (std::vector<int>{kind::GoldCoins})) << "used up";
    // The potion's tab is gone, so the selection falls back to tab 0, the member itself.
    EXPECT_EQ(f.g.Exchange.pmTabIndex, 0);
    // The first tab carries the type's name even for a member with a name of its own, so for Snowy
    // it shows the change that the party list does not.
    EXPECT_EQ(f.g.Exchange.pmTabs.front(), m->Critter->Name);
    EXPECT_TRUE(f.Here().Empty());
  }
  EncounterFixture f;
  TPartyMember* cat = f.Member(kind::BlackCat, {kind::ChangePotion});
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
  } cases[] = {{kind::WandOfExile, kind::Troll, false},
               {kind::Talisman, kind::Specter, true},
               {kind::DragonLance, kind::Dragon, true}};
  for (const auto& c : cases) {
    EncounterFixture f;
    TPartyMember* m = f.Member(kind::Knight, {c.artifact});
    // The target is the second entry. For the Wand both are Trolls, so one Troll left means that
    // exactly one was banished.
    f.Meet({kind::Troll, c.creature});
    exchange::dnTabSetClick(f.g, 1);
    exchange::pmTabSetClick(f.g, 1);
    exchange::UseBtnClick(f.g);
    EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::Troll})) << c.artifact;
    // Only the Wand is used up. The Talisman and the lance can be used again.
    EXPECT_EQ(m->Items.Count(), c.kept ? 1 : 0) << c.artifact;
  }
}

TEST(Use, TheHornOpensEverySideOfTheSquare) {
  EncounterFixture f;
  f.Member(kind::Knight, {kind::HornOfWalls});
  f.Meet({kind::Troll});
  exchange::pmTabSetClick(f.g, 1);
  exchange::UseBtnClick(f.g);
  EXPECT_EQ(f.Flags(1, 2, 2) & sfSides, sfSides);
  // Each wall is shared by two squares, so the square to the north must be opened on its south
  // side too. Otherwise the way would be open from one side only.
  EXPECT_EQ(f.Flags(1, 1, 2) & sfSouth, sfSouth);
  EXPECT_EQ(f.Count("close: Exchange 2"), 1);
  // Only the Troll is left on the pile: the horn is not put down as the carpet is.
  EXPECT_EQ(f.PileKinds(), (std::vector<int>{kind::Troll})) << "used up";
}

}  // namespace
}  // namespace ombrevald
