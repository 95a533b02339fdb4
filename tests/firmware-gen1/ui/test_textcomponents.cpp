// Labels, links, text fields and buttons.
#include "forms_fixture.h"
#include "runtime/fwstring.h"
#include "ui/formtextbox.h"
#include "ui/textcomponents.h"

namespace {

// Exercises formatted labels, links, buttons and a text box in two ways. Some tests build a
// component, call it directly and look at its fields or at pixels drawn through a DisplayAdapter.
// Others put it in a frame inside a ListForm and let runForm press and release keys at fixed
// ticks. Callbacks are counted by a CallbackCounter, which has to be attached before the click it
// should see.
class TextComponentsTest : public Gen1FormsTest {};

// Knows a single variable, "a", whose value comes through the context pointer; any other name is
// reported as not found and gives 0.
int32_t resolve(const char* name, int, const int32_t*, bool* found, void* context) {
  *found = name[0] == 'a' && name[1] == 0;
  return *found ? *static_cast<int32_t*>(context) : 0;
}

std::string expanded(const char* format, int32_t a) {
  LabelFormatted label(String(format), false, 0, FONT_14x18);
  // Static, so the address handed to the label as parser context stays valid whatever the label
  // does with it; it is set again on each call.
  static int32_t value;
  value = a;
  label.setExprParser(resolve, &value);
  String out("");
  label.expand(&out);
  return out.data;
}

}  // namespace

TEST_F(TextComponentsTest, FormattedLabelFields) {
  // The digit after the closing brace is the number of decimals: 1234 with 2 gives 12.34. Likewise
  // 5 * 2 = 10 with 3 decimals gives 0.010.
  EXPECT_EQ(expanded("V={a()}2 V", 1234), "V=12.34 V");
  // With "4x" the low four hex digits remain, so 0x12345 loses its leading 1.
  EXPECT_EQ(expanded("{a()}4x", 0x12345), "2345");
  EXPECT_EQ(expanded("{a()}X!", 0xBEEF), "BEEF!");
  EXPECT_EQ(expanded("n={a()}", -42), "n=-42");
  EXPECT_EQ(expanded("n={a() * 2}3", 5), "n=0.010");
  // A field without its closing brace ends the output: the text before it is kept and nothing is
  // put in its place.
  EXPECT_EQ(expanded("open {a()", 5), "open ");
  EXPECT_EQ(expanded("no fields", 5), "no fields");
}

TEST_F(TextComponentsTest, SmallLinkArrowMarks) {
  LinkSmall right(String("Next>>"), 200, FONT_14x18);
  // A trailing ">>" is cut from the text and becomes a flag, while the leading "<<" below sets its
  // flag but leaves the text whole, spaces included.
  EXPECT_STREQ(right.label.data, "Next");
  EXPECT_TRUE(right.linkFlags & LinkSmall::LINK_RIGHT);
  EXPECT_FALSE(right.linkFlags & LinkSmall::LINK_LEFT);
  LinkSmall left("  <<Back", 200, false, 4, FONT_14x18);
  EXPECT_STREQ(left.label.data, "  <<Back");
  EXPECT_TRUE(left.linkFlags & LinkSmall::LINK_LEFT);
  EXPECT_FALSE(left.linkFlags & LinkSmall::LINK_RIGHT);
  left.setLabel("More>>");  // not looked at again
  EXPECT_FALSE(left.linkFlags & LinkSmall::LINK_RIGHT);
  // The arrows are drawn at the right edge of the area.
  display->clear();
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, 150, 18);
  right.printComponent(&a, false);
  // Room for two ">" glyphs plus 3 pixels; a single non-white pixel in that strip at the right
  // edge is enough to pass.
  const int b = 2 * Font::getFontWidth(FONT_14x18, ">", -1) + 3;
  EXPECT_GT(testhost::screen::countNot(150 - b, 0, b, 18, 0xFFFFFF), 0);
}

TEST_F(TextComponentsTest, RadioButtons) {
  Row row(3);
  auto* a = new Buttonbox(String("A"), nullptr, FONT_14x18);
  auto* b = new Buttonbox(String("B"), nullptr, FONT_14x18);
  row.addComponent(a);
  row.addComponent(b);
  a->selected = 1;
  CallbackCounter ca, cb;
  ca.attach(a);
  cb.attach(b);
  EXPECT_TRUE(b->buttonClicked(BTN_ENTER, 1));
  EXPECT_FALSE(a->selected);
  EXPECT_TRUE(b->selected);
  // The released button reports as well as the clicked one, so one click makes two callbacks.
  EXPECT_EQ(ca.calls, 1);
  EXPECT_EQ(cb.calls, 1);
  b->buttonClicked(BTN_ENTER, 1);  // selected already: nothing
  EXPECT_TRUE(b->selected);
  EXPECT_EQ(ca.calls + cb.calls, 2);
}

// Buttons straight in a frame (no row) form a group of their own as in a row: the clicked one is
// selected and reports, its sibling is released.
TEST_F(TextComponentsTest, ButtonsInAFrameReportAsInARow) {
  Frame frame(300, 100, 5, false, true);
  auto* a = new Buttonbox(String("A"), nullptr, FONT_14x18);
  auto* b = new Buttonbox(String("B"), nullptr, FONT_14x18);
  auto* t = new Buttonbox(String("T"), nullptr, FONT_14x18);
  t->toggle = 1;
  frame.addComponent(a);
  frame.addComponent(b);
  frame.addComponent(t);
  a->selected = 1;
  CallbackCounter ca, cb, ct;
  ca.attach(a);
  cb.attach(b);
  ct.attach(t);
  EXPECT_TRUE(b->buttonClicked(BTN_ENTER, 1));
  EXPECT_FALSE(a->selected);
  EXPECT_TRUE(b->selected);
  EXPECT_EQ(ca.calls, 1);
  EXPECT_EQ(cb.calls, 1);
  for (int i = 0; i < 2; ++i) t->buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(ct.calls, 2) << "a toggle reports every click";
  // Two flips bring the toggle back to where it began, yet both were reported.
  EXPECT_FALSE(t->selected);
}

TEST_F(TextComponentsTest, TogglesFlipAndLeaveOtherTogglesAlone) {
  Row row(2);
  auto* t = new Buttonbox(String("T"), nullptr, FONT_14x18);
  auto* u = new Buttonbox(String("U"), nullptr, FONT_14x18);
  t->toggle = u->toggle = 1;
  u->selected = 1;
  row.addComponent(t);
  row.addComponent(u);
  CallbackCounter ct, cu;
  ct.attach(t);
  cu.attach(u);
  // An odd number of clicks ends selected; the other toggle neither changes nor reports.
  for (int i = 0; i < 3; ++i) t->buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(t->selected);
  EXPECT_EQ(ct.calls, 3);
  EXPECT_TRUE(u->selected);
  EXPECT_EQ(cu.calls, 0);
}

TEST_F(TextComponentsTest, ToggleDeselectsARadioSibling) {
  Row row(2);
  auto* radio = new Buttonbox(String("R"), nullptr, FONT_14x18);
  auto* t = new Buttonbox(String("T"), nullptr, FONT_14x18);
  t->toggle = 1;
  radio->selected = 1;
  row.addComponent(radio);
  row.addComponent(t);
  t->buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(t->selected);
  // A toggle leaves other toggles alone but still releases a selected radio button in its row.
  EXPECT_FALSE(radio->selected);
}

TEST_F(TextComponentsTest, LinkBarWidth) {
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, 300, 26);
  for (int16_t w : {int16_t(-1), int16_t(100)}) {
    display->clear();
    Link link("Menu", w);
    link.setFocus(true);
    link.printComponent(&a, false);
    // With width -1 the focus bar still covers x = 150; with width 100 it reaches x = 99 but is
    // gone by 150.
    EXPECT_EQ(testhost::screen::pixel(150, 1), w == 100 ? 0xFFFFFFu : 0x000000u);
    EXPECT_EQ(testhost::screen::pixel(99, 1), 0x000000u);
    EXPECT_EQ(testhost::screen::pixel(299, 25), 0xAAAAAAu);  // the separator spans the area
  }
}

TEST_F(TextComponentsTest, LinkOpensItsFormAndCallsBack) {
  // Static because the lambda below captures nothing; cleared by hand since it would keep its
  // count if the test ran again in the same process.
  static int made;
  made = 0;
  auto* frame = new Frame(320, 150, 0, false, true);
  auto* link = new Link("Open", -1, [](void*) -> Form* {
    ++made;
    return new ListForm;
  });
  CallbackCounter counter;
  counter.attach(link);
  frame->addComponent(link);
  auto* holder = new ListForm;
  // The list form comes with content of its own, which is deleted before the frame takes its
  // place.
  delete holder->content;
  holder->setComponent(frame);
  runForm(holder, [&](unsigned tick) {
    if (tick == 2) testhost::pressKeys(BTN_ENTER);
    if (tick == 4) testhost::releaseKeys(BTN_ENTER);
    // The count is 2 once the link's form lies over the holder; removing it lets the run go on to
    // its last tick with the holder.
    if (tick == 6 && fm->formCount() == 2) fm->topForm()->removeForm();
    return tick == 10;
  });
  EXPECT_EQ(made, 1);
  EXPECT_EQ(counter.calls, 1);
}

TEST_F(TextComponentsTest, TextboxCallsBackEvenWhenTheEditIsCancelled) {
  auto* frame = new Frame(320, 150, 0, false, true);
  auto* box = new Textbox(String("Glider"), 16, FONT_14x18);
  CallbackCounter counter;
  counter.attach(box);
  frame->addComponent(box);
  auto* holder = new ListForm;
  delete holder->content;
  holder->setComponent(frame);
  int depth = 0;
  std::string text;
  runForm(holder, [&](unsigned tick) {
    // The highest count is kept, because the entry form is closed again by the end; 2 shows that
    // it did open.
    depth = std::max(depth, fm->formCount());
    text = box->text.data;
    if (tick == 2) testhost::pressKeys(BTN_ENTER);
    if (tick == 4) testhost::releaseKeys(BTN_ENTER);
    if (tick == 8) testhost::pressKeys(BTN_ESC);  // unchanged: closes without asking
    if (tick == 10) testhost::releaseKeys(BTN_ESC);
    return tick == 14;
  });
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(text, "Glider");
}
