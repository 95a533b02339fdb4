#include "screenshot.h"
#include "xcbfunctions.h"

#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/types.h>
#include <dlfcn.h>

#include <cstdlib>
#include <type_traits>

QPoint locateFrame(const QImage& shot, const std::vector<uint8_t>& frame, int firstRow, int lastRow) {
  if (frame.size() != size_t(kFrameSize * kFrameSize * 3)) return QPoint(-1, -1);
  auto same = [&](int ox, int oy, int x, int y) {
    const uint8_t* p = frame.data() + (y * kFrameSize + x) * 3;
    return shot.pixel(ox + x, oy + y) == qRgb(p[0], p[1], p[2]);
  };
  const int samples = 32;
  for (int oy = 0; oy + kFrameSize <= shot.height(); ++oy)
    for (int ox = 0; ox + kFrameSize <= shot.width(); ++ox) {
      bool hit = true;
      for (int k = 0; k < samples && hit; ++k)
        hit = same(ox, oy, k * 15, firstRow + k * (lastRow - firstRow) / (samples - 1));
      // Uniform areas can fool a few samples: every pixel of the rows must agree.
      for (int y = firstRow; y <= lastRow && hit; ++y)
        for (int x = 0; x < kFrameSize && hit; ++x) hit = same(ox, oy, x, y);
      if (hit) return QPoint(ox, oy);
    }
  return QPoint(-1, -1);
}

bool VirtualScreen::start() {
  // Display numbers from a range other X servers rarely use (a desktop sits at :0, xvfb-run at
  // :99), spread by process so tests started together try different ones first. A number is ours
  // only once its lock file names our server: a server that lost the race for it exits.
  const int kFirst = 500, kCount = 500;
  const int offset = int(QCoreApplication::applicationPid() % kCount);
  for (int i = 0; i < kCount; ++i) {
    const int n = kFirst + (offset + i) % kCount;
    const QString lock = QString("/tmp/.X%1-lock").arg(n);
    if (QFile::exists(lock) || QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n))) continue;
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // -noreset: the server would otherwise reset when its last client (a probe) leaves, and a
    // client connecting during that reset is refused.
    server_.start("Xvfb", {QString(":%1").arg(n), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    if (!server_.waitForStarted(5000)) return false;
    const QString display = QString(":%1").arg(n);
    QElapsedTimer waited;
    waited.start();
    while (server_.state() == QProcess::Running && waited.elapsed() < 20000) {
      QFile f(lock);
      if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().toLongLong() == server_.processId() &&
          QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n))) {
        // A client must reach this very server (the screen size is ours).
        if (xtool(display, "xdotool", {"getdisplaygeometry"}).trimmed() == "1280 1024") {
          display_ = display;
          return true;
        }
      }
      QThread::msleep(50);
    }
    stop();
  }
  return false;
}

bool endBySignal(QProcess& process, int number, int ms) {
  if (process.state() == QProcess::NotRunning) return false;
  ::kill(pid_t(process.processId()), number);
  return process.waitForFinished(ms) && process.exitStatus() == QProcess::NormalExit;
}

QString startOnScreen(VirtualScreen& screen, QProcess& process, const QString& program,
                      const QString& configHome, const QString& title, int ms, const Launch& launch) {
  QString id;
  for (int attempt = 0; attempt < 3 && id.isEmpty(); ++attempt) {
    if (attempt > 0) {
      process.waitForFinished(5000);
      screen.stop();
      fprintf(stderr, "%s ended before its window showed; the X server said: %s\n",
              qPrintable(program), screen.log().constData());
    }
    if (!screen.start()) return {};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", screen.display());
    env.insert("XDG_CONFIG_HOME", configHome);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.insert(launch.environment);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(launch.captureErrors ? QProcess::SeparateChannels
                                                     : QProcess::ForwardedErrorChannel);
    process.setWorkingDirectory(launch.workingFolder);
    process.start(program, launch.arguments);
    if (!process.waitForStarted(10000)) return {};
    QElapsedTimer waited;
    waited.start();
    while (id.isEmpty() && waited.elapsed() < ms && process.state() == QProcess::Running) {
      QThread::msleep(200);
      id = QString(xtool(screen.display(), "xdotool", {"search", "--name", title}).trimmed()).split('\n').first();
    }
    if (id.isEmpty() && process.state() == QProcess::Running) return {};  // running, no window
  }
  return id;
}

QByteArray VirtualScreen::log() {
  log_ += server_.readAll();
  return log_;
}

void VirtualScreen::stop() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished(5000)) {
    server_.kill();
    server_.waitForFinished(2000);
  }
}

QByteArray xtool(const QString& display, const QString& program, const QStringList& args) {
  // A search walks the window tree: a window that goes away during the walk ends xdotool with an
  // X error and no answer. The walk only reads, so it is made again.
  const bool search = program == "xdotool" && !args.isEmpty() && args.first() == "search";
  for (int attempt = 1;; ++attempt) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    // A tool ends within a second on a quiet machine; one that has not after a minute is stuck
    // (what it was to send is lost: the wait on the program's answer then fails).
    if (!p.waitForFinished(60000))
      fprintf(stderr, "%s %s did not end within 60 s on %s\n", qPrintable(program), qPrintable(args.join(' ')),
              qPrintable(display));
    const QByteArray out = p.readAllStandardOutput();
    const QByteArray errors = p.readAllStandardError();
    if (!search || attempt == 20 || !errors.contains("X Error of failed request")) return out;
    fprintf(stderr, "xdotool %s: a window went away during the search; searching again\n", qPrintable(args.join(' ')));
  }
}

ChildRun runOnScreen(const QString& display, const QString& program, const QString& filter,
                     const QString& variable, const QString& value, int timeoutMs) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert(variable, value);
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(program, {"--gtest_filter=" + filter});
  ChildRun run;
  if (!child.waitForFinished(timeoutMs)) {
    child.kill();
    child.waitForFinished();
    run.output = child.readAll() + "\n(timed out)";
    return run;
  }
  run.output = child.readAll();
  run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
  return run;
}

QString runMainPathChild(const QString& program, const QString& filter, const QString& variable,
                         const QStringList& pictures) {
  VirtualScreen screen;
  if (!screen.start()) return "no X screen";
  QTemporaryDir out;
  const ChildRun child = runOnScreen(screen.display(), program, filter, variable, out.path());
  QStringList missing;
  for (const QString& name : pictures) {
    const QImage shot(out.filePath(name));
    if (shot.isNull()) missing << name;
    else if (!qEnvironmentVariableIsEmpty("KORVAN_KEEP_SHOTS"))
      shot.save(qEnvironmentVariable("KORVAN_KEEP_SHOTS") + '/' + name);
  }
  if (child.exitCode != 0 || !child.output.contains("[  PASSED  ] 1 test"))
    return "the child failed:\n" + QString::fromLocal8Bit(child.output);
  return missing.isEmpty() ? QString() : "no picture " + missing.join(", ");
}

namespace {

// The root window of the display, or the area of it, read straight from the X server (no
// helper program to start: a loaded machine takes seconds for that); null when the server is
// not reached, its screen is not one of 32 bits a pixel or the area is not all on it.
QImage readRoot(const QString& display, const QRect& area = QRect()) {
  const XcbFunctions& x = xcbFunctions();
  if (!x.complete) return {};
  xcb_connection_t* c = x.connect(display.toLocal8Bit().constData(), nullptr);
  QImage image;
  if (!x.hasError(c)) {
    const xcb_screen_t* screen = x.roots(x.setup(c)).data;
    const QRect whole(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    const QRect part = area.isNull() ? whole : area;
    if (whole.contains(part)) {
      const int width = part.width(), height = part.height();
      xcb_get_image_reply_t* reply =
          x.reply(c, x.getImage(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(part.x()), int16_t(part.y()),
                                uint16_t(width), uint16_t(height), ~0u),
                  nullptr);
      if (reply && reply->depth == 24 && x.length(reply) == width * height * 4) {
        // Blue, green, red and a pad byte a pixel: the memory of a 32-bit RGB image.
        image = QImage(x.data(reply), width, height, width * 4, QImage::Format_RGB32).copy();
      }
      free(reply);
    }
  }
  x.disconnect(c);
  return image;
}

}  // namespace

const XcbFunctions& xcbFunctions() {
  static const XcbFunctions functions = [] {
    XcbFunctions f;
    void* lib = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return f;
    bool all = true;
    auto load = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      all = all && fn;
    };
    load(f.connect, "xcb_connect");
    load(f.hasError, "xcb_connection_has_error");
    load(f.setup, "xcb_get_setup");
    load(f.roots, "xcb_setup_roots_iterator");
    load(f.getImage, "xcb_get_image");
    load(f.reply, "xcb_get_image_reply");
    load(f.data, "xcb_get_image_data");
    load(f.length, "xcb_get_image_data_length");
    load(f.changeAttributes, "xcb_change_window_attributes");
    load(f.flush, "xcb_flush");
    load(f.fd, "xcb_get_file_descriptor");
    load(f.pollEvent, "xcb_poll_for_event");
    load(f.getProperty, "xcb_get_property");
    load(f.propertyReply, "xcb_get_property_reply");
    load(f.propertyValue, "xcb_get_property_value");
    load(f.propertyLength, "xcb_get_property_value_length");
    load(f.disconnect, "xcb_disconnect");
    f.complete = all;
    return f;
  }();
  return functions;
}

namespace {

// Xlib and XTest as xdotool uses them, loaded once; null members when missing.
struct XTestFunctions {
  void* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(void*) = nullptr;
  unsigned long (*stringToKeysym)(const char*) = nullptr;
  unsigned char (*keysymToKeycode)(void*, unsigned long) = nullptr;
  int (*sync)(void*, int) = nullptr;
  int (*fakeKey)(void*, unsigned, int, unsigned long) = nullptr;
  bool complete = false;
};

const XTestFunctions& xtestFunctions() {
  static const XTestFunctions functions = [] {
    XTestFunctions f;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11 || !xtst) return f;
    bool all = true;
    auto load = [&](void* lib, auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      all = all && fn;
    };
    load(x11, f.openDisplay, "XOpenDisplay");
    load(x11, f.closeDisplay, "XCloseDisplay");
    load(x11, f.stringToKeysym, "XStringToKeysym");
    load(x11, f.keysymToKeycode, "XKeysymToKeycode");
    load(x11, f.sync, "XSync");
    load(xtst, f.fakeKey, "XTestFakeKeyEvent");
    f.complete = all;
    return f;
  }();
  return functions;
}

}  // namespace

bool tapKeyAtOnce(const QString& display, const char* name) {
  const XTestFunctions& x = xtestFunctions();
  if (!x.complete) return false;
  const unsigned long keysym = x.stringToKeysym(name);
  if (keysym == 0) return false;
  void* d = x.openDisplay(display.toLocal8Bit().constData());
  if (!d) return false;
  const unsigned code = x.keysymToKeycode(d, keysym);
  // Xlib keeps both requests until the sync writes them together (none without XTest).
  const bool sent = code != 0 && x.fakeKey(d, code, 1, 0) && x.fakeKey(d, code, 0, 0);
  x.sync(d, 0);
  x.closeDisplay(d);
  return sent;
}

QImage grabScreen(const QString& display, const QString& file) {
  QImage shot = readRoot(display);
  if (!shot.isNull()) {
    shot.save(file);
    return shot;
  }
  xtool(display, "import", {"-window", "root", file});
  shot = QImage(file);
  return shot.isNull() ? shot : shot.convertToFormat(QImage::Format_RGB32);
}

QImage grabScreen(const QString& display) {
  const QImage shot = readRoot(display);
  if (!shot.isNull()) return shot;
  // No X connection of our own: the helper program writes a file.
  const QTemporaryDir dir;
  return dir.isValid() ? grabScreen(display, dir.filePath("root.png")) : QImage();
}

QImage grabScreen(const QString& display, const QRect& area) {
  const QImage part = readRoot(display, area);
  if (!part.isNull()) return part;
  const QImage screen = grabScreen(display);
  return screen.isNull() ? screen : screen.copy(area);
}
