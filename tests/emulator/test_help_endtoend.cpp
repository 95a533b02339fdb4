// The help in the real corvina-sim window under Xvfb: MENU and two Enters open the model
// selection, a MENU tap (xdotool) on it opens its help page from the data folder's "Help"; the
// screenshot holds the page as the reference made by this program shows it.
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

#include "emulatorrun.h"
#include "screenshot.h"

TEST(HelpEndToEnd, AMenuTapOpensTheFormsHelpPage) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Help/en/mainmenu/model");
    QFile::copy(KORVAN_EMULATOR_TEST_DATA "/help/modelsel.htm",
                data + "/Help/en/mainmenu/model/modelsel.htm");
  });
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":0}")) << "the emulator did not come up";

  // The reference: the frame as this program draws the page (made by a run of this test).
  const QImage ref(KORVAN_EMULATOR_TEST_DATA "/help/modelsel_frame.png");
  ASSERT_EQ(ref.width(), 480);
  std::vector<uint8_t> frame;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) {
      const QRgb p = ref.pixel(x, y);
      frame.push_back(uint8_t(qRed(p)));
      frame.push_back(uint8_t(qGreen(p)));
      frame.push_back(uint8_t(qBlue(p)));
    }
  // Below the status bar, whose clock moves; the window paints the page a moment after the
  // firmware drew it.
  // A MENU held past its first repeat (a test process starved on a loaded machine) closes
  // every form instead of opening the help: the way there is taken again from the main screen.
  const QString mainScreen = emu.form();
  QPoint at(-1, -1);
  QString file;
  for (int attempt = 0; attempt < 3 && at.x() < 0; ++attempt) {
    if (attempt > 0 && emu.form() != mainScreen) break;
    emu.key("space");
    emu.key("Return");
    emu.key("Return");
    // The model list is read under a "Loading..." message, which takes the keys meanwhile.
    ASSERT_TRUE(emu.waitForForm("FormSelectModel"));
    ASSERT_TRUE(emu.waitForStatusGone());
    emu.key("space");  // a short tap on MENU: the form's help
    file = emu.shotWhen("help-modelsel", [&](const QImage& shot) {
      if (!shot.isNull()) at = locateFrame(shot.convertToFormat(QImage::Format_RGB32), frame, 60, 470);
      return at.x() >= 0 || emu.form() == mainScreen;
    });
  }
  EXPECT_GE(at.x(), 0) << "the help page is not on the X screen (see " << file.toStdString() << ")";
}
