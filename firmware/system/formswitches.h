// The physical controls' set-up: type, thresholds, button memory, required pre-flight position
// and the live status of one control at a time; and the stick-mode choice for new models.
#pragma once

#include <stdint.h>

#include "model/control.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Intbox32;
class Label;
class Row;
class Selectbox;
class Buttonbox;

class FormSwitches : public Form {
public:
  explicit FormSwitches(int16_t controlIndex);
  static Form* instance(void* unused);

  int16_t getTimeout() override { return 100; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;

  void setValues();
  // Control table index of the selected list entry.
  int selectedControl() const;

  static void changeCallback(void* context, FormComponent* sender);
  static void optionButtonCallback(void* context, FormComponent* sender);
  static void buttonChangeCallback(void* context, FormComponent* sender);

  String* names[26] = {};  // list entries, owned
  int16_t indexes[26] = {};
  int16_t entries = 0;
  String* typeNames[6] = {};  // the kinds offered
  String* memoryNames[2] = {};
  String* requiredNames[4] = {};
  Selectbox* controlList = nullptr;
  Row* typeRow = nullptr;
  Label* typeLabel = nullptr;
  Row* typeChoiceRow = nullptr;
  Label* typeChoiceLabel = nullptr;
  FormComponent* treePicture = nullptr;
  Selectbox* typeList = nullptr;
  Row* onRow = nullptr;
  Row* offRow = nullptr;
  Row* memoryRow = nullptr;
  Row* requiredRow = nullptr;
  Intbox32* onBox = nullptr;
  Intbox32* offBox = nullptr;
  Selectbox* memoryBox = nullptr;
  Selectbox* requiredBox = nullptr;
  Intbox32* statusBox = nullptr;
  Buttonbox* statusPicture = nullptr;
  uint8_t updating = 0;
  ~FormSwitches() override;
};

class FormStickMode : public Form {
public:
  int32_t mode;
  String captions[4];

  FormStickMode();
  static Form* instance(void* unused);
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

private:
  void setKeys();
};
