// The servo telemetry decoder: descriptions, decoding in its discovery states, status messages,
// disconnections, and the model runtime's feed with its sample report.
#include "iqstest.h"
#include "model/model.h"
#include "runtime/config.h"

using namespace iqstest;

namespace {

// Every report of this file, encoded in one run of the encoder.
const std::vector<std::string> kIqsReports = {
    "full 01020304 5 7 80 2:100 1:9",
    "full 0A0B0C0D 1 99 00 2:1",
    "full 0A0B0C0D 3 7 00 1:1 1:2",
    "full 0A0B0C0D 3 7 00 2:-300 1:-5 4:100000",
    "full 0A0B0C0D 3 7 00 2:1",
    "full 0A0B0C0D 3 7 00 2:1 1:2",
    "full 0A0B0C0D 3 7 00 2:1 1:2 4:3",
    "full 0A0B0C0D 3 7 00 2:100",
    "full 0A0B0C0D 3 7 00 2:7 1:8 raw:0102",
    "full 0A0B0C0D 3 7 00 2:7 1:8 raw:ffffff 1:9",
    "full 0A0B0C0D 3 7 80 2:100",
    "full 0A0B0C0D 3 7 80 2:100 1:42",
    "full 0A0B0C0D 3 7 81 2:100 1:42",
    "full 0A0B0C0D 4 7 00 2:1",
    "full 0A0B0C0D 4 8 00 2:-15 1:80 4:123456",
    "full 0A0B0C0D 4 8 00 2:-16 1:81 4:7",
    "short 0A0B0C0D 3",
    "short 0A0B0C0D 3 7",
    "short 0A0B0C0D 5 7",
};

// Shared ground for the decoder tests. A full report is written as device id, pin, protocol and
// status bits in hex, followed by size:value pairs; raw: adds bytes as they stand. For example,
// "0A0B0C0D 3 7 80 2:100 1:42" is pin 3 with protocol 7, bit 7 set, a two-byte 100 and a one-byte
// 42. The texts are encoded beforehand by prefetch, so a new report belongs in the list above as
// well.
class IqsDecoder : public IqsTest {
protected:
  void SetUp() override {
    IqsTest::SetUp();
    prefetch(kIqsReports);
  }
  // The decoded values of a device and pin, by offset: {offset, value}.
  static std::vector<std::pair<int, int32_t>> decoded(IQSTelemetry& d, uint32_t id, uint8_t pin) {
    // The name entry is left out, as it carries no value. Results come in the decoder's own order,
    // so comparing them checks the sorting too.
    std::vector<std::pair<int, int32_t>> out;
    for (int i = 0; i < d.valueCount(); ++i) {
      const IQSParam* e = d.value(i);
      if (e->deviceId == id && e->param == pin && e->valueOffset != IQSTelemetry::kNameOffset)
        out.push_back({e->valueOffset, e->getValue()});
    }
    return out;
  }
  // Builds a file with one description for protocol 7. The extra text goes right behind the name,
  // so it has to bring its own leading comma.
  static std::string telem(const std::string& data, const std::string& extra = "") {
    return R"([{"Type": "Telem", "Protocol": 7, "Name": "Servo")" + extra + R"(, "Data": [)" + data + "]}]";
  }
};

TEST_F(IqsDecoder, ValuesAreDecodedInSequenceUpToTheFirstUndescribedOffset) {
  // Each value begins where the one before ends: offset 0 with size 2 leads to 2, size 1 leads to
  // 3, and size 4 ends at 7.
  const std::string v0 = R"({"addr": 0, "size": 2, "label": "A", "unit": "u"})";
  const std::string v2 = R"(, {"addr": 2, "size": 1, "label": "B", "unit": "u"})";
  const std::string v3 = R"(, {"addr": 3, "size": 4, "label": "C", "unit": "u"})";
  const std::string v3size3 = R"(, {"addr": 3, "size": 3, "label": "C", "unit": "u"})";
  // Offset 6 is only reached if the size 3 value at offset 3 is stepped over by its full size.
  const std::string v6 = R"(, {"addr": 6, "size": 1, "label": "D", "unit": "u"})";
  struct Case {
    const char* what;
    std::string data;
    const char* values;  // encoder arguments after the header
    std::vector<std::pair<int, int32_t>> expected;
    int result;
  } const cases[] = {
      {"three values", v0 + v2 + v3, "2:-300 1:-5 4:100000", {{0, -300}, {2, -5}, {3, 100000}}, 0},
      {"offset 3 undescribed: two decoded", v0 + v2, "2:-300 1:-5 4:100000", {{0, -300}, {2, -5}}, 0},
      {"size 3 reads 0 and moves on by 3", v0 + v2 + v3size3 + v6, "2:7 1:8 raw:ffffff 1:9",
       {{0, 7}, {2, 8}, {3, 0}, {6, 9}}, 0},
      {"a value cut off by the end of the report stays 0", v0 + v2 + v3, "2:7 1:8 raw:0102", {{0, 7}, {2, 8}, {3, 0}},
       0},
      {"no description at offset 0", R"({"addr": 1, "size": 1, "label": "A", "unit": "u"})", "1:1 1:2", {{1, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    describe(telem(c.data));
    // A new decoder for each case starts without entries and so has to load that case's
    // description.
    IQSTelemetry d;
    d.setDiscoveryState(IQS_ANY_VALUE);
    EXPECT_EQ(feed(d, report(std::string("full 0A0B0C0D 3 7 00 ") + c.values)), c.result);
    // In the last case the entry at offset 1 is loaded but stays 0: decoding starts at offset 0,
    // finds nothing described there and stops.
    EXPECT_EQ(decoded(d, 0x0A0B0C0D, 3), c.expected);
  }
}

TEST_F(IqsDecoder, UpdateValuesTellsWhetherAnyValueWasDecoded) {
  describe(telem(R"({"addr": 0, "size": 2, "label": "A", "unit": "u"}, {"addr": 2, "size": 1, "label": "B", "unit": "u"})"));
  IQSTelemetry d;
  d.setDiscoveryState(IQS_ANY_VALUE);
  // Feeding a report first loads the descriptions and sets the current device and pin, which
  // updateValues works with.
  feed(d, report("full 0A0B0C0D 3 7 00 2:1 1:2"));
  // The low byte comes first, so this is a two-byte 5 followed by a one-byte 6.
  const uint8_t two[3] = {5, 0, 6};
  EXPECT_TRUE(d.updateValues(two, 3));
  EXPECT_TRUE(d.updateValues(two, 2)) << "the end of the bytes reached";
  EXPECT_FALSE(d.updateValues(two, 0));
  // The lookup uses the current pin, so changing it alone leaves the same bytes without a
  // description.
  d.currentPin = 4;
  EXPECT_FALSE(d.updateValues(two, 3)) << "nothing described for another pin";
}

TEST_F(IqsDecoder, InvalidDescriptionsEndTheReadingWith19AndKeepWhatCameBefore) {
  // A valid entry comes first in most cases, so the count shows that what was read before the
  // error is kept. Offset 255 marks the name entry, which is why 254 is the highest a value can
  // have.
  const std::string a = R"({"addr": 0, "size": 2, "label": "A", "unit": "u"})";
  struct Case {
    const char* what;
    std::string file;
    int result;
    size_t values;  // value entries kept (the name entry not counted)
  } const cases[] = {
      {"size 5", telem(a + R"(, {"addr": 2, "size": 5, "label": "B", "unit": "u"})"), 19, 1},
      {"size 0", telem(a + R"(, {"addr": 2, "size": 0, "label": "B", "unit": "u"})"), 19, 1},
      {"addr 255 does not fit the entry", telem(a + R"(, {"addr": 255, "size": 1, "label": "B", "unit": "u"})"), 19, 1},
      {"addr 65535", telem(a + R"(, {"addr": 65535, "size": 1, "label": "B", "unit": "u"})"), 19, 1},
      {"addr 254 is the last offset", telem(a + R"(, {"addr": 254, "size": 1, "label": "B", "unit": "u"})"), 0, 2},
      {"label missing", telem(a + R"(, {"addr": 2, "size": 1, "unit": "u"})"), 19, 1},
      {"unit missing", telem(a + R"(, {"addr": 2, "size": 1, "label": "B"})"), 19, 1},
      {"no Data", R"([{"Type": "Telem", "Protocol": 7}])", 19, 0},
      {"no Protocol", R"([{"Type": "Telem", "Data": []}])", 19, 0},
      {"Status without Protocol", R"([{"Type": "Status", "Data": []}])", 19, 0},
      {"Lang without Data", R"([{"Type": "Lang"}])", 19, 0},
      {"syntax error", "[{\"Type\": \"Telem\", ", 19, 0},
      {"another protocol is no error", R"([{"Type": "Telem", "Protocol": [1, 2], "Data": []}])", 0, 0},
      {"unknown types and objects without Type are passed over",
       R"([{"Type": "Other", "x": 1}, {"no": "type"}, 5, )" + telem(a).substr(1), 0, 1},
  };
  // The last case drops the opening bracket of telem(a) to place its object at the end of a longer
  // array.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    describe(c.file);
    IQSTelemetry d;
    d.setDiscoveryState(IQS_ANY_VALUE);
    EXPECT_EQ(feed(d, report("full 0A0B0C0D 3 7 00 2:1")), c.result);
    EXPECT_EQ(decoded(d, 0x0A0B0C0D, 3).size(), c.values);
  }
  // Removes the file written by describe, and the new decoder below has nothing loaded, so it must
  // try to read it.
  std::remove("Devices/TELEM.jsn");
  IQSTelemetry d;
  d.setDiscoveryState(IQS_ANY_VALUE);
  EXPECT_EQ(feed(d, report("full 0A0B0C0D 3 7 00 2:1")), 19) << "a missing file";
}

TEST_F(IqsDecoder, LanguageFiltersTheObjectsThatFollowIt) {
  // The two objects describe different offsets, so the offsets found afterwards tell which
  // language was applied.
  const std::string en = R"({"Type": "Telem", "Protocol": 7, "Lang": "EN", "Name": "English", "Data": [{"addr": 0, "size": 1, "label": "E", "unit": ""}]})";
  const std::string de = R"({"Type": "Telem", "Protocol": 7, "Lang": "de", "Name": "Deutsch", "Data": [{"addr": 1, "size": 1, "label": "D", "unit": ""}]})";
  struct Case {
    const char* configured;
    const char* langs;
    const char* chosen;
    std::vector<int> offsets;
  } const cases[] = {
      {"de", R"(["en", "DE"])", "DE", {1}},
      {"fr", R"(["en", "de"])", "en", {0}},
      {"en", "[]", "", {0, 1}},  // no language chosen: every tagged object applies
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured);
    // Three bytes: the two letters and the terminating zero.
    memcpy(config.language, c.configured, 3);
    describe(std::string(R"([{"Type": "Lang", "Data": )") + c.langs + "}, " + en + ", " + de + "]");
    IQSTelemetry d;
    d.setDiscoveryState(IQS_ANY_VALUE);
    EXPECT_EQ(feed(d, report("full 0A0B0C0D 3 7 00 1:1 1:2")), 0);
    // The match ignores case but the file's spelling is kept, so "de" selects "DE". A configured
    // language that the file does not list, such as "fr", falls back to the first one listed.
    EXPECT_STREQ(d.language, c.chosen);
    std::vector<int> offsets;
    for (const auto& v : decoded(d, 0x0A0B0C0D, 3)) offsets.push_back(v.first);
    EXPECT_EQ(offsets, c.offsets);
  }
}

TEST_F(IqsDecoder, ListingStateCollectsOneNameEntryPerPinWithoutReloading) {
  describe(fixture());
  IQSTelemetry d;
  // In this state a report only adds the name of its device and pin; its values are not loaded.
  d.setDiscoveryState(IQS_LIST_DEVICES);
  EXPECT_EQ(feed(d, report("full 0A0B0C0D 3 7 00 2:1 1:2 4:3")), 0);
  EXPECT_EQ(feed(d, report("full 0A0B0C0D 4 7 00 2:1")), 0);
  EXPECT_EQ(feed(d, report("full 0A0B0C0D 1 99 00 2:1")), 0) << "no description for protocol 99: nothing listed";
  // With the file gone any further attempt to load would return 19, so a 0 shows that none was
  // made.
  std::remove("Devices/TELEM.jsn");
  EXPECT_EQ(feed(d, report("full 0A0B0C0D 3 7 00 2:1")), 0) << "a listed pin is not loaded again";
  EXPECT_EQ(feed(d, report("short 0A0B0C0D 5 7")), 0) << "reports shorter than 7 bytes are ignored";
  ASSERT_EQ(d.valueCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const IQSParam* e = d.value(i);
    EXPECT_EQ(e->deviceId, 0x0A0B0C0Du);
    EXPECT_EQ(e->param, 3 + i);
    // 255 is the name entry's offset. Its age of 255 marks it as having no valid value.
    EXPECT_EQ(e->valueOffset, 255);
    EXPECT_EQ(e->byte6, 0);
    EXPECT_EQ(e->age, 255);
    EXPECT_STREQ(e->label, "Test servo");
  }
  // Protocol 99 never produced an entry, so its pin is still unlisted and the missing file is
  // noticed here.
  EXPECT_EQ(feed(d, report("full 0A0B0C0D 1 99 00 2:1")), 19) << "an unlisted pin tries the file again";
}

TEST_F(IqsDecoder, ChosenDeviceLoadsItsValuesOnlyAndTheListStaysSorted) {
  describe(fixture());
  IQSTelemetry d;
  // Sets the state together with the device and pin that later reports are compared with.
  d.discoverDevice(0x0A0B0C0D, 4);
  EXPECT_EQ(d.state, IQS_ONE_DEVICE);
  feed(d, report("full 0A0B0C0D 3 7 00 2:1 1:2 4:3"));
  EXPECT_EQ(d.valueCount(), 0) << "another pin loads nothing";
  feed(d, report("full 0A0B0C0D 4 8 00 2:-15 1:80 4:123456"));
  EXPECT_EQ(decoded(d, 0x0A0B0C0D, 4), (std::vector<std::pair<int, int32_t>>{{0, -15}, {2, 80}, {3, 123456}}));
  // The name entry and three values.
  ASSERT_EQ(d.valueCount(), 4);
  EXPECT_EQ(d.value(0)->valueOffset, 255) << "the name entry first";
  // selector2 holds the report's protocol, here 8, and byte6 counts the values from 1, the name
  // entry having 0.
  EXPECT_EQ(d.value(1)->selector2, 8);
  EXPECT_EQ(d.value(1)->byte6, 1);
  EXPECT_EQ(d.value(1)->decimals, 1);
  EXPECT_STREQ(d.value(1)->unit, "deg");
  // The low four bits of sizeState are the value's size in bytes, so they have to be masked out
  // before comparing.
  EXPECT_EQ(d.value(3)->sizeState & 0x0F, 4);
  // A second report writes into the existing entries; the list still has three values, not six.
  feed(d, report("full 0A0B0C0D 4 8 00 2:-16 1:81 4:7"));
  EXPECT_EQ(decoded(d, 0x0A0B0C0D, 4), (std::vector<std::pair<int, int32_t>>{{0, -16}, {2, 81}, {3, 7}}));

  // Going back to the list forgets everything.
  d.setDiscoveryState(IQS_LIST_DEVICES);
  EXPECT_EQ(d.valueCount(), 0);
  EXPECT_EQ(d.discoveredId, 0u);
  EXPECT_EQ(d.name.length, 0);
}

TEST_F(IqsDecoder, ResetKeepsTheDiscoveryStateAndTheChosenDevice) {
  describe(fixture());
  IQSTelemetry d;
  d.discoverDevice(0x0A0B0C0D, 4);
  feed(d, report("full 0A0B0C0D 4 7 00 2:1"));
  ASSERT_GT(d.valueCount(), 0);
  // Unlike setDiscoveryState, reset drops only what was loaded. The chosen device stays, so the
  // next matching report can load it again.
  d.reset();
  EXPECT_EQ(d.valueCount(), 0);
  EXPECT_EQ(d.state, IQS_ONE_DEVICE);
  EXPECT_EQ(d.discoveredId, 0x0A0B0C0Du);
  EXPECT_EQ(d.discoveredPin, 4);
  EXPECT_EQ(d.language[0], 0);
}

// ---- Status messages ----

class IqsStatus : public IqsDecoder {
protected:
  // Fixes the language and announces the device as Gear, since the expected messages contain its
  // name.
  void SetUp() override {
    IqsDecoder::SetUp();
    memcpy(config.language, "en", 3);
    deviceSettings.addDevice(0x0A0B0C0D, 1, 0, 0, 7, 0, "Gear", 0, 1, 0);
  }
};

TEST_F(IqsStatus, ActiveBitsAreAnnouncedFromBit7DownOneMessageEvery4Seconds) {
  describe(fixture());
  IQSTelemetry d;
  // Hex 81 sets bits 7 and 0. Bit 7 is announced first with the report's 42 in its text, and bit 0
  // follows as the low voltage message.
  const Bytes r = report("full 0A0B0C0D 3 7 81 2:100 1:42");
  EXPECT_EQ(feed(d, r), 0);
  EXPECT_EQ(status(), "Overload, 42%\nGear - Pin 3");
  uint8_t cls = 0, type = 9;
  // The type starts at 9, so the 0 checked below must have been written by the call.
  ASSERT_TRUE(Form::getNewVoiceMessage(&cls, &type));
  EXPECT_EQ(cls, 5) << "the meaning of a status without a file";
  EXPECT_EQ(type, 0);
  // Clears only the text on show. The decoder's own hold time runs on, and the loop measures it.
  Form::resetStatus();
  int ms = 0;
  // Each report stands for 20 ms, so 4000 ms are 200 reports. The limit of 10000 ends the loop if
  // no message comes.
  while (status().empty() && ms < 10000) {
    feed(d, r);
    ms += 20;
  }
  EXPECT_EQ(ms, 4000) << "held for 4000 ms";
  EXPECT_EQ(status(), "Low voltage\nGear - Pin 3");
  uint8_t second = 0xFF;
  Form::getNewVoiceMessage(&second, nullptr);
  EXPECT_NE(second, 6) << "a status with a file name announces no class";
  // 255 means that no cycle is running, so the next report with status bits starts one.
  EXPECT_EQ(d.statusBitIndex, 255) << "the cycle is over";

  // The next cycle reads the file again.
  describe(std::string(fixture()).replace(fixture().find("Overload"), 8, "Too hard"));
  // Without this reset the earlier text would still be there and the loop would end at once.
  Form::resetStatus();
  ms = 0;
  while (status().empty() && ms < 10000) {
    feed(d, r);
    ms += 20;
  }
  EXPECT_EQ(status(), "Too hard, 42%\nGear - Pin 3");
}

TEST_F(IqsStatus, NoStatusBitsNeedNoFileAndUnknownDevicesShowOnlyThePin) {
  // No description is written here and no discovery state is set; with status bits of 00 the
  // decoder has no reason to open the file.
  IQSTelemetry d;
  EXPECT_EQ(feed(d, report("full 0A0B0C0D 3 7 00 2:100")), 0) << "no file, but nothing to read it for";
  EXPECT_EQ(status(), "");
  describe(fixture());
  EXPECT_EQ(feed(d, report("full 01020304 5 7 80 2:100 1:9")), 0);
  // This device was never added to the table, so the second line has no name before the pin.
  EXPECT_EQ(status(), "Overload, 9%\nPin 5");
}

TEST_F(IqsStatus, ACycleWithoutStatusesEndsSoALaterDescriptionIsUsed) {
  // Describes a value but no status, so bit 7 has no text to announce.
  describe(telem(R"({"addr": 0, "size": 2, "label": "A", "unit": "u"})"));
  IQSTelemetry d;
  const Bytes r = report("full 0A0B0C0D 3 7 80 2:100 1:42");
  EXPECT_EQ(feed(d, r), 0);
  EXPECT_EQ(status(), "");
  EXPECT_EQ(d.statusBitIndex, 255);
  describe(fixture());
  // The same report again: the finished cycle lets it start a new one, which reads the file just
  // replaced.
  feed(d, r);
  EXPECT_EQ(status(), "Overload, 42%\nGear - Pin 3");
}

TEST_F(IqsStatus, AMissingFileAtTheStartOfACycleAnnouncesNothing) {
  IQSTelemetry d;
  EXPECT_EQ(feed(d, report("full 0A0B0C0D 3 7 80 2:100")), 0) << "a cycle without statuses drops the result";
  EXPECT_EQ(status(), "");
  EXPECT_EQ(d.statusBitIndex, 255);
}

// Short reports every `period` ms on 20 ms ticks: the report that shows the message (0: none
// within `reports`).
int disconnectAfter(IQSTelemetry& d, const Bytes& shortReport, int period, int reports) {
  const Bytes p = payload(shortReport);
  for (int n = 1; n <= reports; ++n) {
    // Empty ticks fill the gap: for a period of 500 there are 24 of them, and the report on the
    // 25th completes 500 ms.
    for (int t = 20; t < period; t += 20) d.updateBuffer(nullptr, 0, 20);
    d.updateBuffer(p.data(), uint8_t(p.size()), 20);
    // The message is shared by all decoders, so it must be cleared before each measurement or the
    // first report would already count.
    if (Form::statusMessage.length != 0) return n;
  }
  return 0;
}

TEST_F(IqsStatus, ShortReportsRaiseTheDisconnectScoreByTheirSpacing) {
  const Bytes shortReport = report("short 0A0B0C0D 3 7");
  struct Case {
    int period;
    int expected;
  } const cases[] = {{500, 6}, {1000, 11}, {200, 15}, {1500, 0}, {2000, 0}};
  // In time, 500 ms spacing takes 6 reports or 3 s, 1000 ms takes 11 s, and 200 ms takes 15
  // reports or again 3 s. At 1500 ms and more, 40 reports are not enough.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    Form::resetStatus();
    IQSTelemetry d;
    EXPECT_EQ(disconnectAfter(d, shortReport, c.period, 40), c.expected);
  }
  Form::resetStatus();
  IQSTelemetry d;
  const Bytes p = payload(shortReport);
  d.updateBuffer(p.data(), uint8_t(p.size()), 20);
  EXPECT_EQ(d.disconnectScore, 40) << "the first report on the first tick: gap 20";
  IQSTelemetry e;
  // 24 empty ticks put the first report at 500 ms, the spacing used by the first case above.
  for (int t = 20; t < 500; t += 20) e.updateBuffer(nullptr, 0, 20);
  e.updateBuffer(p.data(), uint8_t(p.size()), 20);
  EXPECT_EQ(e.disconnectScore, 1480);
  // Goes on with the same decoder and its score, so the report above counts as the first of six.
  EXPECT_EQ(disconnectAfter(e, shortReport, 500, 5), 5) << "five more reports reach the sixth";
  EXPECT_EQ(status(), "Device disconnected\nGear - Pin 3");
  EXPECT_EQ(e.holdTime, 4000);
}

TEST_F(IqsStatus, AHeldMessageKeepsBothStatusesAndDisconnectionsBack) {
  describe(fixture());
  IQSTelemetry d;
  // Shows a status message and so starts the 4000 ms hold that the rest of the test stays within.
  feed(d, report("full 0A0B0C0D 3 7 80 2:100 1:42"));
  ASSERT_EQ(status(), "Overload, 42%\nGear - Pin 3");
  // With the text cleared, anything shown later would be a new message.
  Form::resetStatus();
  const Bytes p = payload(report("short 0A0B0C0D 3"));
  // Short reports come at 0, 500 and so on up to 3500 ms: eight in all, where six are enough when
  // nothing is held.
  for (int t = 0; t < 3900; t += 20) {
    if (t % 500 == 0) d.updateBuffer(p.data(), uint8_t(p.size()), 20);
    else d.updateBuffer(nullptr, 0, 20);
  }
  EXPECT_EQ(status(), "") << "nothing while held";
  EXPECT_GT(d.disconnectScore, 6000) << "the score still grows";
}

// ---- The model runtime's feed ----

class IqsFeed : public IqsDecoder {};

TEST_F(IqsFeed, TheSampleReportComesTwiceASecondOnlyWhenNoRealReportWaits) {
  describe(fixture());
  Model* m = config.getModel();
  // The runtime feeds the global decoder, not one made by the test, so its state is set here.
  iqstelemetrydb.setDiscoveryState(IQS_LIST_DEVICES);
  // A real report waits at the tick when the sample would come: the real one is decoded.
  const Bytes real = report("full 0A0B0C0D 3 7 00 2:1");
  // The packet waits in the device settings until the runtime's next tick collects it.
  ASSERT_TRUE(deviceSettings.receivePacket(real.data(), uint8_t(real.size())));
  m->checkIQSTelemetry(20);
  ASSERT_EQ(iqstelemetrydb.valueCount(), 1);
  EXPECT_EQ(iqstelemetrydb.value(0)->deviceId, 0x0A0B0C0Du);
  for (int tick = 1; tick < 25; ++tick) m->checkIQSTelemetry(20);
  EXPECT_EQ(iqstelemetrydb.valueCount(), 1) << "no sample between";
  m->checkIQSTelemetry(20);  // tick 25: the sample of pin 1
  // Entries are sorted by device id, so 0x0A0B0C0D stays in front of 0x44332211.
  ASSERT_EQ(iqstelemetrydb.valueCount(), 2);
  EXPECT_EQ(iqstelemetrydb.value(1)->deviceId, 0x44332211u);
  EXPECT_EQ(iqstelemetrydb.value(1)->param, 1);
  // The pin 2 sample due at the first tick was skipped for the real report, not put off: pin 1
  // came at tick 25, and pin 2 only has its turn now.
  for (int tick = 26; tick <= 50; ++tick) m->checkIQSTelemetry(20);  // tick 50: pin 2
  ASSERT_EQ(iqstelemetrydb.valueCount(), 3);
  EXPECT_EQ(iqstelemetrydb.value(2)->param, 2);
  EXPECT_STREQ(iqstelemetrydb.value(2)->label, "Sample servo");
}

TEST_F(IqsFeed, TheSampleDecodesByItsDescriptionAndAMissingOneShowsMessage332) {
  Model* m = config.getModel();
  iqstelemetrydb.discoverDevice(0x44332211, 2);
  // This call runs the telemetry feed too. The first sample is of pin 2, the chosen one, so the
  // missing file is noticed at once.
  m->checkSaveTelemetry(20);
  EXPECT_EQ(status(), "Unable to open configuration");
  // The message stays for 3000 ms. The cast keeps the sum in 32 bits, like the timeout it is
  // compared with.
  EXPECT_EQ(Form::messageTimeout, uint32_t(txGetTicks() + 3000));
  describe(fixture());
  Form::resetStatus();
  // Pin 1 reports at tick 25 and is ignored, as pin 2 is chosen; tick 50 brings the report that is
  // decoded.
  for (int tick = 1; tick <= 50; ++tick) m->checkSaveTelemetry(20);
  EXPECT_EQ(status(), "");
  // Raw numbers without their decimals: 408 is the voltage that the selection form shows as 4.08.
  const int32_t expected[] = {408, 2, 50, 120, 100, 80, 50, 10, 0};
  ASSERT_EQ(iqstelemetrydb.valueCount(), 10);
  // Entry 0 is the name, so value i is found at i + 1.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(iqstelemetrydb.value(i + 1)->getValue(), expected[i]) << i;
}

}  // namespace
