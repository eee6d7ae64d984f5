// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/party.h"

#include <gtest/gtest.h>

#include "game/data/catalogue.h"
#include "game/game.h"
#include "support/game_fixture.h"

namespace ombrevald {
namespace {

using testing::GameFixture;

class PartyTest : public ::testing::Test {
 protected:
  GameFixture f;
  Game& g = *f.game;
  TCritter* Type(int kind) { return CatalogueAt(g, kind); }
  // A member of a kind with the given strength and magic and category.
  TPartyMember Member(int kind, int category, int strength, int magic) {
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

TEST_F(PartyTest, EffectiveStrengthTakesOneBonusAtMost) {
  const StrengthCase cases[] = {
      {3, 1, 3, {23}, 4},                          // the sword: +1 up to strength 3
      {3, 1, 4, {23}, 6},                          // +2 above
      {3, 2, 4, {23, 23}, 6},                      // copies give no more
      {3, 1, 3, {23, 35}, 4},                      // sword outweighs gauntlets
      {3, 3, 3, {23, 35}, 4},                      // a beast cannot hold the sword: gauntlets +1
      {3, 3, 3, {23}, 3},     {9, 1, 3, {35}, 5},  // kind 9 gains 2 from the gauntlets
      {10, 3, 3, {35}, 3},                         // kind 10 gains nothing
      {4, 2, 0, {35, 35}, 1}, {4, 2, 5, {}, 5},
  };
  for (const auto& c : cases) {
    TPartyMember m = Member(c.kind, c.category, c.strength, 0);
    for (int k : c.carried) GiveItem(Type(k), m);
    EXPECT_EQ(EffectiveStrength(m), c.expected)
        << "kind " << c.kind << " category " << c.category << " strength " << c.strength;
  }
}

TEST_F(PartyTest, EffectiveMagicAndFightingPower) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {3, 4}, {4, 6}, {7, 9}};
  for (auto [magic, expected] : cases) {
    TPartyMember m = Member(3, 1, 2, magic);
    EXPECT_EQ(EffectiveMagic(m), magic);
    GiveItem(Type(16), m);
    GiveItem(Type(16), m);
    EXPECT_EQ(EffectiveMagic(m), expected) << "magic " << magic;
    EXPECT_EQ(FightingPower(m), 2 + expected);
  }
}

TEST_F(PartyTest, GiveItemShowsOtherObjectsNewestFirstThenBelongingsOfCategoryFive) {
  TPartyMember m = Member(3, 1, 1, 1);
  Type(20)->Category = 4;  // A
  Type(21)->Category = 5;  // B
  Type(23)->Category = 6;  // C
  Type(24)->Category = 5;  // D
  for (int k : {20, 21, 23, 24}) GiveItem(Type(k), m);
  ASSERT_EQ(m.Items.Count(), 4);
  const int order[] = {23, 20, 21, 24};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Items.Objects(i)->Kind, order[i]) << "entry " << i;
  Type(21)->Capacity = 3;
  Type(24)->Capacity = 4;
  EXPECT_EQ(Load(m), 5 + 3 + 5 + 4);
}

TEST_F(PartyTest, CountInPartyCountsAMemberOfTheKindOnce) {
  TPartyMember* mongoose = f.AddMember(10);
  GiveItem(Type(10), *mongoose);
  GiveItem(Type(10), *mongoose);
  EXPECT_EQ(CountInParty(g, {10}), 1);
  g.Party.Clear();
  GiveItem(Type(10), *f.AddMember(3));
  GiveItem(Type(10), *f.AddMember(4));
  EXPECT_EQ(CountInParty(g, {10}), 2);
  EXPECT_EQ(CountInParty(g, {9, 10}), 2);
  EXPECT_EQ(CountInParty(g, {9}), 0);
}

TEST_F(PartyTest, RemoveMemberDropsOrTakesTheObjectsAlong) {
  g.PartyPosition = Square{1, 2, 3};
  TPartyMember* leader = f.AddMember(3, "Ana");
  TPartyMember* second = f.AddMember(4, "Bo");
  GiveItem(Type(21), *leader);
  GiveItem(Type(23), *leader);
  RemoveMember(g, true, leader);
  Pile* pile = g.Map.SquarePile(1, 2, 3);
  ASSERT_NE(pile, nullptr) << "a corridor without a pile gets one";
  ASSERT_EQ(pile->Count(), 2);
  EXPECT_TRUE(leader->Items.Empty());
  EXPECT_EQ(g.Exchange.dnTabs.size(), 2u);
  EXPECT_EQ(g.Exchange.dnTabIndex, 0);
  EXPECT_EQ(g.Leader(), second) << "the next member leads";
  EXPECT_EQ(g.PartySelected, 0);

  g.PartyPosition = Square{1, 2, 4};
  GiveItem(Type(21), *second);
  RemoveMember(g, false, second);
  EXPECT_EQ(g.Map.SquarePile(1, 2, 4), nullptr) << "no trace without a drop";
  EXPECT_TRUE(g.Party.Empty());
}

TEST_F(PartyTest, RemovingTheLastMemberLeavesNoSelection) {
  TPartyMember* first = f.AddMember(3);
  TPartyMember* second = f.AddMember(4);
  g.PartySelected = 1;
  RemoveMember(g, false, second);
  EXPECT_EQ(g.PartySelected, 0) << "a member remains";
  RemoveMember(g, false, first);
  EXPECT_EQ(g.PartySelected, -1) << "the Party is empty";
}

TEST_F(PartyTest, TypeCostChargesTheFullSumForKindsOneTwoAndThirtyOne) {
  for (auto [kind, cost] : {std::pair{3, 4}, {1, 5}, {2, 5}, {31, 5}, {10, 4}}) {
    TCritter t = *Type(kind);
    t.Strength = 2;
    t.Magic = 1;
    t.Charisma = 2;
    EXPECT_EQ(TypeCost(t), cost) << "kind " << kind;
  }
}

}  // namespace
}  // namespace ombrevald
