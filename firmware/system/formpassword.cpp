#include "system/formpassword.h"

#include "menus/menutable.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/boot.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formyesno.h"
#include "ui/theme.h"

extern int32_t timerButtonState;

namespace {

enum : int {
  MSG_LOADING = 337,
  MSG_LOCK_CARD_ERROR = 448,
  MSG_MODEL_LOCK = 575,
  MSG_MODEL_UNLOCK = 576,
  MSG_LOCK_LINE1 = 577,
  MSG_LOCK_LINE2 = 578,
  MSG_WRONG_CODE = 579,
  MSG_SAVE_CHANGES = 580,
};

constexpr int kCornerRadius = 5;
constexpr int kBlinkCycle = 6;
constexpr int kCursorShownTicks = 4;
constexpr int kCursorHeight = 5;

const char* const kGroupCaptions[3] = {"1/2/3", "4/5/6", "7/8/9"};

void lockShowResult(int code) {
  Form::setStatusMessage(&locale.get(code == Config::ERR_OPEN ? MSG_LOCK_CARD_ERROR : MSG_RESULT_BASE + code), 3);
}

// Asks a yes/no question and gives the answer.
bool ask(int question, const String* upper = nullptr) {
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&locale.get(question), upper, nullptr, 0, false, 0), true);
  return fm->formResult != 0;
}

}  // namespace

bool FormPassword::locked() { return int8_t(config.lockOwner) >= 0; }

bool FormPassword::unlock() {
  if (!locked()) return true;
  FormManager::instance()->addForm(new FormPassword(false), true);
  return !locked();
}

FormPassword::FormPassword(bool saveOnUnlockArg)
    : savedPowerBlock(powerFormDisabled), saveOnUnlock(saveOnUnlockArg) {
  for (int i = 0; i < 3; ++i) groupCaptions[i].assign(kGroupCaptions[i]);
  setTitle(&locale.get(locked() ? MSG_MODEL_UNLOCK : MSG_MODEL_LOCK));
  setButton(3, SOFTKEY_TEXT, &locale.get(MSG_CLEAR));
  setKeys();
  powerFormDisabled = 1;
}

FormPassword::~FormPassword() { powerFormDisabled = savedPowerBlock; }

void FormPassword::setKeys() {
  const bool entering = position < 2;
  for (int i = 0; i < 3; ++i) setButton(i, entering ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &groupCaptions[i]);
  const bool ready = entering ? (position == 1 && pending != 0) : true;
  setButton(4, ready ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &locale.get(MSG_OK));
}

void FormPassword::commit() {
  if (!pending || position >= 2) return;
  entry[position] = char('0' + pending);
  ++position;
  pending = 0;
  keyTimer = 0;
}

void FormPassword::press(int group) {
  if (position >= 2) return;
  const uint8_t first = uint8_t(group * 3 + 1);
  if (pending && (pending - 1) / 3 == group) {
    pending = uint8_t(pending == first + 2 ? first : pending + 1);
  } else {
    commit();
    if (position < 2) pending = first;
  }
  keyTimer = 0;
  setKeys();
}

void FormPassword::clearEntry() {
  entry[0] = entry[1] = ' ';
  position = 0;
  pending = 0;
  keyTimer = 0;
  setKeys();
}

int FormPassword::code() const {
  if (position < 2) return 0;
  return (entry[0] - '0') * 10 + (entry[1] - '0');
}

void FormPassword::confirm() {
  if (position == 1 && pending) commit();
  if (position < 2) return;
  const char value = char(code());
  if (!locked()) {
    if (ask(MSG_APPLY_CHANGES, &locale.get(MSG_MODEL_LOCK)) && config.setLocked(value, true))
      Form::removeForm();
    return;
  }
  if (!config.setLocked(value, false)) {
    Form::setStatusMessage(&locale.get(MSG_WRONG_CODE), 2);
    clearEntry();
    return;
  }
  if (ask(MSG_SAVE_CHANGES)) {
    if (!saveOnUnlock) {
      Form::removeForm();
      return;
    }
    saving = 1;
    Form::setStatusMessage(&locale.get(MSG_SAVING), 1);
  } else {
    reloading = 1;
    Form::setStatusMessage(&locale.get(MSG_LOADING), 1);
  }
}

bool FormPassword::buttonClicked(ButtonCode code, int count) {
  if (reloading || saving) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_F2:
    case BUTTON_F3:
      press(code == BUTTON_F1 ? 0 : code == BUTTON_F2 ? 1 : 2);
      return true;
    case BUTTON_F4:
      clearEntry();
      return true;
    case BUTTON_F5:
    case BUTTON_ENTER:
      confirm();
      return true;
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return Form::buttonClicked(code, count);
  }
}

// Throws the changes made while locked away: settings and the last saved model again.
void FormPassword::reload() {
  int result = config.load();
  if (result != 0) result = config.load();
  if (result != 0) {
    lockShowResult(result);
  } else {
    timerButtonState = 0;
    config.clearFlight();
    const int loaded = activateLastModel(true);
    if (loaded != 0) lockShowResult(loaded);
  }
  TResetMenu();
  FormManager::instance()->removeAllRequested = 1;
}

bool FormPassword::timerCallback() {
  if (reloading) {
    reloading = 0;
    reload();
    return true;
  }
  if (saving) {
    saving = 0;
    const int result = saveAll();
    if (result != 0) Form::setStatusMessage(&locale.get(MSG_RESULT_BASE + result), 3);
    Form::removeForm();
    return true;
  }
  blink = uint8_t((blink + 1) % kBlinkCycle);
  if (pending) {
    keyTimer = int16_t(keyTimer + kTickMs);
    if (keyTimer >= kCommitMs) {
      commit();
      setKeys();
    }
  } else {
    keyTimer = 0;
  }
  return true;
}

void FormPassword::printForm(DisplayAdapter* s) {
  Current_Color = GetColor(COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), kCornerRadius);
  if (reloading || saving) return;
  Current_Color = GetColor(COLOR_TEXT);
  const Font_Enum font1 = Font::getFont(1);
  if (locked()) {
    drawTextCentred(s, locale.get(MSG_WRONG_CODE).data, 10, font1);
  } else {
    drawTextCentred(s, locale.get(MSG_LOCK_LINE1).data, 10, font1);
    drawTextCentred(s, locale.get(MSG_LOCK_LINE2).data, 30, font1);
  }
  const Font_Enum big = Font::getFont(4);
  const int digit = Font::getFontWidth(big, '0');
  const int x = s->offsetX() + s->width() / 2 - digit;
  char shown[3] = {entry[0], entry[1], 0};
  if (pending && position < 2) shown[position] = char('0' + pending);
  for (int i = 0; i < 2; ++i) {
    const char one[2] = {shown[i], 0};
    s->string(x + i * digit, s->offsetY() + 70, one, big);
  }
  if (position < 2 && blink < kCursorShownTicks)
    s->filledRectangle(x + position * digit, s->offsetY() + 68 + Font::getFontHeight(big), digit, kCursorHeight);
}
