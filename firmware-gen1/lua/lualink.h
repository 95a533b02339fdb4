// A menu row that opens a Lua app's form: the app's title in the big bold font with the grey
// mark "App" at its right end.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/formcomponent.h"

struct Image;

class LuaLink : public FormComponent {
public:
  String label;
  uint32_t appId;
  uint8_t formIndex;
  const Image* icon;

  LuaLink(const String& label, int16_t width, uint32_t appId, uint8_t formIndex, const Image* icon);
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};
