// Generating the apps repository over 1,000 files of mixed sizes, beside sha1sum over the
// same files. BM_RepositoryVsSha1sum reports the ratio of the two wall times.
#include "appconfig.h"
#include "../benchgoal.h"
#include "qtbenchmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

// The corpus, the item counts and the goal line share this count, so the number reported is the
// number written.
constexpr int kFiles = 1000;

// 1,000 files: mostly small scripts, some pictures, a few large resources (about 40 MB).
struct Corpus
{
    Corpus()
    {
        QDir root(dir.path());
        // The seed is fixed, so each run writes the same bytes. The state carries on from file to
        // file instead of repeating its sequence.
        quint32 state = 12345;
        for (int i = 0; i < kFiles; ++i) {
            qsizetype size;
            // The test for 20 must come before the one for 4, as a multiple of 20 is also one of
            // 4. This gives 50 large, 200 middle and 750 small files: i = 20 makes 524288 + 158380
            // = 682668 bytes, i = 4 makes 16384 + 25700 = 42084, i = 1 makes 100 + 3877 = 3977.
            if (i % 20 == 0)
                size = 512 * 1024 + (i * 7919) % (512 * 1024);
            else if (i % 4 == 0)
                size = 16 * 1024 + (i * 104729) % (48 * 1024);
            else
                size = 100 + (i * 7877) % 4000;
            const QString relative = QStringLiteral("App/sub%1/file%2.bin").arg(i % 10).arg(i);
            root.mkpath(QStringLiteral("App/sub%1").arg(i % 10));
            QByteArray bytes(size, Qt::Uninitialized);
            for (qsizetype b = 0; b < size; ++b) {
                // Unsigned arithmetic wraps modulo 2^32. The top byte is taken because the low
                // bits of such a generator repeat after short cycles.
                state = state * 1664525u + 1013904223u;
                bytes[b] = char(state >> 24);
            }
            QFile file(root.filePath(relative));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            paths.append(root.filePath(relative));
        }
        AppConfig app;
        app.names.insert(QStringLiteral("en"), QStringLiteral("Bench"));
        app.files = {QStringLiteral("App")};
        model.apps = {app};
    }

    bool generate() const
    {
        return model.saveRepo(dir.filePath(QStringLiteral("Apps.json")),
                              QStringLiteral("http://repo/"), dir.path());
    }

    bool sha1sum() const
    {
        QProcess process;
        process.start(QStringLiteral("sha1sum"), paths);
        process.waitForFinished(-1);
        // A program that could not start still leaves a normal status and exit code 0, so the
        // check for output is what catches it.
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
            && !process.readAllStandardOutput().isEmpty();
    }

    QTemporaryDir dir;
    QStringList paths;
    AppConfigModel model;
};

Corpus &corpus()
{
    // Built once and shared, so the benchmarks read the same files and a filter may pick any one
    // of them.
    static Corpus instance;
    return instance;
}

// Each benchmark builds the corpus (on its first call) before its timed loop.
void BM_Repository(benchmark::State &state)
{
    const Corpus &files = corpus();
    for (auto _ : state) {
        if (!files.generate())
            state.SkipWithError("generation failed");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_Repository)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sha1sum(benchmark::State &state)
{
    const Corpus &files = corpus();
    for (auto _ : state) {
        if (!files.sha1sum())
            state.SkipWithError("sha1sum failed");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
// The hashing runs in a child process while this one waits, so this process's CPU time would miss
// nearly all of it.
BENCHMARK(BM_Sha1sum)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in each iteration; the counter "ratio" is repository time / sha1sum time.
void BM_RepositoryVsSha1sum(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    double repository = 0;
    double sha1sum = 0;
    const Corpus &files = corpus();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool generated = files.generate();
        const auto t1 = Clock::now();
        const bool hashed = files.sha1sum();
        const auto t2 = Clock::now();
        // Checked after the last clock reading, so the check falls in neither figure.
        if (!generated || !hashed)
            state.SkipWithError("generation or sha1sum failed");
        repository += std::chrono::duration<double>(t1 - t0).count();
        sha1sum += std::chrono::duration<double>(t2 - t1).count();
    }
    // The sum is divided by the iterations: 0.6 s over 3 iterations is reported as 200 ms.
    state.counters["repository_ms"] = benchmark::Counter(repository * 1000, benchmark::Counter::kAvgIterations);
    state.counters["sha1sum_ms"] = benchmark::Counter(sha1sum * 1000, benchmark::Counter::kAvgIterations);
    // Taken from the sums, as the iteration count cancels out: 0.6 s / 0.5 s = 1.2. A 0 marks a
    // goal that could not be judged.
    state.counters["ratio"] = sha1sum > 0 ? repository / sha1sum : 0;
}
BENCHMARK(BM_RepositoryVsSha1sum)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, [](const benchreport::TimeReporter &reporter) {
        double repository = 0, sha1sum = 0, ratio = 0;
        // The goal line is printed only when all three counters are found. They are in
        // milliseconds, hence the factor 1e-3 for seconds().
        if (reporter.counter("BM_RepositoryVsSha1sum", "repository_ms", &repository)
            && reporter.counter("BM_RepositoryVsSha1sum", "sha1sum_ms", &sha1sum)
            && reporter.counter("BM_RepositoryVsSha1sum", "ratio", &ratio))
            benchgoal::print("repository hashing at least sha1sum's speed",
                             benchgoal::seconds(repository * 1e-3, "wall") + ", " + std::to_string(kFiles) + " files",
                             "sha1sum " + benchgoal::seconds(sha1sum * 1e-3, "wall"), ratio, 1);
    });
}
