// The log-sync page's tree of a transmitter's logs: 2,000 logs in 100 day folders of a card,
// beside a library of 10,000 logs, one a minute from the card's first log, so that the card's
// logs of its first week are stored ones. The SQL statements of the first showing of the
// whole tree and of each later repaint (target: none once shown), and the time of a repaint.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtWidgets/QHeaderView>

#include "../benchsize.h"
#include "librarysetup.h"
#include "sqlcount.h"
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "transmitter/transmitterlogs.h"

namespace {

const int kDays = benchSize(100, 5);  // 5 in the quick run
constexpr int kLogsPerDay = 20;  // 2,000 logs on the card
QString cardRoot;
const QDateTime kFirstLog(QDate(2024, 6, 1), QTime(8, 0));

// Day folders as the transmitter names them, each with logs one minute apart from 08:00.
bool writeCard(const QString& root) {
  for (int d = 0; d < kDays; ++d) {
    const QDate day = kFirstLog.date().addDays(d);
    const QString folder = QDir(root).filePath(QStringLiteral("Log/") + day.toString(QStringLiteral("yyyyMMdd")));
    if (!QDir().mkpath(folder)) return false;
    for (int l = 0; l < kLogsPerDay; ++l) {
      const QTime time = kFirstLog.time().addSecs(60 * l);
      QFile log(QDir(folder).filePath(time.toString(QStringLiteral("hh-mm-ss")) + QStringLiteral(".log")));
      if (!log.open(QIODevice::WriteOnly)) return false;
      log.write("# Model " + QByteArray::number(l % 7) + "\n000000000;1234557890;0;Tx; \n");
    }
  }
  return true;
}

// Every day folder expanded and read by the file system model.
void expandAll(TransmitterLogsView* view, TransmitterLogsModel* model) {
  view->expandAll();
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    int loaded = 0;
    const QModelIndex log = model->index(QDir(cardRoot).filePath(QStringLiteral("Log")));
    for (int r = 0; r < model->rowCount(log); ++r) loaded += model->rowCount(model->index(r, 0, log));
    if (loaded >= kDays * kLogsPerDay || waited.elapsed() > 60000) break;
    if (model->rowCount(log) == kDays) view->expandAll();
  }
}

void BM_TransmitterLogTree(benchmark::State& state) {
  TransmitterLogsModel model;
  TransmitterLogsView view;
  view.resize(800, 1200);
  SqlStatementCounter counter(Config::getDatabase()->connection());
  if (!counter.valid()) state.SkipWithError("no SQLite handle to count statements on");
  TransmitterLogs::assemble(&model, &view, cardRoot);
  view.show();
  expandAll(&view, &model);
  // The first showing: every visible log is looked up once.
  view.viewport()->repaint();
  const long long firstShow = counter.count();
  counter.reset();
  long long repaints = 0;
  for (auto _ : state) {
    view.viewport()->repaint();
    ++repaints;
  }
  state.counters["sql_first_show"] = double(firstShow);
  state.counters["sql_per_repaint"] = repaints ? double(counter.count()) / double(repaints) : 0.0;
}
BENCHMARK(BM_TransmitterLogTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchlibrary::runLibraryBenchmarks(argc, argv, [](const QString& folder) {
    cardRoot = folder + QStringLiteral("/card");
    return benchlibrary::fillLibrary(500, 20, kFirstLog.addSecs(-60)) && writeCard(cardRoot);
  });
}
