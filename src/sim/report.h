// SPDX-License-Identifier: GPL-3.0-or-later
// What the games came to: one record per game, added per policy into the report's running
// totals (a run of any length holds the same memory), printed for reading and written as
// CSV.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ombrevald::sim {

enum class Ending : std::uint8_t { None, LeftCave, Exhaustion, Death, SorcererSpared };
const char* EndingName(Ending ending);

// A check that failed: which, where, and how to see it again.
struct Violation {
  std::string Check;
  std::string Detail;
  std::uint32_t Seed = 0;
  long Step = 0;
  std::string Action;  // the last action taken, as the trace names it
};

// How often a type took part in the game's events.
struct TypeCount {
  long Met = 0;     // encounters on the party's square in which it stood there
  long Joined = 0;  // members of the type that joined the party on the way
  long Fought = 0;  // places in the denizens' formation at the start of a fight
  long Taken = 0;   // times it was taken from a square
  long Home = 0;    // members and carried objects of the type that reached the surface
  long Picked = 0;  // members of the type bought with the party
  TypeCount& operator+=(const TypeCount& o);
};

struct GameResult {
  std::uint32_t Seed = 0;
  Ending End = Ending::None;
  int Score = 0;
  long Actions = 0;  // everything the player did in the game
  long Moves = 0;    // steps and stairs taken on the map
  int LeaderKind = -1;
  int Deepest = 0;               // the deepest level the party reached
  std::vector<TypeCount> Types;  // by kind
  std::optional<Violation> Failed;
  bool Unfinished = false;  // still going when the bound of actions was reached
};

// Mean, median, 90th percentile and best of some numbers (0 when there are none).
struct Spread {
  double Mean = 0;
  double Median = 0;
  double P90 = 0;
  double Best = 0;
};
Spread SpreadOf(std::vector<double> values);

// Whole numbers counted by value: their spread comes out exact, and the memory grows with
// the number of different values, not with the number of games.
class Tally {
 public:
  void Add(long value) {
    ++counts_[value];
    ++count_;
    sum_ += value;
  }
  long Count() const { return count_; }
  Spread Of() const;

 private:
  long Nth(long n) const;  // the value at this place, counted from 0, in ascending order

  std::map<long, long> counts_;
  long count_ = 0;
  long long sum_ = 0;
};

class PolicyReport {
 public:
  // The findings and unfinished games it names by seed, at most; the rest are counted.
  static constexpr std::size_t kSeedsKept = 100;

  explicit PolicyReport(std::string policy) : policy_(std::move(policy)) {}
  void Add(const GameResult& game);
  void SetTypeNames(std::vector<std::string> names) { names_ = std::move(names); }
  void AddTime(double seconds, long actions) {
    seconds_ += seconds;
    actions_ += actions;
  }

  const std::string& Policy() const { return policy_; }
  long Games() const { return games_; }
  long Ended(Ending ending) const { return endings_[static_cast<std::size_t>(ending)]; }
  // Of the games that passed every check.
  const Tally& Scores() const { return scores_; }
  const Tally& ActionCounts() const { return gameActions_; }
  const Tally& Moves() const { return moves_; }
  const Tally& LevelsReached() const { return levels_; }
  // The scores of the games whose party came home.
  long GamesHome() const { return home_; }
  double MeanHome() const { return home_ == 0 ? 0 : static_cast<double>(homeTotal_) / home_; }
  const std::vector<TypeCount>& Types() const { return types_; }
  const std::vector<std::string>& TypeNames() const { return names_; }
  // Per kind: the games whose party bought at least one of the type, and their scores.
  struct Share {
    long Games = 0;
    double Total = 0;
  };
  const std::vector<Share>& Bought() const { return bought_; }
  // By the first member's kind.
  const std::map<int, Share>& Leaders() const { return leaders_; }
  long Actions() const { return actions_; }
  double Seconds() const { return seconds_; }
  long Violations() const { return violations_; }
  // The first games that failed a check: the check and the seed.
  const std::vector<std::pair<std::string, std::uint32_t>>& Findings() const { return findings_; }
  long UnfinishedGames() const { return unfinished_; }
  const std::vector<std::uint32_t>& UnfinishedSeeds() const { return unfinishedSeeds_; }

 private:
  std::string policy_;
  long games_ = 0;
  std::array<long, 5> endings_{};  // by Ending
  Tally scores_, gameActions_, moves_, levels_;
  long home_ = 0;
  long long homeTotal_ = 0;
  std::vector<TypeCount> types_;
  std::vector<std::string> names_;
  std::vector<Share> bought_;
  std::map<int, Share> leaders_;
  long actions_ = 0;
  double seconds_ = 0;
  long violations_ = 0;
  std::vector<std::pair<std::string, std::uint32_t>> findings_;
  long unfinished_ = 0;
  std::vector<std::uint32_t> unfinishedSeeds_;
};

void PrintReport(std::ostream& out, const std::vector<PolicyReport>& reports);
// One row per figure: section, policy, key, metric, value.
void WriteCsv(std::ostream& out, const std::vector<PolicyReport>& reports);

}  // namespace ombrevald::sim
