// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's checks: each holds on a sound game and names what is wrong once the
// game is broken in the way it guards against. The checks that work a window's rules out
// again must agree with the rules themselves wherever the rules are right.
#include "sim/checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/combat/fight.h"
#include "game/data/catalogue.h"
#include "game/encounter/exchange.h"
#include "game/pick/pick_party.h"
#include "support/encounter_fixture.h"

namespace ombrevald::sim {
namespace {

using testing::CaveFixture;
using testing::EncounterFixture;

// Searches the checks of the four windows first, then the map's, and runs the first one of that
// name. A name that matches nothing fails the test through ADD_FAILURE, because the nullopt
// returned after it reads as "holds": a misspelt name would otherwise pass wherever a test expects
// no finding.
Finding RunCheck(const char* name, const Game& g) {
  for (Where w : {Where::Main, Where::Picker, Where::Exchange, Where::Fight})
    for (const Check& c : ChecksFor(w))
      if (std::string(c.Name) == name) return c.Run(g);
  for (const Check& c : MapChecks())
    if (std::string(c.Name) == name) return c.Run(g);
  ADD_FAILURE() << "no check named " << name;
  return std::nullopt;
}

struct Breakage {
  const char* what;
  // The name RunCheck looks up. It stays empty in the table of tabs and cards, whose test calls
  // CheckExchangeView directly.
  const char* check;
  // Runs once on a game that has just passed the check. It takes the plain cave fixture, so the
  // tests that set up an encounter can share this table type.
  std::function<void(CaveFixture&)> breakIt;
};

// A small sound cave: the party on an explored square with ways on, a pile of Catalogue
// types, and a stair pair.
void SoundCave(CaveFixture& f) {
  // The cases below build on these squares: the party on level 1 at row 2, column 2, openings to
  // the east and north, and a pile one square east. That eastern square is left unexplored here,
  // which lets the restore test explore it as a change.
  f.AddMember(kind::Knight);
  BuildDeck(f.g);
  f.Place(1, 2, 2);
  f.Open(1, 2, 2, sfEast);
  f.Open(1, 2, 2, sfNorth);
  // A stair needs both flags, the way down on level 0 and the way up at the same row and column of
  // level 1. With the way up alone the Stairs check would object before any case had broken the
  // cave.
  f.Flags(0, 2, 2) |= sfDown;
  f.Flags(1, 2, 2) |= sfUp;
  f.g.Map.EnsurePile(1, 2, 3).Add("Gold Coins", CatalogueAt(f.g, position::GoldCoins));
}

TEST(Checks, HoldOnASoundGameAndNameWhatBreaksIt) {
  // Static, so the lambdas can name it without a capture, and the pointers that piles and members
  // hold to it stay valid for as long as any fixture lives.
  static TCritter stranger;  // no type of the Catalogue
  const Breakage cases[] = {
      {"an opening one way only", "Openings", [](CaveFixture& f) { f.Flags(1, 3, 3) |= sfEast; }},
      {"an opening off the map", "Openings", [](CaveFixture& f) { f.Flags(1, 0, 4) |= sfNorth; }},
      {"a way up under no way down", "Stairs", [](CaveFixture& f) { f.Flags(2, 1, 1) |= sfUp; }},
      {"a way down from the last level", "Stairs",
       [](CaveFixture& f) { f.Flags(5, 1, 1) |= sfDown; }},
      {"a chamber with a way down", "Stairs",
       [](CaveFixture& f) { f.Flags(0, 2, 2) |= sfChamber; }},
      {"flags beyond the last row", "OutsideMap",
       [](CaveFixture& f) { f.Flags(3, 5, 0) = sfEast; }},
      {"the party off the map", "PartyPosition",
       [](CaveFixture& f) {
         f.g.PartyPosition = Square{1, 5, 2};
       }},
      {"the party on an unexplored square", "PartyPosition",
       [](CaveFixture& f) { f.Flags(1, 2, 2) &= static_cast<std::uint8_t>(~sfExplored); }},
      {"the party walled in", "WayOn",
       [](CaveFixture& f) {
         // Leaves the party's square explored and nothing else, which removes its east and north
         // openings and its stair up. The next three lines clear the other side of each: west on
         // the eastern neighbour, south on the northern one, and the way down on level 0. Openings
         // and stairs thus still agree from both sides, and what is wrong is that the party has no
         // way on.
         f.Flags(1, 2, 2) = sfExplored;
         f.Flags(1, 2, 3) &= static_cast<std::uint8_t>(~sfWest);
         f.Flags(1, 1, 2) &= static_cast<std::uint8_t>(~sfSouth);
         f.Flags(0, 2, 2) &= static_cast<std::uint8_t>(~sfDown);
       }},
      {"a stranger in a pile", "CatalogueTypes",
       [](CaveFixture& f) { f.g.Map.EnsurePile(3, 4, 4).Add("Stranger", &stranger); }},
      {"a stranger carried", "CatalogueTypes",
       [](CaveFixture& f) { GiveItem(&stranger, *f.g.Party.Objects(0)); }},
      // A type is the Catalogue's own by where it stands, not by its kind alone.
      {"a copy of a Catalogue type in a pile", "CatalogueTypes",
       [](CaveFixture& f) {
         // Static because the pile keeps its address after the lambda returns. It is filled afresh
         // from this game's Catalogue, so its kind is a genuine one and only its address tells it
         // apart.
         static TCritter copy;
         copy = *CatalogueAt(f.g, position::GoldCoins);
         f.g.Map.EnsurePile(3, 4, 4).Add("Gold Coins", &copy);
       }},
      {"a kind beyond the Catalogue carried", "CatalogueTypes",
       [](CaveFixture& f) {
         static TCritter beyond;
         // A check that used the kind as an index into the Catalogue has to test its range first;
         // this case holds it to that.
         beyond.Kind = 200;
         GiveItem(&beyond, *f.g.Party.Objects(0));
       }},
      {"a creature carried", "CatalogueTypes",
       [](CaveFixture& f) { GiveItem(CatalogueAt(f.g, position::Elf), *f.g.Party.Objects(0)); }},
      {"a member that is no creature", "CatalogueTypes",
       [](CaveFixture& f) {
         // The type is the Catalogue's own, so the check cannot object to where it stands. What is
         // left to find is that a Party member has the category of a belonging.
         TCritter* coins = CatalogueAt(f.g, position::GoldCoins);
         coins->Category = category::SmallBelongings;
         f.g.Party.Objects(0)->Critter = coins;
       }},
      {"an empty Party in a game going on", "PartyPresent",
       [](CaveFixture& f) { f.g.Party.Clear(); }},
      {"morale above the start and three", "Morale",
       [](CaveFixture& f) { f.g.Morale = static_cast<std::int16_t>(f.g.StartMorale + 4); }},
      {"no morale to start with", "Morale", [](CaveFixture& f) { f.g.StartMorale = 0; }},
      {"more morale than the preferences give", "Morale",
       [](CaveFixture& f) { f.g.StartMorale = 1000; }},
      {"an empty Deck", "Deck", [](CaveFixture& f) { f.g.Deck.Clear(); }},
  };
  // Each case gets a cave of its own, so one breakage cannot hide or cause another. The named
  // check must hold before the break, which ties the finding afterwards to the break itself. Other
  // checks are not run and may object to the same cave.
  for (const auto& c : cases) {
    CaveFixture f;
    SoundCave(f);
    EXPECT_EQ(RunCheck(c.check, f.g), std::nullopt) << c.what << ": holds before";
    c.breakIt(f);
    const Finding found = RunCheck(c.check, f.g);
    EXPECT_TRUE(found.has_value()) << c.what;
  }
}

TEST(Checks, TheCatalogueKeepsEachKindAtItsPosition) {
  CaveFixture f;
  EXPECT_EQ(CheckCatalogue(f.g), std::nullopt);
  // Kinds serve as list positions here, which works only because each kind stands at its own
  // position. After the exchange position 3 holds kind 4 and position 4 holds kind 3; the expected
  // text names the lower of the two.
  f.g.Catalogue.Exchange(kind::Elf, kind::Halfling);
  const Finding found = CheckCatalogue(f.g);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, "the Catalogue holds kind 4 at position 3");
}

TEST(Checks, WhatIsAllowedPasses) {
  CaveFixture f;
  SoundCave(f);
  // Three above the start is the highest morale that passes; the table of breakages uses four
  // above to fail the same check.
  f.g.Morale = static_cast<std::int16_t>(f.g.StartMorale + 3);  // a new game, before arriving
  EXPECT_EQ(RunCheck("Morale", f.g), std::nullopt);
  f.g.Party.Clear();
  // An empty Party passes PartyPresent only because the two serials are equal; the breakage that
  // clears the Party without this line is found.
  f.g.EndedSerial = f.g.Serial;  // the game is over
  EXPECT_EQ(RunCheck("PartyPresent", f.g), std::nullopt);
  // A chute: a way down without a way back up.
  f.Flags(1, 3, 3) |= sfDown;
  // The rule runs one way: a way up needs a way down above it, as the breakages show, but a way
  // down may lead to a square with no way up.
  EXPECT_EQ(RunCheck("Stairs", f.g), std::nullopt);
}

// Encounters in which the exchange dialog's buttons must follow the availability rules.
struct Meeting {
  const char* what;
  // Must leave the dialog up to date. Whatever is changed directly after Meet needs a
  // RefreshExchange, or the stored buttons may lag behind the rules the check works out again.
  std::function<void(EncounterFixture&)> setUp;
};

const Meeting kMeetings[] = {
    {"unaware creatures, come in from the west",
     [](EncounterFixture& f) {
       f.Member(kind::Knight);
       f.Meet({kind::Troll, kind::GoldCoins});
     }},
    {"hostile creatures",
     [](EncounterFixture& f) {
       f.Member(kind::Knight);
       f.Meet({kind::Troll}, sdHostile);
     }},
    {"cornered",
     [](EncounterFixture& f) {
       f.Member(kind::Knight);
       f.g.Cornered = 1;
       f.Meet({kind::Troll});
       // Changed after Meet, unlike Cornered, so the dialog has to be worked out again on the next
       // line.
       f.g.ArrivalSide = 0;
       RefreshExchange(f.g);
     }},
    {"Medusa's statues, the Elixir on the party card",
     [](EncounterFixture& f) {
       f.Member(kind::Knight, {kind::ElixirOfLife});
       f.Meet({kind::Ranger, kind::GoldCoins}, sdMedusa);
       exchange::pmTabSetClick(f.g, 1);
     }},
    {"only things, a chest selected",
     [](EncounterFixture& f) {
       f.Member(kind::Knight, {kind::GoldCoins});
       f.Meet({kind::GoldCoins, kind::Chest});
       // Denizen tabs count the square's contents from 0, so tab 1 of coins and chest is the
       // chest. On the party's side tab 1 is the first thing the member carries.
       exchange::dnTabSetClick(f.g, 1);
     }},
    {"a thief among watching creatures",
     [](EncounterFixture& f) {
       f.Member(kind::Thief);
       f.Meet({kind::Troll, kind::Jewels});
       exchange::dnTabSetClick(f.g, 1);
     }},
    {"a load too heavy to take",
     [](EncounterFixture& f) {
       f.Member(kind::Newt);
       f.Meet({kind::Statue});
     }},
    {"the flying carpet on the party card",
     [](EncounterFixture& f) {
       f.Member(kind::Elf, {kind::FlyingCarpet});
       f.Meet({kind::GoldCoins});
       exchange::pmTabSetClick(f.g, 1);
     }},
    {"a square looked at from afar",
     [](EncounterFixture& f) {
       f.Member(kind::Knight);
       f.Meet({kind::Troll});
       f.g.PartyPosition = Square{1, 2, 1};
       RefreshExchange(f.g);
     }},
};

// Runs every meeting with every button, nine times seven or 63 fresh encounters. Flipping whatever
// state the rules gave covers a button wrongly on in one meeting and wrongly off in another,
// without listing the right states here.
TEST(ExchangeChecks, AgreeWithTheRulesAndCatchEveryButtonTurnedTheWrongWay) {
  using Flag = bool ExchangeModel::*;
  const std::pair<const char*, Flag> buttons[] = {
      {"Attack", &ExchangeModel::FightBtnEnabled},    {"Greet", &ExchangeModel::GreetBtnEnabled},
      {"Withdraw", &ExchangeModel::BackupBtnEnabled}, {"Done", &ExchangeModel::DoneBtnEnabled},
      {"Take", &ExchangeModel::TakeSBEnabled},        {"Use", &ExchangeModel::UseBtnEnabled},
      {"Drop", &ExchangeModel::DropSBEnabled},
  };
  for (const Meeting& m : kMeetings) {
    for (const auto& [name, flag] : buttons) {
      EncounterFixture f;
      m.setUp(f);
      ASSERT_EQ(CheckExchangeButtons(f.g), std::nullopt) << m.what;
      ASSERT_EQ(CheckExchangeView(f.g), std::nullopt) << m.what;
      f.g.Exchange.*flag = !(f.g.Exchange.*flag);
      const Finding found = CheckExchangeButtons(f.g);
      // An ASSERT, since the next line reads the finding's text and must not be reached without
      // one.
      ASSERT_TRUE(found.has_value()) << m.what << ": " << name;
      EXPECT_NE(found->find(name), std::string::npos) << *found;
    }
  }
}

TEST(ExchangeChecks, CatchTabsAndCardsOutOfStep) {
  const Breakage cases[] = {
      {"a party tab too many", "", [](CaveFixture& f) { f.g.Exchange.pmTabs.push_back("Crown"); }},
      {"a denizen tab missing", "", [](CaveFixture& f) { f.g.Exchange.dnTabs.pop_back(); }},
      {"the card of another member", "",
       [](CaveFixture& f) { f.g.Exchange.pmMember = f.g.Party.Objects(1); }},
      {"the square's card not on its tab", "",
       [](CaveFixture& f) { f.g.dnCard = f.g.Map.SquarePile(1, 2, 2)->Objects(0); }},
      {"the denizen cards hidden", "",
       [](CaveFixture& f) { f.g.Exchange.dnCardStackVisible = false; }},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(kind::Knight, {kind::GoldCoins});
    f.Member(kind::Elf);
    f.Meet({kind::Troll, kind::Jewels});
    // Selecting the second denizen tab matters to the case that puts the pile's first object on
    // the card: on the first tab that would be the right card. The Elf is there for the case that
    // shows another member.
    exchange::dnTabSetClick(f.g, 1);
    ASSERT_EQ(CheckExchangeView(f.g), std::nullopt) << c.what;
    c.breakIt(f);
    EXPECT_TRUE(CheckExchangeView(f.g).has_value()) << c.what;
  }
}

TEST(FightChecks, AgreeWithTheFormationAndCatchWhatStrays) {
  const Breakage cases[] = {
      {"Go on with a column's front empty", "FightButtons",
       [](CaveFixture& f) {
         // Drags the fighter at the front of column 0 to row 2 of the same column, then turns the
         // button on by hand, the state the check must refuse.
         fight::FightGridMouseDown(f.g, true, 0, PartyRow(0));
         fight::FightGridEndDrag(f.g, 0, PartyRow(2));
         f.g.Fight.FightBtnEnabled = true;
       }},
      {"Form Up off with creatures left", "FightButtons",
       [](CaveFixture& f) { f.g.Fight.ReformBtnEnabled = false; }},
      {"a column total off by one", "FightTotals",
       [](CaveFixture& f) { ++f.g.Fight.FriendTotal[0]; }},
      {"the surprise point kept after it ended", "FightTotals",
       [](CaveFixture& f) { f.g.Surprise = 0; }},
      {"a fighter who left the Party", "Formation",
       [](CaveFixture& f) { f.g.Party.Delete(f.g.Party.Count() - 1); }},
      {"a denizen no longer on the square", "Formation",
       [](CaveFixture& f) { f.g.Map.SquarePile(1, 2, 2)->Delete(0); }},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    f.Member(kind::Newt);
    f.Member(kind::BlackCat);
    f.Meet({kind::Troll, kind::Dragon});
    // Set before FormUp so that the totals are formed with the surprise point in them. The case
    // that later clears it leaves those totals standing, and they no longer add up.
    f.g.Surprise = -1;
    ASSERT_TRUE(FormUp(f.g)) << "a Troll and a Dragon do not run from a Newt and a Cat";
    for (const char* check : {"FightButtons", "FightTotals", "Formation"})
      ASSERT_EQ(RunCheck(check, f.g), std::nullopt) << c.what << ": " << check;
    c.breakIt(f);
    EXPECT_TRUE(RunCheck(c.check, f.g).has_value()) << c.what;
  }
}

TEST(PickerChecks, FollowThePointsAndTheSelection) {
  const Breakage cases[] = {
      {"a point lost", "Picker", [](CaveFixture& f) { --f.g.PointsLeft; }},
      {"Add turned the wrong way", "Picker",
       [](CaveFixture& f) { f.g.Picker.TakeSBEnabled = !f.g.Picker.TakeSBEnabled; }},
      {"Play on with nothing selected", "Picker",
       [](CaveFixture& f) {
         // An index of -1 means no type is selected in the list.
         f.g.Picker.PickListBIndex = -1;
         f.g.Picker.DoneBtnEnabled = true;
       }},
      {"the card of another tab", "Picker", [](CaveFixture& f) { f.g.Picker.CritterTSIndex = 3; }},
      {"a pickable type left out", "Picker",
       [](CaveFixture& f) { f.g.PickableTypes.Delete(f.g.PickableTypes.Count() - 1); }},
      {"a type no one picks among them", "Picker",
       [](CaveFixture& f) { f.g.PickableTypes.Add("Statue", CatalogueAt(f.g, position::Statue)); }},
      {"two pickable types swapped", "Picker",
       [](CaveFixture& f) { f.g.PickableTypes.Move(f.g.PickableTypes.Count() - 1, 3); }},
  };
  for (const auto& c : cases) {
    EncounterFixture f;
    pick_party::FormCreate(f.g);
    pick_party::FormShow(f.g);
    // Adding a member first means the points are checked after some have been spent. Tab 2 is then
    // opened so that the case setting tab 3 really changes it.
    pick_party::TakeSBClick(f.g);
    pick_party::CritterTSClick(f.g, 2);
    ASSERT_EQ(CheckPicker(f.g), std::nullopt) << c.what;
    c.breakIt(f);
    EXPECT_TRUE(CheckPicker(f.g).has_value()) << c.what;
  }
}

// A restore must give back the game it was saved as: each change between the save and
// the game back is named, a member gone only when none deserted, and the things a member
// carries come back in the order a restore hands them over.
TEST(RestoreChecks, NameWhatARestoreDidNotGiveBack) {
  struct Case {
    const char* what;
    // Text the finding must contain, so a difference reported under the wrong heading fails too.
    // Adding an Elf to the cave's single Knight, for example, must give "2 back".
    const char* named;
    std::function<void(CaveFixture&)> change;
  };
  const Case cases[] = {
      {"a square explored", " the map;", [](CaveFixture& f) { f.Flags(1, 2, 3) |= sfExplored; }},
      {"a detail", " the map;", [](CaveFixture& f) { f.Detail(4, 1, 1) = sdViperPit; }},
      {"a pile gone", " the piles;", [](CaveFixture& f) { f.g.Map.DropPile(1, 2, 3); }},
      {"a member's loyalty", " the party (member 0",
       [](CaveFixture& f) { ++f.g.Party.Objects(0)->Loyalty; }},
      {"a member more", " members saved, 2 back);", [](CaveFixture& f) { f.AddMember(kind::Elf); }},
      {"morale", " morale;", [](CaveFixture& f) { --f.g.Morale; }},
      {"the way in", " the party's square;", [](CaveFixture& f) { f.g.ArrivalSide = sfWest; }},
      {"the score bonus", " its values", [](CaveFixture& f) { ++f.g.ScoreBonus; }},
  };
  for (const Case& c : cases) {
    EncounterFixture f;
    SoundCave(f);
    // Nothing is restored here: the save and the member list are taken first, and the same game,
    // once changed, plays the part of the game that came back.
    const std::vector<std::uint8_t> saved = EncodeSavedGame(f.g);
    const std::vector<SavedMember> members = MembersAsRestored(f.g);
    ASSERT_EQ(RestoredDifference(f.g, saved, members, false), std::nullopt) << c.what;
    c.change(f);
    const Finding found = RestoredDifference(f.g, saved, members, false);
    ASSERT_TRUE(found.has_value()) << c.what;
    EXPECT_NE(found->find(c.named), std::string::npos) << c.what << ": " << *found;
  }

  EncounterFixture f;
  SoundCave(f);
  f.AddMember(kind::Dwarf);
  TPartyMember& m = *f.g.Party.Objects(1);
  // Two things are the fewest whose order can differ; with one, the saved order and the restored
  // order would be the same.
  GiveItem(CatalogueAt(f.g, position::GoldCoins), m);
  GiveItem(CatalogueAt(f.g, position::Gauntlets), m);
  const std::vector<std::uint8_t> saved = EncodeSavedGame(f.g);
  const std::vector<SavedMember> members = MembersAsRestored(f.g);
  // As the game stands its member holds its things in the order saved, not as given back.
  EXPECT_TRUE(RestoredDifference(f.g, saved, members, false).has_value());
  // Moving the second thing to the front reverses the pair, which is the order MembersAsRestored
  // recorded, and the difference disappears.
  m.Items.Move(1, 0);
  EXPECT_EQ(RestoredDifference(f.g, saved, members, false), std::nullopt);
  // The save still lists two members while the game now has one. The last argument decides whether
  // that is a difference: false reports it, true accepts it as a desertion.
  f.g.Party.Delete(1);
  EXPECT_TRUE(RestoredDifference(f.g, saved, members, false).has_value());
  EXPECT_EQ(RestoredDifference(f.g, saved, members, true), std::nullopt) << "a member deserted";
}

}  // namespace
}  // namespace ombrevald::sim
