// What the form table hands to a generation's app form and gets back from it: the layout
// properties of an adding call, the items the app added and an item's value. The table itself
// (luacpp_form.cpp) is the same for both generations; each generation's FormLuaApp builds the
// components and reads or changes them (its item operations).
#pragma once

#include <stdint.h>

#include "lua/lua.h"

class FormComponent;
struct SwitchItem;

// The switch of a new input box: the app's packed item (null: a fresh unassigned one) with
// proportional use allowed or not.
SwitchItem luaFormSwitch(const uint8_t* switchBytes, bool proportional);

// The limits of a number box: true when they fit a 16-bit box, then with the minimum lowered to
// the maximum and the default and value kept within them.
inline bool luaFormNarrowLimits(int32_t& minimum, int32_t maximum, int32_t& defaultValue, int32_t& value) {
  if (minimum < -32768 || maximum > 32767) return false;
  if (minimum > maximum) minimum = maximum;
  if (defaultValue < minimum) defaultValue = minimum;
  if (defaultValue > maximum) defaultValue = maximum;
  value = value < minimum ? minimum : value > maximum ? maximum : value;
  return true;
}

// Layout properties of the form table's adding functions (the flags say which were given).
struct LuaFormParams {
  enum : uint16_t {
    LABEL = 0x01, FONT = 0x02, ALIGN_RIGHT = 0x04, ENABLED = 0x08, VISIBLE = 0x10,
    WIDTH = 0x20, HEIGHT = 0x40, PADDING = 0x80,
  };
  int32_t width = -1;
  int32_t height = 0;
  const char* label = nullptr;  // borrowed from the Lua stack
  uint32_t font;                // the generation's font number
  bool alignRight = false;
  bool enabled = true;
  bool visible = true;
  int32_t padding = 10;
  uint16_t flags = 0;

  // The generation's default font.
  LuaFormParams();
};

// One component the app added: its kind, the component and the app's callback.
struct LuaFormItem {
  enum : uint8_t {
    SPACER = 0, ROW = 1, LABEL = 2, LINK = 3, SELECTBOX = 4, INTBOX = 5, CHECKBOX = 8,
    INPUTBOX = 11, ICON = 13, AUDIOBOX = 15, TEXTBOX = 16,
    WIDE = 0x80,  // with INTBOX: a 32-bit number box
  };
  uint8_t kind;
  FormComponent* component;
  int32_t callback;

  uint8_t baseKind() const { return uint8_t(kind & ~WIDE); }
};

// An item's value as the app sees it.
struct LuaFormValue {
  enum Type : uint8_t { NONE, INTEGER, BOOLEAN, SWITCH, TEXT };
  Type type = NONE;
  int32_t integer = 0;                               // INTEGER, BOOLEAN
  const char* text = nullptr;                        // TEXT; borrowed
  bool hasSwitch = false;                            // SWITCH: false unassigns
  uint8_t switchBytes[Lua::DynamicParam::kSwitchBytes] = {};  // SWITCH, packed

  // The type of the value an item of this kind holds.
  static Type typeOf(uint8_t kind) {
    switch (kind & ~LuaFormItem::WIDE) {
      case LuaFormItem::SELECTBOX:
      case LuaFormItem::INTBOX: return INTEGER;
      case LuaFormItem::CHECKBOX: return BOOLEAN;
      case LuaFormItem::INPUTBOX: return SWITCH;
      case LuaFormItem::AUDIOBOX:
      case LuaFormItem::TEXTBOX: return TEXT;
      default: return NONE;
    }
  }
};

// Forgets a selector's option list (each generation's FormLuaApp knows its selector).
void luaFormForgetOptions(FormComponent* selectbox);

// Forgets the items' Lua references once the state that held them is closed: their callbacks and
// the selectors' option lists, never released in a new state.
inline void luaFormForgetRefs(LuaFormItem* items, unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    items[i].callback = Lua::kNoRef;
    if (items[i].kind == LuaFormItem::SELECTBOX) luaFormForgetOptions(items[i].component);
  }
}

// Releases the items' callbacks in the state that still holds them.
inline void luaFormReleaseRefs(LuaFormItem* items, unsigned count) {
  for (unsigned i = 0; i < count; ++i) Lua::destroyCallback(items[i].callback);
}

// The parts of the item operations that read the same in both generations' components.
// The text of a sound file box or a text box; other kinds have none.
template <class FileBox, class TextBox>
void luaFormTextValue(const LuaFormItem& item, LuaFormValue& value) {
  if (item.baseKind() == LuaFormItem::AUDIOBOX)
    value.text = static_cast<FileBox*>(item.component)->selectedValue();
  else if (item.baseKind() == LuaFormItem::TEXTBOX)
    value.text = static_cast<TextBox*>(item.component)->text.data;
}
// Sets a sound file box to the file's place in the sorted list (0: absent) or a text box's text;
// other kinds take no text.
template <class FileBox, class TextBox>
void luaFormSetItemText(LuaFormItem& item, const char* text, int audioFileIndex) {
  if (item.baseKind() == LuaFormItem::AUDIOBOX)
    static_cast<FileBox*>(item.component)->setIndex(audioFileIndex);
  else if (item.baseKind() == LuaFormItem::TEXTBOX)
    static_cast<TextBox*>(item.component)->text.assign(text);
}
// The visibility and focus properties every component takes.
template <class Component>
void luaFormShowAndEnable(Component* c, const LuaFormParams& p) {
  if (p.flags & LuaFormParams::VISIBLE) c->setVisible(p.visible);
  if (p.flags & LuaFormParams::ENABLED) c->disableFocus(!p.enabled);
}
// An input box's switch as the app sees it, and set from the app's value (none: unassigned).
void luaFormSwitchValue(const SwitchItem& item, LuaFormValue& value);
void luaFormSetSwitch(SwitchItem& item, const LuaFormValue& value);
