// The "Device Explorer": the device table as a tree of fixed-width rows with online marks, the
// entry to a device's configuration, its files and the device command overview; simulated
// devices are added from the device database and the table can be reset.
#pragma once

#include <stdint.h>

#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Model;

class FormDevices : public Form {
public:
  struct DeviceRow {
    uint32_t id = 0;
    Buttonbox* stateBox = nullptr;
  };

  Model* model;
  Vector<Device> copy;
  Vector<DeviceRow> rows;

  FormDevices();
  ~FormDevices() override;
  static Form* instance(void*);

  int getTimeout() override { return 20; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return 0; }
  void buildMenu();
  void listDevices();
  void addDeviceRow(const Device& d, uint32_t parent, int depth);
  void checkButtons();
  // A device row (not the closing "RC Switch" link).
  bool isDeviceIndex(int index) const;
  // The device of the focused row in the copy, or null.
  const Device* focusedDevice() const;
  static void selectedIndexChanged(void* context, FormComponent* sender);

private:
  void addSimulatedDevice();
  void openDevice(uint32_t id);
  String title_, ok_;
};

// Registers the device forms with the menus and the main menu's F5 (the servo telemetry
// list among them).
void registerDeviceForms();
