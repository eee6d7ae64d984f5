#include "game/combat/fight.h"

#include "game/app/game.h"

namespace ombrevald {

std::int16_t CountCreatures(const Game& game, int level, int row, int col) {
  const Pile* pile = game.Map.SquarePile(level, row, col);
  if (!pile) return 0;
  std::int16_t n = 0;
  for (const auto& e : *pile)
    if (IsCreature(*e.Object)) ++n;
  return n;
}

bool HasStayingDenizen(const Game&) {
  return false;
}
bool FormUp(Game&) {
  return true;
}
void RefreshFight(Game&) {}
void FightRound(Game&) {}
std::uint32_t FightGridCellColor(const Game&, int, int) {
  return 0;
}

namespace fight {
void FormShow(Game&) {}
void FormClose(Game&) {}
void FightBtnClick(Game&) {}
void ReformBtnClick(Game&) {}
void ExitBtnClick(Game&) {}
void FightHelpBtnClick(Game&) {}
bool FightGridMouseDown(Game&, bool, int, int) {
  return false;
}
bool FightGridDragOver(int row) {
  return row >= 5 && row <= 8;
}
void FightGridEndDrag(Game&, int, int) {}
}  // namespace fight

}  // namespace ombrevald
