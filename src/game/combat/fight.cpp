// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/combat/fight.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "game/cave/journal.h"
#include "game/cave/life_cycle.h"
#include "game/data/kinds.h"
#include "game/encounter/encounter.h"
#include "game/encounter/exchange.h"
#include "game/game.h"
#include "game/scores/high_scores.h"

namespace ombrevald {

namespace {

Pile* PartyPile(const Game& game) {
  return game.Map.SquarePile(game.PartyPosition);
}

std::int16_t CreaturesHere(const Game& game) {
  return CountCreatures(game, game.PartyPosition);
}

bool Holds(const TPartyMember& member, std::uint8_t kind) {
  return CountCarried({kind}, member) > 0;
}

bool HoldsVanguardGear(const TPartyMember& member) {
  return CountCarried({kind::CharmedMail, kind::SilverSword}, member) > 0;
}

// A fighter waiting for its place in the formation, with the name the grid shows.
template <typename T>
struct Recruit {
  std::string Name;
  T* Who = nullptr;
};
template <typename T>
using Muster = std::deque<Recruit<T>>;

// Inserts before the first recruit whose key is strictly lower, so equals keep their order.
template <typename T, typename Key>
void InsertByKey(Muster<T>& list, Recruit<T> recruit, Key key) {
  const auto at = std::find_if(list.begin(), list.end(), [&](const Recruit<T>& e) {
    return key(*e.Who) < key(*recruit.Who);
  });
  list.insert(at, std::move(recruit));
}

Muster<TCritter> EnemyOrder(const Game& game) {
  Muster<TCritter> fighters, casters;
  if (const Pile* pile = PartyPile(game)) {
    for (const auto& e : *pile) {
      const std::uint8_t cat = e.Object->Category;
      if (cat == category::FightingFolk || cat == category::Beasts)
        InsertByKey(fighters, {e.Text, e.Object}, [](const TCritter& t) { return t.Strength; });
      else if (cat == category::MagicFolk)
        InsertByKey(casters, {e.Text, e.Object}, [](const TCritter& t) { return t.Magic; });
    }
  }
  fighters.insert(fighters.end(), casters.begin(), casters.end());
  return fighters;
}

Muster<TPartyMember> PartyOrder(const Game& game) {
  Muster<TPartyMember> fighters, casters;
  for (const auto& e : game.Party) {
    TPartyMember& m = *e.Object;
    const std::uint8_t cat = m.Critter->Category;
    if (cat == category::FightingFolk || cat == category::Beasts) {
      // Members with armour or a hand weapon lead, the newest first; the others follow by
      // fighting power and never step ahead of them.
      const bool leads = HoldsVanguardGear(m);
      const auto at = std::find_if(fighters.begin(), fighters.end(), [&](const auto& f) {
        return leads || (FightingPower(m) > FightingPower(*f.Who) && !HoldsVanguardGear(*f.Who));
      });
      fighters.insert(at, {e.Text, &m});
    } else if (cat == category::MagicFolk) {
      InsertByKey(casters, {e.Text, &m}, [](const TPartyMember& p) { return FightingPower(p); });
    }
  }
  fighters.insert(fighters.end(), casters.begin(), casters.end());
  return fighters;
}

template <typename T>
using Formation = std::array<std::array<T*, kFightColumns>, kFightLines>;

// Fills the lines front to back, one recruit per column in use. Fighters left over once
// the two front lines stand stay out of the fight; magic users fill the rear lines.
template <typename T, typename IsCaster, typename OnFront>
void DrawUp(FightModel& fight, Muster<T> list, Formation<T>& formation, int (*rowOf)(int),
            IsCaster isCaster, OnFront onFront) {
  for (int line = 0; line < kFightLines; ++line) {
    if (line == 2)
      while (!list.empty() && !isCaster(*list.front().Who)) list.pop_front();
    for (int c = 0; c < fight.ColumnCount && !list.empty(); ++c) {
      formation[line][c] = list.front().Who;
      fight.Cells[rowOf(line)][c] = list.front().Name;
      if (line < 2) onFront(*list.front().Who, c);
      list.pop_front();
    }
  }
}

// A sum worked out wide, kept within 16 bits.
std::int16_t Narrow(int v) {
  return static_cast<std::int16_t>(std::clamp<int>(v, INT16_MIN, INT16_MAX));
}

bool FrontEmpty(const auto& formation, int c) {
  return !formation[0][c] && !formation[1][c];
}

// The Party member standing in a cell is slain, unless its armour saves it.
void SlayMember(Game& game, int line, int c) {
  TPartyMember*& cell = game.Fight.PartyFormation[line][c];
  if (Holds(*cell, kind::CharmedMail)) return;
  // A member who deserted between rounds took what it carried; only its place is left.
  if (game.Party.IndexOfObject(cell) >= 0) RemoveMember(game, true, cell);
  cell = nullptr;
}

void SlayDenizen(Game& game, int line, int c) {
  FightModel& fight = game.Fight;
  TCritter*& cell = fight.EnemyFormation[line][c];
  const TCritter& type = *cell;
  cell = nullptr;
  // Like denizens share a type: the first of them leaves the pile.
  if (Pile* pile = PartyPile(game)) {
    const int at = pile->IndexOfObject(&type);
    if (at >= 0) pile->Delete(at);
  }
  if (type.Kind == kind::Sorcerer) game.SorcererBeaten = 1;
  if (type.Kind == kind::Dragon) {
    const auto& party = fight.PartyFormation;
    const bool alone = !(party[0][c] && party[1][c]) && !party[2][c] && !party[3][c];
    game.ScoreBonus = Narrow(game.ScoreBonus + (alone ? 30 : 15));
  }
}

// A fighter as a round's report names it: "the Troll", or a name of its own as it is.
std::string Called(const std::string& name, const std::string& typeName) {
  return name == typeName ? "the " + name : name;
}

// The name in the grid of a column's front fighter of one side (line 0, else line 1).
template <typename T>
const std::string& FrontName(const FightModel& fight, const Formation<T>& formation, int c,
                             int (*rowOf)(int)) {
  return fight.Cells[rowOf(formation[0][c] ? 0 : 1)][c];
}

// The front line a victim is taken from: either one by lot when both stand, else the one
// that does; -1 when neither does.
int VictimLine(Game& game, bool line0, bool line1) {
  if (line0 && line1) return game.Rnd.Random(2) == 1 ? 1 : 0;
  if (line0) return 0;
  if (line1) return 1;
  return -1;
}

}  // namespace

std::int16_t CountCreatures(const Game& game, Square sq) {
  const Pile* pile = game.Map.SquarePile(sq);
  if (!pile) return 0;
  std::int16_t n = 0;
  for (const auto& e : *pile)
    if (IsCreature(*e.Object)) ++n;
  return n;
}

bool HasStayingDenizen(const Game& game) {
  const Pile* pile = PartyPile(game);
  if (!pile) return false;
  return std::any_of(pile->begin(), pile->end(), [](const auto& e) {
    return e.Object->Kind == kind::Sorcerer || e.Object->Kind == kind::Dragon;
  });
}

bool FormUp(Game& game) {
  FightModel& fight = game.Fight;
  fight.MagicOnlyColumn = {};
  fight.EnemyFormation = {};
  fight.PartyFormation = {};
  // A new fight has no round to tell of; Form Up during a fight keeps the last round's.
  if (!game.Ui.DialogVisible(DialogId::Fight)) fight.RoundReport.clear();
  for (auto& row : fight.Cells) row.fill("");

  Muster<TCritter> enemies = EnemyOrder(game);
  Muster<TPartyMember> party = PartyOrder(game);
  const std::size_t columns = std::min({static_cast<std::size_t>(game.Party.Count()),
                                        enemies.size(), static_cast<std::size_t>(kFightColumns)});
  fight.ColumnCount = static_cast<std::int16_t>(columns);

  DrawUp(
      fight, std::move(enemies), fight.EnemyFormation, EnemyRow,
      [](const TCritter& t) { return t.Category == category::MagicFolk; },
      [&](const TCritter& t, int c) {
        if (t.Kind == kind::Specter) fight.MagicOnlyColumn[c] = true;
      });
  DrawUp(
      fight, std::move(party), fight.PartyFormation, PartyRow,
      [](const TPartyMember& m) { return m.Critter->Category == category::MagicFolk; },
      [](const TPartyMember&, int) {});

  RefreshFight(game);
  return !fight.EnemiesFled;
}

void RefreshFight(Game& game) {
  FightModel& fight = game.Fight;
  for (int c = 0; c < kFightColumns; ++c) {
    int enemy = 0, friends = 0;
    for (int line = 0; line < kFightLines; ++line) {
      const bool front = line < 2;
      if (const TCritter* t = fight.EnemyFormation[line][c])
        enemy += front ? t->Strength + t->Magic : t->Magic;
      if (const TPartyMember* m = fight.PartyFormation[line][c]) {
        // A Specter in the column makes the party's fighters fight by magic alone, unless
        // they hold a hand weapon.
        const bool byMagic = !front || (fight.MagicOnlyColumn[c] && !Holds(*m, kind::SilverSword));
        friends += byMagic ? EffectiveMagic(*m) : EffectiveMagic(*m) + EffectiveStrength(*m);
      }
    }
    if (c < fight.ColumnCount) {
      // Surprise gives the party a point only where it has something to strike with.
      if (game.Surprise == 1 && friends > 0) ++friends;
      if (game.Surprise == -1) ++enemy;
    }
    fight.EnemyTotal[c] = Narrow(enemy);
    fight.FriendTotal[c] = Narrow(friends);
  }

  // With no column in use there is no one to fight.
  fight.FightBtnEnabled = fight.ColumnCount > 0;
  fight.ReformBtnEnabled = true;
  for (int c = 0; c < fight.ColumnCount; ++c)
    if (FrontEmpty(fight.EnemyFormation, c) || FrontEmpty(fight.PartyFormation, c))
      fight.FightBtnEnabled = false;

  // Denizens far outmatched in every column run away before the fight starts; once the
  // dialog is up the fight goes on.
  fight.EnemiesFled = true;
  if (!game.Ui.DialogVisible(DialogId::Fight)) {
    for (int c = 0; c < fight.ColumnCount; ++c)
      if (fight.FriendTotal[c] - fight.EnemyTotal[c] < 6) fight.EnemiesFled = false;
    if (HasStayingDenizen(game)) fight.EnemiesFled = false;
    if (fight.EnemiesFled) {
      // Said while they are still there, so that the journal names who ran.
      SayLine(game, "Ran away.");
      if (Pile* pile = PartyPile(game))
        while (!pile->Empty() && IsCreature(*pile->Objects(0))) pile->Delete(0);
    }
  }
  if (CreaturesHere(game) == 0) fight.ReformBtnEnabled = false;
}

void FightRound(Game& game) {
  FightModel& fight = game.Fight;
  fight.RoundReport.clear();
  for (int c = 0; c < fight.ColumnCount; ++c) {
    const std::string ours = FrontName(fight, fight.PartyFormation, c, PartyRow);
    const std::string theirs = FrontName(fight, fight.EnemyFormation, c, EnemyRow);
    const int partyRoll = fight.FriendTotal[c] + game.Rnd.Random(6);
    const int enemyRoll = fight.EnemyTotal[c] + game.Rnd.Random(6);
    std::string outcome = "no one falls";
    if (partyRoll > enemyRoll) {
      const auto& e = fight.EnemyFormation;
      const int line = VictimLine(game, e[0][c] != nullptr, e[1][c] != nullptr);
      if (line >= 0) {
        outcome = Called(fight.Cells[EnemyRow(line)][c], e[line][c]->Name) + " falls";
        SlayDenizen(game, line, c);
      }
    } else if (enemyRoll > partyRoll) {
      const auto& p = fight.PartyFormation;
      const int line = VictimLine(game, p[0][c] != nullptr, p[1][c] != nullptr);
      if (line >= 0) {
        const std::string who = Called(fight.Cells[PartyRow(line)][c], p[line][c]->Critter->Name);
        outcome = Holds(*p[line][c], kind::CharmedMail) ? who + "'s mail holds" : who + " falls";
        SlayMember(game, line, c);
      }
    }
    fight.RoundReport.push_back(ours + " " + std::to_string(partyRoll) + " \u2014 " + theirs + " " +
                                std::to_string(enemyRoll) + ": " + outcome);
  }

  std::string told;
  for (const std::string& line : fight.RoundReport) told += (told.empty() ? "" : "\r") + line;
  if (!told.empty()) NoteInJournal(game, told);

  // Once a round has been fought the party can no longer withdraw the way it came.
  game.ArrivalSide = 0;
  game.Surprise = 0;
  RefreshFight(game);
  fight.ExitBtnEnabled = true;
  if (game.Party.Empty()) {
    game.Ui.ShowMessage("Your expedition ends in death.");
    game.Ui.CloseDialog(DialogId::Fight, mrCancel);
    game.Ui.CloseDialog(DialogId::Exchange, mrOk);
  }
}

std::uint32_t FightGridCellColor(const Game& game, int col, int row) {
  if (col < 0 || col >= kFightColumns || row < 0 || row >= kFightRows) return bgr::Black;
  const FightModel& fight = game.Fight;
  const auto& enemy = fight.EnemyFormation;
  const auto& party = fight.PartyFormation;
  std::uint32_t color = bgr::Black;

  if (row <= 1) color = bgr::Aqua;
  if (row == 2 || row == 3) {
    if (const TCritter* t = enemy[EnemyRow(0) - row][col]) {
      if (t->Magic == 0)
        color = bgr::Black;
      else
        color = t->Strength > 0 ? bgr::Maroon : bgr::Aqua;
    }
  }
  if (row == 5 || row == 6) {
    if (const TPartyMember* m = party[row - PartyRow(0)][col]) {
      const bool specter = fight.MagicOnlyColumn[col];
      if (EffectiveMagic(*m) > 0)
        color = specter ? bgr::Aqua : bgr::Maroon;
      else if (specter)
        color = Holds(*m, kind::SilverSword) ? bgr::Aqua : bgr::White;
      else
        color = bgr::Black;
    }
  }
  if (row == 7 || row == 8) {
    if (const TPartyMember* m = party[row - PartyRow(0)][col])
      color = EffectiveMagic(*m) > 0 ? bgr::Aqua : bgr::White;
  }
  // A column without a denizen in the enemy's front line is drawn white.
  if (!enemy[0][col]) color = bgr::White;
  // The front cells of the slain (and empty front cells) are silver.
  if ((row == EnemyRow(1) && !enemy[1][col]) || (row == EnemyRow(0) && !enemy[0][col]) ||
      (row == PartyRow(0) && !party[0][col]) || (row == PartyRow(1) && !party[1][col]))
    color = bgr::Silver;
  return color;
}

namespace fight {

void FormShow(Game& game) {
  game.Fight.ShowHints = game.Prefs.Hints;
  // The party fights at least one round before it may break off, unless its default
  // formation cannot fight one: a party that holds something other than creatures would
  // otherwise be shut in a fight it can neither fight nor leave.
  game.Fight.ExitBtnEnabled = !game.Fight.FightBtnEnabled;
}

void FormClose(Game& game) {
  ShowAttitude(game);
}

void FightBtnClick(Game& game) {
  FightRound(game);
  // A party wiped out has already had its ending; the fight's caller ends the expedition.
  if (game.Party.Empty()) return;
  const bool last = game.Morale == 1;
  const bool goesOn = SpendMorale(game);
  // The dialog stays up through the morale step, so an ending by exhaustion is left to
  // the fight's caller.
  if (last) game.Ui.CloseDialog(DialogId::Fight, mrOk);
  if (!goesOn) return;
  // A member who deserted in the morale step no longer fights; its name stays, silver.
  bool deserted = false;
  for (auto& line : game.Fight.PartyFormation)
    for (TPartyMember*& cell : line)
      if (cell && game.Party.IndexOfObject(cell) < 0) {
        cell = nullptr;
        deserted = true;
      }
  if (deserted) RefreshFight(game);
}

void ReformBtnClick(Game& game) {
  FormUp(game);
}

void ExitBtnClick(Game& game) {
  game.Ui.CloseDialog(DialogId::Fight, mrCancel);
  if (!game.Party.Empty())
    exchange::PartyListBClick(game, game.PartySelected < 0 ? 0 : game.PartySelected);
  const bool creaturesRemain = CreaturesHere(game) > 0;
  if (creaturesRemain) {
    // The party flees and leaves its category 5 belongings behind.
    for (const auto& e : game.Party) {
      TPartyMember& member = *e.Object;
      int i = 0;
      while (i < member.Items.Count()) {
        TCritter* item = member.Items.Objects(i);
        if (item->Category == category::BulkyBelongings)
          DropItem(game, item, member);
        else
          ++i;
      }
    }
  }
  const Pile* pile = PartyPile(game);
  if (creaturesRemain || !pile || pile->Empty()) game.Ui.CloseDialog(DialogId::Exchange, mrCancel);
  game.Ui.ShowScore(CurrentScore(game));
}

void EscapeKey(Game& game) {
  if (game.Fight.ExitBtnEnabled) ExitBtnClick(game);
}

void FightHelpBtnClick(Game& game) {
  game.Ui.OpenHelp(kCombatHelpTopic);
}

bool FightGridMouseDown(Game& game, bool leftButton, int col, int row) {
  if (!leftButton) return false;
  FightModel& fight = game.Fight;
  fight.DragOriginCol = static_cast<std::int16_t>(col);
  fight.DragOriginRow = static_cast<std::int16_t>(row);
  return FightGridDragOver(row) && col >= 0 && col < kFightColumns &&
         !fight.Cells[row][col].empty();
}

bool FightGridDragOver(int row) {
  return row >= PartyRow(0) && row <= PartyRow(kFightLines - 1);
}

void FightGridEndDrag(Game& game, int col, int row) {
  FightModel& fight = game.Fight;
  const int fromCol = fight.DragOriginCol;
  const int fromRow = fight.DragOriginRow;
  auto inParty = [](int c, int r) { return c >= 0 && c < kFightColumns && FightGridDragOver(r); };
  if (!inParty(col, row) || !inParty(fromCol, fromRow)) return;
  std::swap(fight.PartyFormation[fromRow - PartyRow(0)][fromCol],
            fight.PartyFormation[row - PartyRow(0)][col]);
  std::swap(fight.Cells[fromRow][fromCol], fight.Cells[row][col]);
  RefreshFight(game);
}

}  // namespace fight

}  // namespace ombrevald
