// SPDX-License-Identifier: GPL-3.0-or-later
// Taking, dropping and using objects in the exchange dialog, with the rules that say
// when each is offered.
#pragma once

#include <string>

namespace ombrevald {

struct Game;

// Whether Take and Use are offered, and whether the take is watched by a thief's
// victims; RefreshExchange applies them.
bool TakeEnabled(const Game& game);
bool TheftIsWatched(const Game& game);
bool UseEnabled(const Game& game);
// Take's hint: "Take", or why the selected member cannot take the selected thing when
// it is too heavy ("Too heavy: the Knight can carry 2 more.").
std::string TakeHint(const Game& game);

// A used-up artifact leaves the game.
void ConsumeArtifact(Game& game);

namespace exchange {
void TakeSBClick(Game& game);
void DropSBClick(Game& game);
void UseBtnClick(Game& game);
}  // namespace exchange

}  // namespace ombrevald
