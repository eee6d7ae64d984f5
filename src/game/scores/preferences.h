// SPDX-License-Identifier: GPL-3.0-or-later
// The player's preferences: what the preferences dialog shows and a new game reads.
#pragma once

#include <cstdint>
#include <string>

namespace ombrevald {

struct Game;

// The dialog's values are the settings of the running program: a new game reads these.
struct PrefsModel {
  bool Hints = true;
  int Height = 10;   // 5..30
  int Width = 10;    // 5..30
  int Stairs = 6;    // 1..10
  int Morale = 350;  // 100..999, steps of 10
  // Restore defaults was pressed since the dialog showed: OK erases the stored variables
  // before it writes the values shown.
  bool Restored = false;
};

// The four variables, each shown in a spin edit.
enum class PrefsVar : std::uint8_t { Height, Width, Stairs, Morale };

struct SpinBounds {
  int Min;
  int Max;
  int Step;
  int MaxChars;  // the longest text the spin edit takes
  int Default;
  const char* Key;  // key in section Variables
};

const SpinBounds& BoundsOf(PrefsVar var);
int& PrefsValue(PrefsModel& prefs, PrefsVar var);
int PrefsValue(const PrefsModel& prefs, PrefsVar var);

// What a spin edit's text stands for: a whole number kept within the bounds; a text that
// is not a whole number (an empty one too) counts as the lower bound.
int SpinEditValue(const std::string& text, const SpinBounds& bounds);

// The dialog's handlers.
// Puts the dialog into its starting state: the hints and the four variables as stored.
void PrefsFormCreate(Game& game);
// Restore defaults: the dialog shows the default variables and the stored hints; cave.ini
// is left alone until OK confirms them.
void RestoreBtnClick(Game& game);
void PrefHelpBtnClick(Game& game);
// A spin edit's text changed (typed or stepped).
void PrefsEdChange(Game& game, PrefsVar var, const std::string& text);
void HintsCBClick(Game& game, bool checked);

// View, Preferences...: runs the dialog; OK stores the settings, anything else puts the
// dialog back into its starting state and leaves cave.ini as it was.
void PrefsMIClick(Game& game);

}  // namespace ombrevald
