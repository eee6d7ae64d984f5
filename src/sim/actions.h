// SPDX-License-Identifier: GPL-3.0-or-later
// What a player can do in each window, as the calls the windows make: the moves of the
// main window, the picker's buttons, the exchange dialog's buttons, keys, tabs and drags,
// and the fight dialog's buttons and drags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ombrevald {
struct Game;
}

namespace ombrevald::sim {

// The window the player acts in.
enum class Where : std::uint8_t { Main, Picker, Exchange, Fight };
const char* WhereName(Where where);

enum class Act : std::uint8_t {
  // The main window.
  Step,       // a: 0 west, 1 north, 2 east, 3 south
  Up,         // Page Up, or a click on the up marker
  Down,       // Page Down, or a click on the down marker
  Bump,       // an arrow key that leads nowhere (a: direction): nothing may change
  Look,       // a right click on an explored square of the level shown (a: row, b: column)
  ShowLevel,  // a click on a level tab (a: level)
  FindParty,  // View, Find party
  // The party picker.
  PickAdd,
  PickTab,     // a: tab
  PickSelect,  // a: entry
  PickRemove,
  PickRename,
  PickDrag,  // a: from, b: onto (-1: below the last entry)
  PickPlay,
  // The exchange dialog.
  Greet,
  Attack,
  Withdraw,
  Take,
  Drop,
  Use,
  Done,
  SelectMember,  // a: entry of the party list
  PartyTab,      // a: tab of the party card
  SquareTab,     // a: tab of the square's card
  Reorder,       // a: from, b: onto (-1: below the last entry)
  Rename,
  // The fight dialog.
  Go,
  FormUp,
  Exit,
  Swap,  // a drag from party cell (a: column, b: row) to cell (c: column, d: row)
};

struct Action {
  Act act;
  int a = 0, b = 0, c = 0, d = 0;
  bool key = false;  // through the key the button answers to, rather than a click
  // Where in a map cell a click lands, for the moves (0..63 each way).
  int x = 0, y = 0;
};

// Every action the window offers now: buttons only while enabled, one entry per tab,
// member, square and drag. Click positions are filled in by the caller.
std::vector<Action> Available(const Game& game, Where where);
// The same into out, whose room is kept: what it held before is dropped.
void Available(const Game& game, Where where, std::vector<Action>& out);
// Makes the calls the window would make for the action.
void Perform(Game& game, const Action& action);
// One line for the trace.
std::string Describe(const Game& game, const Action& action);
// The action's kind, for grouping.
const char* ActName(Act act);

}  // namespace ombrevald::sim
