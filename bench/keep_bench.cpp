// SPDX-License-Identifier: GPL-3.0-or-later
// What keeping the expedition costs a step: a step down or up a level, which keeps the
// expedition in its file through the program's own frontend, against a step on the same
// level, which keeps nothing. Both in a 30 x 30 cave with a party carrying things, on the
// real frontend without windows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench/bench_kit.h"
#include "game/cave/arrival.h"
#include "game/cave/generation.h"
#include "game/data/catalogue.h"
#include "game/data/party.h"
#include "game/game.h"
#include "ui/app/expedition_keeper.h"
#include "ui/app/qt_frontend.h"

namespace ombrevald {
namespace {

// The cave is drawn at random; the steps draw their highest values: no ghouls.
class StepRandom : public RandomSource {
 public:
  int Random(int n) override { return stepping ? n - 1 : cave_.Random(n); }
  void Randomize() override {}
  bool stepping = false;

 private:
  SeededRandom cave_{11};
};

// A Knight and a Dwarf with three things on (1, 2, 2), an explored corridor with a way
// down to another and an opening east to a third; the expedition kept in a folder of its
// own.
struct Steps {
  Steps() : keeper(folder.path()) {
    ui.SetKeeper(&keeper);
    LoadCatalogueFile(game, std::string(OMBREVALD_ASSETS) + "/denizens.dat");
    BuildDeck(game);
    game.LastRow = 29;
    game.LastCol = 29;
    GenerateCave(game);
    for (int kind : {kind::Knight, kind::Dwarf}) {
      TPartyMember* m = game.NewMember();
      SetUpMember(game, static_cast<std::uint8_t>(kind), kLoyal, *m);
      game.Party.Add(m->Critter->Name, m);
    }
    for (int position : {kind::RuneBook, kind::Shield, kind::GoldCoins})
      GiveItem(CatalogueAt(game, position), *game.Leader());
    CaveMap& m = game.Map;
    for (const Square s : {Square{1, 2, 2}, Square{1, 2, 3}, Square{2, 2, 2}}) {
      m.SquareFlags(s) = sfExplored;
      m.SquareDetail(s) = sdUnaware;
      m.DropPile(s);
    }
    m.SquareFlags(1, 2, 2) |= sfDown | sfEast;
    m.SquareFlags(1, 2, 3) |= sfWest;
    m.SquareFlags(2, 2, 2) |= sfUp;
    game.PartyPosition = Square{1, 2, 2};
    game.StartMorale = 30000;
    random.stepping = true;
  }
  ~Steps() { keeper.Wait(); }

  QTemporaryDir folder;
  ExpeditionKeeper keeper;
  QtFrontend ui;
  StepRandom random;
  MemorySettings ini;
  Game game{ui, random, ini};
};

void BM_StepKeepingTheExpedition(benchmark::State& state) {
  Steps s;
  for (auto _ : state) {
    s.game.Morale = 30000;
    EnterSquare(s.game, SquareAt(s.game.PartyPosition.Level == 1 ? 2 : 1, 2, 2), false);
  }
}
BENCHMARK(BM_StepKeepingTheExpedition);

void BM_StepKeepingNothing(benchmark::State& state) {
  Steps s;
  for (auto _ : state) {
    s.game.Morale = 30000;
    EnterSquare(s.game, SquareAt(1, 2, s.game.PartyPosition.Col == 2 ? 3 : 2), false);
  }
}
BENCHMARK(BM_StepKeepingNothing);

}  // namespace
}  // namespace ombrevald

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return ombrevald::bench::RunAndReport(
      argc, argv,
      {{"keeping the expedition in a step, beyond a step that keeps nothing",
        "BM_StepKeepingTheExpedition", "BM_StepKeepingNothing", 5, true}});
}
