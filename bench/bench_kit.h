// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmark programs share: a reporter that keeps each benchmark's time per
// iteration, and the ratios printed beside their goals once every benchmark has run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ombrevald::bench {

inline constexpr double kFrameNs = 16.7e6;  // one frame at 60 Hz

class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.iterations > 0)
        nsPerIteration[run.benchmark_name()] =
            run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nsPerIteration;
};

struct Ratio {
  std::string what;
  std::string numerator;
  // Against it; with percentOfFrame, what the numerator costs beyond it, against a frame
  // (empty: the numerator's whole cost against a frame).
  std::string denominator;
  double goal;
  bool percentOfFrame;
};

// Runs every benchmark, then prints "RATIO <what>: <value> goal <= <goal>" lines.
inline int RunAndReport(int argc, char** argv, const std::vector<Ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const Ratio& r : ratios) {
    const auto n = reporter.nsPerIteration.find(r.numerator);
    if (n == reporter.nsPerIteration.end()) continue;
    const auto d = reporter.nsPerIteration.find(r.denominator);
    const bool against = d != reporter.nsPerIteration.end() && d->second > 0;
    if ((!r.denominator.empty() || !r.percentOfFrame) && !against) continue;
    const double value = r.percentOfFrame
                             ? 100.0 * (n->second - (against ? d->second : 0.0)) / kFrameNs
                             : n->second / d->second;
    std::printf("RATIO %s: %.2f%s goal <= %.2f%s %s\n", r.what.c_str(), value,
                r.percentOfFrame ? " % of a frame," : " x,", r.goal, r.percentOfFrame ? " %" : " x",
                value <= r.goal ? "met" : "NOT MET");
  }
  return 0;
}

}  // namespace ombrevald::bench
