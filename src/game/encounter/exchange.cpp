// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/encounter/exchange.h"

#include <stdexcept>
#include <string>

#include "game/combat/fight.h"
#include "game/data/kinds.h"
#include "game/encounter/encounter.h"
#include "game/encounter/items.h"
#include "game/encounter/square_met.h"
#include "game/game.h"
#include "game/pick/rename.h"
#include "game/scores/high_scores.h"

namespace ombrevald {

namespace {

void BuildPmTabs(Game& game, const TPartyMember& member) {
  SetPmTabs(game.Exchange, member);
}

// A tab that is not there is a fault of the caller, never a game situation.
void RequireTab(const std::vector<std::string>& tabs, int tab, const char* who) {
  // Against an empty list even tab 0 throws. The size is cast to int so that a negative tab is
  // compared as negative and not as a huge unsigned number.
  if (tab < 0 || tab >= static_cast<int>(tabs.size()))
    throw std::logic_error(std::string(who) + ": tab " + std::to_string(tab) + " of " +
                           std::to_string(tabs.size()));
}

// The view keeps a pointer to the type, which must outlive it, while the labels are text made now:
// a changed type shows only after another call.
void ShowCard(CardView& view, const TCritter& type) {
  view.Type = &type;
  view.MagicLb = std::to_string(type.Magic);
  view.StrengthLb = std::to_string(type.Strength);
  view.CharismaLb = std::to_string(type.Charisma);
  view.WeightLb = std::to_string(type.Capacity);
  view.PointLb = std::to_string(type.Points);
  view.NoteLb = type.Notes;
  view.ImageKind = type.Kind;
  CardLookFor(type, view.Color, view.HideInFront);
}

}  // namespace

// The exchange can also show a square the party does not stand on; fighting, greeting, withdrawing
// and dropping are then disabled by RefreshExchange.
bool MeetingHere(const Game& game) {
  return game.Exchange.SquareMet() == game.PartyPosition;
}

// Only the front of the pile is looked at, so a creature lying behind an object does not count,
// just as JoinForces stops at the first object.
bool DenizensPresent(const Game& game) {
  const Pile* pile = MetPile(game);
  return pile && !pile->Empty() && IsCreature(*pile->Objects(0));
}

// Starts the denizen tabs afresh with the first one selected, or -1 for an empty pile. The card
// and buttons are not touched: RefreshExchange has to follow.
void FillDnTabs(Game& game) {
  ExchangeModel& x = game.Exchange;
  x.dnTabs.clear();
  if (const Pile* pile = MetPile(game))
    for (const auto& e : *pile) x.dnTabs.push_back(e.Text);
  x.dnTabIndex = x.dnTabs.empty() ? -1 : 0;
  x.dnFirstTab = 0;
}

void CardLookFor(const TCritter& type, std::uint32_t& color, bool& hideInFront) {
  if (IsCreature(type)) {
    color = bgr::Silver;
    hideInFront = false;
  } else if (IsBelonging(type)) {
    color = type.Category == category::BulkyBelongings ? bgr::Teal : bgr::Aqua;
    hideInFront = true;
  } else {
    // Statues, chests, lamps: a card of their own, whose weight shows, since it decides
    // who can take them.
    color = bgr::Yellow;
    hideInFront = false;
  }
}

// The index must be a valid one. The Leader, at 0, keeps the serif face whatever the loyalty.
PartyEntryLook PartyListBDrawItem(const Game& game, int index) {
  const TPartyMember& m = *game.Party.Objects(index);
  PartyEntryLook look;
  // Members who may desert stand out in the sans-serif face.
  look.Serif = m.Loyalty == kLoyal || index == 0 || m.Critter->Kind == kind::Mongoose;
  look.Full = Load(m) == m.Critter->Capacity;
  return look;
}

// Derives the whole dialog from the party and the pile, so it is run after every change to either.
// Selections are brought back into range first, then the cards are chosen, and the buttons come
// last because they depend on the cards.
void RefreshExchange(Game& game) {
  ExchangeModel& x = game.Exchange;
  // Cleared before the early return, so that an empty party leaves no watch behind.
  game.TheftWatched = 0;
  if (game.Party.Empty()) return;

  if (game.PartySelected < 0 || game.PartySelected >= game.Party.Count()) {
    game.PartySelected = 0;
    x.pmTabIndex = 0;
  }
  TPartyMember* member = game.Party.Objects(game.PartySelected);
  // The party tabs always belong to the selected member, and the denizen tabs to the
  // pile: whatever changed them (a desertion, a member slain) they follow.
  if (member != x.pmMember) x.pmTabIndex = 0;
  BuildPmTabs(game, *member);
  if (x.pmTabIndex < 0 || x.pmTabIndex >= static_cast<int>(x.pmTabs.size())) x.pmTabIndex = 0;
  if (const Pile* shown = MetPile(game)) {
    std::vector<std::string> names;
    for (const auto& e : *shown) names.push_back(e.Text);
    // The selected tab is kept here and brought into range further down, once the pile is known
    // not to be empty.
    if (names != x.dnTabs) x.dnTabs = std::move(names);
  } else {
    x.dnTabs.clear();
  }

  const bool here = MeetingHere(game);
  Pile* pile = MetPile(game);
  // Recorded only after the comparison above, which needs the member of the previous refresh.
  x.pmMember = member;
  // Tab 0 is the member itself and tab n the object n - 1: tab 3 shows Items 2.
  x.pmCard = x.pmTabIndex == 0 ? member->Critter : member->Items.Objects(x.pmTabIndex - 1);

  const bool anything = pile && !pile->Empty();
  x.dnCardStackVisible = anything;
  x.pmCardStackVisible = here;

  if (anything) {
    if (x.dnTabIndex < 0 || x.dnTabIndex >= pile->Count()) x.dnTabIndex = 0;
    // Scrolls back so that the selected tab is not hidden before the first one shown.
    if (x.dnFirstTab > x.dnTabIndex) x.dnFirstTab = x.dnTabIndex;
    x.dnHead = pile->Objects(0);
    game.dnCard = pile->Objects(x.dnTabIndex);
    ShowCard(x.dnView, *game.dnCard);
  }

  // Who may attack, greet, back out or simply leave.
  const bool creatures = DenizensPresent(game);
  const bool stone = MetStone(game);
  x.FightBtnEnabled = here && creatures && !stone;
  x.GreetBtnEnabled = here && creatures && MetAttitude(game) != sdHostile;
  // An ArrivalSide of 0 gives Withdraw no square to step back to.
  x.BackupBtnEnabled = here && creatures && !stone && game.ArrivalSide != 0;
  // Cornered by living creatures with an ArrivalSide of 0, the party can neither withdraw nor
  // leave; with Cornered 0 it may leave.
  x.DoneBtnEnabled = !x.BackupBtnEnabled && !(game.Cornered && here && creatures && !stone);

  x.TakeSBEnabled = TakeEnabled(game);
  x.TakeHint = TakeHint(game);
  x.UseBtnEnabled = UseEnabled(game);
  game.TheftWatched = anything && TheftIsWatched(game) ? 1 : 0;
  // EscapeByMagic later reads the magic of the member whose carpet was shown last.
  if (x.pmCard->Kind == kind::FlyingCarpet) x.EscapeUser = member;

  ShowCard(x.pmView, *x.pmCard);
  // Only belongings are put down, and only on the party's own square.
  x.DropSBEnabled = here && IsBelonging(*x.pmCard);
}

namespace exchange {

void FormShow(Game& game) {
  game.Exchange.ShowHints = game.Prefs.Hints;
  PartyListBClick(game, 0);
  ShowAttitude(game);
  // A line left over from before would keep the next EndAction from showing the attitude.
  game.Exchange.LineSaid = false;
}

void FormClose(Game& game) {
  game.PartySelected = game.Party.Empty() ? -1 : 0;
  game.Exchange.pmTabIndex = 0;
  game.Ui.RedrawMap();
}

void PartyListBClick(Game& game, int index) {
  // An empty party makes even index 0 out of range, so callers may pass 0 unchecked.
  if (index < 0 || index >= game.Party.Count()) return;
  game.PartySelected = index;
  BuildPmTabs(game, *game.Party.Objects(index));
  SelectPmTab(game, 0);
}

void pmTabSetClick(Game& game, int tab) {
  // Stored unchecked: RefreshExchange turns an index out of range into 0.
  game.Exchange.pmTabIndex = tab;
  RefreshExchange(game);
}

void dnTabSetClick(Game& game, int tab) {
  game.Exchange.dnTabIndex = tab;
  RefreshExchange(game);
}

void SelectPmTab(Game& game, int tab) {
  pmTabSetClick(game, tab);
}

void SelectDnTab(Game& game, int tab) {
  dnTabSetClick(game, tab);
}

// The object must have left the member's Items first, as in Departure, because the refresh
// rebuilds the tabs from the member.
void DeletePmTab(Game& game, int tab) {
  ExchangeModel& x = game.Exchange;
  RequireTab(x.pmTabs, tab, "DeletePmTab");
  x.pmTabs.erase(x.pmTabs.begin() + tab);
  if (x.pmTabIndex >= static_cast<int>(x.pmTabs.size()))
    x.pmTabIndex = static_cast<int>(x.pmTabs.size()) - 1;
  RefreshExchange(game);
}

void DeleteDnTab(Game& game, int tab) {
  ExchangeModel& x = game.Exchange;
  RequireTab(x.dnTabs, tab, "DeleteDnTab");
  x.dnTabs.erase(x.dnTabs.begin() + tab);
  // Deleting the last of four tabs while it is selected moves the selection from 3 to 2; deleting
  // the only tab gives -1.
  if (x.dnTabIndex >= static_cast<int>(x.dnTabs.size()))
    x.dnTabIndex = static_cast<int>(x.dnTabs.size()) - 1;
  RefreshExchange(game);
}

void EditBtnClick(Game& game) {
  if (game.PartySelected < 0 || game.PartySelected >= game.Party.Count()) return;
  RenameEntry(game, game.Party, game.PartySelected);
  RefreshExchange(game);
}

void DoneBtnClick(Game& game) {
  game.Ui.ShowScore(CurrentScore(game));
  // MeetSquare acts only on the withdraw and escape results, so this one leaves the party where it
  // stands.
  game.Ui.CloseDialog(DialogId::Exchange, mrCancel);
}

void ExchangeHelpBtnClick(Game& game) {
  game.Ui.OpenHelp(kExchangeHelpTopic);
}

// A key does what its button does and only while that button is enabled, but counts as handled
// either way.
bool FormKeyDown(Game& game, ExchangeKey key) {
  const ExchangeModel& x = game.Exchange;
  switch (key) {
    case ExchangeKey::Backspace:
      if (x.BackupBtnEnabled) BackupBtnClick(game);
      return true;
    case ExchangeKey::Space:
      if (x.GreetBtnEnabled) GreetBtnClick(game);
      return true;
    case ExchangeKey::A:
      if (x.FightBtnEnabled) FightBtnClick(game);
      return true;
    case ExchangeKey::Left:
      if (x.TakeSBEnabled) TakeSBClick(game);
      return true;
    case ExchangeKey::Right:
      if (x.DropSBEnabled) DropSBClick(game);
      return true;
    case ExchangeKey::Escape:
      if (x.DoneBtnEnabled) DoneBtnClick(game);
      return true;
    case ExchangeKey::AltF4:
      return true;  // the system's close key never closes the dialog
    case ExchangeKey::Other:
      return false;
  }
  return false;
}

bool PartyListBMouseDown(Game& game, int index, bool leftButton) {
  if (!leftButton) return false;
  // A press outside the entries stores -1, which PartyListBDragDrop ignores.
  game.DragIndex = static_cast<std::int16_t>(index >= 0 && index < game.Party.Count() ? index : -1);
  return game.DragIndex >= 0;
}

bool PartyListBDragOver(bool sourceIsPartyList, bool insideClientArea) {
  return sourceIsPartyList && insideClientArea;
}

void PartyListBDragDrop(Game& game, int index) {
  const int count = game.Party.Count();
  if (game.DragIndex < 0 || game.DragIndex >= count) return;
  // A drop outside the entries goes to the end: with four members, index -1 becomes 3.
  const int target = index >= 0 && index < count ? index : count - 1;
  // Taken before the move, after which DragIndex may name another member.
  TPartyMember* moved = game.Party.Objects(game.DragIndex);
  game.Party.Move(game.DragIndex, target);
  game.DragIndex = -1;
  // The member at the top leads from now on.
  if (game.Exchange.pmMember == moved) {
    // The moved member was already shown, so a plain refresh keeps the open tab; otherwise the
    // moved member is selected at its first tab.
    game.PartySelected = target;
    RefreshExchange(game);
  } else {
    PartyListBClick(game, target);
  }
}

}  // namespace exchange
}  // namespace ombrevald
