/*
 * Runs a countdown in timerCallback while waiting for a key; the answer goes into `result`, which
 * returnValue hands on once the form is removed. As `result` begins as SWITCH_OFF, running out of
 * time needs no handling of its own. A start on external supply with shutDownWhenCharging set
 * takes a shorter path, with no keys and no model header. Keys still held from power-on are
 * handled through the FormManager's keyMask, which timerCallback narrows and the destructor
 * restores.
 */
#include "system-screens/formstartup.h"

#include <stdio.h>

#include "hal/hal.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/json.h"
#include "runtime/txhelpers.h"
#include "system-screens/formload.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images_sources.h"
#include "ui/uihooks.h"

StartupNotices startupNotices;

namespace {

enum : int {
  kSuCharging = 4,
  kSuOff = 7,
  kSuYes = 8,
  kSuNo = 9,
  kSuEsc = 24,
  kSuPercent = 26,
  kSuVolt = 34,
  kSuMenu = 42,
  kSuTrim = 115,
  kSuRotary = 254,
  kSuUsb = 310,
  kSuStart = 400,
  kSuExternalSupply = 401,
  kSuRelease = 468,
  kSuDisableLogging = 570,
  kSuShuttingDown = 696,
};
constexpr uint8_t kSuFont = 2;
// Up and down are left out of the test for held keys in timerCallback, so they alone don't delay
// the return of the full key mask.
constexpr uint32_t kSuUpDown = BTN_UP | BTN_DOWN;
constexpr uint32_t kSuAllKeys = 0xFFFFFFu;
constexpr uint32_t kSuGrey = 0xFF777777u;
constexpr int kSuScreenWidth = 320;

FormManager* manager() { return FormManager::instance(nullptr); }

void centred(DisplayAdapter* a, const char* t, int y, uint8_t font, int width) {
  a->string(centredX(t, font, width), y, t, font);
}

}  // namespace

FormStartup::FormStartup() : yes_(text(kSuYes)), no_(text(kSuNo)) {
  powerFormDisabled = 1;
  clearModelListItem(header);
  // Leaves before the key captions and the model header are set up: `headerRead` stays 0,
  // buttonClicked refuses each key, and the form closes by itself after 6 seconds with SWITCH_OFF.
  if (shutDownWhenCharging() && (config.getPowerStatus() & kExternalSupply)) {
    charging = 1;
    countdown = kChargingCountdown;
    return;
  }
  buttons[0] = {KEY_TEXT, &no_};
  buttons[1] = {KEY_PICTURE, &Images::DontSave};
  buttons[2] = {KEY_PICTURE, &Images::ModelSelect};
  buttons[4] = {KEY_TEXT, &yes_};
  char path[48];
  snprintf(path, sizeof path, "./Model/%s", config.modelFile);
  Json json;
  const JsonError read = json.Parse(ReadChunk, parseModelsCallback, path, &header);
  // A parse that ended with kModelHeaderRead counts as much as one that reached the end of the
  // file. After any other result printForm leaves out the name and description.
  headerRead = read == JSON_OK || read == kModelHeaderRead;
}

FormStartup::~FormStartup() {
  // Keys taken off the mask while F5 was shown pressed count again.
  if (FormManager* m = manager()) m->keyMask |= kSuAllKeys;
}

bool FormStartup::timerCallback() {
  // Fifty ticks of 20 ms make one second, so a countdown of 10 closes the form on the 500th tick.
  if (++ticks >= kTicksPerSecond) {
    ticks = 0;
    --countdown;
  }
  if (countdown <= 0) {
    removeForm();
    return true;
  }
  FormManager* m = manager();
  const uint32_t held = buttonStates.load();
  // For F5 held since power-on: the first tick takes the other held keys off the mask and marks
  // the F5 caption, the next nine raise heldTicks from 1 to 10, and from the eleventh, about 200
  // ms later, F5 is taken off too. Once the logging question has been asked this no longer
  // applies.
  if (m->ignoreHeldKeys && (held & BTN_F5) && !logQuestionAsked && !charging) {
    if (heldTicks == 0) {
      m->keyMask &= ~(held & ~uint32_t(BTN_F5));
      buttons[4] = {KEY_TEXT_MARKED, &yes_};
      heldTicks = 1;
    } else if (heldTicks < kF5ShownTicks) {
      ++heldTicks;
    } else {
      m->keyMask &= ~uint32_t(BTN_F5);
    }
  }
  // With no key but up or down held, the caption goes back to normal and the full mask returns.
  if (!(held & ~kSuUpDown & kSuAllKeys) && !charging) {
    buttons[4] = {KEY_TEXT, &yes_};
    m->keyMask |= kSuAllKeys;
  }
  return true;
}

bool FormStartup::buttonClicked(ButtonCode code, int) {
  if (charging) return false;
  switch (code) {
    case BTN_F1:
    case BTN_ESC:
      result = SWITCH_OFF;
      removeForm();
      return false;
    case BTN_F2: {
      String question(text(kSuDisableLogging));
      FormManager* m = manager();
      // The answer is read from the manager right after this call, so addForm must not return
      // before the question is closed; `question` also lives only as long as this case.
      m->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
      powerFormDisabled = 1;
      logQuestionAsked = 1;
      if (m->result == 1) {
        config.disableLogStatus();
        result = START;
        removeForm();
      } else {
        // Any answer but yes returns to the start question with a full 10 seconds; clearing
        // `ticks` makes the first of them a whole one.
        countdown = kCountdown;
        ticks = 0;
      }
      return true;
    }
    case BTN_F3:
      result = START_AND_CHOOSE;
      removeForm();
      return true;
    case BTN_F5:
      result = START;
      removeForm();
      return true;
    default:
      return false;
  }
}

// The first match wins, in the order function keys, ESC, rotary, menu, power, trims: ESC held
// together with F3 gives "F (3)".
void FormStartup::heldKeyName(uint32_t held, String& name) {
  name.clear();
  // Shifting BTN_F1 relies on the five function keys being neighbouring bits in rising order; k =
  // 2 tests F3.
  for (int k = 0; k < 5; ++k)
    if (held & (uint32_t(BTN_F1) << k)) {
      name.append("F (");
      name.int2string(k + 1, 0, 0, '.', false);
      name.append(")");
      return;
    }
  const int named = (held & BTN_ESC) ? kSuEsc
                    : (held & (BTN_ENTER | BTN_UP | BTN_DOWN)) ? kSuRotary
                    : (held & BTN_MENU) ? kSuMenu
                    : (held & BTN_POWER) ? kSuOff
                    : 0;
  if (named) {
    name.assign(text(named));
    return;
  }
  static const uint32_t kTrims[4] = {BTN_TRIM0_UP | BTN_TRIM0_DOWN, BTN_TRIM1_UP | BTN_TRIM1_DOWN,
                                     BTN_TRIM2_UP | BTN_TRIM2_DOWN, BTN_TRIM3_UP | BTN_TRIM3_DOWN};
  // Either direction of a trim gives the same name, and the number counts from 1: BTN_TRIM0_UP
  // yields trim 1.
  for (int t = 0; t < 4; ++t)
    if (held & kTrims[t]) {
      name.assign(text(kSuTrim));
      name.append(" ");
      name.int2string(t + 1, 0, 0, '.', false);
      return;
    }
}

void FormStartup::printForm(DisplayAdapter* a) {
  setColor(a, ColorRole(1));
  // The release hint shows on odd counts only, so it alternates each second with the notice or
  // logo: 10 logo, 9 hint, 8 logo. Of several notices, only the first in this chain is drawn.
  if (manager()->ignoreHeldKeys && (countdown & 1)) {
    centred(a, text(kSuRelease), 30, kSuFont, width);
    String name;
    heldKeyName(buttonStates.load(), name);
    if (name.length) centred(a, name.data, 55, kSuFont, width);
  } else if (startupNotices.bootloaderUpdated) {
    centred(a, "Bootloader updated.", 55, kSuFont, width);
  } else if (startupNotices.idsChanged) {
    centred(a, "!!!IDs changed!!!", 55, kSuFont, width);
  } else if (startupNotices.resetCause) {
    String notice("Transmitter reset. ");
    notice.int2string(startupNotices.resetCause, 0, 0, '.', false);
    centred(a, notice.data, 55, kSuFont, width);
  } else {
    drawLogoTop(a);
  }

  centred(a, text(charging ? kSuShuttingDown : kSuStart), 150, kSuFont, width);

  const int16_t power = config.getPowerStatus();
  const bool oddSecond = (Config::getTimestamp() & 1) != 0;
  bool batteryShown = false;
  if (power & kCharging) {
    // The left end of this line is shared: odd clock seconds show the charging text, even ones the
    // supply text further down. The battery figures at the right stay in both.
    if (oddSecond) a->string(10, 110, text(kSuCharging), kSuFont);
    Stats stats{};
    config.getStats(&stats);
    String line;
    line.int2string(stats.voltage, 2, 4, '.', false);
    line.append(text(kSuVolt));
    line.append("  ");
    line.int2string(stats.percent, 0, 3, '.', false);
    line.append(text(kSuPercent));
    a->string(width - 5 - Font::getFontWidth(kSuFont, line.data, -1), 110, line, kSuFont);
    batteryShown = true;
  }
  if (countdown <= 5) {
    String n;
    n.int2string(countdown, 0, 0, '.', false);
    a->string(width - 5 - Font::getFontWidth(kSuFont, n.data, -1), 150, n, kSuFont);
  }
  if (!(power & kCharging) || !oddSecond) {
    const bool external = (power & kExternalSupply) != 0;
    if (external || uiHooks().usbConnected()) {
      a->string(10, 110, text(external ? kSuExternalSupply : kSuUsb), kSuFont);
      // The model's name uses the same height, 110, so it must not be drawn once a supply text or
      // the battery figures stand there.
      return;
    }
  }
  if (!headerRead || batteryShown) return;
  if (header.name.length) centred(a, header.name.data, 110, kSuFont, kSuScreenWidth);
  if (header.description.length) {
    a->setColor(kSuGrey);
    centred(a, header.description.data, 132, 0, kSuScreenWidth);
  }
}
