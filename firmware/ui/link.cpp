/*
 * Draws two focusable text items and answers Enter for them: LinkSmall fires its change callback,
 * Link opens the form its factory makes. LinkSmall reads its arrow markers in the constructor, and
 * printing relies on the flags and the shortened text that this leaves. Both draw relative to the
 * surface they are given and choose colours from two separate inputs, their own focus and the
 * caller's focused argument. Both pass a key to FormComponent first, but only LinkSmall stops when
 * that has used it.
 */
#include "ui/link.h"

#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/label.h"

namespace {
const char kForwardMarker[] = ">>";
}  // namespace

// ---- LinkSmall ----------------------------------------------------------------------------

LinkSmall::LinkSmall(const String& text_, bool right, int16_t margin_, Font_Enum font_)
    : text(text_), font(font_), alignment(right ? ALIGN_RIGHT : ALIGN_LEFT) {
  // The margin is kept in eight bits, so only 0 to 255 survive: 260 would become 4.
  margin = uint8_t(margin_);
  flags |= FLAG_FOCUSABLE;
  checkLinks();
}

LinkSmall::LinkSmall(const char* text_, bool right, int16_t margin_, Font_Enum font_)
    : text(text_), font(font_), alignment(right ? ALIGN_RIGHT : ALIGN_LEFT) {
  margin = uint8_t(margin_);
  flags |= FLAG_FOCUSABLE;
  checkLinks();
}

// Needs the text to be set already. It clears the flags and then removes the ">>" it finds, so a
// second call on the same text loses MARKER_FORWARD: "Next>>" becomes "Next" with the flag, and
// "Next" gives no flag.
void LinkSmall::checkLinks() {
  markers = 0;
  int i = 0;
  while (i < text.length && text.data[i] == ' ') ++i;
  // Leading spaces are skipped for "<<", but ">>" counts only as the very last two bytes of the
  // text.
  if (i + 1 < text.length && text.data[i] == '<' && text.data[i + 1] == '<') markers |= MARKER_BACK;
  const int n = text.length;
  if (n >= 2 && text.data[n - 2] == '>' && text.data[n - 1] == '>') {
    markers |= MARKER_FORWARD;
    text.paddingTo(text.utfSize() - 2, true, ' ');
  }
}

int16_t LinkSmall::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

void LinkSmall::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const int w = surface->width(), h = surface->height();
  const int tw = widget::textWidth(text, font);
  const int markerWidth = (markers & MARKER_FORWARD) ? widget::textWidth(kForwardMarker, font) : 0;
  // Right-aligned text leaves room for the marker: with w 200, margin 4, text 60 and marker 16 it
  // starts at 120 and the marker at 180, directly behind it. Left-aligned text starts at the
  // margin while its marker stays at the right edge.
  const int x = alignment == ALIGN_RIGHT ? w - margin - tw - markerWidth : margin;
  const int y = (h - Font::getFontHeight(font)) / 2;

  Font_Enum f = font;
  if (hasFocus()) {
    widget::useColor(COLOR_ACCENT);
    surface->filledRoundedRectangle(surface->offsetX(), surface->offsetY(), w, h, 5);
    widget::useColor(COLOR_FOCUS_TEXT);
    f = font | FONT_REVERSED;
  } else if (focused) {
    // Only the caller reports focus here, as a row does when it has filled its own background, so
    // the text changes colour and no box is drawn.
    widget::useColor(COLOR_FOCUS_TEXT);
    f = font | FONT_REVERSED;
  } else {
    widget::useColor(COLOR_ROW_TEXT);
  }
  widget::drawText(surface, x, y, text.data, f);
  if (markers & MARKER_FORWARD)
    widget::drawText(surface, w - margin - markerWidth, y, kForwardMarker, f);
}

bool LinkSmall::buttonClicked(ButtonCode code, int count) {
  if (FormComponent::buttonClicked(code, count)) return true;
  // Without a callback Enter is reported as unused, which leaves it to the caller.
  if (code != BUTTON_ENTER || !changeCallback) return false;
  changeCallback(callbackContext, this);
  return true;
}

// ---- Link ---------------------------------------------------------------------------------

Link::Link(const String& title_, FormFactory factory_, const Image* picture_)
    : title(title_), factory(factory_), picture(picture_) {
  margin = kMargin;
  flags |= FLAG_FOCUSABLE;
}

Link::Link(const char* title_, FormFactory factory_, const Image* picture_)
    : title(title_), factory(factory_), picture(picture_) {
  margin = kMargin;
  flags |= FLAG_FOCUSABLE;
}

Link::Link(const String& title_, const String& subtitle_, FormFactory factory_, VectorIcon icon_)
    : title(title_), subtitle(subtitle_), icon(icon_), factory(factory_), picture(nullptr) {
  margin = kMargin;
  flags |= FLAG_FOCUSABLE;
}

int16_t Link::componentHeight() const {
  // The 8 extra pixels are the 4 above the title and 4 below the last line that printComponent
  // counts on.
  int h = Font::getFontHeight(Font::getFont(2)) + 8;
  if (subtitle.length) h += Font::getFontHeight(Font::getFont(0));
  return int16_t(h);
}

void Link::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const int w = surface->width(), h = surface->height();
  const int ox = surface->offsetX(), oy = surface->offsetY();
  const bool selected = hasFocus();
  const ColorRole text = focused == selected ? COLOR_ROW_TEXT : COLOR_FOCUS_TEXT;
  widget::useColor(focused == selected ? COLOR_PANEL : COLOR_ACCENT);
  surface->filledRoundedRectangle(ox, oy + 2, w, h - 4, 10);

  widget::useColor(text);
  int titleX = margin / 2;
  if (icon.icon != 0) {
    // For h = 44 this gives m = 4 and size = 32: the icon sits at (4, 6), 4 pixels inside the
    // button on each side, and the title starts at 40.
    const int m = (h + 1) / 10;
    const int size = h - 4 - 2 * m;
    DisplayAdapter area(surface);
    area.setDimensions(m, m + 2, size, size);
    icon.draw(&area, 0, 0, size, focused != selected);
    titleX = h - 4;
  } else if (picture) {
    // A picture that is an alpha mask takes the text colour.
    surface->drawBitmap(picture->data, margin / 2, (h - picture->height) / 2, picture->width,
                        picture->height, Font::getFont(0), picture->format);
    titleX = margin / 2 + picture->width + margin / 2;
  }

  const Font_Enum titleFont = Font::getFont(2);
  widget::useColor(text);  // the icon sets colours of its own
  widget::drawText(surface, titleX, 4, title.data, titleFont);
  if (subtitle.length) {
    Current_Color = widget::colorWithAlpha(text, 0xA0);
    widget::drawText(surface, titleX, 4 + Font::getFontHeight(titleFont), subtitle.data,
                     Font::getFont(0) | FONT_REVERSED);
  }
}

bool Link::buttonClicked(ButtonCode code, int count) {
  FormComponent::buttonClicked(code, count);
  if (code != BUTTON_ENTER) return false;
  if (factory) {
    // The callback is read after addForm returns, so this link must still exist when the form has
    // closed.
    FormManager::instance()->addForm(factory(nullptr), true);
    if (changeCallback) changeCallback(callbackContext, this);
  }
  return true;
}
