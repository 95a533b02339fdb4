// Every form that the main screen, the menus and the soft keys, ENTER and MENU of every form
// reach, on a real aeroplane and a real helicopter model, in every language: each drawn at
// every focus stop, with no crash and no sanitizer report. A model's user menu holding every
// menu code reaches the forms of the whole menu-code table; an app on the card brings its form.
// Forms that need a bus device or a peer open in their offline state.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lua/lua.h"
#include "menus/menucodes.h"
#include "menus/menus.h"
#include "menus/modelsetup.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/locale.h"
#include "system-screens/formload.h"
#include "system-screens/formmainpage.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"

#include "firmwareforms_fixture.h"
#include "formwalk.h"
#include "layoutcheck.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct WalkCase {
  const char* language;
  const char* model;  // a model file of the model tests
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.language << " " << c.model; }

std::string caseName(const testing::TestParamInfo<WalkCase>& info) {
  std::string model = info.param.model;
  return std::string(info.param.language) + "_" + model.substr(0, model.find('.'));
}

class AllFormsTest : public Gen1FormsTest, public testing::WithParamInterface<WalkCase> {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    FontFile::reset();
    // The firmware thread's set-up, without a bus bridge: devices and peers stay offline.
    installFirmwareForms();
    TResetMenu();
    timerButtonState = 0;
  }
  void TearDown() override {
    undoFirmwareForms();
    TResetMenu();
    timerButtonState = 0;
    FontFile::reset();
    Gen1FormsTest::TearDown();
  }

  // A card as marlet-sim seeds it, with the model and the language chosen, booted.
  void boot(const WalkCase& c) {
    for (const std::string& code : {"cz", "en", "de", "fr", "it", "es", "pt", "se", "zh"})
      testhost::writeFile("Lang/" + code + "/lang.jsn", readFile(std::string(KORVAN_FW1_LANG_TABLES) + "/" + code + "/lang.jsn"));
    for (const char* name : FontFile::kFileNames)
      testhost::writeFile(std::string("Lang/zh/") + name, readFile(std::string(KORVAN_ZH_FONTS) + "/" + name));
    testhost::writeFile("Calib.jsn", readFile(std::string(KORVAN_SOURCE_DIR) + "/resources/corvina/data/Calib.jsn"));
    testhost::writeFile("Model/" + std::string(c.model),
                        readFile(std::string(KORVAN_GEN1_MODEL_DATA) + "/" + c.model));
    // An app whose form holds a list that picks in a form of its own.
    testhost::writeFile("Apps/Walk.lua", R"(
return { init = function()
  system.registerForm(1, 5, 'Walk', function()
    form.addRow(2) form.addLabel({label = 'Speed'})
    form.addSelectbox({'Slow', 'Fast'}, 1, true, function() end)
  end, function() end, function() end, function() end)
end })");
    testhost::writeFile("Config.jsn", std::string("{\"version\":\"5.08\",\"fast-Start\":1,\"model-File\":\"") + c.model +
                                          "\",\"language\":\"" + c.language + "\"}");
    runForm(new FormLoad(), nullptr, true, 2000);
    if (Model* m = config.getModel()) {
      m->luaApps.append(LuaAppCfg(Lua::appIdOf("Walk.lua")));
      Form::enableLuaLoad(0);
    }
  }

  // The breaches against the known list of the case: a new one fails, and so does a listed one
  // that no longer occurs. KORVAN_LAYOUT_WRITE_KNOWN=1 writes the list from this run instead.
  void checkLayout(const std::set<std::string>& found, const std::string& name) {
    const std::string path = std::string(KORVAN_LAYOUT_KNOWN) + "/" + name + ".txt";
    const char* write = std::getenv("KORVAN_LAYOUT_WRITE_KNOWN");
    if (write && std::string(write) == "1") {
      EXPECT_TRUE(layoutcheck::writeKnown(path, found)) << path;
      return;
    }
    const std::set<std::string> known = layoutcheck::readKnown(path);
    for (const std::string& line : found)
      if (!known.count(line)) ADD_FAILURE() << "layout breach (form, component, language, text, kind): " << line;
    for (const std::string& line : known)
      if (!found.count(line)) ADD_FAILURE() << "a known layout breach no longer occurs; take it off " << path << ": " << line;
  }
};

}  // namespace

TEST_P(AllFormsTest, EveryFormIsDrawnAtEveryFocusStop) {
  const WalkCase c = GetParam();
  boot(c);
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->name.length, 0) << "the model did not load";
  ASSERT_STREQ(config.language, c.language) << "the language was not taken";

  // The main screen's soft keys and MENU with the menus in groups; then MENU again with the
  // user menu holding every menu code, once for the model's own tail and once for each tail
  // whose mixes only that tail lists (Ailevator, Delta).
  const std::vector<ButtonCode> keys = {BTN_F1, BTN_F2, BTN_F3, BTN_F4, BTN_F5, BTN_MENU, BTN_MENU, BTN_MENU, BTN_MENU};
  const size_t firstUserMenu = 6;
  const int tails[] = {m->tailType, 2, 4};
  formwalk::Walker walker(c.language, keys);
  // The walk stays on the model it booted and in this run: no new model is made, no other one
  // chosen or deleted, no password set and the transmitter not switched off. Questions are
  // answered "No" (ENTER and F5 would say "Yes").
  walker.walkWithoutEnter({"FormModelType", "FormSelectModel", "FormYesNo"});
  walker.keepKeysOff("FormModelType", {BTN_F1, BTN_F2, BTN_F3, BTN_F4, BTN_F5});
  walker.keepKeysOff("FormSelectModel", {BTN_F4, BTN_F5});
  walker.keepKeysOff("FormPassword", {BTN_F5});
  walker.keepKeysOff("FormPower", {BTN_F5});
  walker.keepKeysOff("FormYesNo", {BTN_F2, BTN_F3, BTN_F4, BTN_F5});
  walker.setBeforeKey([&](size_t key) {
    if (key < firstUserMenu) return;
    walker.forget("FormMainMenu");
    walker.forget("FormUserMenu");
    m->startEditing();
    m->tailType = tails[key - firstUserMenu];
    m->userMenu.count = 0;
    for (int code = 1; code < kMenuCodes; ++code)
      if (MenuLabels[code] >= 0) m->userMenu.append(uint8_t(code));
    m->finishEditing(false);
    config.setUseUserMenu(true);
    TResetMenu();
  });
  // Every frame comes to the checks with its form and the language.
  std::map<std::string, int> framesOf;
  walker.addCheck([&](const formwalk::DrawnFrame& frame) {
    EXPECT_EQ(frame.language, c.language);
    ++framesOf[frame.form];
  });
  layoutcheck::Checker layout;
  walker.addCheck(std::ref(layout));
  runForm(new FormMainPage(), [&](unsigned t) { return walker.step(t); }, true, 2000000);
  checkLayout(layout.breaches(), caseName(testing::TestParamInfo<WalkCase>(c, 0)));

  const std::set<std::string>& walked = walker.walked();
  std::string list;
  for (const std::string& name : walked) list += name + " ";
  SCOPED_TRACE(list);
  RecordProperty("forms", list);
  // FORMWALK_LIST=1 lists the form classes walked.
  if (std::getenv("FORMWALK_LIST")) std::cout << c.language << " " << c.model << ": " << list << "\n";
  // The start form, a form of every group menu, the forms of the menu-code table that no group
  // menu lists, and forms of list rows.
  for (const char* form : {"FormMainPage", "FormMainMenu", "FormModelMenu", "FormFineTuningMenu",
                           "FormTimersMenu", "FormSystemMenu", "FormAppMenu", "FormAdvancedMenu",
                           "FormConfig", "FormInfo", "FormTrim", "FormUserMenu", "FormInputs2"})
    EXPECT_EQ(walked.count(form), 1u) << form;
  // Forms that other forms open through their soft keys, rows and boxes, and the app's form.
  for (const char* form : {"FormServoParamsEdit", "FormTimerOptions", "FormFlightModeOptions", "FormPassword",
                           "FormSequencerAdvanced", "FormGlobalSingleSelect", "FormFilebox", "FormLuaDebug",
                           "FormLuaApp", "LuaFormSelectbox"})
    EXPECT_EQ(walked.count(form), 1u) << form;
  // The aeroplane's mixer editor, the sub-forms of its butterfly and the mixes of other tails.
  if (m->modelType != MODEL_HELI)
    for (const char* form : {"FormMixerEdit", "FormAirbrAileron", "FormAilevator", "FormDelta"})
      EXPECT_EQ(walked.count(form), 1u) << form;
  for (const std::string& name : walked) EXPECT_GT(framesOf[name], 0) << name;
}

INSTANTIATE_TEST_SUITE_P(Languages, AllFormsTest,
                         testing::Values(WalkCase{"en", "aero.jsn"}, WalkCase{"en", "heli.jsn"},
                                         WalkCase{"de", "aero.jsn"}, WalkCase{"de", "heli.jsn"},
                                         WalkCase{"zh", "aero.jsn"}, WalkCase{"zh", "heli.jsn"},
                                         WalkCase{"cz", "heli.jsn"}, WalkCase{"fr", "aero.jsn"},
                                         WalkCase{"it", "heli.jsn"}, WalkCase{"es", "aero.jsn"},
                                         WalkCase{"pt", "heli.jsn"}, WalkCase{"se", "aero.jsn"}),
                         caseName);

namespace {

// A form of one row and two soft keys: F1 opens a crashing one when `opens`, F2 crashes when
// `crashes`.
template <bool opens, bool crashes>
class KeysForm : public Form {
public:
  KeysForm() {
    setTitle(&title_);
    auto* frame = new Frame(320, int16_t(height), 5, false, true);
    frame->addComponent(new Label("Row", FONT_14x18));
    setComponent(frame);
    buttons[0] = {KEY_TEXT, &key_};
    buttons[1] = {KEY_TEXT, &key_};
  }
  bool buttonClicked(ButtonCode code, int count) override {
    if (code == BTN_F1 && opens) FormManager::instance(nullptr)->addForm(new KeysForm<false, true>(), true);
    if (code == BTN_F2 && crashes) {
      volatile int* nowhere = nullptr;
      *nowhere = 1;
    }
    return Form::buttonClicked(code, count);
  }

private:
  String title_{"Keys"}, key_{"Key"};
};

}  // namespace

// A crash on a soft key of a form that another form's soft key opened names the form, the
// forms under it and the key.
TEST_F(Gen1FormsTest, AllFormsWalkNamesTheFormAndTheKeyOfACrash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        formwalk::Walker walker("de", {BTN_F1});
        runForm(new KeysForm<true, false>(), [&](unsigned t) { return walker.step(t); }, true, 20000);
      },
      "form walk: died at .*KeysForm<false, true> \\(language de; .*KeysForm<true, false> > "
      ".*KeysForm<false, true>\\) after F2");
}

namespace {

// A form whose rows change on a key's release without asking for a redraw; the row draws the
// count of releases it shows.
class ReleaseCountForm : public Form {
public:
  class CountRow : public Leaf {
  public:
    explicit CountRow(const int* releases) : releases_(releases) {}
    void printComponent(DisplayAdapter* a, bool focused) override {
      Leaf::printComponent(a, focused);
      shown = *releases_;
    }
    int shown = -1;

  private:
    const int* releases_;
  };

  ReleaseCountForm() {
    setTitle(&title_);
    auto* frame = new Frame(320, int16_t(height), 5, false, true);
    for (int i = 0; i < 3; ++i) frame->addComponent(rows[i] = new CountRow(&releases));
    setComponent(frame);
  }
  bool buttonClicked(ButtonCode code, int count) override {
    if (code == BTN_RELEASE) ++releases;
    Form::buttonClicked(code, count);
    return false;
  }

  int releases = 0;
  CountRow* rows[3] = {};

private:
  String title_{"Releases"};
};

}  // namespace

// The checks see a frame of the state they are given: where the firmware did not draw the state
// a key's release left, the walk draws it.
TEST_F(Gen1FormsTest, AllFormsWalkChecksFramesOfTheStateItIsAt) {
  auto* form = new ReleaseCountForm();
  formwalk::Walker walker("en");
  int checked = 0;
  walker.addCheck([&](const formwalk::DrawnFrame& frame) {
    ASSERT_EQ(frame.formObject, form);
    for (auto* row : form->rows)
      if (row->isVisible()) EXPECT_EQ(row->shown, form->releases) << "a frame of an earlier state was checked";
    ++checked;
  });
  runForm(form, [&](unsigned t) { return walker.step(t); }, true, 20000);
  EXPECT_GT(checked, 2);
}
