// The screen of one Lua app form: the app fills it with components through the form table,
// and the form calls the app back to build, for keys, after each redraw and when it closes.
#pragma once

#include <stdint.h>

#include "audio/voice.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Row;
struct SwitchItem;

// Layout properties of the form table's adding functions (the flags say which were given).
struct LuaFormParams {
  enum : uint16_t {
    LABEL = 0x01, FONT = 0x02, ALIGN_RIGHT = 0x04, ENABLED = 0x08, VISIBLE = 0x10,
    WIDTH = 0x20, HEIGHT = 0x40, PADDING = 0x80,
  };
  int32_t width = -1;
  int32_t height = 0;
  const char* label = nullptr;  // borrowed from the Lua stack
  Font_Enum font;
  bool alignRight = false;
  bool enabled = true;
  bool visible = true;
  int32_t padding = 10;
  uint16_t flags = 0;

  LuaFormParams();
};

// One component the app added: its kind, the component and the app's callback.
struct LuaFormItem {
  enum : uint8_t {
    SPACER = 0, ROW = 1, LABEL = 2, LINK = 3, SELECTBOX = 4, INTBOX = 5, CHECKBOX = 8,
    INPUTBOX = 11, ICON = 13, AUDIOBOX = 15, TEXTBOX = 16,
  };
  uint8_t kind;
  FormComponent* component;
  int32_t callback;
};

class FormLuaApp : public Form {
public:
  static constexpr int kMaxItems = 200;
  static constexpr int kMaxFiles = 500;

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
  int addInputbox(const SwitchItem* item, bool proportional, int callback, const LuaFormParams& params);
  int addAudiobox(const char* name, int callback, const LuaFormParams& params);
  // 1, or -1 for a key outside 1..5.
  using Form::setButton;
  int setButton(int key, const char* text, int type);
  // The caption of a text key and its type (1 text, 2 highlighted, 0 disabled); null (type 3)
  // for picture and empty keys.
  const char* getButton(int key, int* type);
  void setTitleText(const char* text);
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
  uint8_t fileListLoaded = 0;
  uint8_t fileNamesSorted = 0;
  Vector<Filestr> fileNames;
  Vector<const char*> fileNamePointers;
};
