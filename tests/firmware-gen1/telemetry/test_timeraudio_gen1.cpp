// The timer sound files that loading the settings reads: a fresh card gets the built-in beeps
// written sorted, python3 and corvina-sim's reader read them, and the failure rules.
#include <stdio.h>

#include <string>
#include <vector>

#include "gen1_telemetry_fixture.h"
#include "telemetry/timeraudiolists.h"

namespace {

class Gen1TimerAudio : public Gen1TelemetryTest {
protected:
  void SetUp() override {
    Gen1TelemetryTest::SetUp();
    installTimerAudioLists();
    testhost::writeFile("Config.jsn", "{\"language\":\"en\"}");
  }
  void TearDown() override {
    Config::hooks.loadTimerAudio = nullptr;
    Gen1TelemetryTest::TearDown();
  }
  static std::vector<std::string> run(const std::string& command) {
    std::vector<std::string> lines;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return lines;
    char line[256];
    while (fgets(line, sizeof line, p)) lines.push_back(line);
    EXPECT_EQ(pclose(p), 0) << command;
    return lines;
  }
};

}  // namespace

TEST_F(Gen1TimerAudio, FreshCardGetsTheFourFilesSortedAndPython3ReadsThem) {
  ASSERT_EQ(config.load(), 0);
  // python3: 16 beeps of type 1, keys in the writer's order, ascending time from -60 to 0.
  const char* script = R"(
import json, sys
for name in sys.argv[1:]:
    items = json.load(open(name), object_pairs_hook=lambda p: p)
    assert 0 < len(items) <= 80, (name, len(items))
    assert len(items) == 16, (name, len(items))
    want = [(-60,4000,200,1),(-50,4000,200,1),(-40,4000,200,1),(-30,4000,200,3),(-20,4000,200,2)] + \
           [(-t,4000,200,1) for t in range(10,5,-1)] + [(-t,5500,200,1) for t in range(5,0,-1)] + \
           [(0,5500,1000,1)]
    for got, (t, f, l, c) in zip(items, want):
        assert [k for k, _ in got] == ["Time", "Type", "Freq", "Cnt", "Length"], got
        d = dict(got)
        assert (d["Time"], d["Type"], d["Freq"], d["Length"], d["Cnt"]) == (t, 1, f, l, c), (name, got)
)";
  testhost::writeFile("check.py", script);
  EXPECT_EQ(system((std::string(KORVAN_TEST_PYTHON) + " check.py TimerB1.jsn TimerB2.jsn TimerV.jsn TimerV2.jsn").c_str()), 0);
  // The settings' lists hold them, sorted.
  for (int i = 0; i < Config::kAudioLists; ++i) {
    const Vector<AudioItem>* list = timerAudioList(i);
    ASSERT_EQ(list->count, 16) << i;
    EXPECT_EQ((*list)[0].time, -60) << i;
    EXPECT_EQ((*list)[15].time, 0) << i;
    EXPECT_TRUE(list->flags & VF_SORTED) << i;
  }
  config.setSoundProfile(2);
  EXPECT_EQ(config.getAudioTimerList(REPORT_BEEP1), timerAudioList(0));
  EXPECT_EQ(config.getAudioTimerList(REPORT_VOICE_UP), timerAudioList(3));
}

TEST_F(Gen1TimerAudio, CorvinaSimReadsTheFileMarletSimWrote) {
  testhost::writeFile("TimerV.jsn",
                      "[{\"Time\":5,\"Type\":2,\"File\":\"five.wav\"},{\"Time\":-3,\"Type\":1,\"Freq\":10000,"
                      "\"Cnt\":0,\"Length\":300},{\"Time\":1,\"Type\":0}]");
  ASSERT_EQ(config.load(), 0);
  // Fresh TimerB1 written by this generation, the user's TimerV read as it is.
  const std::string cmd = std::string("'") + KORVAN_FW2_READ_TIMER_AUDIO + "' ";
  const auto beeps = run(cmd + "./TimerB1.jsn");
  ASSERT_EQ(beeps.size(), 16u);
  EXPECT_EQ(beeps.front(), "-60 1 4000 1 200\n");
  EXPECT_EQ(beeps[3], "-30 1 4000 3 200\n");
  EXPECT_EQ(beeps.back(), "0 1 5500 1 1000\n");
  const Vector<AudioItem>& v = *timerAudioList(2);
  ASSERT_EQ(v.count, 2);
  EXPECT_EQ(v[0].time, -3);
  EXPECT_EQ(v[0].tone.frequency, 8000);
  EXPECT_EQ(v[0].tone.count, 1);
  EXPECT_STREQ(v[1].file, "five.wav");
  // What this generation writes of that list, corvina-sim reads back the same.
  ASSERT_EQ(saveTimeAudio("./TimerV.jsn", v), 0);
  EXPECT_EQ(run(cmd + "./TimerV.jsn"), (std::vector<std::string>{"-3 1 8000 1 300\n", "5 2 five.wav\n"}));
}

TEST_F(Gen1TimerAudio, EightyOneSoundsKeepEightyAndTheFile) {
  std::string file = "[";
  for (int i = 0; i < 81; ++i) file += (i ? "," : "") + std::string("{\"Type\":1,\"Time\":") + std::to_string(100 - i) + "}";
  file += "]";
  testhost::writeFile("TimerB2.jsn", file);
  ASSERT_EQ(config.load(), 0);
  const Vector<AudioItem>& list = *timerAudioList(1);
  ASSERT_EQ(list.count, 80);
  EXPECT_EQ(list[0].time, 21);  // the 81st (time 20) is not read
  EXPECT_EQ(list[79].time, 100);
  EXPECT_EQ(testhost::readFile("TimerB2.jsn"), file);
}

TEST_F(Gen1TimerAudio, FailedWriteGives18AndTheListKeepsTheDefaults) {
  // A folder where the file should be: nothing can be written over it.
  ASSERT_EQ(createDir("./TimerV2.jsn"), 0);
  ASSERT_EQ(config.load(), 0);
  const Vector<AudioItem>& list = *timerAudioList(3);
  EXPECT_EQ(list.count, 16);
  EXPECT_EQ(list[0].time, -60);
  EXPECT_EQ(saveTimeAudio("./TimerV2.jsn", list), 18);
  EXPECT_EQ(saveTimeAudio("./NoFolder/TimerV2.jsn", list), 18);
  // The other three files were still written.
  EXPECT_FALSE(testhost::readFile("TimerB1.jsn").empty());
}
