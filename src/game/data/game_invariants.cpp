// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/game_invariants.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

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

// The map checks run after every change of the map and on every file read, so each first
// looks at the whole map a row at a time, the bits that break it gathered into one word;
// only a map that breaks it is searched square by square for the breach to name. A row
// is read as four words of eight squares; each square's flags stay in a byte of their own,
// so a shift by less than a byte and a mask of each byte's lowest bit ask one flag of
// eight squares at once.

constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
constexpr int kRowWords = 4;  // a whole row

// The first W words of a row: the checks of the squares inside the map read only as
// many as the map's columns fill.
template <int W>
struct Row {
  std::array<std::uint64_t, W> Words{};

  Row operator>>(int bits) const {
    Row out;
    for (int i = 0; i < W; ++i) out.Words[i] = Words[i] >> bits;
    return out;
  }
  // The row from the next square on: each square's byte where the one before it stood.
  Row Next() const {
    Row out;
    for (int i = 0; i < W; ++i)
      out.Words[i] = (Words[i] >> 8) | (i + 1 < W ? Words[i + 1] << 56 : 0);
    return out;
  }
  friend Row operator^(const Row& a, const Row& b) {
    Row out;
    for (int i = 0; i < W; ++i) out.Words[i] = a.Words[i] ^ b.Words[i];
    return out;
  }
  friend Row operator&(const Row& a, const Row& b) {
    Row out;
    for (int i = 0; i < W; ++i) out.Words[i] = a.Words[i] & b.Words[i];
    return out;
  }
  friend Row operator|(const Row& a, const Row& b) {
    Row out;
    for (int i = 0; i < W; ++i) out.Words[i] = a.Words[i] | b.Words[i];
    return out;
  }
  Row operator~() const {
    Row out;
    for (int i = 0; i < W; ++i) out.Words[i] = ~Words[i];
    return out;
  }
  bool Any() const {
    std::uint64_t any = 0;
    for (int i = 0; i < W; ++i) any |= Words[i];
    return any != 0;
  }
};

// Eight bytes from p as one word, the first in its lowest byte.
std::uint64_t Load(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// The squares of one row of one level; the byte past the row's 31 is 0. A whole row's
// last word is read from its last eight bytes, so nothing past the row is read.
template <int W>
Row<W> RowOf(const MapFlags& map, int level, int row) {
  const std::uint8_t* p = map.Flags.data() + level * kLevelCells + row * kMapSide;
  Row<W> out;
  for (int i = 0; i < W; ++i) out.Words[i] = i < 3 ? Load(p + 8 * i) : Load(p + kMapSide - 8) >> 8;
  return out;
}

// Each square's lowest bit for the columns from..to, both included; 0 elsewhere.
template <int W>
Row<W> Columns(int from, int to) {
  Row<W> out;
  for (int c = std::max(from, 0); c <= to && c < std::min(kMapSide, 8 * W); ++c)
    out.Words[c / 8] |= std::uint64_t{1} << (8 * (c % 8));
  return out;
}

template <int W>
Row<W> Repeat(std::uint8_t bits, const Row<W>& columns) {
  Row<W> out;
  for (int i = 0; i < W; ++i) out.Words[i] = columns.Words[i] * bits;
  return out;
}

template <int W>
bool OpeningsHoldIn(const MapFlags& map) {
  const int lastRow = map.LastRow, lastCol = map.LastCol;
  const Row<W> squares = Columns<W>(0, lastCol);
  const Row<W> pairs = Columns<W>(0, lastCol - 1);  // each square with one east of it
  const Row<W> west = Repeat(sfWest, Columns<W>(0, 0));
  const Row<W> east = Repeat(sfEast, Columns<W>(lastCol, lastCol));
  Row<W> broken;
  for (int l = 0; l < kLevels; ++l) {
    Row<W> here = RowOf<W>(map, l, 0);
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
      const Row<W> below = RowOf<W>(map, l, r + 1);
      broken = broken | (((here >> 2) ^ below) & squares);
      here = below;
    }
  }
  return !broken.Any();
}

template <int W>
bool StairsHoldIn(const MapFlags& map) {
  const Row<W> squares = Columns<W>(0, map.LastCol);
  Row<W> broken;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= map.LastRow; ++r) {
      const Row<W> here = RowOf<W>(map, l, r);
      // A chamber, bit 4, with a way up or down, bits 5 and 6.
      broken = broken | ((here >> 4) & ((here >> 5) | (here >> 6)) & squares);
      if (l == kLevels - 1) broken = broken | ((here >> 6) & squares);
      // A way up under no way down.
      if (l > 0) broken = broken | ((here >> 5) & ~(RowOf<W>(map, l - 1, r) >> 6) & squares);
    }
  return !broken.Any();
}

// The words a row of the map's columns fills.
int WordsOf(const MapFlags& map) {
  return std::clamp(map.LastCol / 8 + 1, 1, kRowWords);
}

// check(words) with as many words as a row of the map's columns fills.
template <typename Check>
bool InRowWords(const MapFlags& map, Check check) {
  switch (WordsOf(map)) {
    case 1:
      return check(std::integral_constant<int, 1>{});
    case 2:
      return check(std::integral_constant<int, 2>{});
    case 3:
      return check(std::integral_constant<int, 3>{});
    default:
      return check(std::integral_constant<int, kRowWords>{});
  }
}

bool OpeningsHold(const MapFlags& map) {
  if (map.LastRow < 0 || map.LastCol < 0) return true;
  return InRowWords(map, [&](auto words) { return OpeningsHoldIn<words()>(map); });
}

bool StairsHold(const MapFlags& map) {
  if (map.LastCol < 0) return true;
  return InRowWords(map, [&](auto words) { return StairsHoldIn<words()>(map); });
}

bool OutsideMapHolds(const MapFlags& map) {
  const int lastRow = std::clamp(map.LastRow, -1, kMapSide - 1);
  const Row<kRowWords> beyond = Repeat(0xFF, Columns<kRowWords>(map.LastCol + 1, kMapSide - 1));
  Row<kRowWords> any;
  std::uint8_t below = 0;
  for (int l = 0; l < kLevels; ++l) {
    for (int r = 0; r <= lastRow; ++r) any = any | (RowOf<kRowWords>(map, l, r) & beyond);
    // The rows under the last lie one after the other.
    const std::uint8_t* from = map.Flags.data() + l * kLevelCells + (lastRow + 1) * kMapSide;
    const std::uint8_t* to = map.Flags.data() + (l + 1) * kLevelCells;
    for (; from != to; ++from) below |= *from;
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

namespace {

// Calls found(pile) for each pile of the squares inside the map, level by level, row by
// row, as the map's note of the columns with a pile gives them.
template <typename Found>
void EachPile(const Game& game, int lastRow, int lastCol, Found found) {
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= lastRow; ++r) {
      std::uint32_t columns = game.Map.PileColumns(l, r, lastCol);
      if (columns == 0) continue;
      const int first = CaveMap::Index(l, r, 0);
      for (; columns != 0; columns &= columns - 1)
        found(game.Map.ReadPileAt(first + std::countr_zero(columns)));
    }
}

// Whether a type is one of the Catalogue. Its types stand at the positions of their kinds
// (its reader refuses a file where they do not), so a type is one of it when its kind's
// place holds it; the Catalogue's entries are read in place: a kind below their count
// names one.
class Listed {
 public:
  explicit Listed(const Game& game)
      : types_(game.Catalogue.begin()), count_(game.Catalogue.Count()) {}
  bool operator()(const TCritter* t) const {
    return t && t->Kind < count_ && types_[t->Kind].Object == t;
  }
  bool All(const Pile& pile) const {
    bool all = true;
    for (const auto& e : pile) all = all && (*this)(e.Object);
    return all;
  }

 private:
  decltype(std::declval<const Game&>().Catalogue.begin()) types_;
  int count_;
};

int LastRowOf(const Game& game) {
  return std::min<int>(game.LastRow, kMapSide - 1);
}
int LastColOf(const Game& game) {
  return std::min<int>(game.LastCol, kMapSide - 1);
}

// The first pile entry inside the map that is no Catalogue type, searched square by
// square to name where it lies.
Breach StrangerInPiles(const Game& game, const Listed& listed) {
  const int lastRow = LastRowOf(game), lastCol = LastColOf(game);
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r <= lastRow; ++r)
      for (int c = 0; c <= lastCol; ++c)
        if (const Pile* pile = game.Map.ReadPile(l, r, c))
          for (const auto& e : *pile)
            if (!listed(e.Object))
              return "pile entry \"" + e.Text + "\" on " + SquareText(l, r, c) +
                     " is not a Catalogue type";
  return std::nullopt;
}

Breach PartyTypesBreach(const Game& game, const Listed& listed) {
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

}  // namespace

Breach CatalogueTypesBreach(const Game& game) {
  const Listed listed(game);
  // Every pile within the map's bounds is looked at. Most squares hold no pile: only the
  // squares the map notes with one are read, and only a pile that breaks it is looked for
  // again, square by square, to name where it lies.
  bool sound = true;
  EachPile(game, LastRowOf(game), LastColOf(game),
           [&](const Pile* pile) { sound = listed.All(*pile) && sound; });
  if (!sound) return StrangerInPiles(game, listed);
  return PartyTypesBreach(game, listed);
}

Breach ChangedTypesBreach(const Game& game) {
  const Listed listed(game);
  const int lastRow = LastRowOf(game), lastCol = LastColOf(game);
  bool sound = true;
  const CaveMap::PileRecord& changes = game.Map.PileChanges();
  const CaveMap::PileRecord& piled = game.Map.Piled();
  const CaveMap::PileRecordWords& words = game.Map.PileChangeWords();
  for (std::size_t w = 0; w < words.size(); ++w)
    for (std::uint64_t noted = words[w]; noted != 0; noted &= noted - 1) {
      const std::size_t word = w * 64 + static_cast<std::size_t>(std::countr_zero(noted));
      for (std::uint64_t squares = changes[word] & piled[word]; squares != 0;
           squares &= squares - 1) {
        const int i = static_cast<int>(word) * 64 + std::countr_zero(squares);
        const int row = i % kLevelCells / kMapSide, col = i % kMapSide;
        if (row > lastRow || col > lastCol) continue;
        sound = listed.All(*game.Map.ReadPileAt(i)) && sound;
      }
    }
  if (!sound) return StrangerInPiles(game, listed);
  return PartyTypesBreach(game, listed);
}

}  // namespace ombrevald
