// SPDX-License-Identifier: GPL-3.0-or-later
// The expedition in progress is kept in a saved game beside the settings, so that a
// player who leaves the program, or loses it to a crash or a power cut, goes on with it
// at the next start. It is kept whenever the party changes level, an exchange or a fight
// closes, a game is restored and the program ends; it is forgotten when its game ends.
#pragma once

#include <cstdint>

namespace ombrevald {

struct Game;

// A party has set out and its game has not ended.
bool ExpeditionUnderWay(const Game& game);

enum class KeepWay : std::uint8_t {
  OffTheStep,  // during play: the file is written after the step, a failure told later
  Now,         // the program ends: written before the call returns, a failure told at once
  Quietly,     // the desktop session ends: written before the call returns, nothing shown
};

// Keeps the expedition under way; nothing when none is. A failure to keep is told once
// a run, with the file and the reason, and the game goes on.
void KeepExpedition(Game& game, KeepWay way = KeepWay::OffTheStep);
// The kept expedition is gone: its game has ended, or a new party has set out.
void ForgetExpedition(Game& game);

// The first game of a run. An expedition left by the last run is offered back first: Yes
// goes on with it as File, Restore would, No lets the player pick a new party. One that
// cannot be read is told, set aside and a new party picked.
void StartFirstGame(Game& game);

// The desktop session ends or the program is told to stop: the expedition is kept
// without a word. quit: the program ends then.
void SessionEnds(Game& game, bool quit);

}  // namespace ombrevald
