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
      {kElf, kFightingFolk, 3, {kSilverSword}, 4},              // the sword: +1 up to strength 3
      {kElf, kFightingFolk, 4, {kSilverSword}, 6},              // +2 above
      {kElf, kMagicFolk, 4, {kSilverSword, kSilverSword}, 6},   // copies give no more
      {kElf, kFightingFolk, 3, {kSilverSword, kGauntlets}, 4},  // sword outweighs gauntlets
      // A beast cannot hold the sword: gauntlets +1.
      {kElf, kBeasts, 3, {kSilverSword, kGauntlets}, 4},
      {kElf, kBeasts, 3, {kSilverSword}, 3},
      {kDwarf, kFightingFolk, 3, {kGauntlets}, 5},  // the Dwarf gains 2 from the gauntlets
      {kMongoose, kBeasts, 3, {kGauntlets}, 3},     // the Mongoose gains nothing
      {kHalfling, kMagicFolk, 0, {kGauntlets, kGauntlets}, 1},
      {kHalfling, kMagicFolk, 5, {}, 5},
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
    TPartyMember m = Member(kElf, kFightingFolk, 2, magic);
    EXPECT_EQ(EffectiveMagic(m), magic);
    GiveItem(Type(kRuneBook), m);
    GiveItem(Type(kRuneBook), m);
    EXPECT_EQ(EffectiveMagic(m), expected) << "magic " << magic;
    EXPECT_EQ(FightingPower(m), 2 + expected);
  }
}

TEST_F(PartyTest, GiveItemShowsOtherObjectsNewestFirstThenBelongingsOfCategoryFive) {
  TPartyMember m = Member(kElf, kFightingFolk, 1, 1);
  Type(kChangePotion)->Category = kFixedThings;     // A
  Type(kCharmedMail)->Category = kBulkyBelongings;  // B
  Type(kSilverSword)->Category = kSmallBelongings;  // C
  Type(kCrown)->Category = kBulkyBelongings;        // D
  for (int k : {kChangePotion, kCharmedMail, kSilverSword, kCrown}) GiveItem(Type(k), m);
  ASSERT_EQ(m.Items.Count(), 4);
  const int order[] = {kSilverSword, kChangePotion, kCharmedMail, kCrown};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Items.Objects(i)->Kind, order[i]) << "entry " << i;
  Type(kCharmedMail)->Capacity = 3;
  Type(kCrown)->Capacity = 4;
  EXPECT_EQ(Load(m), 5 + 3 + 5 + 4);
}

TEST_F(PartyTest, CountInPartyCountsAMemberOfTheKindOnce) {
  TPartyMember* mongoose = f.AddMember(kMongoose);
  GiveItem(Type(kMongoose), *mongoose);
  GiveItem(Type(kMongoose), *mongoose);
  EXPECT_EQ(CountInParty(g, {kMongoose}), 1);
  g.Party.Clear();
  GiveItem(Type(kMongoose), *f.AddMember(kElf));
  GiveItem(Type(kMongoose), *f.AddMember(kHalfling));
  EXPECT_EQ(CountInParty(g, {kMongoose}), 2);
  EXPECT_EQ(CountInParty(g, {kDwarf, kMongoose}), 2);
  EXPECT_EQ(CountInParty(g, {kDwarf}), 0);
}

TEST_F(PartyTest, RemoveMemberDropsOrTakesTheObjectsAlong) {
  g.PartyPosition = Square{1, 2, 3};
  TPartyMember* leader = f.AddMember(kElf, "Ana");
  TPartyMember* second = f.AddMember(kHalfling, "Bo");
  GiveItem(Type(kCharmedMail), *leader);
  GiveItem(Type(kSilverSword), *leader);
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
  GiveItem(Type(kCharmedMail), *second);
  RemoveMember(g, false, second);
  EXPECT_EQ(g.Map.SquarePile(1, 2, 4), nullptr) << "no trace without a drop";
  EXPECT_TRUE(g.Party.Empty());
}

TEST_F(PartyTest, RemovingTheLastMemberLeavesNoSelection) {
  TPartyMember* first = f.AddMember(kElf);
  TPartyMember* second = f.AddMember(kHalfling);
  g.PartySelected = 1;
  RemoveMember(g, false, second);
  EXPECT_EQ(g.PartySelected, 0) << "a member remains";
  RemoveMember(g, false, first);
  EXPECT_EQ(g.PartySelected, -1) << "the Party is empty";
}

TEST_F(PartyTest, TypeCostChargesTheFullSumForKnightWitchAndThief) {
  for (auto [kind, cost] :
       {std::pair<int, int>{kElf, 4}, {kKnight, 5}, {kWitch, 5}, {kThief, 5}, {kMongoose, 4}}) {
    TCritter t = *Type(kind);
    t.Strength = 2;
    t.Magic = 1;
    t.Charisma = 2;
    EXPECT_EQ(TypeCost(t), cost) << "kind " << kind;
  }
}

}  // namespace
}  // namespace ombrevald
