/*
 * Shows the state of the Bluetooth module as a list that is thrown away and rebuilt rather than
 * updated in place. A build records the module's status and device counts, and the timer compares
 * them with fresh values to decide whether to build again. Button and link callbacks just send
 * commands to the module or request a rebuild; their effects reach the screen through the timer.
 * With the module off, the list consists of the on/off row alone.
 */
#include "system/formbluetooth.h"

#include <string.h>

#include "hal/bluetooth.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"

namespace {

enum : int16_t {
  MSG_BT_ENABLED = 242,
  MSG_BT_STATUS = 255,
  MSG_BT_IDLE = 344,
  MSG_BT_SEARCHING = 523,
  MSG_BT_TITLE = 730,
  MSG_BT_CONNECTING = 731,
  MSG_BT_CONNECTED = 732,
  MSG_BT_DISCONNECTING = 733,
  MSG_BT_KNOWN = 734,
  MSG_BT_AVAILABLE = 735,
};

// Ticks of the blinking dot: shown from the 7th, cleared at the 15th.
constexpr uint8_t kBtDotOn = 7;
constexpr uint8_t kBtDotCycle = 15;

int16_t btHalfLine() { return int16_t(Font::getFontHeight(Font::getFont(0)) / 2); }

}  // namespace

// Four of the eight states, 0, 1, 3 and 4, share the idle text.
const int16_t FormBluetooth::STATUS_NAMES[8] = {MSG_BT_IDLE,       MSG_BT_IDLE,       MSG_BT_SEARCHING,
                                                MSG_BT_IDLE,       MSG_BT_IDLE,       MSG_BT_CONNECTING,
                                                MSG_BT_CONNECTED,  MSG_BT_DISCONNECTING};

Form* FormBluetooth::instance(void*) { return new FormBluetooth(); }

const char* FormBluetooth::statusText(int32_t s) {
  const int16_t id = (s >= 0 && s < 8) ? STATUS_NAMES[s] : int16_t(MSG_BT_IDLE);
  return locale.get(id).data;
}

FormBluetooth::FormBluetooth() {
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  setTitle(&locale.get(MSG_BT_TITLE));
  backgroundFlag = 6;
  buildMenu();
  setSoftKeys();
}

// Uses the same readiness test as F3 in buttonClicked, so the key looks disabled exactly when
// pressing it would start no search. The state can change at run time, hence the repeated calls
// after rebuilds and handled keys.
void FormBluetooth::setSoftKeys() {
  if (ESP32_IsReady())
    setButton(2, SOFTKEY_IMAGE, &Images::Refresh);
  else
    setButton(2, SOFTKEY_IMAGE_DISABLED, &Images::Refresh);
  setButton(3, SOFTKEY_EMPTY, static_cast<const String*>(nullptr));
}

void FormBluetooth::buildMenu() {
  clearComponents();
  rebuildRequested = 0;
  const bool ready = ESP32_IsReady();
  // These three values are the snapshot timerCallback compares against. They are narrowed to
  // uint8_t on both sides, so the comparison stays consistent even for larger counts.
  status = uint8_t(ESP_BTC_getStatus());
  discoveredCount = uint8_t(ESP_BTC_discoveredDevicesCnt());
  pairedCount = uint8_t(ESP_BTC_pairedDevicesCnt());
  // The previous label belonged to the rows just cleared, and no new one is made while the module
  // is off. The null tells timerCallback that there is no text to blink.
  statusLabel = nullptr;

  Row* r = new Row();
  r->addComponent(new Label(locale.get(MSG_BT_ENABLED).data, false, 10, Font_Enum(0)));
  enableBox = new Buttonbox(nullptr, ready ? &Images::ConfirmSmall : &Images::RejectSmall, Font_Enum(0));
  enableBox->setChangeCallback(&enableClicked, this);
  r->addComponent(enableBox);
  addComponent(r);

  if (ready) {
    r = new Row();
    r->addComponent(new Label(locale.get(MSG_BT_STATUS).data, false, 10, Font_Enum(0)));
    statusLabel = new Label(statusText(status), true, 10, Font_Enum(0));
    r->addComponent(statusLabel);
    r->disableFocus(true);
    addComponent(r);

    addComponent(new Spacer(0, btHalfLine()));
    addComponent(new Label(locale.get(MSG_BT_KNOWN).data, false, 10, Font_Enum(3)));
    firstKnownRow = uint8_t(componentCount());
    for (int i = 0; i < pairedCount; ++i) {
      auto* link = new LinkSmall(ESP_BTC_getDeviceToPair(), false, 10, Font_Enum(1));
      link->setChangeCallback(&deviceClicked, this);
      addComponent(link);
    }
    addComponent(new Spacer(0, btHalfLine()));
    addComponent(new Label(locale.get(MSG_BT_AVAILABLE).data, false, 10, Font_Enum(3)));
    firstAvailableRow = uint8_t(componentCount());
    for (int i = 0; i < discoveredCount; ++i) {
      const char* name = ESP_BTC_getDiscoveredDeviceName(i);
      // True for the device the module is connected to, despite the variable's name. Its row gets
      // font 1, like the known devices, and the others get font 0.
      const bool connecting = status == BTC_STATUS_CONNECTED && strcmp(name, ESP_BTC_getDeviceToPair()) == 0;
      auto* link = new LinkSmall(name, false, 10, Font_Enum(connecting ? 1 : 0));
      link->setChangeCallback(&deviceClicked, this);
      addComponent(link);
    }
  }
  // Puts the user back near the row that had the focus before the rebuild; on the first build this
  // is row 0.
  focusNear(savedFocus);
}

void FormBluetooth::enableClicked(void* context, FormComponent*) {
  auto* f = static_cast<FormBluetooth*>(context);
  // The box's selected flag serves as a one-time press signal: it is cleared at once, and a
  // callback that finds it at 0 is ignored.
  if (!f->enableBox->selected) return;
  f->enableBox->selected = 0;
  // The setting follows the switch: "BT" in the settings file brings it back at the next start.
  const bool on = !ESP32_IsReady();
  ESP32_PowerEnable(on);
  config.bluetoothRequested = on;
  // The rebuild is left to the timer because buildMenu clears the rows, including the button whose
  // callback is running now.
  f->rebuildRequested = 1;
}

void FormBluetooth::deviceClicked(void*, FormComponent* sender) {
  auto* link = static_cast<LinkSmall*>(sender);
  // Both lists share this callback, so the module is addressed by the name in the link's text, not
  // by a row number. The text must therefore stay the bare device name.
  ESP_BTC_pairDevice(link->text.data);
}

bool FormBluetooth::timerCallback() {
  const uint8_t nowStatus = uint8_t(ESP_BTC_getStatus());
  if (discoveredCount == uint8_t(ESP_BTC_discoveredDevicesCnt()) && pairedCount == uint8_t(ESP_BTC_pairedDevicesCnt()) &&
      status == nowStatus && !rebuildRequested) {
    if ((status == BTC_STATUS_SEARCHING || status == BTC_STATUS_CONNECTING) && statusLabel) {
      // The first dot appears on tick 7 and goes on tick 15, when the counter restarts at 1. From
      // then on the dot is off for 6 ticks and on for 8, a cycle of 14. Both steps assign the full
      // text again, so dots cannot pile up.
      ++dotCounter;
      if (dotCounter == kBtDotOn) {
        statusLabel->text.assign(statusText(status));
        statusLabel->text.append(".");
      } else if (dotCounter >= kBtDotCycle) {
        statusLabel->text.assign(statusText(status));
        dotCounter = 1;
      }
    }
    return false;
  }
  // savedFocus is unsigned, so a missing focus (negative) is stored as row 0. It has to be read
  // before buildMenu clears the rows.
  savedFocus = uint8_t(focusIndex < 0 ? 0 : focusIndex);
  buildMenu();
  setSoftKeys();
  return true;
}

bool FormBluetooth::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    // Sets this page's keys again after the base class has handled a button.
    setSoftKeys();
    return true;
  }
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_F3:
      if (!ESP32_IsReady()) return false;
      // Starts the search and returns; devices found appear once the timer sees the count change.
      ESP_BTC_startDiscovery();
      return true;
    default:
      return false;
  }
}
