// SPDX-License-Identifier: GPL-3.0-or-later
// denizens.dat played on: a catalogue the reader takes is the one a whole game is played
// with by the simulator's players, every check after every action.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ombrevald;
  const std::span<const std::uint8_t> bytes(data, size);
  {
    fuzz::QuietFrontend ui;
    SeededRandom random(1);
    MemorySettings ini;
    Game game(ui, random, ini);
    if (!fuzz::ReadCatalogue(game, bytes)) return 0;
  }
  // The simulator reads its catalogue from a file, as the program does.
  static const std::string path =
      (std::filesystem::temp_directory_path() /
       ("ombrevald-fuzz-denizens-" + std::to_string(::getpid()) + ".dat"))
          .string();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  fuzz::Require(out && std::fwrite(data, 1, size, out) == size && std::fclose(out) == 0,
                "cannot write " + path);
  sim::Options options;
  options.Catalogue = path;
  fuzz::PlayChecked(options, fuzz::SeedOf(bytes), 400);
  // Left behind only by a run that failed, to replay it with.
  std::remove(path.c_str());
  return 0;
}
