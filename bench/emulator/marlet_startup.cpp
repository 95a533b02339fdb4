// marlet-sim: the time from starting the process to its settled main screen painted on an Xvfb
// screen (bench/emulator/settledstart.h), on a card whose settings ask "Start transmitter?"
// and load the full model of the model tests, which wants its controls in a start position:
// the question and the controls warning are answered as a user answers them, and the main
// screen settles under its notice that the controls are out of position. The main
// screen's first trace is a counter beside it; the forms each start answered are its label.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../benchsize.h"
#include "screenshot.h"
#include "settledstart.h"

namespace {

bool prepareFolder(const QTemporaryDir& home) {
  const QString data = home.path() + "/Korvan-Studio/Marlet-Emulator";
  QDir().mkpath(data + "/Model");
  QFile config(data + "/Config.jsn");
  if (!config.open(QIODevice::WriteOnly)) return false;
  config.write("{\"version\":\"5.08\",\"hw\":678,\"language\":\"en\",\"model-File\":\"full.jsn\"}");
  config.close();
  return QFile::copy(KORVAN_SHIPPED_CALIB, data + "/Calib.jsn") &&
         QFile::copy(KORVAN_GEN1_MODEL_DATA "/full.jsn", data + "/Model/full.jsn");
}

void BM_MarletStartToMainScreen(benchmark::State& state) {
  VirtualScreen screen;
  if (!screen.start()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  EmulatorStart marlet{MARLET_SIM, "Korvan Marlet Emulator", bootAnswers()};
  // The model wants its controls in a start position that the emulator's are not in.
  marlet.standingStatus = QStringLiteral("Check Pre-Flight position of controls");
  std::vector<double> mainScreen;
  QStringList answered;
  for (auto _ : state) {
    QTemporaryDir home;
    if (!prepareFolder(home)) {
      state.SkipWithError("the card could not be prepared");
      break;
    }
    // A sanitizer build on a loaded machine takes minutes.
    const StartTimes times = timeSettledStart(marlet, screen.display(), home.path(), 300000);
    if (times.settled < 0) {
      static std::string message;  // the library keeps the pointer
      message = ("the main screen did not settle; on top: " + times.lastForm).toStdString();
      state.SkipWithError(message.c_str());
      break;
    }
    state.SetIterationTime(times.settled);
    mainScreen.push_back(times.mainScreen);
    answered << (times.answered.isEmpty() ? QStringLiteral("none") : times.answered.join(", "));
  }
  std::sort(mainScreen.begin(), mainScreen.end());
  if (!mainScreen.empty()) state.counters["main_screen_s"] = mainScreen[mainScreen.size() / 2];
  // The forms each start answered, start by start.
  state.SetLabel(("answered: " + answered.join(" | ")).toStdString());
}
BENCHMARK(BM_MarletStartToMainScreen)->UseManualTime()->Iterations(benchSize(3, 1))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
