// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games: a game in progress written to one flat binary file and read back, and the
// main window's two commands for them. A file is read whole and checked to its last byte
// before anything of the running game changes, so a damaged file never touches the game;
// a file is replaced only once every byte of the new one is on disk.
//
// The file, in this order, with no padding: the signature (the byte 4 and "OV10"), then
// Morale, StartMorale, LastRow, LastCol (signed 16-bit, low byte first), StatueWoken (a
// byte), ScoreBonus, the flag and detail arrays whole (5766 bytes each), the party's
// level, row and column, ArrivalSide (a byte), the lair's level, row and column,
// EntranceCol, EntranceRow. Then one pile record per square of the map, level by level,
// row by row: 0 for no pile, or 255, one kind byte per entry and 255. Then one record per
// member up to the end of the file: a name of one length byte and 15 character bytes,
// the kind of its type, its loyalty, one kind byte per carried object and 255.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/base/string_list.h"
#include "game/cave/cave_map.h"
#include "game/data/critter.h"

namespace ombrevald {

struct Game;

inline constexpr std::uint8_t kNoPileMark = 0;
inline constexpr std::uint8_t kPileMark = 255;  // opens a pile and ends every list of kinds
inline constexpr std::size_t kSavedNameBytes = 15;
// Signature, the 16-bit values and bytes, both arrays whole, the positions.
inline constexpr std::size_t kSavedHeaderBytes = 5 + 4 * 2 + 1 + 2 + 2 * kMapCells + 6 + 1 + 6 + 4;
// No game comes near this: a bigger file is refused without being read to its end.
inline constexpr std::size_t kMaxSavedGameBytes = std::size_t{1} << 20;

struct SavedMember {
  std::string Name;  // at most 15 bytes of whole characters
  std::uint8_t Kind = 0;
  std::int16_t Loyalty = 0;
  std::vector<std::uint8_t> Carried;  // kinds, in Items order
  friend bool operator==(const SavedMember&, const SavedMember&) = default;
};

// The game-wide values of a saved game's header, by the names the game gives them; in the
// file the map's two arrays stand between ScoreBonus and PartyPosition.
struct SavedHeader {
  std::int16_t Morale = 0;
  std::int16_t StartMorale = 0;
  std::int16_t LastRow = 0;
  std::int16_t LastCol = 0;
  std::uint8_t StatueWoken = 0;
  std::int16_t ScoreBonus = 0;
  Square PartyPosition{};
  std::uint8_t ArrivalSide = 0;
  Square LairPosition{};
  std::int16_t EntranceCol = 0;
  std::int16_t EntranceRow = 0;
  friend bool operator==(const SavedHeader&, const SavedHeader&) = default;
};

// Everything a saved game holds: the header's values, then the rest as the file holds it.
struct SavedGame : SavedHeader {
  std::array<std::uint8_t, kMapCells> Flags{};
  std::array<std::uint8_t, kMapCells> Detail{};
  // One per square of the map, levels 0..5, rows 0..LastRow, columns 0..LastCol: the
  // kinds of its pile, or nothing for a square without one.
  std::vector<std::optional<std::vector<std::uint8_t>>> Piles;
  std::vector<SavedMember> Members;  // the Leader first
  friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// The running game as a saved game holds it. Names are cut to the 15 bytes a name has in
// the file, never inside a character.
SavedGame CaptureSavedGame(const Game& game);
std::vector<std::uint8_t> EncodeSavedGame(const SavedGame& saved);
// The running game's file: the bytes of EncodeSavedGame(CaptureSavedGame(game)), written
// straight from the game, as it is kept at every meeting and change of level.
std::vector<std::uint8_t> EncodeSavedGame(const Game& game);

enum class SavedGameFault : std::uint8_t {
  None,
  NotASavedGame,  // a wrong or short signature
  Damaged,        // anything else that does not check out
};

struct DecodedGame {
  SavedGameFault Fault = SavedGameFault::None;
  std::string Why;  // what did not check out; shown under the message of a damaged file
  SavedGame Saved;  // meaningful only without a fault
};

// Reads and checks a whole file: its framing, that it ends exactly after a member record,
// every size, position and value against what the game can hold, and every kind byte
// against the catalogue (pile entries and carried objects name catalogue positions, a
// member's type is the first type of its kind).
DecodedGame DecodeSavedGame(std::span<const std::uint8_t> bytes,
                            const StringList<TCritter>& catalogue);
// DecodeSavedGame's checks alone, with nothing of the saved game built: the fault and why
// it would give, and where the party of a file that checks out stands. sound: a file that
// checked out against the same catalogue, or its first kSoundBytes bytes, or nothing.
// Where its map is of the same size and differs from this file's only in the explored
// marks of squares inside the map, the map's openings, stairs and outside hold as they do
// there and are not looked at again; where, besides, the deepest level's details are the
// same, no trapdoor opens under it; and where what follows the header is the same, byte
// for byte, its piles and members check out as they did there.
inline constexpr std::size_t kSoundBytes = kSavedHeaderBytes;
struct CheckedGame {
  SavedGameFault Fault = SavedGameFault::None;
  std::string Why;
  Square PartyPosition{};
  // Everything after the header was the sound file's, and checked out as it did there.
  bool TailOfSound = false;
};
CheckedGame CheckSavedGame(std::span<const std::uint8_t> bytes,
                           const StringList<TCritter>& catalogue,
                           std::span<const std::uint8_t> sound = {});
// The message a fault shows the player.
const char* FaultMessage(SavedGameFault fault);

// Puts a checked saved game in place of the running game: the values and the map, the
// piles of the restored map rebuilt, a new Party with the Leader selected; then the map
// takes its new size, repaints and shows the party's level around the party.
void ApplySavedGame(Game& game, const SavedGame& saved);
// ApplySavedGame, then the restore's morale step: one point given and spent again, which
// shows the score and the gauge and may make members desert, or end the game. A restored
// game that goes on is kept as the expedition under way. from: where a restored game came
// from, which starts its journal afresh; empty when the expedition kept goes on with its own.
void ResumeSavedGame(Game& game, const SavedGame& saved, const std::string& from = "");
// Restores from a file's bytes: every byte is checked first, and a file that does not
// check out is refused with its message and the game plays on as it was. False then.
bool RestoreSavedGame(Game& game, std::span<const std::uint8_t> bytes);
// Reads and checks a whole saved-game file, changing nothing of the game. A file that
// cannot be read or does not check out is refused with its message, the file's path and
// why; nothing then.
std::optional<SavedGame> ReadSavedGameToRestore(Game& game, const std::string& path);

// A message about a file as the player reads it: the message, the file's path under it,
// and under that why, when it is known.
std::string FileErrorText(const std::string& message, const std::string& path,
                          const std::string& why);

// The whole file, but never more than kMaxSavedGameBytes + 1 bytes of it; nothing when it
// cannot be opened or read, and why then says what the system reported.
std::optional<std::vector<std::uint8_t>> ReadSavedGameFile(const std::string& path,
                                                           std::string* why = nullptr);
// Writes a file beside its target and renames it over the target once every byte is
// written: the plain-file way the windowless players save (the windows use QSaveFile).
// False when the write or the rename fails; the temporary file is then removed, and why
// says what the system reported.
bool WriteFileViaTemporary(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string* why = nullptr);
// What the temporary file's name adds to the target's.
inline constexpr char kTemporarySuffix[] = ".part";

// The main window's menu commands: File, "&Save as..." and "&Restore from...".
void SaveMIClick(Game& game);
void OpenMIClick(Game& game);

}  // namespace ombrevald
