// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/pick/pick_party.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "game/game.h"
#include "game/pick/rename.h"
#include "support/game_fixture.h"
#include "support/shared_settings.h"

namespace ombrevald {
namespace {

using namespace pick_party;
using testing::GameFixture;

// The plain catalogue gives every type strength, magic and charisma 1: kinds 1 and 2
// cost 3 points, every other kind 2. Tab i shows kind i + 1.
class PickPartyTest : public ::testing::Test {
 protected:
  // The members declared further down are already initialised when this body runs, so g is valid.
  // A test that changes which kinds the catalogue holds must call FormCreate again.
  PickPartyTest() { FormCreate(g); }
  void Show() {
    PrepareNewParty(g);
    FormShow(g);
  }
  // A take that the remaining points do not cover is ignored without a sign, so tests have to keep
  // their purchases within the budget of 8.
  void AddOfTab(int tab) {
    CritterTSClick(g, tab);
    TakeSBClick(g);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> v;
    for (const auto& e : p.PickListB) v.push_back(e.Text);
    return v;
  }
  std::vector<int> Kinds(const StringList<TPartyMember>& list) const {
    std::vector<int> v;
    for (const auto& e : list) v.push_back(e.Object->Critter->Kind);
    return v;
  }
  void Remember(const std::vector<std::pair<std::string, std::string>>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // An empty name leaves the key out altogether, which is a different case from a key stored
      // with an empty value.
      if (!entries[i].first.empty())
        f.ini.WriteString("StartNames", std::to_string(i), entries[i].first);
      f.ini.WriteString("StartTypes", std::to_string(i), entries[i].second);
    }
  }

  GameFixture f;
  // Both g and p refer into f, so f has to stay declared before them.
  Game& g = *f.game;
  PickPartyModel& p = g.Picker;
};

TEST_F(PickPartyTest, PickableTypesAreKindsOneToTenInCatalogueOrder) {
  // Swap the kinds of positions 5 and 20: the type of kind 5 now stands late.
  CatalogueAt(g, position::Frog)->Kind = kind::ChangePotion;
  CatalogueAt(g, position::ChangePotion)->Kind = kind::Frog;
  // The constructor filled the tabs from the unswapped catalogue. This second call has to rebuild
  // the list and not append to it: ten names are expected, with T5 gone and T20 last, as position
  // 20 now holds kind 5.
  FormCreate(g);
  std::vector<std::string> names;
  for (const auto& e : g.PickableTypes) names.push_back(e.Text);
  const std::vector<std::string> expected = {"T1", "T2", "T3", "T4",  "T6",
                                             "T7", "T8", "T9", "T10", "T20"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(p.CritterTSTabs, expected);
  EXPECT_EQ(p.CritterTSIndex, 0);
  EXPECT_EQ(p.TopCardColor, 0xC0C0C0u);
  EXPECT_EQ(p.SelectedTabColor, p.TopCardColor);
}

// The card the picker opens on is known before it opens (its picture is made ahead).
TEST_F(PickPartyTest, TheCardItOpensOnIsTheFirstPickerKind) {
  CatalogueAt(g, position::Knight)->Kind = kind::ChangePotion;  // the first type now stands late
  CatalogueAt(g, position::ChangePotion)->Kind = kind::Knight;
  FormCreate(g);
  Show();
  EXPECT_EQ(FirstPickerKind(g), kind::Witch);
  EXPECT_EQ(p.pmImageKind, FirstPickerKind(g));
}

TEST_F(PickPartyTest, FirstStartOffersAnEmptyListAndTheFullBudget) {
  Show();
  EXPECT_TRUE(p.PickListB.Empty());
  EXPECT_EQ(g.PointsLeft, 8);
  EXPECT_EQ(p.RemainLb, "8");
  EXPECT_FALSE(p.DoneBtnEnabled);
  EXPECT_FALSE(p.DeleteBtnEnabled);
  EXPECT_FALSE(p.EditBtnEnabled);
  EXPECT_TRUE(p.TakeSBEnabled);
  EXPECT_EQ(p.ShownType, CatalogueAt(g, position::Knight));
  EXPECT_EQ(p.CurrentLb, "T1 costs:");
  EXPECT_EQ(p.NoteLb, "Type 1");
  EXPECT_EQ(p.pmImageKind, kind::Knight);

  TakeSBClick(g);
  EXPECT_EQ(Names(), std::vector<std::string>{"T1"}) << "a new member is named after its type";
  EXPECT_EQ(p.PickListBIndex, 0) << "adding selects the new member";
  EXPECT_TRUE(p.DoneBtnEnabled);
  // Kind 1 costs 1 + 1 + 1 with no point off, so 8 falls to 5.
  EXPECT_EQ(p.RemainLb, "5");
}

TEST_F(PickPartyTest, CardShowsTheSelectedTypesNumbers) {
  TCritter* t = CatalogueAt(g, position::Ranger);
  t->Strength = 3;
  t->Magic = 1;
  t->Charisma = 2;
  t->Capacity = 6;
  t->Points = 4;
  Show();
  CritterTSClick(g, 6);
  EXPECT_EQ(p.ShownType, t);
  EXPECT_EQ(p.StrengthLb, "3");
  EXPECT_EQ(p.MagicLb, "1");
  EXPECT_EQ(p.CharismaLb, "2");
  EXPECT_EQ(p.WeightLb, "6");
  EXPECT_EQ(p.PointLb, "4");
  // The cost is worked out as 3 + 1 + 2 - 1 = 5. It is separate from the Points field, which is
  // set to 4 here so that the two labels cannot be mixed up unnoticed.
  EXPECT_EQ(p.CharPtLb, "5");
  EXPECT_EQ(p.CurrentLb, "T7 costs:");
  EXPECT_EQ(p.pmImageKind, kind::Ranger);
}

TEST_F(PickPartyTest, AddIsEnabledWhileThePointsCoverTheShownCost) {
  Show();
  struct Tab {
    int tab, cost;
  };
  // Kinds 1 and 2 pay for every point of strength, magic and charisma; others get one off.
  for (Tab t : {Tab{0, 3}, Tab{1, 3}, Tab{2, 2}, Tab{9, 2}}) {
    CritterTSClick(g, t.tab);
    EXPECT_EQ(p.CharPtLb, std::to_string(t.cost)) << "tab " << t.tab;
    for (int points = -2; points <= 8; ++points) {
      g.PointsLeft = static_cast<std::int16_t>(points);
      // Writing PointsLeft directly does not refresh the button or the label, so the card is drawn
      // again. At a cost of 3, the button is off with 2 points and on with 3.
      ShowTypeCard(g);
      EXPECT_EQ(p.TakeSBEnabled, points >= t.cost) << "tab " << t.tab << ", points " << points;
      EXPECT_EQ(p.RemainLb, std::to_string(points));
    }
  }
}

TEST_F(PickPartyTest, SpendingTheBudgetDisablesAdd) {
  Show();
  AddOfTab(0);
  AddOfTab(0);
  EXPECT_EQ(g.PointsLeft, 2);
  // Two types of cost 3 leave 8 - 6 = 2 points, too few for the tab still shown.
  EXPECT_FALSE(p.TakeSBEnabled);
  TakeSBClick(g);  // a disabled button does nothing
  EXPECT_EQ(p.PickListB.Count(), 2);
  CritterTSClick(g, 2);
  EXPECT_TRUE(p.TakeSBEnabled) << "a cheaper type still fits";
  TakeSBClick(g);
  EXPECT_EQ(g.PointsLeft, 0);
  EXPECT_FALSE(p.TakeSBEnabled);
}

TEST_F(PickPartyTest, FreeAndNegativeCostTypesKeepAdding) {
  CatalogueAt(g, position::Elf)->Strength = 0;
  CatalogueAt(g, position::Elf)->Magic = 0;  // 0 + 0 + 1 - 1: free
  CatalogueAt(g, position::Halfling)->Strength = 0;
  CatalogueAt(g, position::Halfling)->Magic = 0;
  CatalogueAt(g, position::Halfling)->Charisma = 0;  // 0 - 1: a refund
  Show();
  // Set after Show, which puts the budget back to 8. With nothing left, a cost of 0 or -1 is still
  // covered, so adding has to stay possible.
  g.PointsLeft = 0;
  CritterTSClick(g, 2);
  for (int i = 0; i < 3; ++i) TakeSBClick(g);
  EXPECT_EQ(p.PickListB.Count(), 3);
  EXPECT_EQ(g.PointsLeft, 0);
  CritterTSClick(g, 3);
  TakeSBClick(g);
  TakeSBClick(g);
  EXPECT_EQ(g.PointsLeft, 2) << "a negative cost adds points";
}

TEST_F(PickPartyTest, RemoveRefundsTheMembersOwnCostAndClearsTheSelection) {
  Show();
  AddOfTab(0);  // 3 points
  AddOfTab(2);  // 2 points
  CritterTSClick(g, 5);
  PickListBClick(g, 0);
  DeleteBtnClick(g);
  // Before the removal 8 - 3 - 2 = 3 points are left. The card shows tab 5, a type of cost 2, so a
  // refund taken from the card instead of the member would give 5, not 6.
  EXPECT_EQ(g.PointsLeft, 6);
  EXPECT_EQ(Names(), std::vector<std::string>{"T3"});
  EXPECT_EQ(p.PickListBIndex, -1);
  EXPECT_FALSE(p.DeleteBtnEnabled);
  EXPECT_FALSE(p.EditBtnEnabled);
  // Handing over needs a selected member and not just a filled list: T3 is still there, and
  // selecting it below enables the button again.
  EXPECT_FALSE(p.DoneBtnEnabled);
  DeleteBtnClick(g);  // nothing selected: nothing happens
  EXPECT_EQ(p.PickListB.Count(), 1);
  PickListBClick(g, 0);
  EXPECT_TRUE(p.DoneBtnEnabled);
}

TEST_F(PickPartyTest, DraggingReordersAndTheFirstLeads) {
  Show();
  AddOfTab(2);
  AddOfTab(3);
  AddOfTab(4);  // T3, T4, T5
  EXPECT_FALSE(PickListBMouseDown(g, 2, false)) << "only the left button drags";
  EXPECT_FALSE(PickListBMouseDown(g, -1, true));
  // A refused press must leave no drag behind; -1 means that nothing is being dragged.
  EXPECT_EQ(g.DragIndex, -1);
  ASSERT_TRUE(PickListBMouseDown(g, 2, true));
  EXPECT_EQ(g.DragIndex, 2);
  PickListBDragDrop(g, 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"T5", "T3", "T4"}));
  EXPECT_EQ(p.PickListBIndex, 0);

  ASSERT_TRUE(PickListBMouseDown(g, 0, true));
  PickListBDragDrop(g, -1);  // below the last entry
  EXPECT_EQ(Names(), (std::vector<std::string>{"T3", "T4", "T5"}));
  EXPECT_EQ(p.PickListBIndex, 2);

  ASSERT_TRUE(PickListBMouseDown(g, 2, true));
  // T5 moves from place 2 to place 1, giving T3, T5, T4, which the party must show as Elf, Frog,
  // Halfling. Three types of cost 2 leave 2 points, so a yes has to be queued for the question.
  PickListBDragDrop(g, 1);
  f.ui.Answers = {true};
  ASSERT_TRUE(DoneBtnClick(g));
  EXPECT_EQ(Kinds(g.Party), (std::vector<int>{kind::Elf, kind::Frog, kind::Halfling}));
  EXPECT_EQ(g.Leader()->Critter->Kind, kind::Elf);

  EXPECT_TRUE(PickListBDragOver(true, true));
  EXPECT_FALSE(PickListBDragOver(false, true));
  EXPECT_FALSE(PickListBDragOver(true, false));
}

TEST_F(PickPartyTest, PlayWithPointsLeftAsksFirst) {
  Show();
  AddOfTab(0);
  AddOfTab(0);
  f.ui.Answers = {false};
  EXPECT_FALSE(DoneBtnClick(g)) << "No keeps the dialog open";
  EXPECT_EQ(f.ui.Log, std::vector<std::string>{"confirm: " + std::string(kGoAnyway)});
  EXPECT_TRUE(g.Party.Empty());
  // A refusal has to come before any effect: the party stays empty and nothing is written to the
  // settings.
  EXPECT_EQ(f.ini.Writes, 0);

  f.ui.Answers = {true};
  EXPECT_TRUE(DoneBtnClick(g));
  EXPECT_EQ(g.Party.Count(), 2);
}

TEST_F(PickPartyTest, PlayHandsOverTheSameMembersAndRemembersThem) {
  // Keys 0 to 3 are missing, so reading stops at once and this entry is not offered. It is there
  // to prove that saving a shorter party clears the leftovers.
  f.ini.WriteString("StartTypes", "4", "7");  // an old, longer party
  f.ini.WriteString("StartNames", "4", "Old");
  Show();
  AddOfTab(0);
  AddOfTab(1);
  AddOfTab(2);  // 3 + 3 + 2: exactly 8 points, so no question
  PickListBClick(g, 1);
  f.ui.Dialogs[DialogId::Rename] = [&] {
    NameEdChange(g, "Scout");
    return mrOk;
  };
  EditBtnClick(g);
  // A value that differs from the expected 0 shows that DoneBtnClick itself sets the selection.
  g.PartySelected = -1;
  ASSERT_TRUE(DoneBtnClick(g));
  EXPECT_TRUE(f.ui.Answers.empty());
  ASSERT_EQ(g.Party.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    // The party receives the very members from the list, not copies, so both lists hold the same
    // pointers.
    EXPECT_EQ(g.Party.Objects(i), p.PickListB.Objects(i));
    EXPECT_EQ(g.Party.Strings(i), p.PickListB.Strings(i));
    EXPECT_EQ(g.Party.Objects(i)->Loyalty, 255);
    EXPECT_TRUE(g.Party.Objects(i)->Items.Empty());
  }
  EXPECT_EQ(g.PartySelected, 0);
  // Five keys are checked for three members, so that the stale key 4 is seen to be gone.
  for (int i = 0; i < 5; ++i) {
    const std::string key = std::to_string(i);
    EXPECT_EQ(f.ini.Has("StartNames", key), i < 3) << key;
    EXPECT_EQ(f.ini.Has("StartTypes", key), i < 3) << key;
  }
  EXPECT_EQ(f.ini.ReadString("StartNames", "1", ""), "Scout") << "the new name is remembered";
  EXPECT_EQ(f.ini.ReadString("StartTypes", "0", ""), "1");
  EXPECT_EQ(f.ini.ReadString("StartTypes", "2", ""), "3");

  // The next game offers the same party, with fresh members.
  const std::size_t members = g.Members.size();
  Show();
  EXPECT_EQ(Names(), (std::vector<std::string>{"T1", "Scout", "T3"}));
  EXPECT_EQ(Kinds(p.PickListB), (std::vector<int>{kind::Knight, kind::Witch, kind::Elf}));
  EXPECT_EQ(g.Members.size(), members + 3);
  // The party of the last game keeps its own members; the picker builds three new ones from the
  // remembered kinds.
  EXPECT_NE(p.PickListB.Objects(0), g.Party.Objects(0));
  EXPECT_EQ(g.PointsLeft, 0);
  EXPECT_EQ(p.PickListBIndex, 0);
  EXPECT_TRUE(p.DoneBtnEnabled);
}

TEST_F(PickPartyTest, RememberedPartyEndsAtTheFirstZeroKindAndTakesOnlyPickableKinds) {
  // Kinds 3, 10 and $5, read as hexadecimal 5, make it into the list. The entries 200, -4, 22 and
  // 13 are passed over without ending the walk, while "x" reads as 0 and stops it before kind 6.
  // The long name is cut to its first 16 characters.
  Remember({{"Anna", "3"},
            {"Ghost", "200"},  // names no type: passed over
            {"Minus", "-4"},   // negative: adds nothing, the walk goes on
            {"Chest", "22"},   // kinds the picker does not offer: passed over
            {"Sorcerer", "13"},
            {"", "10"},  // no name: "??"
            {"A name of twenty chars", "$5"},
            {"Junk", "x"},  // not a number: reads as 0 and ends the list
            {"Never", "6"}});
  f.ini.WriteString("StartNames", "5", "");  // a name left empty: "??" as well
  Show();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "??", "A name of twenty"}));
  EXPECT_EQ(Kinds(p.PickListB), (std::vector<int>{kind::Elf, kind::Mongoose, kind::Frog}));
  EXPECT_EQ(g.PointsLeft, 8 - 2 - 2 - 2);
  EXPECT_EQ(p.PickListBIndex, 0);

  // A party of nothing the picker offers: nothing to hand over until one is bought.
  f.ini.EraseSection("StartNames");
  f.ini.EraseSection("StartTypes");
  // The old sections had to be erased first: this list fills just keys 0 to 2, and the old key 5
  // with kind 10 would otherwise be reached and offered.
  Remember({{"Chest", "22"}, {"Sorcerer", "13"}, {"Eleven", "11"}});
  Show();
  EXPECT_TRUE(p.PickListB.Empty());
  EXPECT_EQ(g.PointsLeft, 8);
  EXPECT_EQ(p.PickListBIndex, -1);
  EXPECT_FALSE(p.DoneBtnEnabled);
}

TEST_F(PickPartyTest, RememberedPartyMayOverspend) {
  Remember({{"a", "1"}, {"b", "1"}, {"c", "2"}});
  Show();
  // The remembered kinds 1, 1 and 2 cost 3 each, and 8 - 9 = -1. Loading does not stop at the
  // budget, so code that reads PointsLeft must cope with negative values.
  EXPECT_EQ(g.PointsLeft, -1);
  EXPECT_EQ(p.RemainLb, "-1");
  EXPECT_FALSE(p.TakeSBEnabled);
  EXPECT_TRUE(DoneBtnClick(g)) << "no question when no points are left";
}

TEST_F(PickPartyTest, APartyThatCannotBeRememberedStillSetsOut) {
  Show();
  AddOfTab(0);
  // One member of cost 3 leaves 5 points, so the question comes up before the failing write is
  // reached.
  f.ui.Answers = {true};
  f.ini.FailWrites = true;
  EXPECT_TRUE(DoneBtnClick(g));
  EXPECT_EQ(f.ui.Log.back(),
            "error: Scores and preferences cannot be saved in cave.ini: Permission denied; the "
            "game goes on.");
  EXPECT_EQ(g.Party.Count(), 1);
}

TEST_F(PickPartyTest, NewPartyEmptiesTheListAndShowsTheFirstCard) {
  Show();
  AddOfTab(4);
  TPartyMember* old = p.PickListB.Objects(0);
  PrepareNewParty(g);
  EXPECT_TRUE(p.PickListB.Empty());
  EXPECT_EQ(p.PickListBIndex, -1);
  EXPECT_EQ(p.CritterTSIndex, 0);
  // Emptying the list does not destroy its members, so a pointer taken earlier can still be read.
  EXPECT_EQ(old->Critter->Kind, kind::Frog) << "the old member lives on";
}

TEST_F(PickPartyTest, HintsFollowThePreferencesAndHelpOpensItsTopic) {
  g.Prefs.Hints = false;
  Show();
  EXPECT_FALSE(p.ShowHints);
  g.Prefs.Hints = true;
  Show();
  EXPECT_TRUE(p.ShowHints);
  PickHelpBtnClick(g);
  EXPECT_EQ(f.ui.Log.back(), "help: CHOOSING");
}

TEST(PickPartyTwoCopies, ThePickerOffersThePartyAnotherCopyRememberedLast) {
  // The shared file and both settings are declared before the games that use them, and so are
  // destroyed after them.
  testing::SharedIniFile file;
  testing::CopySettings iniA(file), iniB(file);
  GameFixture a(std::make_unique<SeededRandom>(1), &iniA);
  GameFixture b(std::make_unique<SeededRandom>(2), &iniB);
  for (GameFixture* copy : {&a, &b}) {
    // Both copies open the picker before anything is saved, so the second one has already seen an
    // empty list when the first saves its party.
    FormCreate(*copy->game);
    PrepareNewParty(*copy->game);
    FormShow(*copy->game);
  }
  Game& ga = *a.game;
  TakeSBClick(ga);
  TakeSBClick(ga);
  a.ui.Answers = {true};  // Go anyway
  ASSERT_TRUE(DoneBtnClick(ga));

  Game& gb = *b.game;
  // Opening the picker again must read the shared settings afresh; a list kept from the first
  // opening would still be empty and not hold the two members.
  PrepareNewParty(gb);
  FormShow(gb);
  EXPECT_EQ(gb.Picker.PickListB.Count(), 2);
}

}  // namespace
}  // namespace ombrevald
