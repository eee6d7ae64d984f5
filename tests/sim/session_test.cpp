// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the simulator's session: the same seed plays the same game, every
// game ends, and a game broken on purpose at the main window is caught by the check that
// guards against it.
#include "sim/session.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/data/catalogue.h"
#include "game/data/saved_game.h"
#include "game/game.h"
#include "game/scores/high_scores.h"
#include "sim/run.h"
#include "support/cave_fixture.h"

namespace ombrevald::sim {
namespace {

Options Shipped() {
  Options o;
  o.Catalogue = std::string(OMBREVALD_ASSETS) + "/denizens.dat";
  return o;
}

GameResult PlayOne(const std::string& policy, std::uint32_t seed, MainWindowHook hook = {},
                   Options options = Shipped()) {
  auto p = MakePolicy(policy);
  Session s(options, *p, seed);
  s.SetMainWindowHook(std::move(hook));
  return s.Play();
}

TEST(Session, EverySeedPlaysOneGameToItsEndAndTheSameEachTime) {
  for (const std::string& policy : PolicyNames())
    for (std::uint32_t seed : {1u, 2u, 3u, 40u}) {
      const GameResult a = PlayOne(policy, seed);
      const GameResult b = PlayOne(policy, seed);
      ASSERT_FALSE(a.Failed) << policy << " seed " << seed << ": " << a.Failed->Check << ": "
                             << a.Failed->Detail;
      EXPECT_NE(a.End, Ending::None) << policy << " seed " << seed;
      EXPECT_GE(a.LeaderKind, kind::FirstPickable) << "the first member was bought in the picker";
      EXPECT_EQ(a.End, b.End) << policy << " seed " << seed;
      EXPECT_EQ(a.Score, b.Score) << policy << " seed " << seed;
      EXPECT_EQ(a.Actions, b.Actions) << policy << " seed " << seed;
      if (a.End == Ending::Exhaustion || a.End == Ending::Death) {
        EXPECT_EQ(a.Score, 0) << "a game that ends in the cave scores nothing";
      }
    }
}

TEST(Session, AGameSavedAndRestoredAtEveryStepPlaysOnAsItWas) {
  Options o = Shipped();
  o.SaveOdds = 1;
  for (const std::string& policy : PolicyNames())
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      const GameResult r = PlayOne(policy, seed, {}, o);
      ASSERT_FALSE(r.Failed) << policy << " seed " << seed << ": " << r.Failed->Check << ": "
                             << r.Failed->Detail;
      EXPECT_NE(r.End, Ending::None) << policy << " seed " << seed;
    }
}

// A run reads denizens.dat once: every later game starts with copies of the types the
// first one read, and plays as it would have after reading the file itself.
TEST(Session, AGameGivenTheCatalogueOfAnEarlierOnePlaysAsIfItHadReadIt) {
  for (const std::string& policy : PolicyNames()) {
    auto p = MakePolicy(policy);
    Session first(Shipped(), *p, 1);
    first.Play();
    for (std::uint32_t seed : {2u, 3u}) {
      const GameResult alone = PlayOne(policy, seed);
      Session given(Shipped(), *p, seed);
      given.GiveCatalogue(&first.CatalogueRead());
      const GameResult r = given.Play();
      ASSERT_FALSE(r.Failed) << policy << " seed " << seed << ": " << r.Failed->Detail;
      EXPECT_EQ(r.End, alone.End) << policy << " seed " << seed;
      EXPECT_EQ(r.Score, alone.Score) << policy << " seed " << seed;
      EXPECT_EQ(r.Actions, alone.Actions) << policy << " seed " << seed;
      EXPECT_EQ(r.Moves, alone.Moves) << policy << " seed " << seed;
      EXPECT_EQ(given.TypeNames(), first.TypeNames());
    }
  }
}

// A run may start from an earlier run's cave.ini and from a saved game: the restored game
// is the one played and reported, also when its restore ends it at once.
TEST(Session, StartsFromASavedGameAndTheSettingsAnEarlierRunLeft) {
  testing::CaveFixture saved;
  saved.LoadShippedCatalogue();
  saved.Place(0, 2, 2);
  saved.Open(0, 2, 2, sfEast);
  saved.AddMember(kind::Knight, "Roland");
  const struct {
    std::int16_t morale;
    bool exhausted;
  } cases[] = {{0, true}, {200, false}};
  for (const auto& c : cases) {
    saved.g.Morale = c.morale;
    Options o = Shipped();
    o.StartFrom = EncodeSavedGame(CaptureSavedGame(saved.g));
    o.StartIni["Average"] = {{"Total", "40"}, {"Games", "4"}};
    for (const std::string& policy : PolicyNames()) {
      const GameResult r = PlayOne(policy, 7, {}, o);
      ASSERT_FALSE(r.Failed) << policy << " morale " << c.morale << ": " << r.Failed->Check << ": "
                             << r.Failed->Detail;
      EXPECT_NE(r.End, Ending::None);
      if (c.exhausted) {
        EXPECT_EQ(r.End, Ending::Exhaustion) << policy;
      }
    }
  }
}

TEST(Session, AGameBrokenAtTheMainWindowIsCaughtByItsCheck) {
  static TCritter stranger;
  struct Case {
    const char* check;
    std::function<void(Game&)> breakIt;
  };
  const Case cases[] = {
      {"ExploredStays",
       [](Game& g) {
         const Square& p = g.PartyPosition;
         g.Map.SquareFlags(p) &= static_cast<std::uint8_t>(~sfExplored);
       }},
      {"Openings", [](Game& g) { g.Map.SquareFlags(0, 0, 0) |= sfNorth; }},
      // Written through the whole array, away from the party.
      {"Stairs",
       [](Game& g) {
         g.Map.FlagBytes()[static_cast<std::size_t>(CaveMap::Index(kLevels - 1, 4, 4))] |= sfDown;
       }},
      // Only an explored mark, but outside the map.
      {"OutsideMap", [](Game& g) { g.Map.SquareFlags(3, kMapSide - 1, 2) |= sfExplored; }},
      {"Morale", [](Game& g) { g.Morale = static_cast<std::int16_t>(g.StartMorale + 9); }},
      {"RecordedOnce", [](Game& g) { RecordGame(g, 0); }},
      {"PartyPresent", [](Game& g) { g.Party.Clear(); }},
      {"Deck", [](Game& g) { g.Deck.Clear(); }},
      {"CatalogueTypes", [](Game& g) { g.Map.EnsurePile(5, 0, 0).Add("Stranger", &stranger); }},
      // Into a pile the cave was made with, on the last of its squares.
      {"CatalogueTypes",
       [](Game& g) {
         for (int i = kMapCells; i-- > 0;)
           if (g.Map.ReadPileAt(i)) {
             const Square sq = SquareAt(i / kLevelCells, i % kLevelCells / kMapSide, i % kMapSide);
             g.Map.SquarePile(sq)->Add("Stranger", &stranger);
             return;
           }
       }},
      // No check after an action looks at it, but a file holding it does not read back.
      {"KeptReadsBack", [](Game& g) { g.Map.SquareDetail(5, 0, 0) = sdTrap; }},
  };
  for (const Case& c : cases) {
    bool done = false;
    const GameResult r = PlayOne("sensible", 5, {3, [&](Game& g) {
                                                   if (done) return;
                                                   done = true;
                                                   c.breakIt(g);
                                                 }});
    ASSERT_TRUE(r.Failed) << c.check;
    EXPECT_EQ(r.Failed->Check, c.check) << r.Failed->Detail;
    EXPECT_EQ(r.Failed->Seed, 5u);
    EXPECT_GT(r.Failed->Step, 0);
  }
}

TEST(Session, AGameThatNeverEndsIsGivenUpWithItsSeedAndTheRunGoesOn) {
  Options o = Shipped();
  o.MaxActions = 20;
  const GameResult r = PlayOne("sensible", 1, {}, o);
  ASSERT_TRUE(r.Failed);
  EXPECT_EQ(r.Failed->Check, "GameEnds");
  EXPECT_TRUE(r.Unfinished);

  // Within the bound the first game ends and the next two do not.
  o.MaxActions = PlayOne("random", 7).Actions + 2;
  std::ostringstream findings;
  const PolicyReport run = PlayRun(o, "random", 7, 3, findings);
  EXPECT_EQ(run.Games(), 3);
  EXPECT_EQ(run.Violations(), run.UnfinishedGames());
  EXPECT_EQ(run.UnfinishedSeeds(), (std::vector<std::uint32_t>{8, 9}));
  EXPECT_NE(findings.str().find("--seed 9 --games 1 --trace --max-actions"), std::string::npos)
      << findings.str();
}

}  // namespace
}  // namespace ombrevald::sim
