// Components that exist only for app forms: the option list over an app's table of texts
// (with its full-screen chooser) and the menu link that opens an app form.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/component.h"
#include "ui/fonttypes.h"
#include "ui/form.h"
#include "ui/link.h"

class LuaSelectbox : public FormComponent {
public:
  enum : uint8_t { ENTER_PENDING = 0x01, FULL_SCREEN = 0x02, ALIGN_RIGHT = 0x04 };

  int16_t current;
  int16_t saved;
  Font_Enum font;
  String text;
  int32_t options;  // registry reference of the app's options table
  uint8_t optionFlags = ALIGN_RIGHT;

  // Takes over the reference.
  LuaSelectbox(int32_t optionsRef, int index, Font_Enum font);
  ~LuaSelectbox() override;

  void setAlignment(bool right);
  void setFullScreen(bool on);
  bool setFocus(bool focus) override;
  // Shows option n (1-based); an option that does not exist empties the text and the index.
  void select(int n);
  // Option n's text into text; false when there is none.
  bool loadOption(int n);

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
