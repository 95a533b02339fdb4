// "Flight Modes": the list of a model's flight modes with label, delay, switch and sound,
// their order (priority), and the way to adding a mode and to one mode's options.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox32;
class Model;
class Textbox;

class FormFlightMode : public Form {
public:
  // Null: the current model.
  explicit FormFlightMode(Model* model);
  ~FormFlightMode() override;
  static Form* instance(void* unused);

  void buildMenu();
  void checkButtons();
  // The focused row, -1 when none.
  int focusedRow();
  // The flight mode a row shows: modes 1, 2, ... first, the default mode last.
  int modeOfRow(int row) const;

  static void changedCallback(void* context, FormComponent* sender);
  static void btnCallback(void* context, FormComponent* sender);
  static void listFocusChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int16_t getTimeout() override { return 200; }

  Model* model;
  Frame* list;
  Vector<Textbox*> labels;
  Vector<Intbox32*> delays;
  Vector<Inputbox*> switches;
  Vector<Buttonbox*> sounds;

private:
  Vector<String*> soundFiles;
  Vector<const char*> soundNames;
  String numbers[10];
};

// Adds a flight mode: a copy of the highlighted mode (Yes) or a fresh one made from the
// default mode (No, or at once when the index names no mode).
class FormFlightModeEdit : public Form {
public:
  FormFlightModeEdit(Model* model, int index);
  int64_t returnValue() override { return result; }
  bool buttonClicked(ButtonCode code, int count) override;
  // Appends a copy of the default mode with empty label, no delay, switch or sound; closes.
  void addFromDefault();

  Model* model;
  int index;
  int result = 0;
};

// One flight mode's announcement and the actions on it: make it the default mode, delete it,
// reset all modes.
class FormFlightModeOptions : public Form {
public:
  enum : int { ROW_SET_DEFAULT = 7, ROW_DELETE = 8, ROW_RESET = 9 };

  FormFlightModeOptions(Model* model, int mode);
  ~FormFlightModeOptions() override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;

  Model* model;
  int mode;
  FormComponent* soundBox = nullptr;  // FileSelectbox
  Inputbox* switchBox = nullptr;

private:
  Vector<String*> soundFiles;
  Vector<const char*> soundNames;
};
