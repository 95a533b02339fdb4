/*
 * Draws the status bar from live radio, model and configuration values. timerCallback refreshes
 * the battery statistics and spots volume changes, and printNewHeader paints from what it left
 * behind. The high nibble of counters links the two: while it is not zero, a volume bar replaces
 * everything right of the signal symbols. Drawing goes through the shared Current_Color, so after
 * a step that changes it, such as the charging battery, the colour must be set again before the
 * next item.
 */
#include "ui/formheader.h"

#include "hal/hal.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/sdram.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/servicehooks.h"

namespace {
// A signal-strength symbol struck through.
const uint8_t kOfflineSmall[88] = {
    0x00, 0x00, 0x00, 0x00, 0x70, 0x00, 0x00, 0x00, 0x38, 0x00, 0x00, 0x00, 0x1C, 0x00, 0x0F,
    0x00, 0x0F, 0x00, 0x09, 0x00, 0x03, 0x80, 0x09, 0x00, 0x01, 0xC0, 0x09, 0x00, 0x00, 0xF0,
    0x09, 0x00, 0x00, 0x3B, 0xC9, 0x00, 0x00, 0x1E, 0x49, 0x00, 0x00, 0x07, 0x49, 0x00, 0x00,
    0x03, 0xC9, 0x00, 0x00, 0xF3, 0xC9, 0x00, 0x00, 0x92, 0x79, 0x00, 0x00, 0x92, 0x79, 0x00,
    0x00, 0x92, 0x5F, 0x00, 0x3C, 0x92, 0x4F, 0x00, 0x24, 0x92, 0x4B, 0x80, 0x24, 0x92, 0x49,
    0xE0, 0x24, 0x92, 0x49, 0x70, 0x3C, 0xF3, 0xCF, 0x38, 0x00, 0x00, 0x00, 0x1C};

constexpr int kCentreX = 152;
constexpr int kCentreWidth = 130;
constexpr int kLuaItemX = 186;  // an application's own item, drawn by its print callback
constexpr int kLuaItemWidth = 75;
constexpr uint32_t kSignalPill = 0xFF119806;

// string and the filled shapes are given absolute positions, so the surface offset is added here;
// picture and icon pass surface-relative ones.
void text(DisplayAdapter* s, int x, int y, const char* t, Font_Enum font) {
  s->string(s->offsetX() + x, s->offsetY() + y, t, font);
}

void icon(DisplayAdapter* s, int id, int x, int y, int size) { VectorIcon(id).draw(s, x, y, size, false); }

void picture(DisplayAdapter* s, const Image& p, int x, int y) {
  s->drawBitmap(p.data, x, y, p.width, p.height, Font_Enum(0), p.format);
}

// "<value / 10 with one decimal>V" of a value in hundredths.
void appendVolts(String& out, int hundredths) {
  out.int2string(hundredths / 10, 1, 0, '.', false);
  out.append(locale.get(MSG_VOLT));
}
}  // namespace

namespace Images {
const Image OfflineSmall = {kOfflineSmall, 30, 22, 1};
}

const uint8_t FormHeader::VolumeIndexes[4] = {VOLUME_MASTER, VOLUME_BEEP, VOLUME_VARIO,
                                              VOLUME_PLAYBACK};
const int16_t FormHeader::VolumeMsgs[4] = {47, 457, 458, 459};
// Indexed by item number minus 2. A supported item maps to its own number, as item 10 at [8] gives
// 10; the rest give 0, which printNewHeader takes as no item.
const uint8_t FormHeader::CenterCodes[14] = {2, 0, 4, 0, 6, 0, 0, 0, 10, 0, 0, 0, 0, 15};

FormHeader::FormHeader() {
  height = 40;
  setDisableButtons(true);
  height = 40;
}

FormHeader::~FormHeader() {}

bool FormHeader::timerCallback() {
  // Only the low nibble counts up; it wraps from 15 to 0 without carrying into the bar time, so
  // 0xAF becomes 0xA0.
  counters = uint8_t((counters & 0xF0) | ((counters + 1) & 0x0F));
  config.getStats(&stats, false);
  for (int i = 0; i < 4; ++i) {
    const uint8_t v = config.getVolumeValue(VolumeControl(VolumeIndexes[i]));
    if (v == volumeCache[i]) continue;
    volumeCache[i] = v;
    // The flag is raised only after this loop, so the first pass fills the cache without showing a
    // bar for the initial values.
    if (headerFlags & 1) {
      shownVolume = uint8_t(i);
      // Ten periods, one of which is taken off below in this same callback. If several volumes
      // change at once, the last in the table is shown.
      counters = uint8_t((counters & 0x0F) | 0xA0);
    }
  }
  if (config.getModel()->stateWord != 0) headerFlags |= 1;
  // Without the test, 0x03 would wrap to 0xF3 and show the bar for fifteen periods.
  if (counters & 0xF0) counters = uint8_t(counters - 0x10);
  return true;
}

void FormHeader::printVolume(DisplayAdapter* header) {
  DisplayAdapter s(header);
  s.setDimensions(kCentreX, 0, header->width() - kCentreX, header->height());
  const int h = s.height();
  const Font_Enum font = Font::getFont(1);
  const char* name = locale.get(VolumeMsgs[shownVolume]).data;
  const int nameWidth = Font::getFontWidth(font, name, 255);
  text(&s, 0, 5, name, font);
  const uint8_t value = volumeCache[shownVolume];
  if (shownVolume == 0 && value == 0)
    picture(&s, Images::ReproOff, nameWidth + 4, (h - Images::ReproOff.height) / 2);
  const int x = nameWidth + 20, y = (h - 30) / 2;
  const int w = s.width() - 9 - x;
  if (w <= 2) return;
  Current_Color = GetColor(COLOR_PANEL);
  s.filledRoundedRectangle(s.offsetX() + x, s.offsetY() + y, w, 30, 15);
  // The master volume runs to kMaxVolume, the others to 100. Multiplying first keeps the
  // precision: 50 on a track of w = 102 fills 50 * 100 / 100 = 50 pixels.
  const int fill = shownVolume == 0 ? value * (w - 2) / Config::kMaxVolume : value * (w - 2) / 100;
  Current_Color = GetColor(COLOR_ACCENT);
  s.filledRoundedRectangle(s.offsetX() + x + 1, s.offsetY() + y + 1, fill, 28, 14);
}

bool FormHeader::itemText(int code, String& out) {
  const bool signal = config.hasSignal();
  const bool doublePath = config.trainerMode == TRAINER_DOUBLE_PATH;
  switch (code) {
    case 2:
      out.append(doublePath ? "R" : "Rx: ");
      out.uint2string(signal ? txPercent1 : 0, 0, 3, '.', false);
      out.append(locale.get(MSG_PERCENT));
      if (doublePath) {
        out.uint2string(signal ? txPercent2 : 0, 0, 3, '.', false);
        out.append(locale.get(MSG_PERCENT));
      }
      return true;
    case 4:
      if (!signal) {
        out.append("  -");
      } else if (!doublePath) {
        out.append("Rx: ");
        appendVolts(out, rxVoltage1);
      } else {
        appendVolts(out, rxVoltage1);
        out.append(' ');
        appendVolts(out, rxVoltage2);
      }
      return true;
    case 10: {
      // 7500000 ms are 125 minutes, so hours is 2 and the minutes part is 5. Beyond 999 hours the
      // minutes are left out.
      const uint64_t minutes = config.getModel()->modelTimeMs / 60000;
      const unsigned hours = unsigned(minutes / 60);
      out.append("M:");
      out.uint2string(hours, 0, 2, '.', false);
      if (hours <= 999) {
        out.append(':');
        out.uint2string(unsigned(minutes % 60), 0, 2, '.', true);
      }
      return true;
    }
    case 15: {
      // No clock is shown while timeOffset is zero; returning false leaves the centre empty.
      if (!timeOffset) return false;
      RTC_t now;
      config.getDateTime(&now);
      out.uint2string(now.hour, 0, 0, '.', false);
      out.append(':');
      out.uint2string(now.minute, 0, 2, '.', true);
      out.append(':');
      out.uint2string(now.second, 0, 2, '.', true);
      return true;
    }
    default:
      return false;
  }
}

void FormHeader::printNewHeader(DisplayAdapter* header) {
  Current_Color = GetColor(COLOR_BACKGROUND);
  if ((counters & 0x0F) >= 4) counters &= 0xF0;
  const int h = header->height();
  Model* m = config.getModel();

  if (config.isOnline()) {
    // The weaker of the two percentages decides the symbol: 80 and 40 give 40, the medium one.
    const uint8_t q = config.hasSignal() ? (txPercent1 < txPercent2 ? txPercent1 : txPercent2) : 0;
    printSignalIcon24(10, 5, q, header);
    printSignalIcon09(90, 5, header);
  } else {
    Current_Color = GetColor(COLOR_ACCENT);
    picture(header, Images::OfflineSmall, 10, 3);
  }
  Current_Color = GetColor(COLOR_TEXT);

  if (counters & 0xF0) {
    printVolume(header);
    return;
  }

  // Centre item from the model's header item settings (telemetry id, kind, index).
  m->startEditing();
  // The settings are copied to locals between startEditing and finishEditing, so the drawing below
  // runs outside that bracket.
  const uint32_t id = m->clockId;
  const uint8_t kind = m->clockType, index = m->clockParameter;
  int code = 0;
  bool luaItem = false;
  if (id != 0) {
    luaItem = kind == 4;
  } else if (index >= 2 && index <= 15) {
    // The bounds above keep index - 2 within the table's 14 entries. Kind 2 with index 10 gives
    // code 10, the model time; index 3 gives 0 and so falls back to the flight mode name.
    if (kind == 2 || kind == 3) code = CenterCodes[index - 2];
    luaItem = kind == 4;
  }
  FlightMode* mode = m->getActualFlightMode(false);
  m->finishEditing(false);

  const Font_Enum font1 = Font::getFont(1), font3 = Font::getFont(3);
  if (code == 0 && !luaItem && mode) {
    DisplayAdapter centre(header);
    centre.setDimensions(kCentreX, 0, kCentreWidth, h);
    text(&centre, 0, (h - Font::getFontHeight(font1)) / 2, mode->name.data, font1);
  }

  int row = 5;
  // The hooks may be null, so each is tested before its call. luaSeen stays set once running has
  // reported true, and from then on a stopped state is marked "Lua: x" with the centre item moved
  // up from 5 to 3.
  if (HeaderApps::running && HeaderApps::running()) {
    luaSeen = 1;
  } else if (luaSeen) {
    Current_Color = withAlpha(GetColor(COLOR_TEXT), 0x66);
    text(header, 210, h - 12, "Lua: x", font3);
    row = 3;
  }
  Current_Color = GetColor(COLOR_TEXT);
  String item;
  if (luaItem) {
    if (HeaderApps::hasItem && HeaderApps::hasItem(id, index)) {
      // The application draws its item itself.
      DisplayAdapter area(header);
      area.setDimensions(kLuaItemX, 0, kLuaItemWidth, h);
      if (DisplayAdapter::digest)
        DisplayAdapter::digest->unknown = true;  // what it draws is its own
      else if (HeaderApps::drawItem)
        HeaderApps::drawItem(id, index, &area);
    } else {
      text(header, 190, row, "...", font1);
    }
  } else if (code == 6) {
    if (get_used_size(sdram_heap) > 0) {
      item.append("E: ");
      item.uint2string(unsigned(get_used_size(sdram_heap)), 0, 0, '.', false);
      item.append(" / ");
      item.uint2string(unsigned(kSdramSize), 0, 0, '.', false);
      text(header, kCentreX, 1, item.data, font3);
    }
    text(header, kCentreX, 13, "I: N/A", font3);
  } else if (itemText(code, item)) {
    text(header, kCentreX, row, item.data, font1);
    if (code == 15 && config.masterVolume == 0)
      picture(header, Images::ReproOff, 157 + Font::getFontWidth(font1, item.data, 255),
              (h - Images::ReproOff.height) / 2);
  }

  Current_Color = GetColor(COLOR_STATUS_ICON);
  icon(header, (m->optionWord & Model::OW_THROTTLE_LOCK) ? id_lock_locked : id_lock_unlocked, 352,
       (h - 25) / 2, 25);
  if (ESP32_IsReady()) icon(header, id_bt_rune, 327, (h - 25) / 2, 25);

  const bool oddSecond = Config::getTimestamp() & 1;
  // Above the warning voltage the battery is drawn each time; at or below it only in odd seconds,
  // which makes it blink.
  if (stats.voltage > uint16_t(config.getWarningVoltage()) || oddSecond) {
    if (code == 6) {
      String volts;
      volts.int2string(stats.voltage / 10, 1, 0, '.', false);
      volts.append("V");
      const int w = Font::getFontWidth(font3, volts.data, 255);
      text(header, header->width() - w, 6, volts.data, font3);
    } else {
      printBatteryIcon(435, (h - 35) / 2, 35, header);
      String percent;
      percent.uint2string(stats.percent, 0, 0, '.', false);
      percent.append("%");
      Current_Color = GetColor(COLOR_TEXT);
      // Right-aligned to end at 429, just left of the battery at 435, whatever the number of
      // digits.
      const int w = Font::getFontWidth(font1, percent.data, 255);
      text(header, 429 - w, (h - Font::getFontHeight(font1)) / 2, percent.data, font1);
    }
  }

  const Image& logging = config.loggingStatus != 0 ? Images::StopSmall : Images::RejectSmall;
  Current_Color = GetColor(config.loggingStatus != 0 ? COLOR_STATUS_ICON : COLOR_ALARM);
  picture(header, logging, 308, (h - logging.height) / 2);
}

void FormHeader::printBatteryIcon(int x, int y, int size, DisplayAdapter* s) {
  const int p = stats.percent;
  icon(s, id_battery, x, y, size);
  Current_Color = GetColor(COLOR_TEXT);
  if ((config.getPowerStatus() & 0x08) && p <= 99) {
    // The phase advances per drawing, not per timer tick, and wraps at 256. The alpha falls, then
    // rises: phase 60 gives 185, 126 gives 47, 200 gives 195; results above 255 are capped.
    chargePhase = uint8_t(chargePhase + 3);
    const int a = chargePhase <= 125 ? 305 - 2 * chargePhase : 2 * chargePhase - 205;
    Current_Color = withAlpha(Current_Color, unsigned(a > 255 ? 255 : a));
  } else {
    chargePhase = 0;
  }
  // Full charge is 23 pixels and 50 percent is 11. 5 is the lowest percentage that yields a whole
  // pixel, since 4 * 23 / 100 is 0.
  if (p >= 5) s->filledRectangle(s->offsetX() + x + 5, s->offsetY() + y + (size - 7) / 2, p * 23 / 100, 7);
}

void FormHeader::printSignalIcon24(int x, int y, uint8_t q, DisplayAdapter* s) {
  Current_Color = kSignalPill;
  s->filledRoundedRectangle(s->offsetX() + x, s->offsetY() + y, 70, 30, 15);
  // 67 and up is full, 34 to 66 medium, 1 to 33 low, and 0 none; a lost signal arrives here as 0.
  const int level = q > 66 ? id_signal_full : q >= 34 ? id_signal_medium : q >= 1 ? id_signal_low : id_signal_none;
  icon(s, level, x + 5, y + 4, 22);
  icon(s, packetTimeout1 < 2000 ? id_tx_module_check : id_tx_module_cross, x + 32, y + 8, 14);
  const int second = config.getModel()->isDual()
                         ? (packetTimeout2 < 2000 ? id_tx_module_check : id_tx_module_cross)
                         : id_tx_module_inactive;
  icon(s, second, x + 50, y + 8, 14);
}

void FormHeader::printSignalIcon09(int x, int y, DisplayAdapter* s) {
  const bool enabled = (config.getModel()->radioFlags & Model::RF_RX900) != 0;
  // Without the RF_RX900 flag the symbol stays in place but is drawn faintly, with alpha 0x20 for
  // the pill and 0x80 for the letter.
  Current_Color = enabled ? 0xFF242624 : 0x20242624;
  s->filledRoundedRectangle(s->offsetX() + x, s->offsetY() + y, 52, 30, 15);
  icon(s, enabled ? (packetTimeout900 < 2000 ? id_tx_module_check : id_tx_module_cross) : id_tx_module_inactive,
       x + 32, y + 8, 14);
  Current_Color = enabled ? 0xFFFFFFFF : 0x80FFFFFF;
  const Font_Enum font = Font::getFont(1);
  text(s, x + 12, y + (30 - Font::getFontHeight(font)) / 2, "B", font);
}
