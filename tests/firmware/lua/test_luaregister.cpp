// The apps' registrations (forms, telemetry windows, app controls, log variables) and the
// firmware's calls back into them.
#include <string.h>

#include "runtime/files.h"
#include "telemetry/picklist.h"
#include "ui/display.h"
#include "ui/formheader.h"
#include "system/formmainpage.h"
#include "luatest.h"

namespace {

uint32_t idOf(const char* file) { return Lua::appIdOf(file); }

}  // namespace

// Scripts register through run(), which loads its text as the app T.lua, or through writeApp() and
// loadAndInit(). The tests then call the Lua::run* functions between capture() and release() and
// compare what the callbacks printed in out and err.
class LuaRegister : public LuaTest {
protected:
  void SetUp() override {
    LuaTest::SetUp();
    // Tests start with logging off; the one that needs a log being written sets the status to 2
    // itself.
    config.loggingStatus = 0;
  }
  // Writes the log rows of the registered variables into a file and gives its text.
  std::string logRows(bool header, uint32_t time = 0, int* rc = nullptr) {
    FILE* file = nullptr;
    EXPECT_EQ(openFileWrite("./rows.log", &file), 0);
    String line;
    capture();
    // Only the value rows carry the given time; the header call takes none, so logRows(true) can
    // leave it out.
    const int result = header ? Lua::runSaveLogfileHeader(line, &file) : Lua::runSaveLogfile(line, &file, time);
    release();
    if (rc) *rc = result;
    // Closed before it is read back, so that rows still buffered reach the file.
    closeFile(&file);
    return testhost::readFile("rows.log");
  }
};

TEST_F(LuaRegister, RegisterFormResults) {
  // In print(f(), 0) Lua cuts the call to one value, so nil is printed whether the function
  // returns nil or nothing. The 0 after it shows that the print was reached.
  struct Case {
    const char* call;
    const char* printed;
  } const cases[] = {
      {"print(system.registerForm(3, MENU_MAIN, 'T', nil), 0)", "nil\t0\n"},
      {"print(system.registerForm(3, MENU_MAIN, 'T'), 0)", "nil\t0\n"},
      {"print(system.registerForm(1, MENU_MAIN, 'Main', nil))", "1\n"},
      {"print(system.registerForm(2, MENU_SYSTEM, 'Sys', function() end, nil, function() end))", "2\n"},
      {"print(pcall(system.registerForm, 1, MENU_MAIN, 'T'))",
       "false\tbad argument #4 to 'system.registerForm' (nil or function expected)\n"},
      {"print(pcall(system.registerForm, 1, MENU_MAIN, 'T', nil, 5))",
       "false\tbad argument #5 to 'system.registerForm' (nil or function expected)\n"},
      {"print(pcall(system.registerTelemetry, 1, 'T', 1, 'x'))",
       "false\tbad argument #4 to 'system.registerTelemetry' (nil or function expected)\n"},
      {"print(system.registerTelemetry(0, 'T', 1, nil), system.registerTelemetry(2, 'W', 2, nil))", "nil\t2\n"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh host, so a form or window that an earlier case registered
    // can't change the result of the next.
    Lua::resetForTests();
    out.clear();
    const std::string printed = run(c.call);
    // run() loads the script before it gives any result, so the load message comes first. The
    // scripts name no version, which leaves the space after "Ver." at the end of the line.
    const std::string loaded = "Loaded app: ./Apps/T.lua, Ver. \n";
    EXPECT_EQ(printed, loaded + c.printed) << c.call << "\n" << err;
  }
}

TEST_F(LuaRegister, AFormArgumentErrorClaimsNoSlot) {
  // The second call has a good init function and a bad fifth argument: if init were stored before
  // the rest is checked, form 1 would lose its first registration. The third call tries the same
  // with the immediate form, the one for MENU_NONE.
  run(R"(
    system.registerForm(1, MENU_MAIN, 'Kept', function() end)
    pcall(system.registerForm, 1, MENU_APPS, 'Lost', function() end, 'no')
    pcall(system.registerForm, 1, MENU_NONE, 'Now', 7)
  )");
  // Starts at -1, so the 0 expected below can only come from getForm.
  int position = -1;
  Lua::AppForm* form = Lua::getForm(idOf("T.lua"), 1, &position);
  ASSERT_NE(form, nullptr);
  EXPECT_STREQ(form->title, "Kept");
  EXPECT_EQ(form->menu, 1);
  EXPECT_NE(form->callbacks[Lua::FORM_INIT], Lua::kNoRef) << "the earlier registration's init stays";
  EXPECT_EQ(position, 0);
  // App ID 0 and index 0 mean that no app holds the immediate form; closing the host brings back
  // the same state.
  EXPECT_EQ(Lua::immediateAppID, 0u);
  EXPECT_EQ(Lua::immediateForm.index, 0);
}

TEST_F(LuaRegister, TheImmediateFormBelongsToOneAppAtATime) {
  // B.lua has the lower app ID: it runs first.
  ASSERT_LT(idOf("B.lua"), idOf("A.lua"));
  writeApp("B.lua", "return { init = function() print('B', system.registerForm(1, MENU_NONE, 'First', nil)) end }");
  writeApp("A.lua", "return { init = function() print('A', system.registerForm(2, MENU_NONE, 'Second', nil), 0) end }");
  // Apps are initialised in the order of their IDs, so B.lua takes the immediate form and A.lua,
  // asking for form 2, gets nil although that number is unused.
  loadAndInit();
  EXPECT_NE(out.find("B\t1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("A\tnil\t0\n"), std::string::npos) << out;
  EXPECT_EQ(Lua::immediateAppID, idOf("B.lua"));
  EXPECT_STREQ(Lua::immediateForm.title, "First");
  // The immediate form is looked up as form 0, whatever number the app registered it with (here
  // 1), and only under the ID of the app that holds it.
  EXPECT_NE(Lua::getForm(idOf("B.lua"), 0, nullptr), nullptr);
  EXPECT_EQ(Lua::getForm(idOf("A.lua"), 0, nullptr), nullptr);
}

TEST_F(LuaRegister, FormCallbacksGetTheirArgumentsAndTheCallingApp) {
  // The init callback also calls system.pSave, so its printed line shows that the calling app is
  // known while the firmware runs a callback, not just while the app's own init runs.
  writeApp("Form.lua", R"(
    local function init(page, value) print('init', page, value, system.pSave('k', 1)) end
    local function key(k) print('key', k) end
    local function draw(w, h) print('print', w, h) end
    local function close() print('close') end
    return { init = function() system.registerForm(1, MENU_APPS, 'F', init, key, draw, close) end }
  )");
  loadAndInit();
  const uint32_t id = idOf("Form.lua");
  DisplayAdapter area;
  // The print callback gets this size in app units, 16/23 to the pixel: 480 x 16 / 23 = 333.9,
  // rounded to 334, and 230 x 16 / 23 = 160.
  area.setDimensions(0, 0, 480, 230);
  capture();
  EXPECT_EQ(Lua::runInitForm(id, 1, 1, 77), 0);
  EXPECT_EQ(Lua::runKeypressed(id, 1, 64), 0);
  EXPECT_EQ(Lua::runPrintForm(id, 1, &area), 0);
  EXPECT_EQ(Lua::runCloseForm(id, 1), 0);
  // The run functions return 1 when they find no such form or app, and 0 when they do.
  EXPECT_EQ(Lua::runKeypressed(id, 2, 64), 1) << "form 2 is not registered";
  EXPECT_EQ(Lua::runKeypressed(id + 1, 1, 64), 1) << "no such app";
  release();
  EXPECT_NE(out.find("init\t1\t77\ttrue\nkey\t64\nprint\t334\t160\nclose\n"), std::string::npos) << out << err;
  // The drawing target and the stack of running scripts are set only during a callback. Left set,
  // they would point a later call at a finished area or app.
  EXPECT_EQ(Lua::lcd, nullptr);
  EXPECT_EQ(Lua::luaCurrentScript.count, 0);
}

TEST_F(LuaRegister, AFailingCallbackStopsOnlyItsApp) {
  writeApp("Bad.lua", R"(
    return { init = function()
      system.registerForm(1, MENU_APPS, 'B', nil, function(k) error('boom ' .. k) end)
      system.registerTelemetry(1, 'W', 1, function() print('drawn') end)
    end }
  )");
  writeApp("Good.lua", "return { loop = function() print('good') end }");
  loadAndInit();
  const uint32_t id = idOf("Bad.lua");
  capture();
  // The result is 0 although the callback raises an error: it tells that the form was found, not
  // that its callback succeeded. The failure shows in err and in the app's status.
  EXPECT_EQ(Lua::runKeypressed(id, 1, 2), 0);
  release();
  EXPECT_NE(err.find("Error in Bad: "), std::string::npos) << err;
  EXPECT_NE(err.find("boom 2\n"), std::string::npos) << err;
  EXPECT_EQ(app("Bad.lua")->status, Lua::FAILED);
  EXPECT_EQ(app("Bad.lua")->telemetry[0].print, Lua::kNoRef) << "a failed app's windows call nothing";
  DisplayAdapter area;
  area.setDimensions(0, 0, 100, 50);
  // Cleared so that the exact comparison below covers just the window call and the step: "drawn"
  // must be missing and the other app's loop must still run.
  out.clear();
  capture();
  Lua::runPrintTelemetry(id, 1, &area);
  release();
  step();
  EXPECT_EQ(out, "good\n");
}

TEST_F(LuaRegister, TelemetryWindowsReachThePickList) {
  writeApp("Win.lua", R"(
    return { init = function()
      system.registerTelemetry(1, 'Small', 1, function(w, h) print('small', w, h) end)
      system.registerTelemetry(2, 'Tall', 2, function(w, h) print('tall', w, h) end)
    end }
  )");
  loadAndInit();
  const uint32_t id = idOf("Win.lua");
  // appendTelemetry puts new String objects into labels; the caller owns them and deletes them
  // below.
  Vector<String*> labels;
  Vector<TimerTelemList> items;
  appendTelemetry(config.getModel(), labels, items, picklist::LUA);
  ASSERT_EQ(labels.count, 2);
  EXPECT_EQ(testhost::str(labels.data[0]), "Small");
  EXPECT_EQ(testhost::str(labels.data[1]), "Tall");
  EXPECT_EQ(items.data[0].kindFlags, 4);
  // The window of size 2 has the flags of the size 1 window, 4, plus 8.
  EXPECT_EQ(items.data[1].kindFlags, 12);
  EXPECT_EQ(uint32_t(items.data[1].id), id);
  EXPECT_EQ(items.data[1].param, 2);
  EXPECT_EQ(picklist::luaValueSize(items.data[1]), 2);
  // The size isn't in the list item: it is looked up from the app ID and window number, and window
  // 3 was never registered, which gives -1.
  EXPECT_EQ(picklist::luaValueSize(TimerTelemList(DISPLAYED_LUA, int32_t(id), 3)), -1);
  for (unsigned i = 0; i < labels.count; ++i) delete labels.data[i];

  DisplayAdapter area;
  // In app units: 150 x 16 / 23 = 104.3, given as 104, and 46 x 16 / 23 = 32.
  area.setDimensions(0, 0, 150, 46);
  capture();
  EXPECT_EQ(Lua::runPrintTelemetry(id, 2, &area), 0);
  release();
  EXPECT_NE(out.find("tall\t104\t32\n"), std::string::npos) << out;

  run("system.unregisterTelemetry(1)");  // another app: its own slots only
  EXPECT_NE(Lua::getTelemetry(id, 1), nullptr);
}

TEST_F(LuaRegister, AppControls) {
  writeApp("B.lua", R"(
    return { init = function()
      print('O', system.registerControl(1, 'Flaps', 'perc'))
      print('O', system.setControl(1, 0.5, 0))
    end,
    loop = function() print('again', system.registerControl(1, 'Gear', 'deg')) end }
  )");
  writeApp("A.lua", R"(
    return { init = function()
      print('R', system.registerControl(1, 'Other', 'x'), system.setControl(1, 1, 0))
      print('R', pcall(system.setControl, 11, 0, 0))
      print('R', pcall(system.registerControl, 0, 'a', 'b'))
    end }
  )");
  // B.lua has the lower app ID: it registers first.
  ASSERT_LT(idOf("B.lua"), idOf("A.lua"));
  loadAndInit();
  EXPECT_NE(out.find("O\t1\nO\ttrue\n"), std::string::npos) << out << err;
  // The control belongs to B.lua, so registerControl gives nil. Nothing follows that nil on the
  // line because setControl, the last argument, returns no value at all for a control the app
  // doesn't own.
  EXPECT_NE(out.find("R\tnil\n"), std::string::npos) << out;
  // Numbers outside the range, 11 here and 0 below, raise an error, while a control held by
  // another app only gives nil.
  EXPECT_NE(out.find("R\tfalse\tbad argument #1 to 'system.setControl' (Index out of range)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("R\tfalse\tbad argument #1 to 'system.registerControl' (Index out of range)\n"), std::string::npos)
      << out;
  // The reference stays on the same record, so the checks after step() show that the owner's
  // second registration rewrote it in place.
  LuaControl& c = config.getModel()->luaControls[0];
  EXPECT_EQ(uint32_t(c.appId), idOf("B.lua"));
  EXPECT_EQ(testhost::str(c.label), "Flaps");
  // The unit keeps three characters: "perc" is stored as "per".
  EXPECT_STREQ(c.unit, "per");
  EXPECT_FLOAT_EQ(c.value, 0.5f);
  step();
  EXPECT_NE(out.find("again\t1\n"), std::string::npos) << out;
  EXPECT_EQ(testhost::str(c.label), "Gear");
  EXPECT_STREQ(c.unit, "deg");

  // A linear move from 0 to 1 over 1000 ms takes 500 ms (a full swing takes the time).
  c.value = 0;
  c.setValue(1, 1000, 0);
  // A full swing is 2, from -1 to 1, so each 20 ms tick moves 2 x 20 / 1000 = 0.04. These 24 ticks
  // reach 0.96, and the next one, at 500 ms, reaches 1.
  for (int t = 0; t < 480; t += 20) c.update(20);
  EXPECT_LT(c.value, 1.0f);
  c.update(20);
  EXPECT_FLOAT_EQ(c.value, 1.0f);
}

TEST_F(LuaRegister, UnregisterControlFreesOnlyTheOwnersRecord) {
  writeApp("A.lua", R"(
    return { init = function()
      system.registerControl(2, 'Mine', 'm')
      system.unregisterControl(3)
      system.unregisterControl(2)
      print(system.setControl(2, 1, 0), 0)
    end }
  )");
  // Control numbers start at 1, so index 2 is control 3. It is given to a made-up app 99 before
  // the script runs, so that unregisterControl(3) meets a record of another owner.
  LuaControl& other = config.getModel()->luaControls[2];
  other.appId = 99;
  other.number = 3;
  other.registered = 1;
  loadAndInit();
  // The last setControl finds its control already freed and gives nil instead of raising an error.
  EXPECT_EQ(out, "Loaded app: ./Apps/A.lua, Ver. \nnil\t0\n");
  EXPECT_EQ(config.getModel()->luaControls[1].appId, 0);
  EXPECT_EQ(config.getModel()->luaControls[1].number, 0);
  EXPECT_EQ(other.appId, 99);
}

TEST_F(LuaRegister, LogHeaderAndValueRows) {
  // Each callback gets the number of its variable and returns a value and, if it likes, a count of
  // decimals. The values cover a negative number, one above 16 bits, a fraction and a numeral in a
  // string.
  writeApp("Log.lua", R"(
    local values = { 1234, -1, 70000, 2.5, '12', 8, 9 }
    return { init = function()
      print(system.registerLogVariable('Height', 'm', function(n) return values[n], 1 end))
      system.registerLogVariable('Vario', '', function(n) return values[n] end)
      for i = 3, 7 do system.registerLogVariable('V' .. i, 'u', function(n) return values[n], 0 end) end
      print(pcall(system.registerLogVariable, 'x', 'y', 5))
    end }
  )");
  loadAndInit();
  EXPECT_NE(out.find("1\nfalse\tbad argument #3 to 'system.registerLogVariable' (function expected, got number)\n"), std::string::npos)
      << out;
  const std::string header = logRows(true);
  // Variable n is logged under the number 50 + n, and an empty unit is written as a single space.
  EXPECT_EQ(header,
            "000000000;1234557890;51;Height;m\n"
            "000000000;1234557890;52;Vario; \n"
            "000000000;1234557890;53;V3;u\n"
            "000000000;1234557890;54;V4;u\n"
            "000000000;1234557890;55;V5;u\n"
            "000000000;1234557890;56;V6;u\n"
            "000000000;1234557890;57;V7;u\n");
  int rc = -5;
  // The time is padded to nine digits and a row holds at most five variables, so 56 and 57 start a
  // second one. After the number and a fixed 1 come the decimals, 0 when the callback gives none,
  // then the value: -1 appears as unsigned 32 bits, 2.5 as 0 and '12' as 12.
  EXPECT_EQ(logRows(false, 1234567, &rc),
            "001234567;1234557890;51;1;1;1234;52;1;0;4294967295;53;1;0;70000;54;1;0;0;55;1;0;12\n"
            "001234567;1234557890;56;1;0;8;57;1;0;9\n");
  EXPECT_EQ(rc, 0);
}

TEST_F(LuaRegister, LogVariableSlotsAndLimits) {
  // There are 24 slots for all variables. The 25th registration gives nil, and once slot 5 is
  // freed the next one takes it. The numbers 0 and 99 name no slot and must leave the list as it
  // is.
  run(R"(
    for i = 1, 24 do system.registerLogVariable('v' .. i, 'u', function() return i end) end
    print(system.registerLogVariable('full', 'u', function() end), 0)
    system.unregisterLogVariable(5)
    print(system.registerLogVariable('again', 'u', function() end))
    system.unregisterLogVariable(0)
    system.unregisterLogVariable(99)
  )");
  EXPECT_NE(out.find("nil\t0\n5\n"), std::string::npos) << out << err;
  // Still 24: the freed slot was filled again and the list did not grow.
  EXPECT_EQ(Lua::getLoggedData()->count, 24);
  EXPECT_STREQ(Lua::getLoggedData()->data[4].name, "again");
}

TEST_F(LuaRegister, AnUnreadableLogResultFailsOnlyItsApp) {
  // The value 3 is readable but the decimals 'two' are not, so the variable gets no entry in the
  // row and the app fails.
  writeApp("A.lua", R"(
    return { init = function() system.registerLogVariable('Bad', 'x', function() return 3, 'two' end) end }
  )");
  writeApp("B.lua", R"(
    return { init = function() system.registerLogVariable('Good', 'x', function() return 42, 2 end) end,
             loop = function() print('still running') end }
  )");
  loadAndInit();
  int rc = -5;
  const std::string rows = logRows(false, 200, &rc);
  // One app's bad result doesn't fail the whole row: the call returns 0 and the other app's 42
  // with 2 decimals is written.
  EXPECT_EQ(rc, 0);
  EXPECT_NE(rows.find(";2;42\n"), std::string::npos) << rows;
  EXPECT_EQ(rows.find(";3\n"), std::string::npos) << rows;
  EXPECT_NE(err.find("Error in A: "), std::string::npos) << err;
  EXPECT_NE(Lua::luaState, Lua::kDisabled);
  EXPECT_EQ(app("A.lua")->status, Lua::FAILED);
  out.clear();
  step();
  EXPECT_EQ(out, "still running\n");
}

TEST_F(LuaRegister, NoLogVariableWhileTheLogIsWritten) {
  Model* model = config.getModel();
  FILE* file = nullptr;
  ASSERT_EQ(openFileWrite("./open.log", &file), 0);
  // Registration is refused only while isTelemetrySaving() holds, so the open file, the logging
  // status, the receiver's mode bit and the timer button are all set up for it and checked before
  // the script runs.
  model->telemetryLog = file;
  config.loggingStatus = 2;
  config.logDisabled = 0;
  model->receiverStatus &= uint8_t(~Model::RS_LOG_MODE);
  const int32_t savedButton = timerButtonState;
  timerButtonState = 1;
  ASSERT_TRUE(model->isTelemetrySaving());
  const std::string printed = run("print(system.registerLogVariable('x', 'y', function() end), 0)");
  timerButtonState = savedButton;
  // The model lets go of the file before it is closed, so it never holds a closed one.
  model->telemetryLog = nullptr;
  closeFile(&file);
  EXPECT_NE(printed.find("Ver. \nnil\t0\n"), std::string::npos) << printed;
  EXPECT_EQ(Lua::getLoggedData()->count, 0);
}

TEST_F(LuaRegister, TheHostForgetsRegistrationsOnClose) {
  run(R"(
    system.registerForm(1, MENU_NONE, 'Now', nil)
    system.registerLogVariable('v', 'u', function() return 1 end)
  )");
  EXPECT_NE(Lua::immediateAppID, 0u);
  Lua::close();
  EXPECT_EQ(Lua::immediateAppID, 0u);
  EXPECT_EQ(Lua::immediateForm.index, 0);
  // The list itself can still be asked for after the close; it is just empty.
  EXPECT_EQ(Lua::getLoggedData()->count, 0);
  String line;
  FILE* file = nullptr;
  // With the host closed the call returns 3, unlike the 0 of a log run that reached the apps.
  EXPECT_EQ(Lua::runSaveLogfile(line, &file, 0), 3);
}

// A window the model shows on the main screen is drawn by its app: the print callback runs on
// every frame with the size of the box below the title (not into a digest).
TEST_F(LuaRegister, TheMainScreenCallsTheWindowsPrintCallback) {
  writeApp("Win.lua", R"(
    return { init = function()
      system.registerTelemetry(1, 'Small', 1, function(w, h) print('small', w, h) end)
    end }
  )");
  loadAndInit();
  const uint32_t id = idOf("Win.lua");
  Model* m = config.getModel();
  // Added to every flight mode, so the window is on the page whichever mode is active.
  for (int mode = 0; mode < m->flightModeCount; ++mode)
    m->flightModes[mode].displayedItems.append(TimerTelemList(DISPLAYED_LUA, int32_t(id), 1));
  FormMainPage page;
  DisplayAdapter screen;
  screen.setDimensions(0, 40, 480, 440);
  out.clear();
  capture();
  page.printForm(&screen);
  page.printForm(&screen);
  // Printed into a digest (the form stack's comparison) the app is not run: its drawing is
  // its own, so the digest is unknown and the screen is drawn whole every period.
  DrawDigest digest;
  DisplayAdapter::digest = &digest;
  page.printForm(&screen);
  // The pointer is static and outlives the local digest, so it is reset before anything else is
  // drawn.
  DisplayAdapter::digest = nullptr;
  release();
  size_t calls = 0;
  for (size_t at = out.find("small\t"); at != std::string::npos; at = out.find("small\t", at + 1)) ++calls;
  // The page is printed three times, but the one into the digest must not run the callback.
  EXPECT_EQ(calls, 2u) << out;
  EXPECT_TRUE(digest.unknown);
}

// A window of size 3 or more fills the main screen's page and its app draws it all: size 3
// keeps the paging box, larger sizes have the page to themselves.
TEST_F(LuaRegister, AFullPageWindowIsDrawnByItsAppOverThePage) {
  struct Case {
    int size;
    bool paging;
  };
  for (const Case c : {Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.size);
    // Each size gets its own file name and so its own app ID, which keeps the second case from
    // finding the window of the first.
    const std::string file = "Page" + std::to_string(c.size) + ".lua";
    writeApp(file, "return { init = function()\n"
                         "  system.registerTelemetry(1, 'Page', " + std::to_string(c.size) + ",\n"
                         "    function(w, h) print('page', w, h) end)\n"
                         "end }\n");
    loadAndInit();
    const uint32_t id = idOf(file.c_str());
    Model* m = config.getModel();
    for (int mode = 0; mode < m->flightModeCount; ++mode) {
      auto& items = m->flightModes[mode].displayedItems;
      const TimerTelemList window(DISPLAYED_LUA, int32_t(id), 1);
      if (items.count)
        items[0] = window;  // the one item: this case's window
      else
        items.append(window);
    }
    FormMainPage page;
    DisplayAdapter screen;
    screen.setDimensions(0, 40, 480, 440);
    // Black before the page is drawn, so that every pixel counted below was painted by this case.
    testhost::screen::clear(0);
    out.clear();
    capture();
    page.printForm(&screen);
    release();
    // The whole area, 480 x (4 x 102 + 30) pixels, in app units (16/23).
    EXPECT_NE(out.find("page\t334\t305"), std::string::npos) << out;
    // The callback prints text but draws nothing, so pixels in this lower left part come from the
    // paging box. It runs from y = 264 for 214 rows to 478, the end of the 438-pixel area that
    // starts at 40.
    const int pagingPixels = testhost::screen::countNot(0, 40 + 2 * 112, 235, 214, 0);
    EXPECT_EQ(pagingPixels > 0, c.paging) << pagingPixels;
    EXPECT_EQ(page.getMaxTelemetryIndex(), 0);
  }
}

// The status bar's centre item can be an app's window: its print callback draws it in the
// 75-pixel space of the item.
TEST_F(LuaRegister, TheStatusBarCallsTheItemsPrintCallback) {
  writeApp("Bar.lua", R"(
    return { init = function()
      system.registerTelemetry(2, 'Bar', 1, function(w, h) print('bar', w, h) end)
    end }
  )");
  loadAndInit();
  Model* m = config.getModel();
  // The three fields together choose the item: the app's ID, type 4 for an app's window, and the
  // window's number, 2 as registered above.
  m->clockId = idOf("Bar.lua");
  m->clockType = 4;
  m->clockParameter = 2;
  FormHeader header;
  DisplayAdapter screen;
  screen.setDimensions(0, 0, 480, 40);
  out.clear();
  capture();
  header.printNewHeader(&screen);
  release();
  // In app units: the 75 pixels of the item give 75 x 16 / 23 = 52.2, so 52, and the bar's 40
  // pixels give 27.8, so 28.
  EXPECT_NE(out.find("bar\t52\t28"), std::string::npos) << out;
}
