// A 10,000-item GPS-logger download (request, echo and one answer per item, then the log
// built from the recording) against a scripted logger on a socat pty pair, beside the time
// the same bytes take on the line at the fast rate of 250000 baud. The counter
// "x_line_rate" is how many times faster than the line the download ran; "line_s" is the
// line's time in seconds.
#include "devices/lumeximporter.h"
#include "shell/config.h"
#include "shell/databasemanager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <string>

namespace {

constexpr int kLumexBenchItems = 10000;
constexpr double kLumexLineBytesPerSecond = 250000.0 / 10.0;
QTemporaryDir* lumexWorkDir = nullptr;

// Ticks the importer until `done`, as the bus master would; false on time-out.
template <typename Done>
bool lumexTickUntil(LumexImporter& importer, Done done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        int delay = 20;
        importer.processTick(20, &delay);
        QCoreApplication::processEvents();
    }
    return done();
}

void BM_LumexDownload(benchmark::State& state)
{
    const QString link = lumexWorkDir->filePath(QStringLiteral("tty-a"));
    const QString peerLink = lumexWorkDir->filePath(QStringLiteral("tty-b"));
    QProcess socat;
    socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + link,
                                         QStringLiteral("pty,raw,echo=0,link=") + peerLink});
    QDeadlineTimer appear(5000);
    while (!(QFile::exists(link) && QFile::exists(peerLink)) && !appear.hasExpired())
        QThread::msleep(10);
    QProcess peer;
    peer.start(QStringLiteral("python3"), {QStringLiteral(KORVAN_LUMEX_PEER), peerLink,
                                           lumexWorkDir->filePath(QStringLiteral("requests.log")),
                                           QStringLiteral("many=%1").arg(kLumexBenchItems)});
    if (!peer.waitForStarted(5000) || !peer.waitForReadyRead(30000)) {
        state.SkipWithError("the scripted logger did not start");
        return;
    }
    QSerialPort port(link);
    if (!port.open(QIODevice::ReadWrite)) {
        state.SkipWithError("the pty could not be opened");
        return;
    }
    port.setBaudRate(LumexImporter::kSlowBaud);
    // The scripted logger may be starved on a busy machine: an exchange that times out is
    // made again, which the adapter would never need.
    LumexImporter::setWaits(10 * LumexImporter::kExchangeMs, 10 * LumexImporter::kDataWaitMs);
    LumexImporter importer(&port, nullptr);
    LumexRecords headers;
    QObject::connect(&importer, &LumexImporter::headersLoaded, [&](const LumexRecords& r) { headers = r; });
    importer.readHeaders();
    if (!lumexTickUntil(importer, [&] { return !headers.isEmpty(); }, 30000)) {
        state.SkipWithError("no recordings listed");
        return;
    }
    // What the PC receives for the items: the echo of each 16-item request and the answers.
    int64_t lineBytes = 0;
    int items = 0;
    for (auto _ : state) {
        bool done = false;
        int logs = 0;
        QString failure;
        QMetaObject::Connection c = QObject::connect(&importer, &LumexImporter::recordsLoaded,
                                                     [&](int, const QList<TelemetryDataPackage>& l) {
                                                         done = true;
                                                         logs = int(l.size());
                                                     });
        QMetaObject::Connection e =
            QObject::connect(&importer, &LumexImporter::error, [&](const QString& message) { failure = message; });
        QElapsedTimer clock;
        clock.start();
        importer.readRecords({0});
        if (!lumexTickUntil(importer, [&] { return done || !failure.isEmpty(); }, 600000) || logs != 1) {
            const std::string why = "the download did not finish: " + failure.toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        QObject::disconnect(c);
        QObject::disconnect(e);
        lineBytes = 0;
        items = 0;
        for (const QByteArray& text : importer.recordList().first().texts) {
            lineBytes += 28 + text.size() + 2;
            items++;
        }
        const int requests = (items + LumexImporter::kBlockItems - 1) / LumexImporter::kBlockItems;
        lineBytes += int64_t(requests) * 14;
    }
    const double lineSeconds = double(lineBytes) / kLumexLineBytesPerSecond;
    state.counters["items"] = items;
    state.counters["line_s"] = lineSeconds;
    state.counters["x_line_rate"] =
        benchmark::Counter(lineSeconds, benchmark::Counter::kIsIterationInvariantRate);
    port.close();
    peer.kill();
    peer.waitForFinished(5000);
    socat.terminate();
    socat.waitForFinished(5000);
}
BENCHMARK(BM_LumexDownload)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumexWorkDir = new QTemporaryDir;
    Config* config = Config::getInstance();
    config->databaseManager->openDB(lumexWorkDir->filePath(QStringLiteral("data.sqlite")));
    config->dbReady = config->databaseManager->initializeDB();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Config::resetInstance();
    delete lumexWorkDir;
    return 0;
}
