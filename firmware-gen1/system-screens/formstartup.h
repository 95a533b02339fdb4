// The power-on question "Start transmitter?": the start-up picture (or a boot notice), the
// current model's name and description and the supply state. F1 or ESC switches off, F5 starts,
// F3 starts and opens the model selection, F2 asks whether to start without telemetry logging.
// Without an answer it closes after 10 seconds and the transmitter switches off.
#pragma once

#include <stdint.h>

#include "menus/modellist.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

// Start notices the hardware leaves for the question (the emulated one never sets them): the
// boot loader was just rewritten, the devices' identifiers changed, the number of the last
// reset's cause (0 none).
struct StartupNotices {
  uint8_t bootloaderUpdated = 0;
  uint8_t idsChanged = 0;
  uint8_t resetCause = 0;
};
extern StartupNotices startupNotices;

class FormStartup : public Form {
public:
  enum Result : uint8_t { SWITCH_OFF = 0, START = 1, START_AND_CHOOSE = 2 };
  static constexpr int16_t kCountdown = 10;
  static constexpr int16_t kChargingCountdown = 6;
  static constexpr uint8_t kTicksPerSecond = 50;
  static constexpr uint8_t kF5ShownTicks = 10;
  // Power status bits: an external direct-current supply, charging.
  static constexpr int16_t kExternalSupply = 0x04;
  static constexpr int16_t kCharging = 0x08;

  FormStartup();
  ~FormStartup() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 20; }
  int64_t returnValue() override { return result; }
  void printForm(DisplayAdapter* adapter) override;

  // The name of the first held key as the question names it ("F (1)", "Esc", ...), empty
  // when none of the named keys is held.
  static void heldKeyName(uint32_t held, String& name);

  uint8_t result = SWITCH_OFF;
  int16_t countdown = kCountdown;
  uint8_t ticks = 0;
  ModelListItem header;
  uint8_t headerRead = 0;
  uint8_t heldTicks = 0;
  uint8_t logQuestionAsked = 0;
  uint8_t charging = 0;

private:
  String yes_, no_;
};
