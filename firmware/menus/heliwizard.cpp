/*
 * Makes the helicopter assistant's decisions from the Model it is given and keeps no state of its
 * own. steps, addIdleModes and flybarlessDevice work inside an edit bracket the caller has opened,
 * while curveAction, separateCurve and flybarlessPage open and close their own. For a curve step,
 * curveAction finds the function's index and says whether to ask; after a yes, separateCurve takes
 * that index.
 */
#include "menus/heliwizard.h"

#include <string.h>
#include <strings.h>

#include "devices/devices.h"
#include "model/model.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"

namespace HeliWizard {

const char* const kIdleNames[3] = {"Idle 1", "Idle 2", "Idle 3"};

namespace {

// A device name used as a file name: not empty, no separators, no "..", no control bytes.
bool plainName(const char* name) {
  if (!name || !*name || strstr(name, "..")) return false;
  // The cast keeps bytes from 0x80 up from comparing as negative, and so as control bytes, where
  // char is signed.
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) return false;
  return true;
}

}  // namespace

int steps(const Model* m, uint8_t* out) {
  const bool heli = m->modelType == MODEL_HELI;
  const bool flybarless = m->heliFlag == 1;
  // The row order is the order on the screen. Swash and flybarless exclude each other, so at most
  // seven of the eight rows are shown.
  const struct {
    bool shown;
    uint8_t step;
  } rows[kMaxSteps] = {{heli && m->swashType != Model::kSwashMechanical && !flybarless, STEP_SWASH},
                       {flybarless, STEP_FLYBARLESS},
                       {true, STEP_FLIGHT_MODES},
                       {true, STEP_CURVES},
                       {true, STEP_THROTTLE_CURVE},
                       {true, STEP_PITCH_CURVE},
                       {true, STEP_GYROS},
                       {(m->optionBits1 & Model::OB_GOVERNOR) != 0, STEP_GOVERNOR}};
  int n = 0;
  for (const auto& r : rows)
    if (r.shown) out[n++] = r.step;
  return n;
}

int16_t stepMessage(uint8_t step) {
  switch (step) {
    case STEP_SWASH: return 338;           // "Swash Mix"
    case STEP_FLYBARLESS: return 717;      // "Vantor"
    case STEP_FLIGHT_MODES: return 65;     // "Flight Modes"
    case STEP_CURVES: return 70;           // "Function Curves"
    case STEP_THROTTLE_CURVE: return 564;  // "Throttle curve"
    case STEP_PITCH_CURVE: return 565;     // "Pitch curve"
    case STEP_GYROS: return 339;           // "Gyro Settings"
    case STEP_GOVERNOR: return 342;        // "Governor Settings"
    default: return 0;
  }
}

bool isSubStep(uint8_t step) { return step == STEP_THROTTLE_CURVE || step == STEP_PITCH_CURVE; }

bool modesAlreadyAsked(const Model* m) { return m->flightModeCount > 2; }

void idleNamesLine(String* out) {
  out->assign(kIdleNames[0]);
  for (int i = 1; i < 3; ++i) {
    out->append(", ");
    out->append(kIdleNames[i]);
  }
}

void addIdleModes(Model* m) {
  // Copied by value, so the template stays the same while modes are added to the model.
  FlightMode copy = m->flightModes[0];
  for (int i = 0; i < 3; ++i) {
    // After a failed add the last mode is an older one; going on would rename it and reset its
    // switch.
    if (m->addFlightMode(copy) != RESULT_OK) continue;
    FlightMode& added = m->flightModes[m->flightModeCount - 1];
    // Appended in falling order: i = 0 gives "Idle 3", i = 2 gives "Idle 1".
    added.name.assign(kIdleNames[2 - i]);
    added.delay = 0;
    added.modeSwitch.reset();
  }
}

CurveAction curveAction(Model* m, int16_t code, bool asked, int* index) {
  m->startEditing();
  *index = -1;
  ModelFunction* f = m->getFunctionById(code, index);
  const bool common = f && (f->flags & ModelFunction::G_CURVE);
  // The curve flag is read before the bracket closes; afterwards the pointer is just tested for
  // null.
  m->finishEditing(false);
  if (!f) return CURVE_NONE;
  return common && !asked ? CURVE_ASK : CURVE_OPEN;
}

void separateCurve(Model* m, int index) {
  m->startEditing();
  if (ModelFunction* f = m->getFunction(index)) f->flags &= uint8_t(~ModelFunction::G_CURVE);
  m->finishEditing(true);
}

bool flybarlessDevice(Model* m, uint32_t* id, String* path) {
  DeviceStruct* devices = m->getDeviceStruct();
  const Device* found = nullptr;
  for (int i = 0; i < devices->deviceCount(); ++i) {
    const Device* d = devices->getDevice(i);
    // The search goes on after a match, so a later device replaces an earlier one. Devices with id
    // 0 are passed over.
    if (d && d->id != 0 && strncasecmp(d->name, "VANTOR", 6) == 0) found = d;
  }
  if (!found || !plainName(found->name)) return false;
  *id = found->id;
  path->assign("./Devices");
  path->append("/");
  path->append(found->name);
  path->append(".jsn");
  return true;
}

bool flybarlessPage(Model* m, uint32_t* id) {
  String path;
  m->startEditing();
  const bool found = flybarlessDevice(m, id, &path);
  // The path is a String of its own, so the file can be looked up after the bracket is closed.
  m->finishEditing(false);
  FileFolder info;
  return found && fileInfo(path.data, &info) && info.size > 0;
}

}  // namespace HeliWizard
