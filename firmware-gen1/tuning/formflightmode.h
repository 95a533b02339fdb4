// "Flight Modes": the list of the model's flight modes in priority order with label, delay,
// switch and sound; adding a mode as a copy or a fresh one; one mode's options (announcement,
// set as default, delete, reset all).
#pragma once

#include <stdint.h>

#include "audio/soundlist.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class FileSelectbox;
class Inputbox;
class Intbox32;
class Model;
class Textbox;

class FormFlightMode : public Form {
public:
  explicit FormFlightMode(Model* model);
  static Form* instance(void* unused);

  void buildMenu();
  void checkButtons();
  // The focused row, -1 when none.
  int focusedRow();
  int modeOfRow(int row) const;

  static void changedCallback(void* context, FormComponent* sender);
  static void btnCallback(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 200; }

  Model* model;
  int activeMode = -1;
  Vector<Textbox*> labels;
  Vector<Intbox32*> delays;
  Vector<Inputbox*> switches;
  Vector<Buttonbox*> sounds;

private:
  String title_, ok_, seconds_;
  String numbers_[10];
};

class FormFlightModeEdit : public Form {
public:
  FormFlightModeEdit(Model* model, int index);
  int64_t returnValue() override { return result; }
  bool buttonClicked(ButtonCode code, int count) override;

  Model* model;
  int index;
  int result = 0;

private:
  void addFresh();
  String title_, esc_, no_, yes_;
};

class FormFlightModeOptions : public Form {
public:
  enum : int { LINE_NAME = 0, LINE_SOUND = 3, LINE_SET_DEFAULT = 5, LINE_DELETE = 6, LINE_RESET = 7 };

  FormFlightModeOptions(Model* model, int mode);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  int mode;
  FileSelectbox* soundBox = nullptr;
  Inputbox* switchBox = nullptr;

private:
  SoundFileList sounds_;
  String title_, back_, ok_;
};
