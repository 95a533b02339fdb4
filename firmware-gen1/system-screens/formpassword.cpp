/*
 * Takes a two-digit code and sets or clears the user lock in config with it. Key presses step
 * candidate through a digit group and write it into digits, and the 100 ms timer confirms it after
 * a pause, so both paths share count, candidate and autoTimer. After an unlock submit() may just
 * raise reloading or saving; the next timerCallback() does the work, and printForm() draws nothing
 * while either flag is up.
 */
#include "system-screens/formpassword.h"

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/formmainpage.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"

namespace {

enum : int {
  kPwOk = 10,
  kPwClear = 41,
  kPwSaveResults = 313,
  kPwLoading = 337,
  kPwSaving = 346,
  kPwApply = 360,
  kPwReadError = 448,
  kPwLockTitle = 575,
  kPwUnlockTitle = 576,
  kPwPrevent = 577,
  kPwRemember = 578,
  kPwWrongCode = 579,
  kPwSaveChanges = 580,
};
constexpr int kPwFontBig = FONT_30x40_BOLD;
constexpr int kPwOpenError = 5;
constexpr int kPwLineMargin = 2;

// A negative lineId leaves out the second line. The form gets pointers to these local strings and
// result is read right after addForm(), so the call has to return only once the question is
// answered.
bool pwAsk(int questionId, int lineId) {
  FormManager* manager = FormManager::instance(nullptr);
  if (!manager) return false;
  String question(text(questionId));
  String line(lineId >= 0 ? text(lineId) : "");
  manager->addForm(new FormYesNo(&question, lineId >= 0 ? &line : nullptr, nullptr, 0, false, 0), true);
  return manager->result == 1;
}

}  // namespace

FormPassword::FormPassword(bool save)
    : saveOnUnlock(save), savedPowerBlock_(powerFormDisabled),
      title_(text(config.isLocked() ? kPwUnlockTitle : kPwLockTitle)), clear_(text(kPwClear)),
      ok_(text(kPwOk)) {
  // The initializer list has already saved the old value, which the destructor puts back.
  powerFormDisabled = 1;
  groups_[0].assign("1/2/3");
  groups_[1].assign("4/5/6");
  groups_[2].assign("7/8/9");
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, false, false));
  checkButtons();
}

FormPassword::~FormPassword() {
  powerFormDisabled = savedPowerBlock_;
  Form::enableLuaLoad(0);
}

// F5 becomes active as soon as a second digit is showing, confirmed or not; the digit keys go
// inactive once two are confirmed.
uint32_t FormPassword::checkButtons() {
  for (int i = 0; i < 3; ++i) buttons[i] = {uint32_t(count < 2 ? KEY_TEXT : KEY_TEXT_INACTIVE), &groups_[i]};
  buttons[3] = {KEY_TEXT, &clear_};
  buttons[4] = {uint32_t(submittable() ? KEY_TEXT : KEY_TEXT_INACTIVE), &ok_};
  return buttons[4].kind;
}

// candidate already holds the new digit here. F1, F1, F2 shows 1, then 2, in the first place; the
// third press comes with confirm set, moves count to 1 and writes 4 in the second place, giving
// code 24. With count at 2 no digit is written, which keeps the terminating zero in digits[2].
void FormPassword::updateChar(bool confirm) {
  if (confirm) {
    if (count >= 2) {
      autoTimer = 0;
      return;
    }
    ++count;
  }
  if (count < 2) digits[count] = char('0' + candidate);
  autoTimer = 0;
  checkButtons();
}

void FormPassword::clearEntry() {
  count = 0;
  candidate = 0;
  digits[0] = digits[1] = ' ';
  checkButtons();
}

void FormPassword::submit() {
  const int code = (digits[0] - '0') * 10 + (digits[1] - '0');
  if (!config.isLocked()) {
    if (pwAsk(kPwApply, kPwLockTitle)) {
      config.setLocked(char(code), true);
      removeForm();
    }
    return;
  }
  if (!config.setLocked(char(code), false)) {
    Form::setStatusMessage(text(kPwWrongCode), 2);
    clearEntry();
    return;
  }
  if (!pwAsk(kPwSaveChanges, -1)) {
    reloading = true;
    Form::setStatusMessage(text(kPwLoading), 1);
  } else if (saveOnUnlock) {
    saving = true;
    Form::setStatusMessage(text(kPwSaving), 1);
  } else {
    removeForm();
  }
}

bool FormPassword::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_F2:
    case BTN_F3: {
      const uint8_t first = code == BTN_F1 ? 1 : code == BTN_F2 ? 4 : 7;
      if (candidate >= first && candidate < first + 3) {
        candidate = uint8_t(candidate == first + 2 ? first : candidate + 1);
        updateChar(false);
      } else {
        // Read before candidate is overwritten: a non-zero value is a digit of another group still
        // waiting for confirmation. After the timer has confirmed a digit, candidate is 0 and
        // count has already moved on.
        const bool pending = candidate != 0;
        candidate = first;
        updateChar(pending);
      }
      return true;
    }
    case BTN_F4:
      clearEntry();
      return true;
    case BTN_F5:
    case BTN_ENTER:
      if (submittable()) submit();
      return true;
    case BTN_ESC:
      if (!reloading && !saving) removeForm();
      return true;
    default:
      return false;
  }
}

void FormPassword::reload() {
  int rc = config.load();
  // If both reads fail, the first error picks the message: 3 gives text 316.
  const int first = rc;
  if (rc != 0) rc = config.load();
  if (rc != 0) {
    Form::setStatusMessage(text(first == kPwOpenError ? kPwReadError : kPwSaveResults + first), 3);
  } else {
    MainPageHooks& page = mainPageHooks();
    if (page.timerState && page.toggleTimers && page.timerState() != 0) page.toggleTimers();
    timerButtonState = 0;
    config.clearFlight();
    Form::disableLuaBackup();
    Model* current = config.getModel();
    // Reading into a temporary model leaves the current one unchanged when the load fails.
    Model* loaded = current ? new Model(Model::kServoCount) : nullptr;
    const int loadResult = loaded ? loaded->load(config.modelFile, false) : 0;
    if (loaded && loadResult != 0) {
      Form::setStatusMessage(text(kPwSaveResults + loadResult), 3);
    } else if (loaded) {
      current->startEditing();
      *current = *loaded;
      current->bind();
      config.setRebindTX();
      current->checkRCSwitchStatus();
      if (FormManager* manager = FormManager::instance(nullptr)) manager->setReceiverDifferentTimeout(1000);
      current->finishEditing(false);
    }
    delete loaded;
    if (current && loadResult == 0 && current->controlDifferent != 0) openLaterForm(LF_CONTROLS_CHANGED, true);
  }
  // Reached after a failed read as well, so the menus are reset either way.
  TResetMenu();
  if (FormManager* manager = FormManager::instance(nullptr)) manager->unwindRequest = 1;
}

bool FormPassword::timerCallback() {
  if (reloading) {
    reloading = false;
    reload();
    return false;
  }
  if (saving) {
    saving = false;
    Form::disableLuaBackup();
    saveAll();
    removeForm();
    return false;
  }
  // Runs 0 to 5; the cursor is drawn at 0 to 3, so about 400 ms on and 200 ms off.
  blink = uint8_t((blink + 1) % 6);
  if (candidate == 0) {
    autoTimer = 0;
    return false;
  }
  autoTimer = int16_t(autoTimer + 100);
  // The eighth tick gets here, 8 * 100 = 800. count is raised directly because updateChar(true)
  // would also write a digit at the next place.
  if (autoTimer >= kAutoConfirmMs) {
    candidate = 0;
    autoTimer = 0;
    if (count < 2) ++count;
    checkButtons();
  }
  return false;
}

void FormPassword::printForm(DisplayAdapter* a) {
  if (reloading || saving) return;
  if (!config.isLocked()) {
    // Both lines in the bold font, or both in the standard one when a line is wider than the
    // screen in the bold.
    const int room = int(width) - 2 * kPwLineMargin;
    const Font_Enum font = Font::getFontWidth(FONT_14x18_BOLD, text(kPwPrevent), -1) <= room &&
                                   Font::getFontWidth(FONT_14x18_BOLD, text(kPwRemember), -1) <= room
                               ? FONT_14x18_BOLD
                               : FONT_14x18;
    a->string(centredX(text(kPwPrevent), font, width), 10, text(kPwPrevent), font);
    a->string(centredX(text(kPwRemember), font, width), 30, text(kPwRemember), font);
  } else {
    a->string(centredX(text(kPwWrongCode), 1, width), 10, text(kPwWrongCode), 1);
  }
  const int w0 = Font::getFontWidth(kPwFontBig, "0", -1);
  a->string(width / 2 - w0, 70, digits, kPwFontBig);
  if (count < 2 && blink <= 3)
    a->filledRectangle(count == 0 ? width / 2 - w0 : width / 2, Font::getFontHeight(kPwFontBig) + 68, unsigned(w0), 5);
}
