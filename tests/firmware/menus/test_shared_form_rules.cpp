// The model rules both generations' set-up, telemetry and voice forms call: the new model's
// type, the voice sensor lines and countdown, the sensor table's tick and delete, and an
// alarm's on state and editing bracket.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/alarmedit.h"
#include "menus/newmodelsteps.h"
#include "telemetry/sensorsetup.h"
#include "audio/voicesetup.h"
#include "model/vectorops.h"
#include "menus_fixture.h"

namespace {

// Calls the rules behind the set-up, telemetry and voice forms directly on the fixture's model,
// with no form open. Each test fills the model's functions, sensors or alarms, calls one rule and
// checks its result. The tests also watch modelEditing, which must be false again after a
// completed call. Only alarmedit::beginEdit leaves it set, and the caller then has to end the edit
// with finishEditing.
class SharedFormRules : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    m->stateWord = 1;
  }

  // The reference points into the vector's own storage, which a later append may move, so callers
  // set flags and priority before they add the next sensor. The label must fit the fixed array.
  Telemetry& addSensor(uint32_t id, uint8_t param, const char* label, uint8_t dataType = 1) {
    Telemetry t(id, param);
    strcpy(t.label, label);
    t.dataType = dataType;
    m->sensors.append(t);
    return m->sensors.data[m->sensors.count - 1];
  }
};

TEST_F(SharedFormRules, NewModelTypeClearsFunctionsOnlyWhenItChanges) {
  struct Case {
    int from, to;
    bool kept;
  };
  for (const Case& c : {Case{MODEL_AERO, MODEL_AERO, true}, Case{MODEL_AERO, MODEL_HELI, false},
                        Case{MODEL_COPTER, MODEL_GENERAL, false}, Case{MODEL_HELI, MODEL_HELI, true}}) {
    m->modelType = c.from;
    clearVector(m->functions);
    // Exactly one function is put in, so the count afterwards is 1 when kept and 0 when cleared.
    m->functions.append(ModelFunction());
    // Reset for each case, so the count of 1 belongs to this call. Choosing the same type again
    // also counts as a change.
    m->changed = 0;
    newModelSetType(m, c.to);
    EXPECT_EQ(m->modelType, c.to);
    EXPECT_EQ(m->functions.count, c.kept ? 1 : 0) << c.from << " -> " << c.to;
    EXPECT_EQ(m->changed, 1) << "counted as a change";
    EXPECT_FALSE(modelEditing) << "the bracket is closed again";
  }
}

TEST_F(SharedFormRules, VoiceSensorLinesListReceiversThenHeadingsAndValues) {
  m->sensors.count = 0;
  addSensor(0xA1, 0, "Vario");
  Telemetry& climb = addSensor(0xA1, 1, "Climb");
  climb.flags = uint8_t(Telemetry::REP);
  climb.prio = 2;
  addSensor(0xA1, 2, "Position", Telemetry::TYPE_GPS);
  addSensor(0xB2, 0, "Empty", 0);
  Telemetry& volts = addSensor(0xB2, 3, "Volts");
  volts.flags = uint8_t(Telemetry::TRIG);
  // Receiver item 0 carries the repeat flag of A1, and it must show on row 1 and on no other
  // receiver row.
  m->getVoiceConfig()->receiverItems[0] = VoiceConfig::A1_REPEAT;

  struct Line {
    voicesetup::Listing kind;
    int receiver;
    std::string label;
    bool repeat, trigger;
    int priority;
    uint32_t id;
    uint8_t param;
    bool operator==(const Line& o) const {
      return kind == o.kind && receiver == o.receiver && label == o.label && repeat == o.repeat &&
             trigger == o.trigger && priority == o.priority && id == o.id && param == o.param;
    }
  };
  std::vector<Line> lines;
  voicesetup::sensorRows(m, [&](const voicesetup::SensorRow& r) {
    // A std::string must not be built from a null pointer, so a label without data becomes an
    // empty string.
    lines.push_back({r.kind, r.receiver, r.label.data ? r.label.data : "", r.repeat, r.trigger, r.priority, r.id,
                     r.param});
  });
  EXPECT_FALSE(modelEditing);
  // Three receiver rows, the heading "Vario", "Climb" and "Volts". The name entry of 0xB2 has data
  // type 0 and gives no heading, yet its value is still listed.
  ASSERT_EQ(lines.size(), 6u) << "GPS values and a device without a type are not listed";
  for (int r = 0; r < voicesetup::kReceiverRows; ++r) {
    String label;
    voicesetup::receiverLabel(r, label);
    EXPECT_EQ(lines[r], (Line{voicesetup::VALUE_ROW, r, label.data, r == 1, false, 0, 0, 0})) << "receiver " << r;
  }
  EXPECT_EQ(lines[3], (Line{voicesetup::HEADING, -1, "Vario", false, false, 0, 0xA1, 0}));
  EXPECT_EQ(lines[4], (Line{voicesetup::VALUE_ROW, -1, "Climb", true, false, 2, 0xA1, 1}));
  EXPECT_EQ(lines[5], (Line{voicesetup::VALUE_ROW, -1, "Volts", false, true, 0, 0xB2, 3}));
}

TEST_F(SharedFormRules, RepeatCaptionShowsWholeSecondsLeft) {
  struct Case {
    int32_t ms;
    const char* text;
  };
  // Milliseconds are cut, not rounded, and padded to three places: 7900 gives "  7". The old text
  // in out must be replaced.
  for (const Case& c : {Case{0, "  0"}, Case{999, "  0"}, Case{7900, "  7"}, Case{120000, "120"}}) {
    m->getVoiceConfig()->repeatTimer = c.ms;
    String out("old");
    voicesetup::repeatCaption(m, out);
    EXPECT_STREQ(out.data, c.text) << c.ms;
    EXPECT_FALSE(modelEditing);
  }
}

TEST_F(SharedFormRules, SensorTickDropsDeletedSensorsAgainAndRenamesRows) {
  m->sensors.count = 0;
  addSensor(0xA1, 0, "Vario");
  addSensor(0xA1, 1, "Climb");
  addSensor(0xB2, 0, "Rx");
  addSensor(0xB2, 1, "Volts");
  Vector<TimerTelemList> rows;
  rows.append(TimerTelemList(DISPLAYED_SENSOR, 0xA1, 1));
  // A row without a sensor sits between the two others, so row numbers and sensor positions
  // differ.
  rows.append(TimerTelemList());
  rows.append(TimerTelemList(DISPLAYED_SENSOR, 0xB2, 1));
  Vector<TimerTelemList> deleted;

  EXPECT_FALSE(sensorsetup::deleteRow(m, &deleted, rows.data[1])) << "a row without a sensor";
  EXPECT_EQ(m->sensors.count, 4);
  m->changed = 0;
  // "Climb" was the only value of 0xA1, so "Vario" goes too and 4 sensors become 2: "Rx" and
  // "Volts". The list in deleted remembers the value for refreshRows.
  EXPECT_TRUE(sensorsetup::deleteRow(m, &deleted, rows.data[0]));
  EXPECT_EQ(m->sensors.count, 2) << "the device's last value goes with its name entry";
  EXPECT_EQ(m->changed, 1);
  EXPECT_FALSE(modelEditing);

  // The detection finds the deleted value again; a device renames its other value.
  addSensor(0xA1, 1, "Climb");
  // Index 1 is "Volts" now that both 0xA1 entries in front of it are gone.
  strcpy(m->sensors.data[1].label, "Battery");
  std::vector<std::pair<int, std::string>> renamed;
  // The lambda captures nothing, so the list that it fills travels through the context pointer.
  auto rename = [](void* context, int row, const String& name) {
    static_cast<std::vector<std::pair<int, std::string>>*>(context)->push_back({row, name.data});
  };
  EXPECT_EQ(sensorsetup::refreshRows(m, &deleted, rows, rename, &renamed), 2);
  EXPECT_FALSE(modelEditing);
  // The number reported is the place in rows, 2, not the sensor's index, 1. The rediscovered
  // "Climb" gets no call.
  EXPECT_EQ(renamed, (std::vector<std::pair<int, std::string>>{{2, "Battery"}}));
}

TEST_F(SharedFormRules, AlarmIsActiveOnlyWithItsFlagAndEditedOnlyWhenItExists) {
  m->alarms.count = 0;
  AlarmSound off;
  off.flagsB = AlarmSound::FIRED;
  AlarmSound on;
  on.flagsB = AlarmSound::ACTIVE;
  m->alarms.append(off);
  m->alarms.append(on);
  struct Case {
    int index;
    bool active;
  };
  // Besides the two alarms the cases try the index just past the end and -1, which must give false
  // and null.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
    EXPECT_EQ(alarmedit::isActive(m, c.index), c.active) << c.index;
    EXPECT_FALSE(modelEditing);
    // The editor's change opens the bracket only on an alarm the model has.
    AlarmSound* a = alarmedit::beginEdit(m, c.index);
    const bool exists = c.index == 0 || c.index == 1;
    // The result points at the model's own alarm, not at a copy, so edits go straight into the
    // model.
    EXPECT_EQ(a, exists ? &m->alarms.data[c.index] : nullptr) << c.index;
    EXPECT_EQ(bool(modelEditing), exists) << c.index;
    // The bracket is closed before the next case, which expects modelEditing to be false. With
    // null none was opened.
    if (a) m->finishEditing(false);
  }
}

}  // namespace
