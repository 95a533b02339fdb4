#include "menus/3_formfunctionassignment.h"

#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formtextbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/textbox.h"

namespace {

constexpr int kLabelLength = 15;
constexpr int kMaxLabelMessage = 793;
enum : int { TXT_MODE_LABEL = 38, TXT_COPTER_THROTTLE_LABEL = 671, TXT_COPTER_GIMBAL = 618 };

// Binds a function to the control the transmitter proposes for `proposalCode` (none when
// there is no proposal); keeps the assignment's other marks.
void bindProposed(ModelFunction& f, int16_t proposalCode) {
  const int index = config.getStickIndex(proposalCode);
  if (index >= 0 && index < Control::kCount)
    f.control.setProportionalFunc(int8_t(index), config.controls.item(index).id);
  else
    f.control.setProportionalFunc(int8_t(SwitchItem::kNoControl), 0);
}

void unbind(ModelFunction& f) { f.control.setProportionalFunc(int8_t(SwitchItem::kNoControl), 0); }

// The gyro 2 / gyro 3 label: message 300 cut or padded to 9 characters, then the digit.
void gyroLabel(ModelFunction& f, char digit) {
  String t(text(TXT_GYRO_SENS));
  t.paddingTo(9, true, ' ');
  t.append(digit);
  f.label = t;
}

bool has(Model* m, int16_t code) { return m->getFunctionById(code) != nullptr; }

// Adds a function built from a fresh record unless the model has the code already.
// `proposal` is the code whose proposed control binds it (0: none).
ModelFunction* addDefault(Model* m, int16_t code, int labelMessage, int16_t proposal) {
  if (has(m, code)) return nullptr;
  ModelFunction f;
  FormFunctionAssignment::setFunction(f, code, labelMessage);
  if (proposal != code) {
    if (proposal > 0) bindProposed(f, proposal);
    else unbind(f);
  }
  if (m->addFunction(f) != RESULT_OK) return nullptr;
  return m->getFunctionById(code);
}

void setFull(Model* m, int16_t code) {
  if (ModelFunction* f = m->getFunctionById(code)) f->control.value = 4000;
}

void addGear(Model* m) {
  if (ModelFunction* f = addDefault(m, FUNC_GEAR, TXT_GEAR, FUNC_GEAR)) {
    f->control.flags &= uint8_t(~(SwitchItem::PROPORTIONAL | SwitchItem::PROPORTIONAL_ALLOWED));
    f->control.value = 4000;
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
    FormFunctionAssignment::setFunction(f, code, TXT_GYRO_SENS);
  } else {
    FormFunctionAssignment::setFunction(f, code, 0);
    gyroLabel(f, code == FUNC_GYRO2 ? '2' : '3');
  }
  if (!proposed) unbind(f);
  f.control.value = 4000;
  m->addFunction(f);
}

void gimbal(Model* m, int16_t code, bool on, const char* suffix) {
  if (!on) {
    m->deleteFunction(code);
    return;
  }
  if (has(m, code)) return;
  ModelFunction f;
  FormFunctionAssignment::setFunction(f, code, 0);
  String t(text(TXT_COPTER_GIMBAL));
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
  if (full) f->control.value = 4000;
}

void gearAndGyroRule(Model* m, bool gear, bool g1, bool g2, bool g3) {
  rebind(m, FUNC_GEAR, gear, FUNC_GEAR, true);
  rebind(m, FUNC_GYRO, g1, FUNC_GYRO, true);
  rebind(m, FUNC_GYRO2, g2, 0, true);
  rebind(m, FUNC_GYRO3, g3, 0, true);
}

}  // namespace

// ---- Default sets ----------------------------------------------------------------------

void FormFunctionAssignment::setFunction(ModelFunction& f, int16_t code, int labelMessage) {
  f.code = code;
  bindProposed(f, code);
  if (labelMessage > 0 && labelMessage <= kMaxLabelMessage) f.label = text(labelMessage);
}

void FormFunctionAssignment::assignDefault(Model* m) {
  m->startEditing();
  switch (m->modelType) {
    case MODEL_AERO: assignDefaultAero(m); break;
    case MODEL_HELI: assignDefaultHeli(m); break;
    case MODEL_COPTER: assignDefaultCopter(m); break;
    default: assignDefaultGeneral(m); break;
  }
  m->finishEditing(true);
}

void FormFunctionAssignment::assignDefaultAero(Model* m) {
  addDefault(m, FUNC_AILERON, TXT_AILERONS, FUNC_AILERON);
  if (m->tailType != 5) {
    addDefault(m, FUNC_ELEVATOR, TXT_ELEVATOR, FUNC_ELEVATOR);
    addDefault(m, FUNC_RUDDER, TXT_RUDDER, FUNC_RUDDER);
  }
  if (m->motorCount > 0) addDefault(m, FUNC_THROTTLE, TXT_THROTTLE, FUNC_THROTTLE);
  if (m->wingType > 1) addDefault(m, FUNC_FLAP, TXT_FLAPS, FUNC_FLAP);
  if (m->airbrakeServos > 0) addDefault(m, FUNC_AIRBRAKE, TXT_AIRBRAKE, FUNC_AIRBRAKE);
  if (m->gearServos > 0) addGear(m);
  gyro(m, FUNC_GYRO, flag(m, Model::OB_GYRO1), true);
  gyro(m, FUNC_GYRO2, flag(m, Model::OB_GYRO2), false);
  gyro(m, FUNC_GYRO3, flag(m, Model::OB_GYRO3), false);
}

void FormFunctionAssignment::assignDefaultHeli(Model* m) {
  if (m->motorCount > 0) addDefault(m, FUNC_THROTTLE, TXT_THROTTLE, FUNC_THROTTLE);
  addDefault(m, FUNC_PITCH, TXT_PITCH, FUNC_THROTTLE);
  addDefault(m, FUNC_CYCLIC_ROLL, TXT_ROLL, FUNC_AILERON);
  addDefault(m, FUNC_CYCLIC_ELEVATOR, TXT_HELI_ELEVATOR, FUNC_ELEVATOR);
  addDefault(m, FUNC_TAIL_ROTOR, TXT_YAW, FUNC_RUDDER);
  gyro(m, FUNC_GYRO, true, true);
  gyro(m, FUNC_GYRO2, flag(m, Model::OB_GYRO2), false);
  gyro(m, FUNC_GYRO3, flag(m, Model::OB_GYRO3), false);
  if (flag(m, Model::OB_GOVERNOR)) {
    if (addDefault(m, FUNC_GOVERNOR, TXT_GOVERNOR, FUNC_GOVERNOR)) setFull(m, FUNC_GOVERNOR);
  } else {
    m->deleteFunction(FUNC_GOVERNOR);
  }
}

void FormFunctionAssignment::assignDefaultCopter(Model* m) {
  if (m->motorCount > 0) addDefault(m, FUNC_THROTTLE, TXT_COPTER_THROTTLE_LABEL, FUNC_THROTTLE);
  addDefault(m, FUNC_AILERON, TXT_COPTER_ROLL, FUNC_AILERON);
  addDefault(m, FUNC_ELEVATOR, TXT_COPTER_PITCH, FUNC_ELEVATOR);
  addDefault(m, FUNC_RUDDER, TXT_COPTER_YAW, FUNC_RUDDER);
  if (m->gearServos > 0) addGear(m);
  gyro(m, FUNC_GYRO, flag(m, Model::OB_GYRO1), true);
  gyro(m, FUNC_GYRO2, flag(m, Model::OB_GYRO2), false);
  gyro(m, FUNC_GYRO3, flag(m, Model::OB_GYRO3), false);
  addDefault(m, FUNC_COPTER_MODE, TXT_MODE_LABEL, 0);
  gimbal(m, FUNC_COPTER_ROLL, m->gimbal != 0, " R");
  gimbal(m, FUNC_COPTER_PITCH, m->gimbal != 0, " P");
  gimbal(m, FUNC_COPTER_YAW, m->gimbal == 2, " Y");
}

void FormFunctionAssignment::assignDefaultGeneral(Model* m) {
  if (m->motorCount > 0) addDefault(m, FUNC_THROTTLE, TXT_ENGINE, FUNC_THROTTLE);
}

void FormFunctionAssignment::reAssignDefault(Model* m) {
  m->startEditing();
  switch (m->modelType) {
    case MODEL_AERO:
      rebind(m, FUNC_AILERON, true, FUNC_AILERON);
      rebind(m, FUNC_ELEVATOR, m->tailType != 5, FUNC_ELEVATOR);
      rebind(m, FUNC_RUDDER, m->tailType != 5, FUNC_RUDDER);
      rebind(m, FUNC_THROTTLE, m->motorCount != 0, FUNC_THROTTLE);
      rebind(m, FUNC_FLAP, m->wingType >= 2, FUNC_FLAP);
      rebind(m, FUNC_AIRBRAKE, m->airbrakeServos != 0, FUNC_AIRBRAKE);
      gearAndGyroRule(m, m->gearServos > 0, flag(m, Model::OB_GYRO1), flag(m, Model::OB_GYRO2),
                      flag(m, Model::OB_GYRO3));
      break;
    case MODEL_HELI:
      rebind(m, FUNC_THROTTLE, true, FUNC_THROTTLE);
      rebind(m, FUNC_PITCH, true, FUNC_THROTTLE);
      rebind(m, FUNC_CYCLIC_ROLL, true, FUNC_AILERON);
      rebind(m, FUNC_CYCLIC_ELEVATOR, true, FUNC_ELEVATOR);
      rebind(m, FUNC_TAIL_ROTOR, true, FUNC_RUDDER);
      gearAndGyroRule(m, false, true, flag(m, Model::OB_GYRO2), flag(m, Model::OB_GYRO3));
      rebind(m, FUNC_GOVERNOR, flag(m, Model::OB_GOVERNOR), FUNC_GOVERNOR, true);
      break;
    case MODEL_COPTER:
      rebind(m, FUNC_THROTTLE, true, FUNC_THROTTLE);
      rebind(m, FUNC_AILERON, true, FUNC_AILERON);
      rebind(m, FUNC_ELEVATOR, true, FUNC_ELEVATOR);
      rebind(m, FUNC_RUDDER, true, FUNC_RUDDER);
      gearAndGyroRule(m, m->gearServos > 0, flag(m, Model::OB_GYRO1), flag(m, Model::OB_GYRO2),
                      flag(m, Model::OB_GYRO3));
      for (int16_t c = FUNC_COPTER_MODE; c <= FUNC_COPTER_YAW; ++c) rebind(m, c, true, 0);
      break;
    default:
      rebind(m, FUNC_THROTTLE, m->motorCount != 0, FUNC_THROTTLE);
      break;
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

// ---- The form --------------------------------------------------------------------------

Form* FormFunctionAssignment::instance(void*) { return new FormFunctionAssignment(nullptr); }

FormFunctionAssignment::FormFunctionAssignment(Model* m) : SetupStepForm(m) {
  setButton(0, SOFTKEY_IMAGE, inSequence ? &Images::Backward : &Images::Options);
  setButton(1, SOFTKEY_TEXT, &text(TXT_AUTO));
  setButton(2, SOFTKEY_IMAGE, &Images::Add);
  setButton(3, SOFTKEY_IMAGE, &Images::Delete);
  if (inSequence) setButton(4, SOFTKEY_IMAGE, &Images::Forward);
  else setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  helpPage = 48;
  setTitle(&text(TXT_FUNCTIONS_ASSIGNMENT));
  backgroundFlag = 6;
  margin = 0;

  Row* heading = new Row();
  heading->addComponent(new Label(text(TXT_FUNCTION).data, true, 0, Font_Enum(1)));
  heading->addComponent(new Label(text(TXT_CONTROL).data, true, 0, Font_Enum(1)), 101);
  heading->addComponent(new Label(text(TXT_TRIM).data, true, 0, Font_Enum(1)), 86);
  heading->addComponent(new Label(text(TXT_TRIM_MAX).data, true, 0, Font_Enum(1)), 106);
  addComponent(heading);

  rows = new Frame(-1, 0, true, true);
  rows->setChangeCallback(&indexChangedCallback, this);
  addComponent(rows);

  assignDefault(model);
  buildMenu();
  if (rows->componentCount() > 0) rows->setFocus(true, 0);
}

int FormFunctionAssignment::focusedRow() {
  if (!rows->hasFocusInside() && !rows->hasFocus()) return -1;
  return rows->focusIndex;
}

void FormFunctionAssignment::buildMenu() {
  const int remembered = rows->focusIndex;
  rows->clearComponents();
  labelBoxes.setSize(0);
  controlBoxes.setSize(0);
  trimBoxes.setSize(0);
  trimMaxBoxes.setSize(0);

  model->startEditing();
  model->sortFunctions();
  for (int i = 0; i < model->functions.count; ++i) {
    ModelFunction& f = model->functions.data[i];
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 2, '.', false);
    row->addComponent(new Label(number.data, true, 0, Font_Enum(0)));
    Textbox* label = new Textbox(f.label, kLabelLength, Font_Enum(0), false);
    Inputbox* control = new Inputbox(&f.control, Font_Enum(0));
    Inputbox* trim = new Inputbox(&f.trimControl, Font_Enum(0));
    Intbox32* trimMax = new Intbox32(-100, 100, f.trimMax, 1, 3,
                                     &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
    trimMax->setVisible(f.trimControl.isAssigned());
    FormComponent* boxes[4] = {label, control, trim, trimMax};
    for (FormComponent* c : boxes) c->setChangeCallback(&changedCallback, this);
    row->addComponent(label);
    row->addComponent(control, 101);
    row->addComponent(trim, 86);
    row->addComponent(trimMax, 106);
    rows->addComponent(row);
    labelBoxes.append(label);
    controlBoxes.append(control);
    trimBoxes.append(trim);
    trimMaxBoxes.append(trimMax);
  }
  model->finishEditing(false);

  const int n = rows->componentCount();
  if (remembered >= 0 && remembered < n) rows->setFocus(true, remembered);
  else if (n > 0) rows->setFocus(true, n - 1);
  checkButtons();
}

void FormFunctionAssignment::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormFunctionAssignment*>(context);
  const int r = self->focusedRow();
  if (r < 0 || r >= self->labelBoxes.count) return;
  Model* m = self->model;
  m->startEditing();
  if (r < m->functions.count) {
    ModelFunction& f = m->functions.data[r];
    f.control = self->controlBoxes.data[r]->item;
    f.trimControl = self->trimBoxes.data[r]->item;
    f.trimMax = uint8_t(self->trimMaxBoxes.data[r]->value);
    f.label = self->labelBoxes.data[r]->text;
    self->trimMaxBoxes.data[r]->setVisible(f.trimControl.isAssigned());
  }
  m->finishEditing(true);
}

void FormFunctionAssignment::indexChangedCallback(void* context, FormComponent*) {
  static_cast<FormFunctionAssignment*>(context)->checkButtons();
}

void FormFunctionAssignment::checkButtons() {
  const bool full = model->functions.count >= model->functions.capacity ||
                    model->findFreeUserFunction() < 0;
  softKeys[2].type = full ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE;
  softKeys[3].type = focusedRow() < 0 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE;
}

void FormFunctionAssignment::addUserFunction() {
  model->startEditing();
  const int code = model->findFreeUserFunction();
  bool added = false;
  if (code > 0 && model->functions.count < model->functions.capacity) {
    ModelFunction f{int16_t(code)};
    if (f.control.flags & SwitchItem::PROPORTIONAL_ALLOWED) f.control.flags |= SwitchItem::PROPORTIONAL;
    added = model->addFunction(f) == RESULT_OK;
  }
  model->finishEditing(true);
  if (!added) return;
  ModelFunction* f = model->getFunctionById(int16_t(code));
  if (f) {
    String label(f->label);
    FormManager::instance()->addForm(Textbox::createEntry(&label, kLabelLength, Textbox::NORMAL, false, false), true);
    model->startEditing();
    if ((f = model->getFunctionById(int16_t(code)))) f->label = label;
    model->finishEditing(true);
  }
  buildMenu();
  if (rows->componentCount() > 0) rows->setFocus(true, rows->componentCount() - 1);
}

void FormFunctionAssignment::deleteFunction() {
  const int r = focusedRow();
  if (r < 0 || r >= model->functions.count) return;
  const int16_t code = model->functions.data[r].code;
  String label(model->functions.data[r].label);
  const bool user = code >= FUNC_USER_FIRST && code <= FUNC_USER_LAST;
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&text(user ? TXT_REALLY_DELETE : TXT_ASSIGN_AUTO), &label, nullptr, 0,
                            false, 0),
              true);
  if (fm->formResult == 0) return;
  model->startEditing();
  model->deleteFunction(code);
  model->finishEditing(true);
  assignDefault(model);
  buildMenu();
}

bool FormFunctionAssignment::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F1:
      if (inSequence) return handleStepKeys(BUTTON_ESC);
      openExternalForm(EXT_CONVERT_SWITCHES, true, model);
      buildMenu();
      return true;
    case BUTTON_F2:
      fm->addForm(new FormYesNo(&text(TXT_ASSIGN_AUTO), &text(TXT_DIGITAL_TRIMS_RESET), nullptr, 0,
                                false, 0),
                  true);
      if (fm->formResult != 0) {
        reAssignDefault(model);
        buildMenu();
      }
      return true;
    case BUTTON_F3:
      addUserFunction();
      return true;
    case BUTTON_F4:
      deleteFunction();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      return handleStepKeys(code);
    default:
      return false;
  }
}
