// The fine-tuning lists as drawn: labels of different widths leave the value columns where
// the heading puts them, and the function curves' columns sit between their separator lines.
#include "../ui/layout_reference.h"
#include "tuning/formdrexpo.h"
#include "tuning/formflighttrim.h"
#include "tuning/formfunccurve.h"
#include "tuning/formmixer.h"
#include "tuning_fixture.h"

namespace {

class TuningLayoutTest : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    m->wingType = 1;  // two aileron servos
    build({FUNC_AILERON, FUNC_ELEVATOR, FUNC_RUDDER, FUNC_THROTTLE}, 2);
    const char* labels[] = {"Ailerons", "Elevator", "Rudder", "Throttle"};
    for (int i = 0; i < 4; ++i) m->functions.data[i].label = String(labels[i]);
  }
  // Opens the form, compares its first frame with the reference and closes it.
  void expectLayout(Form* form, const char* reference) {
    bool drawn = false;
    drive(form, [&](unsigned tick) -> uint32_t {
      if (tick == 3) {
        drawn = true;
        EXPECT_TRUE(matchesLayout(reference));
      }
      return tick == 4 ? BUTTON_ESC : 0;
    });
    EXPECT_TRUE(drawn) << reference;
  }
};

TEST_F(TuningLayoutTest, ValueColumnsDoNotFollowTheLabels) {
  expectLayout(new FormFlightTrim(), "flight_mode_trim");
  expectLayout(new FormDrExpo(), "dual_rate_expo");
  expectLayout(new FormFuncCurveDisplay(), "function_curves");
}

TEST_F(TuningLayoutTest, FreeMixesHeadingKeepsToAndValueApart) {
  FunctionMix mix;
  ASSERT_EQ(m->addMix(mix, FUNC_AILERON, FUNC_RUDDER, true), 0);
  expectLayout(new FormMixer(), "free_mixes");
}

}  // namespace
