// The option selector of an app form over the app's table of texts, and the full-screen list
// it can open, on this generation's screen (the rules are LuaOptions').
#pragma once

#include <stdint.h>

#include "lua/luaoptions.h"
#include "runtime/fwstring.h"
#include "ui/form.h"
#include "ui/formcomponent.h"

class LuaSelectbox : public FormComponent, public LuaOptions {
public:
  enum : uint8_t { EDITING = 0x40 };  // in flags
  Font_Enum font;

  // Takes over the reference.
  LuaSelectbox(int32_t optionsRef, int index, Font_Enum font);

  bool editing() const { return flags & EDITING; }
  bool setFocus(bool focus) override;
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

class LuaFormSelectbox : public Form {
public:
  explicit LuaFormSelectbox(LuaSelectbox* owner);
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return result; }

private:
  LuaSelectbox* owner;
  int32_t result = 0;
  String titleText;
  String escText;
  String okText;
};
