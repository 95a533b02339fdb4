// What the fine-tuning tests share: a current aeroplane model with the fine-tuning forms
// registered and its edits saved, switch assignments on the transmitter's controls, and
// corvina-sim's reading of a model file marlet-sim wrote (fw2_read_model, its own process).
#pragma once

#include <stdio.h>

#include <string>

#include <gtest/gtest.h>

#include "menus/finetune.h"
#include "tuning/finetuning.h"
#include "menus/menucodes.h"
#include "model/control.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"

namespace finetune_peer {

class FineTuningTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    setModelSaver(saveCurrentModel);
    registerFineTuning();
    SymmetricDisp_Reset();
    m = config.getModel();
    m->startEditing();
    m->modelType = MODEL_AERO;
    m->stateWord = 1;
    m->name.assign("Tuning");
    m->finishEditing(true);
    config.controls.detectControls();
    PPMInputsTimeout = 0;
  }
  void TearDown() override {
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    setModelSaver(nullptr);
    SymmetricDisp_Reset();
    Gen1FormsTest::TearDown();
  }
  // Sets a control and reads the controls as a tick does.
  static void setControl(int index, int raw) {
    testhost::setControl(index, raw);
    config.controls.getValues(false);
  }
  Model* m = nullptr;
};


// A two-position switch on the control at index, on in its upper position.
inline SwitchItem switchOn(int index) {
  SwitchItem s(false, false);
  s.setSwitchFunc(int8_t(index), int16_t(index + 1), 4000);
  return s;
}

// The control at index as a proportional input.
inline SwitchItem proportional(int index) {
  SwitchItem s(true, false);
  s.setProportionalFunc(int8_t(index), int16_t(index + 1));
  return s;
}

// What corvina-sim's model reads of the model file at `file` inside the card folder.
inline std::string readWithCorvinaSim(const std::string& card, const char* file) {
  const std::string cmd = std::string("'") + KORVAN_FW2_READ_MODEL + "' '" + card + "' '" + file + "'";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0) << out;
  return out;
}

}  // namespace finetune_peer
