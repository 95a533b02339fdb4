// Every form that the main screen, its soft keys and the menus reach, on a real aeroplane and a
// real helicopter model, in every language: each drawn at every focus stop, with no crash and no
// sanitizer report. A model's user menu holding every menu code reaches the forms of the whole
// menu-code table. Forms that need a bus device or a peer open in their offline state.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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
    for (int i = 0; i < LF_COUNT; ++i) registerLaterForm(LaterForm(i), nullptr);
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    for (int i = 0; i < SF_COUNT; ++i) registerSetupForm(SetupForm(i), nullptr);
    menuHooks() = MenuHooks();
    startupHooks() = StartupHooks();
    mainPageHooks() = MainPageHooks();
    setModelSaver(nullptr);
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
    testhost::writeFile("Config.jsn", std::string("{\"version\":\"5.08\",\"fast-Start\":1,\"model-File\":\"") + c.model +
                                          "\",\"language\":\"" + c.language + "\"}");
    runForm(new FormLoad(), nullptr, true, 2000);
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
  // user menu holding every menu code.
  const std::vector<ButtonCode> keys = {BTN_F1, BTN_F2, BTN_F3, BTN_F4, BTN_F5, BTN_MENU, BTN_MENU};
  formwalk::Walker walker(c.language, keys);
  // The walk stays on the model it booted: no new model is made and no other one chosen.
  walker.walkWithoutEnter({"FormModelType", "FormSelectModel"});
  walker.setBeforeKey([&](size_t key) {
    if (key + 1 != keys.size()) return;
    walker.forget("FormMainMenu");
    m->startEditing();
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
  runForm(new FormMainPage(), [&](unsigned t) { return walker.step(t); }, true, 200000);
  checkLayout(layout.breaches(), caseName(testing::TestParamInfo<WalkCase>(c, 0)));

  const std::set<std::string>& walked = walker.walked();
  std::string list;
  for (const std::string& name : walked) list += name + " ";
  SCOPED_TRACE(list);
  RecordProperty("forms", list);
  // The start form, a form of every group menu, the forms of the menu-code table that no group
  // menu lists, and forms of list rows.
  for (const char* form : {"FormMainPage", "FormMainMenu", "FormModelMenu", "FormFineTuningMenu",
                           "FormTimersMenu", "FormSystemMenu", "FormAppMenu", "FormAdvancedMenu",
                           "FormConfig", "FormInfo", "FormTrim", "FormUserMenu", "FormInputs2"})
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
