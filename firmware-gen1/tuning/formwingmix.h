// The tail and wing mixes: "V-Tail Mix" (FormVTail), "Delta/Elevon Mix" (FormDelta) and
// "Ailevator" (FormAilevator): per servo, the share of the elevator and of the rudder or the
// aileron, in the flight mode shown or in all of them; and "Aileron Differential"
// (FormDifferential): each aileron servo's up and down travel with an in-flight adjustment;
// "Snap Roll" (FormSnapRoll): the rates, delays and switches of the four snap-roll figures.
#pragma once

#include <stdint.h>

#include "menus/wingmix.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class BigRow;
class Buttonbox;
class Label;
class Selectbox;
class Inputbox;
class Intbox;
class Model;

class FormTailMix : public Form {
public:
  explicit FormTailMix(wingmix::Tail tail);

  void setValues();
  void setSymKey();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }

  wingmix::Tail tail;
  Model* model;
  int16_t shownFlightMode = -1;
  int n = 2;
  uint8_t loading = 0;
  Buttonbox* scopeButton = nullptr;
  Intbox* boxes[2][4] = {};  // row 0 the elevator, row 1 the rudder or aileron

private:
  String title_, sym_, ok_, rowNames_[2], captions_[4];
};

class FormVTail : public FormTailMix {
public:
  FormVTail() : FormTailMix(wingmix::VTAIL) {}
  static Form* instance(void*) { return new FormVTail(); }
};

class FormDelta : public FormTailMix {
public:
  FormDelta() : FormTailMix(wingmix::DELTA) {}
  static Form* instance(void*) { return new FormDelta(); }
};

class FormAilevator : public FormTailMix {
public:
  FormAilevator() : FormTailMix(wingmix::AILEVATOR) {}
  static Form* instance(void*) { return new FormAilevator(); }
};

class FormDifferential : public Form {
public:
  FormDifferential();
  static Form* instance(void*) { return new FormDifferential(); }

  void setValues();
  void setKeys();
  // "Apply": the adjustment in effect becomes the stored travels.
  void apply();
  // The travels in effect now, as the form shows them in grey.
  void effective(int up[4], int down[4]);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void selectedControlChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  int16_t shownFlightMode = -1;
  int n = 1;
  uint8_t loading = 0;
  Inputbox* controlBox = nullptr;
  Intbox* adjustBox = nullptr;
  Buttonbox* scopeButton = nullptr;
  Intbox* upBoxes[4] = {};
  Intbox* downBoxes[4] = {};

private:
  String title_, sym_, apply_, ok_, captions_[4];
};

class FormSnapRoll : public Form {
public:
  FormSnapRoll();
  ~FormSnapRoll() override;
  static Form* instance(void*) { return new FormSnapRoll(); }

  void buildMenu();
  void setValues();
  Intbox* createIntbox(int16_t minimum, int16_t maximum, int16_t initial, String* unit, BigRow* row, int16_t width);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  int16_t shownFlightMode = 0;
  uint8_t loading = 0;
  Selectbox* modeBox = nullptr;
  Label* masterLabel = nullptr;
  Inputbox* masterBox = nullptr;
  Buttonbox* scopeButton = nullptr;
  Intbox* rates[3][4] = {};  // aileron, elevator, rudder per direction
  Inputbox* switches[4] = {};
  Intbox* delaysPos[4] = {};
  Intbox* delaysNeg[4] = {};

private:
  String title_, ok_, percent_, seconds_, names_[3];
  String* modes_[2] = {};
};
