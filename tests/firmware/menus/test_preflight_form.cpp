// The pre-flight warning: which alarms it lists, its lines, closing by itself, and dismissing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "menus/formpreflight.h"
#include "menus_fixture.h"
#include "ui/formregistry.h"

namespace {

constexpr uint32_t kPreflightDevice = 0x00B50002;

class PreflightForm : public MenusTest {
protected:
  // Gives the model one received sensor value, parameter 1 of the device: 812 with two decimals,
  // shown as 8.12. Alarms on any other parameter have no value to compare.
  void SetUp() override {
    MenusTest::SetUp();
    m->stateWord = 4;
    Telemetry t(kPreflightDevice, 1);
    strcpy(t.label, "Voltage");
    strcpy(t.unit, "V");
    t.setValue(1, 812, 2);
    m->sensors.append(t);
  }
  // Adds an alarm with the threshold 740 and two decimals, that is 7.40. The reference points into
  // the model's alarm list, so tests finish with it before they add or delete another alarm.
  AlarmSound& preflight(uint8_t param, bool active) {
    AlarmSound a;
    a.sensorId = kPreflightDevice;
    a.sensorParam = param;
    a.value = 740;
    a.decimals = 2;
    a.flagsB = uint8_t(AlarmSound::PREFLIGHT | (active ? AlarmSound::ACTIVE : 0));
    EXPECT_EQ(m->addAlarmSound(a), 0);
    return m->alarms.data[m->alarms.count - 1];
  }
  // The lines of the form while it is open, and whether it was still open at the end.
  std::vector<std::string> shownLines(const std::map<unsigned, uint32_t>& keys, unsigned end, bool* open) {
    std::vector<std::string> out;
    *open = false;
    int opened = 0;
    // Keys are released on every tick, so a press from the map lasts one tick. The lines are read
    // at tick 1; a form that has already closed by then yields an empty list. At tick end, open is
    // true only if the warning itself is on top, not a question above it.
    runForm(new FormPreflightAlarm(), [&](unsigned tick) {
      testhost::releaseAllKeys();
      auto* f = dynamic_cast<FormPreflightAlarm*>(formVec.data[formVec.count - 1]);
      if (tick == 1 && f) {
        ++opened;
        for (int i = 0; i < f->lines.count; ++i) out.push_back(f->lines.data[i]->data);
      }
      if (tick >= end) {
        *open = f != nullptr;
        return true;
      }
      auto it = keys.find(tick);
      if (it != keys.end()) testhost::pressKeys(it->second);
      return false;
    });
    return out;
  }
};

TEST_F(PreflightForm, PendingAlarmsAreListedWithThresholdAndValue) {
  preflight(1, true);
  AlarmSound& inactive = preflight(1, false);
  inactive.flagsA |= AlarmSound::VAR_GREATER;
  preflight(5, true);  // its sensor has not been received
  AlarmSound& passed = preflight(1, true);
  passed.flagsB |= AlarmSound::SATISFIED;
  bool open = false;
  const auto lines = shownLines({}, 4, &open);
  // Four alarms give two lines. The one without the ACTIVE flag is still listed, with ">" from
  // VAR_GREATER; the unreceived sensor and the SATISFIED alarm are left out.
  EXPECT_EQ(lines, (std::vector<std::string>{"Alarm: Voltage < 7.40V  (8.12)", "Alarm: Voltage > 7.40V  (8.12)"}));
  EXPECT_TRUE(open);
  EXPECT_NE(externalFormFactory(EXT_PREFLIGHT_ALARM), nullptr) << "the main screen can open it";
}

TEST_F(PreflightForm, ItClosesAtOnceWithoutPendingAlarms) {
  // The only alarm added refers to a parameter that was not received, so nothing is pending and
  // the form does not stay.
  preflight(5, true);
  bool open = false;
  const auto lines = shownLines({}, 4, &open);
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(open);
}

TEST_F(PreflightForm, DismissingAsksAndMarksEveryAlarmPassed) {
  struct Case {
    uint32_t answer;
    bool open;
    bool passed;
  };
  // A low battery: the condition holds, so the alarm runtime leaves it pending.
  m->getTelemetryByIdPtr(kPreflightDevice, 1, nullptr)->setValue(1, 700, 2);
  // F3 at tick 2 brings up the question, the answer follows at tick 6 and the state is read at
  // tick 12. Esc keeps the form and the alarm pending; F5 closes it and marks the alarm.
  for (const Case& c : {Case{BUTTON_ESC, true, false}, Case{BUTTON_F5, false, true}}) {
    while (m->alarms.count > 1) m->deleteAlarmSound(1);
    // The list was cut down to one entry before, so the new alarm sits at index 1, where the
    // checks below look for it.
    preflight(1, true);
    bool open = false;
    shownLines({{2, BUTTON_F3}, {6, c.answer}}, 12, &open);
    EXPECT_EQ(open, c.open);
    EXPECT_EQ((m->alarms.data[1].flagsB & AlarmSound::SATISFIED) != 0, c.passed);
    EXPECT_EQ(m->isPreflightAlarmActive(), !c.passed);
  }
}

}  // namespace
