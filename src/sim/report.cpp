// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace ombrevald::sim {

namespace {

// Formats a number with a fixed count of decimals, rounded by snprintf: 12.34 with one decimal
// gives "12.3". The text is held to the 64 bytes of the buffer, its closing zero included.
std::string Fixed(double v, int decimals = 1) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A plain text table: the first column left-aligned, the others right-aligned.
class Table {
 public:
  // The header is stored as row 0, so Print measures and aligns it with the same code as the data
  // rows.
  explicit Table(std::vector<std::string> header) { rows_.push_back(std::move(header)); }
  void Row(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
  void Print(std::ostream& out, const std::string& title) const {
    // Two passes are needed: no line can be padded before the widest cell of every column is
    // known.
    std::vector<std::size_t> width;
    for (const auto& r : rows_)
      for (std::size_t c = 0; c < r.size(); ++c) {
        // Since c rises by one at a time, a single push is enough to make room for it. Rows may
        // therefore differ in length.
        if (width.size() <= c) width.push_back(0);
        width[c] = std::max(width[c], r[c].size());
      }
    out << title << '\n';
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const auto& r = rows_[i];
      for (std::size_t c = 0; c < r.size(); ++c) {
        // The width is the maximum over all rows, this one included, so the unsigned subtraction
        // cannot wrap below zero.
        const std::string pad(width[c] - r[c].size(), ' ');
        out << (c == 0 ? r[c] + pad : "  " + pad + r[c]);
      }
      out << '\n';
    }
    out << '\n';
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

// The order of the ending columns. PrintReport spells its headings by hand in this same order, so
// a change here must be made there too; an ending missing from this list would appear in neither
// the table nor the CSV.
constexpr Ending kEndings[] = {Ending::LeftCave, Ending::SorcererSpared, Ending::Exhaustion,
                               Ending::Death, Ending::None};

// A share with one decimal, 1 of 3 giving "33.3%". With no games at all it gives "-" instead of
// dividing by zero.
std::string Percent(long n, long of) {
  return of == 0 ? "-" : Fixed(100.0 * static_cast<double>(n) / static_cast<double>(of)) + "%";
}

// Falls back to a text such as "kind 7" when the kind lies outside the list of names or its name
// is empty, as for a gap in the catalogue's numbering. The test for a negative kind comes before
// the cast, which would turn it into a huge index.
std::string NameOf(const PolicyReport& r, int kind) {
  const auto& n = r.TypeNames();
  return kind >= 0 && static_cast<std::size_t>(kind) < n.size() && !n[kind].empty()
             ? n[kind]
             : "kind " + std::to_string(kind);
}

}  // namespace

// WriteCsv uses these texts as keys, so changing one changes the CSV. There is no default case;
// the "?" is reached for a value that is none of the enumerators.
const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::None:
      return "unfinished";
    case Ending::LeftCave:
      return "left the cave";
    case Ending::Exhaustion:
      return "exhaustion";
    case Ending::Death:
      return "death";
    case Ending::SorcererSpared:
      return "Sorcerer spared";
  }
  return "?";
}

// Adds field by field: a counter added to TypeCount must be added here as well, or its total in
// the report stays at zero.
TypeCount& TypeCount::operator+=(const TypeCount& o) {
  Met += o.Met;
  Joined += o.Joined;
  Fought += o.Fought;
  Taken += o.Taken;
  Home += o.Home;
  Picked += o.Picked;
  return *this;
}

// Folds one game into the running totals. Games, endings and type counts take in every game, while
// scores, lengths, homecomings and leaders come after the return for failed games and so cover
// those that passed. A game stopped at the bound of actions carries both Unfinished and Failed: it
// counts as unfinished and as a violation, and its score is left out.
void PolicyReport::Add(const GameResult& game) {
  ++games_;
  // The enumerator's value is the index, so endings_ needs a slot for each Ending. A game broken
  // off by a failed check before its end still has Ending::None and is counted there.
  ++endings_[static_cast<std::size_t>(game.End)];
  // A game's list reaches no further than the highest kind it counted, so lengths differ between
  // games. The totals grow when needed and never shrink; new places start at zero.
  if (types_.size() < game.Types.size()) types_.resize(game.Types.size());
  if (bought_.size() < game.Types.size()) bought_.resize(game.Types.size());
  for (std::size_t k = 0; k < game.Types.size(); ++k) {
    types_[k] += game.Types[k];
    // Counts games, not members. A party with three members of kind 2 that scores 40 adds 3 to
    // types_[2].Picked, but 1 game and 40 points to bought_[2].
    if (game.Types[k].Picked > 0 && !game.Failed) {
      ++bought_[k].Games;
      bought_[k].Total += game.Score;
    }
  }
  // Stands before the return below, since an unfinished game is a failed one too and would
  // otherwise not be counted here.
  if (game.Unfinished) {
    ++unfinished_;
    if (unfinishedSeeds_.size() < kSeedsKept) unfinishedSeeds_.push_back(game.Seed);
  }
  if (game.Failed) {
    // The count goes on after kSeedsKept findings are stored; the difference between the two tells
    // the printers how many are not named.
    ++violations_;
    if (findings_.size() < kSeedsKept)
      findings_.emplace_back(game.Failed->Check, game.Failed->Seed);
    return;
  }
  // What the games that passed every check came to.
  scores_.Add(game.Score);
  gameActions_.Add(game.Actions);
  moves_.Add(game.Moves);
  // Deepest counts from 0, the report from 1: a party that never left the top level adds 1.
  levels_.Add(game.Deepest + 1);
  if (game.End == Ending::LeftCave || game.End == Ending::SorcererSpared) {
    ++home_;
    homeTotal_ += game.Score;
  }
  // LeaderKind stays at -1 when no first member was recorded, and such a game has no place in this
  // table.
  if (game.LeaderKind >= 0) {
    ++leaders_[game.LeaderKind].Games;
    leaders_[game.LeaderKind].Total += game.Score;
  }
}

// Walks the values upwards and takes off how often each occurred until n falls within one. With 3
// counted twice and 7 once, place 1 gives 3; for place 2, taking off the two 3s leaves 0, which
// falls on 7.
long Tally::Nth(long n) const {
  for (const auto& [value, times] : counts_) {
    if (n < times) return value;
    n -= times;
  }
  // A place beyond the last gives the greatest value, and an empty tally gives 0.
  return counts_.empty() ? 0 : counts_.rbegin()->first;
}

Spread Tally::Of() const {
  Spread s;
  // Leaves all figures at 0, and keeps the division and the rbegin() below from running on an
  // empty tally.
  if (count_ == 0) return s;
  const long n = count_;
  s.Mean = static_cast<double>(sum_) / static_cast<double>(n);
  // With an even count the two middle places are averaged: 3, 3, 7, 9 gives (3 + 7) / 2 = 5.
  s.Median = n % 2 ? static_cast<double>(Nth(n / 2))
                   : (static_cast<double>(Nth(n / 2 - 1)) + static_cast<double>(Nth(n / 2))) / 2;
  // The nearest-rank percentile: the smallest value at or above 90 % of the games.
  const long rank = static_cast<long>(std::ceil(0.9 * static_cast<double>(n)));
  // Ranks count from 1 and places from 0. Of 5 values, 0.9 * 5 = 4.5 rounds up to rank 5, which is
  // place 4, the greatest.
  s.P90 = static_cast<double>(Nth(std::max<long>(rank, 1) - 1));
  s.Best = static_cast<double>(counts_.rbegin()->first);
  return s;
}

// Gives the same figures as Tally::Of, but from a plain list. The list is taken by value, so
// sorting it leaves the caller's order alone.
Spread SpreadOf(std::vector<double> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) sum += x;
  s.Mean = sum / static_cast<double>(v.size());
  const std::size_t n = v.size();
  // An even n is at least 2 here, because the empty list has returned, so n / 2 - 1 cannot wrap.
  s.Median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  // The nearest-rank percentile: the smallest value at or above 90 % of the games.
  const std::size_t rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(n)));
  s.P90 = v[std::max<std::size_t>(rank, 1) - 1];
  s.Best = v.back();
  return s;
}

// Prints the tables from the finished totals and changes nothing in the reports. Most tables have
// a row per policy; the type counts get a table per policy, and the bought types and leaders set
// the policies side by side, with row names taken from the first report.
void PrintReport(std::ostream& out, const std::vector<PolicyReport>& reports) {
  Table runs({"policy", "games", "actions", "actions/s", "violations"});
  for (const auto& r : reports)
    runs.Row({r.Policy(), std::to_string(r.Games()), std::to_string(r.Actions()),
              r.Seconds() > 0 ? Fixed(static_cast<double>(r.Actions()) / r.Seconds(), 0) : "-",
              std::to_string(r.Violations())});
  runs.Print(out, "Runs");

  Table endings(
      {"policy", "left the cave", "Sorcerer spared", "exhaustion", "death", "unfinished"});
  for (const auto& r : reports) {
    std::vector<std::string> row{r.Policy()};
    for (Ending e : kEndings) row.push_back(Percent(r.Ended(e), r.Games()));
    endings.Row(row);
  }
  endings.Print(out, "Endings (share of games)");

  Table scores({"policy", "mean", "median", "90th pct", "best", "mean if home", "games home"});
  for (const auto& r : reports) {
    const Spread s = r.Scores().Of();
    // The percentile and the best are values that occurred, hence whole numbers printed without
    // decimals; mean and median can fall between two.
    scores.Row({r.Policy(), Fixed(s.Mean), Fixed(s.Median), Fixed(s.P90, 0), Fixed(s.Best, 0),
                Fixed(r.MeanHome()), std::to_string(r.GamesHome())});
  }
  scores.Print(out, "Scores (a game that ends in the cave scores 0)");

  Table length({"policy", "actions mean", "actions median", "moves mean", "moves median",
                "moves 90th pct", "deepest level mean"});
  for (const auto& r : reports) {
    const Spread a = r.ActionCounts().Of();
    const Spread m = r.Moves().Of();
    const Spread d = r.LevelsReached().Of();
    length.Row({r.Policy(), Fixed(a.Mean), Fixed(a.Median), Fixed(m.Mean), Fixed(m.Median),
                Fixed(m.P90, 0), Fixed(d.Mean, 2)});
  }
  length.Print(out, "Game length (levels counted from 1)");

  for (const auto& r : reports) {
    // Type counts include failed games, so they are divided by all games. At least 1 keeps the
    // divisor from being zero for an empty report.
    const double games = static_cast<double>(std::max<long>(r.Games(), 1));
    Table types({"kind", "type", "met", "joined", "fought", "taken", "home", "picked"});
    for (std::size_t k = 0; k < r.Types().size(); ++k) {
      const TypeCount& c = r.Types()[k];
      auto per = [&](long n) { return Fixed(static_cast<double>(n) / games, 2); };
      types.Row({std::to_string(k), NameOf(r, static_cast<int>(k)), per(c.Met), per(c.Joined),
                 per(c.Fought), per(c.Taken), per(c.Home), per(c.Picked)});
    }
    types.Print(out, "Types, " + r.Policy() + " (per game)");
  }

  {
    std::vector<std::string> header{"type bought"};
    for (const auto& r : reports) {
      header.push_back(r.Policy() + " games");
      header.push_back(r.Policy() + " mean score");
    }
    Table bought(header);
    std::size_t kinds = 0;
    // The policies' lists can differ in length, so the rows run to the longest, and a shorter one
    // counts as 0 games below.
    for (const auto& r : reports) kinds = std::max(kinds, r.Bought().size());
    for (std::size_t k = 0; k < kinds; ++k) {
      bool any = false;
      std::vector<std::string> row{reports.empty() ? std::to_string(k)
                                                   : NameOf(reports[0], static_cast<int>(k))};
      for (const auto& r : reports) {
        const long n = k < r.Bought().size() ? r.Bought()[k].Games : 0;
        any = any || n > 0;
        row.push_back(std::to_string(n));
        // The test for 0 also keeps the index within Bought(), since n is 0 for a kind beyond its
        // end.
        row.push_back(n == 0 ? "-" : Fixed(r.Bought()[k].Total / static_cast<double>(n)));
      }
      // A type that no policy's party bought gets no row.
      if (any) bought.Row(row);
    }
    bought.Print(out, "Average score of the parties that bought the type");
  }

  std::vector<std::string> header{"leader"};
  for (const auto& r : reports) {
    header.push_back(r.Policy() + " games");
    header.push_back(r.Policy() + " mean score");
  }
  Table leaders(header);
  // Serves as a sorted set: the keys are the leader kinds seen under any policy, in ascending
  // order, and the values are not used.
  std::map<int, bool> kinds;
  for (const auto& r : reports)
    for (const auto& [k, v] : r.Leaders()) kinds[k] = true;
  for (const auto& [k, unused] : kinds) {
    std::vector<std::string> row{reports.empty() ? std::to_string(k) : NameOf(reports[0], k)};
    for (const auto& r : reports) {
      const auto& b = r.Leaders();
      auto it = b.find(k);
      const long n = it == b.end() ? 0 : it->second.Games;
      row.push_back(std::to_string(n));
      // When the kind was not found n is 0, so the end iterator is never dereferenced.
      row.push_back(n == 0 ? "-" : Fixed(it->second.Total / static_cast<double>(n)));
    }
    leaders.Row(row);
  }
  leaders.Print(out, "Average score by the first member's kind");

  for (const auto& r : reports) {
    if (r.UnfinishedGames() == 0) continue;
    out << "Unfinished within the bound of actions, " << r.Policy() << ": " << r.UnfinishedGames()
        << (r.UnfinishedGames() == 1 ? " game" : " games") << ", seed";
    const auto& seeds = r.UnfinishedSeeds();
    if (seeds.size() > 1) out << 's';
    for (std::size_t i = 0; i < seeds.size(); ++i) out << (i ? ", " : " ") << seeds[i];
    // With 130 unfinished games, 100 seeds are listed and the line ends in "and more".
    if (r.UnfinishedGames() > static_cast<long>(seeds.size())) out << " and more";
    out << "\n";
  }
}

// Writes one figure per row, so sections with different figures share the same five columns. Type
// figures are raw totals here, not per game as in PrintReport; the policy's "games" row gives the
// divisor.
void WriteCsv(std::ostream& out, const std::vector<PolicyReport>& reports) {
  out << "section,policy,key,metric,value\n";
  // A field with a comma, a quote or a line break stands in quotes, its quotes doubled.
  auto field = [](const std::string& s) {
    // Plain text passes unchanged; a,"b becomes "a,""b".
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
  };
  auto row = [&](const std::string& section, const std::string& policy, const std::string& key,
                 const std::string& metric, const std::string& value) {
    // Policy and key can hold names from outside and go through field; section, metric and value
    // are fixed words or numbers that need no quotes.
    out << section << ',' << field(policy) << ',' << field(key) << ',' << metric << ',' << value
        << '\n';
  };
  for (const auto& r : reports) {
    const std::string& p = r.Policy();
    row("run", p, "", "games", std::to_string(r.Games()));
    row("run", p, "", "actions", std::to_string(r.Actions()));
    row("run", p, "", "seconds", Fixed(r.Seconds(), 3));
    row("run", p, "", "violations", std::to_string(r.Violations()));
    for (Ending e : kEndings) row("ending", p, EndingName(e), "games", std::to_string(r.Ended(e)));
    const Spread s = r.Scores().Of();
    row("score", p, "", "mean", Fixed(s.Mean, 2));
    row("score", p, "", "median", Fixed(s.Median, 2));
    row("score", p, "", "p90", Fixed(s.P90, 0));
    row("score", p, "", "best", Fixed(s.Best, 0));
    const Spread a = r.ActionCounts().Of();
    const Spread m = r.Moves().Of();
    row("length", p, "", "actions mean", Fixed(a.Mean, 2));
    row("length", p, "", "actions median", Fixed(a.Median, 2));
    row("length", p, "", "moves mean", Fixed(m.Mean, 2));
    row("length", p, "", "moves median", Fixed(m.Median, 2));
    for (std::size_t k = 0; k < r.Types().size(); ++k) {
      const TypeCount& c = r.Types()[k];
      const std::string key = NameOf(r, static_cast<int>(k));
      row("type", p, key, "met", std::to_string(c.Met));
      row("type", p, key, "joined", std::to_string(c.Joined));
      row("type", p, key, "fought", std::to_string(c.Fought));
      row("type", p, key, "taken", std::to_string(c.Taken));
      row("type", p, key, "home", std::to_string(c.Home));
      row("type", p, key, "picked", std::to_string(c.Picked));
    }
    for (std::size_t k = 0; k < r.Bought().size(); ++k)
      if (r.Bought()[k].Games > 0) {
        const auto& b = r.Bought()[k];
        row("bought", p, NameOf(r, static_cast<int>(k)), "games", std::to_string(b.Games));
        row("bought", p, NameOf(r, static_cast<int>(k)), "mean score",
            Fixed(b.Total / static_cast<double>(b.Games), 2));
      }
    // A leader's entry is created when its first game is added, so Games is at least 1 and the
    // division needs no test.
    for (const auto& [k, v] : r.Leaders()) {
      row("leader", p, NameOf(r, k), "games", std::to_string(v.Games));
      row("leader", p, NameOf(r, k), "mean score",
          Fixed(v.Total / static_cast<double>(v.Games), 2));
    }
    for (const auto& [check, seed] : r.Findings())
      row("violation", p, check, "seed", std::to_string(seed));
    // With 130 violations, 100 rows name a check and a seed, and this row gives the remaining 30.
    if (r.Violations() > static_cast<long>(r.Findings().size()))
      row("violation", p, "", "not named",
          std::to_string(r.Violations() - static_cast<long>(r.Findings().size())));
    for (std::uint32_t seed : r.UnfinishedSeeds())
      row("unfinished", p, "", "seed", std::to_string(seed));
    if (r.UnfinishedGames() > static_cast<long>(r.UnfinishedSeeds().size()))
      row("unfinished", p, "", "not named",
          std::to_string(r.UnfinishedGames() - static_cast<long>(r.UnfinishedSeeds().size())));
  }
}

}  // namespace ombrevald::sim
