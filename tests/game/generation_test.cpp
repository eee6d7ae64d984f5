// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/generation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/data/catalogue.h"
#include "game/game.h"
#include "support/game_fixture.h"
#include "support/scripted_random.h"

namespace ombrevald {
namespace {

using testing::GameFixture;
using testing::ScriptedRandom;

// One letter a square, its east opening after it and its south opening below it.
std::string DumpCave(const Game& g) {
  std::ostringstream out;
  const CaveMap& m = g.Map;
  for (int l = 0; l < kLevels; ++l) {
    out << "level " << l + 1 << "\n";
    for (int r = 0; r <= g.LastRow; ++r) {
      std::string cells, south;
      for (int c = 0; c <= g.LastCol; ++c) {
        std::uint8_t f = m.SquareFlags(l, r, c);
        std::uint8_t d = m.SquareDetail(l, r, c);
        // Later tests override earlier ones, so a square shows one letter only: what it holds
        // hides a pit or trapdoor, which hides stairs, which hide the chamber. A corridor with
        // stairs both ways and a trapdoor prints as T.
        char ch = (f & sfChamber) ? 'C' : '.';
        // Both stairs are tested first, since either single test below would match such a square
        // too.
        if ((f & sfUp) && (f & sfDown))
          ch = 'X';
        else if (f & sfUp)
          ch = '^';
        else if (f & sfDown)
          ch = 'v';
        if (d == sdTrap) ch = 'T';
        if (d == sdViperPit) ch = 'V';
        if (m.HoldsSomething(l, r, c)) ch = 'S';
        cells += ch;
        cells += (f & sfEast) ? '-' : ' ';
        south += (f & sfSouth) ? '|' : ' ';
        south += ' ';
      }
      out << cells << "\n" << south << "\n";
    }
  }
  return out.str();
}

Game& NewCave(GameFixture& f, int height, int width, int stairs = 6) {
  Game& g = *f.game;
  // The limits are the last indices, not counts: a height of 5 gives rows 0 to 4. They and the
  // stairs setting must be in place before the cave is generated. Calling this again on the same
  // fixture generates over the former cave.
  g.LastRow = static_cast<std::int16_t>(height - 1);
  g.LastCol = static_cast<std::int16_t>(width - 1);
  g.Prefs.Stairs = stairs;
  GenerateCave(g);
  return g;
}

// What holds for every cave, whatever its seed and size.
void ExpectInvariants(const Game& g, const std::string& where) {
  // A failed ASSERT leaves only this function, not the test that called it, so a caller that loops
  // must look for a fatal failure itself.
  const CaveMap& m = g.Map;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= g.LastRow; ++r)
      for (int c = 0; c <= g.LastCol; ++c) {
        const Square sq = SquareAt(l, r, c);
        std::uint8_t f = m.SquareFlags(sq);
        std::uint8_t d = m.SquareDetail(sq);
        ASSERT_EQ(f & sfExplored, 0) << where << " " << sq;
        // The limit keeps the neighbour inside the cave. Looking only east and south still
        // compares every shared side, once from its west or north square.
        if (c < g.LastCol) {
          ASSERT_EQ(!!(f & sfEast), !!(m.SquareFlags(l, r, c + 1) & sfWest)) << where << " " << sq;
        }
        if (r < g.LastRow) {
          ASSERT_EQ(!!(f & sfSouth), !!(m.SquareFlags(l, r + 1, c) & sfNorth))
              << where << " " << sq;
        }
        if (r == 0) {
          ASSERT_FALSE(f & sfNorth) << where << " " << sq;
        }
        if (c == 0) {
          ASSERT_FALSE(f & sfWest) << where << " " << sq;
        }
        if (r == g.LastRow) {
          ASSERT_FALSE(f & sfSouth) << where << " " << sq;
        }
        if (c == g.LastCol) {
          ASSERT_FALSE(f & sfEast) << where << " " << sq;
        }
        if (f & sfChamber) {
          ASSERT_FALSE(f & (sfUp | sfDown)) << where << " " << sq;
        }
        // The rule runs one way: a way up needs a way down above it, but a way down may end on a
        // square without a way up. The top level is left out because no level lies above it; the
        // entrance there has a way up.
        if (l > 0 && (f & sfUp)) {
          ASSERT_TRUE(m.SquareFlags(l - 1, r, c) & sfDown)
              << where << " way up under nothing " << sq;
        }
        // Nothing lies below the last level, so it has no ways down or trapdoors; it has no viper
        // pits either.
        if (l == kLevels - 1) {
          ASSERT_FALSE(f & sfDown) << where << " " << sq;
          ASSERT_TRUE(d == sdUnaware) << where << " " << sq;
        }
        ASSERT_TRUE(d == sdUnaware || d == sdTrap || d == sdViperPit) << where << " " << sq;
        if (d == sdViperPit) {
          ASSERT_TRUE(f & sfChamber) << where << " " << sq;
        }
        // Compared both ways: a pile anywhere but the lair fails, and so does a lair without one.
        bool lair = sq == g.LairPosition;
        ASSERT_EQ(m.SquarePile(l, r, c) != nullptr, lair) << where << " " << sq;
      }
  // The entrance, open on every inner side, and its shaft of plain chambers.
  const int er = g.EntranceRow, ec = g.EntranceCol;
  // Integer division puts the entrance above the middle when the height is even: 10 rows give
  // LastRow 9 and row 4, while 5 rows give row 2.
  EXPECT_EQ(er, g.LastRow / 2);
  EXPECT_EQ(ec, g.LastCol / 2);
  EXPECT_EQ(g.PartyPosition, SquareAt(0, er, ec));
  std::uint8_t e = m.SquareFlags(0, er, ec);
  // The mask lets through only sides, stairs and the chamber bit, so the equality also proves that
  // the entrance has no way down and is no chamber.
  EXPECT_EQ(e & (sfSides | sfUp | sfDown | sfChamber), sfSides | sfUp) << where;
  EXPECT_EQ(m.SquareDetail(0, er, ec), sdUnaware) << where;
  for (int l = 1; l < kLevels; ++l) {
    std::uint8_t s = m.SquareFlags(l, er, ec);
    EXPECT_TRUE(s & sfChamber) << where << " shaft level " << l;
    EXPECT_FALSE(s & (sfUp | sfDown)) << where << " shaft level " << l;
    // Only a pit is ruled out here; a trapdoor may stay in the shaft, as MakePlainChamber leaves
    // it.
    EXPECT_NE(m.SquareDetail(l, er, ec), sdViperPit) << where << " shaft level " << l;
  }
  // The lair: below the top level, among the nine squares around the entrance.
  const Square& lair = g.LairPosition;
  EXPECT_GE(lair.Level, 1);
  EXPECT_LE(std::abs(lair.Row - er), 1);
  EXPECT_LE(std::abs(lair.Col - ec), 1);
  std::uint8_t lf = m.SquareFlags(lair);
  EXPECT_TRUE(lf & sfChamber);
  EXPECT_FALSE(lf & (sfUp | sfDown));
  const Pile* pile = m.SquarePile(lair);
  // Must stop here on null, since the lines below read through the pointer.
  ASSERT_NE(pile, nullptr);
  ASSERT_EQ(pile->Count(), 1);
  EXPECT_EQ(pile->Strings(0), "Sorcerer");
  EXPECT_EQ(pile->Objects(0), CatalogueAt(g, position::Sorcerer));
}

TEST(GenerateCave, KeepsEveryInvariantOverManySeedsAndSizes) {
  const std::pair<int, int> sizes[] = {{5, 5}, {10, 10}, {7, 12}, {30, 30}, {30, 5}};
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    // The seed picks both size and stairs, so a failing seed alone is enough to rebuild its cave:
    // seed 7 gives 7 x 12 with stairs 8. Stairs run from 1 to 10.
    auto [h, w] = sizes[seed % 5];
    GameFixture f(std::make_unique<SeededRandom>(seed));
    Game& g = NewCave(f, h, w, 1 + static_cast<int>(seed % 10));
    ExpectInvariants(g, "seed " + std::to_string(seed));
    // Without this the loop would go on after a broken cave and report the following seeds as
    // well.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(GenerateCave, StairsTenPutsAWayDownOnEveryCorridorBranchSquare) {
  GameFixture f(std::make_unique<SeededRandom>(7));
  Game& g = NewCave(f, 12, 12, 10);
  const CaveMap& m = g.Map;
  int below = 0, ups = 0;
  for (int r = 0; r <= g.LastRow; ++r)
    for (int c = 0; c <= g.LastCol; ++c) {
      std::uint8_t top = m.SquareFlags(0, r, c);
      // The entrance is a corridor too, but never has a way down, so it is excepted.
      if (!(top & sfChamber) && !(r == g.EntranceRow && c == g.EntranceCol)) {
        EXPECT_TRUE(top & sfDown) << "row " << r << " column " << c;
        EXPECT_TRUE(top & sfUp) << "row " << r << " column " << c;
      }
      if (top & sfDown) {
        ++below;
        // A way down must not land in a chamber, whether or not a way up answers it.
        EXPECT_FALSE(m.SquareFlags(1, r, c) & sfChamber);
        if (m.SquareFlags(1, r, c) & sfUp) ++ups;
      }
    }
  // Enough ways down are needed before the share of ways up means anything. With 60 of them, 31 to
  // 59 ways up would pass.
  ASSERT_GT(below, 40);
  EXPECT_GT(ups, below / 2) << "three in four ways down lead to a way up";
  EXPECT_LT(ups, below);
}

TEST(GenerateCave, AgainLeavesNoPileOfTheFormerCave) {
  GameFixture f(std::make_unique<SeededRandom>(3));
  Game& g = NewCave(f, 10, 10);
  // In the 8 x 8 cave the entrance is at row 3, column 3, so the lair lies in rows and columns 2
  // to 4. Square (1, 1) is inside that cave but can never be the lair, so a pile left there fails
  // the check.
  for (int l = 0; l < kLevels; ++l)
    g.Map.EnsurePile(l, 1, 1).Add("x", CatalogueAt(g, position::Halfling));
  NewCave(f, 8, 8);
  ExpectInvariants(g, "second cave");
}

// An all-chamber 5 x 5 cave but for one corridor with a way down at the north-west corner
// of level 1: checks each draw's range and place in the sequence.
TEST(GenerateCave, DrawsInTheFixedOrder) {
  auto scripted = std::make_unique<ScriptedRandom>();
  // Taken before the pointer moves into the fixture. The generator object itself does not move, so
  // the reference holds as long as the fixture lives.
  ScriptedRandom& rnd = *scripted;
  GameFixture f(std::move(scripted));
  // First pass: sides, kinds and stairs, level by level over all six levels, row by row. Square sq
  // is row sq / 5, column sq % 5, so 6 is (1, 1) and 24 is (4, 4).
  for (int l = 0; l < kLevels; ++l)
    for (int sq = 0; sq < 25; ++sq) {
      rnd.Expect(4, sq == 0 && l == 0 ? 2 : 0);  // the corner closes its south side
      if (l == 0 && sq == 0) {
        rnd.Expect(6, 2);  // a corridor
        rnd.Expect(4, 3);  // and closes its east side too
        rnd.Expect(5, 0);  // Stairs 6: odds of 5; a way down
        rnd.Expect(5, 1);  // no way out
      } else {
        rnd.Expect(6, 1);  // a chamber
      }
      // This square has just drawn a chamber, yet the way down above it turns it into a corridor,
      // and one more draw settles its way up.
      if (l == 1 && sq == 0) rnd.Expect(4, 1);  // below the way down: a way up
    }
  // Second pass, begun only when every level has its squares; the last level draws nothing here.
  for (int l = 0; l < kLevels - 1; ++l)
    for (int sq = 0; sq < 25; ++sq) {
      // The two corridors skip the pit draw but not the trapdoor draw. The entrance square, 12 on
      // the top level, still draws for a pit, although it ends without the chamber flag.
      bool corridor = sq == 0 && (l == 0 || l == 1);
      if (!corridor) rnd.Expect(12, l == 2 && sq == 6 ? 0 : 1);  // a viper pit at (2, 1, 1)
      rnd.Expect(25, l == 0 && sq == 24 ? 0 : 1);                // a trapdoor at (0, 4, 4)
    }
  rnd.Expect(10, 9);  // the lair on level 6
  // The column is drawn before the row, each as an offset from one before the entrance at 2: 2 - 1
  // + 0 is column 1 and 2 - 1 + 2 is row 3.
  rnd.Expect(3, 0);   // column 1
  rnd.Expect(3, 2);   // row 3

  Game& g = NewCave(f, 5, 5);
  // Draws left over would mean the generator asked for fewer than the script holds.
  EXPECT_EQ(rnd.Remaining(), 0);
  EXPECT_EQ(rnd.RandomizeCalls(), 1);
  const CaveMap& m = g.Map;
  // North and west lie on the cave's edge and the two draws closed south and east, so only the way
  // down is left.
  EXPECT_EQ(m.SquareFlags(0, 0, 0), sfDown);
  EXPECT_EQ(m.SquareFlags(0, 0, 1) & sfWest, 0);
  EXPECT_EQ(m.SquareFlags(1, 0, 0), sfEast | sfSouth | sfUp) << "a corridor under the way down";
  EXPECT_EQ(m.SquareDetail(2, 1, 1), sdViperPit);
  EXPECT_EQ(m.SquareDetail(0, 4, 4), sdTrap);
  EXPECT_EQ(g.LairPosition, (Square{5, 3, 1}));
  EXPECT_EQ(m.SquareFlags(0, 2, 2), sfSides | sfUp) << "the entrance";
  ExpectInvariants(g, "scripted");
}

TEST(GenerateCave, MatchesTheRecordedCaveOfAFixedSeed) {
  GameFixture f(std::make_unique<SeededRandom>(20261222));
  Game& g = NewCave(f, 8, 11);
  const std::string dump = DumpCave(g);
  const std::string path = std::string(OMBREVALD_FIXTURES) + "/cave_seed_20261222.txt";
  std::ifstream in(path);
  ASSERT_TRUE(in) << "missing fixture " << path << "; this cave is:\n" << dump;
  std::stringstream expected;
  // The comparison is of text, so a change to the letters or layout in DumpCave breaks it as
  // surely as a change to the cave.
  expected << in.rdbuf();
  EXPECT_EQ(dump, expected.str()) << "the order or effect of the draws has changed";
}

// FNV-1a, folded over each value it is given.
struct Fingerprint {
  std::uint64_t value = 14695981039346656037ull;
  void Add(std::uint64_t v) {
    // Each value goes in whole, not byte by byte, and the product wraps at 64 bits. The result
    // depends on order, so the same values in another order give another print.
    value ^= v;
    value *= 1099511628211ull;
  }
};

// The seeded generator, folding every draw's range and result into a fingerprint.
class FingerprintingRandom : public SeededRandom {
 public:
  using SeededRandom::SeededRandom;
  int Random(int n) override {
    const int r = SeededRandom::Random(n);
    // The range fills the upper 32 bits and the result the lower: a 2 drawn from 6 is folded in as
    // 0x600000002. A changed range therefore shows even when the result stays the same.
    draws.Add(static_cast<std::uint64_t>(n) << 32 | static_cast<std::uint32_t>(r));
    ++count;
    return r;
  }
  Fingerprint draws;
  int count = 0;
};

// Whole caves of several sizes and stairs settings, each pinned by its draws and by every
// byte of its map as the generator first made them: a faster generator must make them
// all again, draw for draw.
TEST(GenerateCave, MakesTheRecordedCavesOfSeveralSizesAndStairs) {
  struct Case {
    std::uint32_t seed;
    int height, width, stairs;
    int draws;
    std::uint64_t drawPrint, mapPrint;
  };
  const Case cases[] = {
      {1, 5, 5, 1, 661, 0xf8127e289f76b766ull, 0xd569cf26e899182dull},
      {2, 30, 30, 6, 24433, 0xb0546a3010b52bebull, 0x2923ac3ac24c68c9ull},
      {3, 31, 31, 10, 27922, 0xbcf8842e3b988059ull, 0x0aef8a28da2b1e9dull},
      {4, 7, 12, 3, 2244, 0xc5cb327f9402300dull, 0x0b5d46dba3026370ull},
      {5, 30, 5, 8, 4121, 0xef391a3e482f406aull, 0xd4fb9fa3595c0667ull},
      {11, 30, 30, 6, 24392, 0x86f9aa50eda4d8c1ull, 0x83338fd75d97039dull},
      {77, 12, 31, 9, 10288, 0x66eefd1d48a1d2c1ull, 0x5239afd1a74f8485ull},
  };
  for (const Case& c : cases) {
    auto random = std::make_unique<FingerprintingRandom>(c.seed);
    FingerprintingRandom& rnd = *random;
    GameFixture f(std::move(random));
    Game& g = NewCave(f, c.height, c.width, c.stairs);
    Fingerprint map;
    // These are the bytes of the whole array, squares outside the cave included. Flags, details
    // and lair must keep this order, or every recorded print changes.
    for (std::uint8_t b : g.Map.FlagBytes()) map.Add(b);
    for (std::uint8_t b : g.Map.DetailBytes()) map.Add(b);
    for (int v : {g.LairPosition.Level, g.LairPosition.Row, g.LairPosition.Col})
      map.Add(static_cast<std::uint64_t>(v));
    const std::string where = "seed " + std::to_string(c.seed) + ", " + std::to_string(c.height) +
                              " x " + std::to_string(c.width) + ", stairs " +
                              std::to_string(c.stairs);
    EXPECT_EQ(rnd.count, c.draws) << where;
    EXPECT_EQ(rnd.draws.value, c.drawPrint) << where;
    EXPECT_EQ(map.value, c.mapPrint) << where;
    ExpectInvariants(g, where);
  }
}

TEST(MapOperations, ExitCountAndPlainChamberAndOpenAllSides) {
  GameFixture f;
  Game& g = *f.game;
  g.LastRow = 4;
  g.LastCol = 4;
  CaveMap& m = g.Map;
  m.SquareFlags(1, 0, 0) = sfEast | sfUp | sfDown | sfExplored | sfChamber;
  // East, up and down count as exits; the explored and chamber bits do not.
  EXPECT_EQ(ExitCount(g, {1, 0, 0}), 3);
  m.SquareFlags(0, 0, 0) = sfDown;
  m.SquareFlags(2, 0, 0) = sfUp;
  m.SquareDetail(1, 0, 0) = sdViperPit;
  // Removing stairs must also remove their other halves on the levels above and below, or a way
  // would lead to nothing. Side openings and the explored bit stay, and the pit goes.
  MakePlainChamber(g, {1, 0, 0});
  EXPECT_EQ(m.SquareFlags(1, 0, 0), sfEast | sfExplored | sfChamber);
  EXPECT_EQ(m.SquareFlags(0, 0, 0), 0);
  EXPECT_EQ(m.SquareFlags(2, 0, 0), 0);
  EXPECT_EQ(m.SquareDetail(1, 0, 0), sdUnaware);
  m.SquareDetail(1, 0, 0) = sdTrap;
  MakePlainChamber(g, {1, 0, 0});
  EXPECT_EQ(m.SquareDetail(1, 0, 0), sdTrap) << "a trapdoor stays";

  // Each opening is made from both squares, so the two neighbours gain the facing side. North and
  // east stay shut on the cave's edge.
  OpenAllSides(g, {3, 0, 4});  // a corner: south and west only
  EXPECT_EQ(m.SquareFlags(3, 0, 4), sfSouth | sfWest);
  EXPECT_EQ(m.SquareFlags(3, 1, 4), sfNorth);
  EXPECT_EQ(m.SquareFlags(3, 0, 3), sfEast);
}

TEST(CaveMap, ABadIndexThrowsNamingIt) {
  CaveMap m;
  const std::tuple<int, int, int, const char*> bad[] = {
      {6, 0, 0, "level 6"}, {-1, 0, 0, "level -1"}, {0, 31, 0, "row 31"}, {0, 0, -2, "column -2"}};
  // Any logic_error will do, provided its message names the bad index; each case has just one
  // index out of range.
  auto expectRefused = [](const char* name, auto access) {
    try {
      access();
      ADD_FAILURE() << name << " accepted";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  };
  for (auto [l, r, c, name] : bad) {
    expectRefused(name, [&] { m.SquareFlags(l, r, c); });
    expectRefused(name, [&] { m.SquareFlags(SquareAt(l, r, c)); });
    EXPECT_FALSE(CaveMap::Holds(SquareAt(l, r, c))) << name;
  }
  // A square off the map is still a square; indices no 16-bit field holds are refused.
  EXPECT_EQ(SquareAt(1, -1, 31), (Square{1, -1, 31}));
  expectRefused("row 40000", [] { SquareAt(0, 40000, 0); });
  // Cut to 16 bits, -65536 would become 0, a valid column, so the range must be checked before the
  // value is narrowed.
  expectRefused("column -65536", [] { SquareAt(0, 0, -65536); });
  EXPECT_NO_THROW(m.SquareDetail(5, 30, 30));
  EXPECT_TRUE(CaveMap::Holds(Square{5, 30, 30}));
  EXPECT_TRUE(CaveMap::Holds(Square{0, 0, 0}));
  // A level takes 31 x 31 = 961 places and a row 31, so level 1, row 2, column 3 is place 1026.
  // Six levels make the 5766 bytes below.
  EXPECT_EQ(CaveMap::Index(1, 2, 3), 961 + 62 + 3);
  EXPECT_EQ(m.FlagBytes().size(), 5766u);
}

}  // namespace
}  // namespace ombrevald
