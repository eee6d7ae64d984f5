// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/party.h"

#include <gtest/gtest.h>

#include "game/data/catalogue.h"
#include "game/game.h"
#include "support/game_fixture.h"

namespace ombrevald {
namespace {

using testing::GameFixture;

// Checks the rules for members and what they carry: strength and magic with objects, load, the
// order of belongings, counting by kind, removal from the party and the cost of a type. Type and
// Member edit the fixture's catalogue, and the functions under test then read those entries
// through the members and their items. Type passes a kind where CatalogueAt takes a position,
// which works because the two agree in this catalogue.
class PartyTest : public ::testing::Test {
 protected:
  GameFixture f;
  Game& g = *f.game;
  TCritter* Type(int kind) { return CatalogueAt(g, kind); }
  // A member of a kind with the given strength and magic and category.
  TPartyMember Member(int kind, int category, int strength, int magic) {
    // This changes the catalogue entry itself, so the values stay in force for the rest of the
    // test until another call for the same kind replaces them.
    TCritter* t = Type(kind);
    t->Category = static_cast<std::uint8_t>(category);
    t->Strength = static_cast<std::uint8_t>(strength);
    t->Magic = static_cast<std::uint8_t>(magic);
    TPartyMember m;
    SetUpMember(g, static_cast<std::uint8_t>(kind), kLoyal, m);
    return m;
  }
};

struct StrengthCase {
  int kind, category, strength;
  std::vector<int> carried;
  int expected;
};

// The best single bonus counts, not the sum: an Elf of strength 3 with sword and gauntlets reaches
// 4, not 5, and two pairs of gauntlets lift a Halfling from 0 to 1, not 2. What an object gives
// also depends on who holds it, hence the kind and category in the table.
TEST_F(PartyTest, EffectiveStrengthTakesOneBonusAtMost) {
  const StrengthCase cases[] = {
      {kind::Elf,
       category::FightingFolk,
       3,
       {kind::SilverSword},
       4},  // the sword: +1 up to strength 3
      {kind::Elf, category::FightingFolk, 4, {kind::SilverSword}, 6},  // +2 above
      {kind::Elf,
       category::MagicFolk,
       4,
       {kind::SilverSword, kind::SilverSword},
       6},  // copies give no more
      {kind::Elf,
       category::FightingFolk,
       3,
       {kind::SilverSword, kind::Gauntlets},
       4},  // sword outweighs gauntlets
      // A beast cannot hold the sword: gauntlets +1.
      {kind::Elf, category::Beasts, 3, {kind::SilverSword, kind::Gauntlets}, 4},
      {kind::Elf, category::Beasts, 3, {kind::SilverSword}, 3},
      {kind::Dwarf,
       category::FightingFolk,
       3,
       {kind::Gauntlets},
       5},  // the Dwarf gains 2 from the gauntlets
      {kind::Mongoose, category::Beasts, 3, {kind::Gauntlets}, 3},  // the Mongoose gains nothing
      {kind::Halfling, category::MagicFolk, 0, {kind::Gauntlets, kind::Gauntlets}, 1},
      {kind::Halfling, category::MagicFolk, 5, {}, 5},
  };
  for (const auto& c : cases) {
    TPartyMember m = Member(c.kind, c.category, c.strength, 0);
    for (int k : c.carried) GiveItem(Type(k), m);
    EXPECT_EQ(EffectiveStrength(m), c.expected)
        << "kind " << c.kind << " category " << c.category << " strength " << c.strength;
  }
}

TEST_F(PartyTest, EffectiveMagicAndFightingPower) {
  // Pairs of own magic and magic with the book: 0 gains nothing, 1 and 3 gain one, 4 and 7 gain
  // two. A second book adds nothing, so magic 4 gives 6, and with strength 2 a fighting power of
  // 8.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {3, 4}, {4, 6}, {7, 9}};
  for (auto [magic, expected] : cases) {
    TPartyMember m = Member(kind::Elf, category::FightingFolk, 2, magic);
    EXPECT_EQ(EffectiveMagic(m), magic);
    GiveItem(Type(kind::RuneBook), m);
    GiveItem(Type(kind::RuneBook), m);
    EXPECT_EQ(EffectiveMagic(m), expected) << "magic " << magic;
    EXPECT_EQ(FightingPower(m), 2 + expected);
  }
}

TEST_F(PartyTest, GiveItemShowsOtherObjectsNewestFirstThenBelongingsOfCategoryFive) {
  TPartyMember m = Member(kind::Elf, category::FightingFolk, 1, 1);
  Type(kind::ChangePotion)->Category = category::FixedThings;     // A
  Type(kind::CharmedMail)->Category = category::BulkyBelongings;  // B
  Type(kind::SilverSword)->Category = category::SmallBelongings;  // C
  Type(kind::Crown)->Category = category::BulkyBelongings;        // D
  for (int k : {kind::ChangePotion, kind::CharmedMail, kind::SilverSword, kind::Crown})
    GiveItem(Type(k), m);
  ASSERT_EQ(m.Items.Count(), 4);
  // Bulky belongings go to the end and the others to the front. Giving A, B, C, D therefore builds
  // A, then A B, then C A B, then C A B D.
  const int order[] = {kind::SilverSword, kind::ChangePotion, kind::CharmedMail, kind::Crown};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Items.Objects(i)->Kind, order[i]) << "entry " << i;
  Type(kind::CharmedMail)->Capacity = 3;
  Type(kind::Crown)->Capacity = 4;
  // The capacities were set after the objects were given and still count, because the items refer
  // to the catalogue entries. The two untouched types weigh 5, so the load is 17.
  EXPECT_EQ(Load(m), 5 + 3 + 5 + 4);
}

TEST_F(PartyTest, CountInPartyCountsAMemberOfTheKindOnce) {
  TPartyMember* mongoose = f.AddMember(kind::Mongoose);
  GiveItem(Type(kind::Mongoose), *mongoose);
  GiveItem(Type(kind::Mongoose), *mongoose);
  EXPECT_EQ(CountInParty(g, {kind::Mongoose}), 1);
  g.Party.Clear();
  GiveItem(Type(kind::Mongoose), *f.AddMember(kind::Elf));
  GiveItem(Type(kind::Mongoose), *f.AddMember(kind::Halfling));
  EXPECT_EQ(CountInParty(g, {kind::Mongoose}), 2);
  // Being or carrying one of the listed kinds is enough to be counted, so the two mongoose
  // carriers still give 2 although nobody matches the Dwarf.
  EXPECT_EQ(CountInParty(g, {kind::Dwarf, kind::Mongoose}), 2);
  EXPECT_EQ(CountInParty(g, {kind::Dwarf}), 0);
}

TEST_F(PartyTest, RemoveMemberDropsOrTakesTheObjectsAlong) {
  g.PartyPosition = Square{1, 2, 3};
  TPartyMember* leader = f.AddMember(kind::Elf, "Ana");
  TPartyMember* second = f.AddMember(kind::Halfling, "Bo");
  GiveItem(Type(kind::CharmedMail), *leader);
  GiveItem(Type(kind::SilverSword), *leader);
  RemoveMember(g, true, leader);
  Pile* pile = g.Map.SquarePile(1, 2, 3);
  ASSERT_NE(pile, nullptr) << "a corridor without a pile gets one";
  ASSERT_EQ(pile->Count(), 2);
  EXPECT_TRUE(leader->Items.Empty());
  EXPECT_EQ(g.Exchange.dnTabs.size(), 2u);
  EXPECT_EQ(g.Exchange.dnTabIndex, 0);
  EXPECT_EQ(g.Leader(), second) << "the next member leads";
  EXPECT_EQ(g.PartySelected, 0);

  // A fresh square is needed here, since the pile from the first removal still lies on (1, 2, 3).
  g.PartyPosition = Square{1, 2, 4};
  GiveItem(Type(kind::CharmedMail), *second);
  RemoveMember(g, false, second);
  EXPECT_EQ(g.Map.SquarePile(1, 2, 4), nullptr) << "no trace without a drop";
  EXPECT_TRUE(g.Party.Empty());
}

TEST_F(PartyTest, RemovingTheLastMemberLeavesNoSelection) {
  TPartyMember* first = f.AddMember(kind::Elf);
  TPartyMember* second = f.AddMember(kind::Halfling);
  g.PartySelected = 1;
  RemoveMember(g, false, second);
  EXPECT_EQ(g.PartySelected, 0) << "a member remains";
  RemoveMember(g, false, first);
  EXPECT_EQ(g.PartySelected, -1) << "the Party is empty";
}

TEST_F(PartyTest, TypeCostChargesTheFullSumForKnightWitchAndThief) {
  for (auto [kind, cost] : {std::pair<int, int>{kind::Elf, 4},
                            {kind::Knight, 5},
                            {kind::Witch, 5},
                            {kind::Thief, 5},
                            {kind::Mongoose, 4}}) {
    // Working on a copy leaves the catalogue as it was. The sum is 2 + 1 + 2 = 5; the Elf and the
    // Mongoose get one point off and cost 4.
    TCritter t = *Type(kind);
    t.Strength = 2;
    t.Magic = 1;
    t.Charisma = 2;
    EXPECT_EQ(TypeCost(t), cost) << "kind " << kind;
  }
}

}  // namespace
}  // namespace ombrevald
