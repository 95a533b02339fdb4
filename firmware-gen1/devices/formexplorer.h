// The "File Browser" of the applications menu: the storage card through the file picker with
// pictures and pages shown, and below it the bus devices that offer file transfer as a tree of
// fixed-width rows with a presence mark; ENTER on a device opens its file browser.
#pragma once

#include <stdint.h>

#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Model;

class FormExplorer : public Form {
public:
  struct DeviceRow {
    uint32_t id = 0;
    Buttonbox* presence = nullptr;
  };
  // Opens the page viewer for a chosen ".htm", ".html" or ".txt" file; set by the part that
  // builds the viewer (null: the page is passed over like a file without a viewer).
  static Form* (*pageViewer)(const char* path);

  explicit FormExplorer(Model* model);
  static Form* instance(void*);

  void buildMenu();
  void listDevices();
  void addDeviceRow(const Device& d, uint32_t parent, int depth);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 20; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter*) override {}
  static void linkClicked(void* context, FormComponent* sender);

  Model* model;
  Vector<Device> copy;
  Vector<DeviceRow> rows;
  String path;

private:
  String title_, ok_;
};
