// The system screens' form tests: the system and model hooks and the system menu's forms
// registered, and a runner that plays key taps into a form's modal loop.
#pragma once

#include <functional>
#include <vector>

#include "system-screens/systemsetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "model/modelhooks.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"

// A key pressed at its tick and let go two ticks later.
struct KeyTap {
  unsigned tick;
  uint32_t key;
};

class SystemScreensTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    registerSystemSetup();
    statusMessage.clear();
  }
  void TearDown() override {
    // The boot opens the inputs form on its own when it is there: the other tests' boots
    // expect none.
    registerLaterForm(LF_INPUTS, nullptr);
    TResetMenu();
    Gen1FormsTest::TearDown();
  }
  // Runs the form with the taps; `each` runs every tick with the form on top. Stops `quiet`
  // ticks after the last tap.
  void run(Form* form, std::vector<KeyTap> taps, std::function<void(unsigned, Form*)> each = nullptr,
           unsigned quiet = 40) {
    const unsigned end = (taps.empty() ? 0 : taps.back().tick) + quiet;
    runForm(form, [&](unsigned t) {
      for (const KeyTap& tap : taps) {
        if (t == tap.tick) testhost::pressKeys(tap.key);
        if (t == tap.tick + 2) testhost::releaseKeys(tap.key);
      }
      if (each) each(t, fm->topForm());
      return t >= end;
    });
    testhost::releaseAllKeys();
  }
};

// The system screens on the active model, with the radio state reset around each test.
class ActiveModelTest : public SystemScreensTest {
protected:
  void SetUp() override {
    SystemScreensTest::SetUp();
    resetRadioState();
    m = config.getModel();
    ASSERT_NE(m, nullptr);
  }
  void TearDown() override {
    resetRadioState();
    config.trainerMode = TRAINER_OFF;
    SystemScreensTest::TearDown();
  }
  Model* m = nullptr;
};
