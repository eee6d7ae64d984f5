// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds the saved-game reader any bytes at all. It must never fail on them; a file it
// takes must read back the same once written again, and must make a game the rules can
// play: restored into a fresh game, the party takes a step each way and a way down
// without any rule failing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/cave/movement.h"
#include "game/data/catalogue.h"
#include "game/data/saved_game.h"
#include "game/game.h"

namespace {

using namespace ombrevald;

// A player who closes every dialog and answers every question No.
class QuietFrontend : public Frontend {
 public:
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string&) override {}
  bool Confirm(const std::string&) override { return false; }
  bool ConfirmDefaultNo(const std::string&) override { return false; }
  int RunDialog(DialogId) override { return mrCancel; }
  void CloseDialog(DialogId, int) override {}
  bool DialogVisible(DialogId) const override { return false; }
  std::optional<std::string> AskOpenFileName() override { return std::nullopt; }
  std::optional<std::string> AskSaveFileName() override { return std::nullopt; }
  bool WriteFileAtomically(const std::string&, const std::vector<std::uint8_t>&,
                           std::string&) override {
    return false;
  }
  std::optional<KeepFailure> KeepExpedition(const std::vector<std::uint8_t>&, bool) override {
    return std::nullopt;
  }
  void ForgetExpedition() override {}
  std::optional<KeptFile> FindKeptExpedition() override { return std::nullopt; }
  std::optional<std::string> SetKeptExpeditionAside() override { return std::nullopt; }
  void SetWaitCursor(bool) override {}
  void MapSizeChanged() override {}
  void RedrawCell(int, int, int) override {}
  void RedrawMap() override {}
  void SelectLevelTab(int) override {}
  void CentreOnParty() override {}
  void FollowParty(int, int) override {}
  void ShowScore(int) override {}
  void ShowMorale() override {}
  void OpenHelp(const std::string&) override {}
  void Quit(int) override {}
};

// The shipped catalogue, read once; every game of the run shares its types.
const Game& Shipped() {
  static QuietFrontend ui;
  static SeededRandom random(1);
  static MemorySettings ini;
  static Game* game = [] {
    auto* g = new Game(ui, random, ini);
    LoadCatalogueFile(*g, std::string(OMBREVALD_ASSETS) + "/denizens.dat");
    return g;
  }();
  return *game;
}

void Require(bool ok) {
  if (!ok) std::abort();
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
