// KorvanStudio's start: the time from starting the process to the first painted frame of its
// main window on a private Xvfb screen, with a fresh home each run (the first start, with the
// default layout), beside corvina-sim's first start to its settled main screen as the anchor.
// The paint is the program's own trace line (KORVAN_STUDIO_TRACE); the map, read from the X
// server's own events, is given beside it. A second start in each iteration finds the settings
// and the default workspace a previous run left.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../benchsize.h"
#include "../emulator/settledstart.h"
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

  // Whether a window titled exactly `title` has been mapped since the last look (the X
  // server's events read without waiting).
  bool mappedNow(const QByteArray& title) {
    const XcbFunctions& x = xcbFunctions();
    bool seen = false;
    while (xcb_generic_event_t* event = x.pollEvent(c_)) {
      const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
      const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
      free(event);
      seen = seen || (mapped && titleOf(window) == title);
    }
    return seen;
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

// Seconds from the process start to KorvanStudio's main window mapped and to its first paint
// (the "painted" line of KORVAN_STUDIO_TRACE, written once the paint is done), with a home of its
// own that nothing has used, or (stored) where a previous run left its settings and the default
// workspace; negative when they did not come. A program that ends before its
// window shows (its X screen went away under it on a busy machine) is started again on a new
// screen.
struct StudioTimes {
  double mapped = -1;
  double painted = -1;
};

// The settings and the workspace (the default one) a previous run leaves in its data folder.
bool storeWorkspace(const QString& dataHome) {
  const QString folder = dataHome + "/KorvanStudio";
  QFile layout(KORVAN_DEFAULT_LAYOUT);
  QFile settings(folder + "/config.jsn");
  if (!QDir().mkpath(folder) || !layout.open(QIODevice::ReadOnly) || !settings.open(QIODevice::WriteOnly)) return false;
  const QByteArray workspace = layout.readAll();
  QFile stored(folder + "/layout.jsn");
  return settings.write("{\"Version\":\"1.2.3\",\"AutoUpdate\":0}") > 0 && stored.open(QIODevice::WriteOnly) &&
         stored.write(workspace) == workspace.size();
}

StudioTimes timeStudio(bool stored) {
  const QByteArray title = "Korvan Studio";
  for (int attempt = 0; attempt < 3; ++attempt) {
    VirtualScreen screen;
    if (!screen.start()) continue;
    MapWatch watch(screen.display());
    if (!watch.ok()) continue;
    QTemporaryDir home;
    if (stored && !storeWorkspace(home.filePath("data"))) continue;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", screen.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.insert("KORVAN_STUDIO_TRACE", "1");
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home.path());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    StudioTimes times;
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    process.start(QString::fromLocal8Bit(KORVAN_STUDIO_PROGRAM), {});
    // A sanitizer build on a loaded machine takes minutes.
    if (process.waitForStarted(30000)) {
      while (times.painted < 0 && clock.elapsed() < 300000 && process.state() == QProcess::Running) {
        if (times.mapped < 0 && watch.mappedNow(title)) times.mapped = double(clock.nsecsElapsed()) / 1e9;
        if (process.waitForReadyRead(5)) {
          output += process.readAllStandardOutput();
          if (output.contains("painted\n")) times.painted = double(clock.nsecsElapsed()) / 1e9;
        }
      }
      // A map that came in the last few milliseconds before the paint.
      if (times.mapped < 0 && times.painted >= 0 && watch.mappedNow(title)) times.mapped = times.painted;
    }
    process.terminate();
    if (!process.waitForFinished(20000)) {
      process.kill();
      process.waitForFinished(5000);
    }
    if (times.painted >= 0) return times;
  }
  return {};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Each iteration starts corvina-sim and then KorvanStudio; the iteration's time is
// KorvanStudio's to its first painted frame, its map, the anchor and the ratio are counters
// (medians over the iterations). The anchor is corvina-sim's first start on an empty card to
// its settled main screen, its boot answered as a user answers it (bench/emulator/settledstart.h).
void BM_StartToMainWindow(benchmark::State& state) {
  const EmulatorStart corvina{CORVINA_SIM, "Korvan Corvina Emulator", bootAnswers()};
  std::vector<double> painted, mapped, storedPainted, anchor;
  for (auto _ : state) {
    double a = -1;
    {
      VirtualScreen screen;
      QTemporaryDir home;
      if (screen.start()) a = timeSettledStart(corvina, screen.display(), home.path(), 300000).settled;
    }
    const StudioTimes s = timeStudio(false);
    const StudioTimes t = timeStudio(true);
    if (a < 0 || s.painted < 0 || t.painted < 0) {
      state.SkipWithError(a < 0 ? "corvina-sim's main screen did not settle" : "KorvanStudio painted no main window");
      return;
    }
    state.SetIterationTime(s.painted);
    anchor.push_back(a);
    painted.push_back(s.painted);
    mapped.push_back(s.mapped);
    storedPainted.push_back(t.painted);
  }
  const double s = median(painted), a = median(anchor);
  state.counters["studio_painted_s"] = s;
  state.counters["studio_mapped_s"] = median(mapped);
  state.counters["studio_stored_painted_s"] = median(storedPainted);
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
