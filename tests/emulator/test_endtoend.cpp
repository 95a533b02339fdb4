// corvina-sim in a real window under Xvfb: a key pressed with xdotool reaches the firmware
// (the start-up question is answered and the main screen comes up), and a screenshot of the
// X screen holds, pixel for pixel, the frame the firmware draws for that screen, where the
// window says its view stands.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "driver_display.h"
#include "emulatorrun.h"
#include "reference.h"
#include "screenshot.h"

TEST(EndToEnd, AKeyReachesTheFirmwareAndTheViewShowsItsFrame) {
  // Settings of another version: the folder is seeded around them; fast start is off. The
  // start answers the start-up question with F5 and waits for the boot's status message.
  Emulator emu;
  ASSERT_TRUE(emu.start("{\"version\":\"4.24\",\"fast-Start\":0}")) << "the emulator did not come up";
  const QString data = emu.data();

  DisplayDriver driver;
  const std::vector<uint8_t> frame = renderMainScreen(data.toStdString());
  ASSERT_EQ(frame.size(), size_t(kFrameSize * kFrameSize * 3));

  // The window paints the frame a moment after the firmware drew it.
  QImage shot;
  QPoint at(-1, -1);
  const QString shotFile = emu.shotWhen("shot", [&](const QImage& grabbed) {
    shot = grabbed.convertToFormat(QImage::Format_RGB32);
    at = shot.isNull() ? QPoint(-1, -1) : locateFrame(shot, frame, 120, 337);
    return at.x() >= 0;
  });
  ASSERT_FALSE(shot.isNull());
  ASSERT_GE(at.x(), 0) << "the main screen's frame is not on the X screen (see " << shotFile.toStdString() << ")";
  int differing = 0;
  for (int y = 0; y < kFrameSize; ++y)
    for (int x = 0; x < kFrameSize; ++x) {
      const uint8_t* p = frame.data() + (y * kFrameSize + x) * 3;
      differing += shot.pixel(at.x() + x, at.y() + y) != qRgb(p[0], p[1], p[2]);
    }
  EXPECT_EQ(differing, 0);
  // The window's trace names the same place for its view (the tests take it from there).
  EXPECT_EQ(emu.locateLcd(Emulator::kWaitMs), QRect(at, QSize(kFrameSize, kFrameSize)));
}
