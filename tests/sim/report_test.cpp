// The report's figures: the spread of scores, and CSV that a spreadsheet reads back.
#include "sim/report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ombrevald::sim {
namespace {

TEST(Report, SpreadTakesTheMiddleAndTheNearestRankPercentile) {
  struct Case {
    std::vector<double> values;
    Spread expected;
  };
  const Case cases[] = {
      {{}, {0, 0, 0, 0}},
      {{7}, {7, 7, 7, 7}},
      {{4, 1, 3, 2}, {2.5, 2.5, 4, 4}},
      // Ten games: the 90th percentile is the ninth value, not the best.
      {{0, 0, 0, 0, 0, 10, 20, 30, 40, 100}, {20, 5, 40, 100}},
  };
  for (const auto& c : cases) {
    const Spread s = SpreadOf(c.values);
    EXPECT_DOUBLE_EQ(s.Mean, c.expected.Mean) << c.values.size() << " values";
    EXPECT_DOUBLE_EQ(s.Median, c.expected.Median) << c.values.size() << " values";
    EXPECT_DOUBLE_EQ(s.P90, c.expected.P90) << c.values.size() << " values";
    EXPECT_DOUBLE_EQ(s.Best, c.expected.Best) << c.values.size() << " values";
  }
}

TEST(Report, CsvQuotesANameWithACommaAndCountsEachGameOnce) {
  PolicyReport r("sensible");
  r.SetTypeNames({"Statue", "Knight, \"Sir\""});
  GameResult g;
  g.End = Ending::LeftCave;
  g.Score = 12;
  g.LeaderKind = 1;
  g.Types.resize(2);
  g.Types[1].Picked = 2;
  r.Add(g);
  r.Add(g);
  std::ostringstream out;
  WriteCsv(out, {r});
  const std::string csv = out.str();
  EXPECT_NE(csv.find("bought,sensible,\"Knight, \"\"Sir\"\"\",games,2\n"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("ending,sensible,left the cave,games,2\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("type,sensible,\"Knight, \"\"Sir\"\"\",picked,4\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace ombrevald::sim
