// marlet-sim's data analyzer and graph on logs the firmware's writers made: corvina-sim's
// writer (a program of its own) wrote values that the analyzer offers and the graph shows in
// the chosen units; marlet-sim's own writer wrote a header whose values the analyzer offers
// under their devices.
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gen1_frames.h"
#include "gen1_telemetry_fixture.h"
#include "telemetry/formdataanalyzer.h"
#include "telemetry/formdatagraph.h"
#include "samplelog.h"
#include "screen.h"
#include "ui/display.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/selectbox.h"

namespace {

class Gen1AnalyzerLogs : public Gen1TelemetryTest {
protected:
  void SetUp() override {
    Gen1TelemetryTest::SetUp();
    // The analyzer asks the user lock before it deletes a log.
    installSystemHooks();
    testhost::ensureSdramPool();
    display = new Display();
    FormManager::instance(display);
  }
  void TearDown() override {
    FormManager::destroy();
    delete display;
    Gen1TelemetryTest::TearDown();
  }
  static std::vector<std::string> entries(FormDataAnalyzer& f) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < f.optionTexts.count; ++i) out.push_back(f.optionTexts.data[i]->data);
    return out;
  }
  static int entryOf(FormDataAnalyzer& f, const std::string& text) {
    for (unsigned i = 0; i < f.optionTexts.count; ++i)
      if (text == f.optionTexts.data[i]->data) return int(i);
    return -1;
  }
  Display* display = nullptr;
};

TEST_F(Gen1AnalyzerLogs, ALogCorvinaWroteIsOfferedAndGraphedInTheChosenUnits) {
  const std::string run = std::string("ASAN_OPTIONS=detect_leaks=0 '") + KORVAN_FW2_WRITE_LOG + "' '" + card() + "'";
  ASSERT_EQ(std::system(run.c_str()), 0);
  FormDataAnalyzer f;
  f.state.units[AnalyzerState::DISTANCE] = 2;  // feet
  f.state.path.assign((std::string("./") + samplelog::kLogPath).c_str());
  f.openLog();
  ASSERT_GT(f.optionTexts.count, 1u);
  // The vario's altitude in feet; its climb stays in m/s (speed unit 0); the GPS distance "km"
  // is a distance too.
  const int alt = entryOf(f, std::string(samplelog::kVarioName) + ": Alt  [ft.]");
  EXPECT_GT(alt, 0) << ::testing::PrintToString(entries(f));
  EXPECT_GT(entryOf(f, std::string(samplelog::kVarioName) + ": Climb  [m/s]"), 0)
      << ::testing::PrintToString(entries(f));
  ASSERT_GT(alt, 0);
  f.boxes[1]->setIndex(alt);
  FormDataAnalyzer::selectedIndexChanged(&f, f.boxes[1]);
  ASSERT_NE(f.chosen(1), nullptr);

  FormDataGraph g(&f.state.path, &f.parser, f.chosen(0), f.chosen(1), f.chosen(2));
  EXPECT_EQ(g.selected, 1);
  std::vector<std::pair<uint32_t, double>> want;
  int first = -1;
  for (const samplelog::Sample& s : samplelog::kSamples)
    if (s.id == samplelog::kVario && s.param == 2) {
      if (first < 0) first = s.tick;
      want.push_back({uint32_t((s.tick - first) * 20), s.value / std::pow(10.0, s.decimals) * 3.28084});
    }
  // The half second of values is thinned in a minute's window; zoomed in to 15 s every one shows.
  g.buttonClicked(BTN_F4, 1);
  g.buttonClicked(BTN_F4, 1);
  EXPECT_EQ(g.length, 15);
  EXPECT_EQ(g.start, 0);
  ASSERT_EQ(g.counts[1], int(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(g.points[1][i].time, want[i].first) << i;
    EXPECT_NEAR(g.points[1][i].value, want[i].second, 1e-2) << i;
  }
}

TEST_F(Gen1AnalyzerLogs, TheHeaderMarletWroteIsOfferedUnderItsDevices) {
  const std::string path = recordGliderLog({gen1frames::textDevicePlain, gen1frames::textAltPlain, gen1frames::textLongLabel});

  FormDataAnalyzer f;
  f.state.path.assign(path.c_str());
  f.openLog();
  // Labels keep 14 characters; the transmitter's own row names a device and offers nothing.
  const std::vector<std::string> want = {"...\xC2\xBB", "Vario: Altitude  [m]", "Vario: ABCDEFGHIJKLMN  [km]"};
  EXPECT_EQ(entries(f), want);
  EXPECT_EQ(f.state.current, 0);
  EXPECT_STREQ(f.state.items[0].name.data, "Glider");
}

}  // namespace
