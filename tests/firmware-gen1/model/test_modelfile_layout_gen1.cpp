// The first generation's model file in the layout its readers expect: activation keeps every
// setting, a model keeps one file, gyro and governor curves of nine points, timers without
// laps, gain switches, controls K and L, the control-mismatch mask, "IgnPPM", escapes, curve
// types of the wrong kind, "Bin-Data" and "IQSData" limits.
#include <dirent.h>

#include <regex>

#include "gen1_modelfile.h"
#include "model/model_file.h"

namespace {

const std::string kTestGlobal = R"("Global":{"Type":"Global","Name":"Test","Model-Type":1})";

// The file names under "./Model".
std::vector<std::string> modelFolder() {
  std::vector<std::string> out;
  DIR* dir = opendir("Model");
  while (dir) {
    dirent* e = readdir(dir);
    if (!e) break;
    if (e->d_name[0] != '.') out.push_back(e->d_name);
  }
  if (dir) closedir(dir);
  std::sort(out.begin(), out.end());
  return out;
}

// The "Con-Type" written for the control of that id.
int writtenControlType(const std::string& text, int id) {
  std::smatch m;
  const std::regex re("\\{\"ID\":" + std::to_string(id) + ",\"Con-Type\":(-?\\d+),");
  return std::regex_search(text, m, re) ? std::stoi(m[1]) : -100;
}

}  // namespace

// ---- Activation ----

class Gen1Activation : public Gen1FileTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    Gen1FileTest::SetUp();
    config.controls.detectControls();  // the switch inputs' types, as the firmware starts
  }
  // The document up to its last member, "Controls".
  static std::string beforeControls(const std::string& text) { return text.substr(0, text.find("\"Controls\":")); }
};

// The active model becomes a copy of the loaded one: both write the same file, which is the
// file loaded. A setting that the copy misses shows in the file. The controls' settings go to
// the transmitter's controls, which the active model writes: in full, in control order, with
// the transmitter's types ("full.jsn" holds them so, the other fixtures only some controls or
// other types).
TEST_P(Gen1Activation, TheActiveModelWritesTheFileItWasLoadedFrom) {
  const std::string name = GetParam();
  const std::string original = fixture(name);
  Model loaded;
  ASSERT_EQ(loadText(loaded, original, name), 0);
  Model active;
  active = loaded;
  EXPECT_EQ(active.stateWord, 1);
  const std::string fromActive = saveText(active);
  const std::string fromLoaded = saveText(loaded);
  expectSameBytes(original, fromLoaded);
  if (name == "full.jsn") {
    expectSameBytes(original, fromActive);
  } else {
    expectSameBytes(beforeControls(original), beforeControls(fromActive));
  }
}

INSTANTIATE_TEST_SUITE_P(Types, Gen1Activation, ::testing::Values("full.jsn", "aero.jsn", "heli.jsn", "copter.jsn", "general.jsn"));

TEST_F(Gen1FileTest, ActivationCopiesDoubleModeTwentyFourChannelsAppControlsAndTheRest) {
  config.controls.detectControls();
  ASSERT_EQ(loadText(fixture("full.jsn"), "full.jsn"), 0);
  ASSERT_EQ(m->dualMode(), 2);
  ASSERT_NE(m->commonBits & Model::CB_24CH, 0);
  ASSERT_EQ(m->luaControls[3].appId, 4660u);
  // Settings that the file does not carry: set on the source, found on the copy.
  m->radioFlags |= Model::RF_IGNORE_PPM;
  m->transmitterDifferent = 77;
  m->controlDifferent = 0x55;
  Model active;
  active = *m;
  EXPECT_EQ(active.dualMode(), 2);
  EXPECT_NE(active.commonBits & Model::CB_24CH, 0);
  for (int i = 0; i < Model::kLuaControls; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(active.luaControls[i].appId, m->luaControls[i].appId);
    EXPECT_EQ(active.luaControls[i].number, m->luaControls[i].number);
    EXPECT_EQ(text(active.luaControls[i].label), text(m->luaControls[i].label));
    EXPECT_STREQ(active.luaControls[i].unit, m->luaControls[i].unit);
  }
  EXPECT_NE(active.radioFlags & Model::RF_IGNORE_PPM, 0);
  EXPECT_EQ(active.transmitterDifferent, 77);
  EXPECT_EQ(active.controlDifferent, 0x55);
  EXPECT_EQ(active.loadedFromFile, m->loadedFromFile);
  expectSameBytes(saveText(*m), saveText(active));
}

// ---- One model, one file ----

TEST_F(Gen1FileTest, AModelLoadedUnderAFifteenCharacterNameIsSavedOverItsOwnFile) {
  const char* kName = "abcdefghijk.jsn";
  ASSERT_EQ(strlen(kName), 15u);
  ASSERT_EQ(loadText(doc({kTestGlobal}), kName), 0);
  EXPECT_STREQ(m->fileName, kName);
  m->name.assign("Renamed");
  m->changed = 1;
  ASSERT_EQ(m->save(false), 0);
  EXPECT_EQ(modelFolder(), std::vector<std::string>{kName});
  EXPECT_NE(modelFile(kName).find(R"("Name":"Renamed")"), std::string::npos);
  EXPECT_NE(modelFile(kName).find(R"("Filename":"abcdefghijk.jsn")"), std::string::npos);
  // Activated, the model keeps its name too.
  Model active;
  active = *m;
  EXPECT_STREQ(active.fileName, kName);
}

// ---- Gyro and governor curves ----

TEST_F(Gen1FileTest, GainCurvesAreWrittenWithNinePointsAndTheGainsWhereTheyAreRead) {
  m->stateWord = 1;
  for (int16_t code : {FUNC_GYRO, FUNC_GOVERNOR}) ASSERT_EQ(m->addFunction(function(code)), 0);
  FunctionSpec& gyro = *m->flightModes[0].getSpec(0);
  FunctionSpec& governor = *m->flightModes[0].getSpec(1);
  ASSERT_EQ(gyro.functionId, FUNC_GYRO);
  ASSERT_EQ(gyro.curveType, 12);
  const int8_t gains[3] = {10, -20, 30};
  for (int i = 0; i < 3; ++i) gyro.curveY[3 + i] = gains[i];
  const std::string text = saveText(*m);
  EXPECT_NE(text.find(R"("Curve-Type":12,"Points-In":[-100,0,100,0,0,0,0,0,0],"Points-Out":[-50,0,50,10,-20,30,0,0,0])"),
            std::string::npos);
  EXPECT_NE(text.find(R"("Curve-Type":12,"Points-In":[-100,0,100,0,0,0,0,0,0],"Points-Out":[-100,0,100,0,0,0,0,0,0])"),
            std::string::npos);
  (void)governor;
  Model loaded;
  ASSERT_EQ(loaded.load(m->fileName, false), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loaded.flightModes[0].getSpec(0)->curveY[3 + i], gains[i]);
  loaded.stateWord = 1;
  expectSameBytes(text, saveText(loaded));
}

// ---- Timers, switches, controls ----

TEST_F(Gen1FileTest, ATimerWithoutLapsWritesRoundLenMinusOne) {
  m->stateWord = 1;
  m->startEditing();
  ASSERT_EQ(m->addTimer(Timer()), 0);
  Timer* t = m->getTimer(0);
  ASSERT_NE(t, nullptr);
  t->lapCount = 0;
  m->finishEditing(true);
  EXPECT_NE(saveText(*m).find(R"("Round-Len":-1,"Round-Val":[])"), std::string::npos);
  m->startEditing();
  t = m->getTimer(0);
  t->lapCount = 2;
  t->laps[0] = 120;
  t->laps[1] = 95;
  m->finishEditing(true);
  EXPECT_NE(saveText(*m).find(R"("Round-Len":2,"Round-Val":[120,95])"), std::string::npos);
}

TEST_F(Gen1FileTest, GyroAndGovernorSwitchesRefuseAProportionalAssignment) {
  FlightMode mode;
  std::vector<SwitchItem*> gains;
  for (auto& group : mode.gyroSwitches)
    for (auto& s : group) gains.push_back(&s);
  for (auto& s : mode.governorSwitches) gains.push_back(&s);
  for (SwitchItem* s : gains) {
    EXPECT_EQ(s->flags & SwitchItem::PROPORTIONAL_ALLOWED, 0);
    s->setProportionalFunc(2, 3);
    EXPECT_EQ(s->id, 0);
  }
  // The differential, throttle-limit and brake-adjust switches still allow one.
  for (SwitchItem* s : {&mode.aDiffSwitch, &mode.brakeSwitch, &mode.brakeAdjustSwitch})
    EXPECT_NE(s->flags & SwitchItem::PROPORTIONAL_ALLOWED, 0);
  // Written with the fourth field 0.
  m->modelType = MODEL_HELI;
  m->stateWord = 1;
  const std::string text = saveText(*m);
  EXPECT_NE(text.find(R"("Gyro":["0,0,0,0,1,4000,-1,0",)"), std::string::npos);
  EXPECT_NE(text.find(R"("Governor":["0,0,0,0,1,4000,-1,0",)"), std::string::npos);
}

TEST_F(Gen1FileTest, ControlKEightGivesControlEighteenTypeZero) {
  const int16_t idK = config.controls.item(18).id;
  const int16_t idL = config.controls.item(19).id;
  ASSERT_EQ(loadText(doc({kTestGlobal, R"("C":{"Type":"Common","Control-K":8,"Control-L":3})"})), 0);
  EXPECT_EQ(m->stickControls[0], 8);
  EXPECT_EQ(config.controls.item(18).type, CONTROL_NONE);
  EXPECT_EQ(config.controls.item(19).type, CONTROL_SWITCH_2POS);
  // The model keeps its 8; the controls written from the control table hold type 0.
  const std::string text = saveText(*m);
  EXPECT_NE(text.find(R"("Control-K":8,"Control-L":3,)"), std::string::npos);
  EXPECT_EQ(writtenControlType(text, idK), CONTROL_NONE);
  EXPECT_EQ(writtenControlType(text, idL), CONTROL_SWITCH_2POS);
}

TEST_F(Gen1FileTest, TheMismatchBitIsTheControlsIndexInTheControlTable) {
  // The bit is the control table's index (what the warning of violated inputs reads), however
  // "Controls" orders its entries: in the table's order, reversed, and with entries left out.
  struct Case {
    const char* name;
    std::vector<int> entries;  // table indices, in the file's order
  };
  const Case cases[] = {{"in order", {0, 1, 2, 3, 4, 5}}, {"reversed", {5, 4, 3, 2, 1, 0}},
                        {"sparse", {7, 2, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string entries;
    uint32_t expected = 0;
    for (const int index : c.entries) {
      const ControlItem& item = config.controls.item(index);
      const bool differs = index == 5 || index == 7;
      const int type = differs ? (item.type == CONTROL_STICK ? CONTROL_SWITCH_3POS : CONTROL_STICK) : item.type;
      if (differs) expected |= 1u << index;
      entries += (entries.empty() ? "" : ",") + std::string(R"({"ID":)") + std::to_string(item.id) +
                 R"(,"Con-Type":)" + std::to_string(type) + "}";
    }
    m->controlDifferent = 0;
    ASSERT_EQ(loadText(doc({kTestGlobal, R"("K":{"Type":"Controls","Data":[)" + entries + "]}"})), 0);
    EXPECT_EQ(uint32_t(m->controlDifferent), expected);
  }
}

TEST_F(Gen1FileTest, ReadingControlsResetsIgnPpm) {
  const std::string global = R"("Global":{"Type":"Global","IgnPPM":1,"Model-Type":1})";
  ASSERT_EQ(loadText(doc({global})), 0);
  EXPECT_NE(m->radioFlags & Model::RF_IGNORE_PPM, 0);
  const int16_t id = config.controls.item(0).id;
  ASSERT_EQ(loadText(doc({global, R"("K":{"Type":"Controls","Data":[{"ID":)" + std::to_string(id) + "}]}"})), 0);
  EXPECT_EQ(m->radioFlags & Model::RF_IGNORE_PPM, 0);
  // A "Controls" object without "Data" changes nothing.
  ASSERT_EQ(loadText(doc({global, R"("K":{"Type":"Controls"})"})), 0);
  EXPECT_NE(m->radioFlags & Model::RF_IGNORE_PPM, 0);
}

// ---- Escapes, kinds and limits ----

TEST_F(Gen1FileTest, ABackslashBeforeASlashIsKept) {
  ASSERT_EQ(loadText(doc({R"("Global":{"Type":"Global","Name":"A\/B","Desc":"x\\y","Model-Type":1})"})), 0);
  EXPECT_STREQ(m->name.data, "A\\/B");
  EXPECT_STREQ(m->description.data, "x\\y");
  // Written back, the backslash is escaped and reads back the same.
  const std::string text = saveText(*m);
  EXPECT_NE(text.find(R"("Name":"A\\/B")"), std::string::npos);
  Model again;
  ASSERT_EQ(again.load(m->fileName, false), 0);
  EXPECT_STREQ(again.name.data, "A\\/B");
}

TEST_F(Gen1FileTest, ACurveTypeGivenAsTextKeepsTheCurvesPoints) {
  const std::string functions = R"("F":{"Type":"Functions","Data":[{"Type":"Function","ID":1}]})";
  const std::string modes = R"("M":{"Type":"Flight-Modes","Data":[{"Type":"Fl-Mode","ID":1}]})";
  ASSERT_EQ(loadText(doc({kTestGlobal, functions, modes,
                          R"("S":[{"Type":"Function-Spec","Flight-Mode":0,"Function-Id":1,"Curve-Type":"9",)"
                          R"("Points-In":[-100,-50,0,50,100],"Points-Out":[-90,-40,5,40,90]}])"})),
            0);
  const FunctionSpec& spec = *m->flightModes[0].getSpec(0);
  EXPECT_EQ(spec.curveType, 0);
  const int8_t xs[5] = {-100, -50, 0, 50, 100};
  const int8_t ys[5] = {-90, -40, 5, 40, 90};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(spec.curveX[i], xs[i]) << i;
    EXPECT_EQ(spec.curveY[i], ys[i]) << i;
  }
}

TEST_F(Gen1FileTest, BinDataIsReadInItsOwnLayoutWithTheThirdValueUpTo250) {
  auto telCtrl = [](const std::string& bin) {
    return doc({kTestGlobal, R"("T":{"Type":"TelemControl","Data":[{"Type":"Tel-Ctrl","Index":0,"Prop":0,"Bin-Data":)" +
                             bin + "}]}"});
  };
  ASSERT_EQ(loadText(telCtrl("[1,-7,300,-2000]")), 0);
  const TelemetryControl& c = m->telemetryControls.data[0];
  EXPECT_EQ(c.binCondition, 1);
  EXPECT_EQ(c.binHysteresis, -7);
  EXPECT_EQ(c.binHold, 250);
  EXPECT_EQ(c.binThreshold, -2000);
  EXPECT_NE(saveText(*m).find(R"("Bin-Data":[1,-7,250,-2000])"), std::string::npos);
  // The second value is an 8-bit one; the condition stays within 0-2.
  ASSERT_EQ(loadText(telCtrl("[9,300,-5,70000]")), 0);
  EXPECT_NE(saveText(*m).find(R"("Bin-Data":[2,127,0,70000])"), std::string::npos);
  // Fewer than four values fail the load.
  EXPECT_EQ(loadText(telCtrl("[1,2,3]")), 21);
}

TEST_F(Gen1FileTest, AnIqsDataEntryOfEightElementsFailsTheLoadAndTheFileStays) {
  const std::string nine = R"([70001,1,2,3,4,5,"Val","mA",2])";
  ASSERT_EQ(loadText(doc({kTestGlobal, R"("Q":{"Type":"IQSData","Data":[)" + nine + "]}"})), 0);
  EXPECT_EQ(m->deviceValues[0].decimals, 2);
  const std::string eight = doc({kTestGlobal, R"("Q":{"Type":"IQSData","Data":[[70001,1,2,3,4,5,"Val","mA"]]})"});
  EXPECT_EQ(loadText(eight, "eight.jsn"), 21);
  EXPECT_EQ(m->stateWord, 0);
  EXPECT_EQ(m->save(true), 0);
  EXPECT_EQ(modelFile("eight.jsn"), eight);
  EXPECT_EQ(modelFolder(), (std::vector<std::string>{"eight.jsn", "t.jsn"}));
}

// ---- Operations under their own names ----

TEST_F(Gen1FileTest, SaveSoundOfControlWritesOneEntry) {
  SoundOfControl s;
  s.mode = SoundOfControl::MODE_VOICE;
  strcpy(s.file, "tick.wav");
  Json json;
  ASSERT_EQ(json.openFile(WriteBuffer, "./sound.jsn"), JSON_OK);
  Model::saveSoundOfControl(json, s);
  ASSERT_EQ(json.closeFile(), JSON_OK);
  EXPECT_EQ(testhost::readFile("sound.jsn"), R"(["0,0,0,1,1,4000,-1,0",2,"tick.wav","tick.wav"])");
}

TEST_F(Gen1FileTest, GetCalibrationDataHandsOutTheCalibration) {
  ControlItem c(CONTROL_STICK);
  c.id = 9;
  c.setCalibrationData(-3100, 3900, 120);
  int16_t lo = 0, hi = 0, centre = 0;
  EXPECT_EQ(c.getCalibrationData(&lo, &hi, &centre), 9);
  EXPECT_EQ(lo, -3100);
  EXPECT_EQ(hi, 3900);
  EXPECT_EQ(centre, 120);
}

TEST_F(Gen1FileTest, ApplyPropAndCenterShapesAsGetValueDoes) {
  SwitchItem centred(true, false);
  centred.flags |= SwitchItem::PROPORTIONAL;
  EXPECT_EQ(centred.applyPropAndCenter(-1234, false), -1234);
  SwitchItem half(true, false);
  half.flags = uint8_t((half.flags | SwitchItem::PROPORTIONAL) & ~SwitchItem::FULL_RANGE);
  EXPECT_EQ(half.applyPropAndCenter(-4000, false), 0);
  EXPECT_EQ(half.applyPropAndCenter(0, false), 2000);
  EXPECT_EQ(half.applyPropAndCenter(4000, false), 4000);
  half.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(half.applyPropAndCenter(0, false), -2000);  // negated by the caller: 2000
  EXPECT_EQ(half.applyPropAndCenter(4000, false), 0);
  // Not proportional: the on/off rule, with or without hysteresis.
  SwitchItem sw;
  sw.value = 1000;
  EXPECT_EQ(sw.applyPropAndCenter(1050, false), 4000);
  EXPECT_EQ(sw.applyPropAndCenter(950, true), 4000);  // within 99: the last state
  EXPECT_EQ(sw.applyPropAndCenter(950, false), -4000);
}

TEST_F(Gen1FileTest, UpdateFlighModeSoundKeysOnTheModeAndTheAnnouncementSwitch) {
  addModes(*m, 2);
  m->eventSoundState = 0x40;
  m->currentFlightMode = 1;
  m->updateFlighModeSound();
  EXPECT_EQ(m->eventSoundState, 1);
  // The switch on adds bit 7.
  m->flightModeAnnounceSwitch.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  m->updateFlighModeSound();
  EXPECT_EQ(m->eventSoundState, 0x81);
  m->currentFlightMode = 0;
  m->updateFlighModeSound();
  EXPECT_EQ(m->eventSoundState, 0x80);
}
