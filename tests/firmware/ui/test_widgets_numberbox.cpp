// The number box: key sequences with exact values and callbacks, bounds, the step multiplier,
// confirmation and default restore, the shown text, and the geometry of text and bars.
#include <string>

#include "test_widgets_common.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"

namespace {

int32_t readValue(Intbox32* box) { return box->value; }
using Values = std::vector<int32_t>;

class NumberBoxTest : public ValueBoxTest<Intbox32, int32_t> {
protected:
  NumberBoxTest() : ValueBoxTest(&box, readValue) {}
  // Box -50..50 at 10, step 1, width 3, no suffix.
  Intbox32 box{-50, 50, 10, 1, 3, nullptr, Font::getFont(1)};
  // A short Enter: press, then the release event.
  void confirm() {
    EXPECT_TRUE(key(BUTTON_ENTER));
    EXPECT_TRUE(key(BUTTON_RELEASED));
  }
};

}  // namespace

TEST_F(NumberBoxTest, KeysOutsideEditModeAreNotConsumed) {
  for (ButtonCode code : {BUTTON_UP, BUTTON_DOWN, BUTTON_ESC, BUTTON_MENU, BUTTON_RELEASED,
                          BUTTON_F1})
    EXPECT_FALSE(key(code)) << code;
  EXPECT_EQ(box.value, 10);
  EXPECT_TRUE(calls.values.empty());
}

TEST_F(NumberBoxTest, UpAndDownStepAndCallAtOnce) {
  edit();
  EXPECT_TRUE(calls.values.empty());  // entering edit mode changes nothing
  EXPECT_TRUE(key(BUTTON_UP));
  EXPECT_TRUE(key(BUTTON_UP));
  EXPECT_TRUE(key(BUTTON_DOWN));
  EXPECT_EQ(box.value, 11);
  EXPECT_EQ(calls.values, (Values{11, 12, 11}));
  EXPECT_EQ(box.savedValue, 10);  // not confirmed yet
  EXPECT_FALSE(key(BUTTON_F2));   // other keys stay unused in edit mode
}

TEST_F(NumberBoxTest, BoundsHoldWithoutWrapAndWithoutCallback) {
  box.setValue(49, true);
  calls.values.clear();
  edit();
  EXPECT_TRUE(key(BUTTON_UP));
  EXPECT_TRUE(key(BUTTON_UP));  // at the maximum: consumed, unchanged
  EXPECT_EQ(box.value, 50);
  EXPECT_EQ(calls.values, (Values{50}));

  box.setValue(-50, false);
  calls.values.clear();
  EXPECT_TRUE(key(BUTTON_DOWN));
  EXPECT_EQ(box.value, -50);
  EXPECT_TRUE(calls.values.empty());
}

TEST_F(NumberBoxTest, MenuMultipliesTheStepAndShowsIt) {
  Intbox32 big(-1000, 1000, 0, 5, 4, nullptr, Font::getFont(1));
  big.setDecimals(1);
  Recorder<Intbox32, int32_t> rec{readValue};
  rec.attach(big);
  ASSERT_TRUE(big.buttonClicked(BUTTON_ENTER, 1));

  EXPECT_TRUE(big.buttonClicked(BUTTON_MENU, 1));
  EXPECT_EQ(big.exponent, 1);
  EXPECT_STREQ(Form::statusMessage.data, "x5.0");
  EXPECT_TRUE(big.buttonClicked(BUTTON_MENU, 1));
  EXPECT_EQ(big.exponent, 2);
  EXPECT_STREQ(Form::statusMessage.data, "x50.0");

  // step 5 at exponent 2: Down subtracts 500 and clamps at the minimum
  EXPECT_TRUE(big.buttonClicked(BUTTON_DOWN, 1));
  EXPECT_EQ(big.value, -500);
  EXPECT_TRUE(big.buttonClicked(BUTTON_DOWN, 1));
  EXPECT_EQ(big.value, -1000);
  EXPECT_EQ(rec.values, (Values{-500, -1000}));

  EXPECT_TRUE(big.buttonClicked(BUTTON_MENU, 1));
  EXPECT_TRUE(big.buttonClicked(BUTTON_MENU, 1));
  EXPECT_EQ(big.exponent, 0);  // 1, 10, 100, 1000, then 1 again
  EXPECT_STREQ(Form::statusMessage.data, "x0.5");
  EXPECT_TRUE(big.buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(big.value, -995);
}

TEST_F(NumberBoxTest, EscapeRestoresTheLastConfirmationWithOneCallback) {
  edit();
  key(BUTTON_UP);
  confirm();  // 11 confirmed
  EXPECT_FALSE(box.isEditing());
  EXPECT_EQ(box.savedValue, 11);
  edit();
  key(BUTTON_MENU);
  key(BUTTON_UP);
  key(BUTTON_UP);
  key(BUTTON_DOWN);
  EXPECT_EQ(box.value, 21);
  calls.values.clear();
  EXPECT_TRUE(key(BUTTON_ESC));
  EXPECT_EQ(box.value, 11);
  EXPECT_EQ(calls.values, (Values{11}));
  EXPECT_FALSE(box.isEditing());
  EXPECT_EQ(box.exponent, 0);

  // back at the confirmed value already: no callback
  edit();
  key(BUTTON_UP);
  key(BUTTON_DOWN);
  calls.values.clear();
  EXPECT_TRUE(key(BUTTON_ESC));
  EXPECT_TRUE(calls.values.empty());
  EXPECT_FALSE(box.isEditing());
}

TEST_F(NumberBoxTest, ShortEnterConfirmsOnRelease) {
  edit();
  key(BUTTON_MENU);
  key(BUTTON_UP);
  EXPECT_TRUE(key(BUTTON_ENTER));
  EXPECT_TRUE(box.options & Intbox32::ENTER_PENDING);
  EXPECT_TRUE(box.isEditing());  // still editing until the release
  EXPECT_TRUE(key(BUTTON_RELEASED));
  EXPECT_FALSE(box.isEditing());
  EXPECT_FALSE(box.options & Intbox32::ENTER_PENDING);
  EXPECT_EQ(box.savedValue, 20);
  EXPECT_EQ(box.exponent, 0);
  EXPECT_FALSE(key(BUTTON_RELEASED));  // a second release is not used
}

TEST_F(NumberBoxTest, OtherKeysCancelAPendingEnter) {
  edit();
  key(BUTTON_ENTER);
  key(BUTTON_UP);
  EXPECT_FALSE(box.options & Intbox32::ENTER_PENDING);
  EXPECT_FALSE(key(BUTTON_RELEASED));
  EXPECT_TRUE(box.isEditing());
  EXPECT_EQ(box.savedValue, 10);
}

TEST_F(NumberBoxTest, HeldEnterRestoresTheDefaultClampedToTheNewRange) {
  edit();
  key(BUTTON_DOWN);
  confirm();
  box.minimum = 20;  // the range changed after construction: the default 10 is below it
  edit();
  key(BUTTON_ENTER);
  fm->ignoreHeldKeys = 0;
  calls.values.clear();
  EXPECT_TRUE(key(BUTTON_ENTER, 2));  // the repeat of the held key
  EXPECT_EQ(box.value, 20);
  EXPECT_EQ(calls.values, (Values{20}));
  EXPECT_EQ(fm->ignoreHeldKeys, 1);
  EXPECT_TRUE(box.isEditing());
  EXPECT_FALSE(key(BUTTON_RELEASED));  // the release does not leave edit mode
  EXPECT_TRUE(box.isEditing());
  EXPECT_EQ(box.savedValue, 9);
}

TEST_F(NumberBoxTest, HeldEnterAtTheDefaultCallsNothing) {
  edit();
  key(BUTTON_ENTER);
  EXPECT_TRUE(key(BUTTON_ENTER, 2));
  EXPECT_EQ(box.value, 10);
  EXPECT_TRUE(calls.values.empty());
}

TEST_F(NumberBoxTest, SetValueClampsAndCallsOnlyOnChange) {
  box.setValue(10, true);
  EXPECT_TRUE(calls.values.empty());
  box.setValue(80, false);
  EXPECT_EQ(box.value, 50);
  EXPECT_EQ(box.savedValue, 10);
  box.setValue(-80, true);
  EXPECT_EQ(box.value, -50);
  EXPECT_EQ(box.savedValue, -50);
  EXPECT_EQ(calls.values, (Values{50, -50}));

  box.options |= Intbox32::SAVED_UNCLAMPED;
  box.setValue(999, true);
  EXPECT_EQ(box.value, 999);
  EXPECT_EQ(box.savedValue, 999);
  box.setValue(999, false);  // without alsoSaved the range still holds
  EXPECT_EQ(box.value, 50);
  EXPECT_EQ(calls.values, (Values{50, -50, 999, 50}));
}

TEST_F(NumberBoxTest, ConstructorKeepsTheValueUnclampedAndStepsClampIt) {
  Intbox32 out(0, 10, 25, 1, 2, nullptr, Font::getFont(1));
  EXPECT_EQ(out.value, 25);
  EXPECT_EQ(out.savedValue, 25);
  EXPECT_EQ(out.defaultValue, 25);
  out.buttonClicked(BUTTON_ENTER, 1);
  out.buttonClicked(BUTTON_UP, 1);
  EXPECT_EQ(out.value, 10);
}

TEST_F(NumberBoxTest, StepsNearTheIntegerLimitsDoNotOverflow) {
  Intbox32 wide(INT32_MIN, INT32_MAX, INT32_MAX - 3, 1000, 10, nullptr, Font::getFont(1));
  wide.buttonClicked(BUTTON_ENTER, 1);
  wide.buttonClicked(BUTTON_UP, 1);
  EXPECT_EQ(wide.value, INT32_MAX);
  for (int i = 0; i < 3; ++i) wide.buttonClicked(BUTTON_MENU, 1);
  wide.value = INT32_MIN + 5;
  wide.buttonClicked(BUTTON_DOWN, 1);
  EXPECT_EQ(wide.value, INT32_MIN);
  wide.buttonClicked(BUTTON_MENU, 1);  // 1000 x 1000 shown without overflow
}

TEST_F(NumberBoxTest, TextWithDecimalsWidthSuffixAndOff) {
  const Font_Enum font = Font::getFont(1);
  String unit("%");
  Intbox32 b(-1000, 1000, -5, 1, 4, &unit, font);
  b.setDecimals(1);
  int16_t tw = 0, reserved = 0;
  String text = b.getTextFormatted(&tw, &reserved);
  EXPECT_STREQ(text.data, "-0.5%");
  EXPECT_EQ(tw, widget::textWidth("-0.5%", font));
  EXPECT_EQ(reserved, std::max<int>(tw, 4 * Font::getFontWidth(font, '0') +
                                            widget::textWidth("%", font)));

  b.value = 7;
  b.setDecimals(0);
  text = b.getTextFormatted(&tw, &reserved);
  EXPECT_STREQ(text.data, "   7%");  // blanks up to the width

  Intbox32 off(0, 100, 0, 1, 1, nullptr, font);
  off.options |= Intbox32::ZERO_IS_OFF;
  text = off.getTextFormatted(&tw, &reserved);
  EXPECT_STREQ(text.data, "Off");
  EXPECT_EQ(tw, widget::textWidth("Off", font));
  EXPECT_GE(reserved, tw);
  EXPECT_GE(off.componentWidth(), reserved + 2 * off.margin + 20);
  off.value = 3;
  EXPECT_STREQ(off.getTextFormatted(&tw, &reserved).data, "3");
}

TEST_F(NumberBoxTest, SuffixOwnership) {
  String borrowed(" ms");
  box.setToAppend(&borrowed);
  EXPECT_FALSE(box.options & Intbox32::OWNS_SUFFIX);
  box.setToAppend(" Hz");
  EXPECT_TRUE(box.options & Intbox32::OWNS_SUFFIX);
  EXPECT_STREQ(box.getTextFormatted(nullptr, nullptr).data, " 10 Hz");
  box.setToAppend(box.suffix);  // the owned suffix handed back stays owned and valid
  EXPECT_STREQ(box.getTextFormatted(nullptr, nullptr).data, " 10 Hz");
  box.setToAppend(static_cast<const char*>(nullptr));
  EXPECT_EQ(box.suffix, nullptr);
  EXPECT_TRUE(box.options & Intbox32::OWNS_SUFFIX);
  box.setToAppend(&borrowed);  // the destructor must not free this one
  EXPECT_STREQ(box.getTextFormatted(nullptr, nullptr).data, " 10 ms");
}

// ---- drawing ------------------------------------------------------------------------------

TEST_F(NumberBoxTest, TextIsRightAlignedBeforeTheIcon) {
  Place p(40, 60, 200, 30);
  const int fh = Font::getFontHeight(box.font);
  int16_t tw = 0, reserved = 0;
  box.getTextFormatted(&tw, &reserved);
  box.printComponent(&p.box, false);
  // the list icon in the text colour (row text) at the right margin
  const int iconX = 200 - box.margin - 15, iconY = (fh - 15) / 2;
  EXPECT_EQ(p.at(iconX + 7, iconY + 3), rgb(COLOR_ROW_TEXT));
  // the text ends 20 pixels left of the margin, nothing of it beyond
  const int right = 200 - box.margin - 20;
  EXPECT_GT(p.countNotIn(right - tw - 1, 0, tw + 2, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(0, 0, right - tw - 1, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(right + 1, 0, iconX - right - 1, 30, kGround), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(40, 60, 200, 30, kGround), 0);

  // focused: role 3; icon hidden: the text ends at the margin
  testhost::screen::clear(kGround);
  box.options |= Intbox32::HIDE_ICON;
  box.printComponent(&p.box, true);
  EXPECT_EQ(p.countNotIn(200 - box.margin, 0, box.margin, 30, kGround), 0);
  EXPECT_GT(p.countNotIn(200 - box.margin - tw - 1, 0, tw + 1, 30, kGround), 0);
}

TEST_F(NumberBoxTest, EditModeFillsTheBoxOrTheTextArea) {
  Place p(0, 0, 200, 30);
  edit();
  box.printComponent(&p.box, true);
  EXPECT_EQ(p.at(20, 15), rgb(COLOR_SELECTION));
  EXPECT_EQ(p.at(0, 0), kGround);  // rounded corner

  testhost::screen::clear(kGround);
  box.options |= Intbox32::SHOW_BAR;
  int16_t reserved = 0;
  box.getTextFormatted(nullptr, &reserved);
  const int d = 200 - reserved - 2 * box.margin - 20;
  box.printComponent(&p.box, true);
  EXPECT_EQ(p.at(d + 3, 15), rgb(COLOR_SELECTION));
  EXPECT_NE(p.at(d - 5, 15), rgb(COLOR_SELECTION));  // the bar's track, not the edit field
}

// The bar tests draw only a bar into a 101 x 20 box: odd width 101, middle 50.

TEST_F(NumberBoxTest, CentredBarAtZeroShowsOnlyTheMiddleLine) {
  Intbox32 bar(-100, 100, 0, 1, 3, nullptr, Font::getFont(1));
  bar.options = Intbox32::SHOW_BAR | Intbox32::CENTRED_BAR;
  Place p(10, 10, 101, 20);
  bar.printComponent(&p.box, false);
  const uint32_t fill = rgb(COLOR_ACCENT);
  EXPECT_EQ(p.countOf(fill), 20);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(p.at(50, y), fill) << y;
  EXPECT_EQ(p.at(20, 10), rgb(COLOR_BACKGROUND));  // the track
}

TEST_F(NumberBoxTest, CentredBarGrowsFromTheMiddle) {
  Intbox32 bar(-100, 100, 50, 1, 3, nullptr, Font::getFont(1));
  bar.options = Intbox32::SHOW_BAR | Intbox32::CENTRED_BAR;
  Place p(10, 10, 101, 20);
  const uint32_t fill = rgb(COLOR_ACCENT), track = rgb(COLOR_BACKGROUND);
  // 50 x 49 / 100 = 24.5, rounded to 25: the fill ends at 50 + 24
  bar.printComponent(&p.box, false);
  EXPECT_EQ(p.at(45, 10), track);  // squared off at the middle
  EXPECT_EQ(p.at(50, 10), fill);
  EXPECT_EQ(p.at(70, 10), fill);
  EXPECT_EQ(p.at(80, 10), track);

  testhost::screen::clear(kGround);
  bar.value = -50;
  bar.printComponent(&p.box, false);
  EXPECT_EQ(p.at(55, 10), track);
  EXPECT_EQ(p.at(50, 10), fill);
  EXPECT_EQ(p.at(30, 10), fill);
  EXPECT_EQ(p.at(20, 10), track);
}

TEST_F(NumberBoxTest, PlainBarLengthAndOneValueRange) {
  Intbox32 bar(0, 100, 50, 1, 3, nullptr, Font::getFont(1));
  bar.options = Intbox32::SHOW_BAR;
  Place p(10, 10, 101, 20);
  const uint32_t fill = rgb(COLOR_ACCENT), track = rgb(COLOR_BACKGROUND);
  bar.printComponent(&p.box, false);  // 97 x 50 / 100 = 48 pixels from x = 2
  EXPECT_EQ(p.at(10, 10), fill);
  EXPECT_EQ(p.at(40, 10), fill);
  EXPECT_EQ(p.at(60, 10), track);

  // minimum = maximum: an empty track, no division by zero
  testhost::screen::clear(kGround);
  Intbox32 one(7, 7, 7, 1, 3, nullptr, Font::getFont(1));
  one.options = Intbox32::SHOW_BAR | Intbox32::HIDE_ICON;
  one.printComponent(&p.box, false);
  EXPECT_EQ(p.countOf(fill), 0);
  EXPECT_EQ(p.at(50, 10), track);
  one.options |= Intbox32::CENTRED_BAR;
  one.printComponent(&p.box, false);
  // and the keys keep the only value
  one.buttonClicked(BUTTON_ENTER, 1);
  EXPECT_TRUE(one.buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(one.value, 7);
}

TEST_F(NumberBoxTest, BarOfAComponentThatIsNotFocusableIsTranslucent) {
  Intbox32 bar(0, 100, 100, 1, 3, nullptr, Font::getFont(1));
  bar.options = Intbox32::SHOW_BAR;
  bar.disableFocus(true);
  Place p(10, 10, 101, 20);
  bar.printComponent(&p.box, false);
  // accent at alpha 0x40 over the background-role track
  const uint32_t a = GetColor(COLOR_ACCENT), t = GetColor(COLOR_BACKGROUND);
  auto blend = [](uint32_t src, uint32_t dst, int shift) {
    const int s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    return (s * 0x40 + d * (255 - 0x40)) / 255;
  };
  const uint32_t got = p.at(50, 10);
  for (int shift : {0, 8, 16}) EXPECT_NEAR(int((got >> shift) & 0xFF), blend(a, t, shift), 2);
}

TEST_F(NumberBoxTest, BarBesideTheNumber) {
  box.options |= Intbox32::SHOW_BAR;
  Place p(0, 0, 300, 24);
  int16_t reserved = 0;
  box.getTextFormatted(nullptr, &reserved);
  const int d = 300 - reserved - 2 * box.margin - 20;
  box.printComponent(&p.box, true);
  // the track (focused, not editing: row role) ends before the text area
  EXPECT_EQ(p.at(d / 2 + 30, 12), rgb(COLOR_ROW));
  EXPECT_EQ(p.countNotIn(d, 0, 1, 24, kGround), 0);
}

// ---- through the form stack -----------------------------------------------------------------

TEST_F(NumberBoxTest, HeldKeysThroughTheFormStack) {
  auto* b = new Intbox32(0, 1000, 100, 1, 4, nullptr, Font::getFont(1));
  Recorder<Intbox32, int32_t> rec{readValue};
  rec.attach(*b);
  std::map<unsigned, int32_t> seen;
  std::map<unsigned, bool> editing;
  // Enter (edit), Up held past the first repeat (1 at the press, 2 at the repeat), a long
  // Enter held past a second repeat time (default; the rest of the hold does nothing), its
  // release, then a short Enter that confirms.
  runKeys(formWith(b),
          {{2, BUTTON_ENTER}, {4, 0}, {6, BUTTON_UP}, {50, 0}, {52, BUTTON_UP}, {53, 0},
           {55, BUTTON_ENTER}, {105, 0}, {108, BUTTON_ENTER}, {110, 0}},
          112, [&](unsigned tick) {
            seen[tick] = b->value;
            editing[tick] = b->isEditing();
          });
  EXPECT_TRUE(editing[5]);
  EXPECT_EQ(seen[49], 103);  // 100 + 1 + 2
  EXPECT_EQ(seen[54], 104);
  EXPECT_EQ(seen[96], 104);  // the first repeat of Enter comes 820 ms after the press
  EXPECT_EQ(seen[97], 100);  // the default
  EXPECT_TRUE(editing[107]);  // neither the hold nor its release leaves edit mode
  EXPECT_FALSE(editing[111]);
  EXPECT_EQ(rec.values, (Values{101, 102, 103, 104, 100}));
}
