// The console output of every run, plus each benchmark's seconds per iteration kept by name (the
// median of its repetitions), so that a benchmark can print ratios or shares of a time budget
// after its runs, each with the kind of time it is.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchreport {

// Measured: the time a benchmark is measured in (wall time with UseRealTime or UseManualTime,
// else the CPU time); Real and Cpu pick one clock for every benchmark.
enum class Clock { Measured, Real, Cpu };

class TimeReporter : public benchmark::ConsoleReporter {
public:
  explicit TimeReporter(Clock clock = Clock::Measured) : clock_(clock) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
      const std::string& type = r.run_name.time_type;
      const bool wall = clock_ == Clock::Real ||
                        (clock_ == Clock::Measured && (type.find("real_time") != std::string::npos ||
                                                       type.find("manual_time") != std::string::npos));
      const double total = wall ? r.real_accumulated_time : r.cpu_accumulated_time;
      const std::string name = r.benchmark_name();
      // Repetitions of a benchmark share its name: the median of them is kept.
      std::vector<double>& each = repetitions_[name];
      each.push_back(total / double(r.iterations));
      std::vector<double> sorted = each;
      std::sort(sorted.begin(), sorted.end());
      const size_t n = sorted.size();
      seconds[name] = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
      const auto own = manualKinds_.find(r.run_name.function_name);
      kinds_[name] = wall && own != manualKinds_.end() ? own->second : wall ? "wall" : "CPU";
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

  // What `seconds` holds for the benchmark: "CPU" or "wall", with "median" when repeated.
  std::string kind(const std::string& name) const {
    const auto k = kinds_.find(name);
    if (k == kinds_.end()) return std::string();
    const auto r = repetitions_.find(name);
    return r->second.size() > 1 ? std::string("median ") + k->second : std::string(k->second);
  }

  // The kind of time a benchmark of manual time gives (say "CPU" for a thread's CPU time it
  // measured itself), by the benchmark's function name; otherwise it counts as wall time.
  void manualTimeIs(const std::string& function, const char* kind) { manualKinds_[function] = kind; }

  std::map<std::string, double> seconds;  // per iteration, by benchmark name

private:
  Clock clock_;
  std::map<std::string, std::vector<double>> repetitions_;
  std::map<std::string, const char*> kinds_;
  std::map<std::string, const char*> manualKinds_;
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
    std::printf("%s: %.2f %% of the %d ms redraw budget (%s)\n", name.c_str(), shareOf(seconds, budgetMs),
                budgetMs, reporter.kind(name).c_str());
  return 0;
}

}  // namespace benchreport
