// The map shows after every step what a repaint of the whole map would show: steps that
// move the view a cell, steps inside it, and steps that carry the crystal ball.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/map_scene.h"

namespace ombrevald {
namespace {

using testing::MapScene;

struct Walk {
  const char* name;
  bool crystalBall;  // carried through a cave yet to be explored
  std::vector<MapKey> keys;
};

void PrintTo(const Walk& w, std::ostream* os) {
  *os << w.name;
}

std::vector<MapKey> Repeat(MapKey k, int n) {
  return std::vector<MapKey>(static_cast<std::size_t>(n), k);
}

std::vector<MapKey> Concat(std::initializer_list<std::vector<MapKey>> parts) {
  std::vector<MapKey> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class MapAfterSteps : public ::testing::TestWithParam<Walk> {};

TEST_P(MapAfterSteps, ShowsWhatAWholeRepaintShows) {
  const Walk& walk = GetParam();
  MapScene scene(20, 700, 520, !walk.crystalBall);
  if (walk.crystalBall) scene.CarryCrystalBall();
  ASSERT_EQ(scene.Shown(), scene.Repainted()) << "before the first step";
  int scrolled = 0;
  for (std::size_t i = 0; i < walk.keys.size(); ++i) {
    const int left = scene.window->MapGrid()->LeftCol();
    const int top = scene.window->MapGrid()->TopRow();
    scene.Step(walk.keys[i]);
    if (left != scene.window->MapGrid()->LeftCol() || top != scene.window->MapGrid()->TopRow())
      ++scrolled;
    ASSERT_EQ(scene.Shown(), scene.Repainted()) << "after step " << i;
  }
  EXPECT_GT(scrolled, 4) << "the walk should move the view";
}

INSTANTIATE_TEST_SUITE_P(
    Walks, MapAfterSteps,
    ::testing::Values(
        Walk{"EastThenSouth", false, Concat({Repeat(MapKey::Right, 10), Repeat(MapKey::Down, 10)})},
        Walk{"WestThenNorth", false, Concat({Repeat(MapKey::Left, 10), Repeat(MapKey::Up, 10)})},
        Walk{"ThereAndBackWithTheCrystalBall", true,
             Concat({Repeat(MapKey::Right, 8), Repeat(MapKey::Down, 3), Repeat(MapKey::Left, 12),
                     Repeat(MapKey::Up, 9)})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ombrevald
