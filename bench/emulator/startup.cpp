// corvina-sim: the time from starting the process to its settled main screen painted on an
// Xvfb screen (bench/emulator/settledstart.h; the main screen's first trace beside it), the cost
// of showing one changed LCD frame, and the share of a core the program takes while its screen
// stands still.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../benchsize.h"
#include "datafolder.h"
#include "driver_display.h"
#include "hal/hal.h"
#include "screenshot.h"
#include "settledstart.h"

namespace {

// A data folder as the emulator seeds it, with fast start on (no start-up question) and a
// model to load (without one, a start opens New Model).
bool prepareFolder(const QString& home, bool withModel) {
  const QString data = home + "/Korvan-Studio/Emulator";
  QDir().mkpath(data + "/Model");
  QFile config(data + "/Config.jsn");
  if (!config.open(QIODevice::WriteOnly)) return false;
  config.write(withModel ? "{\"version\":\"4.24\",\"fast-Start\":1,\"model-File\":\"Aeroplane.jsn\"}"
                         : "{\"version\":\"4.24\",\"fast-Start\":1}");
  config.close();
  DataFolder::seed(data);
  return !withModel || QFile::copy(KORVAN_EMULATOR_TEST_DATA "/Aeroplane.jsn", data + "/Model/Aeroplane.jsn");
}

const EmulatorStart corvina{CORVINA_SIM, "Korvan Corvina Emulator", bootAnswers()};

void BM_StartToMainScreen(benchmark::State& state) {
  std::vector<double> mainScreen;
  settledStarts(state, corvina, [](const QString& home) { return prepareFolder(home, true); },
                [&](const StartTimes& times) {
                  mainScreen.push_back(times.mainScreen);
                  return times.settled;
                });
  std::sort(mainScreen.begin(), mainScreen.end());
  if (!mainScreen.empty()) state.counters["main_screen_s"] = mainScreen[mainScreen.size() / 2];
}
BENCHMARK(BM_StartToMainScreen)->UseManualTime()->Iterations(benchSize(3, 1))->Unit(benchmark::kMillisecond);

// The CPU the emulator takes while its screen stands still (bench/emulator/settledstart.h), on
// the main screen of a model (arg 1) and on the New Model form that a start without a model
// opens (arg 0).
void BM_StillScreenCpu(benchmark::State& state) {
  const bool mainScreen = state.range(0) == 1;
  EmulatorStart emulator = corvina;
  if (!mainScreen) {
    emulator.answers.erase("FormModelType");
    emulator.mainForm = QStringLiteral("FormModelType");
  }
  stillScreenShare(state, emulator, [mainScreen](const QString& home) { return prepareFolder(home, mainScreen); },
                   mainScreen ? "corvina-sim main screen" : "corvina-sim New Model form");
  state.SetLabel(mainScreen ? "main screen" : "New Model form");
}
BENCHMARK(BM_StillScreenCpu)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The same with the main menu open over the model's main screen (the menu key on it).
void BM_StillMenuCpu(benchmark::State& state) {
  EmulatorStart emulator = corvina;
  emulator.answers["FormMainPage"] = "space";
  emulator.mainForm = QStringLiteral("FormMainMenu");
  stillScreenShare(state, emulator, [](const QString& home) { return prepareFolder(home, true); },
                   "corvina-sim main menu");
}
BENCHMARK(BM_StillMenuCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A changed frame shown: published (compared and copied), then converted and drawn by the GUI
// thread, which looks for one every 20 ms.
void BM_PaintFrame(benchmark::State& state) {
  DisplayDriver driver;
  driver.setFixedSize(480, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) LCD_WritePixel(x, y, 0xFF000000u | uint32_t(x * 7 + y * 13));
  LCD_SwitchLayer();
  QImage target(480, 480, QImage::Format_RGB32);
  uint32_t corner = 0;
  for (auto _ : state) {
    LCD_WritePixel(0, 0, 0xFF000000u | ++corner);
    LCD_SwitchLayer();
    driver.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
  // Share of each 20 ms tick that the paint takes.
  state.counters["share_of_20ms_tick"] = benchmark::Counter(
      double(state.iterations()) / 50.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
