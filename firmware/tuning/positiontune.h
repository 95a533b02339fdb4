// What the gyro and governor forms share: the position of a three-position control, and one
// block of the form: an information row (position, live control value, the function's name)
// and an edit row (set point, tuning control, tuning range, scope button).
#pragma once

#include <stdint.h>

#include "menus/gyrogovernor.h"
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

using gyrogov::controlPosition;

class FlightMode;
struct FunctionSpec;

using gyrogov::specCreated;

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
