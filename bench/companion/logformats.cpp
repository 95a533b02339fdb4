// Opening a 25 MB ZML log and a 50 MB NMEA log: the first open of each in a fresh process
// beside `wc -l` over the same file (bench/companion/logbench.h), the repeat opens in one
// process apart. Prints the ratios at the end (lower is faster). KORVAN_BENCH_QUICK asks for
// files of 1 MB.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "../benchsize.h"
#include "logbench.h"

namespace {

QTemporaryDir* workDir = nullptr;
QString zmlPath;
QString nmeaPath;
std::map<std::string, FirstOpen> first;  // medians, by log
std::map<std::string, double> repeat;    // median seconds of the repeat opens, by log

qint64 targetBytes(qint64 full) { return getenv("KORVAN_BENCH_QUICK") ? (1 << 20) : full; }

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
  openLibrary(*workDir);
}

// The first open in a fresh process beside wc -l, and the repeat opens in this process.
void BM_FirstOpenZml(benchmark::State& state) { first["zml"] = firstOpenBesideWc(state, zmlPath); }
void BM_RepeatOpenZml(benchmark::State& state) { repeat["zml"] = repeatOpens(state, zmlPath); }
void BM_FirstOpenNmea(benchmark::State& state) { first["nmea"] = firstOpenBesideWc(state, nmeaPath); }
void BM_RepeatOpenNmea(benchmark::State& state) { repeat["nmea"] = repeatOpens(state, nmeaPath); }
// One fresh process for each log in the quick run.
BENCHMARK(BM_FirstOpenZml)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchSize(5, 1));
BENCHMARK(BM_RepeatOpenZml)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_FirstOpenNmea)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchSize(5, 1));
BENCHMARK(BM_RepeatOpenNmea)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void printRatio(const char* label, const std::string& what) {
  printFirstOpenGoals(label, first[what]);
  if (repeat[what] > 0) std::printf("%s repeat opens in one process: %.3f s wall, median\n", label, repeat[what]);
}

}  // namespace

int main(int argc, char** argv) {
  const int status = runLogBenchmarks(argc, argv, setUp);
  printRatio("ZML log", "zml");
  printRatio("NMEA log", "nmea");
  delete workDir;
  return status;
}
