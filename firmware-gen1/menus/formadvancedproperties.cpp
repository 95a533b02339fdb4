/*
 * Edits switches, the log mode and throttle settings straight in the current model, with no
 * separate copy to confirm. The constructor builds the rows from the model's values between
 * startEditing and finishEditing, and keeps a pointer to each box. Every box shares
 * changedCallback, which finds the sender among those pointers and writes the one matching field
 * back, inside its own editing bracket.
 */
#include "menus/formadvancedproperties.h"

#include "menus/otheroptions.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kApOk = 10,
  kApAuto = 17,
  kApMode = 38,
  kApStart = 225,
  kApStop = 226,
  kApTrainerSwitch = 239,
  kApOptionalSwitches = 270,
  kApThrottleCut = 271,
  kApThrottleIdle = 272,
  kApAutotrimSwitch = 273,
  kApLoggingSwitch = 274,
  kApCutSwitch = 277,
  kApIdleSwitch = 278,
  kApCutValue = 279,
  kApIdleOffset = 280,
  kApOtherOptions = 357,
};
constexpr int kApLabelWidth = 230;
constexpr int kApBoxWidth = 80;
constexpr uint8_t kApModeInset = 5;
// The throttle cut's range in percent of the output.
constexpr int16_t kApPercentLow = -150;
constexpr int16_t kApPercentHigh = 150;

}  // namespace

Form* FormAdvancedProperties::instance(void*) { return new FormAdvancedProperties(); }

FormAdvancedProperties::FormAdvancedProperties()
    : model(config.getModel()), title_(text(kApOtherOptions)), ok_(text(kApOk)), auto_(text(kApAuto)),
      startStop_(text(kApStart)) {
  startStop_.append('/');
  startStop_.append(text(kApStop));
  // The selector gets an array of pointers to these texts, so the array and both strings are
  // members that outlive the constructor.
  modeTexts_[0] = &auto_;
  modeTexts_[1] = &startStop_;
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(53);
  setTitle(&title_);
  // switchRow, valueRow and heading add their rows to content, so the frame has to be in place
  // before the first of them is called.
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));

  Model* m = model;
  m->startEditing();
  content->addComponent(new Label(text(kApOptionalSwitches), false, 4, 1));
  autotrimBox = switchRow(kApAutotrimSwitch, m->autotrimSwitch);
  trainerBox = switchRow(kApTrainerSwitch, m->trainerSwitch);
  loggingBox = switchRow(kApLoggingSwitch, m->loggingSwitch);
  Row* mode = new Row(3);
  auto* branch = new Buttonbox(&Images::TreeL);  // under the logging switch
  branch->disableFocus(true);
  mode->addComponent(branch, 20);
  // The label takes what the other two cells leave: 230 + 80 - 20 - 120 = 170, so the row is 310
  // wide like the switch rows.
  mode->addComponent(new Label(text(kApMode), false, 2, 0), kApLabelWidth + kApBoxWidth - 20 - 120);
  logModeBox = new Selectbox(modeTexts_, 2, 0, false);
  // The mode is a single bit of receiverStatus: clear selects the first text, set the second. The
  // callback maps the index back and leaves the other bits alone.
  logModeBox->setIndex((m->receiverStatus & Model::RS_LOG_MODE) ? 1 : 0);
  // A narrower inset: "Start/Stopp" runs past the room the usual one leaves.
  logModeBox->padding = kApModeInset;
  logModeBox->callback = changedCallback;
  logModeBox->callbackContext = this;
  mode->addComponent(logModeBox, 120);
  content->addComponent(mode);

  throttleChannelsText(m, &channels);
  // The throttle rows are built for a model with the single-direction motor option and at least
  // one throttle channel to name; otherwise the four boxes are not created.
  if ((m->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION) && channels.length) {
    heading(kApThrottleCut);
    cutSwitchBox = switchRow(kApCutSwitch, m->throttleCutSwitch);
    // The cut is stored in the model's absolute units and shown in percent; toRelative here and
    // toAbsolute in the callback must stay a pair. The idle value below is stored as shown.
    cutValueBox = valueRow(kApCutValue, new Intbox(kApPercentLow, kApPercentHigh, -100, 1, 4, nullptr, 0),
                           Model::toRelative(m->throttleCutValue));
    heading(kApThrottleIdle);
    idleSwitchBox = switchRow(kApIdleSwitch, m->throttleIdleSwitch);
    idleValueBox = valueRow(kApIdleOffset, new Intbox(-100, 100, 0, 1, 4, nullptr, 0), m->throttleIdleValue);
  }
  // Closes the bracket opened by startEditing with false, as building the form wrote nothing; the
  // callback passes true after an edit.
  m->finishEditing(false);
  content->setFocus(true, 0);
}

Inputbox* FormAdvancedProperties::switchRow(int message, const SwitchItem& item) {
  Row* row = new Row(2);
  row->addComponent(new Label(text(message), false, 4, 0), kApLabelWidth);
  Inputbox* box = new Inputbox(&item, 0);
  box->callback = changedCallback;
  box->callbackContext = this;
  row->addComponent(box, kApBoxWidth);
  content->addComponent(row);
  return box;
}

// The value is set before the callback is wired: setting it reports a change.
Intbox* FormAdvancedProperties::valueRow(int message, Intbox* box, int16_t value) {
  Row* row = new Row(2);
  row->addComponent(new Label(text(message), false, 4, 0), kApLabelWidth);
  box->setToAppend("%");
  box->setValue(value, true);
  box->callback = changedCallback;
  box->callbackContext = this;
  row->addComponent(box, kApBoxWidth);
  content->addComponent(row);
  return box;
}

void FormAdvancedProperties::heading(int message) {
  content->addComponent(new Spacer(0, 15));
  Row* row = new Row(2);
  // The two cells are 170 and 140 wide, again 310 together, which gives the channel names more
  // room than a value box has.
  row->addComponent(new Label(text(message), false, 4, 1), kApLabelWidth - 60);
  row->addComponent(new Label(channels.data, true, 0, 0), kApBoxWidth + 60);
  content->addComponent(row);
}

// Only the box that changed is written: another may hold a stored value that it cannot show
// exactly (a throttle cut between two percent steps).
void FormAdvancedProperties::changedCallback(void* context, FormComponent* sender) {
  // The throttle boxes may not exist, so their branches also test sender itself: a null sender
  // would otherwise equal a null box pointer and the branch would dereference it.
  auto* self = static_cast<FormAdvancedProperties*>(context);
  Model* m = self->model;
  m->startEditing();
  if (sender == self->autotrimBox)
    m->autotrimSwitch = self->autotrimBox->switchItem;
  else if (sender == self->trainerBox)
    m->trainerSwitch = self->trainerBox->switchItem;
  else if (sender == self->loggingBox)
    m->loggingSwitch = self->loggingBox->switchItem;
  else if (sender == self->logModeBox)
    m->receiverStatus = self->logModeBox->selectedIndex() == 1 ? uint8_t(m->receiverStatus | Model::RS_LOG_MODE)
                                                               : uint8_t(m->receiverStatus & ~Model::RS_LOG_MODE);
  else if (sender && sender == self->cutSwitchBox)
    m->throttleCutSwitch = self->cutSwitchBox->switchItem;
  else if (sender && sender == self->cutValueBox)
    m->throttleCutValue = Model::toAbsolute(self->cutValueBox->value);
  else if (sender && sender == self->idleSwitchBox)
    m->throttleIdleSwitch = self->idleSwitchBox->switchItem;
  else if (sender && sender == self->idleValueBox)
    m->throttleIdleValue = self->idleValueBox->value;
  m->finishEditing(true);
}

bool FormAdvancedProperties::buttonClicked(ButtonCode code, int) {
  // Escape does not undo anything: each change was already written to the model when its box
  // reported it, so both keys just close the form.
  if (code == BTN_F5 || code == BTN_ESC) {
    removeForm();
    return true;
  }
  return false;
}
