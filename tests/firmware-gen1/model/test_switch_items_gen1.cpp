// Switch items of the first generation as a table: the value and the label of every source
// kind, the on/off rule with its hysteresis band, proportional and centred mappings.
#include <functional>
#include <string>

#include "inputs_fixture.h"
#include "runtime/voicecommands.h"

namespace {

// Gives the model one known record for several source kinds, so that a table row can name a source
// number and expect an exact value. The tests then change single fields of the same model and read
// an item again, which shows that items look at the live records.
class Gen1SwitchItems : public InputsTest {
protected:
  void SetUp() override {
    InputsTest::SetUp();
    config.controls.detectControls();
    model->startEditing();
    ModelFunction thr(FUNC_THROTTLE);
    ASSERT_EQ(model->addFunction(thr), 0);
    // Set on the record found by id, not on the local thr; 1234 is well above a threshold of 0, so
    // "function 4" reads as on.
    model->getFunctionById(FUNC_THROTTLE)->output = 1234;
    Timer first, second;
    ASSERT_EQ(model->addTimer(first), 0);
    ASSERT_EQ(model->addTimer(second), 0);
    model->logicSwitches.data[2].label.assign("Gear up");
    model->logicSwitches.data[2].previousValue = 4000;
    model->telemetryControls.data[1].output = -4000;
    model->telemetryControls.data[1].label.assign("Temp");
    FlightMode second_mode;
    ASSERT_EQ(model->addFlightMode(second_mode), 0);
    // Beyond full travel on purpose: the item for source 83 must still give 4000, not 5000.
    model->sequencers[3].output = 5000;
    model->luaControls[2].value = 0.5f;
    model->luaControls[2].label.assign("Vo");
    model->finishEditing(false);
    // Commands count from one, so 3 turns on source 34 and leaves 35 off.
    config.voiceData->recognisedCommand = 3;
  }
  // Callers give the id before the threshold, but setSpecialFunc takes the threshold first. The
  // true passed to the constructor lets tests make the item proportional later.
  static SwitchItem item(int8_t source, int16_t id = 0, int16_t threshold = 0) {
    SwitchItem s(true, false);
    s.setSpecialFunc(source, threshold, id);
    return s;
  }
};

struct Source {
  const char* what;
  int8_t source;
  int16_t id;
  int16_t value;  // threshold 0, not reversed
  const char* label;
};

}  // namespace

TEST_F(Gen1SwitchItems, EverySourceKindHasItsValueAndLabel) {
  // Timers and flight modes are matched by id, so the ids are read from the records instead of
  // being assumed equal to the index.
  const int16_t secondModeId = model->flightModes[1].id;
  const int16_t secondTimerId = model->timers.data[1].id;
  // Two kinds of miss are kept apart: an absent timer or flight mode reads as off (-4000), while
  // function 43, output 25 and the unused kinds read 0, which reversing leaves at 0.
  const Source table[] = {
      {"logical switch 3", 2, 0, 4000, "Gear up"},
      {"logical switch 32", 31, 0, -4000, ""},
      {"voice command 3", 34, 0, 4000, "V03"},
      {"voice command 4", 35, 0, -4000, "V04"},
      {"voice command 16 (beyond the names)", 47, 0, -4000, "??"},
      {"telemetry control 2", 49, 0, -4000, "Temp"},
      {"motion axis GY", 65, 0, -4000, "GY"},
      {"motion axis GHi", 71, 0, -4000, "GHi"},
      {"timer of the second record", 76, secondTimerId, -4000, "T02"},
      {"timer that is not there", 76, int16_t(secondTimerId + 100), -4000, "??"},
      {"function 4", 77, 4, 4000, "Thr"},
      {"function 43", 77, 43, 0, "..."},
      {"output channel 24", 78, 23, -4000, "O24"},
      {"output channel 25", 78, 24, 0, "??"},
      {"the flight mode not in force", 79, secondModeId, -4000, "FM1"},
      {"a flight mode that is not there", 79, 99, -4000, "??"},
      {"sequencer 4", 83, 0, 4000, "Q4"},
      {"wired trainer input 8", 97, 0, -4000, "CH8"},
      {"trim 1", 106, 0, -4000, "Tr1"},
      {"application control 3", 118, 0, 4000, "Vo"},
      {"constant", 127, 0, 4000, "MAX"},
      {"kind 72", 72, 0, 0, "??"},
      {"kind 100", 100, 0, 0, "??"},
      {"kind 126", 126, 0, 0, "??"},
  };
  for (const Source& s : table) {
    SCOPED_TRACE(s.what);
    SwitchItem it = item(s.source, s.id, 0);
    EXPECT_EQ(it.getValue(), s.value);
    EXPECT_STREQ(it.getLabel(), s.label);
    it.flags |= SwitchItem::REVERSE;
    EXPECT_EQ(it.getValue(), int16_t(-s.value));
  }
  // Logical switch 32 has its record; its label is its label text (empty here).
  EXPECT_STREQ(item(31).getLabel(), "");
}

TEST_F(Gen1SwitchItems, ControlsReadByPositionOrThreshold) {
  SwitchItem middle;
  // The last argument is the position that counts as on: 0 is on in the middle only, 4000 at the
  // upper end only.
  middle.setSwitchFunc(8, 9, 0);
  SwitchItem upper;
  upper.setSwitchFunc(8, 9, 4000);
  const struct {
    int32_t raw;
    int16_t middle, upper;
  } positions[] = {{-4000, -4000, -4000}, {0, 4000, -4000}, {4000, -4000, 4000}};
  for (const auto& p : positions) {
    setRaw(8, p.raw);
    EXPECT_EQ(middle.getValue(), p.middle) << p.raw;
    EXPECT_EQ(upper.getValue(), p.upper) << p.raw;
  }
  EXPECT_STREQ(middle.getLabel(), "Sa");
  // An unassigned item reads 0, not the -4000 of a switch that is off.
  SwitchItem none;
  EXPECT_EQ(none.getValue(), 0);
  EXPECT_STREQ(none.getLabel(), "??");
}

TEST_F(Gen1SwitchItems, HysteresisHoldsWithinNinetyNine) {
  SwitchItem it = item(2, 0, 1000);
  LogicSwitch& ls = model->logicSwitches.data[2];
  const struct {
    // The order of the rows matters, because the last state carries over: with threshold 1000 the
    // item goes on at 1100, stays on at 901 and drops at 900, while 1099 on the way up is still
    // off.
    int16_t v, out;
  } up[] = {{-4000, -4000}, {1000, -4000}, {1099, -4000}, {1100, 4000}, {901, 4000}, {900, -4000}};
  for (const auto& s : up) {
    ls.previousValue = s.v;
    EXPECT_EQ(it.getValue(), s.out) << s.v;
  }
  // At the ends of travel the end threshold decides at once.
  SwitchItem top = item(2, 0, 4000);
  // With the band, a threshold of 4000 would need 4100, which lies past the end of travel.
  ls.previousValue = 4000;
  EXPECT_EQ(top.getValue(), 4000);
  SwitchItem bottom = item(2, 0, -4000);
  ls.previousValue = -4000;
  EXPECT_EQ(bottom.getValue(), -4000);
  // Telemetry controls have no band.
  SwitchItem tc = item(49, 0, 1000);
  // The comparison is strict: 1001 is on, and exactly 1000 is off again at once.
  model->telemetryControls.data[1].output = 1001;
  EXPECT_EQ(tc.getValue(), 4000);
  model->telemetryControls.data[1].output = 1000;
  EXPECT_EQ(tc.getValue(), -4000);
}

TEST_F(Gen1SwitchItems, ProportionalAndCentredMappings) {
  SwitchItem centred(true, false);
  centred.setProportionalFunc(0, 1);
  SwitchItem half = centred;
  // Without FULL_RANGE the travel maps to 0..4000 as (raw + 4000) / 2, so 1001 gives 2500 with the
  // fraction dropped. Reversing then subtracts from 4000 (1500) instead of negating.
  half.flags &= uint8_t(~SwitchItem::FULL_RANGE);
  SwitchItem halfReversed = half;
  halfReversed.flags |= SwitchItem::REVERSE;
  const struct {
    int32_t raw;
    int16_t centred, half, reversed;
  } cases[] = {{-4000, -4000, 0, 4000}, {0, 0, 2000, 2000}, {4000, 4000, 4000, 0}, {-1, -1, 1999, 2001}, {1001, 1001, 2500, 1500}};
  for (const auto& c : cases) {
    setRaw(0, c.raw);
    EXPECT_EQ(centred.getValue(), c.centred) << c.raw;
    EXPECT_EQ(half.getValue(), c.half) << c.raw;
    EXPECT_EQ(halfReversed.getValue(), c.reversed) << c.raw;
  }
  // The constant, proportional without centring: 4000, reversed 0.
  SwitchItem always = item(127);
  always.flags = uint8_t((always.flags | SwitchItem::PROPORTIONAL) & ~SwitchItem::FULL_RANGE);
  EXPECT_EQ(always.getValue(), 4000);
  always.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(always.getValue(), 0);
  // Without the allowed flag an item takes no proportional assignment.
  SwitchItem plain(false, false);
  plain.setProportionalFunc(0, 1);
  EXPECT_FALSE(plain.isProportional());
  EXPECT_FALSE(plain.isAssigned());
}

TEST_F(Gen1SwitchItems, ExtremeSourceValuesStayWithinRange) {
  model->startEditing();
  // -32768 has no positive counterpart in 16 bits, so a plain negation would overflow; the
  // reversed item must end at 4000.
  model->getFunctionById(FUNC_THROTTLE)->output = INT16_MIN;
  model->finishEditing(false);
  SwitchItem f = item(77, 4, -4000);
  f.flags |= SwitchItem::PROPORTIONAL | SwitchItem::REVERSE;
  EXPECT_EQ(f.getValue(), 4000);
  model->luaControls[0].value = 1e30f;
  SwitchItem app = item(116);
  app.flags |= SwitchItem::PROPORTIONAL;
  EXPECT_EQ(app.getValue(), 4000);
  model->luaControls[0].value = -__builtin_inff();
  EXPECT_EQ(app.getValue(), -4000);
  // NaN fails every comparison, so limiting to a range does not catch it; it has to read as 0.
  model->luaControls[0].value = __builtin_nanf("");
  EXPECT_EQ(app.getValue(), 0);
}
