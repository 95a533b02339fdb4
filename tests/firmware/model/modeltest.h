// Shared fixture of the model tests: a fresh card, fresh globals and a model on the heap.
#pragma once

#include <memory>

#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "testhost.h"

class ModelTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    resetModelGlobals();
    resetRadioState();
    config.reset();
    m = std::make_unique<Model>();
  }
  void TearDown() override {
    m.reset();
    resetModelGlobals();
    CardTest::TearDown();
  }

  // A function with its input on the physical control of that id.
  static ModelFunction function(int16_t code, int16_t controlId = 0) {
    ModelFunction f(code);
    if (controlId > 0) f.control.setProportionalFunc(int8_t(controlId - 1), controlId);
    return f;
  }

  // Adds default flight modes until the model has n.
  static void addModes(Model& model, int n) {
    while (model.flightModeCount < n) {
      FlightMode mode;
      ASSERT_EQ(model.addFlightMode(mode), 0);
    }
  }

  // Function codes of the model in list order, and of each used mode's specs.
  static std::vector<int> codes(Model& model) {
    std::vector<int> out;
    for (int i = 0; i < model.functions.count; ++i) out.push_back(model.functions.data[i].code);
    return out;
  }
  static std::vector<int> specCodes(const FlightMode& mode) {
    std::vector<int> out;
    for (int i = 0; i < mode.specs.count; ++i) out.push_back(mode.specs.data[i].functionId);
    return out;
  }
  // Every used mode holds one spec per function (in function order) and one value set per mix.
  static void expectInStep(Model& model) {
    for (int i = 0; i < model.flightModeCount; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(specCodes(model.flightModes[i]), codes(model));
      EXPECT_EQ(model.flightModes[i].mixValues.count, model.mixes.count);
    }
  }

  std::unique_ptr<Model> m;
};
