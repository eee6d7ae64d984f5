// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' scripted random source and the cave fixture around it: every draw a test
// causes must be scripted, and every draw it scripts must be made.
#include "support/scripted_random.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/cave_fixture.h"

namespace ombrevald {
namespace {

using testing::CaveFixture;
using testing::ScriptedRandom;

TEST(ScriptedRandom, RefusesEveryDrawTheScriptDoesNotName) {
  ScriptedRandom rnd;
  rnd.Expect(6, 5);
  EXPECT_THROW(rnd.Random(5), std::logic_error) << "another range than scripted";
  EXPECT_EQ(rnd.Random(6), 5);
  EXPECT_THROW(rnd.Random(6), std::logic_error) << "past the end of the script";
  EXPECT_THROW(rnd.Expect(3, 3), std::logic_error) << "a value the range cannot give";

  // A test that opts in gets its answer for that range alone, and can opt out again.
  rnd.Otherwise(6, 2);
  EXPECT_EQ(rnd.Random(6), 2);
  EXPECT_THROW(rnd.Random(4), std::logic_error);
  rnd.OnlyScripted();
  EXPECT_THROW(rnd.Random(6), std::logic_error);
  // Opted in for every range, a smaller one answers its highest value; none is empty.
  rnd.Otherwise(0, 2);
  EXPECT_EQ(rnd.Random(2), 1);
  EXPECT_THROW(rnd.Random(0), std::logic_error);
}

TEST(CaveFixture, FailsATestThatLeavesScriptedDrawsUnused) {
  CaveFixture strict;
  EXPECT_THROW(strict.rnd.Random(50), std::logic_error) << "nothing answers unscripted draws";
  EXPECT_NONFATAL_FAILURE(
      {
        CaveFixture f;
        f.rnd.Expect(50, 1);
        f.rnd.Expect(20, 1);
        f.rnd.Random(50);
      },
      "1 scripted draw(s) left unused after 1 made");
  CaveFixture allowed;
  allowed.rnd.Expect(50, 1);
  allowed.AllowUnusedDraws();
}

}  // namespace
}  // namespace ombrevald
