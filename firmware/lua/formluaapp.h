// The screen of one Lua app form: the app fills it with components through the form table,
// and the form calls the app back to build, for keys, after each redraw and when it closes.
#pragma once

#include <stdint.h>

#include "lua/luaformcore.h"
#include "lua/luaformitems.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Row;

class FormLuaApp : public Form, public LuaAppFormCore<FormLuaApp> {
public:

  FormLuaApp(uint32_t appId, uint8_t formIndex, const String* title, uint32_t initArg);
  ~FormLuaApp() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 400; }
  void printForm(DisplayAdapter* surface) override;

#include "lua/luaformops.inc"
  // 1, or -1 for a key outside 1..5.
  using Form::setButton;
  int setButton(int key, const char* text, int type);
  // The caption of a text key and its type (1 text, 2 highlighted, 0 disabled); null (type 3)
  // for picture and empty keys.
  const char* getButton(int key, int* type);
  void setTitleText(const char* text);
  // The item operations of the form table.
  LuaFormValue itemValue(LuaFormItem& item, bool forCallback);
  void setItemValue(LuaFormItem& item, const LuaFormValue& value);
  void setItemProperties(LuaFormItem& item, const LuaFormParams& params);
  // The focused row counted from 1 (0: none); focusing from a row counted from 0.
  int focusedRow() const { return focusIndex < 0 ? 0 : focusIndex + 1; }
  void setFocusedRow(int row);
  void closeForm();
  void waitForRelease();
  // A modal question: 1 yes, 0 no, -1 when it could not open.
  static int question(String* question, String* text1, String* text2, int timeout, bool okOnly, int keyDelay);
  static void openModal(uint32_t appId, uint8_t formIndex, const String* title);
  // The position of a file name in the sorted sound file list; 0 when absent.
  int findAudioFile(const char* name);


private:
  void init();
  void buildMenu();
  // Unbinds the form, shows the console and closes the form after it.
  void checkLuaFunction();
  // Appends the item and gives its index, or -1 when it could not be listed.
  int appendItem(uint8_t kind, FormComponent* component, int callback);
  void addLuaComponent(FormComponent* component, int width);
  void applyVisibility(FormComponent* c, const LuaFormParams& params, bool focus);

  Row* currentRow = nullptr;
  String captions[kSoftKeys];
};
