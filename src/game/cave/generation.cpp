// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/generation.h"

#include <bit>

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

void FirstPass(Game& game, int stairOdds) {
  CaveMap& m = game.Map;
  std::uint8_t* flags = m.FlagBytes().data();
  std::uint8_t* detail = m.DetailBytes().data();
  RandomSource& rnd = game.Rnd;
  const int lastRow = game.LastRow;
  const int lastCol = game.LastCol;
  for (int level = 0; level < kLevels; ++level)
    for (int row = 0; row <= lastRow; ++row)
      for (int col = 0, i = level * kLevelCells + row * kMapSide; col <= lastCol; ++col, ++i) {
        m.DropPileAt(i);
        detail[i] = sdUnaware;
        unsigned f = sfSides;
        // One draw of four: 2 closes the south side, 3 the east side, 0 and 1 change nothing.
        const auto maybeCloseSouthOrEast = [&] {
          const int r = rnd.Random(4);
          if (r == 2) f &= ~unsigned{sfSouth};
          if (r == 3) f &= ~unsigned{sfEast};
        };
        maybeCloseSouthOrEast();
        if (row == 0) f &= ~unsigned{sfNorth};
        if (col == 0) f &= ~unsigned{sfWest};
        if (row == lastRow) f &= ~unsigned{sfSouth};
        if (col == lastCol) f &= ~unsigned{sfEast};
        if (rnd.Random(6) < 2) {
          f |= sfChamber;
        } else {
          maybeCloseSouthOrEast();
          if (level < kLevels - 1 && rnd.Random(stairOdds) == 0) f |= sfDown;
          if (level == 0 && rnd.Random(stairOdds) == 0) f |= sfUp;
        }
        // North and west copy the decision the neighbour made for its south and east,
        // so every opening is two-way.
        if (row > 0 && !(flags[i - kMapSide] & sfSouth)) f &= ~unsigned{sfNorth};
        if (col > 0 && !(flags[i - 1] & sfEast)) f &= ~unsigned{sfWest};
        if (level > 0 && (flags[i - kLevelCells] & sfDown)) {
          f &= ~unsigned{sfChamber};
          // One way down in four is a chute: no way back up below it.
          if (rnd.Random(4) != 0) f |= sfUp;
        }
        flags[i] = static_cast<std::uint8_t>(f);
      }
}

void SecondPass(Game& game) {
  std::uint8_t* flags = game.Map.FlagBytes().data();
  std::uint8_t* detail = game.Map.DetailBytes().data();
  RandomSource& rnd = game.Rnd;
  for (int level = 0; level < kLevels - 1; ++level)
    for (int row = 0; row <= game.LastRow; ++row)
      for (int col = 0, i = level * kLevelCells + row * kMapSide; col <= game.LastCol; ++col, ++i) {
        if ((flags[i] & sfChamber) && rnd.Random(12) == 0) detail[i] = sdViperPit;
        // A trapdoor only above a square with a way on; it may replace a viper pit.
        if (rnd.Random(25) == 0 && std::popcount(unsigned{flags[i + kLevelCells]} & sfExits) > 1)
          detail[i] = sdTrap;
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
  const int stairOdds = 11 - game.Prefs.Stairs;
  CheckMapSize(game);
  FirstPass(game, stairOdds);
  SecondPass(game);
  PlaceEntrance(game);
  PlaceLair(game);
}

}  // namespace ombrevald
