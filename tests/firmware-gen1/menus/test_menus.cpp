// The menu tree: its rows by the active model, the user menu, the remembered rows and the
// forms that are not built yet.
#include <string>
#include <vector>

#include "menus/menucodes.h"
#include "hal/hal.h"
#include "menus/menus.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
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
