// The start-up when the last model cannot be loaded: with the New Model form registered, it
// opens after the load failed, and on a first start with no last model named.
#include <string>
#include <vector>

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
  // Closes the New Model form with ESC once it is ready; counts its appearances and notes the
  // notices shown before it, each with the status line at the time.
  Answer closeNewModel() {
    return [this](Form* top, unsigned onTop) {
      if (auto* notice = dynamic_cast<FormYesNo*>(top)) {
        if (onTop == 1 && newModelShown == 0) noticesBefore.push_back(notice->question->data);
        return;
      }
      if (!dynamic_cast<FormModelType*>(top)) return;
      if (onTop == 1) ++newModelShown;
      if (onTop == 10) testhost::pressKeys(BUTTON_ESC);
    };
  }
  int newModelShown = 0;
  std::vector<std::string> noticesBefore;
};

// A last model that is named but cannot be loaded (gone, or named longer than a model keeps,
// 15 characters) is said in a notice before New Model opens; with no model named New Model
// opens without one. A file that is not taken stays on the card as it was; a name of 15
// characters loads.
TEST_F(BootNewModelTest, ALastModelThatCannotBeOpenedIsSaidBeforeTheNewModelForm) {
  struct Case {
    const char* named;  // "model-File" of the settings
    const char* file;   // the model file on the card, or none
    bool loads;
  };
  const Case cases[] = {
      {"", nullptr, false},
      {"0009Gone.jsn", nullptr, false},
      {"0001Glider12.jsn", "0001Glider12.jsn", false},
      {"0001Glider1.jsn", "0001Glider1.jsn", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    resetAll();
    resetBootState();
    newModelShown = 0;
    noticesBefore.clear();
    std::string text;
    if (c.file) {
      text = testhost::readFile("Model/" + saveModel("Glider"));
      testhost::writeFile(std::string("Model/") + c.file, text);
    }
    writeConfig(true, c.named);
    writeCalibration();
    testhost::releaseAllKeys();  // the ESC that closed the last New Model form
    boot(closeNewModel());
    EXPECT_EQ(newModelShown, c.loads ? 0 : 1);
    EXPECT_EQ(config.getModel()->stateWord, c.loads ? 1 : 0);
    const bool said = *c.named && !c.loads;
    EXPECT_EQ(noticesBefore, said ? std::vector<std::string>{"Unable to open model file"} : std::vector<std::string>{});
    if (c.file) EXPECT_EQ(testhost::readFile(std::string("Model/") + c.file), text);
  }
}

}  // namespace
