// SPDX-License-Identifier: GPL-3.0-or-later
// The fight board and the state of the fight dialog: both formations, the column totals,
// the grid's names and the buttons. The window draws this and nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ombrevald {

struct TCritter;
struct TPartyMember;

inline constexpr int kFightLines = 4;    // line 0 is a side's front line
inline constexpr int kFightColumns = 4;  // each column is a duel of its own
inline constexpr int kFightRows = 9;     // grid rows: enemy lines 3..0, a gap, party lines 0..3

struct FightModel {
  // [line][column]; nullptr for an empty cell.
  std::array<std::array<TCritter*, kFightColumns>, kFightLines> EnemyFormation{};
  std::array<std::array<TPartyMember*, kFightColumns>, kFightLines> PartyFormation{};
  // A Specter stood in one of the column's front lines: only magic fights it.
  std::array<bool, kFightColumns> MagicOnlyColumn{};
  bool EnemiesFled = false;

  std::int16_t ColumnCount = 0;  // columns 0..ColumnCount-1 fight
  std::array<std::int16_t, kFightColumns> FriendTotal{};
  std::array<std::int16_t, kFightColumns> EnemyTotal{};

  // The grid's names, [row][column]; a slain fighter's name stays in its cell.
  std::array<std::array<std::string, kFightColumns>, kFightRows> Cells;

  // What the last round did, one line per column in use ("Elf 4 — Witch 5: the Elf
  // falls"); empty before the first round of a fight.
  std::vector<std::string> RoundReport;

  bool FightBtnEnabled = true;   // Go
  bool ReformBtnEnabled = true;  // Form Up
  bool ExitBtnEnabled = false;   // after the first round only
  bool ShowHints = true;

  // The grid cell of the last left-button press.
  std::int16_t DragOriginCol = -1;
  std::int16_t DragOriginRow = -1;
};

}  // namespace ombrevald
