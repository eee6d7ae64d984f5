// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scores/preferences.h"

#include <algorithm>
#include <stdexcept>

#include "game/base/convert.h"
#include "game/game.h"

namespace ombrevald {

namespace {

constexpr const char* kPreferences = "Preferences";
constexpr const char* kVariables = "Variables";
constexpr PrefsVar kAllVars[] = {PrefsVar::Height, PrefsVar::Width, PrefsVar::Stairs,
                                 PrefsVar::Morale};

// The map arrays hold 31 rows and columns; 30 keeps every map well inside them.
constexpr SpinBounds kHeight{5, 30, 1, 2, 10, "Height"};
constexpr SpinBounds kWidth{5, 30, 1, 2, 10, "Width"};
constexpr SpinBounds kStairs{1, 10, 1, 2, 6, "Stairs"};
constexpr SpinBounds kMorale{100, 999, 10, 3, 350, "Morale"};

}  // namespace

const SpinBounds& BoundsOf(PrefsVar var) {
  switch (var) {
    case PrefsVar::Height:
      return kHeight;
    case PrefsVar::Width:
      return kWidth;
    case PrefsVar::Stairs:
      return kStairs;
    case PrefsVar::Morale:
      return kMorale;
  }
  throw std::logic_error("BoundsOf: no such variable");
}

namespace {

template <typename Model>
auto& FieldOf(Model& prefs, PrefsVar var) {
  switch (var) {
    case PrefsVar::Height:
      return prefs.Height;
    case PrefsVar::Width:
      return prefs.Width;
    case PrefsVar::Stairs:
      return prefs.Stairs;
    case PrefsVar::Morale:
      return prefs.Morale;
  }
  throw std::logic_error("PrefsValue: no such variable");
}

}  // namespace

int& PrefsValue(PrefsModel& prefs, PrefsVar var) {
  return FieldOf(prefs, var);
}
int PrefsValue(const PrefsModel& prefs, PrefsVar var) {
  return FieldOf(prefs, var);
}

int SpinEditValue(const std::string& text, const SpinBounds& bounds) {
  auto v = StrToInt(text);
  if (!v) return bounds.Min;
  return std::clamp(*v, bounds.Min, bounds.Max);
}

void PrefsFormCreate(Game& game) {
  PrefsModel& p = game.Prefs;
  p.Hints = game.Ini.ReadBool(kPreferences, "Hints", true);
  // The variables come back as last confirmed with OK; what is missing or unreadable
  // shows its default, and nothing outside the bounds reaches a new game.
  for (PrefsVar var : kAllVars) {
    const SpinBounds& b = BoundsOf(var);
    PrefsValue(p, var) =
        std::clamp(game.Ini.ReadInteger(kVariables, b.Key, b.Default), b.Min, b.Max);
  }
  p.Restored = false;
}

void RestoreBtnClick(Game& game) {
  // Only the dialog changes: a player who then cancels keeps what was stored.
  PrefsModel& p = game.Prefs;
  p.Hints = game.Ini.ReadBool(kPreferences, "Hints", true);
  for (PrefsVar var : kAllVars) PrefsValue(p, var) = BoundsOf(var).Default;
  p.Restored = true;
}

void PrefHelpBtnClick(Game& game) {
  game.Ui.OpenHelp("PREFERENCES");
}

void PrefsEdChange(Game& game, PrefsVar var, const std::string& text) {
  PrefsValue(game.Prefs, var) = SpinEditValue(text, BoundsOf(var));
}

void HintsCBClick(Game& game, bool checked) {
  game.Prefs.Hints = checked;
}

void PrefsMIClick(Game& game) {
  if (game.Ui.RunDialog(DialogId::Preferences) != mrOk) {
    PrefsFormCreate(game);
    return;
  }
  // The dialog keeps what was confirmed, so the next new game uses it. Confirmed defaults
  // start the stored variables afresh.
  PrefsModel& p = game.Prefs;
  SettingsChange change(game.Ini);
  bool written = !p.Restored || game.Ini.EraseSection(kVariables);
  p.Restored = false;
  written = written && game.Ini.WriteBool(kPreferences, "Hints", p.Hints);
  for (PrefsVar var : kAllVars)
    written = written && game.Ini.WriteInteger(kVariables, BoundsOf(var).Key, PrefsValue(p, var));
  written = change.End() && written;
  game.TellOfSettingsWrite(written);
}

}  // namespace ombrevald
