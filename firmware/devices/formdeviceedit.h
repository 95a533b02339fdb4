// The configuration pages of one bus device: a page built from the items of the device's
// description, a stack of pages followed through links, commands and wizards, and the 20 ms
// exchange that reads the description's parameters from the device, writes the user's changes
// and checks the device's answers.
#pragma once

#include <stdint.h>

#include "devices/devicesettings.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class DeviceStruct;
class Model;

class FormDeviceEdit : public Form {
public:
  static constexpr int kMaxPages = 16;
  static constexpr int kFileStem = 9;          // 8 characters and the terminator
  static constexpr int kAnswerLimit = 22;      // data bytes an answer may carry
  static constexpr int kShortAnswerLimit = 20;
  static constexpr int kMaxRetries = 10;
  static constexpr int16_t kTickMs = 20;

  enum : uint8_t {
    LIVE_FAILSAFE = 0x01,
    FAILSAFE_FOCUSED = 0x02,
    FIRMWARE_OUTDATED = 0x04,
    SHORT_REQUESTS = 0x08,
  };
  enum : uint8_t { WRITE_MODE = 2, WRITE_MODE_FAILSAFE = 4, WRITE_MODE_LIVE = 6 };

  struct PageEntry {
    uint16_t focus = 0;
    uint8_t page = 0;
    char file[kFileStem] = {};
  };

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
  void setValues();

  // Navigation (formdeviceedit_exchange.cpp).
  void goToPage(uint8_t page, const char* file);
  void goBackPage();
  // Decodes an answer's runs; verify for the answer to a write.
  void readData(const uint8_t* data, uint8_t length, bool verify);
  // One request cycle; true when anything was requested.
  bool requestCycle();

  static void BoxChanged(void* context, FormComponent* sender);
  static void ButtonClicked(void* context, FormComponent* sender);
  static void LinkClicked(void* context, FormComponent* sender);

  // The value of a parameter as the components take it: 0 without a value.
  static int32_t paramValue(const DevParam* p);
  // Stores a value edited on the page and marks it to be written.
  static void storeParam(DevParam* p, int32_t value);
  // "<text>.jsn, Line: <n>" of an error page.
  static void errorLineText(const Device& device, uint32_t line, String* out);
  // "<label> <major hex>.<minor 2 hex>" of the minimum firmware version.
  void minimumVersionText(String* out) const;

  Model* model;
  DeviceStruct* deviceStruct;
  DeviceSettings settings;
  uint32_t deviceId;
  uint8_t busy = 1;
  Vector<PageEntry> pageStack;
  uint8_t wizardPage = 0;
  Vector<FormComponent*> components;
  Vector<String*> channelNames;
  Vector<int16_t> channelValues;
  uint8_t reloadPage = 1;
  uint8_t resetValues = 0;
  uint8_t writesDone = 1;
  int32_t requestCountdown = 0;
  uint8_t tickCounter = 0;
  uint8_t stateFlags = 0;
  GuiParam* pendingCommand = nullptr;
  uint8_t statusCounter = 0;
  String versionText;

private:
  int componentIndex(FormComponent* c) const;
  // The page item of the focused component (or of its row); 0 when none.
  uint16_t focusedItem();
  GuiParam* itemOf(FormComponent* c);
  FormComponent* createComponent(GuiParam& item);
  void updateComponent(GuiParam& item, FormComponent* c);
  void applyVisibility();
  // The model's input of the item's command in its box (emptied without a command when asked).
  void updateInputBox(const GuiParam& item, FormComponent* c, bool clearMissing);
  void applyWizard(uint8_t wizard);
  void runOptions(int option);
  void exportSettings();
  void importSettings();
  void sendCommand(GuiParam& item);
  void queueFailsafeValue(const DevParam& p);
  void buildChannelList();
  // Request packing (formdeviceedit_exchange.cpp).
  bool readPass(bool rereads);
  bool writePass();
};
