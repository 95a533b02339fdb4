// Labels and links: sideways scrolling, formatted expressions drawn inside their box, link
// markers, menu entries that run a form before their callback, and their geometry.
#include <string>

#include "test_widgets_common.h"
#include "hal/hal.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/textbox.h"
#include "ui/images.h"

namespace {

class LabelTest : public WidgetTest {};

// A frame that owns the components of a test, so that they hold the focus only when given it.
struct Holder {
  Frame frame{-1, 0, false, true};
  template <class T>
  T* hold(T* c) {
    frame.addComponent(c);
    return c;
  }
};

// Copies the pixels of a box (row by row).
std::vector<uint32_t> snapshot(const Place& p) {
  std::vector<uint32_t> v;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) v.push_back(p.at(x, y));
  return v;
}

// True when columns [shift, w) of `before` equal columns [0, w - shift) of `after`.
bool shiftedLeft(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int w,
                 int h, int shift) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x + shift < w; ++x)
      if (after[y * w + x] != before[y * w + x + shift]) return false;
  return true;
}

// Names of the formatted-label tests: v(n) gives n, big() gives 1234, zero() gives 0.
int32_t names(const char* name, int argc, const int32_t* args, bool* found, void* context) {
  ++*static_cast<int*>(context);
  const std::string n(name);
  if (n == "v" && argc == 1) {
    *found = true;
    return args[0];
  }
  if (n == "big" && argc == 0) {
    *found = true;
    return 1234;
  }
  return 0;
}

std::string format(const char* tmpl, int* calls = nullptr) {
  int own = 0;
  LabelFormatted l(String(tmpl), false, 0, Font::getFont(1));
  l.resolver = names;
  l.resolverContext = calls ? calls : &own;
  String out;
  l.formatText(&out);
  return out.data;
}

}  // namespace

TEST_F(LabelTest, LabelMeasuresAndAligns) {
  const Font_Enum font = Font::getFont(1);
  Label left("Trim", false, 6, font);
  EXPECT_EQ(left.alignment, Label::ALIGN_LEFT);
  EXPECT_FALSE(left.isFocusable());
  EXPECT_EQ(left.componentWidth(), widget::textWidth("Trim", font) + 12);
  EXPECT_EQ(left.componentHeight(), Font::getFontHeight(font));
  Label empty("", true, 6, font);
  EXPECT_EQ(empty.alignment, Label::ALIGN_RIGHT);
  EXPECT_EQ(empty.componentWidth(), 12);

  const int tw = widget::textWidth("Trim", font);
  Place p(10, 10, 200, 40);
  left.printComponent(&p.box, false);
  EXPECT_EQ(p.countNotIn(0, 0, 5, 40, kGround), 0);
  EXPECT_EQ(p.countNotIn(6 + tw + 2, 0, 200 - 8 - tw, 40, kGround), 0);
  EXPECT_GT(p.countNot(kGround), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(10, 10, 200, 40, kGround), 0);

  testhost::screen::clear(kGround);
  Label right("Trim", true, 6, font);
  right.printComponent(&p.box, false);
  EXPECT_EQ(p.countNotIn(200 - 6 + 1, 0, 5, 40, kGround), 0);
  EXPECT_EQ(p.countNotIn(0, 0, 200 - 6 - tw - 2, 40, kGround), 0);

  // centred: the same picture as the left-aligned one moved by (200 - tw) / 2 - 6
  testhost::screen::clear(kGround);
  left.printComponent(&p.box, false);
  const auto atLeft = snapshot(p);
  testhost::screen::clear(kGround);
  left.alignment = Label::ALIGN_CENTRED;
  left.printComponent(&p.box, false);
  const auto centred = snapshot(p);
  const int shift = (200 - tw) / 2 - 6;
  EXPECT_TRUE(shiftedLeft(centred, atLeft, 200, 40, shift));

  // the text is centred vertically in the box
  const int fh = Font::getFontHeight(font);
  EXPECT_EQ(p.countNotIn(0, 0, 200, (40 - fh) / 2, kGround), 0);
}

TEST_F(LabelTest, LongLabelScrollsWhileItsRowHoldsTheFocus) {
  const Font_Enum font = Font::getFont(1);
  Holder holder;
  Row& row = *holder.hold(new Row);
  auto* label = new Label("A label far too long for its narrow box", false, 4, font);
  row.addComponent(label);
  Place p(0, 0, 80, 30);
  const int overflow = label->componentWidth() - 4 - 80;
  ASSERT_GT(overflow, 10);

  // not focused: no scrolling, the counter stays 0
  label->printComponent(&p.box, false);
  const auto still = snapshot(p);
  EXPECT_EQ(label->scrollCounter, 0);

  ASSERT_TRUE(row.setFocus());
  std::vector<uint32_t> frames;
  for (int draw = 1; draw <= 25; ++draw) {
    testhost::screen::clear(kGround);
    label->printComponent(&p.box, false);
    EXPECT_EQ(label->scrollCounter, draw);
    EXPECT_EQ(snapshot(p), still) << draw;  // the pause
  }
  for (int draw = 26; draw <= 30; ++draw) {
    testhost::screen::clear(kGround);
    label->printComponent(&p.box, false);
    EXPECT_TRUE(shiftedLeft(still, snapshot(p), 80, 30, draw - 25)) << draw;
  }
  // on to the end of the text, then a rest until the counter passes overflow + 49
  while (label->scrollCounter < overflow + 50) {
    testhost::screen::clear(kGround);
    label->printComponent(&p.box, false);
  }
  EXPECT_TRUE(shiftedLeft(still, snapshot(p), 80, 30, overflow));
  label->printComponent(&p.box, false);
  EXPECT_EQ(label->scrollCounter, 0);

  // losing the focus resets the counter
  label->printComponent(&p.box, false);
  label->printComponent(&p.box, false);
  row.clearFocus();
  label->printComponent(&p.box, false);
  EXPECT_EQ(label->scrollCounter, 0);
}

// A text box cut by its cell shows the text's start, and while its row holds the focus the
// text scrolls like a label's beside an edit icon that stays put.
TEST_F(LabelTest, CutTextBoxScrollsWhileItsRowHoldsTheFocus) {
  const Font_Enum font = Font::getFont(0);
  Holder holder;
  Row& row = *holder.hold(new Row);
  auto* box = new Textbox(String("A function label cut"), 20, font, false);
  row.addComponent(box);
  const int w = 90, h = 30;
  Place p(0, 0, w, h);
  const int textRoom = w - box->margin - Images::EditIcon.width;
  const int lead = box->margin / 2;  // the cut text's start
  const int overflow = lead + widget::textWidth(box->text, font) - textRoom;
  ASSERT_GT(overflow, 10);
  Place text(0, 0, textRoom, h), icon(textRoom, 0, w - textRoom, h);

  testhost::screen::clear(kGround);
  box->printComponent(&p.box, false);
  const auto still = snapshot(text), iconStill = snapshot(icon);
  EXPECT_EQ(box->scrollCounter, 0);
  EXPECT_EQ(text.countNotIn(0, 0, lead, h, kGround), 0) << "a gap before the text";
  EXPECT_GT(text.countNotIn(lead, 0, 4, h, kGround), 0) << "the text's start right after it";

  ASSERT_TRUE(row.setFocus());
  for (int draw = 1; draw <= 25; ++draw) {
    testhost::screen::clear(kGround);
    box->printComponent(&p.box, false);
    EXPECT_EQ(snapshot(text), still) << draw;  // the pause
  }
  for (int draw = 26; draw <= 28; ++draw) {
    testhost::screen::clear(kGround);
    box->printComponent(&p.box, false);
    EXPECT_TRUE(shiftedLeft(still, snapshot(text), textRoom, h, draw - 25)) << draw;
    EXPECT_EQ(snapshot(icon), iconStill) << draw;
  }
  for (int draw = 29; draw < overflow + 50 && box->scrollCounter < overflow + 50; ++draw) {
    testhost::screen::clear(kGround);
    box->printComponent(&p.box, false);
  }
  EXPECT_TRUE(shiftedLeft(still, snapshot(text), textRoom, h, overflow)) << "moved to its end, no further";

  row.clearFocus();
  testhost::screen::clear(kGround);
  box->printComponent(&p.box, false);
  EXPECT_EQ(box->scrollCounter, 0);
  EXPECT_EQ(snapshot(text), still);
}

TEST_F(LabelTest, FittingLabelKeepsItsPlaceWhileItsCounterRuns) {
  Holder holder;
  Row& row = *holder.hold(new Row);
  auto* label = new Label("Short", false, 4, Font::getFont(1));
  row.addComponent(label);
  ASSERT_TRUE(row.setFocus());
  Place p(0, 0, 200, 30);
  label->printComponent(&p.box, true);
  const auto first = snapshot(p);
  for (int draw = 2; draw <= 50; ++draw) {
    testhost::screen::clear(kGround);
    label->printComponent(&p.box, true);
    ASSERT_EQ(snapshot(p), first) << draw;
  }
  EXPECT_EQ(label->scrollCounter, 50);
  label->printComponent(&p.box, true);
  EXPECT_EQ(label->scrollCounter, 0);
}

TEST_F(LabelTest, LabelEnterReturnsTheFocus) {
  Label l("x", false, 0, Font::getFont(1));
  EXPECT_TRUE(l.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_FALSE(l.buttonClicked(BUTTON_UP, 1));
  LabelFormatted f(String("x"), false, 0, Font::getFont(1));
  EXPECT_TRUE(f.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_FALSE(f.buttonClicked(BUTTON_ESC, 1));
}

TEST_F(LabelTest, FormattedTemplates) {
  const struct {
    const char* tmpl;
    const char* shown;
  } cases[] = {
      {"{big()}", "1234"},
      {"{big()}2 V", "12.34 V"},
      {"{big()}4x", "04D2"},
      {"{big()}x", "4D2"},
      {"{big()}2x!", "D2!"},        // masked to two hexadecimal digits
      {"{v(0x12345678)}9x", "012345678"},
      {"{big()}12", "12.34"},       // a later digit replaces an earlier one
      {"A{v(3)}B{v(4) * 2}C", "A3B8C"},
      {"{v(1)}{v(2)}", "12"},       // a brace right after a value
      {"{v(5)}0", "5"},
      {"{v(-5)}1", "-0.5"},
      {"no braces", "no braces"},
      {"open {v(1) and the rest", "open "},  // an unterminated brace hides the rest
      {"", ""},
      {"{}", "0"},                  // an empty expression is no value
  };
  for (const auto& c : cases) EXPECT_EQ(format(c.tmpl), c.shown) << c.tmpl;

  int calls = 0;
  format("{v(1)} {v(2)}", &calls);
  EXPECT_EQ(calls, 2);  // evaluated at every format
  LabelFormatted noResolver(String("[{v(1)}|{2+3}]"), false, 0, Font::getFont(1));
  String out;
  noResolver.formatText(&out);
  EXPECT_STREQ(out.data, "[0|5]");
}

TEST_F(LabelTest, FormattedLabelDrawsInsideItsBox) {
  const Font_Enum font = Font::getFont(1);
  int calls = 0;
  LabelFormatted l(String("{big()}1 mAh"), true, 7, font);
  EXPECT_EQ(l.alignBits, LabelFormatted::ALIGN_BIT_RIGHT);
  EXPECT_FALSE(l.isFocusable());
  l.resolver = names;
  l.resolverContext = &calls;
  const int tw = widget::textWidth("123.4 mAh", font);
  Place p(30, 100, 250, 30);
  l.printComponent(&p.box, false);
  EXPECT_EQ(calls, 1);
  // right-aligned at the margin, in the text role, nothing outside the box
  EXPECT_GT(p.countNotIn(250 - 7 - tw, 0, tw, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(0, 0, 250 - 7 - tw - 1, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(250 - 6, 0, 6, 30, kGround), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(30, 100, 250, 30, kGround), 0);
  int textColour = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 250; ++x) textColour += p.at(x, y) == rgb(COLOR_TEXT);
  EXPECT_GT(textColour, 0);

  // centred and left
  testhost::screen::clear(kGround);
  l.alignBits = LabelFormatted::ALIGN_BIT_CENTRED;
  l.printComponent(&p.box, false);
  const int cx = (250 - tw) / 2;
  EXPECT_EQ(p.countNotIn(0, 0, cx - 1, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(cx + tw + 1, 0, 250 - cx - tw - 1, 30, kGround), 0);
  testhost::screen::clear(kGround);
  l.alignBits = 0;
  l.printComponent(&p.box, true);
  EXPECT_EQ(p.countNotIn(0, 0, 6, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(7 + tw + 1, 0, 250 - 8 - tw, 30, kGround), 0);
  int focusColour = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 250; ++x) focusColour += p.at(x, y) == rgb(COLOR_FOCUS_TEXT);
  EXPECT_GT(focusColour, 0);
}

TEST_F(LabelTest, LinkSmallMarkers) {
  const Font_Enum font = Font::getFont(1);
  Holder holder;
  LinkSmall& more = *holder.hold(new LinkSmall("More>>", false, 5, font));
  EXPECT_STREQ(more.text.data, "More");
  EXPECT_EQ(more.markers, LinkSmall::MARKER_FORWARD);
  EXPECT_TRUE(more.isFocusable());
  LinkSmall back(String("  << Back"), true, 5, font);
  EXPECT_STREQ(back.text.data, "  << Back");
  EXPECT_EQ(back.markers, LinkSmall::MARKER_BACK);
  LinkSmall both("<<>>", false, 5, font);
  EXPECT_STREQ(both.text.data, "<<");
  EXPECT_EQ(both.markers, LinkSmall::MARKER_FORWARD | LinkSmall::MARKER_BACK);
  LinkSmall only(">>", false, 5, font);
  EXPECT_STREQ(only.text.data, "");
  LinkSmall empty("", false, 5, font);
  EXPECT_EQ(empty.markers, 0);
  LinkSmall one("<", false, 5, font);
  EXPECT_EQ(one.markers, 0);

  // the marker at the right edge, the text at the margin, the gap between them empty
  const int tw = widget::textWidth("More", font), mw = widget::textWidth(">>", font);
  Place p(0, 0, 220, 30);
  more.printComponent(&p.box, false);
  EXPECT_GT(p.countNotIn(220 - 5 - mw, 0, mw, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(5 + tw + 2, 0, 220 - 5 - mw - 7 - tw, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(220 - 4, 0, 4, 30, kGround), 0);
}

TEST_F(LabelTest, LinkSmallFocusedLeafHasABackground) {
  const Font_Enum font = Font::getFont(1);
  Holder holder;
  LinkSmall& link = *holder.hold(new LinkSmall("Go", true, 5, font));
  ASSERT_TRUE(link.setFocus());
  const int fh = Font::getFontHeight(font);
  Place p(0, 0, 150, fh + 20);
  link.printComponent(&p.box, false);
  EXPECT_EQ(p.at(75, 2), rgb(COLOR_ACCENT));
  EXPECT_EQ(p.at(75, fh + 18), rgb(COLOR_ACCENT));
  EXPECT_EQ(p.at(0, 0), kGround);  // rounded corner
  // right-aligned text in the focus colour
  const int tw = widget::textWidth("Go", font);
  int text = 0;
  for (int y = 0; y < fh + 20; ++y)
    for (int x = 150 - 5 - tw; x < 150 - 5; ++x) text += p.at(x, y) == rgb(COLOR_FOCUS_TEXT);
  EXPECT_GT(text, 0);

  link.clearFocus();
  testhost::screen::clear(kGround);
  link.printComponent(&p.box, false);
  EXPECT_EQ(p.at(75, 2), kGround);
}

TEST_F(LabelTest, LinkSmallEnterFiresTheCallback) {
  LinkSmall link("Go", false, 5, Font::getFont(1));
  EXPECT_FALSE(link.buttonClicked(BUTTON_ENTER, 1));  // no callback: not consumed
  int fired = 0;
  link.setChangeCallback(
      [](void* c, FormComponent* s) {
        EXPECT_NE(s, nullptr);
        ++*static_cast<int*>(c);
      },
      &fired);
  EXPECT_TRUE(link.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_FALSE(link.buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(fired, 1);
}

namespace {

std::vector<std::string> g_events;

class ClosingForm : public Form {
public:
  ~ClosingForm() override { g_events.push_back("form closed"); }
};

Form* makeForm(void* context) {
  EXPECT_EQ(context, nullptr);
  g_events.push_back("form made");
  return new ClosingForm;
}

}  // namespace

TEST_F(LabelTest, LinkRunsItsFormBeforeTheCallback) {
  g_events.clear();
  Link link("Setup", makeForm, nullptr);
  EXPECT_EQ(link.margin, 10);
  EXPECT_TRUE(link.isFocusable());
  link.setChangeCallback([](void*, FormComponent*) { g_events.push_back("callback"); }, nullptr);
  const unsigned base = testhost::sleepCount();
  testhost::setSleepHook([base](unsigned n) {
    g_events.push_back("tick");
    if (n - base == 3) Form::removeForm();
  });
  EXPECT_TRUE(link.buttonClicked(BUTTON_ENTER, 1));
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(g_events, (std::vector<std::string>{"form made", "tick", "tick", "tick",
                                                "form closed", "callback"}));
  EXPECT_EQ(fm->formCount(), 0);
  EXPECT_FALSE(link.buttonClicked(BUTTON_ESC, 1));

  g_events.clear();
  Link bare("Nothing", nullptr, nullptr);
  bare.setChangeCallback([](void*, FormComponent*) { g_events.push_back("callback"); }, nullptr);
  EXPECT_TRUE(bare.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_TRUE(g_events.empty());
}

TEST_F(LabelTest, LinkHeightAndBackground) {
  const int title = Font::getFontHeight(Font::getFont(2));
  const int sub = Font::getFontHeight(Font::getFont(0));
  Holder holder;
  Link& plain = *holder.hold(new Link(String("Model"), String(""), nullptr, VectorIcon(id_model)));
  EXPECT_EQ(plain.componentHeight(), title + 8);
  Link withSub(String("Model"), String("Settings of the model"), nullptr, VectorIcon(id_model));
  EXPECT_EQ(withSub.componentHeight(), title + 8 + sub);

  const int h = plain.componentHeight();
  Place p(0, 0, 300, h);
  plain.printComponent(&p.box, false);
  // not focused and not the focused leaf: the panel colour from y = 2 to h - 3
  EXPECT_EQ(p.at(295, h / 2), rgb(COLOR_PANEL));
  EXPECT_EQ(p.countNotIn(0, 0, 300, 2, kGround), 0);
  EXPECT_EQ(p.countNotIn(0, h - 2, 300, 2, kGround), 0);
  // the icon sits in a square of side h - 4 - 2m at (m, m + 2); the title from x = h - 4
  const int m = (h + 1) / 10;
  EXPECT_EQ(p.countNotIn(h - 4 - 1, 2, 1, h - 4, rgb(COLOR_PANEL)), 0);
  EXPECT_GT(p.countNotIn(m, m + 2, h - 4 - 2 * m, h - 4 - 2 * m, rgb(COLOR_PANEL)), 0);
  EXPECT_GT(p.countNotIn(h - 4, 4, 100, title, rgb(COLOR_PANEL)), 0);
  // an empty subtitle draws nothing below the title
  EXPECT_EQ(p.countNotIn(h - 4, 4 + title, 280 - h, h - 2 - 4 - title, rgb(COLOR_PANEL)), 0);

  // the focused leaf drawn without the focused argument: the accent colour
  ASSERT_TRUE(plain.setFocus());
  testhost::screen::clear(kGround);
  plain.printComponent(&p.box, false);
  EXPECT_EQ(p.at(295, h / 2), rgb(COLOR_ACCENT));
  testhost::screen::clear(kGround);
  plain.printComponent(&p.box, true);
  EXPECT_EQ(p.at(295, h / 2), rgb(COLOR_PANEL));
}

TEST_F(LabelTest, LinkWithPictureAndSubtitle) {
  static const Image square = {nullptr, 12, 12, 8};  // a solid 12 x 12 picture
  Holder holder;
  Link& link = *holder.hold(new Link("Pictures", nullptr, &square));
  link.subtitle.assign("grey line");
  const int h = link.componentHeight();
  const int title = Font::getFontHeight(Font::getFont(2));
  Place p(0, 0, 300, h);
  link.printComponent(&p.box, false);
  // the picture in the text colour at (margin / 2, (h - 12) / 2)
  EXPECT_EQ(p.at(5 + 6, (h - 12) / 2 + 6), rgb(COLOR_ROW_TEXT));
  EXPECT_EQ(p.at(4, (h - 12) / 2 + 6), rgb(COLOR_PANEL));
  // the subtitle below the title, translucent: no pixel in the full text colour there
  int sub = 0, full = 0;
  for (int y = 4 + title; y < h - 2; ++y)
    for (int x = 22; x < 300; ++x) {
      sub += p.at(x, y) != rgb(COLOR_PANEL);
      full += p.at(x, y) == rgb(COLOR_ROW_TEXT);
    }
  EXPECT_GT(sub, 0);
  EXPECT_EQ(full, 0);
}

// A text too wide for its room takes the widest size of its face that holds it, the narrowest
// when none does; a font of another face, and the drawing flags, stay as they are.
TEST_F(LabelTest, FittingFontTakesTheWidestSizeThatHoldsTheText) {
  const char* text = "Bremsklappen";
  auto width = [&](int font) { return widget::textWidth(text, Font_Enum(font)); };
  ASSERT_GT(width(0), width(6));
  ASSERT_GT(width(6), width(8));
  ASSERT_GT(width(8), width(3));
  struct Case {
    int room;
    Font_Enum font, expected;
  };
  const Case cases[] = {
      {width(0), Font_Enum(0), Font_Enum(0)},
      {width(0) - 1, Font_Enum(0), Font_Enum(6)},
      {width(6) - 1, Font_Enum(0), Font_Enum(8)},
      {width(8), Font_Enum(0) | FONT_REVERSED, Font_Enum(8) | FONT_REVERSED},
      {width(8) - 1, Font_Enum(0), Font_Enum(3)},
      {4, Font_Enum(0), Font_Enum(3)},
      {4, Font_Enum(1), Font_Enum(1)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(widget::fittingFont(text, c.font, c.room), c.expected) << c.room << " " << c.font;
}

// A narrowing label draws a text too wide for its box as the label of the fitting size does;
// one that fits stays in its own size.
TEST_F(LabelTest, NarrowingLabelDrawsItsTextWholeInTheFittingSize) {
  const char* text = "Bremsklappen";
  const int box = 10 + widget::textWidth(text, Font_Enum(8)) + 2;
  Place p(10, 10, box, 30);
  auto drawn = [&](Label& l) {
    testhost::screen::clear(kGround);
    l.printComponent(&p.box, false);
    return snapshot(p);
  };
  Label narrowing(text, false, 10, Font_Enum(0));
  narrowing.narrowsToFit = true;
  Label small(text, false, 10, widget::fittingFont(text, Font_Enum(0), box - 10));
  Label plain(text, false, 10, Font_Enum(0));
  EXPECT_EQ(drawn(narrowing), drawn(small));
  EXPECT_NE(drawn(narrowing), drawn(plain));

  Label fits("Gear", false, 10, Font_Enum(0));
  Label fitsNarrowing("Gear", false, 10, Font_Enum(0));
  fitsNarrowing.narrowsToFit = true;
  EXPECT_EQ(drawn(fitsNarrowing), drawn(fits));
}
