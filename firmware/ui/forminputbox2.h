// The control assignment dialog: the user moves a physical control (found when it leaves its
// start value by more than 2000) or picks a logical source from 12 categories, then sets how
// it acts (proportional centred or one-sided, switch with a switch point, switch on a
// position) and whether it is reversed. Works on a copy of the caller's item and writes it
// back only when accepted.
#pragma once

#include <stdint.h>

#include "model/switchitem.h"
#include "runtime/vector.h"
#include "ui/switchassign.h"
#include "ui/form.h"

class Control;
class Intbox32;
class Model;

class FormInputBox2 : public Form {
public:
  static constexpr int kCategories = switchassign::kGroups;
  static constexpr int kControls = 26;
  static constexpr int kDetectThreshold = 2000;
  // A value of -4000..4000 in whole percent (a remainder above half rounds up).
  static int percentHalfUp(int v) { return switchassign::percentHalfUp(v); }

  SwitchItem item{true, false};  // the working item
  SwitchItem* target;            // the caller's item, may be null
  Model* model;
  Control* controls;
  int16_t* baselines;
  bool waiting = false;
  bool modified = false;
  bool rebuildPending = false;
  bool listShown = false;
  uint8_t category = 0;      // 0: the category list
  int16_t refocusRow = 0;    // row of the category last opened
  uint8_t rowCategories[kCategories] = {};
  Vector<int16_t> rowIds;    // parameter of each source row (below the back row)
  Vector<int16_t> rowCodes;  // source code of each source row
  Vector<Intbox32*> rowValues;  // live value box of each source row, null for none

  explicit FormInputBox2(SwitchItem* item);
  ~FormInputBox2() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 50; }
  void printForm(DisplayAdapter* surface) override;

  static void linkClicked(void* form, FormComponent* sender);

  // Steps of the dialog, public for the tests.
  void buildMenu();
  void parseButtons();
  void takeBaselines();
  // The focused row of the list; -1 without one.
  int focusedRow() const { return focusIndex; }

private:
  void buildCategoryList();
  void buildCategory();
  // The rows of each category.
  void buildLogSwitch();
  void buildGyro();
  void buildSequencer();
  void buildPPM();
  void buildTrim();
  void buildMx();
  void buildVoice();
  void buildLua();
  void buildFunction();
  void buildChannel();
  void buildFlightMode();
  void buildTimer();
  // One source row: name, text, optional leading picture and live value box.
  void addSourceRow(const char* name, const char* text, int16_t code, int16_t param,
                    bool withValue, const Image* icon, bool spacer);
  void refreshValues();
  int liveValue(int row, bool* shown);
  bool detect();
  void assignRow(int row);
  void clearAssignment();
  void accept();
  void cancel();
  bool isPhysical() const { return item.source < 0; }
  bool isAssigned() const { return item.id > 0 || item.source >= 0; }
  bool physicalProportionalKind() const;
  // The present value of the source, proportional, centred and not reversed.
  int16_t sourceValue();
  void printOverview(DisplayAdapter* surface);
  int16_t readControl(int index) const;
};
