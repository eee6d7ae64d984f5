// SPDX-License-Identifier: GPL-3.0-or-later
// A random source for tests that answers from a script of expected draws. Each entry
// names the range it expects and the value to return; a draw of another range, an empty
// range, or a draw past the end of the script throws with a message that says which draw
// went wrong, so a test pins the order and number of the draws it causes.
#pragma once

#include <deque>

#include "game/base/random.h"

namespace ombrevald::testing {

class ScriptedRandom : public RandomSource {
 public:
  struct Draw {
    int Range;
    int Value;
  };
  ScriptedRandom() = default;
  void Expect(int range, int value);
  // Opts in to unscripted draws: any number of draws of this range answer `value` once
  // the script has run out (0 range: any range; a smaller range answers its highest
  // value). A test that calls it says why it does not care about those draws.
  void Otherwise(int range, int value) {
    fallbackRange_ = range;
    fallbackValue_ = value;
    hasFallback_ = true;
  }
  // Back to failing on every draw the script does not name.
  void OnlyScripted() { hasFallback_ = false; }
  int Random(int n) override;
  void Randomize() override { ++randomizeCalls_; }
  int Remaining() const { return static_cast<int>(script_.size()); }
  int DrawsMade() const { return drawsMade_; }
  int RandomizeCalls() const { return randomizeCalls_; }

 private:
  std::deque<Draw> script_;
  int drawsMade_ = 0;
  int randomizeCalls_ = 0;
  bool hasFallback_ = false;
  int fallbackRange_ = 0;
  int fallbackValue_ = 0;
};

}  // namespace ombrevald::testing
