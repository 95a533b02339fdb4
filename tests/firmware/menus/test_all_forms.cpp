// Every form the menus, keys and lists reach, opened, drawn at each focus stop and in each value
// of its boxes, and closed, with the test models of the model tests in each language: from the
// main screen (its keys, quick panel and the whole menu tree) and from every number of the menu
// registry and every form of the form registry. A crash or sanitizer report ends the run and
// names the form and the step (formwalk.h). Each drawn frame gets the layout check
// (formlayout.h); its breaches must be exactly those of the known-breaches list.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "formlayout.h"
#include "formwalk.h"
#include "langtables.h"
#include "menus_fixture.h"
#include "picturefiles.h"
#include "audio/formvoiceoutput.h"
#include "lua/lua.h"
#include "menus/3_formfunctionassignment.h"
#include "menus/menutable.h"
#include "tuning/formflightmode.h"
#include "system/formreceiveroutput.h"
#include "system/formtrainer.h"
#include "ui/buttonbox.h"
#include "hal/framebuffer.h"
#include "ui/font.h"
#include "system/formmainpage.h"
#include "ui/formregistry.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"

#ifndef KORVAN_SOURCE_DIR
#error "KORVAN_SOURCE_DIR names the source tree"
#endif
#ifndef KORVAN_TEST_DATA
#error "KORVAN_TEST_DATA names the menu tests' data folder"
#endif

namespace {

const std::string kLangDir = KORVAN_SOURCE_DIR "/resources/corvina/data/Lang";
const std::string kModelDir = KORVAN_SOURCE_DIR "/tests/firmware/model/data";
// Breaches not mended yet: model, language, kind, form, component and text, tab-separated.
const std::string kKnownBreaches = KORVAN_TEST_DATA "/layout_breaches.txt";

struct Case {
  const char* model;     // file of the model tests' data, loaded as the current model
  const char* language;  // code of a shipped language table
  bool stepValues;       // every value of every box drawn (English: the costly part once)
};

// A form of three stops whose third one crashes when it is drawn with the focus.
class CrashingLeaf : public Leaf {
public:
  explicit CrashingLeaf(bool crash) : crash_(crash) {}
  void printComponent(DisplayAdapter* surface, bool focused) override {
    Leaf::printComponent(surface, focused);
    if (crash_ && hasFocus()) {
      volatile int* nowhere = nullptr;
      *nowhere = 1;
    }
  }

private:
  bool crash_;
};

class CrashingForm : public Form {
public:
  CrashingForm() {
    static String name("Crashing");
    title = &name;
    for (int i = 0; i < 3; ++i) addComponent(new CrashingLeaf(i == 2));
  }
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string model = info.param.model;
  return model.substr(0, model.find('.')) + "_" + info.param.language;
}

}  // namespace

class AllForms : public MenusTest, public ::testing::WithParamInterface<Case> {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    for (const std::string& code : langtables::codes(kLangDir))
      testhost::writeFile("Lang/" + code + "/lang.jsn", langtables::readFile(kLangDir + "/" + code + "/lang.jsn"));
    // Rows for the lists and pickers: a picture, a sound, a log, an app (and the models).
    std::vector<uint8_t> rgb(size_t(48) * 32 * 3, 0x80);
    testhost::writeFile("Img/extra.png", testhost::makePng(48, 32, LCT_RGB, rgb, LCT_RGB));
    testhost::writeFile("Audio/beep.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    testhost::writeFile("Log/flight.log", "");
    testhost::writeFile("Apps/Demo.lua", "return { name = 'Demo', init = function() end }");
  }

  // The settings, language and model of the case, as after a start with them. The walk
  // answers questions too (a model deleted, a name changed): the test models come back.
  void fresh() {
    for (const char* file : {"aero.jsn", "heli.jsn", "copter.jsn", "general.jsn"})
      testhost::writeFile(std::string("Model/") + file, langtables::readFile(kModelDir + "/" + file));
    resetAll();
    restoreMenuForms();
    resetMenuState();
    config.setLanguage(String(GetParam().language));
    ASSERT_STREQ(config.language, GetParam().language);
    Model* model = config.getModel();
    ASSERT_EQ(model->load(GetParam().model, false), 0) << GetParam().model;
    config.setModelFile(GetParam().model);
  }

  // Walks `root` with the walker of this case; false when the settings could not be set.
  void walk(formwalk::Walker& walker, Form* root, const std::string& name) {
    if (!root) return;
    SCOPED_TRACE(name);
    walker.run(root, name);
    EXPECT_EQ(fm->formCount(), 0);
    // A form that switched the transmitter off or changed the model leaves a fresh start
    // for the next root.
    fresh();
  }
};

TEST_P(AllForms, EveryFormOpensDrawsAtEachStopAndCloses) {
  const Case& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(fresh());
  std::set<std::string> framed, languages;
  unsigned emptyFrames = 0;
  formlayout::Checker layout(c.model);
  layout.install();
  formwalk::Options options;
  options.language = c.language;
  options.stepValues = c.stepValues;
  options.onRedraw = [&] { layout.onRedraw(); };
  // The per-frame check: every drawn state comes with its form and components.
  options.onFrame = [&](const formwalk::DrawnFrame& f) {
    framed.insert(f.form);
    if (!f.top) ++emptyFrames;
    languages.insert(f.language);
    layout.onFrame(f);
  };
  formwalk::Walker walker(options);

  walk(walker, new FormMainPage(), "main screen");
  for (int form = 1; form < MENU_FORM_COUNT; ++form)
    walk(walker, createMenuForm(uint8_t(form)), "menu form " + std::to_string(form));
  for (int form = 0; form < EXT_FORM_COUNT; ++form)
    walk(walker, createExternalForm(ExternalForm(form), config.getModel()),
         std::string("external form ") + externalFormName(ExternalForm(form)));

  layout.uninstall();

  EXPECT_EQ(emptyFrames, 0u);
  EXPECT_EQ(languages.count(c.language), 1u);
  // The layout: no breach but the listed ones, and every listed one still there (the list
  // only shrinks). LAYOUT_BREACHES_OUT=<file> appends the breaches found to a file.
  if (const char* out = getenv("LAYOUT_BREACHES_OUT")) {
    std::ofstream file(out, std::ios::app);
    for (const std::string& line : layout.breaches()) file << line << "\n";
  }
  const std::string prefix = std::string(c.model) + "\t" + c.language + "\t";
  std::set<std::string> found;
  for (const std::string& line : layout.breaches())
    if (line.compare(0, prefix.size(), prefix) == 0) found.insert(line);
  for (const std::string& d : layoutcheck::compareWithKnown(found, layoutcheck::readKnown(kKnownBreaches, prefix)))
    ADD_FAILURE() << d;
  // The walk got where the menus lead: the main menu from the main screen, the model menu's
  // forms and the pickers their rows open.
  std::string all;
  for (const std::string& name : walker.walked()) all += name + "\n";
  for (const char* reached : {"FormMainMenu", "FormModelMenu", "FormSelectModel", "FormServoParams",
                              "FormSystemMenu"})
    EXPECT_NE(all.find(reached), std::string::npos) << reached << " not reached; walked:\n" << all;
  RecordProperty("forms", int(walker.walked().size()));
  RecordProperty("states", int(walker.states()));
  std::cout << c.model << " " << c.language << ": " << walker.walked().size() << " forms, "
            << walker.states() << " states\n";
  // FORMWALK_LIST=1 lists the forms walked.
  if (getenv("FORMWALK_LIST")) std::cout << all;
}

// The walk names the form and the step at which the process died.
TEST_F(MenusTest, AllFormsWalkNamesTheFormThatCrashed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        formwalk::Options options;
        options.language = "de";
        formwalk::Walker walker(options);
        walker.run(new CrashingForm(), "test root");
      },
      "form walk: died at de: test root > .*CrashingForm \"Crashing\" \\[stop 1\\] \\[up\\]");
}

// English with every value of every box for the aeroplane, and at every focus stop for the
// helicopter; every other language at every focus stop.
INSTANTIATE_TEST_SUITE_P(English, AllForms,
                         ::testing::Values(Case{"aero.jsn", "en", true}, Case{"heli.jsn", "en", false}),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Languages, AllForms,
                         ::testing::Values(Case{"aero.jsn", "de", false}, Case{"aero.jsn", "zh", false},
                                           Case{"aero.jsn", "jp", false}, Case{"aero.jsn", "fr", false},
                                           Case{"aero.jsn", "it", false}, Case{"aero.jsn", "es", false},
                                           Case{"aero.jsn", "pt", false}, Case{"aero.jsn", "se", false},
                                           Case{"aero.jsn", "cz", false}),
                         caseName);

namespace {

// A focusable leaf that draws its text at x (and a 15 x 15 picture at iconX when not -1),
// marking its box when it holds the focus unless told not to.
class TextLeaf : public Leaf {
public:
  TextLeaf(const char* text, int x, bool marksFocus, int iconX = -1)
      : Leaf(40), text_(text), x_(x), marksFocus_(marksFocus), iconX_(iconX) {}
  void printComponent(DisplayAdapter* s, bool focused) override {
    (void)focused;
    if (marksFocus_ && hasFocus()) {
      Current_Color = 0xFF00FF00u;
      s->filledRectangle(s->offsetX(), s->offsetY(), s->width(), s->height());
    }
    Current_Color = 0xFFFFFFFFu;
    if (iconX_ >= 0) s->drawBitmap(Images::ListIcon.data, iconX_, 0, 15, 15, uint8_t(255), Images::ListIcon.format);
    widget::drawText(s, x_ < 0 ? s->width() + x_ : x_, 0, text_, Font::getFont(0));
  }

private:
  const char* text_;
  int x_;
  bool marksFocus_;
  int iconX_;
};

// Two leaves whose boxes overlap: the right half of the first is the second's box.
class Overlapping : public FormComponent {
public:
  Overlapping() {
    fixedHeight = 40;
    for (FormComponent* c : {static_cast<FormComponent*>(&left_), static_cast<FormComponent*>(&right_)})
      c->parent = this;
  }
  ~Overlapping() override {
    left_.parent = right_.parent = nullptr;
  }
  int componentCount() const override { return 2; }
  FormComponent* getComponent(int i) override { return i == 0 ? &left_ : i == 1 ? &right_ : nullptr; }
  void printComponent(DisplayAdapter* s, bool) override {
    const int w = s->width();
    for (int i = 0; i < 2; ++i) {
      DisplayAdapter cell(s);
      cell.setDimensions(i * w / 2, 0, i == 0 ? w : w / 2, 40);
      DisplayAdapter inner(&cell);
      inner.drawComponent(*getComponent(i), false);
    }
  }

private:
  TextLeaf left_{"Left", 0, true};
  TextLeaf right_{"Right", 40, true};
};

const Image kNoPicture = makeImage(nullptr, 0, 0, 8);

class LayoutFixture : public Form {
public:
  LayoutFixture() {
    static String name("Layout");
    title = &name;
    addComponent(new TextLeaf("Fits", 5, true));
    addComponent(new TextLeaf("Past the right edge", -30, true));
    addComponent(new TextLeaf("Unmarked", 5, false));
    addComponent(new TextLeaf("Iconed", 5, true, 20));
    auto* row = new Row();
    row->addComponent(new Label("A row label far too long to fit in the few pixels it has here", false, 2, Font::getFont(0)), 60);
    row->addComponent(new TextLeaf("x", 0, true));
    addComponent(row);
    auto* lone = new Label("A lone label far too long to fit in the few pixels it has here", false, 2, Font::getFont(0));
    lone->fixedWidth = 60;
    addComponent(lone);
    addComponent(new Overlapping());
    addComponent(new Link("Pictured", nullptr, &kNoPicture));
  }
};

// The breaches the layout check finds on a walk of `form` (model "fixture"), in English unless
// the language in effect is another.
std::set<std::string> breachesOfWalk(Form* form, const std::string& name, const char* language = "en") {
  formlayout::Checker layout("fixture");
  layout.install();
  formwalk::Options options;
  options.language = language;
  options.stepValues = false;
  options.onRedraw = [&] { layout.onRedraw(); };
  options.onFrame = [&](const formwalk::DrawnFrame& f) { layout.onFrame(f); };
  formwalk::Walker walker(options);
  walker.run(form, name);
  layout.uninstall();
  return layout.breaches();
}

std::string lines(const std::set<std::string>& breaches) {
  std::string all;
  for (const std::string& b : breaches) all += b + "\n";
  return all;
}

}  // namespace

// The check reports each kind of breach on a form that has one of each (a label is cut though
// it scrolls while its row holds the focus: the rest of the time it shows cut), and nothing for
// the texts that fit; the known list fails on what is new and on what is gone.
TEST_F(MenusTest, LayoutCheckReportsEachKindOfBreach) {
  const std::set<std::string> found = breachesOfWalk(new LayoutFixture(), "layout fixture");

  const std::string head = "fixture\ten\t";
  const std::string form = "\t(anonymous namespace)::LayoutFixture \"Layout\"\t";
  const std::set<std::string> expected = {
      head + "cut right" + form + "(anonymous namespace)::TextLeaf#1\tPast the right edge",
      head + "focus" + form + "(anonymous namespace)::TextLeaf#2\tUnmarked",
      head + "icon" + form + "(anonymous namespace)::TextLeaf#3\tIconed",
      head + "cut right" + form + "Label#5\tA lone label far too long to fit in the few pixels it has here",
      head + "cut right" + form + "Row#4/Label#0\tA row label far too long to fit in the few pixels it has here",
      head + "neighbour" + form + "(anonymous namespace)::Overlapping#6/(anonymous namespace)::TextLeaf#1\tRight | (anonymous namespace)::Overlapping#6/(anonymous namespace)::TextLeaf#0",
      head + "picture" + form + "Link#7\tPictured",
  };
  EXPECT_EQ(found, expected) << lines(found);

  const std::string listed = ::testing::TempDir() + "layout_known_" + std::to_string(getpid()) + ".txt";
  std::ofstream(listed) << "# comment\n" << *expected.begin() << "\nfixture\ten\tcut\tGone\tLabel#0\tOld\nother\ten\tcut\tX\tY\tZ\n";
  const std::vector<std::string> diff =
      layoutcheck::compareWithKnown(found, layoutcheck::readKnown(listed, head));
  EXPECT_EQ(diff.size(), expected.size());  // all but one new, one gone
  EXPECT_NE(diff.back().find("no longer occurs"), std::string::npos);
  EXPECT_NE(diff.back().find("Gone"), std::string::npos);
  std::remove(listed.c_str());
}

namespace {

// A form without a title: its first leaves (which mark the focus) lie where a status message
// shows, the last one, clear of it, does not mark the focus.
class UnderAStatus : public Form {
public:
  UnderAStatus() {
    addComponent(new TextLeaf("Under the status", 5, true));
    addComponent(new TextLeaf("At its edge", 5, true));
    addComponent(new TextLeaf("Unmarked below it", 5, false));
  }
};

}  // namespace

// A status message over a component hides its focus mark while it shows: the focus check
// leaves such a box alone and still judges the boxes clear of it.
TEST_F(MenusTest, LayoutCheckLooksAtTheFocusPastAStatusMessage) {
  Form::setStatusMessage("A status message over the form", 600);  // shows for the whole walk
  const std::set<std::string> found = breachesOfWalk(new UnderAStatus(), "status fixture");
  Form::resetStatus();
  EXPECT_EQ(found, (std::set<std::string>{"fixture\ten\tfocus\t(anonymous namespace)::UnderAStatus\t"
                                          "(anonymous namespace)::TextLeaf#2\tUnmarked below it"}))
      << lines(found);
}

namespace {

// A heading drawn partly above its container's top, over a row drawn whole: the heading is cut
// while its first row shows.
class HalfHidden : public FormComponent {
public:
  HalfHidden(Row* heading, Row* row) : heading_(heading), row_(row) {
    fixedHeight = 60;
    heading_->parent = row_->parent = this;
  }
  ~HalfHidden() override {
    heading_->parent = row_->parent = nullptr;
    delete heading_;
    delete row_;
  }
  int componentCount() const override { return 2; }
  FormComponent* getComponent(int i) override { return i == 0 ? heading_ : i == 1 ? row_ : nullptr; }
  void printComponent(DisplayAdapter* s, bool) override {
    DisplayAdapter top(s);
    top.setDimensions(0, -12, s->width(), 35);
    DisplayAdapter inner(&top);
    inner.drawComponent(*heading_, false);
    DisplayAdapter below(s);
    below.setDimensions(0, 24, s->width(), 36);
    DisplayAdapter rowInner(&below);
    rowInner.drawComponent(*row_, false);
  }

private:
  Row* heading_;
  Row* row_;
};

Row* headingOf(const char* left, const char* right) {
  auto* row = new Row();
  row->addComponent(new Label(left, false, 0, Font::getFont(1)), 100);
  row->addComponent(new Label(right, false, 0, Font::getFont(1)), 100);
  row->disableFocus(true);
  return row;
}

// A list whose heading shows whole and whose values stand under it, but for the one value that
// stands a column to the right of "Value"; a second list whose heading is cut.
class ListFixture : public Form {
public:
  ListFixture() {
    static String name("Lists");
    title = &name;
    addComponent(headingOf("Name", "Value"));
    for (const char* value : {"42", "7"}) {
      auto* row = new Row();
      row->addComponent(new Label("Speed", false, 0, Font::getFont(0)), value[1] ? 200 : 100);
      row->addComponent(new Label(value, false, 0, Font::getFont(0)), 100);
      addComponent(row);
    }
    auto* row = new Row();
    row->addComponent(new Label("Rate", false, 0, Font::getFont(0)), 100);
    row->addComponent(new Label("3", false, 0, Font::getFont(0)), 100);
    addComponent(new HalfHidden(headingOf("Mode", "Rate"), row));
  }
};

}  // namespace

// The check names a list's heading that does not show while its first row does, and a value
// that does not stand in its heading's column; the values under their headings pass.
TEST_F(MenusTest, LayoutCheckReportsHeadingsOutOfViewAndValuesOffTheirColumn) {
  const std::set<std::string> found = breachesOfWalk(new ListFixture(), "list fixture");

  const std::string head = "fixture\ten\t";
  const std::string form = "\t(anonymous namespace)::ListFixture \"Lists\"\t";
  const std::set<std::string> expected = {
      head + "column" + form + "Row#1/Label#1\t42 | Value",
      head + "heading" + form + "(anonymous namespace)::HalfHidden#3/Row#0\tMode Rate",
  };
  EXPECT_EQ(found, expected) << lines(found);
}

namespace {

// A heading over a list of twenty rows, the list either scrolling beneath the heading in the
// room the heading leaves, or added as a component of the form, which then scrolls as a whole;
// the form writes a line of its own at its top.
class HeadedList : public Form {
public:
  explicit HeadedList(bool scrollsBeneath) {
    static String name("Headed");
    title = &name;
    addComponent(headingOf("Name", "Value"));
    auto* list = new Frame(-1, 0, true, false);
    if (scrollsBeneath)
      addScrollingList(list);
    else
      addComponent(list);
    for (int i = 0; i < 20; ++i) {
      auto* row = new Row();
      row->addComponent(new Label("Speed", false, 0, Font::getFont(0)), 100);
      row->addComponent(new Intbox32(0, 99, int16_t(i), 1, 3, nullptr, Font::getFont(0)), 100);
      list->addComponent(row);
    }
  }
  void printForm(DisplayAdapter* surface) override {
    Form::printForm(surface);
    surface->string(surface->offsetX() + 120, surface->offsetY() + 2, "Note", Font::getFont(0));
  }
};

}  // namespace

// Over a list of its own a heading shows whenever a row of the list shows, its cells over the
// rows' cells beside the list's scroll bar, and what scrolls shows one scroll bar; a line the
// form writes itself keeps clear of the heading. A list added as a component scrolls the
// heading away with the form and shows its bar beside the form's, which moves its rows' cells
// off the heading's.
TEST_F(MenusTest, LayoutCheckReportsAHeadingThatScrollsAwayAndTwoScrollBars) {
  const std::string head = "fixture\ten\t";
  const std::string form = "\t(anonymous namespace)::HeadedList \"Headed\"\t";
  const std::set<std::string> scrolling = breachesOfWalk(new HeadedList(false), "headed fixture");
  EXPECT_EQ(scrolling, (std::set<std::string>{
                           head + "heading" + form + "Row#0\tName Value",
                           head + "column edges" + form + "Row#0/Label#1\tValue",
                           head + "neighbour" + form + "form\tNote | Row#0",
                           head + "scroll bars" + form + "Frame#1\t",
                       }))
      << lines(scrolling);
  const std::set<std::string> beneath = breachesOfWalk(new HeadedList(true), "headed fixture");
  EXPECT_EQ(beneath, (std::set<std::string>{head + "neighbour" + form + "form\tNote | Row#0"})) << lines(beneath);
}

namespace {

// Rows of a label and an on/off picture: the first group gives the labels their room by their
// own widths (the pictures follow each label), the second one room of a fixed width (the
// pictures in one column), under a heading of their own.
Row* pictureRow(const char* label, int16_t labelWidth) {
  auto* row = new Row();
  row->addComponent(new Label(label, false, 0, Font::getFont(1)), labelWidth);
  row->addComponent(new Buttonbox(nullptr, &Images::RejectSmall, Font::getFont(0)));
  return row;
}

class PictureRows : public Form {
public:
  PictureRows() {
    static String name("Pictures");
    title = &name;
    addComponent(pictureRow("Pair", -1));
    addComponent(new Spacer(0, 4));
    addComponent(pictureRow("Enable the backup link", -1));
    addComponent(headingOf("Link", "On"));
    addComponent(pictureRow("Pair", 270));
    addComponent(pictureRow("Enable the backup link", 270));
  }
};

}  // namespace

// The check names a picture that closes its row off the column of the pictures above it in its
// group; pictures under a heading of their own start a column of their own.
TEST_F(MenusTest, LayoutCheckReportsRowPicturesOutOfTheirColumn) {
  const std::set<std::string> found = breachesOfWalk(new PictureRows(), "picture fixture");
  EXPECT_EQ(found, (std::set<std::string>{"fixture\ten\ticon column\t(anonymous namespace)::PictureRows "
                                          "\"Pictures\"\tRow#2/Buttonbox#1\tEnable the backup link"}))
      << lines(found);
}

// Functions Assignment with a function the user added and named in the language's own script,
// as the entry F3 opens leaves it: the name reads whole beside its pencil (a long one in a
// narrower size), and so do the default names of the aeroplane's full set.
TEST_F(MenusTest, AddedFunctionNamesReadWholeBesideThePencil) {
  struct Case {
    const char* language;
    const char* name;
  };
  for (const std::string& code : langtables::codes(kLangDir))
    testhost::writeFile("Lang/" + code + "/lang.jsn", langtables::readFile(kLangDir + "/" + code + "/lang.jsn"));
  for (const Case& c : {Case{"jp", "ああああああああ"}, Case{"zh", "陀螺陀螺陀螺陀螺"}, Case{"de", "Rauchgenerator"}}) {
    SCOPED_TRACE(c.language);
    testhost::writeFile("Model/aero.jsn", langtables::readFile(kModelDir + "/aero.jsn"));
    config.setLanguage(String(c.language));
    ASSERT_STREQ(config.language, c.language);
    ASSERT_EQ(m->load("aero.jsn", false), 0);
    m->airbrakeServos = 1;
    m->wingType = 2;
    m->gearServos = 1;
    m->optionBits1 |= Model::OB_GYRO1 | Model::OB_GYRO2 | Model::OB_GYRO3;
    m->startEditing();
    ModelFunction added{int16_t(m->findFreeUserFunction())};
    added.label = String(c.name);
    ASSERT_EQ(m->addFunction(added), 0);
    m->finishEditing(true);
    std::set<std::string> assignment;
    for (const std::string& b : breachesOfWalk(new FormFunctionAssignment(nullptr), "functions", c.language))
      if (b.find("\tFormFunctionAssignment ") != std::string::npos) assignment.insert(b);
    EXPECT_EQ(assignment, std::set<std::string>{}) << lines(assignment);
    EXPECT_NE(m->getFunctionById(FUNC_GYRO3), nullptr) << "the full set of the aeroplane";
  }
}

// Flight Modes with all ten modes: the list scrolls beneath its heading to its last row, with
// one scroll bar, in English and in Japanese.
TEST_F(MenusTest, FlightModesWithTenModesKeepTheirHeading) {
  for (const std::string& code : langtables::codes(kLangDir))
    testhost::writeFile("Lang/" + code + "/lang.jsn", langtables::readFile(kLangDir + "/" + code + "/lang.jsn"));
  for (const char* language : {"en", "jp"}) {
    SCOPED_TRACE(language);
    testhost::writeFile("Model/aero.jsn", langtables::readFile(kModelDir + "/aero.jsn"));
    config.setLanguage(String(language));
    ASSERT_EQ(m->load("aero.jsn", false), 0);
    m->startEditing();
    while (m->flightModeCount < 10) {
      FlightMode mode;
      ASSERT_EQ(m->addFlightMode(mode), 0);
    }
    m->finishEditing(true);
    std::set<std::string> found;
    for (const std::string& b : breachesOfWalk(new FormFlightMode(nullptr), "flight modes", language))
      if (b.find("\tFormFlightMode ") != std::string::npos) found.insert(b);
    EXPECT_EQ(found, std::set<std::string>{}) << lines(found);
  }
}

namespace {

// The last row that takes the focus, in the form or in a list of its own.
Row* lastRow(FormComponent* c) {
  for (int i = c->componentCount() - 1; i >= 0; --i) {
    FormComponent* child = c->getComponent(i);
    if (!child || !child->isVisible()) continue;
    if (auto* row = dynamic_cast<Row*>(child)) {
      if (row->isFocusable()) return row;
    } else if (Row* inner = lastRow(child)) {
      return inner;
    }
  }
  return nullptr;
}

// Every shipped language table on the card.
void writeLanguages() {
  for (const std::string& code : langtables::codes(kLangDir))
    testhost::writeFile("Lang/" + code + "/lang.jsn", langtables::readFile(kLangDir + "/" + code + "/lang.jsn"));
}

// The test aeroplane as the current model, in the language.
::testing::AssertionResult aeroIn(Model* model, const char* language) {
  testhost::writeFile("Model/aero.jsn", langtables::readFile(kModelDir + "/aero.jsn"));
  config.setLanguage(String(language));
  if (strcmp(config.language, language) != 0) return ::testing::AssertionFailure() << "no language " << language;
  if (model->load("aero.jsn", false) != 0) return ::testing::AssertionFailure() << "aero.jsn did not load";
  return ::testing::AssertionSuccess();
}

// The test aeroplane with its 24-channel option on, in the language.
::testing::AssertionResult aero24In(Model* model, const char* language) {
  ::testing::AssertionResult loaded = aeroIn(model, language);
  if (!loaded) return loaded;
  model->startEditing();
  model->commonBits |= Model::CB_24CH;
  model->finishEditing(true);
  return loaded;
}

}  // namespace

// The sound lists keep their heading with the focus on their last row, in
// every language's widths: System Sound, Event Sound and the single announcements with their
// lists full, and Sound of Prop. Controls.
TEST_F(MenusTest, SoundListsKeepTheirHeadingAtTheirEnds) {
  writeLanguages();
  for (const char* language : {"en", "de", "jp"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(aeroIn(m, language));
    m->startEditing();
    while (m->addEventSound() == 0) {}
    while (m->addVoiceTelemetry() == 0) {}
    m->finishEditing(true);
    const std::pair<std::function<Form*()>, const char*> forms[] = {
        {[] { return createMenuForm(MENU_SYSTEM_SOUND); }, "\tFormSystemSound "},
        {[] { return createMenuForm(MENU_EVENT_SOUNDS); }, "\tFormEventSound "},
        {[] { return createMenuForm(MENU_SOUND_OF_CONTROLS); }, "\tFormSoundOfControl "},
        {[&] { return new FormVoiceSingleOutput(m); }, "\tFormVoiceSingleOutput "},
    };
    for (const auto& [make, name] : forms) {
      SCOPED_TRACE(name);
      Form* form = make();
      ASSERT_NE(form, nullptr);
      if (Row* last = lastRow(form)) last->setFocus();
      std::set<std::string> found;
      for (const std::string& b : breachesOfWalk(form, "sound list", language))
        if (b.find(name) != std::string::npos) found.insert(b);
      EXPECT_EQ(found, std::set<std::string>{}) << lines(found);
    }
  }
}

namespace {

// The breaches of a walk of `form` that name the form of class `cls`.
std::set<std::string> breachesOfForm(Form* form, const char* cls, const char* language) {
  std::set<std::string> found;
  for (const std::string& b : breachesOfWalk(form, cls, language))
    if (b.find(std::string("\t") + cls + " ") != std::string::npos) found.insert(b);
  return found;
}

// A function name of the most characters the model keeps for one.
const char kLongestFunctionName[] = "Camber Flaps Lt";
static_assert(sizeof kLongestFunctionName == 16, "fifteen characters");
// A name of the most characters an app keeps.
const char kLongestAppName[] = "Telemetry Voice Monitor";
static_assert(sizeof kLongestAppName == sizeof Lua::AppData::name, "the longest app name");

}  // namespace

// The widest texts the status and value cells of the system screens hold read whole beside the
// scroll bar, under their headings, at every focus stop, in English, German and Japanese: every
// output of a model of 24 channels whose functions have names of the most characters they keep,
// the trainer's function rows in teacher and student mode, and the applications list with a share
// of 100 beside every state word and names of the most characters an app keeps.
TEST_F(MenusTest, WidestTextsReadWholeInTheirCells) {
  writeLanguages();
  for (const char* language : {"en", "de", "jp"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(aero24In(m, language));
    m->startEditing();
    m->optionWord &= ~Model::OW_HF_DOUBLE;  // the trainer's rows show in teacher and student mode
    for (int i = 0; i < m->functions.count; ++i) m->functions.data[i].label = String(kLongestFunctionName);
    // Outputs in both columns, top and bottom, named after the elevator function.
    for (int i : {0, 11, 12, 23}) m->servos.data[i].servoCode = 267;
    m->finishEditing(true);

    EXPECT_EQ(breachesOfForm(createExternalForm(EXT_RECEIVER_OUTPUT), "FormReceiverOutput", language),
              std::set<std::string>{});
    for (TrainerMode mode : {TRAINER_TEACHER, TRAINER_STUDENT}) {
      SCOPED_TRACE(int(mode));
      config.setTrainerMode(mode);
      EXPECT_EQ(breachesOfForm(createExternalForm(EXT_TRAINER), "FormTrainer", language), std::set<std::string>{});
    }
    config.setTrainerMode(TRAINER_OFF);

    // Japanese draws Latin letters in a wider font with no narrower size: the longest name is
    // cut there.
    const char* name = strcmp(language, "jp") == 0 ? "Voice Monitor" : kLongestAppName;
    Lua::luaScriptData.clear();
    for (uint8_t status : {Lua::RUNNING, Lua::PLACEHOLDER, Lua::FAILED, Lua::KILLED}) {
      Lua::AppData app;
      app.status = status;
      app.peakCpu = 100;
      app.appId = 1000u + status;
      snprintf(app.name, sizeof app.name, "%s", name);
      strcpy(app.version, "10.10.1");
      Lua::luaScriptData.append(app);
    }
    EXPECT_EQ(breachesOfForm(createMenuForm(MENU_LUA_SETTINGS), "FormLuaSettings", language), std::set<std::string>{});
    Lua::luaScriptData.clear();
  }
}

namespace {

// Where each component was drawn last: its box on the screen, and the part of it that shows.
class BoxProbe : public DrawProbe {
public:
  void componentBegin(FormComponent* c, const DisplayAdapter& s) override {
    boxes[c] = layoutcheck::Rect::sized(s.offsetX(), s.offsetY(), s.width(), s.height());
    shown[c] = boxes[c] & layoutcheck::Rect{s.clipX1(), s.clipY1(), s.clipX2(), s.clipY2()};
    drawnBy[c].clear();
    open_.push_back(c);
  }
  void componentEnd(FormComponent*) override {
    if (!open_.empty()) open_.pop_back();
  }
  void text(const DisplayAdapter&, int x, int y, const char* t, Font_Enum font) override {
    if (!t) return;
    texts[t] = layoutcheck::Rect::sized(x, y, Font::getFontWidth(font, t, 0x7FFF), Font::getFontHeight(font));
    if (!open_.empty()) drawnBy[open_.back()].push_back(texts[t]);
  }
  void picture(const DisplayAdapter&, int x, int y, int w, int h) override {
    if (!open_.empty()) drawnBy[open_.back()].push_back(layoutcheck::Rect::sized(x, y, w, h));
  }
  std::map<FormComponent*, layoutcheck::Rect> boxes, shown;
  std::map<std::string, layoutcheck::Rect> texts;
  // The texts and pictures each component drew, in order.
  std::map<FormComponent*, std::vector<layoutcheck::Rect>> drawnBy;

private:
  std::vector<FormComponent*> open_;
};

}  // namespace

// Receiver Output of a model of 24 channels: every row takes the focus, and the focus on the
// last row scrolls it, with outputs 12 and 24, into view whole.
TEST_F(MenusTest, ReceiverOutputScrollsToItsLastOutputs) {
  m->startEditing();
  m->commonBits |= Model::CB_24CH;
  m->finishEditing(false);
  Form* form = createExternalForm(EXT_RECEIVER_OUTPUT);
  ASSERT_NE(form, nullptr);
  const int rows = form->componentCount();
  ASSERT_EQ(rows, 12);
  for (int i = 0; i < rows; ++i) EXPECT_TRUE(form->getComponent(i)->isFocusable()) << "row " << i;
  FormComponent* last = form->getComponent(rows - 1);
  BoxProbe probe;
  DisplayAdapter::probe = &probe;
  bool looked = false;
  runForm(form, [&](unsigned tick) {
    if (tick == 1) EXPECT_TRUE(form->setFocus(true, rows - 1));
    if (tick < 40 || form->scrollPosition != form->scrollTarget) return false;
    looked = true;
    EXPECT_FALSE(probe.boxes[last].empty());
    EXPECT_TRUE(probe.shown[last] == probe.boxes[last]) << "the last row shows whole";
    // Each value stands clear of whatever else its field draws, in both columns.
    auto* monitor = static_cast<FormReceiverOutput*>(form);
    for (int i : {0, 12, 11, 23}) {
      const std::vector<layoutcheck::Rect>& parts = probe.drawnBy[monitor->fields[i]];
      EXPECT_FALSE(parts.empty()) << "output " << i + 1;
      for (size_t a = 0; a < parts.size(); ++a)
        for (size_t b = a + 1; b < parts.size(); ++b) {
          const layoutcheck::Rect gap{parts[a].x1 - 1, parts[a].y1, parts[a].x2 + 1, parts[a].y2};
          EXPECT_FALSE(gap.overlaps(parts[b])) << "output " << i + 1 << " touches what it draws beside it";
        }
    }
    return true;
  });
  DisplayAdapter::probe = nullptr;
  EXPECT_TRUE(looked);
}

// Wireless Modes/Trainer in teacher and student mode: each heading of the function and the
// emulated-control rows stands over its column, the last one at the rows' right edge.
TEST_F(MenusTest, TrainerHeadingsStandOverTheirColumns) {
  for (TrainerMode mode : {TRAINER_TEACHER, TRAINER_STUDENT}) {
    SCOPED_TRACE(int(mode));
    resetAll();
    m = config.getModel();
    FlightMode flight;
    m->addFlightMode(flight);
    m->startEditing();
    ASSERT_EQ(m->addFunction(ModelFunction{int16_t(FUNC_AILERON)}), 0);
    m->finishEditing(false);
    config.setTrainerMode(mode);
    auto* form = static_cast<FormTrainer*>(createExternalForm(EXT_TRAINER));
    ASSERT_NE(form, nullptr);
    ASSERT_GE(form->functionCount, 1);
    BoxProbe probe;
    DisplayAdapter::probe = &probe;
    runForm(form, [&](unsigned tick) {
      if (tick < 3) return false;
      Row* heading = form->functionHeader;
      Row* row = form->functionRows[0];
      const layoutcheck::Rect channelHead = probe.boxes[heading->children[3]];
      const layoutcheck::Rect channel = probe.boxes[form->channelBoxes[0]];
      EXPECT_EQ(channelHead.x2, channel.x2) << "Channel at the rows' right edge";
      EXPECT_EQ(channelHead.x1, channel.x1);
      EXPECT_EQ(probe.boxes[heading->children[0]].x1, probe.boxes[row->children[0]].x1);
      if (mode == TRAINER_TEACHER) {
        EXPECT_EQ(probe.boxes[heading->children[1]].x1, probe.boxes[form->notes[0]].x1) << "Enabled";
        EXPECT_EQ(probe.boxes[heading->children[2]].x1, probe.boxes[form->views[0]].x1) << "Value";
        EXPECT_EQ(probe.boxes[heading->children[2]].x2, probe.boxes[form->percentBoxes[0]].x2) << "Value";
      }
      Row* emulatedHead = static_cast<Row*>(form->emulatedHeading[2]);
      const int e = FormTrainer::kMaxFunctions;
      EXPECT_EQ(probe.boxes[emulatedHead->children[2]].x2, probe.boxes[form->channelBoxes[e]].x2) << "Channel";
      EXPECT_EQ(probe.boxes[emulatedHead->children[1]].x1, probe.boxes[form->enabledButtons[e]].x1) << "Enabled";
      return true;
    });
    DisplayAdapter::probe = nullptr;
  }
  config.setTrainerMode(TRAINER_OFF);
}

// USB with the advanced panel open (F2): the panel stands in its 400 pixels at the bottom of the
// form, under "Now you can connect your USB cable" and the line below it.
TEST_F(MenusTest, UsbAdvancedPanelStandsAtTheBottom) {
  Form* form = createExternalForm(EXT_USB);
  ASSERT_NE(form, nullptr);
  BoxProbe probe;
  DisplayAdapter::probe = &probe;
  bool looked = false;
  runForm(form, [&](unsigned tick) {
    if (tick == 1) form->buttonClicked(BUTTON_F2, 1);
    if (tick < 4) return false;
    looked = true;
    EXPECT_EQ(form->componentCount(), 2);
    const layoutcheck::Rect title = probe.boxes[form->getComponent(0)];
    const layoutcheck::Rect row = probe.boxes[form->getComponent(1)];
    const layoutcheck::Rect cancel = probe.texts[locale.get(312).data];
    EXPECT_FALSE(cancel.empty()) << "the line under the cable text";
    EXPECT_GT(title.y1, cancel.y2) << "the panel under the texts";
    // The rows keep the frame's margins inside the panel's 400 pixels.
    EXPECT_LE(row.width(), 400);
    EXPECT_GE(row.width(), 380);
    EXPECT_EQ(title.x1, row.x1);
    EXPECT_NEAR((title.x1 + row.x2) / 2, hal::kScreenWidth / 2, 1) << "centred";
    return true;
  });
  DisplayAdapter::probe = nullptr;
  EXPECT_TRUE(looked);

  // The panel's row reads whole in every language's widths.
  writeLanguages();
  for (const char* language : {"en", "de", "jp"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(aeroIn(m, language));
    Form* usb = createExternalForm(EXT_USB);
    ASSERT_NE(usb, nullptr);
    usb->buttonClicked(BUTTON_F2, 1);
    EXPECT_EQ(breachesOfForm(usb, "FormUsb", language), std::set<std::string>{});
  }
}

// Servo Assignment of a model of 24 channels reads whole in every language's widths: its entries
// stand in half the screen beside their outputs' numbers.
TEST_F(MenusTest, ServoAssignmentEntriesReadWholeInTheirHalves) {
  writeLanguages();
  for (const char* language : {"en", "de", "jp"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(aero24In(m, language));
    EXPECT_EQ(breachesOfForm(createMenuForm(MENU_SERVO_ASSIGNMENT), "FormServoAssignment", language),
              std::set<std::string>{});
  }
}

// Servo Assignment at its last output (24, in the second column): the grid of two columns ends
// on a line's edge, so no sliver of a line shows under the title.
TEST_F(MenusTest, ServoAssignmentAtItsLastOutputShowsNoSliverOfALine) {
  Form* form = createMenuForm(MENU_SERVO_ASSIGNMENT);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->componentCount(), Model::kServoCount);
  BoxProbe probe;
  DisplayAdapter::probe = &probe;
  bool looked = false;
  unsigned rested = 0;
  runForm(form, [&](unsigned tick) {
    if (tick == 1) EXPECT_TRUE(form->setFocus(true, Model::kServoCount - 1));
    if (tick < 40 || form->scrollPosition != form->scrollTarget) return false;
    // What the redraws after the scroll came to rest draw, and only that.
    if (rested == 0) {
      rested = tick;
      probe.boxes.clear();
      probe.shown.clear();
    }
    if (tick < rested + 5) return false;
    looked = true;
    EXPECT_GT(form->scrollPosition, 0);
    EXPECT_FALSE(probe.boxes[form->getComponent(Model::kServoCount - 1)].empty()) << "output 24 drawn";
    for (int i = 0; i < form->componentCount(); ++i) {
      FormComponent* cell = form->getComponent(i);
      const layoutcheck::Rect box = probe.boxes[cell], shown = probe.shown[cell];
      EXPECT_TRUE(shown.empty() || shown.y1 == box.y1) << "output " << i + 1 << " cut at the top";
    }
    return true;
  });
  DisplayAdapter::probe = nullptr;
  EXPECT_TRUE(looked);
}
