// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_random.h"

#include <stdexcept>
#include <string>

namespace ombrevald::testing {

// Answers the game's draws from a queue and throws std::logic_error when a draw's range is not the
// expected one. Expect refuses values outside 0 to range - 1, so Random can return a stored value
// without checking it.
void ScriptedRandom::Expect(int range, int value) {
  if (value < 0 || value >= range)
    throw std::logic_error("ScriptedRandom: value " + std::to_string(value) +
                           " is outside Random(" + std::to_string(range) + ")");
  script_.push_back(Draw{range, value});
}

int ScriptedRandom::Random(int n) {
  // Counted before the checks, so a draw that throws has its number too, starting from 1.
  ++drawsMade_;
  if (n < 1)
    throw std::logic_error("ScriptedRandom: draw #" + std::to_string(drawsMade_) + " was Random(" +
                           std::to_string(n) + "), an empty range");
  if (script_.empty()) {
    // With a fallback value of 5, Random(6) answers 5 and Random(4) answers 3.
    if (hasFallback_ && (fallbackRange_ == 0 || fallbackRange_ == n))
      return fallbackValue_ < n ? fallbackValue_ : n - 1;
    throw std::logic_error("ScriptedRandom: unexpected draw #" + std::to_string(drawsMade_) +
                           " of Random(" + std::to_string(n) + ") after the script ended");
  }
  Draw d = script_.front();
  if (d.Range != n)
    throw std::logic_error("ScriptedRandom: draw #" + std::to_string(drawsMade_) + " was Random(" +
                           std::to_string(n) + "), the script expected Random(" +
                           std::to_string(d.Range) + ")");
  script_.pop_front();
  return d.Value;
}

}  // namespace ombrevald::testing
