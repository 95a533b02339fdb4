/*
 * Asks before the transmitter is switched off and carries out the answer from its 100 ms timer. A
 * key press or the time-out just records the answer through answer(); a later timerCallback()
 * saves everything and then closes the form or calls TurnOff(). The automatic variant ignores keys
 * and closes when the external supply bit is gone.
 */
#include "system-screens/formpower.h"

#include "runtime/config.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"

uint8_t powerFormRequest = 0;

namespace {
constexpr int16_t kExternalSupply = 0x04;
constexpr int16_t kCharging = 0x08;
}  // namespace

FormPower::FormPower(int16_t d, bool a) : automatic(a), delay(d), yes_(text(8)), no_(text(9)) {
  if (!automatic) setKeys(delay <= 0);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, false, false));
  // With the lock set the code is asked for first; if the lock is still set afterwards, the
  // question removes itself.
  if (config.isLocked()) openLaterForm(LF_PASSWORD, true);
  powerFormRequest = 0;
  if (config.isLocked()) removeForm();
}

void FormPower::setKeys(bool active) {
  buttons[0] = {KEY_TEXT, &no_};
  buttons[4] = {uint32_t(active ? KEY_TEXT : KEY_TEXT_INACTIVE), &yes_};
}

void FormPower::printForm(DisplayAdapter* a) {
  const char* question = text(automatic ? 696 : 304);
  a->string(centredX(question, 2, width), 70, question, 2);
  if (!automatic) return;
  if (config.getPowerStatus() & (kExternalSupply | kCharging)) a->string(10, 150, text(4), 2);
  // Ticks 0 to 9 show 5 and ticks 40 to 49 show 1.
  a->number(5 - ticks / 10, 280, 150, 2);
}

void FormPower::answer(bool yes) {
  confirmed = yes;
  answered = 1;
  answerTick_ = ticks;
  Form::setStatusMessage(text(346), 1);
}

bool FormPower::buttonClicked(ButtonCode code, int) {
  if (automatic) return false;
  if (code == BTN_F5) {
    if (delay > 0) return true;
    answer(true);
    return true;
  }
  if (code == BTN_F1 || code == BTN_ESC || code == BTN_ENTER) {
    answer(false);
    return true;
  }
  return false;
}

bool FormPower::timerCallback() {
  // ticks stands still during the delay, so the five seconds start after it.
  if (delay > 0) {
    delay = int16_t(delay - kTickMs);
    if (delay <= 0 && !automatic) setKeys(true);
    return true;
  }
  ++ticks;
  if (automatic && !(config.getPowerStatus() & kExternalSupply)) {
    removeForm();
    return true;
  }
  if (!answered) {
    if (ticks >= kAnswerTicks) answer(automatic);
    return true;
  }
  if (ticks <= answerTick_) return false;
  // One tick after the answer: everything is saved first.
  const int saved = saveAll();
  if (!confirmed) {
    removeForm();
  } else if (saved != 0 && !saveErrorShown) {
    // The failed save is shown once on F5; the next "Yes" switches off whatever happens.
    saveErrorShown = 1;
    answered = confirmed = 0;
    // Gives the repeated question its full five seconds.
    ticks = 0;
    buttons[4] = {KEY_TEXT_MARKED, &yes_};
  } else {
    TurnOff();
  }
  return true;
}
