// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/expedition.h"

#include <optional>
#include <string>
#include <vector>

#include "game/cave/journal.h"
#include "game/cave/life_cycle.h"
#include "game/data/saved_game.h"
#include "game/game.h"

namespace ombrevald {

namespace {

void TellKeepFailure(Game& game, const std::optional<KeepFailure>& failure) {
  if (!failure || game.KeepFailureTold) return;
  game.KeepFailureTold = true;
  game.Ui.ShowError("The expedition in progress could not be kept.\r" + failure->File + "\r" +
                    failure->Why);
}

}  // namespace

bool ExpeditionUnderWay(const Game& game) {
  // While the picker is open the Party is empty; once the game has ended nothing of it is
  // left to go on with.
  return !game.Party.Empty() && !game.GameEnded() && game.PartyPosition.Level >= 0;
}

void KeepExpedition(Game& game, KeepWay way) {
  if (!ExpeditionUnderWay(game)) return;
  const std::vector<std::uint8_t> bytes = EncodeSavedGame(game);
  // The journal goes with the expedition it tells of, written at the same moment.
  if (game.Ui.KeepsJournal()) game.Ui.KeepJournal(EncodeJournal(game.Journal, bytes));
  const auto failure = game.Ui.KeepExpedition(bytes, way != KeepWay::OffTheStep);
  if (way != KeepWay::Quietly) TellKeepFailure(game, failure);
}

void ForgetExpedition(Game& game) {
  game.Ui.ForgetExpedition();
}

void StartFirstGame(Game& game) {
  if (const auto kept = game.Ui.FindKeptExpedition()) {
    // What is said about it stands over the empty map of a new game, as the picker does.
    SizeNewMap(game);
    const DecodedGame decoded = kept->Bytes ? DecodeSavedGame(*kept->Bytes, game.Catalogue)
                                            : DecodedGame{SavedGameFault::Damaged, "unread", {}};
    if (decoded.Fault == SavedGameFault::None) {
      if (game.Ui.Confirm("Continue the expedition you left?")) {
        game.Journal = JournalToGoOn(*kept, decoded.Saved.PartyPosition.Level);
        ResumeSavedGame(game, decoded.Saved);
        return;
      }
    } else {
      // Never destroyed: the player may want to look at it, or send it to us.
      const auto aside = game.Ui.SetKeptExpeditionAside();
      game.Ui.ShowError("The expedition you left could not be read.\r" + kept->Path +
                        (aside ? "\rIt is set aside as " + *aside + "."
                               : "\rIt could not be set aside and stays as it is."));
    }
  }
  // After No, the expedition left stays kept until the new party sets out.
  NewGame(game);
}

void SessionEnds(Game& game, bool quit) {
  KeepExpedition(game, KeepWay::Quietly);
  if (quit) game.Ui.Quit(0);
}

}  // namespace ombrevald
