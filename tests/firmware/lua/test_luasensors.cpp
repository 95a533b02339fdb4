// The system table's reads of the transmitter: sensors, inputs, switch items, outputs and
// bus devices, and device commands answered through a callback.
#include <stdio.h>
#include <string.h>

#include "devices/devices.h"
#include "model/control.h"
#include "runtime/alarms.h"
#include "runtime/radio.h"
#include "luatest.h"

// Runs short Lua snippets against a model and a device list that the C++ side fills by hand, then
// compares the printed text with the expected lines. The fixture empties the device list and the
// model's sensor vector before and after each test, sensor() appends telemetry entries to that
// vector, and printed() restarts Lua and returns a snippet's output. Sticks, servos, motion values
// and battery readings are written straight into the firmware's own variables, so a test sets them
// before it calls printed(). The command tests go through the device list instead: Lua queues a
// packet, and the answer is handed in with receivePacket().
class LuaSensors : public LuaTest {
protected:
  void SetUp() override {
    LuaTest::SetUp();
    Model::getDeviceStruct()->resetAll();
    model = config.getModel();
    clearVector(model->sensors);
  }
  void TearDown() override {
    clearVector(model->sensors);
    Model::getDeviceStruct()->resetAll();
    LuaTest::TearDown();
  }
  // Appends one entry directly to the model, without a device sending anything. value is the raw
  // integer and decimals shifts its point: 1234 with 2 decimals reads as 12.34 in Lua. The label
  // is copied with strcpy, so it must fit the field in Telemetry.
  void sensor(uint32_t id, uint8_t param, const char* label, uint8_t type = 0, int32_t value = 0,
              uint8_t decimals = 0) {
    Telemetry t(id, param);
    strcpy(t.label, label);
    t.dataType = type;
    t.value = value;
    t.decimals = decimals;
    t.age = 0;
    model->sensors.append(t);
  }
  // What the code printed after the load line.
  std::string printed(const std::string& code) {
    // Both resets are needed because tests call this several times: old output would mix into the
    // comparison, and Lua globals would carry over. The model and the device list are left alone,
    // so sensors and devices added before the call stay visible.
    out.clear();
    Lua::resetForTests();
    const std::string all = run(code);
    const size_t line = all.find('\n');
    // Text without a newline is returned whole, so an unexpected message from run() shows up in
    // the failed comparison.
    return line == std::string::npos ? all : all.substr(line + 1);
  }

  Model* model = nullptr;
};

TEST_F(LuaSensors, SensorNamesComeFromTheDeviceListOrTheDevicesOwnRecord) {
  // Appended as 2, 0, 1 on purpose: the expected listing is ordered by param, not by insertion.
  sensor(100, 2, "Current");
  sensor(100, 0, "ESC");
  sensor(100, 1, "Voltage");
  const char* list = R"(
    for i, s in ipairs(system.getSensors()) do print(i, s.id, s.param, s.label, s.sensorName) end
  )";
  // The entry with param 0 stands for the device itself. Its label becomes the sensorName of the
  // other entries with id 100, while its own sensorName stays empty.
  EXPECT_EQ(printed(list),
            "1\t100\t0\tESC\t\n"
            "2\t100\t1\tVoltage\tESC\n"
            "3\t100\t2\tCurrent\tESC\n");
  // Once the device list knows id 100, its name wins over the label of the param 0 entry.
  ASSERT_EQ(Model::getDeviceStruct()->addDevice(100, 0x10, 0, 1, 0, 0, "Hub12"), 0);
  EXPECT_EQ(printed(list),
            "1\t100\t0\tESC\t\n"
            "2\t100\t1\tVoltage\tHub12\n"
            "3\t100\t2\tCurrent\tHub12\n");
  // A param with no entry gives nil. 258 is 0x102, and only its low byte 2 takes part in the
  // lookup, so it finds "Current".
  EXPECT_EQ(printed("print(#system.getSensors(), system.getSensorByID(100, 7), system.getSensorByID(100, 258).label)"),
            "3\tnil\tCurrent\n");
}

TEST_F(LuaSensors, ValueKeysByType) {
  // Three packed bytes, lowest first: 24, 6, 17. With decimals 1 they read as a date, 2024-6-17,
  // and with decimals 0 as a time, 17:06:24, so the same number serves both entries.
  const int32_t date = 24 | (6 << 8) | (17 << 16);
  sensor(300, 1, "Date", Telemetry::TYPE_DATE_TIME, date, 1);
  sensor(300, 2, "Time", Telemetry::TYPE_DATE_TIME, date, 0);
  sensor(300, 3, "Amps", 1, 1234, 2);
  sensor(300, 4, "Lat", Telemetry::TYPE_GPS, -123456, 0);
  // A position is delivered raw as valGPS, and value stays nil, so scripts have to pick the key by
  // type.
  sensor(300, 5, "Neg", 1, -5, 1);
  struct Case {
    const char* code;
    const char* printed;
  } const cases[] = {
      {"local v = system.getSensorValueByID(300, 1) print(v.valYear, v.valMonth, v.valDay, v.valid, v.type)",
       "2024\t6\t17\ttrue\t5\n"},
      {"local v = system.getSensorValueByID(300, 2) print(v.valSec, v.valMin, v.valHour, v.value)",
       "24\t6\t17\tnil\n"},
      {"local v = system.getSensorByID(300, 3) print(string.format('%.2f %.2f %.2f', v.value, v.min, v.max), v.decimals)",
       "12.34 12.34 12.34\t2\n"},
      {"local v = system.getSensorValueByID(300, 4) print(v.valGPS, v.value)", "-123456\tnil\n"},
      {"print(string.format('%.1f', system.getSensorByID(300, 5).value))", "-0.5\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.code), c.printed) << c.code << err;
}

TEST_F(LuaSensors, CreatedSwitches) {
  // Mode names are matched without regard to case or letter order: 's' and 'se' give SE, 'SIC'
  // gives SCIE. The switching point -2 is limited to -1.0, and 0/0, which is NaN, becomes 0.0. An
  // unassigned control such as L25 still yields a usable item.
  struct Case {
    const char* code;
    const char* printed;
  } const cases[] = {
      {"local i = system.getSwitchInfo(system.createSwitch('sa', 'se', 0.5)) print(i.mode, i.activeOn, i.assigned, i.proportional)",
       "SE\t0.5\ttrue\tfalse\n"},
      {"local i = system.getSwitchInfo(system.createSwitch('L25', 'S')) print(i.mode, i.assigned)", "SE\tfalse\n"},
      {"local i = system.getSwitchInfo(system.createSwitch('L3', 'SIC', -2)) print(i.mode, i.activeOn, i.assigned)",
       "SCIE\t-1.0\ttrue\n"},
      {"local i = system.getSwitchInfo(system.createSwitch('P1', 'P')) print(i.mode, i.proportional)", "P\ttrue\n"},
      {"local i = system.getSwitchInfo(system.createSwitch('CH3', 's', 0/0)) print(i.mode, i.activeOn)", "SE\t0.0\n"},
      {"print(system.getSwitchInfo(nil), 0)", "nil\t0\n"},
      {"print(pcall(system.getSwitchInfo, {}))",
       "false\tbad argument #1 to 'system.getSwitchInfo' (SwitchItem expected, got table)\n"},
      {"print(pcall(system.getInputsVal, 5))",
       "false\tbad argument #1 to 'system.getInputsVal' (SwitchItem expected, got number)\n"},
      {"print(pcall(system.getInputsVal, nil, 1))",
       "false\tbad argument #2 to 'system.getInputsVal' (SwitchItem expected, got number)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.code), c.printed) << c.code << err;
  // Nine arguments give eight results, so the ninth is dropped. A nil argument keeps its place as
  // nil, and the unassigned switch reads 0.0.
  EXPECT_EQ(printed(R"(
    local sw = system.createSwitch('L25', 'S')
    print(system.getInputsVal(nil, sw, nil, nil, nil, nil, nil, nil, sw))
  )"),
            "nil\t0.0\tnil\tnil\tnil\tnil\tnil\tnil\n");
}

TEST_F(LuaSensors, ASwitchOnAFittedControlFollowsIt) {
  ControlItem& sa = config.controls.item(8);
  if (sa.isAbsent()) GTEST_SKIP() << "no SA on this transmitter";
  const char* code = R"(
    local sw = system.createSwitch('SA', 'SE', 0)
    local i = system.getSwitchInfo(sw)
    print(i.assigned, i.label ~= '', system.getInputsVal(sw))
  )";
  // 3000 would be 0.75 as a proportional input, with 4000 as full scale, but an SE switch reports
  // only its side, 1.0 or -1.0.
  sa.value = 3000;
  const std::string up = printed(code);
  sa.value = -3000;
  const std::string down = printed(code);
  EXPECT_EQ(up, "true\ttrue\t1.0\n") << err;
  EXPECT_EQ(down, "true\ttrue\t-1.0\n") << err;
}

TEST_F(LuaSensors, InputsByName) {
  ControlItem& p4 = config.controls.item(2);
  p4.value = 1000;
  ModelServo* o1 = model->getServo(0);
  ASSERT_NE(o1, nullptr);
  o1->lastValue = -2000;
  // Values are scaled by 4000: 1000 gives 0.25 and -2000 gives -0.5. Names out of range, such as
  // P0 and O99, read 0.0 instead of raising an error.
  const std::string got = printed("print(system.getInputs('P4', 'SQ', 'CH9', 'O1', 'P0', 'O99'))");
  const std::string p4Value = p4.isAbsent() ? "0.0" : "0.25";
  EXPECT_EQ(got, p4Value + "\t0.0\t0.0\t-0.5\t0.0\t0.0\n") << err;
  // Lua converts the number 5 to a string, so the first argument to be refused is the table in
  // third place.
  EXPECT_EQ(printed("print(pcall(system.getInputs, 'P1', 5, {}))"),
            "false\tbad argument #3 to 'system.getInputs' (string expected, got table)\n");
}

TEST_F(LuaSensors, ServosAndDevices) {
  EXPECT_EQ(printed("local s = system.getServos() print(#s, s[1].id ~= nil, s[16].value)"), "16\ttrue\t0.0\n");
  model->commonBits |= Model::CB_24CH;
  EXPECT_EQ(printed("print(#system.getServos())"), "24\n");
  model->commonBits &= uint8_t(~Model::CB_24CH);
  // The arguments after the name are verL, verH and features, so 4, 1, 5 print as version 1, 4 and
  // features 5. The 3 and 2 before the name are protocol and cntExt.
  ASSERT_EQ(Model::getDeviceStruct()->addDevice(0x12345678, 0x21, 0, 1, 3, 2, "Gyro", 4, 1, 5), 0);
  EXPECT_EQ(printed(R"(
    local d = system.getDevices() print(#d, d[1].id, d[1].name, d[1].hw)
    local i = system.getDeviceInfo(0x12345678)
    print(i.name, i.verH, i.verL, i.cntExt, i.protocol, i.features, i.hw)
    print(system.getDeviceInfo(5), 0)
  )"),
            "1\t305419896\tGyro\t33\nGyro\t1\t4\t2\t3\t5\t33\nnil\t0\n");
}

TEST_F(LuaSensors, DeviceCommands) {
  ASSERT_EQ(Model::getDeviceStruct()->addDevice(0x12345678, 0x21, 0, 1), 0);
  // Two kinds of refusal: 25 elements return false, while 31 elements, or an element that isn't a
  // whole number fitting a byte, raise an error that pcall catches.
  struct Case {
    const char* code;
    const char* printed;
  } const cases[] = {
      {"print(system.getDeviceInfo(0x12345678, {0x50, 1, 2}))", "true\n"},
      {"local t = {} for i = 1, 25 do t[i] = i end print(system.getDeviceInfo(0x12345678, t))", "false\n"},
      {"local t = {} for i = 1, 31 do t[i] = 1 end print(pcall(system.getDeviceInfo, 0x12345678, t))",
       "false\tArray not in limits 31, value \n"},
      {"print(pcall(system.getDeviceInfo, 0x12345678, {1, 256}))", "false\tArray not in limits 2, value \n"},
      {"print(pcall(system.getDeviceInfo, 0x12345678, {1, 1.5}))", "false\tArray not in limits 2, value \n"},
  };
  for (const Case& c : cases) {
    // The device survives reset(false): the first case runs after it and still gets true.
    Model::getDeviceStruct()->reset(false);
    EXPECT_EQ(printed(c.code), c.printed) << c.code << err;
  }
}

TEST_F(LuaSensors, ADeviceAnswerReachesTheCallbackOnce) {
  DeviceStruct* ds = Model::getDeviceStruct();
  ASSERT_EQ(ds->addDevice(0x12345678, 0x21, 0, 1), 0);
  writeApp("Cmd.lua", R"(
    return { init = function()
      print(system.getDeviceInfo(0x12345678, {0x61}, function(answer)
        print('answer', #answer, answer:byte(1, -1))
      end))
    end }
  )");
  loadAndInit();
  uint8_t length = 0;
  const uint8_t* sent = ds->getBufferNext(&length);
  ASSERT_NE(sent, nullptr);
  // The packet's first byte is its sequence number. The answer has to repeat it to be matched with
  // the waiting callback.
  const uint8_t sequence = sent[0];
  // After the sequence come 'd', 7 and the device id 0x12345678 with its lowest byte first. The
  // callback receives all ten bytes, header and tail included.
  const uint8_t answer[] = {sequence, 'd', 7, 0x78, 0x56, 0x34, 0x12, 9, 0xEE, 0xEE};
  ds->receivePacket(answer, sizeof answer);  // a coded answer is kept for its caller
  // Drops the "true" that init printed, so the comparison covers the callback's output alone and a
  // second call would break it.
  out.clear();
  step(2);
  EXPECT_EQ(out, "answer\t10\t" + std::to_string(sequence) + "\t100\t7\t120\t86\t52\t18\t9\t238\t238\n") << err;
}

TEST_F(LuaSensors, MotionSensorReadings) {
  accelInputs[0] = 120;
  accelInputs[1] = -2000;
  accelInputs[2] = 30000;
  // 59 lies just inside the dead zone and 61 just outside it.
  gyroInputs[0] = 59;
  gyroInputs[1] = -500;
  gyroInputs[2] = 61;
  const std::string raw = printed("local m = system.getRawIMU() print(m.ax, m.ay, m.az, m.gx, m.gy, m.gz)");
  // The expected text comes from the Control getters, so this checks that Lua hands their results
  // through unchanged, whatever scaling they apply.
  char expected[96];
  snprintf(expected, sizeof expected, "%d\t%d\t%d\t%d\t%d\t%d\n", Control::getAccelInput(0),
           Control::getAccelInput(1), Control::getAccelInput(2), Control::getGyroInput(0), Control::getGyroInput(1),
           Control::getGyroInput(2));
  EXPECT_EQ(raw, expected);
  EXPECT_EQ(Control::getGyroInput(0), 0) << "inside +-60 the gyro reads 0";
  EXPECT_EQ(printed("local m = system.getIMU(1) print(m.r, m.p, m.y, type(m.ax))"), "0.0\t0.0\t0.0\tnumber\n");
  // These are globals that outlive the fixture, so they are put back to rest for later tests.
  accelInputs[0] = accelInputs[1] = accelInputs[2] = 0;
  gyroInputs[0] = gyroInputs[1] = gyroInputs[2] = 0;
}

TEST_F(LuaSensors, TransmitterTelemetryReadsTheBatteryAndTheLinks) {
  txPercent1 = 87;
  // 200 - 256 = -56, the number expected for rx2Percent. Antenna value 250 turns into -6 in the
  // same way.
  txPercent2 = 200;  // read as signed 8-bit
  rxVoltage1 = 512;
  rxVoltage2 = 0;
  rxVoltage900 = 498;
  const uint8_t antennas[6] = {1, 2, 3, 4, 250, 6};
  txAntenna1 = antennas[0], txAntenna2 = antennas[1], txAntenna3 = antennas[2];
  txAntenna4 = antennas[3], txAntenna900a = antennas[4], txAntenna900b = antennas[5];
  Stats stats = {};
  // The transmitter's own percentage and voltage come from here, so the expected text is built
  // from the same call. Voltages are in hundredths: 512 prints as 5.12.
  config.getStats(&stats, false);
  const std::string got = printed(R"(
    local t = system.getTxTelemetry()
    print(t.txBattPercent, t.rx1Percent, t.rx2Percent, t.rxBPercent)
    print(string.format("%.2f %.2f %.2f %.2f", t.txVoltage, t.rx1Voltage, t.rx2Voltage, t.rxBVoltage))
    print(math.type(t.txCurrent), type(t.txCapacity), #t.RSSI, table.concat(t.RSSI, ","))
  )");
  char voltage[16];
  snprintf(voltage, sizeof voltage, "%.2f", stats.voltage * 0.01);
  EXPECT_EQ(got, std::to_string(stats.percent) + "\t87\t-56\t0\n" + voltage +
                     " 5.12 0.00 4.98\n"
                     "integer\tnumber\t6\t1,2,3,4,-6,6\n");
  txPercent1 = txPercent2 = 0;
  rxVoltage1 = rxVoltage900 = 0;
  txAntenna1 = txAntenna2 = txAntenna3 = txAntenna4 = txAntenna900a = txAntenna900b = 0;
}
