// The slide show: which files of a folder it shows and in what order, the wrap-around, the
// fade and the hidden status bar on screen, "./Images.jsn" written byte for byte on closing
// (and left alone when locked or unreadable), and a failed save told on the status line.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_widgets_common.h"
#include "ui/formheader.h"
#include "ui/formimagedata.h"

namespace {

std::string slideHostFile(const std::string& name) {
  return readHostFile(std::string(KORVAN_TEST_DATA) + "/" + name);
}

class ImageBrowserTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The form manager gets a pointer to a member of this fixture; TearDown takes it back while
    // the header still exists, so no pointer outlives the test.
    fm->setHeader(&header);
  }
  void TearDown() override {
    fm->setHeader(nullptr);
    WidgetTest::TearDown();
  }
  // Two pictures and what must never be shown in "Pics".
  void seedFolder() {
    // The file b.jpg is written before a.png, so the order the tests expect is not the order of
    // writing. The entry .hidden.png holds the same good picture as a.png and can be left out by
    // its name alone; folder.png has a picture's ending but is a directory.
    testhost::writeFile("Pics/b.jpg", slideHostFile("slide_960.jpg"));
    testhost::writeFile("Pics/a.png", slideHostFile("slide_480.png"));
    testhost::writeFile("Pics/.hidden.png", slideHostFile("slide_480.png"));
    testhost::writeFile("Pics/notes.txt", "not a picture");
    std::filesystem::create_directories("Pics/folder.png");
  }
  FormHeader header;
};

// Central 400 x 400 pixels of the screen within `tolerance` of the colour (0xRRGGBB).
bool centreIs(uint32_t rgbColour, int tolerance) {
  // The two colour orders are opposite: 0xC04010 splits into r 192, g 64, b 16, and the pixel that
  // matches it reads 0x1040C0, so red is compared with the lowest byte.
  const int r = int(rgbColour >> 16) & 0xFF, g = int(rgbColour >> 8) & 0xFF, b = int(rgbColour) & 0xFF;
  for (int y = 40; y < 440; ++y)
    for (int x = 40; x < 440; ++x) {
      const uint32_t p = testhost::screen::pixel(x, y);  // 0xBBGGRR
      if (abs(int(p & 0xFF) - r) > tolerance || abs(int((p >> 8) & 0xFF) - g) > tolerance ||
          abs(int((p >> 16) & 0xFF) - b) > tolerance)
        return false;
    }
  return true;
}

constexpr uint32_t kPngColour = 0xC04010, kJpegColour = 0x3080C0;

}  // namespace

TEST_F(ImageBrowserTest, StepsThroughThePicturesOfTheFolderAndWraps) {
  seedFolder();
  // An ending in capitals must count as a picture too. Sorted by bytes, C (0x43) would come before
  // a and b; the list below has it last, so the order ignores case.
  testhost::writeFile("Pics/C.PNG", slideHostFile("slide_480.png"));
  FormImageData f("Pics/a.png");
  EXPECT_EQ(f.loadResult, 0);
  EXPECT_EQ(f.picture.width, 480);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    f.getNextFile(false);
    seen.push_back(f.path.data);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Pics/b.jpg", "Pics/C.PNG", "Pics/a.png",
                                            "Pics/b.jpg"}));
  f.path.assign("Pics/a.png");
  f.getNextFile(true);
  EXPECT_STREQ(f.path.data, "Pics/C.PNG") << "backwards from the first wraps to the last";
}

TEST_F(ImageBrowserTest, StartPathFailsAndTheNextPictureOfTheCardFollows) {
  testhost::writeFile("m.png", slideHostFile("slide_480.png"));
  testhost::writeFile("Images.jsn", "{\"Path\":");  // unreadable: the start path stays
  // With a null file name the start comes from Images.jsn. The text there breaks off, so the form
  // keeps its own start path, fails to load it and steps on to m.png.
  FormImageData f(nullptr);
  EXPECT_EQ(f.browseMode, 1);
  EXPECT_STREQ(f.path.data, "./m.png");
  EXPECT_EQ(f.loadResult, 0);
}

TEST_F(ImageBrowserTest, EmptyFolderShowsTheMenu) {
  std::filesystem::create_directories("Empty");
  FormImageData f("Empty/x.png");
  EXPECT_STREQ(f.path.data, "");
  EXPECT_TRUE(f.menuVisible());
  EXPECT_EQ(f.softKeysVisible, 1);
  EXPECT_EQ(f.softKeys[0].type, SOFTKEY_IMAGE_DISABLED);
  Place p(0, 0, 480, 480);
  f.printForm(&p.box);  // nothing to draw but the menu
}

TEST_F(ImageBrowserTest, PictureFillsTheScreenWithTheStatusBarHidden) {
  seedFolder();
  struct Case { const char* file; uint32_t colour; int tolerance; };
  // The PNG must come out exactly; JPEG is lossy, so each channel may be off by up to 4.
  for (const Case& c : std::vector<Case>{{"Pics/a.png", kPngColour, 0},
                                         {"Pics/b.jpg", kJpegColour, 4}}) {
    std::map<unsigned, bool> filled;
    std::map<unsigned, bool> headerShown;
    runForm(new FormImageData(c.file), [&](unsigned tick) {
      filled[tick] = centreIs(c.colour, c.tolerance);
      headerShown[tick] = fm->getHeader() != nullptr;
      return tick >= 250;
    });
    // 1.1 s to 4.9 s after the load: ticks 55 to 245
    for (unsigned t = 56; t <= 245; t += 21) {
      EXPECT_TRUE(filled[t]) << c.file << " tick " << t;
      EXPECT_FALSE(headerShown[t]) << c.file << " tick " << t;
    }
    EXPECT_FALSE(filled[3]) << c.file << ": fading in, not yet full";
  }
}

TEST_F(ImageBrowserTest, StepAndCloseWritesImagesJsn) {
  seedFolder();
  testhost::writeFile("Images.jsn", "{\"Path\":\"Pics/a.png\"}");
  // With two pictures in the folder a step either way from a.png gives b.jpg, so the direction
  // does not matter here.
  runKeys(new FormImageData(nullptr), {{20, BUTTON_UP}, {21, 0}, {30, BUTTON_F5}, {31, 0}}, 60);
  EXPECT_EQ(testhost::readFile("Images.jsn"), "{\"Path\":\"Pics/b.jpg\"}");
  EXPECT_FALSE(testhost::exists("Images.jsn.tmp"));
}

TEST_F(ImageBrowserTest, LockedSettingsLeaveImagesJsnAlone) {
  seedFolder();
  const std::string before = "{\"Path\":\"Pics/a.png\"}";
  testhost::writeFile("Images.jsn", before);
  config.lockOwner = 1;  // a user lock
  ASSERT_TRUE(config.loggingLocked());
  runKeys(new FormImageData(nullptr), {{20, BUTTON_UP}, {21, 0}, {30, BUTTON_F5}, {31, 0}}, 60);
  EXPECT_EQ(testhost::readFile("Images.jsn"), before);
}

TEST_F(ImageBrowserTest, FailedSaveIsTold) {
  seedFolder();
  std::filesystem::create_directories("Images.jsn/blocked");  // cannot be replaced by a file
  // F5 comes twice because no other key goes before it: as the F4 test below shows, a first key
  // can be spent on the overlay alone.
  runKeys(new FormImageData(nullptr), {{20, BUTTON_F5}, {21, 0}, {24, BUTTON_F5}, {25, 0}}, 60);
  EXPECT_STREQ(Form::statusMessage.data, "Unable to save configuration");
}

TEST_F(ImageBrowserTest, FirstKeyBringsTheOverlayBackForTwoSeconds) {
  seedFolder();
  std::map<unsigned, bool> bar;
  std::map<unsigned, std::string> path;
  FormImageData* f = new FormImageData("Pics/a.png");
  runForm(f, [&](unsigned tick) {
    if (tick == 20) testhost::pressKeys(BUTTON_F4);
    if (tick == 21) testhost::releaseAllKeys();
    bar[tick] = f->softKeysVisible != 0;
    path[tick] = f->path.data;
    return tick >= 200;
  });
  EXPECT_FALSE(bar[10]);
  EXPECT_TRUE(bar[25]);
  EXPECT_EQ(path[25], "Pics/a.png") << "F4 only shows the overlay";
  // The key went down at tick 20, so tick 110 is 1.8 s later and tick 130 is 2.2 s later: the two
  // checks enclose the two seconds.
  EXPECT_TRUE(bar[110]);
  EXPECT_FALSE(bar[130]) << "hidden again 2 s after the key";
}
