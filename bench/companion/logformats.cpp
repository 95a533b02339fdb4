// Opening a 25 MB ZML log and a 50 MB NMEA log, each beside `wc -l` on the same file. Prints
// the time ratios at the end (lower is faster). KORVAN_BENCH_QUICK asks for files of 1 MB.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/telemetrydata.h"
#include "logbench.h"

namespace {

QTemporaryDir* workDir = nullptr;
QString zmlPath;
QString nmeaPath;
std::map<std::string, double> best;  // seconds, by what was timed

qint64 targetBytes(qint64 full) { return getenv("KORVAN_BENCH_QUICK") ? (1 << 20) : full; }

void note(const std::string& what, double seconds) {
  auto it = best.find(what);
  if (it == best.end() || seconds < it->second) best[what] = seconds;
}

void writeOut(QFile& file, QByteArray& out, bool last) {
  if (out.size() > (1 << 20) || last) {
    file.write(out);
    out.clear();
  }
}

// Four sensors of six values each, one sample line per sensor every 100 ms.
void writeZml(const QString& path, qint64 target) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  QRandomGenerator rng(7);
  QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZmlLog><flight>\n";
  const qint64 perSensor = target / 4;
  for (int s = 0; s < 4; s++) {
    out += " <dataStorage dataStorageID=\"" + QByteArray::number(43000 + s) + "00001\" name=\"Sensor " +
           QByteArray::number(s) + "\">\n";
    for (int v = 1; v <= 6; v++)
      out += "  <attrDescription attrID=\"" + QByteArray::number(v) + "\" name=\"Value " +
             QByteArray::number(v) + "\" units=\"V\"/>\n";
    int values[6] = {};
    qint64 written = 0;
    for (uint32_t time = 100; written < perSensor; time += 100) {
      QByteArray line = "  <entity plainData=\"" + QByteArray::number(time);
      for (int v = 0; v < 6; v++) {
        values[v] += int(rng.bounded(21)) - 10;
        line += ';' + QByteArray::number(v + 1) + ";1;1;" + QByteArray::number(values[v]);
      }
      line += "\"/>\n";
      written += line.size();
      out += line;
      writeOut(file, out, false);
    }
    out += " </dataStorage>\n";
  }
  out += "</flight></ZmlLog>\n";
  writeOut(file, out, true);
}

QByteArray nmeaSentence(const QByteArray& body) {
  uint8_t sum = 0;
  for (char c : body) sum ^= uint8_t(c);
  return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

QByteArray degrees(double value, int width) {
  const double a = std::fabs(value);
  const int d = int(a);
  return QByteArray::number(d).rightJustified(width, '0') +
         QByteArray::number((a - d) * 60.0, 'f', 4).rightJustified(7, '0');
}

// A receiver's output at 5 Hz: GGA, RMC and VTG for every fix, GSA and GSV once a second.
void writeNmea(const QString& path, qint64 target) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  QByteArray out;
  qint64 written = 0;
  double lat = 50.1, lon = 14.4, alt = 300.0;
  for (qint64 fix = 0; written < target; fix++) {
    const qint64 ms = 36000000 + fix * 200;
    const QByteArray time = QByteArray::number(ms / 3600000 % 24).rightJustified(2, '0') +
                            QByteArray::number(ms / 60000 % 60).rightJustified(2, '0') +
                            QByteArray::number(ms / 1000 % 60).rightJustified(2, '0') + '.' +
                            QByteArray::number(ms % 1000 / 10).rightJustified(2, '0');
    lat += 0.00001;
    lon += 0.00002;
    alt += (fix % 50 < 25) ? 0.1 : -0.1;
    const QByteArray la = degrees(lat, 2), lo = degrees(lon, 3);
    QByteArray block = nmeaSentence("GPGGA," + time + ',' + la + ",N," + lo + ",E,1,08,0.9," +
                                    QByteArray::number(alt, 'f', 1) + ",M,46.9,M,,");
    block += nmeaSentence("GPRMC," + time + ",A," + la + ",N," + lo + ",E,12.5,84.4,150526,3.1,W");
    block += nmeaSentence("GPVTG,84.4,T,,M,12.5,N,23.2,K");
    if (fix % 5 == 0) {
      block += nmeaSentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
      block += nmeaSentence("GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45");
    }
    written += block.size();
    out += block;
    writeOut(file, out, false);
  }
  writeOut(file, out, true);
}

void setUp() {
  workDir = new QTemporaryDir;
  zmlPath = workDir->filePath(QStringLiteral("bench.zml"));
  nmeaPath = workDir->filePath(QStringLiteral("bench.nmea"));
  writeZml(zmlPath, targetBytes(25LL * 1000 * 1000));
  writeNmea(nmeaPath, targetBytes(50LL * 1000 * 1000));
  Config* config = Config::getInstance();
  config->databaseManager->openDB(workDir->filePath(QStringLiteral("data.sqlite")));
  config->dbReady = config->databaseManager->initializeDB();
}

void openLog(benchmark::State& state, const QString& path, const char* name) {
  qint64 items = 0;
  for (auto _ : state) {
    TelemetryData data;
    QElapsedTimer timer;
    timer.start();
    if (!data.loadData(path)) state.SkipWithError("the log did not load");
    const double seconds = timer.nsecsElapsed() / 1e9;
    state.SetIterationTime(seconds);
    note(name, seconds);
    items = 0;
    for (const TelemetrySensor& s : data.getConstData().getConstSensors())
      for (const TelemetryVar& v : s.getConstVariables()) items += v.getConstItems().size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["samples"] = double(items);
  state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

void countLines(benchmark::State& state, const QString& path, const char* name) {
  for (auto _ : state) {
    const double seconds = timeWcLines(path);
    if (seconds < 0) {
      state.SkipWithError("wc -l did not run");
      break;
    }
    state.SetIterationTime(seconds);
    note(name, seconds);
  }
}

void BM_OpenZml(benchmark::State& state) { openLog(state, zmlPath, "zml"); }
void BM_WcZml(benchmark::State& state) { countLines(state, zmlPath, "wc zml"); }
void BM_OpenNmea(benchmark::State& state) { openLog(state, nmeaPath, "nmea"); }
void BM_WcNmea(benchmark::State& state) { countLines(state, nmeaPath, "wc nmea"); }
BENCHMARK(BM_OpenZml)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_WcZml)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_OpenNmea)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_WcNmea)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void printRatio(const char* label, const std::string& own, const std::string& anchor) {
  if (!best.count(own) || !best.count(anchor) || best[anchor] <= 0) return;
  std::printf("%s / wc -l: %.3f s / %.3f s = %.1f (goal at most 20)\n", label, best[own], best[anchor],
              best[own] / best[anchor]);
}

}  // namespace

int main(int argc, char** argv) {
  runLogBenchmarks(argc, argv, setUp);
  printRatio("ZML log open", "zml", "wc zml");
  printRatio("NMEA log open", "nmea", "wc nmea");
  delete workDir;
  return 0;
}
