#include "marlethost.h"

#include <QDateTime>

#include "hal/hal.h"
#include "hostinputs.h"
#include "runtime/fwmath.h"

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

// Firmware thread: the window's inputs.
extern "C" int32_t txGetControlValue(int index) { return HostInputs::position(index); }

namespace {
// Set by the GUI thread (window closing, firmware finished), read by the firmware thread.
std::atomic<bool> turningOff{false};
}  // namespace

namespace MarletHost {

const EmulatorProfile& profile() {
  static const EmulatorProfile marlet{
      "Korvan Marlet Emulator", "5.08", {"cz", "en", "de", "fr", "it", "es", "pt", "se", "zh"},
      "Marlet-Emulator",
      // Keys are let go by their release only.
      0};
  return marlet;
}

FirmwareHooks hooks() {
  FirmwareHooks h;
  h.switchType = [](int i) { return HostInputs::switchType(i); };
  h.turningOff = [] { return turningOff.load(); };
  h.setTurnOff = [] { turningOff.store(true); };
  h.terminalKeys = [] { return uint8_t(0xF0); };
  return h;
}

}  // namespace MarletHost
