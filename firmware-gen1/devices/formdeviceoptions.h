// The "Menu" of a device's configuration pages: export, import and, for a device with files,
// the file browser, in fixed-width rows; the choice is the form's result.
#pragma once

#include <stdint.h>

#include "devices/deviceoptionstext.h"
#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Model;

class FormDeviceOptions : public Form {
public:
  enum : int32_t {
    OPTION_NONE = deviceoptions::OPTION_NONE,
    OPTION_EXPORT = deviceoptions::OPTION_EXPORT,
    OPTION_IMPORT = deviceoptions::OPTION_IMPORT,
    OPTION_FILES = deviceoptions::OPTION_FILES,
  };

  FormDeviceOptions(Model* model, uint32_t deviceId);

  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 0; }
  bool timerCallback() override { return false; }
  void printForm(DisplayAdapter*) override {}
  int64_t returnValue() override { return result; }
  void buildMenu();

  Model* model;
  Device device;
  int32_t result = OPTION_NONE;

private:
  String title_, back_, ok_;
};
