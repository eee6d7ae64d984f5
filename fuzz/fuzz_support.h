// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzzers share: a player who answers nothing, the shipped catalogue, cave.ini
// text as the settings hold it, and a game played through the simulator's players with
// every check after every action.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/base/frontend.h"
#include "game/base/settings.h"
#include "game/game.h"
#include "sim/session.h"

namespace ombrevald::fuzz {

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

// The shipped denizens.dat.
std::string ShippedCataloguePath();
// A game holding the shipped catalogue, read once; games of a run share its types.
const Game& Shipped();

// Reads denizens.dat from its bytes into the game's empty catalogue; false when the
// reader refuses it, as it refuses a faulty file: with a message naming the file.
bool ReadCatalogue(Game& game, std::span<const std::uint8_t> bytes);
// What the rules rely on in a catalogue the reader took: one type per kind at the kind's
// own place, and a Deck to deal from.
void RequireSoundCatalogue(Game& game);

// Ends the run with the reason when something that must hold does not.
void Require(bool ok, const std::string& why);

// A number made from the bytes, for the seed of what is played on them.
std::uint32_t SeedOf(std::span<const std::uint8_t> bytes);

// cave.ini's text as sections of keys: "[section]" lines open a section, "key=value" lines
// set a key in it (spaces around both are dropped); other lines are passed over.
IniSections ParseIni(std::string_view text);

// The game played by the simulator's players, the policy and seed chosen from `seed`,
// every check after every action. A game still running after maxActions is stopped
// there; any other finding ends the run with it.
void PlayChecked(sim::Options options, std::uint32_t seed, long maxActions);

}  // namespace ombrevald::fuzz
