// "Heli Tuning": the settings a helicopter needs, in the order they are usually tuned; each
// row opens the form that edits one of them.
#pragma once

#include <stdint.h>

#include "menus/heliwizard.h"
#include "model/model.h"
#include "ui/form.h"

class FormWizard : public Form {
public:
  static constexpr int kMaxRows = HeliWizard::kMaxSteps;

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
