// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/game_invariants.h"

#include <algorithm>

#include "game/game.h"
#include "game/scores/preferences.h"

namespace ombrevald {

MapFlags MapFlagsOf(const Game& game) {
  return {game.Map.FlagBytes(), game.LastRow, game.LastCol};
}

std::string SquareText(int level, int row, int col) {
  return std::to_string(level) + ":" + std::to_string(row) + ":" + std::to_string(col);
}

std::string SquareText(const Square& s) {
  return SquareText(s.Level, s.Row, s.Col);
}

namespace {

bool Inside(const MapFlags& map, const Square& s) {
  return s.Level >= 0 && s.Level < kLevels && s.Row >= 0 && s.Row <= map.LastRow && s.Col >= 0 &&
         s.Col <= map.LastCol;
}

}  // namespace

Breach OpeningsBreach(const MapFlags& map) {
  const int lastRow = map.LastRow, lastCol = map.LastCol;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= lastRow; ++r)
      for (int c = 0; c <= lastCol; ++c) {
        const std::uint8_t f = map.At(l, r, c);
        if ((r == 0 && (f & sfNorth)) || (r == lastRow && (f & sfSouth)) ||
            (c == 0 && (f & sfWest)) || (c == lastCol && (f & sfEast)))
          return "square " + SquareText(l, r, c) + " opens off the map";
        if (c < lastCol && !(f & sfEast) != !(map.At(l, r, c + 1) & sfWest))
          return "squares " + SquareText(l, r, c) + " and " + SquareText(l, r, c + 1) +
                 " disagree on their opening";
        if (r < lastRow && !(f & sfSouth) != !(map.At(l, r + 1, c) & sfNorth))
          return "squares " + SquareText(l, r, c) + " and " + SquareText(l, r + 1, c) +
                 " disagree on their opening";
      }
  return std::nullopt;
}

Breach StairsBreach(const MapFlags& map) {
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= map.LastRow; ++r)
      for (int c = 0; c <= map.LastCol; ++c) {
        const std::uint8_t f = map.At(l, r, c);
        if (l == kLevels - 1 && (f & sfDown))
          return "square " + SquareText(l, r, c) + " goes down from the last level";
        if (l > 0 && (f & sfUp) && !(map.At(l - 1, r, c) & sfDown))
          return "the way up on " + SquareText(l, r, c) + " has no way down above it";
        if ((f & sfChamber) && (f & (sfUp | sfDown)))
          return "chamber " + SquareText(l, r, c) + " has a way up or down";
      }
  return std::nullopt;
}

Breach OutsideMapBreach(const MapFlags& map) {
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r < kMapSide; ++r)
      for (int c = 0; c < kMapSide; ++c)
        if ((r > map.LastRow || c > map.LastCol) && map.At(l, r, c) != 0)
          return "square " + SquareText(l, r, c) + " outside the map has flags";
  return std::nullopt;
}

Breach PartyPositionBreach(const MapFlags& map, const Square& p) {
  if (!Inside(map, p)) return "the party stands at " + SquareText(p) + ", off the map";
  if (!(map.At(p) & sfExplored)) return "the party's square " + SquareText(p) + " is not explored";
  return std::nullopt;
}

Breach WayOnBreach(const MapFlags& map, const Square& p) {
  if (!Inside(map, p)) return std::nullopt;
  if ((map.At(p) & sfExits) == 0) return "the party's square " + SquareText(p) + " has no way on";
  return std::nullopt;
}

Breach MoraleBreach(int morale, int startMorale) {
  // The preferences set StartMorale at the start of a game; any from 1 up to their most
  // is one the rules can play with.
  const int most = BoundsOf(PrefsVar::Morale).Max;
  if (startMorale < 1 || startMorale > most)
    return "StartMorale " + std::to_string(startMorale) + " is outside 1.." + std::to_string(most);
  if (morale > startMorale + 3)
    return "Morale " + std::to_string(morale) + " is above StartMorale " +
           std::to_string(startMorale) + " + 3";
  return std::nullopt;
}

// A member stands in a fight's columns and fights; an object there would fight no one.
bool FitsMember(const TCritter& type) {
  return IsCreature(type);
}

// A creature is never taken, and only belongings are handed out.
bool FitsCarried(const TCritter& type) {
  return !IsCreature(type);
}

Breach CatalogueTypesBreach(const Game& game) {
  // The Catalogue's types stand at the positions of their kinds (its reader refuses a file
  // where they do not), so a type is one of it when its kind's place holds it.
  auto listed = [&](const TCritter* t) {
    return t && t->Kind < game.Catalogue.Count() && game.Catalogue.Objects(t->Kind) == t;
  };
  // Every square within the map's bounds is looked at, after every action in the
  // simulator: a loop the compiler can see stays inside them.
  const int lastRow = std::min<int>(game.LastRow, kMapSide - 1);
  const int lastCol = std::min<int>(game.LastCol, kMapSide - 1);
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= lastRow; ++r)
      for (int c = 0; c <= lastCol; ++c)
        if (const Pile* pile = game.Map.SquarePile(l, r, c))
          for (const auto& e : *pile)
            if (!listed(e.Object))
              return "pile entry \"" + e.Text + "\" on " + SquareText(l, r, c) +
                     " is not a Catalogue type";
  for (const auto& e : game.Party) {
    const TCritter* type = e.Object->Critter;
    if (!listed(type)) return "member \"" + e.Text + "\" is not of a Catalogue type";
    if (!FitsMember(*type)) return "member \"" + e.Text + "\" is a " + type->Name + ", no creature";
    for (const auto& item : e.Object->Items) {
      if (!listed(item.Object))
        return "\"" + item.Text + "\" carried by \"" + e.Text + "\" is not a Catalogue type";
      if (!FitsCarried(*item.Object))
        return "\"" + item.Text + "\" carried by \"" + e.Text + "\" is a creature";
    }
  }
  return std::nullopt;
}

}  // namespace ombrevald
