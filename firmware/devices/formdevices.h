// The device list ("Device Explorer"): the device table as a tree with online marks, from which
// a device's configuration pages, its own Lua app, its files and the device command overview
// open; the table can be reset, simulated devices added from the device database, and the RC
// switch settings reached.
#pragma once

#include <stdint.h>

#include "devices/devicelist.h"
#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Model;

class FormDevices : public Form {
public:
  static constexpr int kNameColumns = devicelist::kNameColumns;
  static constexpr int kHelpPage = devicelist::kHelpPage;

  struct DeviceRow {
    uint32_t id = 0;
    Buttonbox* statusBox = nullptr;
  };

  // Opens a device app's first form (app id, form number, title, device id); set by the app
  // runtime. Null: apps with forms cannot be shown.
  typedef Form* (*AppFormFactory)(uint32_t appId, uint8_t formNumber, const char* title, uint32_t deviceId);
  static AppFormFactory appFormFactory;

  FormDevices();
  ~FormDevices() override;
  static Form* instance(void* context);

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override;
  void buildMenu();
  void listDevices();
  void addDeviceRow(const Device& d, uint32_t parent, int depth);
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);

  // A free id for a device added by hand: 1 to 65534 and not in the table (the random pick,
  // or the next free one after it).
  static uint32_t unusedManualId(DeviceStruct* table);
  // "<name or [low:high]> padded to 14[port]".
  static void rowText(const Device& device, String* out);
  // The device of the focused row, or null (the RC switch link, nothing focused).
  const Device* focusedDevice();

  Vector<Device> snapshot;
  Vector<DeviceRow> rows;
  Model* model;

private:
  void addSimulatedDevice();
  // False when neither a description nor an app with a form could be opened.
  bool openDevice(uint32_t id);
};
