/*
 * Draws the trim bars and passes keys and timer ticks to the shared trimWindow functions, which
 * work on the state member. The constructor opens that state, each tick returns a result that sets
 * the look of the F5 key or closes the form, and each key press restarts the idle time. printForm
 * first copies the trim values out of the model and then draws, replacing the two centre bars with
 * a message while automatic trimming is shown as on.
 */
#include "tuning/formtrim.h"

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kTwBack = 11,
  kTwAuto = 17,
  kTwTrim = 115,
  kTwAutotrim = 117,
  kTwAdjusting = 118,
  kTwSlowly = 119,
};

// One bar of the window: its outline, where its value stands and whether the text is padded
// to four characters.
struct TrimBar {
  // Index into the value and function arrays of printForm, not the position in the table; slots 4
  // and 5 are the centre bars.
  int8_t slot;
  bool vertical;
  int16_t x, y, w, h;
  int16_t textX, textY;
  bool padded;
  bool shortBar;
};
const TrimBar kBars[6] = {
    {3, true, 5, 5, 20, 130, 35, 40, false, false},
    {2, false, 24, 145, 130, 20, 95, 120, false, false},
    {0, false, 156, 145, 130, 20, 160, 120, true, false},
    {1, true, 286, 5, 20, 130, 220, 40, true, false},
    {4, true, 130, 19, 20, 102, 65, 75, true, true},
    {5, true, 160, 19, 20, 102, 185, 75, false, true},
};

void twCentred(DisplayAdapter* a, int y, const char* text, Font_Enum font) {
  a->string((a->width - Font::getFontWidth(font, text, -1)) / 2, y, text, font);
}

void twBar(DisplayAdapter* a, const TrimBar& b, int value, bool withValue) {
  a->rectangle(b.x, b.y, unsigned(b.w), unsigned(b.h));
  // The centre tick.
  if (b.vertical) {
    // One height serves both bar lengths: 5 + 130 / 2 and 19 + 102 / 2 are both 70.
    a->line(b.x - 3, 70, b.x - 1, 70);
    a->line(b.x + b.w, 70, b.x + b.w + 2, 70);
  } else {
    const int mid = b.x == 24 ? 89 : 221;
    a->line(mid, b.y - 4, mid, b.y - 1);
    a->line(mid, b.y + b.h, mid, b.y + b.h + 3);
  }
  if (!withValue) return;
  // Maps -100..100 to 0..114 pixels, or 0..86 on a short bar, so 0 gives 57 or 43. The marker is
  // 12 pixels long, and 114 + 12 and 86 + 12 stay inside the lengths of 130 and 102.
  const int offset = b.shortBar ? (value * 86 + 8600) / 200 : (value * 114 + 11400) / 200;
  if (b.vertical) {
    // Subtracted because y grows downwards: a larger value moves the marker up.
    const int y = b.y + b.h - 16 - offset;
    a->filledRectangle(b.x + 2, y, 16, 5);
    a->filledRectangle(b.x + 2, y + 7, 16, 5);
  } else {
    const int x = b.x + offset;
    a->filledRectangle(x, b.y + 2, 5, 16);
    a->filledRectangle(x + 7, b.y + 2, 5, 16);
  }
  String text("");
  text.int2string(value, 0, b.padded ? 4 : 0, '.', false);
  text.append("%");
  a->string(b.textX, b.textY, text, 1);
}

}  // namespace

Form* FormTrim::instance(void*) { return new FormTrim(nullptr); }

FormTrim::FormTrim(Model* m)
    : model(m ? m : config.getModel()), back_(text(kTwBack)), auto_(text(kTwAuto)) {
  trimWindowOpen(model, &state);
  buttons[0] = {KEY_TEXT, &back_};
  // Empty at first; the kind is set from the tick results in timerCallback.
  buttons[4] = {KEY_EMPTY, &auto_};
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
}

bool FormTrim::buttonClicked(ButtonCode code, int) {
  // Comes before the switch, so even a key that is not handled here keeps the window open longer.
  state.idleMs = 0;
  switch (code) {
    case BTN_ESC:
    case BTN_F1:
    case BTN_MENU:
      trimWindowLeave(model);
      removeForm();
      FormComponent::preventDefault();  // MENU opens no help page
      return true;
    case BTN_F5:
      trimWindowToggle(model, state);
      return true;
    default:
      return false;
  }
}

bool FormTrim::timerCallback() {
  switch (trimWindowTick(model, &state)) {
    case TRIM_AUTO_ON: buttons[4].kind = KEY_TEXT_MARKED; break;
    case TRIM_AUTO_SWITCHED: buttons[4].kind = KEY_TEXT_INACTIVE; break;
    case TRIM_AUTO_OFF: buttons[4].kind = KEY_TEXT; break;
    case TRIM_CLOSE:
      buttons[4].kind = KEY_TEXT;
      removeForm();
      break;
  }
  return true;
}

void FormTrim::printForm(DisplayAdapter* a) {
  int values[6] = {};
  int16_t functions[6] = {};
  model->startEditing();
  // All six values and the automatic state are read in one bracket, and the drawing follows after
  // it is closed.
  for (int t = 0; t < 6; ++t) values[t] = trimWindowValue(model, t, &functions[t]);
  const bool autoShown = state.shownOn;
  model->finishEditing(false);
  setColor(a, 1);
  twCentred(a, 0, text(kTwTrim), 2);
  for (const TrimBar& b : kBars) {
    const bool centre = b.slot >= 4;
    if (centre && autoShown) continue;
    // The outer bars always show a value. A centre bar without a named function keeps only its
    // outline and ticks.
    const bool assigned = !centre || (functions[b.slot] >= 1 && functions[b.slot] <= FUNC_LAST_NAMED);
    twBar(a, b, values[b.slot], assigned);
  }
  if (autoShown) {
    twCentred(a, 50, text(kTwAutotrim), 1);
    twCentred(a, 72, text(kTwAdjusting), 0);
    twCentred(a, 90, text(kTwSlowly), 0);
  }
}
