// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/saved_game.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "game/base/convert.h"
#include "game/cave/expedition.h"
#include "game/cave/journal.h"
#include "game/cave/life_cycle.h"
#include "game/data/catalogue.h"
#include "game/data/game_invariants.h"
#include "game/data/party.h"
#include "game/game.h"

namespace ombrevald {

namespace {

constexpr std::uint8_t kSignature[] = {4, 'O', 'V', '1', '0'};
constexpr int kSmallestLast = 4;  // maps of 5 to 30 squares a side
constexpr int kLargestLast = 29;
constexpr std::size_t kNameField = 1 + kSavedNameBytes;
// Where LastRow and the flags stand in a file.
constexpr std::size_t kLastRowOffset = std::size(kSignature) + 2 * 2;
constexpr std::size_t kFlagsOffset = kLastRowOffset + 2 * 2 + 1 + 2;
constexpr std::size_t kDetailOffset = kFlagsOffset + kMapCells;
// No pile and no party of a game comes near this many entries; longer lists would only
// make every rule that walks or sorts them crawl.
constexpr std::size_t kMaxEntries = 1000;

// Visits every square of a map of this size in the order of the pile records.
template <typename Visit>
void ForEachSquare(int lastRow, int lastCol, Visit visit) {
  for (int level = 0; level < kLevels; ++level)
    for (int row = 0; row <= lastRow; ++row)
      for (int col = 0; col <= lastCol; ++col) visit(level, row, col);
}

// The squares of a row of a map whose last column is lastCol, for loops that read the map
// a row at a time; a column beyond the map's is refused as the map's accessors refuse it.
std::size_t RowWidth(int lastCol) {
  if (lastCol >= kMapSide) CaveMap::Index(0, 0, lastCol);
  return static_cast<std::size_t>(std::max(lastCol + 1, 0));
}

// Writes the bytes of a file into room reserved beforehand for as many as it will most
// likely take, and reserves more only when they run past it. Nothing is written twice: the
// bytes copied in whole are never cleared first.
class Writer {
 public:
  explicit Writer(std::size_t room) { out_.reserve(room); }
  void Byte(std::uint8_t b) { out_.push_back(b); }
  void Int16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    Byte(static_cast<std::uint8_t>(u & 0xFF));
    Byte(static_cast<std::uint8_t>(u >> 8));
  }
  void Bytes(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  // The kinds and the mark that ends them.
  void Kinds(const std::vector<std::uint8_t>& kinds) {
    Bytes(kinds);
    Byte(kPileMark);
  }
  // Room for n bytes, zeros until written, to be written from the pointer returned and
  // handed back to Wrote before anything else is written.
  std::uint8_t* Room(std::size_t n) {
    const std::size_t used = out_.size();
    if (out_.capacity() - used < n) out_.reserve(std::max(2 * out_.capacity(), used + n));
    out_.resize(used + n);
    return out_.data() + used;
  }
  void Wrote(std::uint8_t* end) { out_.resize(static_cast<std::size_t>(end - out_.data())); }
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// A fault in a file: what did not check out.
struct Damage {
  std::string why;
};

// Apart from the checks, so that they stay a compare and a branch where they stand.
[[noreturn, gnu::noinline, gnu::cold]] void Refuse(const char* why) {
  throw Damage{why};
}

void Require(bool ok, const char* why) {
  if (!ok) [[unlikely]]
    Refuse(why);
}

// A file holds the game as the game keeps it after every action.
void Require(const Breach& breach) {
  if (breach) throw Damage{*breach};
}

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::span<const std::uint8_t> Bytes(std::size_t n, const char* what) {
    if (bytes_.size() - pos_ < n) [[unlikely]]
      EndsInside(what);
    auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  std::uint8_t Byte(const char* what) { return Bytes(1, what)[0]; }
  // Reads the 0 bytes from here on, up to most of them; returns how many there were.
  std::size_t Zeros(std::size_t most) {
    const std::size_t start = pos_;
    const std::size_t end = pos_ + std::min(most, bytes_.size() - pos_);
    std::uint64_t word = 0;
    while (end - pos_ >= sizeof word) {
      std::memcpy(&word, bytes_.data() + pos_, sizeof word);
      if (word != 0) {
        // The first byte that is not 0 lies in this word: its zero bits before it tell where.
        const int zeros = std::endian::native == std::endian::little ? std::countr_zero(word)
                                                                     : std::countl_zero(word);
        pos_ += static_cast<std::size_t>(zeros / 8);
        return pos_ - start;
      }
      pos_ += sizeof word;
    }
    while (pos_ != end && bytes_[pos_] == 0) ++pos_;
    return pos_ - start;
  }
  std::int16_t Int16(const char* what) {
    auto b = Bytes(2, what);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
  }
  Square At(const char* what) {
    Square sq;
    sq.Level = Int16(what);
    sq.Row = Int16(what);
    sq.Col = Int16(what);
    return sq;
  }
  // Kind bytes up to the mark that ends them, each a catalogue position; the mark is read
  // but not among them.
  std::span<const std::uint8_t> Positions(int catalogueCount, const char* what) {
    const std::size_t start = pos_;
    std::size_t count = 0;
    for (std::uint8_t k = Byte(what); k != kPileMark; k = Byte(what)) {
      Require(k < catalogueCount, "a kind names no catalogue entry");
      Require(++count <= kMaxEntries, "a list holds more entries than any game");
    }
    return bytes_.subspan(start, count);
  }

 private:
  [[noreturn, gnu::noinline, gnu::cold]] static void EndsInside(const char* what) {
    throw Damage{std::string("the file ends inside ") + what};
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

template <typename Values>
bool Inside(const Values& s, int row, int col) {
  return row >= 0 && row <= s.LastRow && col >= 0 && col <= s.LastCol;
}

// Whether a map's flags differ from those of a map of the same size known to hold only in
// the explored marks of squares inside it, which the checks of the openings, the stairs
// and the squares outside the map never read: the map holds as that one does.
bool OnlyExploredMarksDiffer(std::span<const std::uint8_t, kMapCells> flags,
                             const std::uint8_t* sound, int lastRow, int lastCol) {
  if (std::memcmp(flags.data(), sound, kMapCells) == 0) return true;
  // Sixty-four squares at a time, as eight words, pass where none differs.
  constexpr std::size_t kBlock = 64;
  for (std::size_t block = 0; block < kMapCells; block += kBlock) {
    const std::size_t end = std::min<std::size_t>(block + kBlock, kMapCells);
    if (end - block == kBlock) {
      std::uint64_t differ = 0;
      for (std::size_t w = block; w < end; w += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, flags.data() + w, 8);
        std::memcpy(&b, sound + w, 8);
        differ |= a ^ b;
      }
      if (differ == 0) continue;
    }
    for (std::size_t i = block; i < end; ++i) {
      const auto changed = static_cast<std::uint8_t>(flags[i] ^ sound[i]);
      const auto row = static_cast<int>(i % kLevelCells / kMapSide);
      const auto col = static_cast<int>(i % kMapSide);
      if (changed != 0 && (changed != sfExplored || row > lastRow || col > lastCol)) return false;
    }
  }
  return true;
}

// The values the rules work with must be ones they can hold, and the game as the game
// keeps it: a trapdoor under the deepest level, or a way back through a side off the map,
// would take the party off the cave. soundFlags, soundDetails: the flags and details of a
// map of this size known to hold, or nullptr.
template <typename Values>
void CheckValues(const Values& s, std::span<const std::uint8_t, kMapCells> flags,
                 std::span<const std::uint8_t, kMapCells> details, const std::uint8_t* soundFlags,
                 const std::uint8_t* soundDetails) {
  Require(s.LastRow >= kSmallestLast && s.LastRow <= kLargestLast, "LastRow is outside 4..29");
  Require(s.LastCol >= kSmallestLast && s.LastCol <= kLargestLast, "LastCol is outside 4..29");
  Require(MoraleBreach(s.Morale, s.StartMorale));
  Require(s.StatueWoken <= 1, "StatueWoken is neither 0 nor 1");
  // LastRow and LastCol are known to lie inside the arrays by now.
  const MapFlags map{flags, s.LastRow, s.LastCol};
  if (!soundFlags || !OnlyExploredMarksDiffer(flags, soundFlags, s.LastRow, s.LastCol))
    for (auto breach : {OpeningsBreach, StairsBreach, OutsideMapBreach}) Require(breach(map));
  const Square& p = s.PartyPosition;
  Require(PartyPositionBreach(map, p));
  Require(WayOnBreach(map, p));
  const Square& lair = s.LairPosition;
  // A slain Sorcerer's lair has level -1.
  Require(lair.Level >= -1 && lair.Level < kLevels && Inside(s, lair.Row, lair.Col),
          "the lair lies outside the map");
  Require(Inside(s, s.EntranceRow, s.EntranceCol), "the entrance lies outside the map");
  int backRow = p.Row, backCol = p.Col;
  switch (s.ArrivalSide) {
    case 0:
      break;
    case sfNorth:
      --backRow;
      break;
    case sfEast:
      ++backCol;
      break;
    case sfSouth:
      ++backRow;
      break;
    case sfWest:
      --backCol;
      break;
    default:
      Require(false, "ArrivalSide is not a side");
  }
  Require(Inside(s, backRow, backCol), "the party came in from off the map");
  // Any byte is an attitude the rules can reach: each greeting and each gift to a Troll
  // raises it by one, up to 255.
  // A trap and a sprung trap are the two codes from sdTrap on: one compare finds either.
  static_assert(sdSprungTrap == sdTrap + 1);
  const auto deepestAt = static_cast<std::size_t>(CaveMap::Index(kLevels - 1, 0, 0));
  const std::uint8_t* deepest = &details[deepestAt];
  if (soundDetails && std::memcmp(deepest, soundDetails + deepestAt, kLevelCells) == 0) return;
  unsigned trapdoor = 0;
  for (int row = 0; row <= s.LastRow; ++row) {
    const std::uint8_t* detail = deepest + row * kMapSide;
    for (int col = 0; col <= s.LastCol; ++col)
      trapdoor |= static_cast<std::uint8_t>(detail[col] - sdTrap) < 2 ? 1u : 0u;
  }
  Require(!trapdoor, "a trapdoor opens under the deepest level");
}

// The game-wide values bear the same names in the game and in a saved game.
template <typename From, typename To>
void CopyValues(const From& from, To& to) {
  to.Morale = from.Morale;
  to.StartMorale = from.StartMorale;
  to.LastRow = from.LastRow;
  to.LastCol = from.LastCol;
  to.StatueWoken = from.StatueWoken;
  to.ScoreBonus = from.ScoreBonus;
  to.PartyPosition = from.PartyPosition;
  to.ArrivalSide = from.ArrivalSide;
  to.LairPosition = from.LairPosition;
  to.EntranceCol = from.EntranceCol;
  to.EntranceRow = from.EntranceRow;
}

// Reads and checks one member record into out, when there is one; returns how many
// objects the member carries.
std::size_t ReadMember(Reader& in, const StringList<TCritter>& catalogue, SavedMember* out) {
  auto name = in.Bytes(kNameField, "a member's name");
  Require(name[0] <= kSavedNameBytes, "a name is longer than 15 bytes");
  const std::string_view text(reinterpret_cast<const char*>(name.data() + 1), name[0]);
  Require(IsUtf8(text), "a name is not UTF-8 text");
  // The game names every member, after its type when nothing else.
  Require(!text.empty(), "a member has no name");
  const std::uint8_t kind = in.Byte("a member's kind");
  // A member is a creature: an object in the party would stand in a fight's columns and
  // fight no one.
  const TCritter* type = nullptr;
  for (const auto& e : catalogue)
    if (!type && e.Object->Kind == kind) type = e.Object;
  Require(type != nullptr, "a member's kind names no catalogue type");
  Require(FitsMember(*type), "a member's kind names an object, not a creature");
  const std::int16_t loyalty = in.Int16("a member's loyalty");
  const auto carried = in.Positions(catalogue.Count(), "a member's objects");
  for (std::uint8_t k : carried)
    Require(FitsCarried(*catalogue.Objects(k)), "a member carries a creature");
  // Weights are summed in 16 bits.
  int load = 0;
  for (std::uint8_t k : carried) load += catalogue.Objects(k)->Capacity;
  Require(load >= INT16_MIN && load <= INT16_MAX, "a member carries more than the game can weigh");
  if (out) {
    out->Name.assign(text);
    out->Kind = kind;
    out->Loyalty = loyalty;
    out->Carried.assign(carried.begin(), carried.end());
  }
  return carried.size();
}

// Reads and checks a whole file whose signature is known to be right, part by part in the
// order of the file, and puts each part in saved, when there is one, as it checks out.
// Throws Damage. tailOfSound, when given, says whether all after the header was sound's.
SavedHeader ReadFile(std::span<const std::uint8_t> bytes, const StringList<TCritter>& catalogue,
                     SavedGame* saved, std::span<const std::uint8_t> sound = {},
                     bool* tailOfSound = nullptr) {
  Require(bytes.size() <= kMaxSavedGameBytes, "the file is larger than any saved game");
  Reader in(bytes.subspan(std::size(kSignature)));
  SavedHeader h;
  h.Morale = in.Int16("the header");
  h.StartMorale = in.Int16("the header");
  h.LastRow = in.Int16("the header");
  h.LastCol = in.Int16("the header");
  h.StatueWoken = in.Byte("the header");
  h.ScoreBonus = in.Int16("the header");
  const auto flags = in.Bytes(kMapCells, "the map's flags").first<kMapCells>();
  const auto detail = in.Bytes(kMapCells, "the map's details").first<kMapCells>();
  h.PartyPosition = in.At("the header");
  h.ArrivalSide = in.Byte("the header");
  h.LairPosition = in.At("the header");
  h.EntranceCol = in.Int16("the header");
  h.EntranceRow = in.Int16("the header");
  // A sound file's map serves for one of the same size.
  const std::uint8_t* soundFlags = nullptr;
  const std::uint8_t* soundDetails = nullptr;
  if (sound.size() >= kSoundBytes) {
    Reader before(sound.subspan(kLastRowOffset));
    if (before.Int16("") == h.LastRow && before.Int16("") == h.LastCol) {
      soundFlags = sound.data() + kFlagsOffset;
      soundDetails = sound.data() + kDetailOffset;
    }
  }
  CheckValues(h, flags, detail, soundFlags, soundDetails);
  // Piles and members the same as a sound file's of a map of the same size check out.
  if (!saved && soundFlags && sound.size() == bytes.size() &&
      std::equal(bytes.begin() + kSavedHeaderBytes, bytes.end(),
                 sound.begin() + kSavedHeaderBytes)) {
    if (tailOfSound) *tailOfSound = true;
    return h;
  }
  if (saved) {
    static_cast<SavedHeader&>(*saved) = h;
    std::copy(flags.begin(), flags.end(), saved->Flags.begin());
    std::copy(detail.begin(), detail.end(), saved->Detail.begin());
  }

  const std::size_t squares = static_cast<std::size_t>(kLevels * (h.LastRow + 1) * (h.LastCol + 1));
  if (saved) saved->Piles.reserve(squares);
  for (std::size_t square = 0; square < squares;) {
    // The squares without a pile, most of a map, are read a run at a time.
    if (const std::size_t none = in.Zeros(squares - square)) {
      if (saved) saved->Piles.resize(saved->Piles.size() + none);
      square += none;
      continue;
    }
    const std::uint8_t mark = in.Byte("the piles");
    Require(mark == kPileMark, "a pile record starts with neither 0 nor 255");
    const auto kinds = in.Positions(catalogue.Count(), "a pile");
    if (saved) saved->Piles.emplace_back(std::vector<std::uint8_t>(kinds.begin(), kinds.end()));
    ++square;
  }

  // A game in progress always has a party.
  Require(!in.AtEnd(), "the file holds no member");
  // Members and what they carry are counted together when the party is searched.
  std::size_t partyEntries = 0;
  do {
    partyEntries += 1 + ReadMember(in, catalogue, saved ? &saved->Members.emplace_back() : nullptr);
    Require(partyEntries <= kMaxEntries, "the party holds more entries than any game");
  } while (!in.AtEnd());
  return h;
}

bool RightSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= std::size(kSignature) &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

constexpr const char* kWrongSignature = "the signature is not that of a saved game";

}  // namespace

SavedGame CaptureSavedGame(const Game& game) {
  // The game keeps its expedition at every meeting and change of level: the map's arrays
  // are copied in as the saved game is made, never cleared first.
  SavedGame s{SavedHeader{}, game.Map.FlagBytes(), game.Map.DetailBytes(), {}, {}};
  CopyValues(game, s);
  // Every square without a pile at first; the rows that may hold one are then read, as the
  // map keeps them.
  const int lastCol = game.LastCol;
  const std::size_t width = RowWidth(lastCol);
  s.Piles.resize(static_cast<std::size_t>(kLevels * std::max(game.LastRow + 1, 0)) * width);
  auto square = s.Piles.begin();
  for (int level = 0; level < kLevels; ++level)
    for (int row = 0; row <= game.LastRow; ++row, square += static_cast<std::ptrdiff_t>(width)) {
      const int first = CaveMap::Index(level, row, 0);
      for (std::uint32_t columns = game.Map.PileColumns(level, row, lastCol); columns != 0;
           columns &= columns - 1) {
        const int col = std::countr_zero(columns);
        const Pile& pile = *game.Map.ReadPileAt(first + col);
        std::vector<std::uint8_t>& kinds = square[col].emplace();
        kinds.reserve(static_cast<std::size_t>(pile.Count()));
        for (const auto& e : pile) kinds.push_back(e.Object->Kind);
      }
    }
  for (const auto& e : game.Party) {
    SavedMember m;
    m.Name = CutToBytes(e.Text, kSavedNameBytes);
    m.Kind = e.Object->Critter->Kind;
    m.Loyalty = e.Object->Loyalty;
    for (const auto& item : e.Object->Items) m.Carried.push_back(item.Object->Kind);
    s.Members.push_back(std::move(m));
  }
  return s;
}

namespace {

// A saved game's own parts, and the running game's read as a saved game holds them.
std::span<const std::uint8_t> FlagsOf(const SavedGame& s) {
  return s.Flags;
}
std::span<const std::uint8_t> FlagsOf(const Game& game) {
  return game.Map.FlagBytes();
}
std::span<const std::uint8_t> DetailOf(const SavedGame& s) {
  return s.Detail;
}
std::span<const std::uint8_t> DetailOf(const Game& game) {
  return game.Map.DetailBytes();
}

template <typename Out>
void WritePiles(Out& out, const SavedGame& s) {
  for (const auto& pile : s.Piles) {
    if (!pile) {
      out.Byte(kNoPileMark);
      continue;
    }
    out.Byte(kPileMark);
    out.Kinds(*pile);
  }
}

void WritePiles(Writer& out, const Game& game) {
  // The squares are read a row at a time, as the map keeps them.
  const int lastCol = game.LastCol;
  const std::size_t width = RowWidth(lastCol);
  const auto rows = static_cast<std::size_t>(std::max(game.LastRow + 1, 0));
  static_assert(kNoPileMark == 0);
  for (int level = 0; level < kLevels; ++level) {
    // Each record is written from a pointer of its own, which no byte written can move: a
    // byte for each square of the level, zeros, the mark of no pile, until written, and
    // some room to spare for the records of piles; a pile that finds too little left makes
    // room for its own record, the rest of the level and some to spare. A row without a
    // pile, most rows, is passed over.
    constexpr std::size_t kSpare = 64;
    std::size_t left = rows * width;  // the squares of the level not yet written
    std::uint8_t* at = out.Room(left + kSpare);
    std::uint8_t* end = at + left + kSpare;
    for (int row = 0; row <= game.LastRow; ++row) {
      const int first = CaveMap::Index(level, row, 0);
      std::size_t col = 0;  // the first square of the row not yet passed
      for (std::uint32_t columns = game.Map.PileColumns(level, row, lastCol); columns != 0;
           columns &= columns - 1) {
        const auto c = static_cast<std::size_t>(std::countr_zero(columns));
        at += c - col;
        left -= c - col;
        const Pile& pile = *game.Map.ReadPileAt(first + static_cast<int>(c));
        const std::size_t record = 2 + static_cast<std::size_t>(pile.Count());
        if (static_cast<std::size_t>(end - at) < left - 1 + record) {
          out.Wrote(at);
          at = out.Room(left - 1 + record + kSpare);
          end = at + left - 1 + record + kSpare;
        }
        *at++ = kPileMark;
        for (const auto& e : pile) *at++ = e.Object->Kind;
        *at++ = kPileMark;
        --left;
        col = c + 1;
      }
      at += width - col;
      left -= width - col;
    }
    out.Wrote(at);
  }
}

template <typename Out>
void WriteName(Out& out, const std::string& text) {
  // The bytes after the name's last one carry no meaning; they are written as zeros.
  std::array<std::uint8_t, kNameField> name{};
  const std::string cut = CutToBytes(text, kSavedNameBytes);
  name[0] = static_cast<std::uint8_t>(cut.size());
  for (std::size_t i = 0; i < cut.size(); ++i) name[i + 1] = static_cast<std::uint8_t>(cut[i]);
  out.Bytes(name);
}

template <typename Out>
void WriteMembers(Out& out, const SavedGame& s) {
  for (const SavedMember& m : s.Members) {
    WriteName(out, m.Name);
    out.Byte(m.Kind);
    out.Int16(m.Loyalty);
    out.Kinds(m.Carried);
  }
}

template <typename Out>
void WriteMembers(Out& out, const Game& game) {
  for (const auto& e : game.Party) {
    WriteName(out, e.Text);
    out.Byte(e.Object->Critter->Kind);
    out.Int16(e.Object->Loyalty);
    for (const auto& item : e.Object->Items) out.Byte(item.Object->Kind);
    out.Byte(kPileMark);
  }
}

// The whole file, from a saved game or straight from the running game: the game-wide
// values bear the same names in both.
// The values of fixed size either side of the map's arrays, written into room made for
// them beforehand, low byte first.
class FixedWriter {
 public:
  explicit FixedWriter(std::uint8_t* at) : at_(at) {}
  void Byte(std::uint8_t b) { *at_++ = b; }
  void Int16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    Byte(static_cast<std::uint8_t>(u & 0xFF));
    Byte(static_cast<std::uint8_t>(u >> 8));
  }
  void At(const Square& sq) {
    Int16(sq.Level);
    Int16(sq.Row);
    Int16(sq.Col);
  }
  void Bytes(std::span<const std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), at_);
    at_ += bytes.size();
  }

 private:
  std::uint8_t* at_;
};

// The values before the map's flags and after its details.
constexpr std::size_t kAfterDetailBytes = 6 + 1 + 6 + 2 + 2;
static_assert(kFlagsOffset + 2 * kMapCells + kAfterDetailBytes == kSavedHeaderBytes);

template <typename Out, typename Source>
void WriteFile(Out& out, const Source& s) {
  FixedWriter before(out.Room(kFlagsOffset));
  before.Bytes(kSignature);
  before.Int16(s.Morale);
  before.Int16(s.StartMorale);
  before.Int16(s.LastRow);
  before.Int16(s.LastCol);
  before.Byte(s.StatueWoken);
  before.Int16(s.ScoreBonus);
  out.Bytes(FlagsOf(s));
  out.Bytes(DetailOf(s));
  FixedWriter after(out.Room(kAfterDetailBytes));
  after.At(s.PartyPosition);
  after.Byte(s.ArrivalSide);
  after.At(s.LairPosition);
  after.Int16(s.EntranceCol);
  after.Int16(s.EntranceRow);
  WritePiles(out, s);
  WriteMembers(out, s);
}

template <typename Source>
std::vector<std::uint8_t> Encode(const Source& s) {
  // Room for the header, a pile record per square, and a few things lying about and
  // carried; a file that takes more grows.
  const std::size_t squares =
      static_cast<std::size_t>(kLevels * std::max(s.LastRow + 1, 0) * std::max(s.LastCol + 1, 0));
  Writer out(kSavedHeaderBytes + 2 * squares + 256);
  WriteFile(out, s);
  return out.Take();
}

}  // namespace

std::vector<std::uint8_t> EncodeSavedGame(const SavedGame& saved) {
  return Encode(saved);
}

std::vector<std::uint8_t> EncodeSavedGame(const Game& game) {
  return Encode(game);
}

DecodedGame DecodeSavedGame(std::span<const std::uint8_t> bytes,
                            const StringList<TCritter>& catalogue) {
  DecodedGame d;
  if (!RightSignature(bytes)) {
    d.Fault = SavedGameFault::NotASavedGame;
    d.Why = kWrongSignature;
    return d;
  }
  try {
    ReadFile(bytes, catalogue, &d.Saved);
  } catch (const Damage& damage) {
    d.Fault = SavedGameFault::Damaged;
    d.Why = damage.why;
    d.Saved = SavedGame{};
  }
  return d;
}

CheckedGame CheckSavedGame(std::span<const std::uint8_t> bytes,
                           const StringList<TCritter>& catalogue,
                           std::span<const std::uint8_t> sound) {
  if (!RightSignature(bytes)) return {SavedGameFault::NotASavedGame, kWrongSignature, {}};
  try {
    CheckedGame checked;
    checked.PartyPosition =
        ReadFile(bytes, catalogue, nullptr, sound, &checked.TailOfSound).PartyPosition;
    return checked;
  } catch (const Damage& damage) {
    return {SavedGameFault::Damaged, damage.why, {}};
  }
}

const char* FaultMessage(SavedGameFault fault) {
  switch (fault) {
    case SavedGameFault::None:
      return "";
    case SavedGameFault::NotASavedGame:
      return "Not a valid saved-game file.";
    case SavedGameFault::Damaged:
      return "Error reading file.";
  }
  return "Error reading file.";
}

void ApplySavedGame(Game& game, const SavedGame& s) {
  // The restored game is a game of its own.
  ++game.Serial;
  game.Party.Clear();
  CopyValues(s, game);
  game.Map.FlagBytes() = s.Flags;
  game.Map.DetailBytes() = s.Detail;

  // Piles come back under their catalogue names: the lair's "Sorcerer" too.
  std::size_t record = 0;
  ForEachSquare(s.LastRow, s.LastCol, [&](int level, int row, int col) {
    game.Map.DropPile(level, row, col);
    if (const auto& kinds = s.Piles[record++]) {
      Pile& pile = game.Map.EnsurePile(level, row, col);
      for (std::uint8_t k : *kinds) pile.Add(CatalogueAt(game, k)->Name, CatalogueAt(game, k));
    }
  });

  // GiveItem puts objects other than belongings of category 5 in front, so those come
  // back in the reverse of the order they were saved in.
  for (const SavedMember& saved : s.Members) {
    TPartyMember* m = game.NewMember();
    SetUpMember(game, saved.Kind, saved.Loyalty, *m);
    game.Party.Add(saved.Name, m);
    for (std::uint8_t k : saved.Carried) GiveItem(CatalogueAt(game, k), *m);
  }
  game.PartySelected = 0;
  // The party the restore replaced is let go.
  FreeUnheldMembers(game);
  // The gauge belongs to the game shown: it turns red again from the restored morale.
  game.Main.GaugeRed = false;

  game.Ui.MapSizeChanged();
  game.Ui.RedrawMap();
  FindParty1Click(game);
}

namespace {

// The system's words for an error number.
std::string SystemReason(int error) {
  return std::generic_category().message(error);
}

// Why a file was refused, as a sentence: a damaged file says what did not check out.
std::string FaultReason(const DecodedGame& decoded) {
  if (decoded.Fault != SavedGameFault::Damaged || decoded.Why.empty()) return "";
  std::string why = decoded.Why + ".";
  if (why[0] >= 'a' && why[0] <= 'z') why[0] = static_cast<char>(why[0] - 'a' + 'A');
  return why;
}

// The whole file; a file that cannot be read is refused with its message.
std::optional<std::vector<std::uint8_t>> ReadToRestore(Game& game, const std::string& path) {
  std::string why;
  auto bytes = ReadSavedGameFile(path, &why);
  if (!bytes) game.Ui.ShowError(FileErrorText(FaultMessage(SavedGameFault::Damaged), path, why));
  return bytes;
}

// Checks a file's bytes under the hourglass, which stays on for the rebuild when the file
// checks out. A file that does not is refused with its message, without the hourglass.
std::optional<SavedGame> CheckToRestore(Game& game, std::span<const std::uint8_t> bytes,
                                        const std::string& path) {
  game.Ui.SetWaitCursor(true);
  DecodedGame decoded = DecodeSavedGame(bytes, game.Catalogue);
  if (decoded.Fault == SavedGameFault::None) return std::move(decoded.Saved);
  game.Ui.SetWaitCursor(false);
  const char* message = FaultMessage(decoded.Fault);
  game.Ui.ShowError(path.empty() ? message : FileErrorText(message, path, FaultReason(decoded)));
  return std::nullopt;
}

// Rebuilds the game under the hourglass already on, then the restore's morale step: one
// point given and spent again, so that the score and the gauge show the restored game and
// members may desert (or the party be overcome) as after a move.
void Rebuild(Game& game, const SavedGame& saved, const std::string& from) {
  ApplySavedGame(game, saved);
  // A saved game holds no journal: a restored game's starts with where it came from.
  if (!from.empty()) RestartJournal(game, "Restored from " + from + ".");
  game.Ui.SetWaitCursor(false);
  const std::uint32_t restored = game.Serial;
  ++game.Morale;
  SpendMorale(game);
  // The restored game, if it goes on, is the expedition under way.
  if (game.Serial == restored) KeepExpedition(game);
}

}  // namespace

std::string FileErrorText(const std::string& message, const std::string& path,
                          const std::string& why) {
  std::string text = message + "\r" + path;
  if (!why.empty()) text += "\r" + why;
  return text;
}

void ResumeSavedGame(Game& game, const SavedGame& saved, const std::string& from) {
  game.Ui.SetWaitCursor(true);
  Rebuild(game, saved, from);
}

bool RestoreSavedGame(Game& game, std::span<const std::uint8_t> bytes) {
  const auto saved = CheckToRestore(game, bytes, "");
  if (saved) Rebuild(game, *saved, "a saved game");
  return saved.has_value();
}

std::optional<SavedGame> ReadSavedGameToRestore(Game& game, const std::string& path) {
  const auto bytes = ReadToRestore(game, path);
  if (!bytes) return std::nullopt;
  auto saved = CheckToRestore(game, *bytes, path);
  if (saved) game.Ui.SetWaitCursor(false);
  return saved;
}

std::optional<std::vector<std::uint8_t>> ReadSavedGameFile(const std::string& path,
                                                           std::string* why) {
  // The C library's files, for they say why they fail.
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
  auto failed = [why](int error) -> std::optional<std::vector<std::uint8_t>> {
    if (why) *why = SystemReason(error);
    return std::nullopt;
  };
  if (!in) return failed(errno);
  // Read in pieces, so that a small file costs no more than its size.
  std::vector<std::uint8_t> bytes;
  constexpr std::size_t kPiece = 16 * 1024;  // the file of a small map, whole
  while (bytes.size() <= kMaxSavedGameBytes) {
    const std::size_t before = bytes.size();
    const std::size_t want = std::min(kPiece, kMaxSavedGameBytes + 1 - before);
    bytes.resize(before + want);
    const std::size_t got = std::fread(bytes.data() + before, 1, want, in.get());
    bytes.resize(before + got);
    if (got < want) break;
  }
  if (std::ferror(in.get())) return failed(errno);
  return bytes;
}

void SaveMIClick(Game& game) {
  const auto path = game.Ui.AskSaveFileName();
  if (!path) return;
  const std::vector<std::uint8_t> bytes = EncodeSavedGame(game);
  std::string why;
  // A file this game could not read back is never written.
  if (CheckSavedGame(bytes, game.Catalogue).Fault != SavedGameFault::None)
    why = "The game as it stands would not read back from the file.";
  else if (game.Ui.WriteFileAtomically(*path, bytes, why))
    return;
  game.Ui.ShowError(FileErrorText("Error writing file.", *path, why));
}

void OpenMIClick(Game& game) {
  const auto path = game.Ui.AskOpenFileName();
  if (!path) return;
  const auto bytes = ReadToRestore(game, *path);
  if (!bytes) return;
  if (const auto saved = CheckToRestore(game, *bytes, *path)) Rebuild(game, *saved, *path);
}

bool WriteFileViaTemporary(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string* why) {
  const std::string temporary = path + kTemporarySuffix;
  auto failed = [why](int error) {
    if (why) *why = SystemReason(error);
    return false;
  };
  bool written = false;
  int error = 0;
  {
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Nothing was made: whatever stands in the temporary file's place is not ours to remove.
    if (!out.is_open()) return failed(errno);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    written = !out.fail();
    error = errno;
  }
  std::error_code ec;
  if (written) {
    std::filesystem::rename(temporary, path, ec);
    if (!ec) return true;
    error = ec.value();
  }
  // A temporary file that was not written whole, or could not take the target's place, is
  // not left behind.
  std::filesystem::remove(temporary, ec);
  return failed(error);
}

}  // namespace ombrevald
