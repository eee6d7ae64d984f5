// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/combat/fight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/encounter/encounter.h"
#include "game/encounter/exchange_model.h"
#include "support/cave_fixture.h"
#include "support/encounter_fixture.h"

namespace ombrevald {
namespace {

using testing::CaveFixture;

// The party stands on (1, 2, 2). Types are the plain catalogue's, reshaped per test: the
// type of kind k sits at position k and is named "T<k>".
struct FightFixture : CaveFixture {
  FightFixture() { Place(1, 2, 2, 3); }

  // Reshapes the catalogue's own entry in place, so a later call for the same kind also changes
  // creatures of that kind already placed. The values are cast to eight bits and have to stay
  // within 0 to 255.
  TCritter* Type(int kind, int category, int strength, int magic) {
    TCritter* t = g.Catalogue.Objects(kind);
    t->Category = static_cast<std::uint8_t>(category);
    t->Strength = static_cast<std::uint8_t>(strength);
    t->Magic = static_cast<std::uint8_t>(magic);
    return t;
  }
  // An object a member can carry.
  TCritter* Item(int kind, int category = category::BulkyBelongings) {
    return Type(kind, category, 0, 0);
  }

  // Asking for the pile creates it when the square has none. A test that needs a square without a
  // pile must therefore not call this, nor Denizen or PileNames, which go through it.
  Pile& Here() { return g.Map.EnsurePile(1, 2, 2); }
  // Plain fighters of strength 1 on the square, all of one type.
  TCritter* Orcs(std::initializer_list<const char*> names) {
    TCritter* orc = Type(kind::Halfling, category::FightingFolk, 1, 0);
    for (const char* n : names) Denizen(orc, n);
    return orc;
  }
  void Denizen(TCritter* type, const std::string& name) { Here().Add(name, type); }
  TPartyMember* Member(int kind, int category, int strength, int magic, const std::string& name) {
    Type(kind, category, strength, magic);
    return AddMember(kind, name);
  }

  // A board set by hand: the fighters stand where the test puts them.
  void Stand(int line, int col, TCritter* type, const std::string& name) {
    Denizen(type, name);
    g.Fight.EnemyFormation[line][col] = type;
    g.Fight.Cells[EnemyRow(line)][col] = name;
  }
  void Stand(int line, int col, TPartyMember* member) {
    g.Fight.PartyFormation[line][col] = member;
    g.Fight.Cells[PartyRow(line)][col] = g.Party.Strings(g.Party.IndexOfObject(member));
  }
  // The dialog is up with this many columns in use.
  void Ready(int columns) {
    // Call this after the cells are set, because the refresh works out the totals and the buttons
    // from the board as it stands. FormUp is left out, since it would line the fighters up anew.
    g.Fight.ColumnCount = static_cast<std::int16_t>(columns);
    ui.Visible.insert(DialogId::Fight);
    RefreshFight(g);
  }
  // A column's rolls go to one side when the totals lie within 4 of each other.
  void PartyWins() {
    // A roll is the column's total plus a draw from 0 to 5, and the party draws first. With totals
    // of 1 and 5 this gives 6 against 5, while a lead of 5 for the denizens would end level.
    rnd.Expect(6, 5);
    rnd.Expect(6, 0);
  }
  void DenizensWin() {
    rnd.Expect(6, 0);
    rnd.Expect(6, 5);
  }

  // A grid row's names, "|" between the columns.
  std::string Row(int row) const {
    const auto& r = g.Fight.Cells[row];
    return r[0] + "|" + r[1] + "|" + r[2] + "|" + r[3];
  }
  std::vector<std::string> PileNames() {
    std::vector<std::string> names;
    for (const auto& e : Here()) names.push_back(e.Text);
    return names;
  }
  bool Logged(const std::string& line) const {
    return std::find(ui.Log.begin(), ui.Log.end(), line) != ui.Log.end();
  }
};

using Names = std::vector<std::string>;

TEST(FightFormUp, DenizensStandByStrengthAndMagicUsersFillTheRearLines) {
  FightFixture f;
  TCritter* weak = f.Type(kind::Knight, category::FightingFolk, 2, 0);
  TCritter* brute = f.Type(kind::Witch, category::Beasts, 5, 1);
  TCritter* giant = f.Type(kind::Elf, category::FightingFolk, 7, 0);
  TCritter* adept = f.Type(kind::Halfling, category::MagicFolk, 1, 2);
  TCritter* mage = f.Type(kind::Frog, category::MagicFolk, 0, 4);
  // The pile is in mixed order. By strength D has 7, B and E 5, A and C 2, and equals keep their
  // pile order, so B comes before E and A before C.
  f.Denizen(adept, "M1");
  f.Denizen(weak, "A");
  f.Denizen(brute, "B");
  f.Denizen(f.Item(kind::BlackCat), "Gem");
  f.Denizen(f.Type(kind::Dwarf, category::FixedThings, 9, 0),
            "Statue");  // a figure of stone fights no one, however strong
  f.Denizen(weak, "C");
  f.Denizen(giant, "D");
  f.Denizen(mage, "M2");
  f.Denizen(brute, "E");
  f.Denizen(mage, "M3");
  f.Member(kind::Ranger, category::FightingFolk, 1, 1, "P");
  f.Member(kind::Newt, category::FightingFolk, 1, 1, "Q");

  EXPECT_TRUE(FormUp(f.g));
  EXPECT_EQ(f.g.Fight.ColumnCount, 2) << "two members, eight denizens";
  EXPECT_EQ(f.Row(3), "D|B||") << "enemy line 0, equals in pile order";
  EXPECT_EQ(f.Row(2), "E|A||");
  EXPECT_EQ(f.Row(1), "M2|M3||") << "C, the fifth fighter, stays out";
  EXPECT_EQ(f.Row(0), "M1|||");
  EXPECT_EQ(f.Row(5), "P|Q||");
  // A takes the last front cell. Column 1 thus totals 6 + 2 + 4 = 12; column 0 holds D with 7, E
  // with 6, M2 with 4 and M1 with 2, which makes 19. M1's strength of 1 does not count in the
  // rear.
  EXPECT_EQ(f.g.Fight.EnemyFormation[1][1], weak);
  // Front lines count strength and magic, rear lines magic alone.
  EXPECT_EQ(f.g.Fight.EnemyTotal, (std::array<std::int16_t, 4>{7 + 6 + 4 + 2, 6 + 2 + 4, 0, 0}));
  EXPECT_EQ(f.g.Fight.FriendTotal, (std::array<std::int16_t, 4>{2, 2, 0, 0}));
  EXPECT_TRUE(f.g.Fight.FightBtnEnabled);
  EXPECT_TRUE(f.g.Fight.ReformBtnEnabled);
}

TEST(FightFormUp, AFewMagicUsersOfThePartyFightInTheFrontLines) {
  FightFixture f;
  // By fighting power, not by magic: Bob has the least magic of the three.
  f.Member(kind::Knight, category::MagicFolk, 1, 2, "Ann");  // fighting power 3
  f.Member(kind::Witch, category::MagicFolk, 4, 1, "Bob");   // 5
  f.Member(kind::Elf, category::MagicFolk, 1, 3, "Cid");     // 4
  f.Orcs({"X", "Y"});

  EXPECT_TRUE(FormUp(f.g));
  EXPECT_EQ(f.g.Fight.ColumnCount, 2);
  EXPECT_EQ(f.Row(5), "Bob|Cid||");
  EXPECT_EQ(f.Row(6), "Ann|||");
  // All three are magic folk, yet none is sent to the rear: two columns offer four front cells and
  // the party has no other fighters to fill them.
  EXPECT_EQ(f.Row(7), "|||");
  EXPECT_EQ(f.g.Fight.FriendTotal[0], 5 + 3) << "strength and magic in the front lines";
  EXPECT_EQ(f.g.Fight.FriendTotal[1], 4);
}

TEST(FightFormUp, CarriersOfArmourOrAHandWeaponLeadTheParty) {
  FightFixture f;
  TCritter* armour = f.Item(kind::CharmedMail, category::SmallBelongings);
  TCritter* weapon = f.Item(kind::SilverSword);
  f.Member(kind::Knight, category::FightingFolk, 1, 1, "A");                   // power 2
  f.Member(kind::Witch, category::FightingFolk, 3, 3, "B");                    // 6
  GiveItem(armour, *f.Member(kind::Elf, category::FightingFolk, 1, 1, "C"));   // 2, armoured
  f.Member(kind::Halfling, category::FightingFolk, 2, 2, "D");                 // 4
  GiveItem(weapon, *f.Member(kind::Frog, category::FightingFolk, 1, 0, "E"));  // armed
  TCritter* orc = f.Type(kind::BlackCat, category::FightingFolk, 9, 0);
  for (const char* n : {"o1", "o2", "o3", "o4"}) f.Denizen(orc, n);

  FormUp(f.g);
  EXPECT_EQ(f.g.Fight.ColumnCount, 4);
  // E with 1 and C with 2 stand ahead of B with 6 because of what they carry. After the carriers,
  // power decides: B 6, D 4, A 2.
  EXPECT_EQ(f.Row(5), "E|C|B|D") << "the last carrier first; B never ahead of C";
  EXPECT_EQ(f.Row(6), "A|||");
}

TEST(FightFormUp, ASpecterInTheFrontLinesLeavesTheFightToMagicAndHandWeapons) {
  struct Case {
    const char* what;
    int specterCategory, specterStrength, plainDenizens;
    int memberStrength, memberMagic;
    bool weapon;
    bool magicOnly;
    int friendTotal;
  };
  // In a magic-only column a member's magic counts and its strength drops out, so 4 strength and 2
  // magic give 2. The sword brings the strength back and adds 2, so 4 and 0 give 6. A Specter in
  // the rear lines has no such effect, and the full 4 counts.
  const Case cases[] = {
      {"Specter in line 1, fighter without magic", category::FightingFolk, 3, 1, 4, 0, false, true,
       0},
      {"Specter in line 0, fighter without magic", category::FightingFolk, 9, 1, 4, 0, false, true,
       0},
      {"fighter with a hand weapon", category::FightingFolk, 3, 1, 4, 0, true, true, 4 + 2},
      {"fighter with magic", category::FightingFolk, 3, 1, 4, 2, false, true, 2},
      {"Specter in a rear line", category::MagicFolk, 0, 2, 4, 0, false, false, 4},
  };
  for (const Case& c : cases) {
    FightFixture f;
    f.Denizen(f.Type(kind::Specter, c.specterCategory, c.specterStrength, 2), "Specter");
    for (int i = 0; i < c.plainDenizens; ++i)
      f.Denizen(f.Type(kind::Halfling, category::FightingFolk, 5, 0), "Orc");
    TPartyMember* m =
        f.Member(kind::Knight, category::FightingFolk, c.memberStrength, c.memberMagic, "M");
    if (c.weapon) GiveItem(f.Item(kind::SilverSword), *m);

    FormUp(f.g);
    EXPECT_EQ(f.g.Fight.MagicOnlyColumn[0], c.magicOnly) << c.what;
    EXPECT_EQ(f.g.Fight.FriendTotal[0], c.friendTotal) << c.what;
  }
}

TEST(FightFormUp, SurpriseGivesAPointPerColumnInUse) {
  struct Case {
    int surprise;
    std::array<std::int16_t, 4> friends, enemies;
  };
  // Column 0 faces a Specter with a fighter who has no magic: it has nothing to strike with.
  const Case cases[] = {
      {0, {0, 2, 0, 0}, {9, 5, 0, 0}},
      {+1, {0, 3, 0, 0}, {9, 5, 0, 0}},
      {-1, {0, 2, 0, 0}, {10, 6, 0, 0}},
  };
  for (const Case& c : cases) {
    FightFixture f;
    f.Denizen(f.Type(kind::Specter, category::FightingFolk, 9, 0), "Specter");
    f.Denizen(f.Type(kind::Halfling, category::FightingFolk, 5, 0), "Orc");
    // P with power 4 is placed before Q with 2 and so faces the Specter. Its strength cannot count
    // there, and the surprise point does not lift a column total of 0.
    f.Member(kind::Knight, category::FightingFolk, 4, 0, "P");
    f.Member(kind::Witch, category::FightingFolk, 1, 1, "Q");
    // The sign says who is helped: +1 adds a point to the party's columns, -1 to those of the
    // denizens. Columns 2 and 3 are not in use and stay at 0.
    f.g.Surprise = static_cast<std::int16_t>(c.surprise);
    FormUp(f.g);
    EXPECT_EQ(f.g.Fight.FriendTotal, c.friends) << "surprise " << c.surprise;
    EXPECT_EQ(f.g.Fight.EnemyTotal, c.enemies) << "surprise " << c.surprise;
  }
}

TEST(FightFormUp, DenizensOutmatchedBySixInEveryColumnRunAway) {
  struct Case {
    const char* what;
    int party0, party1, surprise;
    int stayingKind;  // 0: none
    bool dialogUp;
    bool flee;
  };
  // Against denizens of 3 and 2.
  const Case cases[] = {
      {"six in both columns", 9, 8, 0, 0, false, true},
      {"five in one column", 9, 7, 0, 0, false, false},
      {"the surprise point makes six", 8, 7, +1, 0, false, true},
      {"the Sorcerer stays", 9, 8, 0, kind::Sorcerer, false, false},
      {"the bounty denizen stays", 9, 8, 0, kind::Dragon, false, false},
      {"no flight once the dialog is up", 9, 8, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    FightFixture f;
    // Flight needs a lead of at least 6 in both columns. Strength 9 against 3 and 8 against 2 give
    // 6 and 6; 7 against 2 gives 5 and the denizens stay. With the surprise point, 8 and 7 count
    // as 9 and 8.
    f.Member(kind::Knight, category::FightingFolk, c.party0, 0, "P");
    f.Member(kind::Witch, category::FightingFolk, c.party1, 0, "Q");
    f.Denizen(f.Type(kind::Halfling, category::FightingFolk, 3, 0), "Orc");
    f.Denizen(f.Type(kind::Frog, category::FightingFolk, 2, 0), "Imp");
    // The extra denizen has no strength or magic, so the leads stay at 6 and only its kind can
    // keep the others from running.
    if (c.stayingKind) f.Denizen(f.Type(c.stayingKind, category::FightingFolk, 0, 0), "Stayer");
    f.Denizen(f.Item(kind::BlackCat), "Gem");
    const Names before = f.PileNames();
    f.g.Surprise = static_cast<std::int16_t>(c.surprise);
    if (c.dialogUp) f.ui.Visible.insert(DialogId::Fight);

    const bool fights = FormUp(f.g);
    // The return value tells whether there is a fight to open, so it is checked only while the
    // dialog is not up yet.
    if (!c.dialogUp) {
      EXPECT_EQ(fights, !c.flee) << c.what;
    }
    if (c.flee) {
      EXPECT_EQ(f.PileNames(), Names{"Gem"}) << c.what;
      EXPECT_EQ(f.g.Exchange.Message, "Ran away.") << c.what;
      EXPECT_FALSE(f.g.Fight.ReformBtnEnabled) << c.what << ": no creature left";
    } else {
      EXPECT_EQ(f.PileNames(), before) << c.what;
      EXPECT_NE(f.g.Exchange.Message, "Ran away.") << c.what;
      EXPECT_TRUE(f.g.Fight.ReformBtnEnabled) << c.what;
    }
  }
}

// Whatever the party holds, a fight can always be fought or left: a formation that cannot
// fight a round opens with Exit, one that can opens without it.
TEST(FightFormUp, WithNoOneToFightGoStaysDisabledAndExitIsOpen) {
  FightFixture noDenizen;
  noDenizen.Member(kind::Knight, category::FightingFolk, 1, 1, "P");
  EXPECT_NO_THROW(FormUp(noDenizen.g));
  EXPECT_FALSE(noDenizen.g.Fight.FightBtnEnabled);
  // The show step comes after FormUp, whose result decides whether Exit opens at once.
  fight::FormShow(noDenizen.g);
  EXPECT_TRUE(noDenizen.g.Fight.ExitBtnEnabled);

  FightFixture noFighter;
  noFighter.Member(kind::Knight, category::BulkyBelongings, 0, 0,
                   "Lamp");  // a member that is no creature
  noFighter.Denizen(noFighter.Type(kind::Halfling, category::FightingFolk, 1, 0), "Orc");
  EXPECT_NO_THROW(FormUp(noFighter.g));
  EXPECT_EQ(noFighter.g.Fight.ColumnCount, 1);
  EXPECT_FALSE(noFighter.g.Fight.FightBtnEnabled);
  fight::FormShow(noFighter.g);
  EXPECT_TRUE(noFighter.g.Fight.ExitBtnEnabled);

  // A Knight with Gold Coins beside him against two: the second column has no one.
  FightFixture coins;
  coins.Member(kind::Knight, category::FightingFolk, 3, 0, "Knight");
  coins.Member(kind::GoldCoins, category::SmallBelongings, 0, 0, "Gold Coins");
  coins.Orcs({"Orc", "Orc"});
  FormUp(coins.g);
  // The Gold Coins count as a member and open a second column but cannot stand in it, and one
  // column without a party fighter is enough to keep Go disabled for the whole board.
  EXPECT_EQ(coins.g.Fight.ColumnCount, 2);
  EXPECT_FALSE(coins.g.Fight.FightBtnEnabled);
  fight::FormShow(coins.g);
  EXPECT_TRUE(coins.g.Fight.ExitBtnEnabled) << "the only way out";

  FightFixture fighters;
  fighters.Member(kind::Knight, category::FightingFolk, 3, 0, "Knight");
  fighters.Member(kind::Witch, category::FightingFolk, 1, 0, "Witch");
  fighters.Orcs({"Orc", "Orc"});
  FormUp(fighters.g);
  EXPECT_TRUE(fighters.g.Fight.FightBtnEnabled);
  fight::FormShow(fighters.g);
  EXPECT_FALSE(fighters.g.Fight.ExitBtnEnabled) << "a round first";
}

TEST(FightRound, TheLoserOfAColumnLosesAFrontFighterByLotOnlyWhenBothStand) {
  struct Case {
    bool partyWins;
    bool line0, line1;  // the losing side's front cells
    int lot;            // Random(2), -1: no draw
    int slain;          // line
  };
  const Case cases[] = {
      {true, true, true, 1, 1},    {true, true, true, 0, 0},    {true, false, true, -1, 1},
      {true, true, false, -1, 0},  {false, true, true, 1, 1},   {false, true, true, 0, 0},
      {false, false, true, -1, 1}, {false, true, false, -1, 0},
  };
  for (const Case& c : cases) {
    FightFixture f;
    // The winners stand in line 0; the losers where the case puts them.
    const bool enemyLoses = c.partyWins;
    // The two denizens have different types, because a slain one is taken from the pile by its
    // type and a shared one would not show which of them fell.
    TCritter* orc = f.Type(kind::Halfling, category::FightingFolk, 1, 0);
    TCritter* imp = f.Type(kind::Frog, category::FightingFolk, 1, 0);
    if (!enemyLoses || c.line0) f.Stand(0, 0, orc, "Orc");
    if (enemyLoses && c.line1) f.Stand(1, 0, imp, "Imp");
    TPartyMember* p0 = f.Member(kind::Knight, category::FightingFolk, 1, 0, "P0");
    TPartyMember* p1 = f.Member(kind::Witch, category::FightingFolk, 1, 0, "P1");
    f.AddMember(kind::Elf, "Reserve");  // keeps the party alive
    if (enemyLoses || c.line0) f.Stand(0, 0, p0);
    if (!enemyLoses && c.line1) f.Stand(1, 0, p1);
    f.Ready(1);
    c.partyWins ? f.PartyWins() : f.DenizensWin();
    if (c.lot >= 0) f.rnd.Expect(2, c.lot);

    FightRound(f.g);
    const std::string what = std::string(c.partyWins ? "party wins" : "denizens win") + ", lot " +
                             std::to_string(c.lot) + ", line " + std::to_string(c.slain);
    EXPECT_EQ(f.rnd.DrawsMade(), c.lot >= 0 ? 3 : 2) << what;
    const bool both = c.line0 && c.line1;
    if (c.partyWins) {
      const auto& e = f.g.Fight.EnemyFormation;
      EXPECT_EQ(e[c.slain][0], nullptr) << what;
      if (both) {
        EXPECT_EQ(e[1 - c.slain][0], c.slain ? orc : imp) << what;
      }
      EXPECT_EQ(f.PileNames(), both ? Names{c.slain ? "Orc" : "Imp"} : Names{}) << what;
      EXPECT_EQ(f.g.Party.Count(), 3) << what;
    } else {
      const auto& p = f.g.Fight.PartyFormation;
      EXPECT_EQ(p[c.slain][0], nullptr) << what;
      if (both) {
        EXPECT_EQ(p[1 - c.slain][0], c.slain ? p0 : p1) << what;
      }
      EXPECT_EQ(f.g.Party.IndexOfObject(c.slain ? p1 : p0), -1) << what;
      EXPECT_EQ(f.g.Party.Count(), 2) << what;
      EXPECT_EQ(f.PileNames(), Names{"Orc"}) << what;
    }
    EXPECT_FALSE(f.g.Fight.Cells[c.partyWins ? EnemyRow(c.slain) : PartyRow(c.slain)][0].empty())
        << what << ": the slain keep their names in the grid";
  }
}

// After each round the dialog tells, column by column, both rolls and who fell.
TEST(FightRound, EachColumnsRollsAndWhoFellAreReported) {
  FightFixture f;
  // The report uses names as the player reads them, so the types get real names here in place of
  // T<k>. Two of the members are added without a name of their own and appear under that of their
  // type.
  const auto named = [&](int kind, int category, int strength, int magic, const char* name) {
    TCritter* t = f.Type(kind, category, strength, magic);
    t->Name = name;
    return t;
  };
  named(kind::Elf, category::MagicFolk, 1, 1, "Elf");
  named(kind::Knight, category::FightingFolk, 3, 0, "Knight");
  named(kind::Dwarf, category::FightingFolk, 1, 0, "Dwarf");
  named(kind::Mongoose, category::Beasts, 1, 0, "Mongoose");
  TPartyMember* elf = f.AddMember(kind::Elf);
  TPartyMember* robin = f.AddMember(kind::Knight, "Sir Robin");
  TPartyMember* gimli = f.AddMember(kind::Dwarf, "Gimli");
  TPartyMember* mongoose = f.AddMember(kind::Mongoose);
  GiveItem(f.Item(kind::CharmedMail, category::SmallBelongings), *mongoose);  // the Charmed Mail
  f.Stand(0, 0, elf);
  f.Stand(0, 1, robin);
  f.Stand(0, 2, gimli);
  f.Stand(0, 3, mongoose);
  f.Stand(0, 0, named(2, 1, 1, 1, "Witch"), "Witch");
  f.Stand(0, 1, named(4, 1, 1, 0, "Orc"), "Orc");
  f.Stand(0, 2, named(5, 1, 1, 0, "Troll"), "Troll");
  f.Stand(0, 3, named(6, 1, 5, 0, "Ogre"), "Ogre");
  f.Ready(4);
  EXPECT_TRUE(f.g.Fight.RoundReport.empty()) << "no round yet";
  // The draws go column by column, the party's first: 2 and 3, 3 and 0, 1 and 1, 0 and 0. The
  // Elf's 1 + 1 + 2 is 4 and the Witch's 1 + 1 + 3 is 5, so the Elf falls. The Mongoose loses 1 to
  // 5 as well, but its mail saves it.
  for (int draw : {2, 3, 3, 0, 1, 1, 0, 0}) f.rnd.Expect(6, draw);
  FightRound(f.g);
  EXPECT_EQ(f.g.Fight.RoundReport, (Names{
                                       "Elf 4 \u2014 Witch 5: the Elf falls",
                                       "Sir Robin 6 \u2014 Orc 1: the Orc falls",
                                       "Gimli 2 \u2014 Troll 2: no one falls",
                                       "Mongoose 1 \u2014 Ogre 5: the Mongoose's mail holds",
                                   }));
  // Form Up in the fight keeps it for the player to read; a new fight starts without one.
  FormUp(f.g);
  EXPECT_EQ(f.g.Fight.RoundReport.size(), 4u);
  // Whether the dialog is visible is what tells a regrouping within a fight from a new fight:
  // hidden, the same call empties the report.
  f.ui.Visible.erase(DialogId::Fight);
  FormUp(f.g);
  EXPECT_TRUE(f.g.Fight.RoundReport.empty());
}

TEST(FightRound, SlayingOneOfTwoLikeDenizensTakesTheFirstOfThemFromThePile) {
  FightFixture f;
  TCritter* orc = f.Orcs({"Grak", "Mog"});
  f.Member(kind::Knight, category::FightingFolk, 1, 1, "P");
  FormUp(f.g);
  ASSERT_EQ(f.Row(3), "Grak|||");
  ASSERT_EQ(f.Row(2), "Mog|||");
  f.ui.Visible.insert(DialogId::Fight);

  f.PartyWins();
  f.rnd.Expect(2, 1);  // line 1
  FightRound(f.g);
  EXPECT_EQ(f.g.Fight.EnemyFormation[1][0], nullptr);
  EXPECT_EQ(f.g.Fight.EnemyFormation[0][0], orc);
  EXPECT_EQ(f.PileNames(), Names{"Mog"}) << "the entry removed is the first of the type";
  EXPECT_EQ(f.Row(2), "Mog|||");
  EXPECT_TRUE(f.g.Fight.FightBtnEnabled);

  f.PartyWins();  // line 0 is the only one left: no lot
  FightRound(f.g);
  EXPECT_EQ(f.rnd.DrawsMade(), 5);
  EXPECT_EQ(f.g.Fight.EnemyFormation[0][0], nullptr);
  EXPECT_TRUE(f.PileNames().empty());
  EXPECT_FALSE(f.g.Fight.FightBtnEnabled) << "no denizen in the front lines";
  EXPECT_FALSE(f.g.Fight.ReformBtnEnabled) << "no creature on the square";
}

TEST(FightRound, SlainSorcererAndBountyDenizen) {
  struct Case {
    int kind;
    std::vector<int> partyLines;  // where the party's members stand in the column
    // The bonus for the Dragon is 30 divided by the number of members in its column, whichever
    // lines they stand in: one gives 30, two give 15.
    int bonus;
    bool sorcererBeaten;
  };
  const Case cases[] = {
      {kind::Dragon, {0}, 30, false},    {kind::Dragon, {1}, 30, false},
      {kind::Dragon, {0, 1}, 15, false}, {kind::Dragon, {0, 2}, 15, false},
      {kind::Dragon, {1, 3}, 15, false}, {kind::Sorcerer, {0}, 0, true},
      {kind::Halfling, {0}, 0, false},
  };
  for (const Case& c : cases) {
    FightFixture f;
    f.Stand(0, 0, f.Type(c.kind, category::FightingFolk, 1, 0), "Foe");
    // The variable hides the name kind, but a name before :: is looked up only among namespaces,
    // types and templates, so kind::Knight still works. The count goes up so that each member gets
    // a type of its own.
    int kind = kind::Knight;
    for (int line : c.partyLines)
      f.Stand(line, 0, f.Member(kind++, category::FightingFolk, 1, 0, "M"));
    f.g.ScoreBonus = 5;
    f.Ready(1);
    f.PartyWins();
    FightRound(f.g);
    std::string what = "kind " + std::to_string(c.kind) + ", party lines";
    for (int line : c.partyLines) what += " " + std::to_string(line);
    EXPECT_TRUE(f.PileNames().empty()) << what;
    EXPECT_EQ(f.g.ScoreBonus, 5 + c.bonus) << what;
    EXPECT_EQ(f.g.SorcererBeaten != 0, c.sorcererBeaten) << what;
  }
}

TEST(FightRound, ASlainMemberLeavesItsBelongingsUnlessItsArmourSavesIt) {
  for (bool armoured : {false, true}) {
    FightFixture f;
    f.Stand(0, 0, f.Type(kind::Halfling, category::FightingFolk, 1, 0), "Orc");
    TPartyMember* m = f.Member(kind::Knight, category::FightingFolk, 1, 0, "Hero");
    f.AddMember(kind::Witch, "Reserve");
    GiveItem(f.Item(kind::Crown), *m);
    GiveItem(f.Item(kind::GoldCoins, category::SmallBelongings), *m);
    if (armoured) GiveItem(f.Item(kind::CharmedMail, category::SmallBelongings), *m);
    f.Stand(0, 0, m);
    f.Ready(1);
    f.DenizensWin();
    FightRound(f.g);
    if (armoured) {
      EXPECT_EQ(f.g.Fight.PartyFormation[0][0], m);
      EXPECT_EQ(f.g.Party.Count(), 2);
      EXPECT_EQ(m->Items.Count(), 3);
      EXPECT_EQ(f.PileNames(), Names{"Orc"});
    } else {
      EXPECT_EQ(f.g.Fight.PartyFormation[0][0], nullptr);
      EXPECT_EQ(f.g.Party.IndexOfObject(m), -1);
      EXPECT_EQ(f.PileNames(), (Names{"Orc", "T12", "T24"}));
      EXPECT_EQ(f.g.Exchange.dnTabs, (Names{"T12", "T24"})) << "offered to take";
      EXPECT_EQ(f.Row(5), "Hero|||");
    }
  }
}

TEST(FightRound, AMemberWhoDesertedBetweenRoundsOnlyLeavesItsPlace) {
  FightFixture f;
  f.Stand(0, 0, f.Type(kind::Halfling, category::FightingFolk, 1, 0), "Orc");
  TPartyMember* deserter = f.Member(kind::Knight, category::FightingFolk, 1, 0, "Runaway");
  GiveItem(f.Item(kind::Crown), *deserter);
  f.AddMember(kind::Witch, "Stayer");
  f.Stand(0, 0, deserter);
  f.Ready(1);
  // The desertion comes after the board is set, so the cell still points to someone who is no
  // longer in the party. The round may only empty that cell: the deserter is not removed a second
  // time, and the Crown does not turn up in the pile.
  RemoveMember(f.g, false, deserter);
  f.DenizensWin();
  EXPECT_NO_THROW(FightRound(f.g));
  EXPECT_EQ(f.g.Fight.PartyFormation[0][0], nullptr);
  EXPECT_EQ(f.g.Party.Count(), 1);
  EXPECT_EQ(f.PileNames(), Names{"Orc"}) << "it took its belongings along";
}

TEST(FightRound, AMemberWhoDesertsInTheMoraleStepLeavesTheBoard) {
  FightFixture f;
  f.Stand(0, 0, f.Type(kind::Halfling, category::FightingFolk, 1, 0), "Orc");
  f.Stand(0, 1, f.Type(kind::Halfling, category::FightingFolk, 1, 0), "Orc");
  f.Stand(0, 0, f.Member(kind::Knight, category::FightingFolk, 1, 0, "Hero"));
  TPartyMember* recruit = f.Member(kind::Witch, category::FightingFolk, 3, 0, "Recruit");
  recruit->Loyalty = kJoined;
  f.Stand(0, 1, recruit);
  f.Ready(2);
  f.g.Morale = 100;    // below half of 350: members may desert
  f.rnd.Expect(6, 0);  // equal rolls in both columns
  f.rnd.Expect(6, 0);
  // Column 1: the Recruit rolls 3 + 0 and the Orc 1 + 2, so both have 3 and no one falls before
  // the morale step.
  f.rnd.Expect(6, 0);
  f.rnd.Expect(6, 2);
  f.rnd.Expect(99, 0);  // the recruit deserts
  fight::FightBtnClick(f.g);
  EXPECT_TRUE(f.Logged("message: Recruit deserts!"));
  EXPECT_EQ(f.g.Fight.PartyFormation[0][1], nullptr);
  // The step runs after the round, so the totals have to be worked out once more or the deserter's
  // 3 would still count.
  EXPECT_EQ(f.g.Fight.FriendTotal[1], 0);
  EXPECT_FALSE(f.g.Fight.FightBtnEnabled) << "its column has no fighter left";
  EXPECT_EQ(f.Row(5), "Hero|Recruit||");
}

TEST(FightRound, APartyWipedOutEndsTheExpeditionOnce) {
  FightFixture f;
  f.Stand(0, 0, f.Type(kind::Halfling, category::FightingFolk, 1, 0), "Orc");
  f.Stand(0, 0, f.Member(kind::Knight, category::FightingFolk, 1, 0, "Hero"));
  f.Ready(1);
  // The exchange is open behind the fight, so both have to close: the fight with 2, which is
  // mrCancel, and the exchange with 1, which is mrOk.
  f.ui.Visible.insert(DialogId::Exchange);
  f.g.Morale = 1;
  f.DenizensWin();
  fight::FightBtnClick(f.g);
  EXPECT_TRUE(f.g.Party.Empty());
  EXPECT_EQ(f.ui.Log, (Names{"message: Your expedition ends in death.", "close: Fight 2",
                             "close: Exchange 1"}))
      << "no morale step and no ending by exhaustion after it";
  // A morale step would have taken the last point and ended the game a second time.
  EXPECT_EQ(f.g.Morale, 1);
}

TEST(FightRound, EqualRollsChangeNothingButEndTheOpeningOfTheFight) {
  FightFixture f;
  f.g.Surprise = -1;
  f.Orcs({"Orc", "Orc"});
  f.Member(kind::Knight, category::FightingFolk, 1, 0, "P");
  f.Member(kind::Witch, category::FightingFolk, 1, 0, "Q");
  FormUp(f.g);
  // A surprise of -1 gives the denizens one more point: 1 + 1 = 2. The party's draw of 1 and the
  // denizens' 0 then bring both sides to 2.
  ASSERT_EQ(f.g.Fight.EnemyTotal[0], 2);
  f.ui.Visible.insert(DialogId::Fight);
  const auto enemies = f.g.Fight.EnemyFormation;
  const auto party = f.g.Fight.PartyFormation;
  for (int c = 0; c < 2; ++c) {
    f.rnd.Expect(6, 1);  // 1 + 1
    f.rnd.Expect(6, 0);  // 1 + 1 with the surprise point
  }
  FightRound(f.g);
  EXPECT_EQ(f.rnd.DrawsMade(), 4);
  EXPECT_EQ(f.g.Fight.EnemyFormation, enemies);
  EXPECT_EQ(f.g.Fight.PartyFormation, party);
  EXPECT_EQ(f.g.Party.Count(), 2);
  EXPECT_EQ(f.PileNames().size(), 2u);
  EXPECT_EQ(f.g.Surprise, 0);
  EXPECT_EQ(f.g.ArrivalSide, 0);
  EXPECT_TRUE(f.g.Fight.ExitBtnEnabled);
  EXPECT_EQ(f.g.Fight.EnemyTotal[0], 1) << "the surprise point is gone";
}

TEST(FightDialog, GoAtTheLastPointOfMoraleClosesAfterTheMoraleStep) {
  for (int morale : {1, 5}) {
    FightFixture f;
    f.Stand(0, 0, f.Type(kind::Halfling, category::FightingFolk, 1, 0), "Orc");
    f.Stand(0, 0, f.Member(kind::Knight, category::FightingFolk, 1, 0, "Hero"));
    f.Ready(1);
    f.g.Morale = static_cast<std::int16_t>(morale);
    f.rnd.Expect(6, 0);  // equal rolls
    f.rnd.Expect(6, 0);
    fight::FightBtnClick(f.g);
    // The step costs one point whether or not the dialog stays open. From 1 it reaches 0, which
    // ends the game, so the message comes first and the closing last; from 5 it reaches 4 and the
    // fight goes on.
    EXPECT_EQ(f.g.Morale, morale - 1);
    if (morale == 1) {
      ASSERT_GE(f.ui.Log.size(), 2u);
      EXPECT_EQ(f.ui.Log.back(), "close: Fight 1");
      EXPECT_EQ(f.ui.Log[f.ui.Log.size() - 2].rfind("message: Overcome by exhaustion", 0), 0u)
          << f.ui.Log[f.ui.Log.size() - 2];
    } else {
      EXPECT_FALSE(f.Logged("close: Fight 1"));
      EXPECT_TRUE(f.ui.DialogVisible(DialogId::Fight));
    }
  }
}

TEST(FightDialog, ARoundThatEndsTheGameEndsItOnce) {
  struct Case {
    const char* what;
    int denizenDraw;  // a Knight of 4 drawing 1 against a Troll of 5
    bool exhausted;
  };
  // At the last point of morale: a drawn round leads to exhaustion, a lost one to death.
  const Case cases[] = {{"a drawn round", 0, true}, {"the party wiped out", 5, false}};
  for (const Case& c : cases) {
    testing::EncounterFixture f;
    f.Member(kind::Knight);
    f.Meet({kind::Troll}, sdAware);
    f.g.Morale = 1;
    f.ui.Answers = {false};  // no next game
    // Plays the dialog from showing to closing: it is shown, Go is pressed once, and the result is
    // the one the round closed it with. If the round closed nothing, at() throws and the test
    // fails.
    f.ui.Dialogs[DialogId::Fight] = [&f] {
      fight::FormShow(f.g);
      fight::FightBtnClick(f.g);
      return f.ui.ClosedWith.at(DialogId::Fight);
    };
    // The Knight's 4 + 1 is 5. The Troll's 5 + 0 is 5 as well, a draw, while 5 + 5 is 10 and wipes
    // out the party of one.
    f.rnd.Expect(6, 1);
    f.rnd.Expect(6, c.denizenDraw);
    exchange::FightBtnClick(f.g);
    // The fight runs inside the exchange, so the end of the game passes through both on the way
    // out, yet it is recorded and the player asked only once.
    EXPECT_EQ(f.Recorded(), 1) << c.what;
    EXPECT_EQ(f.Count("confirm: Play again?"), 1) << c.what;
    EXPECT_EQ(f.Count("message: Your expedition ends in death."), c.exhausted ? 0 : 1) << c.what;
    const bool exhaustion = std::any_of(f.ui.Messages.begin(), f.ui.Messages.end(), [](auto& m) {
      return m.rfind("Overcome by exhaustion", 0) == 0;
    });
    EXPECT_EQ(exhaustion, c.exhausted) << c.what;
    EXPECT_EQ(f.ui.ClosedWith.at(DialogId::Fight), c.exhausted ? mrOk : mrCancel) << c.what;
  }
}

TEST(FightDialog, OnShowHintsFollowThePreferenceAndExitWaitsForARound) {
  for (bool hints : {false, true}) {
    FightFixture f;
    f.g.Prefs.Hints = hints;
    // Both values start out wrong, so the checks pass only if showing the dialog sets them.
    f.g.Fight.ShowHints = !hints;
    f.g.Fight.ExitBtnEnabled = true;  // left over from the last fight
    fight::FormShow(f.g);
    EXPECT_EQ(f.g.Fight.ShowHints, hints);
    EXPECT_FALSE(f.g.Fight.ExitBtnEnabled) << "hints " << hints;
  }
}

TEST(FightDialog, OnCloseTheExchangeShowsTheSquaresAttitudeAgain) {
  struct Case {
    const char* what;
    bool trollSlain;
    bool shown;
  };
  const Case cases[] = {
      {"the Troll lives on", false, true},
      {"only gold is left", true, false},
  };
  for (const Case& c : cases) {
    testing::EncounterFixture f;
    f.Member(kind::Knight);
    f.Meet({kind::Troll, kind::GoldCoins});
    ASSERT_EQ(f.g.Exchange.Message, "(Unaware)");
    // The attitude changes behind the message, which still reads "(Unaware)". Closing the fight
    // has to read the square again.
    f.Attitude() = sdHostile;
    if (c.trollSlain) f.Here().Delete(0);
    fight::FormClose(f.g);
    EXPECT_EQ(f.g.Exchange.MessageVisible, c.shown) << c.what;
    if (c.shown) {
      EXPECT_EQ(f.g.Exchange.Message, "(Hostile)") << c.what;
    }
  }
}

TEST(FightDialog, ExitLeavesCategoryFiveBelongingsWhileCreaturesRemain) {
  // An empty square and one without a pile are separate cases because both have to be handled: for
  // the first a pile is created and left empty, for the second none is made.
  enum class Left { Creature, Objects, Empty, NoPile };
  struct Case {
    const char* what;
    Left left;
    // The exchange stays open only where objects lie on the square with no creature left, so that
    // they can be taken. With a creature there the party flees, and with nothing there is no
    // reason to stay.
    bool exchangeCloses;
  };
  const Case cases[] = {
      {"a creature remains", Left::Creature, true},
      {"only objects are left", Left::Objects, false},
      {"the square is empty", Left::Empty, true},
      {"the square has no pile", Left::NoPile, true},
  };
  for (const Case& c : cases) {
    FightFixture f;
    TCritter* rope = f.Item(kind::Crown);
    TCritter* lamp = f.Item(kind::WandOfExile);
    TCritter* gem = f.Item(kind::GoldCoins, category::SmallBelongings);
    TPartyMember* a = f.Member(kind::Knight, category::FightingFolk, 1, 1, "A");
    TPartyMember* b = f.Member(kind::Witch, category::FightingFolk, 1, 1, "B");
    for (TCritter* t : {rope, lamp, gem}) GiveItem(t, *a);
    GiveItem(rope, *b);
    if (c.left == Left::Creature)
      f.Denizen(f.Type(kind::Halfling, category::FightingFolk, 1, 0), "Orc");
    if (c.left == Left::Objects) f.Denizen(f.Item(kind::Jewels, category::SmallBelongings), "Coin");
    if (c.left == Left::Empty) f.Here();
    f.ui.Visible = {DialogId::Exchange, DialogId::Fight};

    fight::ExitBtnClick(f.g);
    ASSERT_FALSE(f.ui.Log.empty());
    EXPECT_EQ(f.ui.Log.front(), "close: Fight 2") << c.what;
    EXPECT_EQ(f.Logged("close: Exchange 2"), c.exchangeCloses) << c.what;
    const bool fled = c.left == Left::Creature;
    EXPECT_EQ(a->Items.Count(), fled ? 1 : 3) << c.what;
    // Of A's three objects the two bulky ones are dropped and the gem stays; B loses the only one.
    EXPECT_EQ(b->Items.Count(), fled ? 0 : 1) << c.what;
    if (fled) {
      EXPECT_EQ(a->Items.Objects(0), gem) << "other objects stay with their carriers";
      EXPECT_EQ(f.PileNames(), (Names{"Orc", "T24", "T25", "T24"}));
    }
    // Each member is worth 1 point, and so is each object still carried.
    EXPECT_EQ(f.ui.Log.back(), "score " + std::to_string(fled ? 3 : 6)) << c.what;
  }
}

TEST(FightDialog, EscapeBreaksOffOnlyOnceExitIsOffered) {
  for (const bool offered : {false, true}) {
    FightFixture f;
    f.Member(kind::Knight, category::FightingFolk, 1, 1, "A");
    f.Orcs({"Orc"});
    f.ui.Visible = {DialogId::Exchange, DialogId::Fight};
    // Set by hand instead of playing a round; while Exit is not offered, the key must close
    // neither dialog.
    f.g.Fight.ExitBtnEnabled = offered;
    fight::EscapeKey(f.g);
    EXPECT_EQ(f.Logged("close: Fight 2"), offered) << "Exit offered: " << offered;
    EXPECT_EQ(f.Logged("close: Exchange 2"), offered) << "the Orc remains: the party flees";
  }
}

TEST(FightDialog, DraggingSwapsPartyCellsAndGoWaitsForAFrontFighter) {
  FightFixture f;
  f.Orcs({"Orc", "Orc"});
  f.Member(kind::Knight, category::FightingFolk, 3, 0, "P");
  TPartyMember* q = f.Member(kind::Witch, category::FightingFolk, 1, 1, "Q");
  FormUp(f.g);
  f.ui.Visible.insert(DialogId::Fight);
  FightModel& fm = f.g.Fight;
  ASSERT_EQ(f.Row(5), "P|Q||");

  // The grid calls give the column first and then the row, while the formation is indexed by line
  // and then column.
  EXPECT_FALSE(fight::FightGridMouseDown(f.g, false, 1, 5)) << "the right button";
  EXPECT_EQ(fm.DragOriginCol, -1);
  EXPECT_EQ(fm.DragOriginRow, -1);
  EXPECT_FALSE(fight::FightGridMouseDown(f.g, true, 0, 3)) << "denizens stay where they are";
  // The press is refused but its cell is still remembered, so the drop has to check for itself
  // that the drag began on a party cell.
  EXPECT_EQ(fm.DragOriginRow, 3);
  const auto party = fm.PartyFormation;
  fight::FightGridEndDrag(f.g, 1, 5);  // a drop that did not start on a party cell
  EXPECT_EQ(fm.PartyFormation, party);
  EXPECT_EQ(f.Row(3), "Orc|Orc||");
  EXPECT_EQ(f.Row(5), "P|Q||");
  EXPECT_FALSE(fight::FightGridMouseDown(f.g, true, 2, 5)) << "an empty cell";
  EXPECT_FALSE(fight::FightGridDragOver(4));
  EXPECT_TRUE(fight::FightGridDragOver(8));

  // Q, the only front fighter of column 1, steps back to column 0's rear.
  EXPECT_TRUE(fight::FightGridMouseDown(f.g, true, 1, 5));
  fight::FightGridEndDrag(f.g, 0, 7);
  EXPECT_EQ(f.Row(5), "P|||");
  EXPECT_EQ(f.Row(7), "Q|||");
  EXPECT_EQ(fm.PartyFormation[2][0], q);
  EXPECT_EQ(fm.PartyFormation[0][1], nullptr);
  EXPECT_EQ(fm.FriendTotal[0], 3 + 1) << "in a rear line Q adds its magic alone";
  EXPECT_EQ(fm.FriendTotal[1], 0);
  EXPECT_FALSE(fm.FightBtnEnabled);

  EXPECT_TRUE(fight::FightGridMouseDown(f.g, true, 0, 7));
  // The refused drop leaves the origin in place, so the next drop works without another press.
  fight::FightGridEndDrag(f.g, 1, 3);  // outside the party's rows
  EXPECT_EQ(fm.PartyFormation[2][0], q);
  fight::FightGridEndDrag(f.g, 1, 6);
  EXPECT_EQ(fm.PartyFormation[1][1], q);
  EXPECT_EQ(f.Row(6), "|Q||");
  EXPECT_EQ(fm.FriendTotal[1], 2);
  EXPECT_TRUE(fm.FightBtnEnabled) << "line 1 is a front line";
}

TEST(FightDialog, CellColours) {
  FightFixture f;
  FightModel& fm = f.g.Fight;
  // Column 0: no Specter.
  f.Stand(0, 0, f.Type(kind::Crown, category::FightingFolk, 2, 0), "Brute");
  f.Stand(1, 0, f.Type(kind::WandOfExile, category::FightingFolk, 2, 1), "Knight");
  f.Stand(2, 0, f.Type(kind::Talisman, category::MagicFolk, 1, 1), "Adept");
  f.Stand(0, 0, f.Member(kind::Knight, category::FightingFolk, 1, 2, "Mage"));
  f.Stand(1, 0, f.Member(kind::Witch, category::FightingFolk, 2, 0, "Soldier"));
  f.Stand(2, 0, f.Member(kind::Elf, category::MagicFolk, 1, 1, "Priest"));
  f.Stand(3, 0, f.Member(kind::Halfling, category::FightingFolk, 1, 0, "Porter"));
  // Columns 1 and 2 face a Specter; line 1 of the denizens is empty.
  fm.MagicOnlyColumn = {false, true, true, false};
  // The flags above are set by hand, and no Specter stands on the board; the refresh in Ready
  // leaves them as they are.
  f.Stand(0, 1, f.Type(kind::Gargoyle, category::FightingFolk, 0, 2), "Wisp");
  f.Stand(0, 1, f.Member(kind::Frog, category::FightingFolk, 1, 3, "Witch"));
  TPartyMember* armed = f.Member(kind::BlackCat, category::FightingFolk, 2, 0, "Armed");
  GiveItem(f.Item(kind::SilverSword), *armed);
  f.Stand(1, 1, armed);
  f.Stand(0, 2, f.Type(kind::DragonLance, category::FightingFolk, 1, 0), "Orc");
  f.Stand(0, 2, f.Member(kind::Ranger, category::FightingFolk, 2, 0, "Bare"));
  f.Stand(2, 2, f.Member(kind::Newt, category::FightingFolk, 2, 0, "Idle"));
  // Column 3: its front-line denizen was slain, line 1 lives; no member in line 0.
  f.Stand(1, 3, f.Type(kind::Shield, category::FightingFolk, 1, 1), "Ogre");
  // A name with no type in the formation is how the board looks after a denizen has been slain.
  f.g.Fight.Cells[EnemyRow(0)][3] = "Slain";
  f.Stand(1, 3, f.Member(kind::Dwarf, category::FightingFolk, 1, 1, "Late"));
  f.Ready(4);

  struct Case {
    int col, row;
    std::uint32_t color;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, bgr::Aqua, "enemy rear line, empty"},
      {0, 1, bgr::Aqua, "enemy rear line"},
      {0, 2, bgr::Maroon, "strength and magic"},
      {0, 3, bgr::Black, "no magic"},
      {1, 3, bgr::Aqua, "magic without strength"},
      {0, 4, bgr::Black, "the middle row"},
      {0, 5, bgr::Maroon, "member with magic"},
      {0, 6, bgr::Black, "member without magic"},
      {0, 7, bgr::Aqua, "rear member with magic"},
      {0, 8, bgr::White, "rear member without magic"},
      {1, 5, bgr::Aqua, "member with magic facing a Specter"},
      {1, 6, bgr::Aqua, "armed member facing a Specter"},
      {2, 5, bgr::White, "bare-handed member facing a Specter"},
      {2, 7, bgr::White, "rear member without magic"},
      {1, 2, bgr::Silver, "empty enemy line 1"},
      {2, 6, bgr::Silver, "empty party line 1"},
      {1, 7, bgr::Black, "empty party rear cell"},
      {3, 0, bgr::White, "column without a front-line denizen"},
      {3, 2, bgr::White, "the living denizen behind the slain"},
      {3, 3, bgr::Silver, "the slain denizen"},
      {3, 4, bgr::White, "the middle row of that column"},
      {3, 5, bgr::Silver, "empty party line 0"},
      {3, 6, bgr::White, "member in that column"},
      {4, 0, bgr::Black, "outside the grid"},
      {0, 9, bgr::Black, "outside the grid"},
      {-1, 5, bgr::Black, "outside the grid"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FightGridCellColor(f.g, c.col, c.row), c.color)
        << "col " << c.col << " row " << c.row << ": " << c.what;
  EXPECT_TRUE(fm.FightBtnEnabled) << "column 3 still fights";
}

}  // namespace
}  // namespace ombrevald
