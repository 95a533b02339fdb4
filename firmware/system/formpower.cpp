#include "system/formpower.h"

#include "model/model.h"
#include "model/rcswitch.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/formpassword.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/theme.h"

namespace {

enum : int {
  MSG_REALLY_SHUTDOWN = 304,
  MSG_SHUTDOWN_MODEL = 521,
  MSG_TURN_MODEL_ON = 522,
};

constexpr int kTextY = 70;
constexpr int kPowerPanelCornerRadius = 5;
constexpr int kCountdownSeconds = 5;

// The rounded panel that both questions draw over the form.
void fillPanel(DisplayAdapter* s) {
  Current_Color = GetColor(COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), kPowerPanelCornerRadius);
  Current_Color = GetColor(COLOR_TEXT);
}

// Seconds left of a 5 s count counted in 100 ms ticks.
int secondsLeft(int16_t ticks) { return kCountdownSeconds - ticks / 10; }

}  // namespace

bool FormPower::chargerPresent() {
  const int16_t status = config.getPowerStatus();
  return status >= 0 && (status & PS_CHARGER);
}

// ---- FormPower ------------------------------------------------------------------------

FormPower::FormPower(int16_t delayMs, bool chargingVariant)
    : delay(delayMs), charging(chargingVariant ? 1 : 0) {
  setButtons();
  // Locked: the code first; without it the transmitter stays on.
  const bool unlocked = FormPassword::unlock();

  Model* m = config.getModel();
  m->stopTelemetry();
  // With a paired RC switch whose receiver is on, the receiver goes off first: the form stack
  // switches it off and opens the power form again once it reports off.
  m->startEditing();
  const bool handOver = powerFormRequest == 0 && (m->receiverStatus & Model::RS_RCSWITCH_USED) &&
                        m->rcSwitchId != 0 && (m->rcSwitchBits & Model::RCB_REPORTED);
  if (handOver) {
    m->rcSwitchBits |= Model::RCB_ONE_SHOT_OFF;
    powerFormRequest = 1;
    Form::removeForm();
  } else {
    powerFormRequest = 0;
  }
  m->finishEditing(false);
  if (!unlocked) Form::removeForm();
}

void FormPower::setButtons() {
  if (charging) {
    clearButtons();
    return;
  }
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_NO));
  setButton(4, delay > 0 ? SOFTKEY_TEXT_DISABLED : SOFTKEY_TEXT, &locale.get(MSG_YES));
}

void FormPower::act(bool yes) {
  if (yes) confirmed = 1;
  acting = 1;
  Form::setStatusMessage(&locale.get(MSG_SAVING), 1);
}

bool FormPower::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (charging) return false;
  switch (code) {
    case BUTTON_F5:
      if (delay > 0) return false;
      act(true);
      return true;
    case BUTTON_F1:
    case BUTTON_ESC:
    case BUTTON_ENTER:
      act(false);
      return true;
    default:
      return false;
  }
}

bool FormPower::timerCallback() {
  if (delay > 0) {
    delay = int16_t(delay - kTickMs);
    if (delay <= 0) setButtons();
  } else if (ticks < INT16_MAX) {
    ++ticks;
  }

  if (charging && !chargerPresent()) {
    charging = 0;
    Form::removeForm();
    return true;
  }

  if (ticks == kTimeoutTicks) Form::setStatusMessage(&locale.get(MSG_SAVING), 1);
  // The charging variant confirms by itself, but once only: after a failed save nobody has
  // agreed to switching off with the changes lost, so the form stays with the error shown.
  if (ticks > kTimeoutTicks && !(charging && retried)) {
    acting = 1;
    if (charging) confirmed = 1;
  }

  if (!acting) return false;
  if (!drawn) {
    // One tick with "Saving..." on the screen before the save holds the loop.
    drawn = 1;
    return true;
  }
  const int saved = saveAll();
  if (!confirmed) {
    Form::removeForm();
    return true;
  }
  confirmed = acting = drawn = 0;
  if (saved == 0 || retried) {
    TurnOff();
  } else {
    // The failure is on the status line; "Yes" once more switches off all the same.
    retried = 1;
    if (!charging) setButton(4, SOFTKEY_TEXT_HIGHLIGHTED, &locale.get(MSG_YES));
  }
  return true;
}

void FormPower::printForm(DisplayAdapter* surface) {
  fillPanel(surface);
  const int16_t text = charging ? int16_t(MSG_SHUTTING_DOWN) : int16_t(MSG_REALLY_SHUTDOWN);
  drawTextCentred(surface, locale.get(text).data, kTextY, Font::getFont(2));
  if (!charging) return;
  const Font_Enum font = Font::getFont(2);
  const int16_t status = config.getPowerStatus();
  if (status >= 0 && (status & (PS_CHARGER | PS_CHARGING)))
    surface->string(surface->offsetX() + 10, surface->offsetY() + 150,
                    locale.get(MSG_CHARGING).data, font);
  surface->number(secondsLeft(ticks), surface->offsetX() + 280, surface->offsetY() + 150, font);
}

// ---- FormPowerRx ----------------------------------------------------------------------

FormPowerRx::FormPowerRx(bool switchOn, bool requested)
    : direction(switchOn ? 1 : 0), byRequest(requested ? 1 : 0) {
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_NO));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_YES));
  Model* m = config.getModel();
  modelName.assign(m->name);
  if (!direction) m->stopTelemetry();
}

bool FormPowerRx::timerCallback() {
  if (ticks < INT16_MAX) ++ticks;
  Model* m = config.getModel();
  if (RcSwitch::questionExpired(m, direction != 0, byRequest != 0, ticks)) Form::removeForm();
  modelName.assign(m->name);
  return true;
}

bool FormPowerRx::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ENTER: {
      Model* m = config.getModel();
      m->startEditing();
      RcSwitch::sendPower(m, direction != 0);
      m->finishEditing(false);
      result = 1;
      Form::removeForm();
      return true;
    }
    case BUTTON_F1:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

void FormPowerRx::printForm(DisplayAdapter* surface) {
  fillPanel(surface);
  const Font_Enum big = Font::getFont(2);
  const Font_Enum small = Font::getFont(1);
  const int16_t question = direction ? int16_t(MSG_TURN_MODEL_ON) : int16_t(MSG_SHUTDOWN_MODEL);
  drawTextCentred(surface, locale.get(question).data, kTextY, big);
  const int nameY = kTextY + Font::getFontHeight(big) + 10;
  drawTextCentred(surface, modelName.data, nameY, small);
  if (byRequest || ticks < kCountdownFromTick) return;
  String seconds;
  seconds.int2string(secondsLeft(ticks), 0, 0, '.', false);
  const int w = Font::getFontWidth(small, seconds.data, 255);
  surface->string(surface->offsetX() + surface->width() - 10 - w,
                  surface->offsetY() + nameY + Font::getFontHeight(small) + 10, seconds.data, small);
}
