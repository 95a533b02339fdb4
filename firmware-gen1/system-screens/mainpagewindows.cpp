// The main screen's drawing: the six window slots of the current page and the model box.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/colorprofile.h"
#include "runtime/fwmath.h"
#include "hal/hal.h"
#include "audio/units.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "system-screens/formload.h"
#include "system-screens/formmainpage.h"
#include "system-screens/mainpagedraw.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"

namespace {

// Slot corners in screen pixels. Rows are 45 apart, so a big window of height 90 that starts at
// slot 2 covers slots 2 and 3 exactly.
constexpr int kPageSlotX[MainPageSlots::kSlots] = {5, 5, 165, 165, 165, 165};
constexpr int kPageSlotY[MainPageSlots::kSlots] = {0, 45, 0, 45, 90, 135};
constexpr int kPageWindowWidth = 152;
// From x 5 this reaches 316, across both columns.
constexpr int kPageTerminalWidth = 311;
constexpr int kPageScreenWidth = 320;

// System window numbers as an item's id carries them. drawWindow chooses the drawing method by
// them; 7, the terminal, has its constant in the layout header.
enum : int32_t {
  WIN_FLIGHT_MODE = 1,
  WIN_ANTENNA_A = 2,
  WIN_ANTENNA_B = 3,
  WIN_RX_VOLTAGE = 4,
  WIN_USER_NAME = 5,
  WIN_MEMORY = 6,
  WIN_TRIMS = 8,
  WIN_TX_BATTERY = 9,
  WIN_MODEL_TIME = 10,
  WIN_MODEL_PICTURE = 11,
  WIN_ANTENNA_900 = 13,
  WIN_DEVICE_VALUE = 14,
};

// Hundredths of a volt with two decimals.
void pageVolts(char* out, size_t size, unsigned hundredths) {
  // 1234 gives "12.34" and 805 gives "8.05"; the zero padding keeps the fraction at two digits.
  snprintf(out, size, "%u.%02u", hundredths / 100, hundredths % 100);
}

}  // namespace

// Draws one pass in a fixed order: buffered figures first, then the windows of currentPage, the
// model box and the logo. The window methods read the members set here, so the copying has to come
// before the loop.
void FormMainPage::printForm(DisplayAdapter* adapter) {
  // A refresh pass copies the radio values and battery figures about every 300 ms.
  const bool refresh = refreshCounter > 14 || refreshCounter == 0;
  if (refreshCounter > 14) refreshCounter = 0;
  if (refresh) {
    bufferedRxVoltage1 = rxVoltage1;
    bufferedRxVoltage2 = rxVoltage2;
    bufferedAntenna[0] = txAntenna1;
    bufferedAntenna[1] = txAntenna2;
    bufferedAntenna[2] = txAntenna3;
    bufferedAntenna[3] = txAntenna4;
    bufferedAntenna900[0] = txAntenna900a;
    bufferedAntenna900[1] = txAntenna900b;
    bufferedRxVoltage900 = rxVoltage900;
    Stats stats{};
    // When getStats fails, the battery figures of the last successful refresh stay on the screen.
    if (config.getStats(&stats)) {
      batteryVoltage = stats.voltage;
      batteryCurrent = uint16_t(stats.current);
      batteryCapacity = uint16_t(stats.capacity);
    }
  }
  // printTelemetry reads this member to decide whether a sensor's shown value may change in this
  // pass.
  refreshPass = refresh;
  // Both bits describe the current pass only. printTrim sets the first and printTimer the second,
  // so each stays clear when nothing drawn below sets it.
  status = uint8_t(status & ~(ST_TRIMS_SHOWN | ST_LAP_FOUND));
  // printTimer, printTrim and displayPaging use the model without a null test of their own and
  // rely on this return.
  if (!config.getModel()) return;

  lastPage = getMaxTelemetryIndex();
  bool lowerRightFree = true;
  bool modelBox = true;
  for (int8_t slot = 0; slot < MainPageSlots::kSlots; ++slot) {
    const int index = getDisplayIndex(currentPage, slot);
    if (index < 0) {
      // Dropping the buffered value lets a sensor that later appears in this slot show its current
      // value at once instead of waiting for a refresh.
      shownSensors[slot].valid = false;
      continue;
    }
    if (slot >= 4) lowerRightFree = false;
    if (!drawWindow(index, slot, adapter)) modelBox = false;
  }
  // Taken again after the windows are drawn, because displayPaging limits currentPage to it and
  // prints it as the page count.
  lastPage = getMaxTelemetryIndex();
  if (modelBox) displayPaging(adapter);
  if (lowerRightFree) {
    DisplayAdapter area(adapter);
    // The corner of slot 4, so the logo is centred in the area of slots 4 and 5.
    area.setDimensions(165, 90, uint16_t(adapter->width - 165), uint16_t(adapter->height - 90));
    displayLogo(&area);
  }
}

// Loads the picture on first use and keeps it in logo for later passes. A failed load sets
// logoFailed, so the file isn't read again at each redraw.
void FormMainPage::displayLogo(DisplayAdapter* a) {
  if (logoFailed) return;
  if (!logo.pixels || !logo.bpp || !logo.width || !logo.height) {
    if (Media::createPngFromFileAlpha(&logo, "./Img/logo.bin") != 0) {
      logoFailed = true;
      return;
    }
  }
  a->bitmap(logo.pixels, (int(a->width) - int(logo.width)) / 2, (int(a->height) - int(logo.height)) / 2,
            int(logo.width), int(logo.height), 255, logo.bpp);
}

// Draws one item through an adapter whose origin is the window's corner and returns whether the
// model box may still be drawn. An index for which the hook has no item draws nothing and leaves
// the box in place.
bool FormMainPage::drawWindow(int index, int8_t slot, DisplayAdapter* page) {
  DisplayedItem item{};
  if (!mainPageHooks().item || !mainPageHooks().item(index, &item)) return true;
  const int kind = item.flags & 7;
  // Without this, a sensor that returns to the slot after another kind of window would show its
  // old buffered value until the next refresh.
  if (kind != ITEM_SENSOR) shownSensors[slot].valid = false;
  // The print methods get the item but not the slot; printTelemetry finds its entry in
  // shownSensors through this member.
  drawingSlot_ = slot;
  const bool terminal = kind == ITEM_SYSTEM && item.id == WINDOW_TERMINAL;
  // A Lua window sizes itself by its record: small, big or the whole page.
  const int luaSize = kind == ITEM_LUA && mainPageHooks().luaWindowSize
                          ? mainPageHooks().luaWindowSize(uint32_t(item.id), item.parameter)
                          : -1;
  // A Lua window without a size hook has luaSize -1 and comes out small. The terminal is class 2,
  // so `big` stays false for it whatever its flag says, and printRvBox can use that flag to choose
  // its texts.
  const int size = itemSize(item, luaSize);
  const bool wholePage = size == 3;
  bool big = size == 1;
  if (kind == ITEM_LUA) {
    // The window's drawing reads its size from the flag, as the other windows do.
    item.flags = uint8_t(big ? item.flags | 0x08 : item.flags & ~0x08);
  }
  int x = kPageSlotX[slot], y = kPageSlotY[slot];
  int w = terminal ? kPageTerminalWidth : kPageWindowWidth;
  int h = terminal || big ? 90 : 45;
  // A whole-page window ignores its slot's corner and takes the full width down to y 180, where
  // the model box also ends.
  if (wholePage) {
    x = y = 0;
    w = kPageScreenWidth;
    h = 180;
  }
  DisplayAdapter win(page);
  win.setDimensions(int16_t(x), int16_t(y), uint16_t(w), uint16_t(h));
  Form::setColor(&win, 2);
  // The frame starts 5 pixels down, which leaves a gap between windows stacked 45 apart: it is 40
  // high in a small window and 85 in a big one.
  if (!wholePage) win.rectangle(0, 5, unsigned(w), unsigned(h - 5));
  const bool picture = kind == ITEM_SYSTEM && item.id == WIN_MODEL_PICTURE;
  if (!picture) {
    // Filled before the window's own method runs, because pageWindowTitle writes its text on top
    // of this bar. The model picture has no title and so gets no bar.
    win.filledRectangle(1, 6, unsigned(w - 2), unsigned(Font::getFontHeight(FONT_10x12_BOLD) + 3));
  }
  if (kind == ITEM_TIMER) {
    printTimer(item, &win);
  } else if (kind == ITEM_SENSOR) {
    printTelemetry(item, &win);
  } else if (kind == ITEM_LUA) {
    printLuaWindow(item, &win);
  } else if (kind == ITEM_SYSTEM) {
    // A number without a case keeps its frame and an empty title bar.
    switch (item.id) {
      case WIN_ANTENNA_A:
      case WIN_ANTENNA_B: printAntenna(item, &win); break;
      case WIN_MEMORY: printDebug(&win); break;
      case WINDOW_TERMINAL: printRvBox(item, &win); break;
      case WIN_FLIGHT_MODE: printFlightMode(&win); break;
      case WIN_RX_VOLTAGE: printRxVoltage(item, &win); break;
      case WIN_USER_NAME: printUsername(item, &win); break;
      case WIN_TRIMS: printTrim(item, &win); break;
      case WIN_TX_BATTERY: printTxVoltage(item, &win); break;
      case WIN_MODEL_TIME: printModelTime(&win); break;
      case WIN_MODEL_PICTURE: printModelImage(item, &win); break;
      case WIN_ANTENNA_900: printAntenna900(item, &win); break;
      case WIN_DEVICE_VALUE: printIQSTelemetry(item, &win); break;
      default: break;
    }
  }
  // A whole-page window of size code 4 or more covers the model box too.
  return !(wholePage && luaSize >= 4);
}

// Copies the timer between startEditingIf and finishEditing and draws from the copy, so no drawing
// happens while the model is held. If the model can't be held or has no such timer, only the title
// without a name appears.
void FormMainPage::printTimer(const DisplayedItem& item, DisplayAdapter* a) {
  Model* m = config.getModel();
  const bool big = itemIsBig(item);
  Timer timer;
  bool found = false;
  if (m->startEditingIf()) {
    if (Timer* t = m->getTimerById(int16_t(item.id))) {
      timer = *t;
      found = true;
    }
    m->finishEditing(false);
  }
  String name(text(264));
  if (found) name.append(timer.name.data);
  pageWindowTitle(a, name.data);
  if (!found) return;

  const uint8_t running = mainPageHooks().timerState ? mainPageHooks().timerState() : 0;
  // In timer state 1 the lap asked for is -1; in other states it is the remembered one, with a
  // negative index raised to 0. The result is written back, so after state 1 the display begins at
  // lap 0 again.
  const int8_t lap = running == 1 ? int8_t(-1) : int8_t(lapIndex < 0 ? 0 : lapIndex);
  lapIndex = lap;
  RTC_t time{};
  const bool lapShown = timer.getTime(&time, lap);
  if (lapShown) status |= ST_LAP_FOUND;

  char tenths[8];
  // Cut, not rounded: 987 ms gives ".9". The tenths are placed first because the clock to their
  // left ends where they begin.
  snprintf(tenths, sizeof tenths, ".%d", time.millisecond / 100);
  const int tenthsX = kPageRightEdge - pageTextWidth(tenths, FONT_19x22_BOLD);
  if (big) a->string(tenthsX, 43, tenths, FONT_19x22_BOLD);
  else a->string(tenthsX, 27, tenths, FONT_10x12_BOLD);

  char clock[24];
  // A lap never gets a minus sign; the sign belongs to the timer's own time. A small window puts a
  // blank in its place.
  const char* sign = !lapShown && timer.time < 0 ? "-" : big ? "" : " ";
  snprintf(clock, sizeof clock, "%s%d:%02d:%02d", sign, time.hour, time.minute, time.second);
  if (big) {
    // The large font is used only if the whole clock starts inside the window. A longer one, for
    // instance with many hour digits, falls back to font 2 on the row of the tenths.
    const int x = tenthsX - pageTextWidth(clock, FONT_30x40_BOLD);
    if (x > 0) a->string(x, 30, clock, FONT_30x40_BOLD);
    else pageRightAligned(a, tenthsX, 43, clock, FONT_19x22_BOLD);
  } else {
    pageRightAligned(a, tenthsX, 20, clock, FONT_19x22_BOLD);
  }

  // The stop picture has priority over the lap number, so a reset lap timer shows no lap label.
  if (timer.isReset()) {
    Form::setColor(a, 2);
    if (big) a->bitmap(Images::StopSmall, kPageRightEdge - Images::StopSmall.width, 70);
    else a->bitmap(Images::StopSmall, 5, 25);
    Form::setColor(a, 1);
  } else if (timer.type() == Timer::TYPE_LAPS) {
    char label[8];
    // Laps count from 0 inside and from 1 on the screen: lap 0 is shown as "1".
    if (lapShown) snprintf(label, sizeof label, "%d", lap + 1);
    else snprintf(label, sizeof label, "-");
    a->string(8, big ? 70 : 27, label, FONT_10x12_BOLD);
  }
}

void FormMainPage::printFlightMode(DisplayAdapter* a) {
  pageWindowTitle(a, text(38));
  Model* m = config.getModel();
  FlightMode* mode = m->getFlightMode(int(m->currentFlightMode));
  // Without a flight mode the window keeps only its title.
  if (mode) pageRightAligned(a, kPageRightEdge, 20, mode->name.data, FONT_19x22_BOLD);
}

void FormMainPage::printUsername(const DisplayedItem& item, DisplayAdapter* a) {
  pageWindowTitle(a, text(303));
  const char* user = config.userName.data ? config.userName.data : "";
  // The length counts bytes, so a name with multi-byte characters reaches the smaller font with
  // fewer than 13 letters.
  const Font_Enum font = config.userName.length < 13 ? FONT_19x22_BOLD : FONT_14x18_BOLD;
  const int area = itemIsBig(item) ? 80 : 40;
  // Centres the text in the body height, then moves it down by 12 to clear the title bar. A font
  // 20 high in a small window would start at (40 - 20) / 2 + 12 = 22.
  pageRightAligned(a, kPageRightEdge, (area - Font::getFontHeight(font)) / 2 + 12, user, font);
}

void FormMainPage::printRxVoltage(const DisplayedItem& item, DisplayAdapter* a) {
  pageWindowTitle(a, text(258));
  const bool big = itemIsBig(item);
  const bool doublePath = config.trainerMode == 3;
  char value[32] = "-";
  // Without a signal the value stays "-", although the buffered voltages may still hold earlier
  // figures.
  if (config.isSignal(nullptr)) {
    char v1[12], v2[12];
    pageVolts(v1, sizeof v1, bufferedRxVoltage1);
    if (doublePath) {
      pageVolts(v2, sizeof v2, bufferedRxVoltage2);
      snprintf(value, sizeof value, "%s%s %s%s", v1, text(34), v2, text(34));
    } else {
      snprintf(value, sizeof value, "%s%s", v1, text(34));
    }
  }
  // Two voltages take at least nine bytes, as in "0.00 0.00", and so never get the large font. A
  // single one such as "12.34" does, if its unit adds no more than one byte.
  const Font_Enum font = big && strlen(value) < 7 ? FONT_30x40_BOLD : FONT_19x22_BOLD;
  pageRightAligned(a, kPageRightEdge, big ? 30 : 20, value, font);
  if (!big) return;
  char lows[12], highs[12], line[48];
  // The range covers the first voltage only and is read directly, not from the buffered copies; it
  // is drawn with or without a signal.
  pageVolts(lows, sizeof lows, rxVoltage1MIN);
  pageVolts(highs, sizeof highs, rxVoltage1MAX);
  snprintf(line, sizeof line, "%s .. %s%s", lows, highs, text(34));
  pageRightAligned(a, kPageRightEdge, 70, line, FONT_10x12_BOLD);
}

void FormMainPage::printTxVoltage(const DisplayedItem& item, DisplayAdapter* a) {
  String name(text(259));
  // The plus signs blink: they are added in odd seconds while bit 3 of the power status is set.
  if ((config.getPowerStatus() & 0x08) && (txGetTime() / 1000u) % 2) {
    name.append(" ");
    name.append(" +++");
  }
  pageWindowTitle(a, name.data);
  const bool big = itemIsBig(item);
  const int y = big ? 28 : 20;
  char current[16], voltage[16];
  snprintf(current, sizeof current, "%3umA", batteryCurrent);
  pageRightAligned(a, 70, y, current, FONT_19x22_BOLD);
  char v[12];
  pageVolts(v, sizeof v, batteryVoltage);
  snprintf(voltage, sizeof voltage, "%s%s", v, text(34));
  pageRightAligned(a, kPageRightEdge, y, voltage, FONT_19x22_BOLD);
  // Separates the current, which ends at 70, from the voltage. In a big window it stops at 53, on
  // the horizontal line above the capacity.
  a->line(78, 21, 78, big ? 53 : int(a->height) - 2);
  if (!big) return;
  a->line(0, 53, int(a->width) - 1, 53);
  char capacity[20];
  // The capacity is held in tenths of a mAh: 12345 gives "1234.5mAh".
  snprintf(capacity, sizeof capacity, "%u.%umAh", batteryCapacity / 10u, batteryCapacity % 10u);
  pageRightAligned(a, kPageRightEdge, 56, capacity, FONT_19x22_BOLD);
}

void FormMainPage::printModelTime(DisplayAdapter* a) {
  pageWindowTitle(a, text(446));
  // 3725000 ms gives 3725 s, shown as "1:02:05". Hours are not wrapped at 24, so a long total
  // simply gets more digits.
  const uint64_t seconds = config.getModel()->modelTimeMs / 1000u;
  char t[32];
  snprintf(t, sizeof t, "%llu:%02u:%02u", (unsigned long long)(seconds / 3600u),
           unsigned(seconds / 60u % 60u), unsigned(seconds % 60u));
  pageRightAligned(a, kPageRightEdge, 20, t, FONT_19x22_BOLD);
}

void FormMainPage::printModelImage(const DisplayedItem& item, DisplayAdapter* a) {
  Model* m = config.getModel();
  const int areaHeight = itemIsBig(item) ? 83 : 38;
  // An empty path skips the lookup; a picture without pixels is treated the same way, and both end
  // at the "..." below.
  Media::MediaImage* picture = m->imagePath.length ? GetModelImage(m->imagePath, 1) : nullptr;
  if (picture && picture->pixels) {
    DisplayAdapter area(a);
    // The area lies inside the frame, whose top line is at 5: 6 + 38 = 44 in a small window and 6
    // + 83 = 89 in a big one.
    area.setDimensions(1, 6, 150, uint16_t(areaHeight));
    // Centred both ways: a picture 100 wide starts at 25, and one wider than 150 starts at a
    // negative x, so it sticks out equally on both sides.
    area.bitmap(picture->pixels, (150 - int(picture->width)) / 2, (areaHeight - int(picture->height)) / 2,
                int(picture->width), int(picture->height), 255, picture->bpp);
    return;
  }
  Form::setColor(a, 1);
  pageRightAligned(a, kPageRightEdge, itemIsBig(item) ? 35 : 20, "...", FONT_19x22_BOLD);
}

namespace {

// The level of an antenna (0-9), or "-" without signal.
void pageAntennaLevel(char* out, size_t size, bool signal, uint8_t raw) {
  if (signal) snprintf(out, size, "%u", getSignalFromRaw(raw));
  else snprintf(out, size, "-");
}

// A row of two antenna levels (right-aligned at 35 and 80) with their labels below.
void pageAntennaRow(DisplayAdapter* a, int row, int labelRow, bool signal, uint8_t rawA, uint8_t rawB,
                    const char* nameA, const char* nameB) {
  char level[4];
  // One buffer serves both antennas, so the first level has to be drawn before the second is
  // formatted.
  pageAntennaLevel(level, sizeof level, signal, rawA);
  pageRightAligned(a, 35, row, level, FONT_19x22_BOLD);
  pageAntennaLevel(level, sizeof level, signal, rawB);
  pageRightAligned(a, 80, row, level, FONT_19x22_BOLD);
  // The labels in font 3 stand where they would end in font 1.
  a->string(23 - pageTextWidth(nameA, FONT_14x18_BOLD), labelRow, nameA, FONT_10x12_BOLD);
  a->string(68 - pageTextWidth(nameB, FONT_14x18_BOLD), labelRow, nameB, FONT_10x12_BOLD);
}

void pageAntennaPercent(DisplayAdapter* a, int row, bool signal, uint8_t percent) {
  char t[12];
  // Without a signal the percentage is shown as 0, not as "-" like the levels beside it.
  snprintf(t, sizeof t, "%3u%s", signal ? percent : 0u, text(26));
  pageRightAligned(a, kPageRightEdge, row, t, FONT_19x22_BOLD);
}

}  // namespace

void FormMainPage::printAntenna(const DisplayedItem& item, DisplayAdapter* a) {
  pageWindowTitle(a, text(377));
  const bool big = itemIsBig(item);
  // The second antenna pair needs a big window; a small one shows A1 and A2 even in double path
  // mode.
  const bool doublePath = big && config.trainerMode == TRAINER_DOUBLE_PATH;
  const bool signal = config.isSignal(nullptr);
  // With two pairs the first row moves up from 35 to 28, which leaves room for the second at 55.
  // Each label row lies 7 below its level row.
  const int row = big ? (doublePath ? 28 : 35) : 20;
  const int labelRow = big ? (doublePath ? 35 : 42) : 27;
  pageAntennaRow(a, row, labelRow, signal, bufferedAntenna[0], bufferedAntenna[1], "A1", "A2");
  // The levels come from the copies made at a refresh, while the percentages are read directly in
  // each pass and can change between refreshes.
  pageAntennaPercent(a, row, signal, txPercent1);
  if (doublePath) {
    pageAntennaRow(a, 55, 62, signal, bufferedAntenna[2], bufferedAntenna[3], "A3", "A4");
    pageAntennaPercent(a, 55, signal, txPercent2);
  }
  if (big) a->string(5, 75, "Duovel 2.4GHz", FONT_10x12_BOLD);
}

// The 900 MHz receiver's two antennas (no percentage) and, in a big window, its voltage.
void FormMainPage::printAntenna900(const DisplayedItem& item, DisplayAdapter* a) {
  String title(text(377));
  title.append(" 900MHz");
  pageWindowTitle(a, title.data);
  const bool big = itemIsBig(item);
  Model* m = config.getModel();
  // This receiver has its own link test; config.isSignal, used for the other antenna window, plays
  // no part here.
  const bool signal = m && m->receiver900LinkUp();
  pageAntennaRow(a, big ? 35 : 20, big ? 42 : 27, signal, bufferedAntenna900[0], bufferedAntenna900[1], "A1", "A2");
  if (!big) return;
  a->string(5, 75, "Duovel 900MHz", FONT_10x12_BOLD);
  // Without a link the voltage is left out altogether, since the buffered figure could be from
  // before the loss.
  if (!signal) return;
  char volts[12], line[24];
  snprintf(volts, sizeof volts, "%u.%02u", bufferedRxVoltage900 / 100u, bufferedRxVoltage900 % 100u);
  snprintf(line, sizeof line, "%4s%s", volts, text(34));
  pageRightAligned(a, kPageRightEdge, 58, line, FONT_19x22_BOLD);
}

void FormMainPage::printDebug(DisplayAdapter* a) {
  pageWindowTitle(a, text(387));
  String ext, in;
  fillExtRam(ext, "Ext: ");
  fillIntRam(in, "Int: ");
  // When the "Ext" text comes back empty, the "Int" line moves up from 41 to the first row at 27.
  const bool hasExt = ext.length > 0;
  if (hasExt) a->string(8, 27, ext, FONT_10x12_BOLD);
  a->string(8, hasExt ? 41 : 27, in, FONT_10x12_BOLD);
}

void FormMainPage::printRvBox(const DisplayedItem& item, DisplayAdapter* a) {
  pageWindowTitle(a, text(395));
  // The size flag has another meaning here: it selects the second pair of texts, not a larger
  // window.
  const bool second = (item.flags & 0x08) != 0;
  const char* lines[2] = {second ? ravletText3 : ravletText1, second ? ravletText4 : ravletText2};
  // Sixteen cells of 16 pixels are 256 wide, so in the 311 pixel window the text starts at (311 -
  // 256) / 2 = 27.
  const int left = (int(a->width) - 256) / 2;
  for (int l = 0; l < 2; ++l) {
    String line;
    loadStringFromRavlet(line, lines[l]);
    int cell = 0;
    // The byte index and the cell index advance separately, because a character of up to four
    // bytes takes a single cell. Characters beyond the sixteenth are dropped.
    for (int i = 0; i < line.length && cell < 16;) {
      // One character (its UTF-8 bytes) per 16-pixel cell, centred.
      int n = 1;
      const uint8_t c = uint8_t(line.data[i]);
      if (c >= 0xF0) n = 4;
      else if (c >= 0xE0) n = 3;
      else if (c >= 0xC0) n = 2;
      char glyph[5] = {};
      // The second test stops at the end of the text when its last character is cut short; the
      // zeroed buffer keeps the glyph terminated.
      for (int k = 0; k < n && i + k < line.length; ++k) glyph[k] = line.data[i + k];
      const int w = pageTextWidth(glyph, FONT_19x22_BOLD);
      a->string(left + 16 * cell + (16 - w) / 2, l == 0 ? 30 : 54, glyph, FONT_19x22_BOLD);
      i += n;
      ++cell;
    }
  }
}

void FormMainPage::printTrim(const DisplayedItem& item, DisplayAdapter* a) {
  status |= ST_TRIMS_SHOWN;
  pageWindowTitle(a, text(115));
  Model* m = config.getModel();
  int16_t trims[4] = {};
  bool reversed[4] = {};
  // Trim numbers in drawing order: index 0 holds trim 2, index 1 trim 3, index 2 trim 1 and index
  // 3 trim 0. Both arrays above go by this index, not by the trim number.
  static const int kOrder[4] = {2, 3, 1, 0};
  // If the model can't be held, the zeros set above are drawn as if all trims were centred.
  if (m->startEditingIf()) {
    for (int i = 0; i < 4; ++i) {
      int16_t owner = 0;
      trims[i] = m->getTrim(kOrder[i], true, &owner);
      // getTrim fills in the id of the function that owns the trim; the direction of that
      // function's control decides whether the marker is mirrored.
      ModelFunction* f = m->getFunctionById(owner);
      reversed[i] = f && f->control.isAssigned() && f->control.isReversed();
    }
    m->finishEditing(false);
  }
  const bool big = itemIsBig(item);
  Form::setColor(a, 1);
  char v[12];
  // Each call overwrites the same buffer, so a result must be drawn before the next call.
  auto value = [&](int i) {
    snprintf(v, sizeof v, big ? "%d%%" : "%d", trims[i]);
    return v;
  };
  // Scales 40 trim units to 11 pixels, cutting toward zero: 100 gives 27 and -100 gives -27, which
  // just fits the big window's tracks. Reversal mirrors the marker only; the printed number keeps
  // its sign.
  auto marker = [&](int i) { return int((reversed[i] ? -trims[i] : trims[i]) * 11 / 40); };
  const Font_Enum font = big ? FONT_19x22_BOLD : FONT_10x12_BOLD;
  // Trim 2: horizontal, left half.
  pageRightAligned(a, 70, big ? 58 : 28, value(0), font);
  // Trim 3: vertical, left edge.
  a->string(15, big ? 24 : 22, value(1), font);
  // Trim 1: vertical, right edge.
  pageRightAligned(a, 135, big ? 24 : 22, value(2), font);
  // Trim 0: horizontal, right half.
  a->string(80, big ? 58 : 28, value(3), font);
  if (big) {
    a->line(68, 82, 13, 82);
    a->line(40, 77, 40, 87);
    // The block is 3 wide and starts one pixel before the centre tick at 40, so a trim of 0 sits
    // exactly on it.
    a->filledRectangle(39 + marker(0), 79, 3, 7);
    a->line(8, 25, 8, 80);
    a->line(3, 52, 13, 52);
    // Subtracted because y grows downward: a positive marker offset moves the block up.
    a->filledRectangle(5, 51 - marker(1), 7, 3);
    a->line(142, 25, 142, 80);
    a->line(137, 52, 147, 52);
    a->filledRectangle(139, 51 - marker(2), 7, 3);
    a->line(80, 82, 135, 82);
    a->line(107, 77, 107, 87);
    a->filledRectangle(106 + marker(3), 79, 3, 7);
  } else {
    // The small window has the axes and their centre ticks but no moving block, so the number
    // alone tells the trim.
    a->line(68, 41, 48, 41);
    a->line(58, 39, 58, 44);
    a->line(8, 22, 8, 40);
    a->line(5, 31, 11, 31);
    a->line(142, 22, 142, 40);
    a->line(139, 31, 145, 31);
    a->line(80, 41, 100, 41);
    a->line(90, 39, 90, 44);
  }
}

namespace {

// The model box's picture of the model's type and its left edge.
const Image* boxTypePicture(const Model* m, int* x) {
  *x = 152 - 30;
  if (m->modelType == MODEL_AERO) {
    *x = 152 - 39;
    return &Images::ModelAircraftSmall;
  }
  if (m->modelType == MODEL_HELI) {
    *x = 152 - 42;
    return &Images::ModelHeliSmall;
  }
  // These two types share the default edge of 122, while the aircraft starts at 113 and the
  // helicopter at 110. The edge also limits the width of the trainer status.
  return m->modelType == MODEL_COPTER ? &Images::ModelCopterSmall : &Images::ModelGeneralSmallSorel;
}

constexpr int kTrainerStatusX = 10, kTrainerStatusY = 127;
// A status that would reach the model picture takes the small bold font, on the same baseline.
constexpr int kTrainerStatusSmallY = kTrainerStatusY + 4;
constexpr int kTrainerMarkGap = 5, kPictureGap = 3;

// The trainer status left of the model picture (ending before `pictureLeft`), with room for a
// mark `markWidth` wide after it; returns where the mark goes.
int trainerStatus(DisplayAdapter* a, const char* status, int markWidth, int pictureLeft) {
  // With the picture at 122 and no mark, the room is 122 - 3 - 10 = 109. A mark 20 wide takes
  // another 25 with its gap and leaves 84.
  const int room = pictureLeft - kPictureGap - kTrainerStatusX - (markWidth ? kTrainerMarkGap + markWidth : 0);
  const bool bold = pageTextWidth(status, FONT_14x18_BOLD) <= room;
  const Font_Enum font = bold ? FONT_14x18_BOLD : FONT_10x12_BOLD;
  DisplayAdapter line(a);
  // The area ends at the start of the text plus its room, the same limit that the return value
  // uses for a status too wide even in the small font.
  line.setDimensions(0, 0, uint16_t(pictureLeft - kPictureGap - (markWidth ? kTrainerMarkGap + markWidth : 0)),
                     a->height);
  line.string(kTrainerStatusX, bold ? kTrainerStatusY : kTrainerStatusSmallY, status, font);
  const int end = kTrainerStatusX + pageTextWidth(status, font);
  // The mark follows the text after its gap but no further than the room allows. With a room of 84
  // it goes to 99 at most, so a mark 20 wide ends at 119, 3 before a picture at 122.
  return (end < kTrainerStatusX + room ? end : kTrainerStatusX + room) + kTrainerMarkGap;
}

}  // namespace

// Draws the model box from the frame inward. The picture is chosen before the status is written,
// because its left edge limits the trainer text, and it is drawn afterwards.
void FormMainPage::displayPaging(DisplayAdapter* a) {
  Model* m = config.getModel();
  // The throttle badge: cut before idle; an unassigned switch counts as off.
  const char* badge = nullptr;
  if (m->throttleCutSwitch.isAssigned() && m->throttleCutSwitch.getValue() > 0) badge = text(7);
  else if (m->throttleIdleSwitch.isAssigned() && m->throttleIdleSwitch.getValue() > 0) badge = text(344);
  if (badge) {
    Form::setColor(a, 2);
    a->filledRectangle(5, 154, 60, 26);
    Form::setColor(a, 3);
    // pageTextWidth keeps only the low three bits of the font, so 10 is measured as font 2.
    a->string((64 - pageTextWidth(badge, 10)) / 2, 156, badge, 10);
  }

  Form::setColor(a, 2);
  a->rectangle(5, 95, 152, 85);
  a->filledRectangle(6, 96, 150, unsigned(Font::getFontHeight(FONT_19x22_BOLD) + 3));
  {
    DisplayAdapter name(a);
    // Ends the name's area at 153, inside the box's right edge at 157.
    name.setDimensions(0, 0, 153, a->height);
    Form::setColor(&name, 3);
    name.string(8, 96, m->name.data ? m->name.data : "", 34);
  }

  Media::MediaImage* own = m->imagePath.length ? GetModelImage(m->imagePath, 2) : nullptr;
  const bool ownShown = own && own->pixels;
  // The left edge of the frame drawn around the model's own picture, one pixel before the picture
  // itself.
  int pictureLeft = ownShown ? 150 - int(own->width) : 0;
  const Image* typePicture = ownShown ? nullptr : boxTypePicture(m, &pictureLeft);

  Form::setColor(a, 1);
  const int16_t power = config.getPowerStatus();
  const bool oddSecond = (txGetTime() / 1000u) % 2 != 0;
  // The first status that holds is shown. In even seconds this test fails even with bit 3 set, so
  // a lower status, if one holds, alternates with this text. Negative values are excluded first
  // because -1 has all bits set and would match both power tests.
  if (power >= 0 && (power & 0x08) && oddSecond) a->string(10, 125, text(4), FONT_19x22_BOLD);
  else if (power >= 0 && (power & 0x04)) a->string(10, 125, text(401), FONT_19x22_BOLD);
  else if (USB_Connected) a->string(10, 125, text(310), FONT_19x22_BOLD);
  else if (config.trainerMode == 1) trainerStatus(a, text(241), 0, pictureLeft);
  else if (config.trainerMode == 3) trainerStatus(a, text(435), 0, pictureLeft);
  else if (config.trainerMode == 2 || config.trainerMode == 4) {
    // The mark shows off when the switch is unassigned or its value is 0 or less. In mode 2 it
    // also does so once packetTimeout2 reaches 2000, whatever the switch says.
    const bool off = !m->trainerSwitch.isAssigned() || m->trainerSwitch.getValue() <= 0 ||
                     (config.trainerMode == 2 && packetTimeout2 > 1999);
    const Image& mark = off ? Images::RejectSmall : Images::ConfirmSmall;
    const int x = trainerStatus(a, text(240), mark.width, pictureLeft);
    Form::setColor(a, off ? 4 : 2);
    a->bitmap(mark, x, 130);
    Form::setColor(a, 1);
  }

  // An empty page shows the start-up picture at the top.
  if (!mainPageHooks().itemCount || mainPageHooks().itemCount() == 0) drawLogoTop(a);

  if (ownShown) {
    const int w = int(own->width), h = int(own->height);
    Form::setColor(a, 2);
    // The frame leaves one pixel around the picture: for a width of 40 it runs from 110 to 152,
    // with the picture from 111 to 151.
    a->rectangle(150 - w, 124, unsigned(w + 2), unsigned(h + 2));
    a->bitmap(own->pixels, 151 - w, 125, w, h, 255, own->bpp);
    Form::setColor(a, 1);
  } else {
    a->bitmap(*typePicture, pictureLeft, 125);
  }

  // Limited before printing, so a list that has become shorter can't give a page number above the
  // page count. The windows of the new page follow in the next pass.
  if (currentPage > lastPage) currentPage = lastPage;
  char pages[16];
  snprintf(pages, sizeof pages, "%d/%d", currentPage + 1, lastPage + 1);
  const int pagesWidth = pageTextWidth(pages, FONT_19x22_BOLD);
  a->string(153 - pagesWidth, 155, pages, FONT_19x22_BOLD);
  const char* word = text(43);
  // The word ends 3 pixels before the page number, so it moves left when the number gets wider.
  a->string(150 - pagesWidth - pageTextWidth(word, FONT_14x18_BOLD), 158, word, FONT_14x18_BOLD);
}
