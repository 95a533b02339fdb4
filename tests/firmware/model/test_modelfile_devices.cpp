// The model file's device commands, telemetry controls, device-telemetry slots, Lua controls,
// motion-sensor settings and the applications' stored settings: written, read back, and
// what an incomplete section does.
#include "modelfile_test.h"
#include "screen.h"

namespace {

// Smallest leading section for the hand-written documents below, leaving the section under test as
// the only other content.
const std::string kUnnamedGlobal = R"("Global":{"Type":"Global","Model-Type":1})";

// Builds a command with a distinct or extreme value in most fields, so that a swapped or dropped
// field shows up in the comparison after loading.
DeviceControlCommand command(uint32_t device, uint8_t byte, bool proportional) {
  DeviceControlCommand d;
  d.deviceId = device;
  d.commandNumber = 0x1234;
  d.commandByte = byte;
  d.secondByte = 2;
  // Gives 0x07 for a proportional command and 0x05 otherwise.
  d.flags = uint8_t(0x01 | (proportional ? 0x02 : 0) | 0x04);
  d.byte = 7;
  d.value = -123456;
  // The quotes inside the label have to be escaped on writing, or the saved file would not parse.
  d.label.assign("Gain \"x\"");
  d.inputType = 3;
  d.channel = 12;
  d.constant = -100;
  d.control = SwitchItem(proportional, false);
  d.control.loadSwitch(4, SwitchItem::SOURCE_CONTROL, false, proportional, true, false, 0, false);
  return d;
}

}  // namespace

// Everything the model holds in these sections comes back after a save and a load.
TEST_F(ModelFileTest, DeviceSectionsSurviveASaveAndALoad) {
  m->stateWord = 1;
  DeviceControlCommand a = command(0x00A1B2C3, 5, true);
  // Both commands address the same device and differ in commandByte, 5 against 6, so the second is
  // not taken for a repeat of the first.
  DeviceControlCommand b = command(0x00A1B2C3, 6, false);
  ASSERT_EQ(m->addDeviceCommand(a), 0);
  ASSERT_EQ(m->addDeviceCommand(b), 0);

  // Only entries 2 and 5 are filled, one proportional and one not. Finding them at the same
  // indexes after the load shows that the position is stored along with the values.
  TelemetryControl& prop = m->telemetryControls.data[2];
  prop.flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
  prop.label.assign("Flaps");
  // The top bit is set, so the id must pass through the file as an unsigned 32-bit number.
  prop.sensorId = 0x80001234;
  prop.param = 3;
  prop.decimals = 1;
  prop.defaultPercent = -40;
  prop.propData[0] = -500;
  prop.propData[2] = 700;
  prop.smoothStep = 4;
  TelemetryControl& bin = m->telemetryControls.data[5];
  bin.binCondition = 1;
  bin.binHold = 200;
  bin.binThreshold = -30;
  bin.binHysteresis = 5;

  IQSParam& slot = m->deviceValues[3];
  slot.deviceId = 0x11223344;
  slot.param = 9;
  slot.selector2 = 1;
  slot.byte6 = 2;
  slot.valueOffset = 4;
  slot.sizeState = 0x12;  // size 2, in use
  slot.decimals = -1;
  strcpy(slot.label, "Current");
  strcpy(slot.unit, "mA");

  m->luaControls[1].appId = 4711;
  m->luaControls[1].number = 2;
  m->luaControls[1].label.assign("Pump");
  strcpy(m->luaControls[1].unit, "rpm");

  // The three axes get different fields, which exposes values written to or read from the wrong
  // axis.
  m->accelerometer.axes[0].filter = 3;
  m->accelerometer.axes[1].sensitivity = 250;
  m->accelerometer.axes[2].deadZone = 20;
  m->accelerometer.axes[0].neutralZone = -45;

  // The save has to come before the load, which opens the file by the model's own name.
  const std::string first = saveText(*m);
  Model again;
  ASSERT_EQ(again.load(m->fileName, false), 0);

  // Asserted, not expected, because the loop below indexes both entries. Comparing by index also
  // requires the commands to keep their order.
  ASSERT_EQ(again.deviceCommands.count, 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const DeviceControlCommand& want = m->deviceCommands.data[i];
    const DeviceControlCommand& got = again.deviceCommands.data[i];
    EXPECT_EQ(got.deviceId, want.deviceId);
    EXPECT_EQ(got.commandNumber, want.commandNumber);
    EXPECT_EQ(got.commandByte, want.commandByte);
    EXPECT_EQ(got.secondByte, want.secondByte);
    EXPECT_EQ(got.flags, want.flags);
    EXPECT_EQ(got.byte, want.byte);
    EXPECT_EQ(got.value, want.value);
    EXPECT_STREQ(got.label.data, want.label.data);
    EXPECT_EQ(got.inputType, want.inputType);
    EXPECT_EQ(got.channel, want.channel);
    EXPECT_EQ(got.constant, -100);
    EXPECT_EQ(got.control.id, want.control.id);
    EXPECT_EQ(got.control.flags, want.control.flags);
  }
  EXPECT_TRUE(again.deviceCommands.data[0].control.isProportional());
  EXPECT_FALSE(again.deviceCommands.data[1].control.flags & SwitchItem::PROPORTIONAL_ALLOWED);

  const TelemetryControl& p2 = again.telemetryControls.data[2];
  EXPECT_EQ(p2.flags, TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL);
  EXPECT_STREQ(p2.label.data, "Flaps");
  EXPECT_EQ(p2.sensorId, 0x80001234u);
  EXPECT_EQ(p2.param, 3);
  EXPECT_EQ(p2.decimals, 1);
  EXPECT_EQ(p2.defaultPercent, -40);
  EXPECT_EQ(p2.propData[0], -500);
  // Never set above; it must come back as 0 between its two filled neighbours.
  EXPECT_EQ(p2.propData[1], 0);
  EXPECT_EQ(p2.propData[2], 700);
  EXPECT_EQ(p2.smoothStep, 4);
  const TelemetryControl& b5 = again.telemetryControls.data[5];
  EXPECT_EQ(b5.binCondition, 1);
  EXPECT_EQ(b5.binHold, 200);
  EXPECT_EQ(b5.binThreshold, -30);
  EXPECT_EQ(b5.binHysteresis, 5);

  const IQSParam& s3 = again.deviceValues[3];
  EXPECT_EQ(s3.deviceId, 0x11223344u);
  EXPECT_EQ(s3.param, 9);
  EXPECT_EQ(s3.selector2, 1);
  EXPECT_EQ(s3.byte6, 2);
  EXPECT_EQ(s3.valueOffset, 4);
  // 0x12 was saved and 2 is read: the low four bits are the size and 0x10 is the mark that is left
  // out.
  EXPECT_EQ(s3.sizeState, 2) << "the size is stored, not the run-time mark";
  EXPECT_EQ(s3.decimals, -1);
  EXPECT_STREQ(s3.label, "Current");
  EXPECT_STREQ(s3.unit, "mA");

  EXPECT_EQ(again.luaControls[1].appId, 4711);
  EXPECT_EQ(again.luaControls[1].number, 2);
  EXPECT_STREQ(again.luaControls[1].label.data, "Pump");
  EXPECT_STREQ(again.luaControls[1].unit, "rpm");

  EXPECT_EQ(again.accelerometer.axes[0].filter, 3);
  EXPECT_EQ(again.accelerometer.axes[1].sensitivity, 250);
  EXPECT_EQ(again.accelerometer.axes[2].deadZone, 20);
  EXPECT_EQ(again.accelerometer.axes[0].neutralZone, -45);

  // Covers fields not compared one by one. It also shows that the mark in sizeState does not reach
  // the file, since the first save was made with 0x12 and the second with 2.
  expectSameBytes(first, saveText(again));
}

// Without an app runtime the applications' stored settings are kept as read, in their place,
// member order included.
TEST_F(ModelFileTest, LuaSettingsAreKeptAsReadAndWrittenBack) {
  // The next test checks the same flag the other way round, so a given generation runs exactly one
  // of the two.
  if (gen::kLuaAppParams) GTEST_SKIP() << "this generation's app runtime reads them";
  // "zeta" stands before "alpha" and "b" before "a", so a writer that sorted members would be
  // noticed. The control character must be written as an escape again.
  const std::string props =
      R"({"Type":"Lua-Props","appID":4711,"data":{"zeta":[1,"two",{"b":3,"a":"\u0001"}],"alpha":-5}})";
  const std::string second = R"({"Type":"Lua-Props","appID":12,"data":[]})";
  ASSERT_EQ(loadText(doc({kUnnamedGlobal, R"("Lua":[)" + props + "," + second + "]"})), 0);
  EXPECT_EQ(m->luaProps.count(), 2);
  const std::string written = saveText(*m);
  // Searched as one piece without spaces, which pins the order of the two entries, their members
  // and the empty data array at once.
  const std::string compact = R"("Lua":[{"Type":"Lua-Props","appID":4711,"data":{"zeta":[1,"two",{"b":3,"a":"\u0001"}],"alpha":-5}},{"Type":"Lua-Props","appID":12,"data":[]}])";
  EXPECT_NE(written.find(compact), std::string::npos) << written;

  // An activated copy keeps them, and a model reset forgets them.
  Model copy;
  // The copy is checked before the reset of the source model, so each step is judged on its own.
  copy = *m;
  EXPECT_EQ(copy.luaProps.count(), 2);
  m->init(true);
  EXPECT_EQ(m->luaProps.count(), 0);
}

// The applications' saved parameters are read into the model's app list and written back in
// their place in the same form.
TEST_F(ModelFileTest, LuaSettingsAreReadAndWrittenBack) {
  if (!gen::kLuaAppParams) GTEST_SKIP() << "this generation keeps them as read";
  testhost::ensureSdramPool();  // the parameter lists live in the SDRAM pool
  // Here data is a flat array in which a parameter takes three elements, a name, a number and a
  // value; the nine elements make three parameters.
  const std::string props =
      R"({"Type":"Lua-Props","appID":4711,"data":["zeta",3,[1,"two"],"alpha",0,-5,"name",1,"\u00e9"]})";
  const std::string second = R"({"Type":"Lua-Props","appID":12,"data":[]})";
  ASSERT_EQ(loadText(doc({kUnnamedGlobal, R"("Lua":[)" + props + "," + second + "]"})), 0);
  ASSERT_EQ(m->luaApps.count, 2);
  EXPECT_EQ(m->luaApps.data[0].appId, 4711u);
  EXPECT_EQ(m->luaApps.data[1].appId, 12u);
  const std::string written = saveText(*m);
  const std::string compact =
      "\"Lua\":[{\"Type\":\"Lua-Props\",\"appID\":4711,\"data\":[\"zeta\",3,[1,\"two\"],\"alpha\",0,-5,"
      "\"name\",1,\"\xC3\xA9\"]},{\"Type\":\"Lua-Props\",\"appID\":12,\"data\":[]}]";
  EXPECT_NE(written.find(compact), std::string::npos) << written;

  // An activated copy keeps them, and a model reset forgets them.
  Model copy;
  copy = *m;
  EXPECT_EQ(copy.luaApps.count, 2);
  m->init(true);
  EXPECT_EQ(m->luaApps.count, 0);
}

// Incomplete sections fail the load; entries beyond the lists are ignored; values are cut and
// clamped.
TEST_F(ModelFileTest, DeviceSectionLimits) {
  // Each entry has a single defect. The accepted sections further down show the full lengths: ten
  // elements in Cmd, nine in an IQSData slot and four in a Lua-Ctrl entry, where the entries here
  // have nine, seven and three.
  const struct {
    const char* what;
    std::string section;
  } failing[] = {
      {"prop data of three", R"("T":{"Type":"Tel-Ctrl","Index":0,"Prop":1,"Prop-Data":[10,20,30]})"},
      {"no index", R"("T":{"Type":"Tel-Ctrl","Prop":0,"Bin-Data":[0,0,0,0]})"},
      {"negative index", R"("T":{"Type":"Tel-Ctrl","Index":-1,"Prop":0,"Bin-Data":[0,0,0,0]})"},
      {"no bin data", R"("T":{"Type":"Tel-Ctrl","Index":0,"Prop":0})"},
      {"command without Cmd", R"("C":{"Type":"Command","InputType":1,"Ch":1,"Const":0,"Control":"0,0,0,0,1,0,0,0"})"},
      {"command of nine", R"("C":{"Type":"Command","InputType":1,"Ch":1,"Const":0,"Control":"0,0,0,0,1,0,0,0","Cmd":[1,2,3,1,0,0,0,0,0]})"},
      {"command without Ch", R"("C":{"Type":"Command","InputType":1,"Const":0,"Control":"0,0,0,0,1,0,0,0","Cmd":[1,2,3,1,0,0,0,0,0,"x"]})"},
      {"slot of seven", R"("I":{"Type":"IQSData","Data":[[1,2,3,4,5,2,"L"]]})"},
      {"lua controls without data", R"("L":{"Type":"Lua-Ctrl"})"},
      {"lua control of three", R"("L":{"Type":"Lua-Ctrl","Data":[[1,2,"L"]]})"},
  };
  for (const auto& f : failing) {
    SCOPED_TRACE(f.what);
    // Every defect gives the same result, 21, whichever section it is in.
    EXPECT_EQ(loadText(doc({kUnnamedGlobal, f.section})), 21);
  }

  // Four numbers are out of range and are clamped on loading: InputType 12 to 10, Ch 300 to 255,
  // Const -200 to -125, and 9 in Cmd element 3 to 4.
  const std::string cmd = R"({"Type":"Command","InputType":12,"Ch":300,"Const":-200,"Control":"4,0,1,1,1,0,-1,0","Cmd":[77,1,5,9,1,0,1,3,42,"A"]})";
  // Shares device 77 and element 2, the value 5, with the command before it. It is dropped even
  // though its element 1 and label differ.
  const std::string dup = R"({"Type":"Command","InputType":1,"Ch":1,"Const":0,"Control":"4,0,1,1,1,0,-1,0","Cmd":[77,2,5,1,0,1,0,3,42,"B"]})";
  // Twenty slots with device ids 1 to 20, four more than the model has room for.
  std::string slots;
  for (int i = 0; i < 20; ++i)
    slots += std::string(i ? "," : "") + "[" + std::to_string(i + 1) + R"(,1,0,0,0,4,"Label","Volts",2])";
  // Index 40 lies beyond the list, so this control is skipped and its one-element Prop-Data does
  // no harm, although three elements at Index 0 fail the load.
  ASSERT_EQ(loadText(doc({kUnnamedGlobal, R"("C":{"Type":"Commands","Data":[)" + cmd + "," + dup + "]}",
                          R"("T":{"Type":"Tel-Ctrl","Index":40,"Prop":1,"Prop-Data":[1]})",
                          R"("I":{"Type":"IQSData","Data":[)" + slots + "]}",
                          R"("L":{"Type":"Lua-Ctrl","Data":[[1,2,"Lbl","kmh/s"]]})",
                          R"("A":{"Type":"Accel","Rate":[500,100],"NeutrZ":[-99]})"})),
            0);
  ASSERT_EQ(m->deviceCommands.count, 1) << "same device and element 2";
  const DeviceControlCommand& d = m->deviceCommands.data[0];
  EXPECT_EQ(d.inputType, 10);
  EXPECT_EQ(d.channel, 255);
  EXPECT_EQ(d.constant, -125);
  EXPECT_EQ(d.secondByte, 4);
  // The repeated command has 1 in this place, so the check also tells that the first of the two
  // was kept.
  EXPECT_FALSE(d.control.flags & SwitchItem::PROPORTIONAL) << "element 5 is 0";
  EXPECT_STREQ(d.label.data, "A");
  EXPECT_EQ(m->deviceValues[15].deviceId, 16u) << "sixteen slots, the rest ignored";
  // "Volts" has five bytes and the unit holds four; likewise "kmh/s" is cut to three bytes for the
  // Lua control.
  EXPECT_STREQ(m->deviceValues[0].unit, "Volt");
  EXPECT_EQ(m->deviceValues[0].decimals, 2);
  EXPECT_STREQ(m->luaControls[0].unit, "kmh");
  // Rate 500 is clamped to 400 and 100 is kept. The array has no third element, so that axis stays
  // at its default.
  EXPECT_EQ(m->accelerometer.axes[0].sensitivity, 400);
  EXPECT_EQ(m->accelerometer.axes[1].sensitivity, 100);
  EXPECT_EQ(m->accelerometer.axes[2].sensitivity, AccelerometerSetting::Axis().sensitivity);
  EXPECT_EQ(m->accelerometer.axes[0].neutralZone, -90);
}

// Labels and units longer than their fields are cut before the character that does not fit
// whole, and the cut texts are written back as they are kept.
TEST_F(ModelFileTest, DeviceTextsAreCutAtCharacterBoundaries) {
  const std::string e = "\xC3\xA9";     // two bytes
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  // A label one byte too long for the slot, ending in a character of two bytes.
  const size_t iqsBytes = size_t(IQSParam::kLabelSize - 1);
  const std::string iqsLabel = std::string(iqsBytes - 1, 'a') + e;
  // The first two characters take three bytes. The second accented one would need bytes 4 and 5,
  // so it is dropped whole and the fourth byte stays unused.
  const std::string iqsUnit = "m" + e + e;                         // 5 bytes for 4
  // Only two of the euro sign's three bytes would fit after the "a", so the unit shrinks to one
  // byte.
  const std::string luaUnit = "a" + euro;                          // 4 bytes for 3
  const std::string telLabel = std::string(30, 'b') + e;           // 32 bytes for 31
  const std::string cmdLabel = std::string(38, 'c') + e;           // 40 bytes for 39
  const std::string text = doc(
      {kUnnamedGlobal,
       R"("C":{"Type":"Commands","Data":[{"Type":"Command","InputType":1,"Ch":1,"Const":0,)"
       R"("Control":"4,0,1,1,1,0,-1,0","Cmd":[77,1,5,1,0,0,0,3,42,")" + cmdLabel + R"("]}]})",
       R"("T":{"Type":"Tel-Ctrl","Index":0,"Label":")" + telLabel + R"(","Prop":0,"Bin-Data":[0,0,0,0]})",
       R"("I":{"Type":"IQSData","Data":[[1,2,0,0,0,2,")" + iqsLabel + R"(",")" + iqsUnit + R"(",1]]})",
       R"("L":{"Type":"Lua-Ctrl","Data":[[1,2,"L",")" + luaUnit + R"("]]})"});
  ASSERT_EQ(loadText(text), 0);
  EXPECT_EQ(std::string(m->deviceValues[0].label), std::string(iqsBytes - 1, 'a'));
  EXPECT_EQ(std::string(m->deviceValues[0].unit), "m" + e);
  EXPECT_EQ(std::string(m->luaControls[0].unit), "a");
  EXPECT_EQ(std::string(m->telemetryControls.data[0].label.data), std::string(30, 'b'));
  ASSERT_EQ(m->deviceCommands.count, 1);
  EXPECT_EQ(std::string(m->deviceCommands.data[0].label.data), std::string(38, 'c'));

  // What is kept survives a save and a load byte for byte.
  const std::string saved = saveText(*m);
  // The closing quotes directly after the cut texts show that no part of a split character was
  // written.
  EXPECT_NE(saved.find("\"" + std::string(iqsBytes - 1, 'a') + "\",\"m" + e + "\""), std::string::npos);
  Model again;
  ASSERT_EQ(loadText(again, saved), 0);
  // Texts that already fit are not cut again, so the second save equals the first.
  EXPECT_EQ(saveText(again), saved);
}
