// SPDX-License-Identifier: GPL-3.0-or-later
// ombrevald-sim: plays whole games headless, as fast as the rules run, checks the game
// after every action and reports how the games went.
//
//   ombrevald-sim [--seed S] [--games N] [--policy random|sensible|all] [--trace]
//                 [--csv FILE] [--catalogue FILE] [--vary-prefs] [--map-size N]
//                 [--max-actions N] [--save-odds N]
//
// Now and then, one main-window action in --save-odds (40 unless told; 0 never), the game
// is saved and restored, through a temporary file or in memory.
//
// Game i of a run plays from seed S + i, so a game that fails a check replays alone with
// --seed S+i --games 1 --trace. A game still going after --max-actions actions (200000
// unless told) is given up and reported as unfinished. The report keeps running totals,
// so a run of any length holds the same memory. The exit status is 1 when any check
// failed or any game did not end.
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "sim/report.h"
#include "sim/run.h"
#include "sim/save_file.h"
#include "sim/session.h"

namespace {

using namespace ombrevald;
using namespace ombrevald::sim;

int Usage(const std::string& problem) {
  std::cerr << "ombrevald-sim: " << problem << "\n"
            << "usage: ombrevald-sim [--seed S] [--games N] [--policy random|sensible|all]\n"
            << "                     [--trace] [--csv FILE] [--catalogue FILE] [--vary-prefs]\n"
            << "                     [--map-size N] [--max-actions N] [--save-odds N]\n";
  return 2;
}

// denizens.dat beside the program, as the game itself finds it.
std::string CatalogueBesideProgram() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "denizens.dat";
  return (exe.parent_path() / "denizens.dat").string();
}

bool ParseNumber(const std::string& text, long long& out) {
  try {
    std::size_t used = 0;
    out = std::stoll(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Each game frees all it built before the next builds the same again: keep the freed
  // memory for it instead of handing it back to the system and faulting it in anew.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  // A run stopped by Ctrl+C or a kill leaves no saved game behind.
  RemoveSaveFileOnStop();
  long long seed = 1, games = 100, maxActions = 200000, saveOdds = 40, mapSize = 0;
  std::string policyName = "all", csv;
  Options options;
  options.Out = &std::cout;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--trace") {
      options.Trace = true;
    } else if (a == "--vary-prefs") {
      options.VaryPrefs = true;
    } else if (a == "--seed" || a == "--games" || a == "--max-actions" || a == "--save-odds" ||
               a == "--map-size") {
      long long n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0) return Usage(a + " needs a number");
      (a == "--seed"          ? seed
       : a == "--games"       ? games
       : a == "--max-actions" ? maxActions
       : a == "--map-size"    ? mapSize
                              : saveOdds) = n;
    } else if (a == "--policy") {
      if (!value(policyName)) return Usage("--policy needs a name");
    } else if (a == "--csv") {
      if (!value(csv)) return Usage("--csv needs a file");
    } else if (a == "--catalogue") {
      if (!value(options.Catalogue)) return Usage("--catalogue needs a file");
    } else {
      return Usage("unknown argument " + a);
    }
  }
  if (seed > 0xFFFFFFFFLL) return Usage("--seed must fit 32 bits");
  options.MaxActions = static_cast<long>(maxActions);
  if (saveOdds > 1000000) return Usage("--save-odds is too large");
  options.SaveOdds = static_cast<int>(saveOdds);
  if (mapSize != 0 && (mapSize < 5 || mapSize > 30)) return Usage("--map-size must be 5 to 30");
  options.MapSize = static_cast<int>(mapSize);
  if (options.Catalogue.empty()) options.Catalogue = CatalogueBesideProgram();

  std::vector<std::string> policies;
  if (policyName == "all")
    policies = PolicyNames();
  else if (MakePolicy(policyName))
    policies = {policyName};
  else
    return Usage("no policy " + policyName);

  std::vector<PolicyReport> reports;
  long failed = 0;
  try {
    for (const std::string& name : policies) {
      reports.push_back(PlayRun(options, name, static_cast<std::uint32_t>(seed), games, std::cerr));
      failed += reports.back().Violations();
    }
  } catch (const CatalogueError& e) {
    std::cerr << "ombrevald-sim: " << e.what() << '\n';
    return 2;
  }

  std::cout << "Ombrevald simulator: " << games << " games per policy from seed " << seed
            << (options.VaryPrefs ? ", preferences varied" : "") << "\n\n";
  PrintReport(std::cout, reports);
  if (!csv.empty()) {
    std::ofstream file(csv);
    WriteCsv(file, reports);
    if (!file) {
      std::cerr << "ombrevald-sim: could not write " << csv << '\n';
      return 2;
    }
  }
  return failed > 0 ? 1 : 0;
}
