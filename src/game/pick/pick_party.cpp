// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/pick/pick_party.h"

#include <limits>
#include <stdexcept>

#include "game/base/convert.h"
#include "game/data/catalogue.h"
#include "game/data/kinds.h"
#include "game/game.h"
#include "game/pick/rename.h"

namespace ombrevald {

namespace {

constexpr const char* kStartNames = "StartNames";
constexpr const char* kStartTypes = "StartTypes";

bool IsPickerKind(int kind) {
  return kind >= kind::FirstPickable && kind <= kind::LastPickable;
}

// A remembered party edited by hand may cost beyond 16 bits; the points left stop at the
// limit instead of wrapping round to a fortune.
std::int16_t CheckedPoints(int value) {
  if (value < std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  if (value > std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(value);
}

bool HasSelection(const PickPartyModel& p) {
  return p.PickListBIndex >= 0 && p.PickListBIndex < p.PickListB.Count();
}

// Writes the party that was just handed over, so that the next game offers it again. The
// whole party goes in one change: the party another copy remembers at the same time is
// replaced whole, never mixed with this one.
bool RememberParty(Game& game) {
  Settings& ini = game.Ini;
  SettingsChange change(ini);
  bool written = ini.EraseSection(kStartNames) && ini.EraseSection(kStartTypes);
  for (int i = 0; i < game.Party.Count() && written; ++i) {
    const std::string key = std::to_string(i);
    written = ini.WriteString(kStartNames, key, game.Party.Strings(i)) &&
              ini.WriteInteger(kStartTypes, key, game.Party.Objects(i)->Critter->Kind);
  }
  return change.End() && written;
}

}  // namespace

int FirstPickerKind(const Game& game) {
  for (const auto& e : game.Catalogue)
    if (IsPickerKind(e.Object->Kind)) return e.Object->Kind;
  return -1;
}

void PrepareNewParty(Game& game) {
  PickPartyModel& p = game.Picker;
  // The members of the last game stay alive where they are; only the list lets go.
  p.PickListB.Clear();
  p.PickListBIndex = -1;
  p.Restored.reset();
  p.CritterTSIndex = p.CritterTSTabs.empty() ? -1 : 0;
}

namespace pick_party {

void FormCreate(Game& game) {
  PickPartyModel& p = game.Picker;
  p.TopCardColor = PickPartyModel::kSilver;
  p.SelectedTabColor = p.TopCardColor;
  game.PickableTypes.Clear();
  p.CritterTSTabs.clear();
  for (const auto& e : game.Catalogue)
    if (IsPickerKind(e.Object->Kind)) {
      game.PickableTypes.Add(e.Object->Name, e.Object);
      p.CritterTSTabs.push_back(e.Object->Name);
    }
  p.CritterTSIndex = p.CritterTSTabs.empty() ? -1 : 0;
}

void FormShow(Game& game) {
  PickPartyModel& p = game.Picker;
  game.PointsLeft = kPartyBudget;
  p.ShowHints = game.Prefs.Hints;
  // The party last remembered, by this copy or another.
  game.Ini.Reread();
  // The remembered party ends at the first missing or zero kind. An edited file may
  // overspend the budget, but it brings in only what the picker itself offers: a chest
  // or the Sorcerer in the party would leave it nothing to fight with.
  for (int i = 0;; ++i) {
    const std::string key = std::to_string(i);
    // A name missing or left empty reads as "??": no member goes without a name, which
    // the fight's grid would show as an empty place.
    std::string name = game.Ini.ReadString(kStartNames, key, "");
    if (name.empty()) name = "??";
    const int kind = game.Ini.ReadInteger(kStartTypes, key, 0);
    if (kind == 0) break;
    if (!IsPickerKind(kind)) continue;
    // A kind the catalogue does not hold is passed over.
    const TCritter* type = FindKind(game, static_cast<std::uint8_t>(kind));
    if (!type) continue;
    AddStartMember(game, CutToChars(name, kNameChars), static_cast<std::uint8_t>(kind));
    // The cost is that of the type at the position of the kind's number, which is the
    // type itself in any catalogue that lists its kinds in order.
    const TCritter& costed = kind < game.Catalogue.Count() ? *CatalogueAt(game, kind) : *type;
    game.PointsLeft = CheckedPoints(game.PointsLeft - TypeCost(costed));
    p.PickListBIndex = 0;
  }
  ShowTypeCard(game);
}

void ShowTypeCard(Game& game) {
  PickPartyModel& p = game.Picker;
  const int tab = p.CritterTSIndex;
  const TCritter* t =
      tab >= 0 && tab < game.PickableTypes.Count() ? game.PickableTypes.Objects(tab) : nullptr;
  p.ShownType = t;
  if (t) {
    p.PointLb = std::to_string(t->Points);
    p.WeightLb = std::to_string(t->Capacity);
    p.StrengthLb = std::to_string(t->Strength);
    p.MagicLb = std::to_string(t->Magic);
    p.CharismaLb = std::to_string(t->Charisma);
    p.NoteLb = t->Notes;
    p.CurrentLb = t->Name + " costs:";
    p.CharPtLb = std::to_string(TypeCost(*t));
    p.pmImageKind = t->Kind;
  } else {
    p.PointLb = p.WeightLb = p.StrengthLb = p.MagicLb = p.CharismaLb = "";
    p.NoteLb = p.CurrentLb = p.CharPtLb = "";
    p.pmImageKind = -1;
  }
  p.RemainLb = std::to_string(game.PointsLeft);
  p.EditBtnEnabled = HasSelection(p);
  p.DeleteBtnEnabled = p.EditBtnEnabled;
  p.DoneBtnEnabled = p.DeleteBtnEnabled;
  p.TakeSBEnabled = t && game.PointsLeft - TypeCost(*t) >= 0;
}

void AddStartMember(Game& game, const std::string& name, std::uint8_t kind) {
  TPartyMember* m = game.NewMember();
  SetUpMember(game, kind, kLoyal, *m);
  game.Picker.PickListB.Add(name, m);
}

void PickListBClick(Game& game, int index) {
  PickPartyModel& p = game.Picker;
  p.PickListBIndex = index >= 0 && index < p.PickListB.Count() ? index : -1;
  ShowTypeCard(game);
}

void CritterTSClick(Game& game, int tab) {
  PickPartyModel& p = game.Picker;
  if (tab >= 0 && tab < static_cast<int>(p.CritterTSTabs.size())) p.CritterTSIndex = tab;
  ShowTypeCard(game);
}

void TakeSBClick(Game& game) {
  PickPartyModel& p = game.Picker;
  if (!p.TakeSBEnabled || !p.ShownType) return;
  const TCritter& t = *p.ShownType;
  game.PointsLeft = CheckedPoints(game.PointsLeft - TypeCost(t));
  // A new member is named after its type.
  AddStartMember(game, t.Name, t.Kind);
  p.PickListBIndex = p.PickListB.Count() - 1;
  ShowTypeCard(game);
}

void DeleteBtnClick(Game& game) {
  PickPartyModel& p = game.Picker;
  if (!p.DeleteBtnEnabled || !HasSelection(p)) return;
  const int i = p.PickListBIndex;
  // The refund is the member's own cost, whichever card is on top.
  game.PointsLeft = CheckedPoints(game.PointsLeft + TypeCost(*p.PickListB.Objects(i)->Critter));
  p.PickListB.Delete(i);
  // Nothing is selected afterwards, so Rename, Remove and Play wait for a new choice.
  p.PickListBIndex = -1;
  ShowTypeCard(game);
}

void EditBtnClick(Game& game) {
  PickPartyModel& p = game.Picker;
  if (!p.EditBtnEnabled || !HasSelection(p)) return;
  RenameEntry(game, p.PickListB, p.PickListBIndex);
}

bool PickListBMouseDown(Game& game, int index, bool leftButton) {
  if (!leftButton) return false;
  const int count = game.Picker.PickListB.Count();
  game.DragIndex = static_cast<std::int16_t>(index >= 0 && index < count ? index : -1);
  return game.DragIndex >= 0;
}

bool PickListBDragOver(bool sourceIsPickList, bool insideClientArea) {
  return sourceIsPickList && insideClientArea;
}

void PickListBDragDrop(Game& game, int index) {
  PickPartyModel& p = game.Picker;
  const int count = p.PickListB.Count();
  // Below the last entry counts as onto the last one.
  const int target = index >= 0 && index < count ? index : count - 1;
  p.PickListB.Move(game.DragIndex, target);
  p.PickListBIndex = target;
}

bool DoneBtnClick(Game& game) {
  PickPartyModel& p = game.Picker;
  if (!p.DoneBtnEnabled || p.PickListB.Empty()) return false;
  if (game.PointsLeft > 0 && !game.Ui.Confirm(kGoAnyway)) return false;
  // The Party takes the very member objects of the list, in its order.
  game.Party.Clear();
  for (const auto& e : p.PickListB) game.Party.Add(e.Text, e.Object);
  game.PartySelected = 0;
  // A party that cannot be remembered still sets out.
  game.TellOfSettingsWrite(RememberParty(game));
  return true;
}

bool RestoreBtnClick(Game& game) {
  const auto path = game.Ui.AskOpenFileName();
  if (!path) return false;
  game.Picker.Restored = ReadSavedGameToRestore(game, *path);
  game.Picker.RestoredFrom = *path;
  return game.Picker.Restored.has_value();
}

void PickHelpBtnClick(Game& game) {
  game.Ui.OpenHelp(kHelpTopic);
}

}  // namespace pick_party
}  // namespace ombrevald
