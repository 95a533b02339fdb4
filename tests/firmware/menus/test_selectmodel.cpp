// The model selection driven by keys: moving and deleting models on real files, loading a
// model through the host's file dialog, and what a failed load or save leaves behind.
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "menus/formselectmodel.h"
#include "menus_fixture.h"
#include "model/model.h"

namespace {

// A loadable model file written by the model core itself.
std::string savedModel(const char* name, int32_t type) {
  // Saving through the model itself gives a file that load accepts and a file name chosen by save.
  // The file is removed once its text is read, so the model memory does not gain a model that
  // would disturb the lists and file counts of the tests.
  Model source;
  source.name.assign(name);
  source.modelType = type;
  source.stateWord = 1;
  FlightMode mode;
  source.addFlightMode(mode);
  EXPECT_EQ(source.save(true), 0);
  const std::string text = testhost::readFile(std::string("Model/") + source.fileName);
  unlink((std::string("Model/") + source.fileName).c_str());
  return text;
}

}  // namespace

class SelectModelTest : public MenusTest {
protected:
  // The current model is the middle one of three, so it has a neighbour on both sides. The
  // settings and the model in memory name the same file, as the form expects to find them.
  void SetUp() override {
    MenusTest::SetUp();
    putModel("0001Alfa.jsn", "Alfa", 1);
    putModel("0002Bravo.jsn", "Bravo", 2);
    putModel("0003Char.jsn", "Charlie", 3);
    strcpy(config.modelFile, "0002Bravo.jsn");
    m->name.assign("Bravo");
    strcpy(m->fileName, "0002Bravo.jsn");
  }
  FormSelectModel* form = nullptr;
  // Keeps the pointer for the callbacks. The tests use form only while runForm is running it, not
  // afterwards.
  FormSelectModel* open() { return form = new FormSelectModel(false); }
};

TEST_F(SelectModelTest, OpensOnTheCurrentModelAndMovesItDownWithItsFile) {
  const std::string bravo = testhost::readFile("Model/0002Bravo.jsn");
  int focusAfterBuild = -1;
  // The script leaves time around the key: the list is looked at on tick 8, F1 goes down on tick
  // 10 and is released on the next, and the files are checked after tick 20.
  runForm(open(), [&](unsigned t) {
    testhost::releaseAllKeys();
    if (t == 8) focusAfterBuild = form->list->focusIndex;
    if (t == 10) testhost::pressKeys(BUTTON_F1);
    return t >= 20;
  });
  EXPECT_EQ(focusAfterBuild, 2);  // row 0 is the page marker
  // Moving down exchanges the numbers with the neighbour below: 0002Bravo and 0003Char become
  // 0003Bravo and 0002Char.
  EXPECT_EQ(testhost::readFile("Model/0003Bravo.jsn"), bravo);
  EXPECT_NE(testhost::readFile("Model/0002Char.jsn").find("Charlie"), std::string::npos);
  EXPECT_STREQ(config.modelFile, "0003Bravo.jsn");
  EXPECT_STREQ(m->fileName, "0003Bravo.jsn");
}

TEST_F(SelectModelTest, CopiesTheFocusedModelToTheEndOfTheList) {
  const std::string bravo = testhost::readFile("Model/0002Bravo.jsn");
  int rows = 0;
  runForm(open(), [&](unsigned t) {
    testhost::releaseAllKeys();
    if (t == 10) testhost::pressKeys(BUTTON_F3);
    if (t == 20) rows = form->list->componentCount();
    return t >= 22;
  });
  // The copy takes the number after the last one, 0003 + 1 = 0004, and keeps the rest of the name.
  EXPECT_EQ(testhost::readFile("Model/0004Bravo.jsn"), bravo) << "the copy, byte for byte";
  EXPECT_EQ(testhost::readFile("Model/0002Bravo.jsn"), bravo) << "the model itself stays";
  EXPECT_EQ(rows, 4 + 2) << "the list shows the copy between its page markers";
  EXPECT_STREQ(config.modelFile, "0002Bravo.jsn") << "the current model stays current";
  EXPECT_FALSE(testhost::exists("Model/copy.tmp")) << "no temporary file is left";
}

TEST_F(SelectModelTest, DeletesAnotherModelAfterTheQuestionButNeverTheCurrentOne) {
  // F4 on the current model does nothing; one row back to Alfa, F4, Yes.
  runScript(open(), {{10, BUTTON_F4}, {14, BUTTON_DOWN}, {18, BUTTON_F4}, {24, BUTTON_F5}}, 40);
  EXPECT_TRUE(testhost::exists("Model/0002Bravo.jsn"));
  EXPECT_FALSE(testhost::exists("Model/0001Alfa.jsn"));
  EXPECT_TRUE(testhost::exists("Model/0003Char.jsn"));
}

TEST_F(SelectModelTest, LoadsAModelFromTheHostAndMakesItCurrent) {
  testhost::writeFile("Import/Glider.jsn", savedModel("Glider", 3));
  hostAnswer = "Import/Glider.jsn";
  // Both remembered menu positions get a value other than -1, so the check below can see that
  // loading a model resets them.
  TSetMenu(0, 2);
  TSetMenu(1, 1);
  runScript(open(), {{10, BUTTON_F5}}, 200);
  EXPECT_EQ(dialogs, 1);
  EXPECT_STREQ(m->name.data, "Glider");
  EXPECT_EQ(m->modelType, 3);
  // The settings name no file yet, since the model came from outside the model memory; the model's
  // own fileName is a separate value.
  EXPECT_STREQ(config.modelFile, "");
  // The cast makes a stored byte of 255 compare as -1, whatever the signedness of the getter's
  // result.
  EXPECT_EQ(int8_t(TGetMenu(0)), -1);
  EXPECT_EQ(int8_t(TGetMenu(1)), -1);
  EXPECT_TRUE(testhost::exists("Config.jsn"));
  // The host file's name is not one of the model memory: the model keeps it to save under.
  EXPECT_STREQ(m->fileName, "Glider.jsn");
}

TEST_F(SelectModelTest, AHostModelNeverTakesOverTheFileOfAModelInTheMemory) {
  // The host file carries the name of a model that is in the memory.
  testhost::writeFile("Import/0001Alfa.jsn", savedModel("Intruder", 1));
  // Kept before the dialog, so that both the load and the later save are covered by the comparison
  // at the end.
  const std::string alfa = testhost::readFile("Model/0001Alfa.jsn");
  hostAnswer = "Import/0001Alfa.jsn";
  runScript(open(), {{10, BUTTON_F5}}, 200);
  ASSERT_STREQ(m->name.data, "Intruder");
  EXPECT_STRNE(m->fileName, "0001Alfa.jsn");
  m->changed = 1;
  // A different name alone would not prove enough, so the model is really saved and Alfa's file is
  // compared afterwards.
  ASSERT_EQ(m->save(true), 0);
  EXPECT_EQ(testhost::readFile("Model/0001Alfa.jsn"), alfa);
}

TEST_F(SelectModelTest, AModelOfTheMemoryKeepsItsFileWhenLoaded) {
  // However the host names the memory's file, it stays the model's one file.
  for (const char* answer : {"./Model/0001Alfa.jsn", "Model//0001Alfa.jsn", "/Import/../Model/0001Alfa.jsn"}) {
    // Written anew in each round, because the previous round saved the name "Alfa 2" into this
    // same file.
    testhost::writeFile("Model/0001Alfa.jsn", savedModel("Alfa", 1));
    hostAnswer = answer;
    runScript(open(), {{10, BUTTON_F5}}, 200);
    ASSERT_STREQ(m->name.data, "Alfa") << answer;
    EXPECT_STREQ(m->fileName, "0001Alfa.jsn") << answer;
    EXPECT_STREQ(config.modelFile, "0001Alfa.jsn") << answer;
    EXPECT_NE(testhost::readFile("Config.jsn").find("\"model-File\":\"0001Alfa.jsn\""),
              std::string::npos)
        << answer;
    m->name.assign("Alfa 2");
    m->changed = 1;
    ASSERT_EQ(m->save(false), 0);
    EXPECT_NE(testhost::readFile("Model/0001Alfa.jsn").find("Alfa 2"), std::string::npos);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator("Model")) files += e.is_regular_file();
    // Three files mean the save went back into the model's own file and did not add one under
    // another spelling of the path.
    EXPECT_EQ(files, 3) << answer;
  }
}

TEST_F(SelectModelTest, NewModelsSharingTheirNumberMoveWithTheKeys) {
  // The files from SetUp are removed so that only the two models sharing number 0001 make up the
  // list.
  for (const char* f : {"Model/0001Alfa.jsn", "Model/0002Bravo.jsn", "Model/0003Char.jsn"}) unlink(f);
  putModel("0001Aero.jsn", "Aero", 1);
  putModel("0001Heli.jsn", "Heli", 2);
  config.setModelFile("0001Aero.jsn");
  strcpy(m->fileName, "0001Aero.jsn");
  // Starts with a text that is no valid outcome, so an empty status at the end proves that it was
  // read and that no error was shown.
  std::string shown = "?";
  runForm(open(), [&](unsigned t) {
    testhost::releaseAllKeys();
    if (t == 10) testhost::pressKeys(BUTTON_F1);  // the current model, Aero, down
    if (t == 20) shown = status();
    return t >= 20;
  });
  EXPECT_EQ(shown, "");
  int total = 0;
  ModelListItem previous, next;
  Vector<ModelListItem>* page = getModels(0, &total, &previous, &next, true);
  ASSERT_EQ(page->count, 2);
  EXPECT_STREQ(page->data[0].name.data, "Heli");
  EXPECT_STREQ(page->data[1].name.data, "Aero");
  // The new file names are not fixed by the test; what counts is that the settings and the model
  // name the file now listed second, which holds Aero.
  EXPECT_STREQ(config.modelFile, page->data[1].fileName);
  EXPECT_STREQ(m->fileName, page->data[1].fileName);
  EXPECT_NE(testhost::readFile("Config.jsn").find(std::string("\"model-File\":\"") + config.modelFile),
            std::string::npos);
  delete page;
}

TEST_F(SelectModelTest, AModelThatDoesNotLoadShowsItsCodeAndChangesNothing) {
  testhost::writeFile("Import/Broken.jsn", "{\"Global\": [not json");
  // A known text stands in the settings file, so any save during the failed load would show in the
  // byte comparison.
  testhost::writeFile("Config.jsn", "{\"version\":\"6.04\"}");
  const std::string configBefore = testhost::readFile("Config.jsn");
  hostAnswer = "Import/Broken.jsn";
  std::string shown;
  bool open_ = false;
  runForm(open(), [&](unsigned t) {
    // The callback plays the host here. The name has to be in place before the request flag is
    // cleared, because clearing it tells the waiting side that the answer can be read.
    if (fileOpenRequest.load()) {
      setFileOpenName(hostAnswer.c_str());
      fileOpenRequest.store(false);
      return false;
    }
    testhost::releaseAllKeys();
    if (t == 10) testhost::pressKeys(BUTTON_F5);
    if (t == 30) {
      shown = status();
      // The selection must still be the top form, so the user can choose another file after the
      // error.
      open_ = fm->topForm() == form;
    }
    return t >= 30;
  });
  EXPECT_EQ(shown, locale.get(MSG_RESULT_BASE + 21).data);
  EXPECT_TRUE(open_);
  EXPECT_STREQ(m->name.data, "Bravo");
  EXPECT_STREQ(config.modelFile, "0002Bravo.jsn");
  EXPECT_EQ(testhost::readFile("Config.jsn"), configBefore);
}

TEST_F(SelectModelTest, CancellingTheDialogChangesNothing) {
  testhost::writeFile("Config.jsn", "{\"version\":\"6.04\"}");
  const std::string configBefore = testhost::readFile("Config.jsn");
  hostAnswer = "";
  runScript(open(), {{10, BUTTON_F5}}, 30);
  // One dialog was opened, so the unchanged state below is the result of the answer and not of a
  // key that went missing.
  EXPECT_EQ(dialogs, 1);
  EXPECT_STREQ(m->name.data, "Bravo");
  EXPECT_STREQ(config.modelFile, "0002Bravo.jsn");
  EXPECT_EQ(testhost::readFile("Config.jsn"), configBefore);
}

TEST_F(SelectModelTest, AFailedSaveOfTheSettingsSaysSo) {
  testhost::writeFile("Import/Glider.jsn", savedModel("Glider", 3));
  // The settings file cannot be replaced: a folder stands in its place.
  mkdir("Config.jsn", 0755);
  hostAnswer = "Import/Glider.jsn";
  std::string shown;
  runForm(open(), [&](unsigned t) {
    if (fileOpenRequest.load()) {
      setFileOpenName(hostAnswer.c_str());
      fileOpenRequest.store(false);
      return false;
    }
    testhost::releaseAllKeys();
    if (t == 10) testhost::pressKeys(BUTTON_F5);
    // Read two ticks after the key, well before the run ends at tick 30.
    if (t == 12) shown = status();
    return t >= 30;
  });
  // Code 18 is the one swapModels also returns when the settings cannot be saved, shown here as
  // its text.
  EXPECT_EQ(shown, locale.get(MSG_RESULT_BASE + 18).data);
}

// Opening the selection (or the new model form) asks the next receiver check to treat an enabled,
// paired RC switch as off; it never turns the RC switch on.
TEST(RcSwitchOffRequest, OnlyAnEnabledPairedSwitchIsAskedOff) {
  // A request is raised only when the switch is enabled and its id is not 0; each of the other
  // cases fails one of these conditions.
  struct Case {
    bool enabled;
    uint32_t id;
    uint8_t bits;
    bool raised;
  } cases[] = {
      {true, 0x1234, 0, true},
      {true, 0, 0, false},
      {false, 0x1234, 0, false},
      // The stored polarity bit is not "enabled".
      {false, 0x1234, Model::RCB_INVERTED, false},
  };
  for (const Case& c : cases) {
    // A fresh model for each case, since a one-shot bit left from the first would make the later
    // ones look raised.
    Model model;
    model.receiverStatus = c.enabled ? Model::RS_RCSWITCH_USED : 0;
    model.rcSwitchId = c.id;
    model.rcSwitchChannel = 3;
    model.rcSwitchBits = c.bits;
    model.requestRcSwitchOff();
    EXPECT_EQ((model.rcSwitchBits & Model::RCB_ONE_SHOT_OFF) != 0, c.raised) << c.enabled << " " << c.id;
    // The request may add its own bit only: the enabled flag and the polarity have to come out as
    // they went in.
    EXPECT_EQ(model.receiverStatus & Model::RS_RCSWITCH_USED, c.enabled ? Model::RS_RCSWITCH_USED : 0);
    EXPECT_EQ(model.rcSwitchBits & Model::RCB_INVERTED, c.bits & Model::RCB_INVERTED);
  }
}

TEST_F(SelectModelTest, OpeningAsksAnEnabledRcSwitchOffButLeavesADisabledOneOff) {
  m->receiverStatus &= uint8_t(~Model::RS_RCSWITCH_USED);
  m->rcSwitchBits = Model::RCB_INVERTED;
  // Id and channel are set as for a paired switch, so the missing enabled flag is the only reason
  // for no request.
  m->rcSwitchId = 0x1234;
  m->rcSwitchChannel = 3;
  // No key is sent: opening the form is what would raise the request.
  runScript(open(), {}, 4);
  EXPECT_EQ(m->receiverStatus & Model::RS_RCSWITCH_USED, 0);
  EXPECT_EQ(m->rcSwitchBits & Model::RCB_ONE_SHOT_OFF, 0);
}
