// What the gyro and governor forms share: the position of a three-position control, and one
// block of the form: an information row (position, live control value, the function's name)
// and an edit row (set point, tuning control, tuning range, scope button).
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"

class Buttonbox;
class Form;
class Frame;
class Inputbox;
class InputViewbox;
class Intbox32;
class Label;
struct ModelFunction;
class Model;

// 0 below -1500, 1 from -1500 to 1500, 2 above.
inline int controlPosition(int16_t x) { return x < -1500 ? 0 : x > 1500 ? 2 : 1; }

class FlightMode;
struct FunctionSpec;

// The settings (FunctionSpec) of the function at list position `index` in a flight mode; missing entries up to it
// are created with the defaults of their functions. Null when the list is full.
FunctionSpec* specCreated(Model* model, FlightMode& mode, int index);

struct PositionBlock {
  bool exists = false;
  int index = -1;          // the function's list position
  int position = -1;       // the control's position, -1 before the first look
  String name;             // "[" + label + "]"
  Label* positionLabel = nullptr;
  InputViewbox* live = nullptr;
  Intbox32* valueBox = nullptr;
  Inputbox* tuneBox = nullptr;
  Intbox32* rangeBox = nullptr;
  Buttonbox* scopeButton = nullptr;

  // Looks the function up (inside the caller's bracket): exists, index and name.
  void find(Model* model, int16_t code);
  // Adds the two rows to the form; the boxes call `changed`, the button `toggled`.
  void build(Frame* form, int valueLo, int valueHi, int rangeLo, int rangeHi, int tuningMargin,
             bool spaced, void (*changed)(void*, class FormComponent*),
             void (*toggled)(void*, class FormComponent*), void* context);
  // The position label's text for the current position.
  void showPosition();
  // Reads the control (inside the caller's bracket): true when the position changed.
  bool look(Model* model);
};
