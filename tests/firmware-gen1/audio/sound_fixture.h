// Set-up of the sound and voice form tests: the form framework with the system's and the
// model's hooks, the current model, and a press of a picture box as its row hands it on.
#pragma once

#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/textcomponents.h"

class SoundFormsTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    m = config.getModel();
  }
  static void press(Buttonbox* b) { b->parent->check(b); }
  Model* m = nullptr;
};
