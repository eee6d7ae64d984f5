// The map view's costs, offscreen, each against a 16.7 ms frame: a step inside the view, a
// step that scrolls it, a whole repaint of a 30 x 30 level all on screen, and a step that
// carries the crystal ball.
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
  MapScene scene(30, 1280, 1024);
  if (crystalBall) scene.CarryCrystalBall();
  MapKey key = MapKey::Right;
  for (auto _ : state) {
    scene.Step(key);
    key = key == MapKey::Right ? MapKey::Left : MapKey::Right;
  }
}

void BM_Step(benchmark::State& state) {
  Steps(state, false);
}
BENCHMARK(BM_Step);

void BM_CrystalBallStep(benchmark::State& state) {
  Steps(state, true);
}
BENCHMARK(BM_CrystalBallStep);

// East along a row, the view following one column a step.
void BM_ScrollingStep(benchmark::State& state) {
  MapScene scene(30, 1280, 1024);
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
BENCHMARK(BM_ScrollingStep);

void BM_FullRepaint30(benchmark::State& state) {
  MapScene scene(30, 2100, 2100);
  QWidget* view = scene.window->MapGrid()->viewport();
  if (view->width() < 30 * 64 || view->height() < 30 * 64)
    state.SkipWithError("the level does not fit on screen");
  for (auto _ : state) view->repaint();
}
BENCHMARK(BM_FullRepaint30);

}  // namespace
}  // namespace ombrevald

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  return ombrevald::bench::RunAndReport(
      argc, argv,
      {{"a step with its repaints", "BM_Step", "", 5, true},
       {"a scrolling step with its repaints", "BM_ScrollingStep", "", 5, true},
       {"a full repaint of an explored 30 x 30 level", "BM_FullRepaint30", "", 15, true},
       {"a step carrying the crystal ball", "BM_CrystalBallStep", "", 5, true}});
}
