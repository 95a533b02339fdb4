// Model files written by the firmware come back unchanged: every section of the hand-written
// fixtures survives a load and a save, a second save is byte for byte the first, and the
// model loaded from either file is the same.
#include "modelfile_test.h"

namespace {

// Passes models through load and save and compares both the models and the texts. The
// parameterised test starts from a fixture, saves it, loads that text into a second model and
// saves again. The other tests build a model in code, where stateWord must be 1 before the save,
// or nothing is written. They read m->fileName only after saveText, because the first save is what
// forms the name.
const char* const kFixtures[] = {"aero.jsn", "heli.jsn", "copter.jsn", "general.jsn"};

}  // namespace

class ModelFileRoundTrip : public ModelFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModelFileRoundTrip, EverySectionSurvivesAndTheSecondSaveIsByteIdentical) {
  const std::string name = GetParam();
  const std::string original = fixture(name);
  ASSERT_EQ(loadText(original, name), 0);
  // Fixture names must fit the 15 characters of the name field; a longer one would leave fileName
  // empty and fail here.
  EXPECT_STREQ(m->fileName, name.c_str());
  const std::string first = saveText(*m);
  // The hand-written text is compared by section. Byte equality is demanded only between two texts
  // that save itself wrote.
  expectSectionsKept(original, first);

  Model again;
  ASSERT_EQ(loadText(again, first, name), 0);
  expectSameModel(*m, again);
  expectSameBytes(first, saveText(again));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ModelFileRoundTrip, ::testing::ValuesIn(kFixtures));

TEST_F(ModelFileTest, AModelJustMadeByTheCodeIsWrittenAgainUnchanged) {
  m->name.assign("Extra 330");
  m->stateWord = 1;
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON, 1)), 0);
  ASSERT_EQ(m->addFunction(function(FUNC_THROTTLE, 3)), 0);
  ASSERT_EQ(m->addFunction(function(FUNC_USER_FIRST)), 0);
  addModes(*m, 3);
  FunctionMix mix;
  ASSERT_EQ(m->addMix(mix, FUNC_AILERON, FUNC_THROTTLE, false), 0);
  Timer timer;
  timer.name.assign("Flight");
  m->startEditing();
  ASSERT_EQ(m->addTimer(timer), 0);
  m->finishEditing(true);

  const std::string first = saveText(*m);
  // The name is the number 0001 followed by the first four letters of "Extra 330". The load below
  // finds the file in the Model folder by it.
  EXPECT_STREQ(m->fileName, "0001Extr.jsn");
  Model again;
  ASSERT_EQ(again.load(m->fileName, false), 0);
  expectSameModel(*m, again);
  expectSameBytes(first, saveText(again));
}

TEST_F(ModelFileTest, TheFileHoldsItsMembersInTheWritersOrder) {
  m->stateWord = 1;
  // Only stateWord is set on this model, so the list also shows that sections are written when the
  // model has nothing to put in them.
  const std::vector<std::string> expected = {
      "Global",       "Type-Specific",  "Common",       "Commands",  "Servos",
      "LogSwitch",    "Tel-Ctrl",       "Event-Sounds", "Functions", "Mixes-Main",
      "Timers",       "Telem-Detect",   "Telem-Voice",  "IQSData",   "Alarms",
      "CtrlSound",    "Flight-Modes",   "Function-Specs", "Mixes-Values", "Displayed-Telemetry",
      "SnapRolls",    "Accel",          "Audio",        "VoiceRec",  "User-Menu",
      "Vario",        "Voice",          "Sequence",     "Lua",       "Lua-Ctrl",
      "Controls"};
  EXPECT_EQ(memberNames(saveText(*m)), expected);
}

// Texts as long as their fields allow and with every control byte load back after a save.
TEST_F(ModelFileTest, LongTextsAndControlBytesLoadBack) {
  std::string controls;
  // Starts at 1 because a zero byte would end the C string handed to assign and drop the rest.
  for (int c = 1; c < 0x20; ++c) controls += char(c);
  const std::string picture = "./Img/" + std::string(148, 'p') + ".png";  // 158 bytes
  ASSERT_EQ(picture.size(), 158u);
  // The quotes, the backslash and the control byte need escaping in JSON. The space after \x01
  // ends the hex escape. The last two bytes are one UTF-8 character and bring the name to 32
  // bytes, so losing even one byte would break it.
  const std::string name = "A\x01 \"B\" \\C " + std::string(20, 'n') + "\xc5\x99";
  m->stateWord = 1;
  m->name.assign(name.c_str());
  m->description.assign((controls + std::string(60, 'd')).c_str());
  m->imagePath.assign(picture.c_str());
  const std::string first = saveText(*m);

  Model again;
  ASSERT_EQ(again.load(m->fileName, false), 0);
  EXPECT_EQ(std::string(again.name.data), name);
  EXPECT_EQ(std::string(again.description.data), controls + std::string(60, 'd'));
  EXPECT_EQ(std::string(again.imagePath.data), picture);
  expectSameBytes(first, saveText(again));

  std::string longest(String::kMaxLength, 'i');
  m->imagePath.assign(longest.c_str());
  // m already has a file name, so this save replaces the earlier file and the load below reads the
  // new text.
  saveText(*m);
  Model third;
  ASSERT_EQ(third.load(m->fileName, false), 0);
  EXPECT_EQ(std::string(third.imagePath.data), longest);
}
