// The memory an apps list takes when the app manager reads it: a list of 75-80 MB in the
// shape appwright writes (indented, every app with a main file and a folder of files), read
// by the manager's list model from a local folder. Counters: the file's size, the process's
// peak and resident growth during the read, and both against the file size (goal: a peak of
// at most 2.5 times the file).
#include "../appstool/qtbenchmain.h"
#include "../benchgoal.h"
#include "../benchsize.h"
#include "shell/config.h"
#include "updates/appslistmodel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>

namespace {

constexpr int kFilesPerApp = 10;

// A figure of /proc/self/status in bytes ("VmHWM", "VmRSS").
double statusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() * 1024.0;
    return 0;
}

// Starts the peak figure anew from the present resident size.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QByteArray hashText(int i)
{
    QByteArray h = QByteArray::number(uint(i) * 2654435761u, 16).rightJustified(8, '0');
    return (h + h + h + h + h).left(40);
}

// Written piece by piece, so the file never stands whole in this process's memory.
bool writeList(const QString& path, int apps, const QString& base)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray url = base.toUtf8();
    out.write("{\n    \"applications\": [\n");
    for (int a = 0; a < apps; ++a) {
        const QByteArray name = "App" + QByteArray::number(a);
        QByteArray app;
        app += "        {\n            \"author\": \"Author " + QByteArray::number(a % 97) + "\",\n";
        app += "            \"description\": {\n                \"en\": \"" + url + name + ".html\"\n            },\n";
        app += "            \"files\": [\n";
        for (int f = 0; f < kFilesPerApp; ++f) {
            const QByteArray relative = f == 0 ? name + ".lua" : name + "/lib/module" + QByteArray::number(f) + ".lua";
            app += "                {\n                    \"destination\": \"Apps/" + relative + "\",\n";
            app += "                    \"hash\": \"" + hashText(a * kFilesPerApp + f) + "\",\n";
            app += "                    \"size\": " + QByteArray::number(1000 + f * 37) + ",\n";
            app += "                    \"url\": \"" + url + relative + "\"\n                }";
            app += f + 1 < kFilesPerApp ? ",\n" : "\n";
        }
        app += "            ],\n            \"hw\": [\n                3866,\n                3867\n            ],\n";
        app += "            \"id\": 0,\n            \"name\": {\n                \"en\": \"" + name + "\"\n            },\n";
        app += "            \"previewIcon\": \"" + url + name + "/icon.png\",\n";
        app += "            \"releaseDate\": \"2026-11-02\",\n            \"version\": \"1." + QByteArray::number(a % 10) + "\"\n";
        app += a + 1 < apps ? "        },\n" : "        }\n";
        if (out.write(app) != app.size())
            return false;
    }
    out.write("    ]\n}\n");
    return out.error() == QFileDevice::NoError;
}

void BM_ReadBigAppsList(benchmark::State& state)
{
    // About 3.1 kB an app: 25,000 apps make 78 MB.
    const int apps = benchSize(25000, 100);
    QTemporaryDir server;
    const QString path = server.path() + QStringLiteral("/files/update-arvex/apps.json");
    if (!writeList(path, apps, QStringLiteral("https://apps.example.invalid/repo/"))) {
        state.SkipWithError("the list could not be written");
        return;
    }
    const double fileBytes = double(QFileInfo(path).size());
    Config::getInstance()->updateServerUrl = QUrl::fromLocalFile(server.path()).toString();
    double peak = 0;
    double resident = 0;
    for (auto _ : state) {
        auto* model = new AppsListModel();
        malloc_trim(0);
        const double before = statusBytes("VmRSS");
        resetPeak();
        model->setCustomAppSources({});
        model->fetchMore(QModelIndex());
        QElapsedTimer clock;
        clock.start();
        while (model->rowCount() < apps && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (model->rowCount() != apps) {
            state.SkipWithError("the list was not read whole");
            delete model;
            return;
        }
        peak = statusBytes("VmHWM") - before;
        resident = statusBytes("VmRSS") - before;
        state.PauseTiming();
        delete model;
        state.ResumeTiming();
    }
    state.counters["file_mb"] = fileBytes / 1e6;
    state.counters["peak_growth_mb"] = peak / 1e6;
    state.counters["resident_growth_mb"] = resident / 1e6;
    state.counters["peak_per_file"] = peak / fileBytes;
    state.counters["resident_per_file"] = resident / fileBytes;
}
BENCHMARK(BM_ReadBigAppsList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv, [](const benchreport::TimeReporter& reporter) {
        const char* run = "BM_ReadBigAppsList";
        double peak = 0, file = 0, ratio = 0;
        if (reporter.counter(run, "peak_growth_mb", &peak) && reporter.counter(run, "file_mb", &file)
            && reporter.counter(run, "peak_per_file", &ratio)) {
            char figure[64], anchor[64];
            std::snprintf(figure, sizeof figure, "%.1f MB peak growth", peak);
            std::snprintf(anchor, sizeof anchor, "the list's file %.1f MB", file);
            benchgoal::print("apps list read with a peak of at most 2.5 times its file", figure, anchor, ratio, 2.5);
        }
    });
}
