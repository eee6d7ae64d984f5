// SPDX-License-Identifier: GPL-3.0-or-later
// The cave: six levels of up to 31 x 31 squares, each with its flags, its detail code
// and the pile of what lies on it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <tuple>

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
  // std::logic_error naming the bad index. A square's flags handed out to be written are
  // noted in the record of changed flags (see FlagChanges).
  std::uint8_t& SquareFlags(int level, int row, int col) {
    return ChangingFlags(At(level, row, col));
  }
  std::uint8_t SquareFlags(int level, int row, int col) const {
    return flags_[At(level, row, col)];
  }
  std::uint8_t& SquareDetail(int level, int row, int col) { return detail_[At(level, row, col)]; }
  std::uint8_t SquareDetail(int level, int row, int col) const {
    return detail_[At(level, row, col)];
  }
  std::uint8_t& SquareFlags(const Square& sq) { return ChangingFlags(At(sq)); }
  std::uint8_t SquareFlags(const Square& sq) const { return flags_[At(sq)]; }
  std::uint8_t& SquareDetail(const Square& sq) { return detail_[At(sq)]; }
  std::uint8_t SquareDetail(const Square& sq) const { return detail_[At(sq)]; }
  // The square's pile, or nullptr when it has none. The pile handed out may be written:
  // the square is noted in the record of changed piles (see PileChanges).
  Pile* SquarePile(int level, int row, int col) const { return ChangingPile(At(level, row, col)); }
  Pile* SquarePile(const Square& sq) const { return ChangingPile(At(sq)); }
  // The square's pile to be read only, or nullptr when it has none; nothing is noted.
  const Pile* ReadPile(int level, int row, int col) const {
    return piles_[At(level, row, col)].get();
  }
  const Pile* ReadPile(const Square& sq) const { return piles_[At(sq)].get(); }
  // ReadPile of the square at this index (see Index), for loops that checked the map's
  // range once.
  const Pile* ReadPileAt(int index) const { return piles_[static_cast<std::size_t>(index)].get(); }
  // The columns of the row whose squares have a pile, column c as bit c.
  std::uint32_t PileColumns(int level, int row) const {
    const auto first = static_cast<std::size_t>(Index(level, row, 0));
    const std::size_t word = first / 64, bit = first % 64;
    std::uint64_t columns = piled_[word] >> bit;
    if (bit > 64 - kMapSide) columns |= piled_[word + 1] << (64 - bit);
    return static_cast<std::uint32_t>(columns & ((std::uint64_t{1} << kMapSide) - 1));
  }
  // The same for the columns 0..lastCol alone.
  std::uint32_t PileColumns(int level, int row, int lastCol) const {
    if (lastCol < 0) return 0;
    const std::uint32_t columns = PileColumns(level, row);
    return lastCol >= kMapSide - 1 ? columns : columns & ((2u << lastCol) - 1);
  }
  // The square's pile, created empty when it has none.
  Pile& EnsurePile(int level, int row, int col);
  Pile& EnsurePile(const Square& sq) { return EnsurePile(sq.Level, sq.Row, sq.Col); }
  // Empties the square's pile and drops it.
  void DropPile(int level, int row, int col) { DropPileAt(Index(level, row, col)); }
  void DropPile(const Square& sq) { DropPileAt(Index(sq)); }
  // Drops the pile of the square at this index (see Index), for loops that checked the
  // map's range once.
  void DropPileAt(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (!piles_[i]) return;
    piles_[i].reset();
    piled_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
    NotePile(i);
  }
  // True when the square has a pile with at least one entry.
  bool HoldsSomething(int level, int row, int col) const;
  bool HoldsSomething(const Square& sq) const { return HoldsSomething(sq.Level, sq.Row, sq.Col); }

  // Both byte arrays whole, in index order level * 961 + row * 31 + column. The flags
  // handed out whole to be written are noted as changed everywhere.
  std::array<std::uint8_t, kMapCells>& FlagBytes() {
    flagChanges_.fill(~std::uint64_t{0});
    return flags_;
  }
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

  // The record of changed flags: the blocks of kFlagBlock squares, in index order, whose
  // flags may have been written since the record was last forgotten, block b as bit b % 64
  // of word b / 64. Every write of the flags goes through an access above that notes it;
  // a new map counts as changed everywhere. The record is no part of the game: nothing
  // saves it, and no rule reads it.
  static constexpr int kFlagBlock = 64;
  static constexpr int kFlagBlocks = (kMapCells + kFlagBlock - 1) / kFlagBlock;
  using FlagRecord = std::array<std::uint64_t, (kFlagBlocks + 63) / 64>;
  const FlagRecord& FlagChanges() const { return flagChanges_; }
  void ForgetFlagChanges() { flagChanges_.fill(0); }
  // The record of changed piles: the squares whose pile may have been made, dropped or
  // handed out to be written since the record was last forgotten, square i as bit i % 64
  // of word i / 64. Every pile is made, dropped and handed out by an access above that
  // notes it; a new map counts as changed everywhere. Nothing saves it, no rule reads it.
  using PileRecord = std::array<std::uint64_t, (kMapCells + 63) / 64>;
  const PileRecord& PileChanges() const { return pileChanges_; }
  // The words of PileChanges that may not be 0, word w as bit w % 64 of word w / 64.
  using PileRecordWords = std::array<std::uint64_t, (std::tuple_size_v<PileRecord> + 63) / 64>;
  const PileRecordWords& PileChangeWords() const { return pileChangeWords_; }
  void ForgetPileChanges();
  // Notes every square, as for a new map.
  void NoteEveryPile();
  // The squares that have a pile, laid out as the record.
  const PileRecord& Piled() const { return piled_; }

 private:
  static std::size_t At(int level, int row, int col) {
    return static_cast<std::size_t>(Index(level, row, col));
  }
  static std::size_t At(const Square& sq) { return static_cast<std::size_t>(Index(sq)); }
  void NotePile(std::size_t i) const {
    pileChanges_[i / 64] |= std::uint64_t{1} << (i % 64);
    pileChangeWords_[i / 64 / 64] |= std::uint64_t{1} << (i / 64 % 64);
  }
  Pile* ChangingPile(std::size_t i) const {
    NotePile(i);
    return piles_[i].get();
  }
  std::uint8_t& ChangingFlags(std::size_t i) {
    flagChanges_[i / kFlagBlock / 64] |= std::uint64_t{1} << (i / kFlagBlock % 64);
    return flags_[i];
  }
  // Throws std::logic_error naming the first index outside the map.
  [[noreturn]] static void ThrowOutside(int level, int row, int col);
  friend Square SquareAt(int level, int row, int col);

  std::array<std::uint8_t, kMapCells> flags_{};
  std::array<std::uint8_t, kMapCells> detail_{};
  std::array<std::unique_ptr<Pile>, kMapCells> piles_;
  FlagRecord flagChanges_;
  // Noted also where a pile is handed out by a const access.
  mutable PileRecord pileChanges_;
  mutable PileRecordWords pileChangeWords_;
  PileRecord piled_{};  // square i has a pile: bit i % 64 of word i / 64
};

}  // namespace ombrevald
