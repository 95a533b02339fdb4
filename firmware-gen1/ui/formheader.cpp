/*
 * Draws the status bar from one shared snapshot, stats, which both the timer and the print path
 * refresh through uiHooks. The timer detects volume changes and counts down the time the volume
 * bar stays up; printing reads that countdown and draws either the volume bar or the normal items.
 * chooseItem decides which item fills the middle, and printItem, itemText and the battery drawing
 * follow from it. These helpers read stats without fetching it, so it has to be filled before they
 * run.
 */
#include "ui/formheader.h"

#include "runtime/fwstring.h"
#include "ui/images.h"

namespace {

// Message numbers of the volume names, in the order of the volumes array.
constexpr int kVolumeMsgs[4] = {47, 457, 458, 459};

enum ItemKind { ITEM_CLOCK, ITEM_SENSOR, ITEM_APP, ITEM_SIGNAL, ITEM_RX_VOLTAGE, ITEM_MEMORY,
                ITEM_MODEL_TIME };

// A nonzero id with kind 2 or 3 is a sensor; the same kinds with id 0 select a built-in item by
// index. Kind 2, id 0, index 6 gives the memory item, while index 3 falls through to the clock, as
// does kind 4 with both id and index 0.
ItemKind chooseItem(const StatusValues& v) {
  const bool sensorKind = v.itemKind == 2 || v.itemKind == 3;
  if (v.itemId != 0 && sensorKind) return ITEM_SENSOR;
  if (v.itemKind == 4 && (v.itemId != 0 || v.itemIndex != 0)) return ITEM_APP;
  if (v.itemId == 0 && sensorKind) {
    switch (v.itemIndex) {
      case 2: return ITEM_SIGNAL;
      case 4: return ITEM_RX_VOLTAGE;
      case 6: return ITEM_MEMORY;
      case 10: return ITEM_MODEL_TIME;
      default: break;
    }
  }
  return ITEM_CLOCK;
}

// A voltage in hundredths as volts with one decimal.
void appendVolts(String& s, unsigned hundredths) {
  // The division cuts and does not round: 1268 hundredths become 126 tenths, shown as 12.6.
  s.uint2string(hundredths / 10, 1, 0, '.', false);
  s.append(uiText(34));
}

}  // namespace

FormHeader::FormHeader()
    : volumes{0, 0, 0, 0}, shownVolume(0), ticks(0), volumeWatch(0), chargePhase(0), luaSeen(0) {
  width = 320;
  height = 30;
  top = 0;
  left = 0;
  formFlags &= uint8_t(~BUTTONS_SHOWN);
}

// 50 percent gives 2 bars, since its remainder of 10 is not above 10; 51 gives 3 and 100 gives 5.
int16_t FormHeader::signalLevel(unsigned p) { return int16_t(p / 20 + (p % 20 > 10 ? 1 : 0)); }

bool FormHeader::timerCallback() {
  // Only the low nibble counts up here; the volume countdown in the high nibble must survive.
  ticks = uint8_t((ticks & 0xF0) | ((ticks + 1) & 0x0F));
  uiHooks().statusValues(&stats);
  for (int i = 0; i < 4; ++i) {
    if (stats.volumes[i] == volumes[i]) continue;
    // The copy is taken even while changes are not yet shown, so old differences don't pop up
    // later. If several volumes change in one call, the one with the highest index is shown.
    volumes[i] = stats.volumes[i];
    if (volumeWatch & 1) {
      shownVolume = uint8_t(i);
      ticks = uint8_t((ticks & 0x0F) | 0xA0);
    }
  }
  // Set after the loop, so the volumes read in the call that first sees a nonzero pipelineState
  // don't raise the bar.
  if (stats.pipelineState != 0) volumeWatch |= 1;
  // A countdown started at 10 in this same call already drops to 9 here.
  if (ticks & 0xF0) ticks = uint8_t(ticks - 0x10);
  return true;
}

void FormHeader::printForm(DisplayAdapter* a) {
  printNewHeader(a);
  setColor(a, 1);
  a->line(0, height - 1, width, height - 1);
}

void FormHeader::printIntensity(int16_t x, int16_t y, int16_t level, DisplayAdapter* a,
                                const Image* picture, const char* label) {
  setColor(a, 1);
  if (label)
    a->string(x, 0, label, FONT_14x18);
  else if (picture)
    a->bitmap(*picture, x, y, 0);
  // The bars share a bottom edge at y + 20 and grow by 4 rows each. For x = 5 and y = 5, bar 1
  // starts at x 15 and is 4 high, bar 5 starts at x 43 and is 20 high. The outline comes after the
  // fill so that it stays visible.
  for (int i = 1; i <= 5; ++i) {
    const int bx = x + 10 + 7 * (i - 1), by = y + 20 - 4 * i;
    if (i <= level) {
      setColor(a, 2);
      a->filledRectangle(bx, by, 5, unsigned(4 * i));
    }
    setColor(a, 1);
    a->rectangle(bx, by, 5, unsigned(4 * i));
  }
}

void FormHeader::printNewHeader(DisplayAdapter* a) {
  uiHooks().statusValues(&stats);
  const StatusValues& v = stats;
  setColor(a, 6);
  a->filledRectangle(0, 0, width, height);
  bool refresh = false;
  // The timer advances the low nibble and printing resets it, so a refresh falls due once at least
  // four timer calls have passed. The countdown bits are kept.
  if ((ticks & 0x0F) >= 4) {
    ticks &= 0xF0;
    refresh = true;
  }

  // The radio link.
  if (v.online) {
    // The bars show the better of the two percentages, or none without a signal.
    const unsigned p = v.txPercent1 > v.txPercent2 ? v.txPercent1 : v.txPercent2;
    printIntensity(5, 5, v.signal ? signalLevel(p) : 0, a, nullptr, uiText(2));
    const struct {
      bool shown;
      int y;
      uint16_t age;
    } receivers[3] = {{true, 5, v.packetAge1}, {v.usesRx2, 12, v.packetAge2},
                      {v.uses900, 19, v.packetAge900}};
    // Each receiver in use gets a mark: a check while its packet age is at most 1999, otherwise a
    // filled block. The marks are 7 rows apart, leaving one free row between the 6-row blocks.
    for (const auto& r : receivers) {
      if (!r.shown) continue;
      if (r.age <= 1999) {
        a->setColor(0, 0, 0, 119);
        a->bitmap(Images::ArrowCheck, 50, r.y, 0);
      } else {
        setColor(a, 4);
        a->filledRectangle(50, r.y, 4, 6);
      }
    }
  } else {
    setColor(a, 2);
    a->bitmap(Images::OfflineSmall, 10, 3, 0);
  }
  setColor(a, 1);
  a->line(55, 0, 55, height);

  // The volume bar takes the place of everything else.
  if (ticks & 0xF0) {
    setColor(a, 1);
    a->string(60, 5, uiText(kVolumeMsgs[shownVolume & 3]), FONT_14x18);
    const uint8_t value = volumes[shownVolume & 3];
    if (shownVolume == 0 && value == 0) a->bitmap(Images::ReproOff, 182, 6, 0);
    a->setDimensions(200, 5, uint16_t(width - 210), uint16_t(height - 10));
    // Volume 0 is scaled to 16, the others to 100. At a width of 110, a value of 8 for volume 0
    // fills 105 * 8 / 16 = 52 columns, as does 50 for another volume.
    const int w = a->width, h = a->height, m = shownVolume == 0 ? 16 : 100;
    setColor(a, 0);
    a->filledRectangle(0, 0, unsigned(w - 1), unsigned(h - 1));
    setColor(a, 2);
    a->rectangle(0, 0, unsigned(w - 1), unsigned(h - 1));
    a->filledRectangle(2, 2, unsigned((w - 5) * value / m), unsigned(h - 5));
    // printForm draws the bottom line through the same adapter after this returns, so the narrowed
    // area must not remain.
    a->setDimensions(left, top, width, height);  // back to the whole bar
    return;
  }

  // The flight mode, cut at x 140.
  {
    // The narrowing is done on a separate adapter, since the items after it are drawn through a
    // beyond x 140.
    DisplayAdapter mode(a);
    mode.setDimensions(0, 0, 140, height);
    setColor(&mode, 1);
    mode.string(60, 5, v.flightMode ? v.flightMode : "", FONT_14x18);
  }

  // Lua: once an application ran, a note while none runs any more.
  int row = 5;
  if (uiHooks().luaActive()) {
    luaSeen = 1;
  } else if (luaSeen) {
    a->setColor(119, 119, 119, 255);
    a->string(210, height - 12, "Lua: x", FONT_10x12_BOLD);
    row = 3;
  }
  const ItemKind item = chooseItem(v);
  printItem(a, row, refresh);
  setColor(a, 1);
  a->line(185, 0, 185, height);

  setColor(a, 2);
  if (v.throttleLock)
    a->bitmap(Images::ThrotleLockSmall, 145, (height - Images::ThrotleLockSmall.height) / 2, 0);

  const uint32_t seconds = uiHooks().timestamp();
  // At or below the warning voltage the battery is drawn only in odd seconds, which makes it
  // blink.
  if (v.batteryVoltage > v.warningVoltage || seconds % 2 == 1) printBattery(a, item == ITEM_MEMORY);

  // Logging.
  setColor(a, 2);
  // Three states: a recording mark that blinks while telemetry is being saved, a stop mark when
  // logging is set but idle, and a reject mark when it is off.
  if (v.telemetrySaving) {
    if (seconds % 2 == 1) {
      setColor(a, 4);
      a->bitmap(Images::Rec, 165, (height - Images::Rec.height) / 2, 0);
    }
  } else if (v.loggingSetting != 0) {
    a->bitmap(Images::StopSmall, 165, (height - Images::StopSmall.height) / 2, 0);
  } else {
    setColor(a, 4);
    a->bitmap(Images::RejectSmall, 165, (height - Images::RejectSmall.height) / 2, 0);
  }
}

void FormHeader::printItem(DisplayAdapter* a, int row, bool refresh) {
  const StatusValues& v = stats;
  setColor(a, 1);
  String text("");
  switch (chooseItem(v)) {
    case ITEM_APP: {
      // The window covers x 186 to 260, between the separator at 185 and the battery picture at
      // 264. Three dots stand in when luaTelemetry returns false.
      DisplayAdapter window(a);
      window.setDimensions(186, 0, 75, height);
      DisplayAdapter inner(&window);
      if (!uiHooks().luaTelemetry(v.itemId, v.itemIndex, &inner)) {
        setColor(a, 1);
        a->string(190, row, "...", FONT_14x18);
      }
      break;
    }
    case ITEM_SENSOR:
      if (!uiHooks().sensorText(v, refresh, &text)) text.assign(" - ");
      // Right-aligned to end at x 264, so the text grows to the left as it gets longer.
      a->string(264 - Font::getFontWidth(FONT_14x18, text.data, -1), row, text, FONT_14x18);
      break;
    case ITEM_SIGNAL:
    case ITEM_RX_VOLTAGE:
    case ITEM_MODEL_TIME:
      itemText(&text);
      a->string(190, row, text, FONT_14x18);
      break;
    case ITEM_MEMORY: {
      int y = row;
      String internal("");
      uiHooks().memoryTexts(&text, &internal);
      // With two memory texts, the first goes on top and the internal one moves down to y 13; with
      // an empty first text the internal one stays on the usual row.
      if (text.length) {
        a->string(190, 1, text, FONT_10x12_BOLD);
        y = 13;
      }
      a->string(190, y, internal, FONT_10x12_BOLD);
      break;
    }
    case ITEM_CLOCK:
      // Without a time offset no time is printed, but the picture for volume 0 at zero still
      // appears.
      if (itemText(&text)) a->string(190, row, text, FONT_14x18);
      if (v.volumes[0] == 0) a->bitmap(Images::ReproOff, 252, 7, 0);
      break;
  }
}

bool FormHeader::itemText(String* out) {
  const StatusValues& v = stats;
  String& text = *out;
  switch (chooseItem(v)) {
    case ITEM_SIGNAL:
      // In trainer mode 3 both receivers' values are shown, otherwise only the first. Lost signal
      // turns percentages into 0 and voltages into a dash, so stale readings don't appear.
      if (v.trainerMode == 3) {
        text.append("R");
        text.uint2string(v.signal ? v.txPercent1 : 0, 0, 3, '.', false);
        text.append("%");
        text.uint2string(v.signal ? v.txPercent2 : 0, 0, 3, '.', false);
        text.append("%");
      } else {
        text.append("Rx: ");
        text.uint2string(v.signal ? v.txPercent1 : 0, 0, 3, '.', false);
        text.append("%");
      }
      return true;
    case ITEM_RX_VOLTAGE:
      if (v.trainerMode == 3) {
        if (v.signal) {
          appendVolts(text, v.rxVoltage1);
          text.append(" ");
          appendVolts(text, v.rxVoltage2);
        } else {
          text.append("  -");
        }
      } else {
        text.append("Rx: ");
        if (v.signal)
          appendVolts(text, v.rxVoltage1);
        else
          text.append("  -");
      }
      return true;
    case ITEM_MODEL_TIME: {
      const uint32_t m = v.modelMinutes, h = m / 60;
      text.append(" M:");
      text.uint2string(h, 0, 2, '.', false);
      // 125 minutes give 2 hours and 5 minutes. From 1000 hours on the minutes are left out.
      if (h <= 999) {
        text.append(":");
        text.uint2string(m - 60 * h, 0, 2, '.', true);
      }
      return true;
    }
    case ITEM_CLOCK:
      if (v.timeOffset == 0) return false;
      text.uint2string(v.hour, 0, 2, '.', false);
      text.append(":");
      text.uint2string(v.minute, 0, 2, '.', true);
      text.append(":");
      text.uint2string(v.second, 0, 2, '.', true);
      return true;
    default:
      return false;
  }
}

void FormHeader::printBattery(DisplayAdapter* a, bool memoryItem) {
  const StatusValues& v = stats;
  if (memoryItem) {
    String text("");
    appendVolts(text, v.batteryVoltage);
    setColor(a, 1);
    a->string(width - Font::getFontWidth(FONT_10x12_BOLD, text.data, -1), 6, text,
              FONT_10x12_BOLD);
    return;
  }
  const Image& battery = Images::Battery;
  if (v.powerStatus & 8) {
    // The phase moves by 3 per draw and wraps in eight bits, so the grey rises from black to at
    // most 129 and falls again. Phase 30 gives grey 30 with alpha 225; phase 200 gives grey 55
    // with alpha 200, the lower limit.
    chargePhase = uint8_t(chargePhase + 3);
    const int g = chargePhase > 125 ? 255 - chargePhase : chargePhase;
    const int alpha = 255 - g > 200 ? 255 - g : 200;
    a->setColor(uint8_t(g), uint8_t(g), uint8_t(g), uint8_t(alpha));
  } else {
    chargePhase = 0;
    a->setColor(0, 0, 0, 255);
  }
  a->bitmap(battery, 264, (height - battery.height) / 2, 0);
  String text("");
  text.uint2string(v.batteryCharge, 0, 0, '.', false);
  text.append(uiText(26));
  const int bodyW = (battery.width < 56 ? battery.width : 56) - 9;
  // The missing charge in hundredths of a column, so anything under 100 is less than one column
  // and is skipped. With a body of 47 columns and 70 percent charge, 47 * 30 = 1410 covers 14
  // columns from the left.
  const int used = bodyW * (100 - v.batteryCharge);
  if (used > 99) {
    a->setColor(GetColor(6) & 0xC0FFFFFF);
    a->filledRectangle(271, (height - battery.height + 4) / 2, unsigned(used / 100),
                       unsigned(battery.height - 4));
  }
  // Half the text width, to centre the percentage near x 295. It is drawn in black one pixel right
  // and down first, then in white on top, which keeps it readable over the battery.
  const int w = Font::getFontWidth(FONT_14x18, text.data, -1) / 2;
  a->setColor(0, 0, 0, 255);
  a->string(296 - w, 6, text, FONT_14x18_BOLD);
  a->setColor(255, 255, 255, 255);
  if (v.batteryCharge <= 99 && (v.powerStatus & 8)) {
    // One flash goes under the white text and one over it, offset by a pixel; at full charge
    // neither is drawn.
    a->bitmap(Images::Flash, 272, (height - Images::Flash.height) / 2 + 2, 0);
    a->string(295 - w, 5, text, FONT_14x18_BOLD);
    a->bitmap(Images::Flash, 271, (height - Images::Flash.height) / 2 + 1, 0);
  } else {
    a->string(295 - w, 5, text, FONT_14x18_BOLD);
  }
}
