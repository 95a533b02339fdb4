// The model's device commands at run time: values of the commands that are due gathered into
// register writes per device, neighbouring command numbers merged into runs.
#include <string>
#include <vector>

#include "gen1_telemetry_fixture.h"

namespace {

// The most value bytes one register write carries.
constexpr uint8_t kWritePayload = 22;
// A write whose answer is awaited goes up to 15 times.
constexpr uint8_t kSendsAnswered = 15;

constexpr uint32_t kDeviceA = 0x00123456;
constexpr uint32_t kDeviceB = 0x00654321;
constexpr uint8_t kEnable = 0x01;
constexpr uint8_t kProportional = 0x02;

class Gen1DeviceRequests : public Gen1TelemetryTest {
protected:
  void SetUp() override {
    Gen1TelemetryTest::SetUp();
    m->deviceRequestIndex = 0;
  }
  // A proportional command with a constant input, due at every call.
  void addConstant(uint32_t device, uint16_t number, uint8_t size, int8_t percent) {
    DeviceControlCommand c;
    c.deviceId = device;
    c.commandNumber = number;
    c.secondByte = size;
    c.flags = kEnable | kProportional;
    c.byte = 1;  // interval
    c.inputType = 2;
    c.constant = percent;
    c.previousOn = 1;
    ASSERT_TRUE(appendItem(m->deviceCommands, c));
  }
  // A switch command on logical switch 1 writing `value`.
  void addSwitch(uint32_t device, uint16_t number, int32_t value) {
    DeviceControlCommand c;
    c.deviceId = device;
    c.commandNumber = number;
    c.secondByte = 2;
    c.flags = kEnable;
    c.byte = 0;
    c.inputType = 0;
    c.value = value;
    c.control = SwitchItem(true, false);
    c.control.setSpecialFunc(0, 0, 0);
    c.previousOn = 0;  // the switch was off
    ASSERT_TRUE(appendItem(m->deviceCommands, c));
  }

  // The queued packets: each its payload as hex after the eight head bytes, with the device,
  // sends and answer flag.
  struct Packet {
    uint32_t device;
    uint8_t sends;
    uint8_t answer;
    std::string payload;
  };
  static std::vector<Packet> queued() {
    std::vector<Packet> out;
    for (int i = 0; i < DeviceStruct::kCommandSlots; ++i) {
      const CommandSlot& s = deviceSettings.slot(i);
      if (s.state == SLOT_FREE) continue;
      EXPECT_EQ(s.data[1], 'T');
      EXPECT_EQ(s.data[2], s.length - 8 + 5);
      const uint32_t device = uint32_t(s.data[3] | s.data[4] << 8 | s.data[5] << 16 | uint32_t(s.data[6]) << 24);
      std::string hex;
      char b[4];
      for (int k = 8; k < s.length; ++k) {
        snprintf(b, sizeof b, "%s%02X", hex.empty() ? "" : " ", s.data[k]);
        hex += b;
      }
      out.push_back({device, s.limit, s.data[7], hex});
    }
    return out;
  }
};

}  // namespace

TEST_F(Gen1DeviceRequests, RunsAndPackets) {
  struct Cmd {
    uint32_t device;
    uint16_t number;
    uint8_t size;
    int8_t percent;
  };
  struct Case {
    const char* what;
    std::vector<Cmd> commands;
    std::vector<std::string> payloads;
    std::vector<uint32_t> devices;
  };
  const Case cases[] = {
      {"10 and 12 of 2 bytes: one run", {{kDeviceA, 10, 2, 25}, {kDeviceA, 12, 2, -1}},
       {"0A 00 04 E8 03 D8 FF"}, {kDeviceA}},
      {"10 and 20: two runs in one packet", {{kDeviceA, 10, 2, 25}, {kDeviceA, 20, 2, 50}},
       {"0A 00 02 E8 03 14 00 02 D0 07"}, {kDeviceA}},
      {"1-byte values are percent", {{kDeviceA, 10, 1, 100}, {kDeviceA, 11, 1, -125}},
       {"0A 00 02 64 83"}, {kDeviceA}},
      {"a 4-byte value", {{kDeviceA, 300, 4, -100}}, {"2C 01 04 60 F0 FF FF"}, {kDeviceA}},
      {"six unrelated 1-byte values: five runs, then a new packet",
       {{kDeviceA, 10, 1, 1}, {kDeviceA, 20, 1, 2}, {kDeviceA, 30, 1, 3}, {kDeviceA, 40, 1, 4},
        {kDeviceA, 50, 1, 5}, {kDeviceA, 60, 1, 6}},
       {"0A 00 01 01 14 00 01 02 1E 00 01 03 28 00 01 04 32 00 01 05", "3C 00 01 06"}, {kDeviceA, kDeviceA}},
      {"two devices: two packets", {{kDeviceA, 10, 2, 25}, {kDeviceB, 12, 2, 50}},
       {"0A 00 02 E8 03", "0C 00 02 D0 07"}, {kDeviceA, kDeviceB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetAll();
    m = config.getModel();
    m->deviceRequestIndex = 0;
    for (const Cmd& k : c.commands) addConstant(k.device, k.number, k.size, k.percent);
    m->updateDeviceRequests();
    const std::vector<Packet> got = queued();
    ASSERT_EQ(got.size(), c.payloads.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].payload, c.payloads[i]);
      EXPECT_EQ(got[i].device, c.devices[i]);
      EXPECT_EQ(got[i].sends, 1);
      EXPECT_EQ(got[i].answer, 0);
    }
    for (int i = 0; i < m->deviceCommands.count; ++i) EXPECT_FALSE(m->deviceCommands.data[i].toSend);
  }
}

TEST_F(Gen1DeviceRequests, AnAnswerExpectingPacketGoesWith15Sends) {
  m->startEditing();
  m->logicSwitches.data[0].previousValue = 4000;  // logical switch 1 on
  m->finishEditing(false);
  addSwitch(kDeviceA, 10, 0x1234);
  addConstant(kDeviceB, 12, 2, 25);
  m->updateDeviceRequests();
  std::vector<Packet> got = queued();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].device, kDeviceA);
  EXPECT_EQ(got[0].sends, kSendsAnswered);
  EXPECT_EQ(got[0].answer, 1);
  EXPECT_EQ(got[1].sends, 1);
  EXPECT_EQ(got[1].answer, 0);
  // Written again at the next call with the command's value.
  deviceSettings.reset(false);
  m->updateDeviceRequests();
  got = queued();
  ASSERT_GE(got.size(), 1u);
  EXPECT_EQ(got[0].payload, "0A 00 02 34 12");
  // Held on: nothing more from the switch.
  deviceSettings.reset(false);
  m->updateDeviceRequests();
  got = queued();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].device, kDeviceB);
}

TEST_F(Gen1DeviceRequests, AFullQueueKeepsTheValuesDue) {
  const uint8_t payload[] = {1, 0, 1, 0};
  // Fill the ring until it refuses (the slot at its cursor is never handed out).
  int queuedWrites = 0;
  while (queuedWrites < DeviceStruct::kCommandSlots &&
         deviceSettings.addWriteBufferCommand(payload, sizeof payload, 0x999, 1, 0, true))
    ++queuedWrites;
  ASSERT_GT(queuedWrites, 0);
  ASSERT_LT(queuedWrites, DeviceStruct::kCommandSlots);
  addConstant(kDeviceA, 10, 2, 25);
  addConstant(kDeviceA, 12, 2, 50);
  // Interval 0 would never send again: these stay due only because the packet was refused.
  for (int i = 0; i < m->deviceCommands.count; ++i) m->deviceCommands.data[i].byte = 0;
  m->deviceCommands.data[0].toSend = 1;
  m->deviceCommands.data[0].currentValue = 1000;
  m->deviceCommands.data[1].toSend = 1;
  m->deviceCommands.data[1].currentValue = 2000;
  m->updateDeviceRequests();
  EXPECT_TRUE(m->deviceCommands.data[0].toSend);
  EXPECT_TRUE(m->deviceCommands.data[1].toSend);
  deviceSettings.reset(false);
  m->updateDeviceRequests();
  const std::vector<Packet> got = queued();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].payload, "0A 00 04 E8 03 D0 07");
  EXPECT_FALSE(m->deviceCommands.data[0].toSend);
}

TEST_F(Gen1DeviceRequests, TheQueueRefusesWhatItCannotHold) {
  uint8_t big[kWritePayload + 1] = {};
  EXPECT_FALSE(deviceSettings.addWriteBufferCommand(big, sizeof big, kDeviceA, 1, 0, true));
  EXPECT_TRUE(deviceSettings.addWriteBufferCommand(big, kWritePayload, kDeviceA, 1, 0, true));
  // Without leave for a second packet, a device with one waiting gets none.
  EXPECT_FALSE(deviceSettings.addWriteBufferCommand(big, 4, kDeviceA, 1, 0, false));
  EXPECT_TRUE(deviceSettings.addWriteBufferCommand(big, 4, kDeviceB, 1, 0, false));
}

TEST_F(Gen1DeviceRequests, CommandValues) {
  DeviceControlCommand c;
  c.flags = kEnable | kProportional;
  c.inputType = 2;
  struct Case {
    int16_t current;
    uint8_t size;
    int32_t value;
  };
  const Case cases[] = {{4000, 1, 100}, {-79, 1, -1}, {-39, 1, 0}, {6000, 1, 125}, {-5040, 1, -125},
                        {4000, 2, 4000}, {-79, 4, -79}};
  for (const Case& k : cases) {
    c.currentValue = k.current;
    EXPECT_EQ(c.getCommandValue(k.size), k.value) << k.current << " size " << int(k.size);
  }
  // A switch command of input 0 writes its value whatever the size.
  c.flags = kEnable;
  c.inputType = 0;
  c.currentValue = 4000;
  EXPECT_EQ(c.getCommandValue(1), 4000);
  EXPECT_TRUE(c.isNeededResponse());
}
