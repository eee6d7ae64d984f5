// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds the saved-game reader any bytes at all, the fast target of saved games. It must
// never fail on them; a file it takes must read back the same once written again, and
// must make a game the rules can play: restored into a fresh game, the party takes a step
// each way and a way down without any rule failing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/cave/movement.h"
#include "game/data/catalogue.h"
#include "game/data/saved_game.h"
#include "game/game.h"

namespace {

using namespace ombrevald;
using fuzz::QuietFrontend;
using fuzz::Shipped;

void Require(bool ok) {
  fuzz::Require(ok, "a saved game the reader takes does not hold");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Game& shipped = Shipped();
  const std::span<const std::uint8_t> bytes(data, size);
  const DecodedGame decoded = DecodeSavedGame(bytes, shipped.Catalogue);
  if (decoded.Fault != SavedGameFault::None) return 0;
  // Written again, only the bytes that carry no meaning (after a name) may differ.
  const std::vector<std::uint8_t> again = EncodeSavedGame(decoded.Saved);
  Require(again.size() == size);
  const DecodedGame reread = DecodeSavedGame(again, shipped.Catalogue);
  Require(reread.Fault == SavedGameFault::None && reread.Saved == decoded.Saved);

  QuietFrontend ui;
  SeededRandom random(static_cast<std::uint32_t>(size));
  MemorySettings ini;
  Game game(ui, random, ini);
  game.Catalogue = shipped.Catalogue;
  BuildDeck(game);
  Require(RestoreSavedGame(game, bytes));
  for (MapKey key : {MapKey::Left, MapKey::Up, MapKey::Right, MapKey::Down, MapKey::PageDown})
    if (!game.GameEnded()) FormKeyDown(game, key);
  return 0;
}
