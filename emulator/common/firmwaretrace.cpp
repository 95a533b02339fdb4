#include "firmwaretrace.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

#include "hal/keytaps.h"

namespace {

struct Printed {
  uint32_t reads = 0;
  uint32_t keys = ~0u;
  std::string form;
  std::string status;
  int components = -1;
  int visible = -1;
  int rollover = -1;
  long long tooSoon = -1;
  long long seconds = -1;
  int animating = -1;
  long long drawn = -1;
} printed;

// The last frame and LCD place the window reported (its own thread).
long long shownFrame = -1;
std::string lcdPlace;

std::string className(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : type.name();
  std::free(name);
  return result;
}

// Writes "<what> <value>" when the value changed; true when it did.
template <typename T>
bool writeChange(T& last, const T& now, const char* what, const std::string& text) {
  if (now == last) return false;
  std::printf("%s %s\n", what, text.c_str());
  last = now;
  return true;
}

}  // namespace

namespace FirmwareTrace {

bool enabled() {
  const char* traced = std::getenv("KORVAN_EMULATOR_TRACE");
  return traced && *traced;
}

void tick(const TraceFrame& frame) {
  bool wrote = false;
  const uint32_t reads = buttonReads.load();
  if (reads != printed.reads) {
    printed.reads = reads;
    const uint32_t keys = buttonsTaken.load();
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", unsigned(keys));
    wrote |= writeChange(printed.keys, keys, "keys", hex);
  }
  std::string form = std::to_string(frame.forms) + " ";
  form += frame.top ? className(*frame.top) : "-";
  form += " ";
  form += frame.title && frame.title[0] ? frame.title : "-";
  wrote |= writeChange(printed.form, form, "form", form);
  const std::string status = frame.status && frame.status[0] ? frame.status : "-";
  wrote |= writeChange(printed.status, status, "status", status);
  wrote |= writeChange(printed.components, frame.components, "components", std::to_string(frame.components));
  const int visible = frame.visible ? 1 : 0;
  wrote |= writeChange(printed.visible, visible, "visible", std::to_string(visible));
  const int rollover = frame.rollover ? 1 : 0;
  wrote |= writeChange(printed.rollover, rollover, "rollover", std::to_string(rollover));
  wrote |= writeChange(printed.tooSoon, (long long)frame.wrapsTooSoon, "toosoon", std::to_string(frame.wrapsTooSoon));
  const long long seconds = (long long)(txGetTicks() / 1000);
  wrote |= writeChange(printed.seconds, seconds, "clock", std::to_string(seconds));
  const int animating = frame.animating ? 1 : 0;
  wrote |= writeChange(printed.animating, animating, "animating", std::to_string(animating));
  wrote |= writeChange(printed.drawn, (long long)frame.drawn, "drawn", std::to_string(frame.drawn));
  if (wrote) std::fflush(stdout);
}

void shown(uint32_t frame) {
  static const bool traced = enabled();
  if (!traced) return;
  if (writeChange(shownFrame, (long long)frame, "shown", std::to_string(frame))) std::fflush(stdout);
}

void lcdAt(int x, int y) {
  static const bool traced = enabled();
  if (!traced) return;
  const std::string place = std::to_string(x) + " " + std::to_string(y);
  if (writeChange(lcdPlace, place, "lcd", place)) std::fflush(stdout);
}

}  // namespace FirmwareTrace
