// SPDX-License-Identifier: GPL-3.0-or-later
// The life of a game: its start, the morale it spends, and its end.
#pragma once

namespace ombrevald {

struct Game;

// A fresh cave, a party picked, and the first arrival on the entrance. The picker may
// restore a saved game instead, which then goes on; a picker closed without a party ends
// the program.
void NewGame(Game& game);
// The map takes the size the preferences give a new cave.
void SizeNewMap(Game& game);
// One point of morale; low morale makes members desert. False when the party has just
// died of exhaustion: the caller must stop.
bool SpendMorale(Game& game);
// Records a finished game, forgets the kept expedition and offers the next one; No ends
// the program.
void PlayAgain(Game& game);

// File, New game asks this first; No, the default, leaves the expedition as it is.
inline constexpr const char* kAbandonQuestion =
    "Abandon this expedition? It counts as a game scored 0.";

// The main window's menu commands.
void NewGameMIClick(Game& game);
void Exit1Click(Game& game);
void Contents1Click(Game& game);
void About1Click(Game& game);
void FindParty1Click(Game& game);

}  // namespace ombrevald
