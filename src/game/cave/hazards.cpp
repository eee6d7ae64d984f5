// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cave/hazards.h"

#include <string>
#include <vector>

#include "game/cave/arrival.h"
#include "game/data/kinds.h"
#include "game/game.h"

namespace ombrevald {

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Ghouls and Medusa never take the whole party: at most four, and always one fewer than
// a party of four or less.
int KillLimit(const Game& game) {
  // Taken from the party's present size, so callers read it once before they remove anyone: a
  // party of 1 gives 0, 3 gives 2, 5 or more gives 4.
  const int count = game.Party.Count();
  return count <= 4 ? count - 1 : 4;
}

}  // namespace

void CaveIn(Game& game, Square sq) {
  game.Cornered = 1;
  game.Ui.ShowMessage("Cave-in! The area you just left is sealed off!");
  game.ArrivalSide = 0;
  CaveMap& m = game.Map;
  // Assigned, not or-ed: the square's openings, stairs and chamber bit all go at once, and only
  // the explored mark remains.
  m.SquareFlags(sq) = sfExplored;
  auto clear = [&](int levels, int rows, int cols, std::uint8_t bit) {
    m.SquareFlags(sq.Shifted(levels, rows, cols)) &= static_cast<std::uint8_t>(~bit);
  };
  // Openings are stored on both squares, so each neighbour must lose the side facing this one. The
  // tests keep Shifted inside the map: on row 0 there is no northern neighbour to change.
  if (sq.Level > 0) clear(-1, 0, 0, sfDown);
  if (sq.Level < kLevels - 1) clear(1, 0, 0, sfUp);
  if (sq.Row > 0) clear(0, -1, 0, sfSouth);
  if (sq.Row < game.LastRow) clear(0, 1, 0, sfNorth);
  if (sq.Col > 0) clear(0, 0, -1, sfEast);
  if (sq.Col < game.LastCol) clear(0, 0, 1, sfWest);
}

void FallThroughTrap(Game& game, Square from) {
  game.Cornered = 1;
  game.Ui.ShowMessage("Trap! You fall down a level.");
  game.ArrivalSide = 0;
  // There must be a level below from; GenerateCave draws trapdoors on every level but the bottom
  // one.
  EnterSquare(game, from.Shifted(1, 0, 0), false);
}

void GhoulAttack(Game& game) {
  std::string msg = "Ghouls attack! ";
  if (CountInParty(game, {kind::Talisman}) >= 1) {
    game.Ui.ShowMessage(msg + "Fortunately the Talisman drives them off.");
    return;
  }
  const int limit = KillLimit(game);
  std::vector<std::string> killed;
  int i = 0;
  // The index moves on only past a survivor: once a member is removed, the next one is expected at
  // the same index.
  while (i < game.Party.Count()) {
    TPartyMember* member = game.Party.Objects(i);
    const int defence = game.Rnd.Random(6) + FightingPower(*member);
    const int attack = game.Rnd.Random(6) + 2;
    // A tie spares the member. Attack is 2..7, so a fighting power of 7 or more cannot lose, while
    // a power of 6 loses only to 7 against 6, one chance in 36.
    if (attack > defence && static_cast<int>(killed.size()) < limit &&
        CountCarried({kind::CharmedMail}, *member) == 0) {
      killed.push_back(game.Party.Strings(i));
      RemoveMember(game, true, member);
    } else {
      ++i;
    }
  }
  msg += "They kill: " + (killed.empty() ? std::string("no one") : JoinNames(killed)) + ".";
  game.Ui.ShowMessage(msg);
}

void MedusaGlance(Game& game) {
  std::string msg = "Medusa! All who catch her glance are turned to stone.\r";
  const Square& p = game.PartyPosition;
  if (CountInParty(game, {kind::Shield}) >= 1) {
    game.Map.SquareDetail(p) = sdStoneMedusa;
    game.Ui.ShowMessage(msg + "Fortunately she glimpses herself in the Shield.");
    return;
  }
  const int limit = KillLimit(game);
  std::vector<std::string> petrified;
  int i = 0;
  while (i < game.Party.Count()) {
    TPartyMember* member = game.Party.Objects(i);
    if (game.Rnd.Random(3) == 0 && CountCarried({kind::CharmedMail}, *member) == 0 &&
        static_cast<int>(petrified.size()) < limit) {
      // The name and Critter are read before RemoveMember, after which index i no longer stands
      // for this member.
      const std::string name = game.Party.Strings(i);
      petrified.push_back(name);
      // The member stays on the square as a statue, its belongings beside it.
      game.Map.EnsurePile(p).Add(name, member->Critter);
      RemoveMember(game, true, member);
    } else {
      ++i;
    }
  }
  msg +=
      "The petrified: " + (petrified.empty() ? std::string("no one") : JoinNames(petrified)) + ".";
  game.Ui.ShowMessage(msg);
}

void ViperPit(Game& game) {
  if (CountInParty(game, {kind::Mongoose}) >= 1) return;
  std::vector<std::string> fallen;
  int i = 0;
  while (i < game.Party.Count()) {
    TPartyMember* member = game.Party.Objects(i);
    // KillLimit does not apply here, so a small party can lose everyone. The size is tested before
    // the push, so up to eight may fall.
    if (game.Rnd.Random(3) == 0 && CountCarried({kind::CharmedMail}, *member) == 0 &&
        fallen.size() <= 7) {
      fallen.push_back(game.Party.Strings(i));
      RemoveMember(game, false, member);
    } else {
      ++i;
    }
  }
  if (!fallen.empty()) game.Ui.ShowMessage(JoinNames(fallen) + " fell into the Viper Pit!");
}

}  // namespace ombrevald
