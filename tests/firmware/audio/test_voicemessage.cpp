// The sound of a status message from the language's "msg.jsn".
#include <cstdio>
#include <memory>
#include <string>

#include "../telemetry/telemetrytest.h"
#include "audio/voice.h"
#include "telemetry/audioitem.h"
#include "voicetables.h"

// Looks up the sound of a status message by class and id in "msg.jsn" and checks the AudioItem
// that comes back. SetUp loads a number table first, because a Voice without tables refuses the
// lookup with 2. `msg` then writes the message file and `lookup` asks for one message; the file is
// read at lookup time, so a new text counts without loading the locale again. An entry with the
// exact id goes before the one with id 0, the default of its class.
class VoiceMessages : public TelemetryTest {
protected:
  void SetUp() override {
    TelemetryTest::SetUp();
    strcpy(config.language, "xx");
    testhost::writeFile("Voice/xx/numbers.jsn", voicetables::exampleTables());
    ASSERT_EQ(voice->setLocale("xx"), 0);
  }
  void msg(const std::string& text) { testhost::writeFile("Voice/xx/msg.jsn", text); }

  // The item after a lookup, starting from a marked item that a lookup without a sound leaves.
  struct Result {
    int rc;
    AudioItem item;
  };
  // The marks 77 and 9 differ from what a found sound writes: a copied item has time -1. A
  // surviving 77 therefore proves that the item was left alone.
  Result lookup(int cls, int id) {
    Result r;
    r.item.time = 77;
    r.item.vibration = 9;
    r.rc = voice->processVoiceMessage(cls, id, &r.item);
    return r;
  }

  std::unique_ptr<Voice> voice = std::make_unique<Voice>();
};

TEST_F(VoiceMessages, ExactEntryBeforeTheClassDefault) {
  msg(R"([{"Class":1,"ID":0,"Type":1,"Freq":1000,"Vib":2},
          {"Class":1,"ID":5,"Type":2,"File":"Five.wav","Vib":3},
          {"Class":2,"ID":5,"Type":1,"Freq":9000,"Cnt":20,"Length":5}])");
  // The class default stands earlier in the file, so the first entry that fits must not end the
  // search.
  Result exact = lookup(1, 5);
  EXPECT_EQ(exact.rc, 0);
  EXPECT_EQ(exact.item.type, AudioItem::TYPE_FILE);
  EXPECT_STREQ(exact.item.file, "Five.wav");
  EXPECT_EQ(exact.item.vibration, 3);
  EXPECT_EQ(exact.item.time, -1) << "the whole item is copied";

  Result byClass = lookup(1, 6);
  EXPECT_EQ(byClass.rc, 0);
  EXPECT_EQ(byClass.item.type, AudioItem::TYPE_TONE);
  EXPECT_EQ(byClass.item.tone.frequency, 1000);
  // The entry gives no Length, so this is the default.
  EXPECT_EQ(byClass.item.tone.length, 100);
  EXPECT_EQ(byClass.item.vibration, 2);

  // Values out of range are limited, not refused: 9000 becomes 8000, a count of 20 becomes 10 and
  // a length of 5 is raised to 10.
  Result clamped = lookup(2, 5);
  EXPECT_EQ(clamped.item.tone.frequency, 8000);
  EXPECT_EQ(clamped.item.tone.count, 10);
  EXPECT_EQ(clamped.item.tone.length, 10);

  Result none = lookup(3, 1);
  EXPECT_EQ(none.rc, 0);
  EXPECT_EQ(none.item.time, 77) << "no entry leaves the item";
  EXPECT_EQ(none.item.vibration, 9);
}

TEST_F(VoiceMessages, AnExactEntryWithoutSoundFallsBackAndReadingGoesOn) {
  // The exact entry of type 0 does not end the reading; the class default after it counts,
  // and several class defaults fill one item in turn.
  msg(R"([{"Class":4,"ID":3,"Type":0},
          {"Class":4,"ID":0,"Type":1,"Freq":600},
          {"Class":4,"ID":0,"Type":1,"Cnt":3}])");
  // The second default has a count but no frequency. It sets the count to 3 and leaves the 600 of
  // the entry before it.
  Result r = lookup(4, 3);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.item.type, AudioItem::TYPE_TONE);
  EXPECT_EQ(r.item.tone.frequency, 600);
  EXPECT_EQ(r.item.tone.count, 3);
}

TEST_F(VoiceMessages, AFoundSoundEndsTheReadingBeforeLaterFaults) {
  // Both the entry without a class and the broken text would fail the file with 5 if they were
  // reached.
  msg(R"([{"Class":1,"ID":2,"Type":1,"Freq":700}, {"Type":1}, garbage)");
  Result r = lookup(1, 2);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.item.tone.frequency, 700);
}

TEST_F(VoiceMessages, BadFilesAndUnloadedTablesPlayNothing) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    int rc;
  };
  // Every entry needs a class and an id, even one of another class. The type is required only of
  // entries that concern the message asked for, here class 1 with id 2 or 0.
  for (const Case& c : {Case{"missing file", nullptr, 5}, Case{"syntax", "[{\"Class\":1,", 5},
                        Case{"no class", R"([{"ID":1,"Type":1}])", 5},
                        Case{"no id in another class", R"([{"Class":9,"Type":1}])", 5},
                        Case{"consulted entry without type", R"([{"Class":1,"ID":0}])", 5},
                        Case{"file entry without file", R"([{"Class":1,"ID":2,"Type":2}])", 5},
                        Case{"file name too long", R"([{"Class":1,"ID":2,"Type":2,"File":"abcdefghijklmno"}])", 5},
                        Case{"other class needs no type", R"([{"Class":7,"ID":2}])", 0}}) {
    // Removed each time, so that the case without text does not find the file of an earlier run.
    std::remove("Voice/xx/msg.jsn");
    if (c.text) msg(c.text);
    Result r = lookup(1, 2);
    EXPECT_EQ(r.rc, c.rc) << c.name;
    EXPECT_EQ(r.item.time, 77) << c.name;
    EXPECT_EQ(r.item.type, AudioItem::TYPE_NONE) << c.name;
  }
  // The message file is valid here, so the 2 can come only from the tables that were not loaded.
  msg(R"([{"Class":1,"ID":2,"Type":1}])");
  Voice empty;
  AudioItem item;
  item.time = 5;
  EXPECT_EQ(empty.processVoiceMessage(1, 2, &item), 2);
  EXPECT_EQ(item.time, 5);
  EXPECT_EQ(item.type, AudioItem::TYPE_NONE);
}
