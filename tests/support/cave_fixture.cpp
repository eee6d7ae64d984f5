// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cave_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>

namespace ombrevald::testing {

// The base is built before the members, so both references can bind to what it holds. The downcast
// holds because the generator handed over just above is a ScriptedRandom.
CaveFixture::CaveFixture()
    : GameFixture(std::make_unique<ScriptedRandom>()),
      rnd(static_cast<ScriptedRandom&>(*random)),
      g(*game) {
  // These are the last valid indices, not sizes: 0 to 4 makes five rows and columns.
  g.LastRow = 4;
  g.LastCol = 4;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= 4; ++r)
      for (int c = 0; c <= 4; ++c) g.Map.SquareDetail(l, r, c) = sdUnaware;
  g.EntranceRow = 2;
  g.EntranceCol = 2;
  g.LairPosition = Square{5, 0, 0};
  g.StartMorale = 350;
  g.Morale = 350;
  // Unless a test says otherwise, every encounter is closed at once with Done.
  ui.Dialogs[DialogId::Exchange] = [] { return mrCancel; };
}

CaveFixture::~CaveFixture() {
  // A test already stopped by an exception has failed; the draws it never reached are no
  // news.
  if (unusedDrawsAllowed_ || rnd.Remaining() == 0 || std::uncaught_exceptions() > 0) return;
  ADD_FAILURE() << rnd.Remaining() << " scripted draw(s) left unused after " << rnd.DrawsMade()
                << " made: the rules drew fewer times than the test scripted";
}

// Pass one side at a time, with a neighbour there: opening east of (2, 2) also sets west on (2,
// 3). A combined value would reach the default and leave the neighbours unchanged.
void CaveFixture::Open(int level, int row, int col, std::uint8_t side) {
  Flags(level, row, col) |= side;
  switch (side) {
    case sfNorth:
      Flags(level, row - 1, col) |= sfSouth;
      break;
    case sfSouth:
      Flags(level, row + 1, col) |= sfNorth;
      break;
    case sfEast:
      Flags(level, row, col + 1) |= sfWest;
      break;
    case sfWest:
      Flags(level, row, col - 1) |= sfEast;
      break;
    default:
      break;
  }
}

// Writes the state directly instead of playing a move. The explored mark is OR-ed in, so sides
// opened earlier stay open.
void CaveFixture::Place(int level, int row, int col, std::uint8_t arrival) {
  g.PartyPosition = SquareAt(level, row, col);
  g.ArrivalSide = arrival;
  Flags(level, row, col) |= sfExplored;
  g.Main.TabIndex = level;
}

// Counts only entries equal to the whole line, not ones that contain it.
int CaveFixture::Count(const std::string& logLine) const {
  return static_cast<int>(std::count(ui.Log.begin(), ui.Log.end(), logLine));
}

}  // namespace ombrevald::testing
