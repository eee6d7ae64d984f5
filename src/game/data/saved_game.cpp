// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/saved_game.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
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

class Writer {
 public:
  void Byte(std::uint8_t b) { out_.push_back(b); }
  void Int16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    Byte(static_cast<std::uint8_t>(u & 0xFF));
    Byte(static_cast<std::uint8_t>(u >> 8));
  }
  void Bytes(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  void At(const Square& sq) {
    Int16(sq.Level);
    Int16(sq.Row);
    Int16(sq.Col);
  }
  // The kinds and the mark that ends them.
  void Kinds(const std::vector<std::uint8_t>& kinds) {
    Bytes(kinds);
    Byte(kPileMark);
  }
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// A fault in a file: what did not check out.
struct Damage {
  std::string why;
};

void Require(bool ok, const char* why) {
  if (!ok) throw Damage{why};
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
    if (bytes_.size() - pos_ < n) throw Damage{std::string("the file ends inside ") + what};
    auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  std::uint8_t Byte(const char* what) { return Bytes(1, what)[0]; }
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
  // Kind bytes up to the mark that ends them, each a catalogue position.
  std::vector<std::uint8_t> Positions(int catalogueCount, const char* what) {
    std::vector<std::uint8_t> kinds;
    for (std::uint8_t k = Byte(what); k != kPileMark; k = Byte(what)) {
      Require(k < catalogueCount, "a kind names no catalogue entry");
      kinds.push_back(k);
      Require(kinds.size() <= kMaxEntries, "a list holds more entries than any game");
    }
    return kinds;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

bool Inside(const SavedGame& s, int row, int col) {
  return row >= 0 && row <= s.LastRow && col >= 0 && col <= s.LastCol;
}

// The values the rules work with must be ones they can hold, and the game as the game
// keeps it: a trapdoor under the deepest level, or a way back through a side off the map,
// would take the party off the cave.
void CheckValues(const SavedGame& s) {
  Require(s.LastRow >= kSmallestLast && s.LastRow <= kLargestLast, "LastRow is outside 4..29");
  Require(s.LastCol >= kSmallestLast && s.LastCol <= kLargestLast, "LastCol is outside 4..29");
  Require(MoraleBreach(s.Morale, s.StartMorale));
  Require(s.StatueWoken <= 1, "StatueWoken is neither 0 nor 1");
  // LastRow and LastCol are known to lie inside the arrays by now.
  const MapFlags map{s.Flags, s.LastRow, s.LastCol};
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
  for (int row = 0; row <= s.LastRow; ++row)
    for (int col = 0; col <= s.LastCol; ++col) {
      const std::uint8_t detail =
          s.Detail[static_cast<std::size_t>(CaveMap::Index(kLevels - 1, row, col))];
      Require(detail != sdTrap && detail != sdSprungTrap,
              "a trapdoor opens under the deepest level");
    }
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

SavedMember ReadMember(Reader& in, const StringList<TCritter>& catalogue) {
  SavedMember m;
  auto name = in.Bytes(kNameField, "a member's name");
  Require(name[0] <= kSavedNameBytes, "a name is longer than 15 bytes");
  m.Name.assign(reinterpret_cast<const char*>(name.data() + 1), name[0]);
  Require(IsUtf8(m.Name), "a name is not UTF-8 text");
  // The game names every member, after its type when nothing else.
  Require(!m.Name.empty(), "a member has no name");
  m.Kind = in.Byte("a member's kind");
  // A member is a creature: an object in the party would stand in a fight's columns and
  // fight no one.
  const TCritter* type = nullptr;
  for (const auto& e : catalogue)
    if (!type && e.Object->Kind == m.Kind) type = e.Object;
  Require(type != nullptr, "a member's kind names no catalogue type");
  Require(FitsMember(*type), "a member's kind names an object, not a creature");
  m.Loyalty = in.Int16("a member's loyalty");
  m.Carried = in.Positions(catalogue.Count(), "a member's objects");
  for (std::uint8_t k : m.Carried)
    Require(FitsCarried(*catalogue.Objects(k)), "a member carries a creature");
  // Weights are summed in 16 bits.
  int load = 0;
  for (std::uint8_t k : m.Carried) load += catalogue.Objects(k)->Capacity;
  Require(load >= INT16_MIN && load <= INT16_MAX, "a member carries more than the game can weigh");
  return m;
}

}  // namespace

SavedGame CaptureSavedGame(const Game& game) {
  SavedGame s;
  CopyValues(game, s);
  s.Flags = game.Map.FlagBytes();
  s.Detail = game.Map.DetailBytes();
  // The game keeps its expedition at every meeting and change of level: no regrowing.
  s.Piles.reserve(static_cast<std::size_t>(kLevels * std::max(game.LastRow + 1, 0) *
                                           std::max(game.LastCol + 1, 0)));
  ForEachSquare(game.LastRow, game.LastCol, [&](int level, int row, int col) {
    const Pile* pile = game.Map.SquarePile(level, row, col);
    if (!pile) {
      s.Piles.emplace_back();
      return;
    }
    std::vector<std::uint8_t> kinds;
    kinds.reserve(static_cast<std::size_t>(pile->Count()));
    for (const auto& e : *pile) kinds.push_back(e.Object->Kind);
    s.Piles.emplace_back(std::move(kinds));
  });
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

std::vector<std::uint8_t> EncodeSavedGame(const SavedGame& s) {
  Writer out;
  out.Bytes(kSignature);
  out.Int16(s.Morale);
  out.Int16(s.StartMorale);
  out.Int16(s.LastRow);
  out.Int16(s.LastCol);
  out.Byte(s.StatueWoken);
  out.Int16(s.ScoreBonus);
  out.Bytes(s.Flags);
  out.Bytes(s.Detail);
  out.At(s.PartyPosition);
  out.Byte(s.ArrivalSide);
  out.At(s.LairPosition);
  out.Int16(s.EntranceCol);
  out.Int16(s.EntranceRow);
  for (const auto& pile : s.Piles) {
    if (!pile) {
      out.Byte(kNoPileMark);
      continue;
    }
    out.Byte(kPileMark);
    out.Kinds(*pile);
  }
  for (const SavedMember& m : s.Members) {
    // The bytes after the name's last one carry no meaning; they are written as zeros.
    std::array<std::uint8_t, kNameField> name{};
    const std::string cut = CutToBytes(m.Name, kSavedNameBytes);
    name[0] = static_cast<std::uint8_t>(cut.size());
    for (std::size_t i = 0; i < cut.size(); ++i) name[i + 1] = static_cast<std::uint8_t>(cut[i]);
    out.Bytes(name);
    out.Byte(m.Kind);
    out.Int16(m.Loyalty);
    out.Kinds(m.Carried);
  }
  return out.Take();
}

DecodedGame DecodeSavedGame(std::span<const std::uint8_t> bytes,
                            const StringList<TCritter>& catalogue) {
  DecodedGame d;
  if (bytes.size() < std::size(kSignature) ||
      !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
    d.Fault = SavedGameFault::NotASavedGame;
    d.Why = "the signature is not that of a saved game";
    return d;
  }
  try {
    Require(bytes.size() <= kMaxSavedGameBytes, "the file is larger than any saved game");
    Reader in(bytes.subspan(std::size(kSignature)));
    SavedGame& s = d.Saved;
    s.Morale = in.Int16("the header");
    s.StartMorale = in.Int16("the header");
    s.LastRow = in.Int16("the header");
    s.LastCol = in.Int16("the header");
    s.StatueWoken = in.Byte("the header");
    s.ScoreBonus = in.Int16("the header");
    auto flags = in.Bytes(kMapCells, "the map's flags");
    std::copy(flags.begin(), flags.end(), s.Flags.begin());
    auto detail = in.Bytes(kMapCells, "the map's details");
    std::copy(detail.begin(), detail.end(), s.Detail.begin());
    s.PartyPosition = in.At("the header");
    s.ArrivalSide = in.Byte("the header");
    s.LairPosition = in.At("the header");
    s.EntranceCol = in.Int16("the header");
    s.EntranceRow = in.Int16("the header");
    CheckValues(s);

    s.Piles.reserve(static_cast<std::size_t>(kLevels * (s.LastRow + 1) * (s.LastCol + 1)));
    ForEachSquare(s.LastRow, s.LastCol, [&](int, int, int) {
      const std::uint8_t mark = in.Byte("the piles");
      Require(mark == kNoPileMark || mark == kPileMark,
              "a pile record starts with neither 0 nor 255");
      if (mark == kNoPileMark)
        s.Piles.emplace_back();
      else
        s.Piles.emplace_back(in.Positions(catalogue.Count(), "a pile"));
    });

    // A game in progress always has a party.
    Require(!in.AtEnd(), "the file holds no member");
    // Members and what they carry are counted together when the party is searched.
    std::size_t partyEntries = 0;
    do {
      s.Members.push_back(ReadMember(in, catalogue));
      partyEntries += 1 + s.Members.back().Carried.size();
      Require(partyEntries <= kMaxEntries, "the party holds more entries than any game");
    } while (!in.AtEnd());
  } catch (const Damage& damage) {
    d.Fault = SavedGameFault::Damaged;
    d.Why = damage.why;
    d.Saved = SavedGame{};
  }
  return d;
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
  constexpr std::size_t kPiece = 64 * 1024;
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
  const std::vector<std::uint8_t> bytes = EncodeSavedGame(CaptureSavedGame(game));
  std::string why;
  // A file this game could not read back is never written.
  if (DecodeSavedGame(bytes, game.Catalogue).Fault != SavedGameFault::None)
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
  const std::string temporary = path + ".part";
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
