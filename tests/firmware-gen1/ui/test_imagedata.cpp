// The picture viewer: the folder's pictures in turn every 5 s with a fade-in, keys that bring
// the soft keys back before they act, stepping, the options at once on a folder without
// pictures, a picture that cannot be decoded, and "./Images.jsn" written on F5 only.
#include <fstream>
#include <string>
#include <vector>

#include "ui/formimagedata.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/slideshow.h"

#include "picturefiles.h"

namespace {

class ImageDataTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
  }
  static void picture(const std::string& name) {
    testhost::writeFile("Img/" + name, testhost::makeJpeg(40, 30, [](int, int, uint8_t* rgb) {
                          rgb[0] = 200, rgb[1] = 40, rgb[2] = 40;
                        }));
  }
  struct Seen {
    std::string path;
    int16_t fade;
    bool keysShown;
    bool optionsShown;
  };
  // Runs the viewer with key taps; the state at the ticks asked for.
  std::vector<Seen> run(FormImageData* form, std::vector<std::pair<unsigned, uint32_t>> taps,
                        std::vector<unsigned> at, unsigned end, bool* closed = nullptr) {
    std::vector<Seen> seen;
    unsigned last = 0;
    runForm(form, [&](unsigned t) {
      for (const auto& tap : taps) {
        if (t == tap.first) testhost::pressKeys(tap.second);
        if (t == tap.first + 2) testhost::releaseKeys(tap.second);
      }
      for (unsigned a : at)
        if (a == t)
          seen.push_back({form->path.data ? form->path.data : "", form->fade,
                          (form->formFlags & Form::BUTTONS_SHOWN) != 0, form->content->isVisible()});
      last = t;
      return t >= end;
    });
    testhost::releaseAllKeys();
    if (closed) *closed = last < end;
    return seen;
  }
};

}  // namespace

TEST_F(ImageDataTest, ThePicturesFollowEachOtherEveryFiveSecondsFadingIn) {
  picture("b.jpg");
  picture("a.jpg");
  const std::vector<Seen> seen = run(new FormImageData(nullptr), {}, {2, 100, 249, 260}, 300);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].path, "./Img/a.jpg");
  EXPECT_GT(seen[0].fade, 0);
  EXPECT_LT(seen[0].fade, 50);
  EXPECT_EQ(seen[1].fade, 255);
  EXPECT_FALSE(seen[0].keysShown) << "full screen";
  EXPECT_EQ(seen[2].path, "./Img/a.jpg");
  EXPECT_EQ(seen[3].path, "./Img/b.jpg");
  EXPECT_LT(seen[3].fade, 100);
}

// While the soft keys are hidden F3 only brings them back; with them shown F3 steps on and F2
// back; UP steps even while they are hidden. The keys hide again after 2 s without a key.
TEST_F(ImageDataTest, AKeyBringsTheSoftKeysBackBeforeItActs) {
  for (const char* n : {"a.jpg", "b.jpg", "c.jpg"}) picture(n);
  const std::vector<Seen> seen = run(new FormImageData(nullptr), {{10, BTN_F3}, {20, BTN_F3}, {30, BTN_F2}},
                                     {15, 25, 35, 200}, 220);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].path, "./Img/a.jpg");
  EXPECT_TRUE(seen[0].keysShown);
  EXPECT_EQ(seen[1].path, "./Img/b.jpg");
  EXPECT_EQ(seen[2].path, "./Img/a.jpg");
  EXPECT_FALSE(seen[3].keysShown) << "hidden again";
  const std::vector<Seen> up = run(new FormImageData(nullptr), {{10, BTN_UP}}, {15}, 20);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].path, "./Img/b.jpg");
  EXPECT_FALSE(up[0].keysShown);
}

TEST_F(ImageDataTest, AFolderWithoutPicturesShowsTheOptionsAtOnce) {
  testhost::writeFile("Img/readme.txt", "x");
  FormImageData* form = new FormImageData(nullptr);
  EXPECT_EQ(form->path.length, 0);
  EXPECT_EQ(form->result, 0) << "no error";
  const std::vector<Seen> seen = run(form, {}, {5}, 10);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].optionsShown);
  EXPECT_TRUE(seen[0].keysShown);
}

TEST_F(ImageDataTest, APictureThatCannotBeDecodedGivesItsResultCode) {
  testhost::writeFile("Img/bad.jpg", "not a picture");
  FormImageData form("./Img/bad.jpg");
  EXPECT_NE(form.result, 0);
  EXPECT_EQ(form.picture.pixels, nullptr);
}

// The error text stands on a band of the selected-value colour over the upper half of the
// screen; a picture that decodes has no band.
TEST_F(ImageDataTest, TheErrorTextStandsOnABandOverTheUpperHalf) {
  testhost::writeFile("Bad/bad.jpg", "not a picture");
  picture("good.jpg");
  const uint32_t band = GetColor(ColorRole(4)) & 0xFFFFFF;
  ASSERT_NE(band, GetColor(ColorRole(0)) & 0xFFFFFF);
  struct Case {
    const char* path;
    bool banded;
  };
  for (const Case& c : {Case{"./Bad/bad.jpg", true}, Case{"./Img/good.jpg", false}}) {
    SCOPED_TRACE(c.path);
    run(new FormImageData(c.path), {}, {}, 6);
    const uint32_t upper = testhost::screen::pixel(5, 100) & 0xFFFFFF;
    const uint32_t lower = testhost::screen::pixel(5, 140) & 0xFFFFFF;
    EXPECT_EQ(upper == band, c.banded);
    EXPECT_NE(lower, band) << "the band covers more than the upper half";
  }
}

// Opened without a path: F5 writes the picture shown to "./Images.jsn", ESC leaves it alone;
// the next opening starts there.
TEST_F(ImageDataTest, ClosingWithF5KeepsThePictureForTheNextOpening) {
  for (const char* n : {"a.jpg", "b.jpg"}) picture(n);
  bool closed = false;
  // Keys shown, one step on, closed with ESC: nothing written.
  run(new FormImageData(nullptr), {{10, BTN_F3}, {20, BTN_F3}, {30, BTN_ESC}}, {}, 60, &closed);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(testhost::exists("Images.jsn"));
  run(new FormImageData(nullptr), {{10, BTN_F3}, {20, BTN_F3}, {30, BTN_F5}}, {}, 60, &closed);
  EXPECT_TRUE(closed);
  String kept("");
  slideshow::loadPath(kept);
  EXPECT_STREQ(kept.data, "./Img/b.jpg");
  FormImageData again(nullptr);
  EXPECT_STREQ(again.path.data, "./Img/b.jpg");
  // Opened on a picture, F5 writes nothing.
  testhost::writeFile("Images.jsn", "{\"Path\":\"./Img/a.jpg\"}");
  run(new FormImageData("./Img/b.jpg"), {{10, BTN_F5}, {20, BTN_F5}}, {}, 60, &closed);
  slideshow::loadPath(kept);
  EXPECT_STREQ(kept.data, "./Img/a.jpg");
}
