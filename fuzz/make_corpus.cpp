// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the saved-game reader's seed corpus and its damaged files from real games:
//
//   saved_game_corpus <folder>     (the folder gets corpus/ and damaged/)
//
// Each game is played by the game's own rules on a cave from a fixed seed, its party
// walking at random; a seed whose game ends, or never comes to what its file is meant to
// show, is passed over for the next one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/cave/movement.h"
#include "game/data/saved_game.h"
#include "support/played_game.h"

namespace {

using namespace ombrevald;
using ombrevald::testing::Outing;
using ombrevald::testing::PlayedGame;
using Bytes = std::vector<std::uint8_t>;

struct Wanted {
  const char* file;
  Outing outing;
  int steps;
  std::function<bool(const PlayedGame&)> done;  // the game has come to what the file shows
};

int PilesHolding(const Game& g) {
  int n = 0;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= g.LastRow; ++r)
      for (int c = 0; c <= g.LastCol; ++c) n += g.Map.HoldsSomething(l, r, c) ? 1 : 0;
  return n;
}

int Carried(const Game& g) {
  int n = 0;
  for (const auto& e : g.Party) n += e.Object->Items.Count();
  return n;
}

// Plays the outing from one seed; nothing when the game ends first or never gets there.
std::optional<Bytes> Play(const Wanted& w, std::uint32_t seed) {
  Outing outing = w.outing;
  outing.Seed = seed;
  PlayedGame game(outing);
  // "Play again?" and every other question is answered No: an ended game is passed over.
  game.ui.Answers.assign(10000, false);
  std::mt19937 walker(seed);
  const MapKey keys[] = {MapKey::Left, MapKey::Up, MapKey::Right, MapKey::Down, MapKey::PageDown};
  for (int step = 0; step < w.steps && !game.g.GameEnded(); ++step) {
    FormKeyDown(game.g, keys[walker() % 5]);
    if (!game.g.GameEnded() && w.done(game)) {
      std::printf("%s: seed %u, %d steps, %d members carrying %d, %d piles holding, %d fights\n",
                  w.file, seed, step + 1, game.g.Party.Count(), Carried(game.g),
                  PilesHolding(game.g), game.FightsFought);
      return game.Save();
    }
  }
  return std::nullopt;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder / "corpus");
  std::filesystem::create_directories(folder / "damaged");

  const Wanted wanted[] = {
      {"small-5x5.cav",
       {.Height = 5, .Width = 5},
       12,
       [](const PlayedGame& p) { return PilesHolding(p.g) >= 3; }},
      {"large-30x30.cav",
       {.Height = 30, .Width = 30, .TakeBelongings = true},
       400,
       [](const PlayedGame& p) { return PilesHolding(p.g) >= 12 && Carried(p.g) >= 3; }},
      {"after-fight.cav",
       {.Height = 8, .Width = 12, .TakeBelongings = true, .Fight = true},
       200,
       [](const PlayedGame& p) { return p.FightsFought >= 2 && Carried(p.g) >= 1; }},
  };
  Bytes small;
  for (const Wanted& w : wanted) {
    std::optional<Bytes> bytes;
    for (std::uint32_t seed = 1; !bytes && seed <= 500; ++seed) bytes = Play(w, seed);
    if (!bytes) {
      std::fprintf(stderr, "no seed gives %s\n", w.file);
      return 1;
    }
    WriteFile(folder / "corpus" / w.file, *bytes);
    if (small.empty()) small = *bytes;
  }

  // Damaged files from the small game; "signature-" files are no saved games at all.
  PlayedGame reader;
  const SavedGame s = DecodeSavedGame(small, reader.g.Catalogue).Saved;
  auto changed = [&](const std::function<void(SavedGame&)>& change) {
    SavedGame copy = s;
    change(copy);
    return EncodeSavedGame(copy);
  };
  auto cut = [&](std::size_t size) { return Bytes(small.begin(), small.begin() + size); };
  Bytes letters = small;
  letters[4] = '1';
  Bytes tall = small;
  tall[9] = 40;  // LastRow
  Bytes trailing = small;
  trailing.insert(trailing.end(), {0, 0, 0});
  const std::pair<const char*, Bytes> damaged[] = {
      {"signature-letters.cav", letters},
      {"signature-short.cav", cut(3)},
      {"lastrow-40.cav", tall},
      {"trailing-bytes.cav", trailing},
      {"truncated-member.cav", cut(small.size() - 3)},
      {"pile-kind-200.cav", changed([](SavedGame& g) {
         g.Piles[0] = {{1, 200}};
       })},
      {"member-kind-200.cav", changed([](SavedGame& g) { g.Members[0].Kind = 200; })},
      {"carried-kind-200.cav", changed([](SavedGame& g) { g.Members[0].Carried.push_back(200); })},
      {"no-member.cav", changed([](SavedGame& g) { g.Members.clear(); })},
  };
  for (const auto& [name, bytes] : damaged) WriteFile(folder / "damaged" / name, bytes);
  return 0;
}
