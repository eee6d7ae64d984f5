// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/party.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "game/data/catalogue.h"
#include "game/game.h"

namespace ombrevald {

void SetUpMember(const Game& game, std::uint8_t kind, std::int16_t loyalty, TPartyMember& member) {
  member.Critter = FindKind(game, kind);
  if (!member.Critter)
    throw std::logic_error("SetUpMember: no type of kind " + std::to_string(kind));
  member.Items.Clear();
  member.Loyalty = loyalty;
}

void GiveItem(TCritter* object, TPartyMember& member) {
  // Belongings of category 5 line up oldest first behind everything else, which shows
  // newest first.
  if (object->Category == category::BulkyBelongings)
    member.Items.Add(object->Name, object);
  else
    member.Items.Insert(0, object->Name, object);
}

void DropItem(Game& game, TCritter* object, TPartyMember& member) {
  member.Items.Delete(member.Items.IndexOfObject(object));
  Pile* pile = game.Map.SquarePile(game.PartyPosition);
  if (!pile) throw std::logic_error("DropItem: the party's square has no pile");
  pile->Add(object->Name, object);
  game.Exchange.dnTabs.push_back(object->Name);
  if (game.Exchange.dnTabIndex < 0) game.Exchange.dnTabIndex = 0;
}

std::int16_t CountCarried(const KindSet& set, const TPartyMember& member) {
  std::int16_t n = 0;
  for (const auto& e : member.Items)
    if (set.Has(e.Object->Kind)) ++n;
  return n;
}

void FreeUnheldMembers(Game& game) {
  std::unordered_set<const TPartyMember*> held;
  for (const auto& e : game.Party) held.insert(e.Object);
  for (const auto& e : game.Picker.PickListB) held.insert(e.Object);
  // A fight or an exchange of a game that has ended keeps its members until the next one
  // of each fills them again: the dialogs closing around an ending may still look at them.
  for (const auto& line : game.Fight.PartyFormation)
    for (const TPartyMember* m : line) held.insert(m);
  held.insert(game.Exchange.pmMember);
  held.insert(game.Exchange.EscapeUser);
  std::erase_if(game.Members, [&held](const auto& m) { return !held.count(m.get()); });
}

void RemoveMember(Game& game, bool drop, TPartyMember* member) {
  if (drop) {
    game.Map.EnsurePile(game.PartyPosition);
    while (!member->Items.Empty()) DropItem(game, member->Items.Objects(0), *member);
  }
  game.Party.Delete(game.Party.IndexOfObject(member));
  // The first member is selected; an empty Party has nothing to select. The party tabs
  // follow the selection at once, so that an action still under way (a thief robbing the
  // Leader after a desertion) finds the tabs of the member it acts on.
  game.PartySelected = game.Party.Empty() ? -1 : 0;
  ExchangeModel& x = game.Exchange;
  x.pmTabIndex = 0;
  x.pmMember = game.Party.Empty() ? nullptr : game.Party.Objects(0);
  if (x.pmMember)
    SetPmTabs(x, *x.pmMember);
  else
    x.pmTabs.clear();
}

std::int16_t Load(const TPartyMember& member) {
  int sum = 0;
  for (const auto& e : member.Items) sum += e.Object->Capacity;
  return static_cast<std::int16_t>(sum);
}

std::int16_t EffectiveStrength(const TPartyMember& member) {
  const TCritter& t = *member.Critter;
  int s = t.Strength;
  // The Silver Sword outweighs the Gauntlets; copies never add up.
  if ((t.Category == category::FightingFolk || t.Category == category::MagicFolk) &&
      CountCarried({kind::SilverSword}, member) > 0)
    return static_cast<std::int16_t>(t.Strength > 3 ? s + 2 : s + 1);
  if (CountCarried({kind::Gauntlets}, member) > 0) {
    if (t.Kind == kind::Mongoose) return static_cast<std::int16_t>(s);
    return static_cast<std::int16_t>(t.Kind == kind::Dwarf ? s + 2 : s + 1);
  }
  return static_cast<std::int16_t>(s);
}

std::int16_t EffectiveMagic(const TPartyMember& member) {
  const TCritter& t = *member.Critter;
  int m = t.Magic;
  if (CountCarried({kind::RuneBook}, member) > 0) {
    if (t.Magic > 3) ++m;
    if (t.Magic > 0) ++m;
  }
  return static_cast<std::int16_t>(m);
}

std::int16_t FightingPower(const TPartyMember& member) {
  return static_cast<std::int16_t>(EffectiveStrength(member) + EffectiveMagic(member));
}

std::int16_t CountInParty(const Game& game, const KindSet& set) {
  int n = 0;
  for (const auto& e : game.Party) {
    // A member of the kind counts once, whatever it carries.
    if (set.Has(e.Object->Critter->Kind))
      ++n;
    else
      n += CountCarried(set, *e.Object);
  }
  return static_cast<std::int16_t>(n);
}

std::int16_t TypeCost(const TCritter& type) {
  int sum = type.Strength + type.Magic + type.Charisma;
  if (type.Kind == kind::Knight || type.Kind == kind::Witch || type.Kind == kind::Thief)
    return static_cast<std::int16_t>(sum);
  return static_cast<std::int16_t>(sum - 1);
}

}  // namespace ombrevald
