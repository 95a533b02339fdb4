// corvina-sim in a real window under Xvfb: a key pressed with xdotool reaches the firmware
// (the start-up question is answered and the main screen comes up), and a screenshot of the
// X screen holds, pixel for pixel, the frame the firmware draws for that screen.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "driver_display.h"
#include "reference.h"
#include "screenshot.h"

TEST(EndToEnd, AKeyReachesTheFirmwareAndTheViewShowsItsFrame) {
  VirtualScreen screen;
  ASSERT_TRUE(screen.start()) << "Xvfb could not be started";

  QTemporaryDir home;
  const QString data = home.path() + "/Korvan-Studio/Emulator";
  QDir().mkpath(data);
  {
    // Settings of another version: the folder is seeded around them; fast start is off.
    QFile config(data + "/Config.jsn");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("{\"version\":\"4.24\",\"fast-Start\":0}");
  }

  QProcess emulator;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", screen.display());
  env.insert("XDG_CONFIG_HOME", home.path());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  emulator.setProcessEnvironment(env);
  emulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  emulator.start(CORVINA_SIM, {});
  ASSERT_TRUE(emulator.waitForStarted(10000));

  QByteArray id;
  QElapsedTimer waited;
  waited.start();
  while (id.isEmpty() && waited.elapsed() < 30000) {
    QThread::msleep(200);
    id = xtool(screen.display(), "xdotool", {"search", "--name", "Korvan Corvina Emulator"}).trimmed();
  }
  ASSERT_FALSE(id.isEmpty()) << "no emulator window";
  id = id.split('\n').first();
  xtool(screen.display(), "xdotool", {"windowfocus", "--sync", QString(id)});
  QThread::msleep(1500);

  // F5 answers the start-up question with Yes: held as long as a finger would hold it.
  xtool(screen.display(), "xdotool", {"keydown", "5"});
  QThread::msleep(200);
  xtool(screen.display(), "xdotool", {"keyup", "5"});
  // The boot's status message stays 3 s.
  QThread::msleep(4500);
  const QString shotFile = home.path() + "/shot.png";
  const QImage shot = grabScreen(screen.display(), shotFile);
  ASSERT_FALSE(shot.isNull());

  DisplayDriver driver;
  const std::vector<uint8_t> frame = renderMainScreen(data.toStdString());
  ASSERT_EQ(frame.size(), size_t(kFrameSize * kFrameSize * 3));

  const QPoint at = locateFrame(shot, frame, 120, 337);
  ASSERT_GE(at.x(), 0) << "the main screen's frame is not on the X screen (see " << shotFile.toStdString() << ")";
  int differing = 0;
  for (int y = 0; y < kFrameSize; ++y)
    for (int x = 0; x < kFrameSize; ++x) {
      const uint8_t* p = frame.data() + (y * kFrameSize + x) * 3;
      differing += shot.pixel(at.x() + x, at.y() + y) != qRgb(p[0], p[1], p[2]);
    }
  EXPECT_EQ(differing, 0);

  emulator.terminate();
  if (!emulator.waitForFinished(15000)) emulator.kill();
  emulator.waitForFinished(5000);
}
