// Shared set-up of the form tests: the display fixture plus fresh settings, model, status
// line and form stack, and helpers that run the modal loop headless.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "runtime/alarms.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "uitest.h"

class FormsTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    resetAll();
    fm = FormManager::instance();
  }
  void TearDown() override {
    testhost::setSleepHook(nullptr);
    resetAll();
    UiTest::TearDown();
  }
  static void resetAll() {
    FormManager::instance()->reset();
    resetModelGlobals();
    locale.reset();
    config.reset();
    resetSystemAlarms();
    Form::resetStatus();
    FormComponent::ticksFromLastRollup = 0;
  }

  // Pushes the form and runs its loop. After every tick's sleep `step` runs with the number of
  // ticks so far; when it returns true the top form is closed. A loop that runs past `limit`
  // ticks fails the test and turns the transmitter off to end every loop.
  int runForm(Form* form, std::function<bool(unsigned)> step, bool ignoreHeld = false,
              unsigned limit = 5000) {
    const unsigned base = testhost::sleepCount();
    testhost::setSleepHook([=](unsigned n) {
      const unsigned tick = n - base;
      if (tick > limit) {
        ADD_FAILURE() << "modal loop still running after " << limit << " ticks";
        config.setTurnOff();
        return;
      }
      if (step && step(tick)) Form::removeForm();
    });
    const int r = fm->addForm(form, ignoreHeld);
    testhost::setSleepHook(nullptr);
    return r;
  }

  // Puts a form on the stack without running its loop (for ticking by hand).
  void place(Form* form) {
    formVec.append(form);
    fm->formTimeout = form->getTimeout();
  }

  FormManager* fm = nullptr;
};

// A focusable leaf that records keys; Enter toggles its edit mode when `editable`.
class Leaf : public FormComponent {
public:
  explicit Leaf(int16_t h = 30, bool editable = false) : editable_(editable) {
    flags = FLAG_FOCUSABLE;
    fixedHeight = h;
  }
  bool buttonClicked(ButtonCode code, int count) override {
    keys.push_back(code);
    (void)count;
    if (editable_ && code == BUTTON_ENTER) {
      setEditing(!isEditing());
      return true;
    }
    return false;
  }
  int16_t componentWidth() const override { return width; }
  std::vector<uint32_t> keys;
  int16_t width = -1;

private:
  bool editable_;
};
