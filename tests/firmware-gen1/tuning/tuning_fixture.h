// The fine-tuning form tests' model: an aeroplane with its default functions and a second
// flight mode, the hooks that save it, and the menu forms registered.
#pragma once

#include <functional>

#include "tuning/finetuning.h"
#include "menus/functiondefaults.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/textcomponents.h"

class TuningFormsTest : public Gen1FormsTest {
protected:
  // `shape` sets the aeroplane's type fields before its default functions are made.
  void setUpModel(const char* name, const std::function<void(Model*)>& shape) {
    installSystemHooks();
    installModelHooks();
    setModelSaver(saveCurrentModel);
    registerFineTuning();
    m = config.getModel();
    m->startEditing();
    m->modelType = MODEL_AERO;
    m->stateWord = 1;
    m->name.assign(name);
    shape(m);
    m->finishEditing(true);
    functiondefaults::assignDefault(m);
    m->startEditing();
    FlightMode second;
    second.name.assign("Speed");
    ASSERT_EQ(m->addFlightMode(second), 0);
    m->finishEditing(true);
  }
  void TearDown() override {
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    setModelSaver(nullptr);
    Gen1FormsTest::TearDown();
  }
  // The list position of a function code (-1: none).
  int index(int16_t code) {
    int i = -1;
    m->getFunctionById(code, &i);
    return i;
  }
  // Answers the next yes/no question with `yes`, checking its question and heading (0: any).
  void answer(bool yes, int question, int heading) {
    testhost::setSleepHook([=](unsigned) {
      auto* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm());
      if (!q) return;
      EXPECT_STREQ(q->question->data, text(question));
      if (heading) { EXPECT_STREQ(q->titleLine->data, text(heading)); }
      q->result = uint8_t(yes ? 1 : 0);
      q->removeForm();
    });
  }
  static void press(Buttonbox* b) { b->buttonClicked(BTN_ENTER, 1); }
  Model* m = nullptr;
};
