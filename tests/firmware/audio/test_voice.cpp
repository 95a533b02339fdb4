// The voice engine: loading its tables and composing the file list of an announcement.
#include <algorithm>
#include <memory>

#include "../telemetry/telemetrytest.h"
#include "audio/voice.h"
#include "voicetables.h"

using voicetables::value;

// Writes number tables as JSON text to the test host's files, loads them into a Voice and compares
// what it would speak as a list of sound file names. A table has to be loaded with `load` before
// `say` is used, since the engine answers 2 while nothing is loaded. `say` passes one telemetry
// value to processVoiceOutput and flattens the result to strings, so an expectation reads in
// playing order. The "Groups" template of the table decides the order of the number words.
class VoiceEngine : public TelemetryTest {
protected:
  // Returns the code of setLocale: 0 for a table that loads, 5 for one that fails. Every call
  // overwrites the same file, so a test can load several tables in turn through one Voice.
  int load(const std::string& text) {
    testhost::writeFile("Voice/xx/numbers.jsn", text);
    return voice->setLocale("xx");
  }
  // The status is checked with EXPECT, not ASSERT, so the list is still returned after a failure
  // and the comparison shows it too. Entries with an empty name are kept as empty strings.
  std::vector<std::string> say(const Telemetry& t) {
    Vector<Filestr> files;
    EXPECT_EQ(voice->processVoiceOutput(&t, files), 0);
    std::vector<std::string> out;
    for (int i = 0; i < files.count; ++i) out.push_back(files.data[i].name);
    return out;
  }
  using Files = std::vector<std::string>;

  std::unique_ptr<Voice> voice = std::make_unique<Voice>();
};

TEST_F(VoiceEngine, AMissingFileFailsOnLineOne) {
  EXPECT_EQ(voice->setLocale("de"), 5);
  EXPECT_FALSE(voice->loaded);
  EXPECT_EQ(voice->errorLine, 1);
  Vector<Filestr> files;
  // The value pointer is null, so the engine must return its 2 before it reads the value.
  EXPECT_EQ(voice->processVoiceOutput(nullptr, files), 2);
}

TEST_F(VoiceEngine, WorkedExamples) {
  ASSERT_EQ(load(voicetables::exampleTables()), 0);
  EXPECT_TRUE(voice->loaded);
  // 1234 with one decimal is 123.4: "1" and "Hund" for the hundred, then 20 and 3, the decimal
  // mark and 4.
  EXPECT_EQ(say(value("Speed", 1234, 1, "km/h")),
            (Files{"SpeedL.wav", "1.wav", "Hund.wav", "20.wav", "3.wav", "Dec.wav", "4.wav", "kmh.wav"}));
  EXPECT_EQ(say(value("Speed", -5, 0, "km/h")), (Files{"SpeedL.wav", "Minus.wav", "5.wav", "kmh.wav"}));
  // 5 with two decimals is 0.05. The integer part is spoken even when it is 0, and the 0 in front
  // of the 5 is kept, or the value would sound like 0.5.
  EXPECT_EQ(say(value("Speed", 5, 2, "km/h")),
            (Files{"SpeedL.wav", "0.wav", "Dec.wav", "0.wav", "5.wav", "kmh.wav"}));
  EXPECT_EQ(say(value("Temp", 5, 2, "C")), (Files{"Temp.wav", "0.wav", "Dec.wav", "0.wav", "5.wav", "Sil.wav"}));
  EXPECT_EQ(say(value("Temperature", 7, 0, "KM/H")), (Files{"7.wav", "kmh.wav"}))
      << "no file for a label of 9 bytes; units compare without case";
}

// A word that takes 1 off any value would need two thousand million steps for a large value:
// the number stops once the word list is full. Ten-digit groups have no place in the
// template, so only the silence is said.
TEST_F(VoiceEngine, AWordTakingOffLittleEndsWhenTheListIsFull) {
  ASSERT_EQ(load(voicetables::exampleTables("," + voicetables::number(1000, 2147483647, 1, "big.wav"))), 0);
  EXPECT_EQ(say(value("", 2000000000, 0, "")), (Files{"Sil.wav"}));
  // A six-digit value is said with as many words as the list holds.
  Files expected(Voice::kMaxGroupItems, "big.wav");
  // The unit still follows a number that was cut short by the full list.
  expected.push_back("kmh.wav");
  EXPECT_EQ(say(value("", 900000, 0, "km/h")), expected);
}

TEST_F(VoiceEngine, DecimalsAreTruncatedToTwoDigits) {
  ASSERT_EQ(load(voicetables::exampleTables()), 0);
  // 12.345 keeps the digits 34 and drops the 5; rounding would end in "5.wav" instead of "4.wav".
  EXPECT_EQ(say(value("", 12345, 3, "km/h")), (Files{"12.wav", "Dec.wav", "30.wav", "4.wav", "kmh.wav"}));
  EXPECT_EQ(say(value("", 1205, 2, "km/h")), (Files{"12.wav", "Dec.wav", "0.wav", "5.wav", "kmh.wav"}));
  // With one decimal the digit stands alone: 12.5 is not padded to 12.50, which would need a word
  // for fifty.
  EXPECT_EQ(say(value("", 125, 1, "km/h")), (Files{"12.wav", "Dec.wav", "5.wav", "kmh.wav"}));
  // The value is -0.5. Its integer part 0 has no sign, so the minus must be taken from the whole
  // value.
  EXPECT_EQ(say(value("", -5, 1, "km/h")), (Files{"Minus.wav", "0.wav", "Dec.wav", "5.wav", "kmh.wav"}));
}

TEST_F(VoiceEngine, TheUnitIsConvertedBeforeItIsSpoken) {
  config.distanceUnit = 1;
  // The table needs a word for "ft." because the unit word is looked up after the conversion; the
  // value itself comes in as "m".
  ASSERT_EQ(load(voicetables::exampleTables(",{\"Type\":3,\"To\":9999,\"Unit\":\"ft.\",\"File\":\"Feet.wav\","
                                            "\"Gender\":\"1\"}")),
            0);
  Telemetry t = value("", 100, 0, "m");
  t.unitIndex = 2;
  // The converted 328 is split like any other number: 3 hundreds, 20 and 8.
  EXPECT_EQ(say(t), (Files{"3.wav", "Hund.wav", "20.wav", "8.wav", "Feet.wav"})) << "100 m = 328 ft.";
}

// Both words for 1 cover the same range and differ only in Gender. The Gender of the unit word
// picks between them, so the unit has to be known before the number words are chosen.
TEST_F(VoiceEngine, GendersChooseTheWord) {
  ASSERT_EQ(load("[{\"Type\":0,\"Groups\":\"1\"},"
                 "{\"Type\":1,\"From\":1,\"To\":1,\"Minus\":1,\"File\":\"einer.wav\",\"Gender\":\"1\"},"
                 "{\"Type\":1,\"From\":1,\"To\":1,\"Minus\":1,\"File\":\"eine.wav\",\"Gender\":\"10\"},"
                 "{\"Type\":1,\"From\":2,\"To\":2,\"Minus\":2,\"File\":\"never.wav\"},"
                 "{\"Type\":3,\"To\":9,\"Unit\":\"m\",\"File\":\"m.wav\",\"Gender\":\"1\"},"
                 "{\"Type\":3,\"To\":9,\"Unit\":\"g\",\"File\":\"g.wav\",\"Gender\":\"10\"}]"),
            0);
  EXPECT_EQ(say(value("", 1, 0, "m")), (Files{"einer.wav", "m.wav"}));
  EXPECT_EQ(say(value("", 1, 0, "g")), (Files{"eine.wav", "g.wav"}));
  EXPECT_EQ(say(value("", 1, 0, "x")), (Files{"eine.wav"})) << "without a unit word the mask is 4";
  EXPECT_EQ(say(value("", 2, 0, "m")), (Files{"m.wav"})) << "a word without Gender is never spoken";
}

TEST_F(VoiceEngine, OptionLettersSelectWords) {
  ASSERT_EQ(load("[{\"Type\":0,\"Groups\":\"12D21\",\"U\":\"und.wav\"},"
                 "{\"Type\":1,\"From\":20,\"To\":29,\"Minus\":20,\"File\":\"zwanzig.wav\",\"Gender\":\"11\",\"Opt\":\"U\"},"
                 "{\"Type\":1,\"From\":1,\"To\":1,\"Minus\":1,\"File\":\"eins.wav\",\"Gender\":\"11\",\"Opt\":\"R\"},"
                 "{\"Type\":1,\"From\":1,\"To\":1,\"Minus\":1,\"File\":\"ein.wav\",\"Gender\":\"11\",\"Opt\":\"N\"},"
                 "{\"Type\":1,\"From\":5,\"To\":5,\"Minus\":5,\"File\":\"fuenf.wav\",\"Gender\":\"11\",\"Opt\":\"Y\"},"
                 "{\"Type\":1,\"From\":5,\"To\":5,\"Minus\":5,\"File\":\"f.wav\",\"Gender\":\"11\",\"Opt\":\"Z\"},"
                 "{\"Type\":1,\"From\":7,\"To\":7,\"Minus\":0,\"File\":\"loop.wav\",\"Gender\":\"11\"},"
                 "{\"Type\":1,\"From\":6,\"To\":6,\"Minus\":6,\"File\":\"four.wav\",\"Gender\":\"11\",\"Opt\":\"ABCD\"}]"),
            0);
  // 21: "zwanzig" with U pending, then "ein" (not a first word) and the connector; the
  // template speaks the ones first.
  EXPECT_EQ(say(value("", 21, 0, "")), (Files{"ein.wav", "und.wav", "zwanzig.wav"}));
  // The same value 1 gives "ein" inside 21 but "eins" here, where it is the first word: Opt N and
  // R tell the two apart.
  EXPECT_EQ(say(value("", 1, 0, "")), (Files{"eins.wav"}));
  // 55 with one decimal is 5.5. The table names no file for the decimal mark, yet the mark still
  // takes its place in the list as an empty name.
  EXPECT_EQ(say(value("", 55, 1, "")), (Files{"fuenf.wav", "", "f.wav"})) << "integer word, mark, decimal word";
  // 7 less 0 is 7 again and would match the same word without end, so the word is spoken once and
  // the loop stops.
  EXPECT_EQ(say(value("", 7, 0, "")), (Files{"loop.wav"})) << "a word that takes nothing off ends the value";
  EXPECT_EQ(say(value("", 6, 0, "")), (Files{"four.wav"})) << "four option letters are ignored";
}

TEST_F(VoiceEngine, ATableOfOnlyTheGeneralObjectLoads) {
  // Keys match in any case, as "type" and "GROUPS" show. A Type given as a string, a bare number
  // and a bare text are passed over without an error and add no number word.
  ASSERT_EQ(load("[{\"type\":0,\"GROUPS\":\"M21DA\",\"Minus-Mark\":\"A-very-long-name.wav\",\"A\":\"a.wav\"},"
                 "{\"Type\":\"1\",\"File\":\"skipped\"}, 5, \"text\"]"),
            0);
  EXPECT_EQ(voice->numberCount(), 0);
  EXPECT_STREQ(voice->groups(), "M21DA");
  // No number words: the label, the (empty) minus and decimal marks and the connector A.
  EXPECT_EQ(say(value("Alt", -42, 1, "m")), (Files{"Alt.wav", "", "", "a.wav"}));
}

TEST_F(VoiceEngine, BrokenTablesFailTheWholeLoad) {
  struct Case {
    const char* what;
    std::string text;
    int line;
  };
  std::string many = "[{\"Type\":0,\"Groups\":\"1\"}";
  for (int i = 0; i < Voice::kMaxNumbers; ++i) many += ",\n{\"Type\":1,\"File\":\"n.wav\"}";
  many += ",\n{\"Type\":1,\"File\":\"extra.wav\"}]";
  const Case cases[] = {
      {"a file name of 15 bytes", "[{\"Type\":1,\"File\":\"fifteen-bytes.w\"}]", 1},
      {"no Groups", "[{\"Type\":0}]", 1},
      {"an unknown type", "[\n{\"Type\":9}]", 2},
      {"a label without file", "[{\"Type\":2,\"Label\":\"A\"}]", 1},
      {"a unit of five bytes", "[{\"Type\":3,\"Unit\":\"kmh/h\",\"File\":\"k.wav\"}]", 1},
      {"a translation of 15 bytes", "[{\"Type\":4,\"Label\":\"A\",\"Trans\":\"fifteen-letters\"}]", 1},
      {"a 129th number word", many, Voice::kMaxNumbers + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load(c.text), 5);
    EXPECT_FALSE(voice->loaded);
    EXPECT_EQ(voice->errorLine, c.line);
  }
}

TEST_F(VoiceEngine, LabelsAreListedAndTranslated) {
  // The entries are deliberately out of order in the table, since getLabel returns them sorted.
  // Spoken labels and translations share one list, and an index past its end gives null.
  ASSERT_EQ(load("[{\"Type\":0,\"Groups\":\"1\"},{\"Type\":4,\"Label\":\"volt\",\"Trans\":\"Spannung\"},"
                 "{\"Type\":2,\"Label\":\"Speed\",\"File\":\"s.wav\"},{\"Type\":2,\"Label\":\"Alt\",\"File\":\"a.wav\"}]"),
            0);
  EXPECT_STREQ(voice->getLabel(0), "Alt");
  EXPECT_STREQ(voice->getLabel(1), "Speed");
  EXPECT_STREQ(voice->getLabel(2), "volt");
  EXPECT_EQ(voice->getLabel(3), nullptr);
  // The translation is written over the label in place, so the buffer must have room for the
  // longer word: "VOLT" has 4 letters, "Spannung" 8. The match ignores case.
  char label[45] = "VOLT";
  EXPECT_TRUE(voice->translateLabel(label));
  EXPECT_STREQ(label, "Spannung");
  char speed[45] = "Speed";
  EXPECT_FALSE(voice->translateLabel(speed)) << "a spoken label is no translation";
  EXPECT_STREQ(speed, "Speed");
}
