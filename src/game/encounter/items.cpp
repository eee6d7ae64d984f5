// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/encounter/items.h"

#include "game/cave/arrival.h"
#include "game/cave/generation.h"
#include "game/data/catalogue.h"
#include "game/data/kinds.h"
#include "game/encounter/encounter.h"
#include "game/encounter/exchange.h"
#include "game/encounter/square_met.h"
#include "game/game.h"

namespace ombrevald {

namespace {

bool PileHoldsSomething(const Game& game) {
  const Pile* pile = MetPile(game);
  return pile && !pile->Empty();
}

// A Thief in the party takes belongings under the creatures' noses, never a statue or
// a chest.
bool ThiefMayTake(const Game& game) {
  const TPartyMember* m = game.Exchange.pmMember;
  return m && m->Critter->Kind == kind::Thief && game.dnCard->Kind != kind::Statue &&
         game.dnCard->Kind != kind::Chest;
}

// Puts a Catalogue entry on the front of the square met, with its tab, and selects it.
void PutInFront(Game& game, int position) {
  ExchangeModel& x = game.Exchange;
  MetPile(game)->Insert(0, game.Catalogue.Strings(position), CatalogueAt(game, position));
  x.dnTabs.insert(x.dnTabs.begin(), game.Catalogue.Strings(position));
  exchange::SelectDnTab(game, 0);
}

// The creature or statue on the selected denizen tab leaves the square.
void RemoveSelectedDenizen(Game& game) {
  const int tab = game.Exchange.dnTabIndex;
  MetPile(game)->Delete(tab);
  exchange::DeleteDnTab(game, tab);
}

// A Newt becomes a Frog, a Frog a Knight, a Black Cat a Witch; a name the player gave
// stays.
void ChangeType(Game& game) {
  ExchangeModel& x = game.Exchange;
  TPartyMember& member = *x.pmMember;
  const std::string oldName = member.Critter->Name;
  // The Potion is offered only to a member it changes.
  member.Critter = CatalogueAt(game, kind::PotionChangeOf(member.Critter->Kind));
  const int at = game.Party.IndexOfObject(&member);
  if (game.Party.Strings(at) == oldName) game.Party.SetString(at, member.Critter->Name);
  x.pmTabs[0] = member.Critter->Name;
  ConsumeArtifact(game);
  exchange::SelectPmTab(game, 0);
}

}  // namespace

bool TakeEnabled(const Game& game) {
  const ExchangeModel& x = game.Exchange;
  if (!MeetingHere(game) || !PileHoldsSomething(game) || !x.pmMember || !game.dnCard) return false;
  const bool fits = Load(*x.pmMember) + game.dnCard->Capacity <= x.pmMember->Critter->Capacity;
  if (!fits) return false;
  if (!DenizensPresent(game)) return true;
  return IsBelonging(*game.dnCard) && (MetStone(game) || ThiefMayTake(game));
}

std::string TakeHint(const Game& game) {
  const ExchangeModel& x = game.Exchange;
  if (!MeetingHere(game) || !PileHoldsSomething(game) || !x.pmMember || !game.dnCard) return "Take";
  const TPartyMember& m = *x.pmMember;
  const int room = m.Critter->Capacity - Load(m);
  if (game.dnCard->Capacity <= room) return "Take";
  // The member by its name in the party, "the" before a name that is its type's.
  const int at = game.Party.IndexOfObject(x.pmMember);
  const std::string name = at >= 0 ? game.Party.Strings(at) : m.Critter->Name;
  const std::string who = name == m.Critter->Name ? "the " + name : name;
  return "Too heavy: " + who + " can carry " +
         (room > 0 ? std::to_string(room) + " more." : std::string("nothing more."));
}

bool TheftIsWatched(const Game& game) {
  if (!PileHoldsSomething(game) || !game.Exchange.pmMember || !game.dnCard) return false;
  return !MetStone(game) && DenizensPresent(game) && ThiefMayTake(game);
}

bool UseEnabled(const Game& game) {
  const ExchangeModel& x = game.Exchange;
  // Only a carried artifact can be used, and only on the party's own square.
  if (!x.pmCard || !x.pmMember || x.pmTabIndex <= 0 || !MeetingHere(game)) return false;
  const bool pile = PileHoldsSomething(game) && game.dnCard;
  const TCritter& member = *x.pmMember->Critter;
  switch (x.pmCard->Kind) {
    case kind::ElixirOfLife:
      return pile && MetStone(game) && DenizensPresent(game) && IsCreature(*game.dnCard);
    case kind::RuneBook:
      return pile && MetStone(game) && DenizensPresent(game) && member.Kind == kind::Hermit;
    case kind::FlyingCarpet:
    case kind::HornOfWalls:
      return true;
    case kind::ChangePotion:
      return kind::PotionChangeOf(member.Kind) >= 0;
    case kind::WandOfExile:
      return pile && IsCreature(*game.dnCard) && game.dnCard->Kind != kind::Sorcerer &&
             game.dnCard->Kind != kind::Specter;
    case kind::Talisman:
      return pile && game.dnCard->Kind == kind::Specter;
    case kind::DragonLance:
      return pile &&
             (member.Category == category::FightingFolk ||
              member.Category == category::MagicFolk) &&
             game.dnCard->Kind == kind::Dragon;
    default:
      return false;
  }
}

void ConsumeArtifact(Game& game) {
  exchange::DropSBClick(game);
  Pile& pile = *MetPile(game);
  pile.Delete(pile.Count() - 1);
  exchange::DeleteDnTab(game, static_cast<int>(game.Exchange.dnTabs.size()) - 1);
}

namespace {

void Take(Game& game) {
  ExchangeModel& x = game.Exchange;
  Pile& pile = *MetPile(game);
  const int tab = x.dnTabIndex;
  TCritter* taken = pile.Objects(tab);
  pile.Delete(tab);
  exchange::DeleteDnTab(game, tab);

  if (taken->Kind == kind::MagicLamp) {
    // Something comes out of the lamp, never the Sorcerer; it knows the party is here.
    TCritter* out = nullptr;
    int position = 0;
    do {
      position = game.Rnd.Random(game.Catalogue.Count());
      out = CatalogueAt(game, position);
    } while (!IsCreature(*out) || out->Kind == kind::Sorcerer);
    pile.Add(game.Catalogue.Strings(position), out);
    MetAttitude(game) = sdAware;
    SortPile(game);
    FillDnTabs(game);
    game.ArrivalSide = 0;
    game.Cornered = 1;
    RefreshExchange(game);
    return;
  }

  if (taken->Kind == kind::Chest) {
    const int draw = game.Rnd.Random(6);
    if (draw == 0) {
      game.Ui.ShowMessage("The Chest is empty.");
    } else if (draw == 1) {
      game.Ui.ShowMessage("The Chest contains a Specter!");
      PutInFront(game, kind::Specter);
      game.Surprise = -1;
      if (StartFight(game)) {
        ExpeditionOver(game);
        return;
      }
    } else {
      const int position = draw == 2 ? kind::GoldCoins : draw == 3 ? kind::Jewels : kind::Crown;
      game.Ui.ShowMessage("The chest contains treasure!");
      const int n = game.Rnd.Random(4) + 1;
      for (int i = 0; i < n; ++i) PutInFront(game, position);
    }
  } else if (taken->Kind == kind::Statue && !game.StatueWoken && game.Rnd.Random(3) < 2) {
    // Only the first statue taken in a game may wake, and with it its guardian.
    game.StatueWoken = 1;
    PutInFront(game, kind::Statue);
    PutInFront(game, kind::Gargoyle);
    game.Ui.ShowMessage("The statue comes to life!");
    game.Surprise = -1;
    if (StartFight(game)) {
      ExpeditionOver(game);
      return;
    }
  } else {
    TPartyMember& member = *game.Party.Objects(game.PartySelected);
    GiveItem(taken, member);
    if (&member == x.pmMember) {
      if (taken->Category == category::BulkyBelongings)
        x.pmTabs.push_back(taken->Name);
      else
        x.pmTabs.insert(x.pmTabs.begin() + 1, taken->Name);
    }
  }

  if (taken->Kind == kind::Statue) game.StatueWoken = 1;
  if (taken->Kind == kind::CrystalBall) game.Ui.RedrawMap();
  RefreshExchange(game);
  // Judged on the entry selected now, after the take.
  if (game.TheftWatched && game.Rnd.Random(6) == 0) {
    game.Surprise = 0;
    if (StartFight(game)) ExpeditionOver(game);
  }
}

void Use(Game& game) {
  ExchangeModel& x = game.Exchange;
  switch (x.pmCard->Kind) {
    case kind::ElixirOfLife: {
      // The statue is freed for good, under the name it bears on the square.
      const Pile& pile = *MetPile(game);
      TPartyMember* m = game.NewMember();
      SetUpMember(game, game.dnCard->Kind, kLoyal, *m);
      game.Party.Add(pile.Strings(x.dnTabIndex), m);
      RemoveSelectedDenizen(game);
      ConsumeArtifact(game);
      break;
    }
    case kind::RuneBook:
      JoinForces(game, kLoyal);
      break;
    case kind::FlyingCarpet:
      exchange::DropSBClick(game);
      game.Ui.CloseDialog(DialogId::Exchange, mrEscape);
      return;
    case kind::ChangePotion:
      ChangeType(game);
      return;
    case kind::WandOfExile:
      RemoveSelectedDenizen(game);
      ConsumeArtifact(game);
      break;
    case kind::Talisman:
    case kind::DragonLance:
      RemoveSelectedDenizen(game);
      break;
    case kind::HornOfWalls: {
      ConsumeArtifact(game);
      game.Ui.CloseDialog(DialogId::Exchange, mrCancel);
      OpenAllSides(game, game.PartyPosition);
      game.Ui.RedrawMap();
      return;
    }
    default:
      return;
  }
  RefreshExchange(game);
}

}  // namespace

namespace exchange {

void TakeSBClick(Game& game) {
  Take(game);
  EndAction(game);
}

void DropSBClick(Game& game) {
  ExchangeModel& x = game.Exchange;
  const int tab = x.pmTabIndex;
  TPartyMember& member = *x.pmMember;
  TCritter* object = member.Items.Objects(tab - 1);
  DeletePmTab(game, tab);
  DropItem(game, object, member);
  // A treasure before a Troll buys the party's way past; one turned to stone takes nothing,
  // and Medusa's square keeps its attitude (one more would make it a trapdoor).
  const Pile& pile = *MetPile(game);
  if (object->Points >= 10 && object->Category == category::SmallBelongings &&
      pile.Objects(0)->Kind == kind::Troll && !MetStone(game)) {
    std::uint8_t& attitude = MetAttitude(game);
    if (attitude < UINT8_MAX) ++attitude;
    game.Cornered = 0;
    game.ArrivalSide = 0;
  }
  RefreshExchange(game);
  EndAction(game);
}

void UseBtnClick(Game& game) {
  Use(game);
  EndAction(game);
}

}  // namespace exchange

}  // namespace ombrevald
