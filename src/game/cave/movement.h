// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the party: steps, ways up and down, and the keys and clicks of the map.
#pragma once

#include <cstdint>

#include "game/cave/cave_map.h"

namespace ombrevald {

struct Game;

// True when the party may step from its square to this one: a neighbour on its own
// level, through an opening.
bool CanStepTo(const Game& game, Square to);
// Takes the way up, or at the top level offers to leave the cave.
void GoUp(Game& game);
// Takes the way down, if the square has one.
void GoDown(Game& game);

enum class MapKey : std::uint8_t { PageUp, PageDown, Left, Up, Right, Down, Enter, Other };
// The main window's keys; true when the key is consumed. Enter looks at what lies on the
// party's own square, as a right click on it does, and only while its level is shown.
bool FormKeyDown(Game& game, MapKey key);

enum class MouseButton : std::uint8_t { Left, Right, Other };
// A click on the map at (x, y) inside the cell (row, col) of the level shown.
void MapGridMouseDown(Game& game, MouseButton button, int row, int col, int x, int y);

}  // namespace ombrevald
