// The configuration pages of one bus device: a page built from the items of the device's
// description, a stack of pages followed through links, commands and wizards, and the 20 ms
// exchange that reads the description's parameters from the device, writes the user's changes
// and checks the device's answers.
#pragma once

#include <stdint.h>

#include "devices/deviceeditsession.h"
#include "devices/devicesettings.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class DeviceStruct;
class Model;

class FormDeviceEdit : public Form, public DeviceEditSession {
public:
  FormDeviceEdit(Model* model, DeviceStruct* devices, uint32_t deviceId);
  ~FormDeviceEdit() override;
  // The wizard's and the device list's way in.
  static Form* create(Model* model, DeviceStruct* devices, uint32_t deviceId);

  int16_t getTimeout() override { return kTickMs; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  void checkButtons();

  void buildMenu(bool firstBuild);

  static void BoxChanged(void* context, FormComponent* sender);
  static void ButtonClicked(void* context, FormComponent* sender);
  static void LinkClicked(void* context, FormComponent* sender);

  // The page item of the focused component (or of its row); 0 when none.
  uint16_t focusedItem() override;
  void closeEdit() override { Form::removeForm(); }
  void stackChanged() override { checkButtons(); }
  void rebuildPage() override { buildMenu(false); }
  void showContent(bool shown) override { setVisible(shown); }
  int itemCount() const override;
  bool itemFocused(int item) override;
  void showItem(int item, bool visible) override;
  void showList(int item, int16_t key) override;
  void showNumber(int item, const GuiParam& g, const DevParam& p) override;
  void showChannel(int item, int8_t channel, const String& caption) override;
  void showButton(int item, bool on) override;
  void showChartPoint(int item, uint8_t point, int16_t value) override;
  void showTime(int item, int32_t milliseconds) override;
  void showDate(int item, uint16_t year, uint8_t month, uint8_t day) override;
  void showText(int item, const String& text) override;
  void showInput(int item, const char* source, int16_t value) override;

private:
  FormComponent* createComponent(GuiParam& item);
  void runOptions(int option);
  void exportSettings();
  void importSettings();
};
