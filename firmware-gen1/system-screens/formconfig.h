// "Configuration": the transmitter's own settings (language, user name, sound profile, clock,
// units, transmit frequency, start-up question, menu navigation, screenshot switch, PPM
// ports, microphone, signal check, vibration). Every change goes into the settings at once;
// the file is written when the form closes, unless a lock code is set.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/servicechord.h"
#include "ui/form.h"

class Datebox;
class Inputbox;
class Label;
class Selectbox;
class Textbox;
class Timebox;

class FormConfig : public Form {
public:
  // Rows of the content frame.
  enum ConfigRow : int {
    ROW_LANGUAGE = 0, ROW_USER_NAME, ROW_STICK_MODE, ROW_SOUND_PROFILE, ROW_DATE, ROW_TIME,
    ROW_DISTANCE, ROW_TEMPERATURE, ROW_TRANSMIT, ROW_FAST_START, ROW_REVERSE_NAVIGATION,
    ROW_ROLLING_MENU, ROW_SCREENSHOT, ROW_PPM, ROW_PPM_JACK, ROW_MICROPHONE, ROW_CHECK_SIGNAL,
    ROW_VIBRATION_CAPTION, ROW_VIBRATION, ROW_COUNT
  };

  FormConfig();
  ~FormConfig() override;
  static Form* instance(void*);

  void buildMenu();
  static void valueChangedCallback(void* form, FormComponent* sender);
  static void timeChangedCallback(void* form, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 500; }
  void printForm(DisplayAdapter* adapter) override;

  int16_t languageAtOpening;
  bool rebuild = false;
  bool updating = false;
  Selectbox* languageBox = nullptr;
  Textbox* userNameBox = nullptr;
  Label* stickModeLabel = nullptr;
  Selectbox* soundProfileBox = nullptr;
  Datebox* dateBox = nullptr;
  Timebox* timeBox = nullptr;
  Selectbox* distanceBox = nullptr;
  Selectbox* temperatureBox = nullptr;
  Selectbox* transmitBox = nullptr;
  Selectbox* fastStartBox = nullptr;
  Selectbox* reverseNavigationBox = nullptr;
  Selectbox* rollingMenuBox = nullptr;
  Inputbox* screenshotBox = nullptr;
  Selectbox* ppmBox = nullptr;
  Selectbox* ppmJackBox = nullptr;
  Selectbox* microphoneBox = nullptr;
  Selectbox* checkSignalBox = nullptr;
  Selectbox* vibrationBoxes[2] = {};
  // The service sequence opens the radio service screen.
  ServiceChord service;

private:
  Selectbox* choice(int row, int index, bool picker);
  void addRow(int captionId, FormComponent* box, int16_t captionWidth, int16_t boxWidth = -1);
  void showStickMode();

  // Entries of the selectors, filled by buildMenu in the current language; as many as the
  // rows' selectors have together.
  String title_, ok_;
  String* texts_;
  String** entries_;
  int textCount_ = 0;
};
