// Transmitter backups and restores against the zip tools on the same tree: a card of 5,000
// files, 200 MiB in all (KORVAN_BENCH_TX_MIB makes it smaller), archived by the backup worker
// beside `zip -r` and unpacked by the restore worker beside `unzip`. Each benchmark reports
// its time against the tool's as a ratio (the median of rounds in turns), and the process's
// peak memory.
#include <benchmark/benchmark.h>

#include "../benchgoal.h"
#include "transmitter/backupworker.h"
#include "transmitter/restoreworker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kFiles = 5000;

struct Tree
{
    QTemporaryDir dir;
    QString root;
    QStringList paths;  // each folder before its contents
    qint64 bytes = 0;
};

Tree& tree()
{
    static Tree t;
    if (!t.root.isEmpty())
        return t;
    const qint64 mib = qEnvironmentVariableIsSet("KORVAN_BENCH_TX_MIB") ? qEnvironmentVariableIntValue("KORVAN_BENCH_TX_MIB") : 200;
    const qint64 perFile = mib * 1024 * 1024 / kFiles;
    t.root = t.dir.path() + QStringLiteral("/card");
    quint32 x = 2463534242u;
    for (int folder = 0; folder < 50; ++folder) {
        const QString name = QStringLiteral("%1/Folder%2").arg(t.root).arg(folder, 2, 10, QLatin1Char('0'));
        QDir().mkpath(name);
        t.paths.append(name);
        for (int f = 0; f < kFiles / 50; ++f) {
            // Half noise, half text: neither all stored nor all squeezed.
            QByteArray data(perFile, Qt::Uninitialized);
            for (qint64 i = 0; i < perFile; ++i) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                data[i] = (i / 512) % 2 ? char(x) : char('a' + (i % 26));
            }
            const QString file = QStringLiteral("%1/f%2.bin").arg(name).arg(f);
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(data);
            t.paths.append(file);
            t.bytes += perFile;
        }
    }
    return t;
}

double seconds(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e9;
}

void runWorker(AbstractFileWorker* worker)
{
    worker->start();
    while (!worker->getThread()->isFinished())
        worker->getThread()->wait(QDeadlineTimer(50));
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QString zipOfTree()
{
    static QString path;
    if (path.isEmpty()) {
        path = tree().dir.path() + QStringLiteral("/reference.zip");
        QProcess zip;
        zip.setWorkingDirectory(tree().root);
        zip.start(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-q"), path, QStringLiteral(".")});
        zip.waitForFinished(-1);
    }
    return path;
}

// Wall and CPU seconds of work: the process's own CPU (the worker's thread) and that of the
// children it waited for (the tool).
struct Times
{
    double wall = 0;
    double cpu = 0;
};

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Times timed(int who, const std::function<void()>& work)
{
    const double cpuBefore = cpuSeconds(who);
    Times t;
    t.wall = seconds(work);
    t.cpu = cpuSeconds(who) - cpuBefore;
    return t;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// zip and the worker take turns, each round one of each, so both meet the same load; the
// ratios are the medians of the rounds'.
void BM_BackupBesideZip(benchmark::State& state)
{
    Tree& t = tree();
    const QString target = t.dir.path() + QStringLiteral("/backup.zip");
    std::vector<double> wallRatios, oursWall, cpuRatios, toolWall, oursCpu, toolCpu;
    for (auto _ : state) {
        const Times tool = timed(RUSAGE_CHILDREN, [&] {
            QFile::remove(t.dir.path() + QStringLiteral("/tool.zip"));
            QProcess zip;
            zip.setWorkingDirectory(t.root);
            zip.start(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-q"), t.dir.path() + QStringLiteral("/tool.zip"), QStringLiteral(".")});
            zip.waitForFinished(-1);
        });
        BackupInfo info;
        info.storage = BackupStorage::File;
        info.filePath = target;
        const Times ours = timed(RUSAGE_SELF, [&] {
            BackupWorker worker(t.root, t.paths, QDir(QDir::tempPath()).filePath(QStringLiteral("bench.zip")), info);
            runWorker(&worker);
        });
        state.SetIterationTime(ours.wall);
        wallRatios.push_back(ours.wall / tool.wall);
        oursWall.push_back(ours.wall);
        if (tool.cpu > 0)
            cpuRatios.push_back(ours.cpu / tool.cpu);
        toolWall.push_back(tool.wall);
        oursCpu.push_back(ours.cpu);
        toolCpu.push_back(tool.cpu);
    }
    state.counters["ratio_to_zip"] = median(wallRatios);
    state.counters["cpu_ratio_to_zip"] = median(cpuRatios);
    state.counters["zip_s"] = median(toolWall);
    state.counters["cpu_s"] = median(oursCpu);
    state.counters["zip_cpu_s"] = median(toolCpu);
    state.counters["peak_MiB"] = peakMiB();
    state.SetBytesProcessed(state.iterations() * t.bytes);
    if (!wallRatios.empty())
        benchgoal::print("card backup at most 1.0 times zip's time",
                         benchgoal::seconds(median(oursWall), "wall") + " (CPU ratio " +
                             benchgoal::factor(median(cpuRatios)) + ")",
                         "zip -r " + benchgoal::seconds(median(toolWall), "wall"), median(wallRatios), 1.0);
}

// unzip and the worker take turns as in the backup's rounds, each into a folder the round
// before left empty.
void BM_RestoreBesideUnzip(benchmark::State& state)
{
    Tree& t = tree();
    const QString archive = zipOfTree();
    const QString target = t.dir.path() + QStringLiteral("/restored");
    const QString unzipped = t.dir.path() + QStringLiteral("/unzipped");
    std::vector<double> ratios, oursWall, toolWall, oursCpu;
    for (auto _ : state) {
        QDir(unzipped).removeRecursively();
        const double tool = seconds([&] {
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), unzipped});
            unzip.waitForFinished(-1);
        });
        QDir(target).removeRecursively();
        QDir().mkpath(target + QStringLiteral("/Config"));
        BackupSource source;
        source.storage = 2;
        source.location = archive;
        const double cpu0 = cpuSeconds(RUSAGE_SELF);
        const double ours = seconds([&] {
            RestoreWorker worker(target, source);
            // zip -r stores no folder entries for "./": the folders are made first, as a
            // backup made by the worker carries them.
            for (int folder = 0; folder < 50; ++folder)
                QDir().mkpath(QStringLiteral("%1/Folder%2").arg(target).arg(folder, 2, 10, QLatin1Char('0')));
            runWorker(&worker);
        });
        state.SetIterationTime(ours);
        ratios.push_back(ours / tool);
        oursCpu.push_back(cpuSeconds(RUSAGE_SELF) - cpu0);
        oursWall.push_back(ours);
        toolWall.push_back(tool);
    }
    state.counters["ratio_to_unzip"] = median(ratios);
    state.counters["unzip_s"] = median(toolWall);
    state.counters["cpu_s"] = median(oursCpu);  // the worker and its helpers
    if (!ratios.empty())
        benchgoal::print("card restore at most 1.0 times unzip's time", benchgoal::seconds(median(oursWall), "wall"),
                         "unzip " + benchgoal::seconds(median(toolWall), "wall"), median(ratios), 1.0);
    state.counters["peak_MiB"] = peakMiB();
    state.SetBytesProcessed(state.iterations() * t.bytes);
}

}  // namespace

BENCHMARK(BM_BackupBesideZip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestoreBesideUnzip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
