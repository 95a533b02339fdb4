// An emulator's start timed to its settled main screen: the process started on a private X
// screen with the firmware's trace (emulator/common/firmwaretrace.h), the questions and
// warnings of the boot answered as a user answers them (a key once the form is shown; a
// warning's status message stays while it is up), up to the first frame of the main screen at rest (no status
// message, no list scrolling, a frame drawn after that) that the window has painted.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QDir>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "../benchgoal.h"
#include "screenshot.h"

struct EmulatorStart {
  QString program;
  QString title;  // the window's
  // The key that answers a form of the boot, by the form's class.
  std::map<QString, const char*> answers;
  QString mainForm = QStringLiteral("FormMainPage");
  // A status message that stays on the main screen while its cause lasts (controls out of
  // their start position): the screen counts as settled under it.
  QString standingStatus{};
  // Called once the settled screen is painted, while the program still runs.
  std::function<void(QProcess&)> atRest{};
  // How long the screen must stay at rest after that before atRest is called: a form that the
  // main screen's first checks open (controls out of position) comes a tick after the screen
  // painted, is answered, and the screen settles again. The settled time stays when it was
  // painted.
  int holdMs = 0;
};

// The CPU time the process has taken so far, all its threads, user and system, in seconds;
// negative when it cannot be read.
inline double processCpuSeconds(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  // The fields after the command's closing parenthesis start at the state (field 3); the
  // user and system times are fields 14 and 15, in clock ticks.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The share of one core the running process takes over `ms` of wall time (it is left running).
inline double coreShareOver(QProcess& process, int ms) {
  const double before = processCpuSeconds(process.processId());
  QElapsedTimer wall;
  wall.start();
  // The program's trace is read (and dropped) meanwhile so that its output never blocks it.
  while (wall.elapsed() < ms && process.state() == QProcess::Running) {
    process.waitForReadyRead(int(std::max<qint64>(1, ms - wall.elapsed())));
    process.readAllStandardOutput();
  }
  const double after = processCpuSeconds(process.processId());
  if (before < 0 || after < 0) return -1;
  return (after - before) / (double(wall.nsecsElapsed()) / 1e9);
}

// The boot as a user answers it, with the same keys in both generations: F5 (start) to "Start
// transmitter?", ESC out of the New Model form that a start without a model opens, ESC past
// controls out of their start position, F3 ("Ok") past a model whose stored controls differ.
inline std::map<QString, const char*> bootAnswers() {
  return {{"FormStartup", "5"}, {"FormModelType", "Escape"}, {"FormViolated", "Escape"}, {"FormViolatedInputs", "3"}};
}

struct StartTimes {
  double mainScreen = -1;  // seconds to the first trace of the main screen on top
  double settled = -1;     // seconds to its settled frame painted; negative when it never came
  QStringList answered;    // the forms answered, in order
  QString lastForm;        // on top when the wait ended
};

// The emulator's trace, read line by line from the running program.
class EmulatorTrace {
public:
  explicit EmulatorTrace(QProcess& process) : process_(process) {}

  // Reads what has come, waiting up to `ms` for more; false once the program has ended.
  bool read(int ms) {
    if (process_.bytesAvailable() == 0 && process_.state() == QProcess::Running) process_.waitForReadyRead(ms);
    buffer_ += process_.readAllStandardOutput();
    for (qsizetype end; (end = buffer_.indexOf('\n')) >= 0; buffer_.remove(0, end + 1)) {
      const QByteArray line = buffer_.left(end);
      if (show_ && !line.startsWith("drawn ") && !line.startsWith("shown ") && !line.startsWith("clock "))
        std::fprintf(stderr, "trace: %s\n", line.constData());
      if (line.startsWith("form ")) form = QString::fromUtf8(line.mid(5)).section(' ', 1, 1);
      else if (line.startsWith("status ")) status = QString::fromUtf8(line.mid(7));
      else if (line.startsWith("visible ")) visible = line.endsWith('1');
      else if (line.startsWith("animating ")) animating = line.endsWith('1');
      else if (line.startsWith("drawn ")) drawn = line.mid(6).toLongLong();
      else if (line.startsWith("shown ")) shown = line.mid(6).toLongLong();
    }
    return process_.state() != QProcess::NotRunning;
  }
  bool atRest(const QString& standing) const {
    return visible && !animating && (status == QLatin1String("-") || (!standing.isEmpty() && status == standing));
  }

  QString form;  // class of the form on top
  QString status;
  bool visible = false;
  bool animating = false;
  qint64 drawn = -1;
  qint64 shown = -1;

private:
  QProcess& process_;
  QByteArray buffer_;
  const bool show_ = qEnvironmentVariableIsSet("KORVAN_BENCH_SHOW_TRACE");  // for a run that fails
};

// Starts the emulator on `display` with XDG_CONFIG_HOME at `home` and times it as above, for
// at most `ms`. The process is ended before this returns.
inline StartTimes timeSettledStart(const EmulatorStart& emulator, const QString& display, const QString& home,
                                   int ms) {
  StartTimes times;
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  env.insert("XDG_CONFIG_HOME", home);
  env.insert("HOME", home);
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  env.insert("KORVAN_EMULATOR_TRACE", "1");
  // The firmware's debug lines are not the benchmark's figures (the trace is on standard output).
  env.insert("QT_LOGGING_RULES", "default.debug=false");
  QDir(home).mkdir("runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  env.insert("XDG_RUNTIME_DIR", home + "/runtime");
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setWorkingDirectory(home);
  EmulatorTrace trace(process);
  QString window;
  QString answering;  // the form a key was sent to, until another form is on top
  QElapsedTimer answeredAt;
  qint64 restFrom = -1, restFrame = -1;
  double shownAt = -1;  // when the settled frame was on the window
  QElapsedTimer clock;
  clock.start();
  process.start(emulator.program, {});
  process.waitForStarted(30000);
  while (clock.elapsed() < ms && trace.read(50)) {
    const double now = double(clock.nsecsElapsed()) / 1e9;
    if (trace.form != answering) answering.clear();
    const auto answer = emulator.answers.find(trace.form);
    // A key that did not take (the window had no keyboard yet) is given again after 2 s.
    if (answer != emulator.answers.end() && trace.visible && !trace.animating &&
        (answering.isEmpty() || answeredAt.elapsed() > 2000)) {
      if (window.isEmpty())
        window = QString(xtool(display, "xdotool", {"search", "--name", emulator.title})).trimmed().section('\n', 0, 0);
      if (!window.isEmpty()) {
        xtool(display, "xdotool", {"windowfocus", "--sync", window});
        xtool(display, "xdotool", {"key", QString::fromLatin1(answer->second)});
        if (answering.isEmpty()) times.answered << trace.form;
        answering = trace.form;
        answeredAt.start();
      }
      continue;
    }
    if (trace.form != emulator.mainForm || !trace.atRest(emulator.standingStatus)) {
      restFrom = restFrame = -1;
      shownAt = -1;
      continue;
    }
    if (times.mainScreen < 0) times.mainScreen = now;
    // A frame drawn after the screen came to rest, then that frame on the window.
    if (restFrom < 0) restFrom = trace.drawn;
    if (restFrame < 0 && trace.drawn > restFrom) restFrame = trace.drawn;
    if (restFrame >= 0 && trace.shown >= restFrame) {
      if (shownAt < 0) shownAt = now;
      if ((now - shownAt) * 1000 < emulator.holdMs) continue;
      times.settled = shownAt;
      if (emulator.atRest) emulator.atRest(process);
      break;
    }
  }
  times.lastForm = trace.form;
  process.terminate();
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished(5000);
  }
  return times;
}

// One settled start of the emulator an iteration of `state`, on a private X screen, each with a
// fresh home folder that `prepare` fills (false: it could not); `started` takes each start's
// times and gives the iteration's time in seconds. A start that never settled ends the run
// with an error.
inline void settledStarts(benchmark::State& state, const EmulatorStart& emulator,
                          const std::function<bool(const QString& home)>& prepare,
                          const std::function<double(const StartTimes&)>& started) {
  VirtualScreen screen;
  if (!screen.start()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  for (auto _ : state) {
    QTemporaryDir home;
    if (!prepare(home.path())) {
      state.SkipWithError("the card could not be prepared");
      break;
    }
    // A sanitizer build on a loaded machine takes minutes.
    const StartTimes times = timeSettledStart(emulator, screen.display(), home.path(), 300000);
    if (times.settled < 0) {
      static std::string message;  // the library keeps the pointer
      message = ("the screen did not settle; on top: " + times.lastForm).toStdString();
      state.SkipWithError(message.c_str());
      break;
    }
    state.SetIterationTime(started(times));
  }
}

// The share of a core the emulator takes while its settled screen stands still, over 30 s (a
// second in the quick run) from 2 s after it settled, as the counter "core_percent" and the
// goal's line for `screen`; one start.
inline void stillScreenShare(benchmark::State& state, EmulatorStart emulator,
                             const std::function<bool(const QString& home)>& prepare, const std::string& screen) {
  const int ms = std::getenv("KORVAN_BENCH_QUICK") ? 1000 : 30000;
  double share = -1;
  emulator.holdMs = 2000;
  emulator.atRest = [&](QProcess& process) { share = coreShareOver(process, ms); };
  settledStarts(state, emulator, prepare, [&](const StartTimes&) { return ms / 1000.0; });
  if (share >= 0) {
    state.counters["core_percent"] = share * 100;
    char figure[64];
    std::snprintf(figure, sizeof figure, "%.2f %% of a core, CPU over %d s wall", share * 100, ms / 1000);
    benchgoal::print(screen + " still, at most 2 % of a core", figure, "budget 2 % CPU", share * 100 / 2, 1);
  } else if (!state.error_occurred()) state.SkipWithError("the program's CPU time could not be read");
}
