// The picture of controls out of position: boxes that blink on the controls the picture has a
// place for, the names of the others in two lists, and closing.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "langtables.h"
#include "ui/langfonts.h"
#include "model/control.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/formviolated.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/forms_fixture.h"

namespace {

class ViolatedTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    m = config.getModel();
    m->stateWord = 4;
  }
  // Control i stands at position number `position` and must start down; it is up (out of
  // position) or down.
  void control(int i, int16_t position, bool out, const char* label) {
    ControlItem& c = config.controls.item(i);
    c.id = position;
    c.type = CONTROL_SWITCH_3POS;
    c.setRequiredPosition(REQUIRED_DOWN, false);
    strncpy(c.label, label, sizeof c.label);
    testhost::setControl(i, out ? 4000 : -4000);
  }
  // The model stays in its start-up check, whose tick finds the controls out of position.
  void hold() { m->stateWord = 1; }
  static uint32_t at(int x, int y) { return testhost::screen::pixel(x, y) & 0xFFFFFF; }
  Model* m = nullptr;
};

// A sum over a rectangle of the screen.
uint32_t violatedArea(int x0, int y0, int w, int h) {
  uint32_t sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) sum = sum * 31u + testhost::screen::pixel(x, y);
  return sum;
}

}  // namespace

// Every control's place falls on the picture's drawing of that control: each box of the table
// covers some of the picture's ink.
TEST_F(ViolatedTest, EveryPlaceLiesOnThePicturesControl) {
  const Image& picture = FormViolated::picture();
  ASSERT_EQ(picture.width, FormViolated::kPictureWidth);
  ASSERT_EQ(picture.height, FormViolated::kPictureHeight);
  const int stride = (picture.width + 7) / 8;
  // Positions 17 and 18 are the sticks' centres: a single pixel on the gimbal's cross.
  for (int position = 1; position <= devicepicture::kMarkedControls; ++position) {
    SCOPED_TRACE(position);
    const ControlPosition p = FormViolated::place(position);
    int ink = 0;
    for (int y = p.y - FormViolated::kPictureTop; y < p.y - FormViolated::kPictureTop + p.height; ++y)
      for (int x = p.x; x < p.x + p.width; ++x)
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
            (picture.pixels[y * stride + x / 8] & (0x80 >> (x % 8))))
          ++ink;
    EXPECT_GT(ink, 0);
  }
}

// A switch out of position blinks: its box comes and goes every 500 ms; a control in position
// draws nothing; a control the picture has no place for is named in its list in every phase.
TEST_F(ViolatedTest, BoxesBlinkAndUnplacedControlsAreListed) {
  control(8, 12, true, "Sd");
  control(9, 9, false, "Sa");
  control(10, 25, true, "X25");
  control(11, 26, true, "X26");
  const ControlPosition out = FormViolated::place(12), in = FormViolated::place(9);
  std::vector<uint32_t> outBox, inBox, leftList, rightList;
  runForm(new FormViolated(), [&](unsigned t) {
    hold();
    if (t % 5 == 0) {
      outBox.push_back(violatedArea(out.x, out.y, out.width, out.height));
      inBox.push_back(violatedArea(in.x, in.y, in.width, in.height));
      leftList.push_back(violatedArea(0, 158, 160, 22));
      rightList.push_back(violatedArea(160, 158, 160, 22));
    }
    return t == 120;
  });
  std::set<uint32_t> outStates(outBox.begin() + 2, outBox.end()), inStates(inBox.begin() + 2, inBox.end());
  EXPECT_EQ(outStates.size(), 2u) << "the box doesn't blink";
  EXPECT_EQ(inStates.size(), 1u) << "a control in position is marked";
  std::set<uint32_t> lefts(leftList.begin() + 2, leftList.end()), rights(rightList.begin() + 2, rightList.end());
  EXPECT_EQ(lefts.size(), 1u);
  EXPECT_EQ(rights.size(), 1u);
  // The even position number (26) on the left, the odd one (25) on the right: both lists drawn
  // and different.
  EXPECT_NE(*lefts.begin(), *rights.begin());
}

// The white card with the transmitter in black; the strip of the lists (over the case's bottom
// edge) only when there are names to list.
TEST_F(ViolatedTest, TheStripAppearsOnlyWithNamesToList) {
  uint32_t strips[2] = {};
  for (bool unplaced : {false, true}) {
    SCOPED_TRACE(unplaced);
    control(8, 12, true, "Sd");
    control(10, unplaced ? 25 : 13, true, "X25");
    uint32_t card = 0, edge = 0;
    runForm(new FormViolated(), [&](unsigned t) {
      hold();
      if (t == 6) {
        card = at(100, 150);
        edge = at(60, FormViolated::kPictureTop + 137);
        strips[unplaced] = violatedArea(0, 155, 320, 30);
      }
      return t == 6;
    });
    EXPECT_EQ(card, 0xFFFFFFu);
    if (unplaced) EXPECT_NE(edge, 0u) << "the strip doesn't cover the picture";
    else EXPECT_EQ(edge, 0u) << "no black case edge";
  }
  EXPECT_NE(strips[0], strips[1]);
}

// The form closes by itself once the controls are in position, and with F5 or ESC.
TEST_F(ViolatedTest, ClosesWhenTheControlsAreBackOrOnOkAndEscape) {
  struct Case {
    const char* name;
    uint32_t key;
    bool clearFlag;
  };
  control(8, 12, true, "Sd");
  for (const Case& c : {Case{"in position", 0, true}, Case{"F5", BTN_F5, false}, Case{"ESC", BTN_ESC, false},
                        Case{"F1 is not taken", BTN_F1, false}}) {
    SCOPED_TRACE(c.name);
    testhost::setControl(8, 4000);
    unsigned ticks = 0;
    bool disabledWhileOpen = false;
    runForm(new FormViolated(), [&](unsigned t) {
      ticks = t;
      hold();
      if (t == 10 && c.clearFlag) testhost::setControl(8, -4000);
      if (t == 3) disabledWhileOpen = powerFormDisabled == 1;
      if (t == 10 && c.key) testhost::pressKeys(c.key);
      if (t == 12) testhost::releaseAllKeys();
      return t == 200;
    });
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_EQ(powerFormDisabled, 0);
    if (c.key == BTN_F1) EXPECT_EQ(ticks, 200u);
    else EXPECT_LT(ticks, 60u);
  }
}

namespace {

// The warning after activating a model whose stored controls differ from the transmitter's.
class ViolatedInputsTest : public ViolatedTest {
protected:
  // The entry of the control table at `entry` stands at position `position` of the picture.
  void differs(int entry, int16_t position) {
    config.controls.item(entry).id = position;
    m->controlDifferent = int32_t(uint32_t(m->controlDifferent) | (1u << entry));
  }
  // The columns of the strip's band (y 158 to 180) that carry ink other than the band's own.
  static std::pair<int, int> stripInk() {
    const uint32_t band = at(2, 170);
    int first = -1, last = -1;
    for (int x = 0; x < 320; ++x)
      for (int y = 158; y < 180; ++y)
        if (at(x, y) != band) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }
};

}  // namespace

// Each key: F1 stops the log and switches off, F3 clears the record without marking the
// model changed and closes; the others do nothing.
TEST_F(ViolatedInputsTest, OffSwitchesOffAndOkClearsTheRecordOnly) {
  struct Case {
    const char* name;
    uint32_t key;
    bool closes, turnsOff, cleared;
  };
  const Case cases[] = {{"F1", BTN_F1, false, true, false},
                        {"F3", BTN_F3, true, false, true},
                        {"F5", BTN_F5, false, false, false},
                        {"ESC", BTN_ESC, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config.reset();
    m = config.getModel();
    m->changed = 0;
    m->controlDifferent = 0;
    differs(3, 12);
    timerButtonState = 1;
    unsigned ticks = 0;
    bool disabledWhileOpen = false;
    runForm(new FormViolatedInputs(), [&](unsigned t) {
      ticks = t;
      if (t == 3) disabledWhileOpen = powerFormDisabled == 1;
      if (t == 10) testhost::pressKeys(c.key);
      if (t == 12) testhost::releaseAllKeys();
      return t == 80;
    });
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_EQ(powerFormDisabled, 0) << "the power key stays blocked";
    EXPECT_EQ(ticks < 40, c.closes);
    EXPECT_EQ(config.isTurningOff(), c.turnsOff);
    EXPECT_EQ(timerButtonState == 0, c.turnsOff) << "the log's timer state";
    EXPECT_EQ(m->controlDifferent == 0, c.cleared);
    EXPECT_EQ(m->changed, 0) << "the model is marked changed";
  }
  timerButtonState = 0;
}

// Every 500 ms the boxes of the differing controls blink and the status line says the layout
// has changed; a control outside the record, or one the picture has no place for, is not
// marked.
TEST_F(ViolatedInputsTest, DifferingControlsBlinkUnderTheLayoutWarning) {
  differs(2, 12);
  differs(5, 25);  // no place on the picture
  config.controls.item(4).id = 9;
  const ControlPosition marked = FormViolated::place(12), plain = FormViolated::place(9);
  std::set<uint32_t> markedStates, plainStates;
  std::string warning;
  runForm(new FormViolatedInputs(), [&](unsigned t) {
    if (t >= 10 && t % 5 == 0) {
      markedStates.insert(violatedArea(marked.x, marked.y, marked.width, marked.height));
      plainStates.insert(violatedArea(plain.x, plain.y, plain.width, plain.height));
    }
    if (t == 200) warning = statusMessage.data ? statusMessage.data : "";
    return t == 200;
  });
  EXPECT_EQ(markedStates.size(), 2u) << "the differing control doesn't blink";
  EXPECT_EQ(plainStates.size(), 1u) << "a control outside the record is marked";
  EXPECT_EQ(warning, "Warning: Controls layout has changed.") << "the warning is not renewed";
}

// The strip carries "Input error: P9, P10, Sm, Sn, So, Sp", centred, whatever the record holds.
TEST_F(ViolatedInputsTest, TheStripNamesTheControlsWithoutAPlace) {
  std::pair<int, int> ink;
  runForm(new FormViolatedInputs(), [&](unsigned t) {
    if (t == 6) ink = stripInk();
    return t == 6;
  });
  const std::string words = std::string(text(695)) + FormViolatedInputs::kUnplaced;
  EXPECT_EQ(words, "Input error: P9, P10, Sm, Sn, So, Sp");
  const int w = Font::getFontWidth(FONT_14x18_BOLD, words.c_str(), -1);
  ASSERT_GE(ink.first, 0) << "nothing written on the strip";
  EXPECT_NEAR(ink.first, (320 - w) / 2, 3);
  EXPECT_NEAR(ink.second, (320 - w) / 2 + w, 4);
}

// In every language the strip's words stay on the screen, in the small bold font where the
// bold one is too wide.
TEST_F(ViolatedInputsTest, TheStripFitsTheScreenInEveryLanguage) {
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
    std::pair<int, int> ink;
    runForm(new FormViolatedInputs(), [&](unsigned t) {
      if (t == 6) ink = stripInk();
      return t == 6;
    });
    EXPECT_GT(ink.first, 0) << code;
    EXPECT_LT(ink.second, 319) << code;
  }
  FontFile::reset();
  locale.reset();
}
