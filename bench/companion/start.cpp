// KorvanStudio's start: the time from starting the process to its main window mapped on a
// private Xvfb screen, with a fresh home each run (the first start, with the default layout),
// beside corvina-sim started the same way as the anchor. The map is read from the X server's
// own events (no polling), so the figures are exact to the scheduler.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../benchsize.h"
#include "screenshot.h"
#include "xcbfunctions.h"

namespace {

// Watches the top-level windows that are mapped on a display, from before the program starts.
class MapWatch {
public:
  explicit MapWatch(const QString& display) {
    const XcbFunctions& x = xcbFunctions();
    if (!x.complete) return;
    c_ = x.connect(display.toLocal8Bit().constData(), nullptr);
    if (x.hasError(c_)) return;
    root_ = x.roots(x.setup(c_)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    x.changeAttributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    x.flush(c_);
    ok_ = true;
  }
  ~MapWatch() {
    if (c_) xcbFunctions().disconnect(c_);
  }
  bool ok() const { return ok_; }

  // Waits until a window titled exactly `title` is mapped, for at most `ms` or until `running`
  // turns false; true when it was.
  template <class Running>
  bool waitForMap(const QByteArray& title, int ms, Running running) {
    const XcbFunctions& x = xcbFunctions();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms && running()) {
      while (xcb_generic_event_t* event = x.pollEvent(c_)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        free(event);
        if (mapped && titleOf(window) == title) return true;
      }
      if (x.hasError(c_)) return false;
      pollfd p{x.fd(c_), POLLIN, 0};
      poll(&p, 1, 50);
    }
    return false;
  }

private:
  QByteArray titleOf(xcb_window_t window) {
    const XcbFunctions& x = xcbFunctions();
    xcb_get_property_reply_t* reply = x.propertyReply(
        c_, x.getProperty(c_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    QByteArray title;
    if (reply) title = QByteArray(static_cast<const char*>(x.propertyValue(reply)), x.propertyLength(reply));
    free(reply);
    return title;
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  bool ok_ = false;
};

struct Program {
  const char* path;
  QByteArray title;
};

// Seconds from the process start to its window mapped, with a home of its own that nothing has
// used; negative when the window did not show. A program that ends before its window shows
// (its X screen went away under it on a busy machine) is started again on a new screen.
double timeToWindow(const Program& program) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    VirtualScreen screen;
    if (!screen.start()) continue;
    MapWatch watch(screen.display());
    if (!watch.ok()) continue;
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", screen.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home.path());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(QString::fromLocal8Bit(program.path), {});
    // A sanitizer build on a loaded machine takes minutes.
    const bool shown = process.waitForStarted(30000) &&
                       watch.waitForMap(program.title, 300000, [&] { return process.state() == QProcess::Running; });
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    process.terminate();
    if (!process.waitForFinished(20000)) {
      process.kill();
      process.waitForFinished(5000);
    }
    if (shown) return seconds;
  }
  return -1;
}

// Each iteration starts corvina-sim and then KorvanStudio; the iteration's time is
// KorvanStudio's, the anchor and the ratio are counters (medians over the iterations).
void BM_StartToMainWindow(benchmark::State& state) {
  const Program studio{KORVAN_STUDIO_PROGRAM, "Korvan Studio"};
  const Program anchor{CORVINA_SIM, "Korvan Corvina Emulator"};
  std::vector<double> studioTimes, anchorTimes;
  for (auto _ : state) {
    const double a = timeToWindow(anchor);
    const double s = timeToWindow(studio);
    if (a < 0 || s < 0) {
      state.SkipWithError(a < 0 ? "corvina-sim showed no window" : "KorvanStudio showed no main window");
      return;
    }
    state.SetIterationTime(s);
    anchorTimes.push_back(a);
    studioTimes.push_back(s);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double s = median(studioTimes), a = median(anchorTimes);
  state.counters["studio_s"] = s;
  state.counters["corvina_sim_s"] = a;
  state.counters["ratio"] = a > 0 ? s / a : 0;
  state.counters["load_avg"] = [] {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0.0;
  }();
}
// One start of each in the quick run: a start under the sanitizers takes tens of seconds.
BENCHMARK(BM_StartToMainWindow)
    ->UseManualTime()
    ->Iterations(benchSize(5, 1))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
