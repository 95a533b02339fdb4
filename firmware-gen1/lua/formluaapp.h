// The screen of one Lua app form on the 320 x 240 screen: the app fills its content frame with
// components through the form table, its print callback draws on the content area after the
// framework, its key callback sees each key after the focused component, and the form calls
// the app back when it opens, rebuilds and closes.
#pragma once

#include <stdint.h>

#include "lua/luaformcore.h"
#include "lua/luaformitems.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class BigRow;

class FormLuaApp : public Form, public LuaAppFormCore<FormLuaApp> {
public:
  static constexpr int kPadding = 5;
  static constexpr int kTimeout = 400;

  FormLuaApp(uint32_t appId, uint8_t formIndex, const String* title, uint32_t initArg);
  ~FormLuaApp() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return kTimeout; }
  void printForm(DisplayAdapter* surface) override;

#include "lua/luaformops.inc"
  // 1, or -1 for a key outside 1..5.
  int setButton(int key, const char* text, int type);
  // The caption of a text key and its type (1 text, 2 highlighted, 0 dimmed); null for
  // picture and empty keys.
  const char* getButton(int key, int* type);
  void setTitleText(const char* text);
  // The position of a file name in the sorted sound file list; 0 when absent.
  int findAudioFile(const char* name);
  // The item operations of the form table.
  LuaFormValue itemValue(LuaFormItem& item, bool forCallback);
  void setItemValue(LuaFormItem& item, const LuaFormValue& value);
  void setItemProperties(LuaFormItem& item, const LuaFormParams& params);
  // The focused row counted from 1 (0: none); focusing from a row counted from 0.
  int focusedRow() const;
  void setFocusedRow(int row);
  void closeForm();
  void waitForRelease();
  // A modal question: 1 yes, 0 no, -1 when it could not open.
  static int question(String* question, String* text1, String* text2, int timeout, bool okOnly, int keyDelay);
  static void openModal(uint32_t appId, uint8_t formIndex, const String* title);


private:
  void closeAfterFailure();
  void buildMenu();
  void resetButtons();
  int appendItem(uint8_t kind, FormComponent* component, int callback);
  void addLuaComponent(FormComponent* component, int width);

  BigRow* currentRow = nullptr;
  String captions[5];
  String okText;
};
