// The menu tree: its rows by the active model, the user menu, the remembered rows and the
// forms that are not built yet.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menus/menucodes.h"
#include "hal/hal.h"
#include "menus/menus.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "menus/formadvancedmenu.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/picture_check.h"
#include "ui/textcomponents.h"

namespace {

MenuModel current;
bool active = false;

std::vector<std::string> rows(Form* menu) {
  std::vector<std::string> out;
  for (int i = 0; i < menu->content->count(); ++i)
    out.push_back(static_cast<Link*>(menu->content->getComponent(i))->label.data);
  return out;
}

bool has(const std::vector<std::string>& list, const char* row) {
  for (const std::string& r : list)
    if (r == row) return true;
  return false;
}

class MenuTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    config.reset();
    installSystemHooks();
    TResetMenu();
    active = false;
    current = MenuModel();
    menuHooks().describeModel = [](MenuModel* out) {
      *out = current;
      return active;
    };
  }
  void TearDown() override {
    menuHooks() = MenuHooks();
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    config.reset();
    TResetMenu();
    Gen1FormsTest::TearDown();
  }
};

}  // namespace

TEST_F(MenuTest, WithoutAModelOnlyTheModelApplicationsAndSystemGroups) {
  FormMainMenu main;
  EXPECT_EQ(rows(&main), (std::vector<std::string>{"Model", "Applications", "System"}));
  EXPECT_EQ(main.buttons[2].kind, uint32_t(KEY_TEXT_INACTIVE));
  main.buttonClicked(BTN_F3, 1);
  EXPECT_FALSE(config.useUserMenu);
  FormModelMenu model;
  EXPECT_EQ(rows(&model), (std::vector<std::string>{"Select Model", "New Model"}));
}

TEST_F(MenuTest, TheMainMenuIsTitledMainMenu) {
  FormMainMenu main;
  ASSERT_NE(main.title, nullptr);
  EXPECT_STREQ(main.title->data, "Main Menu");
  EXPECT_STREQ(locale.get(LocaleMessages(53)).data, "Main Menu");
}

TEST_F(MenuTest, AModelShowsItsGroupsAndItsTypesRows) {
  active = true;
  current.type = 2;
  {
    FormMainMenu main;
    // The model group stays first: other models are selected and made from there.
    EXPECT_EQ(rows(&main), (std::vector<std::string>{"Model", "Heli Tuning", "Fine Tuning", "Advanced Properties",
                                                     "Timers/Sensors", "Applications", "System"}));
  }
  struct Case {
    int8_t swash, unit;
    bool swashRow;
  };
  for (const Case& c : {Case{0, 0, true}, Case{0, 1, false}, Case{2, 0, false}}) {
    current.swashType = c.swash;
    current.heliUnit = c.unit;
    FormModelMenu model;
    EXPECT_EQ(has(rows(&model), "Swash Mix"), c.swashRow) << int(c.swash) << " " << int(c.unit);
    EXPECT_TRUE(has(rows(&model), "Servo Setup"));
  }
}

TEST_F(MenuTest, FineTuningFollowsTheTail) {
  active = true;
  current.type = 1;
  struct Case {
    int8_t tail;
    const char* row;
    bool snapRoll;
  };
  for (const Case& c : {Case{1, "V-Tail Mix", false}, Case{4, "Delta/Elevon Mix", false},
                        Case{2, "Ailevator", true}}) {
    current.tailType = c.tail;
    FormFineTuningMenu menu;
    const std::vector<std::string> r = rows(&menu);
    EXPECT_TRUE(has(r, c.row)) << c.row;
    EXPECT_EQ(has(r, "Snap Roll"), c.snapRoll) << c.row;
    EXPECT_FALSE(has(r, "Throttle Limit (Heli)"));
    EXPECT_EQ(r.back(), "Free Mixes");
  }
}

TEST_F(MenuTest, TheUserMenuListsTheModelsCodesAndF3SwitchesBack) {
  active = true;
  current.type = 1;
  const uint8_t codes[] = {MC_TIMERS, MC_CONFIGURATION};
  current.userMenu = codes;
  current.userMenuCount = 2;
  config.setUseUserMenu(true);
  FormMainMenu main;
  EXPECT_EQ(rows(&main), (std::vector<std::string>{"Timers", "Configuration"}));
  current.userMenuCount = 0;
  main.rebuildMenu();
  EXPECT_TRUE(rows(&main).empty());
  main.buttonClicked(BTN_F3, 1);
  EXPECT_FALSE(config.useUserMenu);
  EXPECT_EQ(rows(&main), (std::vector<std::string>{"Model", "Fine Tuning", "Advanced Properties",
                                                   "Timers/Sensors", "Applications", "System"}));
}

TEST_F(MenuTest, AFormNotBuiltYetIsNamedAndARegisteredOneOpens) {
  FormSystemMenu* menu = new FormSystemMenu();
  bool opened = false;
  registerMenuForm(MC_INFO, [](void*) -> Form* { return new ListForm(); });
  runForm(menu, [&](unsigned t) {
    if (t == 3) testhost::pressKeys(BTN_ENTER);  // Configuration
    if (t == 5) testhost::releaseKeys(BTN_ENTER);
    if (t == 8) {
      EXPECT_EQ(std::string(statusMessage.data), "Configuration: not available");
      EXPECT_EQ(fm->topForm(), menu);
    }
    // The last row, Info.
    if (t == 10) static_cast<Frame*>(menu->content)->setFocus(true, menu->content->count() - 1);
    if (t == 12) testhost::pressKeys(BTN_ENTER);
    if (t == 14) testhost::releaseKeys(BTN_ENTER);
    if (t == 20) {
      opened = fm->topForm() != menu;
      if (opened) fm->topForm()->removeForm();
    }
    return t == 30;
  });
  EXPECT_TRUE(opened);
}

// Every entry a menu may hold has its picture, drawn inside its 26-pixel row.
TEST_F(MenuTest, EveryMenuCodeHasAPictureThatFitsItsRow) {
  for (int code = 0; code < kMenuForms; ++code) {
    SCOPED_TRACE(code);
    if (MenuLabels[code] < 0 || code == 0) {
      EXPECT_EQ(MenuIcons[code], nullptr);
      continue;
    }
    const Image* picture = MenuIcons[code];
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->pixels, nullptr);
    EXPECT_GT(picture->width, 0);
    EXPECT_LE(picture->height, 28);
    int ink = 0;
    const int bytes = picture->bpp == 1 ? (picture->width + 7) / 8 * picture->height : picture->width * picture->height;
    for (int i = 0; i < bytes; ++i) ink += picture->pixels[i] != 0;
    EXPECT_GT(ink, 0);
  }
  EXPECT_EQ(MenuIcons[MC_SELECT_MODEL], &Images::Select);
  EXPECT_EQ(MenuIcons[MC_OTHER_OPTIONS], &Images::Sensors);
  EXPECT_EQ(MenuIcons[MC_STICKS], &Images::StickSetup);
  EXPECT_EQ(MenuIcons[MC_DEVICES], &Images::DevExplorer);
  EXPECT_EQ(MenuIcons[MC_TELEMETRY_CONTROLS], &Images::Function);
}

// The rows of every menu show pictures, drawn at the left of each row: the groups of the main
// menu, the group menus and the user menu.
TEST_F(MenuTest, EveryRowOfEveryMenuShowsItsPicture) {
  active = true;
  auto icons = [](Form* menu) {
    std::vector<const Image*> out;
    for (int i = 0; i < menu->content->count(); ++i) out.push_back(static_cast<Link*>(menu->content->getComponent(i))->icon);
    return out;
  };
  // Runs the menu until it is drawn and looks at the rows in view (the first has the focus).
  auto allDrawn = [&](Form* menu, const char* name) {
    SCOPED_TRACE(name);
    const std::vector<const Image*> pictures = icons(menu);
    EXPECT_GT(pictures.size(), 0u);
    runForm(menu, [&](unsigned t) {
      if (t != 3) return false;
      keepShot(std::string("gen1_menu_") + name);
      for (size_t row = 0; row < pictures.size() && row < 5; ++row) {
        const Image* icon = pictures[row];
        if (!icon) {
          ADD_FAILURE() << "row " << row << " has no picture";
          continue;
        }
        const int y = contentTopOf(*menu) + 5 + 26 * int(row) + (26 - icon->height) / 2;
        EXPECT_TRUE(pictureAt(*icon, menu->left + 10, y, GetColor(ColorRole(row == 0 ? 3 : 1)),
                              GetColor(ColorRole(row == 0 ? 2 : 0))))
            << "row " << row;
      }
      return true;
    });
  };
  current.type = 2;
  current.options = 1;
  {
    FormMainMenu main;
    EXPECT_EQ(icons(&main), (std::vector<const Image*>{&Images::Zeta, &Images::HeliTuning, &Images::FineTuning,
                                                      &Images::Advanced, &Images::Timer, &Images::App,
                                                      &Images::System}));
  }
  TResetMenu();
  allDrawn(new FormMainMenu(), "main_heli");
  allDrawn(new FormModelMenu(), "model");
  allDrawn(new FormFineTuningMenu(), "heli_fine_tuning");
  current.type = 1;
  current.tailType = 1;
  current.wingType = 1;
  current.aileronServos = 2;
  current.gyroBits = 2;
  allDrawn(new FormFineTuningMenu(), "aero_fine_tuning");
  allDrawn(new FormTimersMenu(), "timers");
  allDrawn(new FormSystemMenu(), "system");
  allDrawn(new FormAppMenu(), "applications");
  {
    FormAdvancedMenu advanced;
    EXPECT_EQ(icons(&advanced)[7], &Images::Microphone);
  }
  allDrawn(new FormAdvancedMenu(), "advanced");
  // The rows further down, brought into view.
  for (int row : {5, 8}) {
    FormAppMenu* apps = new FormAppMenu();
    apps->content->setFocus(true, row);
    const Image* icon = icons(apps)[size_t(row)];
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->pixels, nullptr);
    runForm(apps, [&](unsigned t) {
      if (t == 3) keepShot("gen1_menu_applications_row" + std::to_string(row));
      return t == 3;
    });
  }
  const uint8_t codes[] = {MC_TIMERS, MC_CONFIGURATION, MC_FLIGHT_MODES};
  current.userMenu = codes;
  current.userMenuCount = 3;
  config.setUseUserMenu(true);
  // Without remembered rows, so that the main menu opens no row itself.
  TResetMenu();
  {
    FormMainMenu user;
    EXPECT_EQ(icons(&user), (std::vector<const Image*>{&Images::Timer, &Images::Config, &Images::Fmode}));
  }
  allDrawn(new FormMainMenu(), "user");
}

// The main menu's keys show the pictures of the throttle lock, the servo display, the user
// lock and the device explorer, drawn in the key strip; the user menu's F5 is the text "Edit".
TEST_F(MenuTest, TheMainMenusKeysArePictures) {
  active = true;
  current.type = 1;
  static bool lockOn = false;
  lockOn = false;
  menuHooks().toggleThrottleLock = [] { lockOn = !lockOn; };
  menuHooks().describeModel = [](MenuModel* out) {
    *out = current;
    out->throttleLock = lockOn;
    return active;
  };
  FormMainMenu* main = new FormMainMenu();
  EXPECT_EQ(main->buttons[0].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(main->buttons[0].caption, &Images::ThrotleUnLockBig);
  EXPECT_EQ(main->buttons[1].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(main->buttons[1].caption, &Images::ServoDisplay);
  EXPECT_EQ(main->buttons[3].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(main->buttons[3].caption, &Images::Key);
  EXPECT_EQ(main->buttons[4].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(main->buttons[4].caption, &Images::DevExplorer);
  bool checked = false;
  runForm(main, [&](unsigned t) {
    if (t == 3) testhost::pressKeys(BTN_F1);
    if (t == 5) testhost::releaseKeys(BTN_F1);
    if (t != 10) return false;
    keepShot("gen1_main_menu");
    EXPECT_EQ(main->buttons[0].kind, uint32_t(KEY_PICTURE_MARKED));
    EXPECT_EQ(main->buttons[0].caption, &Images::ThrotleLockBig);
    // Each picture centred in its 64-pixel key of the strip under the content.
    const uint32_t ink = GetColor(ColorRole(3)), key = GetColor(ColorRole(2));
    const uint32_t marked = GetColor(ColorRole(8)), markedKey = GetColor(ColorRole(6));
    auto centred = [&](int n, const Image& image, uint32_t colour, uint32_t paper) {
      return pictureAt(image, keyPictureX(n, image), keyPictureY(*main, image), colour, paper);
    };
    EXPECT_TRUE(centred(0, Images::ThrotleLockBig, marked, markedKey));
    EXPECT_TRUE(centred(1, Images::ServoDisplay, ink, key));
    EXPECT_TRUE(centred(3, Images::Key, ink, key));
    EXPECT_TRUE(centred(4, Images::DevExplorer, ink, key));
    // The rows: each picture at the left of its row.
    const uint32_t text = GetColor(ColorRole(1));
    EXPECT_TRUE(pictureAt(Images::FineTuning, main->left + 5 + 5, contentTopOf(*main) + 5 + 26 + 3, text,
                          GetColor(ColorRole(0))));
    checked = true;
    return true;
  });
  EXPECT_TRUE(checked);
  config.setUseUserMenu(true);
  FormMainMenu user;
  EXPECT_EQ(user.buttons[4].kind, uint32_t(KEY_TEXT));
}

// The main menu reopens the group menu that was open last, at its row.
TEST_F(MenuTest, RememberedRowsReopenTheTree) {
  TSetMenu(0, 2);  // System
  TSetMenu(1, 2);  // its third row
  std::vector<std::string> reopened;
  int row = -1;
  testhost::setSleepHook([&](unsigned) {
    Form* top = fm->topForm();
    if (reopened.empty() && top) {
      reopened = rows(top);
      row = top->content->focusedIndex;
      top->removeForm();
    }
  });
  uiHooks().turningOff = [] { return false; };
  FormMainMenu* main = new FormMainMenu();
  testhost::setSleepHook(nullptr);
  ASSERT_FALSE(reopened.empty());
  EXPECT_EQ(reopened.front(), "Configuration");
  EXPECT_EQ(row, 2);
  EXPECT_EQ(main->content->focusedIndex, 2);
  delete main;

  // ESC in the main menu forgets the group menu (which reopens once more first).
  testhost::setSleepHook([&](unsigned) {
    if (Form* top = fm->topForm()) top->removeForm();
  });
  FormMainMenu second;
  testhost::setSleepHook(nullptr);
  second.buttonClicked(BTN_ESC, 1);
  EXPECT_EQ(TGetMenu(1), 255);
  EXPECT_EQ(TGetMenu(0), 2);
}

// The model file hand-over with the host: the answer, or the end of waiting when the
// transmitter switches off while the dialog is open.
TEST_F(MenuTest, TheFileHandOverEndsWithTheAnswerOrWithSwitchingOff) {
  char path[64] = "x";
  testhost::setSleepHook([](unsigned n) {
    if (n % 50 == 0 && fileOpenRequest.load()) {
      setFileOpenName("./Model/Glider.jsn");
      fileOpenRequest.store(false);
    }
  });
  EXPECT_EQ(requestFileOpen(path, sizeof path, [] { return config.isTurningOff(); }), 18);
  EXPECT_STREQ(path, "./Model/Glider.jsn");

  testhost::setSleepHook([](unsigned n) {
    if (n % 50 == 0) config.setTurnOff();
  });
  EXPECT_EQ(requestFileOpen(path, sizeof path, [] { return config.isTurningOff(); }), -1);
  EXPECT_FALSE(fileOpenRequest.load());
  EXPECT_STREQ(path, "");
  testhost::setSleepHook(nullptr);
}

namespace {

// Configuration as far as the menus see it: the language is changed, then the form closes.
class LanguageSwitchForm : public Form {
public:
  bool timerCallback() override {
    config.setLanguage(String("de"));
    removeForm();
    return true;
  }
  int getTimeout() override { return 20; }
};

}  // namespace

// A language chosen in Configuration shows in the menus it was opened from as soon as they are
// on top again: the System menu when Configuration closes, the main menu when System closes.
TEST_F(MenuTest, OpenMenusShowANewLanguageWhenBackOnTop) {
  for (const std::string code : {"en", "de"}) {
    std::ifstream table(std::string(KORVAN_FW1_LANG_TABLES) + "/" + code + "/lang.jsn", std::ios::binary);
    std::stringstream bytes;
    bytes << table.rdbuf();
    ASSERT_FALSE(bytes.str().empty()) << code;
    testhost::writeFile("Lang/" + code + "/lang.jsn", bytes.str());
  }
  config.setLanguage(String("en"));
  ASSERT_STREQ(config.language, "en");
  const std::string englishTitle = text(53), englishUser = text(18);
  registerMenuForm(MC_CONFIGURATION, [](void*) -> Form* { return new LanguageSwitchForm(); });
  // The main menu focuses the remembered row: System (its third row without a model), whose
  // first row is Configuration.
  TSetMenu(0, 2);
  TSetMenu(1, 255);
  enum Stage { MAIN, OPENING, CHANGED, BACK, DONE } stage = MAIN;
  std::vector<std::string> systemRows, mainRows;
  std::string systemTitle, mainTitle, mainKey;
  unsigned pressedAt = 0;
  runForm(new FormMainMenu(), [&](unsigned tick) {
    testhost::releaseAllKeys();
    Form* top = fm->topForm();
    // A key is pressed only once the one before is let go.
    if (tick < pressedAt + 3) return false;
    if (stage == MAIN && dynamic_cast<FormMainMenu*>(top)) {
      testhost::pressKeys(BTN_ENTER);
      pressedAt = tick;
      stage = OPENING;
    } else if (stage == OPENING && dynamic_cast<FormSystemMenu*>(top)) {
      EXPECT_EQ(rows(top).at(0), "Configuration");
      testhost::pressKeys(BTN_ENTER);
      pressedAt = tick;
      stage = CHANGED;
    } else if (stage == CHANGED && dynamic_cast<FormSystemMenu*>(top) && std::string(config.language) == "de") {
      // The first frame drawn with the menu back on top.
      fm->redraw();
      systemRows = rows(top);
      systemTitle = top->title->data;
      testhost::pressKeys(BTN_ESC);
      pressedAt = tick;
      stage = BACK;
    } else if (stage == BACK && dynamic_cast<FormMainMenu*>(top)) {
      fm->redraw();
      mainRows = rows(top);
      mainTitle = top->title->data;
      mainKey = static_cast<const String*>(top->buttons[2].caption)->data;
      stage = DONE;
    }
    return stage == DONE || tick > 2000;
  });
  ASSERT_EQ(stage, DONE);
  ASSERT_STREQ(config.language, "de");
  EXPECT_NE(systemRows.at(0), "Configuration");
  EXPECT_EQ(systemRows.at(0), text(74));
  EXPECT_EQ(systemTitle, text(57));
  EXPECT_EQ(mainRows, (std::vector<std::string>{text(37), text(549), text(57)}));
  EXPECT_EQ(mainTitle, text(53));
  EXPECT_NE(mainTitle, englishTitle);
  EXPECT_EQ(mainKey, text(18));
  EXPECT_NE(mainKey, englishUser);
  config.setLanguage(String("en"));
}
