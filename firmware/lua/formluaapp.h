// The screen of one Lua app form: the app fills it with components through the form table,
// and the form calls the app back to build, for keys, after each redraw and when it closes.
#pragma once

#include <stdint.h>

#include "lua/luaformfiles.h"
#include "lua/luaformitems.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Row;

class FormLuaApp : public Form {
public:
  static constexpr int kMaxItems = 200;

  FormLuaApp(uint32_t appId, uint8_t formIndex, const String* title, uint32_t initArg);
  ~FormLuaApp() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 400; }
  void printForm(DisplayAdapter* surface) override;

  // The form table's operations: the new item's index, or -1.
  int addRow(int n);
  int addSpacer(int width, int height);
  int addLabel(const LuaFormParams& params);
  int addIcon(const char* name, const LuaFormParams& params);
  int addLink(int callback, const LuaFormParams& params);
  int addCheckbox(bool checked, int callback, const LuaFormParams& params);
  int addIntbox(int32_t value, int32_t minimum, int32_t maximum, int32_t defaultValue, int decimals,
                int step, int callback, const LuaFormParams& params);
  int addSelectbox(int optionsRef, int index, bool fullScreen, int callback, const LuaFormParams& params);
  int addTextbox(const char* text, int maxLength, int callback, const LuaFormParams& params);
  int addInputbox(const uint8_t* switchBytes, bool proportional, int callback, const LuaFormParams& params);
  int addAudiobox(const char* name, int callback, const LuaFormParams& params);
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

  uint32_t getAppId() const { return appID; }
  uint8_t getFormIndex() const { return formIndex; }
  Vector<LuaFormItem>& getItems() { return items; }

  // Set by the host when it closes the Lua state: the form closes at its next chance. The
  // items' references die with the state: they are forgotten, never released in a new one.
  void requestClose();
  void requestReinit(int page) { reinitPage = uint8_t(page); }
  void setPreventDefault() { preventDefault = 1; }
  // The app form that was bound when this one opened.
  FormLuaApp* previous() const { return previousForm; }

private:
  void init();
  void buildMenu();
  // A callback result: a failure (or a stopped app) is handled at the next key or timer
  // tick, once this form is on the stack.
  void noteResult(int result);
  // Unbinds the form, shows the console and closes the form after it.
  void checkLuaFunction();
  // Appends the item and gives its index, or -1 when it could not be listed.
  int appendItem(uint8_t kind, FormComponent* component, int callback);
  void addLuaComponent(FormComponent* component, int width);
  void applyVisibility(FormComponent* c, const LuaFormParams& params, bool focus);
  void releaseItems();
  bool itemsFull() const { return items.count >= kMaxItems; }

  uint32_t appID;
  uint8_t formIndex;
  uint32_t initArg;
  uint8_t preventDefault = 0;
  uint8_t closeRequest = 0;
  uint8_t failurePending = 0;
  FormLuaApp* previousForm = nullptr;
  uint8_t reinitPage = 0;
  uint8_t rowSlotsLeft = 0;
  Row* currentRow = nullptr;
  Vector<LuaFormItem> items;
  String captions[kSoftKeys];
  String titleText;
  LuaFormFiles files;
};
