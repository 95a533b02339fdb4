// The first generation's pixel engine, read back from the headless host's 320 x 240 screen.
#include "ui/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/colorprofile.h"
#include "runtime/fwstring.h"
#include "screen.h"
#include "testhost.h"

namespace {

// Both values read the same whichever end of the pixel holds red, and neither carries an alpha
// byte, so they can be compared with screen reads directly.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;

// Packs red into the lowest byte to match what the screen helper returns: rgbPixel(255, 127, 127)
// is 0x7F7FFF.
uint32_t rgbPixel(int r, int g, int b) { return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16); }

// Gives each test a white screen and opaque black ink. Counting the pixels that are not white
// therefore counts what the test itself has drawn.
class DisplayTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::ensureSdramPool();
    // The profile has to be chosen before the clear, because clear() fills the screen with the
    // first colour of the profile then in force.
    SetColorProfile(0);
    display.clear();  // profile 0: white
    // The top byte of a colour is its alpha and the lowest byte is red, so this is black at full
    // opacity.
    display.setColor(0xFF000000);
  }
  Display display;
};

}  // namespace

TEST_F(DisplayTest, ScreenIs320By240) {
  EXPECT_EQ(hal::kScreenWidth, 320);
  EXPECT_EQ(hal::kScreenHeight, 240);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 320, 240, kWhite), 0);
}

TEST_F(DisplayTest, BlendsByAlpha) {
  // Over white, red stays at 255, while green and blue keep the share 255 - 128 = 127 of the
  // background.
  display.setColor(0x800000FF);  // red at alpha 128
  display.filledRectangle(0, 0, 1, 1);
  EXPECT_EQ(testhost::screen::pixel(0, 0), rgbPixel(255, 127, 127));
  display.setColor(0xFF0000FF);
  display.filledRectangle(1, 0, 1, 1);
  // A pixel takes three bytes, so index 3 is the first byte of the pixel at x = 1.
  EXPECT_EQ(display.getFrameBuffer()[3], 255);  // red is the first byte of a pixel
  EXPECT_EQ(testhost::screen::pixel(1, 0), rgbPixel(255, 0, 0));
  // One pixel lies left of the first column and one right of the last. Both must be dropped; in a
  // buffer laid out row by row they would otherwise land before its start and past its end.
  display.PutPixelColor(-1, 0, 0xFF000000);
  display.PutPixelColor(320, 239, 0xFF000000);
  EXPECT_EQ(testhost::screen::countNot(2, 0, 318, 240, kWhite), 0);
}

TEST_F(DisplayTest, DrawRectangleClips) {
  // The rectangle covers columns 10 to 109 and rows 20 to 69; drawRight() is the first column
  // beyond it. While it is set, drawing coordinates count from its top left corner, so setPixel(0,
  // 0) inks screen pixel (10, 20).
  display.setDrawRect(10, 20, 100, 50);
  EXPECT_EQ(display.drawRight(), 110);
  display.setPixel(0, 0);
  // Column 100 and row 50 are the first ones past a 100 x 50 rectangle, so of these four calls
  // just the one at (0, 0) leaves ink.
  display.setPixel(100, 0);
  display.setPixel(-1, 0);
  display.setPixel(0, 50);
  EXPECT_EQ(testhost::screen::pixel(10, 20), kBlack);
  EXPECT_EQ(testhost::screen::countNotOutside(10, 20, 1, 1, kWhite), 0);
  // Starts at screen position (100, 60). The edges at 110 and 70 leave 10 x 10 of the 50 x 50
  // pixels.
  display.filledRectangle(90, 40, 50, 50);  // cut at the right and bottom edges
  EXPECT_EQ(testhost::screen::countNot(100, 60, 10, 10, kBlack), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(10, 20, 100, 50, kWhite), 0);
  // 300 + 100 would end at 400, so the right edge is held at the screen width.
  display.setDrawRect(300, 0, 100, 10);
  EXPECT_EQ(display.drawRight(), 320);
  display.setDrawRect(-20, -5, 10, 10);
  EXPECT_EQ(display.drawLeft(), 0);
  EXPECT_EQ(display.drawRight(), 320);  // a negative sum is taken as unsigned
  // Clearing also drops the drawing rectangle; coordinates count from the screen corner again.
  display.clear();
  EXPECT_FALSE(display.isRelative());
}

TEST_F(DisplayTest, BitmapDepths) {
  // 24 bits: blue, green, red; the bytes 00 00 FF are red.
  const uint8_t p24[] = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  display.bitmap(p24, 0, 0, 2, 1, 255, 24);
  EXPECT_EQ(testhost::screen::pixel(0, 0), rgbPixel(255, 0, 0));
  EXPECT_EQ(testhost::screen::pixel(1, 0), rgbPixel(0, 0, 255));
  // 32 bits: alpha scaled by the opacity.
  const uint8_t p32[] = {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00};
  // Both pixels hold black, but the second has alpha 0 and must leave the white below it
  // untouched.
  display.bitmap(p32, 0, 1, 2, 1, 255, 32);
  EXPECT_EQ(testhost::screen::pixel(0, 1), kBlack);
  EXPECT_EQ(testhost::screen::pixel(1, 1), kWhite);
  // 8 bits: coverage of the current colour.
  const uint8_t p8[] = {255, 0, 128};
  // Coverage 128 of black ink leaves 255 - 128 = 127 of the white in each channel.
  display.bitmap(p8, 0, 2, 3, 1, 255, 8);
  EXPECT_EQ(testhost::screen::pixel(0, 2), kBlack);
  EXPECT_EQ(testhost::screen::pixel(1, 2), kWhite);
  EXPECT_EQ(testhost::screen::pixel(2, 2), rgbPixel(127, 127, 127));
  // 4 bits: even pixels in the low nibble; 15 is full ink, n is n x 16.
  const uint8_t p4[] = {0x0F, 0x08};
  // 0x0F gives pixel 0 the value 15 and pixel 1 the value 0. 0x08 gives pixel 2 the value 8, which
  // counts as 8 x 16 = 128.
  display.bitmap(p4, 0, 3, 4, 1, 255, 4);
  EXPECT_EQ(testhost::screen::pixel(0, 3), kBlack);
  EXPECT_EQ(testhost::screen::pixel(1, 3), kWhite);
  const int v = 255 - 255 * 128 / 255;
  EXPECT_EQ(testhost::screen::pixel(2, 3), rgbPixel(v, v, v));
  // 1 bit: the leftmost pixel in the highest bit; 10 pixels take two bytes a row.
  const uint8_t p1[] = {0x80, 0x40, 0x00, 0x40};
  // In the first row 0x80 sets pixel 0 and the 0x40 of the second byte sets pixel 8 + 1 = 9. The
  // second row sets just pixel 9, which makes three inked pixels.
  display.bitmap(p1, 0, 4, 10, 2, 255, 1);
  EXPECT_EQ(testhost::screen::pixel(0, 4), kBlack);
  EXPECT_EQ(testhost::screen::pixel(9, 4), kBlack);
  EXPECT_EQ(testhost::screen::pixel(9, 5), kBlack);
  EXPECT_EQ(testhost::screen::countNot(0, 4, 10, 2, kWhite), 3);
  // Other depths draw nothing.
  display.bitmap(p24, 0, 10, 2, 1, 255, 16);
  EXPECT_EQ(testhost::screen::countNot(0, 10, 320, 1, kWhite), 0);
}

TEST_F(DisplayTest, OneBitClippingAndCheckerboard) {
  const uint8_t solid[] = {0xFF, 0xFF, 0xFF, 0xFF};  // 8 x 4
  display.setDrawRect(20, 10, 10, 10);
  // Five of the eight columns fall left of the rectangle, so three remain at its left edge.
  display.bitmap1bpp(solid, -5, 0, 8, 4);
  EXPECT_EQ(testhost::screen::countNot(20, 10, 3, 4, kBlack), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(20, 10, 3, 4, kWhite), 0);
  // The bitmap starts at screen column 26 and the rectangle ends before column 30, which leaves
  // four columns.
  display.bitmap1bpp(solid, 6, 5, 8, 4);  // cut at the right edge
  EXPECT_EQ(testhost::screen::countNot(26, 15, 4, 4, kBlack), 0);
  EXPECT_EQ(testhost::screen::pixel(30, 15), kWhite);
  display.clear();
  // With font value 16 set, a solid bitmap comes out with every other pixel missing, and the
  // pattern shifts by one pixel from row to row.
  display.font().setFont(16);
  display.bitmap1bpp(solid, 0, 1, 8, 2);
  display.font().setFont(0);
  // Screen row 1: 0xAA >> 1 = 0x55 (odd pixels); row 2: 0xAA (even pixels).
  EXPECT_EQ(testhost::screen::pixel(0, 1), kWhite);
  EXPECT_EQ(testhost::screen::pixel(1, 1), kBlack);
  EXPECT_EQ(testhost::screen::pixel(0, 2), kBlack);
  EXPECT_EQ(testhost::screen::pixel(1, 2), kWhite);
}

TEST_F(DisplayTest, Lines) {
  // With the last argument true, every second point is drawn: of x = 0 to 4 these are 0, 2 and 4.
  display.line(0, 0, 4, 2, true);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 5, 3, kWhite), 3);
  EXPECT_EQ(testhost::screen::pixel(2, 1), kBlack);
  EXPECT_EQ(testhost::screen::pixel(4, 2), kBlack);
  display.clear();
  display.line(0, 0, 4, 2, false);
  // The solid line takes y as x / 2 rounded down, one pixel for each column.
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}})
    EXPECT_EQ(testhost::screen::pixel(x, y), kBlack) << x << "," << y;
  EXPECT_EQ(testhost::screen::countNot(0, 0, 5, 3, kWhite), 5);
  display.clear();
  // Both end points belong to the line and it may run upwards, so rows 0 to 9 give ten pixels.
  display.line(5, 9, 5, 0);
  EXPECT_EQ(testhost::screen::countNot(5, 0, 1, 10, kBlack), 0);
  display.clear();
  display.rectangle(10, 10, 5, 4);
  // Two rows of 5 and two sides of the 2 rows between them make 14; the inside stays white.
  EXPECT_EQ(testhost::screen::countNot(10, 10, 5, 4, kWhite), 14);
  display.clear();
  display.roundedRectangle(10, 10, 40, 20, 4);
  EXPECT_EQ(testhost::screen::pixel(10, 20), kBlack);
  EXPECT_EQ(testhost::screen::pixel(49, 20), kBlack);
  EXPECT_EQ(testhost::screen::pixel(30, 10), kBlack);
  EXPECT_EQ(testhost::screen::pixel(10, 10), kWhite);  // the corner is rounded
  display.clear();
  display.roundedRectangle(10, 10, 40, 6, 8);  // radius over the height: no side columns
  EXPECT_EQ(testhost::screen::countNot(10, 10, 1, 6, kWhite), 0);
  display.clear();
  display.circle(50, 50, 5);
  EXPECT_EQ(testhost::screen::pixel(55, 50), kBlack);
  EXPECT_EQ(testhost::screen::pixel(50, 45), kBlack);
  EXPECT_EQ(testhost::screen::pixel(50, 50), kWhite);
  display.clear();
  display.setDrawRect(0, 0, 320, 240);
  display.lineAntialiased(0, 0, 30, 10, 1);
  EXPECT_EQ(testhost::screen::pixel(0, 0), kBlack);
  // The line spans 31 columns. Partly covered neighbours count as ink too.
  EXPECT_GT(testhost::screen::countNot(0, 0, 31, 11, kWhite), 30);
}

TEST_F(DisplayTest, TextAndNumbers) {
  display.string(0, 0, "-120");
  std::string expected(hal::kScreenStride * 18, 0);
  // The copy must be taken before the clear, since number() draws into the same frame buffer. The
  // comparison then requires number() and string() to give identical bytes over the first 18 rows.
  memcpy(expected.data(), display.getFrameBuffer(), expected.size());
  display.clear();
  display.number(-120, 0, 0, nullptr);
  EXPECT_EQ(memcmp(expected.data(), display.getFrameBuffer(), expected.size()), 0);
  const int w = Font::getFontWidth(0, "-120", -1);
  EXPECT_GT(testhost::screen::countNot(0, 0, w, 18, kWhite), 20);
  EXPECT_EQ(testhost::screen::countNotOutside(0, 0, w, 18, kWhite), 0);

  display.clear();
  String v("V");
  display.number(7, 0, 0, &v);
  const int w7 = Font::getFontWidth(0, "7V", -1);
  // Looks just at the columns after the digit, where the suffix must have left ink.
  EXPECT_GT(testhost::screen::countNot(Font::getFontWidth(0, '7'), 0, w7 - Font::getFontWidth(0, '7'), 18, kWhite), 5);
  display.clear();
  // Zero must still print a digit rather than nothing.
  display.number(0, 0, 0, nullptr);
  EXPECT_GT(testhost::screen::countNot(0, 0, Font::getFontWidth(0, '0'), 18, kWhite), 5);
}

TEST_F(DisplayTest, ColourProfilesByPixel) {
  for (int n = 0; n < 16; ++n) {
    SetColorProfile(uint8_t(n));
    display.clear();
    // Numbers 13 to 15 have no profile and fall back to profile 0. The mask removes the alpha
    // byte, which the screen does not hold.
    const uint32_t expected = COLOR_PROFILES[n < 13 ? n : 0][0] & 0xFFFFFF;
    EXPECT_EQ(testhost::screen::pixel(319, 239), expected) << n;
    EXPECT_EQ(GetColorProfile(), n < 13 ? n : 0);
  }
  SetColorProfile(1);
  EXPECT_EQ(GetColor(2) & 0xFF, 0xF0u);  // Light Red: red in the low byte
  EXPECT_EQ((GetColor(2) >> 8) & 0xFF, 0x3Cu);
  EXPECT_EQ((GetColor(2) >> 16) & 0xFF, 0x45u);
  SetColorProfile(0);
}

// Needs no screen, as it uses static members. The brightness is held between 50 and 1000;
// disabling with true arms a fade-off delay of 1000, and enabling again cancels it with -1.
TEST(Gen1Backlight, Limits) {
  Display::setBacklight(10);
  EXPECT_EQ(Display::s_backlightValue, 50);
  Display::setBacklight(2000);
  EXPECT_EQ(Display::s_backlightValue, 1000);
  Display::backlightEnable();
  Display::backlightDisable(true);
  EXPECT_EQ(Display::s_backLightFadeOffDelay, 1000);
  Display::backlightEnable();
  EXPECT_EQ(Display::s_backLightFadeOffDelay, -1);
}

TEST_F(DisplayTest, SaveBitmapNamesAndWritesAPng) {
  display.setColor(0xFF0000FF);
  display.filledRectangle(10, 10, 20, 20);
  String message("Saved ");
  // The file name is appended to the text already in the message.
  EXPECT_EQ(SaveBitmap(nullptr, &message), 0);
  EXPECT_STREQ(message.data, "Saved Screen001.png");
  // The next number follows the highest one found, whatever the case of the name. The .jpg and the
  // four-digit name do not count, so 41 leads to Screen042.png.
  testhost::writeFile("screen041.PNG", "x");
  testhost::writeFile("Screen500.jpg", "x");
  testhost::writeFile("Screen7000.png", "x");  // past 999: not counted
  EXPECT_EQ(SaveBitmap(nullptr, nullptr), 0);
  EXPECT_TRUE(testhost::exists("Screen042.png"));
  const std::string cmd = std::string(KORVAN_TEST_PYTHON) + " " + KORVAN_GEN1_UI_TESTS +
                          "/check_png.py Screen042.png";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  // With 999 taken there is no number left: the call returns 5 and leaves the message empty.
  testhost::writeFile("Screen999.png", "x");
  String none;
  EXPECT_EQ(SaveBitmap(nullptr, &none), 5);
  EXPECT_EQ(none.length, 0);
}

// A layout regression: texts in the five fonts, Latin letters, the circle signs, shapes and
// pictures in one frame, against a reference made by this code.
TEST_F(DisplayTest, SceneMatchesReference) {
  SetColorProfile(1);
  display.clear();
  display.setColor(GetColor(1));
  int y = 2;
  for (int f = 0; f < 5; ++f) {
    display.font().setFont(Font_Enum(f));
    display.string(4, y, f == 4 ? "Ag 42" : "Přílišně žluťoučký kůň \xE2\x9A\xAA\xE2\x9A\xAB");
    // The next text starts below the height of the font just used, so a changed font height moves
    // everything drawn after it.
    y += Font::getFontHeight(Font_Enum(f)) + 2;
  }
  display.font().setFont(0);
  display.setColor(GetColor(2));
  display.filledRectangle(4, y, 100, 20);
  display.setColor(GetColor(3));
  display.number(-12345, 8, y + 1, nullptr);
  display.setColor(GetColor(8));
  display.roundedRectangle(110, y, 90, 30, 6);
  display.circle(230, y + 15, 14);
  display.lineAntialiased(260, y, 316, y + 30, 1);
  display.setDrawRect(200, 200, 100, 30);
  display.setColor(GetColor(4));
  // Begins 10 pixels outside the rectangle in both directions, so 40 x 40 pixels show from screen
  // position (200, 200).
  display.filledRectangle(-10, -10, 50, 50);
  display.setColor(0x80000000);
  display.string(20, 5, "clipped text at the edge");
  SetColorProfile(0);
  EXPECT_TRUE(testhost::screen::matchesPng(std::string(KORVAN_TEST_DATA) + "/display_scene.png"));
}
