// The analyzer's unit settings, the alarm editor, the switch conversion, the timer options and
// the new-model form in every shipped language: every text inside its cell and clear of the
// cell's icons, for every entry of every list, with every line shown (an active alarm, a model
// whose assignments use every control).
#include <functional>
#include <string>
#include <vector>

#include "audio/alarmedit.h"
#include "audio/formalarms.h"
#include "menus/formconvertswitches.h"
#include "telemetry/formdataanalyzer.h"
#include "menus/formmodeltype.h"
#include "telemetry/formtimers.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/locale.h"

#include "formmisfits.h"
#include "system_screens_fixture.h"

namespace {

// Every control of the table drives a switch item: a function's control and its trim control.
void useEveryControl(Model* m) {
  m->startEditing();
  while (m->functions.count > 0) m->deleteFunction(m->functions.data[0].code);
  for (int16_t id = 1; id <= Control::kCount; id += 2) {
    ModelFunction f(int16_t(1 + id / 2));
    f.control.loadSwitch(id, SwitchItem::SOURCE_CONTROL, false, true, true, false, 0, false);
    f.trimControl.loadSwitch(int16_t(id + 1), SwitchItem::SOURCE_CONTROL, false, true, true, false, 0, false);
    m->addFunction(f);
  }
  m->finishEditing(true);
}

Form* activeAlarm(Model* m) {
  const int index = alarmedit::addAlarm(m);
  m->startEditing();
  if (AlarmSound* a = m->getAlarm(index)) {
    a->flagsB |= AlarmSound::ACTIVE;
    a->vibration = 7;  // right, twice short: one of the longest texts
  }
  m->finishEditing(true);
  return new FormAlarmEdit(index);
}

const formmisfits::FormCase kForms[] = {
    {"FormDataAnalyzerConfig", [](Model*) -> Form* { return new FormDataAnalyzerConfig(nullptr); }},
    {"FormAlarmEdit", activeAlarm},
    {"FormConvertSwitches", [](Model*) -> Form* { return new FormConvertSwitches(nullptr); }},
    {"FormTimerOptions", [](Model*) -> Form* { return new FormTimerOptions(); }},
    {"FormModelType", [](Model*) -> Form* { return new FormModelType(); }},
};

class AnalyzerAlarmsLayoutTest : public ActiveModelTest {
protected:
  void TearDown() override {
    FontFile::reset();
    locale.reset();
    ActiveModelTest::TearDown();
  }
};

TEST_F(AnalyzerAlarmsLayoutTest, EveryTextKeepsToItsCellInEveryLanguage) {
  useEveryControl(m);
  const std::vector<std::string> found =
      formmisfits::inEveryLanguage(kForms, m, [this](Form* f, const std::function<bool(unsigned)>& each) { runForm(f, each); });
  for (const std::string& line : found) ADD_FAILURE() << line;
}

}  // namespace
