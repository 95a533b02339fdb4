/*
 * Keeps a 1-based choice from an app's Lua table and turns each key into action bits for the
 * caller. current is the option being shown, saved is the one Esc goes back to, and text holds the
 * last option that loaded. Whether editing is on is the caller's state, passed in with each key.
 */
#include "lua/luaoptions.h"

#include "lua/lua.h"

LuaOptions::LuaOptions(int32_t optionsRef, int index)
    : current(int16_t(index)), saved(int16_t(index)), options(optionsRef) {
  if (index < 1 || !loadOption(index)) {
    text.clear();
    current = saved = 0;
  }
}

LuaOptions::~LuaOptions() { Lua::destroyCallback(options); }

// A missing option leaves text as it was, so key() can try current + 1 at the end of the list
// without losing the shown text.
bool LuaOptions::loadOption(int n) {
  const char* option = Lua::getTableOption(options, n);
  if (option) text.assign(option);
  Lua::clearStack();
  return option != nullptr;
}

void LuaOptions::select(int n) {
  current = saved = int16_t(n);
  if (n < 1) return;
  if (!loadOption(n)) {
    text.clear();
    current = saved = 0;
  }
}

void LuaOptions::setAlignment(bool right) {
  optionFlags = right ? uint8_t(optionFlags | ALIGN_RIGHT) : uint8_t(optionFlags & ~ALIGN_RIGHT);
}

void LuaOptions::setFullScreen(bool on) {
  optionFlags = on ? uint8_t(optionFlags | FULL_SCREEN) : uint8_t(optionFlags & ~FULL_SCREEN);
}

unsigned LuaOptions::key(Key k, bool editing) {
  if (k == KEY_RELEASED) {
    // Only an Enter pressed while editing sets the flag, so the release of the press that started
    // editing does not end it at once.
    if (!(optionFlags & ENTER_PENDING)) return 0;
    optionFlags &= uint8_t(~ENTER_PENDING);
    saved = current;
    return HANDLED | END_EDIT;
  }
  if (k == KEY_ENTER) {
    if (optionFlags & FULL_SCREEN) {
      optionFlags &= uint8_t(~ENTER_PENDING);
      return HANDLED | OPEN_LIST | END_EDIT;
    }
    if (!editing) return HANDLED | START_EDIT;
    if (!(optionFlags & ENTER_PENDING)) {
      optionFlags |= ENTER_PENDING;
      return HANDLED;
    }
    // Enter held until it repeated: back to the first option.
    optionFlags &= uint8_t(~ENTER_PENDING);
    if (loadOption(1)) {
      current = 1;
      return HANDLED | CHANGED | WAIT_RELEASE;
    }
    return HANDLED | WAIT_RELEASE;
  }
  // Another key pressed while Enter is held cancels the pending confirmation: the later release
  // then returns 0 and saved stays unchanged.
  optionFlags &= uint8_t(~ENTER_PENDING);
  switch (k) {
    case KEY_UP:
      if (!editing) return 0;
      if (loadOption(current + 1)) {
        ++current;
        return HANDLED | CHANGED;
      }
      return HANDLED;
    case KEY_DOWN:
      if (!editing) return 0;
      if (current > 1) {
        --current;
        loadOption(current);
        return HANDLED | CHANGED;
      }
      return HANDLED;
    case KEY_ESC:
      if (!editing) return 0;
      current = saved;
      if (saved >= 1) loadOption(saved);
      return HANDLED | END_EDIT | CHANGED;
    case KEY_MENU:
      return HANDLED;
    default:
      return 0;
  }
}
