/*
 * Keeps a list of text lines for the pending pre-flight alarms and draws them. Each timer call
 * builds the list anew, and an empty list removes the form. The form owns the strings, so
 * clearLines deletes them before each refill and in the destructor.
 */
#include "menus/formpreflight.h"

#include "audio/alarmedit.h"
#include "menus/tuneform.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"

namespace {

enum : int { kPfOk = 10, kPfReallyDelete = 351, kPfTitle = 354 };
constexpr int kPfLineX = 10;
constexpr int kPfLineY = 15;
constexpr int kPfLineStep = 20;

}  // namespace

FormPreflightAlarm::FormPreflightAlarm() : model(config.getModel()), title_(text(kPfTitle)), ok_(text(kPfOk)) {
  buttons[2] = {KEY_PICTURE, &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // Fills the list before the first timer tick; with nothing pending, the form already asks for
  // its removal here.
  timerCallback();
}

FormPreflightAlarm::~FormPreflightAlarm() { clearLines(); }

void FormPreflightAlarm::clearLines() {
  for (unsigned i = 0; i < lines.count; ++i) delete lines.data[i];
  lines.count = 0;
}

bool FormPreflightAlarm::timerCallback() {
  clearLines();
  if (model) alarmedit::preflightLines(model, lines);
  if (lines.count == 0) removeForm();
  return true;
}

bool FormPreflightAlarm::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F3:
      // "Really delete?": yes acknowledges every alarm of the model; no keeps the form.
      if (!tuneform::ask(kPfReallyDelete, 0)) return false;
      alarmedit::acknowledgeAll(model);
      removeForm();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// Line i stands at y = 15 + 20 * i, so the third is drawn at 55.
void FormPreflightAlarm::printForm(DisplayAdapter* a) {
  for (unsigned i = 0; i < lines.count; ++i)
    a->string(kPfLineX, kPfLineY + int(i) * kPfLineStep, lines.data[i]->data, FONT_14x18_BOLD);
}
