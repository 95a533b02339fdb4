/*
 * Asks a question that closes itself through one of two paths, a key or the countdown, both of
 * which set result before removeForm. The 100 ms timer first uses up keyDelay, with blank soft
 * keys and refused clicks, and only then starts to count timeout down.
 */
#include "system-screens/formyesno.h"

#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"

FormYesNo::FormYesNo(String* q, String* t, String* d, int16_t timeoutMs, bool ok, int16_t delay)
    : question(q), titleLine(t), detailLine(d), timeout(timeoutMs), okOnly(ok), keyDelay(delay),
      yes_(text(8)), no_(text(9)), ok_(text(10)) {
  checkButtons();
  setComponent(new Frame(int16_t(width), int16_t(height), 5, false, false));
  // The destructor puts this value back, so nested questions must be destroyed in reverse order.
  savedPowerFormDisabled = powerFormDisabled;
  powerFormDisabled = 1;
}

FormYesNo::~FormYesNo() { powerFormDisabled = savedPowerFormDisabled; }

void FormYesNo::checkButtons() {
  for (SoftKey& b : buttons) b = {KEY_EMPTY, nullptr};
  if (keyDelay > 0) return;
  if (okOnly) {
    buttons[4] = {KEY_TEXT, &ok_};
  } else {
    buttons[0] = {KEY_TEXT, &no_};
    buttons[4] = {KEY_TEXT, &yes_};
  }
}

void FormYesNo::printForm(DisplayAdapter* a) {
  if (titleLine) a->string(centredX(titleLine->data, 1, width), 30, *titleLine, 1);
  if (detailLine) a->string(centredX(detailLine->data, 0, width), 50, *detailLine, 0);
  if (question) a->string(centredX(question->data, 2, width), 80, *question, 2);
  // Shows only below 3 s: 2999 gives 3, 999 gives 1.
  if (timeout > 0 && timeout < 3000) a->number(timeout / 1000 + 1, 280, 150, 2);
}

bool FormYesNo::buttonClicked(ButtonCode code, int) {
  if (keyDelay > 0) return false;
  if ((code == BTN_F1 && !okOnly) || code == BTN_ESC) {
    result = 0;
  } else if (code == BTN_F5 || code == BTN_ENTER) {
    result = 1;
  } else {
    return false;
  }
  removeForm();
  return true;
}

bool FormYesNo::timerCallback() {
  if (keyDelay > 0) {
    keyDelay = int16_t(keyDelay - 100);
    checkButtons();
    return true;
  }
  if (timeout > 0) {
    // Taken before the subtraction, so the tick that uses up the time also closes the form.
    const bool last = timeout <= 100;
    timeout = int16_t(timeout - 100);
    if (last) {
      result = 0;
      removeForm();
    }
    return true;
  }
  return false;
}
