// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's chance comes from. Rules never use a global generator: they draw
// through the RandomSource the Game holds, so tests can script or seed every draw.
#pragma once

#include <cstdint>
#include <random>

namespace ombrevald {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in 0..n-1 (n >= 1).
  virtual int Random(int n) = 0;
  // Reseeds from the clock; a new cave calls it.
  virtual void Randomize() = 0;
};

// The 32-bit Mersenne Twister, number for number the standard library's std::mt19937 from
// the same seed: every seed given before replays as it did. Its state is renewed 624
// numbers at a time in loops the compiler can run several numbers abreast.
class MersenneTwister {
 public:
  using result_type = std::uint32_t;
  explicit MersenneTwister(std::uint32_t seed = 5489u) { Seed(seed); }
  void Seed(std::uint32_t seed) {
    state_[0] = seed;
    for (std::uint32_t i = 1; i < kWords; ++i)
      state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    next_ = kWords;
  }
  std::uint32_t operator()() {
    if (next_ >= kWords) Renew();
    std::uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    return y ^ (y >> 18);
  }

 private:
  static constexpr std::uint32_t kWords = 624;
  static constexpr std::uint32_t kShift = 397;
  static std::uint32_t Twist(std::uint32_t word, std::uint32_t next, std::uint32_t far) {
    const std::uint32_t y = (word & 0x80000000u) | (next & 0x7fffffffu);
    return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
  }
  void Renew() {
    // Each word from itself, the next and the one kShift on: the last ones reach round to
    // the words already renewed.
    std::uint32_t i = 0;
    for (; i < kWords - kShift; ++i)
      state_[i] = Twist(state_[i], state_[i + 1], state_[i + kShift]);
    for (; i < kWords - 1; ++i)
      state_[i] = Twist(state_[i], state_[i + 1], state_[i + kShift - kWords]);
    state_[kWords - 1] = Twist(state_[kWords - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
  }

  std::uint32_t state_[kWords];
  std::uint32_t next_ = kWords;
};

// A uniform integer in 0..n-1 (n >= 1) from the engine: the numbers the standard
// library's uniform distribution gives on the engine, draw for draw (the product of a
// draw and n, its high half the result, drawn again only where the low half would
// favour some results), without building a distribution for every draw.
template <typename Engine>
int DrawBelow(Engine& engine, int n) {
  const auto range = static_cast<std::uint32_t>(n);
  std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(engine())} * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = std::uint64_t{static_cast<std::uint32_t>(engine())} * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(product >> 32);
}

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
  MersenneTwister engine_;
  std::uint32_t seed_ = 0;
};

// A generator with a fixed seed whose Randomize keeps the sequence: every cave of the
// run is reproducible (tests, and the command line's --seed).
class SeededRandom : public StdRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : StdRandom(seed) {}
  void Randomize() override {}
};

}  // namespace ombrevald
