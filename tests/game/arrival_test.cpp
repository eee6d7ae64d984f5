// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/arrival.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/catalogue.h"
#include "support/cave_fixture.h"

namespace ombrevald {
namespace {

using testing::CaveFixture;
using testing::ScriptedRandom;

// The draws of a first visit to a chamber where nothing strikes: no ghouls, no cave-in,
// no Medusa.
void ExpectQuietChamber(ScriptedRandom& rnd) {
  rnd.Expect(50, 1);
  rnd.Expect(20, 1);
  rnd.Expect(30, 1);
}

// The draws of a deal of n denizens that takes the Deck's first card each time.
void ExpectDeal(CaveFixture& cf, int n) {
  for (int i = 0; i < n; ++i) cf.rnd.Expect(cf.g.Deck.Count() - i, 0);
}

class ArrivalTest : public ::testing::Test {
 protected:
  CaveFixture f;
  Game& g = f.g;
  void SetUp() override {
    f.ui.Dialogs[DialogId::PickParty] = [] { return 1; };
    f.ui.Dialogs[DialogId::HighScores] = [] { return 1; };
  }
  // Only these types in the Deck, in this order.
  void DeckOf(std::initializer_list<int> kinds) {
    g.Deck.Clear();
    for (int k : kinds) g.Deck.Add(CatalogueAt(g, k)->Name, CatalogueAt(g, k));
  }
};

TEST_F(ArrivalTest, CostsOneMoraleOnAnExploredSquareAndThreeOnANewOne) {
  TPartyMember* m = f.AddMember(kind::Elf);
  f.Place(0, 2, 2);
  f.Open(0, 2, 2, sfEast);
  for (int step = 0; step < 3; ++step) f.rnd.Expect(50, 1);  // no ghouls, on any step
  EnterSquare(g, {0, 2, 3}, false);
  EXPECT_EQ(g.Morale, 347);
  EXPECT_EQ(g.PartyPosition, (Square{0, 2, 3}));
  EXPECT_EQ(g.ArrivalSide, sfWest) << "a step east comes in through the west side";
  EXPECT_TRUE(f.Flags(0, 2, 3) & sfExplored);
  EnterSquare(g, {0, 2, 2}, false);
  EXPECT_EQ(g.Morale, 346);
  EXPECT_EQ(g.ArrivalSide, sfEast);
  EXPECT_EQ(f.Count("redraw 0 2 3"), 3)
      << "the square entered repaints as the party arrives and once explored, then as it leaves";
  EXPECT_EQ(f.Count("follow 2 2"), 1) << "a step keeps the party in view";
  EXPECT_EQ(f.Count("centre"), 0);
  EXPECT_EQ(f.Count("map"), 0) << "and nothing else repaints";

  // With crystal view the squares shown around the party change at every step.
  GiveItem(CatalogueAt(g, position::CrystalBall), *m);
  EnterSquare(g, {0, 2, 3}, false);
  EXPECT_EQ(f.Count("map"), 1);
}

TEST_F(ArrivalTest, AMagicalTransportComesInFromNoSideAndCentresTheView) {
  f.AddMember(kind::Elf);
  f.Place(0, 2, 2, sfWest);
  f.Open(0, 2, 4, sfEast);
  f.rnd.Expect(50, 1);
  EnterSquare(g, {0, 2, 4}, true);
  EXPECT_EQ(g.PartyPosition, (Square{0, 2, 4}));
  EXPECT_EQ(g.ArrivalSide, 0) << "not the west side, which faces where the party was";
  EXPECT_EQ(f.Count("centre"), 1);
  EXPECT_EQ(f.Count("follow 2 4"), 0);
}

TEST_F(ArrivalTest, GhoulsStrikeOnlyInCorridorsBelowTheTopLevel) {
  struct Case {
    int level;
    bool chamber;
    bool attack;
  };
  const Case cases[] = {{1, false, true}, {5, false, true}, {1, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    CaveFixture cf;
    GiveItem(CatalogueAt(cf.g, position::Talisman),
             *cf.AddMember(kind::Elf));  // the Talisman: no fight to script
    cf.Place(c.level, 2, 2);
    cf.Open(c.level, 2, 2, sfEast);
    if (c.chamber) cf.Flags(c.level, 2, 3) |= sfChamber | sfExplored;
    cf.rnd.Expect(50, 0);
    EnterSquare(cf.g, SquareAt(c.level, 2, 3), false);
    EXPECT_EQ(cf.Count("message: Ghouls attack! Fortunately the Talisman drives them off."),
              c.attack ? 1 : 0)
        << "level " << c.level << (c.chamber ? ", chamber" : ", corridor");
    EXPECT_EQ(cf.rnd.Remaining(), 0);
  }
}

TEST_F(ArrivalTest, AFirstVisitOfAChamberDealsDenizensByDepth) {
  // level, row, col, viper pit, expected denizens
  const std::tuple<int, int, int, bool, int> cases[] = {
      {0, 1, 1, false, 1}, {1, 1, 1, false, 2}, {3, 1, 1, false, 4},
      {5, 1, 1, false, 4}, {1, 2, 2, false, 3},  // the shaft below the entrance draws one more
      {5, 2, 2, false, 5}, {2, 1, 1, true, 0},
  };
  for (auto [l, r, c, viper, n] : cases) {
    CaveFixture cf;
    cf.AddMember(kind::Elf);
    BuildDeck(cf.g);
    cf.Place(l, r, c - 1);
    cf.Open(l, r, c - 1, sfEast);
    cf.Flags(l, r, c) |= sfChamber;
    if (viper) cf.Detail(l, r, c) = sdViperPit;
    ExpectQuietChamber(cf.rnd);
    ExpectDeal(cf, n);
    EnterSquare(cf.g, SquareAt(l, r, c), false);
    EXPECT_EQ(cf.rnd.Remaining(), 0) << "level " << l << " row " << r << " col " << c;
    const Pile* pile = cf.g.Map.SquarePile(l, r, c);
    ASSERT_NE(pile, nullptr) << "level " << l;
    EXPECT_EQ(pile->Count(), n) << "level " << l << " row " << r << " col " << c;
    EXPECT_EQ(cf.g.Deck.Count(), FullDeckSize(cf.g) - n);
    // Whatever was dealt is met at once; an empty square opens no encounter.
    EXPECT_EQ(cf.Count("dialog: Exchange"), n > 0 ? 1 : 0) << "level " << l;
  }
}

TEST_F(ArrivalTest, ThrowsAwayTheSorcererAndOnMedusasSquareWhatCouldNeverJoin) {
  f.AddMember(kind::Elf);
  f.Place(0, 1, 1);
  f.Open(0, 1, 1, sfEast);
  f.Flags(0, 1, 2) |= sfChamber;
  CatalogueAt(g, position::Frog)->JoinLimit = 99;
  DeckOf({kind::Sorcerer, kind::Frog, kind::BlackCat});
  f.rnd.Expect(50, 1);
  f.rnd.Expect(20, 1);
  f.rnd.Expect(30, 0);  // Medusa settles
  f.rnd.Expect(3, 0);   // the Sorcerer card: thrown away
  f.rnd.Expect(2, 0);   // JoinLimit 99 on Medusa's square: thrown away
  f.rnd.Expect(1, 0);   // taken
  f.rnd.Expect(3, 1);   // Medusa's glance misses the only member
  EnterSquare(g, {0, 1, 2}, false);
  EXPECT_EQ(f.rnd.Remaining(), 0);
  EXPECT_EQ(f.Detail(0, 1, 2), sdMedusa);
  const Pile* pile = g.Map.SquarePile(0, 1, 2);
  ASSERT_EQ(pile->Count(), 1);
  EXPECT_EQ(pile->Objects(0)->Kind, kind::BlackCat);
  EXPECT_EQ(g.Deck.Count(), FullDeckSize(g)) << "the emptied Deck is dealt again";
  ASSERT_FALSE(f.ui.Messages.empty());
  EXPECT_EQ(f.ui.Messages.back(),
            "Medusa! All who catch her glance are turned to stone.\rThe petrified: no one.");
}

TEST_F(ArrivalTest, StopsDrawingOnlyOnceAWholeDeckWasThrownAway) {
  struct Case {
    const char* what;
    bool withT6;                             // a full Deck: T6 and two Sorcerers, or two Sorcerers
    std::vector<int> deck;                   // the Deck before the square is dealt
    std::vector<std::pair<int, int>> draws;  // the deal's draws: range, value
    int dealt;
  };
  // A chamber on level 1 takes two denizens.
  const Case cases[] = {
      {"a full Deck of Sorcerers", false, {kind::Sorcerer, kind::Sorcerer}, {{2, 0}, {1, 0}}, 0},
      {"the rest of a Deck of Sorcerers, then a whole new one",
       false,
       {kind::Sorcerer},
       {{1, 0}, {2, 0}, {1, 0}},
       0},
      // Three Sorcerers in a row before the first T6, and the refilled Deck ends with one
      // more: neither proves that nothing suits.
      {"T6 from the next Deck and the one after",
       true,
       {kind::Sorcerer, kind::Sorcerer},
       {{2, 0}, {1, 0}, {3, 1}, {2, 0}, {1, 0}, {3, 0}},
       2},
  };
  for (const Case& c : cases) {
    CaveFixture cf;
    for (const auto& e : cf.g.Catalogue) e.Object->Cards = 0;
    CatalogueAt(cf.g, position::Sorcerer)->Cards = 2;
    if (c.withT6) CatalogueAt(cf.g, position::BlackCat)->Cards = 1;
    cf.g.Deck.Clear();
    for (int k : c.deck) cf.g.Deck.Add(CatalogueAt(cf.g, k)->Name, CatalogueAt(cf.g, k));
    cf.AddMember(kind::Elf);
    cf.Place(1, 1, 1);
    cf.Open(1, 1, 1, sfEast);
    cf.Flags(1, 1, 2) |= sfChamber;
    cf.rnd.Expect(50, 1);
    cf.rnd.Expect(20, 1);
    cf.rnd.Expect(30, 1);
    for (auto [range, value] : c.draws) cf.rnd.Expect(range, value);
    EnterSquare(cf.g, {1, 1, 2}, false);
    EXPECT_EQ(cf.rnd.Remaining(), 0) << c.what;
    ASSERT_NE(cf.g.Map.SquarePile(1, 1, 2), nullptr);
    EXPECT_EQ(cf.g.Map.SquarePile(1, 1, 2)->Count(), c.dealt) << c.what;
    EXPECT_EQ(cf.g.PartyPosition, (Square{1, 1, 2}));
    EXPECT_FALSE(cf.g.Deck.Empty()) << "the Deck is never left empty";
  }
}

TEST_F(ArrivalTest, NeitherTheLairNorAViperPitBecomesMedusasSquare) {
  for (bool lair : {true, false}) {
    CaveFixture cf;
    cf.AddMember(kind::Elf);
    if (lair)
      cf.g.LairPosition = Square{0, 2, 2};
    else
      cf.Detail(0, 2, 2) = sdViperPit;
    cf.Place(0, 2, 1);
    cf.Open(0, 2, 1, sfEast);
    cf.Flags(0, 2, 2) |= sfChamber;
    cf.rnd.Expect(50, 1);
    cf.rnd.Expect(20, 1);
    cf.rnd.Expect(30, 0);  // Medusa would settle here
    EnterSquare(cf.g, {0, 2, 2}, false);
    EXPECT_EQ(cf.Detail(0, 2, 2), lair ? sdUnaware : sdViperPit);
    EXPECT_EQ(cf.rnd.Remaining(), 0);
  }
}

TEST_F(ArrivalTest, MedusasGlanceStrikesAtEveryArrival) {
  f.AddMember(kind::Elf);
  f.Place(0, 2, 2);
  f.Open(0, 2, 2, sfEast);
  f.Flags(0, 2, 3) |= sfExplored;
  f.Detail(0, 2, 3) = sdMedusa;
  for (int visit = 1; visit <= 2; ++visit) {
    f.rnd.Expect(50, 1);
    f.rnd.Expect(3, 1);  // she misses the only member
    EnterSquare(g, {0, 2, 3}, false);
    EXPECT_EQ(f.Count("message: Medusa! All who catch her glance are turned to stone.\r"
                      "The petrified: no one."),
              visit);
    f.rnd.Expect(50, 1);
    EnterSquare(g, {0, 2, 2}, false);
  }
  EXPECT_EQ(f.rnd.Remaining(), 0);
}

TEST_F(ArrivalTest, TheScoreShowsTheMembersAHazardLeft) {
  f.AddMember(kind::Elf);
  f.AddMember(kind::Halfling);  // one point each
  f.Place(0, 2, 2);
  f.Open(0, 2, 2, sfEast);
  f.Flags(0, 2, 3) |= sfExplored;
  f.Detail(0, 2, 3) = sdMedusa;
  f.rnd.Expect(50, 1);
  f.rnd.Expect(3, 1);  // the Leader looks away
  f.rnd.Expect(3, 0);  // the other is turned to stone
  EnterSquare(g, {0, 2, 3}, false);
  std::vector<std::string> scores;
  for (const auto& line : f.ui.Log)
    if (line.rfind("score ", 0) == 0) scores.push_back(line);
  ASSERT_FALSE(scores.empty());
  EXPECT_EQ(scores.front(), "score 2") << "the step's morale point";
  EXPECT_EQ(scores.back(), "score 1") << "after Medusa";
}

TEST_F(ArrivalTest, ThePileIsSortedBeforeItsDenizensAreMet) {
  f.AddMember(kind::Elf);
  f.Place(0, 2, 2);
  f.Open(0, 2, 2, sfEast);
  f.Flags(0, 2, 3) |= sfExplored;
  CatalogueAt(g, position::Frog)->Charisma = 4;
  Pile& pile = g.Map.EnsurePile(0, 2, 3);
  pile.Add("T4", CatalogueAt(g, position::Halfling));
  pile.Add("T5", CatalogueAt(g, position::Frog));
  std::string first;
  f.ui.Dialogs[DialogId::Exchange] = [&] {
    first = pile.Strings(0);
    return mrCancel;
  };
  f.rnd.Expect(50, 1);
  EnterSquare(g, {0, 2, 3}, false);
  EXPECT_EQ(first, "T5") << "the most charismatic comes first";
}

TEST_F(ArrivalTest, ATrapdoorDropsThePartyUnlessItHoldsKindNine) {
  f.AddMember(kind::Elf);
  f.Place(0, 2, 2);
  f.Open(0, 2, 2, sfEast);
  f.Detail(0, 2, 3) = sdTrap;
  f.rnd.Expect(50, 1);
  f.rnd.Expect(50, 1);  // the fall's own arrival, in a corridor below the top level
  EnterSquare(g, {0, 2, 3}, false);
  EXPECT_EQ(f.rnd.Remaining(), 0);
  EXPECT_EQ(g.PartyPosition, (Square{1, 2, 3}));
  EXPECT_EQ(g.ArrivalSide, 0);
  EXPECT_EQ(g.Cornered, 1);
  EXPECT_EQ(f.Detail(0, 2, 3), sdSprungTrap);
  EXPECT_FALSE(f.Flags(0, 2, 3) & sfExplored) << "the fall comes before the square is seen";
  EXPECT_TRUE(f.Flags(1, 2, 3) & sfExplored);
  EXPECT_EQ(g.Morale, 350 - 6);
  EXPECT_EQ(f.ui.Messages, std::vector<std::string>{"Trap! You fall down a level."});
  EXPECT_EQ(g.Main.TabIndex, 1);
  // The message comes once the map shows the party on the trapdoor.
  const auto at = [&](const std::string& line) {
    return std::find(f.ui.Log.begin(), f.ui.Log.end(), line) - f.ui.Log.begin();
  };
  EXPECT_LT(at("redraw 0 2 3"), at("message: Trap! You fall down a level."));
  EXPECT_LT(at("message: Trap! You fall down a level."), at("tab 1"));

  // A Dwarf, or a member carrying a Dwarf as an object, walks over hidden and sprung
  // trapdoors and clears them.
  for (int carried : {0, 1}) {
    CaveFixture cf;
    TPartyMember* m = cf.AddMember(carried ? kind::Elf : kind::Dwarf);
    if (carried) GiveItem(CatalogueAt(cf.g, position::Dwarf), *m);
    cf.Place(0, 2, 2);
    cf.Open(0, 2, 2, sfEast);
    cf.Detail(0, 2, 3) = carried ? sdSprungTrap : sdTrap;
    cf.rnd.Expect(50, 1);
    EnterSquare(cf.g, {0, 2, 3}, false);
    EXPECT_EQ(cf.g.PartyPosition, (Square{0, 2, 3}));
    EXPECT_EQ(cf.Detail(0, 2, 3), sdUnaware);
    EXPECT_TRUE(cf.ui.Messages.empty());
  }
}

TEST_F(ArrivalTest, ASprungTrapdoorsChamberDealsAgainBeforeItDropsThePartyAgain) {
  f.AddMember(kind::Elf);
  BuildDeck(g);
  f.Place(0, 2, 2);
  f.Open(0, 2, 2, sfEast);
  f.Flags(0, 2, 3) |= sfChamber;
  f.Detail(0, 2, 3) = sdSprungTrap;
  g.Map.EnsurePile(0, 2, 3).Add("T4", CatalogueAt(g, position::Halfling));
  ExpectQuietChamber(f.rnd);
  ExpectDeal(f, 1);
  f.rnd.Expect(50, 1);  // the fall's arrival below
  EnterSquare(g, {0, 2, 3}, false);
  EXPECT_EQ(g.Map.SquarePile(0, 2, 3)->Count(), 2) << "a new denizen joins the pile";
  EXPECT_EQ(g.PartyPosition.Level, 1);
  f.Place(0, 2, 2);
  ExpectQuietChamber(f.rnd);
  ExpectDeal(f, 1);
  f.rnd.Expect(50, 1);
  EnterSquare(g, {0, 2, 3}, false);
  EXPECT_EQ(f.rnd.Remaining(), 0);
  EXPECT_EQ(g.Map.SquarePile(0, 2, 3)->Count(), 3);
  // Still unexplored: three points each time; the square below is known by now.
  EXPECT_EQ(g.Morale, 350 - 3 - 3 - 3 - 1);
}

TEST_F(ArrivalTest, LeavingAViperPitTheWayOneCameIsSafe) {
  struct Way {
    std::uint8_t side;
    int row, col;  // the neighbour through that side
  };
  const Way ways[] = {{sfNorth, 1, 2}, {sfEast, 2, 3}, {sfSouth, 3, 2}, {sfWest, 2, 1}};
  for (int in = 0; in < 4; ++in) {
    const Way& back = ways[in];
    const Way& on = ways[(in + 2) % 4];  // straight across the pit
    CaveFixture cf;
    cf.AddMember(kind::Elf);
    cf.AddMember(kind::Halfling);
    cf.Flags(0, 2, 2) |= sfChamber | sfExplored;
    cf.Detail(0, 2, 2) = sdViperPit;
    for (const Way& w : ways) cf.Open(0, 2, 2, w.side);
    cf.Place(0, 2, 2, back.side);
    cf.rnd.Expect(50, 1);  // the ghouls' draw, and no viper's
    EnterSquare(cf.g, SquareAt(0, back.row, back.col), false);
    EXPECT_EQ(cf.rnd.Remaining(), 0) << "came in by side " << int{back.side};

    cf.Place(0, 2, 2, back.side);
    cf.rnd.Expect(3, 1);  // the vipers miss both
    cf.rnd.Expect(3, 1);
    cf.rnd.Expect(50, 1);
    EnterSquare(cf.g, SquareAt(0, on.row, on.col), false);
    EXPECT_EQ(cf.rnd.Remaining(), 0) << "came in by side " << int{back.side};
    EXPECT_EQ(cf.g.PartyPosition,
              (Square{0, static_cast<std::int16_t>(on.row), static_cast<std::int16_t>(on.col)}));
  }

  f.AddMember(kind::Elf, "Ana");
  f.AddMember(kind::Halfling, "Bo");
  f.Flags(0, 2, 2) |= sfChamber;
  f.Detail(0, 2, 2) = sdViperPit;
  f.Open(0, 2, 2, sfWest);
  f.Open(0, 2, 2, sfEast);

  // Out by the other side: the vipers take both, and the game is over.
  f.Place(0, 2, 2, sfWest);
  f.rnd.Expect(3, 0);
  f.rnd.Expect(3, 0);
  f.ui.Answers = {false};
  EnterSquare(g, {0, 2, 3}, false);
  EXPECT_TRUE(g.Party.Empty());
  EXPECT_EQ(g.PartyPosition, (Square{0, 2, 2})) << "the party never arrived";
  EXPECT_EQ(f.ui.Messages.back(), "Ana, Bo fell into the Viper Pit!");
  EXPECT_EQ(f.Count("confirm: Play again?"), 1);
  EXPECT_EQ(f.ui.quitCode, 0);
  EXPECT_EQ(g.Map.SquarePile(0, 2, 2), nullptr) << "the fallen take their things along";
}

TEST_F(ArrivalTest, ArrivingWithoutAStepMakesEveryWayOutOfAViperPitDangerous) {
  f.AddMember(kind::Elf);
  f.Flags(0, 2, 2) |= sfChamber;
  f.Detail(0, 2, 2) = sdViperPit;
  f.Open(0, 2, 2, sfWest);
  f.Place(0, 2, 2, 0);
  f.rnd.Expect(3, 1);  // the vipers miss, before the ghouls' draw
  f.rnd.Expect(50, 1);
  EnterSquare(g, {0, 2, 1}, false);
  EXPECT_EQ(f.rnd.Remaining(), 0);
  EXPECT_TRUE(f.ui.Messages.empty()) << "nobody fell: nothing to say";
}

TEST_F(ArrivalTest, ACaveInSealsTheSquareJustLeft) {
  f.AddMember(kind::Elf);
  BuildDeck(g);
  f.Place(0, 2, 2);
  f.Open(0, 2, 2, sfEast);
  f.Open(0, 2, 2, sfNorth);
  f.Open(0, 2, 2, sfSouth);
  f.Open(0, 2, 3, sfEast);
  f.Open(0, 2, 3, sfNorth);
  f.Flags(0, 2, 2) |= sfDown;
  f.Flags(1, 2, 2) |= sfUp;
  f.Flags(0, 2, 3) |= sfChamber;
  g.Morale = 300;  // a cave-in needs morale below the start less five
  f.rnd.Expect(50, 1);
  f.rnd.Expect(20, 0);
  f.rnd.Expect(30, 1);
  ExpectDeal(f, 1);
  EnterSquare(g, {0, 2, 3}, false);
  EXPECT_EQ(f.rnd.Remaining(), 0);
  EXPECT_EQ(f.Flags(0, 2, 2), sfExplored);
  EXPECT_FALSE(f.Flags(0, 1, 2) & sfSouth);
  EXPECT_FALSE(f.Flags(0, 3, 2) & sfNorth);
  EXPECT_FALSE(f.Flags(0, 2, 3) & sfWest);
  EXPECT_FALSE(f.Flags(1, 2, 2) & sfUp);
  EXPECT_EQ(g.ArrivalSide, 0);
  EXPECT_EQ(g.Cornered, 1);
  EXPECT_EQ(f.ui.Messages.front(), "Cave-in! The area you just left is sealed off!");

  // Only below the starting morale less five, and only where the chamber keeps at least
  // two exits once the way back is sealed.
  struct Case {
    int moraleOnArrival;  // after the three points of a new square
    int exits;            // of the chamber, the way back included
    bool caveIn;
  };
  const Case cases[] = {{344, 3, true}, {345, 3, false}, {300, 2, false}, {300, 4, true}};
  for (const Case& c : cases) {
    CaveFixture cf;
    cf.AddMember(kind::Elf);
    cf.Place(0, 2, 2);
    cf.Open(0, 2, 2, sfEast);
    const std::uint8_t more[] = {sfNorth, sfSouth, sfEast};
    for (int i = 1; i < c.exits; ++i) cf.Open(0, 2, 3, more[i - 1]);
    cf.Flags(0, 2, 3) |= sfChamber;
    cf.g.Morale = static_cast<std::int16_t>(c.moraleOnArrival + 3);
    cf.rnd.Expect(50, 1);
    cf.rnd.Expect(20, 0);
    cf.rnd.Expect(30, 1);
    EnterSquare(cf.g, {0, 2, 3}, false);
    EXPECT_EQ(!(cf.Flags(0, 2, 2) & sfEast), c.caveIn)
        << "morale " << c.moraleOnArrival << " of 350, " << c.exits << " exits";
    EXPECT_EQ(cf.rnd.Remaining(), 0);
  }
}

TEST_F(ArrivalTest, AFallOntoASquareSealedByACaveInFindsTheRubbleGivingWay) {
  f.AddMember(kind::Elf);
  // Level 1: a corridor, and east of it a chamber with three ways out.
  f.Open(1, 2, 2, sfEast);
  f.Open(1, 2, 2, sfNorth);
  f.Open(1, 2, 3, sfEast);
  f.Open(1, 2, 3, sfNorth);
  f.Flags(1, 2, 3) |= sfChamber;
  f.Place(1, 2, 2);
  g.Morale = 300;
  f.rnd.Expect(50, 1);
  f.rnd.Expect(20, 0);  // the corridor just left is sealed
  f.rnd.Expect(30, 1);
  EnterSquare(g, {1, 2, 3}, false);
  ASSERT_EQ(f.Flags(1, 2, 2), sfExplored);

  // Above the sealed corridor, a trapdoor.
  f.Open(0, 2, 1, sfEast);
  f.Detail(0, 2, 2) = sdTrap;
  f.Place(0, 2, 1);
  f.ui.Log.clear();
  f.rnd.Expect(50, 1);
  f.rnd.Expect(50, 1);  // the fall's own arrival
  EnterSquare(g, {0, 2, 2}, false);
  EXPECT_EQ(f.rnd.Remaining(), 0);
  EXPECT_EQ(g.PartyPosition, (Square{1, 2, 2}));
  EXPECT_EQ(f.Flags(1, 2, 2), sfExplored | sfSides) << "open towards every neighbour";
  EXPECT_TRUE(f.Flags(1, 1, 2) & sfSouth);
  EXPECT_TRUE(f.Flags(1, 3, 2) & sfNorth);
  EXPECT_TRUE(f.Flags(1, 2, 1) & sfEast);
  EXPECT_TRUE(f.Flags(1, 2, 3) & sfWest);
  for (const char* cell : {"redraw 1 1 2", "redraw 1 3 2", "redraw 1 2 1", "redraw 1 2 3"})
    EXPECT_EQ(f.Count(cell), 1) << cell;

  // A square with one way on stays as it is; one in a corner of the map, reached by
  // magic, opens only towards the squares inside the map.
  f.Place(1, 4, 3);
  f.Open(1, 4, 3, sfWest);
  f.rnd.Expect(50, 1);
  EnterSquare(g, {1, 4, 2}, false);
  EXPECT_EQ(f.Flags(1, 4, 2), sfExplored | sfEast);
  f.rnd.Expect(50, 1);
  EnterSquare(g, {1, 0, 0}, true);
  EXPECT_EQ(f.Flags(1, 0, 0), sfExplored | sfEast | sfSouth);
}

TEST(SortPile, OrdersByCharismaThenStrengthAndMagicKeepingTies) {
  CaveFixture f;
  Game& g = f.g;
  f.Place(0, 0, 0);
  // kind: charisma, strength + magic
  const std::tuple<int, int, int> types[] = {{kind::Elf, 1, 2},
                                             {kind::Halfling, 5, 0},
                                             {kind::BlackCat, 1, 5},
                                             {kind::Ranger, 5, 0},
                                             {kind::Newt, 2, 2}};
  Pile& pile = g.Map.EnsurePile(0, 0, 0);
  for (auto [k, ch, sm] : types) {
    TCritter* t = CatalogueAt(g, k);
    t->Charisma = static_cast<std::uint8_t>(ch);
    t->Strength = static_cast<std::uint8_t>(sm);
    t->Magic = 0;
    pile.Add(t->Name, t);
  }
  SortPile(g);
  std::vector<int> kinds;
  for (const auto& e : pile) kinds.push_back(e.Object->Kind);
  EXPECT_EQ(kinds, (std::vector<int>{kind::Halfling, kind::Ranger, kind::Newt, kind::BlackCat,
                                     kind::Elf}));
}

}  // namespace
}  // namespace ombrevald
