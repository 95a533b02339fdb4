// The helicopter tuning assistant: its rows, the idle-up modes, the separate curves asked
// once, the flybarless unit's page or the device list, and the main screen's factory.
#include <vector>

#include "devices/devices.h"
#include "menus/menutable.h"
#include "tuning/formfunccurve.h"
#include "tuning/formwizard.h"
#include "tuning2_fixture.h"
#include "ui/formregistry.h"
#include "ui/link.h"

namespace {

// Stands for a form the assistant opens: closes itself at once and counts the openings.
class OpenedForm : public Form {
public:
  OpenedForm() {
    ++opened;
    removeForm();
  }
  static int opened;
};
int OpenedForm::opened = 0;

class HeliWizardTest : public Tuning2Test {
protected:
  void SetUp() override {
    Tuning2Test::SetUp();
    OpenedForm::opened = 0;
    registerMenuForm(MENU_FLIGHT_MODES, [](void*) -> Form* { return new OpenedForm(); });
    registerMenuForm(MENU_DEVICE_EXPLORER, [](void*) -> Form* {
      ++deviceLists;
      return new OpenedForm();
    });
    deviceLists = 0;
    devicePages.clear();
    FormWizard::deviceEdit = [](Model*, DeviceStruct*, uint32_t id) -> Form* {
      devicePages.push_back(id);
      return new OpenedForm();
    };
    FormWizard::curveEditor = [](Model*, int index) -> Form* {
      curveIndexes.push_back(index);
      return new OpenedForm();
    };
    curveIndexes.clear();
    m->getDeviceStruct()->reset(true);
  }
  // The hooks are static members and outlast the test, so they are put back to no device page and
  // the real curve editor. The device table is emptied before the base tears down, while the model
  // can still be used.
  void TearDown() override {
    FormWizard::deviceEdit = nullptr;
    FormWizard::curveEditor = &FormWizard::functionCurveEditor;
    m->getDeviceStruct()->reset(true);
    Tuning2Test::TearDown();
  }
  // Shapes the model that a FormWizard built afterwards reads its rows from. Functions 4 and 10
  // are added only if absent, so it can be called again on the same model, as the row test does in
  // its loop.
  void heli(int swash, int flybarless, bool governor, int modes = 1) {
    m->modelType = MODEL_HELI;
    m->swashType = swash;
    m->heliFlag = uint8_t(flybarless);
    if (governor) m->optionBits1 |= Model::OB_GOVERNOR;
    else m->optionBits1 &= uint8_t(~Model::OB_GOVERNOR);
    for (int16_t code : {4, 10})
      if (!m->hasFunction(code)) { ASSERT_EQ(m->addFunction(ModelFunction(code)), 0); }
    build({}, modes);
  }
  // Only the first rowCount entries of steps are in use.
  static std::vector<int> stepsOf(const FormWizard& w) { return std::vector<int>(w.steps, w.steps + w.rowCount); }

  static int deviceLists;
  static std::vector<uint32_t> devicePages;
  static std::vector<int> curveIndexes;
};
int HeliWizardTest::deviceLists = 0;
std::vector<uint32_t> HeliWizardTest::devicePages;
std::vector<int> HeliWizardTest::curveIndexes;

TEST_F(HeliWizardTest, RowsFollowTheHelicopter) {
  // Step 3 leads for swash 0 and 1 and is missing for swash 2; with the flybarless flag, step 10
  // stands in its place. The governor option adds step 9 at the end.
  const struct {
    int swash, flybarless;
    bool governor;
    std::vector<int> steps;
  } cases[] = {{0, 0, false, {3, 4, 5, 6, 7, 8}},
               {2, 0, false, {4, 5, 6, 7, 8}},
               {0, 1, true, {10, 4, 5, 6, 7, 8, 9}},
               {1, 0, true, {3, 4, 5, 6, 7, 8, 9}}};
  for (const auto& c : cases) {
    heli(c.swash, c.flybarless, c.governor);
    FormWizard w;
    EXPECT_EQ(stepsOf(w), c.steps) << c.swash << "/" << c.flybarless;
  }
  for (int type : {MODEL_AERO, MODEL_GENERAL, MODEL_COPTER}) {
    m->modelType = type;
    // Cleared in each round, or a request left by the previous type would make the check pass by
    // itself.
    fm->closeRequested = 0;
    FormWizard w;
    EXPECT_TRUE(fm->closeRequested) << type;
    EXPECT_EQ(w.rowCount, 0);
  }
  fm->closeRequested = 0;
}

TEST_F(HeliWizardTest, IdleModesAreAddedOnYesAndAskedOnce) {
  heli(0, 0, false);
  ASSERT_EQ(m->addFlightModeAutorot(), 0);
  ASSERT_EQ(m->flightModeCount, 2);
  // The delay is the exception to the copying: the new modes must come out with 0, not with this
  // 7.
  m->flightModes[0].delay = 7;
  m->flightModes[0].brakeMix[2] = 33;  // any setting of the default mode is copied
  FormWizard w;
  EXPECT_FALSE(w.flightModesAsked);
  answerWith({0, BUTTON_F5});
  w.runStep(HeliWizard::STEP_FLIGHT_MODES);
  ASSERT_EQ(m->flightModeCount, 5);
  // The first two modes were there before, so they have no expected name and the loop starts at 2.
  // The idle modes stand in falling order, with Idle 1 last.
  const char* names[5] = {nullptr, nullptr, "Idle 3", "Idle 2", "Idle 1"};
  for (int i = 2; i < 5; ++i) {
    EXPECT_STREQ(m->flightModes[i].name.data, names[i]);
    EXPECT_EQ(m->flightModes[i].delay, 0);
    EXPECT_FALSE(m->flightModes[i].modeSwitch.isAssigned());
    EXPECT_EQ(m->flightModes[i].brakeMix[2], 33);
  }
  EXPECT_EQ(OpenedForm::opened, 1);
  // Not asked again: the list opens at once.
  w.runStep(HeliWizard::STEP_FLIGHT_MODES);
  EXPECT_EQ(m->flightModeCount, 5);
  EXPECT_EQ(OpenedForm::opened, 2);
  // A model that already has three modes is not asked at all.
  FormWizard again;
  EXPECT_TRUE(again.flightModesAsked);
}

TEST_F(HeliWizardTest, NoStillOpensTheFlightModeList) {
  heli(0, 0, false, 2);
  FormWizard w;
  // F1 answers No. That still counts as asked, so the question is settled for this form either
  // way.
  answerWith({0, BUTTON_F1});
  w.runStep(HeliWizard::STEP_FLIGHT_MODES);
  EXPECT_EQ(m->flightModeCount, 2);
  EXPECT_EQ(OpenedForm::opened, 1);
  EXPECT_TRUE(w.flightModesAsked);
}

TEST_F(HeliWizardTest, CurvesBecomeSeparateOnYesAndAreAskedOnce) {
  heli(0, 0, false);
  FormWizard w;
  // The curve editor is handed a position in the function list, not a function code, so the
  // positions of 4 and 10 are looked up for the comparison below.
  int thr = -1, pit = -1;
  m->getFunctionById(4, &thr);
  m->getFunctionById(10, &pit);
  answerWith({0, BUTTON_F1});  // No: stays global, the editor opens all the same
  w.runStep(HeliWizard::STEP_THROTTLE_CURVE);
  EXPECT_TRUE(m->getFunctionById(4)->flags & ModelFunction::G_CURVE);
  w.runStep(HeliWizard::STEP_THROTTLE_CURVE);  // not asked again
  // The pitch question still comes after the throttle one was answered: each curve is asked about
  // on its own.
  answerWith({0, BUTTON_F5});
  w.runStep(HeliWizard::STEP_PITCH_CURVE);
  EXPECT_FALSE(m->getFunctionById(10)->flags & ModelFunction::G_CURVE);
  EXPECT_EQ(curveIndexes, std::vector<int>({thr, thr, pit}));
  EXPECT_TRUE(m->changed);
}

TEST_F(HeliWizardTest, FlybarlessUnitPageOrDeviceList) {
  heli(0, 1, false);
  DeviceStruct* d = m->getDeviceStruct();
  // A device matches by the start of its name, in upper or lower case, and needs a description
  // file of exactly that name. The last match decides alone: with 21 in order and 23 ending in
  // "..", the list opens and 21 is not used instead. The case order matters, because the loop does
  // not remove files: the case without a description has to come before the one that writes it.
  const struct {
    std::vector<std::pair<uint32_t, const char*>> devices;
    std::vector<const char*> files;
    int page;  // id of the page opened, 0: the device list
  } cases[] = {
      {{}, {}, 0},
      {{{11, "Receiver"}}, {}, 0},
      {{{21, "VANTOR"}}, {}, 0},                             // no description file
      {{{21, "VANTOR"}}, {"VANTOR"}, 21},
      {{{21, "Vantor-A"}, {22, "vantorB"}}, {"Vantor-A", "vantorB"}, 22},  // the later one
      {{{21, "VANTOR"}, {23, "VANTOR.."}}, {"VANTOR"}, 0},   // ".." never becomes a path
      {{{24, "VANTOR\x01x"}}, {"VANTOR\x01x"}, 0},
  };
  for (const auto& c : cases) {
    d->reset(true);
    // Makes the folder exist even in the cases that write no description.
    testhost::writeFile("Devices/.keep", "");
    uint8_t port = 0;  // each device on its own port of the bus
    for (const auto& dev : c.devices) ASSERT_EQ(d->addDevice(dev.first, 0, 1, ++port, 0, 0, dev.second), 0);
    for (const char* f : c.files) testhost::writeFile(std::string("Devices/") + f + ".jsn", "{}");
    deviceLists = 0;
    devicePages.clear();
    SCOPED_TRACE(c.devices.empty() ? "none" : c.devices.back().second);
    FormWizard w;
    w.runStep(HeliWizard::STEP_FLYBARLESS);
    // Exactly one of the two may open: the page with this id, or the device list.
    if (c.page) {
      EXPECT_EQ(devicePages, std::vector<uint32_t>({uint32_t(c.page)}));
      EXPECT_EQ(deviceLists, 0);
    } else {
      EXPECT_TRUE(devicePages.empty());
      EXPECT_EQ(deviceLists, 1);
    }
  }
  // An empty description opens the list.
  d->reset(true);
  ASSERT_EQ(d->addDevice(30, 0, 1, 1, 0, 0, "VANTOR"), 0);
  // Replaces the "{}" that the loop wrote under this name. The file still exists, so its mere
  // presence must not be enough to open the page.
  testhost::writeFile("Devices/VANTOR.jsn", "");
  deviceLists = 0;
  FormWizard w;
  w.runStep(HeliWizard::STEP_FLYBARLESS);
  EXPECT_EQ(deviceLists, 1);
}

TEST_F(HeliWizardTest, CurveStepsOpenTheFunctionCurveEditor) {
  heli(0, 0, false);
  Form* f = FormWizard::functionCurveEditor(m, 0);
  EXPECT_NE(dynamic_cast<FormFunctionCurve*>(f), nullptr);
  delete f;
}

TEST_F(HeliWizardTest, MainScreenFactoryAndRememberedRow) {
  heli(0, 0, true);
  ExternalFormFactory f = externalFormFactory(EXT_WIZARD);
  ASSERT_NE(f, nullptr);
  Form* form = f(nullptr, false);
  EXPECT_NE(dynamic_cast<FormWizard*>(form), nullptr);
  delete form;
  EXPECT_EQ(TGetMenu(1), 0);  // nothing was remembered: row 0 is
  // Set before the form is built, since the constructor reads the remembered row and gives that
  // link the focus.
  TSetMenu(1, 3);
  FormWizard w;
  EXPECT_TRUE(w.links[3]->hasFocus());
  ASSERT_TRUE(w.links[5]->setFocus());
  // Moving the focus in the test does not store the row here; the callback run by hand does.
  FormWizard::indexChangedCallback(&w, &w);
  EXPECT_EQ(TGetMenu(1), 5);
}

}  // namespace
