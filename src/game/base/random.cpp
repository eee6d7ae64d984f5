// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/base/random.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace ombrevald {

// Seeds the game's engine from the clock and draws bounded integers from it.
StdRandom::StdRandom() {
  Randomize();
}

int StdRandom::Random(int n) {
  if (n < 1) throw std::logic_error("Random: range " + std::to_string(n) + " is empty");
  return DrawBelow(engine_, n);
}

void StdRandom::Randomize() {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Folds the count's high half into the low one, so both shape the 32-bit seed.
  seed_ = static_cast<std::uint32_t>(now ^ (now >> 32));
  engine_.Seed(seed_);
}

}  // namespace ombrevald
