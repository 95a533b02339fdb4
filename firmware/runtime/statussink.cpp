/*
 * Passes every posted text on to one installed handler; until setShow has supplied one, posts are
 * dropped silently.
 */
#include "runtime/statussink.h"

#include "runtime/fwstring.h"

namespace {
StatusSink::Show shown = nullptr;
}

void StatusSink::setShow(Show show) { shown = show; }

void StatusSink::post(const char* text, int seconds) {
  if (shown) shown(text, false, 0, 0, seconds);
}

// A null string goes on as a null text with zero seconds, whatever duration the caller gave.
void StatusSink::post(const String* text, int seconds) {
  post(text ? text->data : nullptr, text ? seconds : 0);
}

void StatusSink::post(const char* text, uint8_t cls, uint8_t type, int seconds) {
  if (shown) shown(text, true, cls, type, seconds);
}

void StatusSink::post(const String* text, uint8_t cls, uint8_t type, int seconds) {
  post(text ? text->data : nullptr, cls, type, text ? seconds : 0);
}
