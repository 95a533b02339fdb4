/*
 * Draws and handles the boxes that show where a value comes from or goes to. The focusable boxes
 * act on Enter: the two source boxes open a form through FormManager, call the change callback and
 * give the focus back, while Channelbox just gives it back. The source boxes lay out from the
 * right edge inwards, gauge or icon first and then the label. Drawing uses one current colour, so
 * it has to be set before the shape that needs it.
 */
#include "ui/inputbox.h"

#include <string.h>

#include "runtime/locale.h"
#include "ui/font.h"
#include "ui/forminputbox2.h"
#include "ui/formmanager.h"
#include "ui/graphparts.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace {

// Values within 200 of the ends are shown as the ends.
int16_t snapped(int v) {
  // A value slightly past its end, such as 4150, comes back to 4000 and fits a gauge of that full
  // scale; 4200 passes through unchanged.
  if (v >= 3800 && v <= 4199) return 4000;
  if (v <= -3800 && v >= -4199) return -4000;
  return int16_t(v);
}

int clipWidthOf(const DisplayAdapter* s) { return s->clipX2() - s->clipX1() + 1; }

void drawRightText(const DisplayAdapter* s, int end, const char* text, Font_Enum font) {
  widget::drawText(s, end - widget::textWidth(text, font), 0, text, font);
}
}  // namespace

void drawGauge(const DisplayAdapter* s, int right, int h, int value, int fullScale, bool centred,
               bool focused, int xOffset) {
  // Below 3 rows the frame has no inside, and a zero fullScale would divide by zero further down.
  if (h < 3 || fullScale == 0) return;
  widget::useColor(focused ? COLOR_ROW : COLOR_BACKGROUND);
  graph::fill(s, right - 9 + xOffset, 1, 8, h - 2);
  widget::useColor(focused ? COLOR_FOCUS_TEXT : COLOR_TEXT);
  graph::outline(s, right - 10 + xOffset, 0, 10, h);
  widget::useColor(COLOR_SELECTION);
  const int x = right - 8 + xOffset;
  if (centred) {
    const int mid = h / 2;
    graph::line(s, right - 9 + xOffset, mid, right - 2 + xOffset, mid);
    // With h 16, value 2000 and fullScale 4000 this is 2000 * 7 / 4000 = 3: rows 5 to 7, above the
    // middle line at 8. For -2000 it is rows 9 to 11.
    const int len = (value < 0 ? -value : value) * ((h - 2) / 2) / fullScale;
    if (len > 0) graph::fill(s, x, value > 0 ? mid - len : mid + 1, 6, len);
  } else {
    // With h 16, 2000 of 4000 gives 2000 * 14 / 4000 = 7, rows 8 to 14 above the lower frame line.
    const int len = value * (h - 2) / fullScale;
    if (len > 0) graph::fill(s, x, h - 1 - len, 6, len);
  }
}

Inputbox::Inputbox(const SwitchItem* source, Font_Enum f) : font(f) {
  flags = FLAG_FOCUSABLE;
  margin = 10;
  // The assignment is copied, so this box's item is separate from the caller's source.
  if (source) item = *source;
}

int16_t Inputbox::componentWidth() const {
  const char* label = isUnassigned() ? locale.get(MSG_ELLIPSIS).data : item.getLabel();
  // Must match printComponent: with margin 10 this is the text plus 41, and the text drawn there
  // ends 31 before the right edge, so it starts at the left margin.
  return widget::clampWidth(widget::textWidth(label, font) + 2 * margin + margin / 2 + 16);
}

int16_t Inputbox::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

void Inputbox::printComponent(DisplayAdapter* s, bool focused) {
  const ColorRole text = focused ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT;
  const int W = s->width();
  const int R = W - margin;
  const int fh = Font::getFontHeight(font);
  const int h = fixedHeight >= 0 ? fixedHeight : componentHeight();
  const char* label = locale.get(MSG_ELLIPSIS).data;
  auto icon = [&](const Image& im) {
    s->drawBitmap(im.data, R - im.width, fh / 2 - im.height / 2, im.width, im.height, font,
                  im.format);
  };
  if (isUnassigned()) {
    widget::useColor(text);
    icon(Images::ListIcon);
  } else {
    const int16_t v = item.getValue();
    if (!item.isProportional()) {
      widget::useColor(v < 1 ? COLOR_ALARM : text);
      icon(v < 1 ? Images::RejectSmall : Images::ConfirmSmall);
    } else {
      drawGauge(s, R, h, snapped(v), 4000, (item.flags & SwitchItem::FULL_RANGE) != 0, focused, 0);
    }
    label = item.getLabel();
  }
  // The gauge or the alarm colour may have replaced the text colour, so it is set again.
  widget::useColor(text);
  drawRightText(s, R - margin / 2 - 16, label, font);
}

bool Inputbox::buttonClicked(ButtonCode code, int count) {
  (void)count;
  if (code != BUTTON_ENTER) return false;
  // The dialog gets the address of this box's own item. The callback follows when addForm returns,
  // without checking whether the item differs.
  FormManager::instance()->addForm(new FormInputBox2(&item), true);
  if (changeCallback) changeCallback(callbackContext, this);
  returnFocus();
  return true;
}

InputDevicebox::DeviceFormFactory InputDevicebox::deviceFormFactory = nullptr;

InputDevicebox::InputDevicebox(Command* c, Font_Enum f) : command(c), font(f) {
  flags = FLAG_FOCUSABLE;
  margin = 10;
}

int16_t InputDevicebox::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

void InputDevicebox::printComponent(DisplayAdapter* s, bool focused) {
  const ColorRole text = focused ? COLOR_FOCUS_TEXT : COLOR_TEXT;
  const int R = clipWidthOf(s) - margin;
  const int fh = Font::getFontHeight(font);
  const int h = fixedHeight >= 0 ? fixedHeight : componentHeight();
  int end = R - margin / 2 - 16;
  const char* label;
  if (name[0]) {
    // The snapped value is written back to the field, so after a redraw 3950 reads as 4000.
    value = snapped(value);
    drawGauge(s, R, h, value, 4000, true, focused, 0);
    label = name;
  } else {
    if (isFocusable()) {
      widget::useColor(text);
      const Image& im = Images::ListIcon;
      s->drawBitmap(im.data, R - 15, fh / 2 - 7, im.width, im.height, font, im.format);
    }
    label = locale.get(MSG_ELLIPSIS).data;
  }
  widget::useColor(text);
  // Zeroed and one byte longer than name, so the copy is terminated even when name uses its 10
  // bytes or the ellipsis text is longer.
  char shown[sizeof name + 1] = {};
  strncpy(shown, label, sizeof name);
  drawRightText(s, end, shown, font);
  if (hasFocus()) graph::outline(s, 0, 0, end + 2, h);
}

bool InputDevicebox::buttonClicked(ButtonCode code, int count) {
  (void)count;
  if (code != BUTTON_ENTER) return false;
  // Without a factory, or when it returns null, no form opens, but the callback and the focus
  // return still happen.
  if (deviceFormFactory) {
    if (Form* f = deviceFormFactory(command)) FormManager::instance()->addForm(f, true);
  }
  if (changeCallback) changeCallback(callbackContext, this);
  returnFocus();
  return true;
}

InputViewbox::InputViewbox(int16_t fullScale) : range(fullScale) {
  fixedWidth = 12;
  margin = 0;
}

void InputViewbox::printComponent(DisplayAdapter* s, bool focused) {
  const int R = clipWidthOf(s) - 1;
  const int h = fixedHeight >= 0 ? fixedHeight : componentHeight();
  // In an area 12 wide R is 11, and the offset of -1 puts the frame on columns 0 to 9.
  drawGauge(s, R, h, value, range, true, focused, -1);
}

Channelbox::Channelbox(int8_t ch, Font_Enum f) : channel(ch), font(f) {
  flags = FLAG_FOCUSABLE;
  margin = 10;
}

int16_t Channelbox::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

void Channelbox::printComponent(DisplayAdapter* s, bool focused) {
  widget::useColor(focused ? COLOR_FOCUS_TEXT : COLOR_TEXT);
  String text;
  if (channel < 0) {
    text.append(locale.get(MSG_ELLIPSIS));
  } else if (channel == 0) {
    text.append("N/A");
  } else {
    const int w = fixedWidth >= 0 ? fixedWidth : componentWidth();
    // Channel 5 reads "Ch.5" from 80 pixels up and "5)" in a narrower box.
    if (w >= 80) {
      text.append("Ch.");
      text.int2string(channel, 0, 0, '.', false);
    } else {
      text.int2string(channel, 0, 0, '.', false);
      text.append(")");
    }
  }
  widget::drawText(s, margin / 2, 0, text.data, font);
  const int cw = clipWidthOf(s);
  int x = cw - 2 - widget::textWidth(name, font);
  // A name wider than the box starts at the left edge, so its beginning stays visible.
  if (x < 0) x = 0;
  widget::drawText(s, x, 0, name.data, font);
  const int h = fixedHeight >= 0 ? fixedHeight : componentHeight();
  graph::line(s, 1, h - 1, cw - 2, h - 1);
}

bool Channelbox::buttonClicked(ButtonCode code, int count) {
  (void)count;
  if (code != BUTTON_ENTER) return false;
  returnFocus();
  return true;
}
