// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/game_invariants.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "support/played_game.h"

namespace ombrevald {
namespace {

using testing::PlayedGame;
using Flags = std::array<std::uint8_t, kMapCells>;

std::uint8_t& At(Flags& flags, int level, int row, int col) {
  return flags[static_cast<std::size_t>(CaveMap::Index(level, row, col))];
}

// The map checks look at a whole map at once before they look square by square: one
// wrong bit on any square, on any level, in any column of a row, must still be found.
// Generated caves of a small, an uneven and the largest size, each broken one bit at a
// time on every square.
TEST(MapInvariants, FindOneWrongBitOnAnySquareOfAnyMap) {
  struct Rule {
    const char* name;
    Breach (*check)(const MapFlags&);
    // Breaks the sound map on the square, or says false where the rule has nothing to break.
    std::function<bool(Flags&, int, int, int, const MapFlags&)> breakIt;
  };
  const Rule rules[] = {
      {"a side opened or closed one way", OpeningsBreach,
       [](Flags& f, int l, int r, int c, const MapFlags& m) {
         if (r > m.LastRow || c > m.LastCol) return false;
         At(f, l, r, c) ^= static_cast<std::uint8_t>(sfNorth << ((r + c + l) % 4));
         return true;
       }},
      {"a way down from the last level", StairsBreach,
       [](Flags& f, int l, int r, int c, const MapFlags& m) {
         if (l != kLevels - 1 || r > m.LastRow || c > m.LastCol) return false;
         At(f, l, r, c) |= sfDown;
         return true;
       }},
      {"a way up under no way down", StairsBreach,
       [](Flags& f, int l, int r, int c, const MapFlags& m) {
         if (l == 0 || r > m.LastRow || c > m.LastCol) return false;
         At(f, l, r, c) = static_cast<std::uint8_t>((At(f, l, r, c) & ~sfChamber) | sfUp);
         At(f, l - 1, r, c) &= static_cast<std::uint8_t>(~sfDown);
         return true;
       }},
      {"a chamber with stairs", StairsBreach,
       [](Flags& f, int l, int r, int c, const MapFlags& m) {
         if (r > m.LastRow || c > m.LastCol) return false;
         At(f, l, r, c) |= sfChamber | (l == 0 ? sfUp : sfDown);
         return true;
       }},
      {"flags outside the map", OutsideMapBreach,
       [](Flags& f, int l, int r, int c, const MapFlags& m) {
         if (r <= m.LastRow && c <= m.LastCol) return false;
         At(f, l, r, c) = static_cast<std::uint8_t>(1 << ((r * 3 + c) % 8));
         return true;
       }},
  };
  const testing::Outing outings[] = {
      {.Height = 5, .Width = 5}, {.Height = 7, .Width = 12}, {.Height = 30, .Width = 30}};
  for (const testing::Outing& outing : outings) {
    PlayedGame game(outing);
    const Flags sound = game.g.Map.FlagBytes();
    const MapFlags soundMap{sound, game.g.LastRow, game.g.LastCol};
    for (const Rule& rule : rules) {
      ASSERT_EQ(rule.check(soundMap), std::nullopt) << rule.name;
      int broken = 0;
      for (int l = 0; l < kLevels; ++l)
        for (int r = 0; r < kMapSide; ++r)
          for (int c = 0; c < kMapSide; ++c) {
            Flags flags = sound;
            if (!rule.breakIt(flags, l, r, c, soundMap)) continue;
            ++broken;
            EXPECT_NE(rule.check(MapFlags{flags, soundMap.LastRow, soundMap.LastCol}), std::nullopt)
                << rule.name << " on " << SquareText(l, r, c) << ", map " << outing.Height << " x "
                << outing.Width;
          }
      EXPECT_GT(broken, 0) << rule.name;
    }
  }
}

// The types are looked at only where the map notes a pile, or, for the changed types,
// only where the map's record notes a pile that may have changed: a stranger put in a
// pile on any square inside a map of any size, by the accesses the rules use, must still
// be found, alone in its row or beside sound piles.
TEST(TypeInvariants, FindAStrangerInAPileOnAnySquareOfAnyMap) {
  static TCritter stranger;  // no type of the Catalogue
  const testing::Outing outings[] = {{.Height = 5, .Width = 5},
                                     {.Height = 7, .Width = 12},
                                     {.Height = 11, .Width = 17},
                                     {.Height = 30, .Width = 30}};
  for (const testing::Outing& outing : outings) {
    PlayedGame game(outing);
    CaveMap& map = game.g.Map;
    ASSERT_EQ(CatalogueTypesBreach(game.g), std::nullopt);
    for (bool besideOthers : {false, true})
      for (int l = 0; l < kLevels; ++l)
        for (int r = 0; r <= game.g.LastRow; ++r)
          for (int c = 0; c <= game.g.LastCol; ++c) {
            const bool had = map.SquarePile(l, r, c) != nullptr;
            const int other = c == 0 ? game.g.LastCol : 0;
            const bool added = besideOthers && !map.SquarePile(l, r, other);
            if (added) map.EnsurePile(l, r, other).Add("Gauntlets", game.Type(35));
            map.ForgetPileChanges();
            Pile& pile = had ? *map.SquarePile(l, r, c) : map.EnsurePile(l, r, c);
            pile.Add("Stranger", &stranger);
            EXPECT_NE(CatalogueTypesBreach(game.g), std::nullopt)
                << "on " << SquareText(l, r, c) << ", map " << outing.Height << " x "
                << outing.Width << (besideOthers ? ", beside a pile" : "");
            EXPECT_NE(ChangedTypesBreach(game.g), std::nullopt)
                << "changed on " << SquareText(l, r, c) << ", map " << outing.Height << " x "
                << outing.Width << (besideOthers ? ", beside a pile" : "");
            if (had)
              pile.Delete(pile.Count() - 1);
            else
              map.DropPile(l, r, c);
            if (added) map.DropPile(l, r, other);
          }
    EXPECT_EQ(CatalogueTypesBreach(game.g), std::nullopt);
    EXPECT_EQ(ChangedTypesBreach(game.g), std::nullopt);
  }
}

}  // namespace
}  // namespace ombrevald
