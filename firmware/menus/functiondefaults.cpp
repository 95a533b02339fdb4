#include "menus/functiondefaults.h"

#include "gen_traits.h"
#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwstring.h"
#include "runtime/locale.h"

namespace {

// Message ids of the default names.
enum : int {
  kTxtMode = 38,
  kTxtAilerons = 107,
  kTxtElevator = 108,
  kTxtRudder = 109,
  kTxtThrottle = 110,
  kTxtAirbrake = 111,
  kTxtFlaps = 112,
  kTxtGear = 113,
  kTxtEngine = 122,
  kTxtRoll = 296,
  kTxtPitch = 297,
  kTxtYaw = 298,
  kTxtGyroSens = 300,
  kTxtGovernor = 341,
  kTxtHeliElevator = 449,
  kTxtGimbal = 618,
  kTxtCopterRoll = 668,
  kTxtCopterPitch = 669,
  kTxtCopterYaw = 670,
  kTxtCopterThrottle = 671,
};
// Name ids above the language table's last message leave the name as it is.
constexpr int kLastNameMessage = gen::kLocaleMessages - 1;
constexpr int16_t kFullThreshold = 4000;

const String& defaultsText(int id) { return locale.get(LocaleMessages(id)); }

// Binds a function to the control the transmitter proposes for `proposalCode` (none when
// there is no proposal); keeps the assignment's other marks.
void bindProposed(ModelFunction& f, int16_t proposalCode) {
  const int index = config.getStickIndex(proposalCode);
  if (index >= 0 && index < Control::kCount)
    f.control.setProportionalFunc(int8_t(index), config.controls.item(index).id);
  else
    f.control.setProportionalFunc(int8_t(SwitchItem::kNoControl), 0);
  f.control.flags |= SwitchItem::FULL_RANGE;
}

void unbind(ModelFunction& f) {
  f.control.setProportionalFunc(int8_t(SwitchItem::kNoControl), 0);
  f.control.flags |= SwitchItem::FULL_RANGE;
}

bool isWide(int cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6);
}

// The text cut to `columns` characters, or padded with blanks to `columns` columns (a wide
// character takes two where gen::kPadWideTwice says so).
void padToColumns(String& text, int columns) {
  if (text.utfSize() >= columns) {
    text.paddingTo(columns, true, ' ');
    return;
  }
  int used = 0;
  const char* p = text.data;
  while (p && *p) {
    int cp = 0;
    p = String::utf8_decode(p, &cp);
    if (p) used += gen::kPadWideTwice && isWide(cp) ? 2 : 1;
  }
  for (; used < columns; ++used)
    if (text.append(' ')) break;
}

// The gyro 2 / gyro 3 name: message 300 cut to 9 characters or padded to 9 columns, then the
// digit.
void gyroName(ModelFunction& f, char digit) {
  String t(defaultsText(kTxtGyroSens));
  padToColumns(t, 9);
  t.append(digit);
  f.label = t;
}

bool has(Model* m, int16_t code) { return m->getFunctionById(code) != nullptr; }

// Adds a function built from a fresh record unless the model has the code already.
// `proposal` is the code whose proposed control binds it (0: none).
ModelFunction* addDefault(Model* m, int16_t code, int nameId, int16_t proposal) {
  if (has(m, code)) return nullptr;
  ModelFunction f;
  functiondefaults::setFunction(f, code, nameId);
  if (proposal != code) {
    if (proposal > 0) bindProposed(f, proposal);
    else unbind(f);
  }
  if (m->addFunction(f) != 0) return nullptr;
  return m->getFunctionById(code);
}

void setFull(Model* m, int16_t code) {
  if (ModelFunction* f = m->getFunctionById(code)) f->control.value = kFullThreshold;
}

void addGear(Model* m) {
  if (ModelFunction* f = addDefault(m, FUNC_GEAR, kTxtGear, FUNC_GEAR)) {
    f->control.flags &= uint8_t(~(SwitchItem::PROPORTIONAL | SwitchItem::PROPORTIONAL_ALLOWED));
    f->control.value = kFullThreshold;
  }
}

// A gyro function present exactly while its flag is set.
void gyro(Model* m, int16_t code, bool on, bool proposed) {
  if (!on) {
    m->deleteFunction(code);
    return;
  }
  if (has(m, code)) return;
  ModelFunction f;
  if (code == FUNC_GYRO) {
    functiondefaults::setFunction(f, code, kTxtGyroSens);
  } else {
    functiondefaults::setFunction(f, code, 0);
    gyroName(f, code == FUNC_GYRO2 ? '2' : '3');
  }
  if (!proposed) unbind(f);
  f.control.value = kFullThreshold;
  m->addFunction(f);
}

void gimbal(Model* m, int16_t code, bool on, const char* suffix) {
  if (!on) {
    m->deleteFunction(code);
    return;
  }
  if (has(m, code)) return;
  ModelFunction f;
  functiondefaults::setFunction(f, code, 0);
  String t(defaultsText(kTxtGimbal));
  t.append(suffix);
  f.label = t;
  unbind(f);
  m->addFunction(f);
}

bool flag(Model* m, uint8_t bit) { return (m->optionBits1 & bit) != 0; }

// Re-binding: bound to the proposal of `proposal`, or removed when `keep` is false.
void rebind(Model* m, int16_t code, bool keep, int16_t proposal, bool full = false) {
  ModelFunction* f = m->getFunctionById(code);
  if (!f) return;
  if (!keep) {
    m->deleteFunction(code);
    return;
  }
  if (proposal > 0) bindProposed(*f, proposal);
  else unbind(*f);
  if (full) f->control.value = kFullThreshold;
}

}  // namespace

namespace functiondefaults {

void setFunction(ModelFunction& f, int16_t code, int nameId) {
  f.code = code;
  bindProposed(f, code);
  if (nameId > 0 && nameId <= kLastNameMessage) f.label = defaultsText(nameId);
}

void setFunctionOff(ModelFunction& f, int16_t code, int nameId) {
  f.code = code;
  unbind(f);
  if (nameId > 0 && nameId <= kLastNameMessage) f.label = defaultsText(nameId);
}

void assignDefault(Model* m) {
  m->startEditing();
  switch (m->modelType) {
    case MODEL_AERO: assignDefaultAero(m); break;
    case MODEL_HELI: assignDefaultHeli(m); break;
    case MODEL_COPTER: assignDefaultCopter(m); break;
    default: assignDefaultGeneral(m); break;
  }
  m->finishEditing(true);
}

void assignDefaultAero(Model* m) {
  addDefault(m, FUNC_AILERON, kTxtAilerons, FUNC_AILERON);
  if (m->tailType != 5) {
    addDefault(m, FUNC_ELEVATOR, kTxtElevator, FUNC_ELEVATOR);
    addDefault(m, FUNC_RUDDER, kTxtRudder, FUNC_RUDDER);
  }
  if (m->motorCount > 0) addDefault(m, FUNC_THROTTLE, kTxtThrottle, FUNC_THROTTLE);
  if (m->wingType > 1) addDefault(m, FUNC_FLAP, kTxtFlaps, FUNC_FLAP);
  if (m->airbrakeServos > 0) addDefault(m, FUNC_AIRBRAKE, kTxtAirbrake, FUNC_AIRBRAKE);
  if (m->gearServos > 0) addGear(m);
  gyro(m, FUNC_GYRO, flag(m, Model::OB_GYRO1), true);
  gyro(m, FUNC_GYRO2, flag(m, Model::OB_GYRO2), false);
  gyro(m, FUNC_GYRO3, flag(m, Model::OB_GYRO3), false);
}

void assignDefaultHeli(Model* m) {
  if (m->motorCount > 0) addDefault(m, FUNC_THROTTLE, kTxtThrottle, FUNC_THROTTLE);
  addDefault(m, FUNC_PITCH, kTxtPitch, FUNC_THROTTLE);
  addDefault(m, FUNC_CYCLIC_ROLL, kTxtRoll, FUNC_AILERON);
  addDefault(m, FUNC_CYCLIC_ELEVATOR, kTxtHeliElevator, FUNC_ELEVATOR);
  addDefault(m, FUNC_TAIL_ROTOR, kTxtYaw, FUNC_RUDDER);
  gyro(m, FUNC_GYRO, true, true);
  gyro(m, FUNC_GYRO2, flag(m, Model::OB_GYRO2), false);
  gyro(m, FUNC_GYRO3, flag(m, Model::OB_GYRO3), false);
  if (flag(m, Model::OB_GOVERNOR)) {
    if (addDefault(m, FUNC_GOVERNOR, kTxtGovernor, FUNC_GOVERNOR)) setFull(m, FUNC_GOVERNOR);
  } else {
    m->deleteFunction(FUNC_GOVERNOR);
  }
}

void assignDefaultCopter(Model* m) {
  if (m->motorCount > 0) addDefault(m, FUNC_THROTTLE, kTxtCopterThrottle, FUNC_THROTTLE);
  addDefault(m, FUNC_AILERON, kTxtCopterRoll, FUNC_AILERON);
  addDefault(m, FUNC_ELEVATOR, kTxtCopterPitch, FUNC_ELEVATOR);
  addDefault(m, FUNC_RUDDER, kTxtCopterYaw, FUNC_RUDDER);
  if (m->gearServos > 0) addGear(m);
  gyro(m, FUNC_GYRO, flag(m, Model::OB_GYRO1), true);
  gyro(m, FUNC_GYRO2, flag(m, Model::OB_GYRO2), false);
  gyro(m, FUNC_GYRO3, flag(m, Model::OB_GYRO3), false);
  addDefault(m, FUNC_COPTER_MODE, kTxtMode, 0);
  gimbal(m, FUNC_COPTER_ROLL, m->gimbal != 0, " R");
  gimbal(m, FUNC_COPTER_PITCH, m->gimbal != 0, " P");
  gimbal(m, FUNC_COPTER_YAW, m->gimbal == 2, " Y");
}

void assignDefaultGeneral(Model* m) {
  if (m->motorCount > 0) addDefault(m, FUNC_THROTTLE, kTxtEngine, FUNC_THROTTLE);
}

void reAssignDefaultGearGyro(Model* m, bool gear, bool g1, bool g2, bool g3) {
  rebind(m, FUNC_GEAR, gear, FUNC_GEAR, true);
  rebind(m, FUNC_GYRO, g1, FUNC_GYRO, true);
  rebind(m, FUNC_GYRO2, g2, 0, true);
  rebind(m, FUNC_GYRO3, g3, 0, true);
}

void reAssignDefaultAero(Model* m) {
  rebind(m, FUNC_AILERON, true, FUNC_AILERON);
  rebind(m, FUNC_ELEVATOR, m->tailType != 5, FUNC_ELEVATOR);
  rebind(m, FUNC_RUDDER, m->tailType != 5, FUNC_RUDDER);
  rebind(m, FUNC_THROTTLE, m->motorCount != 0, FUNC_THROTTLE);
  rebind(m, FUNC_FLAP, m->wingType >= 2, FUNC_FLAP);
  rebind(m, FUNC_AIRBRAKE, m->airbrakeServos != 0, FUNC_AIRBRAKE);
  reAssignDefaultGearGyro(m, m->gearServos > 0, flag(m, Model::OB_GYRO1), flag(m, Model::OB_GYRO2),
                          flag(m, Model::OB_GYRO3));
}

void reAssignDefaultHeli(Model* m) {
  rebind(m, FUNC_THROTTLE, true, FUNC_THROTTLE);
  rebind(m, FUNC_PITCH, true, FUNC_THROTTLE);
  rebind(m, FUNC_CYCLIC_ROLL, true, FUNC_AILERON);
  rebind(m, FUNC_CYCLIC_ELEVATOR, true, FUNC_ELEVATOR);
  rebind(m, FUNC_TAIL_ROTOR, true, FUNC_RUDDER);
  reAssignDefaultGearGyro(m, false, true, flag(m, Model::OB_GYRO2), flag(m, Model::OB_GYRO3));
  rebind(m, FUNC_GOVERNOR, flag(m, Model::OB_GOVERNOR), FUNC_GOVERNOR, true);
}

void reAssignDefaultCopter(Model* m) {
  rebind(m, FUNC_THROTTLE, true, FUNC_THROTTLE);
  rebind(m, FUNC_AILERON, true, FUNC_AILERON);
  rebind(m, FUNC_ELEVATOR, true, FUNC_ELEVATOR);
  rebind(m, FUNC_RUDDER, true, FUNC_RUDDER);
  reAssignDefaultGearGyro(m, m->gearServos > 0, flag(m, Model::OB_GYRO1), flag(m, Model::OB_GYRO2),
                          flag(m, Model::OB_GYRO3));
  for (int16_t c = FUNC_COPTER_MODE; c <= FUNC_COPTER_YAW; ++c) rebind(m, c, true, 0);
}

void reAssignDefaultGeneral(Model* m) {
  rebind(m, FUNC_THROTTLE, m->motorCount != 0, FUNC_THROTTLE);
}

void reAssignDefault(Model* m) {
  m->startEditing();
  switch (m->modelType) {
    case MODEL_AERO: reAssignDefaultAero(m); break;
    case MODEL_HELI: reAssignDefaultHeli(m); break;
    case MODEL_COPTER: reAssignDefaultCopter(m); break;
    default: reAssignDefaultGeneral(m); break;
  }
  m->finishEditing(true);

  m->startEditing();
  for (int t = 0; t < 6; ++t) {
    const int index = m->getFunctionIndexByTrimIndex(t);
    ModelFunction* f = m->getFunction(index);
    const int16_t code = f ? f->code : 0;
    const bool endPositions =
        code == FUNC_THROTTLE &&
        (m->modelType != MODEL_GENERAL || (m->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION));
    for (int mode = 0; mode < m->flightModeCount; ++mode) {
      TrimParams& p = m->flightModes[mode].trims[t];
      p = TrimParams();
      p.funcId = code;
      p.setMode(endPositions ? TrimParams::MODE_END_POSITIONS : TrimParams::MODE_NORMAL);
    }
  }
  m->finishEditing(true);
}

}  // namespace functiondefaults
