// File browsing on the transmitter: a link to the storage card and the tree of bus devices
// that offer file transfer, with a live presence mark; ENTER on a device opens its browser.
#pragma once

#include <stdint.h>

#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Model;
class PanelPicture;

class FormExplorer : public Form {
public:
  static constexpr int kNameColumns = 14;

  struct DeviceRow {
    uint32_t id = 0;
    PanelPicture* presence = nullptr;
  };

  explicit FormExplorer(Model* model);
  static Form* instance(void* context);

  void buildMenu();
  void listDevices();
  void addDeviceRow(const Device& d, uint32_t parent, int depth);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 20; }
  static void linkClicked(void* context, FormComponent* sender);

  // "<name padded to 14>[<port>]" (the number only when nonzero).
  static void rowText(const Device& device, String* out);

  Model* model;
  Vector<Device> snapshot;
  Vector<DeviceRow> rows;
  String path;
};
