// marlet-sim's system screens in its real window under Xvfb, reached as a user goes there:
// MENU, System, then the form's row (the lock from the main menu's F4). Every key waits for the screen to show its effect; what
// a form stores is read back from the card.
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRect>
#include <gtest/gtest.h>

#include "emulatorrun.h"

namespace marlet_system {

constexpr int kStatusBar = 30;
constexpr int kKeyMs = 20000;
// A menu's title (its help hint fades in and out) stays out of comparisons of its rows.
constexpr int kTitle = 34;
// A card without models whose settings skip the start-up question.
const QByteArray kSettings = "{\"version\":\"4.24\",\"language\":\"en\",\"fast-Start\":1,\"rol-Navig\":1,"
                             "\"distance-Feet\":0,\"transmitter-Mode-No\":0}";

// The window's LCD under the status bar (its clock ticks).
class SystemWindow {
public:
  explicit SystemWindow(Emulator& emu) : emu_(emu) {}
  bool start(const QByteArray& settings = kSettings) {
    if (!emu_.launch(settings)) return false;
    const QRect lcd = emu_.locateLcd(90000);
    if (!lcd.isValid()) return false;
    area_ = lcd.adjusted(0, kStatusBar, 0, 0);
    return true;
  }
  // Once the boot has opened the new-model form (a card without models), Escape closes it and
  // MENU opens the main menu, which stands as the languages test keeps it.
  bool mainMenu() {
    const QImage menu(KORVAN_XVFB_TESTS "/languages/menu_en.png");
    if (menu.isNull()) return false;
    if (!emu_.waitForForm("FormModelType", Emulator::kStartMs) || !emu_.waitForStatusGone() ||
        !emu_.key("Escape"))
      return false;
    if (!emu_.waitForForm("FormMainPage") || !emu_.key("space") || !emu_.waitForForm("FormMainMenu")) return false;
    return emu_.waitForLcdPicture(menu, Emulator::kWaitMs, "system-menu") != QPoint(-1, -1);
  }
  // A key the firmware takes; true once the screen under the title changed and has come to
  // rest again (a list scrolls for some frames; the trace tells when it stopped).
  bool key(const char* name) {
    const QRect rows = area_.adjusted(0, kTitle, 0, 0);
    const QImage before = emu_.grabArea(rows, "system-before");
    if (!emu_.key(name)) return false;
    const QByteArray shot = QString("system-key%1").arg(++keys_, 2, 10, QChar('0')).toUtf8();
    if (emu_.waitForChange(before, rows, kKeyMs, shot.constData()).isNull()) return false;
    return emu_.waitForRest(rows, shot.constData());
  }
  // System from the main menu (Model, Applications, System: no model is active). UP moves on
  // to the next row, DOWN back to the one before.
  bool openSystem() { return key("Up") && key("Up") && key("Return"); }
  // Configuration, the system menu's first row.
  bool openConfiguration() { return openSystem() && key("Return"); }
  // In the configuration: six rows on from the first, "Distance units"; its Meters become Feet.
  bool switchToFeet() {
    for (int row = 0; row < 6; ++row)
      if (!key("Up")) return false;
    return key("Return") && key("Up") && key("Return");
  }
  // A lock code of the main menu's F4 form: 14 (F1, then F2 confirms the 1), then Ok.
  bool enterCode() { return key("1") && key("2") && key("5"); }
  // The rows under the title as they stand now.
  QImage rows(const char* name) { return emu_.grabArea(area_.adjusted(0, kTitle, 0, 0), name); }
  QByteArray settings() {
    QFile file(emu_.config());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The settings file's integer of a key, once closing the form wrote `value` there.
  bool savedAs(const char* key, int value) {
    const QString pair = QString("\"%1\":%2").arg(key).arg(value);
    return Emulator::waitUntil([&] {
      QFile file(emu_.config());
      return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(pair);
    }, kKeyMs);
  }

private:
  Emulator& emu_;
  QRect area_;
  int keys_ = 0;  // keys tapped, to name the shots
};

}  // namespace marlet_system

// Each case starts marlet-sim on a card without models and opens the main menu.
class MarletSystemWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(window.start()) << "the emulator did not come up";
    ASSERT_TRUE(window.mainMenu()) << "no main menu";
  }
  Emulator emu{marletSim()};
  marlet_system::SystemWindow window{emu};
};

TEST_F(MarletSystemWindow, ConfigurationChangesAreSavedWhenItCloses) {
  ASSERT_TRUE(window.openConfiguration()) << "Configuration did not open";
  ASSERT_TRUE(window.switchToFeet());
  // F3: the stick-mode picker; mode 2 and Ok.
  ASSERT_TRUE(window.key("3"));
  ASSERT_TRUE(window.key("2"));
  ASSERT_TRUE(window.key("5"));
  // Ok closes the form: the settings are written.
  ASSERT_TRUE(window.key("5"));
  EXPECT_TRUE(window.savedAs("distance-Feet", 1));
  EXPECT_TRUE(window.savedAs("transmitter-Mode-No", 1));
}

TEST_F(MarletSystemWindow, InfoOpensFromTheSystemMenuAndCloses) {
  ASSERT_TRUE(window.openSystem());
  // Info is the system menu's last row: DOWN wraps to it.
  ASSERT_TRUE(window.key("Down"));
  const QImage menu = window.rows("system-list");
  ASSERT_TRUE(window.key("Return")) << "Info did not open";
  ASSERT_TRUE(window.key("5"));
  // Back in the system menu, on the same row.
  EXPECT_NE(emu.waitForLcdPicture(menu, 20000, "system-list-again"), QPoint(-1, -1));
}

TEST_F(MarletSystemWindow, TheMainMenuLockHoldsTheSettingsUntilUnlocked) {
  // F4: the lock form; the code, then Yes.
  ASSERT_TRUE(window.key("4")) << "no lock form";
  ASSERT_TRUE(window.enterCode()) << "no question";
  ASSERT_TRUE(window.key("5"));
  // Locked: a configuration change is not written when the form closes (the file is as it was
  // once the screen has left the form).
  const QByteArray before = window.settings();
  ASSERT_TRUE(window.openConfiguration()) << "Configuration did not open";
  ASSERT_TRUE(window.switchToFeet());
  ASSERT_TRUE(window.key("5"));
  EXPECT_EQ(window.settings(), before);
  // Back to the main menu; F4 asks for the code: the right one, then Yes saves everything.
  ASSERT_TRUE(window.key("Escape"));
  ASSERT_TRUE(window.key("4")) << "no unlock form";
  ASSERT_TRUE(window.enterCode()) << "no question";
  emu.tap("5");
  EXPECT_TRUE(window.savedAs("distance-Feet", 1));
}

TEST_F(MarletSystemWindow, ViewInputsCalibratesAndBothPagesClose) {
  ASSERT_TRUE(window.openSystem());
  // View Inputs, the system menu's third row.
  ASSERT_TRUE(window.key("Up") && window.key("Up"));
  const QImage menu = window.rows("inputs-menu");
  ASSERT_TRUE(window.key("Return")) << "View Inputs did not open";
  // The calibration file is written anew when a calibration finishes.
  const QString calib = emu.data() + "/Calib.jsn";
  QFile::remove(calib);
  ASSERT_TRUE(window.key("1")) << "no question";
  ASSERT_TRUE(window.key("5")) << "no calibration";
  ASSERT_TRUE(window.key("1")) << "the calibration did not finish";
  EXPECT_TRUE(Emulator::waitUntil([&] {
    QFile file(calib);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    return doc.isArray() && doc.array().size() == 26;
  }, marlet_system::kKeyMs));
  // F3: the second page; its Ok closes both pages.
  ASSERT_TRUE(window.key("3")) << "no second page";
  ASSERT_TRUE(window.key("5"));
  EXPECT_NE(emu.waitForLcdPicture(menu, 20000, "inputs-menu-again"), QPoint(-1, -1));
}

// The radio service screen's F3 sets the middle output power: a card set to high power.
class MarletServiceWindow : public ::testing::Test {
protected:
  void SetUp() override {
    QByteArray settings = marlet_system::kSettings;
    settings.insert(settings.size() - 1, ",\"RF-PW\":2");
    ASSERT_TRUE(window.start(settings)) << "the emulator did not come up";
    ASSERT_TRUE(window.mainMenu()) << "no main menu";
  }
  Emulator emu{marletSim()};
  marlet_system::SystemWindow window{emu};
};

TEST_F(MarletServiceWindow, TheConfigurationsServiceSequenceOpensTheRadioScreen) {
  ASSERT_TRUE(window.openConfiguration()) << "Configuration did not open";
  // F1 and F2 held, F4 five times: the radio service screen. Each change of the held keys is
  // followed until the firmware has taken it.
  emu.keyDown("1");
  emu.keyDown("2");
  ASSERT_TRUE(emu.waitForKeysTaken(0x3)) << "F1 and F2 were not taken";
  for (int i = 0; i < 5; ++i) {
    emu.keyDown("4");
    ASSERT_TRUE(emu.waitForKeysTaken(0xb)) << "F4 press " << i << " was not taken";
    emu.keyUp("4");
    ASSERT_TRUE(emu.waitForKeysTaken(0x3)) << "F4 release " << i << " was not taken";
  }
  emu.keyUp("2");
  emu.keyUp("1");
  ASSERT_TRUE(emu.waitForKeysTaken(0)) << "F1 and F2 were not let go";
  // Its F3 sets the middle power (the screen shows no change); Ok returns to the
  // configuration, whose Ok saves it.
  ASSERT_TRUE(emu.key("3"));
  ASSERT_TRUE(window.key("5"));
  ASSERT_TRUE(window.key("5"));
  EXPECT_TRUE(window.savedAs("RF-PW", 1));
}

TEST_F(MarletSystemWindow, RavletOpensFromTheApplicationsAndClosesWithEsc) {
  // Applications, the main menu's second row; Ravlet its third.
  ASSERT_TRUE(window.key("Up") && window.key("Return")) << "no applications menu";
  ASSERT_TRUE(window.key("Up") && window.key("Up"));
  const QImage menu = window.rows("ravlet-menu");
  ASSERT_TRUE(window.key("Return")) << "Ravlet did not open";
  const QImage terminal = window.rows("ravlet-screen");
  EXPECT_NE(terminal, menu);
  // ESC: the screen closes after its closing ticks, back on the same row.
  ASSERT_TRUE(window.key("Escape"));
  EXPECT_NE(emu.waitForLcdPicture(menu, 20000, "ravlet-menu-again"), QPoint(-1, -1));
}
