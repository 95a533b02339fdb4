// The fine-tuning forms' layouts on a glider with two ailerons, four flaps and a V-tail, each
// compared with a reference picture made by this code.
#include <gtest/gtest.h>

#include "../../firmware/ui/layout_reference.h"
#include "menus/menucodes.h"
#include "tuning_fixture.h"

namespace {

class TuningLayoutsTest : public TuningFormsTest {};

TEST_F(TuningLayoutsTest, EachFineTuningFormDrawsItsReferenceLayout) {
  setUpModel("Layouts", [](Model* model) {
    model->wingType = 5;  // two ailerons, four flaps
    model->tailType = 1;  // V-tail
  });
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {
      {MC_DR_EXPO, "gen1_tune_rates"},          {MC_DIGITAL_TRIM, "gen1_tune_trims"},
      {MC_FREE_MIXES, "gen1_tune_mixes"},       {MC_CURVES, "gen1_tune_curves"},
      {MC_VTAIL, "gen1_tune_vtail"},            {MC_DIFFERENTIAL, "gen1_tune_differential"},
      {MC_FLIGHT_MODES, "gen1_tune_flightmodes"}, {MC_FLIGHT_TRIM, "gen1_tune_flighttrims"},
      {MC_LOGICAL, "gen1_tune_logical"},
      {MC_BUTTERFLY, "gen1_tune_butterfly"},    {MC_SEQUENCER, "gen1_tune_sequencer"},
  };
  for (const Case& c : cases) {
    Form* f = createMenuForm(c.code, nullptr);
    ASSERT_NE(f, nullptr) << c.name;
    ::testing::AssertionResult shot = ::testing::AssertionFailure() << "not drawn";
    runForm(f, [&](unsigned tick) {
      if (tick == 4) shot = matchesLayout(c.name);
      return tick == 4;
    });
    EXPECT_TRUE(shot) << c.name;
  }
}

}  // namespace
