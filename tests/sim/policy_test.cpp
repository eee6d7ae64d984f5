// SPDX-License-Identifier: GPL-3.0-or-later
// The players' own chance: a seed always gives the same choices, so a game's seed alone
// replays it.
#include "sim/policy.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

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

}  // namespace
}  // namespace ombrevald::sim
