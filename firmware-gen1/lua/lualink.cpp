/*
 * Draws one focusable menu row for a Lua app and, on Enter, opens the form identified by the
 * stored app id and form index. The row keeps its own copy of the title, whose address it hands to
 * the form it creates.
 */
#include "lua/lualink.h"

#include "lua/formluaapp.h"
#include "runtime/colorprofile.h"
#include "runtime/font.h"
#include "ui/formmanager.h"

namespace {
constexpr Font_Enum kLinkFont = 2;     // 19 x 22 bold
constexpr Font_Enum kMarkFont = 3;     // 10 x 12 bold
constexpr Font_Enum kReversed = 8;
constexpr int kNoIconWidth = 24;
}  // namespace

LuaLink::LuaLink(const String& text, int16_t w, uint32_t id, uint8_t index, const Image* i)
    : FormComponent(true), label(text), appId(id), formIndex(index), icon(i) {
  width = uint16_t(w);
  height = uint16_t(Font::getFontHeight(kLinkFont) + 4);
  padding = 10;
}

void LuaLink::printComponent(DisplayAdapter* a, bool) {
  if (!isVisible()) return;
  const bool focused = isFocused();
  // A width of -1, as appendLuaLinks passes, is stored as 0xFFFF and means the full width of the
  // drawing area.
  const int w = width == 0xFFFF ? a->width : width;
  if (focused) {
    a->setColor(GetColor(2));
    a->filledRectangle(0, 0, unsigned(w), unsigned(height - 1));
    a->setColor(GetColor(3));
  } else {
    a->setColor(GetColor(1));
  }
  const int half = padding / 2;
  if (icon) a->bitmap(*icon, half, (height - icon->height) / 2, 0);
  // Without an icon the text still keeps a gap: with padding 10 it starts at 10 + 24 = 34.
  a->string(2 * half + (icon ? icon->width : kNoIconWidth), 2, label,
            Font_Enum(focused ? kLinkFont | kReversed : kLinkFont));
  a->setColor(GetColor(6));
  a->line(0, height - 1, w - 1, height - 1);
  a->setColor(170, 170, 170, 255);
  a->string(w - 25, 0, "App", kMarkFont);
}

bool LuaLink::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  if (FormManager* fm = FormManager::instance(nullptr)) {
    fm->addForm(new FormLuaApp(appId, formIndex, &label, 0), true);
    fireCallback();
  }
  returnFocus();
  return true;
}
