/*
 * Draws come either from a Mersenne Twister engine, seeded by the clock or by the caller, or from
 * a queue of expected draws answered in order. The clock path stores its seed next to the engine,
 * so the same sequence can be replayed. The queue path throws std::logic_error as soon as a draw
 * departs from the script.
 */
#include "game/app/random.h"

#include <chrono>
#include <stdexcept>

namespace ombrevald {

StdRandom::StdRandom() {
  Randomize();
}

int StdRandom::Random(int n) {
  if (n < 1) throw std::logic_error("Random: range " + std::to_string(n) + " is empty");
  std::uniform_int_distribution<int> dist(0, n - 1);
  return dist(engine_);
}

void StdRandom::Randomize() {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Folds the high half of the tick count into the low 32 bits, which are all the cast keeps.
  seed_ = static_cast<std::uint32_t>(now ^ (now >> 32));
  engine_.seed(seed_);
}

void ScriptedRandom::Expect(int range, int value) {
  if (value < 0 || value >= range)
    throw std::logic_error("ScriptedRandom: value " + std::to_string(value) +
                           " is outside Random(" + std::to_string(range) + ")");
  script_.push_back(Draw{range, value});
}

int ScriptedRandom::Random(int n) {
  ++drawsMade_;
  if (script_.empty()) {
    // A fallback range of 0 matches any draw; with a fallback value of 5, Random(3) answers 2, its
    // highest.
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

}  // namespace ombrevald
