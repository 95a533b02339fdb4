/*
 * Shows the transmitter's configuration as one frame of rows and writes edits into the global
 * config at once. buildMenu creates the rows from config; valueChangedCallback and
 * timeChangedCallback carry changes back, and the updating flag silences them during a build. A
 * new language only sets rebuild, and the next printForm recreates the rows. The selectors' texts
 * live in two arrays sized at compile time from the same lists that choice reads. The destructor
 * saves config unless it is locked.
 */
#include "system-screens/formconfig.h"

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "system-screens/formoutputpower.h"
#include "system-screens/formstickmode.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/datetimebox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kCfYes = 8,
  kCfNo = 9,
  kCfOk = 10,
  kCfConfiguration = 74,
  kCfLanguage = 184,
  kCfStickMode = 185,
  // First of four consecutive texts, one per mode: mode 2 shows text 188.
  kCfStickModeTexts = 186,
  kCfSoundProfile = 190,
  kCfDate = 195,
  kCfTime = 196,
  kCfDistance = 197,
  kCfTemperature = 200,
  kCfUserName = 205,
  kCfTransmit = 221,
  // Base of the messages for a failed save: return code 1 shows text 314.
  kCfSaveResults = 313,
  kCfFastStart = 399,
  kCfReverseNavigation = 442,
  kCfRollingMenu = 494,
  kCfScreenshot = 509,
  kCfPpm = 554,
  kCfCheckSignal = 581,
  kCfVibration = 629,
  kCfLeft = 639,
  kCfRight = 640,
  kCfPpmJack = 682,
  kCfMicrophone = 706,
};
constexpr int kCfHelpPage = 16;
// The stick-mode row: the caption's cell, and the least gap between caption and mode.
constexpr int kCfStickCaptionWidth = 146;
constexpr int kCfStickGap = 5;
// The date row's caption cell; the date keeps 130 pixels for its three parts.
constexpr int16_t kCfDateCaptionWidth = 180;
constexpr int16_t kCfTransmitCaptionWidth = 200;
// Selectors in narrow cells ("Always ask", "PPM16 Positive", "Medium") take a narrower inset.
constexpr uint8_t kCfNarrowInset = 5;
constexpr int kCfUserNameLength = 16;
// Test vibrations of the left and the right motor.
constexpr uint8_t kCfLeftPattern = 3;
constexpr uint8_t kCfRightPattern = 7;

// In these lists the position of an entry is the value stored in config, so reordering a list
// changes the meaning of saved settings.
constexpr int kCfSoundProfiles[] = {191, 192, 193, 194};
constexpr int kCfDistanceUnits[] = {198, 199};
constexpr int kCfTemperatureUnits[] = {201, 202};
constexpr int kCfTransmitRates[] = {211, 212};
// No comes first, so a bool converts directly: false is entry 0 and true is entry 1.
constexpr int kCfNoYes[] = {kCfNo, kCfYes};
constexpr int kCfPpmTypes[] = {7, 555, 556, 557, 610};
// Only the first three entries match the list above: index 3 is text 557 there and 610 here, so
// the two settings must not share a list.
constexpr int kCfPpmJackTypes[] = {7, 555, 556, 610, 558};
constexpr int kCfMicrophoneModes[] = {705, 9, 8};
constexpr int kCfIntensities[] = {481, 482, 483};

// The entries of a row's selectors (the vibration row has two, left and right).
struct CfgChoices {
  const int* ids;
  int count;
  int selectors;
};

template <int N>
constexpr CfgChoices cfgList(const int (&ids)[N], int selectors = 1) {
  return {ids, N, selectors};
}

// Both the size of the text arrays and the filling in choice come from this table; a selector
// missing here would get no entries. Rows without such a selector add nothing to the sum.
constexpr CfgChoices cfgChoices(int row) {
  switch (row) {
    case FormConfig::ROW_SOUND_PROFILE: return cfgList(kCfSoundProfiles);
    case FormConfig::ROW_DISTANCE: return cfgList(kCfDistanceUnits);
    case FormConfig::ROW_TEMPERATURE: return cfgList(kCfTemperatureUnits);
    case FormConfig::ROW_TRANSMIT: return cfgList(kCfTransmitRates);
    case FormConfig::ROW_FAST_START:
    case FormConfig::ROW_REVERSE_NAVIGATION:
    case FormConfig::ROW_ROLLING_MENU:
    case FormConfig::ROW_CHECK_SIGNAL: return cfgList(kCfNoYes);
    case FormConfig::ROW_PPM: return cfgList(kCfPpmTypes);
    case FormConfig::ROW_PPM_JACK: return cfgList(kCfPpmJackTypes);
    case FormConfig::ROW_MICROPHONE: return cfgList(kCfMicrophoneModes);
    case FormConfig::ROW_VIBRATION: return cfgList(kCfIntensities, 2);
    default: return {nullptr, 0, 0};
  }
}

// Entries of all the rows' selectors together.
constexpr int cfgTextCount() {
  int n = 0;
  for (int row = 0; row < FormConfig::ROW_COUNT; ++row) n += cfgChoices(row).count * cfgChoices(row).selectors;
  return n;
}
// 4 + 2 + 2 + 2 for the first four lists, 4 * 2 for the No/Yes rows, 5 + 5 + 3, and 3 * 2 for
// vibration make 37.
constexpr int kCfTexts = cfgTextCount();

int cfgIndex(Selectbox* box) { return box ? box->selectedIndex() : 0; }

}  // namespace

Form* FormConfig::instance(void*) { return new FormConfig(); }

// The frame must be set before buildMenu, which adds its rows to content, and the arrays must
// exist before choice fills them. The soft key refers to ok_ by address, so its text may follow in
// buildMenu.
FormConfig::FormConfig()
    : languageAtOpening(config.languageIndex),
      texts_(new String[kCfTexts]),
      entries_(new String*[kCfTexts]) {
  buttons[2] = {KEY_PICTURE, &Images::StickSmall};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kCfHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
}

FormConfig::~FormConfig() {
  // The components point at the texts: they go first.
  delete content;
  // The base class destructor runs after this body and must not find a pointer to the deleted
  // frame.
  content = nullptr;
  delete[] entries_;
  delete[] texts_;
  if (!config.isLocked()) {
    const int rc = config.save();
    if (rc != 0) Form::setStatusMessage(text(kCfSaveResults + rc), 3, 0, Form::kStatusSeconds);
  }
  // Compared with the value at opening, so switching languages and back again costs nothing here.
  // The model can be absent, in which case only the menu and the screen are renewed.
  if (config.languageIndex != languageAtOpening) {
    if (Model* m = config.getModel()) {
      m->startEditing();
      m->localeChanged();
      m->finishEditing(false);
    }
    TResetMenu();
    if (FormManager* manager = FormManager::instance(nullptr)) manager->redraw();
  }
}

// Takes the next free run of texts_ and entries_ for one selector: in build order the sound
// profile gets slots 0 to 3, distance 4 and 5, temperature 6 and 7. The box points into that run,
// so the arrays must outlive it.
Selectbox* FormConfig::choice(int row, int index, bool picker) {
  const CfgChoices list = cfgChoices(row);
  const int n = list.count;
  String** first = &entries_[textCount_];
  for (int i = 0; i < n; ++i, ++textCount_) {
    texts_[textCount_].assign(text(list.ids[i]));
    entries_[textCount_] = &texts_[textCount_];
  }
  Selectbox* box = new Selectbox(first, n, 0, true);
  if (picker) box->boxFlags |= ListBox::USE_PICKER;
  // A stored value outside the list selects the first entry: 7 in a list of 5 becomes 0.
  box->setIndex(index >= 0 && index < n ? index : 0);
  box->callback = valueChangedCallback;
  box->callbackContext = this;
  return box;
}

void FormConfig::addRow(int captionId, FormComponent* box, int16_t captionWidth, int16_t boxWidth) {
  ::Row* row = new ::Row(2);
  row->addComponent(new Label(text(captionId), 0), captionWidth);
  row->addComponent(box, boxWidth);
  content->addComponent(row);
}

void FormConfig::showStickMode() {
  // Limits the mode to 0..3 because it is added to a text number; anything else would show an
  // unrelated text.
  const int mode = config.stickMode >= 0 && config.stickMode < 4 ? int(config.stickMode) : 0;
  if (!stickModeLabel) return;
  const char* shown = text(kCfStickModeTexts + mode);
  stickModeLabel->setLabel(shown);
  // The mode's text keeps its whole width: where it needs more than its cell, the caption's
  // cell gives up the room its own text leaves free.
  auto* row = static_cast<::Row*>(stickModeLabel->parent);
  // The label has a parent only once its row is built, so buildMenu calls addRow before this
  // method.
  if (!row) return;
  const int rowWidth = int(content->width) - 2 * int(content->padding);
  int captionWidth = kCfStickCaptionWidth;
  const int valueWidth = Font::getFontWidth(0, shown, -1);
  // With a row of 300 and a mode text of 180 pixels, 146 + 180 + 5 exceeds 300, so the caption
  // shrinks to 115 and the mode gets 185.
  if (captionWidth + valueWidth + kCfStickGap > rowWidth) captionWidth = rowWidth - valueWidth - kCfStickGap;
  row->slotWidths[0] = int16_t(captionWidth);
  row->slotWidths[1] = int16_t(rowWidth - captionWidth);
}

void FormConfig::buildMenu() {
  // Keeps the callbacks from writing half-built rows back into config.
  updating = true;
  // The title and the soft key follow a new language with the rows.
  title_.assign(text(kCfConfiguration));
  ok_.assign(text(kCfOk));
  // Read before the rows go, so that the focus can return to the same row.
  const int focused = content->focusedIndex;
  content->clearComponents();
  // Restarts the slots for choice; without this a second build would write past the 37 entries.
  textCount_ = 0;

  Vector<String*>& languages = locale.getLanguages();
  languageBox = new Selectbox(languages.data, languages.count, 0, true);
  languageBox->boxFlags |= ListBox::USE_PICKER;
  if (config.languageIndex >= 0 && config.languageIndex < languages.count)
    languageBox->setIndex(config.languageIndex);
  languageBox->callback = valueChangedCallback;
  languageBox->callbackContext = this;
  addRow(kCfLanguage, languageBox, -1);

  userNameBox = new Textbox(config.userName, kCfUserNameLength, 0);
  userNameBox->callback = valueChangedCallback;
  userNameBox->callbackContext = this;
  addRow(kCfUserName, userNameBox, -1);

  stickModeLabel = new Label("", true, 0, 0);
  // ENTER on this row opens the stick-mode picker.
  stickModeLabel->disableFocus(false);
  addRow(kCfStickMode, stickModeLabel, kCfStickCaptionWidth);
  showStickMode();

  soundProfileBox = choice(ROW_SOUND_PROFILE, config.soundProfile, false);
  addRow(kCfSoundProfile, soundProfileBox, -1);

  RTC_t now;
  config.getDateTime(&now);
  dateBox = new Datebox(now.year, now.month, now.day, 0);
  dateBox->callback = timeChangedCallback;
  dateBox->callbackContext = this;
  // The caption takes what the date leaves: every language's text fits.
  addRow(kCfDate, dateBox, kCfDateCaptionWidth);
  timeBox = new Timebox(false, false, int8_t(now.hour), int8_t(now.minute), int8_t(now.second), 0);
  timeBox->allowFormat(true);
  timeBox->callback = timeChangedCallback;
  timeBox->callbackContext = this;
  addRow(kCfTime, timeBox, -1);

  distanceBox = choice(ROW_DISTANCE, config.distanceUnit, false);
  addRow(kCfDistance, distanceBox, -1);
  temperatureBox = choice(ROW_TEMPERATURE, config.temperatureUnit, false);
  addRow(kCfTemperature, temperatureBox, -1);
  transmitBox = choice(ROW_TRANSMIT, config.transmitInterval, false);
  // Half the row is too narrow for "Transmit frequency"; "100Hz" needs little room.
  addRow(kCfTransmit, transmitBox, kCfTransmitCaptionWidth);
  fastStartBox = choice(ROW_FAST_START, config.fastStartup ? 1 : 0, false);
  addRow(kCfFastStart, fastStartBox, 220, 90);
  reverseNavigationBox = choice(ROW_REVERSE_NAVIGATION, config.reversedNavigation ? 1 : 0, false);
  addRow(kCfReverseNavigation, reverseNavigationBox, 230, 80);
  rollingMenuBox = choice(ROW_ROLLING_MENU, config.rolloverNavigation ? 1 : 0, false);
  addRow(kCfRollingMenu, rollingMenuBox, 230, 80);

  screenshotBox = new Inputbox(&config.switches[Config::SW_SCREEN], 0);
  screenshotBox->callback = valueChangedCallback;
  screenshotBox->callbackContext = this;
  addRow(kCfScreenshot, screenshotBox, 240);

  ppmBox = choice(ROW_PPM, config.ppmType, true);
  ppmBox->padding = kCfNarrowInset;
  addRow(kCfPpm, ppmBox, 160);
  ppmJackBox = choice(ROW_PPM_JACK, config.ppmJackType, true);
  ppmJackBox->padding = kCfNarrowInset;
  addRow(kCfPpmJack, ppmJackBox, 170);
  microphoneBox = choice(ROW_MICROPHONE, config.microphoneMode, true);
  microphoneBox->padding = kCfNarrowInset;
  addRow(kCfMicrophone, microphoneBox, 200);
  checkSignalBox = choice(ROW_CHECK_SIGNAL, config.checkRxStrength ? 1 : 0, false);
  addRow(kCfCheckSignal, checkSignalBox, 230, 80);

  content->addComponent(new Label(text(kCfVibration), FONT_14x18_BOLD));
  ::Row* vibration = new ::Row(4);
  const uint8_t stored[2] = {config.vibration1, config.vibration2};
  const int sides[2] = {kCfLeft, kCfRight};
  for (int side = 0; side < 2; ++side) {
    vibration->addComponent(new Label(text(sides[side]), 0), 70);
    // Each side calls choice and so uses its own three slots, which is why cfgChoices counts two
    // selectors for this row.
    vibrationBoxes[side] = choice(ROW_VIBRATION, stored[side], false);
    vibrationBoxes[side]->padding = kCfNarrowInset;
    vibration->addComponent(vibrationBoxes[side], 85);
  }
  content->addComponent(vibration);

  content->setFocus(true, focused >= 0 && focused < content->count() ? focused : 0);
  updating = false;
}

void FormConfig::valueChangedCallback(void* form, FormComponent* sender) {
  FormConfig* f = static_cast<FormConfig*>(form);
  if (f->updating) return;
  // Every setting is written from its component, whichever changed.
  config.setUserName(f->userNameBox->getValue()->data);
  config.setDistanceUnit(cfgIndex(f->distanceBox));
  // No selection, a negative index, leaves the language as it is.
  if (f->languageBox->selectedIndex() >= 0) config.setLanguageIndex(f->languageBox->selectedIndex());
  config.setTemperatureUnit(cfgIndex(f->temperatureBox));
  config.setFastStartup(cfgIndex(f->fastStartBox) != 0);
  config.setReversedNavigation(cfgIndex(f->reverseNavigationBox) != 0);
  config.setRolloverNavigation(cfgIndex(f->rollingMenuBox) != 0);
  config.setCheckRxStrength(cfgIndex(f->checkSignalBox) != 0);
  config.setScreenshotSwitch(*f->screenshotBox->selectedSwitch());
  config.setTransmitInterval(cfgIndex(f->transmitBox));
  config.setSoundProfile(cfgIndex(f->soundProfileBox));
  config.setPPMType(cfgIndex(f->ppmBox));
  config.setPPMJackType(cfgIndex(f->ppmJackBox));
  config.setMicrophoneMode(uint8_t(cfgIndex(f->microphoneBox)));
  // The stored intensities are read first to tell which side changed: only a changed pair is
  // written, and one test vibration runs, the left one if left changed.
  uint8_t left = 0, right = 0;
  config.getVibrationIntensity(&left, &right);
  const uint8_t newLeft = uint8_t(cfgIndex(f->vibrationBoxes[0]));
  const uint8_t newRight = uint8_t(cfgIndex(f->vibrationBoxes[1]));
  if (newLeft != left || newRight != right) {
    config.setVibrationIntensity(newLeft, newRight);
    config.startVibration(newLeft != left ? kCfLeftPattern : kCfRightPattern);
  }
  // Building the rows here would clear the selector whose callback is still running, so printForm
  // does it later.
  if (sender == f->languageBox) f->rebuild = true;
}

void FormConfig::timeChangedCallback(void* form, FormComponent*) {
  FormConfig* f = static_cast<FormConfig*>(form);
  if (f->updating) return;
  RTC_t t;
  // Starts from the current time so that fields the boxes do not supply, such as the weekday, keep
  // the clock's reading.
  config.getDateTime(&t);
  bool negative = false;
  int8_t hours = 0, minutes = 0, seconds = 0;
  f->timeBox->getValue(&negative, &hours, &minutes, &seconds);
  f->dateBox->getValue(&t.year, &t.month, &t.day);
  t.hour = uint8_t(hours);
  t.minute = uint8_t(minutes);
  t.second = uint8_t(seconds);
  config.setDateTime(&t);
}

bool FormConfig::timerCallback() {
  // The clock runs on while the form is open; not while its time is being edited.
  if (timeBox && timeBox->editPart < 0) {
    RTC_t now;
    config.getDateTime(&now);
    timeBox->setValue(false, now.hour, now.minute, now.second);
  }
  return true;
}

void FormConfig::printForm(DisplayAdapter*) {
  if (!rebuild) return;
  rebuild = false;
  buildMenu();
}

bool FormConfig::buttonClicked(ButtonCode code, int) {
  bool complete = false;
  // service sees each key first; a key it takes is not handled below, and the one that completes
  // its input opens FormOutputPower.
  if (service.take(code, &complete)) {
    if (complete)
      if (FormManager* manager = FormManager::instance(nullptr)) manager->addForm(new FormOutputPower(), true);
    return true;
  }
  switch (code) {
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    case BTN_ENTER:
      // focusedIndex counts the frame's components in the order buildMenu adds them, so the ROW_
      // numbers must follow that order. On other rows ENTER is reported as unhandled.
      if (content->focusedIndex != ROW_STICK_MODE) return false;
      [[fallthrough]];
    case BTN_F3:
      if (FormManager* manager = FormManager::instance(nullptr)) manager->addForm(new FormStickMode(), true);
      showStickMode();
      return true;
    default:
      return false;
  }
}
