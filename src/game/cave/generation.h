// SPDX-License-Identifier: GPL-3.0-or-later
// Building a new cave, and the small map operations that other rules share.
#pragma once

#include "game/cave/cave_map.h"

namespace ombrevald {

struct Game;

// Builds all six levels for LastRow and LastCol: openings, chambers and corridors, ways
// up and down, trapdoors, viper pits, the entrance and its shaft, the Sorcerer's lair.
void GenerateCave(Game& game);
// A chamber without stairs or viper pit; the squares above and below lose the stairs
// that led to it.
void MakePlainChamber(Game& game, Square sq);
// Openings, ways up and ways down of the square (0..6).
int ExitCount(const Game& game, Square sq);
// Opens the square towards every neighbour inside the map, both ways.
void OpenAllSides(Game& game, Square sq);

}  // namespace ombrevald
