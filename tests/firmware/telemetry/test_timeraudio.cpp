// The timers' announcement files: the built-in list, the writer, the reader's answers to bad
// files, the emulator's playback and the sound-file pick list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "audio/soundqueue.h"
#include "audio/voice.h"
#include "telemetry/audioitem.h"
#include "telemetrytest.h"

namespace {

// Scripts and timer files are named relative to the current directory, so the Python check and the
// code under test see the same files.
class TimerAudio : public TelemetryTest {
protected:
  // Runs a python3 check on a file of the card; true when it exits with 0.
  static bool python(const std::string& script, const std::string& file) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the interpreter starts.
    std::ofstream("check.py") << script;
    return std::system(("python3 check.py " + file).c_str()) == 0;
  }
};

TEST_F(TimerAudio, DefaultListWrittenAndReadBackByPython) {
  Vector<AudioItem> list(80);
  // No file exists yet, so this call both fills the list with the built-in items and writes them
  // out. The 16 are one item at 0, ten for -1 to -10, two for -20 and -30, and three for -40 to
  // -60.
  ASSERT_EQ(loadTimeAudio("./TimerV.jsn", list), 0);
  ASSERT_EQ(list.count, 16);
  // The file holds the built-in list in its own order, keys in the writer's order.
  const char* script = R"(
import json, sys
items = json.load(open(sys.argv[1]), object_pairs_hook=lambda p: p)
want = [(0,5500,1000,1)] + [(-t,5500,200,1) for t in range(1,6)] + \
       [(-t,4000,200,1) for t in range(6,11)] + [(-20,4000,200,2),(-30,4000,200,3)] + \
       [(-t,4000,200,1) for t in (40,50,60)]
assert len(items) == 16, len(items)
for got, (t, f, l, c) in zip(items, want):
    assert [k for k, _ in got] == ["Time", "Type", "Freq", "Cnt", "Length"], got
    d = dict(got)
    assert (d["Time"], d["Type"], d["Freq"], d["Length"], d["Cnt"]) == (t, 1, f, l, c), got
)";
  // The script loads each object as a list of pairs rather than a dictionary, which is what lets
  // it compare the order of the keys as well as their values.
  EXPECT_TRUE(python(script, "TimerV.jsn"));
  // Read again: the same 16 items, sorted from -60 up to 0, the file untouched.
  const std::string written = testhost::readFile("TimerV.jsn");
  Vector<AudioItem> again(80);
  loadTimeAudio("./TimerV.jsn", again);
  ASSERT_EQ(again.count, 16);
  // Comparing index by index also shows that the first call returned its list sorted, even though
  // the file it wrote starts with the entry for 0.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(again[i].time, list[i].time);
    EXPECT_EQ(again[i].tone.frequency, list[i].tone.frequency);
    EXPECT_EQ(again[i].tone.count, list[i].tone.count);
    EXPECT_EQ(again[i].tone.length, list[i].tone.length);
  }
  // Sorted, the times run -60, -50, -40, -30, -20, then -10 to 0 in single steps. That puts -20 at
  // index 4, -2 at 13 and 0 at 15.
  EXPECT_EQ(again[0].time, -60);
  EXPECT_EQ(again[13].time, -2);
  EXPECT_EQ(again[15].time, 0);
  EXPECT_EQ(again[15].tone.length, 1000);
  EXPECT_EQ(again[4].time, -20);
  EXPECT_EQ(again[4].tone.count, 2);
  EXPECT_TRUE(again.flags & VF_SORTED);
  EXPECT_EQ(testhost::readFile("TimerV.jsn"), written);
}

TEST_F(TimerAudio, SavedItemsKeepTypesAndDropTheVibration) {
  Vector<AudioItem> list(80);
  AudioItem tone;
  tone.type = AudioItem::TYPE_TONE;
  tone.time = -7;
  // The writer has no key for this field in its output, so the 3 is lost and the item reads back
  // with 0. The exact comparison in the script would fail on an additional key.
  tone.vibration = 3;
  tone.tone.frequency = 800;
  tone.tone.count = 4;
  tone.tone.length = 60;
  AudioItem file;
  file.type = AudioItem::TYPE_FILE;
  file.time = 12;
  // Fourteen characters is the longest name the reader takes; the test of bad files below has one
  // of fifteen refused.
  strcpy(file.file, "FourteenBytes!");
  list.append(tone);
  list.append(file);
  ASSERT_EQ(saveTimeAudio("./TimerB2.jsn", list), 0);
  const char* script = R"(
import json, sys
items = json.load(open(sys.argv[1]), object_pairs_hook=lambda p: p)
assert items == [[("Time",-7),("Type",1),("Freq",800),("Cnt",4),("Length",60)],
                 [("Time",12),("Type",2),("File","FourteenBytes!")]], items
)";
  EXPECT_TRUE(python(script, "TimerB2.jsn"));
  Vector<AudioItem> back(80);
  loadTimeAudio("./TimerB2.jsn", back);
  ASSERT_EQ(back.count, 2);
  EXPECT_EQ(back[0].vibration, 0);
  EXPECT_STREQ(back[1].file, "FourteenBytes!");
  // A folder in the file's place cannot be written: 18, and the folder stays.
  std::filesystem::create_directories("Blocked.jsn/inner");
  EXPECT_EQ(saveTimeAudio("./Blocked.jsn", list), 18);
  EXPECT_TRUE(std::filesystem::is_directory("Blocked.jsn/inner"));
}

// Files the reader refuses: the built-in list plays, the user's file is never overwritten and
// the status line names it.
TEST_F(TimerAudio, BadFilesKeepTheUsersTextAndSaySo) {
  // Each text breaks one rule, and a single bad entry is enough to refuse the whole file. A Type
  // above the range is clamped to 2 before the entry is checked, so it fails for its missing File
  // and not for its type.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no Type", R"([{"Time":3}])"},
      {"no Time", R"([{"Type":1}])"},
      {"Time as a string", R"([{"Type":1,"Time":"3"}])"},
      {"file entry without File", R"([{"Type":2,"Time":3}])"},
      {"File of 15 bytes", R"([{"Type":2,"Time":3,"File":"FifteenBytes!!!"}])"},
      {"Type 5 reads as 2 and needs File", R"([{"Type":5,"Time":3}])"},
      {"syntax error", R"([{"Type":1,"Time":3},)"},
      {"not JSON", "beep beep"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // The status line is cleared for each case, since a message left by the previous one would
    // satisfy the checks below.
    Form::resetStatus();
    testhost::writeFile("TimerB1.jsn", c.text);
    Vector<AudioItem> list(80);
    loadTimeAudio("./TimerB1.jsn", list);
    EXPECT_EQ(list.count, 16) << c.what;
    // Sixteen items beginning at -60 identify the built-in list in its sorted form; none of the
    // texts could produce it.
    EXPECT_EQ(list[0].time, -60) << c.what;
    EXPECT_EQ(testhost::readFile("TimerB1.jsn"), c.text) << c.what;
    EXPECT_NE(status().find("File corrupted"), std::string::npos) << c.what << ": " << status();
    EXPECT_NE(status().find("TimerB1.jsn"), std::string::npos) << c.what;
  }
}

// Entries of type 0 are skipped, not refused. The file still counts as valid, so an empty result
// must not be mistaken for a missing or corrupted file, which would bring in the built-in list.
TEST_F(TimerAudio, TypeZeroOnlyGivesAnEmptyListAndNoRewrite) {
  const std::string text = R"([{"Type":0,"Time":1},{"Type":0,"Time":-4,"Freq":9}])";
  testhost::writeFile("TimerV2.jsn", text);
  Vector<AudioItem> list(80);
  loadTimeAudio("./TimerV2.jsn", list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(testhost::readFile("TimerV2.jsn"), text);
  EXPECT_EQ(status(), "");
}

TEST_F(TimerAudio, ClampsOfEveryKey) {
  const struct {
    const char* entry;
    int16_t time, frequency, count, length;
    uint8_t vibration;
  } cases[] = {
      {R"({"Type":1,"Time":1,"Freq":100})", 1, 200, 1, 100, 0},
      {R"({"Type":1,"Time":1,"Freq":9000,"Cnt":0,"Length":5})", 1, 8000, 1, 10, 0},
      {R"({"Type":1,"Time":1,"Cnt":11,"Length":9000,"Vib":9})", 1, 3000, 10, 8000, 8},
      {R"({"Type":1,"Time":-40000,"Vib":-1})", -32768, 3000, 1, 100, 0},
      {R"({"Type":1,"Time":40000,"Freq":"x"})", 32767, 3000, 1, 100, 0},
  };
  // Out-of-range numbers move to the nearest limit: Freq 200 to 8000, Cnt 1 to 10, Length 10 to
  // 8000, Vib 0 to 8, and Time to the int16 range. Missing keys give 3000, 1, 100 and 0. A Freq
  // that is not a number also falls back to 3000, unlike a Time given as a string, which refuses
  // the file.
  for (const auto& c : cases) {
    testhost::writeFile("TimerB1.jsn", std::string("[") + c.entry + "]");
    Vector<AudioItem> list(80);
    loadTimeAudio("./TimerB1.jsn", list);
    ASSERT_EQ(list.count, 1) << c.entry;
    EXPECT_EQ(list[0].type, AudioItem::TYPE_TONE) << c.entry;
    EXPECT_EQ(list[0].time, c.time) << c.entry;
    EXPECT_EQ(list[0].tone.frequency, c.frequency) << c.entry;
    EXPECT_EQ(list[0].tone.count, c.count) << c.entry;
    EXPECT_EQ(list[0].tone.length, c.length) << c.entry;
    EXPECT_EQ(list[0].vibration, c.vibration) << c.entry;
  }
}

TEST_F(TimerAudio, MoreThanEightyEntriesKeepTheFirstAndTheFile) {
  std::string text = "[";
  // Each time equals the entry's position in the file, so finding 79 at the end shows that the
  // first eighty were kept and 80 to 84 dropped. The surplus is not treated as corruption: nothing
  // is reported or rewritten.
  for (int i = 0; i < 85; ++i) text += (i ? "," : "") + std::string(R"({"Type":1,"Time":)") + std::to_string(i) + "}";
  text += "]";
  testhost::writeFile("TimerB1.jsn", text);
  Vector<AudioItem> list(80);
  loadTimeAudio("./TimerB1.jsn", list);
  ASSERT_EQ(list.count, 80);
  EXPECT_EQ(list[79].time, 79);
  EXPECT_EQ(testhost::readFile("TimerB1.jsn"), text);
  EXPECT_EQ(status(), "");
}

TEST_F(TimerAudio, ConfigLoadReadsAllFourAndWritesOnlyMissingOnes) {
  const std::string mine = R"([{"Type":1,"Time":-3,"Vib":2}])";
  // Two of the four files exist, one valid and one broken, and both must survive byte for byte.
  // The valid one has a Vib key, which the writer would drop, so a needless rewrite would show.
  testhost::writeFile("TimerB1.jsn", mine);
  testhost::writeFile("TimerB2.jsn", "broken");
  testhost::writeFile("Config.jsn", R"({"user-Name":"Pilot"})");
  config.load();  // other settings may be missing: the timer files are read all the same
  EXPECT_EQ(testhost::readFile("TimerB1.jsn"), mine);
  EXPECT_EQ(testhost::readFile("TimerB2.jsn"), "broken");
  EXPECT_TRUE(fileInfo("./TimerV.jsn", nullptr));
  EXPECT_TRUE(fileInfo("./TimerV2.jsn", nullptr));
}

TEST_F(TimerAudio, PlaybackShowsOnAndVibratesByTheReport) {
  const struct {
    uint8_t report;
    uint8_t itemVibration;
    uint8_t queued;
  } cases[] = {
      {0, 3, 3}, {1, 3, 0}, {2, 3, 3}, {3, 3, 0}, {0, 0, 0}, {2, 0, 0},
  };
  // Reports 1 and 3 suppress the item's vibration and 0 and 2 let it through; an item without
  // vibration queues 0 in either case.
  for (const auto& c : cases) {
    soundQueue.clear();
    AudioItem item;
    item.type = AudioItem::TYPE_TONE;
    item.vibration = c.itemVibration;
    playAudioItem(item, c.report, false);
    ASSERT_EQ(soundQueue.count(), 1) << int(c.report);
    EXPECT_EQ(soundQueue.at(0)->vibration, c.queued) << int(c.report);
    // Queueing alone does not play anything; this tick starts the sound, and only then do the
    // status text and the vibration states follow.
    soundQueue.tick(20);
    EXPECT_EQ(status(), "On");
    EXPECT_EQ(vibrationState1 != 0 || vibrationState2 != 0, c.queued != 0) << int(c.report);
    // Stops the vibration, so that a state left running cannot pass for the result of the next
    // case.
    config.startVibration(0);
  }
}

TEST_F(TimerAudio, SoundFilePickListHoldsOnlyNone) {
  Vector<Filestr> files(500);
  Vector<const char*> names(500);
  // Both vectors start with a stale entry, so a count of one afterwards proves that they were
  // emptied before being filled.
  Filestr old;
  strcpy(old.name, "zz.wav");
  files.append(old);
  names.append("stale");
  EXPECT_EQ(prepareAudioFiles(files, names), 1);
  ASSERT_EQ(files.count, 1);
  ASSERT_EQ(names.count, 1);
  EXPECT_STREQ(files[0].name, "...");
  // This compares addresses, not text: the names point into the storage of the files vector. That
  // vector must outlive the names and must not move its items while they are in use.
  EXPECT_EQ(names[0], files[0].name);
  EXPECT_TRUE(files.flags & VF_SORTED);
}

}  // namespace
