// The system configuration: every row writes its setting at once; closing saves
// "./Config.jsn" unless the user lock is set.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "system/servicekeys.h"
#include "ui/form.h"

// Forward declarations are enough here because the header only holds pointers to these widgets.
class Datebox;
class Inputbox;
class Label;
class Selectbox;
class Textbox;
class Timebox;

// The rows live as long as the form, and the pointers below are shortcuts into them. After a
// rebuild each one must be set again before it is used.
class FormConfig : public Form {
public:
  FormConfig();
  ~FormConfig() override;
  static Form* instance(void* unused);

  void buildMenu();
  int16_t getTimeout() override { return 500; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

  // Static, so it fits a plain function pointer; the form has to come in through context.
  static void valueChangedCallback(void* context, FormComponent* sender);
  static void timeChangedCallback(void* context, FormComponent* sender);

  // Unlike its neighbours this has no initial value, so the constructor must set it before
  // anything compares against it.
  int16_t languageAtOpen;
  uint8_t languageChanged = 0;
  uint8_t timeEdited = 0;
  // Held by value, which is why servicekeys.h is included and not just forward declared.
  ServiceKeys service;

  Selectbox* languageBox = nullptr;
  Textbox* userBox = nullptr;
  Label* stickModeLabel = nullptr;
  FormComponent* stickModeRow = nullptr;
  Selectbox* soundBox = nullptr;
  Datebox* dateBox = nullptr;
  Timebox* timeBox = nullptr;
  Selectbox* distanceBox = nullptr;
  Selectbox* temperatureBox = nullptr;
  Selectbox* frequencyBox = nullptr;
  Selectbox* fastStartBox = nullptr;
  Selectbox* reverseBox = nullptr;
  Selectbox* rolloverBox = nullptr;
  Inputbox* screenshotBox = nullptr;
  Selectbox* ppmBox = nullptr;
  Selectbox* jackBox = nullptr;
  Selectbox* microphoneBox = nullptr;
  Selectbox* signalBox = nullptr;
  Selectbox* leftBox = nullptr;
  Selectbox* rightBox = nullptr;

private:
  // Texts of the choice lists, owned; rebuilt with the rows.
  static constexpr int kTexts = 40;
  // The 40 places are shared by the choice lists together: a new row with three choices uses three
  // of them, not one.
  String* texts[kTexts] = {};
  int textCount = 0;
  String** list(const int* ids, int n);
  void releaseTexts();
  void updateStickMode();
  Selectbox* choiceRow(int label, const int* ids, int n, int selected);
};
