/*
 * Shows the question that powers the model on or off through its RC switch, and the menu that
 * edits the switch settings. Both forms fetch the current model from config when they need it. In
 * the settings form buildMenu() creates the rows, setValues() copies the model into them, and the
 * boxes report through selectedIndexChanged() to changed(), which writes to the model between
 * startEditing() and finishEditing(). Its timerCallback() advances the pairing wait in pairingTime
 * and refreshes the receiver state, the identifier and the pairing picture.
 */
#include "system-screens/formrcswitch.h"

#include <string.h>

#include "model/model.h"
#include "model/rcswitch.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/radio.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "telemetry/audioitem.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kRcYes = 8,
  kRcNo = 9,
  kRcOk = 10,
  kRcEnabled = 242,
  kRcApplyChanges = 360,
  kRcTitle = 517,
  kRcPair = 518,
  kRcControlSwitch = 519,
  kRcInverted = 520,
  kRcShutdown = 521,
  kRcTurnOn = 522,
  kRcSearching = 523,
  kRcSoundOn = 524,
  kRcSoundOff = 525,
};
constexpr int kRcHelpPage = 55;
constexpr int16_t kRcTickMs = 100;
constexpr int16_t kRcReceiverTimeoutMs = 500;

const Image* checkPicture(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

void centred(DisplayAdapter* a, const char* s, int y, Font_Enum font) {
  a->string((int(a->width) - Font::getFontWidth(font, s, -1)) / 2, y, s, font);
}

// Callers ask before startEditing(), so the model is not held in editing while the question is
// open. Without a form manager the answer counts as No.
bool askApply() {
  FormManager* manager = FormManager::instance(nullptr);
  if (!manager) return false;
  String question(text(kRcApplyChanges));
  manager->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
  return manager->result == 1;
}

// Compares the text first, so that another message shown meanwhile is left alone.
void clearSearching() {
  if (statusMessage.length && strcmp(statusMessage.data, text(kRcSearching)) == 0) {
    statusMessage.clear();
    messageTimeout = 0;
  }
}

}  // namespace

// ---- The power question

FormPowerRx::FormPowerRx(bool on, bool asked)
    : turnOn(on), requested(asked), modelName(new String()), no_(text(kRcNo)), yes_(text(kRcYes)) {
  buttons[0] = {KEY_TEXT, &no_};
  buttons[4] = {KEY_TEXT, &yes_};
  if (Model* m = config.getModel()) {
    modelName->assign(m->name);
    // Done as soon as the shutdown question is created, before it is answered.
    if (!turnOn) m->stopTelemetry();
  }
}

FormPowerRx::~FormPowerRx() { delete modelName; }

bool FormPowerRx::timerCallback() {
  ++ticks;
  Model* m = config.getModel();
  if (!m) {
    removeForm();
    return false;
  }
  if (RcSwitch::questionExpired(m, turnOn, requested, ticks)) removeForm();
  m->startEditing();
  // The name is copied again on each tick, so the question follows a change of model or name.
  modelName->assign(m->name);
  m->finishEditing(false);
  return false;
}

bool FormPowerRx::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ENTER:
      if (Model* m = config.getModel()) {
        m->startEditing();
        RcSwitch::sendPower(m, turnOn);
        m->finishEditing(false);
        // returnValue() hands this to the caller; it stays 0 when there is no model to send to.
        result = 1;
      }
      removeForm();
      return true;
    case BTN_F1:
    case BTN_ESC:
      result = 0;
      removeForm();
      return true;
    default:
      return false;
  }
}

void FormPowerRx::printForm(DisplayAdapter* a) {
  Form::setColor(a, 1);
  centred(a, text(turnOn ? kRcTurnOn : kRcShutdown), 70, FONT_19x22_BOLD);
  centred(a, modelName->data, 100, FONT_14x18_BOLD);
  // The countdown appears after two seconds: tick 20 shows 3, tick 30 shows 2 and tick 40 shows 1.
  if (!requested && ticks >= 20) a->number(5 - ticks / 10, 290, 140, FONT_19x22_BOLD);
}

// ---- The settings

Form* FormPowerSwitchSetting::instance(void*) { return new FormPowerSwitchSetting(); }

FormPowerSwitchSetting::FormPowerSwitchSetting() : title_(text(kRcTitle)), ok_(text(kRcOk)) {
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kRcHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // The names must be ready before buildMenu(), which hands their array and the capped count to
  // both sound boxes. The array must not be changed while the boxes exist.
  prepareAudioFiles(soundFiles_, soundNames_);
  soundCount_ = int(soundNames_.count) < kMaxSounds ? int(soundNames_.count) : kMaxSounds;
  buildMenu();
  setValues();
  // Run once by hand to fill the identifier, the first key and the pairing picture before the
  // first timer tick.
  timerCallback();
  content->setFocus(true, 0);
}

FormPowerSwitchSetting::~FormPowerSwitchSetting() {
  // Members are destroyed after this body, so deleting the menu here removes it before the name
  // array that its sound boxes were given.
  delete content;
  content = nullptr;
  if (Model* m = config.getModel()) {
    m->startEditing();
    // Leaving the form ends a pairing that is still waiting; the searching message is cleared only
    // in that case.
    if (pairingTime > 0) clearSearching();
    m->receiverStatus &= uint8_t(~Model::RS_RCSWITCH_PAIRING);
    m->finishEditing(false);
  }
}

void FormPowerSwitchSetting::buildMenu() {
  auto listen = [this](FormComponent* c) {
    c->callback = selectedIndexChanged;
    c->callbackContext = this;
    return c;
  };
  auto pictureBox = [&]() {
    Buttonbox* b = new Buttonbox(&Images::RejectSmall);
    b->toggle = 1;
    listen(b);
    return b;
  };
  auto addRow = [&](int caption, int16_t captionWidth, FormComponent* box, int16_t boxWidth) {
    Row* r = new Row(2);
    r->addComponent(new Label(text(caption), 0), captionWidth);
    r->addComponent(box, boxWidth);
    content->addComponent(r);
  };
  Row* first = new Row(3);
  first->addComponent(new Label(text(kRcEnabled), FONT_14x18_BOLD), 100);
  idLabel = new Label("", 0);
  first->addComponent(idLabel, 170);
  enabledBox = pictureBox();
  first->addComponent(enabledBox, -1);
  content->addComponent(first);
  content->addComponent(new Spacer(0, 8));
  pairBox = pictureBox();
  addRow(kRcPair, 270, pairBox, -1);
  switchInput = new Inputbox(nullptr, 0);
  listen(switchInput);
  addRow(kRcControlSwitch, 248, switchInput, 60);
  polarityBox = pictureBox();
  addRow(kRcInverted, 270, polarityBox, -1);
  soundOnBox = new FileSelectbox(soundNames_.data, soundCount_, 0);
  listen(soundOnBox);
  addRow(kRcSoundOn, 170, soundOnBox, 138);
  soundOffBox = new FileSelectbox(soundNames_.data, soundCount_, 0);
  listen(soundOffBox);
  addRow(kRcSoundOff, 170, soundOffBox, 138);
}

void FormPowerSwitchSetting::setValues() {
  Model* m = config.getModel();
  if (!m) return;
  // Setting the boxes may call changed(); updating makes it return before it writes values back.
  updating = true;
  m->startEditing();
  const bool on = RcSwitch::enabled(m);
  // Starts at 1: the first row holds the enable box and has to stay reachable while the switch is
  // off.
  for (int i = 1; i < content->count(); ++i) content->getComponent(i)->setVisible(on);
  enabledBox->image = checkPicture(on);
  switchInput->switchItem = m->rcSwitchItem;
  polarityBox->image = checkPicture((m->rcSwitchBits & Model::RCB_INVERTED) != 0);
  soundOnBox->setIndex(RcSwitch::findSound(soundNames_.data, soundCount_, m->rcSwitchText1));
  soundOffBox->setIndex(RcSwitch::findSound(soundNames_.data, soundCount_, m->rcSwitchText2));
  m->finishEditing(false);
  updating = false;
}

void FormPowerSwitchSetting::selectedIndexChanged(void* form, FormComponent* sender) {
  static_cast<FormPowerSwitchSetting*>(form)->changed(sender);
}

void FormPowerSwitchSetting::changed(FormComponent* sender) {
  Model* m = config.getModel();
  if (updating || !m || !sender) return;
  if (sender == enabledBox || sender == pairBox || sender == polarityBox) {
    // A press; the boxes keep no state of their own.
    Buttonbox* box = static_cast<Buttonbox*>(sender);
    // selected marks a press and is cleared here, so the next press is seen as a new one.
    if (!box->selected) return;
    box->selected = 0;
  }
  if (sender == enabledBox) {
    if (RcSwitch::enabled(m)) {
      // Disabling asks first, enabling takes effect at once.
      if (!askApply()) return;
      m->startEditing();
      RcSwitch::disable(m);
    } else {
      m->startEditing();
      RcSwitch::enable(m);
    }
    m->finishEditing(true);
    setValues();
    return;
  }
  if (sender == pairBox) {
    pairBox->image = &Images::WaitSmall;
    m->startEditing();
    RcSwitch::startPairing(m);
    if (FormManager* manager = FormManager::instance(nullptr))
      manager->setReceiverDifferentTimeout(kRcReceiverTimeoutMs);
    m->finishEditing(false);
    // timerCallback() runs this down through stepPairing(); the message gets the same wait in
    // whole seconds.
    pairingTime = RcSwitch::kPairingMs;
    Form::setStatusMessage(text(kRcSearching), 1, 0, RcSwitch::kPairingMs / 1000);
    return;
  }
  if (sender == polarityBox) {
    if (!askApply()) return;
    m->startEditing();
    RcSwitch::toggleInverted(m);
    m->finishEditing(true);
    setValues();
    return;
  }
  // Each box writes its own setting only: a name that is not in the list stays as it is.
  m->startEditing();
  if (sender == switchInput) m->rcSwitchItem = *switchInput->selectedSwitch();
  if (sender == soundOnBox || sender == soundOffBox) {
    FileSelectbox* box = static_cast<FileSelectbox*>(sender);
    RcSwitch::storeSound(m, sender == soundOnBox, soundNames_.data, soundCount_, box->index);
  }
  m->finishEditing(true);
}

bool FormPowerSwitchSetting::timerCallback() {
  Model* m = config.getModel();
  if (!m) return true;
  m->startEditing();
  const bool on = RcSwitch::enabled(m);
  // This key position just shows whether the receiver's power is on; buttonClicked() does not
  // react to it.
  if (on && (rxPowerStatus & RcSwitch::kStatusPresent))
    buttons[0] = {KEY_PICTURE, (rxPowerStatus & RcSwitch::kStatusPowered) ? &Images::SwOn2 : &Images::SwOff2};
  else
    buttons[0] = {KEY_EMPTY, nullptr};
  if (on) {
    String id;
    RcSwitch::formatId(m->rcSwitchId, &id);
    idLabel->setLabel(id);
  } else {
    idLabel->setLabel("");
  }
  // kRcTickMs has to match getTimeout(), otherwise the wait runs too fast or too slow.
  if (RcSwitch::stepPairing(m, &pairingTime, kRcTickMs)) clearSearching();
  // In the first second of a pairing wait the box keeps its waiting picture.
  if (pairingTime < RcSwitch::kPairingMs - 1000) {
    // Indexed by pairPicture(), which must return 0 to 2. It also gets the parity of the current
    // second, a value that alternates once a second.
    static const Image* const kPictures[] = {&Images::RejectSmall, &Images::ConfirmSmall, &Images::WaitSmall};
    RTC_t now;
    config.getDateTime(&now);
    pairBox->image = kPictures[RcSwitch::pairPicture(m, (now.second & 1) != 0)];
  }
  m->finishEditing(false);
  return true;
}

bool FormPowerSwitchSetting::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  // F5 and Esc both just close the form: changed() has already written the edits to the model.
  removeForm();
  return true;
}
