/*
 * Shows one numbered row per servo channel and lets the user pick what drives it. The choices are
 * loaded in the constructor before buildMenu turns the stored servo codes into selected entries;
 * store does the reverse. boxes, keptCodes and model->servos share one index, the channel counted
 * from 0. noticeGiven makes sure that the notice about 24 channels is not repeated once the upper
 * channels are in use.
 */
#include "menus/4_formservoassignment.h"

#include "menus/servochoices.h"

#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

// Rows from index 16 on, channel 17 upwards, count as the additional channels.
constexpr int kChannelsWithoutNotice = 16;

}  // namespace

Form* FormServoAssignment::instance(void*) { return new FormServoAssignment(nullptr); }

FormServoAssignment::FormServoAssignment(Model* m) : SetupStepForm(m) {
  if (inSequence) setButton(0, SOFTKEY_IMAGE, &Images::Backward);
  setButton(2, SOFTKEY_TEXT, &text(TXT_AUTO));
  if (inSequence) setButton(4, SOFTKEY_IMAGE, &Images::Forward);
  else setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  helpPage = 62;
  setTitle(&text(TXT_SERVO_ASSIGNMENT));
  backgroundFlag = 6;
  setLayout(FRAME_LAYOUT_COLUMNS, -1, -1, -1, -1);
  loadServoLabels();
  buildMenu(false);
}

FormServoAssignment::~FormServoAssignment() = default;

void FormServoAssignment::loadServoLabels() { loadServoChoices(model, &choices); }

int FormServoAssignment::findServoCodeIndex(int16_t code) const { return choices.find(code); }

// These rows have fixed codes that the user cannot change; buildMenu and store both write
// kVantorCodes for them.
bool FormServoAssignment::isVantorRow(int row) const {
  return model->modelType == MODEL_HELI && model->heliFlag == 1 && row < ::kVantorChannels;
}

// With reset, stored codes are ignored and each row that is not fixed gets a proposal. The
// proposals are only selected in the boxes; store has to follow to write them.
void FormServoAssignment::buildMenu(bool reset) {
  boxes.setSize(0);
  keptCodes.setSize(0);
  clearComponents();
  model->startEditing();
  noticeGiven = (model->commonBits & Model::CB_24CH) != 0;
  for (int i = 0; i < model->servos.count; ++i) {
    ModelServo& servo = model->servos.data[i];
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 2, '.', false);
    Label* label = new Label(number.data, false, 10, Font_Enum(0));
    Selectbox* box = new Selectbox(choices.labels.data, choices.labels.count, Font_Enum(0), false);
    box->pickerMode = 1;
    // A long entry is drawn in a narrower size rather than cut in its half of the screen.
    box->narrowsToFit = true;
    int16_t kept = 0;
    if (isVantorRow(i)) {
      servo.servoCode = kVantorCodes[i];
      const int pos = findServoCodeIndex(kVantorCodes[i]);
      // The box is given just the one matching entry, so its index 0 no longer corresponds to
      // choices.codes. That is why store handles these rows apart.
      box->setOptions(choices.labels.data + pos, 1);
      box->setIndex(0);
      box->font = Font_Enum(1);
      box->pickerMode = 0;
    } else if (reset || (inSequence && servo.servoCode < 0)) {
      // Channel i is offered entry i + 1, as entry 0 means no assignment. With 17 labels, row 15
      // gets entry 16 and row 16 falls back to 0.
      box->setIndex(i + 1 < choices.labels.count ? i + 1 : 0);
    } else {
      const int index = findServoCodeIndex(servo.servoCode);
      box->setIndex(index);
      // A code that no entry carries stays stored until the row is changed.
      if (index == 0 && servo.servoCode != 0) kept = servo.servoCode;
      // An additional channel is already in use, so the user needs no notice about it.
      if (i >= kChannelsWithoutNotice && index != 0) noticeGiven = true;
    }
    box->setChangeCallback(&changedCallback, this);
    row->addComponent(label);
    row->addComponent(box);
    // If the row cannot be added, building stops. boxes may then be shorter than the servo list,
    // and store limits its loop to the smaller count.
    if (addComponent(row) != 0) {
      delete row;
      break;
    }
    boxes.append(box);
    keptCodes.append(kept);
  }
  // The extra 1 accounts for entry 0, so the notice appears only with more than 16 real choices.
  if (inSequence && choices.labels.count > kChannelsWithoutNotice + 1 && !noticeGiven) {
    model->commonBits |= Model::CB_24CH;
    model->finishEditing(false);
    showNotice();
    noticeGiven = true;
  } else {
    model->finishEditing(false);
  }
}

void FormServoAssignment::showNotice() {
  FormManager::instance()->addForm(
      new FormYesNo(&text(TXT_INFO), nullptr, &text(TXT_24CH_ACTIVE), 10000, true, 0), true);
}

// A negative onlyRow stores all rows.
void FormServoAssignment::store(int onlyRow) {
  model->startEditing();
  bool wide = false;
  const int n = model->servos.count < boxes.count ? model->servos.count : boxes.count;
  for (int i = 0; i < n; ++i) {
    if (onlyRow >= 0 && i != onlyRow) continue;
    ModelServo& servo = model->servos.data[i];
    if (isVantorRow(i)) {
      servo.servoCode = kVantorCodes[i];
    } else {
      Selectbox* box = boxes.data[i];
      const int index = box->selected;
      // Entry 0 stores the kept code, which is 0 unless the model held a code missing from the
      // list. Such a code thus survives confirming the form without touching its row.
      if (index > 0 && index < choices.codes.count) servo.servoCode = choices.codes.data[index];
      else servo.servoCode = keptCodes.data[i];
    }
    if (i >= kChannelsWithoutNotice && servo.servoCode >= 1) wide = true;
  }
  model->finishEditing(true);
  // The notice waits until editing is finished, so the model is not held while it is shown.
  if (wide && !noticeGiven) {
    showNotice();
    switchOn24Channels(model, inSequence);
    noticeGiven = true;
  }
}

void FormServoAssignment::changedCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormServoAssignment*>(context);
  for (int i = 0; i < self->boxes.count; ++i) {
    if (self->boxes.data[i] != sender) continue;
    self->keptCodes.data[i] = 0;  // the user's choice replaces a kept code
    self->store(i);
    return;
  }
}

bool FormServoAssignment::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
      if (!inSequence) return false;
      backPressed = true;
      Form::removeForm();
      return true;
    case BUTTON_F3: {
      FormManager* fm = FormManager::instance();
      fm->addForm(new FormYesNo(&text(TXT_ASSIGN_AUTO), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult != 0) {
        // buildMenu sets the indexes before attaching the callbacks, so nothing is written until
        // store(-1) runs.
        buildMenu(true);
        store(-1);
      }
      return true;
    }
    case BUTTON_F5:
      // Also writes the proposals of rows the user never touched. ESC skips this, so only rows
      // changed by hand have been stored then.
      store(-1);
      if (inSequence) nextPressed = true;
      Form::removeForm();
      return true;
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}
