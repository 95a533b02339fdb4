// The language table editor's load and save of a full table (794 messages) in the firmware's
// JSON form, against Python's json.load and json.dump of the same file.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>

#include "localeconverter.h"
#include "runtime/locale.h"

namespace {

// Held by pointer so that main decides its lifetime: created before writeFullTable needs it, and
// deleted, which removes the folder and its files, while the application object still exists.
QTemporaryDir* langBenchDir = nullptr;
QString langBenchFile;
// The maximum double doubles as "no pass finished": main prints the comparison only when both
// values have dropped below it.
double bestEditorLoadSave = std::numeric_limits<double>::max();
double bestPythonLoadDump = std::numeric_limits<double>::max();

// Every message translated: the English text with some letters beyond ASCII.
void writeFullTable() {
  LocaleModel model;
  QStringList texts;
  for (int i = 0; i < LocaleModel::kMessages; ++i)
    texts << QString::fromUtf8(Locale::getDefault(i)) + QStringLiteral(" \u017Elu\u0165ou\u010Dk\u00FD");
  model.setTranslations(texts);
  langBenchFile = langBenchDir->filePath("lang.jsn");
  if (!model.saveJson(langBenchFile)) qFatal("cannot write %s", qPrintable(langBenchFile));
}

// The input file is only read and the result goes to saved.jsn, so each pass loads the same table.
// A failed load or save leaves the loop before its time can reach the best value.
void BM_EditorLoadAndSave(benchmark::State& state) {
  LocaleModel model;
  const QString out = langBenchDir->filePath("saved.jsn");
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    if (!model.openJson(langBenchFile) || !model.saveJson(out)) {
      state.SkipWithError("the editor could not load or save the table");
      break;
    }
    const double seconds = double(t.nsecsElapsed()) * 1e-9;
    bestEditorLoadSave = std::min(bestEditorLoadSave, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["messages"] = double(LocaleModel::kMessages);
}
BENCHMARK(BM_EditorLoadAndSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Python loads and dumps the same file; the time is taken inside Python, without its start-up.
void BM_PythonJsonLoadAndDump(benchmark::State& state) {
  // With -c, sys.argv[0] is "-c" itself, so the input path, output path and pass count are
  // arguments 1 to 3. The one line printed holds the best pass in seconds and the number of
  // top-level entries in the table.
  const QString script = QStringLiteral(
      "import json, sys, time\n"
      "best = None\n"
      "for _ in range(int(sys.argv[3])):\n"
      "    t = time.perf_counter()\n"
      "    with open(sys.argv[1], encoding='utf-8') as f: table = json.load(f)\n"
      "    with open(sys.argv[2], 'w', encoding='utf-8') as f: json.dump(table, f, indent=2, ensure_ascii=False)\n"
      "    d = time.perf_counter() - t\n"
      "    best = d if best is None else min(best, d)\n"
      "print(best, len(table))\n");
  for (auto _ : state) {
    QProcess process;
    process.start(QStringLiteral("python3"),
                  {QStringLiteral("-c"), script, langBenchFile, langBenchDir->filePath("python.jsn"), "5"});
    // The wait also returns false when python3 cannot be started; a script that ends in an
    // exception shows up as a non-zero exit code.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
      state.SkipWithError("python3 is not available");
      break;
    }
    // For example, "0.004 12" gives 0.004 seconds and a count of 12.
    const QList<QByteArray> out = process.readAllStandardOutput().trimmed().split(' ');
    const double seconds = out.value(0).toDouble();
    bestPythonLoadDump = std::min(bestPythonLoadDump, seconds);
    state.SetIterationTime(seconds);
    state.counters["messages"] = out.value(1).toDouble();
  }
}
// Four processes of five passes each make 20 passes, as many as the editor's 20 iterations, so
// both minimums are drawn from equal samples.
BENCHMARK(BM_PythonJsonLoadAndDump)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  langBenchDir = new QTemporaryDir();
  writeFullTable();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A benchmark that was filtered out or skipped leaves its maximum in place, and no ratio is
  // printed. Below 1 the editor is faster: 2 ms against 4 ms prints 0.50.
  if (bestEditorLoadSave < std::numeric_limits<double>::max() &&
      bestPythonLoadDump < std::numeric_limits<double>::max())
    std::printf("language editor load+save / python json load+dump: %.3f ms / %.3f ms = %.2f\n",
                bestEditorLoadSave * 1e3, bestPythonLoadDump * 1e3, bestEditorLoadSave / bestPythonLoadDump);
  delete langBenchDir;
  return 0;
}
