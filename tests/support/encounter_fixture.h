// SPDX-License-Identifier: GPL-3.0-or-later
// An encounter set up by hand: the shipped catalogue, a party on square (1, 2, 2) that
// came in from the west, and a pile of the given kinds on that square, met through the
// exchange dialog's own start. Draws come from a script, as in every cave fixture.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "support/cave_fixture.h"

namespace ombrevald::testing {

struct EncounterFixture : CaveFixture {
  EncounterFixture();
  TCritter& Type(int kind) { return *g.Catalogue.Objects(kind); }
  // A member of a kind (loyal unless said), appended to the Party; carrying these kinds.
  TPartyMember* Member(int kind, std::initializer_list<int> carried = {},
                       const std::string& name = "");
  // The party's square holds these kinds with this attitude, and the encounter opens
  // there as MeetSquare opens it, without running the dialog.
  void Meet(std::initializer_list<int> kinds, std::uint8_t attitude = sdUnaware) {
    Meet(std::vector<int>(kinds), attitude);
  }
  void Meet(const std::vector<int>& kinds, std::uint8_t attitude = sdUnaware);
  Pile& Here() { return *g.Map.SquarePile(1, 2, 2); }
  std::vector<int> PileKinds();
  std::vector<int> ItemKinds(const TPartyMember& m);
  std::uint8_t& Attitude() { return Detail(1, 2, 2); }
  // The fight dialog closes with this result when it runs; the log shows it ran.
  void FightCloses(int result);
  int Recorded() { return ini.ReadInteger("Average", "Games", 0); }
};

}  // namespace ombrevald::testing
