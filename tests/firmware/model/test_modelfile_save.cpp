// Saving model files: when a save writes, the file name of a new model, failures that must
// leave the old file and the changed flag.
#include <unistd.h>

#include "modelfile_test.h"

// Saves a model and checks the result code, the changed flag and the files on the test host.
// save(false) writes only after an edit and save(true) also without one; 0 covers a written file
// as well as nothing to do, 20 a refused or failed write, and 2 a failed rename. The first save
// forms the file name and later ones reuse it, so some tests save once before they provoke a
// failure or look for a replacement.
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
  // The save returned 0 without writing, so the edit must stay marked as unsaved.
  EXPECT_EQ(m->changed, 1);
}

TEST_F(ModelFileSave, ANewModelTakesTheFirstUnusedNumber) {
  ASSERT_EQ(m->save(true), 0);
  EXPECT_STREQ(m->fileName, "0001Extr.jsn");
  ASSERT_EQ(m->save(true), 0);  // saved again under its name
  EXPECT_STREQ(m->fileName, "0001Extr.jsn");

  Model other;
  other.stateWord = 1;
  // "Extra 300" and "Extra 330" both shorten to "Extr", so only the number keeps the second model
  // from overwriting the first.
  other.name.assign("Extra 300");
  ASSERT_EQ(other.save(true), 0);
  EXPECT_STREQ(other.fileName, "0002Extr.jsn");
  EXPECT_NE(modelFile("0001Extr.jsn").find("\"Extra 330\""), std::string::npos);
  EXPECT_NE(modelFile("0002Extr.jsn").find("\"Extra 300\""), std::string::npos);
}

TEST_F(ModelFileSave, FormedNamesHoldNoSeparators) {
  // A formed name is the number and up to four characters that survive filtering. "a/b\c:d*e"
  // loses its four separators and signs, which leaves "abcde", cut to "abcd". The two-byte u with
  // dots becomes a plain u, and an empty name leaves just the number.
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
    // Removes the file so that the next case finds number 0001 unused again.
    unlink((std::string("Model/") + c.file).c_str());
  }
}

TEST_F(ModelFileSave, ALockedOrInconsistentModelIsNotWritten) {
  m->optionWord |= Model::OW_LOCKED;
  EXPECT_EQ(m->save(true), 20);
  // The lock is lifted first, so that the second refusal can only come from the broken integrity.
  m->optionWord &= uint16_t(~Model::OW_LOCKED);
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  // addFunction gave the mode a spec for the new function; taking it away breaks the rule that
  // each mode has one per function.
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
  // The writer's temporary file is a link out of the card (to a device that is always full):
  // the save is refused.
  ASSERT_EQ(symlink("/dev/full", ".tmp.tmp"), 0);
  EXPECT_EQ(m->save(false), 20);
  EXPECT_EQ(m->changed, 1);
  EXPECT_EQ(modelFile("0001Extr.jsn"), old);
  unlink(".tmp.tmp");
  // No new edit is made: the flag kept by the failed save is enough to make this one write.
  EXPECT_EQ(m->save(false), 0);
  EXPECT_EQ(m->changed, 0);
  EXPECT_NE(modelFile("0001Extr.jsn").find("Extra 330 new"), std::string::npos);
}

TEST_F(ModelFileSave, AFailedRenameKeepsTheChangedFlag) {
  // A name set in advance is used as it is, which steers the save to the folder created below. A
  // rename cannot replace a folder with a file.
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
  // The old file still exists while its replacement is written, so the two have different inodes.
  // Rewriting in place would keep the number.
  const ino_t before = inodeOf("Model/0001Extr.jsn");
  ASSERT_EQ(m->save(true), 0);
  EXPECT_NE(inodeOf("Model/0001Extr.jsn"), before);  // renamed over, not rewritten in place
  EXPECT_FALSE(testhost::exists("tmp"));
}
