/*
 * Edits the transmitter-wide settings, with one row for nearly every setting. Changes go from the
 * boxes into config at once through two callbacks, one for date and time and one for the rest,
 * while the settings file is written when the form is destroyed. The option texts live in a pool
 * owned by the form, and the select boxes point into it, so rows must be cleared before the pool
 * is released. A language change needs every text anew; it is flagged in the callback and carried
 * out at the next print.
 */
#include "system/formconfig.h"

#include "menus/menutable.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/formoutputpower.h"
#include "system/formpassword.h"
#include "system/formswitches.h"
#include "system/systemimages.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"
#include "ui/timebox.h"

using widget::textWidth;
using widget::useColor;

namespace {

enum : int {
  MSG_CONFIGURATION = 74,
  MSG_LANGUAGE = 184,
  MSG_STICK_MODE_1 = 186,
  MSG_SOUND_PROFILE = 190,
  MSG_QUIET = 191,
  MSG_BEEP_ONLY = 192,
  MSG_BEEP_VOICE = 193,
  MSG_VOICE_ONLY = 194,
  MSG_DATE = 195,
  MSG_DISTANCE = 197,
  MSG_METERS = 198,
  MSG_FEET = 199,
  MSG_TEMPERATURE = 200,
  MSG_CELSIUS = 201,
  MSG_FAHRENHEIT = 202,
  MSG_USER_NAME = 205,
  MSG_100HZ = 211,
  MSG_50HZ = 212,
  MSG_FREQUENCY = 221,
  MSG_FAST_START = 399,
  MSG_REVERSE_MENU = 442,
  MSG_LOW = 481,
  MSG_MEDIUM = 482,
  MSG_HIGH = 483,
  MSG_ROLLING_MENU = 494,
  MSG_SCREENSHOT = 509,
  MSG_PPM_SETTINGS = 554,
  MSG_PPM8_POS = 555,
  MSG_PPM8_NEG = 556,
  MSG_ZETA = 557,
  MSG_PPM_INPUT = 558,
  MSG_CHECK_SIGNAL = 581,
  MSG_PPM16_POS = 610,
  MSG_VIBRATION = 629,
  MSG_LEFT = 639,
  MSG_RIGHT = 640,
  MSG_ALWAYS_ASK = 705,
  MSG_MICROPHONE = 706,
  MSG_PHONES_PPM = 738,
  MSG_AUDIO = 739,
};

constexpr int kUserNameLength = 16;
constexpr uint8_t kVibrateLeft = 3;
constexpr uint8_t kVibrateRight = 7;

const int kNoYes[] = {MSG_NO, MSG_YES};

}  // namespace

Form* FormConfig::instance(void*) { return new FormConfig(); }

// The language index is kept from the moment of opening so the destructor can tell whether it
// differs at the end. Switching away and back again counts as no change.
FormConfig::FormConfig() : languageAtOpen(config.languageIndex) {
  setTitle(&locale.get(MSG_CONFIGURATION));
  setButton(2, SOFTKEY_IMAGE, &Images::StickSmall);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  buildMenu();
}

FormConfig::~FormConfig() {
  // Leaving the form is the point where the settings are saved, and this is skipped while the
  // password lock is on. A non-zero result selects the message: result 2 shows the text at
  // MSG_RESULT_BASE + 2.
  if (!FormPassword::locked()) {
    const int result = config.save();
    if (result != 0) Form::setStatusMessage(&locale.get(MSG_RESULT_BASE + result), 3);
  }
  if (config.languageIndex != languageAtOpen) {
    Model* m = config.getModel();
    m->startEditing();
    // The model is told about the new language inside an editing bracket, once on leaving rather
    // than at every step through the language list.
    m->localeChanged();
    m->finishEditing(false);
    TResetMenu();
  }
  // The rows go before the texts they show.
  clearComponents();
  releaseTexts();
}

// Select boxes hold pointers to these strings, so callers clear the components first. Resetting
// the count lets the next build fill the pool from the start.
void FormConfig::releaseTexts() {
  for (int i = 0; i < textCount; ++i) delete texts[i];
  textCount = 0;
}

String** FormConfig::list(const int* ids, int n) {
  // Checked before anything is added, so a refused list leaves the pool untouched. A full menu
  // takes 37 texts with the headphone-jack row and 32 without it; a new choice row adds its own n
  // to that, and kTexts has to cover the sum.
  if (textCount + n > kTexts) return nullptr;
  // The result points into the pool, where the options lie side by side as Selectbox expects.
  // After the four sound texts in slots 0 to 3, the distance list starts at slot 4.
  String** first = texts + textCount;
  for (int i = 0; i < n; ++i) texts[textCount++] = new String(locale.get(ids[i]));
  return first;
}

Selectbox* FormConfig::choiceRow(int label, const int* ids, int n, int selected) {
  String** options = list(ids, n);
  // Without room for the texts no row is added and the caller gets null, which is why
  // valueChangedCallback tests the box pointers.
  if (!options) return nullptr;
  Row* r = new Row();
  r->addComponent(new Label(locale.get(label).data, false, 10, Font_Enum(0)));
  Selectbox* box = new Selectbox(options, n, Font_Enum(0), true);
  // The index is set before the callback is attached. The other way round, setting it could run
  // valueChangedCallback, which reads all the boxes, while some are not built yet or still belong
  // to cleared rows.
  box->setIndex(selected);
  box->setChangeCallback(&valueChangedCallback, this);
  r->addComponent(box);
  addComponent(r);
  return box;
}

void FormConfig::updateStickMode() {
  // The four mode texts have consecutive ids, so mode 2 gives 186 + 2 = 188. A value outside 0 to
  // 3 is shown as mode 0.
  const int32_t mode = config.stickMode >= 0 && config.stickMode < 4 ? config.stickMode : 0;
  stickModeLabel->text.assign(locale.get(MSG_STICK_MODE_1 + mode));
}

void FormConfig::buildMenu() {
  // Taken before the rows are cleared, so that a rebuild after a language change can return to the
  // same row.
  const int focused = focusIndex;
  clearComponents();
  releaseTexts();
  // Title and key text are set again here because this also runs after a language change.
  setTitle(&locale.get(MSG_CONFIGURATION));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));

  Vector<String*>& languages = locale.getLanguages();
  Row* r = new Row();
  r->addComponent(new Label(locale.get(MSG_LANGUAGE).data, false, 10, Font_Enum(0)));
  // These strings belong to the locale, so they take no room in the pool and releaseTexts does not
  // delete them.
  languageBox = new Selectbox(languages.data, languages.count, Font_Enum(0), true);
  languageBox->setIndex(config.languageIndex);
  languageBox->setChangeCallback(&valueChangedCallback, this);
  r->addComponent(languageBox);
  addComponent(r);

  r = new Row();
  r->addComponent(new Label(locale.get(MSG_USER_NAME).data, false, 10, Font_Enum(0)));
  userBox = new Textbox(config.userName, kUserNameLength, Font_Enum(0), false);
  userBox->setChangeCallback(&valueChangedCallback, this);
  r->addComponent(userBox);
  addComponent(r);

  r = new Row();
  r->addComponent(new Label(locale.get(MSG_STICK_MODE).data, false, 10, Font_Enum(0)));
  stickModeLabel = new Label("", true, 10, Font_Enum(0));
  r->addComponent(stickModeLabel);
  // buttonClicked compares the focused child with this pointer, so the row can move in the list
  // without breaking the Enter key.
  stickModeRow = r;
  addComponent(r);
  updateStickMode();

  const int sounds[] = {MSG_QUIET, MSG_BEEP_ONLY, MSG_BEEP_VOICE, MSG_VOICE_ONLY};
  soundBox = choiceRow(MSG_SOUND_PROFILE, sounds, 4, config.soundProfile);

  // One reading of the clock fills both the date and the time box, so they cannot disagree around
  // midnight.
  RTC_t now;
  config.getDateTime(&now);
  r = new Row();
  r->addComponent(new Label(locale.get(MSG_DATE).data, false, 10, Font_Enum(0)));
  dateBox = new Datebox(now.year, now.month, now.day, Font_Enum(0));
  dateBox->setChangeCallback(&timeChangedCallback, this);
  r->addComponent(dateBox);
  addComponent(r);
  r = new Row();
  r->addComponent(new Label(locale.get(MSG_TIME).data, false, 10, Font_Enum(0)));
  timeBox = new Timebox(false, false, now.hour, now.minute, now.second, Font_Enum(0));
  timeBox->setChangeCallback(&timeChangedCallback, this);
  r->addComponent(timeBox);
  addComponent(r);

  const int distances[] = {MSG_METERS, MSG_FEET};
  distanceBox = choiceRow(MSG_DISTANCE, distances, 2, config.distanceUnit);
  const int temperatures[] = {MSG_CELSIUS, MSG_FAHRENHEIT};
  temperatureBox = choiceRow(MSG_TEMPERATURE, temperatures, 2, config.temperatureUnit);
  const int frequencies[] = {MSG_100HZ, MSG_50HZ};
  frequencyBox = choiceRow(MSG_FREQUENCY, frequencies, 2, config.transmitInterval);
  fastStartBox = choiceRow(MSG_FAST_START, kNoYes, 2, config.getFastStartup() ? 1 : 0);
  reverseBox = choiceRow(MSG_REVERSE_MENU, kNoYes, 2, config.reversedNavigation ? 1 : 0);
  rolloverBox = choiceRow(MSG_ROLLING_MENU, kNoYes, 2, config.rolloverNavigation ? 1 : 0);

  r = new Row();
  r->addComponent(new Label(locale.get(MSG_SCREENSHOT).data, false, 10, Font_Enum(0)));
  screenshotBox = new Inputbox(&config.screenshotSwitch, Font_Enum(0));
  screenshotBox->setChangeCallback(&valueChangedCallback, this);
  r->addComponent(screenshotBox);
  addComponent(r);

  // The position in such a list is the value stored in config: ppmType 3 shows MSG_ZETA.
  // Reordering or inserting options would change the meaning of settings already saved.
  const int ppm[] = {MSG_OFF, MSG_PPM8_POS, MSG_PPM8_NEG, MSG_ZETA, MSG_PPM16_POS};
  ppmBox = choiceRow(MSG_PPM_SETTINGS, ppm, 5, config.ppmType);
  // Stays null where the jack row is not built, and valueChangedCallback then leaves ppmJackType
  // alone. The jack list has its own numbering: MSG_PPM16_POS is 3 here but 4 in the list above.
  jackBox = nullptr;
  if (!isJorvec()) {
    const int jack[] = {MSG_AUDIO, MSG_PPM8_POS, MSG_PPM8_NEG, MSG_PPM16_POS, MSG_PPM_INPUT};
    jackBox = choiceRow(MSG_PHONES_PPM, jack, 5, config.ppmJackType);
  }
  // Here No is 1 and Yes is 2, because 0 means to ask; kNoYes would not match the stored mode.
  const int microphone[] = {MSG_ALWAYS_ASK, MSG_NO, MSG_YES};
  microphoneBox = choiceRow(MSG_MICROPHONE, microphone, 3, config.getMicrophoneMode());
  signalBox = choiceRow(MSG_CHECK_SIGNAL, kNoYes, 2, config.checkRxStrength ? 1 : 0);

  Label* heading = new Label(locale.get(MSG_VIBRATION).data, false, 10, Font_Enum(0));
  heading->disableFocus(true);
  addComponent(heading);
  uint8_t left = 0, right = 0;
  config.getVibrationIntensity(&left, &right);
  const int levels[] = {MSG_LOW, MSG_MEDIUM, MSG_HIGH};
  // The two boxes share one row, so they are built by hand instead of through choiceRow, and each
  // gets its own set of texts.
  String** leftTexts = list(levels, 3);
  String** rightTexts = list(levels, 3);
  r = new Row();
  r->addComponent(new Label(locale.get(MSG_LEFT).data, false, 10, Font_Enum(0)));
  leftBox = new Selectbox(leftTexts, 3, Font_Enum(0), false);
  leftBox->setIndex(left);
  leftBox->setChangeCallback(&valueChangedCallback, this);
  r->addComponent(leftBox);
  r->addComponent(new Spacer(20, 0), 20);
  r->addComponent(new Label(locale.get(MSG_RIGHT).data, false, 10, Font_Enum(0)));
  rightBox = new Selectbox(rightTexts, 3, Font_Enum(0), false);
  rightBox->setIndex(right);
  rightBox->setChangeCallback(&valueChangedCallback, this);
  r->addComponent(rightBox);
  addComponent(r);

  // The first row that can take the focus is used when there was no focus before or the old row
  // refuses it.
  if (focused < 0 || !setFocus(true, focused)) focusFront(0);
}

// One handler for all boxes except date and time. It does not look at which setting changed but
// writes them all; the language is the exception and returns early.
void FormConfig::valueChangedCallback(void* context, FormComponent* sender) {
  auto* f = static_cast<FormConfig*>(context);
  if (sender == f->languageBox) {
    if (f->languageBox->selected >= 0) config.setLanguageIndex(f->languageBox->selected);
    // Rebuilding here would clear the language box while its own callback is still running, so
    // printForm does it later.
    f->languageChanged = 1;
    return;
  }
  if (f->userBox) config.userName.assign(f->userBox->text);
  // A negative selected means no choice and leaves the setting as it is. The yes/no rows below
  // need no such test, since anything but 1 counts as No.
  if (f->soundBox && f->soundBox->selected >= 0) config.setSoundProfile(f->soundBox->selected);
  if (f->distanceBox && f->distanceBox->selected >= 0) config.setDistanceUnit(f->distanceBox->selected);
  if (f->temperatureBox && f->temperatureBox->selected >= 0) config.setTemperatureUnit(f->temperatureBox->selected);
  if (f->frequencyBox && f->frequencyBox->selected >= 0) config.setTransmitInterval(f->frequencyBox->selected);
  if (f->fastStartBox) config.setFastStartup(f->fastStartBox->selected == 1);
  if (f->reverseBox) config.setReversedNavigation(f->reverseBox->selected == 1);
  if (f->rolloverBox) config.setRolloverNavigation(f->rolloverBox->selected == 1);
  if (f->screenshotBox) config.setScreenshotSwitch(f->screenshotBox->item);
  if (f->ppmBox && f->ppmBox->selected >= 0) config.setPPMType(f->ppmBox->selected);
  if (f->jackBox && f->jackBox->selected >= 0) config.setPPMJackType(f->jackBox->selected);
  if (f->microphoneBox && f->microphoneBox->selected >= 0)
    config.setMicrophoneMode(uint8_t(f->microphoneBox->selected));
  if (f->signalBox) config.setCheckRxStrength(f->signalBox->selected == 1);
  if (f->leftBox && f->rightBox) {
    uint8_t left = 0, right = 0;
    config.getVibrationIntensity(&left, &right);
    const uint8_t newLeft = uint8_t(f->leftBox->selected < 0 ? 0 : f->leftBox->selected);
    const uint8_t newRight = uint8_t(f->rightBox->selected < 0 ? 0 : f->rightBox->selected);
    // This runs for changes in any box, so the comparison keeps the motors still unless a strength
    // really changed. Going from left 1, right 1 to left 2, right 1 stores both values and starts
    // the left side alone. The strength is stored before the vibration starts.
    if (newLeft != left || newRight != right) {
      config.setVibrationIntensity(newLeft, newRight);
      if (newLeft != left) config.startVibration(kVibrateLeft);
      if (newRight != right) config.startVibration(kVibrateRight);
    }
  }
}

void FormConfig::timeChangedCallback(void* context, FormComponent*) {
  auto* f = static_cast<FormConfig*>(context);
  f->timeEdited = 1;
  // Both boxes are read whichever one changed, as date and time are set together. Starting from
  // zero gives any field the boxes do not fill a defined value.
  RTC_t t = {};
  f->dateBox->getValue(&t.year, &t.month, &t.day);
  // getValue also reports a sign, which has no meaning for a time of day and is dropped.
  bool negative = false;
  f->timeBox->getValue(&negative, &t.hour, &t.minute, &t.second);
  config.setDateTime(&t);
}

bool FormConfig::timerCallback() {
  // The clock runs on, unless the time field is being edited.
  if (timeBox->isEditing()) return false;
  RTC_t now;
  config.getDateTime(&now);
  timeBox->setValue(false, now.hour, now.minute, now.second);
  if (!dateBox->isEditing()) dateBox->setValue(now.year, now.month, now.day);
  return true;
}

bool FormConfig::buttonClicked(ButtonCode code, int count) {
  bool complete = false;
  // The service object sees every key before the form does. A key it takes goes no further, and
  // the one that completes its input opens the output power form.
  if (service.take(code, &complete)) {
    if (complete) FormManager::instance()->addForm(new FormOutputPower(), true);
    return true;
  }
  if (Form::buttonClicked(code, count)) return true;
  const bool onStickMode = focusIndex >= 0 && focusIndex < children.count && children.data[focusIndex] == stickModeRow;
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_ENTER:
      // Enter opens the stick mode form just on its own row, falling through to the F3 case; F3
      // does so from any row.
      if (!onStickMode) return false;
      [[fallthrough]];
    case BUTTON_F3:
      FormManager::instance()->addForm(new FormStickMode(), true);
      // The row's text is a copy, so it is read again from config.stickMode once addForm returns.
      updateStickMode();
      return true;
    default:
      return false;
  }
}

void FormConfig::printForm(DisplayAdapter* surface) {
  // Runs outside any component's callback, so the rows can be replaced before they are drawn. The
  // flag is cleared first, giving one rebuild however many language changes came before this
  // print.
  if (languageChanged) {
    languageChanged = 0;
    buildMenu();
  }
  Form::printForm(surface);
}
