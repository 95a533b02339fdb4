// The control-position warnings and the main screen's grid, drawn into the headless screen.
#include "test_boot_fixture.h"
#include "system/formmainpage.h"
#include "ui/theme.h"

#include <string.h>

namespace {

using testhost::screen::pixel;

// Clears the top byte, leaving the three 8-bit channels that marked() fills as well.
uint32_t rgb(uint32_t color) { return color & 0xFFFFFF; }

// The marking colour blended over the pixel that was there.
uint32_t marked(uint32_t under) {
  const uint32_t c = GetColor(COLOR_ALARM);
  const unsigned a = 0xDD;
  uint32_t out = 0;
  // Each channel is blended by itself with weight 221 of 255, and the division drops the fraction:
  // 255 over 0 gives 221, 0 over 255 gives 34. The tests compare for equality, so the drawing must
  // round the same way.
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned ch = (c >> shift) & 0xFF, old = (under >> shift) & 0xFF;
    out |= ((ch * a + old * (255 - a)) / 255) << shift;
  }
  return out;
}

}  // namespace

class WarningTest : public BootTest {
protected:
  // Draws the form into the whole screen and gives the picture's origin on the screen.
  void draw(Form& form, int* x, int* y) {
    // Nothing is cleared here, so a caller that draws twice clears in between. The origin is
    // worked out from the centred picture size and not asked of the form, which must centre its
    // picture in the same way.
    DisplayAdapter root;
    DisplayAdapter area(&root);
    area.setDimensions(0, 0, 480, 480);
    form.printForm(&area);
    *x = (480 - FormViolated::kPictureWidth) / 2;
    *y = (480 - FormViolated::kPictureHeight) / 2;
  }
  // The lookup is dereferenced at once, so the id must exist. Ids count from 1, while
  // controls.item() takes an index from 0.
  static ControlItem& control(int16_t id) { return *config.controls.getItemById(id); }
};

TEST_F(WarningTest, ControlsOutOfPositionBlinkOnThePicture) {
  config.controls.detectControls();
  ControlItem& c = control(12);
  c.type = CONTROL_SWITCH_3POS;
  c.outOfPosition = 1;
  const ControlPosition& p = FormViolated::getPositions(nullptr)[12 - 1];
  FormViolated form;
  int x = 0, y = 0;
  // The phase without the marking comes first: its pixel is what marked() blends over.
  form.blink = 1;
  draw(form, &x, &y);
  const int px = x + p.x + 2, py = y + p.y + 2;
  const uint32_t under = pixel(px, py);
  form.blink = 0;
  testhost::screen::clear(0);
  draw(form, &x, &y);
  EXPECT_EQ(pixel(px, py), marked(under));
  // A control in position is not marked.
  c.outOfPosition = 0;
  testhost::screen::clear(0);
  draw(form, &x, &y);
  EXPECT_EQ(pixel(px, py), under);
}

TEST_F(WarningTest, ControlsAbove20AreListedByNameNeverMarked) {
  config.controls.detectControls();
  // The loop does not stop at a match, so the last present control with an id above 20 is taken.
  // With none, index stays -1 and the assertion ends the test before item(-1) is asked for.
  int index = -1;
  for (int i = 0; i < Control::kCount; ++i)
    if (config.controls.item(i).id > 20 && !config.controls.item(i).isAbsent()) index = i;
  ASSERT_GE(index, 0);
  ControlItem& c = config.controls.item(index);
  c.type = CONTROL_SWITCH_2POS;
  c.outOfPosition = 1;
  FormViolated form;
  // Phase 0 shows the marking in the test above, so one drawn by mistake would appear here.
  form.blink = 0;
  int x = 0, y = 0;
  draw(form, &x, &y);
  // The band across the bottom holds the name.
  const int band = Font::getFontHeight(Font::getFont(1)) + 10;
  EXPECT_GT(testhost::screen::countNot(0, 480 - band, 480, band, rgb(GetColor(COLOR_BACKGROUND))), 0);
  // Above the band the picture is the same as with every control in position.
  hal::FrameBuffer& fb = testhost::screen::frame();
  // A copy is needed because the second drawing goes into the same frame.
  const std::vector<uint8_t> listed(fb.drawBuffer(), fb.drawBuffer() + hal::kScreenStride * (480 - band));
  c.outOfPosition = 0;
  testhost::screen::clear(0);
  draw(form, &x, &y);
  EXPECT_EQ(memcmp(listed.data(), fb.drawBuffer(), listed.size()), 0);
}

TEST_F(WarningTest, ViolatedClosesWhenControlsAreBackOrOnF5AndEsc) {
  Model* m = config.getModel();
  m->optionWord |= Model::OW_POSITION_VIOLATED;
  // The callback never asks to stop, so the empty form list afterwards shows that the form closed
  // itself once the bit was cleared.
  runForm(new FormViolated(), [&](unsigned n) {
    if (n == 60) m->optionWord &= uint16_t(~Model::OW_POSITION_VIOLATED);
    return false;
  });
  EXPECT_EQ(fm->formCount(), 0);
  EXPECT_EQ(powerFormDisabled, 0);
  for (const uint32_t key : {uint32_t(BUTTON_F5), uint32_t(BUTTON_ESC)}) {
    testhost::releaseAllKeys();
    FormViolated* form = new FormViolated();
    // The bit stays set in this loop, so the key has to close the form. closedAt holds the last
    // tick seen: pressed at tick 3, the key must have worked before tick 10.
    form->model->optionWord |= Model::OW_POSITION_VIOLATED;
    unsigned closedAt = 0;
    runForm(form, [&](unsigned n) {
      closedAt = n;
      if (n == 3) testhost::pressKeys(key);
      return false;
    });
    EXPECT_LT(closedAt, 10u);
  }
  testhost::releaseAllKeys();
}

TEST_F(WarningTest, LayoutWarningMarksTheChangedControlsInTheOtherPhase) {
  Model* m = config.getModel();
  // Bit n stands for control id n: 1 << 3 is control 3, found at entry 2 of the table.
  m->controlDifferent = 1 << 3;
  const ControlPosition& p = FormViolated::getPositions(nullptr)[3 - 1];
  FormViolatedInputs form;
  int x = 0, y = 0;
  // Here blink 0 leaves the picture unmarked and blink 1 marks it, the reverse of FormViolated.
  form.blink = 0;
  draw(form, &x, &y);
  const int px = x + p.x + 2, py = y + p.y + 2;
  const uint32_t under = pixel(px, py);
  form.blink = 1;
  testhost::screen::clear(0);
  draw(form, &x, &y);
  EXPECT_EQ(pixel(px, py), marked(under));
  form.timerCallback();
  EXPECT_EQ(status(), "Warning: Controls layout has changed.");
}

// ---- the main screen ----------------------------------------------------------------

class MainPageTest : public BootTest {
protected:
  void SetUp() override {
    BootTest::SetUp();
    m = config.getModel();
    FlightMode mode;
    // items() appends to flightModes[0], so a flight mode has to exist.
    m->addFlightMode(mode);
    m->globalBits = 0;
  }
  // Items of the list: 's' single, 'd' double, 't' the terminal window.
  void items(const char* list) {
    for (const char* c = list; *c; ++c) {
      TimerTelemList item(DISPLAYED_SYSTEM, *c == 't' ? 7 : 1, 0, *c == 'd');
      m->flightModes[0].displayedItems.append(item);
    }
  }
  Model* m = nullptr;
};

TEST_F(MainPageTest, ItemsArePlacedOnTheGrid) {
  struct Case {
    const char* items;
    std::vector<std::vector<int>> pages;  // item index of slots 0-5, page by page
    int lastPage;
  };
  // A slot is -1 when no item begins there, even if one covers it. Slots run in rows of two: in
  // "sd" the double skips slot 1 and starts the next row at 2, and after five singles it no longer
  // fits beside slot 4 and moves to page 1. The terminal covers slots 0 to 3, so in "ts" the
  // single lands in 4; in "st" the terminal takes a new page.
  const Case cases[] = {
      {"", {{-1, -1, -1, -1, -1, -1}}, 0},
      {"sd", {{0, -1, 1, -1, -1, -1}}, 0},
      {"sssssd", {{0, 1, 2, 3, 4, -1}, {5, -1, -1, -1, -1, -1}}, 1},
      {"st", {{0, -1, -1, -1, -1, -1}, {1, -1, -1, -1, -1, -1}}, 1},
      {"ts", {{0, -1, -1, -1, 1, -1}}, 0},
      {"sssssss", {{0, 1, 2, 3, 4, 5}, {6, -1, -1, -1, -1, -1}}, 1},
      {"ssssss", {{0, 1, 2, 3, 4, 5}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    // The list outlives a case, and items() only appends, so it is emptied first.
    m->flightModes[0].displayedItems.count = 0;
    items(c.items);
    FormMainPage page;
    for (size_t p = 0; p < c.pages.size(); ++p)
      for (int slot = 0; slot < FormMainPage::kSlots; ++slot)
        EXPECT_EQ(page.getDisplayIndex(int(p), slot), c.pages[p][slot]) << "page " << p << " slot " << slot;
    EXPECT_EQ(page.getMaxTelemetryIndex(), c.lastPage);
  }
}

TEST_F(MainPageTest, AnItemInTheLowerRightSlotsRemovesTheLogoBox) {
  testhost::writeFile("Img/logo225.bin", "not a picture");
  // Five singles reach slot 4, in the lowest row, which takes the place of the logo box. Four end
  // at slot 3 and leave it free, so the second drawing tries the file and fails on its content.
  items("sssss");
  FormMainPage page;
  DisplayAdapter root;
  DisplayAdapter area(&root);
  area.setDimensions(0, 0, 480, 480);
  page.printForm(&area);
  // The logo box was skipped, so its file was never read.
  EXPECT_EQ(page.logoFailed, 0u);
  m->flightModes[0].displayedItems.count = 4;
  page.printForm(&area);
  EXPECT_NE(page.logoFailed, 0u);
}

TEST_F(MainPageTest, TheLogoFileIsReadOnceEvenAfterAFailure) {
  FormMainPage page;
  DisplayAdapter root;
  DisplayAdapter area(&root);
  area.setDimensions(0, 0, 480, 480);
  page.printForm(&area);
  ASSERT_NE(page.logoFailed, 0u);
  // A file that appears later is not looked at again.
  testhost::writeFile("Img/logo225.bin", "still not read");
  page.printForm(&area);
  EXPECT_EQ(page.logo.pixels, nullptr);
}

TEST_F(MainPageTest, AnEmptyListShowsOnePageAndBothLogos) {
  FormMainPage page;
  const uint32_t background = 0x123456;
  testhost::screen::clear(background);
  DisplayAdapter root;
  DisplayAdapter area(&root);
  area.setDimensions(0, 0, 480, 480);
  page.printForm(&area);
  EXPECT_EQ(page.lastPage, 0);
  // The product logo stands at (0, 50) and the maker's logo right of it.
  EXPECT_GT(testhost::screen::countNot(0, 50, 205, 59, background), 0);
  EXPECT_GT(testhost::screen::countNot(242, 55, 218, 53, background), 0);
}

TEST_F(MainPageTest, ControlsOutOfPositionOpenTheWarningUntilTheyAreBack) {
  config.controls.detectControls();
  ControlItem& sw = config.controls.item(8);
  sw.type = CONTROL_SWITCH_2POS;
  sw.setRequiredPosition(REQUIRED_UP, false);
  testhost::setControl(8, -4000);
  m->stateWord = 2;
  bool warned = false, closedItself = false;
  // The control is put back once, on the first tick with the warning open. closedItself needs a
  // later tick, since open is still true on that one.
  runForm(new FormMainPage(), [&](unsigned n) {
    const bool open = dynamic_cast<FormViolated*>(fm->topForm()) != nullptr;
    if (open && !warned) {
      warned = true;
      testhost::setControl(8, 4000);
    }
    if (warned && !open) closedItself = true;
    return n > 100;
  });
  EXPECT_TRUE(warned);
  EXPECT_TRUE(closedItself);
}
