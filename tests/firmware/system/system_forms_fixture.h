// Shared set-up of the system-screen tests: the form-stack fixture with detected controls and
// a runner that taps a script of keys into whatever form is on top.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../ui/test_forms_fixture.h"
#include "system/boot.h"
#include "ui/formyesno.h"

// A bottom form that runs an action on F2 (opening forms whose constructors ask first).
class Opener : public Form {
public:
  explicit Opener(std::function<void()> action) : action_(std::move(action)) {}
  bool buttonClicked(ButtonCode code, int count) override {
    if (Form::buttonClicked(code, count)) return true;
    if (code != BUTTON_F2) return false;
    action_();
    return true;
  }

private:
  std::function<void()> action_;
};

class SystemFormTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    resetBootState();
    config.controls.detectControls();
  }
  void TearDown() override {
    USB_Connected = 0;
    FormsTest::TearDown();
  }

  static constexpr uint32_t kPause = 0;  // a script step that presses nothing

  // Pushes the form and taps the keys in order, one every `gap` ticks (each released on the
  // next tick) into the form on top. `each` runs every tick with the tick and the top form.
  // Once the script is done and `tail` more ticks have passed, whatever is left open closes.
  void runKeys(Form* form, const std::vector<uint32_t>& keys, unsigned gap = 5,
               std::function<void(unsigned, Form*)> each = nullptr, unsigned tail = 10) {
    uint32_t held = 0;
    const unsigned end = 3 + unsigned(keys.size()) * gap + tail;
    runForm(form, [&](unsigned tick) {
      if (held) {
        testhost::releaseKeys(held);
        held = 0;
      }
      if (each) each(tick, fm->topForm());
      if (tick >= 3 && (tick - 3) % gap == 0) {
        const unsigned step = (tick - 3) / gap;
        if (step < keys.size() && keys[step] != kPause) {
          held = keys[step];
          testhost::pressKeys(held);
        }
      }
      return tick > end;
    }, true, end + 200);
    testhost::releaseAllKeys();
  }

  // A member of a JSON file of the card, read with Python's json module: "" when python
  // fails, the value's repr otherwise.
  static std::string pythonJson(const std::string& file, const std::string& expression) {
    const std::string command = "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); print(" +
                                expression + ")\" '" + file + "' 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, p)) out += buffer;
      if (pclose(p) != 0) return "error: " + out;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  static std::string status() { return Form::statusMessage.data; }
};
