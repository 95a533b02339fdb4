// Shared set-up of the menu tests: the form-stack fixture with the menu registry as start-up
// left it, an empty menu memory, model files on the card and key scripts run through the
// modal loop.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "../ui/test_forms_fixture.h"
#include "hal/hal.h"
#include "menus/menutable.h"

class MenusTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    restoreMenuForms();
    resetMenuState();
    fileOpenRequest.store(false);
    setFileOpenName("");
    m = config.getModel();
  }
  void TearDown() override {
    restoreMenuForms();
    resetMenuState();
    fileOpenRequest.store(false);
    FormsTest::TearDown();
  }

  // A model file of the model memory with the header the list reads.
  static std::string modelText(const std::string& name, int type, const std::string& desc = "") {
    return "{\"Global\":{\"Type\":\"Global\",\"Name\":\"" + name + "\",\"Model-Type\":" +
           std::to_string(type) + ",\"Desc\":\"" + desc + "\"}}";
  }
  static void putModel(const std::string& file, const std::string& name, int type = 1) {
    testhost::writeFile("Model/" + file, modelText(name, type));
  }

  // Runs the form; at each tick of the script (counted from 1) its keys are pressed, and
  // released at the next tick. The form closes after the last step unless it closed itself.
  int runScript(Form* form, const std::map<unsigned, uint32_t>& keys, unsigned end) {
    return runForm(form, [this, keys, end](unsigned tick) {
      if (fileOpenRequest.load()) {
        // The host window: the dialog's answer, then the request is cleared.
        ++dialogs;
        setFileOpenName(hostAnswer.c_str());
        fileOpenRequest.store(false);
        return false;
      }
      testhost::releaseAllKeys();
      auto it = keys.find(tick);
      if (it != keys.end()) testhost::pressKeys(it->second);
      return tick >= end;
    });
  }

  // Runs the form (the form stack deletes it when it closes): at each tick of the script its
  // key is pressed and let go at the next; at tick `end` `atEnd` looks at the form, then it closes.
  void runKeys(Form* form, const std::map<unsigned, uint32_t>& keys, unsigned end,
               const std::function<void()>& atEnd = {}) {
    runForm(form, [&](unsigned tick) {
      testhost::releaseAllKeys();
      if (tick >= end) {
        if (atEnd) atEnd();
        return true;
      }
      auto it = keys.find(tick);
      if (it != keys.end()) testhost::pressKeys(it->second);
      return false;
    });
  }

  // What the host's file dialog answers (empty: cancelled), and how often it was asked.
  std::string hostAnswer;
  int dialogs = 0;

  std::string status() const { return Form::statusMessage.data; }

  Model* m = nullptr;
};
