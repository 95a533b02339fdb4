// The configuration pages of one bus device on the 320x240 screen: the items of the device's
// description built in their own pixel sizes into the content frame, the values kept in step
// with the device by the shared session, and the options, export and import.
#pragma once

#include <stdint.h>

#include "devices/deviceeditsession.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class DeviceStruct;
class FormComponent;
class KeyValueSelectbox;
class Model;

class FormDeviceEdit : public Form, public DeviceEditSession {
public:
  FormDeviceEdit(Model* model, DeviceStruct* devices, uint32_t deviceId);
  ~FormDeviceEdit() override;

  int getTimeout() override { return kTickMs; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  // Frames the focused item when it stands straight in the content frame.
  void printFocus(DisplayAdapter* adapter);
  // Sets the title and gives the content frame the height that is left.
  void showTitle(String* title);
  int64_t returnValue() override { return 0; }
  void checkButtons();

  void buildMenu(bool firstBuild);

  uint16_t focusedItem() override;
  void closeEdit() override { removeForm(); }
  void stackChanged() override { checkButtons(); }
  void rebuildPage() override { buildMenu(false); }
  void showContent(bool shown) override { content->setVisible(shown); }
  int itemCount() const override;
  bool itemFocused(int item) override;
  void showItem(int item, bool visible) override;
  void showList(int item, int16_t key) override;
  void showNumber(int item, const GuiParam& g, const DevParam& p) override;
  void showChannel(int item, int8_t channel, const String& caption) override;
  void showButton(int item, bool on) override;
  void showChartPoint(int item, uint8_t point, int16_t value) override;
  void showTime(int item, int32_t ms) override;
  void showDate(int item, uint16_t y, uint8_t m, uint8_t d) override;
  void showText(int item, const String& t) override;
  void showInput(int item, const char* source, int16_t value) override;

  static void BoxChanged(void* context, FormComponent* sender);
  static void ButtonClicked(void* context, FormComponent* sender);
  static void LinkClicked(void* context, FormComponent* sender);

private:
  FormComponent* createComponent(GuiParam& item);
  template <typename T>
  T* box(int item) const {
    return static_cast<T*>(components[unsigned(item)]);
  }
  void clearListTexts();
  // "Apply changes?" for a list item that asks; "No" puts the parameter's value back.
  bool confirmList(KeyValueSelectbox* list, const DevParam* p);
  void runOptions(int option);
  void exportSettings();
  void importSettings();
  void sendCommand(const Command& command, GuiParam& item);

  // The texts of the page's lists (the list boxes point into them).
  Vector<String*> listTexts;
  String back_, ok_, apply_;
};
