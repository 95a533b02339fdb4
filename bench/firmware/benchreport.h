// The console output of every run, plus each benchmark's seconds per iteration kept by name,
// so that a benchmark can print ratios or shares of a time budget after its runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchreport {

enum class Clock { Real, Cpu };

class TimeReporter : public benchmark::ConsoleReporter {
public:
  explicit TimeReporter(Clock clock = Clock::Real) : clock_(clock) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
      const double total = clock_ == Clock::Cpu ? r.cpu_accumulated_time : r.real_accumulated_time;
      seconds[r.benchmark_name()] = total / double(r.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Time of `name` over time of `base`; false when either did not run or base took no time.
  bool ratio(const char* name, const char* base, double* out) const {
    const auto a = seconds.find(name), b = seconds.find(base);
    if (a == seconds.end() || b == seconds.end() || b->second <= 0) return false;
    *out = a->second / b->second;
    return true;
  }

  std::map<std::string, double> seconds;  // per iteration, by benchmark name

private:
  Clock clock_;
};

// Percentage of a budget of budgetMs milliseconds that `seconds` takes.
inline double shareOf(double seconds, int budgetMs) { return seconds * 100.0 / (budgetMs * 1e-3); }

// Runs the benchmarks the command line asks for through reporter; false when it holds
// arguments the library does not know.
inline bool runAll(int argc, char** argv, TimeReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

// Runs the benchmarks and prints each one's share of a redraw budget of budgetMs
// milliseconds; the exit code of a benchmark program.
inline int runPrintingShares(int argc, char** argv, int budgetMs) {
  TimeReporter reporter;
  if (!runAll(argc, argv, reporter)) return 1;
  for (const auto& [name, seconds] : reporter.seconds)
    std::printf("%s: %.2f %% of the %d ms redraw budget\n", name.c_str(), shareOf(seconds, budgetMs),
                budgetMs);
  return 0;
}

}  // namespace benchreport
