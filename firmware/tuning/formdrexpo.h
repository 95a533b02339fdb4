// "Dual Rate/Exponential": the read-only list of every function's rates and exponentials as
// they apply now, and the editor of one function with its response graph.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox32;
class Label;
class Model;
class Poly;
struct FunctionSpec;
struct ModelFunction;

class FormDrExpo : public Form {
public:
  FormDrExpo();
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  Intbox32* createIntbox(int16_t limit);
  int focusedRow();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  Model* model;
  Frame* list;
  Vector<Intbox32*> rateNeg, ratePos, expoNeg, expoPos;
  Vector<Buttonbox*> scopes;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;

private:
  void styleEdit();
};

class FormDrExpoEdit : public Form {
public:
  enum : int { ROW_TITLE = 0, ROW_POSITION = 2, ROW_RATE = 3, ROW_EXPO = 4, ROW_SWITCH = 5, ROW_SYM = 6 };

  FormDrExpoEdit(Model* model, int function);
  ~FormDrExpoEdit() override;

  void buildMenu();
  void setValues();
  void checkButtons();
  Intbox32* createIntbox(int16_t minimum, int16_t maximum, int16_t initial);

  static void changedCallback(void* context, FormComponent* sender);
  static void buttonChanged(void* context, FormComponent* sender);
  static void globalLocalIndexChanged(void* context, FormComponent* sender);
  static void indexChanged(void* context, FormComponent* sender);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  void printForm(DisplayAdapter* surface) override;

  // The function and its spec in the shown flight mode; null when either is missing.
  ModelFunction* function();
  FunctionSpec* spec();
  bool twoSided();

  Model* model;
  int functionIndex;
  int16_t shownFlightMode = -1;
  int shownPosition = 0;
  uint8_t loading = 0;
  int16_t lastInput = 0;
  int16_t lastOutput = 0;
  Buttonbox* scopeButton = nullptr;
  Label* positionLabel = nullptr;
  Intbox32* rateNegBox = nullptr;
  Intbox32* ratePosBox = nullptr;
  Intbox32* expoNegBox = nullptr;
  Intbox32* expoPosBox = nullptr;
  Inputbox* switchBox = nullptr;
  Buttonbox* propButton = nullptr;
  Buttonbox* symImage = nullptr;
  Buttonbox* symButton = nullptr;
  Poly* poly;
  // The curve view's 32 points of the last drawing, in the graph box's coordinates.
  float curveX[32] = {}, curveY[32] = {};

private:
  String title;
  void moveFocusTo(Intbox32* from, Intbox32* to);
};
