// Shared set-up of the logical-switch, aeroplane, airbrake, helicopter, sequencer and
// snap-roll form tests: the set-up form fixture with the menu state reset, control values set
// straight into the control table, model ticks and a save/load round trip.
#pragma once

#include <cstring>
#include <string>

#include "tuning_fixture.h"
#include "menus/menutable.h"
#include "model/model.h"
#include "runtime/config.h"
#include "ui/buttonbox.h"
#include "ui/intbox.h"

class Tuning2Test : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    restoreMenuForms();
    resetMenuState();
  }
  void TearDown() override {
    restoreMenuForms();
    resetMenuState();
    TuningTest::TearDown();
  }

  // Control index i (id i + 1) at value v, as the tick would have read it.
  static void setControl(int index, int16_t v) { config.controls.item(index).value = v; }
  // A proportional assignment of the control at index.
  static SwitchItem proportional(int index) {
    SwitchItem s(true, false);
    s.setProportionalFunc(int8_t(index), int16_t(index + 1));
    return s;
  }
  // A switch assignment of the control at index, on in the position of the switch point.
  static SwitchItem switchOn(int index, int16_t point = 4000) {
    SwitchItem s(true, false);
    s.setSwitchFunc(int8_t(index), int16_t(index + 1), point);
    return s;
  }

  // Logical switches of one tick, inside the editing bracket as the pipeline runs them.
  void tickSwitches(int n = 1) {
    for (int i = 0; i < n; ++i) {
      m->startEditing();
      m->updateSwitches(20);
      m->finishEditing(false);
    }
  }

  // Types a value into a number box as the keys would (its change callback runs).
  static void type(Intbox32* box, int v) { box->setValue(v, false); }

  // Saves the current model under a name and loads it into a fresh model.
  void roundTrip(Model& loaded, const char* file = "tune2rt.jsn") {
    m->startEditing();
    strncpy(m->fileName, file, sizeof m->fileName - 1);
    if (m->stateWord == 0) m->stateWord = 4;  // a loaded, running model
    m->finishEditing(true);
    ASSERT_EQ(m->save(true), 0);
    ASSERT_EQ(loaded.load(file, false), 0);
  }
};
