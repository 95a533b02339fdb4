// Shared set-up of the model set-up form tests: the form fixture, a base form under the
// tested one (so that "close all forms" has somewhere to stop), and a key driver that presses
// one key a tick and lets it go on the next.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "../ui/test_forms_fixture.h"
#include "model/model.h"

class BaseForm : public Form {};

class SetupTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    base = new BaseForm();
    place(base);
  }

  // Runs `form` above the base form. Every tick `choose` names the key to press (0 none);
  // a pressed key is let go on the following tick.
  void drive(Form* form, std::function<uint32_t(unsigned tick)> choose, unsigned limit = 3000) {
    bool pressed = false;
    const unsigned start = testhost::sleepCount();
    testhost::setSleepHook([&, start, limit](unsigned n) {
      if (n - start > limit) {
        ADD_FAILURE() << "still running after " << limit << " ticks";
        config.setTurnOff();
        return;
      }
      if (pressed) {
        testhost::releaseAllKeys();
        pressed = false;
        return;
      }
      const uint32_t key = choose(n - start);
      if (key) {
        testhost::pressKeys(key);
        pressed = true;
      }
    });
    fm->addForm(form, false);
    testhost::setSleepHook(nullptr);
    testhost::releaseAllKeys();
  }

  static std::set<int> codes(const Model& m) {
    std::set<int> s;
    for (int i = 0; i < m.functions.count; ++i) s.insert(m.functions.data[i].code);
    return s;
  }

  BaseForm* base = nullptr;
};
