// The console output of every run, plus each benchmark's seconds per iteration kept by name (the
// median of its repetitions) and the counters of its last run, so that a benchmark can print
// ratios, shares of a time budget or goals after its runs, each with the kind of time it is.
// Only the runs the library reports count: the sizing runs before them do not.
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
      seconds[name] = median(each);
      std::vector<double>& eachWall = wallRepetitions_[name];
      eachWall.push_back(r.real_accumulated_time / double(r.iterations));
      wallSeconds[name] = median(eachWall);
      std::map<std::string, double>& kept = counters[name];
      for (const auto& [key, value] : r.counters) kept[key] = value.value;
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

  // A counter of the benchmark's last reported run, the benchmark named whole or by its
  // function and arguments ("BM_Read" for "BM_Read/iterations:1/real_time"); false when it did
  // not run or has no such counter.
  bool counter(const std::string& name, const std::string& key, double* out) const {
    auto run = counters.find(name);
    if (run == counters.end()) {
      run = counters.lower_bound(name + "/");
      if (run == counters.end() || run->first.compare(0, name.size() + 1, name + "/") != 0) return false;
    }
    const auto c = run->second.find(key);
    if (c == run->second.end()) return false;
    *out = c->second;
    return true;
  }

  std::map<std::string, double> seconds;      // per iteration, by benchmark name
  std::map<std::string, double> wallSeconds;  // the same in wall time, whatever the clock
  std::map<std::string, std::map<std::string, double>> counters;  // by benchmark name

private:
  static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  Clock clock_;
  std::map<std::string, std::vector<double>> repetitions_;
  std::map<std::string, std::vector<double>> wallRepetitions_;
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
