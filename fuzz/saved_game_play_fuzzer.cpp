// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games played on: a file the reader takes is restored as the first action of a
// game, then played for a few hundred actions by the simulator's players with every
// check after every action. No rule may fail and no invariant break on anything the
// reader lets in.
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "game/data/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ombrevald;
  const std::span<const std::uint8_t> bytes(data, size);
  if (DecodeSavedGame(bytes, fuzz::Shipped().Catalogue).Fault != SavedGameFault::None) return 0;
  sim::Options options;
  options.StartFrom.assign(bytes.begin(), bytes.end());
  fuzz::PlayChecked(options, fuzz::SeedOf(bytes), 400);
  return 0;
}
