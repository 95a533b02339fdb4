// The menu codes open these forms, and every form opened for a model it does not apply to
// closes at once and leaves the model as it was.
#include <functional>
#include <string>

#include "menus/menutable.h"
#include "tuning/formairbrake.h"
#include "tuning/formdifferential.h"
#include "tuning/formgovernor.h"
#include "tuning/formgyro2.h"
#include "tuning/formlogicswitches.h"
#include "tuning/formsequencer.h"
#include "tuning/formsnaproll.h"
#include "tuning/formthrottlelimit.h"
#include "tuning/formvtail.h"
#include "tuning/formwizard.h"
#include "tuning2_fixture.h"

namespace {

class Tuning2MenusTest : public Tuning2Test {};

TEST_F(Tuning2MenusTest, MenuCodesCreateTheForms) {
  const struct {
    uint8_t code;
    std::function<bool(Form*)> is;
  } cases[] = {
      {MENU_LOGICAL_SWITCHES, [](Form* f) { return dynamic_cast<FormLogicSwitches*>(f) != nullptr; }},
      {MENU_AILERON_DIFF, [](Form* f) { return dynamic_cast<FormDifferential*>(f) != nullptr; }},
      {MENU_VTAIL, [](Form* f) { return dynamic_cast<FormVTail*>(f) != nullptr; }},
      {MENU_AILEVATOR, [](Form* f) { return dynamic_cast<FormAilevator*>(f) != nullptr; }},
      {MENU_DELTA, [](Form* f) { return dynamic_cast<FormDelta*>(f) != nullptr; }},
      {MENU_BUTTERFLY, [](Form* f) { return dynamic_cast<FormAirbrake*>(f) != nullptr; }},
      {MENU_THROTTLE_LIMIT, [](Form* f) { return dynamic_cast<FormThrottleLimit*>(f) != nullptr; }},
      {MENU_GYRO, [](Form* f) { return dynamic_cast<FormGyro2*>(f) != nullptr; }},
      {MENU_GOVERNOR, [](Form* f) { return dynamic_cast<FormGovernor*>(f) != nullptr; }},
      {MENU_SEQUENCER, [](Form* f) { return dynamic_cast<FormSequencer*>(f) != nullptr; }},
      {MENU_SNAP_ROLL, [](Form* f) { return dynamic_cast<FormSnapRoll*>(f) != nullptr; }},
      {MENU_HELI_TUNING, [](Form* f) { return dynamic_cast<FormWizard*>(f) != nullptr; }},
  };
  for (const auto& c : cases) {
    Form* f = createMenuForm(c.code);
    EXPECT_TRUE(f && c.is(f)) << int(c.code);
    delete f;
  }
  fm->closeRequested = 0;
}

TEST_F(Tuning2MenusTest, FormsForOtherModelsCloseAndChangeNothing) {
  // A helicopter for the aeroplane forms, an aeroplane for the helicopter forms.
  const struct {
    uint8_t code;
    int type;
  } cases[] = {{MENU_AILERON_DIFF, MODEL_HELI}, {MENU_VTAIL, MODEL_GENERAL}, {MENU_AILEVATOR, MODEL_COPTER},
               {MENU_DELTA, MODEL_HELI},        {MENU_BUTTERFLY, MODEL_HELI}, {MENU_THROTTLE_LIMIT, MODEL_AERO},
               {MENU_SNAP_ROLL, MODEL_HELI},    {MENU_HELI_TUNING, MODEL_AERO}};
  for (const auto& c : cases) {
    m->modelType = c.type;
    m->tailType = 1;
    m->wingType = 2;
    m->changed = 0;
    fm->closeRequested = 0;
    // Run through the modal loop: the form must close without a key.
    const unsigned start = testhost::sleepCount();
    EXPECT_TRUE(openMenuForm(c.code, false)) << int(c.code);
    EXPECT_LT(testhost::sleepCount() - start, 5u) << int(c.code);
    EXPECT_FALSE(m->changed) << int(c.code);
  }
}

}  // namespace
