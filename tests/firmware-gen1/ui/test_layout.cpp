// Layout regressions of whole frames: the status bar, a titled form with a first row, a
// scrolled content frame with its scroll bar, soft keys of every kind and the banner.
#include <algorithm>
#include <vector>

#include "../../firmware/ui/layout_reference.h"
#include "forms_fixture.h"
#include "inkareas.h"
#include "runtime/font.h"
#include "runtime/fwstring.h"
#include "ui/formheader.h"
#include "ui/datetimebox.h"
#include "ui/formtextbox.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

class LayoutTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    uiHooks().statusValues = [](StatusValues* v) {
      v->online = true;
      v->signal = true;
      v->txPercent1 = 88;
      v->packetAge1 = 20;
      v->flightMode = "Normal";
      v->batteryVoltage = 395;
      v->warningVoltage = 350;
      v->batteryCharge = 64;
      v->volumes[0] = 10;
      v->itemKind = 2;
      v->itemIndex = 2;
    };
    header = new FormHeader;
    fm->setHeader(header);
  }
  void TearDown() override {
    fm->setHeader(nullptr);
    delete header;
    Gen1FormsTest::TearDown();
  }
  FormHeader* header = nullptr;
};

class SampleForm : public ListForm {
public:
  SampleForm() : ListForm(8) {
    setTitle(&titleText);
    auto* row = new Row(3);
    row->addComponent(new Leaf(20, false));
    row->addComponent(new Leaf(20));
    row->addComponent(new Leaf(20));
    setFirstRow(row);
    content->height = height;
    for (int i = 0; i < 8; ++i) {
      auto* r = new Row(2);
      r->addComponent(new Leaf(22, false));
      r->addComponent(new Leaf(22), 100);
      content->addComponent(r);
    }
    buttons[0] = {KEY_PICTURE, &Images::EditIcon};
    buttons[1] = {KEY_TEXT, &back};
    buttons[2] = {KEY_TEXT_MARKED, &marked};
    buttons[3] = {KEY_TEXT_INACTIVE, &inactive};
    buttons[4] = {KEY_PICTURE_MARKED, &Images::ListIcon};
  }
  String titleText{"Settings"};
  String back{"Back"}, marked{"Mark"}, inactive{"Off"};
};

}  // namespace

TEST_F(LayoutTest, TitledFormWithScrolledRows) {
  auto* form = new SampleForm;
  ::testing::AssertionResult first = ::testing::AssertionFailure(), scrolled = first;
  runForm(form, [&](unsigned tick) {
    if (tick == 3) first = matchesLayout("gen1_form_top");
    if (tick == 4) form->content->setFocus(true, 6);  // scrolls towards row 6
    if (tick == 30) scrolled = matchesLayout("gen1_form_scrolled");
    return tick == 31;
  });
  EXPECT_TRUE(first);
  EXPECT_TRUE(scrolled);
}

TEST_F(LayoutTest, BannerOverAFormWithoutKeys) {
  auto* form = new ListForm;
  form->setDisableButtons(true);
  form->content->height = form->height;
  for (int i = 0; i < 3; ++i) form->content->addComponent(new Leaf(30));
  ::testing::AssertionResult shot = ::testing::AssertionFailure();
  runForm(form, [&](unsigned tick) {
    if (tick == 1) Form::setStatusMessage("Model saved\nto the card", 5);
    if (tick == 4) shot = matchesLayout("gen1_banner");
    return tick == 5;
  });
  EXPECT_TRUE(shot);
}

// A status text wider than the screen is broken at its last blank that fits, a word wider
// than the screen after its last character that fits, and newlines are kept; nothing is lost.
TEST(StatusLines, LinesKeepToTheBannerAndLoseNoText) {
  const int room = 320 - 2 * Form::kStatusMargin;
  const struct {
    const char* text;
    int lines;
    const char* joiner;  // what stood between two lines in the text
  } cases[] = {
      {"Warning: Controls layout has changed.", 2, " "},
      {"Model saved\nto the card", 2, "\n"},
      {"Ok", 1, ""},
      {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 2, ""},
      {"\xE6\x8E\xA7\xE5\x88\xB6\xE5\x99\xA8\xE5\xB8\x83\xE5\xB1\x80\xE5\xB7\xB2\xE6\x9B\xB4\xE6\x94\xB9"
       "\xE6\x8E\xA7\xE5\x88\xB6\xE5\x99\xA8\xE5\xB8\x83\xE5\xB1\x80\xE5\xB7\xB2\xE6\x9B\xB4\xE6\x94\xB9",
       -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    String lines[Form::kStatusLines];
    const int n = Form::statusLines(c.text, room, FONT_14x18_BOLD, lines, Form::kStatusLines);
    if (c.lines > 0) EXPECT_EQ(n, c.lines);
    std::string joined;
    for (int i = 0; i < n; ++i) {
      EXPECT_LE(Font::getFontWidth(FONT_14x18_BOLD, lines[i].data, -1), room) << lines[i].data;
      EXPECT_GT(lines[i].length, 0) << i;
      joined += (i ? c.joiner : "") + std::string(lines[i].data);
    }
    EXPECT_EQ(joined, c.text);
  }
}

// Banners over a form keep their text off both screen edges: the controls' warning, too wide
// for the banner's font, in the small bold font on one line; a text too wide for that as well
// on two lines.
TEST_F(LayoutTest, ALongBannerKeepsItsTextOffTheScreenEdges) {
  const struct {
    const char* text;
    int lines;
    int lineHeight;  // of its font: the ink of a line lies within it
  } cases[] = {
      {"Warning: Controls layout has changed.", 1, 12},
      {"Warning: the model's controls layout has changed since it was saved.", 2, 18},
  };
  auto* form = new ListForm;
  for (int i = 0; i < 3; ++i) form->content->addComponent(new Leaf(30));
  runForm(form, [&](unsigned) -> bool {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      Form::setStatusMessage(c.text, 5);
      const inkareas::Picture p = inkareas::drawn(fm);
      const uint32_t banner = GetColor(8) & 0xFFFFFF;
      int top = -1, bottom = -1;
      for (int y = 0; y < Display::kHeight; ++y)
        if (p[size_t(y) * Display::kWidth + 2] == banner) {
          if (top < 0) top = y;
          bottom = y;
        }
      EXPECT_GE(top, 0) << "no banner";
      std::vector<int> inkRows;
      for (int y = top; y >= 0 && y <= bottom; ++y) {
        int ink = 0;
        for (int x = 0; x < Display::kWidth; ++x) {
          if (p[size_t(y) * Display::kWidth + x] == banner) continue;
          EXPECT_TRUE(x >= Form::kStatusMargin && x < Display::kWidth - Form::kStatusMargin)
              << "text at the screen's edge, x " << x << ", y " << y;
          ++ink;
        }
        if (ink) inkRows.push_back(y);
      }
      EXPECT_FALSE(inkRows.empty()) << "no text";
      int bands = inkRows.empty() ? 0 : 1, tallest = 0, from = inkRows.empty() ? 0 : inkRows[0];
      for (size_t i = 1; i <= inkRows.size(); ++i) {
        if (i < inkRows.size() && inkRows[i] == inkRows[i - 1] + 1) continue;
        tallest = std::max(tallest, inkRows[i - 1] - from + 1);
        if (i < inkRows.size()) {
          ++bands;
          from = inkRows[i];
        }
      }
      EXPECT_EQ(bands, c.lines);
      EXPECT_LE(tallest, c.lineHeight);
    }
    return true;
  });
}

namespace {

// A set-up form of the usual kind: a label and a value box per row.
class ValuesForm : public Form {
public:
  ValuesForm() {
    setTitle(&titleText);
    auto* frame = new Frame(320, int16_t(height), 5, false, true);
    auto add = [&](const char* text, FormComponent* box) {
      auto* row = new Row(2);
      row->addComponent(new Label(text, FONT_14x18), 150);
      row->addComponent(box);
      frame->addComponent(row);
    };
    auto* travel = new Intbox(-150, 150, 100, 1, 4, &percent, FONT_14x18);
    add("Travel", travel);
    auto* bar = new Intbox(-100, 100, -40, 1, 4, nullptr, FONT_14x18);
    bar->boxFlags |= Intbox::SHOW_BAR | Intbox::CENTRED_BAR | Intbox::NO_LIST_ICON;
    add("Balance", bar);
    add("Date", new Datebox(2024, 2, 29, FONT_14x18));
    add("Timer", new Timebox(true, -754000, FONT_14x18));
    add("Mode", new Selectbox(options, 2, FONT_14x18, true));
    frame->addComponent(new Link("Servo setup", -1));
    setComponent(frame);
    buttons[4] = {KEY_TEXT, &back};
  }
  String titleText{"Values"}, percent{"%"}, back{"Back"};
  String modeA{"Normal"}, modeB{"Expert"};
  String* options[2] = {&modeA, &modeB};
};

}  // namespace

TEST_F(LayoutTest, ValueBoxesEditing) {
  auto* form = new ValuesForm;
  ::testing::AssertionResult shot = ::testing::AssertionFailure();
  runForm(form, [&](unsigned tick) {
    // Row 3 (the date): ENTER enters it, a second ENTER edits the month.
    if (tick == 2 || tick == 6 || tick == 14 || tick == 18) testhost::pressKeys(tick == 2 || tick == 6 ? BTN_UP : BTN_ENTER);
    if (tick == 4 || tick == 8 || tick == 16 || tick == 20) testhost::releaseAllKeys();
    if (tick == 30) shot = matchesLayout("gen1_value_boxes");
    return tick == 31;
  });
  EXPECT_TRUE(shot);
}

TEST_F(LayoutTest, TextEntryForm) {
  String target("Glider");
  auto* form = new FormTextbox(&target, 12, false);
  ::testing::AssertionResult shot = ::testing::AssertionFailure();
  runForm(form, [&](unsigned tick) {
    if (tick == 2) testhost::pressKeys(BTN_UP);
    if (tick == 4) testhost::releaseAllKeys();
    if (tick == 10) shot = matchesLayout("gen1_text_entry");
    return tick == 11;
  });
  EXPECT_TRUE(shot);
}
