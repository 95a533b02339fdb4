// The home screen: the items the model lists for its flight mode in rounded boxes on a fixed
// grid of pages, the paging box (model name, picture, throttle and trainer state, page
// number) and the logo box. Its keys page, start and clear the timers, forward the soft keys
// to a terminal device, and F1 opens the quick-settings panel over the lower part.
// formmainpage.cpp: grid and frame; formmainpage_items.cpp: the item printers;
// formmainpage_keys.cpp: keys, timer callback and the panel.
#pragma once

#include <stdint.h>

#include "runtime/alarms.h"
#include "runtime/fwstring.h"
#include "runtime/media.h"
#include "ui/form.h"

class Intbox32;
class Label;
class Model;
class Selectbox;
struct Image;
struct Telemetry;
struct Timer;
struct TimerTelemList;

// A picture that can act as a button of the quick-settings panel: Enter (when focusable)
// marks it pressed and calls the change callback.
class PanelPicture : public FormComponent {
public:
  const Image* picture;
  uint8_t pressed = 0;
  PanelPicture(const Image* picture, int16_t width, int16_t height, bool focusable);
  int16_t componentWidth() const override { return fixedWidth; }
  int16_t componentHeight() const override { return fixedHeight; }
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

class FormMainPage : public Form {
public:
  // stateBits
  enum : uint8_t {
    SB_TRIMS_DRAWN = 0x01,
    SB_LAP_DRAWN = 0x02,
    SB_STARTUP_CHECK = 0x04,
    SB_USB_ASKED = 0x08,
    SB_ANALYZER = 0x10,
    SB_RESET_PRESS = 0x20,
  };
  static constexpr int kSlots = 6;

  // What an item takes of a page.
  enum Footprint : uint8_t { FOOT_SINGLE, FOOT_DOUBLE, FOOT_TERMINAL, FOOT_PAGE };

  static constexpr uint8_t kPreflightTicks = 50;
  // The system item that takes a page of its own.
  static constexpr int kTerminalItem = 7;
  // Ticks between two redraws of the values.
  static constexpr int kRefreshTicks = 15;

  Model* model;
  uint8_t updating = 0;
  uint8_t terminalKeys = 0;
  uint8_t preflightCountdown = kPreflightTicks;
  // The quick-settings panel (owned by the form's frame; null until rebuildMenu).
  Selectbox* colorBox = nullptr;
  PanelPicture* autoBacklightBox = nullptr;
  Selectbox* logBox = nullptr;
  PanelPicture* speakerBox = nullptr;
  Intbox32* volumeBox = nullptr;
  Label* volumeLabel = nullptr;
  Selectbox* backlightBox = nullptr;
  Intbox32* intensityBox = nullptr;
  const char* profileNames[kColorProfileCount] = {};
  String* logTexts[3] = {};
  String* backlightTexts[4] = {};
  char menuLanguage[3] = {};  // the language the panel was built in
  Stats stats{};
  uint32_t refreshCounter = 15;
  int16_t page = 0;
  int16_t lastPage = 0;
  String text;
  String unitText;
  int8_t lapIndex = -1;
  uint8_t stateBits = SB_STARTUP_CHECK;
  int8_t autotrimRearm = 0;
  uint8_t terminalKeyBits = 0;
  int8_t switchPaging = 0;
  uint8_t settingsOpen = 0;
  // The quick-settings panel's width: 360 pixels, wider when its captions and values need it.
  int16_t panelWidth = 360;
  int32_t flightMode = 0;  // the flight mode whose items are shown
  Media::MediaImage logo;
  uint32_t logoFailed = 0;

  FormMainPage();
  ~FormMainPage() override;

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override;
  void printForm(DisplayAdapter* surface) override;
  // Its printing reads the values it shows and changes nothing else.
  bool comparedBeforeDrawing() override { return true; }
  bool buttonClicked(ButtonCode code, int count) override;

  // Soft keys, page clamp, F5 reset state and terminal key bits.
  void checkButtons();
  // Terminal mode on or off.
  void switchButtons();
  // Builds the quick-settings panel.
  void rebuildMenu();
  // Panel values from the settings.
  void setValues();
  // Change callback of every panel component (context: the form).
  static void setConfig(void* context, FormComponent* sender);
  // Closes the panel; saves the settings unless a user lock is set.
  void closePanel();

  // Item printers: each draws into the item's box.
  void printTimer(DisplayAdapter* s, Timer& timer, bool doubleSize);
  void printTelemetry(DisplayAdapter* s, Telemetry& sensor, const Telemetry& device, int order,
                      bool doubleSize);
  void printSystemItem(DisplayAdapter* s, const TimerTelemList& item);
  // An application's window: its title, then what its print callback draws.
  void printAppWindow(DisplayAdapter* box, const TimerTelemList& item);
  void printFlightMode(DisplayAdapter* s, bool doubleSize);
  void printAntenna(DisplayAdapter* s, bool doubleSize);
  void printRxVoltage(DisplayAdapter* s, bool doubleSize);
  void printUsername(DisplayAdapter* s, bool doubleSize);
  void printDebug(DisplayAdapter* s);
  void printRvBox(DisplayAdapter* s, bool doubleSize);
  void printTrim(DisplayAdapter* s, bool doubleSize);
  void printTxVoltage(DisplayAdapter* s, bool doubleSize);
  void printModelTime(DisplayAdapter* s, bool doubleSize);
  void printModelImage(DisplayAdapter* s);
  void printAntenna900(DisplayAdapter* s, bool doubleSize);
  void printIQSTelemetry(DisplayAdapter* s, uint8_t param, bool doubleSize);

  // Index of the item whose box starts at slot of page, or -1.
  int getDisplayIndex(int page, int slot, int unused = 0);
  // Index of the last page.
  int getMaxTelemetryIndex();
  void displayPaging(DisplayAdapter* surface);
  void displayLogo(DisplayAdapter* surface);

  static Footprint footprint(const TimerTelemList& item);

private:
  // Walks the items in placement order; stops when visit returns true. *endPage and *endSlot
  // receive the first free position after the last item visited.
  template <class Visit>
  void walk(Visit visit, int* endPage, int* endSlot);
  void refreshBufferedValues();
  // The lap reset of the paging keys.
  void resetLap();
  // Text helpers of the printers (coordinates relative to the box).
  void caption(DisplayAdapter* s, const char* text);
  void valueLine(DisplayAdapter* s, const char* text, bool doubleSize, int bigFont);
  void valueWithUnit(DisplayAdapter* s, const char* value, const char* unit, bool doubleSize,
                     int decimals, const String* minimum, const String* maximum);
  void openTrimForm();
  void afterMenu();
};
