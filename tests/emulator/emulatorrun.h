// One run of corvina-sim in its real window on a private X screen, driven with xdotool.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <signal.h>

#include "screenshot.h"

// One run of corvina-sim on a private X screen with a settings file of our own.
class Emulator {
public:
  // With `calibration` the shipped "./Calib.jsn" is put beside the settings (a folder that is
  // not seeded has none, and the boot then opens the calibration first); null: no file.
  // Without `answerStartup` the start-up question is left to the caller.
  bool start(const QByteArray& settings, const char* calibration = KORVAN_SHIPPED_CALIB,
             bool answerStartup = true) {
    data_ = home_.path() + "/Korvan-Studio/Emulator";
    QDir().mkpath(data_);
    QFile config(data_ + "/Config.jsn");
    if (!config.open(QIODevice::WriteOnly)) return false;
    config.write(settings);
    config.close();
    if (seed_) seed_(data_);
    if (calibration && !QFile::copy(calibration, data_ + "/Calib.jsn")) return false;

    const QString id = startOnScreen(screen_, process_, CORVINA_SIM, home_.path(), "Korvan Corvina Emulator", 30000);
    if (id.isEmpty()) return false;
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", id});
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
  QString config() const { return data_ + "/Config.jsn"; }
  const QString& data() const { return data_; }
  QString display() const { return screen_.display(); }
  QString home() const { return home_.path(); }
  QString shot(const char* name) {
    const QString file = home_.path() + "/" + name + ".png";
    grabScreen(screen_.display(), file);
    // Kept for a look when asked for.
    const QByteArray keep = qgetenv("KORVAN_KEEP_SHOTS");
    if (!keep.isEmpty()) QFile::copy(file, QString(keep) + "/" + name + ".png");
    return file;
  }

private:
  void stopProgram() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(15000)) process_.kill();
    process_.waitForFinished(5000);
  }

  VirtualScreen screen_;
  QTemporaryDir home_;
  QString data_;
  QProcess process_;
  std::function<void(const QString&)> seed_;
  QByteArray output_;
};
