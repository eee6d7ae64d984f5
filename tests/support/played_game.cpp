// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/played_game.h"

#include "game/cave/life_cycle.h"
#include "game/cave/movement.h"
#include "game/combat/fight.h"
#include "game/data/catalogue.h"
#include "game/encounter/encounter.h"
#include "game/encounter/exchange.h"
#include "game/encounter/items.h"

namespace ombrevald::testing {

// Starts a seeded game on the shipped catalogue and walks it with key presses, playing the dialogs
// that open through their own button handlers. The dialog scripts are set before NewGame, since
// the frontend throws on a dialog that has none. They capture this, so the object has to stay
// where it was built.
PlayedGame::PlayedGame(const Outing& outing)
    : GameFixture(std::make_unique<SeededRandom>(outing.Seed)), g(*game) {
  LoadShippedCatalogue();
  BuildDeck(g);
  g.Prefs.Height = outing.Height;
  g.Prefs.Width = outing.Width;
  ui.Dialogs[DialogId::PickParty] = [this] {
    AddMember(kind::Knight, "Sir Robin");
    AddMember(kind::Dwarf, "Gimli");
    return mrOk;
  };
  // The outing is captured by value: the one the other constructor passes in is a temporary, gone
  // before its Walk begins.
  ui.Dialogs[DialogId::Exchange] = [this, outing] { return PlayExchange(outing); };
  ui.Dialogs[DialogId::Fight] = [this] { return PlayFight(); };
  NewGame(g);
}

PlayedGame::PlayedGame(int height, int width, int steps)
    : PlayedGame(Outing{.Height = height, .Width = width}) {
  Walk(steps);
}

void PlayedGame::Walk(int steps) {
  // Halving i keeps each direction for two keys: i = 0 and 1 press Right, 2 and 3 Down, 6 and 7
  // Up, and 8 starts again with Right.
  const MapKey keys[] = {MapKey::Right, MapKey::Down, MapKey::Left, MapKey::Up};
  for (int i = 0; i < steps; ++i) FormKeyDown(g, keys[(i / 2) % 4]);
}

TCritter* PlayedGame::Type(int position) {
  return CatalogueAt(g, position);
}

std::vector<int> PlayedGame::ItemKinds(int member) const {
  std::vector<int> out;
  for (const auto& e : g.Party.Objects(member)->Items) out.push_back(e.Object->Kind);
  return out;
}

int PlayedGame::PlayExchange(const Outing& outing) {
  if (!outing.TakeBelongings && !outing.Fight) return mrCancel;
  ExchangeModel& x = g.Exchange;
  // An earlier exchange's result is dropped, or it would be returned below if this one ends
  // without a close.
  ui.ClosedWith.erase(DialogId::Exchange);
  auto open = [this] { return ui.Visible.count(DialogId::Exchange) > 0 && !EncounterEnded(g); };
  // Each round presses one button and then checks the state again, as a click may close the dialog
  // or end the encounter. A fight goes before taking, and the limit of 40 stops a dialog that
  // never runs out of moves.
  for (int round = 0; round < 40 && open(); ++round) {
    if (outing.Fight && x.FightBtnEnabled) {
      exchange::FightBtnClick(g);
      continue;
    }
    bool took = false;
    // The search starts again from the first tab after each take, so it does not rely on the tabs
    // staying as they were.
    for (int tab = 0; outing.TakeBelongings && !took && tab < static_cast<int>(x.dnTabs.size());
         ++tab) {
      exchange::SelectDnTab(g, tab);
      if (x.TakeSBEnabled) {
        exchange::TakeSBClick(g);
        took = true;
      }
    }
    if (!took) break;
  }
  if (open()) {
    if (x.DoneBtnEnabled)
      exchange::DoneBtnClick(g);
    else if (x.BackupBtnEnabled)
      exchange::BackupBtnClick(g);
  }
  const auto closed = ui.ClosedWith.find(DialogId::Exchange);
  return closed == ui.ClosedWith.end() ? mrCancel : closed->second;
}

int PlayedGame::PlayFight() {
  // Counts runs of the dialog, not the rounds fought in it.
  ++FightsFought;
  ui.ClosedWith.erase(DialogId::Fight);
  for (int round = 0;
       round < 40 && ui.Visible.count(DialogId::Fight) && !g.GameEnded() && g.Fight.FightBtnEnabled;
       ++round)
    fight::FightBtnClick(g);
  if (ui.Visible.count(DialogId::Fight) && !g.GameEnded()) fight::ExitBtnClick(g);
  const auto closed = ui.ClosedWith.find(DialogId::Fight);
  return closed == ui.ClosedWith.end() ? mrCancel : closed->second;
}

}  // namespace ombrevald::testing
