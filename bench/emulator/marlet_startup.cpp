// marlet-sim: the time from starting the process to the first frame of the main screen on an
// Xvfb screen (screenshots every few tens of milliseconds, so the figure is rounded up by that
// much). The main screen is recognised by its soft keys, drawn by the firmware headless here.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "runtime/config.h"
#include "screen.h"
#include "screenshot.h"
#include "system-screens/formmainpage.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kSoftKeysTop = 215;

// The soft-key row of the main screen of a fresh start (colour profile 0, timers stopped).
QImage mainScreenKeys() {
  testhost::ensureSdramPool();
  Display display;
  installSystemHooks();
  FormManager* fm = FormManager::instance(&display);
  uiHooks().turningOff = [] { return true; };
  fm->addForm(new FormMainPage(), true);
  fm->redraw();
  QImage keys(kWidth, kHeight - kSoftKeysTop, QImage::Format_RGB32);
  for (int y = 0; y < keys.height(); ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t c = testhost::screen::pixel(x, kSoftKeysTop + y);
      keys.setPixel(x, y, qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
    }
  FormManager::destroy();
  resetUiHooks();
  config.reset();
  return keys;
}

bool contains(const QImage& shot, const QImage& part) {
  for (int oy = 0; oy + part.height() <= shot.height(); ++oy)
    for (int ox = 0; ox + part.width() <= shot.width(); ++ox) {
      bool hit = true;
      for (int y = 0; y < part.height() && hit; ++y)
        for (int x = 0; x < part.width() && hit; ++x) hit = shot.pixel(ox + x, oy + y) == part.pixel(x, y);
      if (hit) return true;
    }
  return false;
}

void BM_MarletStartToMainScreen(benchmark::State& state) {
  VirtualScreen screen;
  if (!screen.start()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  const QImage keys = mainScreenKeys();
  for (auto _ : state) {
    QTemporaryDir home;
    QProcess emulator;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", screen.display());
    env.insert("XDG_CONFIG_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    emulator.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    emulator.start(MARLET_SIM, {});
    bool shown = false;
    while (!shown && clock.elapsed() < 30000) {
      const QImage shot = grabScreen(screen.display(), home.path() + "/shot.png");
      shown = !shot.isNull() && contains(shot, keys);
    }
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    emulator.terminate();
    if (!emulator.waitForFinished(10000)) emulator.kill();
    emulator.waitForFinished(5000);
    if (!shown) {
      state.SkipWithError("the main screen did not appear");
      break;
    }
  }
}
BENCHMARK(BM_MarletStartToMainScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
