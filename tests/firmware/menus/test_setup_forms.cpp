// Pictures, swash mix, servo set-up with its options, other model options.
#include <lodepng.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "menus/5_formservoparams.h"
#include "menus/6_formadvancedproperties.h"
#include "menus/formimagesettings.h"
#include "menus/formswashmix.h"
#include "setup_fixture.h"
#include "ui/balancebox.h"
#include "ui/buttonbox.h"
#include "ui/canvas.h"
#include "ui/row.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/theme.h"

namespace {

// Checks the forms for pictures, swash mix, servo set-up and other model options against the
// current model, in both directions: stored values must show in the boxes, and changes in the
// boxes must reach the model. Most tests build a form on the stack and call its callbacks by hand,
// while those about keys or closing run it through drive. The picture tests write a file to the
// card, let the form make its thumbnail and measure the pixels. writePicture and redShare belong
// together, as the red border that the first one draws must be missing from what the second one
// counts.
class SetupFormsTest : public SetupTest {
protected:
  // A w x h RGB picture: the centre cut of the thumbnail's proportions green, the rest red.
  static void writePicture(const std::string& path, unsigned w, unsigned h) {
    std::vector<unsigned char> raw(size_t(w) * h * 3);
    const double aspect = 225.0 / 182.0;
    unsigned cw = w, ch = h;
    // A picture wider than 225:182 loses its sides, any other loses top and bottom. For 900 x 182
    // the cut is about 225 wide and starts near x 337.
    if (double(w) / h > aspect) cw = unsigned(h * aspect);
    else ch = unsigned(w / aspect);
    const unsigned x0 = (w - cw) / 2, y0 = (h - ch) / 2;
    for (unsigned y = 0; y < h; ++y)
      for (unsigned x = 0; x < w; ++x) {
        const bool inside = x >= x0 && x < x0 + cw && y >= y0 && y < y0 + ch;
        unsigned char* p = &raw[(size_t(y) * w + x) * 3];
        p[0] = inside ? 0 : 255;
        p[1] = inside ? 255 : 0;
        p[2] = 0;
      }
    std::vector<unsigned char> png;
    // A fatal assertion leaves only this helper, not the test that called it, and it needs a
    // function that returns void.
    ASSERT_EQ(lodepng::encode(png, raw, w, h, LCT_RGB, 8), 0u);
    testhost::writeFile(path, std::string(png.begin(), png.end()));
  }
  // Share of thumbnail pixels that are red (the parts that should have been cut away).
  static double redShare(const Media::MediaImage& t) {
    // Taking the pixel size from the depth lets the count work with or without a fourth byte. The
    // pixels are read as one run with no padding between rows.
    const int bpp = t.depth / 8;
    int red = 0;
    for (int i = 0; i < t.width * t.height; ++i) {
      const uint8_t* p = t.pixels + i * bpp;  // blue, green, red
      // The thresholds at half scale decide about pixels that scaling has blended from red and
      // green.
      if (p[2] > 128 && p[1] < 128) ++red;
    }
    return double(red) / (t.width * t.height);
  }
};

TEST_F(SetupFormsTest, ImageFormFocusStopsOnlyOnItsValuesNeverOnAGroupFrame) {
  FormImageSettings form(nullptr);
  int stops = 0;
  // The limit of 12 ends the loop even if focusNext wraps round and keeps returning true.
  for (int i = 0; i < 12 && form.focusNext(); ++i) {
    FormComponent* leaf = form.getFocusedComponent();
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(dynamic_cast<Frame*>(leaf), nullptr) << "stop " << i << " is a group frame";
    ++stops;
  }
  EXPECT_GE(stops, 3);
}

TEST_F(SetupFormsTest, BackgroundThumbnailIsTheCentreCut) {
  // One picture is too wide, one too tall, and 450 x 364 is exactly twice the thumbnail, so
  // nothing is cut from it.
  for (auto size : {std::pair<unsigned, unsigned>{900, 182}, {225, 700}, {450, 364}}) {
    writePicture("Img/bg.png", size.first, size.second);
    FormImageSettings form(nullptr);
    form.createBgImgThumbnail(String("Img/bg.png"));
    ASSERT_NE(form.thumbnail.pixels, nullptr) << size.first << "x" << size.second;
    EXPECT_EQ(form.thumbnail.width, 225);
    EXPECT_EQ(form.thumbnail.height, 182);
    // The 2 percent leaves room for blended edges: one column down each side is 364 of 40950
    // pixels, below 1 percent.
    EXPECT_LT(redShare(form.thumbnail), 0.02) << size.first << "x" << size.second;
  }
}

TEST_F(SetupFormsTest, PictureTooLargeForThePoolGivesNoThumbnail) {
  writePicture("Img/huge.png", 3000, 2000);  // 18 MB decoded, the pool holds 8
  FormImageSettings form(nullptr);
  form.createBgImgThumbnail(String("Img/huge.png"));
  EXPECT_EQ(form.thumbnail.pixels, nullptr);
  // A file that does not exist ends the same way as one that is too large, with null pixels.
  form.createBgImgThumbnail(String("Img/missing.png"));
  EXPECT_EQ(form.thumbnail.pixels, nullptr);
}

TEST_F(SetupFormsTest, OpacityAndTransparencyConversions) {
  Model* m = config.getModel();
  struct Case {
    uint8_t stored;
    int shown;
  };
  // The model stores opacity from 0 to 255, and the box shows transparency in percent. 217 is 85
  // percent of 255, so the box shows 15.
  for (const Case c : {Case{255, 0}, Case{217, 15}, Case{0, 100}}) {
    m->mainPageOpacity = c.stored;
    FormImageSettings form(nullptr);
    EXPECT_EQ(form.opacityBox->value, c.shown) << int(c.stored);
    // The detour over another value makes the next call a real change, so the stored number has to
    // come from the conversion back and cannot just be the old one.
    form.opacityBox->setValue(c.shown == 0 ? 1 : 0, false);
    form.opacityBox->setValue(c.shown, false);
    EXPECT_EQ(m->mainPageOpacity, c.stored) << c.shown;
  }
}

TEST_F(SetupFormsTest, BackgroundToggleHidesRowsAndKeepsValues) {
  Model* m = config.getModel();
  m->backgroundImage = 1;
  m->backgroundImagePath.assign("Img/x.png");
  m->backgroundTransparency = 40;
  FormImageSettings form(nullptr);
  EXPECT_TRUE(form.bgTransparencyRow->isVisible());
  // Calling the callback acts as a press of the button, so the stored 1 becomes 0 without an index
  // being set here.
  FormImageSettings::buttonIndexChanged(&form, form.bgButton);
  EXPECT_EQ(m->backgroundImage, 0);
  EXPECT_FALSE(form.bgTransparencyRow->isVisible());
  EXPECT_FALSE(form.bgCanvas->isVisible());
  EXPECT_STREQ(m->backgroundImagePath.data, "Img/x.png");
  EXPECT_EQ(m->backgroundTransparency, 40);
}

TEST_F(SetupFormsTest, SwashRingPoint) {
  int x, y;
  // The field is 100 wide with its centre at 50, and 4000 is full travel. The ring shortens the
  // diagonal to 0.707 of the radius, an offset of 35, which gives 85 and, with y growing
  // downwards, 15.
  FormSwashMix::livePoint(4000, 4000, true, 100, &x, &y);
  EXPECT_EQ(x, 85);
  EXPECT_EQ(y, 15);
  FormSwashMix::livePoint(4000, 4000, false, 100, &x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 0);
  // -79 * 50 / 4000 is -0.99. Truncation makes the offset 0 and x 50, where rounding down would
  // give 49.
  FormSwashMix::livePoint(-79, 0, false, 100, &x, &y);
  EXPECT_EQ(x, 50) << "truncated towards zero";
}

TEST_F(SetupFormsTest, SwashMixClosesForOtherTypesAndWritesRates) {
  Model* m = config.getModel();
  auto* aero = new FormSwashMix(nullptr);
  unsigned ticks = 0;
  // No key is ever sent, so the loop can only end because the form closes itself.
  drive(aero, [&](unsigned t) -> uint32_t { ticks = t; return 0; });
  EXPECT_LT(ticks, 5u) << "closes at once";

  m->modelType = MODEL_HELI;
  FormSwashMix heli(nullptr);
  EXPECT_FALSE(heli.ringRow->isVisible());
  heli.rateBoxes[0]->setValue(-30, false);
  EXPECT_EQ(m->swashAileron, -30);
  // The callback toggles the ring option, so the row that was hidden above must now be visible.
  FormSwashMix::enabledIndexChanged(&heli, heli.ringButton);
  EXPECT_TRUE(m->optionBits1 & Model::OB_SWASH_RING);
  EXPECT_TRUE(heli.ringRow->isVisible());
}

TEST_F(SetupFormsTest, ServoSetupWritesTheShownServoAndStepsThroughServos) {
  Model* m = config.getModel();
  m->servos.data[1].maxPositive = 80;
  auto* form = new FormServoParams(nullptr);
  drive(form, [&](unsigned tick) -> uint32_t {
    // A key returned here is handled after the lambda, so its effect is checked two ticks later.
    if (tick == 2) return BUTTON_F2;  // first servo: stays
    if (tick == 4) {
      EXPECT_EQ(form->shown, 0);
      return BUTTON_F3;
    }
    if (tick == 6) {
      EXPECT_EQ(form->shown, 1);
      // The boxes must be reloaded on a step: 80 was stored for the second servo only.
      EXPECT_EQ(form->maxPositiveBox->value, 80);
      form->subtrimBox->setValue(-14, false);
      form->reverseBox->setIndex(1);
      FormServoParams::changedCallback(form, form->reverseBox);
      return 0;
    }
    if (tick == 8) return BUTTON_F5;
    return 0;
  });
  EXPECT_EQ(m->servos.data[1].middle, -14);
  EXPECT_TRUE(m->servos.data[1].flags & ModelServo::REVERSE);
  // The first servo was shown before the step and must not receive the edit.
  EXPECT_EQ(m->servos.data[0].middle, 0);
}

TEST_F(SetupFormsTest, ServoSetupOpensAtTheTopWithItsFirstRowFocused) {
  auto* form = new FormServoParams(nullptr);
  bool firstRowFocused = false;
  // Both start values fail the checks below, so the test cannot pass if tick 6 is never reached.
  int scroll = -1;
  drive(form, [&](unsigned tick) -> uint32_t {
    if (tick == 6) {
      // The form goes away with F5: what it shows is read now.
      firstRowFocused = form->getFocusedComponent() == form->content->getComponent(0);
      scroll = form->content->scrollPosition;
      return BUTTON_F5;
    }
    return 0;
  });
  EXPECT_TRUE(firstRowFocused) << "the servo number row";
  EXPECT_EQ(scroll, 0);
}

TEST_F(SetupFormsTest, LiveOutputPercentRoundsOnlyUpwards) {
  Model* m = config.getModel();
  FormServoParams form(nullptr);
  struct Case {
    int16_t v;
    int shown;
  };
  // 40 units make one percent. 861 is 21.525 and shows 22, 860 is exactly 21.5 and stays 21, -861
  // is cut to -21, and 8000 would be 200 but is limited to 150.
  for (const Case c : {Case{861, 22}, Case{860, 21}, Case{-861, -21}, Case{4000, 100}, Case{8000, 150}}) {
    m->servos.data[0].lastValue = c.v;
    // No loop runs here, so the timer is called by hand to refresh the live box.
    form.timerCallback();
    EXPECT_EQ(form.liveBox->value, c.shown) << c.v;
  }
}

TEST_F(SetupFormsTest, LeavingServoSetupReleasesAHeldFunction) {
  Model* m = config.getModel();
  {
    FormServoParams form(nullptr);
    // The value is set after construction and the block ends the form's life, so only the form's
    // destruction can clear it.
    m->heldFunction = 4;
  }
  EXPECT_EQ(m->heldFunction, 0);
}

TEST_F(SetupFormsTest, ClockPanelChoice) {
  Model* m = config.getModel();
  m->clockId = 77;  // matches no entry
  FormServoParams owner(nullptr);
  FormServoParamsEdit edit(&owner);
  EXPECT_EQ(edit.box->selected, 0) << "Default (display clock)";
  EXPECT_STREQ(edit.names.data[0]->data, "Default (display clock)");
  edit.box->setIndex(1);
  FormServoParamsEdit::selectedIndexChanged(&edit, edit.box);
  EXPECT_EQ(m->clockType, 3);
  // The unknown id 77 must not survive the new choice.
  EXPECT_EQ(m->clockId, 0u);
  EXPECT_EQ(m->clockParameter, 4) << "Voltage Rx";
}

TEST_F(SetupFormsTest, OtherOptionsWriteOnlyTheChangedValue) {
  Model* m = config.getModel();
  m->servos.data[1].servoCode = 271;
  m->servos.data[4].servoCode = 272;
  ModelFunction throttle{int16_t(FUNC_THROTTLE)};
  ASSERT_EQ(m->addFunction(throttle), RESULT_OK);
  // At 40 units per percent this is -200 percent, outside the range of the box. The form must
  // leave it alone while other values change.
  m->throttleCutValue = -8000;
  m->throttleIdleValue = 20;
  FormAdvancedProperties form;
  ASSERT_NE(form.cutValueBox, nullptr);
  EXPECT_EQ(form.idleValueBox->value, 20);
  form.logModeBox->setIndex(1);
  FormAdvancedProperties::changedCallback(&form, form.logModeBox);
  EXPECT_TRUE(m->receiverStatus & Model::RS_LOG_MODE);
  EXPECT_EQ(m->throttleCutValue, -8000) << "a value the box cannot show stays as stored";
  // Idle is stored as the plain percent, while the cut value below is stored in units: -100
  // becomes -4000.
  form.idleValueBox->setValue(-30, false);
  EXPECT_EQ(m->throttleIdleValue, -30);
  EXPECT_EQ(m->throttleCutValue, -8000);
  form.cutValueBox->setValue(-100, false);
  EXPECT_EQ(m->throttleCutValue, -4000);
}

TEST_F(SetupFormsTest, ThrottleChannelText) {
  Model* m = config.getModel();
  ModelFunction throttle{int16_t(FUNC_THROTTLE)};
  ASSERT_EQ(m->addFunction(throttle), RESULT_OK);
  String out;
  FormAdvancedProperties::throttleChannels(m, &out);
  // With no servo on a throttle code the text is empty, without brackets.
  EXPECT_EQ(out.length, 0);
  // Channels count from 1 and servos from 0. Five channels are set but the text names four, so
  // channel 9 turns into the dots.
  for (int ch : {2, 5, 6, 7, 9}) m->servos.data[ch - 1].servoCode = int16_t(271);
  FormAdvancedProperties::throttleChannels(m, &out);
  EXPECT_STREQ(out.data, "(Channel: 2,5,6,7,...)");
  m->optionWord &= uint16_t(~Model::OW_MOTOR_SINGLE_DIRECTION);
  FormAdvancedProperties form;
  // The box is not created for this motor type, so code that uses cutValueBox has to expect null.
  EXPECT_EQ(form.cutValueBox, nullptr) << "double-direction motor: rows 1 to 5 only";
}

}  // namespace

namespace {

// Runs ImageMagick; true when it succeeded.
bool magick(const std::string& args) {
  const std::string cmd = "convert " + args + " > /dev/null 2>&1";
  // The shell returns 0 only on success. A missing convert program therefore also gives false, and
  // the calling test fails at its assertion.
  return std::system(cmd.c_str()) == 0;
}

TEST_F(SetupFormsTest, ThumbnailMatchesImageMagicksCentreCrop) {
  // Two crossing gradients, so that a shifted or stretched cut shows as a difference.
  for (const char* size : {"640x300", "300x640"}) {
    const std::string in = card() + "/Img/pic.png", ref = card() + "/ref.png";
    // Writing a file first puts the Img folder in place for convert, which then writes to it by
    // full path.
    testhost::writeFile("Img/.keep", "");
    // The second gradient is turned by 90 degrees, which swaps its sides, so the "!" forces it
    // back to the full size. Red to blue then runs down the picture and green across it.
    ASSERT_TRUE(magick(std::string("-size ") + size + " gradient:red-blue \\( -size " + size +
                       " gradient:black-lime -rotate 90 -resize " + size + "! \\) -compose plus -composite " +
                       in))
        << "ImageMagick";
    // "^" scales until both sides cover 225 x 182, and -extent cuts the centre: 640 x 300 becomes
    // 388 x 182 and then loses its sides. The rgb: output has no header, hence the exact size
    // check below.
    ASSERT_TRUE(magick(in + " -resize 225x182^ -gravity center -extent 225x182 -depth 8 rgb:" + ref));
    const std::string expected = testhost::readFile("ref.png");
    ASSERT_EQ(expected.size(), 225u * 182u * 3u);

    FormImageSettings form(nullptr);
    form.createBgImgThumbnail(String("Img/pic.png"));
    ASSERT_NE(form.thumbnail.pixels, nullptr) << size;
    ASSERT_EQ(form.thumbnail.width, 225);
    ASSERT_EQ(form.thumbnail.height, 182);
    const int bpp = form.thumbnail.depth / 8;
    long total = 0;
    int worst = 0;
    for (int i = 0; i < 225 * 182; ++i) {
      const uint8_t* p = form.thumbnail.pixels + i * bpp;  // blue, green, red
      const uint8_t* q = reinterpret_cast<const uint8_t*>(expected.data()) + i * 3;  // red, green, blue
      for (int c = 0; c < 3; ++c) {
        // 2 - c matches the opposite byte orders: c = 0 compares red, p[2] with q[0].
        const int d = std::abs(int(p[2 - c]) - int(q[c]));
        total += d;
        if (d > worst) worst = d;
      }
    }
    // The mean reveals a cut that is shifted or stretched as a whole, the largest difference a
    // fault in one place. Both limits leave room for different scaling filters.
    const double mean = double(total) / (225.0 * 182.0 * 3.0);
    EXPECT_LT(mean, 4.0) << size << ": mean channel difference";
    EXPECT_LT(worst, 40) << size << ": largest channel difference";
  }
}

}  // namespace

namespace {

// A new model carries the settings' colour 0, which no profile has: the choice shows the
// profile the screens are drawn in, as the quick panel does; a known id shows its own.
TEST_F(SetupFormsTest, ColourChoiceShowsTheProfileInEffect) {
  struct Case {
    uint8_t scheme;
    uint8_t shownId;
  };
  const uint8_t before = uint8_t(CurrentProfile->id);
  config.setColorProfile(0);  // the settings' "color" 0, applied at start
  ASSERT_GT(GetColorProfileNames(nullptr), 6);
  const uint8_t first = uint8_t(GetColorProfile(0)->id);
  // Scheme 0 comes first, while the profile set above is still in effect. The form for scheme 19
  // makes that profile the current one.
  for (const Case c : {Case{0, first}, Case{19, 19}}) {
    config.getModel()->colorScheme = c.scheme;
    FormImageSettings form(nullptr);
    // The index is checked before it is used to look up a profile.
    ASSERT_GE(form.colorBox->selected, 0) << int(c.scheme) << ": the choice shows \"...\"";
    EXPECT_EQ(GetColorProfile(form.colorBox->selected)->id, c.shownId);
    EXPECT_EQ(CurrentProfile, GetColorProfile(form.colorBox->selected)) << int(c.scheme);
  }
  SetColorProfile(before);  // the forms of later tests are drawn in the usual colours
}

}  // namespace
