// Device control commands: their input values, when they are due, and the register writes
// that the model's update merges by address.
#include "devicetest.h"
#include "model/model.h"
#include "runtime/config.h"

using namespace devtest;

namespace {

// Runs each test against the global config's model and the global deviceSettings ring, so both are
// reset before and after it; a command or packet left behind could otherwise show up in the next
// test.
class Commands : public DeviceTest {
protected:
  void SetUp() override {
    DeviceTest::SetUp();
    resetModelGlobals();
    config.reset();
    // Fetched after config.reset(), so that m points at the model the reset leaves in place.
    m = config.getModel();
    deviceSettings.resetAll();
  }
  void TearDown() override {
    deviceSettings.resetAll();
    config.reset();
    DeviceTest::TearDown();
  }

  // A command driven by app control 0 as a switch (or a proportional value).
  static DeviceControlCommand command(uint8_t flags, uint8_t interval, int32_t value,
                                      uint8_t input = DeviceControlCommand::INPUT_CONTROL) {
    // The interval travels in byte and the size of the written value in secondByte, so 2 stands
    // for a 16-bit value here.
    DeviceControlCommand c;
    c.deviceId = 0x12345678;
    c.commandNumber = 0x10;
    c.secondByte = 2;
    c.flags = flags;
    c.byte = interval;
    c.value = value;
    c.inputType = input;
    c.control = SwitchItem(true, false);
    c.control.setSpecialFunc(SwitchItem::SOURCE_APP_FIRST, 0, 0);
    // The control keeps flags of its own, so the proportional bit has to be set there as well as
    // in the command.
    if (flags & DeviceControlCommand::PROPORTIONAL) c.control.flags |= SwitchItem::PROPORTIONAL;
    return c;
  }
  void appControl(float v) {
    // Feeds the control that command() binds, app control 0; the switch tests use 1.0 for on and
    // -1.0 for off.
    m->luaControls[0].registered = 1;
    m->luaControls[0].value = v;
  }
  // Which of n calls set toSend (cleared after each), and the value it carried.
  std::vector<int> dueCalls(DeviceControlCommand& c, int n, std::vector<int>* values = nullptr) {
    // Call numbers start at 1. Clearing toSend stands in for updateDeviceRequests(), which clears
    // it once the write is in the ring; a flag left set could be counted again on the next call.
    // The value is read before the clearing, in the size the command would write.
    std::vector<int> due;
    for (int i = 1; i <= n; ++i) {
      c.updateCommandValue();
      if (c.toSend) {
        due.push_back(i);
        if (values) values->push_back(c.getCommandValue(c.secondByte));
        c.toSend = 0;
      }
    }
    return due;
  }
  Model* m = nullptr;
};

using DCC = DeviceControlCommand;

// A constant is a percentage and currentValue holds 40 steps per percent, so 50 becomes 2000. Size
// 1 turns that back into 50, size 2 gives the 2000 itself.
TEST_F(Commands, ConstantInputWithIntervalThree) {
  DCC c = command(DCC::ENABLE_SWITCH | DCC::PROPORTIONAL, 3, 0, DCC::INPUT_CONSTANT);
  c.constant = 50;
  EXPECT_EQ(dueCalls(c, 9), (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(c.currentValue, 2000);
  EXPECT_EQ(c.getCommandValue(1), 50);
  EXPECT_EQ(c.getCommandValue(2), 2000);
}

// A one-byte value is currentValue / 40, cut toward zero and held to -125..125: -79 gives -1 and
// -39 gives 0, while 6000 would be 150 and becomes 125. Size 0 behaves like size 1, and size 2
// passes the number through without a limit.
TEST_F(Commands, ByteValuesAreTruncatedPercentagesWithinLimits) {
  DCC c = command(DCC::ENABLE_SWITCH | DCC::PROPORTIONAL, 1, 0, DCC::INPUT_CONSTANT);
  const std::vector<std::pair<int, int>> table = {{4000, 100}, {-79, -1},  {-39, 0},
                                                  {6000, 125}, {-5040, -125}, {-8000, -125}};
  for (const auto& [current, expected] : table) {
    c.currentValue = int16_t(current);
    EXPECT_EQ(c.getCommandValue(1), expected) << current;
    EXPECT_EQ(c.getCommandValue(0), expected) << current;
    EXPECT_EQ(c.getCommandValue(2), current) << current;
  }
}

TEST_F(Commands, NeverWrittenWithoutAnAllowedInput) {
  struct Case {
    const char* what;
    uint8_t flags, interval, input;
  };
  // Each row breaks one condition. The constant of 20 would give a non-zero value, so an empty
  // result comes from the refused input and not from a zero.
  const std::vector<Case> cases = {
      {"proportional, interval 0", DCC::ENABLE_SWITCH | DCC::PROPORTIONAL, 0, DCC::INPUT_CONSTANT},
      {"enableSwitch clear", DCC::PROPORTIONAL, 1, DCC::INPUT_CONSTANT},
      {"channel input of a switch command", DCC::ENABLE_SWITCH, 1, DCC::INPUT_CHANNEL},
      {"input 5", DCC::ENABLE_SWITCH | DCC::PROPORTIONAL, 1, 5},
  };
  for (const Case& k : cases) {
    DCC c = command(k.flags, k.interval, 77, k.input);
    c.constant = 20;
    EXPECT_TRUE(dueCalls(c, 6).empty()) << k.what;
    if (!(k.flags & DCC::ENABLE_SWITCH)) { EXPECT_EQ(c.getRawValue(), 0) << k.what; }
  }
}

// Without CONFIRM a change from off to on makes exactly two calls due, as a repeat in place of an
// answer. A control that stays on adds no more, and one found on at the first call counts as no
// change.
TEST_F(Commands, SwitchWithoutConfirmWritesTwiceThenWaitsForOffAndOn) {
  appControl(1.0f);  // already on when created: does not fire
  DCC c = command(DCC::ENABLE_SWITCH, 0, 321);
  std::vector<int> values;
  EXPECT_TRUE(dueCalls(c, 3).empty());
  appControl(-1.0f);
  EXPECT_TRUE(dueCalls(c, 2).empty());
  appControl(1.0f);
  EXPECT_EQ(dueCalls(c, 5, &values), (std::vector<int>{1, 2}));
  EXPECT_EQ(values, (std::vector<int>{321, 321})) << "the first write carries the command's value";
  appControl(-1.0f);
  // This call lets the command see the off state; without it the control would go from on to on
  // and nothing would fire.
  dueCalls(c, 1);
  appControl(1.0f);
  EXPECT_EQ(dueCalls(c, 4), (std::vector<int>{1, 2}));
}

// With CONFIRM the change from off to on sets confirmPending and leaves toSend clear, where the
// unconfirmed switch would be due at once.
TEST_F(Commands, SwitchWithConfirmWaitsForTheAnswer) {
  appControl(-1.0f);
  DCC c = command(DCC::ENABLE_SWITCH | DCC::CONFIRM, 0, 5);
  dueCalls(c, 1);
  appControl(1.0f);
  EXPECT_TRUE(dueCalls(c, 1).empty());
  EXPECT_EQ(c.confirmPending, 1);
}

TEST_F(Commands, Descriptions) {
  struct Case {
    uint8_t input, channel;
    int8_t constant;
    const char* text;
  };
  // The channel is printed as stored, without adding 1, and padded to two places. A constant has
  // its sign in a column of its own before three padded digits, so -5 reads "X:-  5%". An unknown
  // input gives a question mark.
  const std::vector<Case> cases = {
      {DCC::INPUT_CHANNEL, 5, 0, "Ch  5"},    {DCC::INPUT_CHANNEL, 12, 0, "Ch 12"},
      {DCC::INPUT_CHANNEL, 0, 0, "Ch  0"},    {DCC::INPUT_CONSTANT, 0, 5, "X:   5%"},
      {DCC::INPUT_CONSTANT, 0, -5, "X:-  5%"}, {DCC::INPUT_CONSTANT, 0, 100, "X: 100%"},
      {DCC::INPUT_CONSTANT, 0, -125, "X:-125%"}, {5, 0, 0, "?"},
  };
  for (const Case& k : cases) {
    DCC c;
    c.inputType = k.input;
    c.channel = k.channel;
    c.constant = k.constant;
    char text[48];
    c.getDescription(text, sizeof text);
    EXPECT_STREQ(text, k.text);
  }
  DCC none;
  // Filled beforehand, so the check proves that the empty label was really written.
  char text[48] = "x";
  none.getDescription(text, sizeof text);
  EXPECT_STREQ(text, "") << "an unassigned control has no label";
}

// Writes of two bytes at 10, 12 and 14 touch each other and become one run of 6 bytes; 20 leaves a
// gap and starts a second run. The length 19 is 4 for the id, 1 for the zero byte, 3 + 6 for the
// first run and 3 + 2 for the second.
TEST_F(Commands, DueCommandsMergeIntoOneWritePerDeviceByAddress) {
  for (uint16_t addr : {10, 12, 14, 20}) {
    DCC c = command(DCC::ENABLE_SWITCH | DCC::PROPORTIONAL, 1, 0, DCC::INPUT_CONSTANT);
    c.commandNumber = addr;
    c.commandByte = uint8_t(addr);
    c.constant = int8_t(addr);
    ASSERT_EQ(m->addDeviceCommand(c), 0);
  }
  m->updateDeviceRequests();
  const Bytes sent = next(deviceSettings);
  // Percent times 40 with the low byte first: 10 gives 400, sent as 0x90 0x01.
  auto v = [](int pct) { return Bytes{uint8_t(pct * 40), uint8_t((pct * 40) >> 8)}; };
  EXPECT_EQ(sent, cat({{sent[0], 'T', 19}, le32(0x12345678), {0},
                       {10, 0, 6}, v(10), v(12), v(14), {20, 0, 2}, v(20)}));
  EXPECT_EQ(deviceSettings.slot(1).limit, 1) << "proportional writes are not answered";
  for (int i = 0; i < m->deviceCommands.count; ++i) EXPECT_EQ(m->deviceCommands.data[i].toSend, 0);
}

TEST_F(Commands, RefusedPacketKeepsItsCommandsDue) {
  DCC c = command(DCC::ENABLE_SWITCH | DCC::PROPORTIONAL, 1, 0, DCC::INPUT_CONSTANT);
  c.constant = 10;
  ASSERT_EQ(m->addDeviceCommand(c), 0);
  // Fill the ring.
  for (uint32_t id = 1; id <= 9; ++id)
    ASSERT_TRUE(deviceSettings.addGeneralBufferCommand('W', nullptr, 0, 0x20000000 + id, 15, 0));
  // With the ring full the write is refused. toSend must be checked before the ring is emptied,
  // because interval 1 makes the command due again on the next update anyway.
  m->updateDeviceRequests();
  EXPECT_EQ(m->deviceCommands.data[0].toSend, 1) << "still to be written";
  deviceSettings.reset(false);
  m->updateDeviceRequests();
  EXPECT_EQ(m->deviceCommands.data[0].toSend, 0);
  EXPECT_EQ(next(deviceSettings)[1], 'T');
}

TEST_F(Commands, WritesFromTheModelCommandOfTheModelFile) {
  // InputType 2, Const 50, [305419896, 256, 1, 1, 1, 1, 0, 3, 0, "T"]: every third tick.
  DCC c;
  // 305419896 is 0x12345678, which goes out low byte first as 78 56 34 12; the register address
  // 256 goes out as 0, 1.
  c.deviceId = 305419896;
  c.commandNumber = 256;
  c.commandByte = 1;
  c.secondByte = 1;
  c.flags = DCC::ENABLE_SWITCH | DCC::PROPORTIONAL;
  c.byte = 3;
  c.inputType = DCC::INPUT_CONSTANT;
  c.constant = 50;
  ASSERT_EQ(m->addDeviceCommand(c), 0);
  std::vector<int> writes;
  for (int tick = 1; tick <= 9; ++tick) {
    m->updateDeviceRequests();
    const Bytes p = next(deviceSettings);
    // Ticks on which the command is not due put nothing in the ring.
    if (p.empty()) continue;
    writes.push_back(tick);
    // The comparison skips the sequence byte. Length 9 is 4 for the id, 1 zero byte, 3 for the
    // run's head and 1 for the value, which at size 1 is the percentage 50.
    EXPECT_EQ(Bytes(p.begin() + 1, p.end()), (Bytes{'T', 9, 0x78, 0x56, 0x34, 0x12, 0, 0, 1, 1, 50}));
  }
  EXPECT_EQ(writes, (std::vector<int>{3, 6, 9}));
}

}  // namespace
