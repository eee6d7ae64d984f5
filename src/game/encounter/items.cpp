#include "game/encounter/items.h"

#include "game/app/game.h"

namespace ombrevald {

bool TakeEnabled(const Game&) {
  return false;
}
bool TheftIsWatched(const Game&) {
  return false;
}
bool UseEnabled(const Game&) {
  return false;
}
void ConsumeArtifact(Game&) {}

namespace exchange {
void TakeSBClick(Game&) {}
void DropSBClick(Game&) {}
void UseBtnClick(Game&) {}
}  // namespace exchange

}  // namespace ombrevald
