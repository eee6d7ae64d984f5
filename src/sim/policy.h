// SPDX-License-Identifier: GPL-3.0-or-later
// Who plays: a policy chooses each action among those the window offers and answers
// every question. Two are built in: one that picks at random, and a plain sensible one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/actions.h"

namespace ombrevald {
struct Game;
}

namespace ombrevald::sim {

// The policy's own chance, apart from the game's: its choices never shift the game's draws.
class Rng {
 public:
  explicit Rng(std::uint32_t seed);
  int Below(int n);  // uniform in 0..n-1
  bool OneIn(int n) { return Below(n) == 0; }

 private:
  std::mt19937 engine_;
};

// The questions the game asks.
enum class Question : std::uint8_t { LeaveCave, SpareSorcerer, GoAnyway, PlayAgain, Other };
Question QuestionOf(const std::string& text);

class Policy {
 public:
  virtual ~Policy() = default;
  virtual const char* Name() const = 0;
  // The party picker opens for a new game.
  virtual void NewParty() {}
  // An index into `offered`, which is never empty.
  virtual std::size_t Choose(const Game& game, Where where, const std::vector<Action>& offered,
                             Rng& rng) = 0;
  virtual bool Answer(const Game& game, Question question, Rng& rng) = 0;
  // What to type into the rename dialog or the high-score table; nothing cancels.
  virtual std::optional<std::string> NameToType(const Game& game, Rng& rng) = 0;
  // Whether its games start from a cave.ini that remembers a party, as after an earlier run.
  virtual bool StartsFromRememberedParty() const { return false; }
};

// "random" or "sensible"; nullptr for any other name.
std::unique_ptr<Policy> MakePolicy(const std::string& name);
const std::vector<std::string>& PolicyNames();

}  // namespace ombrevald::sim
