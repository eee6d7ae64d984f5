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

// A uniform integer in 0..n-1 (n >= 1) from the engine: the numbers the standard
// library's uniform distribution gives on the engine, draw for draw (the product of a
// draw and n, its high half the result, drawn again only where the low half would
// favour some results), without building a distribution for every draw.
inline int DrawBelow(std::mt19937& engine, int n) {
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

}  // namespace ombrevald
