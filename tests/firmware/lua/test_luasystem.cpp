// The system table's general services and the apps' persistent data, and the parameters in
// the model file.
#include <string.h>

#include <algorithm>

#include "gen_traits.h"
#include "model/flightmode.h"
#include "model/switchitem.h"
#include "ui/form.h"
#include "luatest.h"

namespace {

// Checks the general functions of the system table by their printed text, then follows app
// parameters from pSave into the model file and back. Most tests run a table of snippets and reset
// Lua, the app list and the output before each one, so that no case sees another's state. The
// persistence tests take a longer path: a running app saves values, Model::save writes them as
// Lua-Props objects, Model::load rebuilds the list, and Lua::loadApps hands it to a new runtime.
// The helper here computes a CRC bit by bit, lowest bit first, as an independent check on
// system.crc.
uint32_t crc16Reference(const std::string& bytes, uint16_t crc) {
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0x8408) : uint16_t(crc >> 1);
  }
  return crc;
}

}  // namespace

TEST_F(LuaTest, SystemCrcMatchesTheReflectedCcittCrc) {
  // The second argument is the start value and defaults to 0, and naming 'CRC16' gives the same
  // result as the default. An empty string returns the start value untouched, hence the final 0.
  const std::string printed = run(R"(
    print(system.crc('123456789'), system.crc('abc'), system.crc('123456789', 0, 'CRC16'))
    print(system.crc('a\0b', 4660), system.crc(''))
  )");
  char expected[96];
  // The explicit length 3 keeps the zero byte and the 'b' after it. Built from the plain literal,
  // the string would end after 'a'.
  snprintf(expected, sizeof expected, "%u\t%u\n%u\t0\n", crc16Reference("123456789", 0),
           crc16Reference("abc", 0), crc16Reference(std::string("a\0b", 3), 4660));
  // Pins the reference to a known value, so an error in the helper can't hide a matching one in
  // system.crc.
  EXPECT_EQ(crc16Reference("123456789", 0), 0x2189u);
  EXPECT_NE(printed.find(expected), std::string::npos) << printed << "want " << expected;
}

TEST_F(LuaTest, SystemProperties) {
  // Numbers outside a property's range are brought into it: Volume 20 reads back as 16, Backlight
  // -5 as 0 and BacklightMode 9 as 3. Unknown words leave the setting as it was, so the second
  // AudioRedir call prints no line. An unknown key returns no value at all, not nil, so print
  // shows just the 1 before it.
  struct Case {
    const char* code;
    const char* printed;
  } const cases[] = {
      {"system.setProperty('Volume', 20) print(system.getProperty('Volume'))", "16\n"},
      {"system.setProperty('Volume', 0) print(system.getProperty('Volume'))", "0\n"},
      {"system.setProperty('Backlight', -5) print(system.getProperty('Backlight'))", "0\n"},
      {"system.setProperty('CpuLimit', 7) print(system.getProperty('CpuLimit'))", "1\n"},
      {"system.setProperty('BacklightMode', 9) print(system.getProperty('BacklightMode'))", "3\n"},
      {"system.setProperty('WirelessMode', 'Student') print(system.getProperty('WirelessMode'))", "Student\n"},
      {"system.setProperty('WirelessMode', 'Nonsense') print(system.getProperty('WirelessMode'))", "Default\n"},
      {"print(system.getProperty('TxMode'), system.getProperty('NoSuchKey'))", "1\n"},
      {"system.setProperty('AudioRedir', 'Both') system.setProperty('AudioRedir', 'x')",
       "Lua: Audio redir: Both\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Settings live in config, not in Lua, so restarting Lua alone would let one case's volume or
    // wireless mode reach the next.
    config.reset();
    // Stick modes are stored from 0 but shown from 1, which is why TxMode prints 1.
    config.stickMode = 0;
    Lua::resetForTests();
    clearVector(apps);
    out.clear();
    const std::string printed = run(c.code);
    EXPECT_EQ(printed.substr(printed.find('\n') + 1), c.printed);
  }
  config.reset();
  // In this trainer mode the property can be read but not changed: setting 'Student' is ignored,
  // and the field checked below keeps its value.
  config.trainerMode = TRAINER_DOUBLE_PATH;
  Lua::resetForTests();
  clearVector(apps);
  out.clear();
  EXPECT_NE(run("system.setProperty('WirelessMode', 'Student') print(system.getProperty('WirelessMode'))")
                .find("DoublePath\n"),
            std::string::npos);
  EXPECT_EQ(config.trainerMode, TRAINER_DOUBLE_PATH);
}

TEST_F(LuaTest, SystemSoundsAndVibrationWriteLines) {
  // The unit is cut to four characters, so 'metres' prints as "metr". stopPlayback stops
  // everything without an argument, the background with 1 and the foreground with 0.
  const std::string printed = run(R"(
    system.playFile('/Audio/a.wav')
    print(system.playNumber(12.5, 9, 'metres', 'Height'))
    system.playBeep(20, 100, 5)
    print(pcall(system.playSystemSound, 12))
    print(system.isPlayback())
    system.stopPlayback() system.stopPlayback(1) system.stopPlayback(0)
    system.vibration(true, 2) system.vibration(false, 0)
  )");
  EXPECT_NE(printed.find("Lua: Start playback: /Audio/a.wav [mode 3]\n"
                         "Lua: Play number: \"Height = 12.5metr\"\ntrue\n"
                         "Lua: Beep\n"
                         "false\tbad argument #1 to 'system.playSystemSound' (Not a system sound)\n"
                         "false\n"
                         "Lua: Stop playback\nLua: Stop playback background\nLua: Stop playback foreground\n"
                         "Lua: Start vibration: Right (1x short)\nLua: Stop vibration\n"),
            std::string::npos)
      << printed;
}

TEST_F(LuaTest, SystemConstantsAndGeneralValues) {
  config.userName.assign("Pilot");
  // KEY_RELEASED is the lowest 32-bit integer, so a script sees it as a negative number. Year and
  // time must be Lua integers, which math.type tells apart from floats.
  const std::string printed = run(R"(
    print(FONT_MAXI, SOUND_TELEMLOSS, KEY_RELEASED, HIGHLIGHTED, MENU_GAMES)
    print(system.getVersion(), system.getDeviceType())
    print(system.getLocale(), system.getUserName(), math.type(system.getTime()))
    local t = system.getDateTime()
    print(math.type(t.year), t.mon >= 1 and t.mon <= 12, t.dst)
  )");
  // The font values, the version and the transmitter's name are the generation's own.
  const std::string expected = std::to_string(gen::kLuaFonts[4]) + "\t11\t-2147483648\t2\t7\n" +
                               gen::kLuaFirmwareVersion + "\t" + gen::kTxName +
                               "\t1\nen\tPilot\tinteger\n"
                               "integer\ttrue\tfalse\n";
  EXPECT_NE(printed.find(expected), std::string::npos) << printed;
}

TEST_F(LuaTest, TimeCounterMeasuresMilliseconds) {
  writeApp("T.lua", R"(local first
    return { init = function() first = system.getTimeCounter() end,
             loop = function() print('elapsed', system.getTimeCounter() - first) end })");
  loadAndInit();
  // The clock has to move between init, which stores the first reading, and the loop, which prints
  // the difference.
  testhost::advance(1000);
  step();
  EXPECT_NE(out.find("elapsed\t1000\n"), std::string::npos) << out;
}

TEST_F(LuaTest, PersistentDataRules) {
  // pSave refuses in two ways. A wrong type raises an error, while a name of 64 characters, 33
  // elements, an array with a hole or a line break in the text returns nothing, so print gives an
  // empty line. 2.0 is accepted because it has no fraction, and it comes back as a float. Saving
  // nil deletes the entry, and pLoad returns its default, or no value if none was passed.
  struct Case {
    const char* code;
    const char* printed;
  } const cases[] = {
      {"print(system.pSave('n', 5), system.pLoad('n'))", "true\t5\n"},
      {"print(system.pSave(string.rep('k', 64), 1))", "\n"},
      {"print(system.pSave(string.rep('k', 63), 1))", "true\n"},
      {"print(pcall(system.pSave, 'b', true))", "false\tInteger, string, array or SwitchItem expected!\n"},
      {"print(pcall(system.pSave, 'f', 1.5))", "false\tInteger, string, array or SwitchItem expected!\n"},
      {"print(system.pSave('f', 2.0), math.type(system.pLoad('f')))", "true\tfloat\n"},
      {"local t = {} for i = 1, 33 do t[i] = i end print(system.pSave('a', t))", "\n"},
      {"local t = {1, 2, 3} t[2] = nil print(system.pSave('a', t))", "\n"},
      {"print(pcall(system.pSave, 'a', {x = 1}))", "false\tbad argument #-2 to 'system.pSave' (number expected, got string)\n"},
      {"print(system.pSave('s', 'bad\\ntext'))", "\n"},
      {"print(system.pLoad('never', 5), system.pLoad('never', nil), select('#', system.pLoad('never')))",
       "5\tnil\t0\n"},
      {"system.pSave('g', 1) system.pSave('g', nil) print(system.pLoad('g', 'gone'))", "gone\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Lua::resetForTests();
    clearVector(apps);
    out.clear();
    const std::string printed = run(c.code);
    EXPECT_EQ(printed.substr(printed.find('\n') + 1), c.printed);
  }
  // Outside an app's call the functions refuse.
  Lua::resetForTests();
  clearVector(apps);
  err.clear();
  // The call stands at the top level of the script, so it runs while the file is being loaded,
  // before any of the app's functions is called.
  writeApp("Top.lua", "system.pSave('x', 1) return {}");
  loadAndInit();
  EXPECT_NE(err.find("App not running!"), std::string::npos) << err;
}

TEST_F(LuaTest, ModelFileKeepsAppParametersBothWays) {
  // An app saves values while it runs with the current model...
  Model* model = config.getModel();
  model->name.assign("Params");
  model->stateWord = 1;
  FlightMode mode;
  model->addFlightMode(mode);
  writeApp("P.lua", R"(return { init = function()
      system.pSave('count', -70000)
      system.pSave('label', 'Höhe')
      system.pSave('list', {3, 'two', 1})
    end,
    loop = function() print('loaded', system.pLoad('count'), system.pLoad('label'),
                            table.concat(system.pLoad('list'), ',')) end })");
  // The model gets its own copy of the app list, and the runtime is started from that copy, so the
  // saved parameters belong to the model that is written below.
  copyVector(model->luaApps, apps);
  capture();
  Lua::loadApps(model->luaApps, false);
  // The pSave calls sit in init, so this step has to run before the model is saved.
  Lua::runStep(Lua::INIT, 1);
  release();
  model->changed = 1;
  ASSERT_EQ(model->save(true), 0);
  const std::string file = testhost::readFile(std::string("Model/") + model->fileName);
  EXPECT_NE(file.find("\"Lua-Props\""), std::string::npos) << file;

  // ...the file loads back into an equal list...
  Model loaded;
  ASSERT_EQ(loaded.load(model->fileName, false), 0);
  ASSERT_EQ(loaded.luaApps.count, 1);
  EXPECT_EQ(loaded.luaApps.data[0].appId, Lua::appIdOf("P.lua"));
  int seen = 0;
  // Parameters form a linked list whose order isn't assumed: they are matched by name, and the
  // final count of 3 catches a missing or additional one.
  for (const Lua::DynamicParam* p = loaded.luaApps.data[0].params; p; p = p->next) {
    if (strcmp(p->name, "count") == 0) {
      EXPECT_EQ(p->type, Lua::DynamicParam::INT);
      EXPECT_EQ(p->value.integer, -70000);
    } else if (strcmp(p->name, "label") == 0) {
      EXPECT_STREQ(p->value.text, "Höhe");
    } else if (strcmp(p->name, "list") == 0) {
      // The type is asserted first because it decides which member of value may be read. Array
      // elements are a linked list of the same parameter type, with a type of their own for each.
      ASSERT_EQ(p->type, Lua::DynamicParam::ARRAY);
      const Lua::DynamicParam* e = p->value.elements;
      ASSERT_TRUE(e && e->next && e->next->next);
      EXPECT_EQ(e->value.integer, 3);
      EXPECT_STREQ(e->next->value.text, "two");
      EXPECT_EQ(e->next->next->value.integer, 1);
    }
    ++seen;
  }
  EXPECT_EQ(seen, 3);

  // ...saved again from the list (runtime closed) it is the same document, and the app sees
  // its values after a restart.
  Lua::close();
  // With the runtime closed and the old list replaced, the second save can take the values only
  // from what was loaded from the file.
  clearVector(model->luaApps);
  copyVector(model->luaApps, loaded.luaApps);
  model->changed = 1;
  ASSERT_EQ(model->save(true), 0);
  Model again;
  ASSERT_EQ(again.load(model->fileName, false), 0);
  ASSERT_EQ(again.luaApps.count, 1);
  out.clear();
  capture();
  Lua::loadApps(again.luaApps, false);
  Lua::runStep(Lua::INIT, 1);
  release();
  step();
  EXPECT_NE(out.find("loaded\t-70000\tHöhe\t3,two,1\n"), std::string::npos) << out;
  // The model belongs to config and outlives this test, so its app list is emptied here.
  clearVector(model->luaApps);
}

namespace {

// The saved integer and string values of one app in a model's list, as "name=value" sorted.
std::string savedValues(const Model& model, uint32_t appId) {
  std::vector<std::string> values;
  for (unsigned i = 0; i < model.luaApps.count; ++i) {
    // Entries of other apps are skipped. Arrays and other types are left out of the text too, so a
    // caller has to check those separately.
    if (model.luaApps.data[i].appId != appId) continue;
    for (const Lua::DynamicParam* p = model.luaApps.data[i].params; p; p = p->next) {
      if (p->type == Lua::DynamicParam::INT) values.push_back(std::string(p->name) + "=" + std::to_string(p->value.integer));
      if (p->type == Lua::DynamicParam::STRING) values.push_back(std::string(p->name) + "=" + p->value.text);
    }
  }
  std::sort(values.begin(), values.end());
  std::string text;
  // Each value is followed by a space, including the last, so the expected strings end in one:
  // "c=7 d=1 ".
  for (const std::string& v : values) text += v + " ";
  return text;
}

// data is pasted in as raw JSON, a flat run of name, type and value. Type 0 is an integer and 1 a
// string, so "a",0,5,"t",1,"far" means a=5 and t=far.
std::string propsObject(uint32_t appId, const char* data) {
  return "{\"Type\":\"Lua-Props\",\"appID\":" + std::to_string(appId) + ",\"data\":[" + data + "]}";
}

}  // namespace

TEST_F(LuaTest, AppsThatAreNotRunningKeepTheirSavedValues) {
  // Three apps with values in the model file: one not on this card, one that fails to load,
  // one stopped by the budget after saving one more value.
  const uint32_t gone = Lua::appIdOf("Gone.lua");
  const uint32_t broken = Lua::appIdOf("Broken.lua");
  const uint32_t stopped = Lua::appIdOf("Stopped.lua");
  testhost::writeFile("Model/Keep.jsn", "{\"Lua\":[" + propsObject(gone, "\"a\",0,5,\"t\",1,\"far\"") + "," +
                                            propsObject(broken, "\"b\",1,\"kept\"") + "," +
                                            propsObject(stopped, "\"c\",0,7") + "]}");
  Model read;
  ASSERT_EQ(read.load("Keep.jsn", false), 0);
  ASSERT_EQ(read.luaApps.count, 3);
  Model* model = config.getModel();
  model->name.assign("Keep");
  model->stateWord = 1;
  FlightMode mode;
  model->addFlightMode(mode);
  copyVector(model->luaApps, read.luaApps);
  testhost::writeFile("Apps/Broken.lua", "error('no start')");
  // Saves d and then never returns, so the budget stops it in the middle of its loop. The value
  // saved before that point must still reach the file next to the older c.
  testhost::writeFile("Apps/Stopped.lua", "return { loop = function() system.pSave('d', 1) while true do end end }");
  capture();
  Lua::loadApps(model->luaApps, false);
  Lua::runStep(Lua::INIT, 1);
  Lua::runStep(Lua::LOOP, 0);
  release();
  // Without this state the checks below would say nothing about stopped apps, so the test ends
  // here if the budget didn't act.
  ASSERT_EQ(app("Stopped.lua")->status, Lua::KILLED) << err;

  // Saved while the runtime runs, then again after it has stopped.
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running);
    if (!running) Form::disableLuaBackup();
    model->changed = 1;
    ASSERT_EQ(model->save(true), 0);
    Model saved;
    ASSERT_EQ(saved.load(model->fileName, false), 0);
    EXPECT_EQ(saved.luaApps.count, 3);
    EXPECT_EQ(savedValues(saved, gone), "a=5 t=far ");
    EXPECT_EQ(savedValues(saved, broken), "b=kept ");
    EXPECT_EQ(savedValues(saved, stopped), "c=7 d=1 ");
  }
  clearVector(model->luaApps);
}

// A bad value and a bad list are treated differently. An unknown type 5, or text where type 0
// needs an integer, loses just that value, so c survives. A list that ends right after a name
// loses the whole object, even the complete a before it, and so does a missing appID. In the first
// case the stray 7 in a name's place leaves a and b intact.
TEST_F(LuaTest, LuaPropsReaderDropsBrokenObjects) {
  struct Case {
    const char* object;
    int entries;
    int values;
  } const cases[] = {
      {R"({"Type":"Lua-Props","appID":7,"data":["a",0,1,"b",1,"x",7,"c"]})", 1, 2},
      {R"({"Type":"Lua-Props","appID":7,"data":["a",0,1,"b"]})", 0, 0},
      {R"({"Type":"Lua-Props","data":[]})", 0, 0},
      {R"({"Type":"Lua-Props","appID":7,"data":["a",5,1,"b",0,"no",  "c",3,[1,"x"]]})", 1, 1},
      {R"({"Type":"Lua-Props","appID":4711,"data":["zeta",3,[1,"two"],"alpha",0,-5,"name",1,"\u00e9"]})", 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    testhost::writeFile("Model/Props.jsn", std::string("{\"Lua\":[") + c.object + "]}");
    Model m;
    m.load("Props.jsn", false);
    EXPECT_EQ(int(m.luaApps.count), c.entries);
    int values = 0;
    // data[0] exists only when an entry was kept. An array counts as one value, so the last case
    // gives 3: zeta, alpha and name.
    if (m.luaApps.count) {
      for (const Lua::DynamicParam* p = m.luaApps.data[0].params; p; p = p->next) ++values;
    }
    EXPECT_EQ(values, c.values);
  }
}
