// The status line's sink: logic below the screens posts a text to it for a few seconds, with
// the voice pair (class, type) of the message where it has one. The form framework shows what
// is posted; it fills the sink when it is linked (a program without screens drops the posts).
#pragma once

#include <stdint.h>

class String;

class StatusSink {
public:
  // How long a status message stays up unless its sender asks otherwise.
  static constexpr int kSeconds = 3;
  // Bytes the status line keeps of a text, its terminator included.
  static constexpr int kCapacity = 60;
  // Shows a text (null or empty: clears the line) for seconds; voice tells whether cls and
  // type carry the message's voice pair.
  typedef void (*Show)(const char* text, bool voice, uint8_t cls, uint8_t type, int seconds);

  static void setShow(Show show);
  static void post(const char* text, int seconds);
  static void post(const String* text, int seconds);  // null clears
  static void post(const char* text, uint8_t cls, uint8_t type, int seconds);
  static void post(const String* text, uint8_t cls, uint8_t type, int seconds);
};
