// SPDX-License-Identifier: GPL-3.0-or-later
// A denizen type: every creature and every object of the game is one of these.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/kinds.h"

namespace ombrevald {

struct TCritter {
  std::uint8_t Kind = 0;      // selects the card picture and the special rules
  std::uint8_t Category = 0;  // a category:: of kinds.h
  std::string Name;           // at most 14 characters as read
  std::string Notes;          // the card's text, at most 98 characters as read
  std::uint8_t Strength = 0;
  std::uint8_t Magic = 0;
  std::uint8_t Charisma = 0;
  std::uint8_t HostileLimit = 0;  // a greeting roll at or below it attacks
  std::uint8_t JoinLimit = 0;     // a greeting roll above it joins
  std::int16_t Capacity = 0;      // a creature's carrying capacity, an object's weight
  std::int16_t Points = 0;        // score value
  std::uint8_t Cards = 0;         // copies in the Deck
};

// Categories that members carry, drop and use.
inline bool IsBelonging(const TCritter& c) {
  return c.Category == category::BulkyBelongings || c.Category == category::SmallBelongings;
}
inline bool IsCreature(const TCritter& c) {
  return c.Category >= category::FightingFolk && c.Category <= category::Beasts;
}

}  // namespace ombrevald
