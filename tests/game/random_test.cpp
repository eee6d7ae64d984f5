// SPDX-License-Identifier: GPL-3.0-or-later
// The real game's random source: a seed always gives the same draws, whatever the range,
// so a seed given again replays its caves and the simulator's games.
#include "game/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace ombrevald {
namespace {

// Ranges the rules draw from (a die, a map side, a level's squares) and the widest ones.
constexpr int kRanges[] = {1,  2,  3,   6,   7,    10,    12,      26,
                           31, 90, 100, 961, 5766, 65536, 1 << 30, INT_MAX};

std::uint64_t Fnv(const std::vector<int>& values) {
  std::uint64_t h = 1469598103934665603ull;
  for (int v : values) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
  return h;
}

TEST(Random, ASeedGivesTheSameDrawsItAlwaysGave) {
  SeededRandom r(20261222);
  std::vector<int> draws;
  for (int i = 0; i < 400; ++i) {
    const int n = kRanges[i % std::size(kRanges)];
    draws.push_back(r.Random(n));
    ASSERT_GE(draws.back(), 0) << "draw " << i << " of 0.." << n - 1;
    ASSERT_LT(draws.back(), n) << "draw " << i;
  }
  const std::vector<int> first(draws.begin(), draws.begin() + 32);
  EXPECT_EQ(first,
            (std::vector<int>{
                0, 1, 1, 0, 5, 0, 9, 2, 11, 74, 93, 317, 2184, 54546, 454809014, 2094624788,
                0, 1, 0, 0, 4, 7, 1, 4, 9,  17, 12, 236, 2526, 24612, 684876134, 2035618406}));
  EXPECT_EQ(Fnv(draws), 17884459245809415705ull) << "a later draw of the 400 changed";
}

// Seeds noted in reports and tests replay only while the engine gives the standard
// generator's numbers, across several renewals of its state.
TEST(Random, TheEngineGivesTheStandardMersenneTwistersNumbers) {
  for (std::uint32_t seed : {0u, 1u, 5489u, 20261222u, 0xFFFFFFFFu}) {
    MersenneTwister engine(seed);
    std::mt19937 standard(seed);
    for (int i = 0; i < 3000; ++i)
      ASSERT_EQ(engine(), standard()) << "seed " << seed << ", number " << i;
  }
}

TEST(Random, AnEmptyRangeIsAProgrammingError) {
  SeededRandom r(1);
  EXPECT_THROW(r.Random(0), std::logic_error);
  EXPECT_THROW(r.Random(-3), std::logic_error);
}

}  // namespace
}  // namespace ombrevald
