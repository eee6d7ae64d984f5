// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds the denizen catalogue's reader any bytes as denizens.dat, the fast target of the
// catalogue. It refuses a file only with a message naming it; what it takes is a
// catalogue the rules rely on: one type per kind at the kind's own place, and a Deck to
// deal from.
#include <cstdint>
#include <span>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ombrevald;
  fuzz::QuietFrontend ui;
  SeededRandom random(1);
  MemorySettings ini;
  Game game(ui, random, ini);
  if (!fuzz::ReadCatalogue(game, std::span(data, size))) return 0;
  fuzz::RequireSoundCatalogue(game);
  return 0;
}
