#include "menus/4_formservoassignment.h"

#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

const uint8_t kAilerons[7] = {1, 2, 2, 2, 4, 2, 4};
const uint8_t kFlaps[7] = {0, 0, 1, 2, 2, 4, 4};
const uint8_t kElevators[5] = {1, 2, 2, 2, 0};
const uint8_t kRudders[5] = {1, 0, 1, 2, 1};
constexpr int kTailless = 4;
constexpr int kChannelsWithoutNotice = 16;

}  // namespace

const int16_t FormServoAssignment::VantorCodes[kVantorChannels] = {271, 281, 282, 283, 285, 287};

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

FormServoAssignment::~FormServoAssignment() {
  for (int i = 0; i < labels.count; ++i) delete labels.data[i];
}

void FormServoAssignment::addEntry(const String& label, int16_t code) {
  String* copy = new String(label);
  const int before = labels.count;
  labels.append(copy);
  if (labels.count == before) {
    delete copy;
    return;
  }
  codes.append(code);
  if (codes.count != labels.count) {  // keep the two lists parallel
    delete labels.data[labels.count - 1];
    labels.setSize(labels.count - 1);
  }
}

void FormServoAssignment::functionLabel(String* out, int16_t function, int messageId) {
  if (ModelFunction* f = model->getFunctionById(function)) out->assign(f->label);
  else out->assign(text(messageId));
}

void FormServoAssignment::addNumbered(int16_t function, int messageId, int n, bool numbered,
                                      int16_t code) {
  String label;
  functionLabel(&label, function, messageId);
  if (numbered) {
    if (label.utfSize() < 10) label.append(' ');
    label.int2string(n, 0, 0, '.', false);
  }
  addEntry(label, code);
}

void FormServoAssignment::loadServoLabels() {
  for (int i = 0; i < labels.count; ++i) delete labels.data[i];
  labels.setSize(0);
  codes.setSize(0);

  Model* m = model;
  m->startEditing();
  const bool gyro1 = m->optionBits1 & Model::OB_GYRO1;
  const bool gyro2 = m->optionBits1 & Model::OB_GYRO2;
  const bool gyro3 = m->optionBits1 & Model::OB_GYRO3;
  auto gyroEntries = [&](bool first) {
    if (first) addNumbered(FUNC_GYRO, TXT_GYRO_SENS, 0, false, 287);
    if (gyro2) {
      String l;
      if (ModelFunction* f = m->getFunctionById(FUNC_GYRO2)) l.assign(f->label);
      else {
        l.assign(text(TXT_GYRO_SENS));
        l.append('2');
      }
      addEntry(l, 305);
    }
    if (gyro3) {
      String l;
      if (ModelFunction* f = m->getFunctionById(FUNC_GYRO3)) l.assign(f->label);
      else {
        l.assign(text(TXT_GYRO_SENS));
        l.append('3');
      }
      addEntry(l, 306);
    }
  };

  addEntry(TXT_DOTS, 0);
  for (int n = 1; n <= m->motorCount; ++n) {
    if (m->modelType == MODEL_HELI) addNumbered(FUNC_THROTTLE, TXT_THROTTLE, n, false, int16_t(270 + n));
    else if (m->modelType == MODEL_COPTER)
      addNumbered(FUNC_THROTTLE, TXT_COPTER_THROTTLE, n, false, int16_t(270 + n));
    else addNumbered(FUNC_THROTTLE, TXT_ENGINE, n, true, int16_t(270 + n));
  }

  if (m->modelType == MODEL_AERO) {
    const bool tailless = m->tailType == kTailless;
    int a = 0, f = 0;
    if (m->wingType >= 0 && m->wingType <= 6) {
      a = kAilerons[m->wingType];
      f = kFlaps[m->wingType];
    }
    if (tailless && a < 2) a = 2;
    const int flapsAfter = (a - 1) / 2 + 1;
    for (int n = 1; n <= a; ++n) {
      addNumbered(FUNC_AILERON, TXT_AILERON, n, a != 1, int16_t(256 + n));
      if (n == flapsAfter)
        for (int k = 1; k <= f; ++k) addNumbered(FUNC_FLAP, TXT_FLAP, k, f != 1, int16_t(260 + k));
    }
    int e = 0, r = 0;
    if (m->tailType >= 0 && m->tailType <= 4) {
      e = kElevators[m->tailType];
      r = kRudders[m->tailType];
    }
    auto rudders = [&]() {
      for (int k = 1; k <= r; ++k) addNumbered(FUNC_RUDDER, TXT_RUDDER, k, r == 2, int16_t(264 + k));
    };
    if (e == 0) rudders();
    for (int n = 1; n <= e; ++n) {
      addNumbered(FUNC_ELEVATOR, TXT_ELEVATOR, n, e == 2, int16_t(266 + n));
      if (n == 1) rudders();
    }
    gyroEntries(gyro1);
  }

  if (m->modelType == MODEL_HELI) {
    static const char* const three[3] = {" (1F)", " (2L)", " (3R)"};
    static const char* const four[4] = {" (1F)", " (2L)", " (3B)", " (4R)"};
    if (m->heliFlag == 1 || m->swashType == 2) {
      addNumbered(FUNC_CYCLIC_ROLL, TXT_ROLL, 0, false, 281);
      addNumbered(FUNC_CYCLIC_ELEVATOR, TXT_HELI_ELEVATOR, 0, false, 282);
      addNumbered(FUNC_PITCH, TXT_COLLECTIVE, 0, false, 283);
    } else if (m->swashType == 0 || m->swashType == 1) {
      const int n = m->swashType == 0 ? 3 : 4;
      for (int i = 0; i < n; ++i) {
        String l(text(TXT_SWASH));
        l.append(n == 3 ? three[i] : four[i]);
        addEntry(l, int16_t(281 + i));
      }
    }
    addNumbered(FUNC_TAIL_ROTOR, TXT_YAW, 0, false, 285);
    gyroEntries(true);
    if (m->optionBits1 & Model::OB_GOVERNOR) addNumbered(FUNC_GOVERNOR, TXT_GOVERNOR, 0, false, 286);
  }

  if (m->modelType == MODEL_COPTER) {
    addNumbered(FUNC_AILERON, TXT_COPTER_ROLL, 0, false, 257);
    addNumbered(FUNC_ELEVATOR, TXT_COPTER_PITCH, 0, false, 267);
    addNumbered(FUNC_RUDDER, TXT_COPTER_YAW, 0, false, 265);
    addNumbered(FUNC_COPTER_MODE, TXT_MODE, 0, false, 310);
    gyroEntries(gyro1);
    auto gimbal = [&](int16_t function, const char* suffix, int16_t code) {
      String l;
      if (ModelFunction* fn = m->getFunctionById(function)) l.assign(fn->label);
      else {
        l.assign(text(TXT_GIMBAL));
        l.append(suffix);
      }
      addEntry(l, code);
    };
    if (m->gimbal != 0) {
      gimbal(FUNC_COPTER_ROLL, " R", 307);
      gimbal(FUNC_COPTER_PITCH, " P", 308);
    }
    if (m->gimbal == 2) gimbal(FUNC_COPTER_YAW, " Y", 309);
  }

  for (int n = 1; n <= m->gearServos; ++n) addNumbered(FUNC_GEAR, TXT_GEAR, n, true, int16_t(274 + n));
  for (int n = 1; n <= m->airbrakeServos; ++n)
    addNumbered(FUNC_AIRBRAKE, TXT_AIRBRAKE, n, true, int16_t(278 + n));
  for (int i = 0; i < m->functions.count; ++i) {
    const ModelFunction& f = m->functions.data[i];
    if (f.code >= FUNC_USER_FIRST && f.code <= FUNC_USER_LAST) addEntry(f.label, int16_t(f.code + 274));
  }
  m->finishEditing(false);
}

int FormServoAssignment::findServoCodeIndex(int16_t code) const {
  for (int i = 0; i < codes.count; ++i)
    if (codes.data[i] == code) return i;
  return 0;
}

bool FormServoAssignment::isVantorRow(int row) const {
  return model->modelType == MODEL_HELI && model->heliFlag == 1 && row < kVantorChannels;
}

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
    Selectbox* box = new Selectbox(labels.data, labels.count, Font_Enum(0), false);
    box->pickerMode = 1;
    int16_t kept = 0;
    if (isVantorRow(i)) {
      servo.servoCode = VantorCodes[i];
      const int pos = findServoCodeIndex(VantorCodes[i]);
      box->setOptions(labels.data + pos, 1);
      box->setIndex(0);
      box->font = Font_Enum(1);
      box->pickerMode = 0;
    } else if (reset || (inSequence && servo.servoCode < 0)) {
      box->setIndex(i + 1 < labels.count ? i + 1 : 0);
    } else {
      const int index = findServoCodeIndex(servo.servoCode);
      box->setIndex(index);
      // A code that no entry carries stays stored until the row is changed.
      if (index == 0 && servo.servoCode != 0) kept = servo.servoCode;
      if (i >= kChannelsWithoutNotice && index != 0) noticeGiven = true;
    }
    box->setChangeCallback(&changedCallback, this);
    row->addComponent(label);
    row->addComponent(box);
    if (addComponent(row) != 0) {
      delete row;
      break;
    }
    boxes.append(box);
    keptCodes.append(kept);
  }
  if (inSequence && labels.count > kChannelsWithoutNotice + 1 && !noticeGiven) {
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

void FormServoAssignment::store(int onlyRow) {
  model->startEditing();
  bool wide = false;
  const int n = model->servos.count < boxes.count ? model->servos.count : boxes.count;
  for (int i = 0; i < n; ++i) {
    if (onlyRow >= 0 && i != onlyRow) continue;
    ModelServo& servo = model->servos.data[i];
    if (isVantorRow(i)) {
      servo.servoCode = VantorCodes[i];
    } else {
      Selectbox* box = boxes.data[i];
      const int index = box->selected;
      if (index > 0 && index < codes.count) servo.servoCode = codes.data[index];
      else servo.servoCode = keptCodes.data[i];
    }
    if (i >= kChannelsWithoutNotice && servo.servoCode >= 1) wide = true;
  }
  model->finishEditing(true);
  if (wide && !noticeGiven) {
    showNotice();
    model->startEditing();
    model->commonBits |= Model::CB_24CH;
    if (!inSequence) config.set24ChanEnabled();
    model->finishEditing(true);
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
        buildMenu(true);
        store(-1);
      }
      return true;
    }
    case BUTTON_F5:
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
