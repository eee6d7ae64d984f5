// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_snapshot.h"

namespace ombrevald::testing {

namespace {
// Copies a Game's state into values that compare with ==, and puts the differences between two
// such copies into words. Critters and members are held by pointer and compared by address, so the
// snapshots to compare are those of one Game at two moments; two games built alike would differ
// through their separate objects.
GameSnapshot::Entries EntriesOf(const StringList<TCritter>& list) {
  GameSnapshot::Entries out;
  for (const auto& e : list) out.emplace_back(e.Text, e.Object);
  return out;
}
}  // namespace

// The place of a value in this list is the number Difference prints: "value 7" is
// PartyPosition.Row. A value inserted in the middle renumbers those after it.
GameSnapshot::GameSnapshot(const Game& g)
    : Values{g.Morale,
             g.StartMorale,
             g.LastRow,
             g.LastCol,
             g.StatueWoken,
             g.ScoreBonus,
             g.PartyPosition.Level,
             g.PartyPosition.Row,
             g.PartyPosition.Col,
             g.ArrivalSide,
             g.LairPosition.Level,
             g.LairPosition.Row,
             g.LairPosition.Col,
             g.EntranceRow,
             g.EntranceCol,
             g.Cornered,
             g.Surprise,
             g.SorcererBeaten,
             g.TheftWatched,
             static_cast<std::int32_t>(g.Serial),
             static_cast<std::int32_t>(g.EndedSerial),
             g.PartySelected,
             g.Main.TabIndex,
             g.Main.GaugeTop,
             g.Main.GaugeHeight,
             g.Main.GaugeRed,
             g.Main.ScoreShown},
      Flags(g.Map.FlagBytes()),
      Detail(g.Map.DetailBytes()),
      MembersMade(g.Members.size()),
      Deck(EntriesOf(g.Deck)) {
  // A pile without entries is still recorded when the map returns one, so it compares as different
  // from no pile.
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r < kMapSide; ++r)
      for (int c = 0; c < kMapSide; ++c)
        if (const Pile* pile = g.Map.SquarePile(l, r, c))
          Piles.emplace_back(CaveMap::Index(l, r, c), EntriesOf(*pile));
  // Loyalty and items are copied beside the pointers, because a member changed in place keeps its
  // address.
  for (const auto& e : g.Party)
    Party.push_back(
        {e.Text, e.Object, e.Object->Critter, e.Object->Loyalty, EntriesOf(e.Object->Items)});
}

std::string Difference(const GameSnapshot& a, const GameSnapshot& b) {
  std::string out;
  int noted = 0;
  auto note = [&](bool same, const std::string& what) {
    // Equal parts are not counted. The first eight differences are worded and later ones only
    // raise the count, so ten changed cells give eight phrases and " and more".
    if (same || ++noted > 8) return;
    out += (out.empty() ? "" : ", ") + what;
  };
  for (std::size_t i = 0; i < a.Values.size(); ++i)
    note(a.Values[i] == b.Values[i], "value " + std::to_string(i) + ": " +
                                         std::to_string(a.Values[i]) + " -> " +
                                         std::to_string(b.Values[i]));
  for (std::size_t i = 0; i < a.Flags.size(); ++i)
    note(a.Flags[i] == b.Flags[i], "flags of cell " + std::to_string(i));
  for (std::size_t i = 0; i < a.Detail.size(); ++i)
    note(a.Detail[i] == b.Detail[i], "detail of cell " + std::to_string(i));
  note(a.Piles == b.Piles, "the piles");
  note(a.Party == b.Party, "the Party");
  note(a.MembersMade == b.MembersMade, "members made");
  note(a.Deck == b.Deck, "the Deck");
  if (noted > 8) out += " and more";
  return out;
}

}  // namespace ombrevald::testing
