// SPDX-License-Identifier: GPL-3.0-or-later
// cave.ini played on: the program starts from the text as its cave.ini, so the picker
// opens on the party and the preferences it remembers, and the simulator's players play
// the game to its end (or a few hundred actions) with every check after every action;
// the game's end records its score in the same settings.
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ombrevald;
  sim::Options options;
  options.StartIni = fuzz::ParseIni(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::PlayChecked(options, fuzz::SeedOf(std::span(data, size)), 400);
  return 0;
}
