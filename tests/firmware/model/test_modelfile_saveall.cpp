// Saving model files of this transmitter: a file name of 15 characters and the save of
// everything before switching off.
#include <algorithm>
#include <filesystem>

#include "modelfile_test.h"
#include "runtime/txhelpers.h"

// A model whose file name has 15 characters is saved over its own file: one model, one file,
// and the settings remember the whole name for the next start.
TEST_F(ModelFileSave, AFifteenCharacterNameIsKept) {
  const char* kName = "LongName123.jsn";
  ASSERT_EQ(strlen(kName), 15u);
  ASSERT_EQ(m->save(true), 0);
  testhost::writeFile(std::string("Model/") + kName, modelFile(m->fileName));
  std::filesystem::remove(std::string("Model/") + m->fileName);
  Model loaded;
  ASSERT_EQ(loaded.load(kName, false), 0);
  EXPECT_STREQ(loaded.fileName, kName);
  loaded.name.assign("Changed");
  ASSERT_EQ(loaded.save(true), 0);
  EXPECT_STREQ(loaded.fileName, kName);
  EXPECT_NE(modelFile(kName).find("\"Changed\""), std::string::npos);
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator("Model")) files.push_back(e.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{kName});

  config.setModelFile(kName);
  EXPECT_STREQ(config.modelFile, kName);
}

// ---- Saving everything ----

TEST_F(ModelFileSave, SaveAllWritesTheModelAsItIsHeld) {
  Model* current = config.getModel();
  current->stateWord = 1;
  current->name.assign("Held");
  current->throttleCutValue = -4321;
  current->throttleIdleValue = 1234;
  current->optionWord |= Model::OW_BIT9;  // "Log-Alms"
  current->colorScheme = 9;
  current->commonBits = uint8_t((current->commonBits & ~Model::CB_DUAL_MODE_MASK) | 1 | Model::CB_24CH);
  current->gimbal = 2;
  current->sequencers[0].outputNumber = 5;
  ASSERT_EQ(saveAll(), 0);
  EXPECT_STREQ(config.modelFile, "0001Held.jsn");
  EXPECT_STREQ(current->fileName, "0001Held.jsn");
  const std::string file = modelFile("0001Held.jsn");
  for (const char* key : {R"("Throtle-Cut-Value":-4321)", R"("Throtle-Idle-Value":1234)", R"("Log-Alms":1)",
                          R"("ColorP2":9)", R"("Dbl-Mode":1)", R"("24ch":1)", R"("Override":5)"})
    EXPECT_NE(file.find(key), std::string::npos) << key;
  EXPECT_TRUE(testhost::exists("Config.jsn"));
  EXPECT_NE(testhost::readFile("Config.jsn").find("0001Held.jsn"), std::string::npos);
}

// What the user set comes back after switching off and on: the file is loaded and activated
// into a model that starts from its defaults ("Loss of both receivers", 24 channels off), and
// the next save writes the same values.
TEST_F(ModelFileSave, WirelessModeSettingsAndAlarmLoggingSurviveAPowerCycle) {
  Model* current = config.getModel();
  current->stateWord = 1;
  current->name.assign("Cycle");
  current->optionWord |= Model::OW_BIT9;  // "Log-Alms"
  current->commonBits = uint8_t((current->commonBits & ~Model::CB_DUAL_MODE_MASK) | 2 | Model::CB_24CH);
  ASSERT_EQ(saveAll(), 0);
  const std::string saved = config.modelFile;
  ASSERT_NE(modelFile(saved).find(R"("Dbl-Mode":2)"), std::string::npos) << saved;

  Model loaded;
  ASSERT_EQ(loaded.load(saved.c_str(), false), 0);
  Model started;
  ASSERT_EQ(started.commonBits & (Model::CB_DUAL_MODE_MASK | Model::CB_24CH), 3);
  started = loaded;
  EXPECT_EQ(started.commonBits & Model::CB_DUAL_MODE_MASK, 2);
  EXPECT_TRUE(started.commonBits & Model::CB_24CH);
  EXPECT_TRUE(started.optionWord & Model::OW_BIT9);
  ASSERT_EQ(started.save(true), 0);
  const std::string file = modelFile(started.fileName);
  for (const char* key : {R"("Dbl-Mode":2)", R"("24ch":1)", R"("Log-Alms":1)"})
    EXPECT_NE(file.find(key), std::string::npos) << key;
}

TEST_F(ModelFileSave, SaveAllRewritesTheIdentityFileOnlyWhenItDiffers) {
  config.getModel()->stateWord = 1;
  ASSERT_EQ(saveAll(), 0);
  const std::string lines = testhost::readFile("Config/.MCU_ID");
  EXPECT_EQ(lines.substr(0, lines.find('\n')), "GUI 00000:00000 HW=0000 BL=0000 SW=0000");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 10);
  const ino_t before = inodeOf("Config/.MCU_ID");
  ASSERT_EQ(saveAll(), 0);
  EXPECT_EQ(inodeOf("Config/.MCU_ID"), before);

  testhost::writeFile("Config/.MCU_ID", "GUI 00001:00000 HW=0000 BL=0000 SW=0000\n");
  ASSERT_EQ(saveAll(), 0);
  EXPECT_EQ(testhost::readFile("Config/.MCU_ID"), lines);
}

TEST_F(ModelFileSave, SaveAllReportsAModelThatCannotBeWritten) {
  config.getModel()->stateWord = 1;
  testhost::writeFile("Model", "not a folder");
  EXPECT_EQ(saveAll(), 20);
  EXPECT_FALSE(testhost::exists("Config.jsn"));
}
