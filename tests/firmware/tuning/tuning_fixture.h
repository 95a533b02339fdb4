// Shared set-up of the fine-tuning form tests: the set-up form fixture (a base form on the
// stack), a current model with functions and flight modes, answers to the modal questions
// that a callback opens, and a flight-mode switch on a physical control.
#pragma once

#include <string.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "../menus/setup_fixture.h"
#include "model/model.h"
#include "ui/buttonbox.h"

class TuningTest : public SetupTest {
protected:
  void SetUp() override {
    SetupTest::SetUp();
    m = config.getModel();
  }
  void TearDown() override {
    testhost::setSleepHook(nullptr);
    SetupTest::TearDown();
  }

  // Gives the current model these functions and n flight modes.
  void build(std::initializer_list<int16_t> functionCodes, int modes) {
    for (int16_t c : functionCodes) ASSERT_EQ(m->addFunction(ModelFunction(c)), 0) << c;
    while (m->flightModeCount < modes) {
      FlightMode mode;
      ASSERT_EQ(m->addFlightMode(mode), 0);
    }
  }

  // Flight mode `mode` is switched on by physical control `control` (0-based): its raw
  // position then decides (positive = on).
  void modeOnControl(int mode, int control) {
    m->flightModes[mode].modeSwitch.setSwitchFunc(int8_t(control), int16_t(control + 1), 0);
  }
  // Makes mode `mode` the active one as the pipeline chooses it.
  void activate(int mode) {
    m->currentFlightMode = mode;
  }

  // The next modal question (or picker) a callback opens is answered with these keys, one a
  // tick (0 = no key that tick); keys are let go on the tick after.
  void answerWith(std::vector<uint32_t> keys) {
    script = std::move(keys);
    step = 0;
    testhost::setSleepHook([this](unsigned) {
      testhost::releaseAllKeys();
      if (step < script.size()) {
        const uint32_t k = script[step++];
        if (k) testhost::pressKeys(k);
        return;
      }
      // A question still open long after the last answer: fail and close it.
      if (++step > script.size() + 100) {
        ADD_FAILURE() << "a modal form is still open after the scripted keys";
        Form::removeForm();
      }
    });
  }

  // Presses an image button as ENTER does: its clicked flag rises and its callback runs.
  static void press(Buttonbox* b) {
    b->selected = 0;
    b->check(b);
  }

  // Saves the current model and loads the file into a fresh model.
  std::unique_ptr<Model> roundTrip() {
    m->stateWord = 1;
    EXPECT_EQ(m->save(true), 0);
    auto back = std::make_unique<Model>();
    EXPECT_EQ(back->load(m->fileName, false), 0) << m->fileName;
    return back;
  }

  Model* m = nullptr;
  std::vector<uint32_t> script;
  size_t step = 0;
};
