// SPDX-License-Identifier: GPL-3.0-or-later
// A hand-made 5 x 5 cave for the rules of moving and arriving: every square a closed
// corridor until a test opens it. Draws come from a script: a draw the test did not
// script fails it, so each test names every draw it causes, in order; and a test that
// ends with scripted draws unused fails too, unless it says it leaves them on purpose.
#pragma once

#include <memory>

#include "game/game.h"
#include "support/game_fixture.h"
#include "support/scripted_random.h"

namespace ombrevald::testing {

struct CaveFixture : GameFixture {
  CaveFixture();
  ~CaveFixture();
  ScriptedRandom& rnd;
  Game& g;

  // Opens the side of a square and the matching side of its neighbour.
  void Open(int level, int row, int col, std::uint8_t side);
  void Place(int level, int row, int col, std::uint8_t arrival = 0);
  std::uint8_t& Flags(int level, int row, int col) { return g.Map.SquareFlags(level, row, col); }
  std::uint8_t& Detail(int level, int row, int col) { return g.Map.SquareDetail(level, row, col); }
  // The party plays on after "Play again?" is answered No; tests read the log.
  int Count(const std::string& logLine) const;
  // The test leaves some scripted draws unused on purpose (say why where it is called).
  void AllowUnusedDraws() { unusedDrawsAllowed_ = true; }

 private:
  bool unusedDrawsAllowed_ = false;
};

}  // namespace ombrevald::testing
