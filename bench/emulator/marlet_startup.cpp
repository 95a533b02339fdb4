// marlet-sim: the time from starting the process to its settled main screen painted on an Xvfb
// screen (bench/emulator/settledstart.h), on a card whose settings ask "Start transmitter?"
// and load the full model of the model tests, which wants its controls in a start position:
// the question and the controls warning are answered as a user answers them, and the main
// screen settles under its notice that the controls are out of position. The main
// screen's first trace is a counter beside it; the forms each start answered are its label.
// Then the share of a core the program takes while that screen stands still.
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

bool prepareFolder(const QString& home) {
  const QString data = home + "/Korvan-Studio/Marlet-Emulator";
  QDir().mkpath(data + "/Model");
  QFile config(data + "/Config.jsn");
  if (!config.open(QIODevice::WriteOnly)) return false;
  config.write("{\"version\":\"5.08\",\"hw\":678,\"language\":\"en\",\"model-File\":\"full.jsn\"}");
  config.close();
  return QFile::copy(KORVAN_SHIPPED_CALIB, data + "/Calib.jsn") &&
         QFile::copy(KORVAN_GEN1_MODEL_DATA "/full.jsn", data + "/Model/full.jsn");
}

// The model wants its controls in a start position that the emulator's are not in.
EmulatorStart marlet() {
  EmulatorStart start{MARLET_SIM, "Korvan Marlet Emulator", bootAnswers()};
  start.standingStatus = QStringLiteral("Check Pre-Flight position of controls");
  return start;
}

void BM_MarletStartToMainScreen(benchmark::State& state) {
  std::vector<double> mainScreen;
  QStringList answered;
  settledStarts(state, marlet(), prepareFolder, [&](const StartTimes& times) {
    mainScreen.push_back(times.mainScreen);
    answered << (times.answered.isEmpty() ? QStringLiteral("none") : times.answered.join(", "));
    return times.settled;
  });
  std::sort(mainScreen.begin(), mainScreen.end());
  if (!mainScreen.empty()) state.counters["main_screen_s"] = mainScreen[mainScreen.size() / 2];
  // The forms each start answered, start by start.
  state.SetLabel(("answered: " + answered.join(" | ")).toStdString());
}
BENCHMARK(BM_MarletStartToMainScreen)->UseManualTime()->Iterations(benchSize(3, 1))->Unit(benchmark::kMillisecond);

// The CPU the emulator takes while its settled main screen stands still (under its notice
// that the controls are out of position; bench/emulator/settledstart.h).
void BM_MarletStillScreenCpu(benchmark::State& state) {
  stillScreenShare(state, marlet(), prepareFolder, "marlet-sim main screen");
}
BENCHMARK(BM_MarletStillScreenCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The same with the main menu open over it (the menu key on the main screen).
void BM_MarletStillMenuCpu(benchmark::State& state) {
  EmulatorStart emulator = marlet();
  emulator.answers["FormMainPage"] = "space";
  emulator.mainForm = QStringLiteral("FormMainMenu");
  stillScreenShare(state, emulator, prepareFolder, "marlet-sim main menu");
}
BENCHMARK(BM_MarletStillMenuCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
