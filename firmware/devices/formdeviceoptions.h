// The "Menu" of a device's configuration: export, import and (for a device with files) the
// file browser, with the description package's date and the device firmware's version.
#pragma once

#include <stdint.h>

#include "devices/deviceoptionstext.h"
#include "devices/devices.h"
#include "ui/form.h"

class Model;

class FormDeviceOptions : public Form {
public:
  enum Option : int32_t { OPTION_NONE = 0, OPTION_EXPORT = 1, OPTION_IMPORT = 2, OPTION_FILES = 3 };

  FormDeviceOptions(Model* model, uint32_t deviceId);

  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return result; }
  void buildMenu();

  Model* model;
  Device device;
  int32_t result = OPTION_NONE;
};
