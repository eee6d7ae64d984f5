// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/life_cycle.h"

#include "game/cave/arrival.h"
#include "game/cave/expedition.h"
#include "game/cave/generation.h"
#include "game/cave/journal.h"
#include "game/cave/map_view.h"
#include "game/data/kinds.h"
#include "game/data/saved_game.h"
#include "game/game.h"
#include "game/pick/pick_party.h"
#include "game/scores/high_scores.h"

namespace ombrevald {

void SizeNewMap(Game& game) {
  game.LastRow = static_cast<std::int16_t>(game.Prefs.Height - 1);
  game.LastCol = static_cast<std::int16_t>(game.Prefs.Width - 1);
  game.Ui.MapSizeChanged();
}

void NewGame(Game& game) {
  ++game.Serial;
  RestartJournal(game);
  SizeNewMap(game);
  game.Party.Clear();
  game.PartySelected = -1;
  GenerateCave(game);
  game.Ui.RedrawMap();
  PrepareNewParty(game);
  // The last game's party and the picker's last list are let go.
  FreeUnheldMembers(game);
  const std::uint32_t picking = game.Serial;
  const int picked = game.Ui.RunDialog(DialogId::PickParty);
  if (picked == mrRestored && game.Picker.Restored) {
    // A saved game goes on instead, in a game of its own (the file holds the rest).
    const SavedGame saved = std::move(*game.Picker.Restored);
    game.Picker.Restored.reset();
    game.Cornered = 0;
    game.Exchange.pmTabIndex = 0;
    ResumeSavedGame(game, saved, game.Picker.RestoredFrom);
    return;
  }
  // A game restored some other way while the picker was up goes on as it is.
  if (game.Serial != picking) return;
  if (picked != mrOk || game.Party.Empty()) {
    // The picker closed without a party: no expedition is under way, and the program ends;
    // an expedition left behind stays kept.
    game.Ui.Quit(0);
    return;
  }
  // The new party sets out: an expedition left behind is given up.
  ForgetExpedition(game);
  game.Cornered = 0;
  game.StatueWoken = 0;
  game.ScoreBonus = 0;
  game.Exchange.pmTabIndex = 0;
  game.StartMorale = static_cast<std::int16_t>(game.Prefs.Morale);
  game.Morale = static_cast<std::int16_t>(game.StartMorale + 3);
  game.Main.GaugeRed = false;
  UpdateMoraleGauge(game);
  game.Ui.CentreOnParty();
  EnterSquare(game, game.PartyPosition, false);
}

bool SpendMorale(Game& game) {
  game.Ui.ShowScore(CurrentScore(game));
  --game.Morale;
  UpdateMoraleGauge(game);
  if (game.Morale < 1) {
    game.Ui.CloseDialog(DialogId::Exchange, mrOk);
    game.Ui.ShowMessage(
        "Overcome by exhaustion, you are easy prey\rfor the ghouls who swarm over you.");
    game.Party.Clear();
    // During a fight round the fight dialog ends the game itself.
    if (!game.Ui.DialogVisible(DialogId::Fight)) PlayAgain(game);
    return false;
  }
  if (game.Morale < game.StartMorale / 2) {
    const int threshold = game.Morale < 10 ? 10 : game.Morale;
    // The Leader never deserts.
    int i = 1;
    while (i < game.Party.Count()) {
      TPartyMember* member = game.Party.Objects(i);
      if (game.Rnd.Random(threshold) == 0 && member->Critter->Kind != kind::Mongoose &&
          member->Loyalty < kLoyal) {
        const std::string name = game.Party.Strings(i);
        RemoveMember(game, false, member);
        game.Ui.ShowMessage(name + " deserts!");
      } else {
        ++i;
      }
    }
  }
  return true;
}

void PlayAgain(Game& game) {
  // A game ends once, however many of the dialogs it ended in reach this point.
  if (game.GameEnded()) return;
  game.EndedSerial = game.Serial;
  ForgetExpedition(game);
  // A game that ended by leaving the cave has been recorded with its score already.
  if (game.PartyPosition.Level >= 0) RecordGame(game, 0);
  if (!game.Ui.Confirm("Play again?")) {
    game.Ui.Quit(0);
    return;
  }
  NewGame(game);
}

void NewGameMIClick(Game& game) {
  if (!game.Ui.ConfirmDefaultNo(kAbandonQuestion)) return;
  RecordGame(game, 0);
  ForgetExpedition(game);
  NewGame(game);
}

void Exit1Click(Game& game) {
  // Leaving asks nothing: the expedition is kept for the next start.
  KeepExpedition(game, KeepWay::Now);
  game.Ui.Quit(0);
}

void Contents1Click(Game& game) {
  game.Ui.OpenHelp("CONTENTS");
}

void About1Click(Game& game) {
  game.Ui.RunDialog(DialogId::About);
}

void FindParty1Click(Game& game) {
  game.Ui.CentreOnParty();
  SelectLevelTab(game, game.PartyPosition.Level);
}

}  // namespace ombrevald
