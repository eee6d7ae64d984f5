// SPDX-License-Identifier: GPL-3.0-or-later
// Meeting what lies on a square: the encounter's opening and its end, the attitude of
// the square's denizens, the greeting with its outcomes, and the hand-off to a fight.
#pragma once

#include <cstdint>
#include <string>

#include "game/cave/cave_map.h"

namespace ombrevald {

struct Game;

// The message panel's caption for an attitude ("(Hostile)" ... or empty).
std::string AttitudeCaption(std::uint8_t attitude);

// Opens the exchange dialog for a square and acts on the result it closes with.
void MeetSquare(Game& game, Square sq);
// The message panel shows the attitude of the square met, or hides when no creature is left.
void ShowAttitude(Game& game);
// The message panel shows a line (cut to 255 characters).
void SayLine(Game& game, const std::string& text);
// Ends an action of the exchange (greeting, attack, take, drop, use): unless the action
// said a line of its own, the message panel shows the attitude of what is on the square
// now, or hides when no creature is left.
void EndAction(Game& game);
// The leading creatures of the square met join the Party.
void JoinForces(Game& game, std::int16_t loyalty);
// The fight on the party's square. The caller sets Surprise first. True when the
// expedition is over; the caller then runs ExpeditionOver.
bool StartFight(Game& game);
// Ends the game from inside the encounter (once: a game that has already ended stays so).
void ExpeditionOver(Game& game);

// True once the game the open encounter belongs to has ended: the encounter must stop.
bool EncounterEnded(const Game& game);

namespace exchange {
// The Greet button (and the space bar) and the Attack button (and A).
void GreetBtnClick(Game& game);
void FightBtnClick(Game& game);
// The Withdraw button (and Backspace): the dialog closes with result 3.
void BackupBtnClick(Game& game);
}  // namespace exchange

}  // namespace ombrevald
