// The built-in pictures and their table by name.
#include <gtest/gtest.h>

#include <string.h>

#include "ui/display.h"
#include "ui/images.h"
#include "uitest.h"

class ImagesTest : public UiTest {};

// The colon is part of the name and case counts. A name that is not in the table, an empty one and
// a null pointer must all give nullptr.
TEST_F(ImagesTest, TableFindsPicturesByExactName) {
  EXPECT_EQ(getInternalImage(":tools"), &Images::Options);
  EXPECT_EQ(getInternalImage(":sndOn"), &Images::ReproOn);
  EXPECT_EQ(getInternalImage(":help"), &Images::Help);
  EXPECT_EQ(getInternalImage(":ok"), &Images::ConfirmSmall);
  EXPECT_EQ(getInternalImage(":TOOLS"), nullptr);
  EXPECT_EQ(getInternalImage("tools"), nullptr);
  EXPECT_EQ(getInternalImage(":nothing"), nullptr);
  EXPECT_EQ(getInternalImage(""), nullptr);
  EXPECT_EQ(getInternalImage(nullptr), nullptr);
  // 47 entries, then the terminating one.
  int n = 0;
  while (FormImages[n].name) ++n;
  // The entry with a null name ends the loop. A picture added to the table changes both this count
  // and the index of the closing entry below.
  EXPECT_EQ(n, 47);
  EXPECT_EQ(FormImages[47].image, nullptr);
}

TEST_F(ImagesTest, EveryPictureHasInkInsideItsSize) {
  struct Size {
    const Image* image;
    int w, h, format;
  } bound[] = {{&Images::Help, 24, 20, 8},         {&Images::WaitSmall, 16, 14, 8},
               {&Images::ConfirmSmall, 16, 14, 1}, {&Images::RejectSmall, 14, 14, 1},
               {&Images::StopSmall, 14, 14, 1},    {&Images::EditIcon, 16, 16, 1},
               {&Images::ListIcon, 15, 15, 8},     {&Images::Folder, 17, 16, 8},
               {&Images::ReproOff, 12, 16, 1},     {&Images::Rec, 14, 14, 1},
               {&Images::Options, 25, 23, 8},      {&Images::Forward, 34, 23, 8},
               {&Images::Backward, 34, 23, 8},     {&Images::ButtonUp, 22, 22, 8},
               {&Images::ButtonDown, 22, 22, 8},   {&Images::ModelAircraft, 63, 56, 8},
               {&Images::ModelCopter, 63, 56, 8},  {&Images::ModelGeneral, 67, 56, 8},
               {&Images::ModelHeli, 72, 56, 8}};
  for (const Size& s : bound) {
    EXPECT_EQ(s.image->width, s.w);
    EXPECT_EQ(s.image->height, s.h);
    EXPECT_EQ(s.image->format, s.format);
  }
  DisplayAdapter root;
  for (int i = 0; FormImages[i].name; ++i) {
    const Image* img = FormImages[i].image;
    // Cleared before each picture, so that the ink counted inside and outside its rectangle is its
    // own.
    testhost::screen::clear(0);
    root.drawBitmap(img->data, 100, 100, img->width, img->height, Font_Enum(0), img->format);
    const int ink = testhost::screen::countNot(100, 100, img->width, img->height, kBlack);
    // For a picture of 14 x 14 the integer division 196 / 10 gives 19, so at least 20 and at most
    // 195 pixels must be drawn. A blank picture fails the first limit, a solid block the second,
    // and the last check catches drawing beyond the stated size.
    EXPECT_GT(ink, img->width * img->height / 10) << FormImages[i].name;
    EXPECT_LT(ink, img->width * img->height) << FormImages[i].name;
    EXPECT_EQ(testhost::screen::countNotOutside(100, 100, img->width, img->height, kBlack), 0)
        << FormImages[i].name;
  }
}
