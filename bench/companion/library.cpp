// The log library's hot paths. The "Models" widget over 500 models: SQL statements and time
// of one repaint of the model list once it is shown (target: no statement). A library of
// 10,000 logs: choosing a model and expanding its folders, and `findIndex` of a log, each as
// a share of a 100 ms budget. The NMEA reader on a one-hour 10 Hz file beside the text log
// reader on the same fixes (written by the program's own export), as a ratio.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTime>

#include <limits>

#include "../benchsize.h"
#include "librarysetup.h"
#include "sqlcount.h"
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/deletabletreeview.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/telemetrydata.h"
#include "telemetry/treemodel.h"
#include "telemetry/widgetmodel.h"

namespace {

constexpr double kBudgetSeconds = 0.100;
// The quick run: 20 models of 5 logs and a minute of fixes.
const int kModels = benchSize(500, 20);
const int kLogsPerModel = benchSize(20, 5);  // 10,000 logs
const int kFixes = benchSize(36000, 600);
QString nmeaPath;
QString textPath;
double bestNmea = std::numeric_limits<double>::max();
double bestText = std::numeric_limits<double>::max();

QByteArray nmeaChecksum(const QByteArray& body) {
  quint8 sum = 0;
  for (char c : body) sum ^= quint8(c);
  return QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

QByteArray nmeaAngle(double value, bool longitude) {
  const char hemisphere = longitude ? (value >= 0 ? 'E' : 'W') : (value >= 0 ? 'N' : 'S');
  value = qAbs(value);
  const int degrees = int(value);
  const double minutes = (value - degrees) * 60.0;
  QByteArray text = QByteArray::number(degrees).rightJustified(longitude ? 3 : 2, '0');
  text += QByteArray::number(minutes, 'f', 4).rightJustified(7, '0');
  return text + ',' + hemisphere;
}

// One hour of fixes, ten a second: GGA and RMC sentences with real checksums.
void writeNmea(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  QByteArray out;
  const QTime start(10, 0, 0);
  for (int i = 0; i < kFixes; ++i) {
    const QTime t = start.addMSecs(100 * i);
    const QByteArray time = t.toString(QStringLiteral("hhmmss.zzz")).left(9).toLatin1();
    const double lat = 50.0 + 0.00001 * i;
    const double lon = 14.0 + 0.00002 * i;
    const QByteArray gga = "GPGGA," + time + ',' + nmeaAngle(lat, false) + ',' + nmeaAngle(lon, true) +
                           ",1,09,1.0," + QByteArray::number(300.0 + (i % 500) * 0.1, 'f', 1) + ",M,0.0,M,,";
    const QByteArray rmc = "GPRMC," + time + ",A," + nmeaAngle(lat, false) + ',' + nmeaAngle(lon, true) +
                           ",10.0,90.0,010624,,";
    out += '$' + gga + '*' + nmeaChecksum(gga) + "\r\n";
    out += '$' + rmc + '*' + nmeaChecksum(rmc) + "\r\n";
  }
  file.write(out);
}

void BM_ModelListRepaint(benchmark::State& state) {
  WidgetModel widget(nullptr);
  widget.resize(400, 1200);
  widget.show();
  QCoreApplication::processEvents();
  DeletableTreeView* view = widget.modelView();
  view->viewport()->repaint();  // the first paint after showing
  SqlStatementCounter counter(Config::getDatabase()->connection());
  if (!counter.valid()) state.SkipWithError("no SQLite handle to count statements on");
  long long repaints = 0;
  for (auto _ : state) {
    view->viewport()->repaint();
    ++repaints;
  }
  state.counters["rows_shown"] = double(view->model()->rowCount());
  state.counters["sql_per_repaint"] = repaints ? double(counter.count()) / double(repaints) : 0.0;
}
BENCHMARK(BM_ModelListRepaint)->Unit(benchmark::kMillisecond);

// The model in the middle of the list is chosen and its folders expanded, from a library
// that has just been read again.
void BM_ExpandModel(benchmark::State& state) {
  WidgetModel widget(nullptr);
  widget.resize(400, 800);
  widget.show();
  QCoreApplication::processEvents();
  DeletableTreeView* models = widget.modelView();
  TreeModel* tree = Config::getDatabase()->getTreeModel();
  const QModelIndex middle = models->model()->index(kModels / 2, 0);
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    models->setCurrentIndex(models->model()->index(0, 0));
    tree->refresh();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    models->setCurrentIndex(middle);
    widget.folderView()->expandAll();
    widget.folderView()->viewport()->repaint();
    seconds += timer.nsecsElapsed() / 1e9;
  }
  state.counters["rows_shown"] = double(widget.proxy()->rowCount());
  state.counters["budget_share"] = benchmark::Counter(seconds / kBudgetSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExpandModel)->Unit(benchmark::kMillisecond);

// A log of the last model, in its folder, found in the loaded tree.
void BM_FindIndex(benchmark::State& state) {
  TreeModel* tree = Config::getDatabase()->getTreeModel();
  tree->refresh();
  // Every folder loaded, as after the user has opened them all.
  for (int r = 0; r < tree->rowCount(); ++r) tree->rowCount(tree->index(r, 0));
  const int lastLog = kModels * kLogsPerModel - 1;
  double seconds = 0;
  bool found = true;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    const QModelIndex hit = tree->findIndex(lastLog);
    seconds += timer.nsecsElapsed() / 1e9;
    found = found && hit.isValid();
  }
  if (!found) state.SkipWithError("the log was not found");
  state.counters["budget_share"] = benchmark::Counter(seconds / kBudgetSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindIndex)->Unit(benchmark::kMillisecond);

qint64 samples(const TelemetryData& data) {
  qint64 n = 0;
  for (const TelemetrySensor& s : data.getConstData().getConstSensors())
    for (const TelemetryVar& v : s.getConstVariables()) n += v.getConstItems().size();
  return n;
}

// Opens the file once an iteration; the best time goes to best.
void openLog(benchmark::State& state, const QString& path, double& best) {
  qint64 n = 0;
  for (auto _ : state) {
    TelemetryData data;
    QElapsedTimer timer;
    timer.start();
    if (!data.loadData(path)) state.SkipWithError("the log did not load");
    best = std::min(best, timer.nsecsElapsed() / 1e9);
    n = samples(data);
  }
  state.counters["samples"] = double(n);
}

void BM_NmeaReader(benchmark::State& state) { openLog(state, nmeaPath, bestNmea); }
BENCHMARK(BM_NmeaReader)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TextReaderSameFixes(benchmark::State& state) {
  openLog(state, textPath, bestText);
  if (bestNmea < std::numeric_limits<double>::max())
    state.counters["nmea_to_text_ratio"] = bestNmea / bestText;
}
BENCHMARK(BM_TextReaderSameFixes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return benchlibrary::runLibraryBenchmarks(argc, argv, [](const QString& folder) {
    if (!benchlibrary::fillLibrary(kModels, kLogsPerModel, QDateTime(QDate(2024, 6, 1), QTime(8, 0)))) return false;
    Config::getDatabase()->getModelTableModel()->select();
    Config::getDatabase()->getTreeModel()->refresh();
    nmeaPath = folder + QStringLiteral("/hour.nmea");
    textPath = folder + QStringLiteral("/hour.log");
    writeNmea(nmeaPath);
    TelemetryData data;
    return data.loadData(nmeaPath) && data.getConstData().exportDataToFile(textPath);
  });
}
