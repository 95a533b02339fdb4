// The keys of the model file sections: switch strings, curves, "Global", "Common",
// "Type-Specific", functions, flight modes, specs, mixes, servos, controls, timers, logic
// switches, sequencers and snap roll.
#include "modelfile_test.h"

namespace {

// Builds the fragment without the outer braces so that doc() can take it in a list with other
// sections. The object closes right after the number, so the section carries no name, version or
// other key.
std::string global(int modelType) {
  return R"("Global":{"Type":"Global","Model-Type":)" + std::to_string(modelType) + "}";
}

const std::string kAero = global(MODEL_AERO);
// The smallest flight mode a spec or a mix can refer to. Its ID is 1, but specs and mixes name it
// by position, so they use "Flight-Mode":0 and land in flightModes[0].
const std::string kOneMode = R"("M":{"Type":"Fl-Mode","ID":1})";

// The switch string Model::saveSwitch writes for an item.
std::string switchText(const SwitchItem& item) {
  Json json;
  json.openFile(WriteBuffer, "sw.jsn");
  Model::saveSwitch(json, item);
  // The file has to be closed successfully before its content is read back below.
  EXPECT_EQ(json.closeFile(), JSON_OK);
  const std::string text = testhost::readFile("sw.jsn");
  // Drops the first and last character, the quotes around the JSON string. A text shorter than two
  // characters is returned unchanged, because size() - 2 is unsigned and would wrap.
  return text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
}

}  // namespace

// ---- Switch strings ----

TEST_F(ModelFileTest, TheExampleSwitchIsWrittenAsItsEightNumbers) {
  SwitchItem item(true, false);
  item.setProportionalFunc(0, 1);
  EXPECT_EQ(switchText(item), "1,0,1,1,1,0,-1,0");
}

// The eight fields in order: id, reverse, proportional, proportional allowed, full range, value,
// source, threshold mode. The rows show that a source below -1 becomes -1 and 300 becomes 127,
// that blanks and letters around a number are ignored, and that seven, nine or no fields make the
// string invalid.
TEST_F(ModelFileTest, SwitchStringsAreReadFieldByField) {
  struct Case {
    const char* text;
    bool valid;
    int16_t id;
    int8_t source;
    uint8_t flags;  // without the kept construction flags
    int16_t value;
  } cases[] = {
      {"1,0,1,1,1,0,-1,0", true, 1, -1, SwitchItem::PROPORTIONAL | SwitchItem::FULL_RANGE, 0},
      {"9,1,0,0,0,-2500,-1,-1", true, 9, -1, SwitchItem::REVERSE | SwitchItem::THRESHOLD_MODE, -2500},
      {"3,0,0,0,1,1000,-3,0", true, 3, -1, SwitchItem::FULL_RANGE, 1000},
      {"3,0,0,0,1,1000,300,-1", true, 3, 127, SwitchItem::FULL_RANGE | SwitchItem::THRESHOLD_MODE, 1000},
      // Another source keeps its switch point only in threshold mode.
      {"2,0,0,0,1,1500,5,0", true, 2, 5, SwitchItem::FULL_RANGE | SwitchItem::THRESHOLD_MODE, 0},
      {" 4 , 0, 0,0,1,x2000y,-1,0", true, 4, -1, SwitchItem::FULL_RANGE, 2000},
      {"1,0,1,1,1,0,-1", false, 0, -1, SwitchItem::FULL_RANGE, 4000},
      {"1,0,1,1,1,0,-1,0,0", false, 0, -1, SwitchItem::FULL_RANGE, 4000},
      {"", false, 0, -1, SwitchItem::FULL_RANGE, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SwitchItem item(true, true);
    // Start from an item that is already set, so that leftovers show. An invalid string must not
    // leave this assignment behind: the last three rows expect id 0, source -1, full range and
    // value 4000.
    item.setProportionalFunc(5, 6);
    EXPECT_EQ(Model::loadSwitch(c.text, &item), c.valid);
    EXPECT_EQ(item.id, c.id);
    EXPECT_EQ(item.source, c.source);
    EXPECT_EQ(item.flags & ~(SwitchItem::PROPORTIONAL_ALLOWED | SwitchItem::NO_VOICE_COMMANDS), c.flags);
    // The two construction flags belong to the item and not to the string, so they must survive a
    // load, including one that returns false.
    EXPECT_EQ(item.flags & (SwitchItem::PROPORTIONAL_ALLOWED | SwitchItem::NO_VOICE_COMMANDS),
              SwitchItem::PROPORTIONAL_ALLOWED | SwitchItem::NO_VOICE_COMMANDS);
    EXPECT_EQ(item.value, c.value);
  }
  // "proportional" needs an item that allows it; the fourth field is the item's own flag.
  SwitchItem plain(false, false);
  ASSERT_TRUE(Model::loadSwitch("1,0,1,1,1,0,-1,0", &plain));
  EXPECT_FALSE(plain.isProportional());
  EXPECT_EQ(switchText(plain), "1,0,0,0,1,0,-1,0");
  // A physical control is found by its id.
  EXPECT_EQ(plain.controlIndex, 0);
}

// ---- Curves ----

TEST_F(ModelFileTest, CurveTypesAboveTwelveReadAsTwelveWithNinePoints) {
  // The spec finds its targets in two ways: "Flight-Mode" is the position in the list, here 0 for
  // the mode with ID 1, while "Function-Id" is the function's ID.
  const std::string text = doc({kAero, R"("F":{"Type":"Function","ID":1})", kOneMode,
                                R"("S":[{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":1,"Curve-Type":20,)"
                                R"("Points-In":[-100,-75,-50,-25,0,25,50,75,100],"Points-Out":[1,2,3,4,5,6,7,8,9]}])"});
  ASSERT_EQ(loadText(text), 0);
  // The limit changes the type from 20 to 12 but must not cut the points: all nine are expected
  // again in the saved text.
  EXPECT_EQ(m->flightModes[0].specs.data[0].curveType, 12);
  const std::string saved = saveText(*m);
  EXPECT_NE(saved.find(R"("Curve-Type":12,"Points-In":[-100,-75,-50,-25,0,25,50,75,100],)"
                       R"("Points-Out":[1,2,3,4,5,6,7,8,9])"),
            std::string::npos);
}

TEST_F(ModelFileTest, EachCurveTypeWritesItsNumberOfPoints) {
  // Number of points written for types 0 to 12, indexed by type. Types 0 and 1 write a single
  // value, type 12 writes nine like type 11.
  const int expected[13] = {1, 1, 3, 3, 3, 4, 4, 4, 3, 5, 7, 9, 9};
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  m->stateWord = 1;
  for (int type = 0; type <= 13; ++type) {
    SCOPED_TRACE(type);
    // The type is set in memory and not loaded, because loading limits it to 12 and type 13 could
    // not be reached. For 13 an empty list is expected.
    m->flightModes[0].specs.data[0].curveType = type;
    const std::string saved = saveText(*m);
    const size_t at = saved.find("\"Curve-Type\":" + std::to_string(type) + ",\"Points-In\":[");
    ASSERT_NE(at, std::string::npos);
    // The marker found above ends with the bracket of "Points-In", so the first bracket after it
    // opens that list and not "Points-Out".
    const size_t open = saved.find('[', at);
    const std::string points = saved.substr(open, saved.find(']', open) - open + 1);
    const int commas = int(std::count(points.begin(), points.end(), ','));
    // A list has one entry more than it has commas: "[-100,0,100]" has two commas and three
    // points. The empty list needs its own case, as it would otherwise count as one.
    EXPECT_EQ(points == "[]" ? 0 : commas + 1, type <= 12 ? expected[type] : 0);
  }
}

// ---- "Global" ----

TEST_F(ModelFileTest, TheOriginMarkTellsWhereTheFileWasWritten) {
  // The mark is either 0 or the file's "Version". With version 3867 it depends on txID: a missing
  // or zero ID and -501075911 give 0, while 12345 gives 3867. Version 4000 is marked even with
  // -501075911, and without a version the mark is 0.
  struct Case {
    const char* keys;
    int16_t mark;
  } cases[] = {
      {R"("Version":3867,"txID":-501075911)", 0},
      {R"("Version":3867)", 0},
      {R"("Version":3867,"txID":0)", 0},
      {R"("Version":3867,"txID":12345)", 3867},
      {R"("Version":4000,"txID":-501075911)", 4000},
      {R"("txID":12345)", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // A value that no row expects, so a load that leaves the mark untouched fails.
    m->transmitterDifferent = 77;
    ASSERT_EQ(loadText(doc({std::string(R"("Global":{"Type":"Global",)") + c.keys + "}"})), 0);
    EXPECT_EQ(m->transmitterDifferent, c.mark);
  }
}

TEST_F(ModelFileTest, ModelTypeIsClampedAndLabelsAreCutAtACharacterBoundary) {
  // 59 ASCII bytes and a two-byte character: 61 bytes do not fit the 60 of the name.
  const std::string name = std::string(59, 'a') + "\xC3\xA9";
  // Model type 9 is limited to the upper end and -1, below, to the lower. In the name the first
  // byte of the last character would still fit, but half a character is not valid UTF-8, so both
  // bytes go and 59 remain.
  ASSERT_EQ(loadText(doc({R"("Global":{"Type":"Global","Model-Type":9,"Name":")" + name + "\"}"})), 0);
  EXPECT_EQ(m->modelType, MODEL_COPTER);
  EXPECT_EQ(std::string(m->name.data), std::string(59, 'a'));
  ASSERT_EQ(loadText(doc({R"("Global":{"Type":"Global","Model-Type":-1})"})), 0);
  EXPECT_EQ(m->modelType, MODEL_AERO);

  // One of the three bytes of the last character would fit into 48. The cut has to remove all
  // three, which leaves the 47 letters.
  const std::string label = std::string(47, 'b') + "\xE2\x98\x81";  // 50 bytes for 48
  // The logic switch label is 29 letters and a two-byte character, 31 bytes in all, and is also
  // expected to lose the whole character.
  ASSERT_EQ(loadText(doc({kAero, R"("F":{"Type":"Function","ID":1,"Label":")" + label + "\"}",
                          kOneMode, R"("S":{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":1})",
                          R"("L":{"Type":"Log-Sw","Index":0,"Label":")" + std::string(29, 'c') + "\xC3\xA9\"}"})),
            0);
  EXPECT_EQ(std::string(m->functions.data[0].label.data), std::string(47, 'b'));
  EXPECT_EQ(std::string(m->logicSwitches.data[0].label.data), std::string(29, 'c'));
}

// ---- "Common" ----

TEST_F(ModelFileTest, ModelTimeInSecondsAndInMilliseconds) {
  // "Model-Time2" counts seconds and is multiplied by 1000. With "Model-Time" in milliseconds
  // following it, as in the next load, the result is 5 and not 3600000.
  ASSERT_EQ(loadText(doc({kAero, R"("C":{"Type":"Common","Model-Time2":3600})"})), 0);
  EXPECT_EQ(m->modelTimeMs, 3600000u);
  ASSERT_EQ(loadText(doc({kAero, R"("C":{"Type":"Common","Model-Time2":3600,"Model-Time":5})"})), 0);
  EXPECT_EQ(m->modelTimeMs, 5u);
  // Saving divides by 1000 and drops the rest: 7999 ms is written as 7 seconds, not rounded to 8.
  m->modelTimeMs = 7999;
  EXPECT_NE(saveText(*m).find(R"("Model-Time2":7,)"), std::string::npos);
}

TEST_F(ModelFileTest, MorseAlarmsTakeTwentySixEntriesAndKeepATextThatIsTooLong) {
  std::string files;
  // Thirty entries, more than the model takes. Each is a pair of file name and on/off number, here
  // 0 for off; the comma is left out before the first.
  for (int i = 0; i < 30; ++i) files += (i ? "," : "") + std::string(R"(["m)") + std::to_string(i) + R"(.wav",0])";
  ASSERT_EQ(loadText(doc({kAero, R"("C":{"Type":"Common","Alrm-Morse-Files":[)" + files + "]}"})), 0);
  EXPECT_STREQ(m->getMorseAlarm(25), "m25.wav");
  EXPECT_FALSE(m->getSingleMorseAlarmStatus(25));

  // Three cases in one list: a name that is too long, a bare text in place of a pair, and a valid
  // pair after it that must no longer be read.
  ASSERT_EQ(loadText(doc({kAero, R"("C":{"Type":"Common","Alrm-Morse-Files":[["123456789012345",0],"stop",["x",0]]})"})), 0);
  // The load above put "m0.wav" here, so finding a new model's name again shows that a load starts
  // from the defaults. The off state of the same pair is still taken, although its name is not.
  EXPECT_STREQ(m->getMorseAlarm(0), Model().getMorseAlarm(0));  // 15 bytes: the old text stays
  EXPECT_FALSE(m->getSingleMorseAlarmStatus(0));
  EXPECT_TRUE(m->getSingleMorseAlarmStatus(2));  // the list ended at the text
}

TEST_F(ModelFileTest, ControlTypesKAndLGoToTheTransmittersControls) {
  ASSERT_EQ(loadText(doc({kAero, R"("C":{"Type":"Common","Control-K":4,"Control-L":3})"})), 0);
  // "Control-K" is kept in the model and also written to the transmitter's configuration at index
  // 18; "Control-L" goes to index 19. Loading a model therefore changes state outside the model.
  EXPECT_EQ(m->stickControls[0], 4);
  EXPECT_EQ(config.controls.item(18).type, 4);
  EXPECT_EQ(config.controls.item(19).type, 3);
}

TEST_F(ModelFileTest, RcSwitchChannelIsZeroWhenAbsent) {
  // Preset so that the 0 expected below must come from the load. The "RC-Switch" list holds a
  // switch string and one number but no channel.
  m->rcSwitchChannel = 9;
  ASSERT_EQ(loadText(doc({kAero, R"("C":{"Type":"Common","RC-Switch":["5,0,0,0,1,4000,-1,0",1]})"})), 0);
  EXPECT_EQ(m->rcSwitchChannel, 0);
  EXPECT_EQ(m->rcSwitchItem.id, 5);
  EXPECT_TRUE(m->receiverStatus & Model::RS_RCSWITCH_USED);
}

// ---- "Type-Specific" ----

TEST_F(ModelFileTest, TypeSpecificIsChosenByItsOwnModelTypeString) {
  // The section says "heli" while the global type is an aeroplane. The section's own string
  // decides, in upper or lower case: the swash type is read, and "Motor-Count" is ignored, leaving
  // the count at 1.
  ASSERT_EQ(loadText(doc({kAero, R"("T":{"Type":"Type-Specific","Model-Type":"heli","Swash-Type":2,"Motor-Count":3})"})), 0);
  EXPECT_EQ(m->swashType, 2);
  EXPECT_EQ(m->motorCount, 1);
  // "Glider" matches none of the known type strings, so the keys of the section are skipped and
  // the wing type stays 0.
  ASSERT_EQ(loadText(doc({kAero, R"("T":{"Type":"Type-Specific","Model-Type":"Glider","Wing-Type":3})"})), 0);
  EXPECT_EQ(m->wingType, 0);
  // Aeroplane, helicopter and multicopter always run the motor in one direction.
  ASSERT_EQ(loadText(doc({kAero, R"("T":{"Type":"Type-Specific","Model-Type":"Aero","Motor-Single-Direction":0,"Motor-Count":0})"})), 0);
  EXPECT_TRUE(m->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION);
  EXPECT_EQ(m->motorCount, 0);
  // The general type takes the key as written, so 0 clears the option here.
  ASSERT_EQ(loadText(doc({global(MODEL_GENERAL), R"("T":{"Type":"Type-Specific","Model-Type":"General","Motor-Single-Direction":0})"})), 0);
  EXPECT_FALSE(m->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION);
}

TEST_F(ModelFileTest, ClampsOfTheTypeSpecificAndCommonKeys) {
  ASSERT_EQ(loadText(doc({global(MODEL_HELI), R"("T":{"Type":"Type-Specific","Model-Type":"Heli","SwR-Val":10,"Servo-Angle":150})",
                          R"("C":{"Type":"Common","ImgBgT":150})"})),
            0);
  // 10 is raised to 50, and the transparency of 150 is lowered to 100. The servo angle of 150 has
  // no such limit and is written back as it was read.
  EXPECT_EQ(m->swashRingValue, 50);
  EXPECT_EQ(m->backgroundTransparency, 100);
  EXPECT_NE(saveText(*m).find(R"("Servo-Angle":150,)"), std::string::npos);
}

TEST_F(ModelFileTest, AModelTypeOutsideTheFourWritesABareTypeSpecificSection) {
  m->stateWord = 1;
  // Set in memory because a load would limit the type. The section is still written with its
  // "Type" key, so the saved file keeps its usual sequence of sections.
  m->modelType = 7;
  EXPECT_NE(saveText(*m).find(R"("Type-Specific":{"Type":"Type-Specific"},)"), std::string::npos);
}

// ---- Functions and flight modes ----

TEST_F(ModelFileTest, FlightModeIdentifiersStayUnique) {
  // The second 3 is taken, so that mode becomes 4; the mode without an ID becomes 5, the next
  // number; 9 is free and stays.
  const std::string modes =
      R"("M":[{"Type":"Fl-Mode","ID":3},{"Type":"Fl-Mode","ID":3},{"Type":"Fl-Mode"},{"Type":"Fl-Mode","ID":9}])";
  ASSERT_EQ(loadText(doc({kAero, modes})), 0);
  ASSERT_EQ(m->flightModeCount, 4);
  EXPECT_EQ(m->flightModes[0].id, 3);
  EXPECT_EQ(m->flightModes[1].id, 4);
  EXPECT_EQ(m->flightModes[2].id, 5);
  EXPECT_EQ(m->flightModes[3].id, 9);
  // 0 is not accepted as an ID, and the mode gets 1 instead.
  ASSERT_EQ(loadText(doc({kAero, R"("M":{"Type":"Fl-Mode","ID":0})"})), 0);
  EXPECT_EQ(m->flightModes[0].id, 1);
}

TEST_F(ModelFileTest, AnEleventhFlightModeIsSkipped) {
  std::string modes;
  for (int i = 1; i <= 11; ++i) modes += (i > 1 ? "," : "") + std::string(R"({"Type":"Fl-Mode","ID":)") + std::to_string(i) + "}";
  ASSERT_EQ(loadText(doc({kAero, R"("M":[)" + modes + "]"})), 0);
  EXPECT_EQ(m->flightModeCount, 10);
  // The last place still holds ID 10: the eleventh mode is dropped and does not overwrite the
  // tenth.
  EXPECT_EQ(m->flightModes[9].id, 10);
}

TEST_F(ModelFileTest, TrimFunctionsAndTheirValues) {
  // The functions are tied to sticks through their switch strings: function 4 to control 1 and
  // function 2 to control 2. Trim entries without "FuncID" take their function from this.
  const std::string functions =
      R"("F":{"Type":"Functions","Data":[{"Type":"Function","ID":4,"Control":"1,0,1,1,1,0,-1,0"},)"
      R"({"Type":"Function","ID":2,"Control":"2,0,1,1,1,0,-1,0"}]})";
  // Six trim slots in order. The first three name no function, the last three do. No function is
  // assigned to control 3, so the third slot ends with function 0 although it has a "Step".
  const std::string mode =
      R"("M":{"Type":"Fl-Mode","ID":1,"DigiTrim":[{"Value":7},{"Value":5,"Mode":1},{"Step":3},{"FuncID":36,"Value":20},)"
      R"({"FuncID":42,"Value":20},{"FuncID":41,"Value":-9}],"Audio":"12345678901234"})";
  const std::string specs =
      R"("S":[{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":4},{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":2}])";
  ASSERT_EQ(loadText(doc({kAero, functions, mode, specs})), 0);
  const FlightMode& fm = m->flightModes[0];
  // Slot 1 follows the function of stick 1: the throttle, trimmed at its end positions.
  EXPECT_EQ(fm.trims[0].funcId, FUNC_THROTTLE);
  EXPECT_EQ(fm.trims[0].mode(), TrimParams::MODE_END_POSITIONS);
  EXPECT_EQ(fm.trims[0].value, 7);
  EXPECT_EQ(fm.trims[1].funcId, FUNC_ELEVATOR);
  EXPECT_EQ(fm.trims[1].mode(), 1);
  EXPECT_EQ(fm.trims[2].funcId, 0);
  // For a slot that names its function, the stored value can differ from the file: 20 becomes 0
  // for function 36 and -100 for 42, and -9 becomes 0 for 41.
  EXPECT_EQ(fm.trims[3].value, 0);
  EXPECT_EQ(fm.trims[4].value, -100);
  EXPECT_EQ(fm.trims[5].value, 0);
  EXPECT_STREQ(fm.audio, "");  // 14 bytes do not fit

  // In a general model with a two-way motor the throttle trim keeps its mode.
  ASSERT_EQ(loadText(doc({global(MODEL_GENERAL),
                          R"("T":{"Type":"Type-Specific","Model-Type":"General","Motor-Single-Direction":0})",
                          functions, mode, specs})),
            0);
  EXPECT_EQ(m->flightModes[0].trims[0].funcId, FUNC_THROTTLE);
  // The entry has no "Mode" key, which reads as 0. In the load above the aeroplane type forces the
  // motor to one direction, and that is what turned the same entry into end positions.
  EXPECT_EQ(m->flightModes[0].trims[0].mode(), 0);
}

TEST_F(ModelFileTest, ThrottleLimitKeysLandInTheirOwnFlightMode) {
  const std::string modes =
      R"("M":[{"Type":"Fl-Mode","ID":1,"ThrLimSw":"8,0,1,1,0,0,-1,0","ThrLimRangeP":120,"ThrLimDelayN":30},)"
      R"({"Type":"Fl-Mode","ID":2,"ThrLimRangeP":60,"ThrLimExpo":-40}])";
  ASSERT_EQ(loadText(doc({global(MODEL_HELI), R"("T":{"Type":"Type-Specific","Model-Type":"Heli","G-THRLim":1})", modes})), 0);
  EXPECT_EQ(m->flightModes[0].thrLimRangeP(), 120);
  EXPECT_EQ(m->flightModes[0].thrLimDelayN(), 30);
  EXPECT_EQ(m->flightModes[0].throttleLimitSwitch().id, 8);
  EXPECT_EQ(m->flightModes[1].thrLimRangeP(), 60);
  EXPECT_EQ(m->flightModes[1].thrLimExpo(), -40);
  // The second mode has no "ThrLimSw", so the switch with ID 8 from the first mode must not carry
  // over.
  EXPECT_FALSE(m->flightModes[1].throttleLimitSwitch().isAssigned());
}

// ---- Mixes, servos and controls ----

TEST_F(ModelFileTest, MainMixFlagsAndTheNegativeServoOutputs) {
  const std::string text = doc({kAero, R"("MM":{"Type":"Mixes-Main","Data":[[3,4],[1,2]]})", kOneMode,
                                R"("V":[{"Type":"Mix","Flight-Mode":0,"S-Output":[10,20,30,40]},)"
                                R"({"Type":"Mix","Flight-Mode":0,"S-Output":[10,20,30,40],"S-OutputN":[50]}])"});
  ASSERT_EQ(loadText(text), 0);
  // The pairs in the file lack the third and fourth number. They are taken as 0 and 1, which gives
  // this single flag and is why the saved entries read [3,4,0,1] and [1,2,0,1].
  EXPECT_EQ(m->mixes.data[0].flags, FunctionMixDest::FROM_LOW_END);
  const FunctionMix& same = m->flightModes[0].mixValues.data[0];
  // Without "S-OutputN" the negative side is a copy of the positive one. A short list replaces
  // just the values it has: [50] gives 50, 20, 30, 40.
  EXPECT_EQ(std::vector<int>(same.outputNeg, same.outputNeg + 4), (std::vector<int>{10, 20, 30, 40}));
  const FunctionMix& own = m->flightModes[0].mixValues.data[1];
  EXPECT_EQ(std::vector<int>(own.outputNeg, own.outputNeg + 4), (std::vector<int>{50, 20, 30, 40}));
  EXPECT_NE(saveText(*m).find(R"("Data":[[3,4,0,1],[1,2,0,1]])"), std::string::npos);
}

TEST_F(ModelFileTest, EveryServoCodeTheFirmwareWritesLoadsBack) {
  // Pairs of the code in the file and the code after loading. Codes outside the accepted ranges
  // move to a boundary: -7 to -1, everything tested between 42 and 256 up to 256, and 312 and 9999
  // down to 311.
  const int cases[][2] = {{-1, -1}, {0, 0}, {1, 1}, {42, 42}, {256, 256}, {288, 288}, {311, 311},
                          {-7, -1}, {43, 256}, {255, 256}, {312, 311}, {9999, 311}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    ASSERT_EQ(loadText(doc({kAero, R"("S":{"Type":"Servo","Index":2,"Servo-Code":)" + std::to_string(c[0]) + "}"})), 0);
    EXPECT_EQ(m->servos.data[2].servoCode, c[1]);
  }
}

TEST_F(ModelFileTest, ServosAndLogicSwitchesOutsideTheirListsAreIgnored) {
  ASSERT_EQ(loadText(doc({kAero, R"("S":{"Type":"Servo","Index":30,"Servo-Code":260})",
                          R"("L":{"Type":"Log-Sw","Index":32,"Enabled":1})"})),
            0);
  // Going through the whole list shows that index 30 was not moved to the last servo instead. The
  // same holds for the logic switches below.
  for (int i = 0; i < m->servos.count; ++i) EXPECT_EQ(m->servos.data[i].servoCode, -1);
  for (int i = 0; i < m->logicSwitches.count; ++i) EXPECT_EQ(m->logicSwitches.data[i].flags, 0);
}

TEST_F(ModelFileTest, ControlsKeepIgnPPMAndMarkDifferingTypes) {
  // controlTypes leaves out the proportional controls at the front, so their number is subtracted
  // from the control index.
  config.controlTypes[13 - Control::kProportional] = CONTROL_BUTTON;  // control 13 set up as a button
  // Bit n of this mask belongs to the control with index n - 1, that is, to ID n. Bits 2 and 19
  // start set to show that they are cleared, bit 23 to show that it is left alone; bit 1 starts
  // clear and must be set.
  m->controlDifferent = int32_t(1u << 23 | 1u << 19 | 1u << 2);
  const std::string controls =
      R"("C":{"Type":"Controls","Data":[)"
      R"({"ID":1,"Con-Type":2,"Sw-On":2000,"Sw-Off":-2000},)"   // index 0: stick, differs
      R"({"ID":2,"Con-Type":1,"Sw-On":2000},)"                   // index 1: same type, half a pair
      R"({"ID":14,"Con-Type":5,"Butt-Mem":1,"Req-Pos":2},)"     // index 13: a button
      R"({"ID":19,"Con-Type":4},)"                                // index 18: bit cleared
      R"({"ID":23,"Con-Type":4,"Butt-Mem":1},)"                  // index 22: bit left as it was
      R"({"ID":17,"Con-Type":3},{"ID":99},{"Con-Type":1}]})";   // absent, unknown, no id
  ASSERT_EQ(loadText(doc({R"("Global":{"Type":"Global","IgnPPM":1})", controls})), 0);
  EXPECT_TRUE(m->radioFlags & Model::RF_IGNORE_PPM);
  // IDs 1, 2, 14, 19 and 23 remain, in file order. The entries for 17 and 99 and the one without
  // an ID add nothing.
  ASSERT_EQ(m->controlSettings.count, 5);
  const ControlSuplement* c = m->controlSettings.data;
  EXPECT_EQ(c[0].switchOn, 2000);
  EXPECT_EQ(c[0].switchOff, -2000);
  // "Sw-On" counts only together with "Sw-Off". Here the second is missing, so the 2000 is ignored
  // and 3000 stays.
  EXPECT_EQ(c[1].switchOn, 3000);
  EXPECT_EQ(c[2].id, 14);
  EXPECT_EQ(c[2].buttonMemory, 1);
  EXPECT_EQ(c[2].requiredPosition, REQUIRED_UP);
  EXPECT_EQ(c[4].buttonMemory, 0);  // not a button
  const uint32_t mask = uint32_t(m->controlDifferent);
  EXPECT_TRUE(mask & (1u << 1));
  EXPECT_FALSE(mask & (1u << 2));
  EXPECT_FALSE(mask & (1u << 19));
  EXPECT_TRUE(mask & (1u << 23));
}

// ---- Timers, logic switches, sequencers and snap roll ----

TEST_F(ModelFileTest, TimersRestoreTheirRunningValuesByTimeReset) {
  const std::string timer =
      R"("T":{"Type":"Timer","Label":"Flight","Init-Time":1000,"Dest-Time":0,"Tim-Type":2,"Report-Type":0,)"
      R"("Reset-Type":0,"All-Modes":0,"Time":12345,"Round-Val":[10,20,30]})";
  const std::string longTimer =
      R"("U":{"Type":"Timer","Label":"Long","Init-Time":1000,"Dest-Time":0,"Tim-Type":0,"Report-Type":0,)"
      R"("Reset-Type":1,"All-Modes":0,"Time":555})";
  // In these rows a timer gets its saved time back when "Time-Reset" is not above its own
  // "Reset-Type". With 1, the first timer (type 0) returns to its initial 1000 and loses its laps,
  // while the second (type 1) keeps 555; with 2 or 3 both start again.
  const struct {
    int reset;
    int32_t shortTime;
    int8_t laps;
    int32_t longTime;
  } cases[] = {{0, 12345, 3, 555}, {1, 1000, -1, 555}, {2, 1000, -1, 1000}, {3, 1000, -1, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reset);
    const std::string common = R"("C":{"Type":"Common","Time-Reset":)" + std::to_string(c.reset) + "}";
    ASSERT_EQ(loadText(doc({kAero, common, timer, longTimer})), 0);
    ASSERT_EQ(m->timers.count, 2);
    EXPECT_EQ(m->timers.data[0].time, c.shortTime);
    EXPECT_EQ(m->timers.data[0].lapCount, c.laps);
    EXPECT_EQ(m->timers.data[1].time, c.longTime);
  }
  // The model still holds the last case, where both timers were reset. A lap count of -1 is
  // written as length 0 with an empty list.
  EXPECT_NE(saveText(*m).find(R"("Time":1000,"Round-Len":0,"Round-Val":[]})"), std::string::npos);
}

TEST_F(ModelFileTest, LapValuesStopAtForty) {
  std::string laps;
  for (int i = 1; i <= 45; ++i) laps += (i > 1 ? "," : "") + std::to_string(i);
  // "Time-Reset" 0 is needed here: with a higher value a timer of reset type 0 would drop its laps
  // and there would be nothing to count.
  ASSERT_EQ(loadText(doc({kAero, R"("C":{"Type":"Common","Time-Reset":0})",
                          R"("T":{"Type":"Timer","Label":"L","Init-Time":0,"Dest-Time":0,"Tim-Type":2,"Report-Type":0,)"
                          R"("Reset-Type":0,"All-Modes":0,"Round-Val":[)" + laps + "]}"})),
            0);
  EXPECT_EQ(m->timers.data[0].lapCount, 40);
  // Lap i has the value i, so 40 in the last place shows that the first forty were kept and 41 to
  // 45 dropped.
  EXPECT_EQ(m->timers.data[0].laps[39], 40);
  EXPECT_NE(saveText(*m).find(R"("Round-Len":40,)"), std::string::npos);
}

TEST_F(ModelFileTest, AnIncompleteTimerIsDropped) {
  const char* const required[] = {"Label", "Init-Time", "Dest-Time", "Tim-Type", "Report-Type", "Reset-Type", "All-Modes"};
  for (const char* missing : required) {
    SCOPED_TRACE(missing);
    std::string keys;
    // Writes each required key except the missing one. The leading comma is correct even for the
    // first, since the keys follow "Type":"Timer"; the label needs a string, the rest take 0.
    for (const char* k : required)
      if (strcmp(k, missing) != 0) keys += std::string(",\"") + k + "\":" + (strcmp(k, "Label") == 0 ? "\"T\"" : "0");
    ASSERT_EQ(loadText(doc({kAero, R"("T":{"Type":"Timer")" + keys + "}"})), 0);
    EXPECT_EQ(m->timers.count, 0);
  }
}

TEST_F(ModelFileTest, SequencersByTheirId) {
  // IDs count from 1, so ID 4 below fills sequencers[3]. 0 and 11 lie outside, and no label may
  // change.
  ASSERT_EQ(loadText(doc({kAero, R"("Q":[{"Type":"Seq","ID":11,"Label":"Eleven"},{"Type":"Seq","ID":0,"Label":"Zero"}])"})), 0);
  for (const Sequencer& s : m->sequencers) EXPECT_STREQ(s.label.data, "");
  const std::string asymmetric =
      R"("Q":[{"Type":"Seq","ID":4,"Asymm":1,"Points":[[0,0],[10,100]],"PointsB":[[0,100],[25,0]]}])";
  ASSERT_EQ(loadText(doc({kAero, asymmetric})), 0);
  const Sequencer& s = m->sequencers[3];
  // The time comes from the largest x of both lists, times 100: 25 in "PointsB" gives 2500, where
  // "Points" alone would give 1000.
  EXPECT_EQ(s.time, 2500);
  EXPECT_EQ(s.options & (Sequencer::FORWARD | Sequencer::TURNED), 0);
  EXPECT_EQ(s.returnCount, 2);
}
