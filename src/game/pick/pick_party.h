// SPDX-License-Identifier: GPL-3.0-or-later
// The party-picking dialog's state and rules: the player buys an exploring party with a
// budget of points, reorders it (the first member leads) and hands it over as the Party.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/string_list.h"
#include "game/data/critter.h"
#include "game/data/party.h"
#include "game/data/saved_game.h"

namespace ombrevald {

struct Game;

inline constexpr std::int16_t kPartyBudget = 8;  // points to spend on a party
// The picker closes with this when a saved game goes on instead of a new party.
inline constexpr int mrRestored = 6;

// What the dialog shows; the window draws it and nothing else.
struct PickPartyModel {
  static constexpr std::uint32_t kSilver = 0xC0C0C0;  // $BBGGRR

  // The picked members in party order, and the selected one (-1: none).
  StringList<TPartyMember> PickListB;
  int PickListBIndex = -1;

  // The card stack: one tab per pickable type (the names of game.PickableTypes).
  std::vector<std::string> CritterTSTabs;
  int CritterTSIndex = -1;
  std::uint32_t TopCardColor = 0;      // $BBGGRR
  std::uint32_t SelectedTabColor = 0;  // $BBGGRR

  // The card as ShowTypeCard last filled it.
  const TCritter* ShownType = nullptr;
  std::string MagicLb, StrengthLb, CharismaLb, WeightLb, PointLb;
  std::string NoteLb;
  int pmImageKind = -1;   // the card picture: ShownType's kind; -1 none
  std::string CurrentLb;  // "<name> costs:"
  std::string CharPtLb;   // what ShownType costs
  std::string RemainLb;   // the points left

  bool EditBtnEnabled = false;
  bool DeleteBtnEnabled = false;
  bool DoneBtnEnabled = false;
  bool TakeSBEnabled = false;
  bool ShowHints = true;

  // The saved game Restore... chose, read and checked, until NewGame puts it in place.
  std::optional<SavedGame> Restored;
  std::string RestoredFrom;  // the file it was read from
};

// A new game: an empty list and the first card on top. NewGame then runs the dialog.
void PrepareNewParty(Game& game);

// The kind of the card the picker opens on, its first type; -1 when it offers none.
int FirstPickerKind(const Game& game);

// The dialog's handlers and the operations behind them.
namespace pick_party {

inline constexpr const char* kGoAnyway = "You still have points remaining. Go anyway?";
inline constexpr const char* kHelpTopic = "CHOOSING";

// Once, when the dialog is made: the pickable types (kinds 1..10) and their tabs.
void FormCreate(Game& game);
// Each showing: the budget afresh and the party remembered from the last Play.
void FormShow(Game& game);
// Refreshes the card, its labels and the buttons.
void ShowTypeCard(Game& game);
// A member of a kind with loyalty 255, appended to the list.
void AddStartMember(Game& game, const std::string& name, std::uint8_t kind);

// The player selected an entry of the list (-1: none) or a tab.
void PickListBClick(Game& game, int index);
void CritterTSClick(Game& game, int tab);
void TakeSBClick(Game& game);     // add a member of the shown type
void DeleteBtnClick(Game& game);  // remove the selected member
void EditBtnClick(Game& game);    // rename the selected member

// A press on the list (entry under the mouse, -1 for none): true when a drag should
// begin once the mouse moves.
bool PickListBMouseDown(Game& game, int index, bool leftButton);
// Whether a drag over the list is accepted.
bool PickListBDragOver(bool sourceIsPickList, bool insideClientArea);
// A drop on the entry under the mouse; -1 (below the last entry) counts as the last.
void PickListBDragDrop(Game& game, int index);

// Play: true when the party was handed over and the dialog is to close.
bool DoneBtnClick(Game& game);
// Restore...: a saved game instead of a new party. The file is read and checked at once;
// one that does not check out is refused with its message and the dialog stays open.
// True when the dialog is to close with mrRestored.
bool RestoreBtnClick(Game& game);
void PickHelpBtnClick(Game& game);

}  // namespace pick_party
}  // namespace ombrevald
