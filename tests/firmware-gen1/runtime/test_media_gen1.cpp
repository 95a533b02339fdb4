// The first generation's pictures: PNG always at 32 bits, JPEG at 24 with its reductions for
// a 320 x 240 screen, resizing, the failure texts, and the cached background and model
// pictures; the colour profiles' names and selection.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "picturefiles.h"
#include "runtime/colorprofile.h"
#include "runtime/locale.h"
#include "runtime/media.h"
#include "runtime/sdram.h"
#include "screen.h"
#include "testhost.h"

namespace {

using MediaImage = Media::MediaImage;
using testhost::makeJpeg;
using testhost::makePng;

// Each test doubles as a leak check on the picture pool, so a picture made in a test has to be
// released by its destructor or by ResetPictureCache().
class MediaGen1Test : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::ensureSdramPool();
    locale.reset();
    ResetPictureCache();
    // Taken after the cache was emptied, so pictures of an earlier test don't count in the
    // starting level.
    used_ = get_used_size(sdram_heap);
  }
  void TearDown() override {
    // Must come before the comparison, because the cached background and model pictures occupy the
    // pool as well. Pictures local to the test body are gone by now.
    ResetPictureCache();
    // Every pixel block went back to the pool.
    EXPECT_EQ(get_used_size(sdram_heap), used_);
    SetColorProfile(0);
    CardTest::TearDown();
  }

  // A w x h RGBA PNG whose red byte is the column, green the row, blue 7 and alpha 200.
  static std::string gradientPng(int w, int h, LodePNGColorType type = LCT_RGBA) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        // The bytes wrap at 256, so in a picture 300 wide column 256 has red 0 again.
        raw.push_back(uint8_t(x));
        raw.push_back(uint8_t(y));
        raw.push_back(7);
        if (type == LCT_RGBA) raw.push_back(200);
      }
    return makePng(w, h, type, raw, type);
  }

  size_t used_ = 0;
};

TEST_F(MediaGen1Test, BlocksOfTheTwoDepthsOnly) {
  {
    MediaImage a(10, 4, 24);
    ASSERT_NE(a.pixels, nullptr);
    // 10 x 4 pixels of 3 bytes are 120. The pool may take more for its own bookkeeping, hence at
    // least and not exactly.
    EXPECT_EQ(get_used_size(sdram_heap) - used_ >= 120u, true);
    MediaImage b(10, 4, 32);
    ASSERT_NE(b.pixels, nullptr);
  }
  EXPECT_EQ(Media::createImage(10, 4, 16), nullptr);
  EXPECT_EQ(Media::createImage(0, 4, 24), nullptr);
  EXPECT_EQ(Media::createImage(10, -1, 32), nullptr);
  // 100000 x 100000 x 4 is 40,000,000,000 bytes, more than 32 bits can hold. The size has to be
  // refused, not wrapped into a small block.
  EXPECT_EQ(Media::createImage(100000, 100000, 32), nullptr);
  Media::deleteImage(nullptr);
}

TEST_F(MediaGen1Test, PngIsAlways32BitsBlueGreenRedAlpha) {
  testhost::writeFile("a.png", gradientPng(5, 3));
  testhost::writeFile("b.png", gradientPng(5, 3, LCT_RGB));
  MediaImage a, b;
  ASSERT_EQ(Media::createImageFromFile(&a, "a.png"), 0);
  ASSERT_EQ(Media::createImageFromFile(&b, "b.png"), 0);
  for (MediaImage* p : {&a, &b}) {
    EXPECT_EQ(p->width, 5u);
    EXPECT_EQ(p->height, 3u);
    EXPECT_EQ(p->bpp, 32);
    // Rows follow each other without padding: (2 x 5 + 4) x 4 puts this pixel at byte 56.
    const uint8_t* px = p->pixels + (2 * 5 + 4) * 4;  // column 4, row 2
    EXPECT_EQ(px[0], 7);
    EXPECT_EQ(px[1], 2);
    EXPECT_EQ(px[2], 4);
    // A PNG without alpha gets 255, fully opaque.
    EXPECT_EQ(px[3], p == &a ? 200 : 255);
  }
}

TEST_F(MediaGen1Test, ExtensionChoosesTheDecoder) {
  const std::string png = gradientPng(4, 4);
  for (const char* name : {"logo.bin", "LOGO2.BIN", "x.Png"}) {
    testhost::writeFile(name, png);
    MediaImage p;
    EXPECT_EQ(Media::createImageFromFile(&p, name), 0) << name;
    EXPECT_EQ(p.bpp, 32) << name;
  }
  // The bytes are a valid PNG, so result 7 shows that the name alone decides.
  testhost::writeFile("anim.gif", png);
  testhost::writeFile("noext", png);
  MediaImage p;
  EXPECT_EQ(Media::createImageFromFile(&p, "anim.gif"), 7);
  EXPECT_EQ(Media::createImageFromFile(&p, "noext"), 7);
  EXPECT_EQ(p.pixels, nullptr);
  // The failure text is the locale's message at MSG_RESULT_BASE plus the result, so it follows the
  // chosen language.
  EXPECT_STREQ(Media::errorText.data, locale.get(MSG_RESULT_BASE + 7).data);

  testhost::writeFile("photo.JPEG", makeJpeg(30, 20, [](int, int, uint8_t* rgb) {
    rgb[0] = 250;
    rgb[1] = 10;
    rgb[2] = 10;
  }));
  ASSERT_EQ(Media::createImageFromFile(&p, "photo.JPEG"), 0);
  EXPECT_EQ(p.bpp, 24);
  EXPECT_EQ(p.width, 30u);
  // JPEG is lossy, so the colours are checked against limits instead of exact values.
  EXPECT_GT(p.pixels[2], 200);  // red is the third byte
  EXPECT_LT(p.pixels[0], 50);
}

TEST_F(MediaGen1Test, FailuresLeaveTheirText) {
  MediaImage p;
  EXPECT_EQ(Media::createImageFromFile(&p, "missing.png"), 5);
  EXPECT_STREQ(Media::errorText.data, "Error opening file");
  // A proper PNG signature followed by rubbish: the decoder fails with the same 5 as a missing
  // file, and only the text tells the two apart.
  testhost::writeFile("bad.png", "\x89PNG\r\n\x1a\n not really");
  EXPECT_EQ(Media::createImageFromFile(&p, "bad.png"), 5);
  EXPECT_GT(Media::errorText.length, 0);
  EXPECT_STRNE(Media::errorText.data, "Error opening file");
  EXPECT_LE(Media::errorText.length, 39);
  testhost::writeFile("empty.png", "");
  EXPECT_EQ(Media::createImageFromFile(&p, "empty.png"), 5);
  testhost::writeFile("bad.jpg", "\xFF\xD8\xFF garbage");
  EXPECT_NE(Media::createImageFromFile(&p, "bad.jpg"), 0);
  EXPECT_EQ(p.pixels, nullptr);
}

TEST_F(MediaGen1Test, FileLargerThanTheFreePoolIsLowOnMemory) {
  // The zeros come after the end of the PNG. They leave the picture valid and only make the file
  // larger than 300,000 bytes.
  testhost::writeFile("big.png", gradientPng(64, 64) + std::string(300000, '\0'));
  // Leave less than the file's size free.
  std::vector<void*> held;
  while (void* block = sdram_malloc(256 * 1024)) held.push_back(block);
  while (void* block = sdram_malloc(4 * 1024)) held.push_back(block);
  MediaImage p;
  EXPECT_EQ(Media::createImageFromFile(&p, "big.png"), 1);
  EXPECT_STREQ(Media::errorText.data, "Low on memory");
  // Given back before the next case, so that its refusal comes from the size of the picture and
  // not from a pool that is already full.
  for (void* block : held) sdram_free(block);
  // A header that promises more pixels than the pool holds is refused before decoding.
  std::string huge = gradientPng(1, 1);
  // Width and height are big-endian at bytes 16 and 20 of a PNG. 16384 x 16384 at 4 bytes a pixel
  // would need 1 GiB.
  huge[16] = 0x00, huge[17] = 0x00, huge[18] = 0x40, huge[19] = 0x00;  // width 16384
  huge[20] = 0x00, huge[21] = 0x00, huge[22] = 0x40, huge[23] = 0x00;  // height 16384
  // The header's CRC covers its type and 13 data bytes, 17 bytes from offset 12, and is stored at
  // 29. Without a new one the decoder would reject the file as damaged instead of as too large.
  const unsigned crc = lodepng_crc32(reinterpret_cast<const unsigned char*>(huge.data()) + 12, 17);
  for (int i = 0; i < 4; i++) huge[29 + i] = char(crc >> (24 - 8 * i));
  testhost::writeFile("huge.png", huge);
  EXPECT_EQ(Media::createImageFromFile(&p, "huge.png"), 1);
  EXPECT_EQ(p.pixels, nullptr);
}

TEST_F(MediaGen1Test, JpegReductionsForTheSmallScreen) {
  const struct {
    uint32_t w, h;
    bool thumbnail;
    int k;
  } cases[] = {{320, 240, false, 0}, {321, 240, false, 1}, {320, 241, false, 1},
               {640, 480, false, 1}, {641, 480, false, 2}, {1024, 768, false, 2},
               {1025, 768, false, 3}, {800, 769, false, 3}, {16, 16, true, 3}};
  // k halves both sides k times. It rises as soon as either side passes 320 x 240, 640 x 480 or
  // 1024 x 768, and a thumbnail takes 3 whatever its size.
  for (const auto& c : cases) EXPECT_EQ(Media::jpegScale(c.w, c.h, c.thumbnail), c.k) << c.w << "x" << c.h;

  testhost::writeFile("wide.jpg", makeJpeg(700, 100, [](int, int, uint8_t* rgb) { rgb[0] = rgb[1] = rgb[2] = 90; }));
  MediaImage p;
  ASSERT_EQ(Media::createImageFromFile(&p, "wide.jpg"), 0);
  // 700 lies between 640 and 1024, so k is 2 and both sides are divided by 4.
  EXPECT_EQ(p.width, 175u);
  EXPECT_EQ(p.height, 25u);
}

TEST_F(MediaGen1Test, Resizing) {
  MediaImage source(200, 100, 24);
  ASSERT_NE(source.pixels, nullptr);
  // A pattern that changes from byte to byte, so the comparison of the copy below would notice
  // shifted or missing data.
  for (uint32_t i = 0; i < 200u * 100u * 3u; i++) source.pixels[i] = uint8_t(i * 7);
  MediaImage target;
  // The smaller of the two ratios decides: 100/200 against 100/100 gives one half, hence 100 x 50.
  EXPECT_EQ(source.getResized(&target, 100, 100, Media::Fit), 0);
  EXPECT_EQ(target.width, 100u);
  EXPECT_EQ(target.height, 50u);
  EXPECT_EQ(target.bpp, 24);
  ASSERT_NE(target.pixels, nullptr);
  // The target is used again without being cleared; the pool check in TearDown() would show a
  // block left over from the earlier size.
  source.getResized(&target, 100, 100, Media::Stretch);
  EXPECT_EQ(target.width, 100u);
  EXPECT_EQ(target.height, 100u);
  source.getResized(&target, 50, 100, Media::Fit);  // taller box: the width decides
  EXPECT_EQ(target.width, 50u);
  EXPECT_EQ(target.height, 25u);
  source.getResized(&target, 200, 100, Media::Fit);  // same size: a copy
  ASSERT_NE(target.pixels, nullptr);
  EXPECT_EQ(memcmp(target.pixels, source.pixels, 200 * 100 * 3), 0);
  // Even at equal size the target gets a block of its own, so either picture can be freed without
  // the other.
  EXPECT_NE(target.pixels, source.pixels);
  // Another operation does nothing: no picture made, the target left as it was.
  MediaImage other;
  // 2 is neither Fit nor Stretch.
  source.getResized(&other, 100, 100, Media::ResizeOperation(2));
  EXPECT_EQ(other.pixels, nullptr);
  uint8_t* kept = target.pixels;
  source.getResized(&target, 100, 100, Media::ResizeOperation(2));
  EXPECT_EQ(target.pixels, kept);
  EXPECT_EQ(target.width, 200u);
}

TEST_F(MediaGen1Test, BackgroundIsFittedIntoTheScreen) {
  const struct {
    int w, h;
    uint32_t fw, fh;
  } cases[] = {{640, 240, 320, 120}, {100, 400, 60, 240}, {320, 240, 320, 240}, {160, 120, 320, 240}};
  for (const auto& c : cases) {
    const std::string name = "bg" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
    testhost::writeFile(name, gradientPng(c.w, c.h));
    // The factor is the smaller of 320/w and 240/h: 100 x 400 shrinks by 0.6 to 60 x 240, and 160
    // x 120 is enlarged to twice its size.
    MediaImage* bg = GetBgImage(String(name.c_str()));
    // The result is the shared BgImage itself, not a copy, so the next call with another path
    // changes what an earlier pointer shows.
    ASSERT_EQ(bg, &BgImage);
    ASSERT_NE(bg->pixels, nullptr) << name;
    EXPECT_EQ(bg->width, c.fw) << name;
    EXPECT_EQ(bg->height, c.fh) << name;
    EXPECT_EQ(bg->bpp, 32) << name;  // the alpha channel stays
    EXPECT_EQ(bg->pixels[3], 200) << name;
  }
  // 320 x 240 is copied unchanged.
  testhost::writeFile("exact.png", gradientPng(320, 240));
  MediaImage decoded;
  ASSERT_EQ(Media::createImageFromFile(&decoded, "exact.png"), 0);
  MediaImage* bg = GetBgImage(String("exact.png"));
  EXPECT_EQ(memcmp(bg->pixels, decoded.pixels, 320 * 240 * 4), 0);
}

TEST_F(MediaGen1Test, BackgroundOfAPathIsDecodedOnce) {
  testhost::writeFile("Img/sky.png", gradientPng(64, 48));
  MediaImage* first = GetBgImage(String("Img/sky.png"));
  ASSERT_NE(first->pixels, nullptr);
  const uint8_t* pixels = first->pixels;
  // With the file gone, the second call can only succeed from the cache; it also shows that paths
  // are compared without regard to case.
  ASSERT_EQ(remove("Img/sky.png"), 0);
  MediaImage* again = GetBgImage(String("IMG/SKY.PNG"));
  EXPECT_EQ(again->pixels, pixels);

  // A failed path stays failed until another one was asked for.
  EXPECT_EQ(GetBgImage(String("later.png"))->pixels, nullptr);
  testhost::writeFile("later.png", gradientPng(8, 8));
  EXPECT_EQ(GetBgImage(String("LATER.png"))->pixels, nullptr);
  // This request fails too, but it replaces the remembered path, so later.png is tried again and
  // now found.
  EXPECT_EQ(GetBgImage(String("x.gif"))->pixels, nullptr);
  EXPECT_NE(GetBgImage(String("later.png"))->pixels, nullptr);
}

TEST_F(MediaGen1Test, ModelPictureInItsThreeSizes) {
  testhost::writeFile("Img/plane.png", gradientPng(300, 100));
  MediaImage* full = GetModelImage(String("Img/plane.png"), 0);
  ASSERT_NE(full->pixels, nullptr);
  EXPECT_EQ(full->width, 300u);
  // Fitted into 150 x 90: 300 x 100 is halved by its width, although the height alone would allow
  // 0.9.
  MediaImage* medium = GetModelImage(String("Img/plane.png"), 1);
  EXPECT_EQ(medium->width, 150u);
  EXPECT_EQ(medium->height, 50u);
  // Fitted into 42 x 28: 42/300 = 0.14 gives 42 x 14, and for the tall picture below 28/80 = 0.35
  // gives 14 x 28.
  MediaImage* small = GetModelImage(String("img/PLANE.png"), 2);
  EXPECT_EQ(small->width, 42u);
  EXPECT_EQ(small->height, 14u);
  EXPECT_EQ(GetModelImage(String("Img/plane.png"), 9), medium);  // other kinds: 150 x 90
  EXPECT_EQ(small->bpp, 32);

  // Another path frees all three and starts again.
  testhost::writeFile("Img/tall.png", gradientPng(40, 80));
  EXPECT_EQ(GetModelImage(String("Img/tall.png"), 2)->height, 28u);
  EXPECT_EQ(GetModelImage(String("Img/tall.png"), 2)->width, 14u);
  // The medium size of the earlier picture is gone and none was made for the new path, since only
  // kind 2 was requested.
  EXPECT_EQ(ModelImages[1].pixels, nullptr);  // made only when asked for
  EXPECT_EQ(GetModelImage(String("Img/none.png"), 1)->pixels, nullptr);
}

TEST_F(MediaGen1Test, ColourProfilesAndTheirNames) {
  EXPECT_EQ(GetColor(0), 0xFFFFFFFFu);  // before any selection: white of profile 0
  EXPECT_STREQ(COLOR_PROFILENAMES[0], "Black&White");
  EXPECT_STREQ(COLOR_PROFILENAMES[7], "Blue&Orange");
  EXPECT_STREQ(COLOR_PROFILENAMES[12], "Light Orange");
  SetColorProfile(1);
  EXPECT_EQ(CurrentColorProfile, 1);
  // Red sits in the lowest byte and alpha in the highest, so the order is reversed against the
  // usual #RRGGBB notation.
  EXPECT_EQ(GetColor(2), 0xFF453CF0u);  // #F03C45
  // Names run from 0 to 12, so 13 is the first number past the end and selects profile 0.
  SetColorProfile(13);
  EXPECT_EQ(CurrentColorProfile, 0);
  // Selects another profile first, so the next call has to go back to 0 and can't pass by leaving
  // things as they were.
  SetColorProfile(7);
  SetColorProfile(255);
  EXPECT_EQ(GetColor(4), 0xFF0000FFu);  // red of "Black&White"
}

}  // namespace
