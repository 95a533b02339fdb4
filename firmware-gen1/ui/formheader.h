// The status bar across the top 30 rows: radio link, flight mode, the model's chosen item,
// logging, throttle lock and battery; for about a second after a volume changes, that volume
// as a bar instead. Installed once with FormManager::setHeader, never pushed.
#pragma once

#include "ui/form.h"
#include "ui/uihooks.h"

class FormHeader : public Form {
public:
  StatusValues stats;
  uint8_t volumes[4];
  uint8_t shownVolume;
  uint8_t ticks;        // low nibble: timer calls modulo 16; high nibble: volume bar calls left
  uint8_t volumeWatch;  // bit 0: volume changes are shown
  uint8_t chargePhase;
  uint8_t luaSeen;

  FormHeader();
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;
  void printNewHeader(DisplayAdapter* adapter);
  void printIntensity(int16_t x, int16_t y, int16_t level, DisplayAdapter* adapter,
                      const Image* picture, const char* label);

  // Bars of a signal percentage: p / 20, one more when p % 20 is above 10.
  static int16_t signalLevel(unsigned percent);
  // The text of the item when it is one of text (signal, receiver voltage, model time, the
  // clock), appended to out; false for the others and for a clock without a time offset.
  bool itemText(String* out);

private:
  void printItem(DisplayAdapter* a, int row, bool refresh);
  void printBattery(DisplayAdapter* a, bool memoryItem);
};
