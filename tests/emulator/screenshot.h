// A private X screen for the emulator's window, tools run on it, and finding the emulator's
// frame in a screenshot of it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

constexpr int kFrameSize = 480;

// Top-left corner of the 480 x 480 frame (rows of red, green, blue bytes) in the screenshot
// where rows firstRow to lastRow of the frame stand exactly; (-1, -1) when they stand nowhere.
QPoint locateFrame(const QImage& shot, const std::vector<uint8_t>& frame, int firstRow, int lastRow);

// An Xvfb server on a display number nobody uses; stopped with the object.
class VirtualScreen {
public:
  ~VirtualScreen() { stop(); }
  bool start();
  void stop();
  const QString& display() const { return display_; }
  // What the server printed (read when asked; the server writes little).
  QByteArray log();

private:
  QProcess server_;
  QString display_;
  QByteArray log_;
};

// Starts `program` on `screen` as a window test runs it (the xcb platform, leak checks off,
// XDG_CONFIG_HOME at `configHome`) and waits up to `ms` for its window named `title`. A program
// that ends before its window shows (its X screen went away under it on a busy machine) is
// started again on a new screen, at most three times. The window's id; empty when none showed.
// `launch` adds the program's arguments, its working folder and variables of its own.
struct Launch {
  QStringList arguments;
  QString workingFolder;
  QProcessEnvironment environment;
  // The program's standard error is kept for the caller to read (else passed on to ours).
  bool captureErrors = false;
};
QString startOnScreen(VirtualScreen& screen, QProcess& process, const QString& program,
                      const QString& configHome, const QString& title, int ms, const Launch& launch = {});

// Sends the signal to the running program and waits up to `ms` for it to end; true when it
// ended by itself (not killed by the signal).
bool endBySignal(QProcess& process, int number, int ms);

// Runs an X tool (xdotool, import) on the display; its standard output.
QByteArray xtool(const QString& display, const QString& program, const QStringList& args);

// Taps the key named as xdotool names it (an X keysym name: "Up", "Return", "space") with its
// press and its release sent to the X server in one write, so that nothing running beside the
// test (a busy machine) can hold the key down between them; the server has taken both when this
// returns. False when the name has no key on the display or Xlib and XTest are missing.
bool tapKeyAtOnce(const QString& display, const char* name);

// Runs a test program again on the display (the xcb platform, leak checks off) with one more
// variable set, for the case that drives real windows; its exit code and merged output. The
// timeout is one only a hung child reaches: a loaded machine may take minutes.
struct ChildRun {
  int exitCode = -1;
  QByteArray output;
};
ChildRun runOnScreen(const QString& display, const QString& program, const QString& filter,
                     const QString& variable, const QString& value, int timeoutMs = 480000);

// Runs one case of a test program again in a child on a fresh X screen, with the variable
// naming a folder for its screenshots. Empty when the child passed its one case and left
// every picture named; otherwise what went wrong, with the child's output. The pictures are
// copied into the folder that KORVAN_KEEP_SHOTS names, when it is set.
QString runMainPathChild(const QString& program, const QString& filter, const QString& variable,
                         const QStringList& pictures);

// A screenshot of the whole display (RGB32), also written to `file`; null when it could not be
// taken.
QImage grabScreen(const QString& display, const QString& file);
// The same, written nowhere (a look that polls: encoding a picture file costs far more than the
// grab).
QImage grabScreen(const QString& display);
// The area of the display alone (RGB32): a poll that looks at part of the screen reads that
// part, not the whole screen, from the X server.
QImage grabScreen(const QString& display, const QRect& area);
