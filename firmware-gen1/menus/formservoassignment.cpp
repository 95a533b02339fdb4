/*
 * Gives each servo record of the model a row with a select box and writes the picked choices back
 * as servo codes. buildMenu reads the model and sets up the boxes; a change in one box runs apply,
 * which writes the codes of all rows. Both work on the model between startEditing and
 * finishEditing. They share noticeShown, which keeps a second 24-channel notice from opening until
 * buildMenu sets the flag anew.
 */
#include "menus/formservoassignment.h"

#include "menus/modelsetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kSaAuto = 17,
  kSaInfo = 58,
  kSaServoAssignment = 63,
  kSaAssignAutomatically = 396,
  kSa24Channels = 663,
};
constexpr int kSaChannelsWithoutNotice = 16;
constexpr int16_t kSaNoticeMs = 10000;

}  // namespace

Form* FormServoAssignment::instance(void*) { return new FormServoAssignment(nullptr); }

FormServoAssignment::FormServoAssignment(Model* m)
    : SetupStepForm(m), title_(text(kSaServoAssignment)), auto_(text(kSaAuto)) {
  buttons[2] = {KEY_TEXT, &auto_};
  setHelp(62);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  loadServoChoices(model, &choices);
  buildMenu(false);
}

// In these rows the code comes from kVantorCodes by row number. The box only displays it, and its
// index plays no part in what apply stores.
bool FormServoAssignment::isVantorRow(int row) const {
  return model->modelType == MODEL_HELI && model->heliFlag == 1 && row < kVantorChannels;
}

void FormServoAssignment::buildMenu(bool assignAll) {
  content->clearComponents();
  boxes.setSize(0);
  model->startEditing();
  noticeShown = (model->commonBits & Model::CB_24CH) != 0;
  for (int i = 0; i < model->servos.count; ++i) {
    ModelServo* servo = &model->servos.data[i];
    Row* row = new Row(2);
    String number;
    number.int2string(i + 1, 0, 2, '.', false);
    row->addComponent(new Label(number.data, true, 4, 0), 30);
    Selectbox* box = new Selectbox(choices.labels.data, choices.labels.count, 0, false);
    if (isVantorRow(i)) {
      servo->servoCode = kVantorCodes[i];
      // The box gets a one-entry slice of the labels, so index 0 is its only choice. In apply an
      // index of 0 means code 0, which is why that method must test isVantorRow before it reads a
      // box.
      box->setOptions(choices.labels.data + choices.find(kVantorCodes[i]), 1);
      box->setIndex(0);
    } else if (assignAll || (wizardMode && servo->servoCode < 0)) {
      // Row i proposes choice i + 1, as choice 0 stands for code 0. With 9 labels, rows 0 to 7 get
      // choices 1 to 8 and later rows fall back to 0.
      box->setIndex(i + 1 < choices.labels.count ? i + 1 : 0);
    } else {
      const int index = choices.find(servo->servoCode);
      box->setIndex(index);
      if (i >= kSaChannelsWithoutNotice && index != 0) noticeShown = true;
    }
    box->callback = changedCallback;
    box->callbackContext = this;
    row->addComponent(box, 240);
    content->addComponent(row);
    boxes.append(box);
  }
  if (wizardMode && choices.labels.count > kSaChannelsWithoutNotice + 1 && !noticeShown) {
    model->commonBits |= Model::CB_24CH;
    model->finishEditing(false);
    content->setFocus(true, 0);
    showNotice();
    noticeShown = true;
    return;
  }
  model->finishEditing(false);
  content->setFocus(true, 0);
}

void FormServoAssignment::showNotice() {
  String title(text(kSaInfo)), message(text(kSa24Channels));
  FormManager::instance(nullptr)->addForm(
      new FormYesNo(&message, &title, nullptr, kSaNoticeMs, true, 0), true);
}

void FormServoAssignment::apply() {
  model->startEditing();
  bool wide = false;
  for (int i = 0; i < model->servos.count && i < boxes.count; ++i) {
    ModelServo& servo = model->servos.data[i];
    if (isVantorRow(i)) {
      servo.servoCode = kVantorCodes[i];
    } else {
      const int index = boxes.data[i]->selectedIndex();
      servo.servoCode = index > 0 && index < choices.codes.count ? choices.codes.data[index] : int16_t(0);
    }
    if (i >= kSaChannelsWithoutNotice && servo.servoCode > 0) wide = true;
  }
  model->finishEditing(true);
  if (!wide || noticeShown) return;
  showNotice();
  switchOn24Channels(model, wizardMode);
  noticeShown = true;
}

void FormServoAssignment::changedCallback(void* context, FormComponent*) {
  static_cast<FormServoAssignment*>(context)->apply();
}

bool FormServoAssignment::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F3) {
    FormManager* manager = FormManager::instance(nullptr);
    String question(text(kSaAssignAutomatically));
    manager->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
    if (manager->result != 1) return true;
    // buildMenu puts the automatic choices into the boxes only; apply stores them. Rows past the
    // sixteenth filled this way do not set noticeShown, so apply can still bring up the notice.
    buildMenu(true);
    apply();
    return true;
  }
  // In wizard mode the rows may show proposed choices that no box change has stored yet, so they
  // are written before stepKeys handles the key.
  if (code == BTN_F5) apply();
  return stepKeys(code);
}
