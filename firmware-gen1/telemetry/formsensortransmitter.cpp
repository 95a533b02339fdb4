#include "telemetry/formsensortransmitter.h"

#include "system-screens/systemhooks.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {
enum : int { kStYes = 8, kStNo = 9, kStOk = 10, kStControl = 133, kStTitle = 572, kStLogAlarms = 573,
             kStLogControls = 574 };
constexpr uint8_t kStHelp = 60;
const char* const kStNumbers[sensorsetup::kLoggedControls] = {"1)", "2)", "3)", "4)"};
}  // namespace

FormSensorTransmitter::FormSensorTransmitter(Model* m) : model(m), title_(text(kStTitle)), ok_(text(kStOk)) {
  noYesTexts_[0].assign(text(kStNo));
  noYesTexts_[1].assign(text(kStYes));
  noYes_[0] = &noYesTexts_[0];
  noYes_[1] = &noYesTexts_[1];
  setTitle(&title_);
  setHelp(kStHelp);
  buttons[4] = {KEY_TEXT, &ok_};
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  setComponent(frame);

  model->startEditing();
  Row* alarms = new Row(2);
  alarms->addComponent(new Label(text(kStLogAlarms), FONT_14x18), 240);
  alarmsBox = new Selectbox(noYes_, 2, FONT_14x18, true);
  alarmsBox->setIndex(sensorsetup::logsAlarms(model) ? 1 : 0);
  alarms->addComponent(alarmsBox, -1);
  frame->addComponent(alarms);
  frame->addComponent(new Spacer(0, 8));
  frame->addComponent(new Label(text(kStLogControls), FONT_14x18_BOLD));
  for (int i = 0; i < sensorsetup::kLoggedControls; ++i) {
    Row* r = new Row(3);
    r->addComponent(new Label(kStNumbers[i], true, 10, FONT_14x18_BOLD), 50);
    r->addComponent(new Label(text(kStControl), FONT_14x18), 150);
    controls[i] = new Inputbox(&model->saveControlSwitches[i], FONT_14x18);
    r->addComponent(controls[i], -1);
    frame->addComponent(r);
  }
  model->finishEditing(false);
  // Callbacks only once the boxes show the model.
  alarmsBox->callback = selectedIndexChanged;
  alarmsBox->callbackContext = this;
  for (Inputbox* c : controls) {
    c->callback = selectedIndexChanged;
    c->callbackContext = this;
  }
  frame->setFocus(true, 0);
}

void FormSensorTransmitter::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormSensorTransmitter*>(context);
  SwitchItem items[sensorsetup::kLoggedControls];
  for (int i = 0; i < sensorsetup::kLoggedControls; ++i) items[i] = f->controls[i]->switchItem;
  f->model->startEditing();
  sensorsetup::applyTransmitterLogging(f->model, f->alarmsBox->index == 1, items);
  f->model->finishEditing(true);
}

bool FormSensorTransmitter::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F5 || code == BTN_ESC) {
    removeForm();
    return true;
  }
  return false;
}
