// The main screen's items of the active flight mode (or of the layout all flight modes share):
// the value of each item picked from the pick list, its size, its place, additions and
// deletions, and the switch between per-flight-mode and common layouts. Every change is
// written into the model at once.
#pragma once

#include <stdint.h>

#include "telemetry/displayedlayout.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Selectbox;
class TelemetrySelectBox;

class FormDisplayedTimers : public Form {
public:
  Model* model;
  int shownMode = 0;
  Vector<String*> labels;  // the pick list, built once
  Vector<TimerTelemList> choices;
  Vector<TelemetrySelectBox*> valueBoxes;  // parallel to the item rows
  Vector<Selectbox*> sizeBoxes;
  Buttonbox* scopeButton = nullptr;
  String rvTexts[2];
  String* rvOptions[2] = {};
  String* noYesOptions[2] = {};
  uint8_t building = 0;

  FormDisplayedTimers();
  ~FormDisplayedTimers() override;
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  void printForm(DisplayAdapter* surface) override;

  static void changedCallback(void* context, FormComponent* sender);
  // The header button: flips the common-layout flag (with the question when it becomes set).
  void switchScope();
  bool commonLayout() const { return displayedlayout::commonLayout(model); }

  // Which items of a layout get a group line above them: groups hold at most six units of
  // single (1), double (2), terminal-window (4) and application values. marks[i] for item i.
  static void groupLines(const TimerTelemList* items, int count, bool* marks);
  static bool isTerminalWindow(const TimerTelemList& item) { return displayedlayout::isTerminalWindow(item); }

private:
  int itemCount();
  void refreshSizeBox(int index, const TimerTelemList& item, bool selectDefault);
  void store(int row);
  void swapItems(int a, int b);
  void addItem();
};
