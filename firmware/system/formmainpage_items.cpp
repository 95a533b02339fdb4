// The printers of the main screen's items: each draws one item into its rounded box.
// Coordinates are relative to the box; "at the bottom" is the box height minus the font
// height minus 5.
#include <string.h>

#include "audio/units.h"
#include "devices/devices.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "ui/font.h"
#include "system/formmainpage.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace Images {
// The reset switch of a timer is on: a stop square in a frame, 14 x 14, one bit a pixel.
const uint8_t kSmallStopBits[28] = {
    0xFF, 0xFC, 0x80, 0x04, 0x80, 0x04, 0x9F, 0xE4, 0x9F, 0xE4, 0x9F, 0xE4, 0x9F, 0xE4,
    0x9F, 0xE4, 0x9F, 0xE4, 0x9F, 0xE4, 0x9F, 0xE4, 0x80, 0x04, 0x80, 0x04, 0xFF, 0xFC,
};
// Rows are padded to whole bytes: 14 pixels take 2 bytes, and 14 rows make the 28 bytes of the
// array.
const Image SmallStopData = {kSmallStopBits, 14, 14, 1};
}  // namespace Images

namespace {

enum : int {
  TXT_PERCENT = 26,
  TXT_VOLT = 34,
  TXT_MODE = 38,
  TXT_TRIM = 115,
  TXT_VOLTAGE_RX = 258,
  TXT_TX_BATTERY = 259,
  TXT_TIMER_CAPTION = 264,
  TXT_USER_NAME = 303,
  TXT_NESW = 376,
  TXT_ANTENNA = 377,
  TXT_MEMORY = 387,
  TXT_RAVLET = 395,
  TXT_MODEL_TIME = 446,
  TXT_PIN = 694,
};

// Values of TimerTelemList::id for system items, dispatched in printSystemItem. ITEM_TERMINAL must
// stay equal to FormMainPage::kTerminalItem, by which footprint() reserves the terminal's four
// slots.
enum : int {
  ITEM_FLIGHT_MODE = 1,
  ITEM_ANTENNA = 2,
  ITEM_ANTENNA_B = 3,
  ITEM_RX_VOLTAGE = 4,
  ITEM_USER_NAME = 5,
  ITEM_MEMORY = 6,
  ITEM_TERMINAL = 7,
  ITEM_TRIMS = 8,
  ITEM_TX_BATTERY = 9,
  ITEM_MODEL_TIME = 10,
  ITEM_MODEL_IMAGE = 11,
  ITEM_ANTENNA_900 = 13,
  ITEM_DEVICE_VALUE = 14,
};

constexpr const char* kDegree = "\xC2\xB0";
constexpr int kCells = 16;
constexpr int kCellWidth = 26;
constexpr int kLineHeight = 44;

Font_Enum font(int index) { return Font::getFont(uint8_t(index)); }
int fontAscent(int index) { return Font::getFontAscend(font(index)); }
int fontHeight(int index) { return Font::getFontHeight(font(index)); }
int textWidth(const char* text, int index) { return widget::textWidth(text, font(index)); }

// string() takes absolute coordinates, so the box's offset is added here. The printers that call
// the surface directly for lines and rectangles must add it themselves; drawBitmap takes relative
// ones.
void draw(DisplayAdapter* s, int x, int y, const char* text, Font_Enum f) {
  s->string(s->offsetX() + x, s->offsetY() + y, text, f);
}
void draw(DisplayAdapter* s, int x, int y, const char* text, int index) {
  draw(s, x, y, text, font(index));
}
// Right-aligned: the text ends at x = r.
void drawRight(DisplayAdapter* s, int r, int y, const char* text, int index) {
  draw(s, r - textWidth(text, index), y, text, index);
}
// y of a text in font `small` whose baseline is that of a text in font `big` at y.
int onBaseline(int y, int big, int small) { return y + fontAscent(big) - fontAscent(small); }

// value is a fixed-point integer: 498 with 2 decimals gives "4.98". The decimals are cast to
// uint8_t, so a negative count must not reach this function.
void appendNumber(String& out, int value, int decimals, int minWidth = 0) {
  out.int2string(value, uint8_t(decimals), uint8_t(minWidth), '.', false);
}
// Pads with a zero, so 5 becomes "05".
void appendTwoDigits(String& out, int value) { out.int2string(value, 0, 2, '.', true); }
// H:MM:SS, hours without padding.
void appendClock(String& out, unsigned hours, unsigned minutes, unsigned seconds) {
  out.uint2string(hours, 0, 0, '.', false);
  out.append(':');
  appendTwoDigits(out, int(minutes));
  out.append(':');
  appendTwoDigits(out, int(seconds));
}

// Reads a value that refreshBufferedValues stored low byte first; at is the offset of the low
// byte.
uint16_t buffered16(int at) {
  return uint16_t(txTelemetryBuffered[at] | (txTelemetryBuffered[at + 1] << 8));
}

// The unit as shown: "°" in square brackets.
void appendUnit(String& out, const char* unit) {
  // The conversion comes first because the comparison needs the UTF-8 form of the degree sign.
  String converted;
  loadStringFromRavlet(converted, unit);
  if (strcmp(converted.data, kDegree) == 0) {
    out.append('[');
    out.append(converted);
    out.append(']');
  } else {
    out.append(converted);
  }
}

// The phase follows the lowest bit of the timestamp, so all blinking parts of a frame normally
// change together.
bool blinkOn() { return (Config::getTimestamp() & 1) != 0; }

}  // namespace

// ---- shared layouts -------------------------------------------------------------------------

void FormMainPage::caption(DisplayAdapter* s, const char* t) { draw(s, 5, 5, t, 0); }

// Flight mode, user name and model time: one value right-aligned at Wb - 5.
void FormMainPage::valueLine(DisplayAdapter* s, const char* t, bool doubleSize, int big) {
  const int W = s->width(), H = s->height();
  int f = big;
  // The text needs 5 pixels free on both sides: in a box 235 wide, 225 still fits and 226 takes
  // the smaller font. There is one step down only, so an even longer text runs out to the left.
  if (textWidth(t, f) >= W - 9) f = f == 4 ? 5 : 2;
  // In double size the value sits right under the caption; otherwise it stands at the bottom,
  // where its height depends on the font just chosen.
  const int y = doubleSize ? fontAscent(0) + 5 : H - fontHeight(f) - 4;
  drawRight(s, W - 5, y, t, f);
}

// A sensor or device value with its unit; double size adds the maximum and minimum.
void FormMainPage::valueWithUnit(DisplayAdapter* s, const char* value, const char* unit,
                                 bool doubleSize, int decimals, const String* minimum,
                                 const String* maximum) {
  const int W = s->width(), H = s->height();
  if (doubleSize) {
    String v(value);
    // A value too wide for the box loses its last decimal, cut and not rounded: "1234.56" becomes
    // "1234.5". With a single decimal this would leave a bare point at the end, hence the test for
    // more than one.
    if (textWidth(v.data, 4) >= W - 10 && decimals > 1 && v.length > 0) v.deleteChar(v.length - 1);
    const int y = fontAscent(0) + 5;
    drawRight(s, W - 5, y, v.data, 4);
    drawRight(s, W - 5, y + fontAscent(4), unit, 2);
    if (minimum && maximum) {
      // Both numbers end at the same x, chosen so that the wider one starts at the margin of 5.
      // The maximum stands above the minimum.
      const int r = 5 + (textWidth(minimum->data, 1) > textWidth(maximum->data, 1) ? textWidth(minimum->data, 1)
                                                                          : textWidth(maximum->data, 1));
      drawRight(s, r, H - 2 * fontHeight(1) - 5, maximum->data, 1);
      drawRight(s, r, H - fontHeight(1) - 5, minimum->data, 1);
    }
    return;
  }
  // The unit is placed first, against the right margin, and the value ends where the unit begins.
  // Minimum and maximum are not shown in this size.
  const int unitWidth = textWidth(unit, 2);
  const int y = H - fontHeight(5) - 5;
  drawRight(s, W - 5 - unitWidth, y, value, 5);
  draw(s, W - 5 - unitWidth, onBaseline(y, 5, 2), unit, 2);
}

// ---- timers and sensors -----------------------------------------------------------------------

void FormMainPage::printTimer(DisplayAdapter* s, Timer& timer, bool doubleSize) {
  const int W = s->width(), H = s->height();
  text.clear();
  text.append(locale.get(TXT_TIMER_CAPTION));
  text.append(timer.name);
  caption(s, text.data);

  const bool running = timerButtonState == 1;
  // A stopped timer shows a recorded lap, so a negative index is moved to the first one. While the
  // timer runs, -1 is passed to getTime instead, and lapIndex is left as it is.
  if (!running && lapIndex < 0) lapIndex = 0;
  const int8_t lap = running ? int8_t(-1) : lapIndex;
  RTC_t t{};
  const bool lapGiven = timer.getTime(&t, lap);
  if (lapGiven) stateBits |= SB_LAP_DRAWN;

  unitText.assign(".");
  // Only the tenths are shown: 734 ms gives ".7". The single character relies on millisecond
  // staying below 1000.
  unitText.append(char('0' + t.millisecond / 100));
  text.clear();
  // The sign comes from the timer's own time, so it applies only when that time is shown and not
  // when a stored lap is. In single size a blank takes its place.
  if ((!lapGiven || running) && timer.time < 0)
    text.append('-');
  else if (!doubleSize)
    text.append(' ');
  appendClock(text, t.hour, t.minute, t.second);

  if (doubleSize) {
    // The clock text ends on this line and the tenths start below it. Subtracting the ascent of
    // the chosen font keeps the clock on the line when it falls back to font 5.
    const int baseline = fontAscent(0) + fontAscent(4) + 5;
    drawRight(s, W - 5, baseline, unitText.data, 5);
    const int f = W - textWidth(text.data, 4) - 10 < 0 ? 5 : 4;
    drawRight(s, W - 5, baseline - fontAscent(f), text.data, f);
  } else {
    const int tenthsWidth = textWidth(unitText.data, 2);
    // The same sum as onBaseline() for font 2 beside font 5, so the small tenths stand level with
    // the clock.
    drawRight(s, W - 5, H + fontAscent(5) - fontAscent(2) - fontHeight(5) - 5, unitText.data, 2);
    drawRight(s, W - 5 - tenthsWidth, H - fontHeight(5) - 5, text.data, 5);
  }

  // The stop symbol takes the corner where a lap number would stand, hence the early return. The
  // text colour is restored before leaving.
  if (timer.isReset()) {
    Current_Color = GetColor(COLOR_ACCENT);
    const Image& p = Images::SmallStopData;
    s->drawBitmap(p.data, 5, H - fontHeight(doubleSize ? 5 : 1) - 5, p.width, p.height, uint8_t(255),
                  p.format);
    Current_Color = GetColor(COLOR_TEXT);
    return;
  }
  if (timer.type() != Timer::TYPE_LAPS) return;
  text.clear();
  if (!lapGiven)
    text.append('-');
  else
    appendNumber(text, running ? timer.lapCount + 1 : lapIndex + 1, 0);
  const int f = doubleSize ? 5 : 1;
  draw(s, 5, H - fontHeight(f) - 5, text.data, f);
}

void FormMainPage::printTelemetry(DisplayAdapter* s, Telemetry& sensor, const Telemetry& device,
                                  int order, bool doubleSize) {
  const int W = s->width(), H = s->height();
  // printForm passes an empty device record when none was found; its empty label then drops the
  // device part of the caption.
  const bool hasDevice = device.label[0] != 0;
  text.clear();
  if (hasDevice) {
    appendStringFromRavlet(text, device.label);
    if (order) {
      text.append('-');
      appendNumber(text, order, 0);
    }
    text.append(": ");
  }
  appendStringFromRavlet(text, sensor.label);
  if (textWidth(text.data, 3) >= W - 9) {
    text.clear();
    // A caption that is too long shows its two halves in turn: bit 1 of the timestamp selects the
    // sensor for two counts, then the device for two. Without a device the sensor's label stays.
    if ((Config::getTimestamp() & 2) || !hasDevice) {
      appendStringFromRavlet(text, sensor.label);
    } else {
      appendStringFromRavlet(text, device.label);
      if (order) {
        text.append('-');
        appendNumber(text, order, 0);
      }
    }
  }
  caption(s, text.data);

  // Date, time and position are packed into fields of this one word; the other types use reference
  // as a plain number.
  const uint32_t word = uint32_t(sensor.reference);
  text.clear();
  if (sensor.dataType == Telemetry::TYPE_DATE_TIME) {
    // For this type, decimals only selects between date and time. The date holds the year from
    // 2000 in the low byte, then month and day: 0x0F0619 prints 2025/06/15.
    if (sensor.decimals) {
      appendNumber(text, 2000 + int(word & 0xFF), 0);
      text.append('/');
      appendTwoDigits(text, int((word >> 8) & 0xFF));
      text.append('/');
      appendTwoDigits(text, int((word >> 16) & 0x1F));
    } else {
      // The time holds seconds in the low byte, then minutes and hours: 0x0D051E prints 13:05:30.
      // Zero hours are left out, giving "05:30".
      const int hours = int((word >> 16) & 0x1F);
      if (hours) {
        appendNumber(text, hours, 0);
        text.append(':');
      }
      appendTwoDigits(text, int((word >> 8) & 0xFF));
      text.append(':');
      appendTwoDigits(text, int(word & 0xFF));
    }
    if (doubleSize) {
      const int f = textWidth(text.data, 4) < W - 10 ? 4 : 5;
      drawRight(s, W - 5, fontAscent(0) + 5, text.data, f);
    } else {
      drawRight(s, W - 5, H - fontHeight(5) - 5, text.data, 5);
    }
    return;
  }
  if (sensor.dataType == Telemetry::TYPE_GPS) {
    const String& nesw = locale.get(TXT_NESW);
    // For a position, decimals is the index of the compass letter in the locale's text. An index
    // beyond that text gives '?' instead of reading past its end.
    const char letter[2] = {sensor.decimals < nesw.length ? nesw.data[sensor.decimals] : '?', 0};
    // Degrees lie in bits 16 to 23 and thousandths of a minute in the low 16 bits: 0x303039 is 48
    // degrees and 12.345 minutes.
    const int degrees = int((word >> 16) & 0xFF);
    String minutes;
    appendNumber(minutes, int(word & 0xFFFF), 3);
    minutes.append('\'');
    if (doubleSize) {
      const int y = fontAscent(0) + 5;
      draw(s, 5, y, letter, 4);
      appendNumber(text, degrees, 0);
      text.append(kDegree);
      drawRight(s, W - 5, y, text.data, 4);
      drawRight(s, W - 5, fontAscent(0) + fontAscent(4) + 5, minutes.data, 4);
    } else {
      appendNumber(text, degrees, 0);
      text.append(kDegree);
      text.append(minutes);
      text.append(letter);
      drawRight(s, W - 5, H - fontHeight(5) - 5, text.data, 5);
    }
    return;
  }

  // An aged value that was received before blinks, alternating with a dash; one never received
  // shows the dash steadily.
  const bool shown = model->stateWord == 4 &&
                     (sensor.age != Telemetry::kNoValue ||
                      (blinkOn() && (sensor.flags & Telemetry::RECEIVED)));
  // The conversion changes the record, so it works on a copy. Value, decimals and unit must all be
  // read from that copy, or number and unit would not match.
  Telemetry converted = sensor;
  ConvertTelemValues(&converted);
  unitText.clear();
  if (shown) {
    appendNumber(text, converted.reference, converted.decimals);
    appendUnit(unitText, converted.getConvertedUnit());
  } else {
    text.append('-');
  }
  String minimum, maximum;
  // Only double size shows the extremes, so the texts stay empty otherwise. They are printed even
  // while the value itself is a dash.
  if (doubleSize) {
    String unit;
    appendUnit(unit, converted.getConvertedUnit());
    appendNumber(minimum, converted.minimum, converted.decimals);
    minimum.append(unit);
    appendNumber(maximum, converted.maximum, converted.decimals);
    maximum.append(unit);
  }
  valueWithUnit(s, text.data, unitText.data, doubleSize, converted.decimals, &minimum, &maximum);
}

void FormMainPage::printIQSTelemetry(DisplayAdapter* s, uint8_t param, bool doubleSize) {
  IQSParam entry;
  model->startEditing();
  // param counts from 1. One outside the table leaves the entry as constructed, and the test below
  // then decides whether anything is drawn.
  if (param >= 1 && param <= Model::kDeviceValues) entry = model->deviceValues[param - 1];
  model->finishEditing(false);
  // An unused entry leaves just the empty box that printForm has filled, without a caption.
  if (!entry.inUse() || entry.deviceId == 0 || entry.param == 0) return;

  text.clear();
  if (const Device* d = Model::getDeviceStruct()->getDeviceById(entry.deviceId))
    text.append(d->name);
  text.append(' ');
  text.append(locale.get(TXT_PIN));
  text.append(' ');
  appendNumber(text, entry.param, 0);
  text.append(": ");
  text.append(entry.label);
  caption(s, text.data);

  const bool shown = model->stateWord == 4 && (entry.age != IQSParam::kNoFreshValue || blinkOn());
  text.clear();
  unitText.clear();
  // A negative count is raised to 0 because appendNumber would turn -1 into 255 decimals.
  const int decimals = entry.decimals < 0 ? 0 : entry.decimals;
  if (shown) {
    appendNumber(text, entry.getValue(), decimals);
    appendUnit(unitText, entry.unit);
  } else {
    text.append('-');
  }
  String minimum, maximum, unit;
  appendUnit(unit, entry.unit);
  appendNumber(minimum, entry.minimum, decimals);
  minimum.append(unit);
  appendNumber(maximum, entry.maximum, decimals);
  maximum.append(unit);
  valueWithUnit(s, text.data, unitText.data, doubleSize, decimals, &minimum, &maximum);
}

// ---- system items -------------------------------------------------------------------------------

void FormMainPage::printSystemItem(DisplayAdapter* s, const TimerTelemList& item) {
  const bool d = item.doubleSize();
  // Both antenna ids share one printer. An unknown id draws nothing, so its box stays empty. Only
  // the device value needs the item's param, which picks the table entry.
  switch (item.id) {
    case ITEM_FLIGHT_MODE: printFlightMode(s, d); break;
    case ITEM_ANTENNA:
    case ITEM_ANTENNA_B: printAntenna(s, d); break;
    case ITEM_RX_VOLTAGE: printRxVoltage(s, d); break;
    case ITEM_USER_NAME: printUsername(s, d); break;
    case ITEM_MEMORY: printDebug(s); break;
    case ITEM_TERMINAL: printRvBox(s, d); break;
    case ITEM_TRIMS: printTrim(s, d); break;
    case ITEM_TX_BATTERY: printTxVoltage(s, d); break;
    case ITEM_MODEL_TIME: printModelTime(s, d); break;
    case ITEM_MODEL_IMAGE: printModelImage(s); break;
    case ITEM_ANTENNA_900: printAntenna900(s, d); break;
    case ITEM_DEVICE_VALUE: printIQSTelemetry(s, item.param, d); break;
    default: break;
  }
}

void FormMainPage::printFlightMode(DisplayAdapter* s, bool doubleSize) {
  caption(s, locale.get(TXT_MODE).data);
  // The mode indexes an array of the model, so one out of range leaves the caption alone.
  if (flightMode < 0 || flightMode >= Model::kFlightModes) return;
  valueLine(s, model->flightModes[flightMode].name.data, doubleSize, 5);
}

void FormMainPage::printUsername(DisplayAdapter* s, bool doubleSize) {
  caption(s, locale.get(TXT_USER_NAME).data);
  valueLine(s, config.userName.data, doubleSize, 5);
}

void FormMainPage::printModelTime(DisplayAdapter* s, bool doubleSize) {
  caption(s, locale.get(TXT_MODEL_TIME).data);
  // 3,725,000 ms are 3725 s and print as 1:02:05. The hours are not wrapped at 24.
  const uint64_t seconds = model->modelTimeMs / 1000;
  text.clear();
  appendClock(text, unsigned(seconds / 3600), unsigned(seconds / 60 % 60), unsigned(seconds % 60));
  valueLine(s, text.data, doubleSize, doubleSize ? 4 : 5);
}

void FormMainPage::printRxVoltage(DisplayAdapter* s, bool doubleSize) {
  const int W = s->width(), H = s->height();
  caption(s, locale.get(TXT_VOLTAGE_RX).data);
  const char* unit = locale.get(TXT_VOLT).data;
  const bool two = config.trainerMode == TRAINER_DOUBLE_PATH;
  const bool signal = config.hasSignal();
  String volts[2];
  for (int i = 0; i < 2; ++i) {
    if (signal)
      appendNumber(volts[i], buffered16(4 + 2 * i), 2);
    else
      volts[i].append('-');
  }
  // U is where the right-hand unit starts and the value before it ends.
  const int U = W - 5 - textWidth(unit, 2);
  const int y = doubleSize ? fontAscent(0) + 5 : H - fontHeight(5) - 5;
  if (!two) {
    const int f = doubleSize ? 4 : 5;
    drawRight(s, U, y, volts[0].data, f);
    draw(s, U, onBaseline(y, f, 2), unit, 2);
  } else {
    // With two receivers both values share one line, the first from the left and the second from
    // the right, so font 5 is kept even in double size.
    draw(s, 5, y, volts[0].data, 5);
    draw(s, 5 + textWidth(volts[0].data, 5), onBaseline(y, 5, 2), unit, 2);
    drawRight(s, U, y, volts[1].data, 5);
    draw(s, U, onBaseline(y, 5, 2), unit, 2);
  }
  if (!doubleSize) return;
  auto range = [](String& out, uint16_t low, uint16_t high) {
    out.int2string(low, 2, 5, '.', false);
    out.append("V ... ");
    out.int2string(high, 2, 5, '.', false);
    out.append('V');
  };
  text.clear();
  if (!two) {
    range(text, rxVoltage1MIN, rxVoltage1MAX);
    draw(s, 5, H - fontHeight(1) - 5, text.data, 1);
    return;
  }
  // Two ranges take two lines, so the first moves up by one line height.
  text.append("Rx1  ");
  range(text, rxVoltage1MIN, rxVoltage1MAX);
  draw(s, 5, H - 2 * fontHeight(1) - 5, text.data, 1);
  text.clear();
  text.append("Rx2  ");
  range(text, rxVoltage2MIN, rxVoltage2MAX);
  draw(s, 5, H - fontHeight(1) - 5, text.data, 1);
}

void FormMainPage::printTxVoltage(DisplayAdapter* s, bool doubleSize) {
  text.clear();
  text.append(locale.get(TXT_TX_BATTERY));
  text.append(' ');
  // The mark follows bit 0x08 of the power status and blinks while that bit is set.
  if ((config.getPowerStatus() & 0x08) && blinkOn()) text.append(" +++");
  caption(s, text.data);
  struct Line {
    int value, decimals, minWidth;
    const char* unit;
  };
  // Voltage is in hundredths, so 412 prints "4.12"; current and capacity are whole numbers.
  // Capacity appears in double size only.
  const Line lines[3] = {{stats.voltage, 2, 4, "V"}, {stats.current, 0, 3, "mA"},
                         {stats.capacity, 0, 6, "mAh"}};
  // The number ends at right and the unit starts at unitX. These positions are fixed pixels and do
  // not follow the size of the box.
  auto put = [&](const Line& l, int right, int unitX, int y) {
    text.clear();
    text.int2string(l.value, uint8_t(l.decimals), uint8_t(l.minWidth), '.', false);
    drawRight(s, right, y, text.data, 5);
    draw(s, unitX, onBaseline(y, 5, 2), l.unit, 2);
  };
  if (!doubleSize) {
    put(lines[0], 75, 75, 40);
    put(lines[1], 180, 180, 40);
    return;
  }
  put(lines[0], 160, 165, 40);
  put(lines[1], 160, 165, 85);
  put(lines[2], 160, 165, 130);
}

namespace {
// "A1 " and the level, 5 pixels apart, then 10 pixels to "A2 " and its level.
void antennaPair(DisplayAdapter* s, int y, const char* first, const char* second,
                 const String& level1, const String& level2) {
  // x runs along the line by the measured widths, so a longer first level pushes the second pair
  // to the right. y is the top of the large font, and the names are lowered to its baseline.
  int x = 5;
  draw(s, x, onBaseline(y, 5, 1), first, 1);
  x += textWidth(first, 1) + 5;
  draw(s, x, y, level1.data, 5);
  x += textWidth(level1.data, 5) + 10;
  draw(s, x, onBaseline(y, 5, 1), second, 1);
  x += textWidth(second, 1) + 5;
  draw(s, x, y, level2.data, 5);
}

void level(String& out, bool signal, uint8_t raw) {
  // The printers use the same two strings for several lines, so the old text must go first.
  out.clear();
  if (signal)
    out.uint2string(getSignalFromRaw(raw), 0, 0, '.', false);
  else
    out.append('-');
}
}  // namespace

void FormMainPage::printAntenna(DisplayAdapter* s, bool doubleSize) {
  const int W = s->width(), H = s->height();
  text.clear();
  text.append(locale.get(TXT_ANTENNA));
  text.append(" 2.4GHz");
  caption(s, text.data);
  const bool signal = config.hasSignal();
  const char* percent = locale.get(TXT_PERCENT).data;
  const int percentWidth = textWidth(percent, 2);
  String a, b;
  // i is the buffer offset of the first of two neighbouring levels: 0 for antennas 1 and 2, 2 for
  // 3 and 4. Without a signal the levels become dashes and the quality 0.
  auto line = [&](int y, const char* n1, const char* n2, int i, uint8_t quality) {
    level(a, signal, txTelemetryBuffered[i]);
    level(b, signal, txTelemetryBuffered[i + 1]);
    antennaPair(s, y, n1, n2, a, b);
    text.clear();
    text.uint2string(signal ? quality : 0, 0, 3, '.', false);
    drawRight(s, W - 5 - percentWidth, y, text.data, 5);
    draw(s, W - 5 - percentWidth, onBaseline(y, 5, 2), percent, 2);
  };
  const int y = doubleSize ? fontAscent(0) + 5 : H - fontHeight(5) - 5;
  line(y, "A1 ", "A2 ", 0, txPercent1);
  if (!doubleSize) return;
  if (config.trainerMode == TRAINER_DOUBLE_PATH) line(y + fontHeight(5), "A3 ", "A4 ", 2, txPercent2);
  draw(s, 5, H - fontHeight(0) - 5, "Duovel 2.4GHz", 0);
}

void FormMainPage::printAntenna900(DisplayAdapter* s, bool doubleSize) {
  const int W = s->width(), H = s->height();
  text.clear();
  text.append(locale.get(TXT_ANTENNA));
  text.append(" 900MHz");
  caption(s, text.data);
  const bool signal = config.hasSignal900();
  String a, b;
  level(a, signal, txTelemetryBuffered[8]);
  level(b, signal, txTelemetryBuffered[9]);
  antennaPair(s, doubleSize ? fontAscent(0) + 5 : H - fontHeight(5) - 5, "A1 ", "A2 ", a, b);
  if (!doubleSize) return;
  draw(s, 5, H - fontHeight(0) - 5, "Duovel 900MHz", 0);
  // The voltage at offset 10 is shown only with a signal, since the buffer keeps its last number.
  if (!signal) return;
  text.clear();
  text.int2string(buffered16(10), 2, 4, '.', false);
  text.append('V');
  drawRight(s, W - 5, H - fontHeight(1) - 5, text.data, 1);
}

void FormMainPage::printDebug(DisplayAdapter* s) {
  Current_Color = GetColor(COLOR_FOCUS_TEXT);
  draw(s, 8, 8, locale.get(TXT_MEMORY).data, 3);
  Current_Color = GetColor(COLOR_TEXT);
  int y = 27;
  text.clear();
  fillExtRam(text, "Ext: ");
  // If the first call leaves the text empty, its line is dropped and the internal memory moves up
  // from y = 41 to 27.
  if (text.length) {
    draw(s, 8, y, text.data, 3);
    y = 41;
  }
  text.clear();
  fillIntRam(text, "Int: ");
  draw(s, 8, y, text.data, 3);
}

void FormMainPage::printRvBox(DisplayAdapter* s, bool doubleSize) {
  const int W = s->width(), H = s->height();
  const bool dual = model->isDual();
  text.clear();
  text.append(locale.get(TXT_RAVLET));
  // A dual device has two terminals, told apart by the item's size setting: single shows the first
  // pair of text lines, double the second. The box itself is equally large for both.
  if (dual) text.append(doubleSize ? " 2" : " 1");
  caption(s, text.data);
  // Centres the grid in the box; the frame drawn below stands 10 pixels outside it on every side.
  const int x0 = (W - kCells * kCellWidth) / 2, y0 = (H - 2 * kLineHeight) / 2;
  const int ox = s->offsetX(), oy = s->offsetY();
  s->roundedRectangle(ox + x0 - 10, oy + y0 - 10, kCells * kCellWidth + 20, 2 * kLineHeight + 20, 0);
  const bool second = dual && doubleSize;
  const char* lines[2] = {second ? ravletText3 : ravletText1, second ? ravletText4 : ravletText2};
  const Font_Enum f5 = font(5);
  for (int l = 0; l < 2; ++l) {
    text.clear();
    loadStringFromRavlet(text, lines[l]);
    const int y = y0 + (kLineHeight - fontHeight(5)) / 2 + l * kLineHeight;
    const char* p = text.data;
    for (int cell = 0; cell < kCells && *p; ++cell) {
      int code = 0;
      const char* next = String::utf8_decode(p, &code);
      // A byte that cannot be decoded does not advance the pointer; without this exit it would be
      // drawn in all the remaining cells.
      if (next == p) break;
      char glyph[8] = {};
      // At most 7 bytes are copied into the zeroed 8, so the glyph always ends with a null.
      memcpy(glyph, p, size_t(next - p < 7 ? next - p : 7));
      p = next;
      const int advance = Font::getFontWidth(f5, code);
      // Each character is centred in its own cell, which keeps the columns of the two lines
      // aligned although the font's widths differ.
      draw(s, x0 + cell * kCellWidth + (kCellWidth - advance) / 2, y, glyph, f5);
    }
  }
}

void FormMainPage::printTrim(DisplayAdapter* s, bool doubleSize) {
  stateBits |= SB_TRIMS_DRAWN;
  const int W = s->width(), H = s->height();
  caption(s, locale.get(TXT_TRIM).data);
  // Left horizontal, right horizontal, left vertical, right vertical.
  const int slots[4] = {2, 0, 3, 1};
  int values[4];
  model->startEditing();
  for (int i = 0; i < 4; ++i) {
    int16_t code = 0;
    int v = model->getTrim(slots[i], false, &code);
    // getTrim also reports the function behind the trim, with 0 for none. If that function's
    // control is reversed, the sign is turned. The pointer is used only inside the bracket.
    const ModelFunction* f = code ? model->getFunctionById(code) : nullptr;
    if (f && (f->control.flags & SwitchItem::REVERSE)) v = -v;
    values[i] = v;
  }
  model->finishEditing(false);

  const int tf = doubleSize ? 2 : 0;
  const int A = fontAscent(0);
  const int side = H - A - 10 < (W - 10) / 2 ? H - A - 10 : (W - 10) / 2;
  // The gauge takes nine tenths of the side, rounded up and then made even: 100 gives 90, while
  // 101 gives 91 and then 92.
  int L = (9 * side + 9) / 10;
  L += L & 1;
  const int half = (L - 1) / 2;
  const int ox = s->offsetX(), oy = s->offsetY();
  auto label = [&](int v, String& out) {
    out.clear();
    appendNumber(out, v, 0);
    if (doubleSize) out.append('%');
  };
  const int th = fontHeight(tf);
  // Horizontal gauges.
  const int xL = (W - 2 * (L - 1)) / 3 + (L - 1) / 2;
  const int centres[2] = {xL, W - xL};
  for (int i = 0; i < 2; ++i) {
    const int cx = centres[i];
    s->hLineOrdered(ox + cx - half, ox + cx - half + L - 2, oy + H - 11);
    s->filledRectangle(ox + cx, oy + H - 16, 1, 11);
    // The full range of -100 to 100 covers L - 4 pixels. With L = 90, a value of 50 moves the
    // marker 50 * 86 / 200 = 21 pixels; multiplying first keeps the precision.
    const int mx = cx + values[i] * (L - 4) / 200;
    s->filledRectangle(ox + mx - 1, oy + H - 15, 3, 9);
    label(values[i], text);
    draw(s, cx - textWidth(text.data, tf) / 2, H - 16 - th, text.data, tf);
  }
  // Vertical gauges.
  const int cy = A + (H - A) / 2;
  const int xs[2] = {10, W - 11};
  for (int i = 0; i < 2; ++i) {
    const int x = xs[i];
    s->vLineOrdered(oy + cy - half, oy + cy - half + L - 2, ox + x);
    s->filledRectangle(ox + (i == 0 ? 5 : W - 16), oy + cy, 11, 1);
    // Subtracted because y grows downwards, so a positive trim moves the marker up.
    const int my = cy - values[2 + i] * (L - 4) / 200;
    s->filledRectangle(ox + (i == 0 ? 6 : W - 15), oy + my - 1, 9, 3);
    label(values[2 + i], text);
    const int y = cy - th / 2;
    // The numbers stand on the inner side of each gauge, clear of the centre mark, which ends 16
    // pixels from the edge.
    if (i == 0)
      draw(s, th / 5 + 16, y, text.data, tf);
    else
      drawRight(s, W - 16 - th / 5, y, text.data, tf);
  }
}

void FormMainPage::printModelImage(DisplayAdapter* s) {
  const int W = s->width(), H = s->height();
  Media::MediaImage* picture = model->imagePath.length ? GetModelImage(model->imagePath, 1) : nullptr;
  if (picture && picture->pixels) {
    DisplayAdapter inner(s);
    // The picture is centred in an area 5 pixels inside the box, so the rounded border stays
    // visible around it.
    inner.setDimensions(5, 5, W - 10, H - 10);
    inner.drawBitmap(picture->pixels, (inner.width() - picture->width) / 2,
                     (inner.height() - picture->height) / 2, picture->width, picture->height,
                     uint8_t(255), picture->depth);
    return;
  }
  const char* dots = "...";
  draw(s, W / 2 - textWidth(dots, 2) / 2, H / 2 - fontHeight(2) / 2, dots, 2);
}
