// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/saved_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/cave/life_cycle.h"
#include "game/cave/movement.h"
#include "game/data/catalogue.h"
#include "game/scores/high_scores.h"
#include "support/cave_fixture.h"
#include "support/game_fixture.h"
#include "support/game_snapshot.h"
#include "support/played_game.h"
#include "support/saved_game_files.h"

namespace ombrevald {
namespace {

using testing::CaveFixture;
using testing::GameFixture;
using testing::GameSnapshot;
using testing::PlayedGame;
using testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// Where the fields of the header stand in a file.
constexpr std::size_t kLastRowAt = 9;
constexpr std::size_t kFlagsAt = 16;
constexpr std::size_t kDetailAt = kFlagsAt + kMapCells;
constexpr std::size_t kPartyAt = kDetailAt + kMapCells;
constexpr std::size_t kPilesAt = 11565;

// The bytes a square's pile takes in a file.
std::size_t RecordBytes(const Pile* pile) {
  return pile ? 2 + static_cast<std::size_t>(pile->Count()) : 1;
}

TEST(SavedGameFile, HeaderFieldsAndRecordsStandWhereTheFormatPutsThem) {
  GameFixture f;
  Game& g = *f.game;
  g.Morale = 0x1234;
  g.StartMorale = -2;
  g.LastRow = 4;
  g.LastCol = 6;
  g.StatueWoken = 1;
  g.ScoreBonus = 300;
  g.Map.SquareFlags(0, 0, 0) = 0x95;
  g.Map.SquareFlags(5, 30, 30) = 0x11;  // outside the map, written all the same
  g.Map.SquareDetail(2, 3, 4) = sdViperPit;
  g.PartyPosition = {2, 3, 4};
  g.ArrivalSide = sfWest;
  g.LairPosition = {-1, 1, 2};
  g.EntranceCol = 5;
  g.EntranceRow = 3;
  g.Map.EnsurePile(0, 0, 0).Add("T7", CatalogueAt(g, position::Ranger));
  g.Map.EnsurePile(0, 0, 0).Add("T3", CatalogueAt(g, position::Elf));
  g.Map.EnsurePile(0, 0, 1);
  g.Map.EnsurePile(5, 4, 6).Add("T0", CatalogueAt(g, position::Statue));
  g.Map.EnsurePile(0, 0, 7).Add("T1", CatalogueAt(g, position::Knight));  // beyond the last column
  g.Map.EnsurePile(0, 5, 0).Add("T1", CatalogueAt(g, position::Knight));  // beyond the last row
  TPartyMember* ann = f.AddMember(kind::Halfling, "Ann");
  ann->Loyalty = -3;
  ann->Items.Add("T12", CatalogueAt(g, position::GoldCoins));
  ann->Items.Add("T16", CatalogueAt(g, position::RuneBook));
  f.AddMember(kind::Witch, "Bo");

  const Bytes b = EncodeSavedGame(CaptureSavedGame(g));
  const Bytes header = {4, 'O', 'V', '1', '0', 0x34, 0x12, 0xFE, 0xFF, 4, 0, 6, 0, 1, 0x2C, 0x01};
  EXPECT_TRUE(std::equal(header.begin(), header.end(), b.begin()));
  EXPECT_EQ(b[kFlagsAt], 0x95);
  EXPECT_EQ(b[kFlagsAt + kMapCells - 1], 0x11);
  EXPECT_EQ(b[kDetailAt + CaveMap::Index(2, 3, 4)], sdViperPit);
  const Bytes positions = {2, 0, 3, 0, 4, 0, sfWest, 0xFF, 0xFF, 1, 0, 2, 0, 5, 0, 3, 0};
  EXPECT_TRUE(std::equal(positions.begin(), positions.end(), b.begin() + kPartyAt));

  // 6 x 5 x 7 records: two piles with entries, one empty, the rest none.
  Bytes tail = {255, 7, 3, 255, 255, 255};
  tail.insert(tail.end(), 6 * 5 * 7 - 3, kNoPileMark);
  tail.insert(tail.end(), {255, 0, 255});
  const Bytes annRecord = {3, 'A', 'n', 'n', 0, 0, 0,    0,    0,  0,  0,
                           0, 0,   0,   0,   0, 4, 0xFD, 0xFF, 12, 16, 255};
  const Bytes boRecord = {2, 'B', 'o', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 255, 0, 255};
  tail.insert(tail.end(), annRecord.begin(), annRecord.end());
  tail.insert(tail.end(), boRecord.begin(), boRecord.end());
  ASSERT_EQ(b.size(), kPilesAt + tail.size());
  EXPECT_EQ(Bytes(b.begin() + kPilesAt, b.end()), tail);
}

TEST(SavedGameFile, ARestoredGameSavesToTheSameBytes) {
  const struct {
    int height, width, steps;
    std::size_t records;
  } cases[] = {{5, 5, 12, 6 * 25}, {30, 30, 40, 6 * 900}};
  for (const auto& c : cases) {
    PlayedGame f(c.height, c.width, c.steps);
    // Objects that come back in the order they went: one in front, belongings behind.
    TPartyMember* leader = f.g.Leader();
    GiveItem(f.Type(kind::RuneBook), *leader);
    GiveItem(f.Type(kind::Shield), *leader);
    GiveItem(f.Type(kind::GoldCoins), *leader);
    f.g.Map.EnsurePile(2, 1, 1);
    const Bytes saved = f.Save();

    std::size_t expected = kPilesAt;
    int squares = 0;
    for (int l = 0; l < kLevels; ++l)
      for (int r = 0; r < c.height; ++r)
        for (int col = 0; col < c.width; ++col, ++squares)
          expected += RecordBytes(f.g.Map.SquarePile(l, r, col));
    for (const auto& e : f.g.Party) expected += 16 + 1 + 2 + e.Object->Items.Count() + 1;
    EXPECT_EQ(static_cast<std::size_t>(squares), c.records);
    EXPECT_EQ(saved.size(), expected) << c.height << " x " << c.width;
    EXPECT_EQ(DecodeSavedGame(saved, f.g.Catalogue).Saved.Piles.size(), c.records);

    // Into another game of another size, and into the same game after it played on.
    PlayedGame other(10, 12, 4);
    ASSERT_TRUE(RestoreSavedGame(other.g, saved));
    EXPECT_EQ(other.Save(), saved) << c.height << " x " << c.width;
    EXPECT_EQ(other.g.LastRow, c.height - 1);
    for (int i = 0; i < 10; ++i) FormKeyDown(f.g, MapKey::Down);
    const TPartyMember* leaderBefore = f.g.Leader();
    ASSERT_TRUE(RestoreSavedGame(f.g, saved));
    EXPECT_EQ(f.Save(), saved);
    EXPECT_NE(f.g.Leader(), leaderBefore) << "the restored Party is made of new members";
  }
}

// The game keeps its expedition straight from its own state, without a saved game in
// between: the bytes must be those of the saved game it would capture.
TEST(SavedGameFile, TheRunningGameWritesTheBytesOfTheGameItCaptures) {
  const struct { int height, width, steps; } cases[] = {{5, 5, 12}, {10, 10, 20}, {30, 30, 40}};
  for (const auto& c : cases) {
    PlayedGame f(c.height, c.width, c.steps);
    EXPECT_EQ(EncodeSavedGame(f.g), f.Save()) << c.height << " x " << c.width;
    f.g.Party.SetString(0, "Abcdefghijklmn\u00C5");  // cut before its last character
    GiveItem(f.Type(35), *f.g.Leader());
    f.g.Map.EnsurePile(5, 0, 0);  // an empty pile
    f.g.Map.EnsurePile(3, f.g.LastRow, f.g.LastCol).Add("Gauntlets", f.Type(35));
    EXPECT_EQ(EncodeSavedGame(f.g), f.Save()) << c.height << " x " << c.width << ", changed";
    // Piles in a row's first, middle and last columns, each longer than the room the file
    // is begun with, so that it grows inside a row, with empty squares after each; the
    // first longer than the whole file, so that it grows by no more than it asks.
    for (int col : {0, f.g.LastCol / 2, int{f.g.LastCol}}) {
      Pile& pile = f.g.Map.EnsurePile(2, 1, col);
      for (int i = 0; i < (col == 0 ? 30000 : 600); ++i) pile.Add("Gauntlets", f.Type(35));
    }
    EXPECT_EQ(EncodeSavedGame(f.g), f.Save()) << c.height << " x " << c.width << ", grown";
    // Short piles on every square of a level, which run past the room a level is begun
    // with a few squares at a time.
    for (int r = 0; r <= f.g.LastRow; ++r)
      for (int col = 0; col <= f.g.LastCol; ++col)
        for (int i = 0; i < 3; ++i) f.g.Map.EnsurePile(4, r, col).Add("Gauntlets", f.Type(35));
    EXPECT_EQ(EncodeSavedGame(f.g), f.Save()) << c.height << " x " << c.width << ", crowded";
  }
}

TEST(SavedGameFile, AnEmptyPileStaysApartFromNoPile) {
  PlayedGame f;
  for (int l = 0; l < kLevels; ++l)
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) f.g.Map.DropPile(l, r, c);
  f.g.Map.EnsurePile(0, 0, 0);
  f.g.Map.EnsurePile(0, 0, 1).Add("Gauntlets",
                                  f.Type(kind::Gauntlets));  // the last catalogue position
  const Bytes saved = f.Save();
  const Bytes records = {255, 255, 255, 35, 255, 0};
  EXPECT_TRUE(std::equal(records.begin(), records.end(), saved.begin() + kPilesAt));

  f.g.Map.DropPile(0, 0, 0);
  f.g.Map.EnsurePile(0, 0, 2).Add("Knight", f.Type(kind::Knight));
  ASSERT_TRUE(RestoreSavedGame(f.g, saved));
  ASSERT_NE(f.g.Map.SquarePile(0, 0, 0), nullptr);
  EXPECT_TRUE(f.g.Map.SquarePile(0, 0, 0)->Empty());
  EXPECT_FALSE(f.g.Map.HoldsSomething(0, 0, 0));
  ASSERT_NE(f.g.Map.SquarePile(0, 0, 1), nullptr);
  EXPECT_EQ(f.g.Map.SquarePile(0, 0, 1)->Objects(0), f.Type(kind::Gauntlets));
  EXPECT_EQ(f.g.Map.SquarePile(0, 0, 2), nullptr);
}

TEST(SavedGameFile, TheLairComesBackUnderTheCatalogueName) {
  PlayedGame f;
  f.g.Catalogue.SetString(kind::Sorcerer, "Archmage");
  f.Type(kind::Sorcerer)->Name = "Archmage";
  const Square lair = f.g.LairPosition;
  const Pile& before = *f.g.Map.SquarePile(lair);
  ASSERT_EQ(before.Strings(0), "Sorcerer");
  ASSERT_TRUE(RestoreSavedGame(f.g, f.Save()));
  const Pile& after = *f.g.Map.SquarePile(lair);
  ASSERT_EQ(after.Count(), 1);
  EXPECT_EQ(after.Strings(0), "Archmage");
  EXPECT_EQ(after.Objects(0), f.Type(kind::Sorcerer));
}

TEST(SavedGameFile, ObjectsOtherThanBelongingsOfCategoryFiveComeBackReversed) {
  PlayedGame f;
  TPartyMember& leader = *f.g.Leader();
  leader.Items.Clear();
  leader.Items.Add("Gold Coins", f.Type(kind::GoldCoins));  // A, category 6
  leader.Items.Add("Jewels", f.Type(kind::Jewels));         // B, category 6
  leader.Items.Add("Rune Book", f.Type(kind::RuneBook));    // C, category 5
  ASSERT_TRUE(RestoreSavedGame(f.g, f.Save()));
  EXPECT_EQ(f.ItemKinds(0), (std::vector<int>{kind::Jewels, kind::GoldCoins, kind::RuneBook}));
  EXPECT_EQ(f.g.Leader()->Items.Strings(0), "Jewels");
}

TEST(SavedGameFile, NamesAreCutToFifteenBytesOfWholeCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"Abcdefghijklmnop", "Abcdefghijklmno"},
      {"Abcdefghijklmno", "Abcdefghijklmno"},
      {"\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5",  // 8 characters, 16 bytes
       "\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5\u00C5"},
      {"Abcdefghijklmn\u00C5", "Abcdefghijklmn"},  // its last character would not fit
  };
  for (const auto& [name, restored] : cases) {
    PlayedGame f;
    f.g.Party.SetString(1, name);
    ASSERT_TRUE(RestoreSavedGame(f.g, f.Save()));
    EXPECT_EQ(f.g.Party.Strings(1), restored);
  }
}

TEST(SavedGameFile, TheRestoreSpendsNoMoraleButChecksDesertionAndExhaustion) {
  const struct {
    int morale;
    bool draw;  // the desertion draw is made (and answered 0)
    bool deserts;
    bool exhausted;
  } cases[] = {
      {2, true, true, false},   {200, false, false, false},  // 200 is not below half of 350
      {174, true, true, false}, {1, true, false, false},
      {0, false, false, true},  {-7, false, false, true},
  };
  for (const auto& c : cases) {
    CaveFixture f;
    f.Place(0, 2, 2);
    f.Open(0, 2, 2, sfEast);
    f.AddMember(kind::Elf, "Leader");
    f.AddMember(kind::Halfling, "Runner")->Loyalty = kJoined;
    f.g.Morale = static_cast<std::int16_t>(c.morale);
    const Bytes saved = EncodeSavedGame(CaptureSavedGame(f.g));
    f.g.Morale = 300;
    if (c.draw) f.rnd.Expect(c.morale < 10 ? 10 : c.morale, c.deserts ? 0 : 1);
    if (c.exhausted) f.ui.Answers = {false};
    ASSERT_TRUE(RestoreSavedGame(f.g, saved));
    EXPECT_EQ(f.rnd.Remaining(), 0) << "morale " << c.morale;
    if (c.exhausted) {
      EXPECT_EQ(f.Count("confirm: Play again?"), 1);
      EXPECT_EQ(f.ui.quitCode, 0);
      continue;
    }
    EXPECT_EQ(f.g.Morale, c.morale);
    EXPECT_EQ(f.g.Party.Count(), c.deserts ? 1 : 2) << "morale " << c.morale;
    EXPECT_EQ(f.Count("message: Runner deserts!"), c.deserts ? 1 : 0);
  }
}

TEST(SavedGameFile, ARestoreShowsTheRestoredGameAndLeavesTheRestAlone) {
  PlayedGame small;  // 5 x 5
  small.g.PartyPosition = {3, 1, 4};
  small.g.ArrivalSide = 0;
  small.g.Map.SquareFlags(3, 1, 4) |= sfExplored;
  const Bytes saved = small.Save();

  PlayedGame f(10, 10, 20);
  Pile& beyond = f.g.Map.EnsurePile(0, 8, 8);
  beyond.Add("Crown", f.Type(kind::Crown));
  f.g.Cornered = 1;
  f.g.Surprise = -1;
  f.g.TheftWatched = 1;
  f.g.Main.GaugeRed = true;
  f.g.PartySelected = 1;
  const GameSnapshot::Entries deck = GameSnapshot(f.g).Deck;
  const auto serial = f.g.Serial;
  f.ui.Log.clear();
  ASSERT_TRUE(RestoreSavedGame(f.g, saved));

  const std::vector<std::string> expected = {
      "cursor wait", "size", "map",           "centre",
      "tab 3",       "map",  "cursor normal", "score " + std::to_string(CurrentScore(f.g)),
      "morale",      "keep"};
  EXPECT_EQ(f.ui.Log, expected);
  EXPECT_EQ(f.g.Main.TabIndex, 3);
  EXPECT_EQ(f.g.PartySelected, 0);
  EXPECT_EQ(f.g.Leader(), f.g.Party.Objects(0));
  EXPECT_EQ(f.g.Party.Strings(0), "Sir Robin");
  EXPECT_EQ(f.g.Serial, serial + 1);
  EXPECT_FALSE(f.g.Main.GaugeRed) << "the restored game's gauge, worked out afresh";
  // What a restore leaves alone.
  EXPECT_EQ(f.g.Map.SquarePile(0, 8, 8), &beyond);
  EXPECT_EQ(beyond.Count(), 1);
  EXPECT_EQ(GameSnapshot(f.g).Deck, deck);
  EXPECT_EQ(f.g.Cornered, 1);
  EXPECT_EQ(f.g.Surprise, -1);
  EXPECT_EQ(f.g.TheftWatched, 1);
}

// A game in progress that every refused file must leave exactly as it was.
struct RefusedFile {
  PlayedGame f{10, 10, 20};
  TempFolder folder;
  void ExpectRefused(const Bytes& bytes, const std::string& message) {
    const std::string path = folder.Write("damaged.cav", bytes);
    const GameSnapshot before(f.g);
    f.ui.Log.clear();
    f.ui.FileNames = {path};
    OpenMIClick(f.g);
    // The message, then the file on a line of its own.
    const std::string head = "error: " + message + "\r" + path;
    EXPECT_EQ(f.ui.Log.back().substr(0, head.size()), head);
    EXPECT_EQ(std::count(f.ui.Log.begin(), f.ui.Log.end(), "cursor wait"),
              std::count(f.ui.Log.begin(), f.ui.Log.end(), "cursor normal"));
    const GameSnapshot after(f.g);
    EXPECT_TRUE(before == after) << Difference(before, after);
  }
};

TEST(SavedGameFile, ASignatureOfTheRightLengthWithOtherLettersIsNoSavedGame) {
  const Bytes good = PlayedGame().Save();
  const Bytes signatures[] = {
      {4, 'O', 'V', '1', '1'}, {4, 'o', 'v', '1', '0'}, {5, 'O', 'V', '1', '0'}, {0, 0, 0, 0, 0}};
  RefusedFile r;
  for (const Bytes& s : signatures) {
    Bytes b = good;
    std::copy(s.begin(), s.end(), b.begin());
    r.ExpectRefused(b, "Not a valid saved-game file.");
    EXPECT_EQ(CheckSavedGame(b, r.f.g.Catalogue).Fault, SavedGameFault::NotASavedGame);
  }
  r.ExpectRefused({4, 'O', 'V', '1'}, "Not a valid saved-game file.");
  r.ExpectRefused({}, "Not a valid saved-game file.");
}

struct Damage {
  const char* why;  // what the reader finds
  std::function<void(SavedGame&)> value;
  std::function<void(Bytes&)> bytes = [](Bytes&) {};
};

std::uint8_t& FlagsAt(SavedGame& s, Square sq) {
  return s.Flags[static_cast<std::size_t>(CaveMap::Index(sq))];
}
std::uint8_t& FlagsAt(SavedGame& s, int level, int row, int col) {
  return FlagsAt(s, SquareAt(level, row, col));
}

// The party on an explored corridor of the top level, with a way out of the cave.
void StandAtAWayOut(SavedGame& s, Square at) {
  std::uint8_t& flags = FlagsAt(s, at);
  flags = static_cast<std::uint8_t>((flags & ~sfChamber) | sfExplored | sfUp);
  s.PartyPosition = at;
}

// A square with no way in or out, as a cave-in leaves it.
void Seal(SavedGame& s, Square sq) {
  auto clear = [&](int levels, int rows, int cols, std::uint8_t bit) {
    FlagsAt(s, sq.Shifted(levels, rows, cols)) &= static_cast<std::uint8_t>(~bit);
  };
  FlagsAt(s, sq) = sfExplored;
  if (sq.Row > 0) clear(0, -1, 0, sfSouth);
  if (sq.Row < s.LastRow) clear(0, 1, 0, sfNorth);
  if (sq.Col > 0) clear(0, 0, -1, sfEast);
  if (sq.Col < s.LastCol) clear(0, 0, 1, sfWest);
  if (sq.Level < kLevels - 1) clear(1, 0, 0, sfUp);
}

TEST(SavedGameFile, ADamagedFileIsRefusedAndTheGamePlaysOnAsItWas) {
  PlayedGame source;
  SavedGame base = CaptureSavedGame(source.g);
  // Every pile record 0 but the last square's, so that byte offsets are known.
  std::fill(base.Piles.begin(), base.Piles.end(), std::nullopt);
  const std::size_t members = kPilesAt + base.Piles.size();
  auto none = [](SavedGame&) {};
  const Damage damages[] = {
      {"ends inside the header", none, [](Bytes& b) { b.resize(kLastRowAt + 1); }},
      {"ends inside the map's details", none, [](Bytes& b) { b.resize(kDetailAt + 100); }},
      {"ends inside the piles", none, [](Bytes& b) { b.resize(kPilesAt + 10); }},
      {"ends inside a pile",
       [](SavedGame& s) {
         s.Piles.back() = {{kind::Elf, kind::Halfling}};
       },
       [&](Bytes& b) { b.resize(members + 2); }},
      {"ends inside a member's name", none, [&](Bytes& b) { b.resize(members + 7); }},
      {"ends inside a member's loyalty", none, [&](Bytes& b) { b.resize(members + 17); }},
      {"ends inside a member's objects", none, [](Bytes& b) { b.pop_back(); }},
      {"ends inside a member's name", none, [](Bytes& b) { b.push_back(0); }},
      {"holds no member", [](SavedGame& s) { s.Members.clear(); }},
      {"larger than any saved game", none, [](Bytes& b) { b.resize(kMaxSavedGameBytes + 1, 255); }},
      {"neither 0 nor 255", none, [](Bytes& b) { b[kPilesAt] = 7; }},
      {"longer than 15", none, [&](Bytes& b) { b[members] = 16; }},
      {"not UTF-8", [](SavedGame& s) { s.Members[0].Name = "Sir \xC3"; }},
      {"has no name", [](SavedGame& s) { s.Members[1].Name = ""; }},
      {"names no catalogue entry",
       [](SavedGame& s) {
         s.Piles[0] = {{kind::Knight, 200}};
       }},
      {"names no catalogue entry", [](SavedGame& s) { s.Piles[0] = {{36}}; }},
      {"names no catalogue entry",
       [](SavedGame& s) {
         s.Members[1].Carried = {kind::GoldCoins, 200};
       }},
      {"names no catalogue type", [](SavedGame& s) { s.Members[0].Kind = 200; }},
      // Gold Coins in the party would stand in a fight's columns and fight no one.
      {"names an object, not a creature",
       [](SavedGame& s) { s.Members[1].Kind = kind::GoldCoins; }},
      {"LastRow", [](SavedGame& s) { s.LastRow = 40; }},
      {"LastRow", [](SavedGame& s) { s.LastRow = 3; }},
      {"LastCol", [](SavedGame& s) { s.LastCol = 30; }},
      {"LastCol", [](SavedGame& s) { s.LastCol = -1; }},
      {"Morale", [](SavedGame& s) { s.Morale = INT16_MAX; }},
      {"StatueWoken", [](SavedGame& s) { s.StatueWoken = 2; }},
      {"off the map",
       [](SavedGame& s) {
         s.PartyPosition = {6, 0, 0};
       }},
      {"off the map",
       [](SavedGame& s) {
         s.PartyPosition = {-1, 0, 0};
       }},
      {"off the map",
       [](SavedGame& s) {
         s.PartyPosition = {0, 5, 0};
       }},
      {"off the map",
       [](SavedGame& s) {
         s.PartyPosition = {0, 0, -1};
       }},
      {"lair lies outside",
       [](SavedGame& s) {
         s.LairPosition = {-2, 0, 0};
       }},
      {"lair lies outside",
       [](SavedGame& s) {
         s.LairPosition = {-1, 0, 5};
       }},
      {"entrance lies outside", [](SavedGame& s) { s.EntranceRow = 5; }},
      {"entrance lies outside", [](SavedGame& s) { s.EntranceCol = -1; }},
      {"not a side", [](SavedGame& s) { s.ArrivalSide = 3; }},
      {"came in from off the map",
       [](SavedGame& s) {
         StandAtAWayOut(s, {0, 4, 2});
         s.ArrivalSide = sfSouth;
       }},
      {"came in from off the map",
       [](SavedGame& s) {
         StandAtAWayOut(s, {0, 2, 0});
         s.ArrivalSide = sfWest;
       }},
      // The game's own invariants, as it keeps them after every action.
      {"opens off the map", [](SavedGame& s) { FlagsAt(s, 2, 0, 3) |= sfNorth; }},
      {"opens off the map", [](SavedGame& s) { FlagsAt(s, 1, 3, 4) |= sfEast; }},
      {"disagree on their opening", [](SavedGame& s) { FlagsAt(s, 2, 1, 1) ^= sfEast; }},
      {"disagree on their opening", [](SavedGame& s) { FlagsAt(s, 3, 2, 3) ^= sfSouth; }},
      {"goes down from the last level", [](SavedGame& s) { FlagsAt(s, 5, 4, 4) |= sfDown; }},
      {"no way down above it",
       [](SavedGame& s) {
         FlagsAt(s, 0, 2, 2) &= static_cast<std::uint8_t>(~sfDown);
         FlagsAt(s, 1, 2, 2) = static_cast<std::uint8_t>((FlagsAt(s, 1, 2, 2) & ~sfChamber) | sfUp);
       }},
      {"chamber 3:1:1 has a way up or down",
       [](SavedGame& s) { FlagsAt(s, 3, 1, 1) |= sfChamber | sfDown; }},
      {"outside the map has flags", [](SavedGame& s) { FlagsAt(s, 5, 30, 30) = sfDown; }},
      {"outside the map has flags", [](SavedGame& s) { FlagsAt(s, 0, 2, 5) = sfExplored; }},
      {"is not explored",
       [](SavedGame& s) {
         FlagsAt(s, 4, 2, 2) &= static_cast<std::uint8_t>(~sfExplored);
         s.PartyPosition = {4, 2, 2};
         s.ArrivalSide = 0;
       }},
      {"has no way on",
       [](SavedGame& s) {
         Seal(s, {3, 2, 2});
         s.PartyPosition = {3, 2, 2};
         s.ArrivalSide = 0;
       }},
      {"StartMorale 0 is outside 1..999", [](SavedGame& s) { s.StartMorale = 0; }},
      {"StartMorale 1000", [](SavedGame& s) { s.StartMorale = 1000; }},
      // Morale that never runs out.
      {"StartMorale -32768",
       [](SavedGame& s) {
         s.StartMorale = INT16_MIN;
         s.Morale = INT16_MAX - 1;
       }},
      {"Morale 354 is above StartMorale 350 + 3",
       [](SavedGame& s) {
         s.StartMorale = 350;
         s.Morale = 354;
       }},
      {"carries a creature",
       [](SavedGame& s) {
         s.Members[1].Carried = {kind::GoldCoins, kind::Halfling};
       }},
      {"trapdoor", [](SavedGame& s) { s.Detail[CaveMap::Index(5, 0, 3)] = sdTrap; }},
      {"trapdoor", [](SavedGame& s) { s.Detail[CaveMap::Index(5, 2, 0)] = sdSprungTrap; }},
      {"more entries than any game",
       [](SavedGame& s) { s.Piles[3] = std::vector<std::uint8_t>(1001, 0); }},
      {"more entries than any game",
       [](SavedGame& s) {
         s.Members[1].Carried.assign(1000 - 1 - s.Members[0].Carried.size(), kind::GoldCoins);
       }},
      {"more than the game can weigh",
       [](SavedGame& s) {
         s.Members[1].Carried = {kind::CharmedMail, kind::CharmedMail};
       }},
  };
  const Bytes good = EncodeSavedGame(base);
  ASSERT_EQ(DecodeSavedGame(good, source.g.Catalogue).Fault, SavedGameFault::None);
  const CheckedGame checked = CheckSavedGame(good, source.g.Catalogue);
  EXPECT_EQ(checked.Fault, SavedGameFault::None) << checked.Why;
  EXPECT_EQ(checked.PartyPosition, base.PartyPosition);
  RefusedFile r;
  // Two of them weigh more than 16 bits can hold.
  source.Type(kind::CharmedMail)->Capacity = 20000;
  r.f.Type(kind::CharmedMail)->Capacity = 20000;
  for (const Damage& d : damages) {
    SavedGame s = base;
    d.value(s);
    Bytes b = EncodeSavedGame(s);
    d.bytes(b);
    const DecodedGame decoded = DecodeSavedGame(b, source.g.Catalogue);
    EXPECT_EQ(decoded.Fault, SavedGameFault::Damaged) << d.why;
    EXPECT_NE(decoded.Why.find(d.why), std::string::npos) << d.why << " / " << decoded.Why;
    // The check alone, as the simulator runs it on every expedition kept, finds the same.
    const CheckedGame checked = CheckSavedGame(b, source.g.Catalogue);
    EXPECT_EQ(checked.Fault, decoded.Fault) << d.why;
    EXPECT_EQ(checked.Why, decoded.Why) << d.why;
    r.ExpectRefused(b, "Error reading file.");
  }
}

// A file checked against one that checked out skips the map checks only where its map is
// that one's but for explored marks inside the map, the trapdoor check only where the
// deepest level's details are the same, and the piles and members only where they are the
// same byte for byte: anything else is found as ever.
TEST(SavedGameFile, AFileCheckedAgainstASoundOneFindsWhatTheFileAloneShows) {
  PlayedGame source;
  const SavedGame base = CaptureSavedGame(source.g);
  const Bytes sound = EncodeSavedGame(base);
  const Bytes otherSize = PlayedGame(6, 5, 4).Save();
  const Bytes soundStart(sound.begin(), sound.begin() + kSoundBytes);
  const struct {
    const char* what;
    bool damaged;
    std::function<void(SavedGame&)> change;
  } cases[] = {
      {"the same", false, [](SavedGame&) {}},
      {"a square more explored", false, [](SavedGame& s) { FlagsAt(s, 5, 4, 4) |= sfExplored; }},
      {"a square less explored", false, [](SavedGame& s) { FlagsAt(s, 5, 4, 4) ^= sfExplored; }},
      {"explored outside the map", true, [](SavedGame& s) { FlagsAt(s, 2, 1, 5) = sfExplored; }},
      {"explored below the map", true, [](SavedGame& s) { FlagsAt(s, 0, 30, 0) = sfExplored; }},
      {"an opening one way only", true, [](SavedGame& s) { FlagsAt(s, 2, 1, 1) ^= sfEast; }},
      {"explored and an opening one way", true,
       [](SavedGame& s) { FlagsAt(s, 3, 2, 3) ^= sfExplored | sfSouth; }},
      {"a way down from the last level", true, [](SavedGame& s) { FlagsAt(s, 5, 4, 0) |= sfDown; }},
      {"a trapdoor under the deepest level", true,
       [](SavedGame& s) { s.Detail[CaveMap::Index(5, 3, 2)] = sdTrap; }},
      {"a trapdoor beyond the map", false,
       [](SavedGame& s) { s.Detail[CaveMap::Index(5, 4, 29)] = sdTrap; }},
      // Files as long as the sound one, differing in one byte after the header.
      {"a pile entry of no catalogue type", true,
       [](SavedGame& s) {
         for (auto& pile : s.Piles)
           if (pile && !pile->empty()) {
             pile->back() = 250;
             return;
           }
       }},
      {"a member of an object's kind", true,
       [](SavedGame& s) { s.Members[0].Kind = kind::GoldCoins; }},
      {"a member more loyal", false, [](SavedGame& s) { ++s.Members[0].Loyalty; }},
      {"the map a row smaller", true,
       [](SavedGame& s) {
         s.LastRow = 3;
         s.Piles.resize(static_cast<std::size_t>(kLevels * 4 * 5));
       }},
  };
  for (const auto& [what, damaged, change] : cases) {
    SavedGame s = base;
    change(s);
    const Bytes b = EncodeSavedGame(s);
    const DecodedGame alone = DecodeSavedGame(b, source.g.Catalogue);
    EXPECT_EQ(alone.Fault, damaged ? SavedGameFault::Damaged : SavedGameFault::None) << what;
    for (const Bytes* known : {&sound, &soundStart, &otherSize}) {
      const CheckedGame checked = CheckSavedGame(b, source.g.Catalogue, *known);
      EXPECT_EQ(checked.Fault, alone.Fault) << what;
      EXPECT_EQ(checked.Why, alone.Why) << what;
    }
  }
}

TEST(SavedGameFile, WhatTheGameCanHoldIsRestored) {
  PlayedGame source;
  SavedGame s = CaptureSavedGame(source.g);
  s.Detail[CaveMap::Index(5, 4, 29)] = sdTrap;  // beyond the map: never reached
  s.Detail[CaveMap::Index(4, 0, 0)] = sdTrap;
  // Attitudes past Wary: 4 once the denizens said goodbye, more with every further
  // greeting or gift, up to the byte's limit.
  s.Detail[CaveMap::Index(2, 2, 2)] = 4;
  s.Detail[CaveMap::Index(0, 4, 4)] = 96;
  s.Detail[CaveMap::Index(0, 0, 0)] = 102;
  s.Detail[CaveMap::Index(1, 3, 3)] = 255;
  s.LairPosition = {-1, 4, 4};  // the Sorcerer is slain
  s.Members[1].Loyalty = -300;
  // On the deepest level at the edge of the map, come in from the south.
  FlagsAt(s, 5, 0, 4) |= sfExplored | sfSouth;
  FlagsAt(s, 5, 1, 4) |= sfNorth;
  s.PartyPosition = {5, 0, 4};
  s.ArrivalSide = sfSouth;
  // The most morale there can be: a new game's with the preferences' most.
  s.StartMorale = 999;
  s.Morale = 1002;
  s.Piles[5] = std::vector<std::uint8_t>(1000, kind::GoldCoins);  // as long as a list may be
  // As big as a party may be: its members and what they carry, 1000 entries together.
  const std::size_t carried = 1000 - 2 - s.Members[0].Carried.size();
  s.Members[1].Carried.assign(carried, kind::GoldCoins);
  CaveFixture f;
  f.LoadShippedCatalogue();
  ASSERT_TRUE(RestoreSavedGame(f.g, EncodeSavedGame(s)));
  EXPECT_EQ(f.g.Morale, 1002);
  ASSERT_EQ(f.g.Party.Count(), 2);
  EXPECT_EQ(f.g.Party.Objects(1)->Loyalty, -300);
  EXPECT_EQ(static_cast<std::size_t>(f.g.Party.Objects(1)->Items.Count()), carried);
}

TEST(SavedGameFile, AFileThatCannotBeReadIsAnErrorReadingItThatSaysWhy) {
  RefusedFile r;
  const std::pair<std::string, std::string> cases[] = {
      {r.folder.Path("missing.cav"), "No such file or directory"},
      {r.folder.Path(""), "Is a directory"},
  };
  for (const auto& [path, why] : cases) {
    const GameSnapshot before(r.f.g);
    r.f.ui.Log.clear();
    r.f.ui.FileNames = {path};
    OpenMIClick(r.f.g);
    EXPECT_EQ(r.f.ui.Log,
              std::vector<std::string>{"error: Error reading file.\r" + path + "\r" + why});
    EXPECT_TRUE(before == GameSnapshot(r.f.g));
  }
}

// A file is read whole, however its size falls against the pieces it is read in, and never
// beyond one byte more than the largest saved game, which the reader then refuses.
TEST(SavedGameFile, AFileIsReadWholeUpToOneByteMoreThanAnySavedGame) {
  TempFolder folder;
  constexpr std::size_t piece = 64 * 1024;
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{1}, piece - 1, piece, piece + 1, kMaxSavedGameBytes,
        kMaxSavedGameBytes + 1, 3 * kMaxSavedGameBytes}) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    const auto read = ReadSavedGameFile(folder.Write("file.cav", bytes));
    ASSERT_TRUE(read.has_value()) << size;
    bytes.resize(std::min(size, kMaxSavedGameBytes + 1));
    EXPECT_TRUE(*read == bytes) << "a file of " << size << " bytes read as " << read->size();
  }
}

// The windowless players' save: the target gets every byte or keeps what it had, and no
// temporary file is left beside it.
TEST(SavedGameFile, AWriteViaATemporaryFileReplacesTheTargetWholeOrNotAtAll) {
  namespace fs = std::filesystem;
  enum class InTheWay { Nothing, OldFile, TargetFolder, TemporaryFolder, FullDisk };
  struct Case {
    const char* what;
    InTheWay way;
    bool written;
    std::vector<std::string> left;  // the folder's entries afterwards
    Bytes target;                   // what game.cav holds, when it is a file
  };
  const Bytes bytes = {4, 'O', 'V', '1', '0', 7};
  const Bytes old = {1, 2, 3};
  const Case cases[] = {
      {"a new file", InTheWay::Nothing, true, {"game.cav"}, bytes},
      {"an old file", InTheWay::OldFile, true, {"game.cav"}, bytes},
      {"the target is a folder", InTheWay::TargetFolder, false, {"game.cav"}, {}},
      {"a folder at game.cav.part", InTheWay::TemporaryFolder, false, {"game.cav.part"}, {}},
      {"a full disk", InTheWay::FullDisk, false, {"game.cav"}, old},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder.Path("game.cav");
    switch (c.way) {
      case InTheWay::Nothing:
        break;
      case InTheWay::OldFile:
        folder.Write("game.cav", old);
        break;
      case InTheWay::TargetFolder:
        fs::create_directory(path);
        break;
      case InTheWay::TemporaryFolder:
        fs::create_directory(path + ".part");
        break;
      case InTheWay::FullDisk:
        // Every write to the temporary file fails for want of space.
        folder.Write("game.cav", old);
        fs::create_symlink("/dev/full", path + ".part");
        break;
    }
    std::string why;
    EXPECT_EQ(WriteFileViaTemporary(path, bytes, &why), c.written) << c.what;
    EXPECT_EQ(why.empty(), c.written) << c.what << ": a failure says why";
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder.Path("")))
      left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left) << c.what;
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(folder.Read("game.cav"), c.target) << c.what;
    }
    EXPECT_EQ(fs::is_directory(path), c.way == InTheWay::TargetFolder) << c.what;
  }
}

TEST(SavedGameFile, TheMenuCommandsSaveAndRestoreThroughTheirDialogs) {
  PlayedGame f;
  TempFolder folder;
  const std::string path = folder.Path("game.cav");
  // Cancelled dialogs do nothing.
  const GameSnapshot before(f.g);
  f.ui.FileNames = {"", ""};
  SaveMIClick(f.g);
  OpenMIClick(f.g);
  EXPECT_TRUE(f.ui.FileNames.empty());
  EXPECT_TRUE(before == GameSnapshot(f.g));
  EXPECT_FALSE(std::filesystem::exists(path));

  f.ui.Log.clear();
  f.ui.FileNames = {path};
  SaveMIClick(f.g);
  EXPECT_EQ(f.ui.Log, std::vector<std::string>{"write: " + path}) << "a good save says nothing";
  EXPECT_EQ(folder.Read("game.cav"), f.Save());

  const Bytes saved = f.Save();
  for (int i = 0; i < 6; ++i) FormKeyDown(f.g, MapKey::Right);
  f.ui.FileNames = {path};
  OpenMIClick(f.g);
  EXPECT_EQ(f.Save(), saved);
}

TEST(SavedGameFile, AFailedSaveSaysSoAndChangesNothing) {
  PlayedGame f;
  TempFolder folder;
  const std::string path = folder.Write("game.cav", {1, 2, 3});
  const GameSnapshot before(f.g);
  f.ui.FailWrites = true;
  f.ui.FileNames = {path};
  SaveMIClick(f.g);
  EXPECT_EQ(f.ui.Log.back(), "error: Error writing file.\r" + path + "\rNo space left on device");
  EXPECT_TRUE(before == GameSnapshot(f.g));

  // A game the reader would refuse is never written: a type whose kind is the mark.
  f.ui.FailWrites = false;
  f.ui.Log.clear();
  f.Type(kind::GoldCoins)->Kind = kPileMark;
  GiveItem(f.Type(kind::GoldCoins), *f.g.Leader());
  f.ui.FileNames = {path};
  SaveMIClick(f.g);
  EXPECT_EQ(f.ui.Log, std::vector<std::string>{"error: Error writing file.\r" + path +
                                               "\rThe game as it stands would not read back "
                                               "from the file."});
  EXPECT_EQ(folder.Read("game.cav"), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace ombrevald
