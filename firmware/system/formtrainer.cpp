#include "system/formtrainer.h"

#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "system/systemimages.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formheader.h"
#include "ui/formmanager.h"
#include "ui/formselectbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  MSG_DEFAULT_MODE = 22,
  MSG_MODE = 38,
  MSG_TRAINER = 78,
  MSG_VALUE = 149,
  MSG_TRAINER_SWITCH = 239,
  MSG_TEACHER = 240,
  MSG_ENABLED = 242,
  MSG_CHANNEL = 243,
  MSG_DOUBLE_PATH = 435,
  MSG_PAIR_PRIMARY = 436,
  MSG_PAIR_SECONDARY = 437,
  MSG_DISABLE_TX = 487,
  MSG_ALARM_AT = 488,
  MSG_EMULATED = 493,
  MSG_MULTIMODE = 663,
  MSG_DISABLE_PRIMARY = 672,
  MSG_DISABLE_SECONDARY = 673,
  MSG_DISABLE_ALL = 674,
  MSG_ENABLE_BACKUP = 677,
  MSG_PAIR_900 = 678,
  MSG_DISABLE_BUT_900 = 681,
  MSG_MIX = 701,
  MSG_REPLACE = 702,
  MSG_TEACHER_PPM = 709,
};

const char* const kAlarmTexts[4] = {"Loss of any receiver", "Loss of receiver Rx1", "Loss of receiver Rx2",
                                    "Loss of both receivers"};
constexpr int kOutputChannels = Model::kServoCount;
constexpr int kMultimodeFrom = 16;  // transmitters with more outputs offer 24 channels

bool isTeacher(TrainerMode m) { return m == TRAINER_TEACHER || m == TRAINER_TEACHER_PPM; }

Buttonbox* pictureButton(const Image* picture, void* context, ComponentCallback callback) {
  Buttonbox* b = new Buttonbox(nullptr, picture, Font_Enum(0));
  b->setChangeCallback(callback, context);
  return b;
}

// A fresh press of a button: reported once.
bool pressed(Buttonbox* b) {
  if (!b || !b->selected) return false;
  b->selected = 0;
  return true;
}

}  // namespace

const TrainerMode FormTrainer::ModeOrder[kModes] = {TRAINER_OFF, TRAINER_STUDENT, TRAINER_TEACHER,
                                                    TRAINER_TEACHER_PPM, TRAINER_DOUBLE_PATH};

Form* FormTrainer::instance(void*) { return new FormTrainer(); }

TrainerMode FormTrainer::effectiveMode() {
  Model* m = config.getModel();
  return m->isDual() ? TRAINER_DOUBLE_PATH : config.trainerMode;
}

TrainerMode FormTrainer::selectedMode() const {
  const int i = modeBox->selected;
  return i >= 0 && i < kModes ? ModeOrder[i] : TRAINER_OFF;
}

FormTrainer::FormTrainer() {
  setTitle(&locale.get(MSG_TRAINER));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  const int modeTexts[kModes] = {MSG_DEFAULT_MODE, MSG_STUDENT, MSG_TEACHER, MSG_TEACHER_PPM, MSG_DOUBLE_PATH};
  for (int i = 0; i < kModes; ++i) modeNames[i] = new String(locale.get(modeTexts[i]));
  for (int i = 0; i < 4; ++i) alarmNames[i] = new String(kAlarmTexts[i]);
  const int blockTexts[5] = {MSG_BACK, MSG_DISABLE_PRIMARY, MSG_DISABLE_SECONDARY, MSG_DISABLE_ALL, MSG_DISABLE_BUT_900};
  for (int i = 0; i < 5; ++i) blockNames[i] = new String(locale.get(blockTexts[i]));

  updating = 1;
  Model* m = config.getModel();
  m->startEditing();
  Row* r = new Row();
  r->addComponent(new Label(locale.get(MSG_MODE).data, false, 10, Font_Enum(1)));
  modeBox = new Selectbox(modeNames, kModes, Font_Enum(1), true);
  const TrainerMode effective = effectiveMode();
  for (int i = 0; i < kModes; ++i)
    if (ModeOrder[i] == effective) modeBox->setIndex(i);
  modeBox->setChangeCallback(&modeChangeCallback, this);
  r->addComponent(modeBox);
  addComponent(r);

  switchRow = new Row();
  switchRow->addComponent(new Label(locale.get(MSG_TRAINER_SWITCH).data, false, 10, Font_Enum(1)));
  switchBox = new Inputbox(&m->trainerSwitch, Font_Enum(0));
  switchBox->setChangeCallback(&selectedIndexChanged, this);
  switchRow->addComponent(switchBox);
  addComponent(switchRow);

  const int pairTexts[4] = {MSG_PAIR_PRIMARY, MSG_PAIR_SECONDARY, MSG_ENABLE_BACKUP, MSG_PAIR_900};
  for (int k = 0; k < 4; ++k) {
    pairRows[k] = new Row();
    pairRows[k]->addComponent(new Label(locale.get(pairTexts[k]).data, false, 10, Font_Enum(1)));
    pairButtons[k] = pictureButton(&Images::RejectSmall, this, &buttonIndexChanged);
    pairRows[k]->addComponent(pairButtons[k]);
    addComponent(pairRows[k]);
  }
  addComponent(new Spacer(0, 4));
  alarmRow = new Row();
  alarmRow->addComponent(new Label(locale.get(MSG_ALARM_AT).data, false, 10, Font_Enum(1)));
  alarmBox = new Selectbox(alarmNames, 4, Font_Enum(0), true);
  alarmBox->setIndex(m->dualMode());
  alarmBox->setChangeCallback(&selectedIndexChanged, this);
  alarmRow->addComponent(alarmBox);
  addComponent(alarmRow);
  multimodeRow = new Row();
  multimodeRow->addComponent(new Label(locale.get(MSG_MULTIMODE).data, false, 10, Font_Enum(1)));
  multimodeButton = pictureButton((m->commonBits & Model::CB_24CH) ? &Images::ConfirmSmall : &Images::RejectSmall,
                                  this, &buttonIndexChanged);
  multimodeRow->addComponent(multimodeButton);
  multimodeRow->setVisible(kOutputChannels > kMultimodeFrom);
  addComponent(multimodeRow);
  addComponent(new Spacer(0, 15));

  functionHeader = new Row();
  const int heads[4] = {MSG_FUNCTION, MSG_ENABLED, MSG_VALUE, MSG_CHANNEL};
  for (int h : heads) functionHeader->addComponent(new Label(locale.get(h).data, false, 4, Font_Enum(3)));
  functionHeader->disableFocus(true);
  addComponent(functionHeader);
  functionCount = m->functions.count < kMaxFunctions ? m->functions.count : kMaxFunctions;
  for (int k = 0; k < functionCount; ++k) {
    const ModelFunction& f = m->functions.data[k];
    Row* row = new Row();
    row->addComponent(new Label(f.label.data, false, 4, Font_Enum(0)), 110);
    notes[k] = new Label("", false, 2, Font_Enum(3));
    row->addComponent(notes[k], 50);
    enabledButtons[k] = pictureButton(&Images::RejectSmall, this, &selectedIndexChanged);
    row->addComponent(enabledButtons[k], 30);
    views[k] = new InputViewbox(4000);
    views[k]->disableFocus(true);
    row->addComponent(views[k], 60);
    percentBoxes[k] = new Intbox32(-100, 100, f.trainerValue, 1, 4, &locale.get(MSG_PERCENT), Font_Enum(0));
    percentBoxes[k]->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(percentBoxes[k], 80);
    channelBoxes[k] = new Intbox32(0, kOutputChannels, f.trainerChannel, 1, 2, nullptr, Font_Enum(0));
    channelBoxes[k]->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(channelBoxes[k], 50);
    functionRows[k] = row;
    addComponent(row);
    const bool on = f.flags & ModelFunction::TRAINER_ON;
    notes[k]->text.assign(on ? locale.get((f.flags & ModelFunction::TRAINER_STUDENT_ONLY) ? MSG_REPLACE : MSG_MIX).data : "");
    enabledButtons[k]->picture = on ? &Images::ConfirmSmall : &Images::RejectSmall;
  }
  emulatedHeading[0] = new Spacer(0, 15);
  addComponent(emulatedHeading[0]);
  Label* emulated = new Label(locale.get(MSG_EMULATED).data, false, 10, Font_Enum(1));
  emulated->disableFocus(true);
  emulatedHeading[1] = emulated;
  addComponent(emulated);
  Row* header = new Row();
  const int emulatedHeads[3] = {MSG_CONTROL, MSG_ENABLED, MSG_CHANNEL};
  for (int h : emulatedHeads) header->addComponent(new Label(locale.get(h).data, false, 4, Font_Enum(3)));
  header->disableFocus(true);
  emulatedHeading[2] = header;
  addComponent(header);
  for (int e = 0; e < kEmulated; ++e) {
    const TrainerOutput& out = m->trainerOutputs[e];
    const int k = kMaxFunctions + e;
    Row* row = new Row();
    emulatedSources[e] = new Inputbox(&out.control, Font_Enum(0));
    emulatedSources[e]->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(emulatedSources[e], 160);
    enabledButtons[k] = pictureButton(out.enable ? &Images::ConfirmSmall : &Images::RejectSmall, this,
                                      &selectedIndexChanged);
    row->addComponent(enabledButtons[k], 30);
    views[k] = new InputViewbox(4000);
    views[k]->disableFocus(true);
    row->addComponent(views[k], 60);
    channelBoxes[k] = new Intbox32(0, kOutputChannels, out.channel, 1, 2, nullptr, Font_Enum(0));
    channelBoxes[k]->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(channelBoxes[k], 50);
    emulatedRows[e] = row;
    addComponent(row);
  }
  m->finishEditing(false);
  updating = 0;
  setOnlineKey();
  modeChanged();
  timerCallback();
  focusFront(0);
}

FormTrainer::~FormTrainer() {
  clearComponents();
  for (String* s : modeNames) delete s;
  for (String* s : alarmNames) delete s;
  for (String* s : blockNames) delete s;
}

void FormTrainer::setOnlineKey() {
  const bool on = config.isOnline() && config.getModuleBlocked() == 0;
  setButton(0, SOFTKEY_IMAGE, on ? &Images::Online : &Images::Offline);
}

void FormTrainer::modeChanged() {
  const TrainerMode e = selectedMode();
  const bool teacher = isTeacher(e), student = e == TRAINER_STUDENT;
  Model* m = config.getModel();
  switchRow->setVisible(teacher);
  pairRows[1]->setVisible(e == TRAINER_TEACHER || e == TRAINER_DOUBLE_PATH);
  alarmRow->setVisible(e == TRAINER_DOUBLE_PATH);
  pairRows[2]->setVisible(!student);
  if (student) {
    m->startEditing();
    m->radioFlags &= uint8_t(~(Model::RF_RX900 | Model::RF_RX900_PAIRING));
    m->finishEditing(false);
  }
  pairRows[3]->setVisible(!student && (m->radioFlags & Model::RF_RX900));
  pairButtons[2]->picture = (m->radioFlags & Model::RF_RX900) ? &Images::ConfirmSmall : &Images::RejectSmall;

  const bool trainerRows = teacher || student;
  functionHeader->setVisible(trainerRows);
  for (int c = 1; c < 3; ++c)
    if (FormComponent* h = functionHeader->getComponent(c)) h->setVisible(teacher);
  for (int k = 0; k < functionCount; ++k) {
    functionRows[k]->setVisible(trainerRows);
    notes[k]->setVisible(teacher);
    enabledButtons[k]->setVisible(teacher);
    views[k]->setVisible(trainerRows);
    percentBoxes[k]->setVisible(teacher);
  }
  for (FormComponent* h : emulatedHeading) h->setVisible(trainerRows);
  for (Row* r : emulatedRows) r->setVisible(trainerRows);

  apply(nullptr);
  if (e != effectiveMode()) {
    m->startEditing();
    m->bind();
    m->finishEditing(false);
    config.setRebindTX();
  }
}

void FormTrainer::apply(FormComponent* sender) {
  const TrainerMode e = selectedMode();
  Model* m = config.getModel();
  m->startEditing();
  m->setTrainerSwitch(switchBox->item);
  for (int k = 0; k < functionCount && k < m->functions.count; ++k) {
    ModelFunction& f = m->functions.data[k];
    if (sender == enabledButtons[k] && pressed(enabledButtons[k])) {
      // off -> mix -> replace -> off; replace without mix goes to mix
      const uint8_t bits = f.flags & (ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY);
      uint8_t next = 0;
      if (bits == 0 || bits == ModelFunction::TRAINER_STUDENT_ONLY) next = ModelFunction::TRAINER_ON;
      else if (bits == ModelFunction::TRAINER_ON) next = ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY;
      f.flags = uint8_t((f.flags & ~(ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY)) | next);
      notes[k]->text.assign(next == 0 ? "" : locale.get(next & ModelFunction::TRAINER_STUDENT_ONLY ? MSG_REPLACE : MSG_MIX).data);
      enabledButtons[k]->picture = next ? &Images::ConfirmSmall : &Images::RejectSmall;
    }
    f.trainerChannel = int8_t(channelBoxes[k]->value);
    f.trainerValue = int8_t(percentBoxes[k]->value);
  }
  bool allEmulated = true;
  for (Row* r : emulatedRows) allEmulated = allEmulated && r;
  if (allEmulated) {
    for (int i = 0; i < kEmulated; ++i) {
      TrainerOutput& out = m->trainerOutputs[i];
      const int k = kMaxFunctions + i;
      out.channel = int8_t(channelBoxes[k]->value);
      if (sender == enabledButtons[k] && pressed(enabledButtons[k])) {
        out.enable = out.enable ? 0 : 1;
        enabledButtons[k]->picture = out.enable ? &Images::ConfirmSmall : &Images::RejectSmall;
      }
      out.control = emulatedSources[i]->item;
    }
  }
  if (e == TRAINER_DOUBLE_PATH) m->optionWord |= Model::OW_HF_DOUBLE;
  else m->optionWord &= uint16_t(~Model::OW_HF_DOUBLE);
  const uint8_t alarm = uint8_t(alarmBox->selected < 0 ? 0 : alarmBox->selected);
  m->commonBits = uint8_t((m->commonBits & ~Model::CB_DUAL_MODE_MASK) | (alarm & Model::CB_DUAL_MODE_MASK));
  if (e != config.trainerMode) {
    m->resetDevices();
    config.setTrainerMode(e);
  }
  m->finishEditing(true);
}

void FormTrainer::modeChangeCallback(void* context, FormComponent*) {
  auto* f = static_cast<FormTrainer*>(context);
  if (!f->updating) f->modeChanged();
}

void FormTrainer::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* f = static_cast<FormTrainer*>(context);
  if (!f->updating) f->apply(sender);
}

void FormTrainer::buttonIndexChanged(void* context, FormComponent* sender) {
  auto* f = static_cast<FormTrainer*>(context);
  auto* b = static_cast<Buttonbox*>(sender);
  if (!pressed(b)) return;
  Model* m = config.getModel();
  FormManager* fm = FormManager::instance();
  m->startEditing();
  if (b == f->multimodeButton) {
    m->commonBits ^= Model::CB_24CH;
    const bool on = m->commonBits & Model::CB_24CH;
    b->picture = on ? &Images::ConfirmSmall : &Images::RejectSmall;
    if (on) config.set24ChanEnabled();
    else config.set24ChanDisabled();
  } else if (b == f->pairButtons[2]) {
    m->radioFlags ^= Model::RF_RX900;
    if (!(m->radioFlags & Model::RF_RX900)) m->radioFlags &= uint8_t(~Model::RF_RX900_PAIRING);
    const bool on = m->radioFlags & Model::RF_RX900;
    b->picture = on ? &Images::ConfirmSmall : &Images::RejectSmall;
    f->pairRows[3]->setVisible(on);
  } else if (b == f->pairButtons[3] || b == f->pairButtons[0] || b == f->pairButtons[1]) {
    b->picture = &Images::WaitSmall;
    f->refreshDelay = 1000;
    if (b == f->pairButtons[3]) m->restartPairingTX900();
    else if (b == f->pairButtons[0]) m->restartPairingTX1();
    else {
      m->restartPairingTX2();
      if (f->selectedMode() == TRAINER_TEACHER) f->teacherPairingWindow = 10000;
    }
    fm->setReceiverDifferentTimeout(1000);
  }
  m->finishEditing(false);
}

void FormTrainer::setRowsVisible(bool visible) {
  for (int i = 0; i < children.count; ++i) children.data[i]->setVisible(visible);
  if (visible) modeChanged();
}

void FormTrainer::refreshPairing() {
  Model* m = config.getModel();
  m->startEditing();
  const bool odd = Config::getTimestamp() & 1;
  const Image* blinking = odd ? &Images::WaitSmall : nullptr;
  auto pick = [&](bool pairing, bool known) {
    if (pairing) return known ? &Images::ConfirmSmall : blinking;
    return known ? &Images::ConfirmSmall : &Images::RejectSmall;
  };
  pairButtons[0]->picture = pick(m->receiverStatus & Model::RS_RX1_CONFIRM, m->receiverId1 != 0);
  const bool second = m->receiverId2 != 0 || (selectedMode() == TRAINER_TEACHER && config.getActualRXID2() != 0);
  pairButtons[1]->picture = (m->receiverStatus & Model::RS_RX2_CONFIRM) ? (second ? &Images::ConfirmSmall : blinking)
                                                                        : pick(false, m->receiverId2 != 0);
  pairButtons[3]->picture = pick(m->radioFlags & Model::RF_RX900_PAIRING, m->receiverId900 != 0);
  m->finishEditing(false);
}

bool FormTrainer::timerCallback() {
  const bool on = config.isOnline() && config.getModuleBlocked() == 0;
  if (on != modeBox->isVisible()) setRowsVisible(on);
  if (refreshDelay <= 0) refreshPairing();
  else refreshDelay = int16_t(refreshDelay - 100);
  if (selectedMode() == TRAINER_TEACHER && teacherPairingWindow > 0) {
    teacherPairingWindow = int16_t(teacherPairingWindow - 100);
    if (teacherPairingWindow <= 0) {
      teacherPairingWindow = 0;
      Model* m = config.getModel();
      m->startEditing();
      m->receiverStatus &= uint8_t(~Model::RS_RX2_CONFIRM);
      m->finishEditing(false);
    }
  } else if (selectedMode() != TRAINER_TEACHER) {
    teacherPairingWindow = 0;
  }
  return true;
}

void FormTrainer::printForm(DisplayAdapter* s) {
  const TrainerMode e = selectedMode();
  Model* m = config.getModel();
  if (isTeacher(e)) {
    for (int k = 0; k < kMaxFunctions + kEmulated; ++k) {
      if (!views[k] || !channelBoxes[k]) continue;
      const int c = channelBoxes[k]->value;
      views[k]->value = c > 0 ? Control::getStudentInput(uint8_t(c - 1)) : 0;
    }
  } else if (e == TRAINER_STUDENT) {
    m->startEditing();
    for (InputViewbox* v : views)
      if (v) v->value = 0;
    for (int k = 0; k < functionCount && k < m->functions.count; ++k)
      if (channelBoxes[k]->value > 0) views[k]->value = m->functions.data[k].updateInputs();
    for (int i = 0; i < kEmulated; ++i) {
      TrainerOutput& out = m->trainerOutputs[i];
      if (out.enable && out.channel > 0) views[kMaxFunctions + i]->value = out.control.getValue();
    }
    m->finishEditing(false);
  }
  Form::printForm(s);
  const uint8_t blocked = config.getModuleBlocked();
  if (config.isOnline() && blocked == 0) return;
  const Image& off = Images::OfflineSmall;
  s->drawBitmap(off.data, (s->width() - off.width) / 2, (s->height() - off.height) / 2, off.width, off.height,
                uint8_t(255), off.format);
  const char* text = blocked == 1 ? "[ Tx 1 ]" : blocked == 2 ? "[ Tx 2 ]" : nullptr;
  if (config.isOnline() && blocked == 3) text = "[ Tx 1 & 2 ]";
  if (config.isOnline() && blocked == 4) text = "[ Tx 900 ]";
  if (text) s->string(s->offsetX() + 10, s->offsetY() + 130, text, Font::getFont(1));
}

bool FormTrainer::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_F1: {
      if (!config.isOnline() || config.getModuleBlocked() != 0) {
        config.setModuleBlocked(0);
        setRowsVisible(true);
        setOnlineKey();
        return true;
      }
      Model* m = config.getModel();
      int choice = 3;  // transmission off
      if (m->isDual() || (m->radioFlags & Model::RF_RX900)) {
        Selectbox list(blockNames, 5, Font_Enum(0), false);
        list.setIndex(0);
        fm->addForm(new FormSelectbox(&list), true);
        choice = fm->formResult ? list.selected : 0;
        if (choice <= 0) return true;
      }
      fm->addForm(new FormYesNo(&locale.get(MSG_DISABLE_TX), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult) {
        if (choice == 3) config.setOnline(false);
        else config.setModuleBlocked(uint8_t(choice == 4 ? 3 : choice));
        setRowsVisible(false);
      }
      setOnlineKey();
      return true;
    }
    default:
      return false;
  }
}
