// SPDX-License-Identifier: GPL-3.0-or-later
// Everything of a Game that a restore may change or must leave alone, taken at one
// moment, so that a test can show that a refused file changed nothing at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"

namespace ombrevald::testing {

struct GameSnapshot {
  using Entries = std::vector<std::pair<std::string, const TCritter*>>;
  struct Member {
    std::string Name;
    const TPartyMember* Object;
    const TCritter* Critter;
    std::int16_t Loyalty;
    Entries Items;
    friend bool operator==(const Member&, const Member&) = default;
  };

  explicit GameSnapshot(const Game& game);

  std::vector<std::int32_t> Values;  // every game-wide value, in a fixed order
  std::array<std::uint8_t, kMapCells> Flags;
  std::array<std::uint8_t, kMapCells> Detail;
  std::vector<std::pair<int, Entries>> Piles;  // every cell with a pile, inside the map or not
  std::vector<Member> Party;
  std::size_t MembersMade;
  Entries Deck;

  friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

// What differs between two snapshots, for a failure message ("" when nothing does).
std::string Difference(const GameSnapshot& before, const GameSnapshot& after);

}  // namespace ombrevald::testing
