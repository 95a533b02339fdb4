/*
 * Scans the card's root for the highest screenshot number, encodes the draw buffer as a PNG in
 * memory and writes it under the next number. The file is created only after encoding has
 * succeeded, and a failed write or close removes it again.
 */
#include "runtime/screenshot.h"

#include <ctype.h>
#include <lodepng.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "gen_traits.h"
#include "hal/hal.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"

namespace {

constexpr int kNoMemory = 1;
constexpr int kOpenError = 5;

// Highest number of a "Screen<digits>.png" in the card's root; -1 when the root cannot be read.
int lastScreenshot() {
  DIR* dir = nullptr;
  // -1 keeps an unreadable root apart from 0, a root without screenshots.
  if (openDir("./", &dir) != 0) return -1;
  int highest = 0;
  FileFolder entry;
  while (readDir("./", &dir, &entry, 0) == 0) {
    const char* name = entry.name.data;
    if (!name || name[0] == '.' || (entry.attributes & kAttrDirectory)) continue;
    if (strncasecmp(name, "Screen", 6) != 0 || strcasecmp(getExt(name), "PNG") != 0) continue;
    // Only the digits right after "Screen" count: "Screen012.png" gives 12 and "Screen.png" gives
    // 0.
    int number = 0;
    bool big = false;
    for (const char* p = name + 6; isdigit((unsigned char)*p); ++p) {
      number = number * 10 + (*p - '0');
      // Stopping above 999 keeps a long digit string from overflowing the int. Such a file is
      // ignored and doesn't block new screenshots.
      if (number > 999) big = true;
      if (big) break;
    }
    if (!big && number > highest) highest = number;
  }
  closeDir(&dir);
  return highest;
}

}  // namespace

int saveScreenshot(String* name) {
  const int last = lastScreenshot();
  // Gaps aren't filled: with 1 and 5 present the next number is 6, and once 999 exists there is
  // none left.
  if (last < 0 || last >= 999) return kOpenError;
  char fileName[20];
  snprintf(fileName, sizeof fileName, "Screen%03d.png", last + 1);

  const uint8_t* frame = LCD_CurrentFrameBuffer();
  if (!frame) return kOpenError;
  LodePNGState state;
  lodepng_state_init(&state);
  state.info_raw.colortype = LCT_RGB;
  state.info_raw.bitdepth = 8;
  state.info_png.color.colortype = LCT_RGB;
  state.info_png.color.bitdepth = 8;
  // With automatic conversion off, the encoder keeps the 24-bit RGB format set above instead of
  // choosing a smaller one.
  state.encoder.auto_convert = 0;
  // Fixed Huffman codes and a 64-byte window trade file size for less encoding work.
  state.encoder.zlibsettings.btype = 1;
  state.encoder.zlibsettings.use_lz77 = 1;
  state.encoder.zlibsettings.windowsize = 64;
  state.encoder.zlibsettings.minmatch = 3;
  state.encoder.zlibsettings.nicematch = 64;
  state.encoder.zlibsettings.lazymatching = 0;
  unsigned char* png = nullptr;
  size_t pngSize = 0;
  // The draw buffer has exactly the picture's layout: rows of 3-byte pixels, red first.
  const unsigned error =
      lodepng_encode(&png, &pngSize, frame, gen::kScreenWidth, gen::kScreenHeight, &state);
  lodepng_state_cleanup(&state);
  if (error) {
    free(png);
    return kNoMemory;
  }
  FILE* file = nullptr;
  int rc = openFileWrite(fileName, &file);
  if (rc == 0) {
    rc = writeFile(png, unsigned(pngSize), &file);
    const int closed = closeFile(&file);
    // The first error wins, but a failed close alone also counts as a failed write.
    if (rc == 0) rc = closed;
    if (rc != 0)
      unlinkFile(fileName);  // no half-written screenshot is left behind
    else if (name)
      name->append(fileName);
  }
  free(png);
  return rc;
}
