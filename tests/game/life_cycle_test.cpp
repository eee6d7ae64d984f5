// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/life_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/catalogue.h"
#include "game/pick/pick_party.h"
#include "support/cave_fixture.h"
#include "support/played_game.h"
#include "support/saved_game_files.h"

namespace ombrevald {
namespace {

using testing::CaveFixture;

// Checks how a game starts, loses members and ends, by driving SpendMorale and NewGame against
// fixtures. The SpendMorale tests script the random draws, so the number and range of the draws
// are checked along with the outcome. The NewGame tests set a PickParty handler, which NewGame
// runs partway through and which adds members, cancels or restores a saved game. Results are read
// from the game's state, from the order of lines in ui.Log and from the averages written to the
// ini.
struct DesertionCase {
  int start;
  int moraleBefore;
  int drawRange;  // 0: no desertion draw
};

TEST(SpendMorale, DesertionStartsBelowHalfTheStartingMorale) {
  // The point is spent first, then compared with half the start, rounded down. From 350 the half
  // is 175: 176 becomes 175 and nothing is drawn, while 175 becomes 174 and the draw is from 174.
  // From 101 the half is 50, so 51 is spared and 50 draws from 49. The range doesn't go below 10:
  // morale 6 becomes 5 but still draws from 10.
  const DesertionCase cases[] = {
      {350, 176, 0}, {350, 175, 174}, {101, 51, 0}, {101, 50, 49}, {350, 11, 10}, {350, 6, 10},
  };
  for (const auto& c : cases) {
    CaveFixture f;
    f.g.StartMorale = static_cast<std::int16_t>(c.start);
    f.g.Morale = static_cast<std::int16_t>(c.moraleBefore);
    f.AddMember(kind::Elf, "Leader");
    TPartyMember* m = f.AddMember(kind::Halfling, "Runner");
    // A picked member has loyalty 255 and stays whatever is drawn, so Runner must count as joined
    // to be able to leave.
    m->Loyalty = kJoined;
    // A draw of 0 makes Runner desert. Remaining() below then shows that the draw was really made.
    if (c.drawRange) f.rnd.Expect(c.drawRange, 0);
    EXPECT_TRUE(SpendMorale(f.g));
    EXPECT_EQ(f.rnd.Remaining(), 0);
    EXPECT_EQ(f.g.Party.Count(), c.drawRange ? 1 : 2)
        << "start " << c.start << " morale " << c.moraleBefore;
    EXPECT_EQ(f.ui.Log.front(), "score 2") << "the score as it stood before the step";
    if (c.drawRange) {
      EXPECT_EQ(f.ui.Messages.back(), "Runner deserts!");
    }
    EXPECT_EQ(f.g.Morale, c.moraleBefore - 1);
  }
}

TEST(SpendMorale, TheLeaderTheLoyalAndTheMongooseNeverDesert) {
  CaveFixture f;
  f.g.Morale = 100;
  f.AddMember(kind::Halfling, "Leader")->Loyalty = kJoined;
  f.AddMember(kind::Halfling, "Loyal");  // picked: 255
  f.AddMember(kind::Mongoose, "Mongoose")->Loyalty = kJoined;
  // Frog and Cat stand next to each other on purpose. When the Frog goes, the Cat moves up into
  // its place, and a walk that stepped on regardless would pass over the Cat and leave a draw
  // unused.
  f.AddMember(kind::Frog, "Frog")->Loyalty = kJoined;
  f.AddMember(kind::BlackCat, "Cat")->Loyalty = kJoined;
  // A draw for each member but the Leader, the exempt ones included; the walk goes on at
  // the same place after a desertion.
  for (int i = 0; i < 4; ++i) f.rnd.Expect(99, 0);
  EXPECT_TRUE(SpendMorale(f.g));
  EXPECT_EQ(f.rnd.Remaining(), 0);
  ASSERT_EQ(f.g.Party.Count(), 3);
  EXPECT_EQ(f.g.Party.Strings(0), "Leader");
  EXPECT_EQ(f.g.Party.Strings(1), "Loyal");
  EXPECT_EQ(f.g.Party.Strings(2), "Mongoose");
  EXPECT_EQ(f.g.Map.SquarePile(0, 0, 0), nullptr) << "deserters take their things along";
}

TEST(SpendMorale, TheLastPointEndsTheGameWithoutADesertion) {
  CaveFixture f;
  f.ui.Answers = {false};
  f.g.Morale = 1;
  f.AddMember(kind::Elf);
  // This one could desert, and morale 0 is below half, so the absence of draws shows that the end
  // of the game is decided before desertion.
  f.AddMember(kind::Halfling)->Loyalty = kJoined;
  EXPECT_FALSE(SpendMorale(f.g));
  EXPECT_EQ(f.rnd.DrawsMade(), 0);
  EXPECT_EQ(f.g.Morale, 0);
  EXPECT_TRUE(f.g.Party.Empty());
  EXPECT_EQ(f.ui.Messages,
            std::vector<std::string>{
                "Overcome by exhaustion, you are easy prey\rfor the ghouls who swarm over you."});
  EXPECT_EQ(f.Count("close: Exchange 1"), 1);
  EXPECT_EQ(f.Count("confirm: Play again?"), 1);
  EXPECT_EQ(f.ui.quitCode, 0);
  EXPECT_EQ(f.ini.ReadInteger("Average", "Games", 0), 1) << "recorded with 0";
}

TEST(SpendMorale, DuringAFightTheFightDialogEndsTheGame) {
  CaveFixture f;
  // With the Fight dialog open, SpendMorale still returns false to say that the game is over, but
  // doesn't ask about another one itself.
  f.ui.Visible.insert(DialogId::Fight);
  f.g.Morale = 1;
  f.AddMember(kind::Elf);
  EXPECT_FALSE(SpendMorale(f.g));
  EXPECT_EQ(f.Count("confirm: Play again?"), 0);
}

TEST(NewGame, BuildsTheCaveFromThePreferencesAndEntersTheEntrance) {
  testing::GameFixture f(std::make_unique<SeededRandom>(5));
  Game& g = *f.game;
  BuildDeck(g);
  g.Prefs.Height = 7;
  g.Prefs.Width = 12;
  g.Prefs.Morale = 200;
  // Leftovers of an earlier game, set so that the checks below show NewGame clearing them.
  g.ScoreBonus = 9;
  g.Cornered = 1;
  g.StatueWoken = 1;
  g.Main.GaugeRed = true;
  f.ui.Dialogs[DialogId::PickParty] = [&] {
    f.AddMember(kind::Dwarf);
    return 1;
  };
  NewGame(g);
  EXPECT_EQ(g.LastRow, 6);
  EXPECT_EQ(g.LastCol, 11);
  EXPECT_EQ(g.StartMorale, 200);
  EXPECT_EQ(g.Morale, 200) << "three for the first arrival";
  EXPECT_EQ(g.ScoreBonus, 0);
  EXPECT_EQ(g.Cornered, 0);
  EXPECT_EQ(g.StatueWoken, 0);
  EXPECT_FALSE(g.Main.GaugeRed);
  // The entrance is half the last row and half the last column, rounded down: 6 / 2 = 3 and 11 / 2
  // = 5. Half the width itself would give column 6.
  EXPECT_EQ(g.PartyPosition, (Square{0, 3, 5}));
  EXPECT_TRUE(g.Map.SquareFlags(0, 3, 5) & sfExplored);
  EXPECT_EQ(g.Party.Count(), 1);
}

TEST(NewGame, TheMenuCommandAsksThenRecordsTheGameInProgressWithNoScore) {
  testing::GameFixture f(std::make_unique<SeededRandom>(5));
  BuildDeck(*f.game);
  int picked = 0;
  f.ui.Dialogs[DialogId::PickParty] = [&] {
    ++picked;
    f.AddMember(kind::Elf);
    return 1;
  };
  NewGame(*f.game);
  const std::uint32_t serial = f.game->Serial;
  const Square at = f.game->PartyPosition;

  // No, the default, leaves the expedition where it is.
  f.ui.Answers = {false, true};
  NewGameMIClick(*f.game);
  EXPECT_EQ(f.ui.Log.back(),
            "confirm (default No): Abandon this expedition? It counts as a game scored 0.");
  EXPECT_EQ(f.game->Serial, serial);
  EXPECT_EQ(f.game->PartyPosition, at);
  EXPECT_FALSE(f.ini.HasSection("Average"));

  NewGameMIClick(*f.game);
  EXPECT_EQ(picked, 2);
  EXPECT_NE(f.game->Serial, serial);
  EXPECT_EQ(f.ini.ReadInteger("Average", "Games", 0), 1);
  // The default of -1 tells a recorded total of 0 from a total that was never written.
  EXPECT_EQ(f.ini.ReadInteger("Average", "Total", -1), 0);
}

TEST(NewGame, APickerClosedWithoutAPartyEndsTheProgram) {
  testing::GameFixture f(std::make_unique<SeededRandom>(5));
  BuildDeck(*f.game);
  f.ui.Dialogs[DialogId::PickParty] = [] { return mrCancel; };
  NewGame(*f.game);
  EXPECT_EQ(f.ui.quitCode, 0);
  EXPECT_EQ(f.ui.Log.back(), "quit 0") << "and nothing after: no arrival";
  EXPECT_TRUE(f.game->Party.Empty());
}

TEST(NewGame, TheSavedGameThePickerRestoresGoesOnInstead) {
  testing::PlayedGame saved(10, 10, 20);
  testing::TempFolder folder;
  const std::string path = folder.Write("game.cav", saved.Save());
  const std::string damaged = folder.Write("damaged.cav", {4, 'O', 'V', '1', '0', 1});

  testing::PlayedGame f;
  f.ui.Dialogs[DialogId::PickParty] = [&] {
    // The three clicks below take these names in turn. Only the damaged file brings up a message;
    // cancelling says nothing.
    f.ui.FileNames = {"", damaged, path};
    EXPECT_FALSE(pick_party::RestoreBtnClick(f.g)) << "cancelled";
    EXPECT_FALSE(pick_party::RestoreBtnClick(f.g)) << "refused: the picker stays open";
    EXPECT_EQ(f.ui.Messages.size(), 1u);
    EXPECT_TRUE(pick_party::RestoreBtnClick(f.g));
    return mrRestored;
  };
  f.g.Cornered = 1;
  const std::uint32_t serial = f.g.Serial;
  NewGame(f.g);
  EXPECT_EQ(f.Save(), saved.Save()) << "the saved game as it was, after the restore's morale step";
  // The cave made before the picker opens takes serial + 1, so the restored game must have a later
  // one.
  EXPECT_GT(f.g.Serial, serial + 1) << "a game of its own, not the cave made for the picker";
  EXPECT_EQ(f.g.Cornered, 0) << "as at the start of any game";
  // The restored game has been handed over, so a later picker can't pass it on again.
  EXPECT_FALSE(f.g.Picker.Restored.has_value());
  ASSERT_GE(f.ui.Log.size(), 2u);
  EXPECT_EQ(f.ui.Log[f.ui.Log.size() - 2], "morale") << "the restore's morale step, then";
  EXPECT_EQ(f.ui.Log.back(), "keep") << "the restored game is kept: no first arrival";
}

TEST(NewGame, NewGamesAndRestoresFreeTheMembersNoListHolds) {
  testing::PlayedGame f(5, 5, 20);
  const auto saved = f.Save();
  TPartyMember* leader = f.g.Leader();
  // The fight and the exchange of a game that ended keep theirs until the next one.
  f.g.Fight.PartyFormation[0][0] = leader;
  f.g.Exchange.pmMember = nullptr;
  ASSERT_TRUE(RestoreSavedGame(f.g, saved));
  // Counted after one restore, since the leader held by the formation stays on beside the restored
  // party. From then on the count must not grow.
  const std::size_t afterOne = f.g.Members.size();
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(RestoreSavedGame(f.g, saved));
  EXPECT_EQ(f.g.Members.size(), afterOne) << "restores free the party they replace";
  // Compares addresses only, so the old pointer isn't followed even if its member were gone.
  EXPECT_TRUE(std::any_of(f.g.Members.begin(), f.g.Members.end(), [&](const auto& m) {
    return m.get() == leader;
  })) << "a member in a fight's formation stays";

  f.ui.Dialogs[DialogId::PickParty] = [&] {
    // Two picked and let go again, three handed over.
    pick_party::AddStartMember(f.g, "Gone", kind::Elf);
    pick_party::AddStartMember(f.g, "Gone too", kind::Elf);
    // Lets go of the two members picked so far, leaving them in no list.
    PrepareNewParty(f.g);
    for (int k : {kind::Elf, kind::Frog, kind::Newt})
      pick_party::AddStartMember(f.g, "", static_cast<std::uint8_t>(k));
    for (const auto& e : f.g.Picker.PickListB) f.g.Party.Add(e.Text, e.Object);
    return mrOk;
  };
  NewGame(f.g);
  const std::size_t afterGame = f.g.Members.size();
  // Each round leaves behind two members let go and the three of the party before, so if nothing
  // were freed the count would grow by 50 * 5 = 250.
  for (int i = 0; i < 50; ++i) NewGame(f.g);
  EXPECT_EQ(f.g.Members.size(), afterGame) << "new games free the parties they replace";
}

}  // namespace
}  // namespace ombrevald
