// The log reader on hand-made logs: header rows, numbers, decimation, markers, the search by
// file offset, the end of the file and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen_traits.h"
#include "telemetry/logreader.h"
#include "runtime/config.h"
#include "testhost.h"

namespace {

// A fresh card and settings; both generations run these cases.
class LogReader : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    config.reset();
  }
  void TearDown() override {
    config.reset();
    CardTest::TearDown();
  }
  // What one read gives back: the result code, the points, the alarm markers and the parser's
  // estimate of how much it could skip.
  struct Series {
    int rc = 0;
    std::vector<Coord> points;
    std::vector<AlarmCoord> markers;
    uint32_t skip = 0;
  };

  // Builds the sensor from identifier and parameter alone, which is enough to find its rows in a
  // log without header rows.
  Series read(const char* path, uint32_t id, uint8_t param, uint32_t from, uint32_t to, int n = 128,
              int markerRoom = 20) {
    Telemetry sensor(id, param);
    return read(path, &sensor, from, to, n, markerRoom);
  }
  Series read(const char* path, Telemetry* sensor, uint32_t from, uint32_t to, int n = 128, int markerRoom = 20) {
    Series s;
    // As the analyzer calls it: the header first, which opens the log for the series.
    Vector<Telemetry> header(100);
    parser.getSensors(path, &header);
    std::vector<Coord> points(static_cast<size_t>(n));
    Vector<AlarmCoord> markers(static_cast<uint16_t>(markerRoom));
    Buffer128 buffer{};
    // count goes in as the room for points and comes back as the number written, so only that part
    // of the array is copied out.
    int count = n;
    s.rc = parser.getCoordinates(path, points.data(), &count, from, to, sensor, &buffer, &markers);
    s.points.assign(points.begin(), points.begin() + count);
    for (unsigned i = 0; i < markers.count; ++i) s.markers.push_back(markers[i]);
    // Copied at once, because the test's parser serves the next read as well.
    s.skip = parser.skipEstimate;
    return s;
  }

  // Makes one data row. The time is padded to nine digits, and groups holds parameter, type,
  // decimals and value, separated by semicolons and repeated for further parameters.
  static std::string row(uint32_t time, const char* id, const std::string& groups) {
    char t[16];
    snprintf(t, sizeof t, "%09u", time);
    return std::string(t) + ";" + id + ";" + groups + "\n";
  }

  TelemetryParser parser;
};

// The first five digits are the lower 16 bits of the identifier and the last five the upper 16.
constexpr const char* kDev = "0000200003";  // identifier 3 * 65536 + 2
constexpr uint32_t kDevId = 196610;

// The header is made of the rows with time 0 up to the first row with another time; a row with
// time 0 after that point adds no sensor. Titles with text replace each other, an empty one is
// ignored, and so is one that comes after the header rows.
TEST_F(LogReader, HeaderRows) {
  testhost::writeFile("h.log",
                      "# First\n"
                      "#   Second name\n"
                      "# \n"
                      "000000000;0000200003;0;Vario\n"
                      "000000000;000200003;1;Nine characters;V\n"
                      "000000000;0000200003;2;" + std::string(50, 'L') + ";UNIT56\n"
                      "000000000;0000200003;2;Duplicate;x\n"
                      "000000000;0000200003;3;No unit\n"
                      "000000000;0000200003;4\n"
                      "000000000;0000200003;5;Semi;colon;m\n"
                      "\n"
                      "# Late title\n"
                      "000000100;0000200003;1;1;0;5\n"
                      "000000000;0000200003;9;After data;V\n");
  Vector<Telemetry> list(40);
  ASSERT_EQ(parser.getSensors("h.log", &list), 0);
  EXPECT_STREQ(parser.modelName.data, "Second name");
  // Counts the rows with time 0 before the data, including the repeated parameter 2 and the row
  // without a label. Those two give no sensor, so 7 rows leave 5 entries.
  EXPECT_EQ(parser.headerRows, 7u);
  const struct {
    uint32_t id;
    uint8_t param;
    const char* label;
    const char* unit;
  } want[] = {
      {kDevId, 0, "Vario", ""},
      {kDevId, 2, "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL", "UNIT"},  // the label's bytes and 4 kept
      {kDevId, 3, "No unit", ""},
      {kDevId, 5, "Semi;colon", "m"},  // the unit is the last field
      {200003, 1, "Nine characters", "V"},
  };
  // The list is ordered by identifier and then parameter. The row with nine identifier digits
  // comes last because they are read as one plain number, 200003, and not as two halves.
  ASSERT_EQ(list.count, 5u);
  // With 14 label bytes "Nine characters", which has 15, is expected as "Nine character".
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i].id, want[i].id) << i;
    EXPECT_EQ(list[i].param, want[i].param) << i;
    // Each generation keeps labels of its own length (44 or 14 bytes).
    EXPECT_EQ(std::string(list[i].label), std::string(want[i].label).substr(0, gen::kSensorLabelBytes)) << i;
    EXPECT_STREQ(list[i].unit, want[i].unit) << i;
  }
  EXPECT_TRUE(list.flags & VF_SORTED);
}

// 120 rows meet room for 100. The surplus is dropped without an error, and the entry with
// parameter 100 shows that the first rows were kept and not the last.
TEST_F(LogReader, AFullListKeepsTheFirstRows) {
  std::string log = "# Big\n";
  for (int i = 1; i <= 120; ++i) log += "000000000;0000200003;" + std::to_string(i) + ";S" + std::to_string(i) + ";V\n";
  testhost::writeFile("big.log", log);
  Vector<Telemetry> list(100);
  ASSERT_EQ(parser.getSensors("big.log", &list), 0);
  ASSERT_EQ(list.count, 100u);
  EXPECT_EQ(list[99].param, 100);
}

// A value is read as unsigned digits, cut to 32 bits and then taken as signed: 4294967295 gives
// -1, and 4294967296 wraps to 0. Reading stops at the first character that is no digit, so "-5"
// gives 0 and "12ab" gives 12. Decimals shift the result: 4294967286 is -10, and with one decimal
// -1.0.
TEST_F(LogReader, NumbersAreDigitRunsInUnsigned32Bits) {
  const struct {
    const char* type;
    const char* decimals;
    const char* value;
    float want;
  } cases[] = {
      {"1", "0", "4294967295", -1.0f}, {"1", "0", "-5", 0.0f},     {"1", "2", "1234", 12.34f},
      {"1", "0", "12ab", 12.0f},       {"1", "0", "", 0.0f},       {"1", "0", "4294967296", 0.0f},
      {"1", "0", "70000", 70000.0f},   {"1", "1", "4294967286", -1.0f},
  };
  for (const auto& c : cases) {
    // The second row carries parameter 2 alone, so it must add no point to the series of parameter
    // 1.
    testhost::writeFile("n.log", "# N\n000000000;0000200003;1;V;V\n" +
                                     row(100, kDev, std::string("1;") + c.type + ";" + c.decimals + ";" + c.value) +
                                     row(200, kDev, "2;1;0;9"));
    const Series s = read("n.log", kDevId, 1, 0, 60000);
    ASSERT_EQ(s.points.size(), 1u) << c.value;
    EXPECT_FLOAT_EQ(s.points[0].value, c.want) << c.value;
  }
}

TEST_F(LogReader, DecimationKeepsTheExtremesOfEveryBucketInTimeOrder) {
  // 60 s window, 128 points: buckets of 937 ms.
  std::string slow = "# S\n";
  // Samples 1000 ms apart never share a bucket of 937 ms, so all 60 come through unchanged.
  for (int i = 0; i < 60; ++i) slow += row(1000 + uint32_t(i) * 1000, kDev, "1;1;0;" + std::to_string(i * 3));
  testhost::writeFile("slow.log", slow);
  const Series s = read("slow.log", kDevId, 1, 0, 60000);
  ASSERT_EQ(s.points.size(), 60u);
  for (int i = 0; i < 60; ++i) {
    // Times count from the sensor's first row, here 1000 ms, and not from the zero of the log's
    // clock.
    EXPECT_EQ(s.points[size_t(i)].time, uint32_t(i) * 1000u);
    EXPECT_FLOAT_EQ(s.points[size_t(i)].value, float(i * 3));
  }

  // 20 samples a second (below the read-ahead skip): values jumping in every bucket.
  std::vector<std::pair<uint32_t, int>> samples;
  std::string dense = "# D\n";
  // 1400 samples 50 ms apart cover 70 s, more than the window, so the end of the window is tested
  // too. A bucket holds 18 or 19 of them.
  for (int i = 0; i < 20 * 70; ++i) {
    const uint32_t t = 500 + uint32_t(i) * 50;
    // Multiplying by a prime scatters the values over -500 to 499, so the extremes fall at
    // changing places within the buckets and both time orders occur.
    const int v = (i * 7919) % 1000 - 500;
    // Negative values are written as their unsigned 32-bit form, -500 as 4294966796.
    dense += row(t, kDev, "1;1;0;" + std::to_string(uint32_t(v)));
    samples.push_back({t - 500, v});
  }
  testhost::writeFile("dense.log", dense);
  const Series d = read("dense.log", kDevId, 1, 0, 60000);
  // The expected list below is worked out from all samples, so it holds only if the reader skipped
  // none.
  EXPECT_EQ(d.skip, 0u);
  ASSERT_FALSE(d.points.empty());
  ASSERT_LE(d.points.size(), 128u);
  // Every bucket gives its smallest and largest sample (the earlier of equals) in time order.
  std::vector<std::pair<uint32_t, int>> expected;
  // Two points per bucket: 60000 * 2 / 128 = 937.5, cut to 937.
  const uint32_t w = 60000 * 2 / 128;
  for (uint32_t start = 0; start <= 60000 && expected.size() < 128; start += w) {
    int lo = 0, hi = 0;
    uint32_t tlo = 0, thi = 0;
    bool any = false;
    for (const auto& p : samples) {
      // Buckets are half open: a sample exactly at start + w belongs to the next one.
      if (p.first < start || p.first >= start + w) continue;
      // The strict comparisons leave the earlier sample in place when two have the same value.
      if (!any || p.second < lo) { lo = p.second; tlo = p.first; }
      if (!any || p.second > hi) { hi = p.second; thi = p.first; }
      any = true;
    }
    if (!any) continue;
    // When smallest and largest are the same sample, the bucket gives one point instead of two.
    if (tlo < thi) { expected.push_back({tlo, lo}); expected.push_back({thi, hi}); }
    else if (tlo > thi) { expected.push_back({thi, hi}); expected.push_back({tlo, lo}); }
    else expected.push_back({tlo, lo});
  }
  // The cut to 937 makes room for a 65th bucket, which starts at 64 * 937 = 59968. The list may
  // thus reach 130 entries, while the reader has room for 128.
  if (expected.size() > 128) expected.resize(128);
  ASSERT_EQ(d.points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(d.points[i].time, expected[i].first) << i;
    EXPECT_FLOAT_EQ(d.points[i].value, float(expected[i].second)) << i;
  }
}

TEST_F(LogReader, DenseLogsAreReadWithASkip) {
  std::string dense = "# D\n";
  // 20000 rows 10 ms apart, 200 s in all. A row's value follows from its time, value = time / 10
  // modulo 1000, which lets the check at the end find a point put together from two different
  // rows.
  for (int i = 0; i < 100 * 200; ++i)
    dense += row(500 + uint32_t(i) * 10, kDev, "1;1;0;" + std::to_string(i % 1000));
  testhost::writeFile("dense.log", dense);
  const Series d = read("dense.log", kDevId, 1, 60000, 120000);
  EXPECT_GT(d.skip, 511u);
  // Skipping thins out the samples, but the series must still cover the window with a fair number
  // of points.
  ASSERT_GT(d.points.size(), 60u);
  ASSERT_LE(d.points.size(), 128u);
  // Jumping ahead in the file must not put points out of order or bring in rows from before the
  // window.
  for (size_t i = 1; i < d.points.size(); ++i) EXPECT_GE(d.points[i].time, d.points[i - 1].time) << i;
  EXPECT_GE(d.points.front().time, 60000u);
  // Each point is the value of its own row.
  for (const Coord& c : d.points) EXPECT_FLOAT_EQ(c.value, float((c.time / 10) % 1000)) << c.time;
}

TEST_F(LogReader, WindowsBeyondAndBetweenSamples) {
  std::string log = "# W\n";
  // Relative to the first row the samples lie at 0, 1000 and so on up to 19000 ms, so the window
  // from 30000 holds nothing.
  for (int i = 0; i < 20; ++i) log += row(1000 + uint32_t(i) * 1000, kDev, "1;1;0;" + std::to_string(i));
  testhost::writeFile("w.log", log);
  EXPECT_TRUE(read("w.log", kDevId, 1, 30000, 90000).points.empty());
  // No sample between 4.2 s and 4.9 s: the window starts at the next one.
  const Series s = read("w.log", kDevId, 1, 4200, 4900);
  ASSERT_FALSE(s.points.empty());
  // The sample at 5000 lies past the window's end of 4900 and is still given: the reader adds the
  // first sample beyond the end.
  EXPECT_EQ(s.points[0].time, 5000u);
  EXPECT_FLOAT_EQ(s.points[0].value, 5.0f);
}

// The row with type 9 stops the series without an error, so the row at 400 is not read although
// its type is a number again.
TEST_F(LogReader, DateAndGpsValuesEndTheSeries) {
  testhost::writeFile("g.log", "# G\n" + row(100, kDev, "1;1;0;1") + row(200, kDev, "1;1;0;2") +
                                   row(300, kDev, "1;9;0;3") + row(400, kDev, "1;1;0;4"));
  const Series s = read("g.log", kDevId, 1, 0, 60000);
  EXPECT_EQ(s.rc, 0);
  ASSERT_EQ(s.points.size(), 2u);
  EXPECT_FLOAT_EQ(s.points[1].value, 2.0f);
}

TEST_F(LogReader, TransmitterAlarmRowsBecomeMarkers) {
  std::string log = "# A\n";
  for (int i = 0; i < 60; ++i) {
    log += row(1000 + uint32_t(i) * 1000, kDev, "1;1;0;" + std::to_string(i));
    // id 0 and the transmitter's identity; a second alarm 1 s later is closer than 60 s / 30.
    if (i % 2 == 0) log += row(1000 + uint32_t(i) * 1000 + 500, i % 4 ? "0000000000" : "1234557890",
                               "15;16;0;Alarm " + std::to_string(i) + ";3;1");
  }
  // This alarm comes 61 s after the sensor's first row, outside the 60 s window.
  log += row(1000 + 61 * 1000, "0000000000", "15;16;0;Late;3;1");
  testhost::writeFile("a.log", log);
  const Series s = read("a.log", kDevId, 1, 0, 60000, 128, 20);
  ASSERT_EQ(s.markers.size(), 20u);  // the 21st is dropped
  EXPECT_STREQ(s.markers[0].text, "Alarm 0");
  // Marker times have the same origin as the points: row 1500 less the first sample at 1000 gives
  // 500.
  EXPECT_EQ(s.markers[0].time, 500u);
  EXPECT_STREQ(s.markers[1].text, "Alarm 2");
  EXPECT_EQ(s.markers[1].time, 2500u);
  EXPECT_EQ(s.points.size(), 60u);  // alarm rows are no values
}

TEST_F(LogReader, TheLastRowsOfAFileOfAnyLengthAreRead) {
  // The title grows by 7 letters per pass, from 0 to 126, so the rows and the end of the file fall
  // at a different offset each time. A last row lost at some offset would show as 11 points.
  for (int extra = 0; extra < 130; extra += 7) {
    std::string log = "# L" + std::string(size_t(extra), 'x') + "\n";
    for (int i = 0; i < 12; ++i) log += row(1000 + uint32_t(i) * 1000, kDev, "1;1;0;" + std::to_string(i));
    testhost::writeFile("l.log", log);
    const Series s = read("l.log", kDevId, 1, 0, 60000);
    ASSERT_EQ(s.points.size(), 12u) << "file length " << log.size();
    EXPECT_FLOAT_EQ(s.points.back().value, 11.0f);
  }
}

TEST_F(LogReader, TheSearchReachesALateWindowOfALongLog) {
  // About 400 KB: one row every 100 ms for 3 hours... of a single device.
  std::string log = "# Long\n000000000;0000200003;1;V;V\n";
  // Relative times run from 0 to 1199900 ms, and the value is the time divided by 100, so a point
  // tells which row it came from.
  for (uint32_t i = 0; i < 12000; ++i) log += row(5000 + i * 100, kDev, "1;1;0;" + std::to_string(i));
  testhost::writeFile("long.log", log);
  // The starts lie at the beginning, in the middle and near the end; 1000050 falls between two
  // rows, and its first point is the row at 1000100.
  for (uint32_t from : {0u, 1000u, 300000u, 1000050u, 1190000u}) {
    const Series s = read("long.log", kDevId, 1, from, from + 5000, 128);
    ASSERT_FALSE(s.points.empty()) << from;
    const uint32_t first = (from + 99) / 100 * 100;
    EXPECT_EQ(s.points[0].time, first) << from;
    EXPECT_FLOAT_EQ(s.points[0].value, float(first / 100)) << from;
    // The window and the first sample beyond its end.
    EXPECT_EQ(s.points.size(), std::min<size_t>(52, (1199900 - first) / 100 + 1)) << from;
  }
}

TEST_F(LogReader, BadInput) {
  // Not a log: no sensors and no points, no crash.
  testhost::writeFile("photo.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(300, '\x7F'));
  Vector<Telemetry> list(40);
  EXPECT_EQ(parser.getSensors("photo.jpg", &list), 0);
  EXPECT_EQ(list.count, 0u);
  EXPECT_TRUE(read("photo.jpg", kDevId, 1, 0, 60000).points.empty());
  // A missing file: the file API's code.
  TelemetryParser other;
  EXPECT_EQ(other.getSensors("./Log/none.log", &list), 5);
  Telemetry sensor(kDevId, 1);
  Coord points[4];
  int count = 4;
  Buffer128 buffer{};
  EXPECT_EQ(other.getCoordinates("./Log/none.log", points, &count, 0, 1000, &sensor, &buffer, nullptr), 5);
  // On failure the count is set to 0, so a caller that ignores the code draws nothing from the
  // unfilled array.
  EXPECT_EQ(count, 0);
  // The sensor is null and count is still 0 from the call before. The answer is 7 and not the
  // file's 5, so the arguments are judged before the missing file.
  EXPECT_EQ(other.getCoordinates("./Log/none.log", points, &count, 0, 1000, nullptr, &buffer, nullptr), 7);
  // A truncated row is skipped; a row without a device ends the series with 6 and keeps the
  // points read so far.
  testhost::writeFile("t.log", "# T\n" + row(100, kDev, "1;1;0;1") + "000000200;0000200003;1;1\n" +
                                   row(300, kDev, "1;1;0;3") + "000000400\n" + row(500, kDev, "1;1;0;5"));
  // The rows at 100 and 300 give the two points. The one at 200 lacks decimals and value and is
  // passed over, while the one at 400 ends the reading, so the good row at 500 is not reached.
  const Series t = read("t.log", kDevId, 1, 0, 60000);
  EXPECT_EQ(t.rc, 6);
  ASSERT_EQ(t.points.size(), 2u);
  EXPECT_FLOAT_EQ(t.points[1].value, 3.0f);
}

}  // namespace
