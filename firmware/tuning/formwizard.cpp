#include "tuning/formwizard.h"

#include <string.h>
#include <strings.h>

#include "menus/formswashmix.h"
#include "menus/menutable.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/locale.h"
#include "tuning/formfunccurve.h"
#include "tuning/formgovernor.h"
#include "tuning/formgyro2.h"
#include "tuning/tunetexts.h"
#include "ui/display.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/link.h"
#include "system/systemimages.h"

namespace {
enum : int { TXT_WZ_TITLE = 563, TXT_WZ_SWASH = 338, TXT_WZ_VANTOR = 717, TXT_WZ_FLIGHT_MODES = 65,
             TXT_WZ_CURVES = 70, TXT_WZ_THROTTLE_CURVE = 564, TXT_WZ_PITCH_CURVE = 565,
             TXT_WZ_GYRO = 339, TXT_WZ_GOVERNOR = 342, TXT_WZ_CREATE = 566, TXT_WZ_AUTOROT = 349,
             TXT_WZ_DEFAULT = 22, TXT_WZ_INDEPENDENT = 567, TXT_WZ_SEPARATE = 208 };

// A device name used as a file name: not empty, no separators, no "..", no control bytes.
bool wizardPlainName(const char* name) {
  if (!name || !*name || strstr(name, "..")) return false;
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) return false;
  return true;
}

bool wizardAsk(const String* question, const String* first, const String* second) {
  FormManager* fm = FormManager::instance();
  fm->formResult = 0;
  fm->addForm(new FormYesNo(question, first, second, 0, false, 0), true);
  return fm->formResult != 0;
}
}  // namespace

const char* const FormWizard::FMNames[3] = {"Idle 1", "Idle 2", "Idle 3"};
FormWizard::CurveEditorFactory FormWizard::curveEditor = &FormWizard::functionCurveEditor;

Form* FormWizard::functionCurveEditor(Model* model, int functionIndex) {
  return new FormFunctionCurve(model, functionIndex);
}
FormWizard::DeviceEditFactory FormWizard::deviceEdit = nullptr;

Form* FormWizard::instance(void*) { return new FormWizard(); }

FormWizard::FormWizard() : model(config.getModel()) {
  setTitle(&text(TXT_WZ_TITLE));
  setButton(0, SOFTKEY_TEXT, &text(MSG_ESC));
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(2, SOFTKEY_IMAGE, &Images::Online);
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  model->startEditing();
  const bool heli = model->modelType == MODEL_HELI;
  const bool flybarless = model->heliFlag == 1;
  const bool swash = heli && model->swashType != Model::kSwashMechanical && !flybarless;
  const bool governor = (model->optionBits1 & Model::OB_GOVERNOR) != 0;
  flightModesAsked = model->flightModeCount > 2;
  model->finishEditing(false);
  if (!heli) {
    removeForm();
    return;
  }
  struct {
    bool shown;
    int message;
    uint8_t step;
    bool dash;
  } rows[kMaxRows] = {{swash, TXT_WZ_SWASH, STEP_SWASH, false},
                      {flybarless, TXT_WZ_VANTOR, STEP_FLYBARLESS, false},
                      {true, TXT_WZ_FLIGHT_MODES, STEP_FLIGHT_MODES, false},
                      {true, TXT_WZ_CURVES, STEP_CURVES, false},
                      {true, TXT_WZ_THROTTLE_CURVE, STEP_THROTTLE_CURVE, true},
                      {true, TXT_WZ_PITCH_CURVE, STEP_PITCH_CURVE, true},
                      {true, TXT_WZ_GYRO, STEP_GYROS, false},
                      {governor, TXT_WZ_GOVERNOR, STEP_GOVERNOR, false}};
  for (const auto& r : rows) {
    if (!r.shown) continue;
    String& t = texts[rowCount];
    t.assign(r.dash ? " - " : "");
    t.append(text(r.message));
    t.append(" >>");
    auto* link = new LinkSmall(t, false, 10, Font_Enum(2));
    link->setChangeCallback(&selectedIndexChanged, this);
    addComponent(link);
    links[rowCount] = link;
    steps[rowCount++] = r.step;
  }
  setChangeCallback(&indexChangedCallback, this);
  const uint8_t remembered = TGetMenu(1);
  if (int8_t(remembered) < 0) TSetMenu(1, 0);
  else if (remembered < rowCount) links[remembered]->setFocus();
}

int FormWizard::focusedRow() {
  for (int i = 0; i < rowCount; ++i)
    if (links[i]->hasFocus()) return i;
  return -1;
}

void FormWizard::indexChangedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormWizard*>(context);
  const int row = self ? self->focusedRow() : -1;
  if (row >= 0) TSetMenu(1, int8_t(row));
}

void FormWizard::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormWizard*>(context);
  if (!self) return;
  for (int i = 0; i < self->rowCount; ++i)
    if (self->links[i] == sender) self->runStep(self->steps[i]);
}

void FormWizard::addIdleModes(Model* m) {
  FlightMode copy = m->flightModes[0];
  for (int i = 0; i < 3; ++i) {
    if (m->addFlightMode(copy) != RESULT_OK) continue;
    FlightMode& added = m->flightModes[m->flightModeCount - 1];
    added.name.assign(FMNames[2 - i]);
    added.delay = 0;
    added.modeSwitch.reset();
  }
}

bool FormWizard::flybarlessDevice(Model* m, uint32_t* id, String* path) {
  DeviceStruct* devices = m->getDeviceStruct();
  const Device* found = nullptr;
  for (int i = 0; i < devices->deviceCount(); ++i) {
    const Device* d = devices->getDevice(i);
    if (d && d->id != 0 && strncasecmp(d->name, "VANTOR", 6) == 0) found = d;
  }
  if (!found || !wizardPlainName(found->name)) return false;
  *id = found->id;
  path->assign("./Devices");
  path->append("/");
  path->append(found->name);
  path->append(".jsn");
  return true;
}

void FormWizard::curveStep(int16_t code, int message, bool* asked) {
  model->startEditing();
  int index = -1;
  ModelFunction* f = model->getFunctionById(code, &index);
  const bool global = f && (f->flags & ModelFunction::G_CURVE);
  model->finishEditing(false);
  if (!f) return;
  if (global && !*asked &&
      wizardAsk(&text(TXT_WZ_INDEPENDENT), &text(message), &text(TXT_WZ_SEPARATE))) {
    model->startEditing();
    if (ModelFunction* again = model->getFunction(index)) again->flags &= uint8_t(~ModelFunction::G_CURVE);
    model->finishEditing(true);
  }
  *asked = true;
  if (curveEditor) {
    FormManager::instance()->addForm(curveEditor(model, index), true);
  } else {
    String missing(text(message));
    setStatusMessage(&missing, kStatusSeconds);
  }
}

void FormWizard::runStep(uint8_t step) {
  FormManager* fm = FormManager::instance();
  switch (step) {
    case STEP_SWASH:
      fm->addForm(new FormSwashMix(model), true);
      break;
    case STEP_FLIGHT_MODES:
      if (!flightModesAsked) {
        String names(FMNames[0]);
        names.append(", ");
        names.append(FMNames[1]);
        names.append(", ");
        names.append(FMNames[2]);
        String second(text(TXT_WZ_AUTOROT));
        second.append(", ");
        second.append(text(TXT_WZ_DEFAULT));
        if (wizardAsk(&text(TXT_WZ_CREATE), &names, &second)) {
          model->startEditing();
          addIdleModes(model);
          model->finishEditing(true);
        }
        flightModesAsked = true;
      }
      openMenuForm(MENU_FLIGHT_MODES, true);
      break;
    case STEP_CURVES:
      openMenuForm(MENU_FUNCTION_CURVES, true);
      break;
    case STEP_THROTTLE_CURVE:
      curveStep(4, TXT_WZ_THROTTLE_CURVE, &throttleCurveAsked);
      break;
    case STEP_PITCH_CURVE:
      curveStep(10, TXT_WZ_PITCH_CURVE, &pitchCurveAsked);
      break;
    case STEP_GYROS:
      fm->addForm(new FormGyro2(), true);
      break;
    case STEP_GOVERNOR:
      fm->addForm(new FormGovernor(), true);
      break;
    case STEP_FLYBARLESS: {
      uint32_t id = 0;
      String path;
      model->startEditing();
      const bool found = flybarlessDevice(model, &id, &path);
      model->finishEditing(false);
      FileFolder info;
      if (found && fileInfo(path.data, &info) && info.size > 0 && deviceEdit)
        fm->addForm(deviceEdit(model, model->getDeviceStruct(), id), true);
      else
        openMenuForm(MENU_DEVICE_EXPLORER, true);
      break;
    }
    default:
      break;
  }
}

bool FormWizard::buttonClicked(ButtonCode code, int count) {
  if (code == BUTTON_MENU) return true;
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    case BUTTON_F2:
      tune::openOutputMonitor();
      return true;
    case BUTTON_F3:
      openExternalForm(EXT_TRAINER, true, model);
      return true;
    default:
      return false;
  }
}

void FormWizard::printForm(DisplayAdapter* s) {
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  Form::printForm(s);
}
