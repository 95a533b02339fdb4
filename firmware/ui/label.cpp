/*
 * Measures, places and draws the text of form rows, and holds the helpers that other value
 * components draw with. A Label picks a font, measures the text in it, aligns it and then
 * subtracts the scroll shift, which advances by one redraw at a time. A LabelFormatted rebuilds
 * its text from the template before measuring, so its position follows the current values.
 */
#include "ui/label.h"

#include "ui/display.h"
#include "ui/font.h"
#include "ui/images.h"

namespace widget {

int textWidth(const char* text, Font_Enum font) {
  return text && *text ? Font::getFontWidth(font, text, String::kMaxCapacity) : 0;
}

void drawText(const DisplayAdapter* surface, int x, int y, const char* text, Font_Enum font) {
  if (!surface->hasArea()) return;
  surface->string(surface->offsetX() + x, surface->offsetY() + y, text, font);
}

// The colour stays in force for later drawing until something sets it again.
void useColor(ColorRole role) { Current_Color = GetColor(role); }

uint32_t colorWithAlpha(ColorRole role, uint8_t alpha) {
  return (GetColor(role) & 0x00FFFFFFu) | (uint32_t(alpha) << 24);
}

void drawListIcon(const DisplayAdapter* surface, int x, int y) {
  const Image& icon = Images::ListIcon;
  surface->drawBitmap(icon.data, x, y, icon.width, icon.height, uint8_t(255), icon.format);
}

int listIconSpace() { return Images::ListIcon.width + 5; }

Font_Enum fittingFont(const char* text, Font_Enum font, int room) {
  // The form font of the rows and its face's narrower sizes, widest first.
  static const uint8_t kSizes[] = {0, 6, 8, 3};
  const Font_Enum flags = Font_Enum(font & ~uint32_t(FONT_MAP_MASK));
  if ((font & FONT_MAP_MASK) != kSizes[0] || textWidth(text, font) <= room) return font;
  Font_Enum narrower = font;
  for (uint8_t size : kSizes) {
    // Sizes run from widest to narrowest, so the first that fits is the widest possible. For a
    // room of 100 and widths of 120, 104 and 96, the third is taken. The other font bits are kept.
    narrower = Font_Enum(size) | flags;
    if (textWidth(text, narrower) <= room) break;
  }
  return narrower;
}

}  // namespace widget

namespace {


// The height a component is drawn with: its fixed height when set.
int16_t drawnHeight(const FormComponent& c) {
  // A fixed height of 0 counts as set; a negative one means none.
  return c.fixedHeight >= 0 ? c.fixedHeight : c.componentHeight();
}

}  // namespace

uint8_t widget::textScrolling = 0;

int widget::scrollShift(int16_t* counter, int overflow, bool active) {
  if (!active) {
    *counter = 0;
    return 0;
  }
  if (overflow > 0) textScrolling = 1;
  // A text that fits has a negative overflow, which would otherwise be returned as a shift to the
  // right.
  if (overflow < 0) overflow = 0;
  // With overflow 10, calls 1 to 25 return 0, call 26 returns 1, calls 35 to 60 return 10, and
  // call 61 starts over.
  if (*counter - overflow > 49) {
    *counter = 0;
    return 0;
  }
  ++*counter;
  const int shift = *counter - 25;
  return overflow < shift ? overflow : (shift > 0 ? shift : 0);
}

// ---- Label ------------------------------------------------------------------------------

Label::Label(const char* text_, bool right, int16_t margin_, Font_Enum font_)
    : text(text_), font(font_), alignment(right ? ALIGN_RIGHT : ALIGN_LEFT) {
  // The margin is kept in 8 bits, so it has to be 0 to 255.
  margin = uint8_t(margin_);
}

int16_t Label::componentWidth() const {
  return widget::clampWidth(widget::textWidth(text, font) + 2 * margin);
}

int16_t Label::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

void Label::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const int w = surface->width(), h = surface->height();
  const Font_Enum shown =
      narrowsToFit ? widget::fittingFont(text.data, font, alignment == ALIGN_CENTRED ? w : w - margin) : font;
  const int tw = widget::textWidth(text, shown);
  int x;
  switch (alignment) {
    case ALIGN_CENTRED: x = (w - tw) / 2; break;
    case ALIGN_RIGHT: x = w - margin - tw; break;
    // With margin 5, a 120-pixel text and w 100, the overflow is 25: scrolling takes x from 5 to
    // -20, where the text ends at the right edge.
    default: x = margin; break;
  }

  // A text that does not fit scrolls while its row holds the focus.
  x -= widget::scrollShift(&scrollCounter, tw + margin - w, parent && parent->getFocusedComponent() == parent);

  widget::useColor(focused ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT);
  const Font_Enum f = focused ? shown | FONT_REVERSED : shown;
  // A narrowed text is centred by its own height: 12 in a box of 20 starts at 4.
  const int lineHeight = shown == font ? drawnHeight(*this) : Font::getFontHeight(shown);
  widget::drawText(surface, x, (h - lineHeight) / 2, text.data, f);
}

bool Label::buttonClicked(ButtonCode code, int count) {
  if (FormComponent::buttonClicked(code, count)) return true;
  if (code != BUTTON_ENTER) return false;
  returnFocus();
  return true;
}

// ---- LabelFormatted -----------------------------------------------------------------------

LabelFormatted::LabelFormatted(const String& templateText_, bool align, int16_t margin_,
                               Font_Enum font_)
    : templateText(templateText_), font(font_), alignBits(uint8_t(align) & ALIGN_BITS) {
  // The align flag gives left or right; centring has to be set through alignBits.
  margin = uint8_t(margin_);
}

void LabelFormatted::formatText(String* out) {
  // After a closing brace the value waits in AFTER until the next character shows its format. The
  // result is appended to out, which is not cleared here.
  enum { PLAIN, INSIDE, AFTER } state = PLAIN;
  Expr expr(resolver, resolverContext);
  String expression;
  int32_t value = 0;
  uint8_t digits = 0;
  auto appendDecimal = [&] { out->int2string(value, digits, 0, '.', false); };

  for (int i = 0; i < templateText.length; ++i) {
    const char c = templateText.data[i];
    if (state == INSIDE) {
      if (c == '}') {
        value = expr.parseString(&expression);
        digits = 0;
        state = AFTER;
      } else {
        expression.append(c);
      }
      continue;
    }
    if (state == AFTER) {
      if (c >= '0' && c <= '9') {
        // Further digits replace this one, so "{v}12" uses 2 decimals.
        digits = uint8_t(c - '0');
        continue;
      }
      if (c == 'x' || c == 'X') {
        uint32_t v = uint32_t(value);
        // Two digits of 0x1234 keep 0x34. Eight digits need no mask, and shifting a 32-bit 1 by 32
        // would be undefined.
        if (digits != 0 && digits < 8) v &= (1u << (4 * digits)) - 1;
        out->hex2string(v, digits, true);
        state = PLAIN;
        continue;
      }
      // This character is not part of the format, so it goes on to the test below; that lets
      // "{a}{b}" open a second expression at once.
      appendDecimal();
      state = PLAIN;
    }
    if (c == '{') {
      expression.clear();
      state = INSIDE;
    } else {
      out->append(c);
    }
  }
  // A template that ends right after a brace or its digit still has a value waiting.
  if (state == AFTER) appendDecimal();
}

int16_t LabelFormatted::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

void LabelFormatted::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  String shown;
  formatText(&shown);
  const int tw = widget::textWidth(shown, font);
  const int clipWidth = surface->clipX2() - surface->clipX1() + 1;
  int x;
  // The right bit wins when both bits are set.
  if (alignBits & ALIGN_BIT_RIGHT) {
    x = clipWidth - margin - tw;
  } else if (alignBits & ALIGN_BIT_CENTRED) {
    x = (clipWidth - tw) / 2;
  } else {
    x = margin;
  }
  const int y = (drawnHeight(*this) - Font::getFontHeight(font)) / 2;
  widget::useColor(focused ? COLOR_FOCUS_TEXT : COLOR_TEXT);
  widget::drawText(surface, x, y, shown.data, focused ? font | FONT_REVERSED : font);
}

bool LabelFormatted::buttonClicked(ButtonCode code, int count) {
  (void)count;
  if (code != BUTTON_ENTER) return false;
  returnFocus();
  return true;
}
