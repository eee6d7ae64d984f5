// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/encounter_fixture.h"

#include "game/encounter/exchange.h"

namespace ombrevald::testing {

// Puts a party, its belongings and a pile of critters into the state in which an exchange starts,
// and reads piles and items back as kind numbers. The shipped catalogue is loaded first, because
// members, items and piles made later point at its types.
EncounterFixture::EncounterFixture() {
  LoadShippedCatalogue();
}

TPartyMember* EncounterFixture::Member(int kind, std::initializer_list<int> carried,
                                       const std::string& name) {
  TPartyMember* m = AddMember(kind, name);
  for (int k : carried) GiveItem(&Type(k), *m);
  return m;
}

void EncounterFixture::Meet(const std::vector<int>& kinds, std::uint8_t attitude) {
  Place(1, 2, 2, sfWest);
  Open(1, 2, 1, sfEast);
  Pile& pile = g.Map.EnsurePile(1, 2, 2);
  // The pile is emptied before it is filled, so a second Meet replaces the kinds of the first
  // instead of adding to them.
  pile.Clear();
  for (int k : kinds) pile.Add(Type(k).Name, &Type(k));
  Attitude() = attitude;
  ExchangeModel& x = g.Exchange;
  x.SetSquareMet({1, 2, 2});
  x.Serial = g.Serial;
  FillDnTabs(g);
  RefreshExchange(g);
  exchange::FormShow(g);
}

std::vector<int> EncounterFixture::PileKinds() {
  std::vector<int> out;
  for (const auto& e : Here()) out.push_back(e.Object->Kind);
  return out;
}

std::vector<int> EncounterFixture::ItemKinds(const TPartyMember& m) {
  std::vector<int> out;
  for (const auto& e : m.Items) out.push_back(e.Object->Kind);
  return out;
}

void EncounterFixture::FightCloses(int result) {
  ui.Dialogs[DialogId::Fight] = [result] { return result; };
}

}  // namespace ombrevald::testing
