// The start-up when the last model cannot be loaded: with the New Model form registered, it
// opens after the load failed, and on a first start with no last model named.
#include "menus/1_formmodeltype.h"
#include "menus/modelsetup_register.h"
#include "test_boot_fixture.h"
#include "ui/formregistry.h"

namespace {

class BootNewModelTest : public BootTest {
protected:
  void SetUp() override {
    BootTest::SetUp();
    registerModelSetupForms();
  }
  void TearDown() override {
    registerExternalForm(EXT_NEW_MODEL, nullptr);
    BootTest::TearDown();
  }
  // Closes the New Model form with ESC once it is ready; counts its appearances.
  Answer closeNewModel() {
    return [this](Form* top, unsigned onTop) {
      if (!dynamic_cast<FormModelType*>(top)) return;
      if (onTop == 1) ++newModelShown;
      if (onTop == 10) testhost::pressKeys(BUTTON_ESC);
    };
  }
  int newModelShown = 0;
};

TEST_F(BootNewModelTest, AMissingLastModelOpensTheNewModelForm) {
  writeConfig(true, "0009Gone.jsn");
  writeCalibration();
  boot(closeNewModel());
  EXPECT_EQ(newModelShown, 1);
  EXPECT_EQ(config.getModel()->stateWord, 0);
}

TEST_F(BootNewModelTest, NoLastModelNamedOpensTheNewModelForm) {
  writeConfig(true);
  writeCalibration();
  boot(closeNewModel());
  EXPECT_EQ(newModelShown, 1);
  EXPECT_EQ(config.getModel()->stateWord, 0);
}

// A last model whose file name is longer than a model keeps (15 characters) is not taken: the
// New Model form opens, and once it is done the start says that the model could not be
// opened. Its file stays on the card as it was; a name of 15 characters loads.
TEST_F(BootNewModelTest, ALastModelNamedTooLongIsReportedAfterTheNewModelForm) {
  struct Case {
    const char* file;
    bool loads;
  };
  for (const Case& c : {Case{"0001Glider1.jsn", true}, Case{"0001Glider12.jsn", false}}) {
    SCOPED_TRACE(c.file);
    resetAll();
    newModelShown = 0;
    const std::string text = testhost::readFile("Model/" + saveModel("Glider"));
    testhost::writeFile(std::string("Model/") + c.file, text);
    writeConfig(true, c.file);
    writeCalibration();
    boot(closeNewModel());
    EXPECT_EQ(newModelShown, c.loads ? 0 : 1);
    EXPECT_EQ(config.getModel()->stateWord, c.loads ? 1 : 0);
    EXPECT_EQ(status(), c.loads ? "" : "Unable to open model file");
    EXPECT_EQ(testhost::readFile(std::string("Model/") + c.file), text);
  }
}

}  // namespace
