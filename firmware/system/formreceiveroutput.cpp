#include "system/formreceiveroutput.h"

#include <stdio.h>

#include "model/control.h"
#include "model/model.h"
#include "model/records.h"
#include "model/servotest.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

enum : int {
  MSG_SECONDS = 27,
  MSG_SERVO_TEST = 75,
  MSG_RECEIVER_OUTPUT = 79,
  MSG_SERVO_NO = 123,
  MSG_START = 225,
  MSG_STOP = 226,
  MSG_RANGE_TEST = 224,
  MSG_END_RANGE_TEST = 398,
};

constexpr int kNarrowOutputs = 8;
constexpr int kTogglesPerRow = 8;

bool trainerOperation() {
  const TrainerMode t = config.trainerMode;
  return t == TRAINER_STUDENT || t == TRAINER_TEACHER || t == TRAINER_TEACHER_PPM;
}

}  // namespace

// ---- FormReceiverOutput -------------------------------------------------------------------------

Form* FormReceiverOutput::instance(void*) { return new FormReceiverOutput(); }

int16_t FormReceiverOutput::outputCount() {
  Model* m = config.getModel();
  m->startEditing();
  const bool all = (m->commonBits & Model::CB_24CH) != 0;
  m->finishEditing(false);
  return int16_t(all ? kMaxOutputs : 16);
}

int32_t FormReceiverOutput::percentOf(int16_t v) { return v > 0 ? (v + 20) / 40 : (v - 20) / 40; }

int32_t FormReceiverOutput::microsecondsOf(int16_t v) {
  return v > 0 ? 1500 + ((int32_t(v) + 4) >> 3) : 1500 + (int32_t(v) - 4) / 8;
}

int32_t FormReceiverOutput::studentPercentOf(int16_t v) {
  int32_t q = v / 40;
  if (v % 40 > 20) ++q;
  return q;
}

FormReceiverOutput::FormReceiverOutput()
    : mode(config.trainerMode == TRAINER_STUDENT ? MODE_TRAINER : MODE_PERCENT), outputs(outputCount()) {
  percentUnit.assign(locale.get(MSG_PERCENT));
  setButton(2, SOFTKEY_IMAGE, &Images::Refresh);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  int low = -150, high = 150;
  Config::getPercentLimits(&low, &high);
  Model* m = config.getModel();
  const bool twoColumns = outputs > kNarrowOutputs;
  const int perColumn = twoColumns ? (outputs + 1) / 2 : outputs;
  m->startEditing();
  for (int row = 0; row < perColumn; ++row) {
    Row* r = new Row();
    for (int column = 0; column < (twoColumns ? 2 : 1); ++column) {
      const int i = row + column * perColumn;
      if (i >= outputs) break;
      char number[12];
      snprintf(number, sizeof number, "%d", i + 1);
      r->addComponent(new Label(number, false, 4, Font_Enum(0)), 28);
      String name;
      setServoLabel(m, i < m->servos.count ? m->servos.data[i].servoCode : 0, i, &name);
      r->addComponent(new Label(name.data, false, 4, Font_Enum(3)), twoColumns ? 120 : 280);
      fields[i] = new Intbox32(low, high, 0, 1, 4, &percentUnit, Font_Enum(0));
      fields[i]->disableFocus(true);
      // A value shown, never chosen from a list: no list icon beside it.
      fields[i]->setOption(Intbox32::HIDE_ICON, true);
      r->addComponent(fields[i], twoColumns ? 80 : 120);
    }
    // The row is a focus stop of its own, so that the list scrolls to every output.
    addComponent(r);
  }
  m->finishEditing(false);
  applyMode();
  focusFront(0);
}

void FormReceiverOutput::applyMode() {
  setTitle(&locale.get(mode == MODE_TRAINER ? int(MSG_STUDENT) : int(MSG_RECEIVER_OUTPUT)));
  int low = -150, high = 150;
  Config::getPercentLimits(&low, &high);
  for (int i = 0; i < outputs; ++i) {
    Intbox32* f = fields[i];
    if (!f) continue;
    if (mode == MODE_MICROSECONDS) {
      f->minimum = 750;
      f->maximum = 2250;
      f->setToAppend(static_cast<String*>(nullptr));
    } else if (mode == MODE_PERCENT_ALT) {
      f->minimum = low;
      f->maximum = high;
      f->setToAppend("%");
    } else {
      f->minimum = low;
      f->maximum = high;
      f->setToAppend(&percentUnit);
    }
  }
  setValues();
}

void FormReceiverOutput::setValues() {
  Model* m = config.getModel();
  m->startEditing();
  const TrainerMode t = config.trainerMode;
  int32_t values[kMaxOutputs] = {};
  if (mode == MODE_TRAINER && t == TRAINER_STUDENT) {
    for (int k = 0; k < m->functions.count; ++k) {
      ModelFunction& f = m->functions.data[k];
      const int c = f.trainerChannel;
      if (c > 0 && c <= outputs) values[c - 1] = f.updateInputs() / 40;
    }
  } else {
    for (int i = 0; i < outputs; ++i) {
      if (mode == MODE_TRAINER) {
        values[i] = studentPercentOf(Control::getStudentInput(uint8_t(i)));
        continue;
      }
      const int16_t v = i < m->servos.count ? m->servos.data[i].getLastValue() : 0;
      values[i] = mode == MODE_MICROSECONDS ? microsecondsOf(v) : percentOf(v);
    }
  }
  m->finishEditing(false);
  for (int i = 0; i < outputs; ++i)
    if (fields[i]) fields[i]->value = values[i];
}

bool FormReceiverOutput::timerCallback() {
  setValues();
  return true;
}

bool FormReceiverOutput::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_F3:
      mode = uint8_t((mode + 1) % 4);
      if (mode == MODE_PERCENT_ALT && outputs <= kNarrowOutputs) mode = MODE_MICROSECONDS;
      if (mode == MODE_TRAINER && !trainerOperation()) mode = MODE_PERCENT;
      applyMode();
      return true;
    default:
      return false;
  }
}

// ---- FormServoTest ------------------------------------------------------------------------------

Form* FormServoTest::instance(void*) { return new FormServoTest(); }

FormServoTest::FormServoTest() {
  setTitle(&locale.get(MSG_SERVO_TEST));
  setKeys();
  Row* r = new Row();
  powerButton = new Buttonbox(new String(locale.get(MSG_RANGE_TEST)), &Images::RejectSmall, Font_Enum(0));
  powerButton->setChangeCallback(&powerCallback, this);
  r->addComponent(powerButton);
  addComponent(r);
  signalLine = new Label("", false, 10, Font_Enum(0));
  signalLine->disableFocus(true);
  addComponent(signalLine);
  addComponent(new Spacer(0, 8));
  r = new Row();
  speedBox = new Intbox32(5, 100, 10, 1, 4, &locale.get(MSG_SECONDS), Font_Enum(0));
  speedBox->setDecimals(1);
  r->addComponent(speedBox);
  addComponent(r);
  Label* heading = new Label(locale.get(MSG_SERVO_NO).data, false, 10, Font_Enum(1));
  heading->disableFocus(true);
  addComponent(heading);
  outputs = FormReceiverOutput::outputCount();
  Row* line = nullptr;
  for (int i = 0; i < outputs; ++i) {
    if (i % kTogglesPerRow == 0) {
      line = new Row();
      addComponent(line);
    }
    char number[12];
    snprintf(number, sizeof number, "%d", i + 1);
    toggles[i] = new Buttonbox(new String(number), &Images::RejectBig, Font_Enum(0));
    toggles[i]->toggle = 1;
    toggles[i]->setChangeCallback(&changeCallback, this);
    line->addComponent(toggles[i]);
  }
  setValues();
  timerCallback();
}

FormServoTest::~FormServoTest() {
  if (rangeTestEnd()) Form::setStatusMessage(&locale.get(MSG_END_RANGE_TEST), 1);
}

void FormServoTest::setKeys() {
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(2, running ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &locale.get(MSG_START));
  setButton(3, SOFTKEY_TEXT, &locale.get(MSG_STOP));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
}

void FormServoTest::setValues() {
  Model* m = config.getModel();
  m->startEditing();
  running = 0;
  for (int i = 0; i < outputs; ++i) {
    Buttonbox* b = toggles[i];
    if (!servoTestable(m, i)) {
      b->selected = 0;
      b->disableFocus(true);
      b->picture = &Images::RejectBig;
      continue;
    }
    const ModelServo& s = m->servos.data[i];
    if (s.flags & ModelServo::TEST_RUNNING) {
      b->selected = 1;
      speedBox->setValue(s.testSpeed, true);
      running = 1;
    }
    b->picture = b->selected ? &Images::ConfirmBig : &Images::RejectBig;
  }
  m->finishEditing(false);
  setKeys();
}

void FormServoTest::changeCallback(void*, FormComponent* sender) {
  auto* b = static_cast<Buttonbox*>(sender);
  b->picture = b->selected ? &Images::ConfirmBig : &Images::RejectBig;
}

void FormServoTest::powerCallback(void* context, FormComponent*) {
  auto* f = static_cast<FormServoTest*>(context);
  f->powerButton->selected = 0;
  if (rangeTestToggle()) {
    f->powerButton->picture = &Images::ConfirmSmall;
    Form::setStatusMessage(&locale.get(MSG_RANGE_TEST), 1);
  } else {
    f->powerButton->picture = &Images::RejectSmall;
    Form::setStatusMessage(&locale.get(MSG_END_RANGE_TEST), 1);
  }
}

bool FormServoTest::timerCallback() {
  char a[4][8];
  const uint8_t raw[4] = {txAntenna1, txAntenna2, txAntenna3, txAntenna4};
  for (int k = 0; k < 4; ++k) signalLevelText(raw[k], a[k]);
  const char* percent = locale.get(MSG_PERCENT).data;
  char line[128];
  int n = snprintf(line, sizeof line, "Rx1: %s / %s ( %3u%s )", a[0], a[1], unsigned(txPercent1), percent);
  if (config.trainerMode == TRAINER_DOUBLE_PATH && n > 0 && n < int(sizeof line))
    snprintf(line + n, sizeof line - size_t(n), "    Rx2: %s / %s ( %3u%s )", a[2], a[3], unsigned(txPercent2), percent);
  signalLine->text.assign(line);
  return true;
}

bool FormServoTest::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  Model* m = config.getModel();
  switch (code) {
    case BUTTON_F2:
      FormManager::instance()->addForm(new FormReceiverOutput(), true);
      return true;
    case BUTTON_F3: {
      bool on[kMaxOutputs] = {};
      for (int i = 0; i < outputs; ++i) on[i] = toggles[i]->selected != 0;
      running = servoTestStart(m, on, outputs, int16_t(speedBox->value)) ? 1 : 0;
      setKeys();
      return true;
    }
    case BUTTON_F4:
      servoTestStopAll(m);
      running = 0;
      setKeys();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}
