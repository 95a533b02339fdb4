// Where a value comes from or goes to: a source assignment with its live state (opens the
// control assignment dialog on Enter), a device command used as an input, a bare vertical
// gauge, and an output channel's label.
#pragma once

#include <stdint.h>

#include "model/switchitem.h"
#include "runtime/fwstring.h"
#include "ui/component.h"
#include "ui/fonttypes.h"

class Form;
struct Command;

// A vertical gauge 10 pixels wide ending at right, over the height h: centred (from the
// middle) or from the bottom, the value scaled by fullScale.
void drawGauge(const DisplayAdapter* surface, int right, int h, int value, int fullScale,
               bool centred, bool focused, int xOffset);

class Inputbox : public FormComponent {
public:
  SwitchItem item;
  Font_Enum font;

  // A null item gives an unassigned one.
  Inputbox(const SwitchItem* item, Font_Enum font);

  // The label, the icon or gauge and the margins: never 0 wide in an automatic column.
  int16_t componentWidth() const override;
  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
  bool isUnassigned() const { return item.id <= 0 && item.source < 0; }
};

class InputDevicebox : public FormComponent {
public:
  // Opens the device command form for a command; set by the device layer at start-up.
  typedef Form* (*DeviceFormFactory)(Command* command);
  static DeviceFormFactory deviceFormFactory;

  Command* command;  // not owned
  Font_Enum font;
  char name[10] = {};
  int16_t value = 0;

  InputDevicebox(Command* command, Font_Enum font);

  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

class InputViewbox : public FormComponent {
public:
  int16_t value = 0;
  int16_t range;

  explicit InputViewbox(int16_t range);

  int16_t componentHeight() const override { return 16; }
  void printComponent(DisplayAdapter* surface, bool focused) override;
};

class Channelbox : public FormComponent {
public:
  int8_t channel;
  String name;
  Font_Enum font;

  Channelbox(int8_t channel, Font_Enum font);

  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};
