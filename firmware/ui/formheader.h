// The status bar across the top 40 pixels: radio link, a centre item, Bluetooth and throttle
// lock, logging state and the transmitter battery; for a second after a volume changes, that
// volume as a bar. Installed once with FormManager::setHeader, never pushed.
#pragma once

#include <stdint.h>

#include "runtime/alarms.h"
#include "ui/form.h"

namespace Images {
extern const Image OfflineSmall;  // 30 x 22, one bit
}

class FormHeader : public Form {
public:
  static const uint8_t VolumeIndexes[4];
  static const int16_t VolumeMsgs[4];
  // Centre item code of a model item number 2..15.
  static const uint8_t CenterCodes[14];

  Stats stats = {};
  uint8_t volumeCache[4] = {};
  uint8_t shownVolume = 0;
  uint8_t counters = 0;  // low nibble: callbacks since the last refresh; high: bar periods left
  uint8_t headerFlags = 0;  // bit 0: volume changes are shown
  uint8_t chargePhase = 0;
  uint8_t luaSeen = 0;

  FormHeader();
  ~FormHeader() override;

  int16_t getTimeout() override { return 100; }
  bool timerCallback() override;
  void printForm(DisplayAdapter* surface) override { printNewHeader(surface); }
  void printNewHeader(DisplayAdapter* surface);
  void printBatteryIcon(int x, int y, int size, DisplayAdapter* surface);
  void printSignalIcon24(int x, int y, uint8_t quality, DisplayAdapter* surface);
  void printSignalIcon09(int x, int y, DisplayAdapter* surface);

  // Appends the text of a centre item code (2, 4, 10, 15); false for the others.
  bool itemText(int code, String& out);

private:
  void printVolume(DisplayAdapter* surface);
};
