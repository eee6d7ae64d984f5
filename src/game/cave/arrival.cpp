// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/arrival.h"

#include "game/cave/expedition.h"
#include "game/cave/generation.h"
#include "game/cave/hazards.h"
#include "game/cave/life_cycle.h"
#include "game/data/catalogue.h"
#include "game/data/kinds.h"
#include "game/encounter/encounter.h"
#include "game/game.h"
#include "game/scores/high_scores.h"

namespace ombrevald {

std::uint8_t SideFacingParty(const Game& game, int row, int col) {
  const Square& p = game.PartyPosition;
  if (col < p.Col) return sfEast;
  if (col > p.Col) return sfWest;
  if (row < p.Row) return sfSouth;
  if (row > p.Row) return sfNorth;
  return 0;
}

namespace {

// Deals the square's denizens from the Deck. Medusa turns only creatures that could
// ever join into statues, and the Sorcerer lives in his lair alone.
void DealDenizens(Game& game, Square sq) {
  CaveMap& m = game.Map;
  int n = sq.Level + 1 > 4 ? 4 : sq.Level + 1;
  if (sq.Row == game.EntranceRow && sq.Col == game.EntranceCol) ++n;
  if (m.SquareDetail(sq) == sdViperPit) n = 0;
  Pile& pile = m.EnsurePile(sq);
  // A catalogue whose every card would be thrown away must not draw for ever. Only a
  // whole Deck thrown away card by card, from a refill to the next, shows that nothing in
  // it suits the square: the cards left over from before a refill prove nothing.
  const int fullDeck = FullDeckSize(game);
  int rejectedSinceRefill = 0;
  while (n > 0 && !game.Deck.Empty()) {
    const int idx = game.Rnd.Random(game.Deck.Count());
    TCritter* card = game.Deck.Objects(idx);
    const bool rejected = (m.SquareDetail(sq) == sdMedusa && card->JoinLimit >= 99) ||
                          game.Deck.Strings(idx) == "Sorcerer";
    if (rejected) {
      ++rejectedSinceRefill;
    } else {
      pile.Add(game.Deck.Strings(idx), card);
      --n;
    }
    game.Deck.Delete(idx);
    if (game.Deck.Empty()) {
      const bool nothingSuits = rejectedSinceRefill >= fullDeck;
      BuildDeck(game);
      rejectedSinceRefill = 0;
      if (nothingSuits) break;
    }
  }
}

// The rubble gives way: a square with no opening and no stair (one that a cave-in sealed,
// reached by a fall or by magic) opens towards its neighbours, so that no arrival walls
// the party in for good.
void ClearRubble(Game& game, Square sq) {
  if (ExitCount(game, sq) > 0) return;
  OpenAllSides(game, sq);
  const int around[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  for (const auto& d : around) {
    const int r = sq.Row + d[0];
    const int c = sq.Col + d[1];
    if (r >= 0 && r <= game.LastRow && c >= 0 && c <= game.LastCol)
      game.Ui.RedrawCell(sq.Level, r, c);
  }
}

// The map shows the party on its new square, on its level's tab, before anything that
// happens there (ghouls, a cave-in, a trapdoor, Medusa) is told.
void ShowWhereThePartyStands(Game& game, const Square& old, bool recentre) {
  const Square& p = game.PartyPosition;
  if (game.Main.TabIndex != p.Level) SelectLevelTab(game, p.Level);
  game.Ui.RedrawCell(old.Level, old.Row, old.Col);
  if (recentre)
    game.Ui.CentreOnParty();
  else
    game.Ui.FollowParty(p.Row, p.Col);
  game.Ui.RedrawCell(p.Level, p.Row, p.Col);
}

}  // namespace

void EnterSquare(Game& game, Square to, bool recentre) {
  CaveMap& m = game.Map;
  const std::uint8_t sq = m.SquareFlags(to);

  // Every arrival costs a point of morale, a square never seen two more.
  if (!SpendMorale(game)) return;
  if (!(sq & sfExplored)) {
    if (!SpendMorale(game)) return;
    if (!SpendMorale(game)) return;
  }

  const Square old = game.PartyPosition;
  const bool backtrack = (game.ArrivalSide == sfEast && to.Col > old.Col) ||
                         (game.ArrivalSide == sfWest && to.Col < old.Col) ||
                         (game.ArrivalSide == sfNorth && to.Row < old.Row) ||
                         (game.ArrivalSide == sfSouth && to.Row > old.Row);
  // Leaving a viper pit by the way one came is safe; any other way out costs the fall.
  if (m.SquareDetail(old) == sdViperPit && !backtrack) ViperPit(game);
  if (game.Party.Empty()) {
    PlayAgain(game);
    return;
  }

  game.ArrivalSide = recentre ? 0 : SideFacingParty(game, to.Row, to.Col);
  game.PartyPosition = to;
  ShowWhereThePartyStands(game, old, recentre);
  const std::uint8_t shownFlags = m.SquareFlags(to);
  const std::uint8_t shownDetail = m.SquareDetail(to);

  // Ghouls haunt the corridors below the top level; the draw is made on every arrival.
  if (game.Rnd.Random(50) == 0 && !(sq & sfChamber) && to.Level > 0) GhoulAttack(game);

  if ((sq & sfChamber) && !(sq & sfExplored)) {
    if (game.Rnd.Random(20) == 0 && ExitCount(game, to) > 2 && game.Morale < game.StartMorale - 5)
      CaveIn(game, old);
    const Square here = game.PartyPosition;
    if (game.Rnd.Random(30) == 0 && m.SquareDetail(to) != sdViperPit && here != game.LairPosition)
      m.SquareDetail(to) = sdMedusa;
    DealDenizens(game, to);
  }

  const std::uint8_t detail = m.SquareDetail(to);
  if (detail == sdTrap || detail == sdSprungTrap) {
    if (CountInParty(game, {kind::Dwarf}) >= 1) {
      m.SquareDetail(to) = sdUnaware;
    } else {
      // The square stays unexplored: coming back costs three points and, on a chamber,
      // deals its denizens again before the trapdoor opens once more.
      m.SquareDetail(to) = sdSprungTrap;
      FallThroughTrap(game, to);
      return;
    }
  }

  if (m.SquareDetail(to) == sdMedusa) MedusaGlance(game);

  ClearRubble(game, to);
  m.SquareFlags(to) |= sfExplored;
  // Explored now, or changed by what happened there: drawn again as it is.
  if (m.SquareFlags(to) != shownFlags || m.SquareDetail(to) != shownDetail)
    game.Ui.RedrawCell(to.Level, to.Row, to.Col);
  if (CountInParty(game, {kind::CrystalBall}) >= 1) game.Ui.RedrawMap();
  // The score follows the party: ghouls, Medusa or a viper pit may have cost members since
  // the step's morale was spent.
  game.Ui.ShowScore(CurrentScore(game));
  // A new level is a milestone of the expedition: kept before anything is met there.
  if (to.Level != old.Level) KeepExpedition(game);

  if (m.HoldsSomething(to)) {
    SortPile(game);
    MeetSquare(game, to);
  }
}

void SortPile(Game& game) {
  Pile* pile = game.Map.SquarePile(game.PartyPosition);
  if (!pile || pile->Count() < 2) return;
  const int count = pile->Count();
  for (int i = 1; i <= count - 1; ++i)
    for (int j = count - 1; j >= i; --j) {
      const TCritter& a = *pile->Objects(j);
      const TCritter& b = *pile->Objects(j - 1);
      if (a.Charisma > b.Charisma ||
          (a.Charisma == b.Charisma && a.Strength + a.Magic > b.Strength + b.Magic))
        pile->Exchange(j, j - 1);
    }
}

}  // namespace ombrevald
