// A hand-made 5 x 5 cave for the rules of moving and arriving: every square a closed
// corridor until a test opens it. Draws come from a script; any draw the script does not
// name answers 1 (no ghouls, no cave-in, no Medusa, no desertion) unless the test calls
// OnlyScriptedDraws, which a test must do wherever the order and number of draws matter.
#pragma once

#include <memory>

#include "game/app/game.h"
#include "support/game_fixture.h"
#include "support/scripted_random.h"

namespace ombrevald::testing {

struct CaveFixture : GameFixture {
  CaveFixture();
  ScriptedRandom& rnd;
  Game& g;

  // Every draw from now on must be scripted: an unexpected one fails the test.
  void OnlyScriptedDraws() { rnd.OnlyScripted(); }
  // Opens the side of a square and the matching side of its neighbour.
  void Open(int level, int row, int col, std::uint8_t side);
  void Place(int level, int row, int col, std::uint8_t arrival = 0);
  std::uint8_t& Flags(int level, int row, int col) { return g.Map.SquareFlags(level, row, col); }
  std::uint8_t& Detail(int level, int row, int col) { return g.Map.SquareDetail(level, row, col); }
  // The party plays on after "Play again?" is answered No; tests read the log.
  int Count(const std::string& logLine) const;
};

}  // namespace ombrevald::testing
