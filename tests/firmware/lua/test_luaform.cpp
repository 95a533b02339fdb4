// The form table and the app form screen: an app registers a form whose callbacks build it,
// the test opens the form as a menu link would and drives its keys.
#include "lua/formluaapp.h"
#include "lua/formluasettings.h"
#include "lua/luaformcomponents.h"
#include "menus/formgroupmenus.h"
#include "menus/formmainmenu.h"
#include "system/formappmenu.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/formhtmlviewer.h"
#include "ui/formimagedata.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/textbox.h"
#include "lauxlib.h"
#include "lua.h"
#include "luatest.h"

#include <memory>

class LuaForm : public LuaTest {
protected:
  void TearDown() override {
    // The form manager is one instance shared by the tests, and several of them leave a close
    // request behind. It is cleared here so that the next test's forms don't start with one
    // pending.
    FormManager::instance()->closeRequested = 0;
    FormManager::instance()->removeAllRequested = 0;
    LuaTest::TearDown();
  }
  // An app "F.lua" whose form 1 runs `init(page, value)`; `rest` adds more to its table.
  void formApp(const std::string& init, const std::string& rest = "") {
    // key is a local of the whole file, so an init text that assigns it sets the function which
    // the registered key handler calls. While it is nil, keys do nothing. The init text runs with
    // page and value in scope.
    writeApp("F.lua", "local key, printed = nil, nil\nreturn { init = function()\n"
                      "  system.registerForm(1, MENU_APPS, 'Form', function(page, value)\n" +
                          init + "\n  end, function(k) if key then key(k) end end)\nend" + rest + " }\n");
    loadAndInit();
    ASSERT_NE(app("F.lua"), nullptr) << err;
  }
  std::unique_ptr<FormLuaApp> open() {
    capture();
    // The constructor already runs the app's init callback, which is why it stands between capture
    // and release: what the callback prints is in out when open returns. The 1 is the index
    // formApp registers.
    std::unique_ptr<FormLuaApp> form(new FormLuaApp(Lua::appIdOf("F.lua"), 1, &title, 0));
    release();
    return form;
  }
  // Forms get this string's address. As a member of the fixture it outlives the forms, which are
  // locals of the test bodies.
  String title{"Form"};
};

TEST_F(LuaForm, AddingFunctionsBuildTheForm) {
  formApp(R"(
    print('row', form.addRow(3))
    for i = 1, 5 do form.addLabel({label = 'L' .. i}) end
    print('int', form.addIntbox(5, 0, 10, 3, 9, 1, nil, {label = 'm'}))
    print('text', form.addTextbox(string.rep('x', 80), 200))
    print('sel', form.addSelectbox({'a', 'b', 'c'}, 2, false))
    print('check', form.addCheckbox(true))
    print('row0', form.addRow(0), form.addLabel(), form.addLabel())
    print('row20', form.addRow(20))
    print('icon', form.addIcon(':ok'), form.addLink(nil, {label = 'go'}), form.addSpacer(10, 5))
  )");
  auto form = open();
  // Each adding function returns the new item's index, counted from 0 in order of adding. The row
  // is 0 and the five labels, whose results aren't printed, take 1 to 5, so the intbox is 6.
  EXPECT_NE(out.find("row\t0\nint\t6\ntext\t7\nsel\t8\ncheck\t9\nrow0\t10\t11\t12\nrow20\t13\n"
                     "icon\t14\t15\t16\n"),
            std::string::npos)
      << out << err;
  // The indexes Lua got are the positions in this vector, whether an item stands in a row or
  // directly on the form.
  Vector<LuaFormItem>& items = form->getItems();
  ASSERT_EQ(items.count, 17);
  Row* row = static_cast<Row*>(items.data[0].component);
  EXPECT_EQ(row->childCount, 3) << "a row of 3 takes three labels";
  EXPECT_EQ(static_cast<Label*>(row->children[2])->text.data, std::string("L3"));
  // The form's own children are only the outer components: child 0 is the row holding items 1 to
  // 3, and child 1 is item 4.
  EXPECT_EQ(form->children.data[1], items.data[4].component) << "the fourth label stands below the row";
  EXPECT_EQ(static_cast<Row*>(items.data[10].component)->childCount, 1) << "addRow(0) holds one";
  Intbox32* number = static_cast<Intbox32*>(items.data[6].component);
  // The app asked for 9 decimals and gets the limit of 6. The textbox below is limited in the same
  // way, from 200 to 63 characters.
  EXPECT_EQ(number->decimals(), 6);
  EXPECT_EQ(number->value, 5);
  EXPECT_EQ(static_cast<Textbox*>(items.data[7].component)->maximum, 63);
  LuaSelectbox* select = static_cast<LuaSelectbox*>(items.data[8].component);
  EXPECT_EQ(select->current, 2);
  EXPECT_EQ(testhost::str(select->text), "b");
  EXPECT_EQ(static_cast<Buttonbox*>(items.data[9].component)->picture, &Images::ConfirmSmall);
  // The kinds in order of adding: a row is 1, a label 2, the intbox 5, the textbox 16, the
  // selectbox 4, the checkbox 8, the icon 13, the link 3 and the spacer 0.
  const int kinds[] = {1, 2, 2, 2, 2, 2, 5, 16, 4, 8, 1, 2, 2, 1, 13, 3, 0};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(items.data[i].kind, kinds[i]) << i;
}

TEST_F(LuaForm, ValuesAndProperties) {
  formApp(R"(
    local lbl = form.addLabel({label = 'x'})
    local sel = form.addSelectbox({'a', 'b', 1, 'd'}, 1, false)
    local num = form.addIntbox(-5, 10, -10, 0, 0, 1)
    local chk = form.addCheckbox(false)
    local txt = form.addTextbox('hi', 10)
    local sw = form.addInputbox(nil, true)
    print('get', form.getValue(lbl), form.getValue(sel), form.getValue(num), form.getValue(chk), form.getValue(txt),
          type(form.getValue(sw)), form.getValue(99), form.getValue(-1))
    form.setValue(lbl, 5)
    form.setValue(sel, 3) print('sel3', form.getValue(sel))
    form.setValue(sel, 2) print('sel2', form.getValue(sel))
    form.setValue(sel, 9) print('sel9', form.getValue(sel))
    form.setValue(num, 50) print('num', form.getValue(num))
    form.setValue(chk, true) print('chk', form.getValue(chk))
    form.setValue(txt, 'there') print('txt', form.getValue(txt))
    print(pcall(form.setValue, 6, 1))
    print(pcall(form.setValue, -1, 1))
    print(pcall(form.setProperties, 6, {}))
    form.setProperties(lbl, {Label = 'no', alignRight = true})
    print(pcall(form.setProperties, lbl, {label = 5}))
    form.setProperties(lbl, {label = 'yes', visible = false})
    print(pcall(form.addLabel, {label = {}}))
  )");
  auto form = open();
  // The items have indexes 0 to 5, so 6 is the first that doesn't exist. getValue(99) prints as
  // nil because it stands before another argument; getValue(-1) is last and returns no value, so
  // it adds nothing. The options end at the number 1, which leaves two: choosing 3 or 9 gives 0.
  // The intbox was given 10 as minimum and -10 as maximum, so both -5 and 50 become -10.
  EXPECT_NE(out.find("get\tnil\t1\t-10\tfalse\thi\tuserdata\tnil\n"
                     "sel3\t0\nsel2\t2\nsel9\t0\nnum\t-10\nchk\ttrue\ntxt\tthere\n"
                     "false\tItem doesn't exist\nfalse\tItem doesn't exist\nfalse\tItem doesn't exist\n"
                     "false\tbad argument #-1 to 'form.setProperties' (string expected, got number)\n"
                     "false\tbad argument #-1 to 'form.addLabel' (string expected, got table)\n"),
            std::string::npos)
      << out << err;
  Label* label = static_cast<Label*>(form->getItems().data[0].component);
  EXPECT_EQ(testhost::str(label->text), "yes");
  // The alignment was set by an earlier call than the text and the visibility: setProperties
  // changes what its table names and keeps the rest.
  EXPECT_EQ(label->alignment, Label::ALIGN_RIGHT);
  EXPECT_FALSE(label->isVisible());
  // The intbox with min above max: the range is the smaller value alone.
  EXPECT_EQ(static_cast<Intbox32*>(form->getItems().data[2].component)->minimum, -10);
}

TEST_F(LuaForm, ItemsStopAtTwoHundred) {
  formApp(R"(
    local last
    for i = 1, 200 do last = form.addLabel() end
    print('last', last, form.addLabel(), form.addRow(2))
  )");
  auto form = open();
  // Item 200 has index 199. The label after it gives nil, and the row, the last argument, returns
  // no value and so prints nothing.
  EXPECT_NE(out.find("last\t199\tnil\n"), std::string::npos) << out << err;
  EXPECT_EQ(form->getItems().count, 200);
}

TEST_F(LuaForm, SoftKeysAndTitle) {
  formApp(R"(
    print('b1', form.setButton(1, ':add', 1), form.getButton(1))
    print('b2', form.setButton(2, 'Go', 2), form.getButton(2))
    print('b3', form.setButton(3, 'Off'), form.getButton(3))
    print('b4', form.setButton(4, 'x', 7), form.getButton(4))
    print('b6', form.setButton(6, 'x', 1), form.getButton(6), form.getButton(5))
    print('t', form.setTitle(''), form.getActiveForm())
  )");
  auto form = open();
  // getButton returns a text and a state, and nothing for an image (button 1) or an empty key
  // (button 4, whose state 7 is not accepted). A left-out state counts as 0, as button 3 shows.
  // Button 6 doesn't exist, so setting it gives nil, while button 5 still has its default, Ok with
  // state 1.
  EXPECT_NE(out.find("b1\t1\nb2\t1\tGo\t2\nb3\t1\tOff\t0\nb4\t1\nb6\tnil\tnil\tOk\t1\nt\ttrue\t1\n"), std::string::npos)
      << out << err;
  // Lua counts the buttons from 1, this array from 0.
  EXPECT_EQ(form->softKeys[0].type, SOFTKEY_IMAGE);
  EXPECT_EQ(form->softKeys[0].content, getInternalImage(":add"));
  EXPECT_EQ(form->softKeys[3].type, SOFTKEY_EMPTY);
  EXPECT_EQ(form->title, nullptr) << "an empty title removes the title bar";
  // Setting a text after the title was removed brings the title back.
  form->setTitleText("Back");
  EXPECT_EQ(testhost::str(form->title), "Back");
}

TEST_F(LuaForm, KeysPreventDefaultAndReinit) {
  formApp(R"(
    print('init', page, value)
    form.addLabel({label = 'a'})
    form.addLink(nil, {label = 'b'})
    form.addLink(nil, {label = 'c'})
    key = function(k)
      print('key', k, form.getFocusedRow())
      if k == KEY_ESC and not prevented then prevented = true form.preventDefault() end
      if k == KEY_1 then form.reinit(3) end
      if k == KEY_2 then form.reinit(500) end
    end
  )");
  auto form = open();
  FormManager* fm = FormManager::instance();
  // Cleared first, so that the checks below see only what these keys ask for.
  fm->closeRequested = 0;
  // Index 2 is the third item, which getFocusedRow reports as 3 because Lua counts rows from 1.
  form->setFocus(true, 2);
  capture();
  // The app calls preventDefault only on its first Esc. It notes that in prevented, which is not
  // declared local and so survives the two reinits below; the second Esc therefore closes the
  // form.
  EXPECT_FALSE(form->buttonClicked(BUTTON_ESC, 1));
  EXPECT_EQ(fm->closeRequested, 0) << "preventDefault keeps the form open";
  form->buttonClicked(BUTTON_F1, 1);
  form->buttonClicked(BUTTON_F2, 1);
  release();
  EXPECT_NE(out.find("init\t1\t0\n"), std::string::npos) << out << err;
  // Each key is reported before the init it causes. The page passed to reinit reaches init as it
  // is for 3, but 500 is limited to 128.
  EXPECT_NE(out.find("key\t32\t3\nkey\t1\t3\ninit\t3\t0\nkey\t2\t3\ninit\t128\t0\n"), std::string::npos) << out << err;
  EXPECT_EQ(form->focusIndex, 2) << "the focus returns to the same row";
  // reinit starts from an empty form: three runs of init leave three items, not nine.
  EXPECT_EQ(form->getItems().count, 3);
  out.clear();
  capture();
  EXPECT_TRUE(form->buttonClicked(BUTTON_ESC, 1));
  release();
  EXPECT_EQ(fm->closeRequested, 1) << "without preventDefault Esc closes";
}

TEST_F(LuaForm, ItemCallbacksReceiveValuesWithoutEchoes) {
  formApp(R"(
    local other
    local a = form.addIntbox(1, 0, 100, 0, 0, 1, function(v) print('a', v) form.setValue(other, v * 2) end)
    other = form.addIntbox(1, 0, 1000, 0, 0, 1, function(v) print('other', v) end)
    form.addCheckbox(false, function(v) print('check', v) end)
    form.addSelectbox({'x', 'y'}, 1, false, function(v) print('sel', v) end)
  )");
  auto form = open();
  // What init printed is dropped, so the exact comparison below covers the callbacks alone.
  out.clear();
  Vector<LuaFormItem>& items = form->getItems();
  capture();
  // With true as second argument the change calls the item's callback, as a change by key would.
  // That callback sets the other intbox to 7 * 2 = 14 through form.setValue, which must not call
  // the other's callback, or two callbacks setting each other would never end.
  static_cast<Intbox32*>(items.data[0].component)->setValue(7, true);
  LuaSelectbox* sel = static_cast<LuaSelectbox*>(items.data[3].component);
  form->setFocus(true, 3);
  // Enter starts the editing and the first Up moves from option 1 to 2. The second Up is already
  // at the last option: nothing changes, so no callback runs and "sel" is printed once.
  sel->buttonClicked(BUTTON_ENTER, 1);
  sel->buttonClicked(BUTTON_UP, 1);
  sel->buttonClicked(BUTTON_UP, 1);
  release();
  EXPECT_EQ(out, "a\t7\nsel\t2\n") << err;
  EXPECT_EQ(static_cast<Intbox32*>(items.data[1].component)->value, 14) << "changed without its callback";
  // Holding Enter resets to the first option and stays editing.
  out.clear();
  capture();
  sel->buttonClicked(BUTTON_ENTER, 1);
  // The second argument 2 marks the key as held. The release that follows must not end the
  // editing.
  sel->buttonClicked(BUTTON_ENTER, 2);
  sel->buttonClicked(BUTTON_RELEASED, 1);
  release();
  EXPECT_EQ(out, "sel\t1\n");
  EXPECT_EQ(sel->current, 1);
  EXPECT_TRUE(sel->isEditing());
}

TEST_F(LuaForm, OutsideAFormTheTableDoesNothing) {
  writeApp("L.lua", R"(local n = 0
    return { loop = function() n = n + 1 if n == 1 then print('loop', form.addLabel(), form.getActiveForm()) end end })");
  loadAndInit();
  step();
  // addLabel stands before another argument and so prints as nil; getActiveForm is last and
  // returns nothing.
  EXPECT_NE(out.find("loop\tnil\n"), std::string::npos) << out << err;
  capture();
  // This chunk belongs to no app, so the call raises an error instead of returning nothing as it
  // does in an app's loop.
  const int rc = luaL_dostring(Lua::L, "return form.addLabel()");
  release();
  ASSERT_NE(rc, 0);
  EXPECT_NE(std::string(lua_tostring(Lua::L, -1)).find("App not running!"), std::string::npos);
  // The error message is still on the stack of the state the fixture works with, so it is taken
  // off.
  lua_settop(Lua::L, 0);
}

TEST_F(LuaForm, AFailingCallbackOpensTheConsoleAndClosesTheForm) {
  formApp(R"(
    form.addLabel({label = 'ok'})
    key = function(k) error('key broke') end
  )");
  auto form = open();
  FormManager* fm = FormManager::instance();
  // Cleared so that the request checked at the end can only come from the failing key.
  fm->closeRequested = 0;
  // The console opens as a nested form; the test closes it after a tick.
  testhost::setSleepHook([](unsigned) { Form::removeForm(); });
  capture();
  // The call returns only after the console's own form loop has ended. Without the sleep hook
  // above, which removes the top form, the test would hang here.
  form->buttonClicked(BUTTON_F3, 1);
  release();
  testhost::setSleepHook(nullptr);
  EXPECT_NE(err.find("Error in F: ./Apps/F.lua"), std::string::npos) << err;
  EXPECT_NE(err.find("key broke"), std::string::npos) << err;
  EXPECT_EQ(fm->closeRequested, 1) << "the form closes after the console";
  // The form object still exists here, but Lua has already let go of it, so later calls on the
  // form table find no form.
  EXPECT_EQ(Lua::formPtr, nullptr);
}

TEST_F(LuaForm, ClosingANestedFormRestoresTheFormBelow) {
  formApp("form.addLabel({label = 'p' .. page})");
  auto below = open();
  EXPECT_EQ(Lua::formPtr, below.get());
  {
    // The second form is made while the first is alive and goes at the end of this block. Its
    // destructor has to put back the pointer to the form below, not just clear it.
    auto above = open();
    EXPECT_EQ(Lua::formPtr, above.get());
  }
  EXPECT_EQ(Lua::formPtr, below.get());
  below.reset();
  EXPECT_EQ(Lua::formPtr, nullptr);
}

TEST_F(LuaForm, ClosingTheStateClosesTheFormAndForgetsItsReferences) {
  formApp("form.addSelectbox({'a', 'b'}, 1, false, function() end) form.addCheckbox(true, function() end)");
  auto form = open();
  ASSERT_EQ(form->getItems().count, 2);
  // Makes sure there is a reference to forget, or the checks for kNoRef below would prove nothing.
  EXPECT_NE(form->getItems().data[0].callback, Lua::kNoRef);
  capture();
  // The form outlives the state here. References are numbers that mean something only in the state
  // that made them, so if the items kept them, they could name other values in the next state.
  Lua::close();
  release();
  EXPECT_EQ(Lua::formPtr, nullptr);
  for (unsigned i = 0; i < form->getItems().count; ++i) EXPECT_EQ(form->getItems().data[i].callback, Lua::kNoRef);
  EXPECT_EQ(static_cast<LuaSelectbox*>(form->getItems().data[0].component)->options, Lua::kNoRef);
  FormManager* fm = FormManager::instance();
  fm->closeRequested = 0;
  // The form asks to be closed at its timer's tick. The request is cleared just before, which
  // shows that the tick makes it again once the state is gone.
  form->timerCallback();
  EXPECT_EQ(fm->closeRequested, 1);
}

TEST_F(LuaForm, MenuLinksOfRegisteredForms) {
  writeApp("M.lua", R"(return { init = function()
      system.registerForm(1, MENU_MAIN, 'Main one', function() print('main form') end)
      system.registerForm(2, MENU_SYSTEM, 'Sys one', function() end)
    end })");
  loadAndInit();
  Frame system(480, 0, true, true);
  Lua::appendLuaLinks(&system, 6);
  // Menu 0 matches neither form, so the count stays at the one link that menu 6 gave.
  Lua::appendLuaLinks(&system, 0);
  ASSERT_EQ(system.children.count, 1);
  LuaLink* link = static_cast<LuaLink*>(system.children.data[0]);
  EXPECT_EQ(testhost::str(link->title), "Sys one");
  EXPECT_EQ(link->formIndex, 2);
  EXPECT_EQ(testhost::str(link->subtitle), "");
  Frame main(480, 0, true, true);
  Lua::appendLuaLinks(&main, 1);
  ASSERT_EQ(main.children.count, 1);
  link = static_cast<LuaLink*>(main.children.data[0]);
  // A link in the main menu is labelled as an application, while the one in the system menu has an
  // empty subtitle.
  EXPECT_EQ(testhost::str(link->subtitle), "Application");
  EXPECT_EQ(link->appId, Lua::appIdOf("M.lua"));
  // Enter opens the app form.
  bool opened = false;
  testhost::setSleepHook([&](unsigned) {
    // The link runs the form's loop inside buttonClicked, so the open form can only be seen from
    // this hook. The |= keeps a true once found, even if the hook runs again after the form is
    // gone.
    opened |= dynamic_cast<FormLuaApp*>(FormManager::instance()->topForm()) != nullptr;
    Form::removeForm();
  });
  capture();
  EXPECT_TRUE(link->buttonClicked(BUTTON_ENTER, 1));
  release();
  // The hook refers to the local variable opened and would remove forms of later tests, so it is
  // taken out before the test ends.
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(opened);
  EXPECT_NE(out.find("main form\n"), std::string::npos) << out << err;
}

// The titles of the app links among a frame's rows.
std::vector<std::string> luaLinkTitles(const Frame& frame) {
  std::vector<std::string> titles;
  // A menu also has rows of its own. The cast gives null for those, so only links made for apps
  // are collected.
  for (int i = 0; i < frame.children.count; ++i)
    if (const LuaLink* link = dynamic_cast<const LuaLink*>(frame.children.data[i]))
      titles.push_back(testhost::str(link->title));
  return titles;
}

TEST_F(LuaForm, EachMenuListsTheFormsRegisteredForIt) {
  writeApp("Menus.lua", R"(return { init = function()
      system.registerForm(1, MENU_MAIN, 'On main', function() end)
      system.registerForm(2, MENU_TELEMETRY, 'On timers', function() end)
    end })");
  writeApp("More.lua", R"(return { init = function()
      system.registerForm(1, MENU_APPS, 'On apps', function() end)
      system.registerForm(2, MENU_SYSTEM, 'On system', function() end)
    end })");
  writeApp("Tune.lua", R"(return { init = function()
      system.registerForm(1, MENU_FINE, 'On tuning', function() end)
      system.registerForm(2, MENU_ADVANCED, 'On advanced', function() end)
    end })");
  // The menus are built after this, since they pick up the registered forms while being
  // constructed.
  loadAndInit();
  using Titles = std::vector<std::string>;
  {
    // Comparing the whole list also shows that no form registered for another menu gets in. The
    // main and the app menu hold the links themselves, the others in their list.
    FormMainMenu main;
    EXPECT_EQ(luaLinkTitles(main), Titles{"On main"});
  }
  {
    FormFineTuningMenu tuning;
    EXPECT_EQ(luaLinkTitles(*tuning.list), Titles{"On tuning"});
  }
  {
    FormAdvancedMenu advanced;
    EXPECT_EQ(luaLinkTitles(*advanced.list), Titles{"On advanced"});
  }
  {
    FormTimersMenu timers;
    EXPECT_EQ(luaLinkTitles(*timers.list), Titles{"On timers"});
  }
  {
    FormAppMenu apps;
    EXPECT_EQ(luaLinkTitles(apps), Titles{"On apps"});
  }
  {
    FormSystemMenu system;
    EXPECT_EQ(luaLinkTitles(*system.list), Titles{"On system"});
  }
}

TEST_F(LuaForm, FullScreenChooserPicksAnOption) {
  formApp("form.addSelectbox({'a', 'b', 'c', 4, 'e'}, 2, true, function(v) print('chosen', v) end)");
  auto form = open();
  LuaSelectbox* box = static_cast<LuaSelectbox*>(form->getItems().data[0].component);
  {
    LuaFormSelectbox chooser(box);
    EXPECT_EQ(testhost::str(chooser.title), "Select Option");
    // The number 4 ends the options although Lua could turn it into text, so 'e' behind it is not
    // offered either.
    EXPECT_EQ(chooser.children.count, 3) << "the options end at the first one that is no text";
    // current counts from 1 and focusIndex from 0, so option 2 is row 1.
    EXPECT_EQ(chooser.focusIndex, 1) << "the current option is focused";
    chooser.setFocus(true, 1);
    EXPECT_TRUE(chooser.buttonClicked(BUTTON_F5, 1));
    // returnValue tells whether the choice changed: 0 for choosing option 2 again, 1 for the third
    // option below.
    EXPECT_EQ(chooser.returnValue(), 0) << "the same option is no change";
    chooser.setFocus(true, 2);
    EXPECT_TRUE(chooser.buttonClicked(BUTTON_ENTER, 1));
    EXPECT_EQ(chooser.returnValue(), 1);
  }
  EXPECT_EQ(box->current, 3);
  EXPECT_EQ(testhost::str(box->text), "c");
  FormManager::instance()->closeRequested = 0;
}

TEST_F(LuaForm, QuestionsAndTheImmediateForm) {
  writeApp("Q.lua", R"(return { init = function()
      system.registerForm(0, MENU_NONE, 'Now', function(page, value)
        print('immediate', page, value, form.getActiveForm())
        print('answer', form.question('Sure?', 'a', 'b'))
      end)
    end })");
  loadAndInit();
  FormManager* fm = FormManager::instance();
  std::vector<std::string> seen;
  int answers = 0;
  // The nested question is answered Yes; a second question asked meanwhile gets -1 at once.
  testhost::setSleepHook([&](unsigned) {
    Form* top = fm->topForm();
    // The app asks its question from init, so the question comes up before the app form runs its
    // own loop. Removing it lets form.question return the result set here, and init goes on.
    if (FormYesNo* q = dynamic_cast<FormYesNo*>(top)) {
      seen.push_back(testhost::str(q->question));
      // While a question is open this flag is 1; it is what makes a second question return at
      // once.
      EXPECT_EQ(Lua::formDisabled, 1);
      q->result = 1;
      ++answers;
      Form::removeForm();
    } else if (dynamic_cast<FormLuaApp*>(top)) {
      // Once init is done, the app form is on top and waits for keys. It has to be removed too, or
      // checkLuaImmediateForm would not return.
      Form::removeForm();
    }
  });
  capture();
  Lua::checkLuaImmediateForm();
  release();
  testhost::setSleepHook(nullptr);
  // The values are page 1, value 0 and the form's index, which is 0 here. Then comes the answer,
  // which is the result the hook set.
  EXPECT_NE(out.find("immediate\t1\t0\t0\nanswer\t1\n"), std::string::npos) << out << err;
  EXPECT_EQ(seen, std::vector<std::string>{"Sure?"});
  EXPECT_EQ(Lua::formDisabled, 0);
  EXPECT_EQ(Lua::immediateAppID, 0u) << "the request is done once its form closed";
  EXPECT_EQ(Lua::immediateForm.index, 0);
  // Setting the flag by hand gives the state of an open question without opening one. No hook is
  // set now, so a question that did open would not be closed.
  Lua::formDisabled = 1;
  capture();
  const int rc = luaL_dostring(Lua::L, "return form.question('again')");
  release();
  Lua::formDisabled = 0;
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(lua_tointeger(Lua::L, -1), -1);
  lua_settop(Lua::L, 0);
}

// system.openExternal with a file's path opens the viewer its extension chooses at the next
// step: the text and HTML viewer on the page, the picture viewer, or nothing.
TEST_F(LuaForm, OpenExternalOpensAFileInItsViewer) {
  // The capitals in the extension check that its case doesn't matter. No file is written for the
  // other three paths: the picture viewer is chosen by the name alone.
  testhost::writeFile("Apps/help.TXT", "How to use the app");
  testhost::writeFile("Apps/page.html", "<p>A page</p>");
  enum Viewer { NONE, TEXT, PICTURE };
  const struct {
    const char* path;
    Viewer viewer;
  } cases[] = {{"Apps/help.TXT", TEXT}, {"Apps/page.html", TEXT}, {"Apps/pic.jpeg", PICTURE},
               {"Apps/tune.mp3", NONE}, {"Apps/notes.pdf", NONE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case starts with a fresh runtime and no apps, so the app of the case before can't ask
    // for its file again.
    Lua::resetForTests();
    clearVector(apps);
    writeApp("O.lua", std::string("return { init = function() system.openExternal('") + c.path + "') end }");
    loadAndInit();
    Viewer seen = NONE;
    bool page = false;
    testhost::setSleepHook([&](unsigned) {
      Form* top = FormManager::instance()->topForm();
      // The hook can run when no form is open, as in the cases where no viewer is expected.
      if (!top) return;
      if (auto* html = dynamic_cast<FormHtmlViewer*>(top)) {
        seen = TEXT;
        page = html->hasDocument();
      } else if (dynamic_cast<FormImageData*>(top)) {
        seen = PICTURE;
      }
      // The viewer runs its form loop inside step, which returns only once the form is removed.
      top->removeForm();
    });
    step();
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(seen, c.viewer);
    // A document must be loaded in the text viewer; page stays false when a picture or nothing
    // opened.
    EXPECT_EQ(page, c.viewer == TEXT);
  }
}

// The viewer a link opened runs its own form loop, in which the apps' steps go on: an app that
// asks for it again at every step meanwhile gets no second one, so the screens never stack.
TEST_F(LuaForm, OpenExternalStacksNoViewerOverTheOneOpen) {
  testhost::writeFile("Apps/help.txt", "How to use the app");
  writeApp("O.lua", "local n = 0\n"
                    "return { loop = function() n = n + 1 if n <= 20 then system.openExternal('Apps/help.txt') end end }");
  loadAndInit();
  FormManager* manager = FormManager::instance();
  // Forms are counted from here, so any already open don't matter.
  const int base = manager->formCount();
  int most = 0;
  unsigned sleeps = 0;
  testhost::setSleepHook([&](unsigned) {
    most = std::max(most, manager->formCount() - base);
    // The viewer stays open for 60 sleeps, which gives the app time to ask again while it is
    // shown. The counter is never reset, so a viewer opened later is closed at its first sleep.
    // The comparison with base keeps forms that were there before from being removed.
    if (++sleeps > 60 && manager->formCount() > base) manager->topForm()->removeForm();
  });
  step();
  // The app first asks in the loop of the first step and a request is served at the next one, so a
  // second step makes sure that a viewer opens.
  step();
  testhost::setSleepHook(nullptr);
  // Exactly 1 rules out two faults: stacked viewers, and no viewer at all.
  EXPECT_EQ(most, 1) << "viewers stacked over each other";
  EXPECT_EQ(manager->formCount(), base);
}
