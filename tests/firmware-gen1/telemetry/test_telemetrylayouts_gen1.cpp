// The telemetry, voice and timer set-up forms drawn in every language: every text keeps to the
// room its cell gives it and clear of the icons beside it (the form walk's layout check, run on
// each form here), and the English frames against reference pictures made by this code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../firmware/ui/layout_reference.h"
#include "../system-screens/layoutcheck.h"
#include "devices/formiqstelemetry.h"
#include "langtables.h"
#include "telemetry/formdisplayedtimers.h"
#include "telemetry/formsensorsetup.h"
#include "audio/formtelemetrycontrol.h"
#include "telemetry/formtimers.h"
#include "audio/formvario.h"
#include "audio/formvoicecommand.h"
#include "audio/formvoiceoutput.h"
#include "runtime/font.h"
#include "tuning/tuning_fixture.h"
#include "ui/langfonts.h"

namespace {

constexpr unsigned kShotTick = 30;

struct Case {
  const char* name;
  std::function<void(Model*)> shape;  // the model after its default functions are made
  std::function<Form*(Model*)> make;
  std::function<void(Form*)> prepare;  // before the form is drawn (may be empty)
  bool picture;                        // compared with a reference picture of its own
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void noShape(Model*) {}

// A proportional control on the receiver voltage and a switching one, both enabled.
void telemetryControls(Model* model) {
  TelemetryControl* c = model->telemetryControls.data;
  c[0].flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
  c[0].param = 4;
  c[0].decimals = 1;
  c[0].propData[0] = -100;
  c[0].propData[1] = 900;
  c[0].propData[2] = 400;
  c[0].defaultPercent = 20;
  c[0].output = 1200;
  c[1].flags = TelemetryControl::ENABLED;
  c[1].param = 4;
  c[1].binThreshold = -999;
  c[1].binHysteresis = 999;
  c[1].binHold = 250;
  c[1].defaultPercent = -100;
}

// Timers of every type; the second runs only in flight modes that show it.
void timers(Model* model) {
  for (uint8_t type : {Timer::TYPE_STANDARD, Timer::TYPE_FREE_RUNNING, Timer::TYPE_LAPS}) {
    Timer t;
    t.typeByte = type;
    if (type == Timer::TYPE_FREE_RUNNING) t.allModes = -1;
    ASSERT_EQ(model->addTimer(t), 0);
  }
}

// The receiver rows with each of the three priorities.
void voicePriorities(Model* model) {
  VoiceConfig* vc = model->getVoiceConfig();
  vc->receiverItems[0] = uint8_t(2 << 2);
  vc->receiverItems[1] = uint8_t(1 | (0 << 2));
}

// A vario on a sensor with its first set enabled: every line shown.
void sensorVario(Model* model) {
  model->getVario()->mode = Vario::MODE_SENSOR;
  model->getVario()->getSettings(0).enabled = 1;
}

// Scrolled to the last line.
void focusLast(Form* f) { f->content->setFocusBack(true, f->content->count() - 1); }

// The voice output, displayed telemetry and telemetry controls lists have their pictures in the
// value layouts' tests.
const Case kCases[] = {
    {"gen1_servo_telemetry", noShape, [](Model*) -> Form* { return new FormIQSTelemetryModel(); }, focusLast, true},
    {"gen1_telemetry_controls_list", telemetryControls, [](Model*) -> Form* { return new FormTelemetryControl(); },
     nullptr, false},
    {"gen1_telemetry_control_range", telemetryControls,
     [](Model* model) -> Form* { return new FormTelemetryControlEdit(model, 0); }, nullptr, true},
    {"gen1_telemetry_control_switching", telemetryControls,
     [](Model* model) -> Form* { return new FormTelemetryControlEdit(model, 1); }, nullptr, true},
    {"gen1_voice_output_timer", noShape, [](Model*) -> Form* { return new FormVoiceOutput(); }, nullptr, false},
    {"gen1_voice_sensors", voicePriorities, [](Model* model) -> Form* { return new FormVoiceSensors(model); },
     nullptr, true},
    {"gen1_voice_command_settings", noShape,
     [](Model* model) -> Form* { return new FormVoiceCommandSettings(model, 1); }, nullptr, true},
    {"gen1_displayed_telemetry_double", [](Model* model) { model->addDisplayedItem(DisplayedType(0), -1); },
     [](Model*) -> Form* { return new FormDisplayedTimers(); }, nullptr, false},
    {"gen1_timers", timers, [](Model*) -> Form* { return new FormTimers(); }, nullptr, true},
    {"gen1_timer_detail", timers, [](Model* model) -> Form* { return new FormTimersEdit(model, 1); }, focusLast,
     true},
    {"gen1_vario", sensorVario, [](Model*) -> Form* { return new FormVario(); }, nullptr, true},
    {"gen1_sensor_setup", noShape, [](Model*) -> Form* { return new FormSensorSetup(); }, nullptr, true},
};

class TelemetryLayoutsTest : public TuningFormsTest, public ::testing::WithParamInterface<Case> {
protected:
  void TearDown() override {
    FontFile::reset();
    locale.reset();
    TuningFormsTest::TearDown();
  }

  // Opens the form and, once it has come to rest, runs `atRest` on it.
  void open(const Case& c, const std::function<void(Form*)>& atRest) {
    Form* f = c.make(m);
    ASSERT_NE(f, nullptr) << c.name;
    bool reached = false;
    runForm(f, [&](unsigned tick) {
      if (tick == 1 && c.prepare) c.prepare(f);
      if (tick != kShotTick) return false;
      reached = true;
      atRest(FormManager::instance(nullptr)->topForm());
      return true;
    });
    EXPECT_TRUE(reached) << c.name << " closed before it was drawn";
  }
};

class TelemetryPicturesTest : public TelemetryLayoutsTest {};

TEST_P(TelemetryPicturesTest, DrawsItsReferenceLayout) {
  const Case& c = GetParam();
  setUpModel(c.name, c.shape);
  ::testing::AssertionResult shot = ::testing::AssertionFailure() << "not drawn";
  open(c, [&](Form*) { shot = matchesLayout(c.name); });
  EXPECT_TRUE(shot) << c.name;
}

TEST_P(TelemetryLayoutsTest, EveryLanguageKeepsItsTextsInTheirCells) {
  const Case& c = GetParam();
  setUpModel(c.name, c.shape);
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
    layoutcheck::Checker check;
    open(c, [&](Form* f) {
      const std::string form = formwalk::formName(f);
      std::vector<FormComponent*> components;
      formwalk::collect(f->content, &components);
      check({form, f, components, code});
      if (const char* keep = getenv("KORVAN_KEEP_SHOTS"))
        testhost::screen::savePng(std::string(keep) + "/" + c.name + "_" + code + ".png");
    });
    for (const std::string& breach : check.breaches()) ADD_FAILURE() << breach;
    FontFile::reset();
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name).substr(5); }

std::vector<Case> withPictures() {
  std::vector<Case> out;
  for (const Case& c : kCases)
    if (c.picture) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Forms, TelemetryLayoutsTest, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(Forms, TelemetryPicturesTest, ::testing::ValuesIn(withPictures()), caseName);

}  // namespace
