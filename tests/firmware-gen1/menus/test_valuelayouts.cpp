// Forms whose number boxes and captions sit in narrow cells: each compared with a reference
// picture made by this code (a number next to a list icon, a caption cut at its cell).
#include <gtest/gtest.h>

#include <functional>

#include "../../firmware/ui/layout_reference.h"
#include "langtables.h"
#include "ui/langfonts.h"
#include "menus/formconvertswitches.h"
#include "telemetry/formdisplayedtimers.h"
#include "tuning/formdrexpo.h"
#include "audio/formeventsound.h"
#include "menus/formfunctionassignment.h"
#include "menus/formimagesettings.h"
#include "tuning/formlogicswitches.h"
#include "menus/formservoparams.h"
#include "tuning/formmixer.h"
#include "tuning/formsequencer.h"
#include "audio/formtelemetrycontrol.h"
#include "tuning/formthrottlelimit.h"
#include "audio/formvoicecommand.h"
#include "audio/formvoiceoutput.h"
#include "tuning/formwingmix.h"
#include "menus/freemix.h"
#include "menus/logicswitch.h"
#include "runtime/font.h"
#include "system-screens/formreceiveroutput.h"
#include "tuning/tuning_fixture.h"
#include "ui/intbox.h"

namespace {

constexpr unsigned kShotTick = 30;

struct Case {
  const char* name;
  std::function<void(Model*)> shape;  // the model before the form opens
  std::function<Form*(Model*)> make;
  std::function<void(Form*)> prepare;  // keys before the picture (may be empty)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ValueLayoutsTest : public TuningFormsTest, public ::testing::WithParamInterface<Case> {
protected:
  void expectLayout(const Case& c) {
    setUpModel(c.name, c.shape);
    Form* f = c.make(m);
    ASSERT_NE(f, nullptr) << c.name;
    ::testing::AssertionResult shot = ::testing::AssertionFailure() << "not drawn";
    runForm(f, [&](unsigned tick) {
      if (tick == 1 && c.prepare) c.prepare(f);
      // Late enough for a scrolled frame to have come to rest.
      if (tick == kShotTick) shot = matchesLayout(c.name);
      return tick == kShotTick;
    });
    EXPECT_TRUE(shot) << c.name;
  }
};

void noShape(Model*) {}

// The settings of a new mix from the ailerons to the flaps.
Form* mixSettings(Model* model) {
  model->startEditing();
  int created = -1;
  freemix::create(model, FUNC_AILERON, FUNC_FLAP, 0, true, &created);
  model->finishEditing(true);
  return new FormMixerSetting(model, created);
}

const Case kCases[] = {
      {"gen1_throttle_limit", [](Model* model) { model->modelType = MODEL_HELI; },
       [](Model*) -> Form* { return new FormThrottleLimit(); }, nullptr},
      {"gen1_receiver_output", [](Model* model) { model->commonBits &= uint8_t(~Model::CB_24CH); },
       [](Model* model) -> Form* {
         for (int i = 0; i < 16; ++i) model->servos.data[i].lastValue = int16_t(i * 500 - 4000);
         return new FormReceiverOutput();
       },
       nullptr},
      {"gen1_receiver_output_names", [](Model* model) { model->commonBits &= uint8_t(~Model::CB_24CH); },
       [](Model*) -> Form* { return new FormReceiverOutput(); },
       [](Form* f) { f->buttonClicked(BTN_F3, 1); }},
      {"gen1_displayed_telemetry",
       [](Model* model) {
         for (int i = 0; i < 2; ++i) model->addDisplayedItem(DisplayedType(0), -1);
       },
       [](Model*) -> Form* { return new FormDisplayedTimers(); }, nullptr},
      {"gen1_event_sounds", noShape, [](Model*) -> Form* { return new FormEventSound(); },
       [](Form* f) {
         f->buttonClicked(BTN_F3, 1);
         f->buttonClicked(BTN_F3, 1);
       }},
      {"gen1_logic_switch_editor", noShape,
       [](Model* model) -> Form* {
         model->startEditing();
         LogicSwitch* ls = model->getLogicSwitch(0);
         logicswitch::toggleEnabled(*ls);
         logicswitch::setOperation(*ls, 3);  // "Multi"
         logicswitch::setDelay(*ls, true, 125);
         logicswitch::setDelay(*ls, false, 25);
         model->finishEditing(true);
         return new FormLogicSwitchEdit(model, ls);
       },
       nullptr},
      {"gen1_voice_output", noShape,
       [](Model* model) -> Form* {
         model->startEditing();
         model->getVoiceConfig()->timeout = 120;
         model->finishEditing(true);
         return new FormVoiceOutput();
       },
       nullptr},
      {"gen1_image_settings",
       [](Model* model) {
         model->backgroundImage = 1;
         model->backgroundTransparency = 40;
       },
       [](Model* model) -> Form* { return new FormImageSettings(model); }, nullptr},
      // The colour profile's line shows the focus like the others.
      {"gen1_image_settings_colors",
       [](Model* model) {
         model->backgroundImage = 1;
         model->backgroundTransparency = 40;
       },
       [](Model* model) -> Form* { return new FormImageSettings(model); },
       [](Form* f) { f->content->setFocus(true, 2); }},
      {"gen1_mix_settings", [](Model* model) { model->wingType = 2; },
       mixSettings,
       nullptr},
      // Scrolled to its last line: the separator and the effective value go with the lines.
      {"gen1_mix_settings_scrolled", [](Model* model) { model->wingType = 2; },
       mixSettings,
       [](Form* f) {
         f->content->setFocusBack(true, f->content->count() - 1);
       }},
      // Its title, too wide to be centred, ends before the help icon.
      {"gen1_rates_editor", noShape, [](Model* model) -> Form* { return new FormDrExpoEdit(model, 0); }, nullptr},
      {"gen1_servo_setup", noShape,
       [](Model* model) -> Form* {
         model->servos.data[0].delayPositive = 100;
         model->servos.data[0].delayNegative = 5;
         return new FormServoParams(model);
       },
       [](Form* f) {  // the delays' line
         FormComponent* line = static_cast<FormServoParams*>(f)->delayPositiveBox->parent;
         for (int i = 0; i < f->content->count(); ++i)
           if (f->content->getComponent(i) == line) f->content->setFocus(true, i);
       }},
      {"gen1_function_assignment", noShape,
       [](Model* model) -> Form* { return new FormFunctionAssignment(model); }, nullptr},
      // Scrolled to the last names: "V13" to "V15" whole.
      {"gen1_voice_commands", [](Model* model) { model->voiceRecognition.mode = 1; },
       [](Model*) -> Form* { return new FormVoiceCommand(); },
       [](Form* f) { f->content->setFocusBack(true, f->content->count() - 1); }},
      {"gen1_convert_switches", noShape, [](Model*) -> Form* { return new FormConvertSwitches(nullptr); }, nullptr},
      // The live outputs stand on their rows (the focused one light on its bar), the kinds keep
      // left of the column line.
      {"gen1_telemetry_controls",
       [](Model* model) {
         TelemetryControl* c = model->telemetryControls.data;
         c[0].flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
         c[0].output = -4000;
         c[1].flags = TelemetryControl::ENABLED;
         c[1].output = 4000;
         c[2].flags = TelemetryControl::ENABLED;
       },
       [](Model*) -> Form* { return new FormTelemetryControl(); }, nullptr},
      {"gen1_differential_four", [](Model* model) { model->wingType = 4; },  // four ailerons
       [](Model*) -> Form* { return new FormDifferential(); }, nullptr},
      // The heading whole, the choices beside their captions with room for their longest entry.
      {"gen1_sequencer_options", noShape, [](Model* model) -> Form* { return new FormSequencerAdvanced(model, 0); },
       [](Form* f) { f->content->setFocus(true, 3); }},
      // Two flap servos: "Mix output" whole before the boxes, each name over its box.
      {"gen1_mix_settings_outputs", [](Model* model) { model->wingType = 3; }, mixSettings,
       [](Form* f) { f->content->setFocus(true, 10); }},
      // The mode, the master switch and its caption side by side in the first row.
      {"gen1_snap_roll", noShape, [](Model*) -> Form* { return new FormSnapRoll(); }, nullptr},
};

TEST_P(ValueLayoutsTest, DrawsItsReferenceLayout) { expectLayout(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Forms, ValueLayoutsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name).substr(5); });

// The captions these forms cut before, measured in every language against the room their
// cells now give them (the cell less its margins).
class CaptionRoomTest : public TuningFormsTest {
protected:
  void TearDown() override {
    FontFile::reset();
    locale.reset();
    TuningFormsTest::TearDown();
  }
};

TEST_F(CaptionRoomTest, EveryLanguageFitsTheCells) {
  struct Caption {
    const char* where;
    int id;
    Font_Enum font;
    int room;
    const char* before = "";  // the texts the form puts around the message
    const char* after = "";
  } captions[] = {
      {"function curves, FM.Delay", 444, FONT_10x12_BOLD, 75},
      {"dual rate list, Exponential", 145, FONT_14x18_BOLD, 112},
      {"telemetry controls, Switch", 140, FONT_14x18, 240 - 5 - 35 - 105 - 2},
      {"functions assignment, Trim", 115, FONT_14x18_BOLD, 43},
      {"servo set-up, Delay positive/negative", 130, FONT_14x18, 214 - 10},
      {"image settings, Background image", 625, FONT_14x18, 143},
      {"image settings, Transparency", 626, FONT_14x18, 112},
      {"tail mixes, Elevator", 108, FONT_14x18_BOLD, 115 - 10},
      {"tail mixes, Rudder", 109, FONT_14x18_BOLD, 115 - 10},
      {"tail mixes, Ailerons", 107, FONT_14x18_BOLD, 115 - 10},
      {"digital trim, Value", 149, FONT_14x18_BOLD, 10 + 24 + 53 - 12},
      {"digital trim, Stored", 538, FONT_14x18_BOLD, 51 + 12},
      {"digital trim, Step", 203, FONT_14x18_BOLD, 46 + 14},
      {"digital trim, Rate", 365, FONT_14x18_BOLD, 2 * 50},
      {"digital trim, Centered", 533, FONT_14x18, 109 - 15 - 6 - 3},
      {"digital trim, Linear", 534, FONT_14x18, 109 - 15 - 6 - 3},
      {"digital trim, Thro-Low", 535, FONT_14x18, 109 - 15 - 6 - 3},
      {"digital trim, Thr-L 50%", 536, FONT_14x18, 109 - 15 - 6 - 3},
      {"digital trim, Thro-High", 537, FONT_14x18, 109 - 15 - 6 - 3},
      {"digital trim, Trim.Ctrl.", 602, FONT_14x18, 127 - 15 - 6 - 3},
      {"digital trim, Trim.RstOn", 603, FONT_14x18, 127 - 15 - 6 - 3},
      {"digital trim, Rotary", 254, FONT_14x18, 127 - 15 - 6 - 3},
      {"digital trim, 3-pos. switch", 252, FONT_14x18, 127 - 15 - 6 - 3},
      {"rates editor, Position", 343, FONT_14x18_BOLD, 205 - 2 * 51, "", " 3"},
      {"rates editor, Rate", 143, FONT_14x18, 205 - 2 * 51},
      {"rates editor, Exponential", 145, FONT_14x18, 205 - 2 * 51},
      {"rates editor, Switch", 140, FONT_14x18, 70},
      {"rates editor, Prop.", 21, FONT_14x18, 50 - 2},
      {"rates editor, Symmetric DR", 613, FONT_14x18, 120},
      {"dual rate list, Dual Rate", 144, FONT_14x18_BOLD, 2 * 50 - 2},
      {"dual rate list, Flaps", 112, FONT_14x18, 90},
      {"dual rate list, Airbrakes", 111, FONT_14x18, 90},
      {"dual rate list, Gyro sens.", 300, FONT_14x18, 90},
      {"logical switch editor, Label", 138, FONT_14x18, 68},
      {"logical switch editor, Enabled", 242, FONT_14x18, 70},
      {"logical switch editor, Control", 133, FONT_14x18_BOLD, 118, "B) ", " 2"},
      {"logical switch editor, Condition", 358, FONT_14x18_BOLD, 94},
      {"function curves, Function", 142, FONT_14x18_BOLD, 78},
      {"function curves, Curve", 366, FONT_14x18_BOLD, 62},
      {"function curves, Delay", 165, FONT_14x18_BOLD, 101},
      {"gyro, Position", 343, FONT_14x18, 90, "", " 3"},
      {"gyro, Tuning", 469, FONT_14x18, 80 - 13},
      {"flight modes, Label", 138, FONT_14x18_BOLD, 120 - 30},
      {"flight modes, Delay", 139, FONT_14x18_BOLD, 75},
      {"flight modes, Switch", 140, FONT_14x18_BOLD, 75},
      {"free mixes, Value", 149, FONT_14x18_BOLD, 90},
      {"butterfly, Control", 133, FONT_14x18, 74},
      {"butterfly, Offset", 465, FONT_14x18, 71},
      {"butterfly, Mode", 38, FONT_14x18, 50},
      {"throttle limit, Control", 133, FONT_14x18, 80},
      {"functions assignment, Control", 133, FONT_14x18_BOLD, 84 - 5},
      {"model properties, Label", 138, FONT_14x18, 68},
      {"model properties, Tail type", 93, FONT_14x18, 110 - 10},
      {"helicopter properties, Heli", 81, FONT_14x18, 124 - 10},
      {"helicopter properties, Swash type", 285, FONT_14x18, 124 - 10},
      // The choices right of it, before the list icon (a margin of 9).
      {"helicopter properties, 3 Servos", 286, FONT_14x18, 186 - 15 - 9 - 4},
      {"helicopter properties, 4 Servos", 287, FONT_14x18, 186 - 15 - 9 - 4},
      {"helicopter properties, Mechanical", 288, FONT_14x18, 186 - 15 - 9 - 4},
      {"sequencer, Switch", 140, FONT_14x18, 66},
  };
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
    for (const Caption& c : captions) {
      String t(c.before);
      t.append(locale.get(LocaleMessages(c.id)).data);
      t.append(c.after);
      EXPECT_LE(Font::getFontWidth(c.font, t.data, -1), c.room) << code << ": " << c.where << " \"" << t.data << "\"";
    }
    FontFile::reset();
  }
}

}  // namespace
