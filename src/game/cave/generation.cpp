// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/generation.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "game/data/catalogue.h"
#include "game/data/kinds.h"
#include "game/game.h"

namespace ombrevald {

void MakePlainChamber(Game& game, Square sq) {
  CaveMap& m = game.Map;
  std::uint8_t& f = m.SquareFlags(sq);
  f = static_cast<std::uint8_t>((f | sfChamber) & ~(sfUp | sfDown));
  if (sq.Level > 0) m.SquareFlags(sq.Shifted(-1, 0, 0)) &= static_cast<std::uint8_t>(~sfDown);
  if (sq.Level < kLevels - 1)
    m.SquareFlags(sq.Shifted(1, 0, 0)) &= static_cast<std::uint8_t>(~sfUp);
  if (m.SquareDetail(sq) == sdViperPit) m.SquareDetail(sq) = sdUnaware;
}

int ExitCount(const Game& game, Square sq) {
  return std::popcount(static_cast<unsigned>(game.Map.SquareFlags(sq) & sfExits));
}

void OpenAllSides(Game& game, Square sq) {
  CaveMap& m = game.Map;
  std::uint8_t& f = m.SquareFlags(sq);
  if (sq.Row < game.LastRow) {
    m.SquareFlags(sq.Shifted(0, 1, 0)) |= sfNorth;
    f |= sfSouth;
  }
  if (sq.Row > 0) {
    m.SquareFlags(sq.Shifted(0, -1, 0)) |= sfSouth;
    f |= sfNorth;
  }
  if (sq.Col < game.LastCol) {
    m.SquareFlags(sq.Shifted(0, 0, 1)) |= sfWest;
    f |= sfEast;
  }
  if (sq.Col > 0) {
    m.SquareFlags(sq.Shifted(0, 0, -1)) |= sfEast;
    f |= sfWest;
  }
}

namespace {

// The two passes walk the byte arrays by index: the map's size is checked once, before the
// first draw, with the same error as any access outside the map.
void CheckMapSize(const Game& game) {
  if (game.LastRow >= 0 && game.LastCol >= 0)
    CaveMap::Index(kLevels - 1, game.LastRow, game.LastCol);
}

// What a draw of four (0..3) closes: 2 the south side, 3 the east side, 0 and 1 nothing.
// Looked up, not branched on: the draw is as likely to be one as another.
unsigned ClosedBy(int draw) {
  static constexpr std::uint8_t kClosed[4] = {0, 0, sfSouth, sfEast};
  return kClosed[static_cast<unsigned>(draw) & 3u];
}

// The second pass's draws in the order they are drawn, one a slot: on each level but the
// bottom one, a chamber's draw of twelve for a viper pit, then every square's draw of
// twenty-five for a trapdoor. The first pass lays them out as it makes the squares, so
// that the second draws them one after another and looks at a square only when its draw
// is 0.
struct SecondPassSlots {
  static constexpr unsigned kTrapdoor = 0x8000;  // a trapdoor's draw, not a viper pit's
  static constexpr unsigned kSquare = 0x1fff;    // the square's index
  std::uint16_t slot[2 * (kLevels - 1) * kLevelCells];
  int count = 0;
};
static_assert(kMapCells <= SecondPassSlots::kSquare + 1);

struct CaveShape {
  int lastRow;
  int lastCol;
  int stairOdds;
};

// One level's squares, row by row: the sides each opens to the south and east, chamber or
// corridor, its stairs, and a way up below every way down from the level above but a
// chute. The north and west sides are left for OpenTowardsNeighbours.
template <bool kTop, bool kBottom>
void DrawLevel(Game& game, int level, const CaveShape& shape, SecondPassSlots& slots) {
  std::uint8_t* flags = game.Map.FlagBytes().data();
  RandomSource& rnd = game.Rnd;
  const int stairOdds = shape.stairOdds;
  std::uint16_t* slot = slots.slot + slots.count;
  for (int row = 0; row <= shape.lastRow; ++row) {
    // No south side from the last row; the east side of the last column closes after.
    const unsigned open = row == shape.lastRow ? unsigned{sfEast} : unsigned{sfEast | sfSouth};
    const int start = level * kLevelCells + row * kMapSide;
    for (int i = start, end = start + shape.lastCol; i <= end; ++i) {
      unsigned f = open & ~ClosedBy(rnd.Random(4));
      if (rnd.Random(6) < 2) {
        f |= sfChamber;
      } else {
        f &= ~ClosedBy(rnd.Random(4));
        if (!kBottom) f |= rnd.Random(stairOdds) == 0 ? unsigned{sfDown} : 0u;
        if (kTop) f |= rnd.Random(stairOdds) == 0 ? unsigned{sfUp} : 0u;
      }
      if (!kTop && (flags[i - kLevelCells] & sfDown)) {
        f &= ~unsigned{sfChamber};
        // One way down in four is a chute: no way back up below it.
        f |= rnd.Random(4) != 0 ? unsigned{sfUp} : 0u;
      }
      flags[i] = static_cast<std::uint8_t>(f);
      if (!kBottom) {
        *slot = static_cast<std::uint16_t>(i);
        slot += (f & sfChamber) ? 1 : 0;
        *slot++ = static_cast<std::uint16_t>(i | SecondPassSlots::kTrapdoor);
      }
    }
  }
  slots.count = static_cast<int>(slot - slots.slot);
}

// Each square's north and west sides copy the decision its neighbours made for their
// south and east, so every opening is two-way; the last column opens to no east. Off the
// rows and columns of the cave every square is closed, so the first square of a row may
// read the one before it, and the top row of a level the bottom row of the level above.
void OpenTowardsNeighbours(Game& game, const CaveShape& shape) {
  std::uint8_t* flags = game.Map.FlagBytes().data();
  for (int level = 0; level < kLevels; ++level)
    for (int row = 0; row <= shape.lastRow && shape.lastCol >= 0; ++row)
      flags[level * kLevelCells + row * kMapSide + shape.lastCol] &=
          static_cast<std::uint8_t>(~sfEast);
  // Eight squares at a time: a side moves within its own byte, and only the north and west
  // bits change, never the south and east ones read.
  constexpr std::uint64_t kEach = 0x0101010101010101ull;
  const auto eight = [&](int i) {
    std::uint64_t self = 0, north = 0, west = 0;
    std::memcpy(&self, flags + i, 8);
    std::memcpy(&north, flags + i - kMapSide, 8);
    std::memcpy(&west, flags + i - 1, 8);
    self |= (north & kEach * sfSouth) >> 2 | (west & kEach * sfEast) << 2;
    std::memcpy(flags + i, &self, 8);
  };
  int i = kMapSide;
  for (; i + 8 <= kMapCells; i += 8) eight(i);
  eight(kMapCells - 8);  // the last few, some of them again
  for (i = 1; i < kMapSide; ++i)
    flags[i] |= static_cast<std::uint8_t>((flags[i - 1] & sfEast) << 2);
}

void FirstPass(Game& game, const CaveShape& shape, SecondPassSlots& slots) {
  CaveMap& m = game.Map;
  std::uint8_t* detail = m.DetailBytes().data();
  for (int level = 0; level < kLevels; ++level)
    for (int row = 0; row <= shape.lastRow; ++row) {
      const int start = level * kLevelCells + row * kMapSide;
      for (int i = start; i <= start + shape.lastCol; ++i) m.DropPileAt(i);
      std::fill(detail + start, detail + start + shape.lastCol + 1, sdUnaware);
    }
  DrawLevel<true, false>(game, 0, shape, slots);
  for (int level = 1; level < kLevels - 1; ++level)
    DrawLevel<false, false>(game, level, shape, slots);
  DrawLevel<false, true>(game, kLevels - 1, shape, slots);
  OpenTowardsNeighbours(game, shape);
}

void SecondPass(Game& game, const SecondPassSlots& slots) {
  const std::uint8_t* flags = game.Map.FlagBytes().data();
  std::uint8_t* detail = game.Map.DetailBytes().data();
  RandomSource& rnd = game.Rnd;
  static constexpr int kRange[2] = {12, 25};
  for (int k = 0; k < slots.count; ++k) {
    const unsigned slot = slots.slot[k];
    const bool trapdoor = (slot & SecondPassSlots::kTrapdoor) != 0;
    if (rnd.Random(kRange[trapdoor ? 1 : 0]) != 0) [[likely]]
      continue;
    const unsigned square = slot & SecondPassSlots::kSquare;
    if (!trapdoor) {
      detail[square] = sdViperPit;
    } else if (std::popcount(unsigned{flags[square + kLevelCells]} & sfExits) > 1) {
      // A trapdoor only above a square with a way on; it may replace a viper pit.
      detail[square] = sdTrap;
    }
  }
}

void PlaceEntrance(Game& game) {
  CaveMap& m = game.Map;
  const std::int16_t row = static_cast<std::int16_t>(game.LastRow / 2);
  const std::int16_t col = static_cast<std::int16_t>(game.LastCol / 2);
  const Square entrance{0, row, col};
  game.PartyPosition = entrance;
  game.ArrivalSide = 0;
  OpenAllSides(game, entrance);
  std::uint8_t& f = m.SquareFlags(entrance);
  f = static_cast<std::uint8_t>((f | sfUp) & ~(sfChamber | sfDown));
  m.SquareDetail(entrance) = sdUnaware;
  game.EntranceCol = col;
  game.EntranceRow = row;
  for (int level = 1; level < kLevels; ++level)
    MakePlainChamber(game, entrance.Shifted(level, 0, 0));
}

void PlaceLair(Game& game) {
  static constexpr std::int16_t kLairLevel[10] = {1, 2, 2, 3, 3, 3, 4, 4, 4, 5};
  const std::int16_t level = kLairLevel[game.Rnd.Random(10)];
  const auto col = static_cast<std::int16_t>(game.EntranceCol - 1 + game.Rnd.Random(3));
  const auto row = static_cast<std::int16_t>(game.EntranceRow - 1 + game.Rnd.Random(3));
  game.LairPosition = Square{level, row, col};
  MakePlainChamber(game, game.LairPosition);
  game.Map.EnsurePile(level, row, col).Add("Sorcerer", CatalogueAt(game, position::Sorcerer));
}

}  // namespace

void GenerateCave(Game& game) {
  game.Map.FlagBytes().fill(0);
  game.Map.DetailBytes().fill(0);
  game.Rnd.Randomize();
  const CaveShape shape{game.LastRow, game.LastCol, 11 - game.Prefs.Stairs};
  CheckMapSize(game);
  SecondPassSlots slots;
  FirstPass(game, shape, slots);
  SecondPass(game, slots);
  PlaceEntrance(game);
  PlaceLair(game);
}

}  // namespace ombrevald
