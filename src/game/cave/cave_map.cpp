// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/cave_map.h"

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

namespace ombrevald {

// Checks indices, makes piles on demand and keeps the records of what changed. Both records start
// out full, so a new map counts as changed everywhere. pileChangeWords_ marks the words of
// pileChanges_ in use, which spares ForgetPileChanges a walk over the whole record.
std::ostream& operator<<(std::ostream& os, const Square& sq) {
  return os << "(level " << sq.Level << ", row " << sq.Row << ", column " << sq.Col << ")";
}

Square SquareAt(int level, int row, int col) {
  // A bare cast would wrap: 65536 would become 0 and pass for a square of the map.
  auto fits = [](int v) {
    return v >= std::numeric_limits<std::int16_t>::min() &&
           v <= std::numeric_limits<std::int16_t>::max();
  };
  if (!fits(level) || !fits(row) || !fits(col)) [[unlikely]]
    CaveMap::ThrowOutside(level, row, col);
  return Square{static_cast<std::int16_t>(level), static_cast<std::int16_t>(row),
                static_cast<std::int16_t>(col)};
}

CaveMap::CaveMap() {
  flagChanges_.fill(~std::uint64_t{0});
  NoteEveryPile();
}

void CaveMap::ThrowOutside(int level, int row, int col) {
  auto check = [](const char* name, int value, int last) {
    if (value < 0 || value > last)
      throw std::logic_error(std::string("cave map: ") + name + " " + std::to_string(value) +
                             " is outside 0.." + std::to_string(last));
  };
  check("level", level, kLevels - 1);
  check("row", row, kMapSide - 1);
  check("column", col, kMapSide - 1);
  throw std::logic_error("cave map: no index outside the map");
}

void CaveMap::ForgetPileChanges() {
  for (std::size_t w = 0; w < pileChangeWords_.size(); ++w)
    for (std::uint64_t words = pileChangeWords_[w]; words != 0; words &= words - 1)
      pileChanges_[w * 64 + static_cast<std::size_t>(std::countr_zero(words))] = 0;
  pileChangeWords_.fill(0);
}

void CaveMap::NoteEveryPile() {
  pileChanges_.fill(~std::uint64_t{0});
  pileChangeWords_.fill(0);
  // Only words that exist get a bit: the last, 90, is bit 26 of summary word 1. A bit beyond it
  // would send ForgetPileChanges outside the array.
  for (std::size_t w = 0; w < pileChanges_.size(); ++w)
    pileChangeWords_[w / 64] |= std::uint64_t{1} << (w % 64);
}

Pile& CaveMap::EnsurePile(int level, int row, int col) {
  const auto i = static_cast<std::size_t>(Index(level, row, col));
  auto& p = piles_[i];
  if (!p) {
    p = std::make_unique<Pile>();
    // piled_ must follow piles_, since PileColumns reads only the bits.
    piled_[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  // Noted for an old pile too, as the caller may write through the reference.
  NotePile(i);
  return *p;
}
bool CaveMap::HoldsSomething(int level, int row, int col) const {
  const Pile* p = ReadPile(level, row, col);
  return p && p->Count() > 0;
}

}  // namespace ombrevald
