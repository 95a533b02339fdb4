/*
 * Shows six trims as bars with knobs and lets a key toggle autotrim. The decisions lie in the
 * trimWindow functions; the form keeps only the shown autotrim state and the idle time between
 * calls. The timer passes both into trimWindowTick, stores them back and turns the returned look
 * into the state of the last softkey or into closing the window. printForm reads the trims in one
 * edit session and draws afterwards, replacing the two middle bars by a notice while autotrim
 * runs.
 */
#include "tuning/formtrim.h"

#include "menus/trimwindow.h"
#include "model/model.h"
#include "runtime/config.h"
#include "tuning/tunetexts.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/theme.h"

using namespace tune;

namespace {

// One trim bar: outer and inner rounded rectangle, the knob and the value text.
struct TrimViewBar {
  // Position and size relative to the drawing area; trimDrawBar adds the surface offset.
  int x, y, w, h;
};

// The border comes from two fills: the inner one is a pixel smaller on each side and has a radius
// smaller by one, so the rim stays even.
void trimDrawBar(DisplayAdapter* s, const TrimViewBar& b) {
  const int ox = s->offsetX(), oy = s->offsetY();
  Form::setColor(s, ColorRole(2));
  s->filledRoundedRectangle(ox + b.x, oy + b.y, b.w, b.h, 20);
  Form::setColor(s, ColorRole(0));
  s->filledRoundedRectangle(ox + b.x + 1, oy + b.y + 1, b.w - 2, b.h - 2, 19);
}

// The knob is 34 pixels across, which leaves 3 pixels on both sides in a bar 40 wide. Role 10
// marks values such as -100, 0 and 100, where the remainder is zero.
void trimDrawKnob(DisplayAdapter* s, int x, int y, int value) {
  Form::setColor(s, ColorRole(value % 100 == 0 ? 10 : 2));
  s->filledRoundedRectangle(s->offsetX() + x, s->offsetY() + y, 34, 34, 17);
}

void trimDrawValue(DisplayAdapter* s, int x, int y, int value, bool rightAligned) {
  String t;
  t.int2string(value, 0, 0, '.', false);
  t.append('%');
  Form::setColor(s, ColorRole(1));
  const int w = widget::textWidth(t, Font_Enum(2));
  // For right-aligned text x is the right edge, so the measured width is taken off first.
  widget::drawText(s, rightAligned ? x - w : x, y, t.data, Font_Enum(2));
}

}  // namespace

Form* FormTrim::instance(void*) { return new FormTrim(nullptr); }

FormTrim::FormTrim(Model* m) : model(m ? m : config.getModel()) {
  TrimWindowState opened;
  trimWindowOpen(model, &opened);
  shownActive = opened.shownOn;
  setButton(0, SOFTKEY_TEXT, &tx(TM_BACK));
  // The key starts empty; the first tick decides how it looks.
  setButton(4, SOFTKEY_EMPTY, &tx(TM_AUTO));
}

bool FormTrim::autotrimActive() { return trimAutoActive(model); }

bool FormTrim::buttonClicked(ButtonCode code, int count) {
  // Reset before the base sees the key, so that a key the base consumes counts as activity too.
  inactivity = 0;
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_ESC:
    case BUTTON_F1:
    case BUTTON_MENU:
      trimWindowLeave(model);
      removeForm();  // the form below ignores the key until it is let go
      return true;
    case BUTTON_F5: {
      // The toggle works on a local copy, and the members are left alone; the next tick brings the
      // key's look up to date.
      TrimWindowState shown;
      shown.shownOn = shownActive;
      trimWindowToggle(model, shown);
      return true;
    }
    default:
      return false;
  }
}

bool FormTrim::timerCallback() {
  // The state makes a round trip: members in, tick, members out. Leaving out the copy back would
  // restart the idle time from the old value at the next tick.
  TrimWindowState state;
  state.shownOn = shownActive;
  state.idleMs = inactivity;
  const TrimWindowLook look = trimWindowTick(model, &state);
  shownActive = state.shownOn;
  inactivity = state.idleMs;
  switch (look) {
    case TRIM_AUTO_ON: setButton(4, SOFTKEY_TEXT_HIGHLIGHTED, &tx(TM_AUTO)); break;
    case TRIM_AUTO_SWITCHED: setButton(4, SOFTKEY_TEXT_DISABLED, &tx(TM_AUTO)); break;
    case TRIM_AUTO_OFF: setButton(4, SOFTKEY_TEXT, &tx(TM_AUTO)); break;
    case TRIM_CLOSE:
      setButton(4, SOFTKEY_TEXT, &tx(TM_AUTO));
      removeForm();
      break;
  }
  return true;
}

void FormTrim::printForm(DisplayAdapter* s) {
  Form::printForm(s);
  const int W = s->width(), H = s->height(), y0 = (H - 180) / 2;
  int value[6] = {}, code[6] = {};
  int shown[6] = {};
  model->startEditing();
  for (int t = 0; t < 6; ++t) {
    int16_t c = 0;
    // Two readings per trim: shown places the knob, value gives the text and the knob's colour.
    shown[t] = trimWindowValue(model, t, &c);
    value[t] = model->getTrim(t, false, nullptr);
    code[t] = c;
  }
  const bool active = autotrimActive();
  model->finishEditing(false);
  // Maps -100 to 100 onto 140 pixels. At 100 the shift is 70, and a vertical knob lies at 90 - 70
  // - 17 = 3 below the bar's top; at -100 it ends 3 above the bottom.
  auto offset = [&](int t) { return shown[t] * 140 / 200; };

  Form::setColor(s, ColorRole(1));
  drawTextCentred(s, tx(TM_TRIM).data, 0, Font_Enum(2));
  const int fh = Font::getFontHeight(Font_Enum(2));
  // Trim 4 (left) and 2 (right) vertical, 3 and 1 horizontal.
  trimDrawBar(s, {15, y0, 40, 180});
  // Indices are one less than the trim numbers, so offset(3) belongs to trim 4. Up is positive,
  // hence the subtraction.
  trimDrawKnob(s, 18, y0 + 90 - offset(3) - 17, value[3]);
  trimDrawValue(s, 60, y0, value[3], false);
  trimDrawBar(s, {W - 55, y0, 40, 180});
  trimDrawKnob(s, W - 52, y0 + 90 - offset(1) - 17, value[1]);
  trimDrawValue(s, W - 60, y0, value[1], true);
  trimDrawBar(s, {35, H - 55, 180, 40});
  // 108 is the centred knob: the bar's left edge 35 plus half its length 90 minus the knob's
  // radius 17.
  trimDrawKnob(s, 108 + offset(2), H - 52, value[2]);
  trimDrawValue(s, 125, H - 55 - fh, value[2], false);
  trimDrawBar(s, {W - 215, H - 55, 180, 40});
  trimDrawKnob(s, W - 142 + offset(0), H - 52, value[0]);
  trimDrawValue(s, W - 125, H - 55 - fh, value[0], false);

  if (active) {
    Form::setColor(s, ColorRole(1));
    int y = 130;
    drawTextCentred(s, tx(TM_AUTOTRIM).data, y, Font_Enum(1));
    y += Font::getFontHeight(Font_Enum(1));
    drawTextCentred(s, tx(TM_AUTO_ADJUSTING).data, y, Font_Enum(0));
    y += Font::getFontHeight(Font_Enum(0));
    drawTextCentred(s, tx(TM_NO_FAST_MOVES).data, y, Font_Enum(0));
    // The notice takes the space of the two middle bars, so these are skipped.
    return;
  }
  const int N = W / 2;
  trimDrawBar(s, {N - 47, y0, 40, 180});
  trimDrawBar(s, {N + 7, y0, 40, 180});
  // The empty bar is drawn in either case; knob and value appear only if trimWindowValue reported
  // a code from 1 to 42.
  if (code[4] >= 1 && code[4] <= 42) {
    trimDrawValue(s, N - 52, y0 + 90, value[4], true);
    trimDrawKnob(s, N - 44, y0 + 90 - offset(4) - 17, value[4]);
  }
  if (code[5] >= 1 && code[5] <= 42) {
    trimDrawValue(s, N + 52, y0 + 90, value[5], false);
    trimDrawKnob(s, N + 10, y0 + 90 - offset(5) - 17, value[5]);
  }
}
