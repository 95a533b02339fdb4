#include "ui/formyesno.h"

#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"

FormYesNo::FormYesNo(const String* q, const String* t, const String* second, int16_t timeoutMs,
                     bool ok, int16_t keyDelayMs)
    : question(q),
      text(t),
      secondText(second),
      timeout(timeoutMs),
      keyDelay(keyDelayMs),
      okOnly(ok ? 1 : 0),
      savedPowerLock(powerFormDisabled) {
  checkButtons();
  setBorder(BORDER_ROUNDED, 0, false, GetColor(COLOR_ROW), false);
  powerFormDisabled = 1;
}

FormYesNo::~FormYesNo() { powerFormDisabled = savedPowerLock; }

void FormYesNo::checkButtons() {
  if (keyDelay > 0) return;
  if (okOnly) {
    setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
    return;
  }
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_YES));
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_NO));
}

bool FormYesNo::timerCallback() {
  if (keyDelay > 0) {
    keyDelay = int16_t(keyDelay - 100);
    checkButtons();
  } else if (timeout > 0) {
    const int16_t before = timeout;
    timeout = int16_t(timeout - 100);
    if (before <= 100) {
      result = 0;
      Form::removeForm();
    }
  }
  return false;
}

bool FormYesNo::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (keyDelay > 0) return false;
  switch (code) {
    case BUTTON_F1:
      if (okOnly) return false;
      [[fallthrough]];
    case BUTTON_ESC:
      result = 0;
      Form::removeForm();
      return true;
    case BUTTON_F5:
    case BUTTON_ENTER:
      result = 1;
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

void FormYesNo::printForm(DisplayAdapter* surface) {
  Form::printForm(surface);
  Current_Color = GetColor(COLOR_TEXT);
  if (text) drawTextCentred(surface, text->data, 30, Font::getFont(1));
  if (secondText) drawTextCentred(surface, secondText->data, 65, Font::getFont(0));
  if (question) drawTextCentred(surface, question->data, 110, Font::getFont(2));
  if (timeout > 0 && timeout < 3000)
    surface->number(timeout / 1000 + 1, surface->offsetX() + 280, surface->offsetY() + 150,
                    Font::getFont(2));
}
