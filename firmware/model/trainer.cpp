#include "model/trainer.h"

#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/radio.h"

namespace Trainer {

const TrainerMode kModeOrder[kModes] = {TRAINER_OFF, TRAINER_STUDENT, TRAINER_TEACHER, TRAINER_TEACHER_PPM,
                                        TRAINER_DOUBLE_PATH};
// "Default", "Student", "Teacher", "Teacher (PPM input)", "Double Path"
const int16_t kModeMessages[kModes] = {22, 241, 240, 709, 435};
// "Back", "Disable primary module", "Disable secondary module", "Disable transmission
// completely", "Disable all except 900MHz backup"
const int16_t kBlockMessages[5] = {11, 672, 673, 674, 681};
// "Loss of any receiver", "... Rx1", "... Rx2", "... both"
const int16_t kAlarmMessages[4] = {489, 490, 491, 492};

int modeIndex(TrainerMode mode) {
  for (int i = 0; i < kModes; ++i)
    if (kModeOrder[i] == mode) return i;
  return -1;
}

TrainerMode modeAt(int index) { return index >= 0 && index < kModes ? kModeOrder[index] : TRAINER_OFF; }

bool isTeacher(TrainerMode mode) { return mode == TRAINER_TEACHER || mode == TRAINER_TEACHER_PPM; }

TrainerMode effectiveMode(const Model* m, TrainerMode configured) {
  return m && m->isDual() ? TRAINER_DOUBLE_PATH : configured;
}

Rows rowsFor(TrainerMode mode, const Model* m) {
  Rows r{};
  const bool teacher = isTeacher(mode), student = mode == TRAINER_STUDENT;
  r.trainerSwitch = teacher;
  r.pairSecondary = mode == TRAINER_TEACHER || mode == TRAINER_DOUBLE_PATH;
  r.alarm = mode == TRAINER_DOUBLE_PATH;
  r.backup = !student;
  r.pair900 = !student && m && (m->radioFlags & Model::RF_RX900);
  r.tables = teacher || student;
  r.teacherColumns = teacher;
  return r;
}

FunctionTrainer functionTrainer(const ModelFunction& f) {
  if (!(f.flags & ModelFunction::TRAINER_ON)) return FT_OFF;
  return (f.flags & ModelFunction::TRAINER_STUDENT_ONLY) ? FT_REPLACE : FT_MIX;
}

FunctionTrainer cycleFunction(ModelFunction* f) {
  const FunctionTrainer next = functionTrainer(*f) == FT_OFF   ? FT_MIX
                               : functionTrainer(*f) == FT_MIX ? FT_REPLACE
                                                               : FT_OFF;
  f->flags &= uint8_t(~(ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY));
  if (next != FT_OFF) f->flags |= ModelFunction::TRAINER_ON;
  if (next == FT_REPLACE) f->flags |= ModelFunction::TRAINER_STUDENT_ONLY;
  return next;
}

int16_t functionMessage(FunctionTrainer t) { return t == FT_MIX ? 701 : t == FT_REPLACE ? 702 : 0; }

void storeMode(Model* m, TrainerMode selected, int alarmIndex) {
  if (selected == TRAINER_DOUBLE_PATH) m->optionWord |= Model::OW_HF_DOUBLE;
  else m->optionWord &= uint16_t(~Model::OW_HF_DOUBLE);
  const uint8_t alarm = uint8_t(alarmIndex < 0 ? 0 : alarmIndex);
  m->commonBits = uint8_t((m->commonBits & ~Model::CB_DUAL_MODE_MASK) | (alarm & Model::CB_DUAL_MODE_MASK));
  if (selected != config.trainerMode) {
    m->resetDevices();
    config.setTrainerMode(selected);
  }
}

void modeChosen(Model* m, TrainerMode selected) {
  if (selected == TRAINER_STUDENT) {
    m->startEditing();
    m->radioFlags &= uint8_t(~(Model::RF_RX900 | Model::RF_RX900_PAIRING));
    m->finishEditing(false);
  }
}

bool toggleMultimode(Model* m) {
  m->startEditing();
  m->commonBits ^= Model::CB_24CH;
  const bool on = (m->commonBits & Model::CB_24CH) != 0;
  if (on) config.set24ChanEnabled();
  else config.set24ChanDisabled();
  m->finishEditing(true);
  return on;
}

bool toggleBackup(Model* m) {
  m->startEditing();
  m->radioFlags ^= Model::RF_RX900;
  const bool on = (m->radioFlags & Model::RF_RX900) != 0;
  if (!on) m->radioFlags &= uint8_t(~Model::RF_RX900_PAIRING);
  m->finishEditing(true);
  return on;
}

void startPairing(Model* m, Module module) {
  m->startEditing();
  if (module == MODULE_PRIMARY) m->restartPairingTX1();
  else if (module == MODULE_SECONDARY) m->restartPairingTX2();
  else m->restartPairingTX900();
  m->finishEditing(true);
}

PairPicture pairPicture(const Model* m, Module module, TrainerMode selected, bool oddSecond) {
  bool pairing, known;
  if (module == MODULE_PRIMARY) {
    pairing = (m->receiverStatus & Model::RS_RX1_CONFIRM) != 0;
    known = m->receiverId1 != 0;
  } else if (module == MODULE_SECONDARY) {
    pairing = (m->receiverStatus & Model::RS_RX2_CONFIRM) != 0;
    known = m->receiverId2 != 0;
    // A teacher's student answers on the secondary module without a stored identifier.
    if (pairing && selected == TRAINER_TEACHER && config.getActualRXID2() != 0) known = true;
  } else {
    pairing = (m->radioFlags & Model::RF_RX900_PAIRING) != 0;
    known = m->receiverId900 != 0;
  }
  if (pairing) return known ? PAIR_CONFIRM : oddSecond ? PAIR_WAIT : PAIR_NONE;
  return known ? PAIR_CONFIRM : PAIR_REJECT;
}

void stepTeacherWindow(Model* m, TrainerMode selected, int16_t* leftMs, int16_t tickMs) {
  if (selected != TRAINER_TEACHER) {
    *leftMs = 0;
    return;
  }
  if (*leftMs <= 0) return;
  *leftMs = int16_t(*leftMs > tickMs ? *leftMs - tickMs : 0);
  if (*leftMs == 0) {
    m->startEditing();
    m->receiverStatus &= uint8_t(~Model::RS_RX2_CONFIRM);
    m->finishEditing(false);
  }
}

bool transmitting() { return config.isOnline() && config.getModuleBlocked() == 0; }

uint8_t blockedFor(int choice) {
  static const uint8_t kBlocked[5] = {0, 1, 2, kBlockedOffline, 3};
  return choice >= 0 && choice < 5 ? kBlocked[choice] : 0;
}

void switchOff(uint8_t blocked) {
  if (blocked == kBlockedOffline) config.setOnline(false);
  else if (blocked != 0) config.setModuleBlocked(blocked);
}

void switchOn() { config.setModuleBlocked(0); }

const char* offlineText() {
  const uint8_t blocked = config.getModuleBlocked();
  if (blocked == 1) return "[ Tx 1 ]";
  if (blocked == 2) return "[ Tx 2 ]";
  if (!config.isOnline()) return nullptr;
  if (blocked == 3) return "[ Tx 1 & 2 ]";
  if (blocked == 4) return "[ Tx 900 ]";
  return nullptr;
}

int16_t liveFunction(ModelFunction& f, TrainerMode selected, int channel) {
  if (isTeacher(selected)) return channel > 0 ? Control::getStudentInput(uint8_t(channel - 1)) : 0;
  if (selected == TRAINER_STUDENT && channel > 0) return f.updateInputs();
  return 0;
}

int16_t liveEmulated(TrainerOutput& out, TrainerMode selected, int channel) {
  if (isTeacher(selected)) return channel > 0 ? Control::getStudentInput(uint8_t(channel - 1)) : 0;
  if (selected == TRAINER_STUDENT && out.enable && channel > 0) return out.control.getValue();
  return 0;
}

}  // namespace Trainer
