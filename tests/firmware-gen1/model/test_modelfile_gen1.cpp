// The first generation's model files ("5.08"): the hand-written fixtures of every model type
// come back byte for byte, damaged files leave a default model, the reader's clamps, the
// origin mark of files from elsewhere, file names, failed saves and bad input.
#include <sys/stat.h>

#include <functional>

#include "gen1_modelfile.h"

namespace {

// Members that doc() puts together into one document. The keys are only labels and the records are
// told apart by "Type": the vario case below uses "V" and "W" for two objects of the same type.
const std::string kGlobal = R"("Global":{"Type":"Global","Name":"Test","Model-Type":1})";
// A function spec names its function by ID and its flight mode by index, so cases with an "S"
// member put this function and kOneMode in front of it. The mode with ID 1 is the one that
// "Flight-Mode":0 means.
const std::string kFunction1 = R"("F":{"Type":"Functions","Data":[{"Type":"Function","ID":1}]})";
const std::string kOneMode = R"("M":{"Type":"Flight-Modes","Data":[{"Type":"Fl-Mode","ID":1}]})";
const std::string kSpec1 = R"("S":[{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":1}])";

// Binary mode keeps the bytes as they are on disk. A missing file is recorded as a failure but
// does not stop the test; the caller then gets an empty string.
std::string gen2Fixture(const std::string& name) {
  std::ifstream in(std::string(KORVAN_GEN2_MODEL_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The state a failed load must leave: not an empty model, but one with a flight mode and one
// alarm. The ASSERT lines guard the indexing that follows them; they return from this helper only,
// so the calling test runs on.
void expectDefaultModel(Model& m) {
  EXPECT_EQ(m.stateWord, 0);
  EXPECT_EQ(m.functions.count, 0);
  EXPECT_STREQ(m.name.data, "");
  ASSERT_EQ(m.flightModeCount, 1);
  EXPECT_EQ(m.flightModes[0].id, 1);
  EXPECT_STREQ(m.flightModes[0].name.data, "Default");
  EXPECT_EQ(m.flightModes[0].displayedItems.count, 0);
  ASSERT_EQ(m.alarms.count, 1);
  EXPECT_EQ(m.alarms.data[0].sensorParam, 1);
  EXPECT_EQ(m.alarms.data[0].value, 450);
}

}  // namespace

// ---- Fixtures of the four model types ----

class Gen1Fixture : public Gen1FileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Gen1Fixture, LoadsAndSavesBackByteIdentical) {
  const std::string name = GetParam();
  const std::string original = fixture(name);
  ASSERT_EQ(loadText(original, name), 0);
  EXPECT_STREQ(m->fileName, name.c_str());
  EXPECT_EQ(m->transmitterDifferent, 0);  // written by this transmitter
  // Every kind of record was read.
  EXPECT_GT(m->functions.count, 0);
  EXPECT_GT(m->deviceCommands.count, 0);
  EXPECT_GT(m->sensors.count, 0);
  EXPECT_GT(m->voiceTelemetry.count, 0);
  EXPECT_GT(m->eventSounds.count, 0);
  // More than 1, because a default model already holds one alarm; a count of 1 would not show that
  // the file's alarms were read.
  EXPECT_GT(m->alarms.count, 1);
  EXPECT_GT(m->flightModes[0].displayedItems.count, 0);
  EXPECT_EQ(m->vario.mode, 3);
  // 4660 is 0x1234.
  EXPECT_EQ(m->luaControls[3].appId, 4660u);
  EXPECT_STREQ(m->soundOfControls[5].file, "tick5.wav");
  const std::string saved = saveText(*m);
  // The comparison covers what the checks above do not: a field that is read but not written back,
  // a changed order or a different number format shows up as differing bytes.
  expectSameBytes(original, saved);
  EXPECT_EQ(checkShape({"Model/" + name}), 0);
}

INSTANTIATE_TEST_SUITE_P(Types, Gen1Fixture,
                         ::testing::Values("aero.jsn", "heli.jsn", "copter.jsn", "general.jsn", "full.jsn"));

TEST_F(Gen1FileTest, AModelIsWrittenAsAFiveZeroEightFile) {
  // A default model has state 0, and save() then returns 0 without writing a file. Tests that save
  // a model they did not load set the state to 1 first.
  m->stateWord = 1;
  m->colorScheme = 7;
  const std::string text = saveText(*m);
  // rfind with position 0 can match only at the very start, so the result 0 means that the text
  // begins with kWrittenStart.
  EXPECT_EQ(text.rfind(kWrittenStart, 0), 0u);
  EXPECT_NE(text.find(R"("ColorP":7,)"), std::string::npos);
  EXPECT_EQ(text.find("ColorP2"), std::string::npos);
  EXPECT_EQ(text.find("MPUiOpacity"), std::string::npos);
  EXPECT_EQ(memberNames(text).size(), 31u);
}

// ---- Damaged files ----

struct Damaged {
  // Becomes the last part of the test's name, so it has to be unique within the table and made of
  // letters, digits and underscores.
  const char* what;
  // A function, not a string, so that cases built from a fixture read the file when the test runs
  // and not while the cases are being registered.
  std::function<std::string()> text;
};

class Gen1Damaged : public Gen1FileTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(Gen1Damaged, GiveTwentyOneAndOneDefaultFlightMode) {
  // The model gets a name and a function before the load, so the default state checked afterwards
  // can only come from the failed load clearing what was there.
  m->name.assign("Before");
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  EXPECT_EQ(loadText(GetParam().text()), 21);
  expectDefaultModel(*m);
}

// Text in place of a function ID, sensor ID or flight-mode index fails the whole load; it is not
// converted to a number. This strictness belongs to the field: "Curve-Type" given as text leaves
// type 0 and the load succeeds.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gen1Damaged,
    ::testing::Values(
        Damaged{"type_specific_without_model_type",
                [] { return doc({kGlobal, R"("T":{"Type":"Type-Specific","Wing-Type":2})"}); }},
        Damaged{"function_id_43",
                [] { return doc({kGlobal, kFunction1, kOneMode, R"("S":[{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":43}])"}); }},
        Damaged{"function_id_as_text", [] { return doc({kGlobal, R"("F":{"Type":"Function","ID":"1"})"}); }},
        Damaged{"flight_mode_index_as_text",
                [] { return doc({kGlobal, kFunction1, kOneMode, R"("S":[{"Type":"Function-Spec","Flight-Mode":"0","Function-Id":1}])"}); }},
        Damaged{"sensor_id_as_text", [] { return doc({kGlobal, R"("D":{"Type":"Telem-Dx","ID":"7","Param":1})"}); }},
        Damaged{"truncated", [] { const std::string f = readFixture("aero.jsn"); return f.substr(0, f.size() * 3 / 5); }},
        Damaged{"cut_after_the_last_brace", [] { const std::string f = readFixture("heli.jsn"); return f.substr(0, f.size() - 1); }},
        Damaged{"ctrlsound_name_of_15", [] {
          // The file name has 11 + 4 = 15 characters. Here that fails the load, while a flight
          // mode's "Audio" of 15 characters is merely dropped.
          return doc({kGlobal, R"("C":{"Type":"CtrlSound","Data":[["0,0,0,1,1,4000,-1,0",0,"abcdefghijk.wav","x"]]})"});
        }},
        Damaged{"not_json", [] { return std::string("Model: Extra 330\n"); }},
        Damaged{"empty", [] { return std::string(); }}),
    [](const ::testing::TestParamInfo<Damaged>& info) { return std::string(info.param.what); });

// ---- The reader's clamps ----

struct Clamp {
  const char* what;
  std::string text;
  // Gets the model only after a load that returned 0, so it can look at the values directly.
  std::function<void(Model&)> check;
};

class Gen1Clamp : public Gen1FileTest, public ::testing::WithParamInterface<Clamp> {};

TEST_P(Gen1Clamp, ValueComesBackWithinItsRange) {
  ASSERT_EQ(loadText(GetParam().text), 0);
  GetParam().check(*m);
}

// Values out of range do not fail the load. Too large a number comes back as the upper limit (time
// reset 9 gives 3, control K 12 gives 8), too small a one as the lower (transparency -5 gives 0).
// Text, tables and IDs have rules of their own, shown by the later cases.
INSTANTIATE_TEST_SUITE_P(
    Table, Gen1Clamp,
    ::testing::Values(
        Clamp{"time_reset_9", doc({kGlobal, R"("C":{"Type":"Common","Time-Reset":9})"}),
              [](Model& m) { EXPECT_EQ(m.timeReset, 3); }},
        Clamp{"background_transparency_minus_5", doc({kGlobal, R"("C":{"Type":"Common","ImgBgT":-5})"}),
              [](Model& m) { EXPECT_EQ(m.backgroundTransparency, 0); }},
        Clamp{"control_k_12", doc({kGlobal, R"("C":{"Type":"Common","Control-K":12})"}),
              [](Model& m) { EXPECT_EQ(m.stickControls[0], 8); }},
        Clamp{"two_modes_with_id_3",
              doc({kGlobal, R"("M":{"Type":"Flight-Modes","Data":[{"Type":"Fl-Mode","ID":3},{"Type":"Fl-Mode","ID":3}]})"}),
              [](Model& m) {
                ASSERT_EQ(m.flightModeCount, 2);
                EXPECT_EQ(m.flightModes[0].id, 3);
                // Flight-mode IDs stay distinct: the first mode keeps 3 and the second, also given
                // as 3, moves on to 4.
                EXPECT_EQ(m.flightModes[1].id, 4);
              }},
        Clamp{"max_negative_20", doc({kGlobal, R"("S":{"Type":"Servo","Index":0,"Max-Negative":20})"}),
              [](Model& m) { EXPECT_EQ(m.servos.data[0].maxNegative, 0); }},
        Clamp{"unit_abcde", doc({kGlobal, R"("D":{"Type":"Telem-Dx","ID":7,"Param":1,"Unit":"abcde"})"}),
              [](Model& m) {
                ASSERT_EQ(m.sensors.count, 1);
                // The unit keeps four characters; the fifth is cut off.
                EXPECT_STREQ(m.sensors.data[0].unit, "abcd");
              }},
        Clamp{"label_of_20", doc({kGlobal, R"("D":{"Type":"Telem-Dx","ID":7,"Param":1,"Label":"Motor temperature 12"})"}),
              [](Model& m) {
                ASSERT_EQ(m.sensors.count, 1);
                // The label has 20 characters and the first 14 are kept, even though that ends in
                // the middle of a word.
                EXPECT_STREQ(m.sensors.data[0].label, "Motor temperat");
              }},
        Clamp{"mix_without_negative_rates",
              doc({kGlobal, R"("MM":{"Type":"Mixes-Main","Data":[[1,2]]})", kOneMode,
                   R"("V":[{"Type":"Mix","Flight-Mode":0,"S-Output":[10,20,125,0]}])"}),
              [](Model& m) {
                const FunctionMix& mix = m.flightModes[0].mixValues.data[0];
                // "S-Output" gives only the four rates 10, 20, 125 and 0. The negative side takes
                // over the same four, so a mix without negative rates acts alike in both
                // directions.
                EXPECT_EQ(std::vector<int>(mix.outputNeg, mix.outputNeg + 4), (std::vector<int>{10, 20, 125, 0}));
              }},
        Clamp{"digital_trim_of_function_42",
              doc({kGlobal, R"("M":{"Type":"Flight-Modes","Data":[{"Type":"Fl-Mode","ID":1,"DigiTrim":[{"FuncID":42,"Value":30}]}]})"}),
              [](Model& m) {
                // The 30 meant for function 42 does not end up in the first trim, and the load
                // still succeeds.
                EXPECT_EQ(m.flightModes[0].trims[0].value, -100);
                EXPECT_EQ(m.flightModes[0].trims[0].step, 2);
              }},
        Clamp{"sequencer_id_11",
              doc({kGlobal, R"("Q":[{"Type":"Seq","ID":11,"Label":"Eleven"},{"Type":"Seq","ID":2,"Label":"Two"}])"}),
              [](Model& m) {
                // ID 2 belongs to index 1. The record with ID 11 comes first in the file, so this
                // also shows that a refused ID does not stop the records after it.
                EXPECT_STREQ(m.sequencers[1].label.data, "Two");
                for (int i = 0; i < Model::kSequencers; ++i) {
                  if (i != 1) {
                    EXPECT_STREQ(m.sequencers[i].label.data, "") << i;
                  }
                }
              }},
        Clamp{"flight_mode_audio_of_14",
              doc({kGlobal, R"("M":{"Type":"Flight-Modes","Data":[{"Type":"Fl-Mode","ID":1,"Audio":"fourteen_c.wav"},{"Type":"Fl-Mode","ID":2,"Audio":"fifteen_ch.wav!"}]})"}),
              [](Model& m) {
                EXPECT_STREQ(m.flightModes[0].audio, "fourteen_c.wav");
                // One character too many loses the whole name: 14 characters are kept, 15 leave
                // the field empty. Sensor labels are cut instead.
                EXPECT_STREQ(m.flightModes[1].audio, "");
              }},
        Clamp{"vario_mode_3_and_4",
              doc({kGlobal, R"("V":{"Type":"Vario","Mode":3},"W":{"Type":"Vario","Mode":4})"}),
              [](Model& m) { EXPECT_EQ(m.vario.mode, 3); }},
        Clamp{"receiver_alarm_appended",
              doc({kGlobal, R"("A":{"Type":"Alarms","Data":[{"Type":"Alarm","Sensor-ID":7001,"Sensor-Param":3,"Value":850}]})"}),
              [](Model& m) {
                // The file lists one alarm, for sensor 7001. The load adds the receiver's alarm
                // (sensor 0, parameter 1) behind it, with the default value 450 and not active.
                ASSERT_EQ(m.alarms.count, 2);
                EXPECT_EQ(m.alarms.data[0].sensorId, 7001u);
                const AlarmSound& rx = m.alarms.data[1];
                EXPECT_EQ(rx.sensorId, 0u);
                EXPECT_EQ(rx.sensorParam, 1);
                EXPECT_EQ(rx.value, 450);
                EXPECT_EQ(rx.decimals, 2);
                EXPECT_EQ(rx.flagsB & AlarmSound::ACTIVE, 0);
                EXPECT_STREQ(rx.file, "");
              }}),
    [](const ::testing::TestParamInfo<Clamp>& info) { return std::string(info.param.what); });

// ---- Where a file was written ----

TEST_F(Gen1FileTest, ASecondGenerationFileLoadsWithItsVersionAsOriginMark) {
  ASSERT_EQ(loadText(gen2Fixture("aero.jsn"), "gen2.jsn"), 0);
  EXPECT_EQ(m->transmitterDifferent, 3867);
  EXPECT_STREQ(m->name.data, "Extra 330 SC");
  // Saved here, it becomes a file of this transmitter.
  m->fileName[0] = 0;
  // The name was emptied above, so this save makes a new one. The origin mark is then checked on a
  // second model that reads the saved text.
  const std::string text = saveText(*m);
  Model again;
  ASSERT_EQ(loadText(again, text, "again.jsn"), 0);
  EXPECT_EQ(again.transmitterDifferent, 0);
}

TEST_F(Gen1FileTest, AnotherTransmitterOfThisTypeGivesItsHardwareCode) {
  // The version is 678 in all three documents; "txID" decides. An ID of 99 gives 678 as the mark,
  // a missing ID gives 0, and so does the ID in the last document. The same model is loaded again
  // each time, so the zeros also show that an earlier 678 is cleared.
  ASSERT_EQ(loadText(doc({R"("Global":{"Type":"Global","Version":678,"txID":99,"Model-Type":1})"})), 0);
  EXPECT_EQ(m->transmitterDifferent, 678);
  ASSERT_EQ(loadText(doc({R"("Global":{"Type":"Global","Version":678,"Model-Type":1})"})), 0);
  EXPECT_EQ(m->transmitterDifferent, 0);
  ASSERT_EQ(loadText(doc({R"("Global":{"Type":"Global","Version":678,"txID":-501075911,"Model-Type":1})"})), 0);
  EXPECT_EQ(m->transmitterDifferent, 0);
}

// ---- File names ----

TEST_F(Gen1FileTest, MadeNamesTakeTheFirstUnusedNumber) {
  m->stateWord = 1;
  // A made name is a four-digit number, the first four characters of the model's name and ".jsn".
  // Both names here begin with "Abcd", so the second model finds 0001 taken and gets 0002.
  m->name.assign("Abcd one");
  ASSERT_EQ(m->save(true), 0);
  EXPECT_STREQ(m->fileName, "0001Abcd.jsn");
  Model other;
  other.stateWord = 1;
  other.name.assign("Abcd two");
  ASSERT_EQ(other.save(true), 0);
  EXPECT_STREQ(other.fileName, "0002Abcd.jsn");
  EXPECT_NE(modelFile("0001Abcd.jsn").find("Abcd one"), std::string::npos);
  EXPECT_NE(modelFile("0002Abcd.jsn").find(R"("Filename":"0002Abcd.jsn")"), std::string::npos);

  // A name of two characters is used as it is, without padding. Counting starts at 0001 again,
  // because a number is taken only when the complete file name exists.
  Model shortName;
  shortName.stateWord = 1;
  shortName.name.assign("Ab");
  ASSERT_EQ(shortName.save(true), 0);
  EXPECT_STREQ(shortName.fileName, "0001Ab.jsn");
}

TEST_F(Gen1FileTest, NamesOverFifteenBytesAreNotKept) {
  const std::string text = doc({kGlobal});
  // Fifteen characters fit the field, as the model list holds them; sixteen do not, and
  // nothing beyond the field is written.
  ASSERT_EQ(loadText(text, "abcdefghijk.jsn"), 0);
  EXPECT_STREQ(m->fileName, "abcdefghijk.jsn");
  ASSERT_EQ(loadText(text, "abcdefghijkl.jsn"), 0);
  // The load itself succeeds; only the name is given up.
  EXPECT_STREQ(m->fileName, "");
  // The "Filename" inside the document is too long for the field and does not replace the name the
  // file was loaded under.
  ASSERT_EQ(loadText(doc({R"("Global":{"Type":"Global","Filename":"a_very_long_name_of_a_model.jsn"})"}), "x.jsn"), 0);
  EXPECT_STREQ(m->fileName, "x.jsn");
  // A model without a name of its own gets a made one on its next save.
  ASSERT_EQ(loadText(text, "abcdefghijkl.jsn"), 0);
  m->changed = 1;
  ASSERT_EQ(m->save(false), 0);
  EXPECT_STREQ(m->fileName, "0001Test.jsn");
  // The save went to the made name, so the file with the long name still has its old contents.
  EXPECT_EQ(modelFile("abcdefghijkl.jsn"), text);
}

TEST_F(Gen1FileTest, AWholePathGivesItsLastPart) {
  putModel("path.jsn", doc({kGlobal}));
  ASSERT_EQ(m->load("./Model/path.jsn", true), 0);
  EXPECT_STREQ(m->fileName, "path.jsn");
  ASSERT_EQ(mkdir("x", 0777), 0);
  ASSERT_EQ(mkdir("x/y", 0777), 0);
  // Nothing follows the last slash, so the file name is empty and the load fails. The name left by
  // the load before, "path.jsn", is cleared as well.
  EXPECT_EQ(m->load("/x/y/", true), 21);
  EXPECT_STREQ(m->fileName, "");
}

// ---- Saving ----

TEST_F(ModelFileSave, AModelThatRanOutOfMemoryIsRefusedAndTheOldFileStays) {
  // Puts a good file in place first, so that the refused save below has something it could damage.
  ASSERT_EQ(m->save(true), 0);
  const std::string old = modelFile("0001Extr.jsn");
  // Sets by hand the mark of a table whose memory request failed. Writing such a model could
  // replace a complete file with one that lacks records.
  m->sensors.flags |= VF_ALLOC_FAILED;
  edit();
  EXPECT_EQ(m->save(false), 20);
  // The change stays pending after the refusal; it is not counted as saved.
  EXPECT_EQ(m->changed, 1);
  EXPECT_EQ(modelFile("0001Extr.jsn"), old);
}

TEST_F(ModelFileSave, TheServiceModeNeitherReadsNorWrites) {
  putModel("aero.jsn", fixture("aero.jsn"));
  config.testMode = true;
  // The load reports success although nothing is read: the file put there has functions, and the
  // model has none.
  EXPECT_EQ(m->load("aero.jsn", false), 0);
  EXPECT_EQ(m->functions.count, 0);
  ASSERT_EQ(m->flightModeCount, 1);
  EXPECT_STREQ(m->flightModes[0].name.data, "Default");
  // This default has two displayed items, 7 and a double-size 9, whereas a failed load leaves
  // none. That is why expectDefaultModel() does not fit here.
  ASSERT_EQ(m->flightModes[0].displayedItems.count, 2);
  EXPECT_EQ(m->flightModes[0].displayedItems.data[0].id, 7);
  EXPECT_EQ(m->flightModes[0].displayedItems.data[1].id, 9);
  EXPECT_TRUE(m->flightModes[0].displayedItems.data[1].doubleSize());
  m->stateWord = 1;
  edit();
  EXPECT_EQ(m->save(true), 0);
  EXPECT_FALSE(testhost::exists("Model/0001Extr.jsn"));
  config.testMode = false;
}

// ---- Bad input ----

TEST_F(Gen1FileTest, UnreadableEmptyAndHugeFilesGiveTwentyOneAndStayWhole) {
  ASSERT_EQ(mkdir("Model", 0777), 0);
  // A directory with a model's name: the path exists but has no contents to read.
  ASSERT_EQ(mkdir("Model/dir.jsn", 0777), 0);
  EXPECT_EQ(m->load("dir.jsn", false), 21);
  expectDefaultModel(*m);
  EXPECT_EQ(m->load("missing.jsn", false), 21);

  EXPECT_EQ(loadText("", "empty.jsn"), 21);
  // The failed load must not write its default model over the file.
  EXPECT_EQ(modelFile("empty.jsn"), "");

  // A name far beyond any text field, and 8 MiB of nesting.
  const std::string longName = doc({R"("Global":{"Type":"Global","Name":")" + std::string(1 << 20, 'n') + "\"}"});
  EXPECT_EQ(loadText(longName, "long.jsn"), 21);
  EXPECT_EQ(modelFile("long.jsn"), longName);
  // The brackets are balanced, 4 MiB opening and 4 MiB closing, so the depth is what is being
  // tried. A reader that calls itself for each level without a limit would run out of stack.
  const std::string deep = std::string(4 << 20, '[') + std::string(4 << 20, ']');
  EXPECT_EQ(loadText(deep, "deep.jsn"), 21);
  expectDefaultModel(*m);
}

TEST_F(Gen1FileTest, FullTablesDropRecordsOrFailTheLoad) {
  // Sensors beyond the table are dropped; the load goes on.
  std::string sensors;
  // Goes 50 past the table's size. The IDs count up from 1000 and differ, so no record can pass
  // for a repeat of an earlier one.
  for (int i = 0; i < Model::kMaxSensors + 50; ++i)
    sensors += (i ? "," : "") + std::string(R"({"Type":"Telem-Dx","ID":)") + std::to_string(1000 + i) + R"(,"Param":1})";
  ASSERT_EQ(loadText(doc({kGlobal, R"("T":{"Type":"Telem-Detect","Data":[)" + sensors + "]}"})), 0);
  EXPECT_EQ(m->sensors.count, Model::kMaxSensors);
  // An alarm table that cannot take one more fails the load.
  std::string alarms;
  // The <= makes kMaxAlarms + 1 records, one more than fits. They are identical, and the load
  // still fails, so repeats take up places too.
  for (int i = 0; i <= Model::kMaxAlarms; ++i)
    alarms += (i ? "," : "") + std::string(R"({"Type":"Alarm","Sensor-ID":0,"Sensor-Param":1})");
  EXPECT_EQ(loadText(doc({kGlobal, R"("A":{"Type":"Alarms","Data":[)" + alarms + "]}"})), 21);
  // The alarms that did fit are gone as well: a failed load leaves the default model, not a partly
  // filled one.
  expectDefaultModel(*m);
}
