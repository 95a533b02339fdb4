// The first generation's log reader: its tokeniser, its shorter labels, and the header of a
// log that marlet-sim's own writer made, read back sensor by sensor.
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gen1_frames.h"
#include "samplelog.h"
#include "gen1_telemetry_fixture.h"
#include "runtime/fwstring.h"
#include "telemetry/logreader.h"

namespace {

// The line is 27 characters long and its fields start at 0, 3, 7, 12, 16 and 17, so each start
// below is either the first character of a field or a position with no field left.
TEST(Gen1LogTokens, TokensEndAtTheSeparatorAndNumbersAreLeadingDigits) {
  String line("12;-12;12.5;abc;;4294967297");
  struct Token {
    int start;
    bool there;
    int length;
    uint32_t value;
  };
  const Token cases[] = {
      {0, true, 2, 12},   {3, true, 3, 0},     // no sign: "-12" reads 0
      {7, true, 4, 12},   {12, true, 3, 0},    // no decimal point; letters read 0
      {16, true, 0, 0},   {17, true, 10, 1},   // an empty field; 2^32 + 1 wraps in 32 bits
      {27, false, -1, 0}, {40, false, -1, 0},  // at and past the end
  };
  for (const Token& c : cases) {
    // Preset to the value expected when there is no token, so a failed call must leave -1 here and
    // not a length of 0, which means an empty field.
    int length = -1;
    EXPECT_EQ(getToken(&line, c.start, &length), c.there) << c.start;
    EXPECT_EQ(length, c.length) << c.start;
    // Even where no token was found, five digits are asked for, so a start at or past the end of
    // the line must read 0.
    EXPECT_EQ(parseInt(&line, c.start, c.there ? c.length : 5), c.value) << c.start;
  }
  EXPECT_FALSE(getToken(nullptr, 0, nullptr));
  EXPECT_EQ(parseInt(nullptr, 0, 3), 0u);
  // At most `length` digits.
  EXPECT_EQ(parseInt(&line, 17, 3), 429u);
}

class Gen1LogReader : public Gen1TelemetryTest {};

TEST_F(Gen1LogReader, LabelsKeepFourteenCharactersAndTenDigitIdsAreTwoHalves) {
  testhost::writeFile("h.log",
                      "# Model\n"
                      "000000000;1234512345;0;Device name;x\n"
                      "000000000;12345;1;Twenty characters!!;km/h\n"
                      "000000000;12345;1;Repeated;V\n"
                      "000000100;12345;1;1;0;-12\n");
  TelemetryParser parser;
  Vector<Telemetry> list(10);
  ASSERT_EQ(parser.getSensors("h.log", &list), 0);
  // Three header rows give two sensors: the second row for 12345 with parameter 1 adds no entry,
  // and the label of the first one stays.
  ASSERT_EQ(list.count, 2u);
  EXPECT_EQ(list[0].id, 12345u);
  EXPECT_STREQ(list[0].label, "Twenty charact");
  EXPECT_STREQ(list[0].unit, "km/h");
  // The first five digits are the low half and the last five the high half: 12345 + 12345 * 65536
  // = 809054265. The larger id comes second although its row stands first in the log.
  EXPECT_EQ(list[1].id, 12345u + 12345u * 65536u);
  EXPECT_STREQ(list[1].label, "Device name");
  EXPECT_STREQ(list[1].unit, "") << "parameter 0 has no unit";

  // The raw value -12 reads as 0.
  std::vector<Coord> points(8);
  Vector<AlarmCoord> markers(20);
  Buffer128 buffer{};
  // Goes in as the room in points and comes back as the number of points found, here 8 and then 1.
  int count = 8;
  EXPECT_EQ(parser.getCoordinates("h.log", points.data(), &count, 0, 60000, &list.data[0], &buffer, &markers), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(points[0].value, 0.0f);
}

TEST_F(Gen1LogReader, TheHeaderOfALogMarletWroteReadsBack) {
  const std::string path = recordGliderLog({gen1frames::textDevicePlain, gen1frames::textAltPlain});

  TelemetryParser parser;
  Vector<Telemetry> list(40);
  ASSERT_EQ(parser.getSensors(path.c_str(), &list), 0);
  EXPECT_STREQ(parser.modelName.data, "Glider");
  // The transmitter's own row, the sensor's device and its value, sorted by device.
  std::vector<std::string> rows;
  // One string per sensor lets a single comparison cover ids, parameters, labels, units and their
  // order.
  for (unsigned i = 0; i < list.count; ++i)
    rows.push_back(std::to_string(list[i].id) + ";" + std::to_string(list[i].param) + ";" + list[i].label + ";" +
                   list[i].unit);
  // Written "4198500005": the low half 41985, the high half 5.
  const std::string vario = std::to_string(41985u + 5u * 65536u);
  // The transmitter's id is 12345 + 57890 * 65536 = 3793891385, which fits only in unsigned 32
  // bits. Compared as unsigned it is above the sensor's 369665, so its row comes last.
  const std::vector<std::string> want = {vario + ";0;Vario;", vario + ";1;Altitude;m",
                                         std::to_string(12345u + 57890u * 65536u) + ";0;Tx;"};
  EXPECT_EQ(rows, want);
  EXPECT_TRUE(list.flags & VF_SORTED);
}

TEST_F(Gen1LogReader, ALogCorvinaWroteReadsWithItsLabelsAndValues) {
  // A separate program writes the log into the card folder. Leak detection is off for it because a
  // reported leak would make its exit status nonzero and fail the next check.
  const std::string run = std::string("ASAN_OPTIONS=detect_leaks=0 '") + KORVAN_FW2_WRITE_LOG + "' '" + card() + "'";
  ASSERT_EQ(std::system(run.c_str()), 0);
  const std::string path = std::string("./") + samplelog::kLogPath;
  TelemetryParser parser;
  Vector<Telemetry> list(40);
  ASSERT_EQ(parser.getSensors(path.c_str(), &list), 0);
  EXPECT_STREQ(parser.modelName.data, samplelog::kModelName);
  for (const samplelog::Var& v : samplelog::kVars) {
    Telemetry* found = nullptr;
    for (unsigned i = 0; i < list.count; ++i)
      if (list[i].id == v.id && list[i].param == v.param) found = &list.data[i];
    // A variable that was not logged must be absent from the list, not present with an empty
    // label.
    if (!v.logged) {
      EXPECT_EQ(found, nullptr) << v.label;
      continue;
    }
    ASSERT_NE(found, nullptr) << v.label;
    EXPECT_EQ(std::string(found->label), std::string(v.label).substr(0, 14));
  }
  // Every sample of three values at its time from the value's first row.
  for (const samplelog::Var& v : {samplelog::kVars[0], samplelog::kVars[1], samplelog::kVars[4]}) {
    SCOPED_TRACE(v.label);
    // Id and parameter are enough to pick out the rows; the entry need not come from getSensors.
    Telemetry sensor(v.id, v.param);
    std::vector<Coord> points(4096);
    Vector<AlarmCoord> markers(20);
    Buffer128 buffer{};
    int count = 4096;
    parser.getCoordinates(path.c_str(), points.data(), &count, 0, 40960, &sensor, &buffer, &markers);
    std::vector<std::pair<uint32_t, double>> want;
    int first = -1;
    for (const samplelog::Sample& s : samplelog::kSamples)
      if (s.id == v.id && s.param == v.param) {
        // Times count from this variable's own first sample, at 20 per tick: a sample two ticks
        // later with raw value 123 and one decimal is expected at 40 as 12.3.
        if (first < 0) first = s.tick;
        want.push_back({uint32_t((s.tick - first) * 20), s.value / std::pow(10.0, s.decimals)});
      }
    // Must stop the test on a mismatch, since the loop below indexes points by the expected size.
    ASSERT_EQ(count, int(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(points[i].time, want[i].first) << i;
      // The tolerance is a thousandth of the value, and the added 1e-6 keeps it above zero when
      // the expected value is 0.
      EXPECT_NEAR(points[i].value, want[i].second, 1e-3 * std::fabs(want[i].second) + 1e-6) << i;
    }
  }
}

}  // namespace
