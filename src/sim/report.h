// What the games came to: one record per game, gathered per policy into the report's
// tables, printed for reading and written as CSV.
#pragma once

#include <cstdint>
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
};

class PolicyReport {
 public:
  explicit PolicyReport(std::string policy) : policy_(std::move(policy)) {}
  void Add(const GameResult& game);
  void SetTypeNames(std::vector<std::string> names) { names_ = std::move(names); }
  void AddTime(double seconds, long actions) {
    seconds_ += seconds;
    actions_ += actions;
  }

  const std::string& Policy() const { return policy_; }
  const std::vector<GameResult>& Games() const { return games_; }
  const std::vector<TypeCount>& Types() const { return types_; }
  const std::vector<std::string>& TypeNames() const { return names_; }
  // Per kind: the games whose party bought at least one of the type, and their scores.
  struct Share {
    long Games = 0;
    double Total = 0;
  };
  const std::vector<Share>& Bought() const { return bought_; }
  long Actions() const { return actions_; }
  double Seconds() const { return seconds_; }
  long Violations() const;

 private:
  std::string policy_;
  std::vector<GameResult> games_;
  std::vector<TypeCount> types_;
  std::vector<std::string> names_;
  std::vector<Share> bought_;
  long actions_ = 0;
  double seconds_ = 0;
};

// Mean, median, 90th percentile and best of some numbers (0 when there are none).
struct Spread {
  double Mean = 0;
  double Median = 0;
  double P90 = 0;
  double Best = 0;
};
Spread SpreadOf(std::vector<double> values);

void PrintReport(std::ostream& out, const std::vector<PolicyReport>& reports);
// One row per figure: section, policy, key, metric, value.
void WriteCsv(std::ostream& out, const std::vector<PolicyReport>& reports);

}  // namespace ombrevald::sim
