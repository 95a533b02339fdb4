// corvina-sim: the time from starting the process to its settled main screen painted on an
// Xvfb screen (bench/emulator/settledstart.h; the main screen's first trace beside it), and the
// GUI thread's cost of painting one LCD frame, which it does 50 times a second.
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
// model to load (a start without one opens New Model).
QString prepareFolder(const QTemporaryDir& home) {
  const QString data = home.path() + "/Korvan-Studio/Emulator";
  QDir().mkpath(data + "/Model");
  QFile config(data + "/Config.jsn");
  if (config.open(QIODevice::WriteOnly))
    config.write("{\"version\":\"4.24\",\"fast-Start\":1,\"model-File\":\"Aeroplane.jsn\"}");
  config.close();
  DataFolder::seed(data);
  QFile::copy(KORVAN_EMULATOR_TEST_DATA "/Aeroplane.jsn", data + "/Model/Aeroplane.jsn");
  return data;
}

void BM_StartToMainScreen(benchmark::State& state) {
  VirtualScreen screen;
  if (!screen.start()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  const EmulatorStart corvina{CORVINA_SIM, "Korvan Corvina Emulator", bootAnswers()};
  std::vector<double> mainScreen;
  for (auto _ : state) {
    QTemporaryDir home;
    prepareFolder(home);
    const StartTimes times = timeSettledStart(corvina, screen.display(), home.path(), 300000);
    if (times.settled < 0) {
      static std::string message;  // the library keeps the pointer
      message = ("the main screen did not settle; on top: " + times.lastForm).toStdString();
      state.SkipWithError(message.c_str());
      break;
    }
    state.SetIterationTime(times.settled);
    mainScreen.push_back(times.mainScreen);
  }
  std::sort(mainScreen.begin(), mainScreen.end());
  if (!mainScreen.empty()) state.counters["main_screen_s"] = mainScreen[mainScreen.size() / 2];
}
BENCHMARK(BM_StartToMainScreen)->UseManualTime()->Iterations(benchSize(3, 1))->Unit(benchmark::kMillisecond);

// The paint of the GUI thread's 20 ms tick: the published frame wrapped and drawn under the lock.
void BM_PaintFrame(benchmark::State& state) {
  DisplayDriver driver;
  driver.setFixedSize(480, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) LCD_WritePixel(x, y, 0xFF000000u | uint32_t(x * 7 + y * 13));
  LCD_SwitchLayer();
  QImage target(480, 480, QImage::Format_RGB32);
  for (auto _ : state) {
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
