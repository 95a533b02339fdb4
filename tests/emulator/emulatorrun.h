// One run of an emulator (corvina-sim or marlet-sim) in its real window on a private X screen,
// driven with xdotool. The emulator is started with KORVAN_EMULATOR_TRACE: it writes the key
// mask its firmware has read, the form on top and the status message to its standard output
// (emulator/common/firmwaretrace.h), and the runner waits on those lines (each wait has a
// timeout that only a failure reaches).
#pragma once

#include <initializer_list>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>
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
  // How long a wait on the program may take before it counts as failed: a loaded machine
  // running sanitizer builds is slow, and CTest gives a test 600 s.
  static constexpr int kStartMs = 300000;
  static constexpr int kWaitMs = 120000;

#ifdef CORVINA_SIM
  Emulator() : Emulator(corvinaSim()) {}
#endif
  explicit Emulator(EmulatorProgram program) : program_(std::move(program)) {}

  // Writes the settings (null `settings`: the card is left empty and the program fills it as on
  // a first start; with `calibration` the shipped "./Calib.jsn": a folder that is not seeded has
  // none, and the boot then opens the calibration first; null: no file) and starts the program,
  // waiting for its window. With `answerStartup` the boot is followed past the start-up
  // question as a user answers it (Yes, when the settings do not skip it); without it the
  // question is left to the caller.
  bool launch(const QByteArray& settings, const char* calibration = KORVAN_SHIPPED_CALIB,
              bool answerStartup = true) {
    data_ = home_.path() + "/Korvan-Studio/" + program_.folder;
    QDir().mkpath(data_);
    if (!settings.isNull()) {
      QFile config(data_ + "/Config.jsn");
      if (!config.open(QIODevice::WriteOnly)) return false;
      config.write(settings);
      config.close();
    }
    if (seed_) seed_(data_);
    if (calibration && !QFile::copy(calibration, data_ + "/Calib.jsn")) return false;

    // The firmware's trace tells the runner what it has taken and shown.
    Launch launch;
    launch.environment.insert("KORVAN_EMULATOR_TRACE", "1");
    launch.captureErrors = captureErrors_;
    window_ = startOnScreen(screen_, process_, program_.program, home_.path(), program_.title, kStartMs, launch);
    if (window_.isEmpty()) return false;
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    // The firmware runs its first form (its thread starts with the window).
    if (!waitFor([this] { return !form_.isEmpty(); }, kWaitMs)) return false;
    if (!answerStartup) return true;
    // Past the boot form: the start-up question, or straight on when the settings skip it.
    if (!waitFor([this] { return formClass() != "FormLoad"; }, kWaitMs)) return false;
    if (formClass() == "FormStartup") {
      if (!key("5")) return false;  // Yes
      if (!waitFor([this] { return formClass() != "FormStartup"; }, kWaitMs)) return false;
    }
    return true;
  }
  // launch, then the boot followed by its trace (corvina-sim's forms). Without `answerStartup` the
  // start-up question is left to the caller. With it, the boot is followed to its end: the
  // question answered Yes, the notice that the last model could not be opened answered Ok, and
  // the New Model form that a start with no model opens is left with ESC as a user would (unless
  // keepNewModel() was called), up to the first form without a status message over it.
  bool start(const QByteArray& settings, const char* calibration = KORVAN_SHIPPED_CALIB,
             bool answerStartup = true) {
    if (!launch(settings, calibration, answerStartup)) return false;
    if (!answerStartup) return true;
    // The boot goes on under its own form once the question is answered.
    if (!waitFor([this] { return formClass() != "FormLoad"; }, kWaitMs)) return false;
    if (formClass() == "FormYesNo") {
      if (!key("5")) return false;  // Ok
      if (!waitFor([this] { return formClass() != "FormYesNo"; }, kWaitMs)) return false;
    }
    if (formClass() == "FormModelType" && !keepNewModel_) {
      if (!waitForStatusGone() || !key("Escape")) return false;
      if (!waitFor([this] { return formClass() != "FormModelType"; }, kWaitMs)) return false;
    }
    return waitForStatusGone();
  }
  ~Emulator() {
    // What the program reported, for a test that failed.
    if (::testing::Test::HasFailure() && !showTrace_)
      fprintf(stderr, "%s wrote:\n%s\n", qPrintable(QFileInfo(program_.program).fileName()),
              report(6000).constData());
    stopProgram();
  }
  // Before start(): the New Model form that a start with no model opens stays open.
  void keepNewModel() { keepNewModel_ = true; }
  // Before launch(): the program's standard error is kept for errorOutput().
  void captureErrors() { captureErrors_ = true; }

  // A key tapped (pressed and let go at once) and followed until the firmware's key dispatch
  // has taken the press and then the release: the press and the release reach the X server
  // together (sendTap), and the window keeps a key pressed since the firmware's last read for
  // its next read, so the firmware sees exactly one press, held for one tick, however slow the
  // machine. The firmware has handled the key and drawn the result when this returns. False
  // (and a failure of the test) when the firmware did not take it.
  // A move past the end of a list wraps only some redraws after the focus last moved: an Up or
  // Down that the firmware found too soon for it, and that left the focus where it was, is
  // tapped again once the firmware allows the wrap, as a user's slower hand does.
  // Keys tapped one after the other, each followed as key() does; false at the first not taken.
  bool keys(std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (!key(name)) return false;
    return true;
  }

  bool key(const char* name) {
    const bool move = qstrcmp(name, "Up") == 0 || qstrcmp(name, "Down") == 0;
    for (int attempt = 0;; ++attempt) {
      read(0);
      const qint64 tooSoon = tooSoon_;
      const QByteArray focus = focus_;
      if (!tapFollowed(name)) return false;
      // The count and the focus come with the press's keys line (one tick's lines are written
      // together). A focus that moved took the key, whatever the count did meanwhile: only a
      // focus that stayed where the firmware found the wrap too soon asks for the key again.
      if (!move || tooSoon_ == tooSoon || focus_ != focus) return true;
      if (attempt > 0 || !waitForRollover()) {
        ADD_FAILURE() << "the firmware never let the focus wrap around on " << name;
        return false;
      }
    }
  }
  // A key tapped and followed as key() follows it, without a second tap for a wrap that the
  // firmware found too soon.
  bool keyOnce(const char* name) {
    read(0);
    return tapFollowed(name);
  }
  // Waits until a move past the end of a list would wrap around.
  bool waitForRollover(int ms = kWaitMs) {
    return waitFor([this] { return rollover_; }, ms);
  }
  // A key given to the window with the keyboard given back to it first (a window-manager action
  // may have taken it), and followed as key() follows it; true also when the program ended
  // meanwhile (a key that switches it off). The firmware may ignore the key (a soft key it
  // shows inactive): the caller looks at the trace for its answer.
  bool keyToWindow(const char* name) {
    read(0);
    const qint64 from = keysLine_;
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    waitForKeysHeard();
    sendTap(name);
    const bool taken = waitFor([&] { return pressedLine_ > from && keys_ == 0; }, kWaitMs);
    if (!taken && process_.state() != QProcess::NotRunning)
      ADD_FAILURE() << "the firmware did not take the key " << name;
    return taken || process_.state() == QProcess::NotRunning;
  }
  // A key held until `check` holds (say, a window the key opens while the firmware waits for
  // it has come up), then let go; false when `check` never held. The key goes down once: the
  // window hands a press over to the firmware's next read even when it lets the key go by
  // itself meanwhile (a release it takes as lost). The trace may not show the press: the
  // firmware can be held by what the key asked for before its next tick.
  bool pressUntil(const char* name, const std::function<bool()>& check, int ms = kWaitMs) {
    waitForKeysHeard();
    xtool(screen_.display(), "xdotool", {"keydown", name});
    const bool done = waitFor(check, ms);
    xtool(screen_.display(), "xdotool", {"keyup", name});
    return done;
  }
  // A key held until the firmware has taken its press, then let go without waiting for the
  // release to be taken: for a key whose action holds the firmware (a host dialog) or ends the
  // program. False when the press was never taken.
  bool pressOnce(const char* name) {
    read(0);
    const qint64 from = keysLine_;
    return pressUntil(name, [&] { return pressedLine_ > from; });
  }
  // A key typed into whatever host window has the focus (menus, dialogs, tool windows); the
  // X server has it when this returns.
  void hostKey(const char* name) { xtool(screen_.display(), "xdotool", {"key", name}); }
  // Called with the data folder before the program starts (files the boot should find).
  void setSeed(std::function<void(const QString& data)> seed) { seed_ = std::move(seed); }
  // What the program wrote to its standard output so far.
  QByteArray output() {
    read(50);
    return output_;
  }
  // The last `chars` characters of what the program wrote, without the frame lines.
  QByteArray report(int chars) {
    read(0);
    QByteArray kept;
    for (const QByteArray& line : output_.split('\n'))
      if (!line.startsWith("drawn ") && !line.startsWith("shown ") && !line.startsWith("lcd ")) kept += line + '\n';
    return kept.right(chars);
  }
  // What the program wrote to its standard error so far (with captureErrors()). Without an
  // event loop QProcess takes in its pipes only inside its waits: the pipe is read here, so
  // that a wait on this alone sees what comes (standard output is taken in on the way, and the
  // program never blocks on it).
  QByteArray errorOutput() {
    if (captureErrors_ && process_.state() != QProcess::NotRunning) {
      process_.setReadChannel(QProcess::StandardError);
      process_.waitForReadyRead(0);
      process_.setReadChannel(QProcess::StandardOutput);
    }
    errors_ += process_.readAllStandardError();
    return errors_;
  }
  // Waits up to `ms` until the program's standard output or standard error holds `text`.
  bool waitForOutput(const QByteArray& text, bool standardError, int ms = kWaitMs) {
    return waitFor([&] { return (standardError ? errorOutput() : output_).contains(text); }, ms);
  }
  // The form on top as the firmware last reported it: "<forms open> <class> <title>".
  const QString& form() {
    read(0);
    return form_;
  }
  QString formClass() const { return form_.section(' ', 1, 1); }
  // Waits until the form of the class is on top.
  bool waitForForm(const QString& cls, int ms = kWaitMs) {
    const bool shown = waitFor([&] { return formClass() == cls; }, ms);
    if (!shown) ADD_FAILURE() << "no form " << cls.toStdString() << " came up; on top: " << form_.toStdString();
    return shown;
  }
  // Waits until a form other than one of the class is on top (the firmware has left it).
  bool waitForFormOtherThan(const QString& cls, int ms = kWaitMs) {
    const bool left = waitFor([&] { return !form_.isEmpty() && formClass() != cls; }, ms);
    if (!left) ADD_FAILURE() << "the form " << cls.toStdString() << " stayed on top";
    return left;
  }
  // Waits until `seconds` whole seconds of the firmware's running time have passed from now
  // (the firmware ticked through them: a test that checks that nothing moves).
  bool waitForFirmwareSeconds(int seconds, int ms = kWaitMs) {
    read(0);
    const qint64 from = clock_;
    const bool passed = waitFor([&] { return from >= 0 && clock_ >= from + seconds + 1; }, ms);
    if (!passed) ADD_FAILURE() << "the firmware's clock did not run " << seconds << " s";
    return passed;
  }
  // Waits until the firmware has opened or closed a form (the top form or their count changed
  // from `before`).
  bool waitForFormChange(const QString& before, int ms = kWaitMs) {
    return waitFor([&] { return form_ != before; }, ms);
  }
  // The keys lines read so far; waitForKeysAfter(n) waits for one more: the firmware has come
  // back from handling a key that held it (a host dialog it waited for).
  qint64 keysSeen() {
    read(0);
    return keysLine_;
  }
  bool waitForKeysAfter(qint64 n, int ms = kWaitMs) {
    return waitFor([&] { return keysLine_ > n; }, ms);
  }
  // Waits until the firmware's key dispatch has taken exactly `mask` (keys held with keyDown
  // and let go with keyUp, followed read by read on a loaded machine).
  bool waitForKeysTaken(uint32_t mask, int ms = kWaitMs) {
    return waitFor([&] { return keys_ == mask; }, ms);
  }
  // Waits until the form on top holds more than `n` components (rows that come in later, from
  // a device or a file).
  bool waitForComponentsOver(int n, int ms = kWaitMs) {
    const bool grown = waitFor([&] { return components_ > n; }, ms);
    if (!grown) ADD_FAILURE() << "the form " << form_.toStdString() << " holds only " << components_ << " components";
    return grown;
  }
  // Waits until the form on top is shown (a form that reads what it shows, say a device's
  // values, stays hidden until it has them).
  bool waitForVisible(int ms = kWaitMs) {
    const bool shown = waitFor([this] { return visible_; }, ms);
    if (!shown) ADD_FAILURE() << "the form " << form_.toStdString() << " was never shown";
    return shown;
  }
  int components() {
    read(0);
    return components_;
  }
  // The top form's focus path as the firmware last reported it ("2.1": child 1 of the form's
  // child 2; "-": nothing focused), and how many times it has changed so far.
  QByteArray focus() {
    read(0);
    return focus_;
  }
  qint64 focusChanges() {
    read(0);
    return focusMoves_;
  }
  // The moves past the end of a list that the firmware found too soon, so far.
  qint64 wrapsTooSoon() {
    read(0);
    return tooSoon_;
  }
  // Waits until the firmware's screen has come to rest and the window shows it: a frame drawn
  // after this call with no list scrolling towards its focus, then painted by the window. The
  // frame in which a list reached its place still shows its slider one step behind: a frame
  // after it is the first at rest. What other moving parts a form has (a clock, a blinking
  // cursor) the caller waits out itself.
  bool waitForSettled(int ms = kWaitMs) {
    read(0);
    const qint64 from = drawn_;
    qint64 frame = -1;
    const bool rested = waitFor([&] {
      if (animating_ || drawn_ <= from || drawn_ < stoppedAt_ + 2) return false;
      frame = drawn_;
      return true;
    }, ms);
    const bool shown = rested && waitFor([&] { return shown_ >= frame; }, ms);
    if (!shown) ADD_FAILURE() << "the screen never came to rest (drawn " << drawn_ << ", shown " << shown_
                              << (animating_ ? ", a list still scrolling)" : ")");
    return shown;
  }
  // waitForSettled, then the area looked at until two looks in a row agree (the X server may
  // take the window's last picture a moment after the trace named it); a clock or a cursor in
  // the area that never agrees is given up on after `stillMs`.
  bool waitForRest(const QRect& area, const char* name, int stillMs = 5000) {
    if (!waitForSettled()) return false;
    QImage last = grabArea(area, name);
    waitUntilPainted([&] {
      const QImage now = grabArea(area, name);
      const bool same = now == last;
      last = now;
      return same;
    }, stillMs);
    return true;
  }
  // Waits until no status message is up.
  bool waitForStatusGone(int ms = kWaitMs) {
    return waitFor([this] { return status_ == "-"; }, ms);
  }
  const QString& status() {
    read(0);
    return status_;
  }
  // A left click at a point of the screen (the window sits at the screen's origin); xdotool
  // returns once the X server has it.
  void clickAt(int x, int y) {
    xtool(screen_.display(), "xdotool",
          {"mousemove", "--sync", QString::number(x), QString::number(y), "click", "1"});
  }
  // The window's key of a key code clicked with the mouse (the keys that have no keyboard
  // key, the trims), and the trace followed until the firmware took the press and the release
  // (the window keeps a press let go before the firmware read it).
  bool clickKey(uint32_t code) {
    if (!waitFor([&] { return keyPlaces_.contains(code); }, kWaitMs)) return false;
    read(0);
    const qint64 from = keysLine_;
    waitForKeysHeard();
    const QPoint at = keyPlaces_.value(code);
    // No --sync: it waits for the pointer to move, and the second click of a key finds it there.
    xtool(screen_.display(), "xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    const bool pressed = waitFor([&] { return pressedLine_ > from && (pressedKeys_ & code) != 0; }, kWaitMs);
    const bool released = pressed && waitFor([this] { return keys_ == 0; }, kWaitMs);
    if (!released) ADD_FAILURE() << "the firmware did not take the key " << code;
    return released;
  }
  // Stops the X server under the running program (the desktop going away).
  void stopScreen() { screen_.stop(); }
  // Sends the signal to the program and waits up to `ms` for it to end; true when it ended by
  // itself.
  bool endBySignal(int number, int ms) { return ::endBySignal(process_, number, ms); }
  // The program is running; waitForExit waits up to `ms` for it to end by itself, exitCode
  // tells how (-1 when it crashed).
  bool running() const { return process_.state() == QProcess::Running; }
  // True also when the program had already ended (QProcess's own wait says false then).
  bool waitForExit(int ms) { return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms); }
  int exitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }
  // The X window of the program's main window.
  const QString& window() const { return window_; }
  // Looks, up to `ms`, whether `check` holds: again once the window has painted a newer frame
  // (the next look may differ), at least 40 ms and at most 100 ms after the last look (the X
  // server may take the window's picture a moment after the paint; a program that paints
  // nothing new is looked at every 100 ms).
  bool waitUntilPainted(const std::function<bool()>& check, int ms) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      read(0);
      const qint64 seen = shown_;
      QElapsedTimer look;
      look.start();
      if (check()) return true;
      if (waited.elapsed() > ms) return false;
      waitForPaint(seen, look);
    }
  }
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
    keepShot(name);
    return file;
  }
  // The screen as it stands now, written nowhere unless KORVAN_KEEP_SHOTS asks to keep it as
  // the shot `name` (polls look often: a picture file costs far more than the grab).
  QImage look(const char* name) {
    const QImage screen = grabScreen(screen_.display());
    if (!screen.isNull() && qEnvironmentVariableIsSet("KORVAN_KEEP_SHOTS")) {
      screen.save(home_.path() + "/" + name + ".png");
      keepShot(name);
    }
    return screen;
  }
  // The screen kept as the shot `name` when KORVAN_KEEP_SHOTS asks for shots (a record for a
  // person to look at; nothing compares it); no grab otherwise.
  void keepLook(const char* name) {
    if (keepShots_) look(name);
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

  // A key pressed and released in the window, once the program has it; nothing waits after
  // it. The press and the release go together (sendTap): the window keeps the press for the
  // firmware's next read, so a tap is never taken as a key held long enough to repeat, however
  // late a loaded machine lets this process run.
  void tap(const char* name) {
    read(0);
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    waitForKeysHeard();
    sendTap(name);
  }
  // A key held down (keyDown) or let go (keyUp) in the window, say Shift around a tap.
  void keyDown(const char* name) {
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    xtool(screen_.display(), "xdotool", {"keydown", name});
  }
  void keyUp(const char* name) { xtool(screen_.display(), "xdotool", {"keyup", name}); }
  // The LCD as the window's "Save screenshot..." action saves it (the firmware's published
  // frame at one pixel a pixel); null when no picture came.
  QImage saveLcd() {
    const QString file = home_.path() + "/lcd.png";
    QFile::remove(file);
    // Ctrl+S again while no dialog has come: once, on a machine with every core busy, the
    // dialog never came for a shortcut sent right after the boot. A second Ctrl+S while the
    // first one's dialog is on its way goes to a window the dialog blocks.
    QElapsedTimer asked;
    asked.start();
    bool up = false;
    while (!up && asked.elapsed() < kWaitMs) {
      xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
      xtool(screen_.display(), "xdotool", {"key", "ctrl+s"});
      up = waitUntil([&] { return !hostWindow("Save screenshot").isEmpty(); }, kWaitMs / 4);
    }
    if (!up || !answerFileDialog("Save screenshot", file, false)) return {};
    QImage image;
    waitUntil([&] { return !(image = QImage(file)).isNull(); }, kWaitMs);
    return image;
  }
  // The id of a visible host window of that title (a file dialog, a tool window); empty when
  // there is none.
  QString hostWindow(const char* title) {
    return QString(xtool(screen_.display(), "xdotool", {"search", "--onlyvisible", "--name", title}))
        .trimmed().split('\n').first();
  }
  // Waits for the window's file dialog of that title, however slow the machine, gives it the
  // keyboard (without a window manager nothing else does) and answers it with the file; with
  // `waitGone`, until the dialog has gone. False when no dialog came.
  bool answerFileDialog(const char* title, const QString& file, bool waitGone = true) {
    QString dialog;
    const auto visible = [&] { return hostWindow(title); };
    waitUntil([&] { return !(dialog = visible()).isEmpty(); }, kWaitMs);
    if (dialog.isEmpty()) return false;
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", dialog});
    xtool(screen_.display(), "xdotool", {"type", "--delay", "20", file});
    xtool(screen_.display(), "xdotool", {"key", "Return"});
    if (waitGone) waitUntil([&] { return visible().isEmpty(); }, kWaitMs);
    return true;
  }
  // Grabs the screen until `part` stands somewhere in it pixel for pixel, up to `ms`; where it
  // stands, or (-1, -1). The last grab is kept as the shot `name`.
  QPoint waitForPicture(const QImage& part, int ms, const char* name) { return waitForPictureIn(QRect(), part, ms, name); }
  // The same for a picture of the firmware's screen: only the LCD view is grabbed and searched
  // (the whole screen while the window has not said where the view stands).
  QPoint waitForLcdPicture(const QImage& part, int ms, const char* name) {
    read(0);
    const QRect lcd = lcdAt_.x() >= 0 ? QRect(lcdAt_, QSize(program_.lcdWidth, program_.lcdHeight)) : QRect();
    return waitForPictureIn(lcd, part, ms, name);
  }
  // Top-left corner of `part` where every pixel of it stands in `shot`; (-1, -1) when nowhere.
  // Pixels of `part` that are not fully opaque (an icon's edge over whatever background) are
  // not compared.
  static QPoint locatePicture(const QImage& shot, const QImage& part) {
    const QImage s = shot.convertToFormat(QImage::Format_RGB32);
    const QImage p = part.convertToFormat(QImage::Format_ARGB32);
    const bool masked = part.hasAlphaChannel();
    for (int oy = 0; oy + p.height() <= s.height(); ++oy)
      for (int ox = 0; ox + p.width() <= s.width(); ++ox) {
        bool hit = true;
        for (int y = 0; y < p.height() && hit; ++y) {
          const QRgb* a = reinterpret_cast<const QRgb*>(s.constScanLine(oy + y)) + ox;
          const QRgb* b = reinterpret_cast<const QRgb*>(p.constScanLine(y));
          for (int x = 0; x < p.width() && hit; ++x)
            hit = (masked && qAlpha(b[x]) != 255) || (a[x] | 0xff000000u) == (b[x] | 0xff000000u);
        }
        if (hit) return QPoint(ox, oy);
      }
    return QPoint(-1, -1);
  }
  // Where the LCD view stands on the screen, as the window reports it, once the view has
  // painted a frame; a null rectangle when that did not come within `ms`.
  QRect locateLcd(int ms) {
    if (!waitFor([this] { return lcdAt_.x() >= 0 && shown_ >= 0; }, ms)) return {};
    return QRect(lcdAt_, QSize(program_.lcdWidth, program_.lcdHeight));
  }
  // The area of the screen as it stands now.
  QImage grabArea(const QRect& area, const char* name) {
    if (!keepShots_) return grabScreen(screen_.display(), area).convertToFormat(QImage::Format_RGB32);
    const QImage screen = look(name);
    return screen.isNull() ? QImage() : screen.copy(area).convertToFormat(QImage::Format_RGB32);
  }
  // Waits, up to `ms`, until the area differs from `before`; the area one grab later (with
  // `settled`, once it stays the same over two grabs: a screen without a clock), or a null
  // image.
  QImage waitForChange(const QImage& before, const QRect& area, int ms, const char* name,
                       bool settled = false) {
    QImage last;
    QImage result;
    waitUntilPainted([&] {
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
  // A helper run against this run's X screen (a window-manager script, say).
  QByteArray onScreen(const QString& program, const QStringList& args) {
    return xtool(screen_.display(), program, args);
  }

  // Screenshots until `check` holds for one (the window has painted the frame asked for), up
  // to `ms`; the last one's file.
  QString shotWhen(const char* name, const std::function<bool(const QImage&)>& check, int ms = kWaitMs) {
    QImage last;
    waitUntilPainted([&] { return check(last = grabScreen(screen_.display())); }, ms);
    const QString file = home_.path() + "/" + name + ".png";
    last.save(file);
    keepShot(name);
    return file;
  }

private:
  // A key's press and release sent together: xdotool's "key" sends the release a moment after
  // the press, and a test process starved on a busy machine may send it so late that the
  // firmware takes the key as held and repeats it. xdotool for what XTest cannot name alone
  // ("ctrl+s").
  void sendTap(const char* name) {
    if (!tapKeyAtOnce(screen_.display(), name)) xtool(screen_.display(), "xdotool", {"key", name});
  }
  // Waits until the firmware's key dispatch takes a key pressed now: right after a form came, it
  // passes over the keys down at its first read until all are let go, and a key pressed before
  // that read (a test process quicker than a starved firmware thread) would be lost. A program
  // that ended takes no key either: the caller's own wait tells.
  void waitForKeysHeard() {
    read(0);
    if (held_) waitFor([this] { return !held_; }, kWaitMs);
  }
  // sendTap, then the trace followed until the firmware took the press and the release (the
  // lines read before are the ones the tap is measured from).
  bool tapFollowed(const char* name) {
    const qint64 from = keysLine_;
    waitForKeysHeard();
    sendTap(name);
    const bool pressed = waitFor([&] { return pressedLine_ > from; }, kWaitMs);
    const bool released = pressed && waitFor([this] { return keys_ == 0; }, kWaitMs);
    if (!released)
      ADD_FAILURE() << "the firmware did not take the key " << name << "; its output:\n" << report(2000).toStdString();
    return released;
  }
  // Reads what the program wrote, waiting up to `ms` for the first bytes, and follows its
  // trace lines.
  void read(int ms) {
    if (process_.state() == QProcess::NotRunning) {
      output_ += process_.readAllStandardOutput();
    } else if (process_.bytesAvailable() > 0 || process_.waitForReadyRead(ms)) {
      output_ += process_.readAllStandardOutput();
    }
    for (;;) {
      const qsizetype end = output_.indexOf('\n', parsed_);
      if (end < 0) break;
      const QByteArray line = output_.mid(parsed_, end - parsed_);
      parsed_ = end + 1;
      // Frames come many a second: shown only when asked for.
      const bool frameLine = line.startsWith("drawn ") || line.startsWith("shown ");
      if (showTrace_ && (!frameLine || showFrames_)) fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(program_.program).fileName()), line.constData());
      if (line.startsWith("keys ")) {
        keys_ = line.mid(5).toUInt(nullptr, 16);
        ++keysLine_;
        if (keys_ != 0) {
          pressedLine_ = keysLine_;
          pressedKeys_ = keys_;
        }
      } else if (line.startsWith("form ")) {
        form_ = QString::fromUtf8(line.mid(5));
      } else if (line.startsWith("components ")) {
        components_ = line.mid(11).toInt();
      } else if (line.startsWith("visible ")) {
        visible_ = line.endsWith('1');
      } else if (line.startsWith("rollover ")) {
        rollover_ = line.endsWith('1');
      } else if (line.startsWith("toosoon ")) {
        tooSoon_ = line.mid(8).toLongLong();
      } else if (line.startsWith("focus ")) {
        focus_ = line.mid(6);
        ++focusMoves_;
      } else if (line.startsWith("clock ")) {
        clock_ = line.mid(6).toLongLong();
      } else if (line.startsWith("status ")) {
        status_ = QString::fromUtf8(line.mid(7));
      } else if (line.startsWith("animating ")) {
        const bool was = animating_;
        animating_ = line.endsWith('1');
        // The frame of this tick is the one the list stopped in.
        if (was && !animating_) stoppedAt_ = drawn_;
      } else if (line.startsWith("held ")) {
        held_ = line.endsWith('1');
      } else if (line.startsWith("drawn ")) {
        drawn_ = line.mid(6).toLongLong();
      } else if (line.startsWith("shown ")) {
        shown_ = line.mid(6).toLongLong();
      } else if (line.startsWith("keyat ")) {
        const QList<QByteArray> place = line.mid(6).split(' ');
        if (place.size() == 3) keyPlaces_[place[0].toUInt(nullptr, 16)] = QPoint(place[1].toInt(), place[2].toInt());
      } else if (line.startsWith("lcd ")) {
        const QList<QByteArray> xy = line.mid(4).split(' ');
        if (xy.size() == 2) lcdAt_ = QPoint(xy[0].toInt(), xy[1].toInt());
      }
    }
  }
  // Reads the program's output until `check` holds or `ms` have passed; false also when the
  // program has ended. Once a wait has run out, the run is taken as failed and later waits
  // only look once: a lost key or screen fails the test with the first wait's message, and the
  // waits after it do not add up past the test's own time limit.
  // Reads the program's output until the window has painted a frame after `seen` and at least
  // 40 ms have passed since `look` started, or 100 ms have.
  void waitForPaint(qint64 seen, const QElapsedTimer& look) {
    constexpr qint64 kMinMs = 40, kMaxMs = 100;
    for (;;) {
      const qint64 elapsed = look.elapsed();
      if (elapsed >= kMaxMs || (elapsed >= kMinMs && shown_ > seen)) return;
      const int rest = int((shown_ > seen ? kMinMs : kMaxMs) - elapsed);
      if (process_.state() == QProcess::NotRunning) {
        QThread::msleep(rest);
        return;
      }
      read(rest);
    }
  }
  bool waitFor(const std::function<bool()>& check, int ms) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      read(0);
      if (check()) return true;
      if (process_.state() == QProcess::NotRunning) return false;
      if (gaveUp_ || waited.elapsed() > ms) break;
      read(100);
    }
    if (!gaveUp_)
      ADD_FAILURE() << "a wait on " << QFileInfo(program_.program).fileName().toStdString() << " ran out after "
                    << waited.elapsed() / 1000 << " s; later waits of this run look only once";
    gaveUp_ = true;
    return false;
  }
  // waitForPicture in the area of the screen (null: the whole screen).
  QPoint waitForPictureIn(const QRect& area, const QImage& part, int ms, const char* name) {
    QPoint at(-1, -1);
    waitUntilPainted([&] {
      const QImage seen = area.isNull() ? look(name) : grabArea(area, name);
      at = seen.isNull() ? QPoint(-1, -1) : locatePicture(seen, part);
      if (at != QPoint(-1, -1)) at += area.topLeft();
      return at != QPoint(-1, -1);
    }, ms);
    return at;
  }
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
  QByteArray errors_;
  bool captureErrors_ = false;
  bool gaveUp_ = false;  // a wait ran out
  QByteArray output_;
  qsizetype parsed_ = 0;
  uint32_t keys_ = 0;
  qint64 keysLine_ = 0;     // keys lines read
  qint64 pressedLine_ = 0;  // the last of them with a key down
  QString form_;
  QString status_ = "-";
  bool keepNewModel_ = false;
  bool rollover_ = false;
  qint64 tooSoon_ = 0;  // moves the firmware found too soon to wrap
  QByteArray focus_;       // the top form's focus path
  qint64 focusMoves_ = 0;  // focus lines read
  bool visible_ = false;
  int components_ = 0;
  qint64 clock_ = -1;
  bool animating_ = false;
  bool held_ = false;  // the key dispatch passes over the keys down now ("held")
  qint64 drawn_ = -1;  // frames the firmware published
  qint64 stoppedAt_ = -2;  // the frame before the one in which a list last stopped scrolling
  qint64 shown_ = -1;  // the last of them the window painted
  QPoint lcdAt_{-1, -1};  // where the LCD view stands on the screen
  uint32_t pressedKeys_ = 0;  // the mask of the last keys line that held a key
  QMap<uint32_t, QPoint> keyPlaces_;  // where the window's keys stand, by key code
  // KORVAN_KEEP_SHOTS set: looks are kept as shots (whole screens).
  const bool keepShots_ = qEnvironmentVariableIsSet("KORVAN_KEEP_SHOTS");
  // KORVAN_SHOW_TRACE set: the program's lines are shown as they come.
  const bool showTrace_ = qEnvironmentVariableIsSet("KORVAN_SHOW_TRACE");
  // KORVAN_SHOW_TRACE=frames: the drawn and shown lines too.
  const bool showFrames_ = qgetenv("KORVAN_SHOW_TRACE") == "frames";
};
