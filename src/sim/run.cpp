// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/run.h"

#include <chrono>
#include <vector>

#include "sim/policy.h"

namespace ombrevald::sim {

// Plays the games one after another, each in a fresh Session, and folds each result into one
// report. The policy object and the list of types outlive the sessions and are shared by them.
PolicyReport PlayRun(const Options& options, const std::string& name, std::uint32_t seed,
                     long long games, std::ostream& findings) {
  auto policy = MakePolicy(name);
  PolicyReport report(name);
  // An unknown policy name gives an empty report, with no game played.
  if (!policy) return report;
  std::ostream& out = options.Out ? *options.Out : findings;
  std::vector<TCritter> types;
  for (long long i = 0; i < games; ++i) {
    // Seeds wrap around at 32 bits: from seed 4294967295, game 1 plays seed 0.
    const auto gameSeed = static_cast<std::uint32_t>(seed + i);
    if (options.Trace) out << "game " << i << ", policy " << name << ", seed " << gameSeed << '\n';
    Session session(options, *policy, gameSeed);
    // denizens.dat is read by the first game; the others start with copies of its types.
    if (!types.empty()) session.GiveCatalogue(&types);
    const auto start = std::chrono::steady_clock::now();
    const GameResult result = session.Play();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    report.AddTime(took.count(), session.Actions());
    if (types.empty()) types = session.CatalogueRead();
    // Has to follow Play, whose start-up fills the catalogue the names come from.
    if (i == 0) report.SetTypeNames(session.TypeNames());
    // Covers games stopped at the bound of actions too; their replay line also needs that bound.
    if (result.Failed) {
      const Violation& f = *result.Failed;
      findings << "violation " << f.Check << ": " << f.Detail << "\n  policy " << name << ", game "
               << i << ", seed " << f.Seed << ", step " << f.Step << ", after " << f.Action
               << "\n  replay: ombrevald-sim --policy " << name << " --seed " << f.Seed
               << " --games 1 --trace" << (options.VaryPrefs ? " --vary-prefs" : "")
               << (options.MapSize > 0 ? " --map-size " + std::to_string(options.MapSize) : "")
               << (result.Unfinished ? " --max-actions " + std::to_string(options.MaxActions) : "")
               << '\n';
    }
    report.Add(result);
  }
  return report;
}

}  // namespace ombrevald::sim
