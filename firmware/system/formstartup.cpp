#include "system/formstartup.h"

#include <stdio.h>

#include "runtime/alarms.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/boot.h"
#include "system/systemimages.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/theme.h"

namespace {

constexpr int16_t kCountdown = 10;
constexpr int16_t kChargingCountdown = 6;
constexpr int16_t kTicksPerSecond = 50;
constexpr uint8_t kF5HoldTicks = 10;
constexpr uint32_t kAllButUpDown = 0xFFFCFF;
constexpr uint16_t kPowerUsb = 0x10;
constexpr uint16_t kPowerCharging = 0x100;

enum : int {
  MSG_TRIM = 115,
  MSG_ROTARY = 254,
  MSG_START_TX = 400,
  MSG_RELEASE_BUTTON = 468,
  MSG_DISABLE_LOGGING = 570,
  MSG_SHUT_DOWN = 696,
  MSG_USB_POWER = 737,
};

bool waitingForRelease() { return FormManager::instance()->ignoreHeldKeys != 0; }

void rightAligned(DisplayAdapter* s, const char* text, int y, Font_Enum font) {
  const int w = Font::getFontWidth(font, text, 255);
  s->string(s->offsetX() + s->width() - 4 - w, s->offsetY() + y, text, font);
}

}  // namespace

FormStartup::FormStartup() {
  powerFormDisabled = 1;
  if (shutDownWhenCharging() && (uint16_t(config.getPowerStatus()) & kPowerUsb)) {
    charging = 1;
    countdown = kChargingCountdown;
    return;
  }
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_NO));
  setButton(1, SOFTKEY_IMAGE, &Images::DontSave);
  setButton(2, SOFTKEY_IMAGE, &Images::ModelSelect);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_YES));
  char path[32];
  snprintf(path, sizeof path, "./Model/%s", config.modelFile);
  Json json;
  const JsonError read = json.Parse(ReadChunk, parseModelsCallback, path, &header);
  headerValid = read == JSON_OK || read == kModelHeaderRead;
}

bool FormStartup::timerCallback() {
  if (++ticks >= kTicksPerSecond) {
    ticks = 0;
    --countdown;
  }
  if (countdown <= 0) {
    Form::removeForm();
    return true;
  }
  FormManager* manager = FormManager::instance();
  const uint32_t held = buttonStates.load();
  if ((held & BUTTON_F5) && manager->ignoreHeldKeys && !asked) {
    if (charging) return false;
    if (f5Hold == 0) {
      f5Hold = 1;
      setButton(4, SOFTKEY_TEXT_HIGHLIGHTED, &locale.get(MSG_YES));
      manager->enabledKeys &= ~(held & ~uint32_t(BUTTON_F5));
    } else {
      if (f5Hold < kF5HoldTicks) ++f5Hold;
      if (f5Hold > kF5HoldTicks - 1) manager->enabledKeys &= ~held;
    }
  }
  if (held & kAllButUpDown) return false;
  if (!charging) {
    setButton(4, SOFTKEY_TEXT, &locale.get(MSG_YES));
    manager->enabledKeys |= 0xFFFFFF;
  }
  return true;
}

bool FormStartup::buttonClicked(ButtonCode code, int) {
  if (charging) return false;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_F2: {
      asked = 1;
      FormManager* manager = FormManager::instance();
      manager->addForm(new FormYesNo(&locale.get(MSG_DISABLE_LOGGING), nullptr, nullptr, 0, false, 0),
                       true);
      powerFormDisabled = 1;
      if (manager->formResult) {
        config.disableLogStatus();
        result = RESULT_START;
        Form::removeForm();
      } else {
        countdown = kCountdown;
      }
      return true;
    }
    case BUTTON_F3:
      result = RESULT_SELECT_MODEL;
      Form::removeForm();
      return true;
    case BUTTON_F5:
      result = RESULT_START;
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

// The name of the first held key, one line of font 2 below y.
void FormStartup::printHeldKey(DisplayAdapter* s, int y) {
  const uint32_t held = buttonStates.load();
  String name;
  for (int k = 0; k < 5; ++k)
    if (held & (1u << k)) {
      name.append("F (");
      name.int2string(k + 1, 0, 0, '.', false);
      name.append(")");
      break;
    }
  if (name.length == 0) {
    if (held & BUTTON_ESC) name.assign(locale.get(MSG_ESC));
    else if (held & (BUTTON_ENTER | BUTTON_UP | BUTTON_DOWN)) name.assign(locale.get(MSG_ROTARY));
    else if (held & BUTTON_MENU) name.assign(locale.get(MSG_MENU));
    else if (held & BUTTON_POWER) name.assign(locale.get(MSG_OFF));
    else {
      static const uint32_t kTrims[4] = {0x1800, 0x6000, 0x18000, 0x60000};
      for (int t = 0; t < 4; ++t)
        if (held & kTrims[t]) {
          name.assign(locale.get(MSG_TRIM));
          name.append(' ');
          name.int2string(t + 1, 0, 0, '.', false);
          break;
        }
    }
  }
  if (name.length) drawTextCentred(s, name.data, y, Font::getFont(2));
}

void FormStartup::printForm(DisplayAdapter* s) {
  const Font_Enum f0 = Font::getFont(0), f2 = Font::getFont(2);
  const int ox = s->offsetX(), oy = s->offsetY();
  Current_Color = GetColor(COLOR_ROW);
  s->filledRoundedRectangle(ox, oy + 180, s->width(), s->height() - 180, 5);
  Current_Color = GetColor(COLOR_TEXT);

  if (waitingForRelease() && (countdown & 1)) {
    drawTextCentred(s, locale.get(MSG_RELEASE_BUTTON).data, 40, f2);
    printHeldKey(s, 40 + Font::getFontHeight(f2));
  } else if (bldrOverwritten) {
    drawTextCentred(s, "Bootloader updated.", 40, f2);
  } else if (service.idsChanged) {
    drawTextCentred(s, "!!!IDs changed!!!", 40, f2);
  } else if (resetSource) {
    String text("Transmitter reset. ");
    text.int2string(resetSource, 0, 0, '.', false);
    drawTextCentred(s, text.data, 40, f2);
  } else {
    const Image& logo = Images::LogoTop;
    s->drawBitmap(logo.data, 0, 50, logo.width, logo.height, uint8_t(255), logo.format);
    printLogo(s, 242, 45);
  }

  const int questionY = 220 + Font::getFontHeight(f2) + Font::getFontHeight(f0);
  drawTextCentred(s, locale.get(charging ? MSG_SHUT_DOWN : MSG_START_TX).data, questionY, f2);

  const uint16_t power = uint16_t(config.getPowerStatus());
  const bool chargingShown = (power & kPowerCharging) && (Config::getTimestamp() & 1);
  if (power & kPowerCharging) {
    Stats stats{};
    config.getStats(&stats, false);
    if (chargingShown) s->string(ox + 10, oy + 220, locale.get(MSG_CHARGING).data, f2);
    String line;
    line.int2string(stats.voltage, 2, 0, '.', false);
    line.append(locale.get(MSG_VOLT));
    line.append("  ");
    line.int2string(stats.percent, 0, 0, '.', false);
    line.append(locale.get(MSG_PERCENT));
    rightAligned(s, line.data, 220, f2);
  }
  if (countdown < 6) {
    String n;
    n.int2string(countdown, 0, 0, '.', false);
    rightAligned(s, n.data, questionY, f2);
  }
  if (chargingShown) return;
  if (power & kPowerUsb) {
    s->string(ox + 10, oy + 220, locale.get(MSG_USB_POWER).data, f2);
  } else if (USB_Connected.load()) {
    s->string(ox + 10, oy + 220, locale.get(MSG_USB).data, f2);
  } else if (headerValid && !(power & kPowerCharging)) {
    drawTextCentred(s, header.name.data, 220, f2);
    if (header.description.length) {
      Current_Color = 0xFF777777;
      drawTextCentred(s, header.description.data, 220 + Font::getFontHeight(f2), f0);
    }
  }
}
