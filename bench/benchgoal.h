// A goal's line for the table that scripts/bench.sh ends with:
//   goal: <goal> | <figure> | <anchor> | <ratio> | <limit>
// The figure and the anchor each say their kind of time (wall or CPU); the goal is met when the
// ratio (figure / anchor, or the figure over its limit where the anchor is a budget) is above 0
// and at most `limit`. A ratio of 0 or less is a goal that could not be judged (its anchor did
// not run).
#pragma once

#include <cstdio>
#include <string>

namespace benchgoal {

// "goal (first generation)" in a benchmark built for one program or firmware generation.
inline std::string ofProgram(const std::string& goal) {
#ifdef KORVAN_BENCH_PROGRAM
  return goal + " (" KORVAN_BENCH_PROGRAM ")";
#else
  return goal;
#endif
}

// "12.3 ms wall", "0.081 s CPU", "4.6 us CPU": seconds with a unit that keeps three figures.
inline std::string seconds(double s, const char* kind) {
  char text[64];
  if (s >= 1)
    std::snprintf(text, sizeof text, "%.3g s %s", s, kind);
  else if (s >= 1e-3)
    std::snprintf(text, sizeof text, "%.3g ms %s", s * 1e3, kind);
  else
    std::snprintf(text, sizeof text, "%.3g us %s", s * 1e6, kind);
  return text;
}

// "1.04": a ratio or factor as the goal lines give it.
inline std::string factor(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

inline void print(const std::string& goal, const std::string& figure, const std::string& anchor, double ratio,
                  double limit) {
  std::printf("goal: %s | %s | %s | %.6g | %.6g\n", goal.c_str(), figure.c_str(), anchor.c_str(), ratio, limit);
  std::fflush(stdout);
}

}  // namespace benchgoal
