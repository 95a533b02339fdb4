// The state and key rules of an app form's option selector over the app's table of texts,
// for both generations: each generation's LuaSelectbox maps its keys onto these and carries
// out the returned actions with its own framework.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"

class LuaOptions {
public:
  enum : uint8_t { ENTER_PENDING = 0x01, FULL_SCREEN = 0x02, ALIGN_RIGHT = 0x04 };
  enum Key : uint8_t { KEY_ENTER, KEY_RELEASED, KEY_UP, KEY_DOWN, KEY_ESC, KEY_MENU, KEY_OTHER };
  // What a key asks of the selector, in this order: open the full-screen list, start or end
  // editing, run the change callback, ignore keys until released.
  enum Action : uint8_t {
    HANDLED = 0x01, OPEN_LIST = 0x02, START_EDIT = 0x04, END_EDIT = 0x08, CHANGED = 0x10, WAIT_RELEASE = 0x20,
  };

  int16_t current;
  int16_t saved;
  String text;
  int32_t options;  // registry reference of the app's options table
  uint8_t optionFlags = ALIGN_RIGHT;

  // Takes over the reference.
  LuaOptions(int32_t optionsRef, int index);
  ~LuaOptions();
  LuaOptions(const LuaOptions&) = delete;
  LuaOptions& operator=(const LuaOptions&) = delete;

  void setAlignment(bool right);
  void setFullScreen(bool on);
  bool alignRight() const { return optionFlags & ALIGN_RIGHT; }
  // Shows option n (1-based); an option that does not exist empties the text and the index.
  void select(int n);
  // Option n's text into text; false when there is none.
  bool loadOption(int n);
  // The actions for a key (0: not handled), the state already moved.
  unsigned key(Key k, bool editing);
};
