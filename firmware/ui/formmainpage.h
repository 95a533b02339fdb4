// The home screen: the items the model lists for its flight mode in rounded boxes on a fixed
// grid of pages, the paging box (model name, picture, throttle and trainer state, page
// number) and the logo box.
#pragma once

#include <stdint.h>

#include "runtime/alarms.h"
#include "runtime/fwstring.h"
#include "runtime/media.h"
#include "ui/form.h"

class Model;
struct TimerTelemList;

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
  enum Footprint : uint8_t { FOOT_SINGLE, FOOT_DOUBLE, FOOT_TERMINAL };

  Model* model;
  uint8_t updating = 0;
  uint8_t terminalKeys = 0;
  uint8_t preflightCountdown = 50;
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
  int32_t flightMode = 0;  // the flight mode whose items are shown
  Media::MediaImage logo;
  uint32_t logoFailed = 0;

  FormMainPage();
  ~FormMainPage() override;

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override;
  void printForm(DisplayAdapter* surface) override;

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
};
