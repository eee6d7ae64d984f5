// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange dialog's handlers and RefreshExchange, which brings its cards, tabs and
// buttons up to date after every action.
#pragma once

#include <cstdint>

#include "game/encounter/exchange_model.h"

namespace ombrevald {

struct Game;
struct TCritter;

inline constexpr const char* kExchangeHelpTopic = "EXCHANGE";

// Recomputes everything the dialog shows and enables.
void RefreshExchange(Game& game);
// The square met holds a pile whose first entry is a creature.
bool DenizensPresent(const Game& game);
// The square met is the party's own square.
bool MeetingHere(const Game& game);
// Fills the denizen tabs from the pile of the square met, the first tab selected.
void FillDnTabs(Game& game);
// A card's colour and hide panel for a type's category.
void CardLookFor(const TCritter& type, std::uint32_t& color, bool& hideInFront);

// How a party list entry is drawn.
struct PartyEntryLook {
  bool Serif = false;  // members who never desert; sans-serif for those who may
  bool Full = false;   // carrying exactly its capacity: grey, silver when selected
};
PartyEntryLook PartyListBDrawItem(const Game& game, int index);

// The keys the dialog sees first.
enum class ExchangeKey : std::uint8_t { Backspace, Space, A, Left, Right, Escape, AltF4, Other };

namespace exchange {

void FormShow(Game& game);
void FormClose(Game& game);
// The player selected a party member (its card rebuilt on its first tab).
void PartyListBClick(Game& game, int index);
// Selecting a tab, by the player or by an operation, refreshes the dialog.
void pmTabSetClick(Game& game, int tab);
void dnTabSetClick(Game& game, int tab);
void EditBtnClick(Game& game);
// Done writes the score into the main window; the dialog closes with result 2.
void DoneBtnClick(Game& game);
void ExchangeHelpBtnClick(Game& game);
// True when the key was consumed.
bool FormKeyDown(Game& game, ExchangeKey key);

// Reordering the party: a press (entry under the mouse, -1 none) returns whether a drag
// should begin; a drop on an entry (-1: below the last one) moves the pressed entry there.
bool PartyListBMouseDown(Game& game, int index, bool leftButton);
bool PartyListBDragOver(bool sourceIsPartyList, bool insideClientArea);
void PartyListBDragDrop(Game& game, int index);

// Selects a tab and refreshes; deleting the selected tab keeps the index (moved to the
// new last tab if it fell off the end) and refreshes as a click would.
void SelectPmTab(Game& game, int tab);
void SelectDnTab(Game& game, int tab);
void DeletePmTab(Game& game, int tab);
void DeleteDnTab(Game& game, int tab);

}  // namespace exchange
}  // namespace ombrevald
