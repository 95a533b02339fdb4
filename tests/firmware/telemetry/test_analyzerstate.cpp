// The data analyzer's remembered state in "./Analyzer.jsn": defaults, clamps, the models most
// recently used and the file as python3 reads it back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "telemetry/analyzerstate.h"
#include "runtime/config.h"
#include "testhost.h"

namespace {

// A fresh card and settings; both generations run these cases.
class Analyzer : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    config.reset();
  }
  void TearDown() override {
    config.reset();
    CardTest::TearDown();
  }
  static bool python(const std::string& script) {
    std::ofstream("check.py") << script;
    return std::system("python3 check.py Analyzer.jsn") == 0;
  }
};

TEST_F(Analyzer, DefaultsFollowTheSystemUnits) {
  const struct {
    int32_t feet, fahrenheit;
    uint8_t distance, temperature;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 2, 0}, {0, 1, 0, 1}, {1, 1, 2, 1}};
  for (const auto& c : cases) {
    config.distanceUnit = c.feet;
    config.temperatureUnit = c.fahrenheit;
    AnalyzerState a;
    a.load();  // no file: defaults stay
    EXPECT_EQ(a.units[AnalyzerState::DISTANCE], c.distance);
    EXPECT_EQ(a.units[AnalyzerState::SPEED], c.distance);
    EXPECT_EQ(a.units[AnalyzerState::TEMPERATURE], c.temperature);
    EXPECT_EQ(a.units[AnalyzerState::PRESSURE], 0);
    EXPECT_EQ(a.path.length, 0);
    EXPECT_EQ(a.current, -1);
  }
}

TEST_F(Analyzer, ReadingClampsAndStopsAtABadDataElement) {
  testhost::writeFile("Analyzer.jsn", R"({"Path":"./Log/20260301/10-00-00.log","Dist":9,"Speed":-3,
    "Temp":1,"Press":2,"Vol":7,"Flow":7,
    "Data":[["Glider",196610,1,5,300,0],["",1,1],["Heli",7,2,8,3,9,4],5,["Late",1,1]]})");
  AnalyzerState a;
  a.load();
  EXPECT_STREQ(a.path.data, "./Log/20260301/10-00-00.log");
  const uint8_t want[] = {4, 0, 1, 2, 4, 3};
  for (int u = 0; u < AnalyzerState::kUnits; ++u) EXPECT_EQ(a.units[u], want[u]) << u;
  EXPECT_STREQ(a.items[0].name.data, "Glider");
  EXPECT_EQ(a.items[0].id[0], 196610);
  EXPECT_EQ(a.items[0].param[0], 1);
  EXPECT_EQ(a.items[0].id[1], 5);
  EXPECT_EQ(a.items[0].param[1], 44);  // parameters are kept in 8 bits
  EXPECT_EQ(a.items[0].id[2], 0);     // a pair needs both numbers
  EXPECT_EQ(a.items[1].name.length, 0);
  EXPECT_STREQ(a.items[2].name.data, "Heli");
  EXPECT_EQ(a.items[2].id[2], 9);
  EXPECT_EQ(a.items[2].param[2], 4);
  EXPECT_EQ(a.items[4].name.length, 0);  // the list ended at the element that is no array

  for (const char* broken : {"{\"Dist\":3", "[1,2]", "not json"}) {
    testhost::writeFile("Analyzer.jsn", broken);
    AnalyzerState b;
    b.load();
    EXPECT_EQ(b.units[AnalyzerState::DISTANCE], 0) << broken;
    EXPECT_EQ(b.path.length, 0) << broken;
  }
}

TEST_F(Analyzer, TheModelsMostRecentlyUsed) {
  AnalyzerState a;
  for (const char* name : {"A", "B", "C", "D", "E"}) a.useModel(name);
  auto order = [&] {
    std::string s;
    for (const auto& item : a.items) s += item.name.length ? item.name.data : "-";
    return s;
  };
  EXPECT_EQ(order(), "EDCBA");
  a.items[3].id[0] = 77;  // B
  a.useModel("b");        // found without regard to case: moves to the front with its choice
  EXPECT_EQ(order(), "BEDCA");
  EXPECT_EQ(a.items[0].id[0], 77);
  EXPECT_EQ(a.current, 0);
  a.useModel("F");  // a sixth model: the oldest drops out
  EXPECT_EQ(order(), "FBEDC");
  EXPECT_EQ(a.items[0].id[0], 0);
  a.useModel("F");
  EXPECT_EQ(order(), "FBEDC");
}

TEST_F(Analyzer, SavedFileReadBackByPython) {
  AnalyzerState a;
  a.path.assign("./Log/20260301/10-00-00.log");
  a.units[AnalyzerState::SPEED] = 3;
  a.units[AnalyzerState::FLOW] = 2;
  a.useModel("Old");
  a.useModel("Glider");
  a.items[0].id[0] = 196610;
  a.items[0].param[0] = 1;
  a.items[0].id[2] = -5;
  a.items[0].param[2] = 200;
  a.modified = 1;
  ASSERT_EQ(a.save(), 0);
  EXPECT_EQ(a.modified, 0);
  EXPECT_TRUE(python(R"(
import json, sys
d = json.load(open(sys.argv[1]), object_pairs_hook=lambda p: p)
keys = [k for k, _ in d]
assert keys == ["Path", "Dist", "Speed", "Temp", "Press", "Vol", "Flow", "Data"], keys
v = dict(d)
assert v["Path"] == "./Log/20260301/10-00-00.log"
assert (v["Dist"], v["Speed"], v["Temp"], v["Press"], v["Vol"], v["Flow"]) == (0, 3, 0, 0, 0, 2)
assert v["Data"] == [["Glider", 196610, 1, 0, 0, -5, 200], ["Old", 0, 0, 0, 0, 0, 0]], v["Data"]
)"));
  AnalyzerState b;
  b.load();
  EXPECT_STREQ(b.items[0].name.data, "Glider");
  EXPECT_EQ(b.items[0].id[2], -5);
  EXPECT_EQ(b.items[0].param[2], 200);
  EXPECT_EQ(b.units[AnalyzerState::SPEED], 3);
  // The current item is written first even when it is not the first one kept.
  b.current = 1;
  ASSERT_EQ(b.save(), 0);
  EXPECT_TRUE(python(R"(
import json, sys
d = json.load(open(sys.argv[1]))
assert [e[0] for e in d["Data"]] == ["Old", "Glider"], d["Data"]
)"));
  // A file that cannot be written: 18 and the flag stays.
  std::filesystem::remove("Analyzer.jsn");
  std::filesystem::create_directories("Analyzer.jsn/inner");
  b.modified = 1;
  EXPECT_EQ(b.save(), 18);
  EXPECT_EQ(b.modified, 1);
}

TEST_F(Analyzer, UnitChoicesOfSensors) {
  AnalyzerState a;
  a.units[AnalyzerState::DISTANCE] = 2;
  a.units[AnalyzerState::SPEED] = 3;
  a.units[AnalyzerState::TEMPERATURE] = 1;
  a.units[AnalyzerState::PRESSURE] = 4;
  a.units[AnalyzerState::VOLUME] = 1;
  a.units[AnalyzerState::FLOW] = 2;
  const struct {
    const char* unit;
    uint8_t choice;
  } cases[] = {{"m", 2}, {"m/s", 3}, {"\xB0" "C", 1}, {"kPa", 4}, {"ml", 1}, {"mlM", 2}, {"V", 0}, {"km", 0}, {"", 0}};
  for (const auto& c : cases) {
    Telemetry t(1, 1);
    t.setUnit(c.unit, 4);
    a.convertUnitLabels(t);
    EXPECT_EQ(t.unitIndex, c.choice) << c.unit;
  }
}

}  // namespace
