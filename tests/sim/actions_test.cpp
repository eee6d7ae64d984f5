// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows offer the players to do.
#include "sim/actions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/data/kinds.h"
#include "support/cave_fixture.h"

namespace ombrevald::sim {
namespace {

// The map window offers a click on every explored square of the level it shows, in the
// map's order, and on no square beyond the map's columns or on another level: for maps
// whose last column falls anywhere in a word of eight squares.
TEST(MainWindowActions, OfferALookAtEveryExploredSquareOfTheLevelShownInOrder) {
  for (int lastCol : {4, 6, 7, 8, 15, 16, 23, 29}) {
    testing::CaveFixture f;
    f.AddMember(kind::Knight);
    f.Place(0, 2, 2);
    f.g.LastRow = 9;
    f.g.LastCol = static_cast<std::int16_t>(lastCol);
    std::vector<std::pair<int, int>> expected;
    for (int r = 0; r < kMapSide; ++r)
      for (int c = 0; c < kMapSide; ++c) {
        std::uint8_t& shown = f.Flags(0, r, c);
        const bool inside = r <= 9 && c <= lastCol;
        // A row explored whole, and in the others one square alone, at a place of its
        // word of eight that moves from row to row, and the party's square.
        const bool explored = (r == 2 && c == 2) || r == 3 || c == (r * 9 + 7) % (lastCol + 1);
        shown = static_cast<std::uint8_t>(explored || !inside ? shown | sfExplored
                                                              : shown & ~sfExplored);
        f.Flags(1, r, c) |= sfExplored;
        if (explored && inside) expected.emplace_back(r, c);
      }
    std::vector<std::pair<int, int>> looks;
    for (const Action& a : Available(f.g, Where::Main))
      if (a.act == Act::Look) looks.emplace_back(a.a, a.b);
    EXPECT_EQ(looks, expected) << "last column " << lastCol;
  }
}

}  // namespace
}  // namespace ombrevald::sim
