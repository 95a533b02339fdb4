// "Digital Trim": the six digital trims of the shown flight mode on a function page and a
// rate page, their scopes, and the trim memory actions.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class FlightMode;
class Inputbox;
class Intbox32;
class Label;
class Row;
class Model;
class Selectbox;

class FormDigitalTrim : public Form {
public:
  enum Page : uint8_t { PAGE_FUNCTION = 0, PAGE_RATE = 1 };
  static constexpr int kTrims = 6;

  // Pointers to the components of one trim on the page built last. Columns belonging to the other
  // page are null, so test before use.
  struct TrimRow {
    Row* row = nullptr;
    Inputbox* control = nullptr;  // trims 5 and 6
    Selectbox* function = nullptr;
    Buttonbox* scope = nullptr;
    Intbox32* value = nullptr;
    Intbox32* stored = nullptr;
    Selectbox* mode = nullptr;
    FormComponent* spacer = nullptr;
    Intbox32* step = nullptr;
    Intbox32* minus = nullptr;
    Intbox32* plus = nullptr;
  };

  FormDigitalTrim();
  ~FormDigitalTrim() override;
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  void checkModeVisibility(FlightMode* mode);
  void showPage(Page page);
  int focusedTrim();

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalIndexChanged(void* context, FormComponent* sender);
  static void pageChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  Model* model;
  Page page = PAGE_FUNCTION;
  int16_t shownFlightMode = -1;
  // Nonzero while the form fills its own boxes; callbacks then ignore the changes.
  uint8_t loading = 0;
  int8_t pageRequest = 0;  // +1 / -1: switch at the next drawing (from DOWN / UP)
  int rememberedRow = 0;
  // Cleared before a key is handled and set by pageChanged, so it describes the latest key only.
  bool rowReported = false;
  Frame* trimFrame = nullptr;
  TrimRow rows[kTrims];
  Vector<String*> functionNames;
  // Runs parallel to functionNames: the same index gives the name and its code, so append to both
  // together.
  Vector<int16_t> functionCodes;

private:
  const char* modeTexts[5];
  void refreshValues();
};

class FormDigitalTrimSettings : public Form {
public:
  // Component indices in the form: the header is 0 and the spacer 1, so the actions start at 2.
  // Adding a component above them shifts these values.
  enum : int { ROW_STORE_ONE = 2, ROW_STORE_ALL = 3, ROW_CLEAR_ONE = 4, ROW_CLEAR_ALL = 5 };

  FormDigitalTrimSettings(Model* model, int trim);
  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  Model* model;
  // 0 to 5, or negative to offer just the actions for all trims.
  int trim;

private:
  String heading;
  Label* functionLabel = nullptr;
};
