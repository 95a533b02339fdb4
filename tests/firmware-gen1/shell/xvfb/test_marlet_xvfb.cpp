// marlet-sim in its real window on a private X screen, driven with xdotool: the first start,
// the LCD view against the firmware's frame, the colour profile, and switching off by closing
// the window.
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "screenshot.h"

namespace {

constexpr int kLcdWidth = 320;
constexpr int kLcdHeight = 240;
constexpr int kStatusBar = 30;

// Top-left corner of the picture in the shot where every pixel of it stands; (-1, -1) when it
// stands nowhere.
QPoint locate(const QImage& shot, const QImage& picture) {
  const QImage p = picture.convertToFormat(QImage::Format_RGB32);
  for (int oy = 0; oy + p.height() <= shot.height(); ++oy)
    for (int ox = 0; ox + p.width() <= shot.width(); ++ox) {
      bool hit = true;
      for (int y = 0; y < p.height() && hit; ++y)
        for (int x = 0; x < p.width() && hit; ++x) hit = shot.pixel(ox + x, oy + y) == p.pixel(x, y);
      if (hit) return QPoint(ox, oy);
    }
  return QPoint(-1, -1);
}

class Marlet {
public:
  explicit Marlet(const QTemporaryDir& home) : home_(home) {}
  ~Marlet() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(15000)) process_.kill();
      process_.waitForFinished(5000);
    }
  }
  bool start() {
    if (!screen_.start()) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", screen_.display());
    env.insert("XDG_CONFIG_HOME", home_.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(MARLET_SIM, {});
    if (!process_.waitForStarted(10000)) return false;
    QElapsedTimer waited;
    waited.start();
    while (window_.isEmpty() && waited.elapsed() < 30000) {
      QThread::msleep(200);
      window_ = xtool(screen_.display(), "xdotool", {"search", "--name", "Korvan Marlet Emulator"})
                    .trimmed().split('\n').first();
    }
    if (window_.isEmpty()) return false;
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    // The start-up picture, then the main screen.
    QThread::msleep(3000);
    return true;
  }
  // A key held as long as a finger would hold it, and a pause for the firmware to react.
  void key(const char* name) {
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    xtool(screen_.display(), "xdotool", {"keydown", name});
    QThread::msleep(80);
    xtool(screen_.display(), "xdotool", {"keyup", name});
    QThread::msleep(400);
  }
  QImage shot(const char* name) {
    const QString file = home_.path() + "/" + name + ".png";
    const QImage image = grabScreen(screen_.display(), file);
    const QByteArray keep = qgetenv("KORVAN_KEEP_SHOTS");
    if (!keep.isEmpty()) QFile::copy(file, QString(keep) + "/" + name + ".png");
    return image;
  }
  // The window's own "Save screenshot..." action: the LCD widget as it paints the firmware's
  // published frame.
  QImage saveLcd() {
    const QString file = home_.path() + "/lcd.png";
    xtool(screen_.display(), "xdotool", {"key", "ctrl+s"});
    // Wait for the file dialog to take the focus, and then for the file, however slow the machine.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000 &&
           xtool(screen_.display(), "xdotool", {"getactivewindow"}).trimmed() == window_.toLatin1())
      QThread::msleep(200);
    QThread::msleep(500);
    xtool(screen_.display(), "xdotool", {"type", "--delay", "20", file});
    QThread::msleep(300);
    xtool(screen_.display(), "xdotool", {"key", "Return"});
    waited.restart();
    QImage image;
    while (waited.elapsed() < 20000 && (image = QImage(file)).isNull()) QThread::msleep(200);
    return image;
  }
  void askToClose() {
    xtool(screen_.display(), "python3", {QString(KORVAN_XVFB_TESTS) + "/wmclose.py", window_});
  }
  bool running() const { return process_.state() == QProcess::Running; }
  bool waitForExit(int ms) { return process_.waitForFinished(ms); }
  int exitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }
  QString card(const char* name = "") const {
    return home_.path() + "/Korvan-Studio/Marlet-Emulator/" + name;
  }

private:
  const QTemporaryDir& home_;
  VirtualScreen screen_;
  QProcess process_;
  QString window_;
};

int checkSettings(const QString& file, int color) {
  return QProcess::execute("python3", {QString(KORVAN_XVFB_TESTS) + "/checkconfig.py", file,
                                       QString::number(color)});
}

}  // namespace

TEST(MarletWindow, FirstStartShowsTheFirmwareFrameAndClosingAsksBeforeSwitchingOff) {
  QTemporaryDir home;
  Marlet marlet(home);
  ASSERT_TRUE(marlet.start());
  for (const char* sub : {"Model", "Log", "Img", "Lang", "Apps"})
    EXPECT_TRUE(QDir(marlet.card(sub)).exists()) << sub;
  EXPECT_TRUE(QFile::exists(marlet.card("Calib.jsn")));
  EXPECT_TRUE(QFile::exists(marlet.card("Config.jsn")));
  EXPECT_EQ(checkSettings(marlet.card("Config.jsn"), 0), 0);

  // The status bar's clock ticks between the saved frame and the grab: the screen below it
  // must agree pixel for pixel, and the bar stands right above it.
  const QImage lcd = marlet.saveLcd();
  ASSERT_EQ(lcd.size(), QSize(kLcdWidth, kLcdHeight));
  const QImage screen = marlet.shot("main");
  const QPoint below = locate(screen, lcd.copy(0, kStatusBar, kLcdWidth, kLcdHeight - kStatusBar));
  ASSERT_NE(below, QPoint(-1, -1)) << "the view does not show the frame pixel for pixel";
  const QPoint at = below - QPoint(0, kStatusBar);
  // Colour profile 0: the status bar's grey.
  EXPECT_EQ(QColor(screen.pixel(at)), QColor(170, 170, 170));

  // The quick menu: the colour profile one step on, kept in the settings when it closes.
  for (const char* k : {"1", "Return", "Up", "Return", "1"}) marlet.key(k);
  QThread::msleep(500);
  EXPECT_EQ(checkSettings(marlet.card("Config.jsn"), 1), 0);
  EXPECT_EQ(QColor(marlet.shot("profile1").pixel(at)), QColor(253, 177, 181));

  // The window's close button asks the firmware's power-off question instead of closing.
  marlet.askToClose();
  QThread::msleep(1500);
  EXPECT_TRUE(marlet.running());
  const QImage asking = marlet.shot("asking");
  EXPECT_NE(asking.copy(QRect(at, lcd.size())), screen.copy(QRect(at, lcd.size())));
  marlet.key("5");
  ASSERT_TRUE(marlet.waitForExit(15000));
  EXPECT_EQ(marlet.exitCode(), 0);
  EXPECT_EQ(checkSettings(marlet.card("Config.jsn"), 1), 0);
}

TEST(MarletWindow, TheColourProfileOfTheSettingsColoursTheScreen) {
  QTemporaryDir home;
  QDir().mkpath(home.path() + "/Korvan-Studio/Marlet-Emulator");
  QFile config(home.path() + "/Korvan-Studio/Marlet-Emulator/Config.jsn");
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write("{\"version\": \"5.08\", \"hw\": 678, \"color\": 1}");
  config.close();
  Marlet marlet(home);
  ASSERT_TRUE(marlet.start());
  const QImage lcd = marlet.saveLcd();
  ASSERT_EQ(lcd.size(), QSize(kLcdWidth, kLcdHeight));
  EXPECT_EQ(lcd.pixelColor(0, 0), QColor(253, 177, 181));
}
