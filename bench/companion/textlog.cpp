// Opening a 50 MB transmitter text log (200 KB in the quick run): the first open in a fresh
// process against `wc -l` over the same file (bench/companion/logbench.h), the repeat opens in
// one process apart, and pandas' read_csv of the same file.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <limits>

#include "../benchsize.h"
#include "korvan/shared.h"
#include "logbench.h"

namespace {

const qint64 kTargetBytes = benchSize(50 * 1000 * 1000, 200 * 1000);
constexpr int kSensors = 4;
constexpr int kVariables = 6;

QTemporaryDir* workDir = nullptr;
QString logPath;
int logColumns = 0;
FirstOpen firstOpen;
double repeatOwn = -1;
double bestPandas = std::numeric_limits<double>::max();

// A log as the transmitter writes it: header rows, then one row per sensor every 100 ms
// with all its values; times are the low 32 bits of a millisecond clock and wrap once.
void writeLog(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  QRandomGenerator rng(42);
  auto id = [](int s) { return QByteArray::number(0xA851 + s).rightJustified(5, '0') + "00001"; };
  QByteArray out = "# Bench model\n000000000;" + QByteArray(korvan::kTransmitterIdText) +
                   ";0;Tx; \n";
  for (int s = 0; s < kSensors; s++) {
    out += "000000000;" + id(s) + ";0;Sensor " + QByteArray::number(s) + "; \n";
    for (int v = 1; v <= kVariables; v++)
      out += "000000000;" + id(s) + ";" + QByteArray::number(v) + ";Value " +
             QByteArray::number(v) + ";V\n";
  }
  uint32_t time = 4294967295u - 600000u;  // ten minutes before the wrap
  qint64 written = 0;
  int values[kSensors][kVariables] = {};
  logColumns = 2 + 4 * kVariables;
  while (written < kTargetBytes) {
    time += 100;
    for (int s = 0; s < kSensors; s++) {
      out += QByteArray::number(time).rightJustified(9, '0') + ';' + id(s);
      for (int v = 0; v < kVariables; v++) {
        values[s][v] += int(rng.bounded(21)) - 10;
        out += ';' + QByteArray::number(v + 1) + ";1;1;" + QByteArray::number(uint32_t(values[s][v]));
      }
      out += '\n';
    }
    if (out.size() > (1 << 20)) {
      written += file.write(out);
      out.clear();
    }
  }
  written += file.write(out);
}

void setUp() {
  workDir = new QTemporaryDir;
  logPath = workDir->filePath(QStringLiteral("bench.log"));
  writeLog(logPath);
  openLibrary(*workDir);
}

// What a user waits for: the first open of the log in a fresh process, beside wc -l.
void BM_FirstOpenTextLog(benchmark::State& state) { firstOpen = firstOpenBesideWc(state, logPath); }
// One fresh process in the quick run.
BENCHMARK(BM_FirstOpenTextLog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchSize(5, 1));

// Opens after the first in one process.
void BM_RepeatOpenTextLog(benchmark::State& state) { repeatOwn = repeatOpens(state, logPath); }
BENCHMARK(BM_RepeatOpenTextLog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The first Python that has pandas: the system's own comes first, since a Python manager
// on PATH may lack the Debian package.
QString pythonWithPandas() {
  for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
    QProcess probe;
    probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import pandas")});
    if (probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit &&
        probe.exitCode() == 0)
      return candidate;
  }
  return QString();
}

// pandas parses the same file; the time is taken inside Python, without its start-up.
void BM_PandasReadCsv(benchmark::State& state) {
  static const QString python = pythonWithPandas();
  const QString script = QStringLiteral(
      "import sys, time\n"
      "import pandas as pd\n"
      "t = time.perf_counter()\n"
      "df = pd.read_csv(sys.argv[1], sep=';', header=None, names=range(int(sys.argv[2])),"
      " comment='#', low_memory=False)\n"
      "print(time.perf_counter() - t, len(df))\n");
  for (auto _ : state) {
    QProcess process;
    if (!python.isEmpty())
      process.start(python, {QStringLiteral("-c"), script, logPath, QString::number(logColumns)});
    if (python.isEmpty() || !process.waitForFinished(600000) || process.exitCode() != 0) {
      state.SkipWithError("python3 with pandas is not available");
      break;
    }
    QList<QByteArray> out = process.readAllStandardOutput().trimmed().split(' ');
    double seconds = out.value(0).toDouble();
    bestPandas = std::min(bestPandas, seconds);
    state.SetIterationTime(seconds);
    state.counters["rows"] = out.value(1).toDouble();
  }
}
BENCHMARK(BM_PandasReadCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  const int status = runLogBenchmarks(argc, argv, setUp);
  printFirstOpenGoals("text log", firstOpen);
  if (repeatOwn > 0) std::printf("text log repeat opens in one process: %.3f s wall, median\n", repeatOwn);
  if (firstOpen.open > 0 && bestPandas < std::numeric_limits<double>::max())
    std::printf("text log first open / pandas read_csv, wall: %.3f s / %.3f s = %.2f\n", firstOpen.open, bestPandas,
                firstOpen.open / bestPandas);
  delete workDir;
  return status;
}
