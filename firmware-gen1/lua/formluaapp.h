// The screen of one Lua app form on the 320 x 240 screen: the app's print callback draws on
// the content area after the framework, its key callback sees each key first, and the form
// calls the app back when it opens and closes.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormLuaApp : public Form {
public:
  static constexpr int kPadding = 5;
  static constexpr int kTimeout = 400;

  FormLuaApp(uint32_t appId, uint8_t formIndex, const String* title, uint32_t initArg);
  ~FormLuaApp() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return kTimeout; }
  void printForm(DisplayAdapter* surface) override;

  uint32_t getAppId() const { return appID; }
  uint8_t getFormIndex() const { return formIndex; }
  // Set by the host when it closes the Lua state: the form closes at its next chance.
  void requestClose() { closeRequest = 1; }
  void setPreventDefault() { preventDefault = 1; }
  // The app form that was bound when this one opened.
  FormLuaApp* previous() const { return previousForm; }

private:
  // A callback result: a failure (or a stopped app) closes the form at the next key, print or
  // timer tick, once this form is on the stack.
  void noteResult(int result);
  void closeAfterFailure();

  uint32_t appID;
  uint8_t formIndex;
  uint32_t initArg;
  uint8_t preventDefault = 0;
  uint8_t closeRequest = 0;
  uint8_t failurePending = 0;
  FormLuaApp* previousForm = nullptr;
  String titleText;
  String okText;
};
