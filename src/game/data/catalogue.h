// SPDX-License-Identifier: GPL-3.0-or-later
// The denizen catalogue read from denizens.dat, and the Deck dealt from it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "game/data/critter.h"

namespace ombrevald {

struct Game;

inline constexpr int kMinCatalogueLines = 30;  // the file must hold at least this many
inline constexpr int kCatalogueLines = 36;     // lines read at most: one per kind 0..35
inline constexpr std::size_t kMaxLineChars = 255;

// A fault in denizens.dat. what() is the whole message for the player: the file, the
// line and what is wrong.
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A fault in one line; the loader adds the file and line number.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fills the Catalogue from game.ProgramDir + "denizens.dat". Throws CatalogueError.
void LoadCatalogue(Game& game);
// The same from any file (the catalogue must still be empty).
void LoadCatalogueFile(Game& game, const std::string& path);
// The same from a file already open, named path in the messages.
void LoadCatalogueFrom(Game& game, std::FILE* in, const std::string& path);
// Reads one line of the file into a type. Throws FieldError.
void ParseTypeLine(const std::string& line, TCritter& type);
// Appends Cards copies of every type, in catalogue order, to the Deck.
void BuildDeck(Game& game);

// The type at a catalogue position (throws std::logic_error when there is none).
TCritter* CatalogueAt(const Game& game, int position);
// The first type of this kind, or nullptr.
TCritter* FindKind(const Game& game, std::uint8_t kind);
// The sum of all Cards: the Deck's size when full.
int FullDeckSize(const Game& game);

}  // namespace ombrevald
