/*
 * Shows a text setting right-aligned on its row and, on Enter, puts a full-screen entry on the
 * form stack that edits the same String through a pointer. Measuring and drawing both go through
 * shownText(), so a masked password never affects the layout by its length.
 */
#include "ui/textbox.h"

#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/formtextboxjp.h"
#include "ui/formtextboxzh.h"
#include "runtime/locale.h"
#include "ui/images.h"
#include "ui/label.h"

const char* const Textbox::PASSWORD_MASK = "*****";

Textbox::Textbox(const String& text_, int16_t maximum_, Font_Enum font_, bool byteMode_)
    : byteMode(byteMode_ ? 1 : 0), font(font_), text(text_), maximum(maximum_) {
  margin = 10;
  flags |= FLAG_FOCUSABLE;
}

FormTextbox* Textbox::createEntry(String* target, int maximum, EchoMode echo, bool latinOnly,
                                  bool byteCounting) {
  if (locale.isChineseActive())
    return new FormTextboxZh(target, maximum, echo, latinOnly, byteCounting);
  if (locale.isJapaneseActive())
    return new FormTextboxJp(target, maximum, echo, latinOnly, byteCounting);
  return new FormTextbox(target, maximum, echo, latinOnly, byteCounting);
}

// An empty password is returned as the empty text, so an unset one can be told from a set one. The
// pointer may lead into text, so it must not be kept across a change of it.
const char* Textbox::shownText() const {
  return echoMode == PASSWORD && text.length > 0 ? PASSWORD_MASK : text.data;
}

int16_t Textbox::componentWidth() const {
  int w = widget::textWidth(shownText(), font) + 2 * margin;
  if (isFocusable()) w += Images::EditIcon.width;
  return widget::clampWidth(w);
}

int16_t Textbox::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

// The entry works on &text and not on a copy, so this box has to outlive it.
bool Textbox::buttonClicked(ButtonCode code, int count) {
  if (FormComponent::buttonClicked(code, count)) return true;
  if (code != BUTTON_ENTER) return false;
  // The entry follows the active language; a password stays masked in every one of them.
  FormManager::instance()->addForm(createEntry(&text, maximum, echoMode, false, byteMode != 0),
                                   true);
  if (changeCallback) changeCallback(callbackContext, this);
  return true;
}

void Textbox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  widget::useColor(focused ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT);
  const int w = surface->width(), h = surface->height();
  int areaWidth = w - margin;
  if (isFocusable()) {
    const Image& icon = Images::EditIcon;
    // With the margin of 10, a width of 200 and an icon 20 wide, the icon starts at 175 and the
    // text area ends at 170.
    const int iconX = w - margin / 2 - icon.width;
    surface->drawBitmap(icon.data, iconX, (Font::getFontHeight(font) - icon.height) / 2,
                        icon.width, icon.height, Font_Enum(0), icon.format);
    areaWidth = iconX - margin / 2;
  }
  DisplayAdapter area(surface);
  area.setDimensions(0, 0, areaWidth, h);
  const char* shown = shownText();
  // Narrowed, the text keeps the lead a cut one has from the box's start.
  const Font_Enum drawn = narrowsToFit ? widget::fittingFont(shown, font, areaWidth - margin / 2) : font;
  // Negative when the text is wider than its area: 200 pixels in 170 give -30. The scroll range is
  // then 5 + 30 = 35, which brings the start from 5 to -30 and the end exactly to 170.
  int x = areaWidth - widget::textWidth(shown, drawn);
  if (x < 0) {
    // Cut by its box: its start after half a margin, its end coming into view while its row
    // (or the box) holds the focus.
    const int lead = margin / 2;
    const bool rowFocused = parent && (parent->getFocusedComponent() == parent || hasFocus());
    x = lead - widget::scrollShift(&scrollCounter, lead - x, rowFocused);
  } else {
    scrollCounter = 0;
  }
  widget::drawText(&area, x, (Font::getFontHeight(font) - Font::getFontHeight(drawn)) / 2, shown, drawn);
}
