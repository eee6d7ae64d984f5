// SPDX-License-Identifier: GPL-3.0-or-later
// The map's own notes beside its squares: which columns of a row have a pile, and the
// records of the flags and piles that may have changed, which let a check look at only
// what an action wrote.
#include "game/cave/cave_map.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <utility>

namespace ombrevald {
namespace {

// The helpers read the map's two change records as sets of bits, and the tests compare those
// records and the column masks with what was done to a CaveMap. The first test makes and drops a
// pile on one square after another and watches the mask of its row. The second runs a table of
// accesses, each on a fresh map whose records have just been forgotten, so that a bit found
// afterwards comes from that access alone. Flags are recorded by block and piles by single square,
// so the two kinds are looked up and counted differently.
template <std::size_t N>
int Noted(const std::array<std::uint64_t, N>& record) {
  int n = 0;
  for (std::uint64_t w : record) n += std::popcount(w);
  return n;
}

// One bit covers kFlagBlock squares in a row, so a true answer means that some square of the block
// may have changed, not that this one did.
bool FlagBlockNoted(const CaveMap& m, int index) {
  const int block = index / CaveMap::kFlagBlock;
  return (m.FlagChanges()[static_cast<std::size_t>(block / 64)] >> (block % 64)) & 1;
}

// Here each square has its own bit: index 130 is bit 2 of word 2.
bool PileNoted(const CaveMap& m, int index) {
  return (m.PileChanges()[static_cast<std::size_t>(index / 64)] >> (index % 64)) & 1;
}

bool EveryFlagNoted(const CaveMap& m) {
  for (int i = 0; i < kMapCells; ++i)
    if (!FlagBlockNoted(m, i)) return false;
  return true;
}

bool EveryPileNoted(const CaveMap& m) {
  for (int i = 0; i < kMapCells; ++i)
    if (!PileNoted(m, i)) return false;
  return true;
}

TEST(CaveMap, KnowsTheColumnsWithAPileOnEverySquare) {
  CaveMap m;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r < kMapSide; ++r)
      for (int c = 0; c < kMapSide; ++c) {
        m.EnsurePile(l, r, c);
        ASSERT_EQ(m.PileColumns(l, r), 1u << c) << SquareAt(l, r, c);
        EXPECT_EQ(m.PileColumns(l, r, c), 1u << c);
        // In column 0 this asks about column -1, which must answer 0 like an empty square.
        EXPECT_EQ(m.PileColumns(l, r, c - 1), 0u) << SquareAt(l, r, c);
        // Odd columns drop by coordinates and even ones by index, so both ways are shown to clear
        // the bit. A pile left behind would spoil the mask of the next column.
        if (c % 2)
          m.DropPile(l, r, c);
        else
          m.DropPileAt(CaveMap::Index(l, r, c));
        ASSERT_EQ(m.PileColumns(l, r), 0u) << SquareAt(l, r, c);
      }
}

TEST(CaveMap, NotesEveryWriteOfFlagsOrPilesAndNoRead) {
  const Square sq{3, 17, 30};
  const int i = CaveMap::Index(sq);
  enum class Noting { Nothing, FlagBlock, EveryFlag, Pile };
  const struct {
    const char* access;
    std::function<void(CaveMap&)> run;
    Noting noted;
  } cases[] = {
      {"flags by indices", [&](CaveMap& m) { m.SquareFlags(3, 17, 30) |= sfEast; },
       Noting::FlagBlock},
      {"flags by square", [&](CaveMap& m) { m.SquareFlags(sq) = 0; }, Noting::FlagBlock},
      {"flags whole", [&](CaveMap& m) { m.FlagBytes()[static_cast<std::size_t>(i)] = 1; },
       Noting::EveryFlag},
      {"pile made", [&](CaveMap& m) { m.EnsurePile(sq); }, Noting::Pile},
      {"pile handed out", [&](CaveMap& m) { std::as_const(m).SquarePile(3, 17, 30); },
       Noting::Pile},
      {"pile dropped", [&](CaveMap& m) { m.DropPile(sq); }, Noting::Pile},
      {"pile dropped by index", [&](CaveMap& m) { m.DropPileAt(i); }, Noting::Pile},
      {"reads",
       [&](CaveMap& m) {
         // The const reference selects the reading overloads; the same calls on m are the writes
         // noted in the cases above.
         const CaveMap& read = m;
         EXPECT_EQ(read.SquareFlags(sq) & ~read.FlagBytes()[static_cast<std::size_t>(i)], 0);
         EXPECT_NE(read.ReadPile(sq), nullptr);
         EXPECT_NE(read.ReadPileAt(i), nullptr);
         EXPECT_FALSE(read.HoldsSomething(sq));
         EXPECT_EQ(read.PileColumns(3, 17), 1u << 30);
         // The detail is written through m, yet nothing is noted, because the records cover flags
         // and piles only.
         m.SquareDetail(sq) = sdTrap;
       },
       Noting::Nothing},
  };
  for (const auto& c : cases) {
    CaveMap m;
    EXPECT_TRUE(EveryFlagNoted(m)) << "a new map is noted whole";
    EXPECT_TRUE(EveryPileNoted(m)) << "a new map is noted whole";
    // The pile is made before the records are forgotten, so the drop and read cases find one
    // without its making being counted.
    m.EnsurePile(sq);
    m.ForgetFlagChanges();
    m.ForgetPileChanges();
    c.run(m);
    const int flags = Noted(m.FlagChanges()), piles = Noted(m.PileChanges());
    switch (c.noted) {
      case Noting::Nothing:
        EXPECT_EQ(flags + piles, 0) << c.access;
        break;
      case Noting::FlagBlock:
        EXPECT_TRUE(FlagBlockNoted(m, i)) << c.access;
        EXPECT_EQ(flags, 1) << c.access;
        EXPECT_EQ(piles, 0) << c.access;
        break;
      // FlagBytes gives access to the whole array, so one byte written through it marks every
      // block.
      case Noting::EveryFlag:
        EXPECT_TRUE(EveryFlagNoted(m)) << c.access;
        EXPECT_EQ(piles, 0) << c.access;
        break;
      case Noting::Pile:
        EXPECT_TRUE(PileNoted(m, i)) << c.access;
        EXPECT_EQ(piles, 1) << c.access;
        EXPECT_EQ(flags, 0) << c.access;
        break;
    }
  }
}

}  // namespace
}  // namespace ombrevald
