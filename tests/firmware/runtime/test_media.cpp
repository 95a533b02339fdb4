// Pictures: JPEG and PNG decoding with scaling, conversions, cropping and resizing, 1-bit BMP
// loading and PNG screenshots. Fixtures are made by the tests with libjpeg and lodepng.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <jpeglib.h>
#include <lodepng.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hal/hal.h"
#include "runtime/fwstring.h"
#include "runtime/media.h"
#include "runtime/sdram.h"
#include "picturefiles.h"
#include "screen.h"
#include "testhost.h"
#include "ui/display.h"

namespace {

using testhost::makeJpeg;
using testhost::makePng;
using testhost::Pixel;
using MediaImage = Media::MediaImage;

// The 1-bit BMP writer of the tests: rows bottom-up, padded to 4 bytes.
struct Bmp {
  uint32_t width = 16, height = 4, headerSize = 40;
  uint16_t bits = 1;
  uint32_t firstColour = 0x00FFFFFF;  // white: set bits are the second colour
  std::function<uint8_t(uint32_t row, uint32_t byte)> rowByte = [](uint32_t r, uint32_t b) {
    return uint8_t(r * 16 + b);
  };
  size_t dropTail = 0;  // bytes cut from the end of the file

  std::string bytes() const {
    const uint32_t padded = ((width / 8) + 3) & ~3u;
    const uint32_t offset = 14 + headerSize + 8;
    std::string s;
    auto put32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
      s.push_back(char(v));
      s.push_back(char(v >> 8));
    };
    s += "BM";
    put32(offset + padded * height);
    put32(0);
    put32(offset);
    put32(headerSize);
    put32(width);
    put32(height);
    put16(1);
    put16(bits);
    for (uint32_t i = 16; i < headerSize; i += 4) put32(0);
    put32(firstColour);
    put32(firstColour ^ 0x00FFFFFF);
    for (uint32_t r = 0; r < height; ++r) {
      const uint32_t fileRow = height - 1 - r;  // stored bottom-up
      for (uint32_t b = 0; b < padded; ++b)
        s.push_back(char(b < width / 8 ? rowByte(fileRow, b) : 0xEE));
    }
    s.resize(s.size() - dropTail);
    return s;
  }
};

class MediaTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::ensureSdramPool();
    used_ = get_used_size(sdram_heap);
  }
  void TearDown() override {
    // Every picture buffer went back to the SDRAM heap.
    EXPECT_EQ(get_used_size(sdram_heap), used_);
    CardTest::TearDown();
  }

  // A w x h picture of `depth` whose bytes encode the column (byte 0), row (byte 1) and 0x55.
  static void pattern(MediaImage& img, uint16_t w, uint16_t h, uint8_t depth) {
    img.createImage(w, h, depth);
    ASSERT_NE(img.pixels, nullptr);
    const int bpp = depth / 8;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = img.pixels + (size_t(y) * w + x) * bpp;
        p[0] = uint8_t(x);
        p[1] = uint8_t(y);
        p[2] = 0x55;
        if (bpp == 4) p[3] = 0xFF;
      }
  }

  size_t used_ = 0;
};

void solidRgb(uint8_t r, uint8_t g, uint8_t b, uint8_t* rgb) {
  rgb[0] = r;
  rgb[1] = g;
  rgb[2] = b;
}

}  // namespace

TEST(MediaJpegScale, PowerOfTwoThatFitsTheScreen) {
  struct Case {
    uint32_t w, h;
    int k;
  } cases[] = {{480, 480, 0}, {1, 1, 0},     {481, 100, 1},  {100, 481, 1},   {960, 960, 1},
               {961, 10, 1},  {962, 10, 2},  {1500, 1000, 2}, {1920, 1080, 2}, {1923, 10, 2}, {1924, 10, 3},
               {3840, 2160, 3}, {4000, 3000, 3}, {60000, 10, 3}};
  for (const Case& c : cases) EXPECT_EQ(Media::jpegScale(c.w, c.h, false), c.k) << c.w << "x" << c.h;
  EXPECT_EQ(Media::jpegScale(100, 100, true), 3);
}

TEST_F(MediaTest, JpegDecodedScaledDown) {
  struct Case {
    int w, h;
    uint32_t ow, oh;
  } cases[] = {{480, 480, 480, 480}, {481, 100, 240, 50}, {1500, 64, 375, 16}, {3900, 40, 487, 5}};
  for (const Case& c : cases) {
    // Left half red, right half blue.
    testhost::writeFile("pic.jpg", makeJpeg(c.w, c.h, [&](int x, int, uint8_t* rgb) {
                          x < c.w / 2 ? solidRgb(230, 20, 10, rgb) : solidRgb(10, 20, 230, rgb);
                        }));
    uint8_t* pixels = nullptr;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(Media::createJpgFromFile(&pixels, &w, &h, "pic.jpg", false), 0) << c.w;
    EXPECT_EQ(w, c.ow);
    EXPECT_EQ(h, c.oh);
    // Blue, green, red order: the left edge is red, the right edge blue.
    const uint8_t* left = pixels + (size_t(h / 2) * w + 1) * 3;
    const uint8_t* right = pixels + (size_t(h / 2) * w + w - 2) * 3;
    EXPECT_NEAR(left[2], 230, 12);
    EXPECT_NEAR(left[0], 10, 12);
    EXPECT_NEAR(right[0], 230, 12);
    EXPECT_NEAR(right[2], 10, 12);
    sdram_free(pixels);
  }
  // Thumbnails take 1/8.
  testhost::writeFile("t.jpg", makeJpeg(64, 40, [](int, int, uint8_t* rgb) { solidRgb(1, 2, 3, rgb); }));
  uint8_t* pixels = nullptr;
  uint32_t w = 0, h = 0;
  ASSERT_EQ(Media::createJpgFromFile(&pixels, &w, &h, "t.jpg", true), 0);
  EXPECT_EQ(w, 8u);
  EXPECT_EQ(h, 5u);
  sdram_free(pixels);
}

TEST_F(MediaTest, ImageFromFileChoosesByExtension) {
  const std::string jpeg = makeJpeg(20, 10, [](int, int, uint8_t* rgb) { solidRgb(0, 200, 0, rgb); });
  for (const char* name : {"photo.Jpeg", "PHOTO.JPG", "dir.x/a.jpg"}) {
    testhost::writeFile(name, jpeg);
    MediaImage img;
    EXPECT_EQ(MediaImage::createImageFromFile(&img, name), 0) << name;
    EXPECT_EQ(img.depth, 24);
    EXPECT_EQ(img.width, 20);
    EXPECT_EQ(img.height, 10);
    EXPECT_NEAR(img.pixels[1], 200, 8);
  }
  // Unsupported names leave the target untouched.
  MediaImage img;
  img.createImage(3, 3, 24);
  uint8_t* before = img.pixels;
  for (const char* name : {"picture.gif", "noextension", "jpg", "a.jpg.txt"}) {
    testhost::writeFile(name, jpeg);
    EXPECT_EQ(MediaImage::createImageFromFile(&img, name), 7) << name;
    EXPECT_EQ(img.pixels, before);
    EXPECT_EQ(img.width, 3);
  }
  // A missing file passes on the file API's code.
  EXPECT_EQ(MediaImage::createImageFromFile(&img, "missing.jpg"), 5);
  EXPECT_EQ(MediaImage::createImageFromFile(&img, "missing.png"), 5);
  EXPECT_EQ(img.pixels, before);
  // A picture loaded over another one replaces it (the old buffer is freed).
  testhost::writeFile("b.jpg", jpeg);
  EXPECT_EQ(MediaImage::createImageFromFile(&img, "b.jpg"), 0);
  EXPECT_EQ(img.width, 20);
}

TEST_F(MediaTest, DamagedJpegNeverCrashes) {
  const std::string good = makeJpeg(64, 48, [](int x, int y, uint8_t* rgb) {
    solidRgb(uint8_t(x * 4), uint8_t(y * 5), 77, rgb);
  });
  std::vector<std::string> damaged = {
      "",                                     // empty
      good.substr(0, 2),                      // only the start marker
      good.substr(0, good.size() / 2),        // cut in the middle of the data
      good.substr(0, good.size() - 2),        // no end marker
      std::string(500, '\xFF'),               // markers only
      "\xFF\xD8\xFF\xC0\x00\x11garbage-garbage-garbage",
      std::string("GIF89a") + good,
  };
  // Flipped bytes in the header area.
  for (size_t at : {2u, 20u, 100u, 160u}) {
    std::string s = good;
    s[at] = char(s[at] ^ 0x5A);
    damaged.push_back(s);
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    testhost::writeFile("bad.jpg", damaged[i]);
    MediaImage img;
    const int rc = MediaImage::createImageFromFile(&img, "bad.jpg");
    if (i < 7) {
      EXPECT_EQ(rc, 6) << i;
    }
    if (rc != 0) {
      EXPECT_EQ(img.pixels, nullptr) << i;
      EXPECT_EQ(img.depth, 0) << i;
    }
  }
}

TEST_F(MediaTest, PngColourTypes) {
  const int w = 5, h = 3;
  std::vector<uint8_t> rgb, rgba, grey, indexed;
  for (int i = 0; i < w * h; ++i) {
    rgb.insert(rgb.end(), {uint8_t(10 + i), 20, 200});
    rgba.insert(rgba.end(), {uint8_t(10 + i), 20, 200, uint8_t(i * 10)});
    grey.push_back(uint8_t(i * 16));
    indexed.push_back(uint8_t(i % 2));
  }
  testhost::writeFile("rgb.png", makePng(w, h, LCT_RGB, rgb, LCT_RGB));
  testhost::writeFile("rgba.png", makePng(w, h, LCT_RGBA, rgba, LCT_RGBA));
  testhost::writeFile("grey.png", makePng(w, h, LCT_GREY, grey, LCT_GREY));
  testhost::writeFile("palette.PNG", makePng(w, h, LCT_PALETTE, indexed, LCT_PALETTE));

  MediaImage img;
  ASSERT_EQ(MediaImage::createImageFromFile(&img, "rgb.png"), 0);
  EXPECT_EQ(img.depth, 24);
  EXPECT_EQ(img.width, w);
  EXPECT_EQ(img.height, h);
  for (int i = 0; i < w * h; ++i) {  // blue, green, red
    EXPECT_EQ(img.pixels[i * 3 + 0], 200);
    EXPECT_EQ(img.pixels[i * 3 + 1], 20);
    EXPECT_EQ(img.pixels[i * 3 + 2], 10 + i);
  }
  img.reset();
  ASSERT_EQ(MediaImage::createImageFromFile(&img, "rgba.png"), 0);
  EXPECT_EQ(img.depth, 32);
  for (int i = 0; i < w * h; ++i) {
    EXPECT_EQ(img.pixels[i * 4 + 0], 200);
    EXPECT_EQ(img.pixels[i * 4 + 2], 10 + i);
    EXPECT_EQ(img.pixels[i * 4 + 3], i * 10);
  }
  img.reset();
  ASSERT_EQ(MediaImage::createImageFromFile(&img, "grey.png"), 0);
  EXPECT_EQ(img.depth, 32);
  EXPECT_EQ(img.pixels[4 * 4 + 0], 64);
  EXPECT_EQ(img.pixels[4 * 4 + 3], 255);
  img.reset();
  // A palette without transparency still becomes 32-bit.
  ASSERT_EQ(MediaImage::createImageFromFile(&img, "palette.PNG"), 0);
  EXPECT_EQ(img.depth, 32);
  const uint8_t red[4] = {0, 0, 255, 255}, blue[4] = {255, 0, 0, 255};
  EXPECT_EQ(memcmp(img.pixels, red, 4), 0);
  EXPECT_EQ(memcmp(img.pixels + 4, blue, 4), 0);
  img.reset();
  // Pictures kept under the BIN extension (no key in this build: stored as they are).
  testhost::writeFile("Img/logo225.bin", makePng(w, h, LCT_RGB, rgb, LCT_RGB));
  ASSERT_EQ(MediaImage::createPngFromFileAlpha(&img, "./Img/logo225.bin"), 0);
  EXPECT_EQ(img.depth, 24);
}

TEST_F(MediaTest, DamagedPngNeverCrashes) {
  std::vector<uint8_t> rgb(8 * 8 * 3, 99);
  const std::string good = makePng(8, 8, LCT_RGB, rgb, LCT_RGB);
  std::string crc = good;
  crc[20] = char(crc[20] ^ 1);  // IHDR data changed: checksum no longer matches
  for (const std::string& bad : {std::string(), good.substr(0, 8), good.substr(0, good.size() / 2),
                                 crc, std::string(300, 'p')}) {
    testhost::writeFile("bad.png", bad);
    MediaImage img;
    EXPECT_EQ(MediaImage::createImageFromFile(&img, "bad.png"), 5) << bad.size();
    EXPECT_EQ(img.pixels, nullptr);
  }
  // A header that claims a picture bigger than the SDRAM heap is refused before decoding.
  std::string huge = good;
  const uint8_t side[4] = {0x00, 0x00, 0xEA, 0x60};  // 60000
  memcpy(&huge[16], side, 4);
  memcpy(&huge[20], side, 4);
  lodepng_chunk_generate_crc(reinterpret_cast<unsigned char*>(&huge[8]));
  testhost::writeFile("huge.png", huge);
  MediaImage img;
  EXPECT_EQ(MediaImage::createImageFromFile(&img, "huge.png"), 1);
  EXPECT_EQ(img.pixels, nullptr);
}

TEST_F(MediaTest, CreateImageAndReset) {
  MediaImage img;
  img.createImage(10, 4, 32);
  ASSERT_NE(img.pixels, nullptr);
  EXPECT_EQ(img.depth, 32);
  for (auto args : {std::vector<int>{0, 4, 24}, {10, 0, 24}, {10, 4, 16}, {10, 4, 8}}) {
    img.createImage(uint16_t(args[0]), uint16_t(args[1]), uint8_t(args[2]));
    EXPECT_EQ(img.pixels, nullptr);
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.depth, 0);
  }
  img.createImage(4000, 4000, 32);  // 64 MB: more than the SDRAM heap
  EXPECT_EQ(img.pixels, nullptr);
  EXPECT_EQ(img.width, 0);
}

TEST_F(MediaTest, BilinearScalingValues) {
  // 3 x 1 to 4 x 1: ratios divide by the destination size.
  const uint8_t src[] = {0, 0, 0, 100, 10, 1, 200, 20, 2};
  uint8_t dst[12];
  Media::resizeBilinear(src, 3, 1, dst, 4, 1, 24);
  const uint8_t expected[] = {0, 0, 0, 50, 5, 0, 100, 10, 1, 150, 15, 1};
  EXPECT_EQ(memcmp(dst, expected, sizeof dst), 0);
  // One pixel wide and high: the missing neighbour is never read.
  const uint8_t one[] = {7, 8, 9, 10};
  uint8_t big[4 * 3 * 4];
  Media::resizeBilinear(one, 1, 1, big, 4, 3, 32);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(memcmp(big + i * 4, one, 4), 0);
  // 2 x 2 to 3 x 3 mixes four neighbours.
  const uint8_t square[] = {0, 0, 0, 90, 0, 0, 90, 0, 0, 180, 0, 0};
  uint8_t out[27];
  Media::resizeBilinear(square, 2, 2, out, 3, 3, 24);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[3], 30);           // x = 1/3
  EXPECT_EQ(out[4 * 3], 60);       // x = y = 1/3: 90/3 + 90/3 + 180/9
  EXPECT_EQ(out[8 * 3], 120);      // x = y = 2/3
}

TEST_F(MediaTest, CropAndGetCropped) {
  MediaImage img, cut;
  pattern(img, 10, 6, 24);
  ASSERT_EQ(img.getCropped(&cut, 3, 2, 4, 3), 0);
  EXPECT_EQ(cut.width, 4);
  EXPECT_EQ(cut.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(cut.pixels[(y * 4 + x) * 3], 3 + x);
      EXPECT_EQ(cut.pixels[(y * 4 + x) * 3 + 1], 2 + y);
    }
  // Crop copies only what lies inside the source, packed.
  uint8_t dst[64];
  memset(dst, 0xEE, sizeof dst);
  Media::crop(img.pixels, 10, 6, dst, 8, 4, 5, 5, 24);  // 2 columns x 2 rows remain
  EXPECT_EQ(dst[0], 8);
  EXPECT_EQ(dst[3], 9);
  EXPECT_EQ(dst[6], 8);
  EXPECT_EQ(dst[7], 5);
  EXPECT_EQ(dst[12], 0xEE);
  memset(dst, 0xEE, sizeof dst);
  Media::crop(img.pixels, 10, 6, dst, 11, 0, 2, 2, 24);
  EXPECT_EQ(dst[0], 0xEE);
}

TEST_F(MediaTest, ResizeOperations) {
  MediaImage img, out;
  // Own size: an exact copy even in Fill mode.
  pattern(img, 40, 30, 32);
  img.getResized(&out, 40, 30, Media::Fill);
  ASSERT_NE(out.pixels, nullptr);
  EXPECT_EQ(out.depth, 32);
  EXPECT_EQ(memcmp(out.pixels, img.pixels, 40 * 30 * 4), 0);

  // Fit keeps the aspect ratio inside the box.
  pattern(img, 400, 200, 24);
  EXPECT_EQ(img.getResized(&out, 225, 182, Media::Fit), 0);
  EXPECT_EQ(out.width, 225);
  EXPECT_EQ(out.height, 112);
  pattern(img, 100, 300, 24);
  img.getResized(&out, 225, 182, Media::Fit);
  EXPECT_EQ(out.width, 60);  // 100 * 182 / 300
  EXPECT_EQ(out.height, 182);
  img.getResized(&out, 50, 150, Media::Fit);  // same ratio
  EXPECT_EQ(out.width, 50);
  EXPECT_EQ(out.height, 150);
  img.getResized(&out, 7, 9, Media::Stretch);
  EXPECT_EQ(out.width, 7);
  EXPECT_EQ(out.height, 9);

  // Fill: 640 x 480 into 480 x 440 cuts 523 x 480 at x 58.
  MediaImage wide;
  wide.createImage(640, 480, 24);
  ASSERT_NE(wide.pixels, nullptr);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint8_t* p = wide.pixels + (size_t(y) * 640 + x) * 3;
      p[0] = uint8_t(x < 58 ? 0 : x >= 58 + 523 ? 0 : 200);  // the cut is the bright part
      p[1] = p[2] = 0;
    }
  wide.getResized(&out, 480, 440, Media::Fill);
  EXPECT_EQ(out.width, 480);
  EXPECT_EQ(out.height, 440);
  int dark = 0;  // float weights may truncate 200 to 199
  for (int y = 0; y < 440; ++y)
    for (int x = 0; x < 480; ++x) dark += out.pixels[(size_t(y) * 480 + x) * 3] < 199;
  EXPECT_EQ(dark, 0);
  wide.reset();

  // A narrower box cuts the full height at the centre.
  pattern(img, 200, 100, 24);
  img.getResized(&out, 50, 100, Media::Fill);
  EXPECT_EQ(out.width, 50);
  EXPECT_EQ(out.height, 100);
  EXPECT_EQ(out.pixels[0], 75);  // the cut starts at (200 - 50) / 2

  // Resizing a picture onto itself.
  pattern(img, 64, 32, 24);
  img.getResized(&img, 32, 16, Media::Stretch);
  EXPECT_EQ(img.width, 32);
  EXPECT_EQ(img.height, 16);

  // Nothing to scale, or a zero box: the target ends empty, no division by zero.
  MediaImage empty;
  empty.getResized(&out, 10, 10, Media::Fit);
  EXPECT_EQ(out.pixels, nullptr);
  img.getResized(&out, 0, 10, Media::Fill);
  EXPECT_EQ(out.pixels, nullptr);
  img.getResized(&out, 10, 0, Media::Fit);
  EXPECT_EQ(out.pixels, nullptr);
  img.getResized(&out, 10, 10, Media::ResizeOperation(9));
  EXPECT_EQ(out.pixels, nullptr);
}

TEST_F(MediaTest, RemoveAlphaAndChannelSwap) {
  MediaImage img;
  img.createImage(3, 1, 32);
  const uint8_t px[] = {1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 10};
  memcpy(img.pixels, px, sizeof px);
  uint8_t buf[9];
  memset(buf, 0xEE, sizeof buf);
  EXPECT_EQ(img.removeAlpha(buf, 8, 0xFFAABBCC), 4);  // one byte too small: nothing written
  for (uint8_t b : buf) EXPECT_EQ(b, 0xEE);
  EXPECT_EQ(img.removeAlpha(buf, 9, 0xFFAABBCC), 0);
  const uint8_t flat[] = {1, 2, 3, 0xAA, 0xBB, 0xCC, 7, 8, 9};  // partial alpha kept unblended
  EXPECT_EQ(memcmp(buf, flat, 9), 0);
  // On itself: the picture becomes 24-bit.
  EXPECT_EQ(img.removeAlpha(&img, 0xFFFFFFFF), 0);
  EXPECT_EQ(img.depth, 24);
  EXPECT_EQ(img.pixels[3], 0xFF);
  // Other depths are left alone.
  EXPECT_EQ(img.removeAlpha(buf, 0, 0), 0);

  // rgba2bgra swaps red and blue of every pixel, also past a multiple of four.
  uint8_t five[20];
  for (int i = 0; i < 20; ++i) five[i] = uint8_t(i);
  Media::rgba2bgra(five, 5, 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(five[i * 4], i * 4 + 2);
    EXPECT_EQ(five[i * 4 + 1], i * 4 + 1);
    EXPECT_EQ(five[i * 4 + 2], i * 4);
    EXPECT_EQ(five[i * 4 + 3], i * 4 + 3);
  }
}

TEST_F(MediaTest, OneBitBmpLimits) {
  struct Case {
    uint32_t w, h;
    uint16_t bits;
    int rc;
  } cases[] = {{488, 8, 1, 4}, {64, 485, 1, 4}, {200, 168, 1, 4}, {12, 8, 1, 4},
               {16, 8, 4, 4},  {480, 66, 1, 0}, {16, 3, 1, 0},    {8, 1, 1, 0}};
  for (const Case& c : cases) {
    Bmp bmp;
    bmp.width = c.w;
    bmp.height = c.h;
    bmp.bits = c.bits;
    testhost::writeFile("pic.bmp", bmp.bytes());
    Image* img = nullptr;
    EXPECT_EQ(LoadBitmap("pic.bmp", &img), c.rc) << c.w << "x" << c.h;
    if (c.rc == 0) {
      ASSERT_NE(img, nullptr);
      EXPECT_EQ(img->width, c.w);
      EXPECT_EQ(img->height, c.h);
      EXPECT_EQ(img->format, 1);
      EXPECT_EQ(img->data, reinterpret_cast<const uint8_t*>(img + 1));
    } else {
      EXPECT_EQ(img, nullptr);
    }
    free(img);
  }
}

TEST_F(MediaTest, OneBitBmpRowsAndInversion) {
  Bmp bmp;  // 16 x 3: row r holds bytes r * 16 + b in the file's top-down order
  bmp.height = 3;
  testhost::writeFile("rows.bmp", bmp.bytes());
  Image* img = nullptr;
  ASSERT_EQ(LoadBitmap("rows.bmp", &img), 0);
  for (int r = 0; r < 3; ++r)
    for (int b = 0; b < 2; ++b) EXPECT_EQ(img->data[r * 2 + b], r * 16 + b) << r << "," << b;
  free(img);

  bmp.firstColour = 0;  // black first: every row inverted, the middle one included
  testhost::writeFile("inv.bmp", bmp.bytes());
  ASSERT_EQ(LoadBitmap("inv.bmp", &img), 0);
  for (int r = 0; r < 3; ++r)
    for (int b = 0; b < 2; ++b) EXPECT_EQ(img->data[r * 2 + b], uint8_t(~(r * 16 + b)));
  free(img);

  // Pixel data ending early: the missing rows stay blank, no crash.
  Bmp cut;
  cut.height = 4;
  cut.rowByte = [](uint32_t, uint32_t) { return uint8_t(0xFF); };
  cut.dropTail = 6;  // the last file row (the top of the picture) and a half
  testhost::writeFile("cut.bmp", cut.bytes());
  ASSERT_EQ(LoadBitmap("cut.bmp", &img), 0);
  EXPECT_EQ(img->data[0], 0);       // top row missing
  EXPECT_EQ(img->data[6], 0xFF);    // bottom row present
  free(img);
}

TEST_F(MediaTest, NotABmp) {
  Image* img = nullptr;
  EXPECT_EQ(LoadBitmap("missing.bmp", &img), 5);
  testhost::writeFile("short.bmp", "BM12");
  EXPECT_EQ(LoadBitmap("short.bmp", &img), 7);
  Bmp bmp;
  std::string s = bmp.bytes();
  s[0] = 'X';
  testhost::writeFile("magic.bmp", s);
  EXPECT_EQ(LoadBitmap("magic.bmp", &img), 7);
  testhost::writeFile("info.bmp", bmp.bytes().substr(0, 30));
  EXPECT_EQ(LoadBitmap("info.bmp", &img), 7);
  bmp.headerSize = 12;
  testhost::writeFile("core.bmp", bmp.bytes());
  EXPECT_EQ(LoadBitmap("core.bmp", &img), 7);
  Bmp far;
  far.headerSize = 0xFFFFFFF0;  // the colour table lies beyond any file
  std::string f = Bmp().bytes();
  const uint8_t big[4] = {0xF0, 0xFF, 0xFF, 0xFF};
  memcpy(&f[14], big, 4);
  testhost::writeFile("far.bmp", f);
  EXPECT_EQ(LoadBitmap("far.bmp", &img), 5);
  EXPECT_EQ(img, nullptr);
}

TEST_F(MediaTest, ScreenshotNumbering) {
  namespace fs = std::filesystem;
  // Empty card: the first screenshot.
  String name;
  ASSERT_EQ(MediaImage::SaveBitmap(nullptr, &name), 0);
  EXPECT_STREQ(name.data, "Screen001.png");
  EXPECT_TRUE(testhost::exists("Screen001.png"));

  fs::remove("Screen001.png");
  for (const char* f : {"Screen007.png", "screen012.PNG", "Screen2000.png", "Screen050.jpg",
                        ".Screen400.png", "Shot300.png"})
    testhost::writeFile(f, "x");
  fs::create_directory("Screen500.png");
  String next;
  ASSERT_EQ(MediaImage::SaveBitmap(nullptr, &next), 0);
  EXPECT_STREQ(next.data, "Screen013.png");
  EXPECT_EQ(MediaImage::SaveBitmap(nullptr, nullptr), 0);  // no name wanted
  EXPECT_TRUE(testhost::exists("Screen014.png"));

  testhost::writeFile("Screen999.png", "x");
  String none;
  EXPECT_EQ(MediaImage::SaveBitmap(nullptr, &none), 5);
  EXPECT_EQ(none.length, 0);
  EXPECT_FALSE(testhost::exists("Screen1000.png"));
}

TEST_F(MediaTest, ScreenshotHoldsTheFrameBuffer) {
  testhost::screen::clear(0x102030);
  for (int i = 0; i < 480; ++i) LCD_WritePixel(i, i, 0xFF0000FF);
  LCD_WritePixel(7, 3, 0xFFABCDEF);
  String name;
  ASSERT_EQ(MediaImage::SaveBitmap(nullptr, &name), 0);
  std::vector<uint8_t> png;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(png, w, h, std::string(name.data), LCT_RGB, 8), 0u);
  ASSERT_EQ(w, 480u);
  ASSERT_EQ(h, 480u);
  EXPECT_EQ(memcmp(png.data(), LCD_CurrentFrameBuffer(), 480 * 480 * 3), 0);
  const uint8_t* p = png.data() + (3 * 480 + 7) * 3;
  EXPECT_EQ(p[0], 0xEF);  // the frame buffer's own byte order (red first)
  EXPECT_EQ(p[2], 0xAB);
}
