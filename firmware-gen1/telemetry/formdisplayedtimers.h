// The main screen's windows of the shown flight mode (or of the layout all flight modes
// share): the value of each window from the telemetry pick list, its size, its place,
// additions and deletions, the common-layout switch and the lines where a new page of the
// main screen begins. The rules are shared with the second generation (telemetry/displayedlayout).
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Model;
class Selectbox;
class TelemetrySelectBox;

class FormDisplayedTimers : public Form {
public:
  Model* model;
  int shownMode = 0;
  Vector<String*> labels;  // the pick list, built once
  Vector<TimerTelemList> choices;
  Vector<TelemetrySelectBox*> valueBoxes;  // by window
  Vector<Selectbox*> sizeBoxes;
  Buttonbox* scopeButton = nullptr;
  uint8_t building = 0;

  FormDisplayedTimers();
  ~FormDisplayedTimers() override;
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  static void changedCallback(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

private:
  int focusedRow() const;
  void setSizeOptions(int window, const TimerTelemList& item, bool selectDefault);
  void store(int row);
  void addWindow();
  String title_, telemetry_, double_, ok_;
  String rvTexts[2];
  String* rvOptions[2] = {};
  String* noYesOptions[2] = {};
};
