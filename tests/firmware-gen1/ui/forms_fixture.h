// Shared set-up of the first generation's form tests: a display over the headless screen,
// a fresh form unit and hooks, and helpers that run the modal loop headless.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hal/hal.h"
#include "lua/lua.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "screen.h"
#include "testhost.h"
#include "ui/display.h"
#include "ui/form.h"
#include "ui/formcomponent.h"
#include "ui/formmanager.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

// Short key names for key scripts.
namespace script_keys {
constexpr unsigned E = BTN_ENTER, U = BTN_UP, D = BTN_DOWN, M = BTN_MENU, X = BTN_ESC,
                   R = BTN_RELEASE;
}  // namespace script_keys

// The entries of the layers above that the form stack and its forms call, as a test of the
// framework alone fills them: no model, no apps, no system dialogs, nothing to do per tick.
inline void fillToolkitHooks() {
  UiHooks& h = uiHooks();
  h.chargingShutdown = [] { return false; };
  h.tickWork = [](int16_t) {};
  h.receiverChecks = [](int16_t) {};
  h.deviceCommands = [] {};
  h.openPowerForm = [](int16_t, bool) {};
  h.openHelp = [](uint8_t) {};
  h.askYesNo = [](const char*) { return false; };
  h.userUnlocked = [] { return !config.isLocked(); };
  h.screenshotSwitch = []() -> int16_t { return kScreenshotUnassigned; };
  h.trimStep = [](int16_t, bool, int16_t*) { return false; };
  h.usbConnected = [] { return false; };
  h.resetInactivity = [] {};
  h.background = [](Image*, uint8_t*) { return false; };
  h.modelStatus = [](StatusValues*) {};
  h.sensorText = [](const StatusValues&, bool, String*) { return false; };
  h.memoryTexts = [](String*, String*) {};
  h.luaActive = [] { return false; };
  h.luaLoadApps = [] { return false; };
  h.luaRunStep = [](int, int) {};
  h.luaBackupAndClose = [] {};
  h.luaTelemetry = [](uint32_t, uint8_t, DisplayAdapter*) { return false; };
}

class Gen1FormsTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::ensureSdramPool();
    resetAll();
    SetColorProfile(0);
    display = new Display();
    fm = FormManager::instance(display);
  }
  void TearDown() override {
    testhost::setSleepHook(nullptr);
    delete frame;
    resetAll();
    delete display;
    CardTest::TearDown();
  }
  static void resetAll() {
    FormManager::destroy();
    Lua::close();
    resetUiHooks();
    fillToolkitHooks();
    config.reset();
    locale.reset();
    testhost::releaseAllKeys();
    Frame::ticksFromLastRollup = 0;
  }

  // Pushes the form and runs its loop. After every tick's sleep `step` runs with the number of
  // ticks so far; when it returns true the top form is closed. A loop still running past
  // `limit` ticks fails the test and ends every loop.
  int runForm(Form* form, std::function<bool(unsigned)> step, bool ignoreHeld = false,
              unsigned limit = 3000) {
    const unsigned base = testhost::sleepCount();
    testhost::setSleepHook([=](unsigned n) {
      const unsigned tick = n - base;
      if (tick > limit) {
        ADD_FAILURE() << "modal loop still running after " << limit << " ticks";
        stopAll = true;
        return;
      }
      if (step && step(tick)) {
        if (Form* top = FormManager::instance(nullptr)->topForm()) top->removeForm();
      }
    });
    stopAll = false;
    uiHooks().turningOff = [] { return stopAll; };
    const int r = fm->addForm(form, ignoreHeld);
    testhost::setSleepHook(nullptr);
    return r;
  }

  // ENTER on the box; while the picker it opens runs, `step` sees the ticks since ENTER after
  // every sleep, and past `limit` ticks every loop ends. True when the box reported a change;
  // a picker that did not close by itself fails the test.
  bool pickThrough(FormComponent* box, const std::function<void(unsigned)>& step, unsigned limit) {
    int calls = 0;
    box->callback = [](void* c, FormComponent*) { ++*static_cast<int*>(c); };
    box->callbackContext = &calls;
    const unsigned base = testhost::sleepCount();
    testhost::setSleepHook([&](unsigned n) {
      const unsigned t = n - base;
      if (t > limit) stopAll = true;
      step(t);
    });
    stopAll = false;
    uiHooks().turningOff = [] { return stopAll; };
    box->buttonClicked(BTN_ENTER, 1);
    testhost::setSleepHook(nullptr);
    testhost::releaseAllKeys();
    EXPECT_FALSE(stopAll) << "the picker did not close";
    return calls > 0;
  }

  // A frame whose only child is the component, focused and navigating, as a form starts;
  // a second call replaces the frame.
  template <typename Box>
  Box* inFrame(Box* box) {
    delete frame;
    frame = new Frame(320, 150, 5, false, true);
    frame->addComponent(box);
    frame->setFocus(true);
    return box;
  }

  static inline bool stopAll = false;
  Frame* frame = nullptr;
  Display* display = nullptr;
  FormManager* fm = nullptr;
};

// A focusable leaf of a fixed height that records the keys it gets.
class Leaf : public FormComponent {
public:
  explicit Leaf(uint16_t h = 30, bool focusable = true) : FormComponent(focusable) {
    width = 0xFFFF;
    height = h;
  }
  bool buttonClicked(ButtonCode code, int count) override {
    keys.push_back(code);
    counts.push_back(count);
    if (code == BTN_ENTER || code == BTN_ESC) {
      returnFocus();
      return true;
    }
    return false;
  }
  void printComponent(DisplayAdapter* a, bool focused) override {
    if (!isVisible()) return;
    a->setColor(GetColor(focused || isFocused() ? 2 : 1));
    a->rectangle(0, 0, a->width, getHeight());
  }
  std::vector<unsigned> keys;
  std::vector<int> counts;
};

// A form with a content frame of list layout.
class ListForm : public Form {
public:
  explicit ListForm(int16_t padding = 5) {
    setComponent(new Frame(320, int16_t(height), padding, false, true));
  }
  bool buttonClicked(ButtonCode code, int count) override {
    keys.push_back(code);
    (void)count;
    return true;
  }
  std::vector<unsigned> keys;
};

constexpr uint32_t rgb(int r, int g, int b) {
  return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

// Hands keys to a container the way the form stack does for its content frame.
inline void pressKeys(FormComponent* target, std::initializer_list<unsigned> keys) {
  for (unsigned k : keys) target->buttonClicked(ButtonCode(k), 1);
}

// The small links of a component tree, in order, as they draw: the text and the ">>" mark.
struct LinkMark {
  std::string text;
  bool marked;
};
inline void linkMarks(FormComponent* c, std::vector<LinkMark>* out) {
  if (!c) return;
  if (auto* link = dynamic_cast<LinkSmall*>(c))
    out->push_back({link->label.data ? link->label.data : "", (link->linkFlags & LinkSmall::LINK_RIGHT) != 0});
  const int n = dynamic_cast<Frame*>(c) ? static_cast<Frame*>(c)->count() : 8;
  for (int i = 0; i < n; ++i) linkMarks(c->getComponent(i), out);
}
// Expects `n` small links in the tree, each drawing the ">>" mark with the mark cut from its text.
inline void expectMarkedLinks(FormComponent* c, size_t n) {
  std::vector<LinkMark> all;
  linkMarks(c, &all);
  EXPECT_EQ(all.size(), n);
  for (const LinkMark& l : all) {
    EXPECT_TRUE(l.marked) << "\"" << l.text << "\" draws no >>";
    EXPECT_EQ(l.text.find(">>"), std::string::npos) << l.text;
  }
}

// Counts change callbacks of a component.
struct CallbackCounter {
  int calls = 0;
  void attach(FormComponent* c) {
    c->callback = [](void* ctx, FormComponent*) { ++static_cast<CallbackCounter*>(ctx)->calls; };
    c->callbackContext = this;
  }
};
