// Saving model files: when a save writes, the file name of a new model, failures that must
// leave the old file and the changed flag, and the save of everything before switching off.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "modelfile_test.h"
#include "runtime/txhelpers.h"

namespace {

ino_t inodeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

class ModelFileSave : public ModelFileTest {
protected:
  void SetUp() override {
    ModelFileTest::SetUp();
    m->stateWord = 1;
    m->name.assign("Extra 330");
  }
  // Marks the model changed the way a form does.
  void edit() {
    m->startEditing();
    m->finishEditing(true);
  }
};

TEST_F(ModelFileSave, WritesOnlyWhenChangedOrForced) {
  EXPECT_EQ(m->save(false), 0);
  EXPECT_FALSE(testhost::exists("Model"));
  edit();
  EXPECT_EQ(m->save(false), 0);
  EXPECT_TRUE(testhost::exists("Model/0001Extr.jsn"));
  EXPECT_EQ(m->changed, 0);
  testhost::writeFile("Model/0001Extr.jsn", "old");
  EXPECT_EQ(m->save(false), 0);
  EXPECT_EQ(modelFile("0001Extr.jsn"), "old");
  EXPECT_EQ(m->save(true), 0);
  EXPECT_NE(modelFile("0001Extr.jsn"), "old");
  EXPECT_FALSE(testhost::exists("tmp"));

  m->stateWord = 0;  // no model loaded
  edit();
  EXPECT_EQ(m->save(true), 0);
  EXPECT_EQ(m->changed, 1);
}

TEST_F(ModelFileSave, ANewModelTakesTheFirstUnusedNumber) {
  ASSERT_EQ(m->save(true), 0);
  EXPECT_STREQ(m->fileName, "0001Extr.jsn");
  ASSERT_EQ(m->save(true), 0);  // saved again under its name
  EXPECT_STREQ(m->fileName, "0001Extr.jsn");

  Model other;
  other.stateWord = 1;
  other.name.assign("Extra 300");
  ASSERT_EQ(other.save(true), 0);
  EXPECT_STREQ(other.fileName, "0002Extr.jsn");
  EXPECT_NE(modelFile("0001Extr.jsn").find("\"Extra 330\""), std::string::npos);
  EXPECT_NE(modelFile("0002Extr.jsn").find("\"Extra 300\""), std::string::npos);
}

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

TEST_F(ModelFileSave, FormedNamesHoldNoSeparators) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {{"../up", "0001..up.jsn"}, {"a/b\\c:d*e", "0001abcd.jsn"}, {"", "0001.jsn"},
               {"Z\xC3\xBCrich", "0001Zuri.jsn"}, {"Line\nTwo", "0001Line.jsn"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    model.stateWord = 1;
    model.name.assign(c.name);
    ASSERT_EQ(model.save(true), 0);
    EXPECT_STREQ(model.fileName, c.file);
    EXPECT_TRUE(testhost::exists(std::string("Model/") + c.file));
    unlink((std::string("Model/") + c.file).c_str());
  }
}

TEST_F(ModelFileSave, ALockedOrInconsistentModelIsNotWritten) {
  m->optionWord |= Model::OW_LOCKED;
  EXPECT_EQ(m->save(true), 20);
  m->optionWord &= uint16_t(~Model::OW_LOCKED);
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  removeAt(m->flightModes[0].specs, 0);
  EXPECT_FALSE(m->checkIntegrity());
  EXPECT_EQ(m->save(true), 20);
  EXPECT_FALSE(testhost::exists("Model/0001Extr.jsn"));
}

TEST_F(ModelFileSave, AModelFolderThatIsAFileFailsTheSave) {
  testhost::writeFile("Model", "not a folder");
  edit();
  EXPECT_EQ(m->save(false), 20);
  EXPECT_EQ(m->changed, 1);
  EXPECT_EQ(testhost::readFile("Model"), "not a folder");
}

TEST_F(ModelFileSave, AFailedWriteKeepsTheOldFileAndTheChangedFlag) {
  ASSERT_EQ(m->save(true), 0);
  const std::string old = modelFile("0001Extr.jsn");
  m->name.assign("Extra 330 new");
  edit();
  // The writer's temporary file leads to a device that is always full.
  ASSERT_EQ(symlink("/dev/full", ".tmp.tmp"), 0);
  EXPECT_EQ(m->save(false), 20);
  EXPECT_EQ(m->changed, 1);
  EXPECT_EQ(modelFile("0001Extr.jsn"), old);
  unlink(".tmp.tmp");
  EXPECT_EQ(m->save(false), 0);
  EXPECT_EQ(m->changed, 0);
  EXPECT_NE(modelFile("0001Extr.jsn").find("Extra 330 new"), std::string::npos);
}

TEST_F(ModelFileSave, AFailedRenameKeepsTheChangedFlag) {
  strcpy(m->fileName, "Busy.jsn");
  ASSERT_EQ(mkdir("Model", 0777), 0);
  ASSERT_EQ(mkdir("Model/Busy.jsn", 0777), 0);
  testhost::writeFile("Model/Busy.jsn/keep", "kept");
  edit();
  EXPECT_EQ(m->save(false), 2);
  EXPECT_EQ(m->changed, 1);
  EXPECT_EQ(testhost::readFile("Model/Busy.jsn/keep"), "kept");
}

TEST_F(ModelFileSave, TheFileIsReplacedInOneStep) {
  ASSERT_EQ(m->save(true), 0);
  const ino_t before = inodeOf("Model/0001Extr.jsn");
  ASSERT_EQ(m->save(true), 0);
  EXPECT_NE(inodeOf("Model/0001Extr.jsn"), before);  // renamed over, not rewritten in place
  EXPECT_FALSE(testhost::exists("tmp"));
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
