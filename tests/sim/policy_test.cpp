// SPDX-License-Identifier: GPL-3.0-or-later
// The players' own chance: a seed always gives the same choices, so a game's seed alone
// replays it.
#include "sim/policy.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/data/kinds.h"
#include "sim/actions.h"
#include "support/cave_fixture.h"

namespace ombrevald::sim {
namespace {

TEST(Rng, ASeedGivesTheSameDrawsItAlwaysGave) {
  constexpr int kRanges[] = {1,  2,  3,   6,   7,    10,    12,      26,
                             31, 90, 100, 961, 5766, 65536, 1 << 30, INT_MAX};
  Rng rng(20261222);
  std::vector<int> draws;
  std::uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < 400; ++i) {
    const int v = rng.Below(kRanges[i % std::size(kRanges)]);
    draws.push_back(v);
    h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
  }
  // A range of one takes no draw: the next range's draw follows straight on.
  const std::vector<int> first(draws.begin(), draws.begin() + 16);
  EXPECT_EQ(first, (std::vector<int>{0, 0, 0, 1, 5, 3, 4, 20, 1, 46, 67, 904, 901, 38354, 944058613,
                                     855352601}));
  EXPECT_EQ(h, 12879238797903474960ull) << "a later draw of the 400 changed";
}

// The sensible player heads for the cheapest square it has not seen and, of several as
// cheap, for the first in the map's order (level, row, column): the same way every time.
TEST(SensiblePolicy, HeadsForTheCheapestUnseenSquareFirstInTheMapsOrder) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> open;  // the sides of the party's square that open
    int dir;                         // 0 west, 1 north, 2 east, 3 south
  };
  const Case cases[] = {
      {"all four ways", {sfWest, sfNorth, sfEast, sfSouth}, 1},
      {"west, east and south", {sfWest, sfEast, sfSouth}, 0},
      {"east and south", {sfEast, sfSouth}, 2},
      {"south alone", {sfSouth}, 3},
  };
  for (const Case& c : cases) {
    testing::CaveFixture f;
    f.AddMember(kind::Knight);
    f.Place(0, 2, 2);
    for (std::uint8_t side : c.open) f.Open(0, 2, 2, side);
    f.g.StartMorale = 60;
    f.g.Morale = 100;  // far from heading home
    auto policy = MakePolicy("sensible");
    Rng rng(1);
    const std::vector<Action> offered = Available(f.g, Where::Main);
    const Action& a = offered[policy->Choose(f.g, Where::Main, offered, rng)];
    EXPECT_EQ(a.act, Act::Step) << c.what;
    EXPECT_EQ(a.a, c.dir) << c.what;
  }
}

}  // namespace
}  // namespace ombrevald::sim
