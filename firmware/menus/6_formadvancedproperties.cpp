/*
 * Builds a form of switch and value rows from the current model and writes each change back at
 * once, so closing it needs no save step. The throttle rows exist only for a model with the
 * single-direction motor option and at least one throttle servo; otherwise their box pointers stay
 * null. One shared callback serves all the boxes and finds the model field by comparing the sender
 * with those pointers. Construction and each write are bracketed by startEditing and
 * finishEditing.
 */
#include "menus/6_formadvancedproperties.h"

#include "menus/otheroptions.h"
#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  TXT_START = 225,
  TXT_STOP = 226,
  TXT_TRAINER_SWITCH = 239,
  TXT_OPTIONAL_SWITCHES = 270,
  TXT_THROTTLE_CUT = 271,
  TXT_THROTTLE_IDLE = 272,
  TXT_AUTOTRIM_SWITCH = 273,
  TXT_LOGGING_SWITCH = 274,
  TXT_CUT_SWITCH = 277,
  TXT_IDLE_SWITCH = 278,
  TXT_CUT_VALUE = 279,
  TXT_IDLE_OFFSET = 280,
  TXT_OTHER_OPTIONS = 357,
};

}  // namespace

Form* FormAdvancedProperties::instance(void*) { return new FormAdvancedProperties(); }

void FormAdvancedProperties::throttleChannels(Model* m, String* out) { throttleChannelsText(m, out); }

FormAdvancedProperties::FormAdvancedProperties() {
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  helpPage = 53;
  setTitle(&text(TXT_OTHER_OPTIONS));
  backgroundFlag = 6;
  // modeTexts points at these two members, so they are filled before the mode box is built and
  // live as long as the form.
  autoText.assign(text(TXT_AUTO));
  startStopText.assign(text(TXT_START));
  startStopText.append('/');
  startStopText.append(text(TXT_STOP));

  Model* m = config.getModel();
  m->startEditing();
  // Returns the box so the caller can keep its pointer, which changedCallback needs to recognise
  // the sender.
  auto switchRow = [this](int message, const SwitchItem& item) {
    Row* r = new Row();
    r->addComponent(new Label(text(message).data, false, 10, Font_Enum(0)));
    Inputbox* box = new Inputbox(&item, Font_Enum(0));
    box->setChangeCallback(&changedCallback, this);
    r->addComponent(box);
    addComponent(r);
    return box;
  };
  addComponent(new Label(text(TXT_OPTIONAL_SWITCHES).data, false, 10, Font_Enum(1)));
  autotrimBox = switchRow(TXT_AUTOTRIM_SWITCH, m->autotrimSwitch);
  trainerBox = switchRow(TXT_TRAINER_SWITCH, m->trainerSwitch);
  loggingBox = switchRow(TXT_LOGGING_SWITCH, m->loggingSwitch);
  Row* r = new Row();
  // A tree branch under the logging switch, then the mode with its box.
  Buttonbox* tree = new Buttonbox(nullptr, &Images::TreeL, Font_Enum(0));
  tree->disableFocus(true);
  r->addComponent(tree);
  Label* mode = new Label(text(TXT_MODE).data, false, 2, Font_Enum(0));
  mode->fixedWidth = 0;
  mode->setStretch(true);
  r->addComponent(mode);
  logModeBox = new Selectbox(modeTexts, 2, Font_Enum(0), true);
  logModeBox->margin = 10;
  // Index 0 is the automatic mode with the bit clear; index 1 is start/stop with the bit set.
  logModeBox->setIndex((m->receiverStatus & Model::RS_LOG_MODE) ? 1 : 0);
  logModeBox->setChangeCallback(&changedCallback, this);
  r->addComponent(logModeBox);
  addComponent(r);

  // Filled before the test below, which uses its length, and before the headers, which print it.
  // An empty text means no servo drives the throttle, and the whole section is left out.
  throttleChannels(m, &channels);
  if ((m->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION) && channels.length) {
    auto header = [this](int message) {
      addComponent(new Spacer(0, 15));
      Row* h = new Row();
      h->addComponent(new Label(text(message).data, false, 10, Font_Enum(1)));
      h->addComponent(new Label(channels.data, true, 0, Font_Enum(3)));
      h->disableFocus(true);
      addComponent(h);
    };
    auto valueRow = [this](int message, Intbox32* box) {
      Row* v = new Row();
      v->addComponent(new Label(text(message).data, false, 10, Font_Enum(0)));
      box->margin = 10;
      box->setChangeCallback(&changedCallback, this);
      v->addComponent(box);
      addComponent(v);
    };
    int low = 0, high = 0;
    Config::getPercentLimits(&low, &high);
    header(TXT_THROTTLE_CUT);
    cutSwitchBox = switchRow(TXT_CUT_SWITCH, m->throttleCutSwitch);
    cutValueBox = new Intbox32(low, high, -100, 1, 4, &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
    // Set before the value is loaded, because the stored cut may lie outside the low to high range
    // taken from the configuration.
    cutValueBox->setOption(Intbox32::SAVED_UNCLAMPED, true);
    // The cut is stored in absolute form and shown in relative form: toRelative here and
    // toAbsolute in changedCallback must stay a pair. The idle offset below is stored just as
    // shown.
    cutValueBox->setValue(Model::toRelative(m->throttleCutValue), true);
    valueRow(TXT_CUT_VALUE, cutValueBox);
    header(TXT_THROTTLE_IDLE);
    idleSwitchBox = switchRow(TXT_IDLE_SWITCH, m->throttleIdleSwitch);
    idleValueBox = new Intbox32(-100, 100, 0, 1, 4, &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
    idleValueBox->setValue(m->throttleIdleValue, true);
    valueRow(TXT_IDLE_OFFSET, idleValueBox);
  }
  // Building the rows only reads the model, so the bracket closes with false.
  m->finishEditing(false);
}

// Only the value of the box that changed is written: the others may hold stored values that
// their boxes cannot show (a throttle cut beyond the offered range).
void FormAdvancedProperties::changedCallback(void* context, FormComponent* sender) {
  // The four throttle comparisons also test sender for null: without the throttle section those
  // pointers are null, and a null sender would match the first of them and dereference it. The
  // upper four boxes are always created, so a null sender cannot match them.
  auto* self = static_cast<FormAdvancedProperties*>(context);
  Model* m = config.getModel();
  m->startEditing();
  if (sender == self->autotrimBox) m->autotrimSwitch = self->autotrimBox->item;
  else if (sender == self->trainerBox) m->trainerSwitch = self->trainerBox->item;
  else if (sender == self->loggingBox) m->loggingSwitch = self->loggingBox->item;
  else if (sender == self->logModeBox)
    m->receiverStatus = self->logModeBox->selected == 1 ? uint8_t(m->receiverStatus | Model::RS_LOG_MODE)
                                                        : uint8_t(m->receiverStatus & ~Model::RS_LOG_MODE);
  else if (sender && sender == self->cutSwitchBox) m->throttleCutSwitch = self->cutSwitchBox->item;
  else if (sender && sender == self->cutValueBox) m->throttleCutValue = Model::toAbsolute(int16_t(self->cutValueBox->value));
  else if (sender && sender == self->idleSwitchBox) m->throttleIdleSwitch = self->idleSwitchBox->item;
  else if (sender && sender == self->idleValueBox) m->throttleIdleValue = int16_t(self->idleValueBox->value);
  m->finishEditing(true);
}

// The focused component gets the key first, so the form closes on F5 or Esc only when nothing
// inside it used the key. Other unused keys are reported as unhandled.
bool FormAdvancedProperties::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
