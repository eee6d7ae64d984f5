// SPDX-License-Identifier: GPL-3.0-or-later
// A real game: the shipped catalogue, a cave generated from a fixed seed, a Knight
// leading a Dwarf, and a player who walks it. Unless the outing says otherwise, every
// encounter is closed at once; a player who takes belongings and fights plays the
// exchange and fight dialogs through their own handlers.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/saved_game.h"
#include "support/game_fixture.h"

namespace ombrevald::testing {

struct Outing {
  int Height = 5;
  int Width = 5;
  std::uint32_t Seed = 1;
  bool TakeBelongings = false;
  bool Fight = false;
};

struct PlayedGame : GameFixture {
  explicit PlayedGame(const Outing& outing);
  PlayedGame(int height = 5, int width = 5, int steps = 12);

  // Two steps each way round: right, down, left, up.
  void Walk(int steps);
  TCritter* Type(int position);
  std::vector<std::uint8_t> Save() const { return EncodeSavedGame(CaptureSavedGame(g)); }
  std::vector<int> ItemKinds(int member) const;

  Game& g;
  int FightsFought = 0;

 private:
  int PlayExchange(const Outing& outing);
  int PlayFight();
};

}  // namespace ombrevald::testing
