// Fixture of the control-pipeline tests: control positions set straight into the control
// table, reference-model helpers and ticks of Model::transform.
#pragma once

#include <vector>

#include "inputs_fixture.h"

class PipelineTest : public InputsTest {
protected:
  void SetUp() override {
    InputsTest::SetUp();
    m = model;
  }

  // Control index i (id i + 1) at value v.
  static void setControl(int index, int16_t v) { config.controls.item(index).value = v; }

  // A function driven proportionally by the control of that id (index id - 1).
  ModelFunction& addFunction(int16_t code, int16_t controlId = 0) {
    ModelFunction f(code);
    if (controlId > 0) f.control.setProportionalFunc(int8_t(controlId - 1), controlId);
    EXPECT_EQ(m->addFunction(f), 0);
    return *m->getFunctionById(code);
  }
  FunctionSpec& spec(int16_t code, int mode = 0) {
    int index = -1;
    m->getFunctionById(code, &index);
    return m->flightModes[mode].specs.data[index];
  }
  ModelFunction& function(int16_t code) { return *m->getFunctionById(code); }

  // A switch on the switch control at `index` that is on when the control is up (+4000).
  static SwitchItem switchOn(int index) {
    SwitchItem s(false, false);
    s.setSwitchFunc(int8_t(index), int16_t(index + 1), 4000);
    return s;
  }

  // Servo codes of the first outputs, in order.
  void setServos(std::initializer_list<int16_t> codes) {
    int i = 0;
    for (int16_t c : codes) m->servos.data[i++].servoCode = c;
  }

  // A flight mode added after the first one, switched by `sw`, with a transition delay.
  FlightMode& addMode(const SwitchItem& sw, int16_t delay = 0) {
    FlightMode mode;
    mode.modeSwitch = sw;
    mode.delay = delay;
    EXPECT_EQ(m->addFlightMode(mode), 0);
    return m->flightModes[m->flightModeCount - 1];
  }

  // One tick; the outputs land in `out`.
  void tick(int16_t ms = 20) { m->transform(out, ms); }
  // The first tick of a loaded model (functions start from their inputs), then running.
  void start() {
    m->stateWord = 1;
    tick();
    m->stateWord = 4;
  }
  std::vector<int> outputs(int n) const {
    std::vector<int> v;
    for (int i = 0; i < n && i < out.count; ++i) v.push_back(out.data[i]);
    return v;
  }

  Model* m = nullptr;
  Vector<int16_t> out;
};
