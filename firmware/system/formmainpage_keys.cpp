// The main screen over time: keys, soft keys, terminal mode, the 20 ms timer with its
// automatic forms and switch paging, and the quick-settings panel.
#include <string.h>

#include <algorithm>

#include "hal/hal.h"
#include "lua/lua.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "system/formviolated.h"
#include "ui/font.h"
#include "system/formmainpage.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/theme.h"

namespace {

// These numbers are message indices handed to locale.get, so each must match the numbering of the
// locale's table. Captions are also measured through them when the panel is laid out.
enum : int {
  TXT_ON = 6,
  TXT_OFF = 7,
  TXT_OK = 10,
  TXT_CLR = 41,
  TXT_TELEMETRY = 45,
  TXT_RCV_ON_LOG_OFF = 46,
  TXT_VOLUME = 47,
  TXT_BACKLIGHT_TYPE = 48,
  TXT_INTENSITY = 49,
  TXT_10S = 50,
  TXT_60S = 51,
  TXT_ALWAYS_ON = 52,
  TXT_START = 225,
  TXT_STOP = 226,
  TXT_CONNECT_USB = 434,
  TXT_COLOR_PROFILE = 619,
  TXT_AUTO_BACKLIGHT = 621,
  TXT_CLEARED = 679,
  TXT_PAIR_NOW = 683,
};

// Counted in timer ticks. After the trim form has opened, 49 ticks count this down to 0 and the
// 50th opens the form again if the switch is still on, about one second at 20 ms per tick.
constexpr int8_t kAutotrimRearm = 49;
// Also in ticks: 200 of them make about 4 seconds between closing the preflight alarm and its next
// opening.
constexpr uint8_t kPreflightReopen = 200;
// The upper four bits of RvButtons are active low, one per arrow key, so all four set means that
// no key is held.
constexpr uint8_t kTerminalKeysReleased = 0xF0;
constexpr int16_t kVolumeDefault = 10;
constexpr int16_t kIntensityDefault = 1000;
constexpr int kSpacerHeight = 15;
// The panel's two columns: captions, then values right-aligned in theirs. A caption wider
// than its column widens it at the values' cost.
constexpr int16_t kCaptionColumn = 186;
constexpr int16_t kValueColumn = 170;
constexpr int16_t kCaptionGap = 6;
constexpr int kMaxPanelWidth = 480;
constexpr uint8_t kPanelMargin = 2;

// Accepts null, so the result of getDisplayedItem can be passed in without a check. The id is
// compared only for system items, because another kind may use the same number.
bool isTerminal(const TimerTelemList* item) {
  return item && item->kind() == DISPLAYED_SYSTEM && item->id == FormMainPage::kTerminalItem;
}

// With sound switched off the panel shows 0, whatever volume is stored.
uint8_t shownVolume() { return config.soundEnabled ? config.masterVolume : 0; }

Form* debugForm(void*) { return createExternalForm(EXT_DEBUG_CONFIG); }

Label* captionLabel(int message) { return new Label(locale.get(message).data, false, 0, Font::getFont(0)); }

// An empty cell of the panel's two columns.
FormComponent* spacer(int16_t height) {
  // Cells fill the two columns in the order they are added, so an empty cell keeps the following
  // caption and value pairs aligned.
  FormComponent* c = new FormComponent();
  c->fixedHeight = height;
  return c;
}

}  // namespace

// ---- the panel's picture button -----------------------------------------------------------

PanelPicture::PanelPicture(const Image* p, int16_t w, int16_t h, bool focusable) : picture(p) {
  // A width of -1 leaves the width open; rebuildMenu later gives the focusable picture the width
  // of the value column.
  fixedWidth = w;
  fixedHeight = h;
  flags = focusable ? FLAG_FOCUSABLE : 0;
}

// The picture ends 5 pixels before the right edge: in a cell 170 wide, a picture 20 wide starts at
// 145. If picture and gap don't fit, it starts at 0.
void PanelPicture::printComponent(DisplayAdapter* s, bool focused) {
  if (!isVisible() || !picture) return;
  if (focused) {
    Current_Color = GetColor(COLOR_ACCENT);
    s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  }
  Current_Color = GetColor(focused ? COLOR_FOCUS_TEXT : COLOR_TEXT);
  // Right-aligned like the values beside it.
  const int x = s->width() > picture->width + 5 ? s->width() - picture->width - 5 : 0;
  s->drawBitmap(picture->data, x, (s->height() - picture->height) / 2, picture->width,
                picture->height, uint8_t(255), picture->format);
}

bool PanelPicture::buttonClicked(ButtonCode code, int count) {
  // Only the first ENTER event counts, so holding the key doesn't flip the setting back and forth.
  if (!isFocusable() || code != BUTTON_ENTER || count != 1) return false;
  // Must be set before the callback runs: setConfig serves all the panel's settings and recognises
  // a press of this picture only by this flag.
  pressed = 1;
  if (changeCallback) changeCallback(callbackContext, this);
  return true;
}

// ---- soft keys and terminal mode --------------------------------------------------------------

void FormMainPage::resetLap() {
  // -1 means that no lap is selected. Each page change comes through here, so a lap chosen on one
  // page doesn't carry over to another.
  lapIndex = -1;
  stateBits &= uint8_t(~SB_LAP_DRAWN);
}

// Recomputes everything that depends on page and mode: the last page, the terminal bits and the
// five soft keys. It runs after handled keys and on every timer tick, so a changed page count or
// flight mode shows up without further calls.
void FormMainPage::checkButtons() {
  lastPage = int16_t(getMaxTelemetryIndex());
  // Pages can disappear, for instance with another flight mode, so the page is pulled back before
  // it is used to look up the first item.
  if (page > lastPage) page = lastPage;
  // While the timer runs, the pending clear is dropped, so releasing F5 doesn't turn that key into
  // the analyzer key.
  if (timerButtonState != 0) stateBits &= uint8_t(~SB_RESET_PRESS);
  const TimerTelemList* first =
      model->getDisplayedItem(int16_t(getDisplayIndex(page, 0)), int16_t(flightMode));
  const bool terminalFirst = isTerminal(first);
  // Bit 0x02 is set only for a double-size terminal in first place on a dual model. timerCallback
  // merges it into RvButtons in both key modes.
  terminalKeyBits = terminalFirst && first->doubleSize() && model->isDual() ? 0x02 : 0;
  if (terminalKeys) {
    // If the terminal is no longer the first item, the arrows are greyed out but the mode stays
    // on; F5 or ESC leaves it.
    const SoftKeyType t = terminalFirst ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED;
    setButton(0, t, &Images::ButtonLeft);
    setButton(1, t, &Images::ButtonRight);
    setButton(2, t, &Images::ButtonDown);
    setButton(3, t, &Images::ButtonUp);
    setButton(4, SOFTKEY_TEXT, &locale.get(TXT_OK));
    return;
  }
  setButton(0, settingsOpen ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Options);
  setButton(1, page == 0 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::ButtonLeft);
  setButton(2, page < lastPage ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ButtonRight);
  setButton(3, SOFTKEY_TEXT, &locale.get(timerButtonState == 0 ? TXT_START : TXT_STOP));
  if (stateBits & SB_ANALYZER)
    setButton(4, SOFTKEY_IMAGE, &Images::Graph);
  else
    setButton(4, SOFTKEY_TEXT, &locale.get(TXT_CLR));
}

// Enters terminal mode only when the terminal is the page's first item and the mode is off. In
// every other case it ends the mode, so a call on a page without a terminal leaves the soft keys
// normal.
void FormMainPage::switchButtons() {
  model->startEditing();
  const bool terminalFirst =
      isTerminal(model->getDisplayedItem(int16_t(getDisplayIndex(page, 0)), int16_t(flightMode)));
  model->finishEditing(false);
  if (terminalFirst && !terminalKeys) {
    terminalKeys = 1;
    config.startRvButtons();
  } else {
    terminalKeys = 0;
    config.stopRvButtons();
  }
}

// ---- keys ------------------------------------------------------------------------------------

void FormMainPage::openTrimForm() { openExternalForm(EXT_TRIM, false); }

bool FormMainPage::buttonClicked(ButtonCode code, int count) {
  // An open panel gets the key first. What it consumes ends here; the rest, such as F1 to close
  // it, falls through to the screen's own handling.
  if (settingsOpen && Form::buttonClicked(code, count)) return true;
  const bool terminal = terminalKeys != 0;
  switch (code) {
    case BUTTON_F1:
      // In terminal mode F1 to F4 are arrow keys. timerCallback reads them from buttonStates, so
      // the click itself must do nothing here.
      if (terminal) break;
      if (settingsOpen) {
        closePanel();
      } else {
        setValues();
        settingsOpen = 1;
        // The panel opens with a setting focused, so the keys visibly act on something.
        if (focusIndex < 0) focusNext();
      }
      break;
    case BUTTON_F2:
      if (terminal) break;
      page = int16_t(page > 0 ? page - 1 : 0);
      resetLap();
      break;
    case BUTTON_F3:
      if (terminal) break;
      page = int16_t(page + 1 < lastPage ? page + 1 : lastPage);
      resetLap();
      break;
    case BUTTON_F4:
      if (terminal) break;
      timerButtonState = timerButtonState == 0 ? 1 : 0;
      break;
    case BUTTON_F5:
      if (terminal) {
        switchButtons();
      } else if (!(stateBits & SB_ANALYZER)) {
        // Marks that this press cleared the flight. The key becomes the analyzer key only on
        // release, so repeated events from a held F5 still reach this branch, and those with a
        // count above 1 pass true to clearTimers.
        stateBits |= SB_RESET_PRESS;
        config.clearFlight();
        Model* m = config.getModel();
        m->startEditing();
        m->clearTimers(count > 1);
        m->resetTelemetry();
        m->resetTrimsAutozero();
        m->resetPreflightAlarms();
        preflightCountdown = kPreflightTicks;
        m->finishEditing(true);
        Form::setStatusMessage(&locale.get(TXT_CLEARED), Form::kStatusSeconds);
        resetLap();
        if (count >= 2) FormManager::instance()->ignoreHeldKeys = 1;
      } else if (count == 1) {
        openExternalForm(EXT_DATA_ANALYZER, true);
      }
      break;
    case BUTTON_RELEASED:
      // Second half of the F5 sequence: press clears, release switches the key to the graph
      // picture, and the next press opens the analyzer. ESC with the panel closed brings the clear
      // key back.
      if (stateBits & SB_RESET_PRESS) {
        stateBits &= uint8_t(~SB_RESET_PRESS);
        stateBits |= SB_ANALYZER;
      }
      break;
    case BUTTON_ESC:
      TResetMenu();
      if (settingsOpen) {
        closePanel();
      } else {
        switchButtons();
        stateBits &= uint8_t(~(SB_ANALYZER | SB_RESET_PRESS));
      }
      break;
    case BUTTON_UP:
      // A step up needs SB_LAP_DRAWN and then clears it, so the index can't run ahead of the
      // display: the next step waits until the bit is set again. Stepping down needs no such bit
      // and ends at -1.
      if (!terminal && timerButtonState == 0 && (stateBits & SB_LAP_DRAWN)) {
        ++lapIndex;
        stateBits &= uint8_t(~SB_LAP_DRAWN);
      }
      break;
    case BUTTON_DOWN:
      if (!terminal && timerButtonState == 0 && lapIndex >= 0) {
        --lapIndex;
        stateBits &= uint8_t(~SB_LAP_DRAWN);
      }
      break;
    case BUTTON_ENTER:
      if (settingsOpen) return false;
      openTrimForm();
      return true;
    case BUTTON_TRIM1_UP:
    case BUTTON_TRIM1_DOWN:
    case BUTTON_TRIM2_UP:
    case BUTTON_TRIM2_DOWN:
    case BUTTON_TRIM3_UP:
    case BUTTON_TRIM3_DOWN:
    case BUTTON_TRIM4_UP:
    case BUTTON_TRIM4_DOWN:
      // Returning false leaves the trim key unconsumed; the trim form opens only when the trims
      // aren't on the screen and the panel is closed.
      if (stateBits & SB_TRIMS_DRAWN) return false;
      if (settingsOpen) return false;
      openTrimForm();
      return true;
    case BUTTON_MENU:
      afterMenu();
      break;
    default:
      break;
  }
  checkButtons();
  return true;
}

// Runs the main menu to its end and then deals with whatever it changed: language, model, receiver
// state. The order matters, since the model's flags must be taken over before timerCallback looks
// at them.
void FormMainPage::afterMenu() {
  FormManager* fm = FormManager::instance();
  if (terminalKeys) config.stopRvButtons();
  // A copy is needed because the menu may overwrite config.language while it is open. The panel
  // holds locale texts, so it is rebuilt only if the bytes differ afterwards.
  char language[sizeof config.language];
  memcpy(language, config.language, sizeof language);
  openExternalForm(EXT_MAIN_MENU, true);
  fm->removeAllRequested = 0;
  if (memcmp(language, config.language, sizeof language) != 0) rebuildMenu();

  model->startEditing();
  const bool rejected = (model->originFlags & Model::OF_RX_REJECTED) != 0;
  const bool activatedNew = (model->originFlags & Model::OF_ACTIVATED_NEW) != 0;
  // Both flags are cleared once read. Otherwise the timerCallback call below would find
  // OF_RX_REJECTED still set and open the model selection itself.
  model->originFlags &= uint8_t(~(Model::OF_RX_REJECTED | Model::OF_ACTIVATED_NEW));
  // A model activated since (a model file loaded) starts the screen afresh; optionWord's bit 9
  // is the model's "Log-Alms" setting and stays as it is.
  if (model->reloaded) {
    model->reloaded = false;
    page = 0;
    lastPage = 0;
    refreshCounter = FormMainPage::kRefreshTicks;
    switchPaging = 0;
    // Leaving terminal mode here also keeps startRvButtons from being called at the end, so the
    // key output stopped before the menu stays stopped.
    terminalKeys = 0;
    preflightCountdown = kPreflightTicks;
    lapIndex = -1;
    stateBits &= uint8_t(~(SB_TRIMS_DRAWN | SB_LAP_DRAWN | SB_USB_ASKED | SB_ANALYZER | SB_RESET_PRESS));
    autotrimRearm = 0;
    terminalKeyBits = 0;
  }
  model->finishEditing(false);

  // At most one of these forms opens. A new helicopter model gets the wizard even if it has no
  // receiver; the pairing question is for other new models whose receiverId1 is 0.
  if (activatedNew && model->modelType == MODEL_HELI) {
    openExternalForm(EXT_WIZARD, true);
  } else if (activatedNew && model->receiverId1 == 0) {
    fm->addForm(new FormYesNo(&locale.get(TXT_PAIR_NOW), nullptr, nullptr, 0, false, 0), true);
    if (fm->formResult) openExternalForm(EXT_TRAINER, true);
  } else if (rejected) {
    openExternalForm(EXT_SELECT_MODEL, true, model);
  }
  // Set before timerCallback so that a cable already plugged in doesn't raise the USB question on
  // return from the menu. With no cable, timerCallback clears the bit again and the next plug-in
  // is asked about.
  stateBits |= SB_USB_ASKED;
  timerCallback();
  if (!(stateBits & SB_STARTUP_CHECK) && (model->optionWord & Model::OW_POSITION_VIOLATED))
    fm->addForm(new FormViolated(), true);
  if (terminalKeys) config.startRvButtons();
}

// ---- the 20 ms timer --------------------------------------------------------------------------

bool FormMainPage::timerCallback() {
  FormManager* fm = FormManager::instance();
  if (terminalKeys) {
    const uint32_t keys = buttonStates.load();
    // Starts with all four keys released and bit 0 marking terminal mode; each held key then
    // clears its bit. With F1 and F3 held and terminalKeyBits 0, 0xF1 becomes 0x31.
    uint8_t bits = uint8_t(terminalKeyBits | 0x01 | kTerminalKeysReleased);
    if (keys & BUTTON_F1) bits &= uint8_t(~0x80);
    if (keys & BUTTON_F2) bits &= uint8_t(~0x10);
    if (keys & BUTTON_F3) bits &= uint8_t(~0x40);
    if (keys & BUTTON_F4) bits &= uint8_t(~0x20);
    RvButtons = bits;
  } else {
    RvButtons = uint8_t(terminalKeyBits | kTerminalKeysReleased);
  }
  flightMode = model->currentFlightMode;

  if (stateBits & SB_STARTUP_CHECK) {
    // Cleared first, so the check of the switch positions runs on one tick only and isn't repeated
    // while its form is open.
    stateBits &= uint8_t(~SB_STARTUP_CHECK);
    fm->removeAllRequested = 0;
    if (model->optionWord & Model::OW_POSITION_VIOLATED) {
      // Before a form takes over, the arrows are reported as released; a key held at this moment
      // would otherwise go on reading as pressed while the form is open. The branches below do the
      // same.
      RvButtons |= kTerminalKeysReleased;
      fm->addForm(new FormViolated(), true);
    }
  }
  if (model->originFlags & Model::OF_RX_REJECTED) {
    model->originFlags &= uint8_t(~Model::OF_RX_REJECTED);
    fm->removeAllRequested = 0;
    RvButtons |= kTerminalKeysReleased;
    openExternalForm(EXT_SELECT_MODEL, true, model);
  }
  if (model->transmitterDifferent != 0) {
    fm->removeAllRequested = 0;
    RvButtons |= kTerminalKeysReleased;
    openExternalForm(EXT_CONVERT_SWITCHES, true, model);
  }

  const bool autotrimOn =
      model->autotrimSwitch.isAssigned() && model->autotrimSwitch.getValue() > 0;
  // A running countdown opens the trim form at once. The switch alone opens it only when the rearm
  // count has reached 0, which keeps a switch left on from reopening the form on every tick.
  if (model->autotrimCountdown[0] != 0 || (autotrimOn && autotrimRearm < 1)) {
    RvButtons |= kTerminalKeysReleased;
    openTrimForm();
    autotrimRearm = kAutotrimRearm;
  } else if (autotrimOn || autotrimRearm > 0) {
    // Also counts down after the switch is turned off, so turning it on again soon doesn't open
    // the form before the count has run out.
    --autotrimRearm;
  }

  const bool usb = USB_Connected.load() != 0;
  if (usb && !(stateBits & SB_USB_ASKED)) {
    RvButtons |= kTerminalKeysReleased;
    // Set before the question is shown, so one plug-in leads to one question whatever the answer.
    stateBits |= SB_USB_ASKED;
    fm->addForm(new FormYesNo(&locale.get(TXT_CONNECT_USB), nullptr, nullptr, 0, false, 0), true);
    if (fm->formResult) openExternalForm(EXT_USB, true);
  }
  // Read afresh, because the cable may have been pulled while the question was open. Unplugging
  // clears the bit and so allows the next question.
  if (USB_Connected.load())
    stateBits |= SB_USB_ASKED;
  else
    stateBits &= uint8_t(~SB_USB_ASKED);

  if (volumeBox) {
    // The boxes are changed by code here, so setConfig must ignore any change they report; the
    // flag is dropped near the end of the tick.
    updating = 1;
    SwitchItem* control = config.getVolumeControl(VOLUME_MASTER);
    const bool assigned = control && control->isAssigned();
    volumeBox->disableFocus(assigned);
    // With a control assigned, the box only displays: it can't be focused, carries the control's
    // name and follows its value. Without one its value isn't touched, so an edit in progress
    // survives the tick.
    if (assigned) {
      volumeLabel->text.assign(control->getLabel());
      volumeBox->setValue(shownVolume(), true);
    } else {
      volumeLabel->text.clear();
    }
    speakerBox->setVisible(config.getVolumeValue(VOLUME_MASTER) == 0);
  }

  const bool left = model->menuLeftSwitch.isAssigned() && model->menuLeftSwitch.getValue() >= 1;
  const bool right = model->menuRightSwitch.isAssigned() && model->menuRightSwitch.getValue() >= 1;
  // From rest, one switch movement turns one page, and left wins if both are on. Both switches
  // must then be off before the next page turn, so holding one doesn't run through the pages.
  if (switchPaging == 0) {
    if (left) {
      page = int16_t(page > 0 ? page - 1 : 0);
      switchPaging = -1;
      resetLap();
    } else if (right) {
      page = int16_t(page + 1 < lastPage ? page + 1 : lastPage);
      switchPaging = 1;
      resetLap();
    }
  } else if (lastPage == 1) {
    if (left && page == 1) {
      page = 0;
      switchPaging = -1;
      resetLap();
    } else if (right && page == 0) {
      page = 1;
      switchPaging = 1;
      resetLap();
    }
  } else if (!left && !right) {
    switchPaging = 0;
  }

  // The alarm must persist with a signal present for the whole countdown; losing the signal or the
  // alarm starts it afresh.
  if (!config.hasSignal()) {
    preflightCountdown = kPreflightTicks;
  } else if (model->isPreflightAlarmActive()) {
    const uint8_t was = preflightCountdown;
    if (preflightCountdown > 0) --preflightCountdown;
    // Tests the value before the decrement, so a countdown of 200 opens the form on the 200th
    // tick. Afterwards the shorter or longer reopening time applies in place of kPreflightTicks.
    if (was <= 1) {
      openExternalForm(EXT_PREFLIGHT_ALARM, true);
      preflightCountdown = kPreflightReopen;
    }
  } else {
    preflightCountdown = kPreflightTicks;
  }

  updating = 0;
  checkButtons();
  ++refreshCounter;
  Lua::checkLuaImmediateForm();  // a form an app asked to open at once
  return false;
}

// ---- the quick-settings panel -----------------------------------------------------------------

void FormMainPage::rebuildMenu() {
  const int focused = focusIndex;
  updating = 1;
  clearComponents();
  // The old components must not be reached after clearComponents. Null also tells timerCallback,
  // setValues and setConfig that there is no panel to work on.
  colorBox = logBox = backlightBox = nullptr;
  autoBacklightBox = speakerBox = nullptr;
  volumeBox = intensityBox = nullptr;
  volumeLabel = nullptr;
  margin = kPanelMargin;
  setBorder(BORDER_ROUNDED, COLOR_ACCENT, true, COLOR_ROW, true);
  const Font_Enum f0 = Font::getFont(0);

  if (config.debug) {
    Link* debug = new Link("Debug form", debugForm, nullptr);
    addComponent(debug);
    // Fills the value cell beside the link, so the next caption starts in the left column.
    addComponent(spacer(0));
  }

  // The box keeps its own list: the theme rebuilds its list whenever it is asked for it.
  const char* const* names = nullptr;
  int profiles = GetColorProfileNames(&names);
  // Limits the copy to the size of profileNames. Only the pointers are copied, so the names
  // themselves must stay valid as long as the box.
  if (profiles > kColorProfileCount) profiles = kColorProfileCount;
  for (int i = 0; i < profiles; ++i) profileNames[i] = names[i];
  colorBox = new Selectbox(profileNames, profiles, f0, true);
  addComponent(captionLabel(TXT_COLOR_PROFILE));
  addComponent(colorBox);

  logTexts[0] = &locale.get(TXT_OFF);
  logTexts[1] = &locale.get(TXT_RCV_ON_LOG_OFF);
  logTexts[2] = &locale.get(TXT_ON);
  logBox = new Selectbox(logTexts, 3, f0, true);
  addComponent(captionLabel(TXT_TELEMETRY));
  addComponent(logBox);

  // The volume's caption cell also holds the speaker picture and the control's name.
  Row* volumeCaption = new Row();
  // Without flags the row can't take the focus, so the keys move between values and skip this
  // caption.
  volumeCaption->flags = 0;
  volumeCaption->margin = 0;
  volumeCaption->addComponent(captionLabel(TXT_VOLUME));
  speakerBox = new PanelPicture(&Images::ReproOff, 12, 16, false);
  volumeCaption->addComponent(speakerBox, 17);
  volumeLabel = new Label("", false, 0, Font::getFont(3));
  volumeCaption->addComponent(volumeLabel);
  volumeBox = new Intbox32(0, Config::kMaxVolume, kVolumeDefault, 1, 0, nullptr, f0);
  addComponent(volumeCaption);
  addComponent(volumeBox);

  // Two cells make one blank row between the groups.
  addComponent(spacer(kSpacerHeight));
  addComponent(spacer(kSpacerHeight));

  backlightTexts[0] = &locale.get(TXT_OFF);
  backlightTexts[1] = &locale.get(TXT_10S);
  backlightTexts[2] = &locale.get(TXT_60S);
  backlightTexts[3] = &locale.get(TXT_ALWAYS_ON);
  backlightBox = new Selectbox(backlightTexts, 4, f0, true);
  addComponent(captionLabel(TXT_BACKLIGHT_TYPE));
  addComponent(backlightBox);

  autoBacklightBox = new PanelPicture(&Images::RejectSmall, -1, 20, true);
  addComponent(captionLabel(TXT_AUTO_BACKLIGHT));
  addComponent(autoBacklightBox);

  intensityBox = new Intbox32(0, 1000, kIntensityDefault, 100, 0, nullptr, f0);
  addComponent(captionLabel(TXT_INTENSITY));
  addComponent(intensityBox);

  int16_t captions = kCaptionColumn;
  for (const int message : {TXT_COLOR_PROFILE, TXT_TELEMETRY, TXT_VOLUME, TXT_BACKLIGHT_TYPE,
                            TXT_AUTO_BACKLIGHT, TXT_INTENSITY}) {
    const int w = widget::textWidth(locale.get(message).data, f0) + kCaptionGap;
    if (w > captions) captions = int16_t(w);
  }
  FormComponent* changing[] = {colorBox, logBox, volumeBox, backlightBox, autoBacklightBox,
                               intensityBox};
  int16_t values = kValueColumn;
  for (FormComponent* c : changing) values = std::max(values, c->componentWidth());
  // With captions at 206 and values at 170 the panel is 380 wide. Captions at 336 would need 510,
  // so the panel stops at 480 and the values shrink to 140.
  panelWidth = int16_t(std::min(kMaxPanelWidth, captions + values + 2 * kPanelMargin));
  values = int16_t(panelWidth - 2 * kPanelMargin - captions);
  setLayout(FRAME_LAYOUT_COLUMNS, captions, values, -1, -1);
  for (FormComponent* c : changing) {
    c->setChangeCallback(setConfig, this);
    // All value cells get the same final width, which also replaces the width each was created
    // with.
    c->fixedWidth = values;
  }

  memcpy(menuLanguage, config.language, sizeof menuLanguage);
  setValues();
  checkButtons();
  if (focused >= 0) focusFront(focused);
  updating = 0;
}

void FormMainPage::setValues() {
  if (!colorBox) return;
  // The old state is restored at the end because rebuildMenu calls this with the flag already set;
  // clearing it outright would end that guard too early.
  const uint8_t was = updating;
  updating = 1;
  // Selects the profile in effect for the model's colorScheme, which need not be the stored number
  // itself.
  colorBox->setIndex(GetColorIndexInEffect(model->colorScheme));
  const bool automatic = config.getBacklightAuto();
  autoBacklightBox->picture = automatic ? &Images::ConfirmSmall : &Images::RejectSmall;
  // With automatic backlight the intensity can't be edited, so the focus skips it.
  intensityBox->disableFocus(automatic);
  logBox->setIndex(config.loggingStatus);
  volumeBox->setValue(shownVolume(), true);
  speakerBox->setVisible(config.getVolumeValue(VOLUME_MASTER) == 0);
  backlightBox->setIndex(config.backlightMode);
  intensityBox->setValue(config.backlightIntensity, true);
  updating = was;
}

// Shared callback of all six settings. It doesn't look at the sender but writes every box back, so
// the boxes must hold current values before the user changes one; F1 ensures this by calling
// setValues before opening the panel.
void FormMainPage::setConfig(void* context, FormComponent* sender) {
  (void)sender;
  FormMainPage* f = static_cast<FormMainPage*>(context);
  if (f->updating || !f->colorBox) return;
  const ColorProfile* profile = GetColorProfile(f->colorBox->selected);
  const uint8_t id = profile ? uint8_t(profile->id) : 0;
  f->model->colorScheme = id;
  // The profile is applied only when it differs, so a change of volume, for example, doesn't set
  // the colours again.
  if (id != config.colorProfile) config.setColorProfile(id);
  if (f->autoBacklightBox->pressed) {
    // Consumed here; left set, the next change of any other setting would toggle the automatic
    // backlight again.
    f->autoBacklightBox->pressed = 0;
    const bool automatic = !config.getBacklightAuto();
    config.setBacklightAuto(automatic);
    f->autoBacklightBox->picture = automatic ? &Images::ConfirmSmall : &Images::RejectSmall;
    f->intensityBox->disableFocus(automatic);
  }
  config.setLogStatus(f->logBox->selected);
  config.setVolume(uint8_t(f->volumeBox->value));
  config.setBacklightMode(f->backlightBox->selected);
  config.setBacklightVal(int16_t(f->intensityBox->value));
}

// Edits take effect at once through setConfig; closing is what saves them. The panel closes even
// if saving fails, and the result code then picks the message counted from MSG_RESULT_BASE.
void FormMainPage::closePanel() {
  // A negative lock code: no user holds the settings.
  if (int8_t(config.lockOwner) < 0) {
    const int result = config.save();
    if (result != 0) Form::setStatusMessage(&locale.get(MSG_RESULT_BASE + result), Form::kStatusSeconds);
  }
  settingsOpen = 0;
}
