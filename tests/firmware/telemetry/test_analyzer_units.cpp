// The data analyzer's unit settings driven by keys on the headless host.
#include <gtest/gtest.h>

#include "telemetry/formdataanalyzerconfig.h"
#include "../menus/menus_fixture.h"
#include "ui/selectbox.h"

namespace {

class AnalyzerUnits : public MenusTest {};

TEST_F(AnalyzerUnits, OpeningShowsTheChoicesAndClosingWithoutAChangeKeepsTheFlag) {
  AnalyzerState state;
  state.units[AnalyzerState::SPEED] = 4;
  state.units[AnalyzerState::TEMPERATURE] = 1;
  state.modified = 0;
  auto* form = new FormDataAnalyzerConfig(&state);
  EXPECT_EQ(form->boxes[AnalyzerState::SPEED]->selected, 4);
  EXPECT_EQ(form->boxes[AnalyzerState::TEMPERATURE]->selected, 1);
  EXPECT_EQ(form->boxes[AnalyzerState::FLOW]->count, 4);
  runScript(form, {{2, BUTTON_ESC}}, 10);
  EXPECT_EQ(state.modified, 0);
}

TEST_F(AnalyzerUnits, ChoosingMphSetsTheSpeedChoice) {
  AnalyzerState state;
  auto* form = new FormDataAnalyzerConfig(&state);
  // On the speed row: start editing, three steps up the list, confirm, close.
  form->boxes[AnalyzerState::SPEED]->setFocus();
  runScript(form, {{6, BUTTON_ENTER}, {8, BUTTON_UP}, {10, BUTTON_UP}, {12, BUTTON_UP}, {14, BUTTON_ENTER},
                   {16, BUTTON_F5}},
            30);
  EXPECT_EQ(state.units[AnalyzerState::SPEED], 3);
  EXPECT_EQ(state.units[AnalyzerState::DISTANCE], 0);
  EXPECT_EQ(state.modified, 1);
  Telemetry t(1, 1);
  t.setUnit("m/s", 4);
  state.convertUnitLabels(t);
  EXPECT_STREQ(t.getConvertedUnit(), "mph");
}

}  // namespace
