// Opening a project file whose last record has a quote that never closes: every line after
// it belongs to that record. Reading stays linear in the number of lines.
#include "appconfig.h"
#include "qtbenchmain.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_UnclosedQuote(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Apps.csv"));
    QByteArray text = "NAME;AUTHOR;VERSION;HARDWARE;DATE;DESCRIPTION;FILES_FOLDERS;ICON;MIN_TXVER\n"
                      "{\"en\":\"A\"};;;1;;{};;\n\"open";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "\nB;author;1.0;674;01-02-2023;none;App;icon.png;5.08";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        state.SkipWithError("cannot write the project file");
        return;
    }
    file.close();
    for (auto _ : state) {
        AppConfigModel model;
        AppConfigModel::LoadError error;
        benchmark::DoNotOptimize(model.load(path, &error));
        if (error.kind != AppConfigModel::LoadError::UnclosedQuote || model.apps.size() != 1)
            state.SkipWithError("the unclosed quote was not reported");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnclosedQuote)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
