#include "game/encounter/exchange.h"

#include "game/app/game.h"

namespace ombrevald {

void RefreshExchange(Game&) {}
bool DenizensPresent(const Game&) {
  return false;
}
bool MeetingHere(const Game&) {
  return false;
}
void FillDnTabs(Game&) {}
bool CardLookFor(const TCritter&, std::uint32_t&, bool&) {
  return false;
}
PartyEntryLook PartyListBDrawItem(const Game&, int) {
  return {};
}

namespace exchange {
void FormShow(Game&) {}
void FormClose(Game&) {}
void PartyListBClick(Game&, int) {}
void pmTabSetClick(Game&, int) {}
void dnTabSetClick(Game&, int) {}
void EditBtnClick(Game&) {}
void DoneBtnClick(Game&) {}
void ExchangeHelpBtnClick(Game&) {}
bool FormKeyDown(Game&, ExchangeKey) {
  return false;
}
bool PartyListBMouseDown(Game&, int, bool) {
  return false;
}
bool PartyListBDragOver(bool a, bool b) {
  return a && b;
}
void PartyListBDragDrop(Game&, int) {}
void SelectPmTab(Game&, int) {}
void SelectDnTab(Game&, int) {}
void DeletePmTab(Game&, int) {}
void DeleteDnTab(Game&, int) {}
}  // namespace exchange

}  // namespace ombrevald
