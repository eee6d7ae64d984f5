// SPDX-License-Identifier: GPL-3.0-or-later
// The report's figures: the spread of scores, the same from running totals as from every
// value, and CSV that a spreadsheet reads back.
#include "sim/report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/data/kinds.h"

namespace ombrevald::sim {
namespace {

// Each case is computed twice, by SpreadOf from the whole list and by a Tally fed one value at a
// time, and both must give the same four figures.
TEST(Report, SpreadTakesTheMiddleAndTheNearestRankPercentileFromValuesOrTheirTally) {
  struct Case {
    std::vector<double> values;
    Spread expected;
  };
  // The expected order is mean, median, 90th percentile, best. The percentile's rank is 0.9 times
  // the count, rounded up: four values give 3.6, so the fourth, and eight give 7.2, so the eighth,
  // 12. Those eight sum to 49, a mean of 6.125, and the middle two, 3 and 9, give the median 6.
  const Case cases[] = {
      {{}, {0, 0, 0, 0}},
      {{7}, {7, 7, 7, 7}},
      {{4, 1, 3, 2}, {2.5, 2.5, 4, 4}},
      // Ten games: the 90th percentile is the ninth value, not the best.
      {{0, 0, 0, 0, 0, 10, 20, 30, 40, 100}, {20, 5, 40, 100}},
      // Repeated values in any order, the middle two of an even count apart.
      {{9, 3, 3, 9, 1, 3, 9, 12}, {6.125, 6, 12, 12}},
      {{5, 5, 5}, {5, 5, 5, 5}},
  };
  for (const auto& c : cases) {
    Tally tally;
    // Every case holds whole numbers, so the cast to long loses nothing.
    for (double v : c.values) tally.Add(static_cast<long>(v));
    EXPECT_EQ(tally.Count(), static_cast<long>(c.values.size()));
    for (const Spread& s : {SpreadOf(c.values), tally.Of()}) {
      EXPECT_DOUBLE_EQ(s.Mean, c.expected.Mean) << c.values.size() << " values";
      EXPECT_DOUBLE_EQ(s.Median, c.expected.Median) << c.values.size() << " values";
      EXPECT_DOUBLE_EQ(s.P90, c.expected.P90) << c.values.size() << " values";
      EXPECT_DOUBLE_EQ(s.Best, c.expected.Best) << c.values.size() << " values";
    }
  }
}

TEST(Report, CsvQuotesANameWithACommaAndCountsEachGameOnce) {
  PolicyReport r("sensible");
  // Names are looked up by kind, so the quoted name must stand at the index kind::Knight.
  r.SetTypeNames({"Statue", "Knight, \"Sir\""});
  GameResult g;
  g.End = Ending::LeftCave;
  g.Score = 12;
  g.LeaderKind = kind::Knight;
  g.Types.resize(2);
  g.Types[kind::Knight].Picked = 2;
  r.Add(g);
  r.Add(g);
  std::ostringstream out;
  WriteCsv(out, {r});
  const std::string csv = out.str();
  // A field holding a comma or quotes is wrapped in quotes and each inner quote is doubled.
  EXPECT_NE(csv.find("bought,sensible,\"Knight, \"\"Sir\"\"\",games,2\n"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("ending,sensible,left the cave,games,2\n"), std::string::npos) << csv;
  // Picks add up over games: two games with 2 each make 4.
  EXPECT_NE(csv.find("type,sensible,\"Knight, \"\"Sir\"\"\",picked,4\n"), std::string::npos) << csv;
}

TEST(Report, NamesTheFirstFailedAndUnfinishedGamesAndCountsTheRest) {
  PolicyReport r("random");
  const long extra = 3;
  // The literals below rest on kSeedsKept being 100: seeds run from 1000 to 1102, 1099 is the last
  // one named, and 3 are left over.
  for (long i = 0; i < static_cast<long>(PolicyReport::kSeedsKept) + extra; ++i) {
    GameResult g;
    g.Seed = static_cast<std::uint32_t>(1000 + i);
    g.Unfinished = true;
    // Each game is both failed and unfinished, so one loop overfills both lists of seeds.
    g.Failed = Violation{"GameEnds", "still running", g.Seed, 20, "Step"};
    r.Add(g);
  }
  GameResult ended;
  ended.End = Ending::Death;
  r.Add(ended);
  EXPECT_EQ(r.Games(), static_cast<long>(PolicyReport::kSeedsKept) + extra + 1);
  // End is left unset in the looped games, so they count under Ending::None.
  EXPECT_EQ(r.Ended(Ending::None), static_cast<long>(PolicyReport::kSeedsKept) + extra);
  EXPECT_EQ(r.Scores().Count(), 1) << "only the game that passed its checks is scored";
  std::ostringstream csv, text;
  WriteCsv(csv, {r});
  PrintReport(text, {r});
  EXPECT_NE(csv.str().find("violation,random,GameEnds,seed,1000\n"), std::string::npos);
  EXPECT_NE(csv.str().find("unfinished,random,,seed,1099\n"), std::string::npos);
  EXPECT_EQ(csv.str().find("seed,1100\n"), std::string::npos) << "beyond the seeds named";
  EXPECT_NE(csv.str().find("unfinished,random,,not named,3\n"), std::string::npos);
  EXPECT_NE(csv.str().find("violation,random,,not named,3\n"), std::string::npos);
  EXPECT_NE(text.str().find("Unfinished within the bound of actions, random: 103 games, seeds "
                            "1000, 1001, "),
            std::string::npos)
      << text.str();
}

}  // namespace
}  // namespace ombrevald::sim
