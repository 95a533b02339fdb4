// The main screen: pages of small windows of the active model under the status bar, the model
// box, and the hidden quick-settings menu (F1). It stays at the bottom of the form stack until
// the transmitter is switched off.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/media.h"
#include "system-screens/mainpagelayout.h"
#include "ui/form.h"

// What the main screen asks of the model layer, which fills these at start-up; null entries
// stand for a layer that is not built (no windows, timers stopped).
struct MainPageHooks {
  // The displayed items of the active flight mode: their count and item i.
  int (*itemCount)() = nullptr;
  bool (*item)(int index, DisplayedItem* out) = nullptr;
  // A Lua telemetry window's size code, or -1 when the application has no such window; its
  // title, and its drawing on the area below the title bar (the application's print function).
  int (*luaWindowSize)(uint32_t applicationId, uint8_t window) = nullptr;
  const char* (*luaWindowTitle)(uint32_t applicationId, uint8_t window) = nullptr;
  void (*luaPrintWindow)(uint32_t applicationId, uint8_t window, DisplayAdapter* area) = nullptr;
  // Timer run state: 0 stopped, 1 running; and its toggle (F4).
  uint8_t (*timerState)() = nullptr;
  void (*toggleTimers)() = nullptr;
  // Clears the flight (F5): timers (with their long totals when held), telemetry, trims'
  // autozero and pre-flight alarms.
  void (*clearFlight)(bool held) = nullptr;
  // The active model's colour profile ("ColorP"): read, and written with the settings' one.
  int (*modelColorProfile)() = nullptr;
  void (*setModelColorProfile)(uint8_t profile) = nullptr;
  // True while the active model's controls are out of their start positions.
  bool (*outOfPosition)() = nullptr;
  // The paging switches ("Mnu-lft", "Mnu-rgt"): their values, on above 0, -1 unassigned.
  int16_t (*pagingSwitch)(bool right) = nullptr;
};

class Buttonbox;
class FormManager;
class CharSelectbox;
class Intbox;
class Label;
class Selectbox;
MainPageHooks& mainPageHooks();

class FormMainPage : public Form {
public:
  enum : uint8_t {
    ST_TRIMS_SHOWN = 0x01,
    ST_LAP_FOUND = 0x02,
    ST_STARTUP_CHECK = 0x04,
    ST_USB_SEEN = 0x08,
    ST_ANALYZER_KEY = 0x10,
    ST_JUST_CLEARED = 0x20,
  };
  static constexpr int kMenuWidth = 250;
  static constexpr int kMenuTop = 28;

  FormMainPage();

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 20; }
  void printForm(DisplayAdapter* adapter) override;
  // Its printing reads the values it shows and changes nothing else.
  bool comparedBeforeDrawing() override { return true; }

  void checkButtons();
  void switchButtons();
  bool terminalOnPage();
  // Lays the active model's items out on pages; the last page's index.
  int16_t getMaxTelemetryIndex();
  // The item whose window starts at that slot of that page, or -1.
  int getDisplayIndex(int16_t page, int8_t slot);
  bool menuShown() const { return content && content->isVisible(); }

  // The quick-settings menu: its rows, their values from the settings, and back.
  void rebuildMenu();
  void setValues();
  static void setConfig(void* page, FormComponent* sender);

  CharSelectbox* colorBox = nullptr;
  Buttonbox* autoBacklightButton = nullptr;
  Selectbox* loggingBox = nullptr;
  Buttonbox* muteIcon = nullptr;
  Intbox* volumeBox = nullptr;
  Label* volumeSource = nullptr;
  Selectbox* backlightBox = nullptr;
  Intbox* intensityBox = nullptr;
  uint8_t settingValues = 1;
  MainPageSlots slots;

  int16_t currentPage = 0;
  int16_t lastPage = 0;
  int8_t lapIndex = -1;
  uint8_t status = ST_STARTUP_CHECK;
  uint8_t preflightCountdown = 50;
  uint32_t refreshCounter = 15;
  uint8_t pagingLatch = 0;
  uint8_t terminalKeyMode = 0;      // 1 while F1-F4 go to the terminal device
  uint8_t terminalKeyTemplate = 0;  // 2 for the second terminal screen
  int8_t autotrimCountdown = 0;     // ticks before the autotrim switch reopens the trim form

  // The windows of the page and the model box (each window on its own surface).
  void printTimer(const DisplayedItem& item, DisplayAdapter* a);
  void printFlightMode(DisplayAdapter* a);
  void printUsername(const DisplayedItem& item, DisplayAdapter* a);
  void printRxVoltage(const DisplayedItem& item, DisplayAdapter* a);
  void printTxVoltage(const DisplayedItem& item, DisplayAdapter* a);
  void printTrim(const DisplayedItem& item, DisplayAdapter* a);
  void printModelTime(DisplayAdapter* a);
  void printModelImage(const DisplayedItem& item, DisplayAdapter* a);
  void printTelemetry(const DisplayedItem& item, DisplayAdapter* a);
  void printAntenna(const DisplayedItem& item, DisplayAdapter* a);
  void printAntenna900(const DisplayedItem& item, DisplayAdapter* a);
  void printIQSTelemetry(const DisplayedItem& item, DisplayAdapter* a);
  void printLuaWindow(const DisplayedItem& item, DisplayAdapter* a);
  void printDebug(DisplayAdapter* a);
  void printRvBox(const DisplayedItem& item, DisplayAdapter* a);
  void displayPaging(DisplayAdapter* a);
  void displayLogo(DisplayAdapter* a);

  // Radio values and battery figures copied at each refresh (every 15 ticks).
  uint16_t bufferedRxVoltage1 = 0;
  uint16_t bufferedRxVoltage2 = 0;
  uint16_t batteryVoltage = 0;
  uint16_t batteryCurrent = 0;
  uint16_t batteryCapacity = 0;
  uint8_t bufferedAntenna[4] = {};
  uint8_t bufferedAntenna900[2] = {};
  uint16_t bufferedRxVoltage900 = 0;
  // The sensor values shown in the six slots: taken from the live records at a refresh (or
  // when a slot shows another sensor), so that they change about every 300 ms.
  struct ShownSensor {
    uint32_t id = 0;
    uint8_t param = 0;
    bool valid = false;
    int32_t value = 0;
  };
  ShownSensor shownSensors[MainPageSlots::kSlots];
  bool refreshPass = false;
  // The user's logo ("./Img/logo.bin"), loaded once; never tried again after a failure.
  Media::MediaImage logo;
  bool logoFailed = false;

private:
  void closeMenu();
  void followPagingSwitches();
  void showVolumeSource();
  // Draws the window of item index at the slot; false when it suppresses the model box.
  bool drawWindow(int index, int8_t slot, DisplayAdapter* page);
  int8_t drawingSlot_ = 0;
  // The page state after the model was reloaded.
  void resetPageState();
  void afterMainMenu();
  void runTimedChecks(FormManager* manager);
  String start_, stop_, clear_, ok_;
  String logging_[3];
  String backlight_[4];
  String* loggingTexts_[3];
  String* backlightTexts_[4];
};
