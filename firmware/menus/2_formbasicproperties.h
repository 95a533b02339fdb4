// The type-specific construction settings of a model (wing and tail, engines, swashplate,
// gyros, gimbal) with the drawings that follow them; they decide the default functions and
// the servo entries.
#pragma once

#include <stdint.h>

#include "menus/setupstep.h"

class Selectbox;
class Intbox32;
class Textbox;
class Label;
class Row;
class Canvas;
class DisplayAdapter;
class FormManager;

class FormBasicProperties : public SetupStepForm {
public:
  // Null: the current model (the form then also edits name and label).
  explicit FormBasicProperties(Model* model);
  static Form* instance(void* unused);

  static void updateModel(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  // On leaving outside the sequence: completes the default functions and, after a change,
  // runs the function and servo assignments.
  void checkChanged(FormManager* manager);

  // Drawings of the wing, the tail and the swashplate (from the components, not the model).
  void printAeroWing(DisplayAdapter* surface);
  void printAeroTail(DisplayAdapter* surface);
  void printHeli(DisplayAdapter* surface);

  bool changed = false;

  Textbox* nameBox = nullptr;
  Textbox* descBox = nullptr;
  Selectbox* wingBox = nullptr;
  Selectbox* tailBox = nullptr;
  Intbox32* motorBox = nullptr;
  Intbox32* airbrakeBox = nullptr;
  Intbox32* gearBox = nullptr;
  Selectbox* gyroBoxes[3] = {};
  Row* gyroRows[3] = {};
  Selectbox* heliBox = nullptr;
  Selectbox* swashBox = nullptr;
  Row* swashRow = nullptr;
  Selectbox* rearBox = nullptr;
  Row* rearRow = nullptr;
  Row* angleRow = nullptr;
  Label* angleLabel = nullptr;
  Intbox32* angleBox = nullptr;
  Intbox32* rotationBox = nullptr;
  FormComponent* leverSpacer = nullptr;
  Frame* leverFrame = nullptr;
  Label* leverHeading = nullptr;
  Intbox32* leverBoxes[4] = {};
  Selectbox* governorBox = nullptr;
  Selectbox* motorTypeBox = nullptr;
  Selectbox* gimbalBox = nullptr;

private:
  Frame* addGroup();
  Row* addRow(Frame* frame, int messageId, int labelWidth, FormComponent* box);
  Selectbox* choice(const int* messages, int count, String** storage, int index);
  Intbox32* number(int minimum, int maximum, int value, int unitMessage);
  void buildAero();
  void buildHeli();
  void buildGeneral();
  void buildCopter();
  void addGyroRow(Frame* frame, int gyro, bool on);
  int gyroIndex(int gyro) const;

  String* wingTexts[7] = {};
  String* tailTexts[6] = {};
  String* motorTexts[2] = {};
  String* heliTexts[2] = {};
  String* swashTexts[3] = {};
  String* rearTexts[2] = {};
  String* gimbalTexts[3] = {};
  String* noYesTexts[3][2] = {};
  String gyroLabels[3];
};
