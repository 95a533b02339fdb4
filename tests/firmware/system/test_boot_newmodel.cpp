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

}  // namespace
