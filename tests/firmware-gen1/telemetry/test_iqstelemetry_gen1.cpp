// The servo telemetry decoder as this generation builds it: the description "./Devices/TELEM.jsn"
// read into value entries with 14-character labels and device names, and the reports a device
// sends decoded by it, for tables of descriptions and reports.
#include <string>
#include <vector>

#include "devices/iqstelemetry.h"
#include "gen1_telemetry_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A device report (the mailbox payload): id, pin, protocol, status, then the value bytes.
Bytes report(uint32_t id, uint8_t pin, uint8_t protocol, uint8_t status, const Bytes& values) {
  Bytes p = {uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24), pin, protocol, status};
  for (uint8_t v : values) p.push_back(v);
  return p;
}

struct Entry {
  int offset;
  std::string label;
  std::string unit;
  int32_t value;
};

class Gen1Iqs : public Gen1TelemetryTest {
protected:
  void SetUp() override {
    Gen1TelemetryTest::SetUp();
    iqstelemetrydb.setDiscoveryState(IQS_NORMAL);
  }
  void TearDown() override {
    iqstelemetrydb.setDiscoveryState(IQS_NORMAL);
    Gen1TelemetryTest::TearDown();
  }
  static void describe(const std::string& json) { testhost::writeFile("Devices/TELEM.jsn", json); }
  static int feed(IQSTelemetry& d, const Bytes& p) { return d.updateBuffer(p.data(), uint8_t(p.size()), 20); }
  // Every entry of the decoder's list in its order.
  static std::vector<Entry> entries(IQSTelemetry& d) {
    std::vector<Entry> out;
    for (int i = 0; i < d.valueCount(); ++i) {
      const IQSParam* e = d.value(i);
      out.push_back({e->valueOffset, e->label, e->unit, e->getValue()});
    }
    return out;
  }
};

bool operator==(const Entry& a, const Entry& b) {
  return a.offset == b.offset && a.label == b.label && a.unit == b.unit && a.value == b.value;
}
void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{" << e.offset << ", \"" << e.label << "\", \"" << e.unit << "\", " << e.value << "}";
}

const std::string kTemp = R"({"addr": 0, "size": 2, "decimals": 1, "label": "Temp", "unit": "C"})";

std::string telem(const std::string& data, const std::string& name = "Servo") {
  return R"([{"Type": "Telem", "Protocol": 3, "Name": ")" + name + R"(", "Data": [)" + data + "]}]";
}

TEST_F(Gen1Iqs, OneDeviceIsDecodedByItsDescription) {
  const std::string twenty(20, 'L');
  struct Case {
    const char* what;
    std::string description;
    Bytes values;
    std::vector<Entry> expected;
  } const cases[] = {
      {"a temperature of 30.0 C", telem(kTemp), {0x2C, 0x01}, {{255, "Servo", "", 0}, {0, "Temp", "C", 300}}},
      {"a label of 20 characters keeps 14, a unit of 6 keeps 4",
       telem(R"({"addr": 0, "size": 1, "label": ")" + twenty + R"(", "unit": "abcdef"})"), {0x05},
       {{255, "Servo", "", 0}, {0, std::string(14, 'L'), "abcd", 5}}},
      {"a name of 14 characters is taken", telem(kTemp, "ABCDEFGHIJKLMN"), {0x01, 0x00},
       {{255, "ABCDEFGHIJKLMN", "", 0}, {0, "Temp", "C", 1}}},
      {"a name of 15 characters is not", telem(kTemp, "ABCDEFGHIJKLMNO"), {0x01, 0x00},
       {{255, "", "", 0}, {0, "Temp", "C", 1}}},
      {"size 3 stores 0 and the next value starts 3 bytes on",
       telem(R"({"addr": 0, "size": 3, "label": "A", "unit": ""}, {"addr": 3, "size": 1, "label": "B", "unit": ""})"),
       {0x01, 0x02, 0x03, 0xFE}, {{255, "Servo", "", 0}, {0, "A", "", 0}, {3, "B", "", -2}}},
      {"a 4-byte value, sign-extended", telem(R"({"addr": 0, "size": 4, "label": "A", "unit": ""})"),
       {0xFE, 0xFF, 0xFF, 0xFF}, {{255, "Servo", "", 0}, {0, "A", "", -2}}},
      {"a value cut off by the end of the report is not read", telem(kTemp), {0x2C},
       {{255, "Servo", "", 0}, {0, "Temp", "C", 0}}},
      {"a description of another protocol adds nothing",
       R"([{"Type": "Telem", "Protocol": [1, 2], "Name": "X", "Data": [)" + kTemp + "]}]", {0x2C, 0x01}, {}},
      {"an entry without a unit ends the list: the entries before stay",
       telem(kTemp + R"(, {"addr": 2, "size": 1, "label": "B"}, {"addr": 3, "size": 1, "label": "C", "unit": ""})"),
       {0x2C, 0x01, 0x07, 0x08}, {{255, "Servo", "", 0}, {0, "Temp", "C", 300}}},
      {"a report of exactly 7 bytes decodes nothing", telem(kTemp), {}, {{255, "Servo", "", 0}, {0, "Temp", "C", 0}}},
      {"an addr of 300 is kept as 44", telem(R"({"addr": 300, "size": 1, "label": "Far", "unit": ""})"), {0x09},
       {{255, "Servo", "", 0}, {44, "Far", "", 0}}},
      {"an addr of 256 is kept as 0 and reads the value there",
       telem(R"({"addr": 256, "size": 2, "decimals": 1, "label": "Temp", "unit": "C"})"), {0x2C, 0x01},
       {{255, "Servo", "", 0}, {0, "Temp", "C", 300}}},
      {"an addr above 65535 ends the list", telem(kTemp + R"(, {"addr": 65536, "size": 1, "label": "B", "unit": ""})"),
       {0x2C, 0x01}, {{255, "Servo", "", 0}, {0, "Temp", "C", 300}}},
      {"an addr whose low byte is the name entry's 255 ends the list",
       telem(kTemp + R"(, {"addr": 511, "size": 1, "label": "B", "unit": ""})"), {0x2C, 0x01},
       {{255, "Servo", "", 0}, {0, "Temp", "C", 300}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    describe(c.description);
    IQSTelemetry d;
    d.discoverDevice(0x12345678, 1);
    feed(d, report(0x12345678, 1, 3, 0, c.values));
    EXPECT_EQ(entries(d), c.expected);
    EXPECT_EQ(d.currentId, 0x12345678u);
    EXPECT_EQ(d.currentPin, 1);
    EXPECT_EQ(d.currentProtocol, 3);
  }
}

TEST_F(Gen1Iqs, ListingCollectsOneNameEntryPerDeviceAndPin) {
  describe(telem(kTemp));
  IQSTelemetry d;
  d.setDiscoveryState(IQS_LIST_DEVICES);
  for (int round = 0; round < 2; ++round) {
    feed(d, report(0x12345678, 1, 3, 0, {0x2C, 0x01}));
    feed(d, report(0x12345678, 2, 3, 0, {0x2C, 0x01}));
    feed(d, report(0x0A0B0C0D, 1, 3, 0, {0x2C, 0x01}));
  }
  ASSERT_EQ(d.valueCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.value(i)->valueOffset, IQSTelemetry::kNameOffset);
    EXPECT_STREQ(d.value(i)->label, "Servo");
  }
  EXPECT_EQ(d.value(0)->deviceId, 0x0A0B0C0Du);
  EXPECT_EQ(d.value(1)->param, 1);
  EXPECT_EQ(d.value(2)->param, 2);
}

TEST_F(Gen1Iqs, ShortOrUndescribedReportsChangeNothing) {
  describe(telem(kTemp));
  IQSTelemetry d;
  d.discoverDevice(0x12345678, 1);
  const Bytes shortReport = {0x78, 0x56, 0x34, 0x12, 0x01, 0x03};
  EXPECT_EQ(feed(d, shortReport), 0);
  EXPECT_EQ(d.updateBuffer(nullptr, 0, 20), 0);
  EXPECT_EQ(d.valueCount(), 0);
  EXPECT_EQ(d.currentId, 0u);
  // Another device than the chosen one: no description is read for it.
  feed(d, report(0x0A0B0C0D, 1, 3, 0, {0x2C, 0x01}));
  EXPECT_EQ(d.valueCount(), 0);
  // A description that cannot be read: result 19.
  testhost::writeFile("Devices/TELEM.jsn", "[{\"Type\": \"Telem\", \"Protocol\": ");
  EXPECT_EQ(feed(d, report(0x12345678, 1, 3, 0, {0x2C, 0x01})), IQSTelemetry::kResultLoad);
}

// The model runtime hands the mailbox's report to the one decoder every tick: a 'j' packet
// received by the device queue reaches the values the telemetry form lists.
TEST_F(Gen1Iqs, AReportReceivedOnTheBusReachesTheDecoder) {
  describe(telem(kTemp));
  iqstelemetrydb.discoverDevice(0x12345678, 1);
  const uint8_t packet[] = {0, 'j', 9, 0x78, 0x56, 0x34, 0x12, 0x01, 0x03, 0x00, 0x2C, 0x01};
  ASSERT_TRUE(deviceSettings.receivePacket(packet, sizeof packet));
  m->checkIQSTelemetry(20);
  const IQSParam* v = iqstelemetrydb.findValue(0x12345678, 1, 0);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->getValue(), 300);
  EXPECT_EQ(v->decimals, 1);
  EXPECT_STREQ(v->unit, "C");
}

// The simulated device's two reports come in the ticks 0 and 25 of every 50 without a real one:
// pin 2 with report A, pin 1 with report B, each decoded by the sample description.
TEST_F(Gen1Iqs, TheSampleReportsOfTheSimulatedDeviceAreDecodedInTheirTicks) {
  describe(R"([{"Type": "Telem", "Protocol": 1, "Name": "Sample", "Data": [
    {"addr": 0, "size": 2, "label": "A", "unit": ""}, {"addr": 2, "size": 2, "label": "B", "unit": ""},
    {"addr": 4, "size": 2, "label": "C", "unit": ""}, {"addr": 6, "size": 2, "label": "D", "unit": ""}]}])");
  iqs::resetSampleCounter();
  struct Case {
    uint8_t pin;
    int ticks;  // before the report's tick
    int32_t values[4];
  } const cases[] = {
      {2, 0, {408, 2, 50, 120}},
      {1, 24, {408, 1538, 1536, 30720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.pin));
    iqstelemetrydb.discoverDevice(0x44332211, c.pin);
    for (int i = 0; i < c.ticks; ++i) m->checkIQSTelemetry(20);
    EXPECT_EQ(iqstelemetrydb.valueCount(), 0) << "nothing between the reports";
    m->checkIQSTelemetry(20);
    for (int i = 0; i < 4; ++i) {
      const IQSParam* v = iqstelemetrydb.findValue(0x44332211, c.pin, uint8_t(2 * i));
      ASSERT_NE(v, nullptr) << i;
      EXPECT_EQ(v->getValue(), c.values[i]) << i;
    }
  }
  iqs::resetSampleCounter();
}

// The decoder's texts come from this generation's language table: a report of a device
// without a description shows result 19's text.
TEST_F(Gen1Iqs, TheDecodersMessagesAreThisGenerationsTexts) {
  iqs::resetSampleCounter();
  iqstelemetrydb.discoverDevice(0x44332211, 2);
  m->checkIQSTelemetry(20);
  EXPECT_EQ(status(), "Unable to open configuration");
  iqs::resetSampleCounter();
}

}  // namespace
