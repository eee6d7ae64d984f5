// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the exchange dialog: what it shows, what is selected and what is enabled.
// The window draws this and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/cave/cave_map.h"
#include "game/data/critter.h"
#include "game/data/party.h"

namespace ombrevald {

// Colours are written $BBGGRR.
namespace bgr {
inline constexpr std::uint32_t Yellow = 0x00FFFF;
inline constexpr std::uint32_t Silver = 0xC0C0C0;
inline constexpr std::uint32_t Teal = 0x808000;
inline constexpr std::uint32_t Aqua = 0xFFFF00;
inline constexpr std::uint32_t Grey = 0x808080;
inline constexpr std::uint32_t Maroon = 0x000080;
inline constexpr std::uint32_t White = 0xFFFFFF;
inline constexpr std::uint32_t Black = 0x000000;
}  // namespace bgr

// One card of the dialog as RefreshExchange last filled it.
struct CardView {
  const TCritter* Type = nullptr;  // what the card shows; nullptr before the first showing
  std::string MagicLb, StrengthLb, CharismaLb, WeightLb, PointLb;
  std::string NoteLb;
  int ImageKind = -1;                 // the card picture: the type's kind
  std::uint32_t Color = bgr::Yellow;  // the card and its selected tab
  bool HideInFront = false;           // the hide panel covers the icon row (belongings)
};

struct ExchangeModel {
  // The square met.
  std::int16_t SquareLevel = 0;
  std::int16_t SquareRow = 0;
  std::int16_t SquareCol = 0;
  Square SquareMet() const { return Square{SquareLevel, SquareRow, SquareCol}; }
  void SetSquareMet(Square sq) {
    SquareLevel = sq.Level;
    SquareRow = sq.Row;
    SquareCol = sq.Col;
  }

  // The party side's tabs: the selected member's type, then what it carries.
  std::vector<std::string> pmTabs;
  int pmTabIndex = 0;
  // The denizen side's tabs: one per thing on the square, in pile order.
  std::vector<std::string> dnTabs;
  int dnTabIndex = -1;  // -1: no tab selected
  int dnFirstTab = 0;   // the first tab shown when the tabs do not all fit

  TPartyMember* pmMember = nullptr;
  TCritter* pmCard = nullptr;
  TCritter* dnHead = nullptr;
  TPartyMember* EscapeUser = nullptr;

  bool pmCardStackVisible = false;
  bool dnCardStackVisible = false;
  CardView pmView;
  CardView dnView;

  bool BackupBtnEnabled = false;
  bool GreetBtnEnabled = false;
  bool FightBtnEnabled = false;
  bool UseBtnEnabled = false;
  bool DropSBEnabled = false;
  bool TakeSBEnabled = false;
  bool DoneBtnEnabled = true;
  // Take's hint: why it is disabled when the selected member cannot carry the thing.
  std::string TakeHint = "Take";

  bool MessageVisible = false;
  std::string Message;    // the message panel's line
  bool LineSaid = false;  // the action under way said a line of its own
  bool ShowHints = true;

  // The game the open encounter belongs to: once that game has ended, nothing of the
  // encounter runs any more.
  std::uint32_t Serial = 0;
};

// The party tabs of a member: its own tab, then one per object it carries, in the order it
// carries them.
inline void SetPmTabs(ExchangeModel& x, const TPartyMember& member) {
  x.pmTabs.clear();
  x.pmTabs.push_back(member.Critter->Name);
  for (const auto& e : member.Items) x.pmTabs.push_back(e.Text);
}

}  // namespace ombrevald
