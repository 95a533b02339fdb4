// The app forms of marlet-sim: the form an app registers opens from its menu link, draws on
// the content area after the framework, hands keys to the app and closes on ESC or when the
// app fails.
#include <filesystem>
#include <fstream>
#include <string>

#include "../../firmware/lua/luatest.h"
#include "../../firmware/ui/layout_reference.h"
#include "../ui/forms_fixture.h"
#include "lua/formluaapp.h"
#include "lua/formluadebug.h"
#include "lua/formluasettings.h"
#include "lua/luaappslist.h"
#include "lua/lualink.h"
#include "lua/luaselectbox.h"
#include "lua/luawindows.h"
#include "system-screens/formmainpage.h"
#include "model/modeltick.h"
#include "runtime/font.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "menus/formadvancedmenu.h"
#include "menus/menucodes.h"
#include "model/vectorops.h"
#include "ui/formhtmlviewer.h"
#include "ui/formimagedata.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

// An app with one form under menu code `menu`: init, key, print and close callbacks print what
// they got; print fills a 10 x 10 square at the area's corner in pure blue.
std::string formApp(int menu, const std::string& printBody = "") {
  return "return { init = function() system.registerForm(1, " + std::to_string(menu) +
         ", 'Tuner', function(p, v) print('init', p, v) end,"
         " function(k) print('key', k) end,"
         " function(w, h) lcd.setColor(0, 0, 255) lcd.drawFilledRectangle(0, 0, 10, 10) print('print', w, h) " +
         printBody +
         " end,"
         " function() print('close') end) end }\n";
}

}  // namespace

class LuaFormsGen1 : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    Lua::resetForTests();
  }
  void TearDown() override {
    testhost::setSleepHook(nullptr);
    Lua::resetForTests();
    clearVector(apps);
    Gen1FormsTest::TearDown();
  }
  void load(const std::string& file, const std::string& source) {
    testhost::writeFile("Apps/" + file, source);
    apps.append(LuaAppCfg(Lua::appIdOf(file.c_str())));
    testing::internal::CaptureStdout();
    ASSERT_EQ(Lua::loadApps(apps, false), 0);
    Lua::runStep(Lua::INIT, 1);
    out += testing::internal::GetCapturedStdout();
  }
  template <class F>
  void printed(F f) {
    testing::internal::CaptureStdout();
    f();
    out += testing::internal::GetCapturedStdout();
  }
  // The content area of a form with a title: under the status bar's title, 320 x 153.
  void print(FormLuaApp* form) {
    DisplayAdapter root(display);
    DisplayAdapter area(&root);
    area.setDimensions(0, 40, 320, 153);
    printed([&] { form->printForm(&area); });
  }

  // ENTER on the link opens the app's form modally; it draws while it runs, ESC closes it.
  void openAndEscape(LuaLink* link) {
    const unsigned base = testhost::sleepCount();
    testhost::setSleepHook([&](unsigned n) {
      if (n - base == 20) testhost::pressKeys(BTN_ESC);
      if (n - base == 25) testhost::releaseAllKeys();
      if (n - base > 400) uiHooks().turningOff = [] { return true; };
    });
    printed([&] { EXPECT_TRUE(link->buttonClicked(BTN_ENTER, 1)); });
    testhost::setSleepHook(nullptr);
    EXPECT_NE(out.find("init\t1\t0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("print\t320\t153\n"), std::string::npos) << out;
    EXPECT_NE(out.find("key\t32\n"), std::string::npos) << out;
    EXPECT_NE(out.find("close\n"), std::string::npos) << out;
    EXPECT_EQ(fm->formCount(), 0);
  }

  Vector<LuaAppCfg> apps{10};
  std::string out;
};

TEST_F(LuaFormsGen1, AFormInitsDrawsOnTheContentAreaTakesKeysAndCloses) {
  load("Tuner.lua", formApp(5));
  const uint32_t id = Lua::appIdOf("Tuner.lua");
  const String title("Tuner");
  FormLuaApp* form = nullptr;
  printed([&] { form = new FormLuaApp(id, 1, &title, 7); });
  EXPECT_NE(out.find("init\t1\t7\n"), std::string::npos) << out;
  EXPECT_EQ(Lua::formPtr, form);
  EXPECT_EQ(form->getTimeout(), 400);

  testhost::screen::clear(0);
  print(form);
  EXPECT_NE(out.find("print\t320\t153\n"), std::string::npos) << out;
  EXPECT_EQ(testhost::screen::pixel(9, 49) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(testhost::screen::countNotOutside(0, 40, 10, 10, 0), 0);

  // Keys reach the app; UP is left to the form, ESC closes it.
  fm->closeRequest = 0;
  printed([&] { EXPECT_FALSE(form->buttonClicked(BTN_UP, 1)); });
  EXPECT_NE(out.find("key\t256\n"), std::string::npos) << out;
  EXPECT_EQ(fm->closeRequest, 0);
  // MENU opens the console over the form.
  bool console = false;
  testhost::setSleepHook([&](unsigned) {
    if (!dynamic_cast<FormLuaDebug*>(fm->topForm())) return;
    console = true;
    fm->closeRequest = 1;
  });
  printed([&] { EXPECT_TRUE(form->buttonClicked(BTN_MENU, 1)); });
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(console);
  EXPECT_EQ(fm->keyConsumed, 1);
  fm->closeRequest = 0;
  printed([&] { EXPECT_TRUE(form->buttonClicked(BTN_ESC, 1)); });
  EXPECT_NE(out.find("key\t32\n"), std::string::npos) << out;
  EXPECT_EQ(fm->closeRequest, 1);
  fm->closeRequest = 0;

  printed([&] { delete form; });
  EXPECT_NE(out.find("close\n"), std::string::npos) << out;
  EXPECT_EQ(Lua::formPtr, nullptr);
}

TEST_F(LuaFormsGen1, AFailingOrRunawayCallbackClosesTheFormAndTheOtherAppRuns) {
  struct Case {
    const char* name;
    const char* body;
  } const cases[] = {
      {"an error", "error('boom')"},
      {"an endless loop", "while true do end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lua::resetForTests();
    clearVector(apps);
    config.luaLimit = 1;
    load("Other.lua", "return { loop = function() print('other') end }");
    load("Tuner.lua", formApp(5, c.body));
    const String title("Tuner");
    FormLuaApp* form = nullptr;
    printed([&] { form = new FormLuaApp(Lua::appIdOf("Tuner.lua"), 1, &title, 0); });
    fm->closeRequest = 0;
    print(form);
    EXPECT_EQ(fm->closeRequest, 0) << "closed at the next key or timer tick";
    // The console opens first, showing the error; the form closes after it.
    std::string console;
    testhost::setSleepHook([&](unsigned) {
      if (!dynamic_cast<FormLuaDebug*>(fm->topForm())) return;
      console = Lua::getTextLine(Lua::kLines - 2);
      fm->closeRequest = 1;
    });
    printed([&] { form->timerCallback(); });
    testhost::setSleepHook(nullptr);
    EXPECT_NE(console.find("Error in Tuner"), std::string::npos) << console;
    EXPECT_EQ(fm->closeRequest, 1);
    EXPECT_EQ(Lua::formPtr, nullptr);
    fm->closeRequest = 0;
    out.clear();
    printed([&] { Lua::runStep(Lua::LOOP, 0); });
    EXPECT_NE(out.find("other\n"), std::string::npos) << out;
    delete form;
  }
}

TEST_F(LuaFormsGen1, LinksFollowTheMenuRowsOfTheirMenuOnlyAndOpenTheForm) {
  load("Tuner.lua", formApp(7));
  Frame menu(320, 185, 5, true, true);
  menu.addComponent(new Link("Chess", -1, nullptr, nullptr));
  for (int code : {0, -1, 5, 6, 1}) Lua::appendLuaLinks(&menu, code);
  EXPECT_EQ(menu.count(), 1) << "no link under other menu codes";
  Lua::appendLuaLinks(&menu, 7);
  ASSERT_EQ(menu.count(), 2);
  auto* link = dynamic_cast<LuaLink*>(menu.getComponent(1));
  ASSERT_NE(link, nullptr);
  EXPECT_STREQ(link->label.data, "Tuner");
  EXPECT_EQ(link->appId, Lua::appIdOf("Tuner.lua"));
  EXPECT_EQ(link->formIndex, 1);
  EXPECT_EQ(link->height, 26);
  EXPECT_EQ(link->icon, &Images::App);

  openAndEscape(link);
}

TEST_F(LuaFormsGen1, AnAppOfMenu3FollowsTheAdvancedPropertiesRowsAndOpens) {
  load("Tuner.lua", formApp(3));
  TResetMenu();
  FormAdvancedMenu menu;
  ASSERT_EQ(menu.content->count(), 11) << "the ten rows and the app's link";
  auto* link = dynamic_cast<LuaLink*>(menu.content->getComponent(10));
  ASSERT_NE(link, nullptr);
  EXPECT_STREQ(link->label.data, "Tuner");
  EXPECT_EQ(link->appId, Lua::appIdOf("Tuner.lua"));
  openAndEscape(link);
}

TEST_F(LuaFormsGen1, AnImmediateFormOpensOnceAtTheMainScreensRequest) {
  load("Now.lua",
       "return { init = function() system.registerForm(0, 0, 'Now', function() print('now init') end,"
       " nil, nil, function() print('now close') end) end }");
  testhost::setSleepHook([&](unsigned) { FormManager::instance(nullptr)->closeRequest = 1; });
  printed([] { Lua::checkLuaImmediateForm(); });
  testhost::setSleepHook(nullptr);
  EXPECT_NE(out.find("now init\n"), std::string::npos) << out;
  EXPECT_NE(out.find("now close\n"), std::string::npos) << out;
  out.clear();
  printed([] { Lua::checkLuaImmediateForm(); });
  EXPECT_EQ(out, "");
}

// print's tab between values shows as the space up to the next column of eight characters.
TEST_F(LuaFormsGen1, TheConsoleShowsPrintsTabAsAColumn) {
  load("Talk.lua", "return { init = function() print('draw', 1320, 5.5) end }");
  ASSERT_EQ(std::string(Lua::getTextLine(9)), "draw\t1320\t5.5");
  FormLuaDebug console;
  DisplayAdapter root(display);
  DisplayAdapter area(&root);
  area.setDimensions(0, 62, 320, 153);
  const auto drawn = [&] {
    testhost::screen::clear(0xFFFFFF);
    console.printForm(&area);
    return screenPixels(0, 62, 320, 153);
  };
  drawn();  // the first drawing loads the console's font
  const std::vector<uint32_t> tabbed = drawn();
  for (const char* line : {"draw    1320    5.5\n", "draw13205.5\n"}) {
    Lua::clearTextLines();
    printed([&] { writestring(line, 0); });
    EXPECT_EQ(tabbed == drawn(), line[4] == ' ') << line;
  }
}

// A long error wraps at the console's drawn width: nothing runs past the inset on the right,
// and its rows hold every character of it, the middle included.
TEST_F(LuaFormsGen1, TheConsoleWrapsALongErrorAtItsWidth) {
  const std::string message =
      "Error in Talk: attempt to load a binary chunk (mode is 't') from ./Apps/Talk.lua";
  printed([&] { luaWriteError("%s\n", message.c_str()); });
  FormLuaDebug console;
  DisplayAdapter root(display);
  DisplayAdapter area(&root);
  area.setDimensions(0, 62, 320, 153);
  for (int pass = 0; pass < 2; ++pass) {  // the first drawing loads the console's font
    testhost::screen::clear(0xFFFFFF);
    console.printForm(&area);
  }
  EXPECT_EQ(testhost::screen::countNot(310, 62, 10, 140, 0xFFFFFF), 0) << "ink past the right inset";
  std::string shown;
  int rows = 0;
  for (const Lua::ConsoleRow& r : Lua::consoleRows(300, [](const char* s) { return Font::getFontWidth(3, s, -1); })) {
    shown += r.text;
    rows += !r.text.empty();
  }
  EXPECT_EQ(shown, message);
  EXPECT_GE(rows, 2);
  // Each of those rows is drawn, the newest right above the rule.
  for (int row = 1; row <= rows; ++row)
    EXPECT_GT(testhost::screen::countNot(0, 62 + 140 - 12 * row, 320, 12, 0xFFFFFF), 0) << row;
}

TEST_F(LuaFormsGen1, TheConsoleShowsTheLinesErrorsInTheirColourAndClears) {
  config.luaLimit = 1;
  load("Talk.lua", "return { init = function(v) print('hello', v) end, loop = function() error('oops') end }");
  printed([] { Lua::runStep(Lua::LOOP, 0); });
  FormLuaDebug console;
  EXPECT_EQ(console.getTimeout(), 20);
  testhost::screen::clear(0xFFFFFF);
  DisplayAdapter root(display);
  DisplayAdapter area(&root);
  area.setDimensions(0, 62, 320, 153);
  console.printForm(&area);
  // The newest line (the error) stands right above the rule at y 140, the output line above.
  const uint32_t error = GetColor(4) & 0xFFFFFF, plain = GetColor(1) & 0xFFFFFF;
  ASSERT_NE(error, plain);
  const auto inColour = [](int y0, int h, uint32_t colour) {
    return 320 * h - testhost::screen::countNot(0, y0, 320, h, colour);
  };
  EXPECT_GT(inColour(62 + 140 - 12, 12, error), 0) << "the error line";
  EXPECT_GT(inColour(62 + 140 - 24, 12, plain), 0) << "the output line";
  EXPECT_GT(inColour(62 + 141, 1, plain), 300) << "the rule";

  EXPECT_EQ(console.buttons[0].caption, &Images::Info);
  // F1 switches the trace and marks its key; F4 clears the lines.
  const bool trace = Lua::getGCDebug();
  console.buttonClicked(BTN_F1, 1);
  EXPECT_NE(Lua::getGCDebug(), trace);
  EXPECT_EQ(console.buttons[0].kind, uint32_t(Lua::getGCDebug() ? KEY_PICTURE_MARKED : KEY_PICTURE));
  console.buttonClicked(BTN_F1, 1);
  console.buttonClicked(BTN_F4, 1);
  for (int n = 0; n < Lua::kLines; ++n) EXPECT_STREQ(Lua::getTextLine(n), "") << n;

  // ESC closes the console alone when nothing was reloaded.
  fm->closeRequest = 0;
  fm->unwindRequest = 0;
  console.buttonClicked(BTN_ESC, 1);
  EXPECT_EQ(fm->closeRequest, 1);
  EXPECT_EQ(fm->unwindRequest, 0);
}

TEST_F(LuaFormsGen1, TheConsolesReloadAsksThenRestartsTheModelsAppsAndLeavesForTheMainScreen) {
  Model* model = config.getModel();
  ASSERT_NE(model, nullptr);
  testhost::writeFile("Apps/Talk.lua", "return { init = function(v) print('talk init', v) end }");
  model->luaApps.append(LuaAppCfg(Lua::appIdOf("Talk.lua")));
  FormLuaDebug console;
  // The question: ENTER confirms it.
  testhost::setSleepHook([&](unsigned) {
    if (fm->topForm() == &console || !fm->topForm()) return testhost::releaseAllKeys();
    testhost::pressKeys(BTN_ENTER);
  });
  printed([&] { console.buttonClicked(BTN_F3, 1); });
  testhost::setSleepHook(nullptr);
  testhost::releaseAllKeys();
  EXPECT_TRUE(console.reloaded());
  EXPECT_NE(out.find("Loaded app: ./Apps/Talk.lua"), std::string::npos) << out;
  EXPECT_NE(out.find("talk init\t0\n"), std::string::npos) << out;
  fm->closeRequest = 0;
  fm->unwindRequest = 0;
  console.buttonClicked(BTN_ESC, 1);
  EXPECT_EQ(fm->unwindRequest, 1) << "back to the main screen with the menus reset";
  clearVector(model->luaApps);
}

// "User Applications" over the model's list.
class LuaAppsListGen1 : public LuaFormsGen1 {
protected:
  void list(const std::string& file, const std::string& source) {
    testhost::writeFile("Apps/" + file, source);
    model().luaApps.append(LuaAppCfg(Lua::appIdOf(file.c_str())));
  }
  Model& model() { return *config.getModel(); }
  void startAll() {
    printed([&] {
      Lua::loadApps(model().luaApps, false);
      Lua::runStep(Lua::INIT, 1);
    });
  }
  static std::string cell(FormLuaSettings& form, int row, int column) {
    Row* r = static_cast<Row*>(form.content->getComponent(row));
    return r ? static_cast<Label*>(r->children[column])->label.data : std::string();
  }
  // Answers the question the key opens with ENTER (yes) or ESC (no).
  void answer(FormLuaSettings& form, ButtonCode key, unsigned reply) {
    testhost::setSleepHook([&](unsigned) {
      if (fm->topForm() == &form || !fm->topForm()) return testhost::releaseAllKeys();
      testhost::pressKeys(reply);
    });
    printed([&] { form.buttonClicked(key, 1); });
    testhost::setSleepHook(nullptr);
    testhost::releaseAllKeys();
  }
  void TearDown() override {
    if (config.getModel()) clearVector(model().luaApps);
    LuaFormsGen1::TearDown();
  }
};

TEST_F(LuaAppsListGen1, ListsTheAppsWithVersionShareAndStateAndRemovesOne) {
  config.luaLimit = 1;
  list("Good.lua", "return { name = 'Good', version = '1.2', init = function() end }");
  list("Spin.lua", "return { loop = function() while true do end end }");
  list("Gone.lua", "return 5");
  startAll();
  printed([] { Lua::runStep(Lua::LOOP, 0); });
  FormLuaSettings form;
  ASSERT_EQ(form.content->count(), 3);
  ASSERT_NE(form.firstRow, nullptr);
  // The headings fit their columns and the version heading ends over the rows' versions
  // (30 + 150 + 50 pixels from the left).
  for (int slot = 0; slot < 3; ++slot) {
    const Label* heading = static_cast<const Label*>(form.firstRow->children[slot]);
    EXPECT_LE(Font::getFontWidth(heading->font, heading->label.data, -1) + heading->padding,
              form.firstRow->slotWidths[slot])
        << heading->label.data;
  }
  EXPECT_EQ(form.firstRow->slotWidths[0] + form.firstRow->slotWidths[1], 30 + 150 + 50);
  form.timerCallback();
  std::vector<std::string> names, versions, states;
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(cell(form, n, 0), std::to_string(n + 1));
    names.push_back(cell(form, n, 1));
    versions.push_back(cell(form, n, 2));
    states.push_back(cell(form, n, 3).substr(cell(form, n, 3).find(", ") + 2));
  }
  // The host's order is by app ID; each row's texts belong together.
  for (int n = 0; n < 3; ++n) {
    if (names[n] == "Good") {
      EXPECT_EQ(versions[n], "1.2");
      EXPECT_EQ(states[n], "Ok");
    } else if (states[n] == "Killed") {
      EXPECT_EQ(versions[n], "N/A");
    } else {
      EXPECT_EQ(states[n], "...") << names[n];
      EXPECT_EQ(names[n], "?? N/A ??");
    }
  }
  EXPECT_EQ(form.buttons[0].caption, &Images::CmdLinkTarvo);
  EXPECT_EQ(form.buttons[2].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(form.buttons[3].kind, uint32_t(KEY_PICTURE));

  // F4 on the first row, answered No, keeps it; Yes removes it from the model and the list.
  form.content->setFocus(true, 0);
  const uint32_t first = Lua::luaScriptData.data[0].appId;
  answer(form, BTN_F4, BTN_ESC);
  EXPECT_EQ(model().luaApps.count, 3u);
  answer(form, BTN_F4, BTN_ENTER);
  ASSERT_EQ(model().luaApps.count, 2u);
  for (unsigned i = 0; i < model().luaApps.count; ++i) EXPECT_NE(model().luaApps.data[i].appId, first);
  EXPECT_EQ(form.content->count(), 2);
  EXPECT_TRUE(form.changed());
  fm->unwindRequest = 0;
  form.buttonClicked(BTN_ESC, 1);
  EXPECT_EQ(fm->unwindRequest, 1) << "back to the main screen after a change";
}

// Versions up to the longest an app may give (seven characters) show whole in their column,
// ending where the version heading ends.
TEST_F(LuaAppsListGen1, AVersionOfSevenCharactersShowsWhole) {
  for (const char* version : {"1.2.345", "1234567", "8.88888"}) {
    SCOPED_TRACE(version);
    list("V.lua", std::string("return { name = 'V', version = '") + version + "', init = function() end }");
    startAll();
    FormLuaSettings form;
    ASSERT_EQ(form.content->count(), 1);
    EXPECT_EQ(cell(form, 0, 2), version);
    Row* row = static_cast<Row*>(form.content->getComponent(0));
    const Label* shown = static_cast<const Label*>(row->children[2]);
    EXPECT_LE(Font::getFontWidth(shown->font, shown->label.data, -1) + shown->padding, row->slotWidths[2]);
    const Label* heading = static_cast<const Label*>(form.firstRow->children[1]);
    EXPECT_EQ(row->slotWidths[0] + row->slotWidths[1] + row->slotWidths[2] - shown->padding,
              form.firstRow->slotWidths[0] + form.firstRow->slotWidths[1] - heading->padding);
    clearVector(model().luaApps);
    Lua::close();
  }
}

TEST_F(LuaAppsListGen1, EnterOpensAnAppsFirstFormAndTenAppsDimTheAddKey) {
  list("Tuner.lua", formApp(5));
  for (int n = 0; n < 9; ++n) list("A" + std::to_string(n) + ".lua", "return { init = function() end }");
  startAll();
  FormLuaSettings form;
  ASSERT_EQ(form.content->count(), 10);
  EXPECT_EQ(form.buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
  const int before = fm->formCount();
  form.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(fm->formCount(), before) << "no file picker with ten apps";

  int tuner = -1;
  for (int n = 0; n < 10; ++n)
    if (Lua::luaScriptData.data[n].appId == Lua::appIdOf("Tuner.lua")) tuner = n;
  ASSERT_GE(tuner, 0);
  // An app without a form ignores ENTER.
  form.content->setFocus(true, tuner == 0 ? 1 : 0);
  out.clear();
  printed([&] { form.buttonClicked(BTN_ENTER, 1); });
  EXPECT_EQ(out, "");
  form.content->setFocus(false);
  form.content->setFocus(true, tuner);
  testhost::setSleepHook([&](unsigned) {
    if (dynamic_cast<FormLuaApp*>(fm->topForm())) fm->closeRequest = 1;
  });
  printed([&] { form.buttonClicked(BTN_ENTER, 1); });
  testhost::setSleepHook(nullptr);
  EXPECT_NE(out.find("init\t1\t0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("close\n"), std::string::npos) << out;
  fm->closeRequest = 0;
  form.buttonClicked(BTN_ESC, 1);
  EXPECT_EQ(fm->closeRequest, 1) << "only this form closes without a change";
}

TEST_F(LuaAppsListGen1, AnAppListedTwiceIsKeptOnce) {
  list("Good.lua", "return { init = function() end }");
  luaapps::addToModel(model(), Lua::appIdOf("Good.lua"));
  luaapps::addToModel(model(), Lua::appIdOf("New.lua"));
  ASSERT_EQ(model().luaApps.count, 2u);
  EXPECT_EQ(model().luaApps.data[1].appId, Lua::appIdOf("New.lua"));
}

TEST_F(LuaAppsListGen1, TheWindowsReloadRestartsTheAppsAtTheNextTick) {
  list("Talk.lua", "local n = 0 return { init = function(v) print('talk init', v) end,"
                   " loop = function() n = n + 1 end }");
  installSystemHooks();  // the form tests' set-up leaves the interface hooks empty
  startAll();
  out.clear();
  printed([] { modelTickHooks().luaStep(); });
  EXPECT_EQ(out.find("talk init"), std::string::npos) << "no reload asked";
  LuaReloadRequest.store(1);
  printed([] { modelTickHooks().luaStep(); });
  EXPECT_NE(out.find("Loaded app: ./Apps/Talk.lua"), std::string::npos) << out;
  EXPECT_NE(out.find("talk init\t0\n"), std::string::npos) << out;
  EXPECT_EQ(LuaReloadRequest.load(), 0) << "served once";
}

namespace {

// An app whose form holds one component of every kind; each change callback prints its item's
// name and the value it got, the check box's callback flips the box as apps do.
const char* kKitApp = R"(
local ids = {}
local function changed(name) return function(v) print('cb', name, tostring(v)) end end
local function build(page)
  ids.row = form.addRow(2)
  form.addLabel({label = 'Mode', width = 100})
  ids.sel = form.addSelectbox({'Slow', 'Mid', 'Fast'}, 2, false, changed('sel'))
  form.addRow(2)
  form.addLabel({label = 'Gain'})
  ids.int = form.addIntbox(5, -10, 10, 20, 9, 40000, changed('int'), {label = '%'})
  form.addRow(2)
  form.addLabel({label = 'On'})
  ids.chk = form.addCheckbox(true, function(v) print('cb', 'chk', tostring(v)) form.setValue(ids.chk, not v) end)
  ids.txt = form.addTextbox('abc', 100, changed('txt'))
  ids.lnk = form.addLink(changed('lnk'), {label = 'Go'})
  ids.inp = form.addInputbox(nil, true, changed('inp'))
  ids.aud = form.addAudioFilebox('none.wav', changed('aud'))
  ids.spc = form.addSpacer(10, 4)
  ids.ico = form.addIcon(':ok')
  ids.big = form.addIntbox(70000, 0, 100000, 0, 0, 1, changed('big'))
  print('page', page)
  print('vals', form.getValue(ids.sel), form.getValue(ids.int), tostring(form.getValue(ids.chk)),
        form.getValue(ids.txt), form.getValue(ids.aud), form.getValue(ids.big),
        form.getValue(-1), form.getValue(ids.row), form.getValue(999))
  print('bad', pcall(form.setValue, 999, 1))
  form.setButton(3, ':nope', 2)
  print('key3', form.getButton(3))
end
return { init = function()
  system.registerForm(1, 5, 'Kit', build, function(k)
    if k == 4 then form.setValue(ids.sel, 3) form.setValue(ids.int, -99) form.setValue(ids.txt, 'xyz')
      print('set', form.getValue(ids.sel), form.getValue(ids.int), form.getValue(ids.txt)) end
    if k == 8 then form.reinit(500) end
    if k == 2 then print('focused', form.getFocusedRow()) form.setFocusedRow(1) print('focused', form.getFocusedRow()) end
  end, function() end, function() end)
end }
)";

}  // namespace

TEST_F(LuaFormsGen1, TheFormTableBuildsEveryComponentAndKeysReachTheCallbacks) {
  load("Kit.lua", kKitApp);
  const String title("Kit");
  FormLuaApp* form = nullptr;
  printed([&] { form = new FormLuaApp(Lua::appIdOf("Kit.lua"), 1, &title, 0); });
  EXPECT_NE(out.find("page\t1\n"), std::string::npos) << out;
  // Values by kind: the 16-bit box keeps its value within -10..10, the others give nothing.
  EXPECT_NE(out.find("vals\t2\t5\ttrue\tabc\t...\t70000\tnil\tnil\n"), std::string::npos) << out;
  EXPECT_NE(out.find("bad\tfalse\t"), std::string::npos) << out;
  EXPECT_NE(out.find("Item doesn't exist"), std::string::npos) << out;
  EXPECT_NE(out.find("key3\t:nope\t2\n"), std::string::npos) << out;

  Vector<LuaFormItem>& items = form->getItems();
  ASSERT_EQ(items.count, 16u);
  const uint8_t kinds[] = {LuaFormItem::ROW, LuaFormItem::LABEL, LuaFormItem::SELECTBOX, LuaFormItem::ROW,
                           LuaFormItem::LABEL, LuaFormItem::INTBOX, LuaFormItem::ROW, LuaFormItem::LABEL,
                           LuaFormItem::CHECKBOX, LuaFormItem::TEXTBOX, LuaFormItem::LINK, LuaFormItem::INPUTBOX,
                           LuaFormItem::AUDIOBOX, LuaFormItem::SPACER, LuaFormItem::ICON,
                           LuaFormItem::INTBOX | LuaFormItem::WIDE};
  for (unsigned i = 0; i < items.count; ++i) EXPECT_EQ(items.data[i].kind, kinds[i]) << i;
  // Rows hold their two components, the width property in pixels; the rest is in the frame.
  BigRow* row = static_cast<BigRow*>(items.data[0].component);
  EXPECT_EQ(row->childCount, 2);
  EXPECT_EQ(row->slotWidths[0], 100);
  EXPECT_EQ(form->content->count(), 3 + 7);
  // The 16-bit box: default within the limits, 6 decimals at most, the step limited.
  Intbox* gain = static_cast<Intbox*>(items.data[5].component);
  EXPECT_EQ(gain->defaultValue, 10);
  EXPECT_EQ(gain->decimals(), 6);
  EXPECT_EQ(gain->step, 32767);
  EXPECT_EQ(static_cast<Textbox*>(items.data[9].component)->maxLength, 63);

  // The selector: ENTER edits, UP and DOWN move within the three options, ESC goes back.
  FormComponent* sel = items.data[2].component;
  out.clear();
  printed([&] { pressKeys(sel, {BTN_ENTER, BTN_UP, BTN_UP, BTN_DOWN, BTN_DOWN, BTN_DOWN, BTN_ESC}); });
  EXPECT_EQ(out, "cb\tsel\t3\ncb\tsel\t2\ncb\tsel\t1\ncb\tsel\t2\n");
  EXPECT_FALSE(static_cast<LuaSelectbox*>(sel)->editing());
  // ENTER and its release commit.
  out.clear();
  printed([&] { pressKeys(sel, {BTN_ENTER, BTN_UP, BTN_ENTER, BTN_RELEASE}); });
  EXPECT_EQ(out, "cb\tsel\t3\n");
  EXPECT_EQ(static_cast<LuaSelectbox*>(sel)->saved, 3);

  // The number box, the check box (flipped by its callback), the link.
  out.clear();
  printed([&] { pressKeys(gain, {BTN_ENTER, BTN_DOWN}); });
  EXPECT_EQ(out, "cb\tint\t-10\n");
  out.clear();
  printed([&] { pressKeys(items.data[8].component, {BTN_ENTER}); });
  EXPECT_EQ(out, "cb\tchk\ttrue\n");
  EXPECT_EQ(static_cast<Buttonbox*>(items.data[8].component)->image, &Images::RejectSmall);
  out.clear();
  printed([&] { pressKeys(items.data[8].component, {BTN_ENTER}); });
  EXPECT_EQ(out, "cb\tchk\tfalse\n");
  out.clear();
  printed([&] { pressKeys(items.data[10].component, {BTN_ENTER}); });
  EXPECT_EQ(out, "cb\tlnk\t1\n");

  // The app sets values from its key callback.
  out.clear();
  printed([&] { form->buttonClicked(BTN_F3, 1); });
  EXPECT_NE(out.find("set\t3\t-10\txyz\n"), std::string::npos) << out;
  // Focused rows count from 1.
  out.clear();
  printed([&] { form->buttonClicked(BTN_F2, 1); });
  EXPECT_NE(out.find("focused\t1\n"), std::string::npos) << out;
  // reinit rebuilds with its value limited to 128, the items made anew.
  out.clear();
  printed([&] { form->buttonClicked(BTN_F4, 1); });
  EXPECT_NE(out.find("page\t128\n"), std::string::npos) << out;
  EXPECT_EQ(form->getItems().count, 16u);
  EXPECT_EQ(form->content->count(), 10);
  printed([&] { delete form; });
}

TEST_F(LuaFormsGen1, RowCountsAndTheFullScreenOptionListPickAnOption) {
  load("Rows.lua", R"(
local sel
return { init = function()
  system.registerForm(1, 5, 'Rows', function()
    form.addRow(0) form.addLabel({label = 'a'}) form.addLabel({label = 'b'})
    form.addRow(12) for i = 1, 9 do form.addLabel({label = 'c'}) end
    sel = form.addSelectbox({'One', 'Two', 'Three'}, 0, true, function(v) print('picked', v) end)
  end, function() end, function() end, function() end)
end })");
  const String title("Rows");
  FormLuaApp* form = nullptr;
  printed([&] { form = new FormLuaApp(Lua::appIdOf("Rows.lua"), 1, &title, 0); });
  Vector<LuaFormItem>& items = form->getItems();
  EXPECT_EQ(static_cast<BigRow*>(items.data[0].component)->childCount, 1);
  EXPECT_EQ(static_cast<BigRow*>(items.data[3].component)->childCount, 8);
  // Row, the label past the first row, row, the label past the second row, the selector.
  EXPECT_EQ(form->content->count(), 5);
  LuaSelectbox* sel = static_cast<LuaSelectbox*>(items.data[items.count - 1].component);
  EXPECT_EQ(sel->current, 0);
  // ENTER opens the list on its first row; ENTER on the third row picks "Three".
  out.clear();
  unsigned seen = 0;
  testhost::setSleepHook([&](unsigned) {
    auto* list = dynamic_cast<LuaFormSelectbox*>(fm->topForm());
    if (!list || seen++ != 2) return;
    EXPECT_EQ(list->content->focusedIndex, 0);
    list->content->setFocus(true, 2);
    list->buttonClicked(BTN_ENTER, 1);
  });
  printed([&] { sel->buttonClicked(BTN_ENTER, 1); });
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(out, "picked\t3\n");
  EXPECT_EQ(sel->current, 3);
  EXPECT_STREQ(sel->text.data, "Three");
  printed([&] { delete form; });
}

// An app fills its form up to the 200 items it may have, 8 to a row: the form keeps the first
// 200, and its first page matches a picture of this code.
TEST_F(LuaFormsGen1, AFormOfTwoHundredItemsEightToARowMatchesItsLayout) {
  load("Full.lua", R"(
return { init = function()
  system.registerForm(1, 5, 'Full', function()
    local added = 0
    for r = 1, 30 do
      if form.addRow(8) then added = added + 1 end
      for i = 1, 8 do
        if form.addLabel({label = r .. '.' .. i}) then added = added + 1 end
      end
    end
    print('added', added)
  end, function(k) if k == 1 then form.setFocusedRow(23) end end, function() end, function() end)
end })");
  const String title("Full");
  FormLuaApp* form = nullptr;
  printed([&] { form = new FormLuaApp(Lua::appIdOf("Full.lua"), 1, &title, 0); });
  EXPECT_NE(out.find("added\t200\n"), std::string::npos) << out;
  EXPECT_EQ(form->getItems().count, 200u);
  // The first page; then F1, on which the app focuses its last row: the end of the list.
  ::testing::AssertionResult top = ::testing::AssertionFailure() << "not drawn";
  ::testing::AssertionResult end = ::testing::AssertionFailure() << "not drawn";
  int focused = -1;
  printed([&] {
    runForm(form, [&](unsigned tick) {
      if (tick == 4) top = matchesLayout("gen1_lua_form200_top");
      if (tick == 5) testhost::pressKeys(BTN_F1);
      if (tick == 7) testhost::releaseKeys(BTN_F1);
      if (tick < 10 || form->content->isAnimating()) return tick > 300;
      end = matchesLayout("gen1_lua_form200_end");
      focused = form->content->focusedIndex;
      return true;
    });
  });
  EXPECT_TRUE(top);
  EXPECT_TRUE(end);
  EXPECT_EQ(focused, 22);
}

// A check box the app adds outside a row sits in the content frame: ENTER on it reports to the
// app as it does in a row, every time.
TEST_F(LuaFormsGen1, ACheckBoxOutsideARowReportsItsChanges) {
  load("Chk.lua", R"(
local id
return { init = function()
  system.registerForm(1, 5, 'Chk', function()
    form.addLabel({label = 'Alone'})
    id = form.addCheckbox(false, function(v) print('cb', tostring(v)) form.setValue(id, not v) end)
  end, function() end, function() end, function() end)
end })");
  const String title("Chk");
  FormLuaApp* form = nullptr;
  printed([&] { form = new FormLuaApp(Lua::appIdOf("Chk.lua"), 1, &title, 0); });
  Vector<LuaFormItem>& items = form->getItems();
  ASSERT_EQ(items.count, 2u);
  FormComponent* box = items.data[1].component;
  ASSERT_EQ(box->parent, form->content) << "not in a row";
  for (const char* expected : {"cb\tfalse\n", "cb\ttrue\n", "cb\tfalse\n"}) {
    out.clear();
    printed([&] { pressKeys(box, {BTN_ENTER}); });
    EXPECT_EQ(out, expected);
  }
  EXPECT_EQ(static_cast<Buttonbox*>(box)->image, &Images::ConfirmSmall);
  printed([&] { delete form; });
}

// The form of 200 items, 8 to a row, focusing its last row (the 23rd) from the app while it
// builds the form or later from a key: the frame scrolls that row fully into view.
TEST_F(LuaFormsGen1, FocusingTheLastRowScrollsItIntoView) {
  const char* source = R"(
return { init = function()
  system.registerForm(1, 5, 'Full', function(atInit)
    for r = 1, 30 do
      form.addRow(8)
      for i = 1, 8 do form.addLabel({label = r .. '.' .. i}) end
    end
    if atInit == 1 then form.setFocusedRow(23) end
  end, function(k) if k == 1 then form.setFocusedRow(23) end end, function() end, function() end)
end })";
  for (int atInit : {1, 0}) {
    SCOPED_TRACE(atInit ? "while building" : "from a key");
    Lua::resetForTests();
    clearVector(apps);
    load("Full.lua", source);
    const String title("Full");
    FormLuaApp* form = nullptr;
    printed([&] { form = new FormLuaApp(Lua::appIdOf("Full.lua"), 1, &title, atInit); });
    Frame* frame = form->content;
    ASSERT_EQ(frame->count(), 23);
    int focused = -1, top = -1, bottom = -1, inner = 0;
    printed([&] {
      runForm(form, [&](unsigned tick) {
        if (tick == 2 && !atInit) testhost::pressKeys(BTN_F1);
        if (tick == 4) testhost::releaseKeys(BTN_F1);
        if (tick < 8 || frame->isAnimating()) return tick > 300;
        focused = frame->focusedIndex;
        top = frame->getComponentsTop(22) - frame->scrollPos;
        bottom = top + frame->getComponent(22)->getHeight();
        inner = int(frame->height) - 2 * frame->padding;
        return true;
      });
    });
    EXPECT_EQ(focused, 22);
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, inner) << "the focused row is cut off or below the frame";
  }
}

namespace {

// A screen that stands for a firmware form: it counts its openings and closes at once.
int screensOpened = 0;
Form* countedScreen(void*) {
  ++screensOpened;
  return new Form();
}
Form* countedLaterScreen(int) { return countedScreen(nullptr); }

}  // namespace

// system.openExternal opens at the next step the form of a screen name: a menu row's form or a
// start-up form, "<screen>: not available" while a screen is not built, nothing for a name
// this firmware does not know.
TEST_F(LuaFormsGen1, OpenExternalOpensTheNamedScreenAtTheNextStep) {
  registerMenuForm(MC_INFO, countedScreen);
  registerMenuForm(MC_VARIO, nullptr);
  registerLaterForm(LF_CONFIG, countedLaterScreen);
  struct Case {
    const char* name;
    int opened;
    const char* status;
  } const cases[] = {
      {":info", 1, ""}, {":config", 1, ""}, {":vario", 0, ": not available"}, {":nope", 0, ""}, {"info", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lua::resetForTests();
    clearVector(apps);
    screensOpened = 0;
    statusMessage.assign("");
    load("Open.lua", std::string("return { init = function() system.openExternal('") + c.name + "') end }");
    EXPECT_EQ(screensOpened, 0) << "opened before the next step";
    testhost::setSleepHook([&](unsigned) {
      if (Form* top = fm->topForm()) top->removeForm();
    });
    printed([] { Lua::runStep(Lua::LOOP, 0); });
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(screensOpened, c.opened);
    EXPECT_NE(std::string(statusMessage.data ? statusMessage.data : "").find(c.status), std::string::npos)
        << statusMessage.data;
    if (!*c.status) { EXPECT_EQ(std::string(statusMessage.data ? statusMessage.data : ""), ""); }
  }
  registerMenuForm(MC_INFO, nullptr);
  registerLaterForm(LF_CONFIG, nullptr);
}

// system.openExternal with a file's path: "txt", "htm" or "html" open the text and HTML
// viewer, "png", "jpg" or "jpeg" the picture viewer (in any case of letters), anything else
// nothing. The viewer reads the file inside the card only: a path or link out of it opens the
// viewer on no page.
TEST_F(LuaFormsGen1, OpenExternalOpensAFileInTheViewerItsExtensionChooses) {
  const std::filesystem::path cardPath(card());
  const std::filesystem::path outside = cardPath.parent_path() / (cardPath.filename().string() + "-outside");
  std::filesystem::create_directories(outside);
  {
    std::ofstream secret(outside / "secret.txt");
    secret << "host file";
  }
  testhost::writeFile("Apps/help.txt", "How to use the app");
  std::filesystem::create_symlink(outside / "secret.txt", cardPath / "Apps" / "leak.txt");
  const std::string outsidePath = "../" + outside.filename().string() + "/secret.txt";
  testhost::writeFile("Apps/page.HTML", "<html><body><p>A page</p></body></html>");
  testhost::writeFile("Apps/info.htm", "<p>Info</p>");
  testhost::screen::clear(0x336699);
  ASSERT_TRUE(testhost::screen::savePng("Apps/pic.png"));
  enum Viewer { NONE, TEXT, PICTURE };
  const struct {
    const char* path;
    Viewer viewer;
    bool page;  // the text viewer shows the file
  } cases[] = {
      {"Apps/help.txt", TEXT, true},       {"Apps/page.HTML", TEXT, true}, {"Apps/info.htm", TEXT, true},
      {"Apps/pic.png", PICTURE, false},    {"Apps/pic.JPG", PICTURE, false}, {"Apps/pic.jpeg", PICTURE, false},
      {"Apps/tune.wav", NONE, false},      {"Apps/notes.doc", NONE, false}, {"Apps/readme", NONE, false},
      {"Apps/leak.txt", TEXT, false},      {outsidePath.c_str(), TEXT, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Lua::resetForTests();
    clearVector(apps);
    load("Open.lua", std::string("return { init = function() system.openExternal('") + c.path + "') end }");
    Viewer seen = NONE;
    bool page = false;
    std::string shownPath;
    testhost::setSleepHook([&](unsigned) {
      Form* top = fm->topForm();
      if (!top) return;
      if (auto* html = dynamic_cast<FormHtmlViewer*>(top)) {
        seen = TEXT;
        page = html->hasDocument();
      } else if (auto* picture = dynamic_cast<FormImageData*>(top)) {
        seen = PICTURE;
        shownPath = picture->path.data ? picture->path.data : "";
      }
      top->removeForm();
    });
    EXPECT_EQ(fm->formCount(), 0) << "opened before the next step";
    printed([] { Lua::runStep(Lua::LOOP, 0); });
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(seen, c.viewer);
    EXPECT_EQ(page, c.page);
    if (std::string(c.path) == "Apps/pic.png") EXPECT_EQ(shownPath, c.path) << "the path reaches the viewer as given";
  }
  std::filesystem::remove_all(outside);
}

// The main screen's windows of the apps: size, title and drawing of a window an app
// registered, none for a window it did not register or dropped.
TEST_F(LuaFormsGen1, TheMainScreensAppWindowsShowWhatTheAppRegistered) {
  load("Alt.lua", R"(
return { init = function()
  system.registerTelemetry(1, 'Altitude', 2, function(w, h)
    lcd.setColor(0, 0, 255) lcd.drawFilledRectangle(0, 0, 10, 10) print('window', w, h) end)
end, loop = function() end })");
  const MainPageHooks saved = mainPageHooks();
  luaInstallMainPageWindows();
  const MainPageHooks& page = mainPageHooks();
  const uint32_t id = Lua::appIdOf("Alt.lua");
  EXPECT_EQ(page.luaWindowSize(id, 1), 2);
  EXPECT_STREQ(page.luaWindowTitle(id, 1), "Altitude");
  EXPECT_EQ(page.luaWindowSize(id, 2), -1);
  EXPECT_EQ(page.luaWindowTitle(id, 2), nullptr);
  EXPECT_EQ(page.luaWindowSize(id + 1, 1), -1);

  testhost::screen::clear(0);
  DisplayAdapter root(display);
  DisplayAdapter area(&root);
  area.setDimensions(20, 60, 151, 69);
  printed([&] { page.luaPrintWindow(id, 1, &area); });
  EXPECT_NE(out.find("window\t151\t69\n"), std::string::npos) << out;
  EXPECT_EQ(testhost::screen::pixel(29, 69) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(testhost::screen::countNotOutside(20, 60, 10, 10, 0), 0);

  mainPageHooks() = saved;
}
