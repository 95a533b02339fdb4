// Received telemetry through the one entry point Model::parseTelemetry: labels, values,
// messages, alarm codes, device packets; damaged packets never crash and change nothing.
#include <random>

#include "devices/devices.h"
#include "telemetrytest.h"

using frames::Bytes;
using frames::kPlainDevice;
using frames::kScrambledDevice;

// Feeds hand-built frames to a model and checks what they leave in its sensor table, device slots,
// alarm variables and status line. A sensor has to be taught with learn before a data frame can
// give it a value, since items for unknown parameters are dropped. Age tells the outcome: 255
// means no value has arrived yet, 0 that one just did, so a refused packet shows as an age still
// at 255. The cipher is tested alone first, then sensor frames, messages and alarms, damaged
// input, and last the packets that fill the device value slots.
class Packets : public TelemetryTest {};

TEST(CryptData, KeepsTheFirstSixBytesAndUndoesItself) {
  Bytes b = {1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50};
  const Bytes original = b;
  crypt_data(b.data(), uint8_t(b.size()));
  // The first six bytes must stay readable because the stream for the rest depends on them; if
  // they changed, the second call could not restore the original.
  EXPECT_TRUE(std::equal(b.begin(), b.begin() + 6, original.begin()));
  EXPECT_NE(b, original);
  crypt_data(b.data(), uint8_t(b.size()));
  EXPECT_EQ(b, original);
}

TEST(CryptData, TheStreamDependsOnTheAbsorbedBytes) {
  // The tails are equal and only the sixth byte differs (6 against 7), so a difference after the
  // call can come only from the leading bytes.
  Bytes a = {1, 2, 3, 4, 5, 6, 0, 0, 0};
  Bytes b = {1, 2, 3, 4, 5, 7, 0, 0, 0};
  crypt_data(a.data(), uint8_t(a.size()));
  crypt_data(b.data(), uint8_t(b.size()));
  EXPECT_NE(Bytes(a.begin() + 6, a.end()), Bytes(b.begin() + 6, b.end()));
}

TEST_F(Packets, TextFramesLearnSensorsInOrder) {
  learn(kScrambledDevice, 2, "Alt", "m");
  learn(kScrambledDevice, 0, "MSpeed", "");
  learn(kPlainDevice, 1, "Vario", "m/s");
  // The table is ordered by device and then by parameter, not by arrival: Vario came last but
  // stands first, and MSpeed (parameter 0) precedes Alt (parameter 2), which was learned before
  // it.
  ASSERT_EQ(m->sensors.count, 3);
  EXPECT_EQ(m->sensors.data[0].id, kPlainDevice);
  EXPECT_STREQ(m->sensors.data[1].label, "MSpeed");
  EXPECT_EQ(m->sensors.data[1].param, 0);
  const Telemetry* alt = sensor(kScrambledDevice, 2);
  ASSERT_NE(alt, nullptr);
  EXPECT_STREQ(alt->label, "Alt");
  EXPECT_STREQ(alt->unit, "m");
  EXPECT_EQ(alt->flags, Telemetry::SAVING);
  // A text frame brings a name but no value, so the new record is marked for logging while its age
  // stays at 255.
  EXPECT_EQ(alt->age, 255);
}

TEST_F(Packets, UnitsAreCutToFourBytesAndGetTheUsersUnit) {
  config.distanceUnit = 1;
  learn(kPlainDevice, 1, "Alt", "m");
  // The literal is split because C is a hex digit: written in one piece, the escape would swallow
  // it.
  learn(kPlainDevice, 2, "Temp", "\xB0" "C");
  learn(kPlainDevice, 3, "Flow", "ml/min");
  // With distanceUnit 1 a sensor in metres starts at unit index 2, while the temperature keeps
  // index 0. The choice is made when the sensor is learned.
  EXPECT_EQ(sensor(kPlainDevice, 1)->unitIndex, 2);
  EXPECT_STREQ(sensor(kPlainDevice, 2)->unit, "\xB0" "C");
  EXPECT_EQ(sensor(kPlainDevice, 2)->unitIndex, 0);
  EXPECT_STREQ(sensor(kPlainDevice, 3)->unit, "ml/m");
}

TEST_F(Packets, LabelsAndUnitsWithForbiddenCharactersAreDropped) {
  // Each frame has one forbidden part: a tab in the label, a lone high byte in the unit, then high
  // bytes in the label. One bad field is enough to drop the whole frame, so no half-filled record
  // appears.
  learn(kPlainDevice, 1, "A\tlt", "m");
  learn(kPlainDevice, 2, "Alt", "m\xC3");
  learn(kPlainDevice, 3, "\xC3\xA9t\xC3\xA9", "");
  EXPECT_EQ(m->sensors.count, 0);
}

TEST_F(Packets, ANewLabelForAKnownParamDropsTheDevice) {
  learn(kPlainDevice, 0, "MUI", "");
  learn(kPlainDevice, 1, "Volt", "V");
  learn(kPlainDevice, 2, "Curr", "A");
  learn(kScrambledDevice, 1, "Alt", "m");
  learn(kPlainDevice, 1, "Volt", "V");  // unchanged: kept
  EXPECT_EQ(m->sensors.count, 4);
  learn(kPlainDevice, 0, "Other", "");  // the device name never changes anything
  EXPECT_STREQ(sensor(kPlainDevice, 0)->label, "MUI");
  learn(kPlainDevice, 2, "Temp", "C");
  // Renaming parameter 2 removes all three records of the plain device, and the frame that caused
  // it adds none itself: 4 - 3 = 1. The other device's record stays, although it also uses
  // parameter 1.
  ASSERT_EQ(m->sensors.count, 1);
  EXPECT_EQ(m->sensors.data[0].id, kScrambledDevice);
}

TEST_F(Packets, DataItemsDecodeEveryDataType) {
  struct Case {
    uint8_t type;
    Bytes bytes;
    int32_t value;
    uint8_t decimals;
  };
  // Values are little-endian with the sign in the top bit and the decimals in the two bits below
  // it. Type 0 keeps 5 value bits: 0x65 is 5 with 3 decimals, 0x81 is 1 - 32 = -31. Type 1 keeps
  // 13 bits: 0x8003 gives 3 - 8192 = -8189. Types 4 and 5 keep 21, types 8 and 9 keep 29. Type 12
  // has a full 32-bit value and takes its decimals from a fifth byte, where 0x40 means 2. Types 2
  // and 3 yield 0.
  const Case cases[] = {
      {0, {0x1F}, 31, 0},
      {0, {0x65}, 5, 3},
      {0, {0x81}, -31, 0},
      {1, {0x03, 0x80}, -8189, 0},
      {1, {0x64, 0x20}, 100, 1},
      {2, {0xFF, 0xFF}, 0, 0},
      {3, {0x12, 0x34}, 0, 0},
      {4, {0x40, 0x42, 0x4F}, 1000000, 2},
      {5, {0x01, 0x00, 0x80}, -2097151, 0},
      {8, {0x78, 0x56, 0x34, 0x12}, 0x12345678, 0},
      {9, {0x01, 0x00, 0x00, 0xC0}, -536870911, 2},
      {12, {0xFE, 0xFF, 0xFF, 0xFF, 0x40}, -2, 2},
      {15, {0x01, 0x02, 0x03, 0x04, 0x00}, 0x04030201, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    // Emptying the table makes each case learn a fresh record, so a value or age left by the case
    // before cannot satisfy the checks.
    m->sensors.count = 0;
    learn(kPlainDevice, 3, "X", "");
    receive(frames::dataFrame(kPlainDevice, {frames::item(3, c.type, c.bytes)}));
    const Telemetry* t = sensor(kPlainDevice, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->value, c.value);
    EXPECT_EQ(t->decimals, c.decimals);
    EXPECT_EQ(t->dataType, c.type);
    EXPECT_EQ(t->age, 0);
  }
}

TEST_F(Packets, AZeroParamTakesTheNextByteAsParam) {
  learn(kScrambledDevice, 5, "Five", "");
  // In 0x01 the low half is data type 1 and the high half, the parameter, is 0, so 0x05 is read as
  // the parameter. The value bytes then start one later: 0x2064 is 100 with 1 decimal.
  receive(frames::dataFrame(kScrambledDevice, {Bytes{0x01, 0x05, 0x64, 0x20}}));
  EXPECT_EQ(sensor(kScrambledDevice, 5)->value, 100);
  EXPECT_EQ(sensor(kScrambledDevice, 5)->decimals, 1);
}

TEST_F(Packets, OneFrameCarriesUpToFifteenItems) {
  std::vector<Bytes> items;
  for (uint8_t p = 1; p <= 16; ++p) {
    learn(kPlainDevice, p, "P" + std::to_string(p), "");
    items.push_back(frames::item(p, 0, {p}));
  }
  // Sixteen items are sent and all sixteen sensors are known, so only the limit per frame can keep
  // the last one at age 255.
  receive(frames::dataFrame(kPlainDevice, items));
  for (uint8_t p = 1; p <= 15; ++p) EXPECT_EQ(sensor(kPlainDevice, p)->value, p) << int(p);
  EXPECT_EQ(sensor(kPlainDevice, 16)->age, 255);
}

TEST_F(Packets, ValuesOfUnknownSensorsAndWithTelemetryOffAreDropped) {
  learn(kPlainDevice, 1, "A", "");
  // The unknown parameter 2 comes first on purpose: its item must be skipped by its full size for
  // the 9 behind it to be found.
  receive(frames::dataFrame(kPlainDevice, {frames::item16(2, 7, 0), frames::item16(1, 9, 0)}));
  EXPECT_EQ(sensor(kPlainDevice, 1)->value, 9);
  EXPECT_EQ(m->sensors.count, 1);
  config.loggingStatus = 0;
  receive(frames::dataFrame(kPlainDevice, {frames::item16(1, 11, 0)}));
  EXPECT_EQ(sensor(kPlainDevice, 1)->value, 9);
}

TEST_F(Packets, APlainFrameIsReadAsItIsAndAScrambledOneDescrambled) {
  learn(kPlainDevice, 1, "A", "");
  learn(kScrambledDevice, 1, "B", "");
  Bytes plain = frames::dataFrame(kPlainDevice, {frames::item16(1, 1234, 0)});
  // 1234 is 0x04D2 and goes out low byte first, so a plain frame shows 0xD2 at this position.
  EXPECT_EQ(plain[9], 0xD2) << "sent as it is";
  receive(plain);
  EXPECT_EQ(sensor(kPlainDevice, 1)->value, 1234);
  Bytes scrambled = frames::dataFrame(kScrambledDevice, {frames::item16(1, 1234, 0)});
  receive(scrambled);
  EXPECT_EQ(sensor(kScrambledDevice, 1)->value, 1234);
  // The same bytes are sent again because crypt_data undoes itself: descrambling in the caller's
  // buffer would flip its contents with each reception.
  const Bytes sent = scrambled;
  receive(scrambled);
  EXPECT_EQ(scrambled, sent) << "the caller's packet is left as it is";
}

TEST_F(Packets, MessagesNameTheirDevice) {
  deviceSettings.addDevice(kPlainDevice, 0, 0, 0, 0, 0, "Receiver R7X");
  receive(frames::messageFrame(kPlainDevice, 65, 3, "Low battery"));
  EXPECT_EQ(status(), "Receiver R7X: Low battery");
  EXPECT_EQ(Form::messageType, 65);
  // No device entry exists for this id yet, so the text appears without a name. Of the 23 letters,
  // A to Q remain.
  receive(frames::messageFrame(kScrambledDevice, 1, 1, "ABCDEFGHIJKLMNOPQRSTUVW"));
  EXPECT_EQ(status(), "ABCDEFGHIJKLMNOPQ") << "texts are cut to 17 bytes";
  deviceSettings.addDevice(kScrambledDevice, 0, 0, 0, 0, 0, "Twelve chars");
  // 12 bytes of name, 2 for the colon and space and 17 of text make exactly 31.
  receive(frames::messageFrame(kScrambledDevice, 1, 1, "ABCDEFGHIJKLMNOPQ"));
  EXPECT_EQ(status(), "Twelve chars: ABCDEFGHIJKLMNOPQ") << "a name and a text fill the 31 bytes at most";
}

TEST_F(Packets, AlarmFramesSetTheMorseAndVarioLetters) {
  const Bytes morse = {2, 0x01, '#', 'K'};
  receive(morse);
  EXPECT_EQ(morseAlarm, 'K');
  varioAlarmTimeout = 30;
  const Bytes vario = {2, 0x22, 'V', 7, 0};
  receive(vario);
  EXPECT_EQ(varioAlarm, 7);
  // A new vario letter also resets the running timeout, here from 30 to 0.
  EXPECT_EQ(varioAlarmTimeout, 0);
  // The letter is missing, so the frame is ignored and the K from before stays.
  const Bytes shortAlarm = {2, 0x01, '#'};
  receive(shortAlarm);
  EXPECT_EQ(morseAlarm, 'K');
}

TEST_F(Packets, NothingIsUsedWhileAnotherReceiverAnswers) {
  m->receiverStatus |= Model::RS_RX1_CONFIRM;
  learn(kPlainDevice, 1, "A", "");
  EXPECT_EQ(m->sensors.count, 0);
  // Only the confirm bit is cleared; the other status bits keep their state.
  m->receiverStatus &= uint8_t(~Model::RS_RX1_CONFIRM);
  learn(kPlainDevice, 1, "A", "");
  EXPECT_EQ(m->sensors.count, 1);
}

// Damaged frames: each holds a length that points past the bytes received.
TEST_F(Packets, LengthsPastTheEndAreRefused) {
  learn(kPlainDevice, 1, "Known", "V");
  struct Case {
    const char* what;
    Bytes packet;
  };
  Bytes longLabel = frames::textFrame(kPlainDevice, 2, "Label", "V");
  longLabel[9] = uint8_t((20 << 3) | 1);  // 20 label bytes announced, 5 there
  Bytes longUnit = frames::textFrame(kPlainDevice, 2, "L", "V");
  // The byte holds the label length above three bits of unit length: 1 label byte is right, but 7
  // unit bytes are announced where one follows.
  longUnit[9] = uint8_t((1 << 3) | 7);
  Bytes longText = frames::messageFrame(kPlainDevice, 1, 1, "Hi");
  // The low five bits are the text length: 17 announced, 2 there.
  longText[9] = uint8_t((1 << 5) | 17);
  // Parameter 1 is the known sensor, so nothing but the missing bytes can keep its age at 255.
  Bytes cutValue = frames::dataFrame(kPlainDevice, {frames::item(1, 12, {1, 2})});  // 5 bytes needed
  Bytes wrongL = frames::textFrame(kPlainDevice, 2, "New", "V");
  // Only the low six bits carry the frame length, so the upper two are kept and the length becomes
  // 63.
  wrongL[2] = uint8_t((wrongL[2] & 0xC0) | 0x3F);
  // The frame length agrees with the ten bytes (10 - 3 = 7), but 0x08 announces one label byte and
  // the frame ends there.
  Bytes shortText = {2, 0x0F, 0x07, 0x01, 0xA4, 0x05, 0, 0, 2, 0x08};
  const Case cases[] = {{"label", longLabel}, {"unit", longUnit},  {"message text", longText},
                        {"value", cutValue},  {"frame length", wrongL}, {"short text frame", shortText}};
  const std::string before = status();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    receive(c.packet);
    EXPECT_EQ(m->sensors.count, 1);
    EXPECT_EQ(sensor(kPlainDevice, 1)->age, 255);
    EXPECT_EQ(status(), before);
  }
}

TEST_F(Packets, RandomBytesOfEveryLengthNeverCrash) {
  learn(kPlainDevice, 1, "Known", "V");
  // The fixed seed gives the same packets on each run, so a crash can be repeated.
  std::mt19937 random(12345);
  Bytes packet(255);
  for (int round = 0; round < 4000; ++round) {
    const int length = round % 256;
    for (uint8_t& b : packet) b = uint8_t(random());
    packet[0] = (round & 1) ? 2 : 6;
    // Random length bytes would be refused early in most rounds. Writing length - 3 here lets
    // packets get past that check to the code behind it; a 20-byte packet gets 17. Lengths below 3
    // are left out, as the difference would be negative.
    if (length > 2 && (round & 2)) packet[2] = uint8_t((packet[2] & 0xC0) | ((length - 3) & 0x3F));
    m->parseTelemetry(packet.data(), uint8_t(length));
  }
  m->parseTelemetry(nullptr, 10);
  EXPECT_LE(m->sensors.count, Model::kMaxSensors);
}

TEST_F(Packets, AFullTableKeepsItsSensors) {
  // The table is filled directly, with ids from 1000 up, so that the frame after it meets a full
  // table. A new sensor is then refused rather than pushing out an old one.
  for (int i = 0; i < Model::kMaxSensors; ++i) appendItem(m->sensors, Telemetry(1000 + i, 1));
  learn(kPlainDevice, 1, "One too many", "");
  EXPECT_EQ(m->sensors.count, Model::kMaxSensors);
  EXPECT_EQ(sensor(kPlainDevice, 1), nullptr);
  EXPECT_NE(sensor(1000, 1), nullptr);
}

class DevicePackets : public TelemetryTest {
protected:
  // A kind-6 buffer: the bus packet [0, 'j', n, payload...].
  static Bytes devicePacket(const Bytes& payload) {
    Bytes b = {6, 0, 'j', uint8_t(payload.size())};
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
  }
  // Seven bytes come before the values: the id, low byte first, then parameter, selector and a
  // zero. Slot offsets count from behind them.
  static Bytes payload(uint32_t id, uint8_t param, uint8_t selector, const Bytes& values) {
    Bytes p = {uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24), param, selector, 0};
    p.insert(p.end(), values.begin(), values.end());
    return p;
  }
  // Sets up a slot as if a user had chosen the value. The reference points into the model's own
  // table, so a test can read it again after a packet has arrived.
  IQSParam& slot(int k, uint32_t id, uint8_t param, uint8_t selector, uint8_t size, uint8_t offset) {
    IQSParam& s = m->deviceValues[k];
    s.deviceId = id;
    s.param = param;
    s.selector2 = selector;
    s.sizeState = size;
    s.valueOffset = offset;
    return s;
  }
};

TEST_F(DevicePackets, UnsolicitedDeviceDataFillsTheMatchingSlots) {
  IQSParam& a = slot(0, 0x11223344, 2, 1, 2, 1);
  IQSParam& b = slot(3, 0x11223344, 2, 1, 1, 0);
  IQSParam& other = slot(4, 0x11223344, 3, 1, 2, 0);
  // Slot a takes two bytes from offset 1: 0x18, 0xFC is 0xFC18, or -1000 signed. Slot b takes the
  // single byte 0xF0, or -16. One packet serves both, while the slot for parameter 3 does not
  // match.
  receive(devicePacket(payload(0x11223344, 2, 1, {0xF0, 0x18, 0xFC, 0x00})));
  EXPECT_EQ(a.getValue(), -1000);
  EXPECT_EQ(a.age, 0);
  EXPECT_TRUE(a.inUse());
  EXPECT_EQ(a.minimum, -1000);
  EXPECT_EQ(a.maximum, -1000);
  EXPECT_EQ(b.getValue(), -16);
  EXPECT_EQ(other.age, 255);
  receive(devicePacket(payload(0x11223344, 2, 1, {0, 0x20, 0x03, 0})));
  EXPECT_EQ(a.getValue(), 800);
  EXPECT_EQ(a.minimum, -1000);
  EXPECT_EQ(a.maximum, 800);

  uint8_t data[30];
  uint8_t length = 0, flag = 1;
  // Two packets have arrived but only one is waiting. Its length is 7 header bytes plus 4 values,
  // and fetching it clears both the flag and the waiting packet.
  EXPECT_TRUE(deviceSettings.getIQSTelemetry(data, &length, &flag));
  EXPECT_EQ(length, 11);
  EXPECT_EQ(flag, 0);
  EXPECT_FALSE(deviceSettings.getIQSTelemetry(data, &length, &flag)) << "handed out once";
}

TEST_F(DevicePackets, AValuePastThePayloadLeavesTheSlot) {
  IQSParam& a = slot(0, 0x11223344, 2, 1, 4, 2);
  receive(devicePacket(payload(0x11223344, 2, 1, {1, 2, 3, 4, 5})));  // needs 7 + 2 + 4
  EXPECT_EQ(a.age, 255);
  EXPECT_FALSE(a.inUse());
  // This payload has the 13 bytes the slot needs, so only the false count of 25 can cause the
  // refusal.
  Bytes lying = devicePacket(payload(0x11223344, 2, 1, {1, 2, 3, 4, 5, 6}));
  lying[3] = 25;  // more payload announced than received
  receive(lying);
  EXPECT_EQ(a.age, 255);
}

TEST_F(DevicePackets, FreeSlotsMatchNothing) {
  // Id, parameter and selector are all zero, like the fields of an unused slot. A plain comparison
  // would match such slots, so free ones have to be excluded.
  receive(devicePacket(payload(0, 0, 0, {1, 2, 3, 4})));
  for (const IQSParam& s : m->deviceValues) EXPECT_FALSE(s.inUse());
}

TEST_F(DevicePackets, SlotsAreFoundBySourceAndSet) {
  IQSParam p;
  p.deviceId = 77;
  p.param = 3;
  p.valueOffset = 2;
  uint8_t index = 0;
  EXPECT_EQ(m->findIQSTelemetryParam(p, &index), nullptr);
  // An index of 16, one past the last slot, stands for not found; setting that index is refused as
  // well.
  EXPECT_EQ(index, 16);
  EXPECT_TRUE(m->setIQSTelemetryParam(9, p));
  EXPECT_FALSE(m->setIQSTelemetryParam(16, p));
  EXPECT_EQ(m->findIQSTelemetryParam(p, &index), &m->deviceValues[9]);
  EXPECT_EQ(index, 9);
}
