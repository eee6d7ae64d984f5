// SPDX-License-Identifier: GPL-3.0-or-later
// What the game keeps true after every action: the map's openings and stairs, where the
// party stands, morale, and what each place may hold. The simulator checks a running game
// with these after its actions, and the saved-game reader checks a file with the same
// before anything of it is restored: a file that breaks one is refused.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/cave/cave_map.h"
#include "game/data/critter.h"

namespace ombrevald {

struct Game;

// What breaks an invariant, as a phrase ("square 0:1:2 opens off the map"); nothing when
// it holds.
using Breach = std::optional<std::string>;

// The flags of a map of this size: the game's own, or a saved game's as it lies in the
// file. LastRow and LastCol lie within the arrays, and the checks ask only for squares
// inside them.
struct MapFlags {
  std::span<const std::uint8_t, kMapCells> Flags;
  int LastRow;
  int LastCol;
  std::uint8_t At(int level, int row, int col) const {
    return Flags[static_cast<std::size_t>(level * kLevelCells + row * kMapSide + col)];
  }
  std::uint8_t At(const Square& s) const { return At(s.Level, s.Row, s.Col); }
};
MapFlags MapFlagsOf(const Game& game);

// "level:row:column".
std::string SquareText(int level, int row, int col);
std::string SquareText(const Square& s);

// The map's openings are two-way and none leads off the map.
Breach OpeningsBreach(const MapFlags& map);
// Every way up below the top level lies under a way down; none goes down from the last
// level; chambers have neither.
Breach StairsBreach(const MapFlags& map);
// Squares outside the map carry no flags.
Breach OutsideMapBreach(const MapFlags& map);
// The party stands inside the map on an explored square.
Breach PartyPositionBreach(const MapFlags& map, const Square& party);
// The party's square has at least one opening or way up or down (a party off the map is
// PartyPositionBreach's to report).
Breach WayOnBreach(const MapFlags& map, const Square& party);
// StartMorale is one the preferences can set, or smaller but at least 1; Morale never
// rises above StartMorale + 3.
Breach MoraleBreach(int morale, int startMorale);

// Which types each place holds: any type lies in a pile, a member is a creature, and
// what members carry is never one.
bool FitsMember(const TCritter& type);
bool FitsCarried(const TCritter& type);
// Every pile entry, member and carried object of the game is a Catalogue type that fits
// its place.
Breach CatalogueTypesBreach(const Game& game);
// The same for the piles the map's record of changed piles names (see
// CaveMap::PileChanges) and for every member and carried object: where the types held
// when the record was last forgotten, they hold in the whole game.
Breach ChangedTypesBreach(const Game& game);

}  // namespace ombrevald
