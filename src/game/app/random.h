// Where the game's chance comes from. Rules never use a global generator: they draw
// through the RandomSource the Game holds, so tests can script or seed every draw.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace ombrevald {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in 0..n-1 (n >= 1).
  virtual int Random(int n) = 0;
  // Reseeds from the clock; a new cave calls it.
  virtual void Randomize() = 0;
};

// The generator of the real game.
class StdRandom : public RandomSource {
 public:
  StdRandom();
  explicit StdRandom(std::uint32_t seed) : engine_(seed), seed_(seed) {}
  int Random(int n) override;
  void Randomize() override;
  // The seed the draws since the last Randomize follow from: given again, it replays them.
  std::uint32_t Seed() const { return seed_; }

 private:
  std::mt19937 engine_;
  std::uint32_t seed_ = 0;
};

// A generator with a fixed seed whose Randomize keeps the sequence: every cave of the
// run is reproducible (tests, and the command line's --seed).
class SeededRandom : public StdRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : StdRandom(seed) {}
  void Randomize() override {}
};

// Answers from a script of expected draws. Each entry names the range it expects and
// the value to return; a draw of another range, or past the end, throws with a message
// that says which draw went wrong.
class ScriptedRandom : public RandomSource {
 public:
  struct Draw {
    int Range;
    int Value;
  };
  ScriptedRandom() = default;
  void Expect(int range, int value);
  // Any number of draws of this range answer `value` once the script has run out
  // (0 range: any range; a smaller range answers its highest value).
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

}  // namespace ombrevald
