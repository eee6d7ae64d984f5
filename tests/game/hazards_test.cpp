// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/hazards.h"

#include <gtest/gtest.h>

#include "game/data/catalogue.h"
#include "support/cave_fixture.h"

namespace ombrevald {
namespace {

using testing::CaveFixture;

// A party of `size` members named A, B, C...; the given member carries the Charmed Mail.
void MakeParty(CaveFixture& f, int size, int armoured = -1) {
  // Names follow the index, so member 0 is A and member 9 is J. The tests rely on this when they
  // match victims by letter.
  for (int i = 0; i < size; ++i) {
    TPartyMember* m = f.AddMember(kind::Elf, std::string(1, static_cast<char>('A' + i)));
    GiveItem(CatalogueAt(f.g, position::SilverSword), *m);  // something to drop
    // With the default of -1 no index matches, so nobody wears the mail.
    if (i == armoured) GiveItem(CatalogueAt(f.g, position::CharmedMail), *m);
  }
}

// Shared by the ghoul and Medusa tables. `names` is the list of victims just as the message prints
// it, "no one" included.
struct KillCase {
  int size;
  int armoured;  // -1: nobody
  int expectedDead;
  const char* names;
};

// The cap is the smaller of four and the party size less one: five members lose four, six also
// lose four, and a lone member survives. In {3, 0, 2} A wears the mail, so B and C die.
TEST(GhoulAttack, NeverTakesTheWholePartyNorAnArmouredMember) {
  const KillCase cases[] = {
      {1, -1, 0, "no one"},     {3, -1, 2, "A, B"}, {5, -1, 4, "A, B, C, D"},
      {6, -1, 4, "A, B, C, D"}, {3, 0, 2, "B, C"},  {2, 0, 1, "B"},
  };
  for (const auto& c : cases) {
    CaveFixture f;
    f.Place(1, 2, 2);
    MakeParty(f, c.size, c.armoured);
    // Every ghoul wins its fight: defence 0 + 2, attack 5 + 2.
    for (int i = 0; i < 2 * c.size; ++i) f.rnd.Expect(6, i % 2 == 0 ? 0 : 5);
    GhoulAttack(f.g);
    // A party of six uses all 12 draws although only four die, so the fights go on after the cap
    // is reached, and an armoured member draws too.
    EXPECT_EQ(f.rnd.Remaining(), 0) << "both draws for every member looked at";
    EXPECT_EQ(f.g.Party.Count(), c.size - c.expectedDead) << "party of " << c.size;
    EXPECT_EQ(f.ui.Messages.back(), std::string("Ghouls attack! They kill: ") + c.names + ".");
    const Pile* pile = f.g.Map.SquarePile(1, 2, 2);
    if (c.expectedDead > 0) {
      // Stops the test here, since the next check would dereference a null pile.
      ASSERT_NE(pile, nullptr);
      // One sword per victim. The mail never shows up here, because its wearer survives.
      EXPECT_EQ(pile->Count(), c.expectedDead) << "the dead drop what they carried";
    }
  }
}

TEST(GhoulAttack, TheTalismanDrivesThemOff) {
  CaveFixture f;
  f.Place(1, 2, 2);
  MakeParty(f, 3);
  // Member C holds it, the last of three, so one bearer anywhere shields the whole party.
  GiveItem(CatalogueAt(f.g, position::Talisman), *f.g.Party.Objects(2));
  GhoulAttack(f.g);
  EXPECT_EQ(f.rnd.DrawsMade(), 0);
  EXPECT_EQ(f.g.Party.Count(), 3);
  EXPECT_EQ(f.ui.Messages.back(), "Ghouls attack! Fortunately the Talisman drives them off.");
}

TEST(MedusaGlance, PetrifiesUpToTheLimitLeavingStatuesAndTheirBelongings) {
  // In the third case B is armoured and the limit of four is spent on A, C, D and E, which leaves
  // B and F.
  const KillCase cases[] = {{1, -1, 0, "no one"}, {3, -1, 2, "A, B"}, {6, 1, 4, "A, C, D, E"}};
  for (const auto& c : cases) {
    CaveFixture f;
    f.Place(2, 1, 1);
    f.Detail(2, 1, 1) = sdMedusa;
    MakeParty(f, c.size, c.armoured);
    for (int i = 0; i < c.size; ++i) f.rnd.Expect(3, 0);
    MedusaGlance(f.g);
    EXPECT_EQ(f.g.Party.Count(), c.size - c.expectedDead);
    EXPECT_EQ(f.ui.Messages.back(),
              std::string("Medusa! All who catch her glance are turned to stone.\r"
                          "The petrified: ") +
                  c.names + ".");
    EXPECT_EQ(f.Detail(2, 1, 1), sdMedusa) << "she strikes again next time";
    if (c.expectedDead > 0) {
      const Pile* pile = f.g.Map.SquarePile(2, 1, 1);
      // Each victim leaves a statue and a sword, so four petrified members make eight entries.
      ASSERT_EQ(pile->Count(), 2 * c.expectedDead);
      EXPECT_EQ(pile->Strings(0), "A") << "the statue under the member's name";
      EXPECT_EQ(pile->Objects(0)->Kind, kind::Elf);
      EXPECT_EQ(pile->Objects(1)->Kind, kind::SilverSword) << "then what it carried";
    }
  }
}

TEST(MedusaGlance, TheShieldTurnsHerToStone) {
  CaveFixture f;
  f.Place(2, 1, 1);
  f.Detail(2, 1, 1) = sdMedusa;
  MakeParty(f, 2);
  GiveItem(CatalogueAt(f.g, position::Shield), *f.g.Party.Objects(1));
  MedusaGlance(f.g);
  // The Shield is looked for before any draw is made, so the bearer's place in the party does not
  // matter.
  EXPECT_EQ(f.rnd.DrawsMade(), 0);
  EXPECT_EQ(f.Detail(2, 1, 1), sdStoneMedusa);
  EXPECT_EQ(f.ui.Messages.back(),
            "Medusa! All who catch her glance are turned to stone.\r"
            "Fortunately she glimpses herself in the Shield.");
}

TEST(ViperPit, CanTakeEveryoneButTheArmouredUnlessAMongooseIsThere) {
  CaveFixture f;
  f.Place(0, 1, 1);
  MakeParty(f, 3, 1);
  for (int i = 0; i < 3; ++i) f.rnd.Expect(3, 0);
  ViperPit(f.g);
  EXPECT_EQ(f.g.Party.Count(), 1);
  EXPECT_EQ(f.g.Party.Strings(0), "B");
  EXPECT_EQ(f.ui.Messages.back(), "A, C fell into the Viper Pit!");
  // Unlike the ghouls' victims, those who fall leave no pile: their swords go with them.
  EXPECT_EQ(f.g.Map.SquarePile(0, 1, 1), nullptr);

  CaveFixture one;
  one.Place(0, 1, 1);
  MakeParty(one, 1);
  one.rnd.Expect(3, 0);
  ViperPit(one.g);
  EXPECT_TRUE(one.g.Party.Empty()) << "a party of one can fall";

  // The Mongoose protects both as a carried object and as a member in its own right.
  for (bool carried : {false, true}) {
    CaveFixture safe;
    safe.Place(0, 1, 1);
    MakeParty(safe, 2);
    if (carried)
      GiveItem(CatalogueAt(safe.g, position::Mongoose), *safe.g.Party.Objects(1));
    else
      safe.AddMember(kind::Mongoose);
    ViperPit(safe.g);
    EXPECT_EQ(safe.rnd.DrawsMade(), 0);
    EXPECT_TRUE(safe.ui.Messages.empty());
  }
}

TEST(ViperPit, TakesEightAtMost) {
  CaveFixture f;
  f.Place(0, 1, 1);
  MakeParty(f, 10);
  // Every draw is a losing one, so the two survivors owe their lives to the cap alone.
  for (int i = 0; i < 10; ++i) f.rnd.Expect(3, 0);
  ViperPit(f.g);
  EXPECT_EQ(f.g.Party.Count(), 2);
}

}  // namespace
}  // namespace ombrevald
