// "Gyro Settings" and "Governor Settings": for each gyro channel (or the governor) the value
// and tuning of the position its control selects, in the active flight mode or common to all.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class InputViewbox;
class Intbox;
class Label;
class Model;

class FormGyroChannels : public Form {
public:
  struct Block {
    bool exists = false;
    int channel = 0;
    int function = -1;
    int position = 255;  // not yet known
    String name;
    Label* positionLabel = nullptr;
    InputViewbox* live = nullptr;
    Intbox* valueBox = nullptr;
    Inputbox* switchBox = nullptr;
    Intbox* tuningBox = nullptr;
    Buttonbox* scopeButton = nullptr;
  };

  ~FormGyroChannels() override = default;
  void setValues();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }

  Model* model;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  Block blocks[4];
  int blockCount = 0;

protected:
  // The form for the channels first..last (0-2 the gyros, 3 the governor).
  FormGyroChannels(int titleId, int first, int last);
  // The gain in effect of a present channel, as shown.
  int valueInEffect(const Block& b);
  // The value in effect in brackets at x over the block's edit row, readable on its focus bar.
  void printValueInEffect(DisplayAdapter* a, const Block& b, int x);
  String title_, ok_, percent_;

private:
  void buildBlock(Block& b);
};

class FormGyro2 : public FormGyroChannels {
public:
  FormGyro2();
  static Form* instance(void* unused);
  void printForm(DisplayAdapter* adapter) override;
};

class FormGovernor : public FormGyroChannels {
public:
  FormGovernor();
  static Form* instance(void* unused);
  void printForm(DisplayAdapter* adapter) override;
};
