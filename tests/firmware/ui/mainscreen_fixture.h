// Shared set-up of the main-screen tests: the form-stack fixture with a model of one flight
// mode, the main screen placed at the bottom of the stack and ticked by hand on the virtual
// clock, and factories for the forms of other parts that record their calls.
#pragma once

#include <string>
#include <vector>

#include "test_forms_fixture.h"
#include "system/formmainpage.h"
#include "ui/formregistry.h"

// A form another part builds, standing in for it: closes itself at its first timer tick.
class StandInForm : public Form {
public:
  int16_t getTimeout() override { return 20; }
  bool timerCallback() override {
    removeForm();
    return false;
  }
};

class MainScreenTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    clearRegistry();
    opened().clear();
    timerButtonState = 0;
    m = config.getModel();
    FlightMode mode;
    m->addFlightMode(mode);
    m->globalBits = 0;
  }
  void TearDown() override {
    clearRegistry();
    timerButtonState = 0;
    FormsTest::TearDown();
  }
  static void clearRegistry() {
    for (int i = 0; i < EXT_FORM_COUNT; ++i) registerExternalForm(ExternalForm(i), nullptr);
  }
  // Every form kind that later tests open gets a stand-in that records its name.
  static std::vector<std::string>& opened() {
    static std::vector<std::string> list;
    return list;
  }
  template <int Which>
  static Form* standIn(Model*, bool) {
    opened().push_back(externalFormName(ExternalForm(Which)));
    return new StandInForm();
  }
  static void registerStandIns() {
    registerExternalForm(EXT_MAIN_MENU, standIn<EXT_MAIN_MENU>);
    registerExternalForm(EXT_TRIM, standIn<EXT_TRIM>);
    registerExternalForm(EXT_WIZARD, standIn<EXT_WIZARD>);
    registerExternalForm(EXT_SELECT_MODEL, standIn<EXT_SELECT_MODEL>);
    registerExternalForm(EXT_CONVERT_SWITCHES, standIn<EXT_CONVERT_SWITCHES>);
    registerExternalForm(EXT_DATA_ANALYZER, standIn<EXT_DATA_ANALYZER>);
    registerExternalForm(EXT_USB, standIn<EXT_USB>);
    registerExternalForm(EXT_TRAINER, standIn<EXT_TRAINER>);
    registerExternalForm(EXT_DEBUG_CONFIG, standIn<EXT_DEBUG_CONFIG>);
    registerExternalForm(EXT_PREFLIGHT_ALARM, standIn<EXT_PREFLIGHT_ALARM>);
  }

  void item(DisplayedType kind, int32_t id, uint8_t param = 0, bool doubleSize = false) {
    m->flightModes[0].displayedItems.append(TimerTelemList(kind, id, param, doubleSize));
  }
  void singles(int n) {
    for (int i = 0; i < n; ++i) item(DISPLAYED_SYSTEM, 1);
  }

  // The main screen at the bottom of the stack, run tick by tick.
  FormMainPage* start() {
    page = new FormMainPage();
    place(page);
    return page;
  }
  // One tick of the modal loop on the virtual clock. Forms opened meanwhile run their own
  // loop; the sleep hook keeps the clock going for them.
  void tick(unsigned n = 1) {
    for (unsigned i = 0; i < n; ++i) {
      testhost::tick();
      fm->tick(false);
    }
  }
  void press(uint32_t keys, unsigned ticks = 1) {
    testhost::pressKeys(keys);
    tick(ticks);
  }
  void release(unsigned ticks = 1) {
    testhost::releaseAllKeys();
    tick(ticks);
  }
  // A key pressed for one tick and released.
  void tap(uint32_t keys) {
    press(keys);
    release();
  }

  std::string status() const { return Form::statusMessage.data; }
  const char* softText(int slot) const {
    const SoftKey& k = page->softKeys[slot];
    return k.type == SOFTKEY_TEXT ? static_cast<const String*>(k.content)->data : "";
  }

  Model* m = nullptr;
  FormMainPage* page = nullptr;
};
