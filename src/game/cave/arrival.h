// SPDX-License-Identifier: GPL-3.0-or-later
// The party's arrival on a square: the only way it gets anywhere.
#pragma once

#include <cstdint>

#include "game/cave/cave_map.h"

namespace ombrevald {

struct Game;

// Moves the party onto the square, with all that arriving there brings. The caller has
// already decided that the move is allowed. recentre: a magical transport. The square is
// taken by value: the party's own position, passed in, changes on the way.
void EnterSquare(Game& game, Square to, bool recentre);
// The side of (row, col) that faces the party's square: 1, 2, 4, 8, or 0.
std::uint8_t SideFacingParty(const Game& game, int row, int col);
// Orders the pile of the party's square: charisma first, then strength plus magic.
void SortPile(Game& game);

}  // namespace ombrevald
