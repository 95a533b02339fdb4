// The active model's background picture behind the forms: shown while it is switched on and
// names a picture, with the model's transparency; not under a form that draws it itself.
#include <string>
#include <vector>

#include "mainscreen_fixture.h"
#include "menus/formimagesettings.h"

namespace {

class BackgroundTest : public MainScreenTest {
protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // A blue picture of the whole screen.
    std::vector<uint8_t> raw(320 * 240 * 4);
    for (size_t i = 0; i < raw.size(); i += 4) raw[i] = 0, raw[i + 1] = 0, raw[i + 2] = 255, raw[i + 3] = 255;
    testhost::writeFile("Img/bg.png", testhost::makePng(320, 240, LCT_RGBA, raw, LCT_RGBA));
    m = config.getModel();
    ASSERT_NE(m, nullptr);
  }
  // The colour of a point of an empty form's content area after a few ticks.
  uint32_t shown(Form* form) {
    uint32_t colour = 0;
    runForm(form, [&](unsigned t) {
      if (t == 4) colour = testhost::screen::pixel(300, 120) & 0xFFFFFF;
      return t == 4;
    });
    return colour;
  }
  void background(uint8_t on, const char* path, uint8_t transparency) {
    m->backgroundImage = on;
    m->backgroundImagePath.assign(path);
    m->backgroundTransparency = transparency;
  }
  Model* m = nullptr;
};

constexpr uint32_t kBlue = 0xFF0000;  // 0x00BBGGRR

}  // namespace

TEST_F(BackgroundTest, ThePictureShowsWhileSwitchedOnWithTheModelsTransparency) {
  background(0, "", 0);
  const uint32_t plain = shown(new ListForm());
  ASSERT_NE(plain, kBlue);
  struct Case {
    const char* name;
    uint8_t on;
    const char* path;
    uint8_t transparency;
    bool blue, plain;
  };
  const Case cases[] = {
      {"on, opaque", 1, "./Img/bg.png", 0, true, false},
      {"switched off", 0, "./Img/bg.png", 0, false, true},
      {"no path", 1, "", 0, false, true},
      {"a file that is missing", 1, "./Img/none.png", 0, false, true},
      {"fully transparent", 1, "./Img/bg.png", 100, false, true},
      {"half transparent", 1, "./Img/bg.png", 50, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    background(c.on, c.path, c.transparency);
    const uint32_t colour = shown(new ListForm());
    EXPECT_EQ(colour == kBlue, c.blue);
    EXPECT_EQ(colour == plain, c.plain);
  }
}

// The model's picture settings draw the background themselves: not twice over (a half
// transparent picture stays half transparent), and the forms after it show it again.
TEST_F(BackgroundTest, TheImageSettingsDrawItOnceAndTheNextFormsAgain) {
  background(1, "./Img/bg.png", 50);
  const uint32_t underList = shown(new ListForm());
  const uint32_t underSettings = shown(new FormImageSettings(m));
  // The two round the opacity of 50 % apart by one step.
  for (int shift : {0, 8, 16}) {
    SCOPED_TRACE(shift);
    EXPECT_NEAR(int((underSettings >> shift) & 0xFF), int((underList >> shift) & 0xFF), 2);
  }
  EXPECT_EQ(shown(new ListForm()), underList);
}
