// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/pick/rename.h"

#include "game/base/convert.h"
#include "game/game.h"

namespace ombrevald {

void NameEdChange(Game& game, const std::string& text) {
  // A full name takes no more characters: the last one is never pushed out.
  game.Renamer.NameEd = KeepEditWithin(game.Renamer.NameEd, text, kNameChars);
}

void RenameEntry(Game& game, StringList<TPartyMember>& list, int& selected) {
  const int i = selected;
  NameDlgModel& dlg = game.Renamer;
  dlg.OldnameLb = list.Strings(i) + ":";
  dlg.NameEd.clear();
  if (game.Ui.RunDialog(DialogId::Rename) != mrOk) return;
  std::string name = CutToChars(dlg.NameEd, kNameChars);
  // Nothing typed: the member goes back to being called after its type.
  if (name.empty()) name = list.Objects(i)->Critter->Name;
  list.SetString(i, std::move(name));
  selected = i;
}

}  // namespace ombrevald
