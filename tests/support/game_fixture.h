// SPDX-License-Identifier: GPL-3.0-or-later
// A small Game for tests: scripted frontend, in-memory settings, and a catalogue of
// 36 plain types written here (kind = position) unless a test loads another.
#pragma once

#include <memory>
#include <string>

#include "game/game.h"
#include "support/scripted_frontend.h"

namespace ombrevald::testing {

// One catalogue line with the given values; name "T<kind>".
std::string TypeLine(int kind, int category = 1, int strength = 1, int magic = 1, int charisma = 1,
                     int hostile = 3, int join = 9, int capacity = 5, int points = 1,
                     int cards = 1);

struct GameFixture {
  // The game keeps its settings in `ini` unless it is given others.
  explicit GameFixture(std::unique_ptr<RandomSource> random = std::make_unique<SeededRandom>(1),
                       Settings* settings = nullptr);
  // Loads the shipped denizens.dat instead of the plain catalogue.
  void LoadShippedCatalogue();
  // A member of a kind, appended to the Party (Loyalty 255).
  TPartyMember* AddMember(int kind, const std::string& name = "");

  ScriptedFrontend ui;
  MemorySettings ini;
  std::unique_ptr<RandomSource> random;
  std::unique_ptr<Game> game;
};

}  // namespace ombrevald::testing
