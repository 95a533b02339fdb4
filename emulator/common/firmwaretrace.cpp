/*
 * Turns the state handed over at each firmware tick into lines on standard output, one for each
 * value that differs from the last one printed. tick compares the frame field by field with the
 * printed record; writeChange and writeText print a new value and remember it in one step. shown,
 * lcdAt and keyAt work the same way for the window's thread, with records of their own, so the two
 * threads share none. Those three ask enabled() themselves, while tick writes whenever it is
 * called. addFocusStep has to build the focus path before the frame goes to tick.
 */
#include "firmwaretrace.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "hal/keytaps.h"

namespace {

// The start values are ones a real frame does not give (-1, or empty text where tick passes "-"),
// so the first tick prints nearly every line. reads starts at 0, so the key mask waits for the
// first key read.
struct Printed {
  uint32_t reads = 0;
  uint32_t keys = ~0u;
  std::string form;
  std::string status;
  int components = -1;
  int visible = -1;
  int rollover = -1;
  long long tooSoon = -1;
  std::string focus;
  long long seconds = -1;
  int animating = -1;
  int held = -1;
  long long drawn = -1;
} printed;

// The last frame, LCD place and key places the window reported (its own thread).
long long shownFrame = -1;
std::string lcdPlace;
std::map<uint32_t, std::string> keyPlaces;

// The demangler allocates the name with malloc, hence the free. If it fails, the raw type name is
// used.
std::string demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : type.name();
  std::free(name);
  return result;
}

// The name of the last class asked for is kept: the top form is named every tick.
const std::string& className(const std::type_info& type) {
  static const std::type_info* last = nullptr;
  static std::string name;
  // Keeping the pointer is sound because type_info objects last until the program ends. The
  // returned reference changes its text when another class is asked for.
  if (!last || *last != type) {
    name = demangled(type);
    last = &type;
  }
  return name;
}

// Writes "<what> <value>" when the value changed; true when it did. The text is made only
// then: the trace is taken every tick.
template <typename T>
bool writeChange(T& last, const T& now, const char* what) {
  if (now == last) return false;
  std::printf("%s %s\n", what, std::to_string(now).c_str());
  last = now;
  return true;
}

// now must not be null, so tick puts "-" in place of missing text.
bool writeText(std::string& last, const char* now, const char* what) {
  if (last == now) return false;
  std::printf("%s %s\n", what, now);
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
  // The mask is looked at only after the read counter has moved, so it is printed as of a key
  // read.
  if (reads != printed.reads) {
    printed.reads = reads;
    const uint32_t keys = buttonsTaken.load();
    if (keys != printed.keys) {
      std::printf("keys %x\n", unsigned(keys));
      printed.keys = keys;
      wrote = true;
    }
  }
  char form[512];
  std::snprintf(form, sizeof form, "%d %s %s", frame.forms, frame.top ? className(*frame.top).c_str() : "-",
                frame.title && frame.title[0] ? frame.title : "-");
  // The |= evaluates its right side even when wrote is already true; with || the later lines would
  // be skipped.
  wrote |= writeText(printed.form, form, "form");
  wrote |= writeText(printed.status, frame.status && frame.status[0] ? frame.status : "-", "status");
  wrote |= writeChange(printed.components, frame.components, "components");
  // Kept as a number so that -1 can mean not printed yet.
  const int visible = frame.visible ? 1 : 0;
  wrote |= writeChange(printed.visible, visible, "visible");
  const int rollover = frame.rollover ? 1 : 0;
  wrote |= writeChange(printed.rollover, rollover, "rollover");
  wrote |= writeChange(printed.tooSoon, (long long)frame.wrapsTooSoon, "toosoon");
  wrote |= writeText(printed.focus, frame.focus, "focus");
  // Whole seconds by integer division: 2999 ms still gives 2.
  const long long seconds = (long long)(txGetTicks() / 1000);
  wrote |= writeChange(printed.seconds, seconds, "clock");
  const int animating = frame.animating ? 1 : 0;
  wrote |= writeChange(printed.animating, animating, "animating");
  const int held = frame.ignoringHeld ? 1 : 0;
  wrote |= writeChange(printed.held, held, "held");
  wrote |= writeChange(printed.drawn, (long long)frame.drawn, "drawn");
  // One flush for the whole tick, so a reader on a pipe gets the lines without waiting for the
  // buffer to fill.
  if (wrote) std::fflush(stdout);
}

bool addFocusStep(TraceFrame& frame, int index) {
  const size_t used = std::strlen(frame.focus);
  // A leading '-' marks the empty path, which the first step overwrites: "-" with 3 gives "3",
  // then 1 gives "3.1".
  const bool first = frame.focus[0] == '-';
  char step[16];
  std::snprintf(step, sizeof step, first ? "%d" : ".%d", index);
  // The >= leaves room for the closing zero. A step that does not fit leaves the path as it was.
  if ((first ? 0 : used) + std::strlen(step) >= sizeof frame.focus) return false;
  std::strcpy(frame.focus + (first ? 0 : used), step);
  return true;
}

void shown(uint32_t frame) {
  static const bool traced = enabled();
  if (!traced) return;
  if (writeChange(shownFrame, (long long)frame, "shown")) std::fflush(stdout);
}

void lcdAt(int x, int y) {
  static const bool traced = enabled();
  if (!traced) return;
  const std::string place = std::to_string(x) + " " + std::to_string(y);
  if (writeText(lcdPlace, place.c_str(), "lcd")) std::fflush(stdout);
}

void keyAt(uint32_t code, int x, int y) {
  static const bool traced = enabled();
  if (!traced) return;
  char line[48];
  std::snprintf(line, sizeof line, "%x %d %d", unsigned(code), x, y);
  // A code seen for the first time gets an empty entry here, so its first place is written.
  if (writeText(keyPlaces[code], line, "keyat")) std::fflush(stdout);
}

}  // namespace FirmwareTrace
