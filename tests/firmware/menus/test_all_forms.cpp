// Every form the menus, keys and lists reach, opened, drawn at each focus stop and in each value
// of its boxes, and closed, with the test models of the model tests in each language: from the
// main screen (its keys, quick panel and the whole menu tree) and from every number of the menu
// registry and every form of the form registry. A crash or sanitizer report ends the run and
// names the form and the step (formwalk.h).
#include <set>
#include <string>
#include <vector>

#include "formwalk.h"
#include "langtables.h"
#include "menus_fixture.h"
#include "picturefiles.h"
#include "ui/formmainpage.h"
#include "ui/formregistry.h"

#ifndef KORVAN_SOURCE_DIR
#error "KORVAN_SOURCE_DIR names the source tree"
#endif

namespace {

const std::string kLangDir = KORVAN_SOURCE_DIR "/resources/corvina/data/Lang";
const std::string kModelDir = KORVAN_SOURCE_DIR "/tests/firmware/model/data";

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
  formwalk::Options options;
  options.language = c.language;
  options.stepValues = c.stepValues;
  // The per-frame check: every drawn state comes with its form and components.
  options.onFrame = [&](const formwalk::DrawnFrame& f) {
    framed.insert(f.form);
    if (!f.top) ++emptyFrames;
    languages.insert(f.language);
  };
  formwalk::Walker walker(options);

  walk(walker, new FormMainPage(), "main screen");
  for (int form = 1; form < MENU_FORM_COUNT; ++form)
    walk(walker, createMenuForm(uint8_t(form)), "menu form " + std::to_string(form));
  for (int form = 0; form < EXT_FORM_COUNT; ++form)
    walk(walker, createExternalForm(ExternalForm(form), config.getModel()),
         std::string("external form ") + externalFormName(ExternalForm(form)));

  EXPECT_EQ(emptyFrames, 0u);
  EXPECT_EQ(languages.count(c.language), 1u);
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
// helicopter; German (long texts), Chinese and Japanese (their own fonts and text entries) at
// every focus stop. Every ten languages at every stop take several minutes in the sanitizer
// build.
INSTANTIATE_TEST_SUITE_P(English, AllForms,
                         ::testing::Values(Case{"aero.jsn", "en", true}, Case{"heli.jsn", "en", false}),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Languages, AllForms,
                         ::testing::Values(Case{"aero.jsn", "de", false}, Case{"aero.jsn", "zh", false},
                                           Case{"aero.jsn", "jp", false}),
                         caseName);
