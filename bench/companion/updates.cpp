// The transmitter update's skip check: 1,000 files already current on the card are hashed
// and passed over without a transfer. The counter "x_sha1sum" is how many times faster the
// worker is than sha1sum hashing the same files in one process (above 1: faster).
#include "updates/updateworker.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr int kFiles = 1000;

struct CardFiles
{
    QTemporaryDir dir;
    QList<File> files;
    QStringList paths;
};

CardFiles& cardFiles()
{
    static CardFiles card;
    if (card.files.isEmpty()) {
        for (int i = 0; i < kFiles; ++i) {
            // Sizes from 1 kB to 64 kB, as device images, pictures and texts are.
            QByteArray bytes((1 + (i * 37) % 64) * 1024, char(i));
            bytes[0] = char(i >> 8);
            const QString destination = QStringLiteral("Devices/D%1/file%2.bin").arg(i % 20).arg(i);
            const QString path = QDir(card.dir.path()).filePath(destination);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                std::abort();
            File file;
            file.setDestination(destination);
            file.name = QFileInfo(path).fileName();
            file.size = int(bytes.size());
            file.setHash(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
            file.setUrl(QStringLiteral("https://127.0.0.1:1/never"));
            card.files.append(file);
            card.paths.append(path);
        }
    }
    return card;
}

double sha1sumSeconds(const QStringList& paths)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer clock;
        clock.start();
        QProcess p;
        p.start(QStringLiteral("/usr/bin/sha1sum"), paths);
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            std::abort();
        best = std::min(best, clock.nsecsElapsed() / 1e9);
    }
    return best;
}

void BM_SkipCurrentFiles(benchmark::State& state)
{
    CardFiles& card = cardFiles();
    const double reference = sha1sumSeconds(card.paths);
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        UpdateWorker worker(card.dir.path(), card.files);
        int lines = 0;
        QObject::connect(&worker, &AbstractFileWorker::processedFile, [&lines] { ++lines; });
        worker.start();
        worker.getThread()->wait();
        total += clock.nsecsElapsed() / 1e9;
        if (lines != kFiles)
            state.SkipWithError("a file was not taken as current");
    }
    state.counters["x_sha1sum"] = reference / (total / double(state.iterations()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kFiles);
}
BENCHMARK(BM_SkipCurrentFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The output keeps to the figures: the worker's debug line for each file goes.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
