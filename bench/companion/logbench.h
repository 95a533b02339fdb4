// What the log reader benchmarks share: their run; the first open of a log in a fresh process
// (the benchmark program started again to open the file once: the figure a user sees), beside
// its anchors `wc -l` over the same file and the same open without helper threads; the repeat
// opens in the benchmark's own process.
#pragma once

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/config.h"
#include "../benchgoal.h"
#include "shell/databasemanager.h"
#include "telemetry/helperthreads.h"
#include "telemetry/telemetrydata.h"

// `wc -l` is given the file this many times: its start-up spread over them, its time per file
// is the anchor.
constexpr int kWcCopies = 8;

// The library database the program opens at start, in `folder`.
inline void openLibrary(const QTemporaryDir& folder) {
  Config* config = Config::getInstance();
  config->databaseManager->openDB(folder.filePath(QStringLiteral("data.sqlite")));
  config->dbReady = config->databaseManager->initializeDB();
}

// The process's CPU time in seconds.
inline double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The CPU time of the children waited for so far, in seconds.
inline double childrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One open of the log: seconds, and the samples it holds; negative seconds when it did not load.
// The CPU seconds of the open go to *cpu when given.
inline double openLogOnce(const QString& path, qint64* samples, double* cpu = nullptr) {
  TelemetryData data;
  QElapsedTimer timer;
  const double cpuStart = processCpuSeconds();
  timer.start();
  const bool loaded = data.loadData(path);
  const double seconds = timer.nsecsElapsed() / 1e9;
  if (cpu) *cpu = processCpuSeconds() - cpuStart;
  *samples = 0;
  for (const TelemetrySensor& s : data.getConstData().getConstSensors())
    for (const TelemetryVar& v : s.getConstVariables()) *samples += v.getConstItems().size();
  return loaded ? seconds : -1;
}

// Runs the benchmarks the command line asks for in an application with test-mode paths,
// after setUp. Started as `<program> --first-open <log>`, opens the log once after the
// helpers and the library as the program starts them, prints "<seconds> <samples> <CPU
// seconds>" and ends instead; `--first-open-alone <log>` the same without helper threads.
inline int runLogBenchmarks(int argc, char** argv, void (*setUp)()) {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication app(argc, argv);
  const bool alone = argc == 3 && std::strcmp(argv[1], "--first-open-alone") == 0;
  if (alone || (argc == 3 && std::strcmp(argv[1], "--first-open") == 0)) {
    if (alone) helperthreads::setLimit(0);
    helperthreads::prepare();
    QTemporaryDir folder;
    openLibrary(folder);
    qint64 samples = 0;
    double cpu = 0;
    const double seconds = openLogOnce(QString::fromLocal8Bit(argv[2]), &samples, &cpu);
    // The sensor rows the open found new are in the library before its folder goes.
    Config::getInstance()->databaseManager->finishSensorWrites();
    std::printf("%.6f %lld %.6f\n", seconds, static_cast<long long>(samples), cpu);
    return seconds < 0 ? 1 : 0;
  }
  benchmark::Initialize(&argc, argv);
  setUp();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Seconds of one `wc -l` run over the file given kWcCopies times, from its start to its end,
// per file, and its CPU seconds per file in *cpu; negative when it did not run.
inline double timeWcLines(const QString& path, double* cpu) {
  QProcess wc;
  QStringList args{QStringLiteral("-l")};
  for (int i = 0; i < kWcCopies; ++i) args << path;
  QElapsedTimer timer;
  const double cpuBefore = childrenCpuSeconds();
  timer.start();
  wc.start(QStringLiteral("wc"), args);
  if (!wc.waitForFinished(600000) || wc.exitStatus() != QProcess::NormalExit || wc.exitCode() != 0)
    return -1;
  const double seconds = timer.nsecsElapsed() / 1e9 / kWcCopies;
  *cpu = (childrenCpuSeconds() - cpuBefore) / kWcCopies;
  return seconds;
}

// The first open in a fresh process, timed in that process (its CPU seconds in *cpu), alone:
// without helper threads; negative when it failed.
inline double timeFirstOpen(const QString& path, qint64* samples, double* cpu, bool alone = false) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QLatin1String(alone ? "--first-open-alone" : "--first-open"), path});
  if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
    return -1;
  const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
  *samples = out.value(1).toLongLong();
  *cpu = out.value(2).toDouble();
  return out.value(0).toDouble();
}

struct Spread {
  double low = 0, median = 0, high = 0;
};
inline Spread spreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? Spread{} : Spread{v.front(), v[v.size() / 2], v.back()};
}

// What a first-open benchmark found: medians, for the lines printed after the runs.
struct FirstOpen {
  double open = -1;
  double wc = -1;
  double openCpu = -1;
  double wcCpu = -1;
  double alone = -1;  // the open without helper threads
};

// Each iteration opens the log once in a fresh process, once more in another without helper
// threads (the two in turns, which first changing each time) and runs `wc -l` over it right
// after; the iteration's time is the open's. The counters: the opens' median and spread, wc's
// median per file and the ratio of the two medians, and the same of their CPU times (the
// machine's load stretches wall times more); the open alone and the ratio to it.
inline FirstOpen firstOpenBesideWc(benchmark::State& state, const QString& path) {
  std::vector<double> opens, wcs, openCpus, wcCpus, alones;
  qint64 samples = 0;
  for (auto _ : state) {
    double openCpu = 0, aloneCpu = 0, wcCpu = 0;
    qint64 aloneSamples = 0;
    const bool aloneFirst = alones.size() % 2 == 1;
    const double aloneBefore = aloneFirst ? timeFirstOpen(path, &aloneSamples, &aloneCpu, true) : 0;
    const double open = timeFirstOpen(path, &samples, &openCpu);
    const double alone = aloneFirst ? aloneBefore : timeFirstOpen(path, &aloneSamples, &aloneCpu, true);
    const double wc = timeWcLines(path, &wcCpu);
    if (open < 0 || alone < 0 || wc < 0) {
      state.SkipWithError(open < 0 || alone < 0 ? "the log did not load in a fresh process" : "wc -l did not run");
      return {};
    }
    if (aloneSamples != samples) {
      state.SkipWithError("the open without helper threads took other samples");
      return {};
    }
    state.SetIterationTime(open);
    opens.push_back(open);
    wcs.push_back(wc);
    openCpus.push_back(openCpu);
    wcCpus.push_back(wcCpu);
    alones.push_back(alone);
  }
  const Spread o = spreadOf(opens), w = spreadOf(wcs), oc = spreadOf(openCpus), wcpu = spreadOf(wcCpus),
               a = spreadOf(alones);
  state.counters["open_min_s"] = o.low;
  state.counters["open_median_s"] = o.median;
  state.counters["open_max_s"] = o.high;
  state.counters["wc_per_file_s"] = w.median;
  state.counters["ratio"] = w.median > 0 ? o.median / w.median : 0;
  state.counters["open_cpu_median_s"] = oc.median;
  state.counters["wc_cpu_per_file_s"] = wcpu.median;
  state.counters["cpu_ratio"] = wcpu.median > 0 ? oc.median / wcpu.median : 0;
  state.counters["alone_median_s"] = a.median;
  state.counters["ratio_to_alone"] = a.median > 0 ? o.median / a.median : 0;
  state.counters["samples"] = double(samples);
  return {o.median, w.median, oc.median, wcpu.median, a.median};
}

// The goals' lines of a first open: at most 10 times `wc -l`, and no slower than without
// helper threads; its CPU time beside wc's.
inline void printFirstOpenGoals(const std::string& label, const FirstOpen& f) {
  if (f.open > 0 && f.wc > 0)
    benchgoal::print(label + " first open at most 10 times wc -l",
                     benchgoal::seconds(f.open, "wall") + ", median of fresh processes",
                     "wc -l " + benchgoal::seconds(f.wc, "wall"), f.open / f.wc, 10);
  if (f.open > 0 && f.alone > 0)
    benchgoal::print(label + " first open no slower than without helper threads",
                     benchgoal::seconds(f.open, "wall") + ", median of fresh processes",
                     "alone " + benchgoal::seconds(f.alone, "wall"), f.open / f.alone, 1);
  if (f.openCpu > 0 && f.wcCpu > 0)
    std::printf("%s first open / wc -l per file, CPU time: %.3f s / %.3f s = %.1f, medians\n", label.c_str(),
                f.openCpu, f.wcCpu, f.openCpu / f.wcCpu);
}

// The repeat opens in the benchmark's own process (the allocator and file cache warm): each
// iteration one open; the counters give their median and spread. The median, or negative.
inline double repeatOpens(benchmark::State& state, const QString& path) {
  std::vector<double> opens;
  qint64 samples = 0;
  for (auto _ : state) {
    const double seconds = openLogOnce(path, &samples);
    if (seconds < 0) {
      state.SkipWithError("the log did not load");
      return -1;
    }
    state.SetIterationTime(seconds);
    opens.push_back(seconds);
  }
  const Spread o = spreadOf(opens);
  state.counters["open_min_s"] = o.low;
  state.counters["open_median_s"] = o.median;
  state.counters["open_max_s"] = o.high;
  state.counters["samples"] = double(samples);
  return o.median;
}
