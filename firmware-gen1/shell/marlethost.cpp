// The form manager comes before any Qt header: Qt's keyword macros (slots) would rewrite it.
#include "ui/formmanager.h"

#include "marlethost.h"

#include <QDateTime>

#include "hal/hal.h"
#include "hostinputs.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/radio.h"

namespace MarletHost {

hal::FrameBuffer& frame() {
  static hal::FrameBuffer buffer;
  return buffer;
}

}  // namespace MarletHost

// The LCD entries act on the one frame buffer.

extern "C" void LCD_WritePixel(int x, int y, uint32_t color) {
  MarletHost::frame().writePixel(x, y, color);
}

extern "C" void LCD_Bitmap(const uint8_t* data, int x, int y, int width, int height, int srcX,
                           int srcY, int drawWidth, int drawHeight, uint8_t opacity, uint8_t bpp,
                           uint8_t) {
  MarletHost::frame().bitmap(data, x, y, width, height, srcX, srcY, drawWidth, drawHeight, opacity,
                             bpp, Current_Color);
}

extern "C" void LCD_Clear(uint32_t color) { MarletHost::frame().clear(color); }

extern "C" void LCD_SwitchLayer(void) { MarletHost::frame().switchLayer(); }

extern "C" uint8_t* LCD_CurrentFrameBuffer(void) { return MarletHost::frame().drawBuffer(); }

// The host's local date and time.
int rtc_gettime(RTC_t* t) {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  *t = RTC_t();
  t->year = uint16_t(date.year());
  t->month = uint8_t(date.month());
  t->day = uint8_t(date.day());
  t->weekday = uint8_t(date.dayOfWeek() % 7);  // Qt counts Monday 1 .. Sunday 7
  t->hour = uint8_t(time.hour());
  t->minute = uint8_t(time.minute());
  t->second = uint8_t(time.second());
  return 1;
}

namespace {

// The type the firmware's control table gives switch widget i; a switch this transmitter does
// not have is absent.
int switchTypeOf(int i) {
  const int control = HostInputs::switchInput(i);
  if (control - Control::kProportional >= Config::kControlTypes) return HostInputs::kAbsent;
  if (Config::hooks.controlType) return int(Config::hooks.controlType(control));
  return int(config.controlTypes[control - Control::kProportional]);
}

}  // namespace

// Firmware thread: the window's inputs; reading a switch publishes the type it is read as.
extern "C" int32_t txGetControlValue(int index) {
  const int s = HostInputs::switchOf(index);
  if (s >= 0) return HostInputs::readForFirmware(index, switchTypeOf(s));
  return HostInputs::position(index);
}

namespace MarletHost {

const EmulatorProfile& profile() {
  static const EmulatorProfile marlet{
      "Korvan Marlet Emulator", Config::kVersion,
      {"cz", "en", "de", "fr", "it", "es", "pt", "se", "zh"}, "Marlet-Emulator",
      // Keys are let go by their release only.
      0};
  return marlet;
}

FirmwareHooks hooks() {
  FirmwareHooks h;
  h.switchType = [](int i) { return HostInputs::switchType(i); };
  h.turningOff = [] { return config.isTurningOff(); };
  h.setTurnOff = [] { config.setTurnOff(); };
  // The terminal device's key byte, as the Ravlet screen sets it.
  h.terminalKeys = [] { return uint8_t(__atomic_load_n(&RvButtons, __ATOMIC_RELAXED)); };
  h.requestPowerOff = [] { FormManager::requestPowerOff(); };
  h.requestClose = [] { FormManager::requestClose(); };
  return h;
}

}  // namespace MarletHost
