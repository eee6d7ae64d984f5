// SPDX-License-Identifier: GPL-3.0-or-later
// The cave: six levels of up to 31 x 31 squares, each with its flags, its detail code
// and the pile of what lies on it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>

#include "game/base/string_list.h"
#include "game/data/critter.h"

namespace ombrevald {

inline constexpr int kLevels = 6;
inline constexpr int kMapSide = 31;  // rows and columns 0..30
inline constexpr int kLevelCells = kMapSide * kMapSide;
inline constexpr int kMapCells = kLevels * kLevelCells;  // 5766

// SquareFlags bits. The four sides double as the side codes of arrival: 1 north,
// 2 east, 4 south, 8 west.
inline constexpr std::uint8_t sfNorth = 0x01;
inline constexpr std::uint8_t sfEast = 0x02;
inline constexpr std::uint8_t sfSouth = 0x04;
inline constexpr std::uint8_t sfWest = 0x08;
inline constexpr std::uint8_t sfChamber = 0x10;
inline constexpr std::uint8_t sfUp = 0x20;  // on the top level: a way out of the cave
inline constexpr std::uint8_t sfDown = 0x40;
inline constexpr std::uint8_t sfExplored = 0x80;
inline constexpr std::uint8_t sfSides = sfNorth | sfEast | sfSouth | sfWest;
inline constexpr std::uint8_t sfExits = sfSides | sfUp | sfDown;

// SquareDetail values: the attitude of the square's denizens, or a special square.
inline constexpr std::uint8_t sdHostile = 0;
inline constexpr std::uint8_t sdUnaware = 1;
inline constexpr std::uint8_t sdAware = 2;
inline constexpr std::uint8_t sdWary = 3;
inline constexpr std::uint8_t sdStoneMedusa = 97;
inline constexpr std::uint8_t sdMedusa = 98;
inline constexpr std::uint8_t sdTrap = 99;
inline constexpr std::uint8_t sdSprungTrap = 100;
inline constexpr std::uint8_t sdViperPit = 101;

struct Square {
  std::int16_t Level = 0;
  std::int16_t Row = 0;
  std::int16_t Col = 0;
  // The square this many levels, rows and columns away; it may lie outside the map.
  constexpr Square Shifted(int levels, int rows, int cols) const {
    return Square{static_cast<std::int16_t>(Level + levels), static_cast<std::int16_t>(Row + rows),
                  static_cast<std::int16_t>(Col + cols)};
  }
  friend bool operator==(const Square&, const Square&) = default;
};
std::ostream& operator<<(std::ostream& os, const Square& sq);
// The square at these indices; it may lie outside the map, but an index that no 16-bit
// field holds throws std::logic_error naming it, as the map's accessors would.
Square SquareAt(int level, int row, int col);

using Pile = StringList<TCritter>;

class CaveMap {
 public:
  CaveMap();

  // Whether a square lies in the map's levels, rows and columns, where the accesses below
  // may reach it.
  static bool Holds(const Square& sq) {
    return sq.Level >= 0 && sq.Level < kLevels && sq.Row >= 0 && sq.Row < kMapSide && sq.Col >= 0 &&
           sq.Col < kMapSide;
  }
  // Every access checks level 0..5 and row and column 0..30 and throws
  // std::logic_error naming the bad index.
  std::uint8_t& SquareFlags(int level, int row, int col) { return flags_[At(level, row, col)]; }
  std::uint8_t SquareFlags(int level, int row, int col) const {
    return flags_[At(level, row, col)];
  }
  std::uint8_t& SquareDetail(int level, int row, int col) { return detail_[At(level, row, col)]; }
  std::uint8_t SquareDetail(int level, int row, int col) const {
    return detail_[At(level, row, col)];
  }
  std::uint8_t& SquareFlags(const Square& sq) { return flags_[At(sq)]; }
  std::uint8_t SquareFlags(const Square& sq) const { return flags_[At(sq)]; }
  std::uint8_t& SquareDetail(const Square& sq) { return detail_[At(sq)]; }
  std::uint8_t SquareDetail(const Square& sq) const { return detail_[At(sq)]; }
  // The square's pile, or nullptr when it has none.
  Pile* SquarePile(int level, int row, int col) const { return piles_[At(level, row, col)].get(); }
  Pile* SquarePile(const Square& sq) const { return piles_[At(sq)].get(); }
  // The piles of one row of one level, columns 0..30 in order (nullptr where a square has
  // none), for loops that read a whole row at once.
  std::span<const std::unique_ptr<Pile>, kMapSide> PileRow(int level, int row) const {
    return std::span<const std::unique_ptr<Pile>, kMapSide>(&piles_[At(level, row, 0)], kMapSide);
  }
  // Whether a square of the row, columns 0..lastCol, may hold a pile: false only when none
  // does. It reads a whole number of words of squares, past lastCol when it falls inside
  // one, so a pile just beyond the map may give true.
  bool RowMayHoldPile(int level, int row, int lastCol) const {
    const auto piles = PileRow(level, row);
    if (lastCol < 8) return AnyPileIn<8>(piles);
    if (lastCol < 16) return AnyPileIn<16>(piles);
    if (lastCol < 24) return AnyPileIn<24>(piles);
    return AnyPileIn<kMapSide>(piles);
  }
  // The square's pile, created empty when it has none.
  Pile& EnsurePile(int level, int row, int col);
  Pile& EnsurePile(const Square& sq) { return EnsurePile(sq.Level, sq.Row, sq.Col); }
  // Empties the square's pile and drops it.
  void DropPile(int level, int row, int col) { piles_[At(level, row, col)].reset(); }
  void DropPile(const Square& sq) { piles_[At(sq)].reset(); }
  // Drops the pile of the square at this index (see Index), for loops that checked the
  // map's range once.
  void DropPileAt(int index) { piles_[static_cast<std::size_t>(index)].reset(); }
  // True when the square has a pile with at least one entry.
  bool HoldsSomething(int level, int row, int col) const;
  bool HoldsSomething(const Square& sq) const { return HoldsSomething(sq.Level, sq.Row, sq.Col); }

  // Both byte arrays whole, in index order level * 961 + row * 31 + column.
  std::array<std::uint8_t, kMapCells>& FlagBytes() { return flags_; }
  std::array<std::uint8_t, kMapCells>& DetailBytes() { return detail_; }
  const std::array<std::uint8_t, kMapCells>& FlagBytes() const { return flags_; }
  const std::array<std::uint8_t, kMapCells>& DetailBytes() const { return detail_; }

  static int Index(int level, int row, int col) {
    if (level < 0 || level >= kLevels || row < 0 || row >= kMapSide || col < 0 || col >= kMapSide)
        [[unlikely]]
      ThrowOutside(level, row, col);
    return level * kLevelCells + row * kMapSide + col;
  }
  static int Index(const Square& sq) { return Index(sq.Level, sq.Row, sq.Col); }

 private:
  static std::size_t At(int level, int row, int col) {
    return static_cast<std::size_t>(Index(level, row, col));
  }
  static std::size_t At(const Square& sq) { return static_cast<std::size_t>(Index(sq)); }
  // Whether one of a row's first W squares holds a pile, read a few at a time.
  template <std::size_t W>
  static bool AnyPileIn(std::span<const std::unique_ptr<Pile>, kMapSide> row) {
    std::uintptr_t any = 0;
    for (std::size_t c = 0; c < W; ++c) any |= reinterpret_cast<std::uintptr_t>(row[c].get());
    return any != 0;
  }
  // Throws std::logic_error naming the first index outside the map.
  [[noreturn]] static void ThrowOutside(int level, int row, int col);
  friend Square SquareAt(int level, int row, int col);

  std::array<std::uint8_t, kMapCells> flags_{};
  std::array<std::uint8_t, kMapCells> detail_{};
  std::array<std::unique_ptr<Pile>, kMapCells> piles_;
};

}  // namespace ombrevald
