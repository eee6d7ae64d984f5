// SPDX-License-Identifier: GPL-3.0-or-later
// The square the exchange dialog shows: its pile and the attitude of its denizens.
#pragma once

#include <cstdint>

#include "game/game.h"

namespace ombrevald {

inline Pile* MetPile(const Game& game) {
  return game.Map.SquarePile(game.Exchange.SquareMet());
}

inline std::uint8_t& MetAttitude(Game& game) {
  return game.Map.SquareDetail(game.Exchange.SquareMet());
}

inline std::uint8_t MetAttitude(const Game& game) {
  return game.Map.SquareDetail(game.Exchange.SquareMet());
}

// Medusa's statues stand on the square.
inline bool MetStone(const Game& game) {
  const std::uint8_t a = MetAttitude(game);
  return a == sdStoneMedusa || a == sdMedusa;
}

}  // namespace ombrevald
