// SPDX-License-Identifier: GPL-3.0-or-later
// Fight resolution: the default formation, the column totals with the flight test, and
// the round; and the fight dialog's handlers.
#pragma once

#include <cstdint>

#include "game/cave/cave_map.h"
#include "game/combat/fight_model.h"

namespace ombrevald {

struct Game;

inline constexpr const char* kCombatHelpTopic = "COMBAT";

// Creatures (categories 1..3) on a square; 0 when it has no pile.
std::int16_t CountCreatures(const Game& game, Square sq);
// The party's square holds a denizen that never runs away (the Sorcerer and the Dragon).
bool HasStayingDenizen(const Game& game);
// Builds the default formation and refreshes; false when the denizens ran away.
bool FormUp(Game& game);
// Recomputes the totals and the buttons; before the dialog shows, makes the flight test.
void RefreshFight(Game& game);
// One round in every column in use.
void FightRound(Game& game);

// The grid row of a line: enemy lines stand in rows 3..0, party lines in rows 5..8.
inline int EnemyRow(int line) {
  return 3 - line;
}
inline int PartyRow(int line) {
  return 5 + line;
}

// The font colour ($BBGGRR) of a grid cell.
std::uint32_t FightGridCellColor(const Game& game, int col, int row);

namespace fight {
void FormShow(Game& game);
void FormClose(Game& game);
// Go: a round, then its morale point.
void FightBtnClick(Game& game);
// Form Up: the default formation again.
void ReformBtnClick(Game& game);
// Exit: the party breaks off the fight.
void ExitBtnClick(Game& game);
void FightHelpBtnClick(Game& game);
// Escape breaks off the fight as Exit does, once Exit is offered; before that it does
// nothing, as the dialog has no other way to be closed.
void EscapeKey(Game& game);
// A press on a grid cell; true when a drag of a party name should begin.
bool FightGridMouseDown(Game& game, bool leftButton, int col, int row);
// A drop is accepted over the party's rows only.
bool FightGridDragOver(int row);
// A drag ended over (col, row): the two party cells swap.
void FightGridEndDrag(Game& game, int col, int row);
}  // namespace fight

}  // namespace ombrevald
