// SPDX-License-Identifier: GPL-3.0-or-later
// The game layer's costs: a cave against the random numbers it draws, saving and restoring
// a game against plain reads and writes of its bytes, a step, forming up for a fight and
// one round of it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <vector>

#include "bench/bench_kit.h"
#include "game/base/random.h"
#include "game/cave/arrival.h"
#include "game/cave/cave_map.h"
#include "game/cave/generation.h"
#include "game/combat/fight.h"
#include "game/data/saved_game.h"
#include "game/game.h"
#include "support/encounter_fixture.h"
#include "support/game_fixture.h"
#include "support/played_game.h"
#include "support/saved_game_files.h"

namespace ombrevald {
namespace {

// The production generator, noting the range of every draw.
class NotingRandom : public StdRandom {
 public:
  using StdRandom::StdRandom;
  int Random(int n) override {
    ranges.push_back(n);
    return StdRandom::Random(n);
  }
  void Randomize() override {}
  std::vector<int> ranges;
};

std::unique_ptr<testing::GameFixture> CaveGame(std::unique_ptr<RandomSource> random) {
  auto f = std::make_unique<testing::GameFixture>(std::move(random));
  f->game->LastRow = 29;
  f->game->LastCol = 29;
  return f;
}

void BM_GenerateCave(benchmark::State& state) {
  auto f = CaveGame(std::make_unique<SeededRandom>(11));
  for (auto _ : state) {
    GenerateCave(*f->game);
    benchmark::DoNotOptimize(f->game->EntranceRow);
  }
}
BENCHMARK(BM_GenerateCave);

// The same numbers of the same ranges drawn from the same generator, and nothing else.
void BM_GenerateCaveDrawsAlone(benchmark::State& state) {
  auto noting = std::make_unique<NotingRandom>(11);
  NotingRandom& n = *noting;
  auto f = CaveGame(std::move(noting));
  GenerateCave(*f->game);
  const std::vector<int> ranges = n.ranges;
  // Drawn through the interface the rules draw through, as the cave's draws are.
  std::unique_ptr<RandomSource> random = std::make_unique<StdRandom>(11);
  benchmark::DoNotOptimize(random);
  for (auto _ : state) {
    int sum = 0;
    for (const int r : ranges) sum += random->Random(r);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["draws"] = static_cast<double>(ranges.size());
}
BENCHMARK(BM_GenerateCaveDrawsAlone);

// A step back and forth between two explored, open corridors.
void BM_EnterSquare(benchmark::State& state) {
  testing::EncounterFixture f;
  f.rnd.Otherwise(50, 1);  // no ghouls on any step: the step is timed, not a fight
  f.Member(kind::Knight);
  f.g.StartMorale = 30000;
  for (int c : {2, 3}) {
    f.Flags(1, 2, c) |= sfExplored | sfSides;
    f.Flags(1, 2, c) &= static_cast<std::uint8_t>(~sfChamber);
    f.g.Map.DropPile(1, 2, c);
  }
  int col = 3;
  for (auto _ : state) {
    f.g.Morale = 30000;
    EnterSquare(f.g, SquareAt(1, 2, col), false);
    col = 5 - col;
  }
}
BENCHMARK(BM_EnterSquare);

void BM_FormUp(benchmark::State& state) {
  testing::EncounterFixture f;
  for (int kind : {kind::Knight, kind::Elf, kind::Halfling, kind::Ranger, kind::Dwarf})
    f.Member(kind);
  f.Meet({kind::Troll, kind::Dragon, kind::Thief});
  for (auto _ : state) benchmark::DoNotOptimize(FormUp(f.g));
}
BENCHMARK(BM_FormUp);

void BM_FightRound(benchmark::State& state) {
  testing::EncounterFixture f;
  for (int kind : {kind::Knight, kind::Elf, kind::Halfling, kind::Ranger, kind::Dwarf})
    f.Member(kind);
  f.Meet({kind::Troll, kind::Dragon, kind::Thief});
  f.g.StartMorale = 30000;
  f.rnd.Otherwise(0, 1);  // whatever the dice decide, the round is timed all the same
  FormUp(f.g);
  for (auto _ : state) {
    f.g.Morale = 30000;
    FightRound(f.g);
  }
}
BENCHMARK(BM_FightRound);

// A game of 30 x 30 squares played for a while, a party with objects to carry.
std::unique_ptr<testing::PlayedGame> GameToSave() {
  auto f = std::make_unique<testing::PlayedGame>(30, 30, 40);
  for (int position : {kind::RuneBook, kind::Shield, kind::GoldCoins})
    GiveItem(f->Type(position), *f->g.Leader());
  return f;
}

// Saved the way the windowless players save, read back, checked and put in place of the
// running game.
void BM_SaveAndRestore(benchmark::State& state) {
  auto f = GameToSave();
  testing::TempFolder folder;
  const std::string path = folder.Path("game.cav");
  std::size_t size = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = EncodeSavedGame(CaptureSavedGame(f->g));
    size = bytes.size();
    const bool written = WriteFileViaTemporary(path, bytes);
    const auto read = ReadSavedGameFile(path);
    if (!written || !read) {
      state.SkipWithError("the saved game did not reach its file and back");
      break;
    }
    const DecodedGame decoded = DecodeSavedGame(*read, f->g.Catalogue);
    if (decoded.Fault != SavedGameFault::None) {
      state.SkipWithError(decoded.Why.c_str());
      break;
    }
    ApplySavedGame(f->g, decoded.Saved);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveAndRestore);

// The same bytes written to a file and read back, and nothing else.
void BM_SaveAndRestoreBytesAlone(benchmark::State& state) {
  const auto f = GameToSave();
  const std::vector<std::uint8_t> bytes = EncodeSavedGame(CaptureSavedGame(f->g));
  testing::TempFolder folder;
  const std::string path = folder.Path("game.cav");
  for (auto _ : state) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> back(bytes.size());
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(back.data()), static_cast<std::streamsize>(back.size()));
    benchmark::DoNotOptimize(back.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveAndRestoreBytesAlone);

}  // namespace
}  // namespace ombrevald

int main(int argc, char** argv) {
  return ombrevald::bench::RunAndReport(
      argc, argv,
      {{"GenerateCave 30 x 30 x 6 against its draws", "BM_GenerateCave",
        "BM_GenerateCaveDrawsAlone", 2.0, false},
       {"saving and restoring a 30 x 30 game against writing and reading its bytes",
        "BM_SaveAndRestore", "BM_SaveAndRestoreBytesAlone", 3.0, false}});
}
