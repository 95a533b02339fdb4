// Received bus packets of the first generation: frames made by make_frames.py (plain and
// scrambled, every class), values of every width, labels and units, device messages, alarm
// requests and frames that are short or lie about their length.
#include <limits.h>

#include "gen1_frames.h"
#include "gen1_telemetry_fixture.h"

using namespace gen1frames;

namespace {

// Puts canned bus frames through the model's parser and checks what each leaves behind: sensor
// records, the status line, the alarm variables or the device parameter slots. Text frames create
// records and data frames only fill records that exist, so the tests receive a sensor's text frame
// before its data. Tests that loop over conflicting cases call resetAll and then fetch the model
// pointer again. Refused frames are checked by what stays unchanged, often followed by a good
// frame that shows the parser still works.
class Gen1Packets : public Gen1TelemetryTest {
protected:
  // The text frames that make device `id` known with sensors 0 and 1.
  void learnAltimeter(bool scrambled) {
    receive(scrambled ? textDeviceScrambled : textDevicePlain);
    receive(scrambled ? textAltScrambled : textAltPlain);
  }
};

}  // namespace

TEST_F(Gen1Packets, TextFramesMakeRecordsPlainAndScrambled) {
  struct Case {
    const char* what;
    const std::vector<uint8_t>& frame;
    uint32_t id;
    uint8_t param;
    const char* label;
    const char* unit;
  };
  const Case cases[] = {
      {"plain device", textDevicePlain, kPlain, 0, "Vario", ""},
      {"plain sensor", textAltPlain, kPlain, 1, "Altitude", "m"},
      {"plain unit of three", textClimbPlain, kPlain, 2, "Climb", "m/s"},
      {"scrambled device", textDeviceScrambled, kScrambled, 0, "Vario", ""},
      {"scrambled sensor", textAltScrambled, kScrambled, 1, "Altitude", "m"},
      {"degree sign kept", textTempScrambled, kScrambled, 3, "Temp", "\xb0" "C"},
      {"label cut to 14, unit after the whole label", textLongLabel, kPlain, 4, "ABCDEFGHIJKLMN", "km"},
  };
  // There is no reset between the cases, so the records pile up in one model. The last frame
  // belongs to the first device again, so merely appending records would break the order checked
  // below, whichever device id is smaller.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    receive(c.frame);
    const Telemetry* t = sensor(c.id, c.param);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->label, c.label);
    EXPECT_STREQ(t->unit, c.unit);
    // Age 255 with RECEIVED clear marks a record that is known by name but has had no value yet; a
    // data frame turns this into age 0 with the flag set.
    EXPECT_EQ(t->age, 255);
    EXPECT_FALSE(t->flags & Telemetry::RECEIVED);
  }
  // In store order: by device, then sensor.
  for (int i = 1; i < m->sensors.count; ++i) EXPECT_TRUE(m->sensors.data[i - 1] < m->sensors.data[i]);
}

TEST_F(Gen1Packets, TextFramesWithCharactersOutsideTheRangesAreDropped) {
  receive(textBadLabelChar);
  receive(textBadUnitChar);
  EXPECT_EQ(m->sensors.count, 0);
}

// The frame that brings the new label is not stored itself. It only clears the device's records,
// its name record 0 included, and the same frame has to arrive a second time to create the sensor
// under its new label.
TEST_F(Gen1Packets, ChangedLabelForgetsEveryRecordOfTheDevice) {
  learnAltimeter(true);
  receive(textTempScrambled);
  receive(textOtherDevice);
  ASSERT_EQ(m->sensors.count, 4);
  receive(textAltRenamedScrambled);
  EXPECT_EQ(sensor(kScrambled, 0), nullptr);
  EXPECT_EQ(sensor(kScrambled, 1), nullptr);
  EXPECT_EQ(sensor(kScrambled, 3), nullptr);
  EXPECT_NE(sensor(kOther, 0), nullptr);
  // Learnt again from the next text frame.
  receive(textAltRenamedScrambled);
  ASSERT_NE(sensor(kScrambled, 1), nullptr);
  EXPECT_STREQ(sensor(kScrambled, 1)->label, "Height");
}

TEST_F(Gen1Packets, DataValuesOfEveryWidth) {
  struct Case {
    const char* what;
    const std::vector<uint8_t>& learn;
    const std::vector<uint8_t>& frame;
    uint32_t id;
    uint8_t param;
    int32_t value;
    uint8_t decimals;
  };
  // A type 1 value is two bytes, low byte first. 0x01 0x80 reads as 0x8001: the low 13 bits give
  // 1, the two bits above give 0 decimals, and the top bit takes off 8192, so the value is -8191.
  // 0xFF 0xFF gives 8191 - 8192 = -1 with 3 decimals.
  const Case cases[] = {
      {"type 1, 0x01 0x80", textAltPlain, dataAltMinus8191, kPlain, 1, -8191, 0},
      {"type 1, 0xFF 0xFF", textAltPlain, dataAltMinus1, kPlain, 1, -1, 3},
      {"type 1, 1234 with 1 decimal", textAltPlain, dataAlt1234d1, kPlain, 1, 1234, 1},
      {"scrambled type 1", textAltScrambled, dataTwoValuesScrambled, kScrambled, 1, 100, 0},
      {"scrambled type 0 second item", textTempScrambled, dataTwoValuesScrambled, kScrambled, 3, 21, 2},
      {"scrambled type 8", textAltScrambled, dataType8Scrambled, kScrambled, 1, 12345, 1},
      {"type 12, five bytes", textClimbPlain, dataType12Plain, kPlain, 2, INT32_MIN, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the reset the minimum and maximum of an earlier case would survive: -8191 would
    // still be the minimum when -1 arrives.
    resetAll();
    m = config.getModel();
    receive(c.learn);
    receive(c.frame);
    const Telemetry* t = sensor(c.id, c.param);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->value, c.value);
    EXPECT_EQ(t->decimals, c.decimals);
    EXPECT_EQ(t->age, 0);
    EXPECT_TRUE(t->flags & Telemetry::RECEIVED);
    // The first value has to set both extremes. A maximum left at a starting 0 would be wrong for
    // -8191.
    EXPECT_EQ(t->minimum, c.value);
    EXPECT_EQ(t->maximum, c.value);
  }
}

TEST_F(Gen1Packets, DataFramesNeedTelemetryOnAndKnownSensors) {
  receive(dataAltMinus8191);  // sensor not known yet: skipped
  EXPECT_EQ(m->sensors.count, 0);
  receive(textAltPlain);
  // The record exists by now, so only the log status can be what keeps the value out.
  config.setLogStatus(0);
  receive(dataAltMinus8191);
  EXPECT_FALSE(sensor(kPlain, 1)->flags & Telemetry::RECEIVED);
  config.setLogStatus(1);
  receive(dataAltMinus8191);
  EXPECT_EQ(sensor(kPlain, 1)->value, -8191);
}

TEST_F(Gen1Packets, ShortOrLyingFramesAreDroppedWithoutReadingPastThem) {
  receive(textAltPlain);
  const std::vector<uint8_t>* bad[] = {&dataCutItem, &dataCutIndex, &dataLyingLonger, &dataLyingShorter};
  for (const std::vector<uint8_t>* f : bad) {
    // A copy of exactly the bytes received: AddressSanitizer stops any read beyond them.
    std::vector<uint8_t> exact(*f);
    exact.shrink_to_fit();
    m->parseTelemetry(exact.data(), uint8_t(exact.size()));
    EXPECT_FALSE(sensor(kPlain, 1)->flags & Telemetry::RECEIVED);
  }
  // Every prefix of a good frame is refused or parsed inside its bytes.
  for (size_t n = 0; n < dataAlt1234d1.size(); ++n) {
    std::vector<uint8_t> prefix(dataAlt1234d1.begin(), dataAlt1234d1.begin() + long(n));
    prefix.shrink_to_fit();
    // The empty prefix is passed as a null pointer with length 0, so the length has to be checked
    // before the first byte is read.
    m->parseTelemetry(prefix.empty() ? nullptr : prefix.data(), uint8_t(n));
  }
  EXPECT_FALSE(sensor(kPlain, 1)->flags & Telemetry::RECEIVED);
  // The complete frame is still accepted, so the refused prefixes have left the record usable.
  receive(dataAlt1234d1);
  EXPECT_EQ(sensor(kPlain, 1)->value, 1234);
}

TEST_F(Gen1Packets, DeviceMessagesOnTheStatusLine) {
  // Registering the device supplies the name put before its messages; an unregistered sender's
  // text stands alone. In the long case the prefix "Vario GPS: " takes 11 characters and the
  // message 17, so 28 are shown.
  ASSERT_EQ(deviceSettings.addDevice(kPlain, 0, 1, 1, 0, 0, "Vario GPS"), 0);
  struct Case {
    const char* what;
    const std::vector<uint8_t>& frame;
    const char* shown;
  };
  const Case cases[] = {
      {"known device", messageKnown, "Vario GPS: Low battery"},
      {"unknown device, scrambled", messageScrambled, "Hello"},
      {"17 characters at most, cut to 31 shown", messageLong, "Vario GPS: ABCDEFGHIJKLMNOPQ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the text of the case before, which could otherwise pass for this one's.
    Form::setStatusMessage(static_cast<const char*>(nullptr), 0);
    receive(c.frame);
    EXPECT_EQ(status(), c.shown);
  }
  // A message longer than the bytes sent is dropped; the frame's bytes stay as they were.
  Form::setStatusMessage(static_cast<const char*>(nullptr), 0);
  std::vector<uint8_t> lying(messageLying);
  const std::vector<uint8_t> before(lying);
  lying.shrink_to_fit();
  m->parseTelemetry(lying.data(), uint8_t(lying.size()));
  EXPECT_EQ(status(), "");
  EXPECT_EQ(lying, before);
}

TEST_F(Gen1Packets, AlarmRequestsLeaveTheirLetters) {
  receive(morseC);
  EXPECT_EQ(morseAlarm, 'C');
  // A non-zero timeout is planted so that the 0 expected below must have been written by the
  // packet.
  varioAlarmTimeout = 9;
  receive(vario7);
  EXPECT_EQ(varioAlarm, 7);
  EXPECT_EQ(varioAlarmTimeout, 0);
  // Removes the 'C' left by the first packet, so a letter taken from the short frame would show.
  morseAlarm = 0;
  receive(morseShort);
  EXPECT_EQ(morseAlarm, 0);
}

TEST_F(Gen1Packets, PacketsOfAnUnboundReceiverOrWhilePairingAreIgnored) {
  struct Case {
    const char* what;
    uint8_t receiverStatus;
    uint8_t radioFlags;
  };
  const Case cases[] = {
      {"receiver 1 not the bound one", Model::RS_RX1_CONFIRM, 0},
      {"receiver 2 not the bound one", Model::RS_RX2_CONFIRM, 0},
      {"900 MHz module pairing", 0, Model::RF_RX900_PAIRING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetAll();
    m = config.getModel();
    m->receiverStatus |= c.receiverStatus;
    m->radioFlags |= c.radioFlags;
    receive(textAltPlain);
    receive(morseC);
    EXPECT_EQ(m->sensors.count, 0);
    EXPECT_EQ(morseAlarm, 0);
    // Clearing just the tested bit lets the same frame through, which ties the refusal to that
    // bit. Where a case has 0, the mask is 0xFF and the word keeps its value.
    m->receiverStatus &= uint8_t(~c.receiverStatus);
    m->radioFlags &= uint8_t(~c.radioFlags);
    receive(textAltPlain);
    EXPECT_EQ(m->sensors.count, 1);
  }
}

TEST_F(Gen1Packets, DeviceParameterPacketsFillTheirSlots) {
  IQSParam p;
  p.deviceId = 0x11223344;
  p.param = 2;
  p.selector2 = 1;
  p.valueOffset = 0;
  p.sizeState = 2;
  p.age = 255;
  ASSERT_TRUE(m->setIQSTelemetryParam(0, p));
  // Slot 1 waits for the same device and parameter as slot 0, only further into the packet. Its
  // value ends at 7 + 2 + 4 = 13 bytes, while slot 0 ends at 7 + 0 + 2 = 9 and fits in the 11
  // received.
  p.valueOffset = 2;
  p.sizeState = 4;
  ASSERT_TRUE(m->setIQSTelemetryParam(1, p));
  receive(deviceParamShort);
  EXPECT_EQ(m->getIQSTelemetryParam(0)->age, 255);
  receive(deviceParam);
  EXPECT_EQ(m->getIQSTelemetryParam(0)->getValue(), 0x1234);
  EXPECT_EQ(m->getIQSTelemetryParam(0)->age, 0);
  // The 4-byte value at offset 2 needs 13 bytes: the packet has 11, the slot keeps waiting.
  EXPECT_EQ(m->getIQSTelemetryParam(1)->age, 255);
  // Device 14 answers from the slots: sensor 1 is slot 0; 17 is nothing.
  const Telemetry inner = m->getTelemetryById(14, 1);
  EXPECT_EQ(inner.value, 0x1234);
  EXPECT_EQ(m->getTelemetryById(14, 17).id, 0u);
}
