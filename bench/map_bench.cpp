// SPDX-License-Identifier: GPL-3.0-or-later
// The map view's costs, offscreen, each against a 16.7 ms frame: a step inside the view, a
// step that scrolls it, a whole repaint of a 30 x 30 level all on screen, and a step that
// carries the crystal ball; each at the actual size and at the smallest and the largest
// zoom (the argument: the cell size).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "bench/bench_kit.h"
#include "ui/map_scene.h"

namespace ombrevald {
namespace {

using testing::MapScene;

// Back and forth between two cells in the middle of the view.
void Steps(benchmark::State& state, bool crystalBall) {
  MapScene scene(30, 1280, 1024, true, static_cast<int>(state.range(0)));
  if (crystalBall) scene.CarryCrystalBall();
  MapKey key = MapKey::Right;
  for (auto _ : state) {
    // Each step costs morale; a long run must never exhaust the party and open a box.
    scene.game->Morale = scene.game->StartMorale;
    scene.Step(key);
    key = key == MapKey::Right ? MapKey::Left : MapKey::Right;
  }
}

void BM_Step(benchmark::State& state) {
  Steps(state, false);
}
BENCHMARK(BM_Step)->Arg(kCellSize)->Arg(kLeastCellSize)->Arg(kGreatestCellSize);

void BM_CrystalBallStep(benchmark::State& state) {
  Steps(state, true);
}
BENCHMARK(BM_CrystalBallStep)->Arg(kCellSize)->Arg(kLeastCellSize)->Arg(kGreatestCellSize);

// East along a row, the view following one column a step. At the smallest zoom the whole
// level shows and the view has nowhere to go.
void BM_ScrollingStep(benchmark::State& state) {
  MapScene scene(30, 1280, 1024, true, static_cast<int>(state.range(0)));
  MapGridView* grid = scene.window->MapGrid();
  const auto restart = [&] {
    scene.Place(15, grid->VisibleColCount() - 2);
    grid->ScrollTo(0, grid->TopRow());
    QApplication::processEvents();
  };
  restart();
  int scrolled = 0;
  for (auto _ : state) {
    const int left = grid->LeftCol();
    scene.game->Morale = scene.game->StartMorale;
    scene.Step(MapKey::Right);
    if (grid->LeftCol() != left) ++scrolled;
    if (scene.game->PartyPosition.Col >= 28) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
  }
  state.counters["scrolled"] = benchmark::Counter(scrolled, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollingStep)->Arg(kCellSize)->Arg(kLeastCellSize)->Arg(kGreatestCellSize);

// A whole 30 x 30 level on screen at the actual size and at the smallest zoom; at the
// largest, the whole of a 1280 x 1024 window's map.
void BM_FullRepaint30(benchmark::State& state) {
  const int cell = static_cast<int>(state.range(0));
  const bool whole = cell <= kCellSize;
  MapScene scene(30, whole ? 30 * cell + 100 : 1280, whole ? 30 * cell + 100 : 1024, true, cell);
  QWidget* view = scene.window->MapGrid()->viewport();
  if (whole && (view->width() < 30 * cell || view->height() < 30 * cell))
    state.SkipWithError("the level does not fit on screen");
  for (auto _ : state) view->repaint();
}
BENCHMARK(BM_FullRepaint30)->Arg(kCellSize)->Arg(kLeastCellSize)->Arg(kGreatestCellSize);

}  // namespace
}  // namespace ombrevald

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  return ombrevald::bench::RunAndReport(
      argc, argv,
      {{"a step with its repaints", "BM_Step/64", "", 5, true},
       {"a step with its repaints, 16-pixel cells", "BM_Step/16", "", 5, true},
       {"a step with its repaints, 192-pixel cells", "BM_Step/192", "", 5, true},
       {"a scrolling step with its repaints", "BM_ScrollingStep/64", "", 5, true},
       {"a step east with its repaints, 16-pixel cells (the whole level shows)",
        "BM_ScrollingStep/16", "", 5, true},
       {"a scrolling step with its repaints, 192-pixel cells", "BM_ScrollingStep/192", "", 5, true},
       {"a full repaint of an explored 30 x 30 level", "BM_FullRepaint30/64", "", 15, true},
       {"a full repaint of an explored 30 x 30 level, 16-pixel cells", "BM_FullRepaint30/16", "",
        15, true},
       {"a full repaint of the map at 1280 x 1024, 192-pixel cells", "BM_FullRepaint30/192", "", 15,
        true},
       {"a step carrying the crystal ball", "BM_CrystalBallStep/64", "", 5, true},
       {"a step carrying the crystal ball, 16-pixel cells", "BM_CrystalBallStep/16", "", 5, true},
       {"a step carrying the crystal ball, 192-pixel cells", "BM_CrystalBallStep/192", "", 5,
        true}});
}
