// marlet-sim's languages in its real window under Xvfb: a card whose settings choose German or
// Chinese is seeded with the language tables (and the Chinese font files) at the first start,
// and the main menu shows in that language: its rows stand on the screen as in the reference
// picture of that language (menu_<code>.png beside this file, made by this test with
// KORVAN_UPDATE_REFERENCES=1 and looked at), which differs from the English one.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <gtest/gtest.h>

#include <cstring>

#include "emulatorrun.h"
#include "flightmodel.h"

namespace marlet_languages {

constexpr int kStatusBar = 30;
// The menu's title (its help hint fades in and out) and the soft keys stay out of the compare.
constexpr int kTitle = 34;

QString reference(const char* code) {
  return QString(KORVAN_XVFB_TESTS "/languages/menu_%1.png").arg(code);
}

bool updating() { return !qEnvironmentVariableIsEmpty("KORVAN_UPDATE_REFERENCES"); }

// Escape (closing the new-model form that a card without models opens) and MENU, again while
// the boot still runs, until the main menu's rows show as in the reference of `code`; when
// updating, the rows once they stand still after MENU become the reference.
bool showMainMenu(Emulator& emu, const QRect& rows, const char* code) {
  const QImage menu(reference(code));
  return Emulator::waitUntil([&] {
    QImage before = emu.grabArea(rows, "marlet-languages-before");
    emu.tap("Escape");
    if (updating() && emu.waitForChange(before, rows, 5000, "marlet-languages-main").isNull())
      return false;
    before = emu.grabArea(rows, "marlet-languages-main");
    emu.tap("space");
    if (updating()) {
      const QImage now = emu.waitForChange(before, rows, 5000, "marlet-languages-menu", true);
      if (now.isNull()) return false;
      QDir().mkpath(QFileInfo(reference(code)).path());
      return now.save(reference(code));
    }
    return !menu.isNull() && emu.waitForLcdPicture(menu, 5000, "marlet-languages-menu") != QPoint(-1, -1);
  }, 120000);
}

}  // namespace marlet_languages

class MarletLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(MarletLanguage, TheChosenLanguageShowsTheMainMenuInIt) {
  // The namespace keeps these apart from the other window tests built in one unit with them.
  using namespace marlet_languages;
  const char* code = GetParam();
  Emulator emu(marletSim());
  // Settings of another version: the first start seeds the card and keeps them.
  ASSERT_TRUE(emu.launch(QString("{\"version\":\"4.24\",\"language\":\"%1\"}").arg(code).toUtf8()))
      << "the emulator did not come up";
  const QRect lcd = emu.locateLcd(90000);
  ASSERT_TRUE(lcd.isValid()) << "the view does not show the firmware's frame";
  const QRect rows = lcd.adjusted(0, marlet_languages::kStatusBar + kTitle, 0, 0);
  ASSERT_TRUE(showMainMenu(emu, rows, code)) << "no main menu in " << code;
  if (strcmp(code, "en") != 0) { EXPECT_NE(QImage(reference(code)), QImage(reference("en"))); }
  for (const char* seeded : {"cz", "de", "en", "es", "fr", "it", "pt", "se", "zh"})
    EXPECT_TRUE(QFile::exists(emu.data() + "/Lang/" + seeded + "/lang.jsn")) << seeded;
  EXPECT_FALSE(QDir(emu.data() + "/Lang/jp").exists());
}

// The Model and Fine Tuning menus of the flight model, each scrolled to its end (Down from its
// first row), in the real window: the top row shows whole under the title and the list ends
// above the soft keys, as in <menu>_end_<code>.png beside this file (made by this test with
// KORVAN_UPDATE_REFERENCES=1 and looked at).
TEST_P(MarletLanguage, TheMenusAtTheirEndShowTheirTopRowWhole) {
  using namespace marlet_languages;
  const char* code = GetParam();
  Emulator emu(marletSim());
  emu.setSeed([&](const QString& data) {
    seedFlightModel(data);
  });
  ASSERT_TRUE(emu.launch(QString("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\", "
                                 "\"language\": \"%1\"}")
                             .arg(code)
                             .toUtf8(),
                         KORVAN_XVFB_TESTS "/../../../../resources/corvina/data/Calib.jsn"))
      << "the emulator did not come up";
  const QRect lcd = emu.locateLcd(90000);
  ASSERT_TRUE(lcd.isValid()) << "the view does not show the firmware's frame";
  ASSERT_TRUE(emu.waitForStatusGone());
  const QRect rows = lcd.adjusted(0, marlet_languages::kStatusBar + marlet_languages::kTitle, 0, 0);
  // MENU opens on Model; Up moves on to Fine Tuning.
  const struct {
    const char* form;
    const char* name;
    int ups;
  } menus[] = {{"FormModelMenu", "model", 0}, {"FormFineTuningMenu", "finetuning", 1}};
  for (const auto& menu : menus) {
    ASSERT_TRUE(emu.key("space") && emu.waitForForm("FormMainMenu"));
    for (int i = 0; i < menu.ups; ++i) ASSERT_TRUE(emu.key("Up"));
    ASSERT_TRUE(emu.key("Return") && emu.waitForForm(menu.form)) << emu.form().toStdString();
    ASSERT_TRUE(emu.key("Down"));
    const QString file = QString(KORVAN_XVFB_TESTS "/languages/%1_end_%2.png").arg(menu.name, code);
    const std::string shot = std::string("marlet-") + menu.name + "-end";
    if (updating()) {
      ASSERT_TRUE(emu.waitForRest(rows, shot.c_str()));
      ASSERT_TRUE(emu.grabArea(rows, shot.c_str()).save(file)) << file.toStdString();
    } else {
      const QImage reference(file);
      ASSERT_FALSE(reference.isNull()) << file.toStdString();
      EXPECT_NE(emu.waitForLcdPicture(reference, Emulator::kWaitMs, shot.c_str()), QPoint(-1, -1))
          << menu.name << " at its end does not show as in " << file.toStdString();
    }
    ASSERT_TRUE(emu.key("Escape") && emu.waitForForm("FormMainMenu"));
    ASSERT_TRUE(emu.key("Escape"));
  }
}

// A card whose settings are of this version but that lacks its language tables gets them at
// the start, and shows the language its settings choose.
TEST(MarletLanguageTables, ACurrentCardWithoutItsTablesGetsThemAtTheStart) {
  using namespace marlet_languages;
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.launch("{\"version\":\"5.08\",\"language\":\"de\"}")) << "the emulator did not come up";
  const QRect lcd = emu.locateLcd(90000);
  ASSERT_TRUE(lcd.isValid()) << "the view does not show the firmware's frame";
  for (const char* seeded : {"cz", "de", "en", "fr", "zh"})
    EXPECT_TRUE(QFile::exists(emu.data() + "/Lang/" + seeded + "/lang.jsn")) << seeded;
  if (updating()) return;
  const QRect rows = lcd.adjusted(0, marlet_languages::kStatusBar + kTitle, 0, 0);
  EXPECT_TRUE(showMainMenu(emu, rows, "de")) << "the main menu is not German";
}

INSTANTIATE_TEST_SUITE_P(Languages, MarletLanguage, ::testing::Values("en", "de", "zh"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// A language chosen in Configuration, through the real window: System, from which Configuration
// was opened, shows in the new language as soon as Configuration closes, and so does the main
// menu under it once System closes (both differ from how they looked before the change).
TEST(MarletLanguageChange, TheMenusStillOpenShowTheNewLanguageAtOnce) {
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.start(QByteArray("{\"version\":\"4.24\",\"language\":\"en\"}")));
  const QRect lcd = emu.locateLcd(90000);
  ASSERT_TRUE(lcd.isValid());
  // The rows under the title, clear of the title's help hint and of the soft keys.
  const QRect rows = lcd.adjusted(0, marlet_languages::kStatusBar + marlet_languages::kTitle, 0, -30);
  auto settled = [&](const char* name) {
    emu.waitForSettled();
    emu.waitForRest(rows, name);
    emu.keepShot(name);
    return emu.grabArea(rows, name);
  };
  // MENU: the main menu (Model, Applications, System); Up twice to System.
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  ASSERT_TRUE(emu.keys({"Up", "Up"}));
  const QImage mainBefore = settled("language-main-en");
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormSystemMenu"));
  const QImage systemBefore = settled("language-system-en");
  // Configuration: its first row picks the language; the list runs cz, de, en, ...: Down is
  // German.
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormConfig"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForFormOtherThan("FormConfig"));
  ASSERT_TRUE(emu.keys({"Down", "Return"}));
  ASSERT_TRUE(emu.waitForForm("FormConfig"));
  settled("language-config-de");
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormSystemMenu"));
  const QImage systemAfter = settled("language-system-de");
  EXPECT_NE(systemAfter, systemBefore) << "System stayed in English";
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  const QImage mainAfter = settled("language-main-de");
  EXPECT_NE(mainAfter, mainBefore) << "the main menu stayed in English";
}
