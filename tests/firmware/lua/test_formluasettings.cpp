// The User Applications screen: its rows, the status refresh, deleting an app and opening an
// app's first form.
#include "lua/formluaapp.h"
#include "lua/formluasettings.h"
#include "menus/menutable.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/formyesno.h"
#include "ui/label.h"
#include "ui/row.h"
#include "luatest.h"

#include <map>
#include <memory>

class LuaAppsList : public LuaTest {
protected:
  void SetUp() override {
    LuaTest::SetUp();
    model = config.getModel();
    clearVector(model->luaApps);
  }
  void TearDown() override {
    testhost::setSleepHook(nullptr);
    clearVector(model->luaApps);
    FormManager::instance()->closeRequested = 0;
    FormManager::instance()->removeAllRequested = 0;
    LuaTest::TearDown();
  }
  // Writes the app and lists it in the model and the fixture.
  void add(const std::string& file, const std::string& source) {
    writeApp(file, source);
    model->luaApps.append(LuaAppCfg(Lua::appIdOf(file.c_str())));
  }
  std::unique_ptr<FormLuaSettings> open() {
    return std::unique_ptr<FormLuaSettings>(static_cast<FormLuaSettings*>(createMenuForm(MENU_LUA_SETTINGS)));
  }
  static std::string cell(FormLuaSettings& form, int row, int column) {
    Row* r = static_cast<Row*>(form.getList()->children.data[row]);
    return testhost::str(static_cast<Label*>(r->children[column])->text);
  }
  Model* model = nullptr;
};

TEST_F(LuaAppsList, EmptyListDisablesDelete) {
  auto form = open();
  ASSERT_NE(form, nullptr) << "registered for the applications menu";
  EXPECT_EQ(testhost::str(form->title), "User Applications");
  EXPECT_EQ(form->getList()->children.count, 0);
  EXPECT_EQ(form->softKeys[3].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(form->softKeys[2].type, SOFTKEY_IMAGE);
  EXPECT_TRUE(form->buttonClicked(BUTTON_F4, 1));
  EXPECT_TRUE(form->buttonClicked(BUTTON_ENTER, 1));
  EXPECT_EQ(FormManager::instance()->formCount(), 0);
}

TEST_F(LuaAppsList, RowsShowNameVersionShareAndState) {
  add("Named.lua", "return { name = 'Vario', version = '1.2', init = function() end }");
  add("Bare.lua", "return { loop = function() while true do end end }");
  add("Broken.lua", "return { init = function() error('x') end }");
  config.luaLimit = 1;
  loadAndInit();
  auto form = open();
  ASSERT_EQ(form->getList()->children.count, 3);
  std::map<std::string, std::string> shown;
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(cell(*form, n, 0), std::to_string(n + 1));
    shown[cell(*form, n, 1)] = cell(*form, n, 2) + "|" + cell(*form, n, 3);
  }
  EXPECT_EQ(shown["Vario"], "1.2|0%, Ok");
  EXPECT_EQ(shown["?? N/A ??"].substr(0, 4), "N/A|");
  EXPECT_EQ(form->softKeys[3].type, SOFTKEY_IMAGE);

  // The runaway loop is killed; the next refresh shows its share and the state.
  step();
  form->timerCallback();
  bool killed = false;
  bool error = false;
  for (int n = 0; n < 3; ++n) {
    killed |= cell(*form, n, 3).find("%, Killed") != std::string::npos;
    error |= cell(*form, n, 3).find(", Error") != std::string::npos;
  }
  EXPECT_TRUE(killed);
  EXPECT_TRUE(error);
}

TEST_F(LuaAppsList, DeleteRemovesTheAppAndItsControls) {
  add("A.lua", "return { name = 'A' }");
  add("B.lua", "return { name = 'B' }");
  loadAndInit();
  const uint32_t idA = Lua::appIdOf("A.lua");
  model->luaControls[0].appId = int32_t(idA);
  model->luaControls[0].label.assign("ctl");
  model->luaControls[1].appId = int32_t(Lua::appIdOf("B.lua"));
  auto form = open();
  int rowA = cell(*form, 0, 1) == "A" ? 0 : 1;
  form->getList()->setFocus(true, rowA);
  FormManager* fm = FormManager::instance();
  int asked = 0;
  bool answer = false;
  testhost::setSleepHook([&](unsigned) {
    FormYesNo* question = dynamic_cast<FormYesNo*>(fm->topForm());
    if (!question) return;
    ++asked;
    question->result = answer ? 1 : 0;
    Form::removeForm();
  });
  capture();
  EXPECT_TRUE(form->buttonClicked(BUTTON_F4, 1));  // declined
  answer = true;
  EXPECT_TRUE(form->buttonClicked(BUTTON_F4, 1));
  release();
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(model->luaApps.count, 1);
  EXPECT_EQ(model->luaApps.data[0].appId, Lua::appIdOf("B.lua"));
  EXPECT_EQ(model->luaControls[0].appId, 0);
  EXPECT_EQ(testhost::str(model->luaControls[0].label), "");
  EXPECT_EQ(uint32_t(model->luaControls[1].appId), Lua::appIdOf("B.lua"));
  ASSERT_EQ(form->getList()->children.count, 1);
  EXPECT_EQ(cell(*form, 0, 1), "B");
  // Leaving after a change returns to the main screen.
  EXPECT_TRUE(form->buttonClicked(BUTTON_ESC, 1));
  EXPECT_EQ(fm->removeAllRequested, 1);
}

TEST_F(LuaAppsList, EnterOpensTheFirstFormOfAnApp) {
  add("F.lua", R"(return { name = 'F', init = function()
    system.registerForm(1, MENU_APPS, 'First', function() print('form init') form.addLabel({label = 'x'}) end)
  end })");
  add("N.lua", "return { name = 'N' }");
  loadAndInit();
  auto form = open();
  FormManager* fm = FormManager::instance();
  Form* opened = nullptr;
  bool appForm = false;
  testhost::setSleepHook([&](unsigned) {
    if (!opened) {
      opened = fm->topForm();
      appForm = dynamic_cast<FormLuaApp*>(opened) != nullptr;
    }
    Form::removeForm();
  });
  const int rowF = cell(*form, 0, 1) == "F" ? 0 : 1;
  form->getList()->setFocus(true, 1 - rowF);
  capture();
  EXPECT_TRUE(form->buttonClicked(BUTTON_ENTER, 1));
  EXPECT_EQ(opened, nullptr) << "an app without a form opens nothing";
  form->getList()->setFocus(true, rowF);
  EXPECT_TRUE(form->buttonClicked(BUTTON_ENTER, 1));
  release();
  EXPECT_TRUE(appForm);
  EXPECT_NE(out.find("form init\n"), std::string::npos) << out;
  // Leaving without changes closes only this screen.
  fm->closeRequested = 0;
  EXPECT_TRUE(form->buttonClicked(BUTTON_F5, 1));
  EXPECT_EQ(fm->closeRequested, 1);
  EXPECT_EQ(fm->removeAllRequested, 0);
}

TEST_F(LuaAppsList, AddingAFileTwiceKeepsOneEntry) {
  testhost::writeFile("Apps/New.lua", "return { name = 'New', version = '0.9', init = function(v) print('new init', v) end }");
  testhost::writeFile("Apps/Bad.lua", "return 5");
  auto form = open();
  FormManager* fm = FormManager::instance();
  std::string offered;
  const char* choose = "/Apps/New.lua";
  // The picker answers with the chosen file at its first tick.
  testhost::setSleepHook([&](unsigned) {
    FormSelectFile* picker = dynamic_cast<FormSelectFile*>(fm->topForm());
    if (!picker) return;
    offered = testhost::str(picker->path);
    picker->path->assign(choose);
    picker->result = 1;
    Form::removeForm();
  });
  capture();
  EXPECT_TRUE(form->buttonClicked(BUTTON_F3, 1));
  EXPECT_TRUE(form->buttonClicked(BUTTON_F3, 1));
  release();
  EXPECT_EQ(offered.substr(0, 5), "/Apps");
  ASSERT_EQ(model->luaApps.count, 1);
  EXPECT_EQ(model->luaApps.data[0].appId, Lua::appIdOf("New.lua"));
  ASSERT_EQ(form->getList()->children.count, 1);
  EXPECT_EQ(cell(*form, 0, 1), "New");
  EXPECT_EQ(cell(*form, 0, 2), "0.9");
  EXPECT_NE(out.find("new init\t0\n"), std::string::npos) << out << err;
  EXPECT_EQ(form->softKeys[3].type, SOFTKEY_IMAGE);

  // A file that does not run is listed; the reload says it failed and the row waits.
  choose = "/Apps/Bad.lua";
  Form::resetStatus();
  capture();
  EXPECT_TRUE(form->buttonClicked(BUTTON_F3, 1));
  release();
  EXPECT_EQ(model->luaApps.count, 2);
  EXPECT_EQ(testhost::str(Form::statusMessage), "Error loading Lua apps");
  EXPECT_NE(err.find("Error in Bad"), std::string::npos) << err;
  ASSERT_EQ(form->getList()->children.count, 2);
  const int bad = cell(*form, 0, 1) == "New" ? 1 : 0;
  EXPECT_EQ(cell(*form, bad, 1), "?? N/A ??");
  EXPECT_EQ(cell(*form, bad, 3), "0%, ...");
  EXPECT_TRUE(form->isModified());
}
