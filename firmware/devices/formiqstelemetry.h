// The model's 16 servo value slots with their live values, and the selection form that lists
// the devices and pins reporting servo telemetry and, for a chosen one, its decodable values.
#pragma once

#include <stdint.h>

#include "devices/iqstelemetry.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Frame;
class Row;
class Intbox32;
class Label;
class Model;

class FormIQSTelemetryModel : public Form {
public:
  static constexpr int kSlots = 16;

  FormIQSTelemetryModel();
  ~FormIQSTelemetryModel() override;
  static Form* instance(void* context);

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  // The focused slot (0-15), -1 when none.
  int focusedSlot();

  Model* model;
  Frame* list = nullptr;
  Intbox32* boxes[kSlots] = {};
  Label* devices[kSlots] = {};  // each slot's device column

private:
  void checkButtons();
};

class FormIQSTelemetry : public Form {
public:
  FormIQSTelemetry(Model* model, int slot);
  ~FormIQSTelemetry() override;

  void buildMenu();
  void printForm(DisplayAdapter* surface) override;
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 50; }

  // The decoder entry of a list row; null when none.
  const IQSParam* entryOfRow(int row);

  Model* model;
  int slot;
  IQSTelemetry* decoder;
  bool deviceChosen = false;
  int builtCount = 0;
  Row* header = nullptr;
  Frame* list = nullptr;
  Vector<IQSKey> rowKeys;       // per row: the decoder entry it was built from
  Vector<Label*> valueLabels;  // per row: the value, or on a name row the device's name
  Vector<Buttonbox*> buttons;  // per row; null for a name row

private:
  // The selection button of a row was pressed.
  void selectionClicked();
  void select(int row);
  void refreshValues();
};
