// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/encounter/encounter.h"

#include <climits>

#include "game/base/convert.h"
#include "game/cave/arrival.h"
#include "game/cave/expedition.h"
#include "game/cave/journal.h"
#include "game/cave/life_cycle.h"
#include "game/cave/movement.h"
#include "game/combat/fight.h"
#include "game/data/kinds.h"
#include "game/encounter/exchange.h"
#include "game/encounter/square_met.h"
#include "game/game.h"
#include "game/scores/high_scores.h"

namespace ombrevald {

namespace {

constexpr std::size_t kLineChars = 255;

std::int16_t MetCreatures(const Game& game) {
  return CountCreatures(game, game.Exchange.SquareMet());
}

// The party steps back to the square it came in from, as on any move.
void Withdraw(Game& game) {
  const Square p = game.PartyPosition;
  int row = p.Row;
  int col = p.Col;
  switch (game.ArrivalSide) {
    case sfNorth:
      --row;
      break;
    case sfSouth:
      ++row;
      break;
    case sfEast:
      ++col;
      break;
    case sfWest:
      --col;
      break;
    default:
      return;
  }
  EnterSquare(game, SquareAt(p.Level, row, col), false);
}

// The escape artifact: a strong magician flies up a level; a weaker one may land
// anywhere on this level or the one above.
void EscapeByMagic(Game& game) {
  game.Cornered = 1;
  game.ArrivalSide = 0;
  const int m = game.Exchange.EscapeUser ? EffectiveMagic(*game.Exchange.EscapeUser) : 0;
  const Square p = game.PartyPosition;
  if (m > 4 || p.Level == 0) {
    GoUp(game);
    return;
  }
  if (game.Rnd.Random(m > 1 ? m : 1) != 0) {
    EnterSquare(game, p.Shifted(-1, 0, 0), true);
  } else {
    const int level = p.Level - 1 + game.Rnd.Random(2);
    // The last row and column are never drawn.
    const int row = game.Rnd.Random(game.LastRow);
    const int col = game.Rnd.Random(game.LastCol);
    EnterSquare(game, SquareAt(level, row, col), true);
  }
  if (game.GameEnded()) return;
  game.Ui.CentreOnParty();
}

// The denizens leave; a Thief among them may take one of the Leader's things along.
void Departure(Game& game) {
  Pile& pile = *MetPile(game);
  TPartyMember* leader = game.Leader();
  int stolen = -1;
  for (int i = pile.Count() - 1; i >= 0; --i) {
    const TCritter& e = *pile.Objects(i);
    // When several thieves leave, the one nearest the front decides.
    if (e.Kind == kind::Thief && !leader->Items.Empty())
      stolen = game.Rnd.Random(leader->Items.Count());
    // Statues, chests and lamps stay where they are.
    if (e.Kind != kind::Statue && e.Kind != kind::Chest && e.Kind != kind::MagicLamp)
      pile.Delete(i);
  }
  if (stolen >= 0) {
    TCritter* object = leader->Items.Objects(stolen);
    const std::string name = object->Name;
    DropItem(game, object, *leader);
    if (game.PartySelected == 0) exchange::DeletePmTab(game, stolen + 1);
    game.Ui.ShowMessage("Thief stole your " + name + "!");
    pile.Delete(pile.Count() - 1);  // the thief carries it out of the game
  }
  FillDnTabs(game);
}

}  // namespace

std::string AttitudeCaption(std::uint8_t attitude) {
  switch (attitude) {
    case sdHostile:
      return "(Hostile)";
    case sdUnaware:
      return "(Unaware)";
    case sdAware:
      return "(Aware)";
    case sdWary:
      return "(Wary)";
    case sdStoneMedusa:
    case sdMedusa:
      return "(Stone)";
    default:
      return "";
  }
}

bool EncounterEnded(const Game& game) {
  return game.Exchange.Serial != game.Serial || game.GameEnded();
}

void MeetSquare(Game& game, Square sq) {
  ExchangeModel& x = game.Exchange;
  x.SetSquareMet(sq);
  game.Map.EnsurePile(sq);
  x.Serial = game.Serial;
  FillDnTabs(game);
  RefreshExchange(game);
  exchange::FormShow(game);
  const int result = game.Ui.RunDialog(DialogId::Exchange);
  // A game that ended inside the dialog leaves nothing of this encounter to do.
  if (EncounterEnded(game)) return;
  exchange::FormClose(game);
  if (result == mrWithdraw)
    Withdraw(game);
  else if (result == mrEscape)
    EscapeByMagic(game);
  // What the exchange changed is kept, unless the way out of it ended the game.
  if (!EncounterEnded(game)) KeepExpedition(game);
}

void ShowAttitude(Game& game) {
  ExchangeModel& x = game.Exchange;
  if (MetCreatures(game) <= 0) {
    x.MessageVisible = false;
    return;
  }
  x.MessageVisible = true;
  x.Message = AttitudeCaption(MetAttitude(game));
}

void SayLine(Game& game, const std::string& text) {
  game.Exchange.MessageVisible = true;
  game.Exchange.Message = CutToChars(text, kLineChars);
  game.Exchange.LineSaid = true;
  // The journal says who answered: the denizen at the head of the square.
  const Pile* pile = MetPile(game);
  const bool named = pile && !pile->Empty() && IsCreature(*pile->Objects(0));
  NoteInJournal(game,
                named ? pile->Strings(0) + ": " + game.Exchange.Message : game.Exchange.Message);
}

void EndAction(Game& game) {
  ExchangeModel& x = game.Exchange;
  if (!EncounterEnded(game)) {
    if (!x.LineSaid) ShowAttitude(game);
    // The score follows what the party carries and who is in it at once, not only at Done.
    game.Ui.ShowScore(CurrentScore(game));
  }
  x.LineSaid = false;
}

void JoinForces(Game& game, std::int16_t loyalty) {
  SayLine(game, "\"Let's join forces.\"");
  Pile& pile = *MetPile(game);
  ExchangeModel& x = game.Exchange;
  // The first always joins; the rest follow up to the first object.
  do {
    const std::string name = pile.Strings(0);
    TPartyMember* m = game.NewMember();
    SetUpMember(game, pile.Objects(0)->Kind, loyalty, *m);
    // Under the name it bears on the square: a member freed from stone keeps its own.
    game.Party.Add(name, m);
    pile.Delete(0);
    if (!x.dnTabs.empty()) x.dnTabs.erase(x.dnTabs.begin());
  } while (!pile.Empty() && IsCreature(*pile.Objects(0)));
  if (x.dnTabIndex >= static_cast<int>(x.dnTabs.size()))
    x.dnTabIndex = static_cast<int>(x.dnTabs.size()) - 1;
}

bool StartFight(Game& game) {
  exchange::SelectPmTab(game, 0);
  game.SorcererBeaten = 0;
  const bool fought = FormUp(game);
  if (fought) {
    fight::FormShow(game);
    const int result = game.Ui.RunDialog(DialogId::Fight);
    if (EncounterEnded(game)) return true;
    fight::FormClose(game);
    if (result == mrOk || game.Party.Empty()) {
      // A party that died or was overcome by exhaustion in the fight is not sent home, even
      // if it slew the Sorcerer on the way: only a Sorcerer spared sends it to the surface.
      game.SorcererBeaten = 0;
      return true;
    }
  }

  std::uint8_t& attitude = MetAttitude(game);
  attitude = MetCreatures(game) == 0 ? sdUnaware : sdHostile;
  exchange::PartyListBClick(game, 0);
  FillDnTabs(game);
  RefreshExchange(game);

  // A party that fought and plays on keeps what the fight left.
  if (!game.SorcererBeaten) {
    if (fought) KeepExpedition(game);
    return false;
  }
  const bool spared = game.Ui.Confirm(
      "You have defeated the Sorcerer! \rHe will send your entire party to "
      "the surface \rif you spare his life. Spare him?");
  NoteInJournal(game, spared ? "You have defeated the Sorcerer, and spared his life."
                             : "You have defeated the Sorcerer, and slain him.");
  if (!spared) {
    const int bonus = game.ScoreBonus + 50;
    game.ScoreBonus = static_cast<std::int16_t>(bonus > INT16_MAX ? INT16_MAX : bonus);
    game.LairPosition.Level = -1;
    game.SorcererBeaten = 0;
    KeepExpedition(game);
    return false;
  }
  // Spared, he sends the party home with what lies in his lair.
  game.Ui.CloseDialog(DialogId::Exchange, mrOk);
  TPartyMember* leader = game.Leader();
  for (const auto& e : *MetPile(game))
    if (IsBelonging(*e.Object)) GiveItem(e.Object, *leader);
  ++game.Morale;
  SpendMorale(game);
  return true;
}

void ExpeditionOver(Game& game) {
  // However many dialogs a game ended in, it ends once.
  if (EncounterEnded(game)) return;
  if (game.SorcererBeaten) {
    game.PartyPosition.Level = -1;
    RecordAndShowScores(game);
  }
  game.Ui.CloseDialog(DialogId::Exchange, mrOk);
  PlayAgain(game);
}

namespace {

void Greet(Game& game) {
  std::uint8_t& attitude = MetAttitude(game);
  if (MetStone(game)) {
    game.Ui.ShowMessage(
        "The statues are silent now, but they will be your friends\rfor life if you can free "
        "them from Medusa's spell.");
    return;
  }
  if (attitude < UINT8_MAX) ++attitude;
  game.Cornered = 0;

  int roll = game.Rnd.Random(12) + 1;
  // A roll of 1 or 12 stands as drawn: charisma never saves or spoils it.
  if (roll >= 2 && roll <= 11) roll += game.Leader()->Critter->Charisma - 2;

  const TCritter& head = *MetPile(game)->Objects(0);
  if (head.HostileLimit >= roll) {
    game.Surprise = -1;
    if (StartFight(game)) {
      ExpeditionOver(game);
      return;
    }
  } else if (head.JoinLimit < roll) {
    if (!SpendMorale(game)) return;
    JoinForces(game, kJoined);
  } else {
    if (!SpendMorale(game)) return;
    if (attitude < sdWary) {
      SayLine(game, "\"Go in peace.\"");
    } else if (attitude == sdWary) {
      SayLine(game, "\"Not interested.\"");
    } else {
      SayLine(game, "\"Goodbye.\"");
      Departure(game);
    }
    game.ArrivalSide = 0;
  }
  RefreshExchange(game);
}

}  // namespace

namespace exchange {

void GreetBtnClick(Game& game) {
  Greet(game);
  EndAction(game);
}

void FightBtnClick(Game& game) {
  game.Cornered = 0;
  game.Surprise = MetAttitude(game) == sdUnaware ? 1 : 0;
  if (StartFight(game)) ExpeditionOver(game);
  EndAction(game);
}

void BackupBtnClick(Game& game) {
  game.Ui.CloseDialog(DialogId::Exchange, mrWithdraw);
}

}  // namespace exchange
}  // namespace ombrevald
