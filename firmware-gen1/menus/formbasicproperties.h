// "Basic Properties": the structural properties of a model by its type (wing and tail, engine,
// airbrake and gear servos and gyros of an aeroplane; kind, swash plate, governor and gyros of
// a helicopter; engines and motor direction of a general model; gimbal, gyros and gear of a
// multicopter) with a picture of the servo layout. Every change goes into the model at once.
#pragma once

#include "runtime/fwstring.h"
#include "ui/form.h"

class BigRow;
class Intbox;
class Label;
class FormManager;
class Model;
class Row;
class Selectbox;
class Spacer;
class Textbox;

class FormBasicProperties : public Form {
public:
  Model* model;
  bool wizardMode;
  bool backPressed = false;
  bool nextPressed = false;
  bool structureChanged = false;
  String* wingTypeTexts[7] = {};
  String* tailTypeTexts[6] = {};
  String* motorTypeTexts[2] = {};
  String* heliKindTexts[2] = {};
  String* swashTypeTexts[3] = {};
  String* servoPositionTexts[2] = {};
  String* gimbalTexts[3] = {};
  Selectbox* wingTypeBox = nullptr;
  Selectbox* tailTypeBox = nullptr;
  Selectbox* motorTypeBox = nullptr;
  Intbox* engineCountBox = nullptr;
  Intbox* gearServosBox = nullptr;
  Intbox* airbrakeServosBox = nullptr;
  Selectbox* heliKindBox = nullptr;
  Selectbox* swashTypeBox = nullptr;
  Selectbox* servoPositionBox = nullptr;
  Intbox* leverBoxes[4] = {};
  Intbox* angleBox = nullptr;
  Intbox* rotationBox = nullptr;
  Row* servoPositionRow = nullptr;
  Row* swashTypeRow = nullptr;
  Row* gyro2Row = nullptr;
  Row* gyro3Row = nullptr;
  BigRow* angleRow = nullptr;
  Row* leverRow = nullptr;
  Label* leverLabel = nullptr;
  Label* angleLabel = nullptr;
  Spacer* leverSpacer = nullptr;
  Selectbox* gimbalBox = nullptr;
  Selectbox* governorBox = nullptr;
  Selectbox* gyroBoxes[3] = {};
  Textbox* nameBox = nullptr;
  Textbox* descriptionBox = nullptr;

  // Null: the active model.
  explicit FormBasicProperties(Model* model);
  ~FormBasicProperties() override;
  static Form* instance(void*);

  static void updateModel(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  void printAero(DisplayAdapter* adapter);
  void printHeli(DisplayAdapter* adapter);
  int64_t returnValue() override;
  // Leaving outside the sequence: the default functions are completed, and after a structural
  // change the function and servo assignments open.
  void checkChanged(FormManager* manager);
  int getTimeout() override { return 0; }

private:
  void buildAero();
  void buildHeli();
  void buildGeneral();
  void buildCopter();
  Selectbox* choice(String** texts, int count, int index);
  Selectbox* yesNo(bool on);
  Intbox* number(int16_t minimum, int16_t maximum, int16_t def, int16_t value, uint8_t digits,
                 const char* unit);
  Row* labelled(const char* text, FormComponent* box, int16_t labelWidth, int16_t boxWidth);
  Row* gyroRow(int n, Selectbox* box, int16_t boxWidth);
  // The rows were dropped before the assignment forms opened on leaving.
  bool cleared_ = false;
  String title_, ok_, yes_, no_;
  String* yesNoTexts_[2];
};
