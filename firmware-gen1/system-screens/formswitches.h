// "Sticks/Switches Setup": one physical control at a time, chosen from the list or stepped
// with the arrow keys: its kind, the positions at which a proportional control switches on
// and off, a button's memory, the position required when the model is switched on, and its
// live state. Every change goes into the control table at once.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"
#include "ui/intbox.h"

class Buttonbox;
class Label;
class Selectbox;
struct ControlItem;

class FormSwitches : public Form {
public:
  enum SwitchRow : int {
    ROW_CONTROL = 0, ROW_TYPE_LABEL, ROW_TYPE, ROW_SPACE, ROW_ON, ROW_OFF, ROW_MEMORY, ROW_REQUIRED, ROW_STATUS,
    ROW_COUNT
  };

  // On list index `listIndex` (entries 2 and 3 are controls 3 and 2).
  explicit FormSwitches(int16_t listIndex);
  ~FormSwitches() override;
  static Form* instance(void*);

  void setValues();
  static void changeCallback(void* form, FormComponent* sender);
  static void optionButtonCallback(void* form, FormComponent* sender);
  static void buttonChangeCallback(void* form, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

  // The list entry chosen and the control table's index behind it (-1 with none).
  int listIndex() const;
  int controlIndex() const;

  String** names = nullptr;  // copies of the control names, in list order
  int nameCount = 0;
  bool updating = false;
  Selectbox* controlList = nullptr;
  Label* typeLabel = nullptr;
  Label* typeCaption = nullptr;
  Selectbox* typeBox = nullptr;
  Intbox* onBox = nullptr;
  Intbox* offBox = nullptr;
  Selectbox* memoryBox = nullptr;
  Selectbox* requiredBox = nullptr;
  Intbox* statusBar = nullptr;
  Buttonbox* statusPicture = nullptr;

private:
  Row* row(int index) { return reinterpret_cast<Row*>(content->getComponent(index)); }
  String title_, ok_, percent_;
  String kinds_[6], memory_[2], required_[4];
  String* kindEntries_[6];
  String* memoryEntries_[2];
  String* requiredEntries_[4];
};
