// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/actions.h"

#include <algorithm>
#include <cstring>

#include "game/cave/life_cycle.h"
#include "game/cave/map_view.h"
#include "game/cave/movement.h"
#include "game/combat/fight.h"
#include "game/encounter/encounter.h"
#include "game/encounter/exchange.h"
#include "game/encounter/items.h"
#include "game/game.h"
#include "game/pick/pick_party.h"

namespace ombrevald::sim {

namespace {

// Lists the moves a player could make in the window at hand, carries out a chosen one and puts it
// into words. Available reads the window's model and the map and fills a list of Action values,
// leaving the game as it is; Perform passes one of them to the same handlers that mouse and
// keyboard reach, and Describe turns one into text. An action carries only indices, so it has
// meaning against the state it was listed from: once Perform has changed the game, a fresh list is
// needed. The meaning of a, b, c and d depends on the act, and the listing, performing and
// describing code must agree on it.
constexpr int kRowStep[4] = {0, -1, 0, 1};
// The four tables share one index, the direction: 0 is west, 1 north, 2 east, 3 south. Direction 1
// from row 4, column 2 gives row 3, column 2. A change of order in one table must be made in the
// others too.
constexpr int kColStep[4] = {-1, 0, 1, 0};
constexpr MapKey kArrow[4] = {MapKey::Left, MapKey::Up, MapKey::Right, MapKey::Down};
constexpr const char* kDirName[4] = {"west", "north", "east", "south"};

// Adds the same action twice, the click form first and then the key form, for acts that Perform
// can send by either route. The action comes by value, so the caller's own is not altered.
void Both(std::vector<Action>& out, Action a) {
  a.key = false;
  out.push_back(a);
  a.key = true;
  out.push_back(a);
}

// Moves on the map. A party with a negative level is not in the cave, and the list then stays
// empty.
void MainActions(const Game& game, std::vector<Action>& out) {
  const Square p = game.PartyPosition;
  if (p.Level < 0) return;
  // Room for a look at every square of the level shown, and the rest.
  const int side = std::clamp<int>(std::max(game.LastRow, game.LastCol) + 1, 0, kMapSide);
  // With LastRow and LastCol both 9, side is 10 and room is made for 132 actions. This only saves
  // regrowth: a longer list would still fit.
  out.reserve(static_cast<std::size_t>(32 + side * side));
  const bool partyLevelShown = game.Main.TabIndex == p.Level;
  for (int dir = 0; dir < 4; ++dir) {
    const int row = p.Row + kRowStep[dir];
    const int col = p.Col + kColStep[dir];
    const bool inside = row >= 0 && row <= game.LastRow && col >= 0 && col <= game.LastCol;
    // The order of the tests matters: CanStepTo is asked only about squares inside the level.
    // While another level is shown, each direction becomes a Bump, even where the way is open,
    // because the arrow key can still be pressed.
    if (partyLevelShown && inside && CanStepTo(game, SquareAt(p.Level, row, col)))
      Both(out, {Act::Step, dir});
    else
      out.push_back({Act::Bump, dir});
  }
  // Up and down are tested apart, so a square with both flags offers both ways.
  const std::uint8_t f = game.Map.SquareFlags(p);
  // The markers are clicked on the party's own cell, so only while its level is shown.
  if (f & sfUp) {
    // The key form does not depend on the level shown; the click form does.
    out.push_back({.act = Act::Up, .key = true});
    if (partyLevelShown) out.push_back({.act = Act::Up});
  }
  if (f & sfDown) {
    out.push_back({.act = Act::Down, .key = true});
    if (partyLevelShown) out.push_back({.act = Act::Down});
  }
  const int view = game.Main.TabIndex;
  for (int row = 0; row <= game.LastRow; ++row) {
    // A row's flags lie one after the other; its last square is checked as the map checks.
    const std::uint8_t* flags = game.Map.FlagBytes().data() + CaveMap::Index(view, row, 0);
    if (game.LastCol >= 0) CaveMap::Index(view, row, game.LastCol);
    // Eight squares at a time pass where none is explored.
    int col = 0;
    // Ten columns (LastCol 9) make one group, 0 to 7; the loop after it takes 8 and 9. The bound
    // keeps the eight-byte read inside the row.
    for (; col + 8 <= game.LastCol + 1; col += 8) {
      std::uint64_t eight;
      // Copying the bytes avoids reading a 64-bit value through a pointer that may not be aligned
      // for it.
      std::memcpy(&eight, flags + col, sizeof eight);
      // The mask picks the top bit of each of the eight bytes, so byte order does not matter. The
      // shortcut agrees with the test of single squares only as long as sfExplored is that bit; if
      // the flag moves, the mask must move with it.
      if (!(eight & 0x8080808080808080ull)) continue;
      for (int c = col; c < col + 8; ++c)
        if (flags[c] & sfExplored) out.push_back({Act::Look, row, c});
    }
    for (; col <= game.LastCol; ++col)
      if (flags[col] & sfExplored) out.push_back({Act::Look, row, col});
  }
  // The level already shown is left out, since choosing it again would change nothing in view.
  for (int level = 0; level < kLevels; ++level)
    if (level != view) out.push_back({Act::ShowLevel, level});
  out.push_back({Act::FindParty});
}

// Moves in the party picker. The buttons' enabled flags decide what is offered, so the rules
// behind them are not repeated here and the flags must be up to date when the list is made.
void PickerActions(const Game& game, std::vector<Action>& out) {
  const PickPartyModel& p = game.Picker;
  const int n = p.PickListB.Count();
  if (p.TakeSBEnabled) out.push_back({Act::PickAdd});
  for (int t = 0; t < static_cast<int>(p.CritterTSTabs.size()); ++t)
    if (t != p.CritterTSIndex) out.push_back({Act::PickTab, t});
  for (int i = 0; i < n; ++i)
    if (i != p.PickListBIndex) out.push_back({Act::PickSelect, i});
  if (p.DeleteBtnEnabled) out.push_back({Act::PickRemove});
  if (p.EditBtnEnabled) out.push_back({Act::PickRename});
  // Each entry may be dropped on each entry, itself included, or below the last (-1): three
  // members give 3 x 4 = 12 drags.
  if (n >= 2)
    for (int from = 0; from < n; ++from)
      for (int onto = -1; onto < n; ++onto) out.push_back({Act::PickDrag, from, onto});
  if (p.DoneBtnEnabled) out.push_back({Act::PickPlay});
}

// Moves in the exchange window, again led by the enabled flags. Acts added through Both have a key
// as well as a button; Use is sent by its button alone.
void ExchangeActions(const Game& game, std::vector<Action>& out) {
  const ExchangeModel& x = game.Exchange;
  if (x.GreetBtnEnabled) Both(out, {Act::Greet});
  if (x.FightBtnEnabled) Both(out, {Act::Attack});
  if (x.BackupBtnEnabled) Both(out, {Act::Withdraw});
  if (x.TakeSBEnabled) Both(out, {Act::Take});
  if (x.DropSBEnabled) Both(out, {Act::Drop});
  if (x.UseBtnEnabled) out.push_back({Act::Use});
  if (x.DoneBtnEnabled) Both(out, {Act::Done});
  const int n = game.Party.Count();
  for (int i = 0; i < n; ++i)
    if (i != game.PartySelected) out.push_back({Act::SelectMember, i});
  // Tabs of a hidden card stack cannot be clicked, so they are offered only while the stack is
  // visible.
  if (x.pmCardStackVisible)
    for (int t = 0; t < static_cast<int>(x.pmTabs.size()); ++t)
      if (t != x.pmTabIndex) out.push_back({Act::PartyTab, t});
  if (x.dnCardStackVisible)
    for (int t = 0; t < static_cast<int>(x.dnTabs.size()); ++t)
      if (t != x.dnTabIndex) out.push_back({Act::SquareTab, t});
  if (n >= 2)
    for (int from = 0; from < n; ++from)
      for (int onto = -1; onto < n; ++onto) out.push_back({Act::Reorder, from, onto});
  if (n > 0) out.push_back({Act::Rename});
}

// Moves in the fight window: its enabled buttons, then the drags that rearrange the party.
void FightActions(const Game& game, std::vector<Action>& out) {
  const FightModel& f = game.Fight;
  if (f.FightBtnEnabled) out.push_back({Act::Go});
  if (f.ReformBtnEnabled) out.push_back({Act::FormUp});
  if (f.ExitBtnEnabled) out.push_back({Act::Exit});
  // A drag starts on a party cell with a name; it may end on any cell, the gap between
  // the sides included.
  for (int row = PartyRow(0); row < kFightRows; ++row)
    for (int col = 0; col < kFightColumns; ++col) {
      if (f.Cells[row][col].empty()) continue;
      // A Swap holds column before row, for the start (a, b) and the end (c, d) alike, whereas
      // Look holds row before column. The start cell itself is among the targets.
      for (int toRow = PartyRow(0); toRow < kFightRows; ++toRow)
        for (int toCol = 0; toCol < kFightColumns; ++toCol)
          out.push_back({Act::Swap, col, row, toCol, toRow});
      // One drop into the row just above the party's first, in the same column, stands for a drop
      // on the gap.
      out.push_back({Act::Swap, col, row, col, PartyRow(0) - 1});
    }
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

// There is no default case, so a compiler that warns of unhandled enumerators points out a new
// one; a value outside the enumeration gives "?".
const char* WhereName(Where where) {
  switch (where) {
    case Where::Main:
      return "Main";
    case Where::Picker:
      return "Picker";
    case Where::Exchange:
      return "Exchange";
    case Where::Fight:
      return "Fight";
  }
  return "?";
}

// The bare name of an act, which Describe builds on. A new act needs its case here, in Perform
// and, if it carries indices, in Describe.
const char* ActName(Act act) {
  switch (act) {
    case Act::Step:
      return "Step";
    case Act::Up:
      return "Up";
    case Act::Down:
      return "Down";
    case Act::Bump:
      return "Bump";
    case Act::Look:
      return "Look";
    case Act::ShowLevel:
      return "ShowLevel";
    case Act::FindParty:
      return "FindParty";
    case Act::PickAdd:
      return "PickAdd";
    case Act::PickTab:
      return "PickTab";
    case Act::PickSelect:
      return "PickSelect";
    case Act::PickRemove:
      return "PickRemove";
    case Act::PickRename:
      return "PickRename";
    case Act::PickDrag:
      return "PickDrag";
    case Act::PickPlay:
      return "PickPlay";
    case Act::Greet:
      return "Greet";
    case Act::Attack:
      return "Attack";
    case Act::Withdraw:
      return "Withdraw";
    case Act::Take:
      return "Take";
    case Act::Drop:
      return "Drop";
    case Act::Use:
      return "Use";
    case Act::Done:
      return "Done";
    case Act::SelectMember:
      return "SelectMember";
    case Act::PartyTab:
      return "PartyTab";
    case Act::SquareTab:
      return "SquareTab";
    case Act::Reorder:
      return "Reorder";
    case Act::Rename:
      return "Rename";
    case Act::Go:
      return "Go";
    case Act::FormUp:
      return "FormUp";
    case Act::Exit:
      return "Exit";
    case Act::Swap:
      return "Swap";
  }
  return "?";
}

std::vector<Action> Available(const Game& game, Where where) {
  std::vector<Action> out;
  Available(game, where, out);
  return out;
}

// Clears the list but keeps its storage, so a caller that asks again and again with one vector
// avoids most allocations. A where outside the enumeration leaves the list empty.
void Available(const Game& game, Where where, std::vector<Action>& out) {
  out.clear();
  switch (where) {
    case Where::Main:
      MainActions(game, out);
      break;
    case Where::Picker:
      PickerActions(game, out);
      break;
    case Where::Exchange:
      ExchangeActions(game, out);
      break;
    case Where::Fight:
      FightActions(game, out);
      break;
  }
}

// Expects an action that Available listed for the present state: the direction in a indexes the
// tables without a range check, and enabled flags are not looked at again here.
void Perform(Game& game, const Action& action) {
  const Square p = game.PartyPosition;
  const MainWindowModel& w = game.Main;
  switch (action.act) {
    case Act::Step:
      if (action.key)
        FormKeyDown(game, kArrow[action.a]);
      else
        MapGridMouseDown(game, MouseButton::Left, p.Row + kRowStep[action.a],
                         p.Col + kColStep[action.a], action.x, action.y);
      break;
    case Act::Bump:
      FormKeyDown(game, kArrow[action.a]);
      break;
    case Act::Up:
      if (action.key)
        FormKeyDown(game, MapKey::PageUp);
      else
        MapGridMouseDown(game, MouseButton::Left, p.Row, p.Col, w.UpStairLeft + action.x,
                         w.StairTop + action.y);
      break;
    case Act::Down:
      if (action.key)
        FormKeyDown(game, MapKey::PageDown);
      else
        MapGridMouseDown(game, MouseButton::Left, p.Row, p.Col, w.DownStairLeft + action.x,
                         w.StairTop + action.y);
      break;
    case Act::Look:
      MapGridMouseDown(game, MouseButton::Right, action.a, action.b, action.x, action.y);
      break;
    case Act::ShowLevel:
      SelectLevelTab(game, action.a);
      break;
    case Act::FindParty:
      FindParty1Click(game);
      break;

    case Act::PickAdd:
      pick_party::TakeSBClick(game);
      break;
    case Act::PickTab:
      pick_party::CritterTSClick(game, action.a);
      break;
    case Act::PickSelect:
      pick_party::PickListBClick(game, action.a);
      break;
    case Act::PickRemove:
      pick_party::DeleteBtnClick(game);
      break;
    case Act::PickRename:
      pick_party::EditBtnClick(game);
      break;
    case Act::PickDrag:
      // The press selects the entry, as a press on a list does, before the drag starts.
      if (action.a != game.Picker.PickListBIndex) pick_party::PickListBClick(game, action.a);
      // The drop follows only if the press reports that a drag may begin; otherwise the action
      // ends with the selection.
      if (pick_party::PickListBMouseDown(game, action.a, true))
        pick_party::PickListBDragDrop(game, action.b);
      break;
    case Act::PickPlay:
      // The handler only reports that the party was handed over; closing the dialog is left to its
      // caller. A refusal leaves it open.
      if (pick_party::DoneBtnClick(game)) game.Ui.CloseDialog(DialogId::PickParty, mrOk);
      break;

    case Act::Greet:
      if (action.key)
        exchange::FormKeyDown(game, ExchangeKey::Space);
      else
        exchange::GreetBtnClick(game);
      break;
    case Act::Attack:
      if (action.key)
        exchange::FormKeyDown(game, ExchangeKey::A);
      else
        exchange::FightBtnClick(game);
      break;
    case Act::Withdraw:
      if (action.key)
        exchange::FormKeyDown(game, ExchangeKey::Backspace);
      else
        exchange::BackupBtnClick(game);
      break;
    case Act::Take:
      if (action.key)
        exchange::FormKeyDown(game, ExchangeKey::Left);
      else
        exchange::TakeSBClick(game);
      break;
    case Act::Drop:
      if (action.key)
        exchange::FormKeyDown(game, ExchangeKey::Right);
      else
        exchange::DropSBClick(game);
      break;
    case Act::Use:
      exchange::UseBtnClick(game);
      break;
    case Act::Done:
      if (action.key)
        exchange::FormKeyDown(game, ExchangeKey::Escape);
      else
        exchange::DoneBtnClick(game);
      break;
    case Act::SelectMember:
      exchange::PartyListBClick(game, action.a);
      break;
    case Act::PartyTab:
      exchange::pmTabSetClick(game, action.a);
      break;
    case Act::SquareTab:
      exchange::dnTabSetClick(game, action.a);
      break;
    case Act::Reorder:
      // As in the picker, the press first selects the entry, and no click is sent for one already
      // selected.
      if (action.a != game.PartySelected) exchange::PartyListBClick(game, action.a);
      if (exchange::PartyListBMouseDown(game, action.a, true))
        exchange::PartyListBDragDrop(game, action.b);
      break;
    case Act::Rename:
      exchange::EditBtnClick(game);
      break;

    case Act::Go:
      fight::FightBtnClick(game);
      break;
    case Act::FormUp:
      fight::ReformBtnClick(game);
      break;
    case Act::Exit:
      fight::ExitBtnClick(game);
      break;
    case Act::Swap:
      if (fight::FightGridMouseDown(game, true, action.a, action.b))
        fight::FightGridEndDrag(game, action.c, action.d);
      break;
  }
}

// Names are looked up in the game as it is now, so the text must be made before Perform: taking or
// dropping an object can change the tabs and cards it is read from.
std::string Describe(const Game& game, const Action& action) {
  const std::string via = action.key ? " (key)" : " (click)";
  const ExchangeModel& x = game.Exchange;
  auto dnName = [&]() -> std::string {
    // The index may be -1 when no tab is selected, hence the check at both ends.
    if (x.dnTabIndex >= 0 && x.dnTabIndex < static_cast<int>(x.dnTabs.size()))
      return Quoted(x.dnTabs[x.dnTabIndex]);
    return "?";
  };
  auto memberName = [&](int i) -> std::string {
    return i >= 0 && i < game.Party.Count() ? Quoted(game.Party.Strings(i)) : "?";
  };
  switch (action.act) {
    case Act::Step:
      return std::string("Step ") + kDirName[action.a] + via;
    case Act::Bump:
      return std::string("Bump ") + kDirName[action.a];
    case Act::Up:
    case Act::Down:
      return std::string(ActName(action.act)) + via;
    case Act::Look:
      // Level, row and column: "Look at 2:4:7" is row 4, column 7 of the level shown, index 2.
      return "Look at " + std::to_string(game.Main.TabIndex) + ":" + std::to_string(action.a) +
             ":" + std::to_string(action.b);
    case Act::ShowLevel:
      return "ShowLevel " + std::to_string(action.a);
    case Act::PickTab:
      return action.a < static_cast<int>(game.Picker.CritterTSTabs.size())
                 ? "PickTab " + Quoted(game.Picker.CritterTSTabs[action.a])
                 : "PickTab ?";
    case Act::PickAdd:
      return "PickAdd " +
             (game.Picker.ShownType ? Quoted(game.Picker.ShownType->Name) : std::string("?"));
    case Act::PickSelect:
    case Act::SelectMember:
    case Act::PartyTab:
    case Act::SquareTab:
      return std::string(ActName(action.act)) + " " + std::to_string(action.a);
    case Act::PickDrag:
    case Act::Reorder:
      return std::string(ActName(action.act)) + " " + std::to_string(action.a) + " onto " +
             std::to_string(action.b);
    case Act::Take:
      return "Take " + dnName() + " by " + memberName(game.PartySelected) + via;
    case Act::Drop:
    case Act::Use:
      // Drop and Use share their wording, but only Drop says how it was sent, since Use has a
      // single form.
      return std::string(ActName(action.act)) + " " +
             (x.pmCard ? Quoted(x.pmCard->Name) : std::string("?")) + " of " +
             memberName(game.PartySelected) + (action.act == Act::Drop ? via : "");
    case Act::Greet:
    case Act::Attack:
    case Act::Withdraw:
    case Act::Done:
      return std::string(ActName(action.act)) + via;
    case Act::Swap:
      return "Swap cell " + std::to_string(action.a) + ":" + std::to_string(action.b) + " with " +
             std::to_string(action.c) + ":" + std::to_string(action.d);
    // Acts that carry no index and have one form, such as FindParty or Go, are fully told by their
    // name.
    default:
      return ActName(action.act);
  }
}

}  // namespace ombrevald::sim
