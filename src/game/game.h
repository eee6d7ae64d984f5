// SPDX-License-Identifier: GPL-3.0-or-later
// The record of game-wide values: everything a rule reads or writes, passed to every
// rule. Lives for the whole run of the program.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/base/frontend.h"
#include "game/base/random.h"
#include "game/base/settings.h"
#include "game/base/string_list.h"
#include "game/cave/cave_map.h"
#include "game/cave/journal.h"
#include "game/cave/map_view.h"
#include "game/combat/fight_model.h"
#include "game/data/critter.h"
#include "game/data/party.h"
#include "game/encounter/exchange_model.h"
#include "game/pick/pick_party.h"
#include "game/pick/rename.h"
#include "game/scores/high_scores.h"
#include "game/scores/preferences.h"

namespace ombrevald {

struct Game {
  Game(Frontend& frontend, RandomSource& random, Settings& settings)
      : JournalingUi(frontend, *this), Ui(JournalingUi), Rnd(random), Ini(settings) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The frontend given, with every message box it shows noted in the Journal on its way.
  JournalingFrontend JournalingUi;
  Frontend& Ui;
  RandomSource& Rnd;
  Settings& Ini;
  std::string ProgramDir;  // the folder of the running program, with its final separator

  // The types, owned here; the Catalogue and every other list point at them.
  std::vector<std::unique_ptr<TCritter>> Types;
  StringList<TCritter> Catalogue;
  StringList<TCritter> Deck;
  StringList<TCritter> PickableTypes;

  // Every member alive, owned here with a stable address; the lists point at them. A new
  // game and a restore free those no list holds any more (FreeUnheldMembers).
  std::deque<std::unique_ptr<TPartyMember>> Members;
  TPartyMember* NewMember() {
    Members.push_back(std::make_unique<TPartyMember>());
    return Members.back().get();
  }
  StringList<TPartyMember> Party;  // position 0 is the Leader
  int PartySelected = -1;          // -1: none
  TPartyMember* Leader() const { return Party.Empty() ? nullptr : Party.Objects(0); }

  // The cave.
  CaveMap Map;
  Square PartyPosition{};  // level -1 once the party has left the cave
  std::uint8_t ArrivalSide = 0;
  Square LairPosition{};
  std::int16_t EntranceRow = 0;
  std::int16_t EntranceCol = 0;
  std::uint8_t Cornered = 0;
  std::int16_t LastRow = 9;
  std::int16_t LastCol = 9;

  std::int16_t StartMorale = 350;
  std::int16_t Morale = 353;
  std::uint8_t StatueWoken = 0;
  std::int16_t Surprise = 0;
  std::uint8_t SorcererBeaten = 0;
  TCritter* dnCard = nullptr;
  std::uint8_t TheftWatched = 0;
  std::int16_t PointsLeft = 0;
  std::int16_t DragIndex = -1;
  std::int16_t ScoreBonus = 0;

  // Each game has a serial number of its own. A game ends once (EndedSerial names it);
  // a rule still running for an ended game, inside dialogs that are closing, does
  // nothing more.
  std::uint32_t Serial = 1;
  std::uint32_t EndedSerial = 0;
  bool GameEnded() const { return EndedSerial == Serial; }
  // A failure to keep the expedition in progress is told once a run.
  bool KeepFailureTold = false;
  // What the player has been told in this expedition, newest last.
  JournalEntries Journal;
  // After a change of the settings file: a failed write is told, once for each cause; the
  // game goes on without it.
  void TellOfSettingsWrite(bool written) {
    if (auto news = Ini.NewsOfWrite(written)) Ui.ShowError(*news);
  }

  PrefsModel Prefs;        // the preferences dialog
  PickPartyModel Picker;   // the party-picking dialog
  NameDlgModel Renamer;    // the rename dialog
  ScoreBoxModel Scores;    // the high-score dialog
  ExchangeModel Exchange;  // the exchange dialog
  FightModel Fight;        // the fight dialog and its board
  MainWindowModel Main;    // the main window
};

}  // namespace ombrevald
