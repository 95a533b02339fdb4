/*
 * Keeps the choice in `mode` while the form is open and writes it to the configuration only on F5
 * or ENTER, so ESC needs nothing undone. F1 to F4 change `mode` and then call checkButtons, which
 * moves the frame; printForm picks the labels from the same field.
 */
#include "system-screens/formstickmode.h"

#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"

namespace {

// Message numbers for text(), not the words themselves.
constexpr int kAilerons = 107, kElevator = 108, kRudder = 109, kThrottle = 110;
// Per mode: left top, right top, left bottom, right bottom.
constexpr int kLabels[4][4] = {
    {kElevator, kThrottle, kRudder, kAilerons},
    {kThrottle, kElevator, kRudder, kAilerons},
    {kElevator, kThrottle, kAilerons, kRudder},
    {kThrottle, kElevator, kAilerons, kRudder},
};

}  // namespace

FormStickMode::FormStickMode() : mode(config.stickMode), title_(text(185)), ok_(text(10)) {
  for (int i = 0; i < 4; ++i) {
    const char digit[2] = {char('1' + i), 0};
    keys_[i].assign(digit);
  }
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  checkButtons();
}

// Rewrites the first four keys only; the OK key set in the constructor stays.
void FormStickMode::checkButtons() {
  for (int i = 0; i < 4; ++i)
    buttons[i] = {uint32_t(i == mode ? KEY_TEXT_MARKED : KEY_TEXT), &keys_[i]};
}

void FormStickMode::printForm(DisplayAdapter* a) {
  a->bitmap(Images::Stick, 0, 25);
  const char* note = text(352);
  a->string(centredX(note, 0, width), 5, note, 0);
  // Guards the table: a mode outside 0 to 3 is drawn with the labels of the first mode.
  const int m = mode >= 0 && mode < 4 ? mode : 0;
  // Gives the x at which a text ends at `edge`: 60 pixels wide with edge 270, it starts at 210.
  auto right = [](const char* t, int edge) { return edge - Font::getFontWidth(1, t, -1); };
  const char* lt = text(kLabels[m][0]);
  const char* rt = text(kLabels[m][1]);
  const char* lb = text(kLabels[m][2]);
  const char* rb = text(kLabels[m][3]);
  a->string(50, 30, lt, 1);
  a->string(right(rt, 270), 30, rt, 1);
  a->string(30, 129, lb, 1);
  a->string(right(rb, 284), 129, rb, 1);
}

bool FormStickMode::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1: mode = 0; break;
    case BTN_F2: mode = 1; break;
    case BTN_F3: mode = 2; break;
    case BTN_F4: mode = 3; break;
    case BTN_F5:
    case BTN_ENTER:
      config.setMode(mode);
      removeForm();
      return true;
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
  checkButtons();
  return true;
}
