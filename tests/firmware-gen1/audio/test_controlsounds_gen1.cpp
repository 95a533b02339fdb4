// Sounds on controls and telemetry controls over the real model: the file selector shows in
// "Voice" mode only and a stored name the card lacks is kept; the telemetry list's kinds and
// live outputs drawn beside the rows; the editor's sources, presets, limits, ordered range and
// the rows each kind shows.
#include <string.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/controlsounds.h"
#include "audio/formmicrophone.h"
#include "audio/formsoundofcontrol.h"
#include "audio/formtelemetrycontrol.h"
#include "audio/formvoicetest.h"
#include "audio/telemetrycontrols.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "runtime/sdram.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/display.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

constexpr uint32_t kRangeRow2 = 0x0001A821;  // rows of the sensor-range table: row 2

class ControlSoundsGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    m = config.getModel();
    ASSERT_GT(int(m->telemetryControls.count), 9);
  }
  TelemetryControl& control(int i) { return m->telemetryControls.data[i]; }

  // The lit pixels of a rectangle of the screen, one string a row.
  std::vector<std::string> pixels(int x, int y, int w, int h) {
    std::vector<std::string> out;
    const uint8_t* fb = display->getFrameBuffer();
    for (int r = y; r < y + h; ++r) {
      std::string line;
      for (int c = x; c < x + w; ++c) {
        const uint8_t* p = fb + r * Display::kStride + c * 3;
        line += (p[0] | p[1] | p[2]) ? '#' : '.';
      }
      out.push_back(line);
    }
    return out;
  }
  // A cleared screen, then draw(a) in white.
  template <typename Draw>
  void drawOnClear(Draw draw) {
    memset(display->getFrameBuffer(), 0, size_t(Display::kStride) * Display::kHeight);
    DisplayAdapter a(display);
    a.setColor(255, 255, 255, 255);
    draw(&a);
  }
  static bool lit(const std::vector<std::string>& rows) {
    for (const std::string& r : rows)
      if (r.find('#') != std::string::npos) return true;
    return false;
  }
  int entryOf(FormTelemetryControlEdit& form, const char* start) {
    for (int i = 0; i < int(form.pickNames.count); ++i)
      if (std::string(form.pickNames.data[i]->data).find(start) == 0) return i;
    return -1;
  }
  Model* m = nullptr;
};

}  // namespace

TEST_F(ControlSoundsGen1Test, TheFileSelectorShowsInVoiceModeAndAStoredNameIsKept) {
  m->startEditing();
  m->soundOfControls[1].mode = SoundOfControl::MODE_VOICE;
  strcpy(m->soundOfControls[1].file, "gone.wav");
  strcpy(m->soundOfControls[2].file, "kept.wav");
  m->finishEditing(true);
  FormSoundOfControl form;
  EXPECT_EQ(form.content->count(), FormSoundOfControl::kSlots);
  for (int i = 0; i < FormSoundOfControl::kSlots; ++i)
    EXPECT_EQ(form.fileBoxes[i]->isVisible(), i == 1) << i;
  EXPECT_STREQ(form.fileBoxes[1]->selectedValue(), "gone.wav");
  EXPECT_STREQ(form.fileBoxes[2]->selectedValue(), "kept.wav");

  // Each mode of row 2: only "Voice" shows the selector; the name stays through them all.
  ASSERT_TRUE(form.content->setFocus(true, 2));
  for (int mode : {SoundOfControl::MODE_CENTRE_BEEP, SoundOfControl::MODE_VOICE, SoundOfControl::MODE_VIBRATION,
                   SoundOfControl::MODE_NONE}) {
    form.modeBoxes[2]->setValue(int16_t(mode));
    form.modeBoxes[2]->fireCallback();
    EXPECT_EQ(m->soundOfControls[2].mode, mode);
    EXPECT_EQ(form.fileBoxes[2]->isVisible(), mode == SoundOfControl::MODE_VOICE) << mode;
    EXPECT_STREQ(m->soundOfControls[2].file, "kept.wav") << mode;
  }
  // The control of row 1 changed: its name stays; its own selector on "..." stores none.
  ASSERT_TRUE(form.content->setFocus(true, 1));
  SwitchItem stick;
  stick.source = 1;
  form.controlBoxes[1]->switchItem = stick;
  form.controlBoxes[1]->fireCallback();
  EXPECT_EQ(m->soundOfControls[1].control.source, stick.source);
  EXPECT_STREQ(m->soundOfControls[1].file, "gone.wav");
  form.fileBoxes[1]->setIndex(0);
  form.fileBoxes[1]->fireCallback();
  EXPECT_STREQ(m->soundOfControls[1].file, "");
  EXPECT_EQ(form.returnValue(), 0);
}

TEST_F(ControlSoundsGen1Test, AStoredSlotIsStoredAsTheRowsBoxesSayAndAnUnknownModeIsNone) {
  const struct {
    int mode;
    const char* file;
    int32_t storedMode;
    const char* storedFile;
  } cases[] = {
      {2, "voice.wav", 2, "voice.wav"},
      {3, nullptr, 3, "old.wav"},          // no file from its own box: kept
      {7, "", 0, ""},                      // outside the modes: "None"; "" stores none
      {-1, "a-name-of-twenty-chars.wav", 0, "a-name-of-twen"},  // 14 characters at most
  };
  for (const auto& c : cases) {
    SoundOfControl slot;
    strcpy(slot.file, "old.wav");
    SwitchItem item;
    item.source = 3;
    controlsound::store(slot, item, c.mode, c.file);
    EXPECT_EQ(slot.mode, c.storedMode) << c.mode;
    EXPECT_STREQ(slot.file, c.storedFile) << c.mode;
    EXPECT_EQ(slot.control.source, item.source);
  }
}

TEST_F(ControlSoundsGen1Test, TheListShowsKindsAndDrawsTheLiveOutputBesideEachRow) {
  control(0).flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
  control(0).output = -4000;
  control(1).flags = TelemetryControl::ENABLED;
  control(1).output = 4000;
  control(2).flags = TelemetryControl::ENABLED;
  control(2).output = -1;
  control(3).flags = TelemetryControl::ENABLED;
  control(3).output = 0;
  control(4).flags = TelemetryControl::PROPORTIONAL;  // disabled
  control(4).output = 4000;
  control(1).label.assign("Flaps");
  FormTelemetryControl form;
  ASSERT_EQ(form.content->count(), int(m->telemetryControls.count));
  EXPECT_STREQ(form.kinds.data[0]->label.data, "Proportional");
  EXPECT_STREQ(form.kinds.data[1]->label.data, "Switch");
  EXPECT_STREQ(form.kinds.data[4]->label.data, "");
  EXPECT_STREQ(form.labels.data[1]->label.data, "Flaps");
  EXPECT_EQ(form.content->focusedIndex, 0) << "ENTER and F4 take the focused row";

  const int x = FormTelemetryControl::kOutputX + 1, w = 320 - x, h = FormTelemetryControl::kRowHeight;
  // Row i's text line: the frame's margin (5), the row's top and its own margin (2).
  constexpr int kLine = 5 + 2;
  auto row = [&](int i) { return pixels(x, kLine + h * i, w, h - 1); };
  // The focused row's output takes the focus bar's text colour, the others the rows' text
  // colour: in the black-and-white profile only the focused row's shows on a black ground.
  drawOnClear([&](DisplayAdapter* a) { form.printForm(a); });
  EXPECT_TRUE(lit(row(0)));
  EXPECT_FALSE(lit(row(1)));
  EXPECT_FALSE(lit(row(3)));
  // A dark profile, whose rows' text is light too.
  SetColorProfile(9);
  drawOnClear([&](DisplayAdapter* a) { form.printForm(a); });
  const auto proportional = row(0), on = row(1), off = row(2), zero = row(3), disabled = row(4);
  // The separating line runs down the rows.
  EXPECT_EQ(pixels(FormTelemetryControl::kOutputX, 0, 1, 5 * h), std::vector<std::string>(size_t(5 * h), "#"));
  EXPECT_FALSE(lit(disabled));
  // Each enabled row shows what the same text or picture drawn alone shows.
  auto alone = [&](auto draw) {
    drawOnClear(draw);
    return pixels(x, kLine, w, h - 1);
  };
  EXPECT_EQ(proportional, alone([](DisplayAdapter* a) { a->string(242, kLine, "-100%", Font_Enum(33)); }));
  EXPECT_EQ(on, alone([](DisplayAdapter* a) { a->bitmap(Images::ConfirmSmall, 252, kLine + 3); }));
  EXPECT_EQ(off, alone([](DisplayAdapter* a) { a->bitmap(Images::RejectSmall, 252, kLine + 3); }));
  EXPECT_EQ(zero, alone([](DisplayAdapter* a) { a->string(257, kLine, "0", Font_Enum(33)); }));
  EXPECT_NE(on, off);
  EXPECT_TRUE(lit(zero));
}

TEST_F(ControlSoundsGen1Test, TheReceiverVoltageGivesItsRangeDecimalsAndUnitAndTheBoxesTheirLimits) {
  control(0).flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
  FormTelemetryControlEdit form(m, 0);
  ASSERT_FALSE(form.missing);
  // Built with +-999000; what can be entered is +-990000 (the hysteresis from 0).
  for (Intbox32* box : {form.minBox, form.centerBox, form.maxBox, form.thresholdBox}) {
    EXPECT_EQ(box->minimum, -990000);
    EXPECT_EQ(box->maximum, 990000);
  }
  EXPECT_EQ(form.hysteresisBox->minimum, 0);
  EXPECT_EQ(form.hysteresisBox->maximum, 990000);
  EXPECT_STREQ(form.pickNames.data[0]->data, "...");
  EXPECT_EQ(std::string(form.pickNames.data[3]->data), "Q (Rx1)");

  const int voltage = entryOf(form, "Voltage Rx");
  ASSERT_EQ(voltage, 1);
  form.sensorBox->setIndex(voltage);
  form.sensorBox->fireCallback();
  EXPECT_EQ(control(0).sensorId, 0u);
  EXPECT_EQ(control(0).param, telemetrycontrol::kParamVoltage);
  EXPECT_EQ(control(0).decimals, 2);
  EXPECT_EQ(control(0).propData[0], 450);
  EXPECT_EQ(control(0).propData[1], 600);
  EXPECT_EQ(control(0).propData[2], 840);
  EXPECT_EQ(form.minBox->decimals(), 2);
  EXPECT_STREQ(form.unitLabels[0]->label.data, "V");
  // Entries of "..." again: no source, no range.
  form.sensorBox->setIndex(0);
  form.sensorBox->fireCallback();
  EXPECT_EQ(control(0).param, 0);
  EXPECT_EQ(control(0).decimals, 0);
  EXPECT_EQ(control(0).propData[2], 0);
  EXPECT_STREQ(form.unitLabels[0]->label.data, "...");
}

TEST_F(ControlSoundsGen1Test, ChoosingASourceTakesDecimalsAndPresetsFromTheModelOrTheRangeTable) {
  Telemetry known(kRangeRow2, 3);
  strcpy(known.unit, "m");
  known.decimals = 2;
  m->sensors.append(known);
  const struct {
    uint32_t id;
    uint8_t param;
    int decimals;
    bool preset;
    int32_t range[3];
  } cases[] = {
      {0, 4, 2, true, {450, 600, 840}},
      {0, 2, 0, true, {0, 0, 0}},
      {kRangeRow2, 1, 1, true, {-999, 0, 999}},            // signs differ: centre 0
      {kRangeRow2, 2, 1, true, {0, 40000, 80000}},         // the mean
      {kRangeRow2, 4, 2, true, {94000, 101500, 109000}},
      {kRangeRow2, 3, 2, true, {-1000, 0, 20000}},         // the model's sensor gives the decimals
      {kRangeRow2, 0, 0, false, {0, 0, 0}},                // no parameter: decimals only
      {0x00001234, 1, 0, false, {0, 0, 0}},                // an id outside the table
  };
  for (const auto& c : cases) {
    TelemetryControl t;
    t.decimals = 7;
    int32_t range[3] = {-1, -1, -1};
    EXPECT_EQ(telemetrycontrol::chooseSensor(m, t, c.id, c.param, range), c.preset) << c.id << "/" << int(c.param);
    EXPECT_EQ(t.sensorId, c.id);
    EXPECT_EQ(t.param, c.param);
    EXPECT_EQ(t.decimals, c.decimals) << c.id << "/" << int(c.param);
    if (c.preset) {
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(range[k], c.range[k]) << c.id << "/" << int(c.param) << " " << k;
      }
    }
    // The same source again stores nothing.
    EXPECT_FALSE(telemetrycontrol::chooseSensor(m, t, c.id, c.param, range));
  }
  // On opening a switching control, the antenna and quality entries show ranges of their own.
  int32_t r[3];
  ASSERT_TRUE(telemetrycontrol::proposedRange(0, telemetrycontrol::kParamAntenna, true, r));
  EXPECT_EQ(std::vector<int32_t>(r, r + 3), (std::vector<int32_t>{0, 5, 9}));
  ASSERT_TRUE(telemetrycontrol::proposedRange(0, telemetrycontrol::kParamQuality, true, r));
  EXPECT_EQ(std::vector<int32_t>(r, r + 3), (std::vector<int32_t>{0, 50, 100}));
}

TEST_F(ControlSoundsGen1Test, TheRangeStaysOrderedAndEachKindShowsItsOwnRows) {
  control(2).flags = 0;
  FormTelemetryControlEdit form(m, 2);
  using L = FormTelemetryControlEdit;
  auto shown = [&]() {
    std::string s;
    for (int l = 0; l < L::LINE_COUNT; ++l) s += form.lines[l]->isVisible() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(shown(), "1000000000") << "disabled: the first row alone";
  form.enabledBox->parent->check(form.enabledBox);
  EXPECT_EQ(control(2).flags, TelemetryControl::ENABLED);
  EXPECT_EQ(shown(), "1111000111") << "switching: condition and duration";
  form.typeBox->setIndex(1);
  form.typeBox->fireCallback();
  EXPECT_EQ(control(2).flags, TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL);
  EXPECT_EQ(shown(), "1111111001") << "proportional: range and filtering";

  const struct {
    Intbox32* L::*box;
    int32_t value;
    int32_t minimum, centre, maximum;
  } steps[] = {
      {&L::minBox, -100, -100, 0, 100},
      {&L::maxBox, 300, -100, 0, 300},
      {&L::centerBox, -200, -200, -200, 300},  // a centre below the minimum lowers it
      {&L::maxBox, -250, -250, -250, -250},    // a maximum below the centre lowers both
      {&L::minBox, 50, 50, 50, 50},            // a minimum above raises the others
  };
  control(2).propData[0] = -100;
  control(2).propData[1] = 0;
  control(2).propData[2] = 100;
  form.setValues(false, nullptr);
  for (const auto& s : steps) {
    (form.*(s.box))->setValue(s.value, false);
    EXPECT_EQ(control(2).propData[0], s.minimum) << s.value;
    EXPECT_EQ(control(2).propData[1], s.centre) << s.value;
    EXPECT_EQ(control(2).propData[2], s.maximum) << s.value;
    EXPECT_EQ(form.minBox->value, s.minimum);
    EXPECT_EQ(form.maxBox->value, s.maximum);
  }
  // The label, default and filtering go into the record.
  form.labelBox->text.assign("Gear");
  form.labelBox->fireCallback();
  form.defaultBox->setValue(-35, false);
  form.filterBox->setValue(7, false);
  EXPECT_STREQ(control(2).label.data, "Gear");
  EXPECT_EQ(control(2).defaultPercent, -35);
  EXPECT_EQ(control(2).smoothStep, 7);
  // Disabled again: every row but the first hides.
  form.enabledBox->parent->check(form.enabledBox);
  EXPECT_EQ(shown(), "1000000000");
}

TEST_F(ControlSoundsGen1Test, ASwitchingControlStoresItsConditionAndAMissingRecordClosesTheEditor) {
  control(1).flags = TelemetryControl::ENABLED;
  control(1).param = telemetrycontrol::kParamQuality;
  {
    FormTelemetryControlEdit form(m, 1);
    // Opening presets the range boxes of a switching control.
    EXPECT_EQ(form.centerBox->value, 50);
    EXPECT_EQ(form.maxBox->value, 100);
    EXPECT_STREQ(form.unitLabels[1]->label.data, "%");
    EXPECT_EQ(form.sensorBox->index, 3);
    form.conditionBox->setIndex(2);
    form.conditionBox->fireCallback();
    form.thresholdBox->setValue(42, false);
    form.hysteresisBox->setValue(-5, false);  // below its minimum of 0
    form.durationBox->setValue(251, false);   // above 25.0 s
    EXPECT_EQ(control(1).binCondition, 2);
    EXPECT_EQ(control(1).binThreshold, 42);
    EXPECT_EQ(control(1).binHysteresis, 0);
    EXPECT_EQ(control(1).binHold, 250);
    // Live output: "(" output ")" in the form's drawing, two pixels right of the default box.
    control(1).output = 4000;
    auto* row = static_cast<Row*>(form.lines[FormTelemetryControlEdit::LINE_DEFAULT]);
    const int x = form.content->padding + row->slotWidths[0] + row->slotWidths[1] + 2;
    drawOnClear([&](DisplayAdapter* a) { form.printForm(a); });
    const auto drawn = pixels(x, 127, 120, 14);
    drawOnClear([&](DisplayAdapter* a) { a->string(x, 127, "( 100)", Font_Enum(35)); });
    EXPECT_EQ(drawn, pixels(x, 127, 120, 14));
    EXPECT_TRUE(lit(drawn));
  }
  FormTelemetryControlEdit none(m, int(m->telemetryControls.count));
  EXPECT_TRUE(none.missing);
  EXPECT_EQ(none.content->count(), 0);
}

TEST_F(ControlSoundsGen1Test, TheMicrophoneHoldsItsBufferAndWithoutARecordingItsKeysDoNothing) {
  const size_t before = get_used_size(sdram_heap);
  auto* form = new FormMicrophone();
  ASSERT_NE(form->recordBuffer, nullptr);
  EXPECT_GE(get_used_size(sdram_heap), before + FormMicrophone::kBufferBytes);
  fm->closeRequest = 0;
  for (ButtonCode k : {BTN_F1, BTN_F2, BTN_F3, BTN_F4}) {
    EXPECT_TRUE(form->buttonClicked(k, 1)) << int(k);
    EXPECT_EQ(fm->closeRequest, 0) << int(k);
  }
  EXPECT_EQ(fm->topForm(), nullptr) << "F4 without a recording opens no name entry";
  EXPECT_EQ(form->buttons[3].caption, &Images::Folder);
  EXPECT_TRUE(form->buttonClicked(BTN_ESC, 1));
  EXPECT_EQ(fm->closeRequest, 1);
  fm->closeRequest = 0;
  delete form;
  EXPECT_EQ(get_used_size(sdram_heap), before);
}

TEST_F(ControlSoundsGen1Test, ACancelledNameEntryOfARecordingClearsTheMessageAndSavesNothing) {
  FormMicrophone form;
  form.recordedLength = 100;
  String path;
  unsigned sleeps = 0;
  testhost::setSleepHook([&](unsigned) {
    if (++sleeps > 3000) stopAll = true;                   // a loop that never ends fails below
    if (Form* top = fm->topForm()) top->removeForm();  // the name entry, cancelled
  });
  stopAll = false;
  uiHooks().turningOff = [] { return stopAll; };
  const bool saved = form.saveDialogue(&path);
  testhost::setSleepHook(nullptr);
  EXPECT_FALSE(stopAll);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(Form::isNewStatusMessage());
  EXPECT_FALSE(testhost::exists("Audio"));
}

// A recording handed to the microphone form through its buffer (the emulator records nothing)
// is saved by F4 as a 16-bit mono WAV file at 11025 Hz under the name entered; a name taken
// asks before it is overwritten, "No" goes back to the name entry and keeps the old file.
TEST_F(ControlSoundsGen1Test, ARecordingIsSavedUnderTheNameGivenAndOverwrittenOnlyOnYes) {
  FormMicrophone form;
  ASSERT_NE(form.recordBuffer, nullptr);
  auto record = [&form](uint32_t length, uint8_t seed) {
    for (uint32_t i = 0; i < length; ++i) form.recordBuffer[i] = uint8_t(i * 7 + seed);
    form.recordedLength = length;
    return std::string(reinterpret_cast<const char*>(form.recordBuffer), length & ~1u);
  };
  auto onCard = [this](const std::string& name) {
    std::ifstream in(card() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  auto exists = [this](const std::string& name) { return std::ifstream(card() + "/" + name).good(); };
  auto le = [](const std::string& f, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(f[at + size_t(i)]);
    return v;
  };
  auto checkWav = [&](const std::string& file, const std::string& samples) {
    ASSERT_EQ(file.size(), 44 + samples.size());
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    EXPECT_EQ(le(file, 4, 4), 36 + samples.size());
    EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(file, 16, 4), 16u);
    EXPECT_EQ(le(file, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(file, 22, 2), 1u);  // mono
    EXPECT_EQ(le(file, 24, 4), 11025u);
    EXPECT_EQ(le(file, 28, 4), 22050u);
    EXPECT_EQ(le(file, 32, 2), 2u);
    EXPECT_EQ(le(file, 34, 2), 16u);
    EXPECT_EQ(file.substr(36, 4), "data");
    EXPECT_EQ(le(file, 40, 4), samples.size());
    EXPECT_EQ(file.substr(44), samples);
  };
  // F4 with the names typed in turn and the overwrite questions answered in turn; the
  // questions asked.
  auto save = [&](std::vector<std::string> names, std::vector<int> answers) {
    int asked = 0;
    size_t name = 0, answer = 0;
    unsigned sleeps = 0;
    stopAll = false;
    uiHooks().turningOff = [] { return stopAll; };
    testhost::setSleepHook([&](unsigned) {
      if (++sleeps > 3000) stopAll = true;  // a dialogue that never ends fails below
      Form* top = fm->topForm();
      if (auto* entry = dynamic_cast<FormTextbox*>(top)) {
        if (name == names.size()) {
          top->removeForm();
          return;
        }
        entry->text.assign(names[name++].c_str());
        entry->buttonClicked(BTN_F5, 1);
      } else if (auto* q = dynamic_cast<FormYesNo*>(top)) {
        ++asked;
        EXPECT_STREQ(q->question->data, "File exists. Overwrite?");
        q->result = answer < answers.size() ? answers[answer++] : 0;
        q->removeForm();
      }
    });
    EXPECT_TRUE(form.buttonClicked(BTN_F4, 1));
    testhost::setSleepHook(nullptr);
    EXPECT_FALSE(stopAll);
    EXPECT_EQ(name, names.size());
    return asked;
  };

  // A free name: written at once, no question; an odd last byte is no whole sample.
  const std::string first = record(22051, 1);
  EXPECT_EQ(save({"take1"}, {}), 0);
  checkWav(onCard("Audio/take1.wav"), first);
  EXPECT_FALSE(exists("Audio/take1.wav.tmp"));

  // The same name again: "No" keeps the file and asks for another name, which is written.
  const std::string second = record(4000, 2);
  EXPECT_EQ(save({"take1", "take2"}, {0}), 1);
  checkWav(onCard("Audio/take1.wav"), first);
  checkWav(onCard("Audio/take2.wav"), second);

  // "Yes" overwrites it with the new recording.
  const std::string third = record(6000, 3);
  EXPECT_EQ(save({"take1"}, {1}), 1);
  checkWav(onCard("Audio/take1.wav"), third);

  // A write that fails says so and leaves the old file whole.
  std::filesystem::create_directory(card() + "/Audio/take1.wav.tmp");
  record(500, 4);
  EXPECT_EQ(save({"take1"}, {1}), 1);
  EXPECT_STREQ(statusMessage.data, "Error opening file");
  checkWav(onCard("Audio/take1.wav"), third);
  std::filesystem::remove(card() + "/Audio/take1.wav.tmp");

  // An empty name, or one with a folder in it, saves nothing: "Error opening file".
  for (const char* bad : {"", "../x", "a/b"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(save({bad}, {}), 0);
    EXPECT_STREQ(statusMessage.data, "Error opening file");
  }
  EXPECT_FALSE(exists("x.wav"));
  EXPECT_FALSE(exists("Audio/a/b.wav"));
}

TEST_F(ControlSoundsGen1Test, TheRecognitionTestPagesItsDistancesAndFramesTheGraphKey) {
  FormVoiceRecognitionTest form(false);
  // Key, then page, graph view and the kinds of F2, F3 and F4.
  const struct {
    ButtonCode key;
    int page;
    bool graph;
    uint32_t f2, f3, f4;
  } steps[] = {
      {BTN_F1, 0, false, KEY_PICTURE_INACTIVE, KEY_PICTURE, KEY_PICTURE},  // not a key of the form
      {BTN_F3, 1, false, KEY_PICTURE, KEY_PICTURE_INACTIVE, KEY_PICTURE},
      {BTN_F4, 1, true, KEY_PICTURE, KEY_PICTURE_INACTIVE, KEY_PICTURE_MARKED},
      {BTN_F2, 0, false, KEY_PICTURE_INACTIVE, KEY_PICTURE, KEY_PICTURE},  // graph off, page 0
      {BTN_F4, 0, true, KEY_PICTURE_INACTIVE, KEY_PICTURE, KEY_PICTURE_MARKED},
      {BTN_F4, 0, false, KEY_PICTURE_INACTIVE, KEY_PICTURE, KEY_PICTURE},
      {BTN_F3, 1, false, KEY_PICTURE, KEY_PICTURE_INACTIVE, KEY_PICTURE},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(form.buttonClicked(s.key, 1), s.key != BTN_F1) << int(s.key);
    EXPECT_EQ(form.view.page, s.page) << int(s.key);
    EXPECT_EQ(form.view.graph, s.graph) << int(s.key);
    EXPECT_EQ(form.buttons[1].kind, s.f2) << int(s.key);
    EXPECT_EQ(form.buttons[2].kind, s.f3) << int(s.key);
    EXPECT_EQ(form.buttons[3].kind, s.f4) << int(s.key);
  }
  EXPECT_EQ(FormVoiceRecognitionTest(true).buttons[3].kind, uint32_t(KEY_PICTURE_MARKED));

  // Page 1 lists V08 to V15; V09's first template holds a word heard at 123.9, its second none.
  ASSERT_NE(config.voiceData, nullptr);
  float frames[5 * 39] = {};
  config.voiceData->templates[9][0] = TimeSeries(frames, 5, 0, 39);
  config.voiceData->distances[9][0] = 123.9f;
  drawOnClear([&](DisplayAdapter* a) { form.printForm(a); });
  const int y = FormVoiceRecognitionTest::kFirstRowY + FormVoiceRecognitionTest::kRowStep;
  const auto drawn = pixels(0, y, 320, FormVoiceRecognitionTest::kRowStep);
  const auto firstRow = pixels(0, FormVoiceRecognitionTest::kFirstRowY, 320, FormVoiceRecognitionTest::kRowStep);
  config.voiceData->templates[9][0] = TimeSeries();
  drawOnClear([&](DisplayAdapter* a) {
    a->string(10, y, "V09", FONT_10x12_BOLD);
    a->string(35, y, "123", FONT_10x12_BOLD);
    a->string(135, y, "...", FONT_10x12_BOLD);
    a->string(235, y, "...", FONT_10x12_BOLD);
  });
  EXPECT_EQ(drawn, pixels(0, y, 320, FormVoiceRecognitionTest::kRowStep));
  drawOnClear([&](DisplayAdapter* a) {
    const int y0 = FormVoiceRecognitionTest::kFirstRowY;
    a->string(10, y0, "V08", FONT_10x12_BOLD);
    for (int x : {35, 135, 235}) a->string(x, y0, "...", FONT_10x12_BOLD);
  });
  EXPECT_EQ(firstRow, pixels(0, FormVoiceRecognitionTest::kFirstRowY, 320, FormVoiceRecognitionTest::kRowStep));
}
