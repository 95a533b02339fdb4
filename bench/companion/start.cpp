// KorvanStudio's start: the time from starting the process to the first painted frame of its
// main window on a private Xvfb screen, with a fresh home each run (the first start, with the
// default layout), beside corvina-sim's first start to its settled main screen as the anchor.
// The paint is the program's own trace line (KORVAN_STUDIO_TRACE); the map, read from the X
// server's own events, is given beside it. A second start in each iteration finds the settings
// and the default workspace a previous run left. The whole window (graph, dial, values drawn:
// the trace's "whole" line) is timed too, and the memory the first start holds at rest
// afterwards beside Qt Designer's, started in turn on a screen of its own.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../benchgoal.h"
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

  // Whether a window titled exactly `title` (or holding it, when `part`) has been mapped since
  // the last look (the X server's events read without waiting).
  bool mappedNow(const QByteArray& title, bool part = false) {
    const XcbFunctions& x = xcbFunctions();
    bool seen = false;
    while (xcb_generic_event_t* event = x.pollEvent(c_)) {
      const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
      const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
      free(event);
      seen = seen || (mapped && (part ? titleOf(window).contains(title) : titleOf(window) == title));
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
  double whole = -1;  // the graph and the gauges drawn too
  double rssMb = -1;  // at rest after the whole window
  double pssMb = -1;
};

// The process's resident and proportional set sizes in MB (smaps_rollup); negative when gone.
std::pair<double, double> memoryOf(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return {-1, -1};
  double rss = -1, pss = -1;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() < 2) continue;
    if (f[0] == "Rss:") rss = f[1].toDouble() / 1024;
    if (f[0] == "Pss:") pss = f[1].toDouble() / 1024;
  }
  return {rss, pss};
}

// The memory of a running program once it rests: sampled every quarter second (its output read
// meanwhile) until two samples a second apart differ by less than 1 MB, at most 20 s.
std::pair<double, double> memoryAtRest(QProcess& process) {
  QElapsedTimer clock;
  clock.start();
  std::pair<double, double> last = memoryOf(process.processId());
  QElapsedTimer since;
  since.start();
  while (clock.elapsed() < 20000 && process.state() == QProcess::Running) {
    process.waitForReadyRead(250);
    process.readAllStandardOutput();
    if (since.elapsed() < 1000) continue;
    const std::pair<double, double> now = memoryOf(process.processId());
    const bool still = std::fabs(now.first - last.first) < 1.0;
    last = now;
    since.restart();
    if (still) break;
  }
  return last;
}

// A program's environment on `display` with a home of its own under `home`.
QProcessEnvironment freshHome(const QString& display, const QTemporaryDir& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  env.insert("XDG_CACHE_HOME", home.filePath("cache"));
  // The programs' debug lines are not the benchmark's figures.
  env.insert("QT_LOGGING_RULES", "default.debug=false");
  QDir(home.path()).mkdir("runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
  return env;
}

// Qt Designer's memory at rest after its first start on a screen of its own with a fresh home
// (its window mapped, the new-form dialog it opens on top); negative without it.
std::pair<double, double> designerAtRest() {
  if (!QFile::exists(QStringLiteral(KORVAN_DESIGNER))) return {-1, -1};
  VirtualScreen screen;
  if (!screen.start()) return {-1, -1};
  MapWatch watch(screen.display());
  QTemporaryDir home;
  QProcess process;
  process.setProcessEnvironment(freshHome(screen.display(), home));
  process.setWorkingDirectory(home.path());
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral(KORVAN_DESIGNER), {});
  std::pair<double, double> memory{-1, -1};
  if (process.waitForStarted(30000) && watch.ok()) {
    QElapsedTimer clock;
    clock.start();
    bool mapped = false;
    while (!mapped && clock.elapsed() < 120000 && process.state() == QProcess::Running) {
      process.waitForReadyRead(20);
      process.readAll();
      mapped = watch.mappedNow("Designer", true);
    }
    if (mapped) memory = memoryAtRest(process);
  }
  process.terminate();
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished(5000);
  }
  return memory;
}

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
    QProcessEnvironment env = freshHome(screen.display(), home);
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
      while (times.whole < 0 && clock.elapsed() < 300000 && process.state() == QProcess::Running) {
        if (times.mapped < 0 && watch.mappedNow(title)) times.mapped = double(clock.nsecsElapsed()) / 1e9;
        if (process.waitForReadyRead(5)) {
          output += process.readAllStandardOutput();
          const double now = double(clock.nsecsElapsed()) / 1e9;
          if (times.painted < 0 && output.contains("painted\n")) times.painted = now;
          if (output.contains("whole\n")) times.whole = now;
        }
        // A map that came in the last few milliseconds before the paint.
        if (times.mapped < 0 && times.painted >= 0 && watch.mappedNow(title)) times.mapped = times.painted;
      }
      if (times.whole >= 0) std::tie(times.rssMb, times.pssMb) = memoryAtRest(process);
    }
    process.terminate();
    if (!process.waitForFinished(20000)) {
      process.kill();
      process.waitForFinished(5000);
    }
    if (times.whole >= 0) return times;
  }
  return {};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Each iteration starts corvina-sim, then KorvanStudio (fresh and stored), then Qt Designer; the
// iteration's time is KorvanStudio's to its first painted frame; its map, the whole window, the
// memory at rest, the anchors and the ratios are counters (medians over the iterations). The
// time's anchor is corvina-sim's first start on an empty card to its settled main screen, its
// boot answered as a user answers it (bench/emulator/settledstart.h); the memory's is Qt
// Designer's at rest.
void BM_StartToMainWindow(benchmark::State& state) {
  const EmulatorStart corvina{CORVINA_SIM, "Korvan Corvina Emulator", bootAnswers()};
  std::vector<double> painted, mapped, storedPainted, anchor, whole, storedWhole, rss, pss, designerRss, designerPss;
  for (auto _ : state) {
    double a = -1;
    {
      VirtualScreen screen;
      QTemporaryDir home;
      if (screen.start()) a = timeSettledStart(corvina, screen.display(), home.path(), 300000).settled;
    }
    const StudioTimes s = timeStudio(false);
    const StudioTimes t = timeStudio(true);
    const std::pair<double, double> designer = designerAtRest();
    if (a < 0 || s.painted < 0 || t.painted < 0) {
      state.SkipWithError(a < 0 ? "corvina-sim's main screen did not settle" : "KorvanStudio painted no main window");
      return;
    }
    state.SetIterationTime(s.painted);
    anchor.push_back(a);
    painted.push_back(s.painted);
    mapped.push_back(s.mapped);
    storedPainted.push_back(t.painted);
    whole.push_back(s.whole);
    storedWhole.push_back(t.whole);
    rss.push_back(s.rssMb);
    pss.push_back(s.pssMb);
    designerRss.push_back(designer.first);
    designerPss.push_back(designer.second);
  }
  const double s = median(painted), a = median(anchor), w = median(whole);
  const double r = median(rss), p = median(pss), dr = median(designerRss), dp = median(designerPss);
  state.counters["studio_painted_s"] = s;
  state.counters["studio_mapped_s"] = median(mapped);
  state.counters["studio_stored_painted_s"] = median(storedPainted);
  state.counters["corvina_sim_s"] = a;
  state.counters["ratio"] = a > 0 ? s / a : 0;
  state.counters["studio_whole_s"] = w;
  state.counters["studio_stored_whole_s"] = median(storedWhole);
  state.counters["whole_ratio"] = a > 0 ? w / a : 0;
  state.counters["studio_rss_mb"] = r;
  state.counters["studio_pss_mb"] = p;
  state.counters["designer_rss_mb"] = dr;
  state.counters["designer_pss_mb"] = dp;
  state.counters["rss_ratio"] = dr > 0 ? r / dr : 0;
  state.counters["pss_ratio"] = dp > 0 ? p / dp : 0;
  benchgoal::print("KorvanStudio's start to a painted window at most 1.2 times corvina-sim's settled start",
                   benchgoal::seconds(s, "wall") + ", median", "corvina-sim " + benchgoal::seconds(a, "wall"),
                   a > 0 ? s / a : 0, 1.2);
  benchgoal::print("KorvanStudio's whole window within 1.6 times corvina-sim's settled start",
                   benchgoal::seconds(w, "wall") + ", median", "corvina-sim " + benchgoal::seconds(a, "wall"),
                   a > 0 ? w / a : 0, 1.6);
  char rssText[64], designerText[64];
  std::snprintf(rssText, sizeof rssText, "%.1f MB RSS at rest", r);
  std::snprintf(designerText, sizeof designerText, "Qt Designer %.1f MB RSS", dr);
  benchgoal::print("KorvanStudio's memory at rest at most 1.3 times Qt Designer's", rssText, designerText,
                   dr > 0 ? r / dr : 0, 1.3);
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
