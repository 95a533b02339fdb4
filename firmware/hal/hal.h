// The hardware entry points that the firmware calls and a host provides.
// The emulator implements them with Qt; the tests with the headless host in tests/host.
#pragma once

#include <stdint.h>

#include <atomic>

extern "C" {

// The host's local date and time in milliseconds, counted as if it were UTC since 1970: the
// firmware's calendar arithmetic shows it without any time-zone conversion of its own. It
// steps when the host's clock or its daylight-saving offset changes. The firmware keeps the
// low 32 bits.
uint64_t txGetTime(void);
// Milliseconds of a steady clock that never steps: the measure of intervals.
uint64_t txGetTicks(void);

// One line of the program's debug log (printf-style, no line feed needed).
void txDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The 480 x 480 screen: a draw buffer of 480 rows of 1440 bytes (3 bytes a pixel, red at
// the lowest address) that LCD_SwitchLayer hands to the display. Colour words are
// AABBGGRR; alpha 255 replaces a pixel, other values blend
// (new * a + old * (255 - a)) / 255 per channel. Nothing is written outside 0..479.
void LCD_WritePixel(int x, int y, uint32_t color);
// Draws the rectangle (srcX, srcY, drawWidth, drawHeight) of a picture `width` pixels wide
// to (x + srcX, y + srcY) onward. Null data fills with Current_Color. Formats: 4 and 8 are
// alpha masks of Current_Color, 24 is blue-green-red with `opacity` as alpha, 32 adds its
// own alpha; Current_Color's alpha (formats 4, 8, fill) and 32's alpha are scaled by
// opacity / 255. Other formats draw nothing. `fixedBg` marks the background picture.
void LCD_Bitmap(const uint8_t* data, int x, int y, int width, int height, int srcX, int srcY,
                int drawWidth, int drawHeight, uint8_t opacity, uint8_t bpp, uint8_t fixedBg);
// Fills the whole draw buffer with the colour at full alpha.
void LCD_Clear(uint32_t color);
// Copies the finished draw buffer to the display under the display driver's lock.
void LCD_SwitchLayer(void);
// The draw buffer; null when there is no display driver.
uint8_t* LCD_CurrentFrameBuffer(void);

}

// Colour of the next drawing call (AABBGGRR), owned by the firmware's drawing code.
extern uint32_t Current_Color;

// State shared between the host's GUI thread and the firmware thread is atomic.

// Key mask written by the host (one bit per ButtonCode) and read once per tick.
extern std::atomic<uint32_t> buttonStates;

// True while the emulated USB connection is on.
extern std::atomic<uint8_t> USB_Connected;

// Raw position of physical input 0-25 as the host shows it (sticks, sliders, switch widgets);
// 0 for any other index. Called by the firmware thread while the host moves its widgets.
extern "C" int32_t txGetControlValue(int index);

// Blocks the firmware thread for ms milliseconds (the modal loop's pause between ticks).
// The headless host advances its virtual clock instead.
extern "C" void txSleep(uint32_t ms);

// One step of the host's serial bus bridge (channel frames to a device on an open port, the
// X-Plane link), run once per tick inside the model editing bracket.
extern "C" void txBusBridgeRun(int16_t elapsedMs);

// True when the Bluetooth module reports ready (hal/bluetooth.h).
extern "C" bool ESP32_IsReady(void);

// The first generation's real-time clock: fills t with the host's local date and time (the
// millisecond and the reserved word cleared); gives 1.
struct RTC_t;
int rtc_gettime(RTC_t* t);

// The host's model file dialog. The firmware stores true in fileOpenRequest and waits (sleeping
// 1 ms at a time) until the host has cleared it; before clearing it the host stores the chosen
// path (UTF-8, empty when the dialog was cancelled) with setFileOpenName. Both sides may run
// on different threads: the name is kept under a lock.
extern std::atomic<bool> fileOpenRequest;
void setFileOpenName(const char* path);
// Copies the stored path into out (size bytes with the terminator): its length, or -1 when it
// does not fit (out is then empty).
int getFileOpenName(char* out, unsigned size);
// The firmware's side of the hand-over: asks, then waits 1 ms at a time for the answer, or until
// stop() says the transmitter is switching off (the request is then withdrawn). The path's
// length as getFileOpenName gives it, or -1 when stopped.
int requestFileOpen(char* out, unsigned size, bool (*stop)());

// Appends text (UTF-8, line feeds included) to the host window's log pane. Called by the
// firmware thread; the host passes its own copy to its GUI thread.
extern "C" void txLogAppend(const char* text);
