// SPDX-License-Identifier: GPL-3.0-or-later
// Renaming a party member: the rename dialog's state and RenameEntry, which both party
// lists (the picker's and the Party itself) use.
#pragma once

#include <cstddef>
#include <string>

#include "game/base/string_list.h"
#include "game/data/party.h"

namespace ombrevald {

struct Game;

inline constexpr std::size_t kNameChars = 16;  // a member's name, in characters

// What the rename dialog shows and what the player typed.
struct NameDlgModel {
  std::string OldnameLb;  // the current name followed by ":"
  std::string NameEd;     // the new name, never longer than kNameChars characters
};

// The player edited the name field, which holds at most kNameChars characters: what
// would pass them is refused, a pasted text cut at a character boundary.
void NameEdChange(Game& game, const std::string& text);

// Renames the selected entry of a party list through the rename dialog. An empty new
// name gives the member its type's name back; a cancelled dialog changes nothing. The
// selection stays on the renamed entry.
void RenameEntry(Game& game, StringList<TPartyMember>& list, int& selected);

}  // namespace ombrevald
