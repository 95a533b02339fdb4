// The layout check of the form walk on a small form with one fault of each kind beside
// components that fit; then the lines and pictures that forms draw themselves beside their
// lists, measured while the focus walks down to each list's end and the list scrolls (the
// snap-roll pictures and line, the alarm editor's separator, the swashplate picture with its
// widest ring, a helicopter's swash pictures, the digital trims' list under its pinned captions)
// in English, German and Chinese.
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "audio/alarmedit.h"
#include "audio/formalarms.h"
#include "menus/formbasicproperties.h"
#include "menus/formswashmix.h"
#include "menus/functiondefaults.h"
#include "menus/swashmix.h"
#include "model/model.h"
#include "runtime/font.h"
#include "runtime/locale.h"
#include "tuning/formdigitaltrim.h"
#include "tuning/formwingmix.h"
#include "screen.h"
#include "ui/langfonts.h"

#include "ui/chartbox.h"
#include "ui/forms_fixture.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

#include "formmisfits.h"
#include "layoutcheck.h"
#include "system_screens_fixture.h"

namespace {

// A focusable box that draws the same whether focused or not.
class Unmarked : public FormComponent {
public:
  Unmarked() : FormComponent(true) {
    width = 0xFFFF;
    height = 18;
  }
  void printComponent(DisplayAdapter* a, bool) override {
    a->setColor(GetColor(1));
    a->rectangle(0, 0, 20, 10);
  }
};

class LayoutCheckTest : public Gen1FormsTest {};

}  // namespace

TEST_F(LayoutCheckTest, ReportsEachFaultOnceAndNothingThatFits) {
  Form* form = new Form();
  Frame* content = new Frame(int16_t(form->width), int16_t(form->height), 5, true, true);
  form->setComponent(content);

  auto* unmarked = new Unmarked();
  content->addComponent(unmarked);
  Row* names = new Row(2);
  names->addComponent(new Label("L1", FONT_14x18_BOLD), 25);  // 10 of padding leave too little
  names->addComponent(new Label("Mode", FONT_14x18), 100);
  content->addComponent(names);
  BigRow* values = new BigRow(2);
  auto* narrow = new Intbox(0, 100, 80, 1, 4, nullptr, FONT_14x18);
  narrow->setToAppend("%");
  auto* wide = new Intbox(0, 100, 80, 1, 4, nullptr, FONT_14x18);
  wide->setToAppend("%");
  values->addComponent(narrow, 48);  // the value runs past the room the list icon leaves
  values->addComponent(wide, 120);
  content->addComponent(values);
  String longOption("A very long entry of a list"), shortOption("Off");
  String* options[] = {&longOption, &shortOption};
  Row* lists = new Row(2);
  lists->addComponent(new Selectbox(options, 2, FONT_14x18, false), 100);
  lists->addComponent(new Selectbox(options + 1, 1, FONT_14x18, false), 100);
  content->addComponent(lists);
  // A text field shows the start of a text too long for it: on purpose.
  content->addComponent(new Textbox(String("A name far too long to be shown whole in the field"), 80, FONT_14x18));
  auto* link = new Link("Settings", -1, nullptr, nullptr);
  link->width = 0xFFFF;
  content->addComponent(link);
  content->addComponent(new Bitmapbox("Pictures/none.bmp", false, FONT_14x18));

  String title("Settings"), longKey("Calibrate"), shortKey("Ok");
  form->title = &title;
  form->buttons[0] = {KEY_TEXT, &longKey};  // wider than its key
  form->buttons[4] = {KEY_TEXT, &shortKey};

  layoutcheck::Checker checker;
  const std::string name = "Form", language = "en";
  std::vector<FormComponent*> components;
  auto check = [&] {
    fm->redraw();
    components.clear();
    formwalk::collect(form->content, &components);
    checker(formwalk::DrawnFrame{name, form, components, language});
  };
  runForm(form, [&](unsigned tick) {
    if (tick == 1) {
      content->setFocus(true, 0);
      check();
      // The link marks its focus.
      content->setFocus(false);
      content->setFocus(true, 5);
      check();
    }
    return tick >= 1;
  });

  const std::set<std::string> expected = {
      "Form\t(anonymous namespace)::Unmarked content/0\ten\t\tfocus not marked",
      "Form\tLabel content/1/0\ten\tL1\tcut by the box edge",
      "Form\tIntbox content/2/0\ten\t  80%\tcut by the box edge",
      "Form\tSelectbox content/3/0\ten\tA very long entry of a list\tcut by the box edge",
      "Form\tsoft key F1\ten\tCalibrate\tcut by the box edge",
      "Form\tBitmapbox content/6\ten\tPictures/none.bmp\tpicture missing",
  };
  EXPECT_EQ(checker.breaches(), expected);
}

// A list under a heading row: the value that stands a column right of its heading is named;
// once the frame's scroll hides the heading while the first row shows, the heading is named.
TEST_F(LayoutCheckTest, NamesValuesOffTheirHeadingAndAHeadingOutOfView) {
  Form* form = new Form();
  Frame* content = new Frame(int16_t(form->width), 70, 5, true, true);
  form->setComponent(content);
  Row* heading = new Row(2);
  heading->addComponent(new Label("Name", false, 0, FONT_14x18_BOLD), 100);
  heading->addComponent(new Label("Value", false, 0, FONT_14x18_BOLD), 100);
  heading->disableFocus(true);
  content->addComponent(heading);
  for (int wide = 0; wide < 2; ++wide) {
    Row* row = new Row(2);
    row->addComponent(new Label("Speed", false, 0, FONT_14x18), wide ? 200 : 100);
    row->addComponent(new Label(wide ? "7" : "42", false, 0, FONT_14x18), 100);
    content->addComponent(row);
  }
  String title("Lists");
  form->title = &title;

  layoutcheck::Checker checker;
  std::vector<FormComponent*> components;
  auto check = [&] {
    fm->redraw();
    components.clear();
    formwalk::collect(form->content, &components);
    checker(formwalk::DrawnFrame{"Form", form, components, "en"});
  };
  runForm(form, [&](unsigned tick) {
    if (tick == 1) {
      check();
      content->scrollTarget = 4;  // the heading's top above the view, the first row in it
      check();
    }
    return tick >= 1;
  });

  const std::set<std::string> expected = {
      "Form\tLabel content/2/1\ten\t7 | Value\toff its heading's column",
      "Form\tRow content/0\ten\tName Value\theading out of view",
  };
  EXPECT_EQ(checker.breaches(), expected);
}

// A list at rest at its end whose top edge cuts a row is named; scrolled to its last row by the
// frame, the same list passes that row whole.
TEST_F(LayoutCheckTest, NamesASliverOfARowAtTheTopOfAListAtItsEnd) {
  Form* form = new Form();
  Frame* content = new Frame(int16_t(form->width), 70, 5, true, true);
  form->setComponent(content);
  for (const char* text : {"First", "Second", "Third", "Fourth"}) {
    Row* row = new Row(1);
    row->addComponent(new Label(text, false, 0, FONT_14x18), 200);
    content->addComponent(row);
  }
  String title("Rows");
  form->title = &title;
  const int h = content->getComponent(0)->getHeight(), view = 70 - 2 * 5;
  const int end = content->getComponentsHeight() - view;
  ASSERT_GT(h, 0);
  ASSERT_NE(end % h, 0) << "the fixture's rows must not fill the window evenly";

  // At tick 1 where the least scroll showing the last row would stop; at tick 2 where the frame
  // scrolls to the last row.
  layoutcheck::Checker least, scrolled;
  runForm(form, [&](unsigned tick) {
    if (tick == 1) content->scrollTarget = int16_t(end);
    if (tick == 2) content->scrollTo(3);
    content->disableAnimating();
    fm->redraw();
    std::vector<FormComponent*> components;
    formwalk::collect(form->content, &components);
    (tick == 1 ? least : scrolled)(formwalk::DrawnFrame{"Form", form, components, "en"});
    return tick >= 2;
  });
  const std::string sliced = "Form\tRow content/" + std::to_string(end / h) + "\ten\t\tcut at the list's top";
  EXPECT_EQ(least.breaches(), std::set<std::string>{sliced});
  EXPECT_EQ(scrolled.breaches(), std::set<std::string>{});
}

namespace {

struct DrawingCase {
  const char* name;
  std::function<Form*(Model*)> make;
};

Form* snapRoll(Model* m) {
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->tailType = 0;
  m->finishEditing(true);
  functiondefaults::assignDefault(m);
  return new FormSnapRoll();
}

// The receiver-voltage alarm, active, at 4.40 V.
Form* voltageAlarm(Model* m) {
  const int index = alarmedit::addAlarm(m);
  m->startEditing();
  if (AlarmSound* a = m->getAlarm(index)) {
    a->sensorId = 0;
    a->sensorParam = 1;
    a->value = 440;
    a->decimals = 2;
    a->flagsB |= AlarmSound::ACTIVE;
  }
  m->finishEditing(true);
  return new FormAlarmEdit(index);
}

Form* swashRing(Model* m) {
  m->startEditing();
  m->modelType = MODEL_HELI;
  m->swashType = 0;
  m->swashAileron = -100;
  m->swashElevator = -100;
  m->swashCollective = -100;
  m->swashRingValue = 150;
  m->finishEditing(true);
  if (!swashRingOn(m)) toggleSwashRing(m);
  functiondefaults::assignDefault(m);
  return new FormSwashMix(m);
}

const DrawingCase kDrawingCases[] = {
    {"FormSnapRoll", snapRoll},
    {"FormAlarmEdit", voltageAlarm},
    {"FormSwashMix", swashRing},
    // A helicopter with four swash servos: its pictures between the swash type and the lever
    // lengths.
    {"FormBasicProperties", [](Model* m) -> Form* {
       m->startEditing();
       m->modelType = MODEL_HELI;
       m->heliFlag = 0;
       m->swashType = 1;
       m->finishEditing(true);
       functiondefaults::assignDefault(m);
       return new FormBasicProperties(m);
     }},
    {"FormDigitalTrim", [](Model* m) -> Form* {
       m->startEditing();
       m->modelType = MODEL_AERO;
       m->finishEditing(true);
       functiondefaults::assignDefault(m);
       return new FormDigitalTrim();
     }},
};

class FormDrawingLayoutTest : public ActiveModelTest {
protected:
  void TearDown() override {
    FontFile::reset();
    locale.reset();
    ActiveModelTest::TearDown();
  }
};

TEST_F(FormDrawingLayoutTest, LinesAndPicturesKeepOffTheRowsTextsWhileTheListScrolls) {
  std::set<std::string> found;
  for (const char* code : {"en", "de", "zh"}) {
    ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
    for (const DrawingCase& c : kDrawingCases) {
      Form* f = c.make(m);
      layoutcheck::Checker checker;
      const std::string name = c.name, language = code;
      std::vector<FormComponent*> components;
      // Down to the list's end, each stop looked at every tick while the list scrolls.
      std::vector<KeyTap> taps;
      for (unsigned k = 0; k < 14; ++k) taps.push_back({6 + 8 * k, BTN_UP});
      run(f, taps, [&](unsigned, Form* top) {
        if (top != f) return;
        fm->redraw();
        components.clear();
        formwalk::collect(f->firstRow, &components);
        formwalk::collect(f->content, &components);
        checker(formwalk::DrawnFrame{name, f, components, language});
        // KORVAN_KEEP_SHOTS=<folder> keeps the last frame (the list at its end) for a look.
        if (const char* keep = std::getenv("KORVAN_KEEP_SHOTS"))
          testhost::screen::savePng(std::string(keep) + "/" + name + "_" + language + ".png");
      });
      found.insert(checker.breaches().begin(), checker.breaches().end());
    }
    FontFile::reset();
  }
  for (const std::string& line : found) ADD_FAILURE() << line;
}

// The sixth trim's line scrolls into view above the soft keys once it has the focus, on both
// pages.
TEST_F(FormDrawingLayoutTest, TheSixthTrimShowsAboveTheSoftKeysWithTheFocus) {
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->finishEditing(true);
  functiondefaults::assignDefault(m);
  for (int page = 0; page < 2; ++page) {
    auto* f = new FormDigitalTrim();
    std::vector<KeyTap> taps;
    if (page == 1) taps.push_back({4, BTN_F2});
    for (unsigned k = 0; k < 5; ++k) taps.push_back({10 + 8 * k, BTN_UP});
    int bottom = 0, focused = -1, room = 0;
    run(f, taps, [&](unsigned, Form* top) {
      if (top != f) return;
      focused = f->content->focusedIndex;
      room = int(f->height) - f->content->padding;
      // The line's bottom on the screen, where the frame has scrolled it.
      bottom = f->contentTop + f->content->padding + f->content->getComponentsTop(focused) +
               int(f->content->getComponent(focused)->getHeight()) - f->content->scrollPos;
    });
    EXPECT_EQ(focused, 5) << "page " << page;
    EXPECT_LE(bottom, room) << "page " << page;
  }
}

// A helicopter's lever lengths, smallest to largest, show whole beside their list icons with
// three and with four servos.
TEST_F(FormDrawingLayoutTest, HelicopterLeverLengthsShowWholeBesideTheirListIcons) {
  for (const char* code : {"en", "de", "zh"}) {
    ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
    for (int32_t swash : {0, 1}) {
      m->startEditing();
      m->modelType = MODEL_HELI;
      m->heliFlag = 0;
      m->swashType = swash;
      m->finishEditing(true);
      std::vector<std::string> found;
      int measured = 0;
      runForm(new FormBasicProperties(m), [&](unsigned tick) {
        if (tick < 2) return false;
        auto* f = static_cast<FormBasicProperties*>(fm->topForm());
        for (const layoutcheck::Box& b : layoutcheck::boxes(f))
          for (Intbox* lever : f->leverBoxes)
            if (b.component == lever) {
              ++measured;
              formmisfits::numberExtremes(lever, b.width, std::string(code) + " " + b.path, &found);
            }
        return true;
      });
      EXPECT_EQ(measured, swash == 1 ? 4 : 3) << code;
      for (const std::string& line : found) ADD_FAILURE() << line;
    }
    FontFile::reset();
  }
}

}  // namespace
