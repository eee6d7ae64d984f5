// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds the game's readers of cave.ini any text, the fast target of the settings: the
// preferences, the remembered party the picker starts from, the high-score table and the
// running average. Whatever the file holds, what they read is within what the game
// allows: the preferences within their bounds, a starting party of kinds the picker
// offers, a count of games not below 0.
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz_support.h"
#include "game/data/catalogue.h"
#include "game/data/kinds.h"
#include "game/pick/pick_party.h"
#include "game/scores/high_scores.h"
#include "game/scores/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ombrevald;
  using fuzz::Require;
  MemorySettings ini;
  for (const auto& [section, keys] :
       fuzz::ParseIni(std::string_view(reinterpret_cast<const char*>(data), size)))
    for (const auto& [key, value] : keys) ini.WriteString(section, key, value);
  fuzz::QuietFrontend ui;
  SeededRandom random(1);
  Game game(ui, random, ini);
  game.Catalogue = fuzz::Shipped().Catalogue;
  BuildDeck(game);

  PrefsFormCreate(game);
  for (PrefsVar var : {PrefsVar::Height, PrefsVar::Width, PrefsVar::Stairs, PrefsVar::Morale}) {
    const SpinBounds& b = BoundsOf(var);
    const int v = PrefsValue(game.Prefs, var);
    Require(v >= b.Min && v <= b.Max, std::string(b.Key) + " " + std::to_string(v));
  }
  pick_party::FormCreate(game);
  pick_party::FormShow(game);
  for (const auto& e : game.Picker.PickListB) {
    const int kind = e.Object->Critter->Kind;
    Require(kind >= kind::FirstPickable && kind <= kind::LastPickable,
            "the picker starts with a member of kind " + std::to_string(kind));
  }
  const AverageRecord average = ReadAverage(game);
  Require(average.Games >= 0, "a negative count of games");
  ScoreBoxFormShow(game);
  ScoreBoxFormClose(game);
  return 0;
}
