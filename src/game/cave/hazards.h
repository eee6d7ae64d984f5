// SPDX-License-Identifier: GPL-3.0-or-later
// The hazards of the cave: each changes the map or the Party and tells the player.
#pragma once

#include "game/cave/cave_map.h"

namespace ombrevald {

struct Game;

// Seals the square the party has just left.
void CaveIn(Game& game, Square sq);
// Drops the party to the square below.
void FallThroughTrap(Game& game, Square from);
void GhoulAttack(Game& game);
// Medusa's glance on the party's square.
void MedusaGlance(Game& game);
// Leaving a viper pit by a new way.
void ViperPit(Game& game);

}  // namespace ombrevald
