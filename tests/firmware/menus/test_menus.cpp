// The menu tree driven by keys: the registry, the main menu's views and soft keys, the menu
// memory and the group menus' rows by model type.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menus/formgroupmenus.h"
#include "menus/formmainmenu.h"
#include "menus_fixture.h"
#include "model/model.h"
#include "ui/formregistry.h"
#include "ui/link.h"

namespace {

std::vector<std::string> titles(Frame* frame) {
  std::vector<std::string> out;
  for (int i = 0; i < frame->children.count; ++i)
    out.push_back(static_cast<Link*>(frame->children.data[i])->title.data);
  return out;
}

// Records which form each stand-in was made for and closes at its first tick.
class RecordingForm : public Form {
public:
  int16_t getTimeout() override { return 20; }
  bool timerCallback() override {
    removeForm();
    return false;
  }
};
std::vector<int> made;
template <int Which>
Form* recording(void*) {
  made.push_back(Which);
  return new RecordingForm();
}

}  // namespace

TEST_F(MenusTest, RegistryLabelsAndUnregisteredCodes) {
  EXPECT_STREQ(locale.get(MenuLabels[MENU_SELECT_MODEL]).data, "Select Model");
  EXPECT_STREQ(locale.get(MenuLabels[MENU_TELEMETRY_CONTROLS]).data, "Telemetry Controls");
  EXPECT_EQ(MenuIcons[MENU_NONE], nullptr);
  EXPECT_NE(MenuIcons[MENU_FREE_MIXES], nullptr);
  // The forms of this part register themselves at start-up.
  EXPECT_NE(registeredMenuForm(MENU_SELECT_MODEL), nullptr);
  EXPECT_NE(registeredMenuForm(MENU_MODEL_MENU), nullptr);
  EXPECT_NE(registeredMenuForm(MENU_IMAGE_SLIDESHOW), nullptr);
  EXPECT_NE(registeredMenuForm(MENU_HELP), nullptr);
  EXPECT_NE(externalFormFactory(EXT_MAIN_MENU), nullptr);
  EXPECT_NE(externalFormFactory(EXT_SELECT_MODEL), nullptr);
  // Nothing to open: no form and no message.
  for (uint8_t code : {MENU_NONE, MENU_GAMES, MENU_UNUSED_54}) {
    Form::resetStatus();
    EXPECT_EQ(MenuCodes[code](nullptr), nullptr);
    EXPECT_STREQ(Form::statusMessage.data, "");
  }
  // A code whose form nobody registered names it instead of crashing.
  registerMenuForm(MENU_FLIGHT_MODES, nullptr);
  EXPECT_EQ(MenuCodes[MENU_FLIGHT_MODES](nullptr), nullptr);
  EXPECT_STREQ(Form::statusMessage.data, "Flight Modes: not available");
  // A registration made later is what the row's factory opens.
  registerMenuForm(MENU_FLIGHT_MODES, recording<MENU_FLIGHT_MODES>);
  made.clear();
  Form* f = MenuCodes[MENU_FLIGHT_MODES](nullptr);
  ASSERT_NE(f, nullptr);
  delete f;
  EXPECT_EQ(made, std::vector<int>{MENU_FLIGHT_MODES});
}

TEST_F(MenusTest, MenuMemoryAndSymmetricDisplay) {
  EXPECT_EQ(TGetMenu(0), 255);
  TSetMenu(1, 4);
  EXPECT_EQ(TGetMenu(1), 4);
  TSetMenu(1, -1);
  EXPECT_EQ(int8_t(TGetMenu(1)), -1);
  TSetMenu(2, 3);
  TResetMenu();
  EXPECT_EQ(TGetMenu(2), 255);
  EXPECT_EQ(SymmetricDisp_Toggle(), 0);
  EXPECT_EQ(SymmetricDisp_Toggle(), 1);
}

TEST_F(MenusTest, GroupViewRowsFollowTheModel) {
  {
    FormMainMenu menu;
    EXPECT_EQ(titles(&menu), (std::vector<std::string>{"Model", "Applications", "System"}));
    EXPECT_EQ(menu.softKeys[2].type, SOFTKEY_TEXT_DISABLED);
  }
  m->stateWord = 1;
  m->modelType = MODEL_HELI;
  FormMainMenu menu;
  EXPECT_EQ(titles(&menu),
            (std::vector<std::string>{"Model", "Heli Tuning", "Fine Tuning", "Advanced Properties",
                                      "Timers/Sensors", "Applications", "System"}));
  EXPECT_STREQ(static_cast<Link*>(menu.children.data[0])->subtitle.data,
               "Wizard, functions, servo, devices");
  EXPECT_STREQ(static_cast<Link*>(menu.children.data[6])->subtitle.data,
               "Config., inputs, system sound, info");
}

TEST_F(MenusTest, UserMenuViewShowsTheModelsCodes) {
  m->stateWord = 1;
  for (uint8_t code : {8, 11, 0}) m->userMenu.append(code);
  config.useUserMenu = false;
  std::vector<std::string> shown;
  std::string f3, f5;
  FormMainMenu* menu = new FormMainMenu();
  runScript(menu, {{2, BUTTON_F3}}, 6);
  EXPECT_TRUE(config.useUserMenu);
  FormMainMenu again;
  EXPECT_EQ(titles(&again), (std::vector<std::string>{"Flight Modes", "Dual Rate/Exponential", "..."}));
  EXPECT_STREQ(static_cast<const String*>(again.softKeys[2].content)->data, "Basic");
  EXPECT_STREQ(static_cast<const String*>(again.softKeys[4].content)->data, "Edit");
}

TEST_F(MenusTest, MainMenuReturnsToTheLastGroupAndRow) {
  m->stateWord = 1;
  m->modelType = MODEL_AERO;
  made.clear();
  registerMenuForm(MENU_DR_EXPO, recording<MENU_DR_EXPO>);
  // Main menu: one row on to Fine Tuning, Enter; in it three rows on to "Dual
  // Rate/Exponential", Enter (its form opens and closes), then all forms close. Up moves
  // towards the end of a list unless the navigation is reversed.
  runScript(new FormMainMenu(), {{3, BUTTON_UP}, {5, BUTTON_ENTER}, {10, BUTTON_UP},
                                 {12, BUTTON_UP}, {14, BUTTON_UP}, {16, BUTTON_ENTER}},
            30);
  fm->removeAllRequested = 0;
  EXPECT_EQ(made, std::vector<int>{MENU_DR_EXPO});
  EXPECT_EQ(TGetMenu(0), 1);
  EXPECT_EQ(TGetMenu(1), 3);

  // Opening the main menu again lands in Fine Tuning at that row.
  std::string top;
  int row = -1;
  runForm(new FormMainMenu(), [&](unsigned t) {
    if (t == 20) {
      FormGroupMenu* g = dynamic_cast<FormGroupMenu*>(fm->topForm());
      if (g) {
        top = locale.get(g->titleId).data;
        row = g->list->focusIndex;
      }
      fm->removeAllRequested = 1;
    }
    return t >= 40;
  });
  fm->removeAllRequested = 0;
  EXPECT_EQ(top, "Fine Tuning");
  EXPECT_EQ(row, 3);

  // ESC in the group keeps it remembered; ESC in the main menu then forgets it, and the next
  // main menu opens on its row without entering a group.
  int levelAfterGroupEsc = -2;
  runForm(new FormMainMenu(), [&](unsigned t) {
    testhost::releaseAllKeys();
    if (t == 25 || t == 35) testhost::pressKeys(BUTTON_ESC);
    if (t == 30) levelAfterGroupEsc = int8_t(TGetMenu(1));
    return t >= 60;
  });
  EXPECT_EQ(levelAfterGroupEsc, 3);
  EXPECT_EQ(int8_t(TGetMenu(1)), -1);
  EXPECT_EQ(TGetMenu(0), 1);
  int formsOpen = 0;
  runForm(new FormMainMenu(), [&](unsigned t) {
    if (t == 20) formsOpen = fm->formCount();
    return t >= 20;
  });
  EXPECT_EQ(formsOpen, 1);
}

TEST_F(MenusTest, FineTuningRowsByModelType) {
  m->stateWord = 1;
  struct Case {
    int32_t type, wing, tail;
    uint8_t options;
    std::vector<std::string> extra;
  };
  const Case cases[] = {
      {MODEL_GENERAL, 0, 0, 0, {}},
      {MODEL_AERO, 0, 1, 0, {"V-Tail Mix"}},
      {MODEL_AERO, 0, 4, 0, {"Delta/Elevon Mix"}},
      {MODEL_AERO, 2, 0, 0x02, {"Aileron Differential", "Butterfly", "Snap Roll", "Gyro Settings"}},
      {MODEL_HELI, 0, 0, 0, {"Gyro Settings", "Throttle Limit (Heli)"}},
      {MODEL_HELI, 0, 0, 0x01, {"Gyro Settings", "Governor Settings", "Throttle Limit (Heli)"}},
      {MODEL_COPTER, 0, 0, 0x04, {"Gyro Settings"}},
      {MODEL_COPTER, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    m->modelType = c.type;
    m->wingType = c.wing;
    m->tailType = c.tail;
    m->optionBits1 = c.options;
    FormFineTuningMenu menu;
    std::vector<std::string> expected = {"Flight Modes", "Digital Trim", "Flight Mode Trim",
                                         "Dual Rate/Exponential", "Function Curves"};
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    expected.push_back("Free Mixes");
    EXPECT_EQ(titles(menu.list), expected) << "type " << c.type << " tail " << c.tail;
  }
}

TEST_F(MenusTest, ModelMenuRowsWithAndWithoutAModel) {
  {
    FormModelMenu menu;
    EXPECT_EQ(titles(menu.list), (std::vector<std::string>{"Select Model", "New Model"}));
  }
  m->stateWord = 1;
  m->modelType = MODEL_HELI;
  for (int32_t swash : {0, 2}) {
    m->swashType = swash;
    FormModelMenu menu;
    const std::vector<std::string> rows = titles(menu.list);
    ASSERT_EQ(rows.size(), swash == 2 ? 8u : 9u);
    EXPECT_EQ(rows[6], swash == 2 ? "Servo Setup" : "Swash Mix");
  }
}

// A language chosen in Configuration shows in the menus it was opened from as soon as they are
// on top again, not only once the main screen is reached.
TEST_F(MenusTest, OpenMenusShowANewLanguageAtOnce) {
  for (const std::string code : {"en", "de"}) {
    std::ifstream table(KORVAN_SOURCE_DIR "/resources/corvina/data/Lang/" + code + "/lang.jsn", std::ios::binary);
    std::stringstream bytes;
    bytes << table.rdbuf();
    testhost::writeFile("Lang/" + code + "/lang.jsn", bytes.str());
  }
  config.setLanguage(String("en"));
  ASSERT_STREQ(config.language, "en");
  // The main menu enters the remembered group: System (its third row without a model).
  TSetMenu(0, 2);
  TSetMenu(1, 0);
  enum Stage { OPENING, CHANGED, BACK, DONE } stage = OPENING;
  std::vector<std::string> systemRows, mainRows;
  runForm(new FormMainMenu(), [&](unsigned) {
    testhost::releaseAllKeys();
    Form* top = fm->topForm();
    if (stage == OPENING && dynamic_cast<FormSystemMenu*>(top)) {
      EXPECT_EQ(titles(static_cast<FormSystemMenu*>(top)->list).at(0), "Configuration");
      config.setLanguage(String("de"));  // as Configuration does, which then closes
      stage = CHANGED;
    } else if (stage == CHANGED && dynamic_cast<FormSystemMenu*>(top)) {
      const std::vector<std::string> rows = titles(static_cast<FormSystemMenu*>(top)->list);
      if (rows.at(0) != "Configuration") {
        systemRows = rows;
        testhost::pressKeys(BUTTON_ESC);
        stage = BACK;
      }
    } else if (stage == BACK && dynamic_cast<FormMainMenu*>(top)) {
      const std::vector<std::string> rows = titles(static_cast<FormMainMenu*>(top));
      if (rows.at(0) != "Model") {
        mainRows = rows;
        stage = DONE;
      }
    }
    return stage == DONE;
  });
  ASSERT_STREQ(config.language, "de");
  EXPECT_EQ(systemRows.at(0), locale.get(74).data);
  EXPECT_EQ(systemRows.back(), locale.get(58).data);
  EXPECT_EQ(mainRows, (std::vector<std::string>{locale.get(37).data, locale.get(549).data, locale.get(57).data}));
  config.setLanguage(String("en"));
}
