// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/movement.h"

#include <gtest/gtest.h>

#include "support/cave_fixture.h"

namespace ombrevald {
namespace {

using testing::CaveFixture;

// Drives the party through a small scripted cave with keys and clicks, then checks where it
// stands, what morale it spent and what it was asked on leaving. SetUp puts a lone Elf on level 1,
// row 2, column 2 with the north and east sides open, and tests add the stairs they need. Random
// draws, dialog results and yes/no answers are queued before the key or click that uses them.
// Checking that no draw remains proves that the expected number of moves was made.
class MovementTest : public ::testing::Test {
 protected:
  CaveFixture f;
  Game& g = f.g;
  void SetUp() override {
    f.AddMember(kind::Elf);
    f.Place(1, 2, 2);
    f.Open(1, 2, 2, sfNorth);
    f.Open(1, 2, 2, sfEast);
    f.ui.Dialogs[DialogId::HighScores] = [] { return 1; };
    f.ui.Dialogs[DialogId::PickParty] = [] { return 1; };
  }
};

TEST_F(MovementTest, StepsGoToAnOrthogonalNeighbourThroughAnOpening) {
  const std::tuple<int, int, int, bool> cases[] = {
      {1, 1, 2, true},  {1, 2, 3, true},  {1, 3, 2, false}, {1, 2, 1, false},  // closed sides
      {1, 2, 2, false},                                                        // its own square
      {1, 1, 3, false},                                                        // diagonal
      {1, 0, 2, false},                                                        // two rows away
      {0, 1, 2, false}, {2, 2, 3, false},                                      // another level
  };
  // With the neighbour's north side open too, nothing closed lies on the way to (1, 0, 2), so that
  // case must be refused for its distance.
  f.Open(1, 1, 2, sfNorth);
  for (auto [l, r, c, ok] : cases)
    EXPECT_EQ(CanStepTo(g, SquareAt(l, r, c)), ok)
        << "level " << l << " row " << r << " column " << c;
}

TEST_F(MovementTest, ArrowKeysAreConsumedAndMoveOnlyThroughOpenings) {
  // Three steps, each with the ghouls' draw (none come).
  for (int step = 0; step < 3; ++step) f.rnd.Expect(50, 1);
  EXPECT_TRUE(FormKeyDown(g, MapKey::Left));  // closed: nothing, no morale spent
  EXPECT_EQ(g.Morale, 350);
  EXPECT_TRUE(FormKeyDown(g, MapKey::Down));
  EXPECT_EQ(g.PartyPosition, (Square{1, 2, 2}));
  EXPECT_TRUE(FormKeyDown(g, MapKey::Right));
  EXPECT_EQ(g.PartyPosition, (Square{1, 2, 3}));
  EXPECT_TRUE(FormKeyDown(g, MapKey::Left));
  EXPECT_TRUE(FormKeyDown(g, MapKey::Up));
  EXPECT_EQ(g.PartyPosition, (Square{1, 1, 2}));
  EXPECT_FALSE(FormKeyDown(g, MapKey::Other));
  // Right to (1, 2, 3), Left back to the start and Up to (1, 1, 2) are the three moves. The terms
  // match that order, with 1 for the return to a square already visited, so 350 ends at 343.
  EXPECT_EQ(g.Morale, 350 - 3 - 1 - 3);
  EXPECT_EQ(f.rnd.Remaining(), 0);
}

TEST_F(MovementTest, WithAnotherLevelShownOnlyTheStairKeysAct) {
  f.Flags(1, 2, 2) |= sfDown;
  f.Flags(2, 2, 2) |= sfUp;
  // The party is on level 1 while tab 0 is shown. East is open, so the mismatch, and not a wall,
  // has to stop the Right key and the click on row 2, column 3.
  g.Main.TabIndex = 0;
  for (int stair = 0; stair < 2; ++stair) f.rnd.Expect(50, 1);  // no ghouls down or up again
  EXPECT_TRUE(FormKeyDown(g, MapKey::Right));
  MapGridMouseDown(g, MouseButton::Left, 2, 3, 30, 30);
  EXPECT_EQ(g.PartyPosition, (Square{1, 2, 2}));
  EXPECT_TRUE(FormKeyDown(g, MapKey::PageDown));
  EXPECT_EQ(g.PartyPosition, (Square{2, 2, 2}));
  EXPECT_EQ(g.ArrivalSide, 0) << "stairs put the party in the middle";
  EXPECT_EQ(g.Main.TabIndex, 2) << "the tab follows the party";
  EXPECT_TRUE(FormKeyDown(g, MapKey::PageUp));
  EXPECT_EQ(g.PartyPosition, (Square{1, 2, 2}));
  EXPECT_TRUE(FormKeyDown(g, MapKey::PageUp)) << "no way up here: nothing";
  EXPECT_EQ(g.PartyPosition, (Square{1, 2, 2}));
  EXPECT_EQ(f.rnd.Remaining(), 0);
}

TEST_F(MovementTest, EnterLooksAtThePartysSquareOnlyWhileItsLevelIsShown) {
  g.Main.TabIndex = 1;
  EXPECT_TRUE(FormKeyDown(g, MapKey::Enter));
  EXPECT_EQ(f.Count("dialog: Exchange"), 1);
  EXPECT_EQ(g.Exchange.SquareMet(), (Square{1, 2, 2}));
  g.Main.TabIndex = 2;
  EXPECT_FALSE(FormKeyDown(g, MapKey::Enter)) << "passed on";
  EXPECT_EQ(f.Count("dialog: Exchange"), 1);
  EXPECT_EQ(g.PartyPosition, (Square{1, 2, 2}));
}

TEST_F(MovementTest, LeavingTheCaveAsksFirstThenScoresAndOffersAnotherGame) {
  f.Place(0, 2, 2);
  f.Flags(0, 2, 2) |= sfUp;
  f.ui.Answers = {false};
  FormKeyDown(g, MapKey::PageUp);
  EXPECT_EQ(f.Count("confirm: Sure you want to leave the Cave?"), 1);
  EXPECT_EQ(g.PartyPosition.Level, 0) << "No leaves everything as it was";
  EXPECT_EQ(f.Count("dialog: HighScores"), 0);

  // Answers stand in the order of the questions: yes to leaving, then no to another game, which
  // quits with code 0.
  f.ui.Answers = {true, false};
  FormKeyDown(g, MapKey::PageUp);
  EXPECT_EQ(g.PartyPosition.Level, -1);
  EXPECT_EQ(f.Count("dialog: HighScores"), 1);
  EXPECT_EQ(f.Count("confirm: Play again?"), 1);
  EXPECT_EQ(f.ui.quitCode, 0);
  EXPECT_EQ(f.ini.ReadInteger("Average", "Games", 0), 1) << "recorded once, with its score";
}

TEST_F(MovementTest, ClicksStepOrTakeTheStairMarkersOfThePartysSquare) {
  f.Flags(1, 2, 2) |= sfDown | sfUp;
  f.Flags(2, 2, 2) |= sfUp;
  f.Flags(0, 2, 2) |= sfDown;
  for (int move = 0; move < 3; ++move) f.rnd.Expect(50, 1);  // no ghouls on the three moves
  // Off the markers, on the party's own square: nothing.
  for (auto [x, y] : {std::pair{15, 16}, {27, 20}, {39, 20}, {51, 20}, {45, 32}, {20, 15}}) {
    // These points hug the markers from outside: x 27 is one past the up marker's corner at 26, x
    // 51 one past the down marker's at 50, and y 32 one below their last row, 31. Both stairs
    // exist here, so a marker area one pixel too wide would move the party.
    MapGridMouseDown(g, MouseButton::Left, 2, 2, x, y);
    EXPECT_EQ(g.PartyPosition, (Square{1, 2, 2})) << "x " << x << " y " << y;
  }
  MapGridMouseDown(g, MouseButton::Left, 2, 2, 50, 31);  // the down marker's far corner
  EXPECT_EQ(g.PartyPosition, (Square{2, 2, 2}));
  // Placing the party is not a move and takes no draw, which leaves the third draw for the step
  // north.
  f.Place(1, 2, 2);
  MapGridMouseDown(g, MouseButton::Left, 2, 2, 26, 31);  // the up marker's far corner
  EXPECT_EQ(g.PartyPosition, (Square{0, 2, 2}));
  f.Place(1, 2, 2);
  MapGridMouseDown(g, MouseButton::Right, 1, 2, 30, 30);
  MapGridMouseDown(g, MouseButton::Left, 1, 2, 30, 30);
  EXPECT_EQ(g.PartyPosition, (Square{1, 1, 2}));
  MapGridMouseDown(g, MouseButton::Left, 9, 9, 30, 30);  // beside the cells of the map
  EXPECT_EQ(g.PartyPosition, (Square{1, 1, 2}));
  EXPECT_EQ(f.rnd.Remaining(), 0);
}

TEST_F(MovementTest, TheUpMarkerWithoutAWayUpAndTheDownMarkerWithoutAWayDownDoNothing) {
  // SetUp gives this square neither sfUp nor sfDown, so both clicks must cost no morale and ask
  // for no draw, as none is queued.
  MapGridMouseDown(g, MouseButton::Left, 2, 2, 20, 20);
  MapGridMouseDown(g, MouseButton::Left, 2, 2, 45, 20);
  EXPECT_EQ(g.PartyPosition, (Square{1, 2, 2}));
  EXPECT_EQ(g.Morale, 350);
}

}  // namespace
}  // namespace ombrevald
