// Colour profiles, the theme's picture caches and the vector icons.
#include <gtest/gtest.h>

#include <lodepng.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/theme.h"
#include "uitest.h"

using testhost::screen::countNot;
using testhost::screen::countNotOutside;
using testhost::screen::pixel;

class ThemeTest : public UiTest {
protected:
  void TearDown() override {
    THEME.clear();
    CurrentProfile = &COLOR_PROFILES[0];
    ResetThemeImages();
    locale.reset();
    UiTest::TearDown();
  }

  // A PNG of w x h whose left half is red and right half blue; alpha 0 on the top row.
  static void writePng(const std::string& path, unsigned w, unsigned h, bool alpha) {
    std::vector<uint8_t> raw;
    for (unsigned y = 0; y < h; ++y)
      for (unsigned x = 0; x < w; ++x) {
        const bool left = x < w / 2;
        raw.insert(raw.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255)});
        if (alpha) raw.push_back(y == 0 ? 0 : 255);
      }
    std::vector<uint8_t> png;
    ASSERT_EQ(lodepng::encode(png, raw, w, h, alpha ? LCT_RGBA : LCT_RGB, 8), 0u);
    testhost::writeFile(path, std::string(png.begin(), png.end()));
  }
};

TEST_F(ThemeTest, ProfilesInTableOrder) {
  const uint32_t ids[] = {13, 14, 17, 18, 15, 16, 19, 20, 21, 22};
  const uint64_t names[] = {747, 751, 748, 752, 749, 753, 754, 755, 756, 757};
  for (int i = 0; i < kColorProfileCount; ++i) {
    EXPECT_EQ(COLOR_PROFILES[i].id, ids[i]);
    EXPECT_EQ(COLOR_PROFILES[i].name, names[i]);
    EXPECT_EQ(COLOR_PROFILES[i].nameKind, 1u);
    EXPECT_EQ(COLOR_PROFILES[i].colors[COLOR_RESERVED], 0u);  // transparent everywhere
    EXPECT_EQ(COLOR_PROFILES[i].colors[COLOR_FOCUS_TEXT], 0xFFFFFFFFu);
  }
  EXPECT_EQ(sizeof(ColorProfile), 22 * 4u);
  // Spot checks across the table.
  EXPECT_EQ(COLOR_PROFILES[6].colors[COLOR_ALARM], 0xFFFE5A3Du);      // Orange
  EXPECT_EQ(COLOR_PROFILES[2].colors[COLOR_SOFTKEY_TEXT], 0xFF00AC21u);  // Green
  EXPECT_EQ(COLOR_PROFILES[9].colors[COLOR_DISABLED], 0x50000000u);   // Dark
  EXPECT_EQ(COLOR_PROFILES[0].colors[COLOR_BATTERY], 0xFFF88800u);    // Blue
  EXPECT_EQ(COLOR_PROFILES[3].colors[COLOR_SELECTION], 0xFF63FF7Eu);  // Dark Green
  EXPECT_EQ(COLOR_PROFILES[8].colors[COLOR_BACKGROUND], 0xFF7E7E7Eu); // Gray
}

TEST_F(ThemeTest, SelectingProfiles) {
  // Before the list is built, colours come from "Blue".
  EXPECT_EQ(GetColor(COLOR_BACKGROUND), 0xFFFFF1E0u);
  EXPECT_EQ(GetColorIndexOf(13), -1);  // empty list
  EXPECT_EQ(GetColorProfile(0), nullptr);

  const ColorProfile* dark = SetColorProfile(22);
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(dark->id, 22u);
  EXPECT_EQ(THEME.current, 9);
  EXPECT_EQ(THEME.profiles.count, 10);
  EXPECT_EQ(GetColor(COLOR_BACKGROUND), 0xFF2F2F2Fu);
  EXPECT_EQ(GetColor(COLOR_TEXT), 0xFFFFFFFFu);

  EXPECT_EQ(GetColorIndexOf(19), 6);  // "Orange" is the seventh record
  EXPECT_EQ(GetColorIndexOf(12), -1);
  EXPECT_EQ(GetColorProfile(6)->id, 19u);
  EXPECT_EQ(GetColorProfile(-1), nullptr);
  EXPECT_EQ(GetColorProfile(10), nullptr);

  // An id that does not exist selects "Blue".
  const ColorProfile* fallback = SetColorProfile(99);
  EXPECT_EQ(fallback, &COLOR_PROFILES[0]);
  EXPECT_EQ(THEME.current, 0);
  EXPECT_EQ(GetColor(COLOR_ACCENT), 0xFFBE0F00u);
  // Selecting again does not grow the list.
  SetColorProfile(15);
  EXPECT_EQ(THEME.profiles.count, 10);
  EXPECT_EQ(GetColor(COLOR_ALARM), 0xFF1B11DBu);
}

TEST_F(ThemeTest, NamesFollowTheLanguage) {
  SetColorProfile(13);
  const char* const* names = nullptr;
  ASSERT_EQ(GetColorProfileNames(&names), 10);
  EXPECT_STREQ(names[0], "Blue");
  EXPECT_STREQ(names[1], "Dark Blue");
  EXPECT_STREQ(names[9], "Dark");
  EXPECT_EQ(GetColorProfileNames(nullptr), 10);

  testhost::writeFile("Lang/de/lang.jsn",
                      "[{\"id\":1,\"text\":\"Deutsch\"},{\"id\":748,\"text\":\"Blau\"}]");
  locale.setLocaleFromFile("de");  // the texts load whatever the voice engine answers
  ASSERT_STREQ(locale.get(747).data, "Blau");
  ASSERT_EQ(GetColorProfileNames(&names), 10);
  EXPECT_STREQ(names[0], "Blau");
  EXPECT_STREQ(names[1], "Dark Blue");
}

TEST_F(ThemeTest, ModelPicturesAreCachedAndScaled) {
  writePng("Img/plane.png", 400, 200, false);
  const String path("Img/plane.png");
  Media::MediaImage* loaded = GetModelImage(path, 0);
  ASSERT_NE(loaded->pixels, nullptr);
  EXPECT_EQ(loaded->width, 400);

  // Size 2 asked first scales from the picture as loaded: 400 x 200 into 215 x 101.
  Media::MediaImage* two = GetModelImage(path, 2);
  ASSERT_NE(two->pixels, nullptr);
  EXPECT_EQ(two->width, 202);
  EXPECT_EQ(two->height, 101);

  Media::MediaImage* one = GetModelImage(path, 1);
  EXPECT_EQ(one->width, 225);
  EXPECT_EQ(one->height, 112);
  EXPECT_EQ(GetModelImage(path, 7), one);  // any other size is size 1

  // The same path in another letter case reuses the cache (the file is gone meanwhile).
  std::filesystem::remove("Img/plane.png");
  const uint8_t* pixels = loaded->pixels;
  EXPECT_EQ(GetModelImage(String("IMG/PLANE.PNG"), 0)->pixels, pixels);
  EXPECT_EQ(GetModelImage(String("img/Plane.png"), 1), one);

  // Size 2 after size 1 scales from the size-1 picture: mark it and ask for a fresh size 2.
  writePng("Img/heli.png", 400, 200, false);
  const String heli("Img/heli.png");
  Media::MediaImage* heliOne = GetModelImage(heli, 1);
  ASSERT_NE(heliOne->pixels, nullptr);
  memset(heliOne->pixels, 0x42, size_t(heliOne->width) * heliOne->height * 3);
  Media::MediaImage* heliTwo = GetModelImage(heli, 2);
  ASSERT_NE(heliTwo->pixels, nullptr);
  EXPECT_EQ(heliTwo->pixels[0], 0x42);
  EXPECT_EQ(heliTwo->width, 202);  // 225 x 112 into 215 x 101

  // A file that cannot be read leaves the cache empty.
  const String missing("Img/none.png");
  EXPECT_EQ(GetModelImage(missing, 0)->pixels, nullptr);
  EXPECT_EQ(GetModelImage(missing, 1)->pixels, nullptr);
}

TEST_F(ThemeTest, BackgroundPictureFillsTheFormArea) {
  writePng("Img/bg.png", 100, 50, true);
  const String path("Img/bg.png");
  Media::MediaImage* bg = GetBgImage(path);
  ASSERT_NE(bg->pixels, nullptr);
  EXPECT_EQ(bg->width, 480);
  EXPECT_EQ(bg->height, 440);
  EXPECT_EQ(bg->depth, 24);  // alpha removed
  // Fully transparent top row became white; the rest keeps its colours.
  EXPECT_EQ(bg->pixels[0], 0xFF);
  EXPECT_EQ(bg->pixels[1], 0xFF);
  const uint8_t* low = bg->pixels + (size_t(439) * 480 + 479) * 3;  // right: blue
  EXPECT_EQ(low[0], 255);
  EXPECT_EQ(low[2], 0);
  EXPECT_EQ(GetBgImage(String("IMG/BG.PNG")), bg);
  EXPECT_EQ(GetBgImage(String("IMG/BG.PNG"))->pixels, bg->pixels);
  EXPECT_EQ(GetBgImage(String("Img/other.png"))->pixels, nullptr);
}

TEST_F(ThemeTest, VectorIconsDrawInsideTheirSquare) {
  DisplayAdapter root;
  DisplayAdapter s(&root);
  s.setDimensions(100, 100, 200, 200);
  Current_Color = 0xFF123456;
  // Icon 1: a blue rounded square with white symbols, 40 pixels at (10, 20) of the surface.
  VectorIcon(id_model).draw(&s, 10, 20, 40, false);
  EXPECT_EQ(Current_Color, 0xFF123456u);
  EXPECT_GT(countNot(110, 120, 40, 40, kBlack), 800);
  EXPECT_EQ(countNotOutside(110, 120, 40, 40, kBlack), 0);
  EXPECT_EQ(pixel(112, 140), 0x035AFFu);  // the background glyph's colour (AABBGGRR FF035AFF)
  int white = 0;
  for (int y = 120; y < 160; ++y)
    for (int x = 110; x < 150; ++x) white += pixel(x, y) == kWhite;
  EXPECT_GT(white, 20);

  // Numbers outside 1..20 draw nothing.
  testhost::screen::clear(0);
  VectorIcon(0).draw(&s, 10, 20, 40, false);
  VectorIcon(21).draw(&s, 10, 20, 40, false);
  VectorIcon(-3).draw(&s, 10, 20, 40, false);
  EXPECT_EQ(countNot(0, 0, 480, 480, kBlack), 0);

  // Translucent part: the inactive module cross at alpha 0x80.
  VectorIcon(id_tx_module_inactive).draw(&s, 0, 0, 40, true);
  int half = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 100; x < 140; ++x) {
      EXPECT_LE(pixel(x, y) & 0xFF, 0x80u);
      half += pixel(x, y) == 0x808080;
    }
  EXPECT_GT(half, 50);

  // Parts with colour roles follow the profile: the locked lock's body is the alarm colour.
  SetColorProfile(13);
  testhost::screen::clear(0);
  VectorIcon(id_lock_locked).draw(&s, 0, 0, 100, false);
  int alarm = 0;
  for (int y = 100; y < 200; ++y)
    for (int x = 100; x < 200; ++x) alarm += pixel(x, y) == 0x0000FFu;  // FF0000FF: red
  EXPECT_GT(alarm, 500);
  SetColorProfile(14);
  testhost::screen::clear(0);
  VectorIcon(id_lock_locked).draw(&s, 0, 0, 100, false);
  int darkAlarm = 0;
  for (int y = 100; y < 200; ++y)
    for (int x = 100; x < 200; ++x) darkAlarm += pixel(x, y) == 0x8140FFu;  // FF8140FF
  EXPECT_EQ(darkAlarm, alarm);

  // Clipped by the surface.
  testhost::screen::clear(0);
  VectorIcon(id_apps).draw(&s, 180, 180, 40, false);
  EXPECT_GT(countNot(280, 280, 20, 20, kBlack), 0);
  EXPECT_EQ(countNotOutside(280, 280, 20, 20, kBlack), 0);
}
