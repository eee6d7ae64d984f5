#include "game/encounter/encounter.h"

#include "game/app/game.h"

namespace ombrevald {

std::string AttitudeCaption(std::uint8_t) {
  return "";
}
void MeetSquare(Game&, int, int, int) {}
void ShowAttitude(Game&) {}
void SayLine(Game& game, const std::string& text) {
  game.Exchange.MessageVisible = true;
  game.Exchange.Message = text;
}
void JoinForces(Game&, std::int16_t) {}
bool StartFight(Game&) {
  return false;
}
void ExpeditionOver(Game&) {}
bool EncounterEnded(const Game& game) {
  return game.Exchange.Serial != game.Serial || game.GameEnded();
}

namespace exchange {
void GreetBtnClick(Game&) {}
void FightBtnClick(Game&) {}
void BackupBtnClick(Game&) {}
}  // namespace exchange

}  // namespace ombrevald
