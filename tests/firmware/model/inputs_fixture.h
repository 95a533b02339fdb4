// Fixture of the input tests: a fresh card and settings, and the current model (the one that
// switch items read) at hand, with the controls read from scripted host positions.
#pragma once

#include <limits.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "testhost.h"

class InputsTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    resetModelGlobals();
    resetRadioState();
    config.reset();
    PPMInputsTimeout = 0;
    model = config.getModel();
  }
  void TearDown() override {
    resetModelGlobals();
    config.reset();
    CardTest::TearDown();
  }

  // Sets raw input `index` and reads every control as the tick does.
  static void setRaw(int index, int32_t raw) {
    testhost::setControl(index, raw);
    config.controls.getValues(false);
  }
  static ControlItem& control(int index) { return config.controls.item(index); }

  // A proportional item on the control at index (id index + 1).
  static SwitchItem proportional(int index, bool fullRange = true) {
    SwitchItem s(true, false);
    s.setProportionalFunc(int8_t(index), int16_t(index + 1));
    if (!fullRange) s.flags &= uint8_t(~SwitchItem::FULL_RANGE);
    return s;
  }
  // A switch-point item on the control at index.
  static SwitchItem threshold(int index, int16_t point) {
    SwitchItem s;
    s.setSwitchFunc(int8_t(index), int16_t(index + 1), point);
    s.flags |= SwitchItem::THRESHOLD_MODE;
    return s;
  }
  // An item on a source other than a control.
  static SwitchItem special(int8_t source, int16_t point = 0, int16_t id = 0, bool proportional = false) {
    SwitchItem s(true, false);
    s.setSpecialFunc(source, point, id);
    if (proportional) s.flags |= SwitchItem::PROPORTIONAL;
    return s;
  }

  // Stores a trainer channel value as the radio layer would.
  static void setStudent(int channel, int16_t v) { memcpy(studentInputs + 2 * channel, &v, 2); }
  static void setPPM(int channel, int16_t v) { memcpy(PPMInputs + 2 * channel, &v, 2); }

  // A file of the source tree, wherever the test program was built.
  static std::string sourceFile(const std::string& relative) {
    return std::string(KORVAN_SOURCE_DIR) + "/" + relative;
  }

  Model* model = nullptr;
};
