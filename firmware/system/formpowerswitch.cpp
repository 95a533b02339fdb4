#include "system/formpowerswitch.h"

#include <string.h>
#include <strings.h>

#include "model/model.h"
#include "model/rcswitch.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/messages.h"
#include "runtime/radio.h"
#include "system/systemimages.h"
#include "telemetry/audioitem.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  PSW_TXT_ENABLED = 242,
  PSW_TXT_TITLE = 517,
  PSW_TXT_PAIR = 518,
  PSW_TXT_CONTROL_SWITCH = 519,
  PSW_TXT_INVERTED = 520,
  PSW_TXT_SEARCHING = 523,
  PSW_TXT_SOUND_ON = 524,
  PSW_TXT_SOUND_OFF = 525,
};

constexpr int16_t kPswReceiverTimeoutMs = 500;
constexpr int16_t kPswTickMs = 100;

const String& pswText(int id) { return locale.get(LocaleMessages(id)); }

bool pswEnabled(const Model* m) { return RcSwitch::enabled(m); }

const Image* pswCheck(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

bool pswAsk() {
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&locale.get(MSG_APPLY_CHANGES), nullptr, nullptr, 0, false, 0), true);
  return fm->formResult != 0;
}

// Clears the status line when it still shows the pairing message.
void pswClearSearching() {
  if (Form::statusMessage.length && strcmp(Form::statusMessage.data, pswText(PSW_TXT_SEARCHING).data) == 0) {
    Form::statusMessage.clear();
    Form::messageTimeout = 0;
  }
}

}  // namespace

Form* FormPowerSwitchSetting::instance(void*) { return new FormPowerSwitchSetting(); }

FormPowerSwitchSetting::FormPowerSwitchSetting() {
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  setTitle(&pswText(PSW_TXT_TITLE));
  prepareAudioFiles(soundFiles, soundNames);
  soundCount = int(soundNames.count) < kMaxSoundFiles ? int(soundNames.count) : kMaxSoundFiles;
  build();
  focusFront(0);
}

FormPowerSwitchSetting::~FormPowerSwitchSetting() {
  clearComponents();
  pswClearSearching();
  Model* m = config.getModel();
  m->receiverStatus &= uint8_t(~Model::RS_RCSWITCH_PAIRING);
}

void FormPowerSwitchSetting::formatId(uint32_t id, String* out) { RcSwitch::formatId(id, out); }

int FormPowerSwitchSetting::findSound(const char* const* names, int count, const char* name) {
  return RcSwitch::findSound(names, count, name);
}

void FormPowerSwitchSetting::build() {
  const int keep = focusIndex;
  clearComponents();
  enabledBox = nullptr;
  idLabel = nullptr;
  pairButton = nullptr;
  switchBox = nullptr;
  invertedBox = nullptr;
  soundOnBox = soundOffBox = nullptr;

  Model* m = config.getModel();
  builtEnabled = pswEnabled(m);
  // An on/off picture closes its row in the column of the others.
  auto row = [this](int message, FormComponent* box, bool picture = false) {
    Row* r = new Row();
    Label* label = new Label(pswText(message).data, false, 10, Font_Enum(0));
    r->addComponent(picture ? fillsRow(label) : label);
    box->setChangeCallback(&changedCallback, this);
    r->addComponent(box, picture ? kPictureCellWidth : int16_t(-1));
    addComponent(r);
  };

  Row* first = new Row();
  first->addComponent(fillsRow(new Label(pswText(PSW_TXT_ENABLED).data, false, 10, Font_Enum(0))));
  idLabel = new Label("", true, 10, Font_Enum(0));
  first->addComponent(idLabel);
  enabledBox = new Buttonbox(nullptr, pswCheck(builtEnabled), Font_Enum(0));
  enabledBox->setChangeCallback(&changedCallback, this);
  first->addComponent(enabledBox, kPictureCellWidth);
  addComponent(first);
  if (builtEnabled) {
    addComponent(new Spacer(0, 8));
    pairButton = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
    row(PSW_TXT_PAIR, pairButton, true);
    switchBox = new Inputbox(&m->rcSwitchItem, Font_Enum(0));
    row(PSW_TXT_CONTROL_SWITCH, switchBox);
    invertedBox = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
    row(PSW_TXT_INVERTED, invertedBox, true);
    soundOnBox = new Selectbox(soundNames.data, soundCount, Font_Enum(0), true);
    row(PSW_TXT_SOUND_ON, soundOnBox);
    soundOffBox = new Selectbox(soundNames.data, soundCount, Font_Enum(0), true);
    row(PSW_TXT_SOUND_OFF, soundOffBox);
  }
  reload();
  if (keep >= 0) focusNear(keep);
}

void FormPowerSwitchSetting::reload() {
  Model* m = config.getModel();
  String id;
  formatId(m->rcSwitchId, &id);
  idLabel->text.assign(id);
  enabledBox->picture = pswCheck(pswEnabled(m));
  if (!builtEnabled) return;
  invertedBox->picture = pswCheck((m->rcSwitchBits & Model::RCB_INVERTED) != 0);
  switchBox->item = m->rcSwitchItem;
  soundOnBox->setIndex(findSound(soundNames.data, soundCount, m->rcSwitchText1));
  soundOffBox->setIndex(findSound(soundNames.data, soundCount, m->rcSwitchText2));
  updatePairPicture();
}

void FormPowerSwitchSetting::updatePairPicture() {
  if (!pairButton) return;
  static const Image* const kPictures[] = {&Images::RejectSmall, &Images::ConfirmSmall, &Images::WaitSmall};
  pairButton->picture = kPictures[RcSwitch::pairPicture(config.getModel(), ((ticks / 10) & 1) != 0)];
}

void FormPowerSwitchSetting::changedCallback(void* context, FormComponent* sender) {
  static_cast<FormPowerSwitchSetting*>(context)->changed(sender);
}

void FormPowerSwitchSetting::changed(FormComponent* sender) {
  if (!sender) return;
  if (sender == enabledBox || sender == pairButton || sender == invertedBox) {
    auto* box = static_cast<Buttonbox*>(sender);
    if (!box->selected) return;  // the release of a click
    box->selected = 0;
  }
  Model* m = config.getModel();
  if (sender == enabledBox) {
    if (!pswEnabled(m)) {
      m->startEditing();
      RcSwitch::enable(m);
      m->finishEditing(true);
    } else {
      askDisable();
    }
    rebuildPending = pswEnabled(m) != builtEnabled;
    reload();
    return;
  }
  if (sender == pairButton) {
    startPairing();
    return;
  }
  if (sender == invertedBox) {
    askInvert();
    reload();
    return;
  }
  m->startEditing();
  if (sender == switchBox) {
    m->rcSwitchItem = switchBox->item;
  } else if (sender == soundOnBox || sender == soundOffBox) {
    const Selectbox* box = static_cast<Selectbox*>(sender);
    RcSwitch::storeSound(m, sender == soundOnBox, soundNames.data, soundCount, box->selected);
  }
  m->finishEditing(true);
  reload();
}

void FormPowerSwitchSetting::askDisable() {
  if (!pswAsk()) return;
  Model* m = config.getModel();
  m->startEditing();
  RcSwitch::disable(m);
  m->finishEditing(true);
}

void FormPowerSwitchSetting::askInvert() {
  if (!pswAsk()) return;
  Model* m = config.getModel();
  m->startEditing();
  RcSwitch::toggleInverted(m);
  m->finishEditing(true);
}

void FormPowerSwitchSetting::startPairing() {
  Model* m = config.getModel();
  m->startEditing();
  RcSwitch::startPairing(m);
  FormManager::instance()->setReceiverDifferentTimeout(kPswReceiverTimeoutMs);
  m->finishEditing(false);
  pairingMs = kPairingMs;
  Form::setStatusMessage(&pswText(PSW_TXT_SEARCHING), kPairingMs / 1000);
  updatePairPicture();
}

bool FormPowerSwitchSetting::timerCallback() {
  ++ticks;
  Model* m = config.getModel();
  String id;
  formatId(m->rcSwitchId, &id);
  idLabel->text.assign(id);
  if (pswEnabled(m) && (rxPowerStatus & RcSwitch::kStatusPresent))
    setButton(0, SOFTKEY_IMAGE, (rxPowerStatus & RcSwitch::kStatusPowered) ? &Images::SwOn2 : &Images::SwOff2);
  else
    setButton(0, SOFTKEY_EMPTY, static_cast<const Image*>(nullptr));
  if (RcSwitch::stepPairing(m, &pairingMs, kPswTickMs)) pswClearSearching();
  updatePairPicture();
  return true;
}

bool FormPowerSwitchSetting::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    if (rebuildPending) {
      rebuildPending = false;
      build();
    }
    return true;
  }
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}

void FormPowerSwitchSetting::printForm(DisplayAdapter* surface) {
  if (rebuildPending) {
    rebuildPending = false;
    build();
  }
  Form::printForm(surface);
}
