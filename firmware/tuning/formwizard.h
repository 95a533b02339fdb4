// "Heli Tuning": the settings a helicopter needs, in the order they are usually tuned; each
// row opens the form that edits one of them.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "ui/form.h"

class FormWizard : public Form {
public:
  enum Step : uint8_t {
    STEP_SWASH = 3,
    STEP_FLIGHT_MODES = 4,
    STEP_CURVES = 5,
    STEP_THROTTLE_CURVE = 6,
    STEP_PITCH_CURVE = 7,
    STEP_GYROS = 8,
    STEP_GOVERNOR = 9,
    STEP_FLYBARLESS = 10,
  };
  static constexpr int kMaxRows = 8;
  static const char* const FMNames[3];

  // The editor of one function's curve (model, the function's list position): the function
  // curve editor (tests put their own form here). Null: the step names the missing form.
  typedef Form* (*CurveEditorFactory)(Model* model, int functionIndex);
  static CurveEditorFactory curveEditor;
  static Form* functionCurveEditor(Model* model, int functionIndex);
  // The settings page of one bus device (model, device table, device id); likewise.
  typedef Form* (*DeviceEditFactory)(Model* model, DeviceStruct* devices, uint32_t id);
  static DeviceEditFactory deviceEdit;

  FormWizard();
  static Form* instance(void* unused);

  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void indexChangedCallback(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  // Runs the step of a row.
  void runStep(uint8_t step);
  // Step 4's question answered Yes: three copies of mode 0 named "Idle 3", "Idle 2", "Idle 1".
  static void addIdleModes(Model* model);
  // The flybarless unit's description: the last device whose name begins with "VANTOR" and
  // whose name is a plain file name, and the path of its description. False when there is no
  // such device.
  static bool flybarlessDevice(Model* model, uint32_t* id, String* path);

  Model* model;
  uint8_t steps[kMaxRows] = {};
  FormComponent* links[kMaxRows] = {};
  int rowCount = 0;
  bool flightModesAsked = false;
  bool throttleCurveAsked = false;
  bool pitchCurveAsked = false;

private:
  void curveStep(int16_t code, int message, bool* asked);
  int focusedRow();
  String texts[kMaxRows];
};
