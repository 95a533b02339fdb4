// "Model Image & Colors": picking the model's and the background's pictures, the colour scheme
// applied at once and given back on leaving, the background rows shown only while the
// background is on, the opacity of a transparency, and the keys in and out of the new-model
// sequence.
#include <string>
#include <vector>

#include "menus/formimagesettings.h"
#include "menus/modelsetup.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

#include "picturefiles.h"

namespace {

class ImageSettingsTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    ResetPictureCache();
    model = config.getModel();
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    ResetPictureCache();
    Gen1FormsTest::TearDown();
  }
  // A red picture in the card's picture folder.
  static void redPicture(const char* name) {
    testhost::writeFile(std::string("Img/") + name, testhost::makeJpeg(60, 40, [](int, int, uint8_t* rgb) {
                          rgb[0] = 250, rgb[1] = 10, rgb[2] = 10;
                        }));
  }
  // Runs the form with key taps; `each` sees every tick and the form on top.
  void run(Form* form, std::vector<std::pair<unsigned, uint32_t>> taps, unsigned end,
           std::function<void(unsigned, Form*)> each = nullptr) {
    runForm(form, [&](unsigned t) {
      for (const auto& tap : taps) {
        if (t == tap.first) testhost::pressKeys(tap.second);
        if (t == tap.first + 2) testhost::releaseKeys(tap.second);
      }
      if (each) each(t, fm->topForm());
      return t >= end;
    });
    testhost::releaseAllKeys();
  }
  // How many pixels of the right part (beside the rows) are reddish.
  static int redPixels() {
    int n = 0;
    for (int y = 30; y < 200; ++y)
      for (int x = FormImageSettings::kContentWidth; x < 320; ++x) {
        const uint32_t p = testhost::screen::pixel(x, y);
        const int r = int(p & 0xFF), g = int((p >> 8) & 0xFF), b = int((p >> 16) & 0xFF);
        if (r > 200 && g < 60 && b < 60) ++n;
      }
    return n;
  }
  Model* model = nullptr;
};

}  // namespace

// ENTER on "Select image >>" opens the picker in "./Img"; the file (after "None" and "..") is
// taken and drawn beside the rows; F5 closes.
TEST_F(ImageSettingsTest, ThePickedModelPictureIsStoredAndShown) {
  redPicture("red.jpg");
  int before = -1, after = -1;
  bool pickerOpened = false;
  run(new FormImageSettings(nullptr), {{10, BTN_ENTER}, {40, BTN_UP}, {50, BTN_UP}, {60, BTN_ENTER}, {140, BTN_F5}}, 300,
      [&](unsigned t, Form* top) {
        if (t == 8) before = redPixels();
        if (t == 45) pickerOpened = dynamic_cast<FormSelectFile*>(top) != nullptr;
        if (t == 120) after = redPixels();
      });
  EXPECT_TRUE(pickerOpened);
  EXPECT_STREQ(model->imagePath.data, "./Img/red.jpg");
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 1000) << "the picture is drawn beside the rows";
  EXPECT_EQ(fm->formCount(), 0) << "F5 closed the form";
}

TEST_F(ImageSettingsTest, TheBackgroundSwitchShowsItsRowsAndStoresTheTransparency) {
  FormImageSettings form(nullptr);
  EXPECT_FALSE(form.backgroundLink->isVisible());
  EXPECT_FALSE(form.transparencyRow->isVisible());
  form.backgroundButton->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(model->backgroundImage, 1);
  EXPECT_EQ(form.backgroundButton->image, &Images::ConfirmSmall);
  EXPECT_TRUE(form.backgroundLink->isVisible());
  EXPECT_TRUE(form.transparencyRow->isVisible());
  form.transparencyBox->setValue(40, true);
  EXPECT_EQ(model->backgroundTransparency, 40);
  form.backgroundButton->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(model->backgroundImage, 0);
  EXPECT_EQ(form.backgroundButton->image, &Images::RejectSmall);
  EXPECT_FALSE(form.backgroundLink->isVisible());
  EXPECT_FALSE(form.transparencyRow->isVisible());
}

TEST_F(ImageSettingsTest, TransparencyGivesTheBackgroundsOpacity) {
  const std::pair<int, int> cases[] = {{0, 255}, {40, 153}, {33, 170}, {100, 0}, {-5, 255}, {120, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(FormImageSettings::backgroundOpacity(c.first), c.second) << c.first;
}

// A scheme chosen applies at once; leaving (outside the sequence) gives the screen back the
// active model's scheme.
TEST_F(ImageSettingsTest, AColourSchemeAppliesAtOnceAndTheActiveModelsComesBackOnLeaving) {
  model->colorScheme = 2;
  SetColorProfile(2);
  Model other;
  {
    FormImageSettings form(&other);
    ASSERT_FALSE(form.wizardMode);
    form.colorBox->setIndex(7);
    form.colorBox->fireCallback();
    EXPECT_EQ(other.colorScheme, 7);
    EXPECT_EQ(GetColorProfile(), 7);
  }
  EXPECT_EQ(GetColorProfile(), 2);
  // In the sequence the new model's scheme stays on screen (the sequence gives it back).
  other.originFlags |= Model::OF_NEW_MODEL;
  {
    FormImageSettings form(&other);
    form.colorBox->setIndex(9);
    form.colorBox->fireCallback();
  }
  EXPECT_EQ(GetColorProfile(), 9);
}

TEST_F(ImageSettingsTest, KeysInAndOutOfTheSequence) {
  struct Case {
    bool sequence;
    uint32_t key;
    bool closes;
    int64_t result;
  };
  const Case cases[] = {{true, BTN_F1, true, SETUP_BACK},   {true, BTN_ESC, true, SETUP_BACK},
                        {true, BTN_F5, true, SETUP_NEXT},   {false, BTN_ESC, true, 0},
                        {false, BTN_F5, true, 0},           {false, BTN_F1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sequence) + " " + std::to_string(c.key));
    Model m;
    if (c.sequence) m.originFlags |= Model::OF_NEW_MODEL;
    unsigned last = 0;
    runForm(new FormImageSettings(&m), [&](unsigned t) {
      if (t == 10) testhost::pressKeys(c.key);
      if (t == 12) testhost::releaseKeys(c.key);
      last = t;
      return t >= 60;
    });
    testhost::releaseAllKeys();
    EXPECT_EQ(last < 60, c.closes);
    if (c.closes) { EXPECT_EQ(fm->result, c.result); }
  }
}
