// The switch assignment dialog: the user moves a physical control or picks a logical source
// from the source menu (a frame drawn over the dialog, shown with F1), then sets how it acts
// (proportional, centred, a switch at a switch point or on a position) and whether it is
// reversed. Works on a copy of the caller's item and writes it back only when confirmed. The
// rules are shared with the second generation (ui/switchassign.h); this form draws them on the
// 320-pixel screen.
#pragma once

#include <stdint.h>

#include "model/switchitem.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"
#include "ui/switchassign.h"

class Control;
class Model;

class FormInputBox2 : public Form {
public:
  SwitchItem* target;                 // the caller's item, may be null
  SwitchItem item{true, false};       // the working item
  Model* model;
  Control* controls;
  int16_t* initialPositions;          // one reading a control
  uint8_t selecting = 0;
  uint8_t changed = 0;
  uint8_t rebuild = 0;
  uint8_t submenu = 0;                // 0 the top list, else the group shown
  int16_t lastTopRow = 0;
  uint8_t topGroups[switchassign::kGroups] = {};
  Vector<short> ids;                  // identifiers of the function, flight-mode and timer rows

  explicit FormInputBox2(SwitchItem* item);
  ~FormInputBox2() override;
  FormInputBox2(const FormInputBox2&) = delete;
  FormInputBox2& operator=(const FormInputBox2&) = delete;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 50; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  void initValues();
  void parseButtons();
  void disableSelecting() { selecting = 0; }
  void buildMenu();
  static void linkClicked(void* form, FormComponent* sender);
  bool menuShown() const { return content && content->isVisible(); }

private:
  String title_;
  String keyTexts_[5];

  bool detect();
  void storeAndClose();
  void takeRow(int k);
  void refreshLiveValues();
  int16_t controlReading(int index);
  void printThresholdPanel(DisplayAdapter* a);
  void printPositionBoxes(DisplayAdapter* a);
  void printLowerPart(DisplayAdapter* a);

  // The source menu: the top list and the rows of each group.
  void buildTopList();
  void buildLogSwitch(), buildGyro(), buildSequencer(), buildPPM(), buildTrim(), buildMx();
  void buildVoice(), buildLua(), buildFunction(), buildChannel(), buildFlightMode(), buildTimer();
  // A row: name column, text column and a value box (none when valueWidth is 0); the two
  // texts stand `inset` pixels into their columns.
  void addValueRow(const char* name, int nameWidth, bool nameBold, const char* text,
                   int textWidth, int valueWidth, bool centredBar = false, int16_t inset = 10);
};
