// Loading model files: the frame and its dispatch, the rules that fail a load, the file name a
// load takes, and damaged files (truncated, wrong types, unknown sections, values out of range).
#include "modelfile_test.h"

namespace {

// Runs model texts through the load and compares the resulting fields with expected values. The
// string constants are single top-level members which doc() joins into a document, so a case can
// add, drop or reorder one member at a time. Texts that break a rule share one parameterised test:
// it first puts content into the model, then expects result 21 and the state that
// expectEmptyDefaultModel describes. The other tests mostly expect 0 and then read the model m or
// the shared config. Damage inside a value is tolerated and replaced, while a missing required key
// or a broken link between functions, modes and specs fails the whole load.
const std::string kGlobal = R"("Global":{"Type":"Global","Name":"Test","Model-Type":1})";
const std::string kFunction1 = R"("F":{"Type":"Functions","Data":[{"Type":"Function","ID":1}]})";
// Specs, mixes and snap rolls refer to these modes by a number from 0 while the IDs start at 1, so
// "Flight-Mode":1 means the mode with ID 2.
const std::string kTwoModes =
    R"("M":{"Type":"Flight-Modes","Data":[{"Type":"Fl-Mode","ID":1},{"Type":"Fl-Mode","ID":2}]})";
// One spec for each mode of kTwoModes, all for the function of kFunction1. The three constants
// belong together: once a function is loaded, a mode left without its spec fails the load.
const std::string kSpecs1 =
    R"("S":[{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":1},)"
    R"({"Type":"Function-Spec","Flight-Mode":1,"Function-Id":1}])";

// The state of a model after a failed load.
void expectEmptyDefaultModel(Model& m) {
  // A successful load sets both of these to 1. Zero here also means that a later save of the
  // failed model writes nothing, since save skips a model whose stateWord is 0.
  EXPECT_EQ(m.stateWord, 0);
  EXPECT_EQ(m.loadedFromFile, 0);
  EXPECT_EQ(m.functions.count, 0);
  EXPECT_EQ(m.mixes.count, 0);
  EXPECT_EQ(m.timers.count, 0);
  EXPECT_STREQ(m.name.data, "");
  EXPECT_STREQ(m.fileName, "");
  // An empty model still owns one flight mode. ASSERT protects the index below, but it returns
  // only from this helper, so the calling test carries on afterwards.
  ASSERT_EQ(m.flightModeCount, 1);
  EXPECT_EQ(m.flightModes[0].id, 1);
  EXPECT_STREQ(m.flightModes[0].name.data, "Default");
  // One alarm is part of the defaults too, so "empty" here means freshly built and not zeroed. The
  // values below must change together with those defaults.
  ASSERT_EQ(m.alarms.count, 1);
  EXPECT_EQ(m.alarms.data[0].sensorId, 0u);
  EXPECT_EQ(m.alarms.data[0].sensorParam, 1);
  EXPECT_EQ(m.alarms.data[0].value, 450);
  EXPECT_EQ(m.alarms.data[0].decimals, 2);
}

// One row of the failure table: a description that also serves as the test name, and the complete
// text of the file to load.
struct FailingFile {
  // Characters other than letters and digits turn into '_' in the test name, so two rows must
  // differ in more than punctuation.
  const char* what;
  std::string text;
};

}  // namespace

// Google Test builds a new fixture object for each parameter, so a case does not inherit the model
// that the case before it left behind.
class ModelFileFailure : public ModelFileTest, public ::testing::WithParamInterface<FailingFile> {};

// The name and the function are put in before the load, so the check proves that a failure clears
// old content. With a fresh model it would also pass if the load had simply touched nothing.
TEST_P(ModelFileFailure, FailsTheLoadAndLeavesAnEmptyModel) {
  m->name.assign("Before");
  m->addFunction(function(FUNC_AILERON));
  EXPECT_EQ(loadText(GetParam().text), 21);
  expectEmptyDefaultModel(*m);
}

// Most rows take kGlobal and break one rule, adding kFunction1 and kTwoModes where the rule needs
// something to refer to. In "three mixes, two values" Mixes-Main declares three mixes but mode 0
// receives only two Mix entries, so the counts disagree. The last rows fail on the text itself:
// cut off, not JSON, empty, or holding a string of 400 characters. The list is evaluated while
// tests are registered, before a fixture object exists, so a row cannot use the model or anything
// that the fixture's set-up prepares.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelFileFailure,
    ::testing::Values(
        FailingFile{"function without id", doc({kGlobal, R"("F":{"Type":"Functions","Data":[{"Type":"Function"}]})"})},
        FailingFile{"function id 0", doc({kGlobal, R"("F":{"Type":"Function","ID":0})"})},
        FailingFile{"function id 43", doc({kGlobal, R"("F":{"Type":"Function","ID":43})"})},
        FailingFile{"function id as text", doc({kGlobal, R"("F":{"Type":"Function","ID":"1"})"})},
        FailingFile{"same function twice", doc({kGlobal, kFunction1, R"("G":{"Type":"Function","ID":1})"})},
        FailingFile{"spec without mode", doc({kGlobal, kFunction1, kTwoModes, R"("S":{"Type":"Function-Spec","Function-Id":1})"})},
        FailingFile{"spec without code", doc({kGlobal, kFunction1, kTwoModes, R"("S":{"Type":"Function-Spec","Flight-Mode":0})"})},
        FailingFile{"spec of mode -1", doc({kGlobal, kFunction1, kTwoModes, R"("S":{"Type":"Function-Spec","Flight-Mode":-1,"Function-Id":1})"})},
        FailingFile{"spec code 43", doc({kGlobal, kFunction1, kTwoModes, R"("S":{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":43})"})},
        FailingFile{"same spec twice", doc({kGlobal, kFunction1, kTwoModes, kSpecs1, R"("T":{"Type":"Function-Spec","Flight-Mode":1,"Function-Id":1})"})},
        FailingFile{"a mode without its spec", doc({kGlobal, kFunction1, kTwoModes, R"("S":{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":1})"})},
        FailingFile{"mix without mode", doc({kGlobal, kTwoModes, R"("X":{"Type":"Mix"})"})},
        FailingFile{"mix of mode -2", doc({kGlobal, kTwoModes, R"("X":{"Type":"Mix","Flight-Mode":-2})"})},
        FailingFile{"three mixes, two values", doc({kGlobal, R"("MM":{"Type":"Mixes-Main","Data":[[1,2],[2,3],[3,4]]})",
                                                    R"("M":{"Type":"Fl-Mode","ID":1})",
                                                    R"("V":[{"Type":"Mix","Flight-Mode":0},{"Type":"Mix","Flight-Mode":0}])"})},
        FailingFile{"servo without index", doc({kGlobal, R"("S":{"Type":"Servo","Servo-Code":257})"})},
        FailingFile{"servo index -1", doc({kGlobal, R"("S":{"Type":"Servo","Index":-1})"})},
        FailingFile{"logic switch without index", doc({kGlobal, R"("L":{"Type":"Log-Sw","Label":"x"})"})},
        FailingFile{"logic switch index -1", doc({kGlobal, R"("L":{"Type":"Log-Sw","Index":-1})"})},
        FailingFile{"snap roll without mode", doc({kGlobal, kTwoModes, R"("R":[{"Type":"SnapRoll"}])"})},
        FailingFile{"snap roll of mode 3 of 2", doc({kGlobal, kTwoModes, R"("R":[{"Type":"SnapRoll","Flight-Mode":3}])"})},
        FailingFile{"sequencer without id", doc({kGlobal, R"("Q":[{"Type":"Seq","Label":"x"}])"})},
        FailingFile{"type-specific without model type", doc({kGlobal, R"("T":{"Type":"Type-Specific","Wing-Type":2})"})},
        FailingFile{"truncated", readFixture("truncated.jsn")},
        FailingFile{"not json", "Model: Extra 330\n"},
        FailingFile{"empty", ""},
        FailingFile{"token too long", "{\"Global\":{\"Type\":\"Global\",\"Name\":\"" + std::string(400, 'x') + "\"}}"}),
    [](const ::testing::TestParamInfo<FailingFile>& info) {
      // Google Test accepts letters, digits and underscores in these names and stops on
      // duplicates. "function id 0" becomes function_id_0, and "spec of mode -1" becomes
      // spec_of_mode__1.
      std::string name;
      // isalnum is undefined for negative arguments other than EOF, and char may be signed, hence
      // the cast.
      for (const char* p = info.param.what; *p; ++p) name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST_F(ModelFileTest, AMissingFileFailsTheLoad) {
  EXPECT_EQ(m->load("none.jsn", false), 21);
  expectEmptyDefaultModel(*m);
  // A null name is reported as an ordinary failed load with the same code as a missing file.
  EXPECT_EQ(m->load(nullptr, false), 21);
}

TEST_F(ModelFileTest, ASuccessfulLoadStartsThePositionCheckAndAppliesTheColourScheme) {
  ASSERT_EQ(loadText(doc({kGlobal, R"("C":{"Type":"Common","ColorP2":7})"})), 0);
  EXPECT_EQ(m->stateWord, 1);
  EXPECT_EQ(m->loadedFromFile, 1);
  // The colour is looked up in the shared config and not in the model, because the load hands
  // "ColorP2" on to the settings.
  EXPECT_EQ(config.colorProfile, 7);
  // Declaring first and assigning afterwards exercises the assignment operator. Written as one
  // initialisation, the line would call the copy constructor and leave the assignment untested.
  Model active;
  active = *m;
  EXPECT_EQ(active.loadedFromFile, 1);
}

// The mode and the alarm are the same defaults that a failed load leaves, but here the result is
// 0. Leaving out flight modes is therefore allowed and does not count as damage.
TEST_F(ModelFileTest, AFileWithoutFlightModesGetsTheDefaultMode) {
  ASSERT_EQ(loadText(doc({kGlobal})), 0);
  ASSERT_EQ(m->flightModeCount, 1);
  EXPECT_EQ(m->flightModes[0].id, 1);
  EXPECT_STREQ(m->flightModes[0].name.data, "Default");
  ASSERT_EQ(m->alarms.count, 1);
  EXPECT_EQ(m->alarms.data[0].sensorParam, 1);
}

TEST_F(ModelFileTest, TypesAreRecognisedInAnyLetterCaseAndUnknownOnesSkipped) {
  // The result must be 0: an unknown type is passed over, whereas a known type that breaks one of
  // its own rules, such as a function without an ID, fails the load.
  ASSERT_EQ(loadText(fixture("unknown.jsn")), 0);
  EXPECT_STREQ(m->name.data, "Visitor");
  EXPECT_EQ(m->modelType, MODEL_GENERAL);
  ASSERT_EQ(m->functions.count, 1);
  EXPECT_STREQ(m->functions.data[0].label.data, "Winch");
  ASSERT_EQ(m->flightModeCount, 1);
  EXPECT_STREQ(m->flightModes[0].name.data, "Only");
  EXPECT_EQ(m->flightModes[0].specs.data[0].rate[0][0], 50);
  EXPECT_EQ(m->servos.data[1].servoCode, 288);
}

TEST_F(ModelFileTest, SectionsInAnotherOrderLoadTheSame) {
  // Type-Specific stands before Global here and carries its own "Model-Type". The failure table
  // shows that this key is required: without it the section fails the load even when Global comes
  // first.
  const std::string shuffled =
      doc({R"("C":{"Type":"Common","Model-Time2":10})", R"("T":{"Type":"Type-Specific","Model-Type":"Aero","Wing-Type":2})",
           R"("Seq":[{"Type":"Seq","ID":2,"Label":"Doors"}])", kGlobal, kFunction1, kTwoModes, kSpecs1,
           R"("L":{"Type":"Log-Sw","Index":4,"Label":"L5"})"});
  ASSERT_EQ(loadText(shuffled), 0);
  // The file value is multiplied by 1000 on its way into the field, so "Model-Time2":10 gives
  // 10000.
  EXPECT_EQ(m->modelTimeMs, 10000u);
  EXPECT_EQ(m->wingType, 2);
  // The two lists count differently: a sequencer "ID" starts at 1, so ID 2 lands in slot 1, while
  // a logic switch "Index" starts at 0, so index 4 is slot 4.
  EXPECT_STREQ(m->sequencers[1].label.data, "Doors");
  EXPECT_STREQ(m->logicSwitches.data[4].label.data, "L5");
  EXPECT_EQ(m->flightModeCount, 2);
}

TEST_F(ModelFileTest, EntriesBeforeTheirModesAreAppliedAfterThem) {
  // Specs and snap rolls written before their functions and modes (another tool's order) load
  // as in the writer's order.
  const std::string early = doc({R"("R":[{"Type":"SnapRoll","Flight-Mode":0}])", kSpecs1, kTwoModes, kFunction1, kGlobal});
  const std::string inOrder = doc({kGlobal, kFunction1, kTwoModes, kSpecs1, R"("R":[{"Type":"SnapRoll","Flight-Mode":0}])"});
  ASSERT_EQ(loadText(inOrder), 0);
  Model reordered;
  ASSERT_EQ(loadText(reordered, early), 0);
  // Comparing the saved texts covers everything that save writes, so a difference caused by the
  // order shows up even in a field that is not checked below.
  expectSameBytes(saveText(*m), saveText(reordered));
  EXPECT_EQ(reordered.flightModes[0].specs.count, 1);
  EXPECT_EQ(reordered.flightModes[1].specs.count, 1);
  EXPECT_STREQ(reordered.name.data, "Test");
  // The second mode without its spec fails the load in any order.
  EXPECT_EQ(loadText(doc({kGlobal, R"("S":[{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":1}])", kFunction1,
                          kTwoModes})),
            21);
}

// A mode number past the end is tolerated for a spec: 5 with two modes loaded is dropped and mode
// 1 keeps its single spec. It is not so for a negative number, nor for a snap roll of mode 3 of 2;
// both of those fail the load.
TEST_F(ModelFileTest, ASpecForAModeBeyondTheLoadedOnesIsSkipped) {
  ASSERT_EQ(loadText(doc({kGlobal, kFunction1, kTwoModes, kSpecs1,
                          R"("X":[{"Type":"Function-Spec","Flight-Mode":5,"Function-Id":1}])"})),
            0);
  EXPECT_EQ(m->flightModes[1].specs.count, 1);
}

TEST_F(ModelFileTest, FileNameTakenByTheLoad) {
  // The text names "Other.jsn" as its own file name. None of the loads below may take it over: the
  // name comes from where the file was found.
  const std::string text = doc({R"("Global":{"Type":"Global","Filename":"Other.jsn"})"});
  ASSERT_EQ(loadText(text, "0001Extr.jsn"), 0);
  EXPECT_STREQ(m->fileName, "0001Extr.jsn");

  testhost::writeFile("Import/Short.jsn", text);
  // With true the first argument is a path used as given; with false, as in other tests, it is a
  // name inside the Model folder. The part after the last separator becomes the file name.
  ASSERT_EQ(m->load("./Import/Short.jsn", true), 0);
  EXPECT_STREQ(m->fileName, "Short.jsn");
  // The literal holds one backslash, which belongs to the file name on the host. The load still
  // treats it as a separator, so only "Slash.jsn" remains.
  testhost::writeFile("Import/Back\\Slash.jsn", text);
  ASSERT_EQ(m->load("Import/Back\\Slash.jsn", true), 0);
  EXPECT_STREQ(m->fileName, "Slash.jsn");

  // The name field holds 15 characters: a longer name, or a bare path, leaves none, so the
  // next save forms a fresh name instead of overwriting another model.
  putModel("ABCDEFGHIJK.jsn", text);
  // 11 letters and ".jsn" make exactly 15 characters, the longest name that is kept. The next file
  // has one letter more, 16 in all, and leaves the name empty rather than cut short.
  ASSERT_EQ(m->load("./Model/ABCDEFGHIJK.jsn", true), 0);
  EXPECT_STREQ(m->fileName, "ABCDEFGHIJK.jsn");
  putModel("ABCDEFGHIJKL.jsn", text);
  ASSERT_EQ(m->load("./Model/ABCDEFGHIJKL.jsn", true), 0);
  EXPECT_STREQ(m->fileName, "");
  putModel("ABCDEFGHIJKLMNOPQ.jsn", text);
  ASSERT_EQ(m->load("./Model/ABCDEFGHIJKLMNOPQ.jsn", true), 0);
  EXPECT_STREQ(m->fileName, "");
  testhost::writeFile("Bare.jsn", text);
  ASSERT_EQ(m->load("Bare.jsn", true), 0);
  EXPECT_STREQ(m->fileName, "");
}

TEST_F(ModelFileTest, TheTestModelIsBuiltInsteadOfReadingAFile) {
  config.testMode = true;
  // The same name fails with 21 in the missing-file test. Getting 0 shows that test mode does not
  // look for the file at all.
  ASSERT_EQ(m->load("none.jsn", false), 0);
  EXPECT_EQ(m->modelType, MODEL_GENERAL);
  ASSERT_EQ(m->flightModeCount, 1);
  const FlightMode& mode = m->flightModes[0];
  EXPECT_EQ(mode.id, 1);
  EXPECT_STREQ(mode.name.data, "Default");
  ASSERT_EQ(mode.displayedItems.count, 2);
  EXPECT_EQ(mode.displayedItems.data[0], TimerTelemList(DISPLAYED_SYSTEM, 7, 0, true));
  EXPECT_EQ(mode.displayedItems.data[1], TimerTelemList(DISPLAYED_SYSTEM, 9, 0, true));
  EXPECT_EQ(m->servos.data[0].servoCode, 288);
  ASSERT_EQ(m->functions.count, 1);
  const ModelFunction& f = m->functions.data[0];
  EXPECT_EQ(f.code, FUNC_USER_FIRST);
  EXPECT_STREQ(f.label.data, "PPMtest");
  EXPECT_EQ(f.control.id, 1);
  EXPECT_EQ(f.control.source, SwitchItem::SOURCE_CONTROL);
  EXPECT_TRUE(f.control.isProportional());
  EXPECT_TRUE(f.control.flags & SwitchItem::FULL_RANGE);
  EXPECT_EQ(f.control.value, 0);
  EXPECT_TRUE(m->checkIntegrity());
  // A save skips a model whose stateWord is 0 and also returns 0. Setting it to 1 and checking the
  // integrity first rules out those other reasons, so the missing Model folder shows that test
  // mode itself keeps the save from writing.
  m->stateWord = 1;
  EXPECT_EQ(m->save(true), 0);
  EXPECT_FALSE(testhost::exists("Model"));
}

// ---- Damaged files ----

TEST_F(ModelFileTest, KeysOfTheWrongTypeCountAsMissing) {
  // The load succeeds because the damaged keys are optional ones. A required key of the wrong type
  // counts as missing too, but then fails the load, as "ID":"1" of a function does in the failure
  // table.
  ASSERT_EQ(loadText(fixture("wrongtypes.jsn")), 0);
  // A default-built model supplies the expected option bits, so this check follows the defaults if
  // they change.
  Model fresh;
  EXPECT_EQ(m->transmitterDifferent, 0);
  EXPECT_EQ(m->receiverId1, 0u);
  EXPECT_STREQ(m->name.data, "");
  EXPECT_EQ(m->modelType, MODEL_AERO);
  EXPECT_EQ(m->wingType, 0);
  EXPECT_EQ(m->optionBits1, fresh.optionBits1);
  EXPECT_EQ(m->modelTimeMs, 0u);
  EXPECT_EQ(m->timeReset, 1);
  EXPECT_EQ(m->throttleCutValue, -4000);
  EXPECT_EQ(m->rcSwitchChannel, 0);  // "RC-Switch" that is no array sets nothing
  EXPECT_EQ(m->servos.data[0].servoCode, -1);
  EXPECT_EQ(m->servos.data[0].middle, 0);
  EXPECT_EQ(m->logicSwitches.data[1].conditions, 0x01);
  ASSERT_EQ(m->functions.count, 1);
  EXPECT_STREQ(m->functions.data[0].label.data, "");
  EXPECT_EQ(m->functions.data[0].trimMax, 50);
  // Mixes-Main: an entry that is no array and one with a text code are skipped; flags of the
  // wrong type take their defaults.
  ASSERT_EQ(m->mixes.count, 1);
  EXPECT_EQ(m->mixes.data[0].source, 2);
  EXPECT_EQ(m->mixes.data[0].flags, FunctionMixDest::FROM_LOW_END);
  ASSERT_EQ(m->timers.count, 1);
  EXPECT_EQ(m->timers.data[0].time, 0);  // a long-reset timer restores "Time", but not a text
  EXPECT_EQ(m->timers.data[0].lapCount, -1);
  EXPECT_EQ(m->timers.data[0].vibration(), 0);
  ASSERT_EQ(m->flightModeCount, 1);
  const FlightMode& mode = m->flightModes[0];
  EXPECT_EQ(mode.id, 1);
  EXPECT_EQ(mode.trims[0].funcId, 0);  // no "DigiTrim" objects: the slots keep their defaults
  EXPECT_EQ(mode.aDiffPos[0], 1);
  // Elements of this array are judged one by one: slots 0 and 2 take 1 and 3 although slot 1 is
  // unusable. The user menu and the control settings below behave differently and stop at the
  // first bad element.
  EXPECT_EQ(mode.aDiffPos[1], 100);  // an element that is no integer keeps its value
  EXPECT_EQ(mode.aDiffPos[2], 3);
  EXPECT_EQ(mode.gyroSwitches[0][0], FlightMode().gyroSwitches[0][0]);
  const FunctionSpec& spec = mode.specs.data[0];
  EXPECT_EQ(spec.rate[0][0], 100);
  EXPECT_EQ(spec.expos[0][0], 10);
  EXPECT_EQ(spec.expos[1][0], 0);
  EXPECT_EQ(spec.expos[2][0], 30);
  EXPECT_EQ(spec.curveType, 3);          // the type alone is taken
  EXPECT_EQ(spec.curveY[0], 0);          // points need both arrays
  const FunctionMix& mix = mode.mixValues.data[0];
  EXPECT_EQ(mix.outputPos[0], 100);
  EXPECT_EQ(mix.outputNeg[0], 100);
  EXPECT_EQ(mix.outputNeg[1], 60);
  EXPECT_EQ(mix.curveType, 0);
  EXPECT_EQ(mode.snapRoll.aileron[0], 100);
  EXPECT_EQ(mode.snapRoll.aileron[1], 50);
  // The two switch slots are independent: slot 0 stays at the default SwitchItem while slot 1
  // still gets its id.
  EXPECT_EQ(mode.snapRoll.switches[0], SwitchItem());
  EXPECT_EQ(mode.snapRoll.switches[1].id, 2);
  // "User-Menu" ends at its first element that is not an integer.
  ASSERT_EQ(m->userMenu.count, 1);
  EXPECT_EQ(m->userMenu.data[0], 4);
  const Sequencer& seq = m->sequencers[1];
  ASSERT_EQ(seq.forwardCount, 2);
  EXPECT_EQ(seq.forwardTimes[0], 2);
  EXPECT_EQ(seq.forwardValues[0], 3);
  EXPECT_EQ(seq.forwardTimes[1], 7);
  // "Controls" ends at its first element that is not an object; entries without an integer
  // "ID" are skipped.
  ASSERT_EQ(m->controlSettings.count, 1);
  EXPECT_EQ(m->controlSettings.data[0].id, 2);
  EXPECT_EQ(m->controlSettings.data[0].switchOn, 3000);  // "Sw-On" without "Sw-Off"
}

TEST_F(ModelFileTest, ValuesOutOfRangeAreClamped) {
  // Unlike a function ID or a spec code of 43, which fails the load, values out of range in this
  // fixture are pulled to a limit and the load returns 0. Many fields are checked at both ends,
  // because a clamp that misses one side would go unnoticed.
  ASSERT_EQ(loadText(fixture("outofrange.jsn")), 0);
  EXPECT_EQ(m->modelType, MODEL_HELI);
  EXPECT_TRUE(m->radioFlags & Model::RF_RX900);
  EXPECT_EQ(m->swashType, 2);
  EXPECT_EQ(m->heliFlag, 0);
  EXPECT_EQ(m->swashRingValue, 50);
  // Copying all four levers into vectors lets one comparison print the complete set when a value
  // is wrong.
  EXPECT_EQ(std::vector<int>(m->leverLengths, m->leverLengths + 4), (std::vector<int>{125, 0, 60, 125}));
  EXPECT_EQ(m->servoAngle, 150);
  EXPECT_EQ(m->servoRotation, -90);
  EXPECT_EQ(m->swashAileron, 100);
  EXPECT_EQ(m->swashElevator, -100);
  // The cast reads the byte as signed, so a stored 156 compares as -100. The casts on trimMax and
  // trainerValue below do the same.
  EXPECT_EQ(int8_t(m->swashCollective), -100);
  EXPECT_EQ(m->modelTimeMs, 0u);
  EXPECT_EQ(m->timeReset, 3);
  EXPECT_EQ(m->dualMode(), 3);
  EXPECT_EQ(m->throttleCutValue, -8000);
  EXPECT_EQ(m->throttleIdleValue, 100) << "an idle offset is percent: held to +-100";
  EXPECT_EQ(m->stickControls[0], 9);
  EXPECT_EQ(m->stickControls[1], 0);
  EXPECT_EQ(m->clockParameter, 255);
  EXPECT_EQ(m->backgroundTransparency, 100);
  EXPECT_EQ(m->mainPageOpacity, 0);
  EXPECT_EQ(m->trainerOutputs[0].channel, 24);
  EXPECT_FALSE(m->rcSwitchItem.isAssigned());
  EXPECT_EQ(m->rcSwitchId, 5u);
  EXPECT_EQ(m->rcSwitchChannel, 255);

  const ModelServo& s = m->servos.data[0];
  EXPECT_EQ(s.servoCode, 256);
  EXPECT_EQ(s.middle, -200);
  EXPECT_EQ(s.maxPositive, 150);
  EXPECT_EQ(s.maxNegative, 0);
  EXPECT_EQ(s.limitPositive, 0);
  EXPECT_EQ(s.limitNegative, -200);
  EXPECT_EQ(s.failSafe, 150);
  EXPECT_EQ(s.delayPositive, 100);
  EXPECT_EQ(s.delayNegative, 0);
  EXPECT_EQ(s.offset, 4000);
  EXPECT_EQ(s.curve[0], 100);
  EXPECT_EQ(s.curve[1], -100);
  EXPECT_EQ(s.curve[12], 0);  // a curve of 15 points keeps its first 13

  const LogicSwitch& ls = m->logicSwitches.data[3];
  EXPECT_EQ(ls.conditions, 0x06);
  EXPECT_EQ(ls.referenceA, 32767);
  EXPECT_EQ(ls.combination, 8);
  EXPECT_EQ(ls.upDownType, 0x01);
  // The cast reads the byte as unsigned: with all bits set it compares as 255 and not as -1.
  EXPECT_EQ(uint8_t(ls.upTime), 255);
  EXPECT_EQ(ls.downTime, 0);

  const ModelFunction& f = m->functions.data[0];
  EXPECT_EQ(int8_t(f.trimMax), 100);
  // Comparing the masked value with both flags demands that both bits are set. A bare test of the
  // AND would pass with just one.
  EXPECT_EQ(f.flags & (ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY),
            ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY);
  EXPECT_EQ(int8_t(f.trainerValue), -100);
  EXPECT_EQ(f.trainerChannel, 24);

  ASSERT_EQ(m->mixes.count, 1);
  // Mix codes are clamped, here to 43 and 0, although a function or a spec with code 43 fails the
  // load.
  EXPECT_EQ(m->mixes.data[0].source, 43);
  EXPECT_EQ(m->mixes.data[0].destination, 0);
  EXPECT_EQ(m->mixes.data[0].flags, FunctionMixDest::ALL_MODES | FunctionMixDest::FROM_LOW_END);

  const Timer& t = m->timers.data[0];
  EXPECT_EQ(t.type(), 2);
  EXPECT_EQ(t.reportType(), 4);
  EXPECT_EQ(t.resetType(), 1);
  EXPECT_EQ(t.vibration(), 2);
  // 127 and 32767, here and in the next line, are the largest values of signed 8-bit and 16-bit
  // integers.
  EXPECT_EQ(t.allModes, 127);
  EXPECT_EQ(t.id, 32767);
  EXPECT_EQ(t.lapCount, -1);  // "Time-Reset" 3 restores no running values

  const FlightMode& mode = m->flightModes[0];
  EXPECT_EQ(mode.id, 1);
  EXPECT_EQ(mode.delay, 100);
  const TrimParams& trim = mode.trims[0];
  EXPECT_EQ(trim.value, 100);
  EXPECT_EQ(trim.stored, -100);
  EXPECT_EQ(trim.step, 1);
  EXPECT_EQ(trim.maxPos, 150);
  EXPECT_EQ(trim.maxNeg, 0);
  EXPECT_EQ(trim.mode(), 5);
  EXPECT_EQ(trim.group(), 7);
  EXPECT_EQ(trim.funcId, 43);
  EXPECT_EQ(mode.thrLimDelayP(), 250);
  EXPECT_EQ(mode.thrLimRangeN(), 150);
  EXPECT_EQ(mode.thrLimExpo(), -100);

  const FunctionSpec& spec = mode.specs.data[0];
  EXPECT_EQ(spec.phaseTrim[0], 125);
  EXPECT_EQ(spec.phaseTrim[1], -125);
  EXPECT_EQ(spec.expos[0][0], 100);
  EXPECT_EQ(spec.expos[1][0], -100);
  EXPECT_EQ(spec.rate[0][1], 125);
  EXPECT_EQ(spec.rate[1][1], 0);
  EXPECT_EQ(spec.delayPos, 250);
  EXPECT_EQ(spec.curveType, 12);
  EXPECT_EQ(spec.curveX[0], -125);
  EXPECT_EQ(spec.curveX[1], 125);
  EXPECT_EQ(spec.curveX[8], 0);  // nine points at most
  EXPECT_EQ(spec.curveY[0], 1);
  EXPECT_EQ(spec.curveY[1], 2);

  const FunctionMix& mix = mode.mixValues.data[0];
  EXPECT_EQ(mix.intensity, 100);
  EXPECT_EQ(mix.delayPos, 100);
  EXPECT_EQ(mix.switchDelayNeg, 0);
  EXPECT_EQ(mix.smoothCurve, 255);
  EXPECT_EQ(mix.outputPos[0], 125);
  EXPECT_EQ(mix.outputPos[1], 0);
  EXPECT_EQ(mix.outputNeg[0], 125);
  EXPECT_EQ(mix.outputNeg[1], 0);
  // The link setting sits one bit up inside options, so setting 2 is stored as 4 and has to be
  // compared in its shifted form.
  EXPECT_EQ(mix.options & FunctionMix::M_LINK_MASK, 2 << 1);
  EXPECT_EQ(mix.options & FunctionMix::S_LINK_MASK, 0);

  EXPECT_EQ(mode.snapRoll.aileron[0], 125);
  EXPECT_EQ(mode.snapRoll.aileron[1], -125);
  EXPECT_EQ(mode.snapRoll.delayPos[0], 100);
  EXPECT_EQ(mode.snapRoll.delayPos[1], 0);

  // Integers out of range are clamped and the list goes on, so all three entries remain. Only an
  // element that is not an integer ends it.
  ASSERT_EQ(m->userMenu.count, 3);
  EXPECT_EQ(m->userMenu.data[0], 56);
  EXPECT_EQ(m->userMenu.data[1], 0);
  EXPECT_EQ(m->userMenu.data[2], 30);

  const Sequencer& seq = m->sequencers[2];
  EXPECT_EQ(seq.outputNumber, 24);
  ASSERT_EQ(seq.forwardCount, 2);  // a time past 9999 is refused
  EXPECT_EQ(seq.forwardTimes[0], 0);
  EXPECT_EQ(seq.forwardValues[0], 125);
  EXPECT_EQ(seq.forwardTimes[1], 10);

  ASSERT_EQ(m->controlSettings.count, 1);
  EXPECT_EQ(m->controlSettings.data[0].requiredPosition, REQUIRED_CENTER);
  EXPECT_EQ(m->controlSettings.data[0].switchOn, 4000);
  EXPECT_EQ(m->controlSettings.data[0].switchOff, -4000);
}

// A delay beyond the editor's range is kept as read and written back as it was.
TEST_F(ModelFileTest, ALogicSwitchDelayBeyondTheEditorsRangeIsKept) {
  ASSERT_EQ(loadText(fixture("aero.jsn")), 0);
  const LogicSwitch& ls = m->logicSwitches.data[0];
  EXPECT_EQ(ls.upTime, 15);
  EXPECT_EQ(ls.downTime, 200);
  const std::string saved = saveText(*m);
  // Searching for both keys as one piece also fixes their order and the absence of spaces between
  // them.
  EXPECT_NE(saved.find("\"Up-Time\":15,\"Dn-Time\":200"), std::string::npos) << saved;
}

TEST_F(ModelFileTest, ADamagedFileNeverLeavesHalfAModel) {
  // Every cut of a valid file either loads or fails cleanly.
  const std::string whole = fixture("heli.jsn");
  // The bound leaves at least three bytes off each cut, so each one must fail with 21. The step of
  // 97 samples the text: a file of 300 bytes would be cut at 0, 97, 194 and 291. Adding 2 on the
  // left avoids size() - 2, which would wrap round for a text shorter than two bytes.
  for (size_t n = 0; n + 2 < whole.size(); n += 97) {
    // Adds the cut length to failure messages, including those raised inside the helper, which
    // otherwise would not tell which cut went wrong.
    SCOPED_TRACE(n);
    const int rc = loadText(whole.substr(0, n));
    EXPECT_EQ(rc, 21);
    // The same model takes every cut in turn, so a failed load must also leave it fit for the next
    // load.
    expectEmptyDefaultModel(*m);
  }
}
