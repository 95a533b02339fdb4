/*
 * Draws and operates a button and a picture box, and sets up a spacer. Enter on a button goes
 * through the parent's check, or straight to its own when it has no parent, and that call settles
 * the selected state before the click action runs. The picture box loads its file while drawing
 * and frees it when it is drawn hidden, so its memory follows the redraws. Built-in pictures are
 * fetched at construction and are not freed here.
 */
#include "ui/buttonbox.h"

#include <stdlib.h>

#include "ui/display.h"
#include "ui/font.h"
#include "ui/graphparts.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace {
int max2(int a, int b) { return a > b ? a : b; }
Font_Enum withoutGray(Font_Enum f) { return Font_Enum(uint32_t(f) & ~uint32_t(FONT_GRAYED)); }
}  // namespace

Buttonbox::Buttonbox(String* text, const Image* image, Font_Enum f)
    : font(f), caption(text), picture(image) {
  flags = FLAG_FOCUSABLE;
  margin = 10;
}

Buttonbox::~Buttonbox() { delete caption; }

int16_t Buttonbox::componentWidth() const {
  const int cw = caption ? widget::textWidth(*caption, font) : 0;
  const int pw = picture ? picture->width : 0;
  return int16_t(max2(cw, pw) + 2 * margin);
}

int16_t Buttonbox::componentHeight() const {
  int h = caption ? Font::getFontHeight(font) + (picture ? picture->height : 0)
                  : (picture ? picture->height : 0);
  if (h > 0) h += 4;
  return int16_t(h);
}

void Buttonbox::changed() {
  if (changeCallback) changeCallback(callbackContext, this);
}

// A toggle flips only on its own click. A radio button turns on with its own click, stays on when
// clicked again, and turns off when the argument is another button or null. The change callback
// runs only when the state really changed.
void Buttonbox::check(FormComponent* clicked) {
  if (clicked == this) {
    if (toggle) {
      selected = !selected;
      changed();
    } else if (!selected) {
      selected = 1;
      changed();
    }
    return;
  }
  if (toggle || !selected) return;
  selected = 0;
  changed();
}

bool Buttonbox::buttonClicked(ButtonCode code, int count) {
  if (FormComponent::buttonClicked(code, count)) return true;
  if (code != BUTTON_ENTER) return false;
  if (parent) {
    // The base FormComponent::check does nothing, so a parent has to override it and pass the
    // click on to its buttons, this one included, or the state stays as it is.
    parent->check(this);
  } else {
    check(this);
  }
  clickAction();
  return true;
}

// Centres the item in a block as wide as the wider of caption and picture, then places the block.
// With margin 10, m 81, block 40 and item 20, x is 20 on the left, 61 on the right and 40 centred.
int Buttonbox::blockX(int m, int blockWidth, int itemWidth) const {
  switch (alignment) {
    case ALIGN_LEFT: return margin + (blockWidth - itemWidth) / 2;
    case ALIGN_RIGHT: return margin + (2 * m - blockWidth - itemWidth) / 2;
    default: return margin + (m - itemWidth) / 2;
  }
}

void Buttonbox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const int W = surface->width(), H = surface->height();
  ColorRole text;
  if (selected && !focused) {
    widget::useColor(COLOR_SELECTION);
    surface->filledRoundedRectangle(surface->offsetX() + 2, surface->offsetY() + 2, W - 4, H - 4, 5);
    text = COLOR_SELECTION_TEXT;
  } else {
    text = focused ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT;
  }
  const bool lit = selected || focused;
  const Font_Enum captionFont = lit ? withoutGray(font | FONT_REVERSED) : withoutGray(font);
  const int m = W - 2 * margin + 1;
  const int cw = caption ? widget::textWidth(*caption, font) : 0;
  const int pw = picture ? picture->width : 0;
  const int block = max2(cw, pw);
  widget::useColor(text);
  if (caption) widget::drawText(surface, blockX(m, block, cw), 2, caption->data, captionFont);
  if (picture) {
    const int o = caption ? Font::getFontHeight(font) + 2 : 2;
    // The picture is centred in the height left under the caption. Without a caption, H 50 and a
    // 20 pixel picture give 2 + (50 - 2 - 20) / 2 = 16.
    const int y = o + (max2(H, componentHeight()) - o - picture->height) / 2;
    const Font_Enum pf = lit ? Font_Enum((uint32_t(font) & 0xFF) | FONT_REVERSED)
                             : Font_Enum((uint32_t(font) & 0xFF) | uint32_t(Font::getFont(0)));
    surface->drawBitmap(picture->data, blockX(m, block, pw), y, picture->width, picture->height, pf,
                        picture->format);
  }
  // The filled background is left out under the focus, so this outline marks a button that is both
  // selected and focused.
  if (selected && focused) graph::outline(surface, 1, 1, W - 2, H - 2);
}

Bitmapbox::Bitmapbox(const String& path, bool isColour, Font_Enum f) : font(f), name(path) {
  init(isColour);
}

Bitmapbox::Bitmapbox(const char* path, bool isColour, Font_Enum f) : font(f), name(path ? path : "") {
  init(isColour);
}

void Bitmapbox::init(bool isColour) {
  flags = FLAG_FOCUSABLE;
  margin = 10;
  if (isColour) options |= COLOUR;
  if (name.length > 0 && name.data[0] == ':') {
    bitmap = const_cast<Image*>(getInternalImage(name.data));
    options |= BUILT_IN;
  }
}

Bitmapbox::~Bitmapbox() { release(); }

void Bitmapbox::release() {
  colour.reset();
  if (!(options & (BUILT_IN | COLOUR)) && bitmap) {
    free(bitmap);
    bitmap = nullptr;
  }
}

int16_t Bitmapbox::componentHeight() const { return int16_t(Font::getFontHeight(font) + 4); }

void Bitmapbox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) {
    release();
    return;
  }
  // A failed load leaves loadResult set, which keeps later redraws from reading the file again.
  // After a good load it is still 0, so a picture released while hidden is loaded anew when shown.
  if (!(options & BUILT_IN) && loadResult == 0) {
    if ((options & COLOUR) && !colour.pixels) {
      loadResult = Media::MediaImage::createImageFromFile(&colour, name.data);
    } else if (!(options & COLOUR) && !bitmap) {
      loadResult = LoadBitmap(name.data, &bitmap);
      if (loadResult != 0) bitmap = nullptr;
    }
  }
  widget::useColor(focused ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT);
  const int h = fixedHeight >= 0 ? fixedHeight : componentHeight();
  const int clipWidth = surface->clipX2() - surface->clipX1() + 1;
  const bool oneBit = !(options & COLOUR) || (options & BUILT_IN);
  int pw = 0, ph = 0;
  if (oneBit && bitmap) {
    pw = bitmap->width;
    ph = bitmap->height;
  } else if (!oneBit && colour.pixels) {
    pw = colour.width;
    ph = colour.height;
  } else {
    widget::drawText(surface, 0, 0, "Img error", Font::getFont(3));
    graph::outline(surface, 1, 1, clipWidth - 2, h - 2);
    return;
  }
  // A picture that fits starts at 2; a taller one is centred and overhangs at both ends: h 30 and
  // ph 40 give (30 - 2 - 40) / 2 + 2 = -4.
  const int y = h - 2 >= ph ? 2 : (h - 2 - ph) / 2 + 2;
  const int x = (clipWidth - pw) / 2;
  if (oneBit) {
    const Font_Enum pf = focused ? Font_Enum((uint32_t(font) & 0xFF) | FONT_REVERSED)
                                 : Font_Enum((uint32_t(font) & 0xFF) | uint32_t(Font::getFont(0)));
    surface->drawBitmap(bitmap->data, x, y, pw, ph, pf, bitmap->format);
  } else {
    surface->drawBitmap(colour.pixels, x, y, pw, ph, uint8_t(255), colour.depth);
  }
}

Spacer::Spacer(int16_t width, int16_t height) {
  fixedWidth = width;
  fixedHeight = height;
  margin = 0;
  flags = FLAG_STRETCH;
}
