// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/game_invariants.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "game/game.h"
#include "game/scores/preferences.h"

namespace ombrevald {

MapFlags MapFlagsOf(const Game& game) {
  return {game.Map.FlagBytes(), game.LastRow, game.LastCol};
}

std::string SquareText(int level, int row, int col) {
  return std::to_string(level) + ":" + std::to_string(row) + ":" + std::to_string(col);
}

namespace {

std::string TextOf(const Square& s) {
  return SquareText(s.Level, s.Row, s.Col);
}

bool Inside(const MapFlags& map, const Square& s) {
  return s.Level >= 0 && s.Level < kLevels && s.Row >= 0 && s.Row <= map.LastRow && s.Col >= 0 &&
         s.Col <= map.LastCol;
}

// The map checks run after every change of the map and on every file read, so each first
// looks at the whole map a row at a time, the bits that break it gathered into one word;
// only a map that breaks it is searched square by square for the breach to name. A row
// is read as four words of eight squares; each square's flags stay in a byte of their own,
// so a shift by less than a byte and a mask of each byte's lowest bit ask one flag of
// eight squares at once.

constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
constexpr int kRowWords = 4;

struct Row {
  std::array<std::uint64_t, kRowWords> Words{};

  Row operator>>(int bits) const {
    Row out;
    for (int i = 0; i < kRowWords; ++i) out.Words[i] = Words[i] >> bits;
    return out;
  }
  // The row from the next square on: each square's byte where the one before it stood.
  Row Next() const {
    Row out;
    for (int i = 0; i < kRowWords; ++i)
      out.Words[i] = (Words[i] >> 8) | (i + 1 < kRowWords ? Words[i + 1] << 56 : 0);
    return out;
  }
  friend Row operator^(const Row& a, const Row& b) {
    Row out;
    for (int i = 0; i < kRowWords; ++i) out.Words[i] = a.Words[i] ^ b.Words[i];
    return out;
  }
  friend Row operator&(const Row& a, const Row& b) {
    Row out;
    for (int i = 0; i < kRowWords; ++i) out.Words[i] = a.Words[i] & b.Words[i];
    return out;
  }
  friend Row operator|(const Row& a, const Row& b) {
    Row out;
    for (int i = 0; i < kRowWords; ++i) out.Words[i] = a.Words[i] | b.Words[i];
    return out;
  }
  Row operator~() const {
    Row out;
    for (int i = 0; i < kRowWords; ++i) out.Words[i] = ~Words[i];
    return out;
  }
  bool Any() const { return (Words[0] | Words[1] | Words[2] | Words[3]) != 0; }
};

// Eight bytes from p as one word, the first in its lowest byte.
std::uint64_t Load(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// The squares of one row of one level; the byte past the row's 31 is 0. The last word
// is read from the row's last eight bytes, so nothing past the row is read.
Row RowOf(const MapFlags& map, int level, int row) {
  const std::uint8_t* p = map.Flags.data() + level * kLevelCells + row * kMapSide;
  return Row{{Load(p), Load(p + 8), Load(p + 16), Load(p + kMapSide - 8) >> 8}};
}

// Each square's lowest bit for the columns from..to, both included; 0 elsewhere.
Row Columns(int from, int to) {
  std::array<std::uint8_t, kRowWords * 8> bytes{};
  for (int c = std::max(from, 0); c <= to && c < kMapSide; ++c)
    bytes[static_cast<std::size_t>(c)] = 1;
  Row out;
  std::memcpy(out.Words.data(), bytes.data(), bytes.size());
  return out;
}

Row Repeat(std::uint8_t bits, const Row& columns) {
  Row out;
  for (int i = 0; i < kRowWords; ++i) out.Words[i] = columns.Words[i] * bits;
  return out;
}

bool OpeningsHold(const MapFlags& map) {
  const int lastRow = map.LastRow, lastCol = map.LastCol;
  if (lastRow < 0 || lastCol < 0) return true;
  const Row squares = Columns(0, lastCol);
  const Row pairs = Columns(0, lastCol - 1);  // each square with one east of it
  const Row west = Repeat(sfWest, Columns(0, 0));
  const Row east = Repeat(sfEast, Columns(lastCol, lastCol));
  Row broken;
  for (int l = 0; l < kLevels; ++l) {
    Row here = RowOf(map, l, 0);
    broken = broken | (here & Repeat(sfNorth, squares));
    for (int r = 0; r <= lastRow; ++r) {
      broken = broken | (here & (west | east));
      // A way east meets a way west: bit 1 of a square against bit 3 of the next.
      broken = broken | (((here >> 1) ^ (here.Next() >> 3)) & pairs);
      if (r == lastRow) {
        broken = broken | (here & Repeat(sfSouth, squares));
        break;
      }
      // A way south meets a way north: bit 2 against bit 0 of the square below.
      const Row below = RowOf(map, l, r + 1);
      broken = broken | (((here >> 2) ^ below) & squares);
      here = below;
    }
  }
  return !broken.Any();
}

bool StairsHold(const MapFlags& map) {
  const Row squares = Columns(0, map.LastCol);
  Row broken;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= map.LastRow; ++r) {
      const Row here = RowOf(map, l, r);
      // A chamber, bit 4, with a way up or down, bits 5 and 6.
      broken = broken | ((here >> 4) & ((here >> 5) | (here >> 6)) & squares);
      if (l == kLevels - 1) broken = broken | ((here >> 6) & squares);
      // A way up under no way down.
      if (l > 0) broken = broken | ((here >> 5) & ~(RowOf(map, l - 1, r) >> 6) & squares);
    }
  return !broken.Any();
}

bool OutsideMapHolds(const MapFlags& map) {
  const int lastRow = std::clamp(map.LastRow, -1, kMapSide - 1);
  const Row beyond = Repeat(0xFF, Columns(map.LastCol + 1, kMapSide - 1));
  Row any;
  std::uint64_t below = 0;
  for (int l = 0; l < kLevels; ++l) {
    for (int r = 0; r <= lastRow; ++r) any = any | (RowOf(map, l, r) & beyond);
    // The rows under the last lie one after the other: at least a row's bytes, or none.
    const std::uint8_t* from = map.Flags.data() + l * kLevelCells + (lastRow + 1) * kMapSide;
    const std::uint8_t* to = map.Flags.data() + (l + 1) * kLevelCells;
    if (from == to) continue;
    for (; to - from >= 8; from += 8) below |= Load(from);
    if (from != to) below |= Load(to - 8) >> (8 * (8 - (to - from)));
  }
  return !any.Any() && below == 0;
}

}  // namespace

Breach OpeningsBreach(const MapFlags& map) {
  if (OpeningsHold(map)) return std::nullopt;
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
  if (StairsHold(map)) return std::nullopt;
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
  if (OutsideMapHolds(map)) return std::nullopt;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r < kMapSide; ++r)
      for (int c = 0; c < kMapSide; ++c)
        if ((r > map.LastRow || c > map.LastCol) && map.At(l, r, c) != 0)
          return "square " + SquareText(l, r, c) + " outside the map has flags";
  return std::nullopt;
}

Breach PartyPositionBreach(const MapFlags& map, const Square& p) {
  if (!Inside(map, p)) return "the party stands at " + TextOf(p) + ", off the map";
  if (!(map.At(p.Level, p.Row, p.Col) & sfExplored))
    return "the party's square " + TextOf(p) + " is not explored";
  return std::nullopt;
}

Breach WayOnBreach(const MapFlags& map, const Square& p) {
  if (!Inside(map, p)) return std::nullopt;
  if ((map.At(p.Level, p.Row, p.Col) & sfExits) == 0)
    return "the party's square " + TextOf(p) + " has no way on";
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
