// Buttons, pictures and spacers: radio groups and toggles in a row with their callbacks, the
// click action, picture loading on demand (and not again after a failure), release while
// hidden, and a spacer taking the width a row leaves.
#include <lodepng.h>

#include "layout_reference.h"
#include "test_widgets_common.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

// Holds both records of one test: how often the click action ran, and the change callbacks in the
// order they came. changed() is static and gets the object back through its context pointer. It
// casts the sender to Buttonbox, so it must be registered on Buttonboxes and on no other
// component.
struct Clicks {
  int actions = 0;
  std::vector<std::pair<FormComponent*, int>> changes;  // sender, selected after the change
  void onClick() { ++actions; }
  static void changed(void* c, FormComponent* sender) {
    static_cast<Clicks*>(c)->changes.push_back({sender, static_cast<Buttonbox*>(sender)->selected});
  }
};

class ButtonsTest : public WidgetTest {
protected:
  Row row;
  Buttonbox* buttons[3] = {};
  Clicks clicks;

  void SetUp() override {
    WidgetTest::SetUp();
    const char* names[] = {"Low", "Mid", "High"};
    // Sharing one Row is what makes the three buttons a radio group. Both hooks point into the
    // clicks member, which therefore has to exist as long as the buttons can be clicked.
    for (int i = 0; i < 3; ++i) {
      buttons[i] = new Buttonbox(new String(names[i]), nullptr, Font::getFont(0));
      buttons[i]->setChangeCallback(&Clicks::changed, &clicks);
      buttons[i]->clickAction = Delegate<void()>::from<Clicks, &Clicks::onClick>(&clicks);
      row.addComponent(buttons[i]);
    }
    // Written straight to the field, so no callback is recorded and the tests start with Low
    // chosen and an empty list of changes.
    buttons[0]->selected = 1;
  }
};

}  // namespace

TEST_F(ButtonsTest, RadioGroupMovesTheSelectionWithOneCallbackEach) {
  EXPECT_TRUE(buttons[1]->buttonClicked(BUTTON_ENTER, 1));
  EXPECT_EQ(buttons[0]->selected, 0);
  EXPECT_EQ(buttons[1]->selected, 1);
  EXPECT_EQ(buttons[2]->selected, 0);
  using Change = std::pair<FormComponent*, int>;
  // The order matters: the button that loses the selection reports 0 first, then the clicked one
  // reports 1. High was off before and stays off, so it reports nothing.
  EXPECT_EQ(clicks.changes, (std::vector<Change>{{buttons[0], 0}, {buttons[1], 1}}));
  EXPECT_EQ(clicks.actions, 1);

  clicks.changes.clear();
  EXPECT_TRUE(buttons[1]->buttonClicked(BUTTON_ENTER, 1));  // already selected
  EXPECT_TRUE(clicks.changes.empty());
  EXPECT_EQ(clicks.actions, 2);  // the click action still runs
  EXPECT_FALSE(buttons[1]->buttonClicked(BUTTON_UP, 1));
}

TEST_F(ButtonsTest, ToggleFlipsOnEveryEnter) {
  for (Buttonbox* b : buttons) b->toggle = 1;
  // Starting from 0, the three Enters give 1, 0, 1, which is why the middle change checked below
  // carries 0.
  for (int i = 0; i < 3; ++i) buttons[2]->buttonClicked(BUTTON_ENTER, 1);
  EXPECT_EQ(buttons[2]->selected, 1);
  EXPECT_EQ(buttons[0]->selected, 1);  // toggles leave the others alone
  ASSERT_EQ(clicks.changes.size(), 3u);
  EXPECT_EQ(clicks.changes[1].second, 0);
  EXPECT_EQ(clicks.actions, 3);
}

TEST_F(ButtonsTest, SizesFollowCaptionAndPicture) {
  const int fh = Font::getFontHeight(Font::getFont(0));
  EXPECT_EQ(buttons[0]->componentHeight(), fh + 4);
  EXPECT_EQ(buttons[0]->componentWidth(), widget::textWidth("Low", Font::getFont(0)) + 20);
  // A caption or picture that is absent adds nothing, while the padding of 4 in height and 20 in
  // width stays. With both present the heights add up, and with neither even the padding goes and
  // the height is 0.
  Buttonbox icon(nullptr, &Images::Timer, Font::getFont(0));
  EXPECT_EQ(icon.componentHeight(), Images::Timer.height + 4);
  EXPECT_EQ(icon.componentWidth(), Images::Timer.width + 20);
  Buttonbox both(new String("x"), &Images::Timer, Font::getFont(0));
  EXPECT_EQ(both.componentHeight(), fh + Images::Timer.height + 4);
  Buttonbox none(nullptr, nullptr, Font::getFont(0));
  EXPECT_EQ(none.componentHeight(), 0);
  Place p(0, 0, 0, 0);
  none.printComponent(&p.box, true);  // a zero-size button draws nothing and does not fail
}

TEST_F(ButtonsTest, SpacerStretchesAndRowLayout) {
  auto* form = new Form;
  auto* r = new Row;
  auto* left = new Buttonbox(new String("A"), nullptr, Font::getFont(0));
  auto* right = new Buttonbox(new String("B"), nullptr, Font::getFont(0));
  right->selected = 1;
  r->addComponent(left);
  r->addComponent(new Spacer(0, 10));
  r->addComponent(right);
  form->addComponent(r);
  Spacer s(7, 9);
  EXPECT_EQ(s.fixedWidth, 7);
  EXPECT_EQ(s.fixedHeight, 9);
  EXPECT_TRUE(s.isStretch());
  EXPECT_FALSE(s.isFocusable());
  EXPECT_EQ(s.margin, 0);
  EXPECT_FALSE(s.buttonClicked(BUTTON_ENTER, 1));
  place(form);
  fm->redraw();
  // The selected right button sits at the right end of the row: its fill is drawn there.
  const int rowRight = 470;
  int filled = 0;
  // Scans the last 30 columns over the whole screen height, so the test need not know at which y
  // the row was placed. A spacer that failed to stretch would leave the selected button further
  // left and the count near zero.
  for (int x = rowRight - 30; x < rowRight; ++x)
    for (int y = 0; y < 480; ++y) filled += testhost::screen::pixel(x, y) == rgb(COLOR_SELECTION);
  EXPECT_GT(filled, 50);
  EXPECT_TRUE(matchesLayout("buttons_row"));
}

TEST_F(ButtonsTest, BitmapboxWithAMissingFileShowsAnErrorOnce) {
  Bitmapbox box("Img/none.bmp", false, Font::getFont(0));
  Place p(50, 50, 100, 40);
  box.fixedHeight = 40;
  box.printComponent(&p.box, false);
  EXPECT_NE(box.loadResult, 0);
  EXPECT_GT(p.countNotIn(0, 0, 100, 20, kGround), 10);  // "Img error"
  EXPECT_EQ(p.at(1, 20), rgb(COLOR_ROW_TEXT));           // the frame's left side
  // The file appears later: a failed load is not tried again.
  testhost::writeFile("Img/none.bmp", "BM");
  const int32_t first = box.loadResult;
  box.printComponent(&p.box, false);
  EXPECT_EQ(box.loadResult, first);
  EXPECT_EQ(box.bitmap, nullptr);
}

TEST_F(ButtonsTest, ColourPictureLoadsWhenShownAndIsReleasedWhileHidden) {
  std::vector<unsigned char> rgba(8 * 6 * 4, 0);
  // Steps one RGBA pixel at a time, setting red to 200 and alpha to opaque. Green and blue stay 0
  // from the vector's fill.
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 200;
    rgba[i + 3] = 255;
  }
  std::vector<unsigned char> png;
  ASSERT_EQ(lodepng::encode(png, rgba, 8, 6), 0u);
  testhost::writeFile("Img/red.png", std::string(png.begin(), png.end()));
  Bitmapbox box("Img/red.png", true, Font::getFont(0));
  box.fixedHeight = 20;
  Place p(0, 0, 48, 20);
  box.printComponent(&p.box, false);
  ASSERT_EQ(box.loadResult, 0);
  ASSERT_NE(box.colour.pixels, nullptr);
  // Red sits in the low byte of the stored pixel, hence the mask. The picture starts at x = 20 and
  // y = 2, and the probe goes one pixel further in on both axes.
  EXPECT_EQ(p.at(20 + 1, 2 + 1) & 0xFF, 200u);  // centred: x = (48 - 8) / 2
  box.setVisible(false);
  // The release is checked after a print call made while hidden, not right after setVisible,
  // because the box gives up its pixels while being printed.
  box.printComponent(&p.box, false);
  EXPECT_EQ(box.colour.pixels, nullptr);
  box.setVisible(true);
  box.printComponent(&p.box, false);
  EXPECT_NE(box.colour.pixels, nullptr);  // loaded again
}

TEST_F(ButtonsTest, BuiltInPictureIsNeverLoadedOrFreed) {
  Bitmapbox box(":timer", false, Font::getFont(0));
  EXPECT_EQ(box.bitmap, &Images::Timer);
  EXPECT_TRUE(box.options & Bitmapbox::BUILT_IN);
  box.fixedHeight = 30;
  Place p(0, 0, 60, 30);
  // The same hide and print that frees a loaded picture must leave this pointer alone, as it
  // refers to the shared Images::Timer object and not to memory of the box.
  box.setVisible(false);
  box.printComponent(&p.box, false);
  EXPECT_EQ(box.bitmap, &Images::Timer);
  box.setVisible(true);
  box.printComponent(&p.box, true);
  EXPECT_GT(p.countNot(kGround), 20);
  EXPECT_EQ(box.loadResult, 0);
}
