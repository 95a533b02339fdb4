// The help pages in marlet-sim's real window under Xvfb, as a user reaches them: a MENU tap on
// the main menu opens its page, Applications > Help the contents; the keys scroll, follow a
// link and go back. Every step waits for the form or the screen to show its effect.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include "emulatorrun.h"

namespace marlet_help {

constexpr int kStatusBar = 30;
// Rows of the help page under the status bar, clear of the slider column.
constexpr int kPageWidth = 310;
constexpr int kPageHeight = 180;
// A card without models whose settings skip the start-up question.
const QByteArray kSettings = "{\"version\":\"4.24\",\"language\":\"en\",\"fast-Start\":1,\"rol-Navig\":1,"
                             "\"distance-Feet\":0,\"transmitter-Mode-No\":0}";

// The test pages go to the card's "Help" folder.
void seedHelp(const QString& data) {
  const QDir from(KORVAN_GEN1_HELP_PAGES);
  QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString to = data + "/Help/" + from.relativeFilePath(file);
    QDir().mkpath(QFileInfo(to).path());
    QFile::copy(file, to);
  }
}

TEST(MarletHelp, MenuTapAndApplicationsOpenThePagesAndTheKeysMoveThroughThem) {
  Emulator emu(marletSim());
  emu.setSeed(seedHelp);
  ASSERT_TRUE(emu.launch(kSettings));
  const QRect lcd = emu.locateLcd(Emulator::kStartMs);
  ASSERT_TRUE(lcd.isValid());
  const QRect page(lcd.x(), lcd.y() + kStatusBar, kPageWidth, kPageHeight);
  ASSERT_TRUE(emu.waitForForm("FormModelType", Emulator::kStartMs));
  ASSERT_TRUE(emu.waitForStatusGone());  // ESC is not taken while the new model is saved
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));

  // A tap of MENU opens the main menu's own page; ESC on its first page closes it. The menu is
  // looked at once it stands on the screen (one look may still show the screen before it).
  ASSERT_TRUE(emu.waitForRest(page, "help-menu"));
  const QImage menu = emu.grabArea(page, "help-menu");
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormHtmlViewer"));
  ASSERT_FALSE(emu.waitForChange(menu, page, Emulator::kWaitMs, "help-mainmenu", true).isNull());
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));

  // Applications, then its eighth row, Help: the contents of the help pages.
  ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
  for (int row = 0; row < 7; ++row) ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.waitForRest(page, "help-apps"));
  const QImage apps = emu.grabArea(page, "help-apps");
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormHtmlViewer"));
  const QImage contents = emu.waitForChange(apps, page, Emulator::kWaitMs, "help-contents", true);
  ASSERT_FALSE(contents.isNull());
  ASSERT_TRUE(emu.waitForRest(page, "help-contents"));
  const QImage index = emu.grabArea(page, "help-index");

  // UP marks a link, ENTER follows it, ESC comes back to the contents as they were. The page
  // has no list whose focus could wrap: UP is held until the page shows the mark.
  ASSERT_TRUE(emu.pressUntil("Up", [&] { return emu.grabArea(page, "help-marking") != index; }));
  ASSERT_TRUE(emu.waitForRest(page, "help-marked"));
  const QImage marked = emu.grabArea(page, "help-marked");
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_FALSE(emu.waitForChange(marked, page, Emulator::kWaitMs, "help-lists", true).isNull());
  ASSERT_TRUE(emu.waitForRest(page, "help-lists"));
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(Emulator::waitUntil([&] { return emu.grabArea(page, "help-back") == marked; },
                                  Emulator::kWaitMs))
      << "ESC did not come back to the contents with the link marked";
  ASSERT_EQ(emu.formClass(), "FormHtmlViewer");
  // F5 closes the viewer.
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
}

}  // namespace marlet_help
