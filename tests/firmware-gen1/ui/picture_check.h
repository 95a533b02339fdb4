// Checks of the compiled-in pictures on the headless screen, where the forms draw them, and
// frames kept as PNG files when KORVAN_KEEP_SHOTS names a folder.
#pragma once

#include <gtest/gtest.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "runtime/font.h"
#include "screen.h"
#include "ui/form.h"
#include "ui/formcomponent.h"

// Whether a compiled-in picture is on the headless screen with its top left corner at (x, y)
// over the colour `paper`: the pixels it covers fully are in the drawing colour `ink`, those
// it covers in part are not paper, and, unless something is drawn over it (`alone` false),
// those it leaves empty are paper.
inline ::testing::AssertionResult pictureAt(const Image& image, int x, int y, uint32_t ink, uint32_t paper,
                                            bool alone = true) {
  if (!image.pixels || image.width == 0 || image.height == 0)
    return ::testing::AssertionFailure() << "the picture has no pixels";
  ink &= 0xFFFFFF;
  paper &= 0xFFFFFF;
  int covered = 0, missing = 0, stray = 0;
  for (int r = 0; r < image.height; ++r)
    for (int c = 0; c < image.width; ++c) {
      int coverage = 0;
      if (image.bpp == 1)
        coverage = (image.pixels[r * ((image.width + 7) / 8) + c / 8] & (0x80u >> (c % 8))) ? 255 : 0;
      else if (image.bpp == 8)
        coverage = image.pixels[r * image.width + c];
      const uint32_t shown = testhost::screen::pixel(x + c, y + r) & 0xFFFFFF;
      if (coverage > 0) {
        ++covered;
        if (coverage == 255 ? shown != ink : shown == paper) ++missing;
      } else if (alone && shown != paper) {
        ++stray;
      }
    }
  if (covered == 0) return ::testing::AssertionFailure() << "the picture is empty";
  if (missing || stray)
    return ::testing::AssertionFailure() << missing << " of " << covered << " picture pixels not drawn at (" << x
                                         << ", " << y << "), " << stray << " pixels not paper where the picture is empty";
  return ::testing::AssertionSuccess();
}

// Keeps the frame as <KORVAN_KEEP_SHOTS>/<name>.png for a look.
inline void keepShot(const std::string& name) {
  if (const char* keep = getenv("KORVAN_KEEP_SHOTS")) testhost::screen::savePng(std::string(keep) + "/" + name + ".png");
}

// Screen rows of a form drawn headless (no status bar): the top of its content area and of
// its soft-key strip.
inline int contentTopOf(const Form& form) {
  return form.top + (form.title ? Form::kTitleHeight : 0) + (form.firstRow ? form.firstRow->getHeight() : 0);
}
inline int keyTopOf(const Form& form) { return contentTopOf(form) + form.height; }
// The top left corner at which a soft key shows its picture.
inline int keyPictureX(int key, const Image& image) { return 64 * key + 32 - image.width / 2; }
inline int keyPictureY(const Form& form, const Image& image) { return keyTopOf(form) + 12 - image.height / 2; }
