// "Dual Rate/Exponential": the list of every function's rates and exponentials in force, and
// the editor of one function with its response panel.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

// Declares two forms that keep no rates of their own, just pointers to the boxes that show them
// and the indexes saying which model entry is shown. The list hands the editor a model and a
// function index, and the editor looks the function and its spec up again at each use instead of
// storing pointers to them.
struct FunctionSpec;
struct ModelFunction;
class Model;
class Buttonbox;
class Label;
class Inputbox;
class Intbox;
class Poly;

class FormDrExpo : public Form {
public:
  FormDrExpo();
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  void checkButtons();
  Intbox* createIntbox(int16_t limit);
  int focusedLine();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }

  Model* model;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  // Parallel vectors: entry i of each belongs to row i and to function i.
  Vector<Intbox*> rateNeg, ratePos, expoNeg, expoPos;
  Vector<Buttonbox*> scopes;

private:
  String title_, edit_, ok_;
};

class FormDrExpoEdit : public Form {
public:
  // Row numbers in the content as buildMenu() adds them; 1 is a spacer, and LINE_SYM exists for
  // aileron and rudder only.
  enum : int { LINE_TITLE = 0, LINE_POSITION = 2, LINE_RATE = 3, LINE_EXPO = 4, LINE_SWITCH = 5, LINE_SYM = 6 };
  // The response panel in the content area: its place, size, centre and 50 px for 100 %.
  static constexpr int kPanelX = 215, kPanelY = 10, kPanelW = 101, kPanelH = 140;

  FormDrExpoEdit(Model* model, int function);
  ~FormDrExpoEdit() override;

  void buildMenu();
  void setValues();
  void checkButtons();
  Intbox* createIntbox(int16_t minimum, int16_t maximum, int16_t initial);

  static void changedCallback(void* context, FormComponent* sender);
  static void buttonChanged(void* context, FormComponent* sender);
  static void globalLocalIndexChanged(void* context, FormComponent* sender);
  static void indexChanged(void* context, FormComponent* sender);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

  ModelFunction* function();
  FunctionSpec* spec();
  bool twoSided();
  // The 21 points of the response curve in panel pixels (x, y pairs).
  void curvePoints(int16_t points[21][2]);

  Model* model;
  int functionIndex;
  int16_t shownFlightMode = -1;
  // Counted from 0 and taken from the position in force by timerCallback().
  int shownPosition = 0;
  // Both are refreshed by the timer callback and read when the cross is drawn.
  int16_t lastInput = 0;
  int16_t lastOutput = 0;
  uint8_t loading = 0;
  Buttonbox* scopeButton = nullptr;
  Label* positionLabel = nullptr;
  Intbox* rateNegBox = nullptr;
  Intbox* ratePosBox = nullptr;
  Intbox* expoNegBox = nullptr;
  Intbox* expoPosBox = nullptr;
  Inputbox* switchBox = nullptr;
  Buttonbox* propButton = nullptr;
  // These two stay null when the function has no symmetry row.
  Buttonbox* symImage = nullptr;
  Buttonbox* symButton = nullptr;
  // Owned by the form: made in the constructor, deleted in the destructor.
  Poly* poly;

private:
  void moveFocus(Intbox* from, Intbox* to);
  String title_, label_, sym_, clr_, apply_, ok_;
};
