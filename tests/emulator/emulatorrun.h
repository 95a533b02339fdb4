// One run of an emulator (corvina-sim, or marlet-sim where its tests use it) in its real window
// on a private X screen, driven with xdotool.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <signal.h>

#include "screenshot.h"

#ifndef KORVAN_SHIPPED_CALIB
#define KORVAN_SHIPPED_CALIB nullptr
#endif

// Which emulator runs: its program, window title, data folder (under "Korvan-Studio") and LCD.
struct EmulatorProgram {
  QString program;
  QString title;
  QString folder;
  int lcdWidth;
  int lcdHeight;
};

#ifdef CORVINA_SIM
inline EmulatorProgram corvinaSim() {
  return {CORVINA_SIM, "Korvan Corvina Emulator", "Emulator", 480, 480};
}
#endif
#ifdef MARLET_SIM
inline EmulatorProgram marletSim() {
  return {MARLET_SIM, "Korvan Marlet Emulator", "Marlet-Emulator", 320, 240};
}
#endif

// One run of an emulator on a private X screen with a settings file of our own.
class Emulator {
public:
#ifdef CORVINA_SIM
  Emulator() : Emulator(corvinaSim()) {}
#endif
  explicit Emulator(EmulatorProgram program) : program_(std::move(program)) {}

  // Writes the settings (and with `calibration` the shipped "./Calib.jsn": a folder that is
  // not seeded has none, and the boot then opens the calibration first; null: no file) and
  // starts the program, waiting for its window only.
  bool launch(const QByteArray& settings, const char* calibration = KORVAN_SHIPPED_CALIB) {
    data_ = home_.path() + "/Korvan-Studio/" + program_.folder;
    QDir().mkpath(data_);
    QFile config(data_ + "/Config.jsn");
    if (!config.open(QIODevice::WriteOnly)) return false;
    config.write(settings);
    config.close();
    if (seed_) seed_(data_);
    if (calibration && !QFile::copy(calibration, data_ + "/Calib.jsn")) return false;

    window_ = startOnScreen(screen_, process_, program_.program, home_.path(), program_.title, 90000);
    if (window_.isEmpty()) return false;
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    return true;
  }
  // launch, then the start-up question answered. Without `answerStartup` the question is left
  // to the caller.
  bool start(const QByteArray& settings, const char* calibration = KORVAN_SHIPPED_CALIB,
             bool answerStartup = true) {
    if (!launch(settings, calibration)) return false;
    QThread::msleep(1500);
    if (!answerStartup) return true;
    // Yes to the start-up question, then the boot's status message passes.
    key("5");
    QThread::msleep(4500);
    return true;
  }
  ~Emulator() { stopProgram(); }
  // A key held as long as a finger would hold it, and a pause for the firmware to react.
  void key(const char* name) {
    xtool(screen_.display(), "xdotool", {"keydown", name});
    QThread::msleep(200);
    xtool(screen_.display(), "xdotool", {"keyup", name});
    QThread::msleep(250);
  }
  // Called with the data folder before the program starts (files the boot should find).
  void setSeed(std::function<void(const QString& data)> seed) { seed_ = std::move(seed); }
  // What the program wrote to its standard output so far.
  QByteArray output() {
    // No event loop runs here: the pipe is read when asked.
    while (process_.waitForReadyRead(50)) output_ += process_.readAllStandardOutput();
    output_ += process_.readAllStandardOutput();
    return output_;
  }
  // A left click at a point of the screen (the window sits at the screen's origin).
  void clickAt(int x, int y) {
    xtool(screen_.display(), "xdotool",
          {"mousemove", "--sync", QString::number(x), QString::number(y), "click", "1"});
    QThread::msleep(300);
  }
  // Sends the signal to the program and waits up to `ms` for it to end; true when it ended by
  // itself.
  bool endBySignal(int number, int ms) { return ::endBySignal(process_, number, ms); }
  // Looks every 100 ms, up to `ms`, whether `check` holds.
  static bool waitUntil(const std::function<bool()>& check, int ms) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      if (check()) return true;
      if (waited.elapsed() > ms) return false;
      QThread::msleep(100);
    }
  }
  // A key pressed and released, once the program has it, held as long as a finger holds it
  // (and the firmware's tick sees it on a loaded machine); nothing waits after it.
  void tap(const char* name) {
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    xtool(screen_.display(), "xdotool", {"keydown", name});
    QThread::msleep(200);
    xtool(screen_.display(), "xdotool", {"keyup", name});
  }
  // The LCD as the window's "Save screenshot..." action saves it (the firmware's published
  // frame at one pixel a pixel); null when no picture came.
  QImage saveLcd() {
    const QString file = home_.path() + "/lcd.png";
    QFile::remove(file);
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    xtool(screen_.display(), "xdotool", {"key", "ctrl+s"});
    QString dialog;
    waitUntil([&] {
      dialog = QString(xtool(screen_.display(), "xdotool",
                             {"search", "--onlyvisible", "--name", "Save screenshot"}))
                   .trimmed().split('\n').first();
      return !dialog.isEmpty();
    }, 30000);
    if (dialog.isEmpty()) return {};
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", dialog});
    xtool(screen_.display(), "xdotool", {"type", "--delay", "20", file});
    xtool(screen_.display(), "xdotool", {"key", "Return"});
    QImage image;
    waitUntil([&] { return !(image = QImage(file)).isNull(); }, 30000);
    return image;
  }
  // Grabs the screen until `part` stands somewhere in it pixel for pixel, up to `ms`; where it
  // stands, or (-1, -1). The last grab is kept as the shot `name`.
  QPoint waitForPicture(const QImage& part, int ms, const char* name) {
    QPoint at(-1, -1);
    waitUntil([&] {
      const QImage screen = grabScreen(screen_.display(), home_.path() + "/" + name + ".png");
      at = screen.isNull() ? QPoint(-1, -1) : locatePicture(screen, part);
      return at != QPoint(-1, -1);
    }, ms);
    keepShot(name);
    return at;
  }
  // Top-left corner of `part` where every pixel of it stands in `shot`; (-1, -1) when nowhere.
  static QPoint locatePicture(const QImage& shot, const QImage& part) {
    const QImage s = shot.convertToFormat(QImage::Format_RGB32);
    const QImage p = part.convertToFormat(QImage::Format_RGB32);
    for (int oy = 0; oy + p.height() <= s.height(); ++oy)
      for (int ox = 0; ox + p.width() <= s.width(); ++ox) {
        bool hit = true;
        for (int y = 0; y < p.height() && hit; ++y) {
          const QRgb* a = reinterpret_cast<const QRgb*>(s.constScanLine(oy + y)) + ox;
          const QRgb* b = reinterpret_cast<const QRgb*>(p.constScanLine(y));
          for (int x = 0; x < p.width() && hit; ++x) hit = a[x] == b[x];
        }
        if (hit) return QPoint(ox, oy);
      }
    return QPoint(-1, -1);
  }
  // Where the LCD view stands on the screen: the window's own save of the LCD found in a grab
  // of the screen (the status bar's clock may tick in between: the rows below it are looked
  // for), tried again while the firmware still changes its frame; a null rectangle when it
  // never stood still long enough, up to `ms`.
  QRect locateLcd(int ms, int statusBar) {
    QRect lcd;
    waitUntil([&] {
      const QImage saved = saveLcd();
      if (saved.size() != QSize(program_.lcdWidth, program_.lcdHeight)) return false;
      const QImage screen = grabScreen(screen_.display(), home_.path() + "/locate.png");
      const QPoint at = locatePicture(
          screen, saved.copy(0, statusBar, saved.width(), saved.height() - statusBar));
      if (at == QPoint(-1, -1)) return false;
      lcd = QRect(at - QPoint(0, statusBar), saved.size());
      return true;
    }, ms);
    return lcd;
  }
  // The area of the screen as it stands now.
  QImage grabArea(const QRect& area, const char* name) {
    const QImage screen = grabScreen(screen_.display(), home_.path() + "/" + name + ".png");
    keepShot(name);
    return screen.isNull() ? QImage() : screen.copy(area).convertToFormat(QImage::Format_RGB32);
  }
  // Waits, up to `ms`, until the area differs from `before`; the area one grab later (with
  // `settled`, once it stays the same over two grabs: a screen without a clock), or a null
  // image.
  QImage waitForChange(const QImage& before, const QRect& area, int ms, const char* name,
                       bool settled = false) {
    QImage last;
    QImage result;
    waitUntil([&] {
      const QImage now = grabArea(area, name);
      if (now.isNull() || (last.isNull() && now == before)) return false;
      if (!last.isNull() && (!settled || now == last)) {
        result = now;
        return true;
      }
      last = now;
      return false;
    }, ms);
    return result;
  }
  const EmulatorProgram& program() const { return program_; }
  QString config() const { return data_ + "/Config.jsn"; }
  const QString& data() const { return data_; }
  QString display() const { return screen_.display(); }
  QString home() const { return home_.path(); }
  QString shot(const char* name) {
    const QString file = home_.path() + "/" + name + ".png";
    grabScreen(screen_.display(), file);
    keepShot(name);
    return file;
  }
  // The shot `name` copied for a look, when asked for.
  void keepShot(const char* name) {
    const QString file = home_.path() + "/" + name + ".png";
    const QByteArray keep = qgetenv("KORVAN_KEEP_SHOTS");
    if (!keep.isEmpty()) {
      QFile::remove(QString(keep) + "/" + name + ".png");
      QFile::copy(file, QString(keep) + "/" + name + ".png");
    }
  }

private:
  void stopProgram() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(15000)) process_.kill();
    process_.waitForFinished(5000);
  }

  EmulatorProgram program_;
  QString window_;
  VirtualScreen screen_;
  QTemporaryDir home_;
  QString data_;
  QProcess process_;
  std::function<void(const QString&)> seed_;
  QByteArray output_;
};
