// The language switch in the real corvina-sim window under Xvfb: from English, the
// configuration form's language row is set to German, Japanese or Chinese, and the main menu
// then shows in that language: its rows stand on the screen as in the reference picture of
// that language (tests/emulator/data/languages/menu_<code>.png, made by this test with
// KORVAN_UPDATE_REFERENCES=1 and looked at), which differs from the English one.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include "emulatorrun.h"

namespace corvina_languages {

// The status bar's clock ticks; the rows below it are compared.
constexpr int kStatusBar = 40;

QString reference(const char* code) {
  return QString(KORVAN_EMULATOR_TEST_DATA "/languages/menu_%1.png").arg(code);
}

bool updating() { return !qEnvironmentVariableIsEmpty("KORVAN_UPDATE_REFERENCES"); }

// Keys, each taken once by the firmware (its trace tells) and waited on until the screen has
// changed.
::testing::AssertionResult keys(Emulator& emu, const QRect& body, std::initializer_list<const char*> names) {
  for (const char* k : names) {
    const QImage before = emu.grabArea(body, "languages-before");
    if (!emu.key(k)) return ::testing::AssertionFailure() << "the firmware did not take the key " << k;
    if (emu.waitForChange(before, body, Emulator::kWaitMs, "languages-after").isNull())
      return ::testing::AssertionFailure() << "key " << k << " changed nothing on the screen";
  }
  return ::testing::AssertionSuccess();
}

// MENU until the firmware has the main menu on top (again while the boot's last form took the
// key), then waited on until the screen shows it as in the reference of `code` (when updating:
// until the screen stands still after it, which becomes the reference); where its rows stand,
// or a null rectangle.
QRect showMainMenu(Emulator& emu, const QRect& body, const char* code) {
  const QImage before = emu.grabArea(body, "languages-before-menu");
  for (int i = 0; i < 5 && emu.formClass() != "FormMainMenu"; ++i)
    if (!emu.key("space")) return {};
  if (!emu.waitForForm("FormMainMenu")) return {};
  if (updating()) {
    const QImage now = emu.waitForChange(before, body, Emulator::kWaitMs, "languages-menu", true);
    if (now.isNull()) return {};
    QDir().mkpath(QFileInfo(reference(code)).path());
    now.save(reference(code));
    return body;
  }
  const QImage menu(reference(code));
  if (menu.isNull()) return {};
  const QPoint at = emu.waitForLcdPicture(menu, Emulator::kWaitMs, "languages-menu");
  return at == QPoint(-1, -1) ? QRect() : QRect(at, menu.size());
}

// Starts the emulator in English with the card seeded on this first start (settings of another
// version keep theirs; the New Model form of a start without a model is left as a user would)
// and the main menu open as in the English reference; `body` is the LCD below the status bar.
::testing::AssertionResult startWithEnglishMenu(Emulator& emu, QRect* body) {
  if (!emu.start("{\"version\":\"4.24\",\"fast-Start\":1,\"language\":\"en\"}"))
    return ::testing::AssertionFailure() << "the emulator did not come up";
  const QRect lcd = emu.locateLcd(90000);
  if (!lcd.isValid()) return ::testing::AssertionFailure() << "the view does not show the firmware's frame";
  *body = lcd.adjusted(0, kStatusBar, 0, 0);
  if (!showMainMenu(emu, *body, "en").isValid()) return ::testing::AssertionFailure() << "no English main menu";
  return ::testing::AssertionSuccess();
}

struct Switch {
  const char* code;
  const char* move;  // the key that walks the language list from English to it (Up: on)
  int steps;
};

class LanguageSwitch : public ::testing::TestWithParam<Switch> {};

}  // namespace corvina_languages

using namespace corvina_languages;

TEST_P(LanguageSwitch, TheConfigurationSwitchesTheMainMenu) {
  const Switch s = GetParam();
  Emulator emu;
  QRect body;
  ASSERT_TRUE(startWithEnglishMenu(emu, &body));
  // System, Configuration; the language row has the focus. Enter edits it in place (nothing
  // shows until the choice moves); each move switches the language at once and the form is
  // built again in it, so each step starts with Enter.
  ASSERT_TRUE(keys(emu, body, {"Up", "Up", "Return", "Return"}));
  for (int i = 0; i < s.steps; ++i) {
    ASSERT_TRUE(emu.key("Return")) << "step " << i;
    ASSERT_TRUE(keys(emu, body, {s.move})) << "step " << i;
  }
  // Out of the configuration, the System group and the main menu (built in English), and the
  // main menu opened again.
  ASSERT_TRUE(keys(emu, body, {"5", "Escape", "Escape"}));
  ASSERT_TRUE(showMainMenu(emu, body, s.code).isValid()) << "no main menu in " << s.code;
  EXPECT_NE(QImage(reference(s.code)), QImage(reference("en")));

  // The choice is the user's setting from now on: saved when the transmitter switches off.
  ASSERT_TRUE(emu.endBySignal(SIGTERM, 60000)) << "the emulator did not end by itself";
  QFile settings(emu.config());
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_TRUE(settings.readAll().contains(QString("\"language\":\"%1\"").arg(s.code).toUtf8()));
}

// The menus the configuration was opened from come back in the new language: out of the
// configuration and the System group, the main menu that stayed open under them shows as it
// does when opened afresh (once its focus is back on the first row), without passing the main
// screen.
TEST(LanguageSwitchOpenMenus, TheMenusUnderTheConfigurationFollowTheSwitch) {
  Emulator emu;
  QRect body;
  ASSERT_TRUE(startWithEnglishMenu(emu, &body));
  ASSERT_TRUE(keys(emu, body, {"Up", "Up", "Return", "Return"}));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(keys(emu, body, {"Down"}));  // German
  ASSERT_TRUE(keys(emu, body, {"5"}));
  ASSERT_TRUE(emu.waitForForm("FormSystemMenu"));
  emu.keepLook("languages-system-menu-de");
  ASSERT_TRUE(keys(emu, body, {"Escape"}));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  // The focus stays on System; two rows back to the first, where the reference has it.
  ASSERT_TRUE(keys(emu, body, {"Down", "Down"}));
  EXPECT_TRUE(showMainMenu(emu, body, "de").isValid()) << "the open main menu is not in German";
}

// The list holds the seeded languages by folder name: cz de en es fr it jp pt se zh.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageSwitch,
                         ::testing::Values(Switch{"de", "Down", 1}, Switch{"jp", "Up", 4},
                                           Switch{"zh", "Up", 7}),
                         [](const ::testing::TestParamInfo<Switch>& info) {
                           return std::string(info.param.code);
                         });
