// Shared set-up of the boot tests: the form-stack fixture with the start-up state reset, files
// for the card and a boot runner that answers the forms as they come up.
#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "../ui/test_forms_fixture.h"
#include "system/boot.h"
#include "system/formconfig.h"
#include "system/forminputs.h"
#include "system/formload.h"
#include "system/formstartup.h"
#include "system/formviolated.h"
#include "topform.h"
#include "ui/formyesno.h"

class BootTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    resetBootState();
  }
  void TearDown() override {
    resetBootState();
    FormsTest::TearDown();
  }

  static void writeConfig(bool fastStart, const std::string& modelFile = "") {
    testhost::writeFile("Config.jsn", "{\"version\":\"6.04\",\"fast-Start\":" +
                                          std::string(fastStart ? "1" : "0") +
                                          ",\"model-File\":\"" + modelFile + "\"}");
  }
  static void writeCalibration() {
    testhost::writeFile("Calib.jsn", "[{\"control-Id\":1,\"Min\":-4000,\"Max\":4000,\"Center\":0}]");
  }
  // Saves a model with this name and type into "./Model" with the control layout the boot
  // will find; gives its file name.
  static std::string saveModel(const char* name, int32_t type = MODEL_AERO) {
    config.controls.detectControls();
    Model m;
    FlightMode mode;
    m.addFlightMode(mode);
    m.name.assign(name);
    m.modelType = type;
    m.stateWord = 1;
    EXPECT_EQ(m.save(true), 0);
    return m.fileName;
  }

  // What the boot runner does when a form comes to the top: called once per tick with the
  // top form and the ticks it has been on top; keys it presses are released on the next tick.
  using Answer = std::function<void(Form* top, unsigned ticksOnTop)>;

  // Runs the boot form until it closes. `seen` lists the forms that came to the top, by kind.
  void boot(Answer answer, unsigned limit = 3000) {
    TopFormWatch<Form> watch;
    unsigned onTop = 0;
    uint32_t pressed = 0;
    runForm(new FormLoad(),
            [&](unsigned) {
              if (pressed) {
                testhost::releaseKeys(pressed);
                pressed = 0;
              }
              Form* top = fm->topForm();
              if (watch.changed(top, fm->formCount())) {
                onTop = 0;
                if (top) seen.push_back(kind(top));
              }
              ++onTop;
              const uint32_t before = buttonStates.load();
              if (answer && top) answer(top, onTop);
              pressed = buttonStates.load() & ~before;
              return false;
            },
            true, limit);
  }

  static std::string kind(Form* f) {
    if (dynamic_cast<FormLoad*>(f)) return "load";
    if (dynamic_cast<FormStartup*>(f)) return "startup";
    if (dynamic_cast<FormViolatedInputs*>(f)) return "layout";
    if (dynamic_cast<FormViolated*>(f)) return "violated";
    if (dynamic_cast<FormYesNo*>(f)) return "question";
    if (dynamic_cast<FormConfig*>(f)) return "config";
    if (dynamic_cast<FormInputs*>(f)) return "inputs";
    return "other";
  }

  // Presses the key on the given tick of a start-up form (after the held-key wait).
  static Answer startupKey(uint32_t key, unsigned tick = 3) {
    return [key, tick](Form* top, unsigned n) {
      if (dynamic_cast<FormStartup*>(top) && n == tick) testhost::pressKeys(key);
    };
  }

  // Closes the configuration and inputs forms that the boot opens, with "Ok".
  static bool closeSetupForms(Form* top, unsigned n) {
    if ((dynamic_cast<FormConfig*>(top) || dynamic_cast<FormInputs*>(top)) && n == 3) {
      testhost::pressKeys(BUTTON_F5);
      return true;
    }
    return false;
  }

  std::string status() const { return Form::statusMessage.data; }

  std::vector<std::string> seen;
};
