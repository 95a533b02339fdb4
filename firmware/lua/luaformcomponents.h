// Components that exist only for app forms: the option list over an app's table of texts
// (with its full-screen chooser) and the menu link that opens an app form.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/component.h"
#include "ui/fonttypes.h"
#include "ui/form.h"
#include "ui/link.h"
#include "lua/luaoptions.h"

class LuaSelectbox : public FormComponent, public LuaOptions {
public:
  Font_Enum font;

  // Takes over the reference.
  LuaSelectbox(int32_t optionsRef, int index, Font_Enum font);

  bool setFocus(bool focus) override;
  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;

private:
  void changed();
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
};

class LuaLink : public Link {
public:
  LuaLink(const String& title, uint32_t appId, uint8_t formIndex, const Image* picture);
  LuaLink(const String& title, const String& subtitle, uint32_t appId, uint8_t formIndex, VectorIcon icon);

  bool buttonClicked(ButtonCode code, int count) override;
  void printComponent(DisplayAdapter* surface, bool focused) override;

  uint32_t appId;
  uint8_t formIndex;
};
