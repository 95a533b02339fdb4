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
#include "system-screens/systemhooks.h"
#include "ui/images.h"

namespace {

constexpr int kPageSlotX[MainPageSlots::kSlots] = {5, 5, 165, 165, 165, 165};
constexpr int kPageSlotY[MainPageSlots::kSlots] = {0, 45, 0, 45, 90, 135};
constexpr int kPageWindowWidth = 152;
constexpr int kPageTerminalWidth = 311;
constexpr int kPageRightEdge = 145;
constexpr int kPageScreenWidth = 320;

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
};

int pageTextWidth(const char* t, Font_Enum font) { return Font::getFontWidth(Font_Enum(font & 7), t, -1); }

// Text right-aligned at x; its left edge.
int pageRightAligned(DisplayAdapter* a, int x, int y, const char* t, Font_Enum font) {
  const int left = x - pageTextWidth(t, font);
  a->string(left, y, t, font);
  return left;
}

bool itemIsBig(const DisplayedItem& item) { return (item.flags & 0x08) != 0; }

// Hundredths of a volt with two decimals.
void pageVolts(char* out, size_t size, unsigned hundredths) {
  snprintf(out, size, "%u.%02u", hundredths / 100, hundredths % 100);
}

}  // namespace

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
    Stats stats{};
    if (config.getStats(&stats)) {
      batteryVoltage = stats.voltage;
      batteryCurrent = uint16_t(stats.current);
      batteryCapacity = uint16_t(stats.capacity);
    }
  }
  status = uint8_t(status & ~(ST_TRIMS_SHOWN | ST_LAP_FOUND));
  if (!config.getModel()) return;

  lastPage = getMaxTelemetryIndex();
  bool lowerRightFree = true;
  for (int8_t slot = 0; slot < MainPageSlots::kSlots; ++slot) {
    const int index = getDisplayIndex(currentPage, slot);
    if (index < 0) continue;
    if (slot >= 4) lowerRightFree = false;
    drawWindow(index, slot, adapter);
  }
  displayPaging(adapter);
  if (lowerRightFree) {
    DisplayAdapter area(adapter);
    area.setDimensions(165, 90, uint16_t(adapter->width - 165), uint16_t(adapter->height - 90));
    displayLogo(&area);
  }
}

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

void FormMainPage::drawWindow(int index, int8_t slot, DisplayAdapter* page) {
  DisplayedItem item{};
  if (!mainPageHooks().item || !mainPageHooks().item(index, &item)) return;
  const int kind = item.flags & 7;
  const bool terminal = kind == ITEM_SYSTEM && item.id == WINDOW_TERMINAL;
  const bool big = itemIsBig(item) && !terminal;
  const int w = terminal ? kPageTerminalWidth : kPageWindowWidth;
  const int h = terminal || big ? 90 : 45;
  DisplayAdapter win(page);
  win.setDimensions(int16_t(kPageSlotX[slot]), int16_t(kPageSlotY[slot]), uint16_t(w), uint16_t(h));
  Form::setColor(&win, 2);
  win.rectangle(0, 5, unsigned(w), unsigned(h - 5));
  const bool picture = kind == ITEM_SYSTEM && item.id == WIN_MODEL_PICTURE;
  if (!picture) {
    win.filledRectangle(1, 6, unsigned(w - 2), unsigned(Font::getFontHeight(FONT_10x12_BOLD) + 3));
  }
  if (kind == ITEM_TIMER) {
    printTimer(item, &win);
    return;
  }
  if (kind == ITEM_SENSOR) {
    printTelemetry(item, &win);
    return;
  }
  if (kind != ITEM_SYSTEM) return;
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
    default: break;
  }
}

namespace {

void pageWindowTitle(DisplayAdapter* a, const char* t) {
  Form::setColor(a, 3);
  a->string(8, 8, t, FONT_10x12_BOLD);
  Form::setColor(a, 1);
}

}  // namespace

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
  const int8_t lap = running == 1 ? int8_t(-1) : int8_t(lapIndex < 0 ? 0 : lapIndex);
  lapIndex = lap;
  RTC_t time{};
  const bool lapShown = timer.getTime(&time, lap);
  if (lapShown) status |= ST_LAP_FOUND;

  char tenths[8];
  snprintf(tenths, sizeof tenths, ".%d", time.millisecond / 100);
  const int tenthsX = kPageRightEdge - pageTextWidth(tenths, FONT_19x22_BOLD);
  if (big) a->string(tenthsX, 43, tenths, FONT_19x22_BOLD);
  else a->string(tenthsX, 27, tenths, FONT_10x12_BOLD);

  char clock[24];
  const char* sign = !lapShown && timer.time < 0 ? "-" : big ? "" : " ";
  snprintf(clock, sizeof clock, "%s%d:%02d:%02d", sign, time.hour, time.minute, time.second);
  if (big) {
    const int x = tenthsX - pageTextWidth(clock, FONT_30x40_BOLD);
    if (x > 0) a->string(x, 30, clock, FONT_30x40_BOLD);
    else pageRightAligned(a, tenthsX, 43, clock, FONT_19x22_BOLD);
  } else {
    pageRightAligned(a, tenthsX, 20, clock, FONT_19x22_BOLD);
  }

  if (timer.isReset()) {
    Form::setColor(a, 2);
    if (big) a->bitmap(Images::StopSmall, kPageRightEdge - Images::StopSmall.width, 70);
    else a->bitmap(Images::StopSmall, 5, 25);
    Form::setColor(a, 1);
  } else if (timer.type() == Timer::TYPE_LAPS) {
    char label[8];
    if (lapShown) snprintf(label, sizeof label, "%d", lap + 1);
    else snprintf(label, sizeof label, "-");
    a->string(8, big ? 70 : 27, label, FONT_10x12_BOLD);
  }
}

void FormMainPage::printFlightMode(DisplayAdapter* a) {
  pageWindowTitle(a, text(38));
  Model* m = config.getModel();
  FlightMode* mode = m->getFlightMode(int(m->currentFlightMode));
  if (mode) pageRightAligned(a, kPageRightEdge, 20, mode->name.data, FONT_19x22_BOLD);
}

void FormMainPage::printUsername(const DisplayedItem& item, DisplayAdapter* a) {
  pageWindowTitle(a, text(303));
  const char* user = config.userName.data ? config.userName.data : "";
  const Font_Enum font = config.userName.length < 13 ? FONT_19x22_BOLD : FONT_14x18_BOLD;
  const int area = itemIsBig(item) ? 80 : 40;
  pageRightAligned(a, kPageRightEdge, (area - Font::getFontHeight(font)) / 2 + 12, user, font);
}

void FormMainPage::printRxVoltage(const DisplayedItem& item, DisplayAdapter* a) {
  pageWindowTitle(a, text(258));
  const bool big = itemIsBig(item);
  const bool doublePath = config.trainerMode == 3;
  char value[32] = "-";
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
  const Font_Enum font = big && strlen(value) < 7 ? FONT_30x40_BOLD : FONT_19x22_BOLD;
  pageRightAligned(a, kPageRightEdge, big ? 30 : 20, value, font);
  if (!big) return;
  char lows[12], highs[12], line[48];
  pageVolts(lows, sizeof lows, rxVoltage1MIN);
  pageVolts(highs, sizeof highs, rxVoltage1MAX);
  snprintf(line, sizeof line, "%s .. %s%s", lows, highs, text(34));
  pageRightAligned(a, kPageRightEdge, 70, line, FONT_10x12_BOLD);
}

void FormMainPage::printTxVoltage(const DisplayedItem& item, DisplayAdapter* a) {
  String name(text(259));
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
  a->line(78, 21, 78, big ? 53 : int(a->height) - 2);
  if (!big) return;
  a->line(0, 53, int(a->width) - 1, 53);
  char capacity[20];
  snprintf(capacity, sizeof capacity, "%u.%umAh", batteryCapacity / 10u, batteryCapacity % 10u);
  pageRightAligned(a, kPageRightEdge, 56, capacity, FONT_19x22_BOLD);
}

void FormMainPage::printModelTime(DisplayAdapter* a) {
  pageWindowTitle(a, text(446));
  const uint64_t seconds = config.getModel()->modelTimeMs / 1000u;
  char t[32];
  snprintf(t, sizeof t, "%llu:%02u:%02u", (unsigned long long)(seconds / 3600u),
           unsigned(seconds / 60u % 60u), unsigned(seconds % 60u));
  pageRightAligned(a, kPageRightEdge, 20, t, FONT_19x22_BOLD);
}

void FormMainPage::printModelImage(const DisplayedItem& item, DisplayAdapter* a) {
  Model* m = config.getModel();
  const int areaHeight = itemIsBig(item) ? 83 : 38;
  Media::MediaImage* picture = m->imagePath.length ? GetModelImage(m->imagePath, 1) : nullptr;
  if (picture && picture->pixels) {
    DisplayAdapter area(a);
    area.setDimensions(1, 6, 150, uint16_t(areaHeight));
    area.bitmap(picture->pixels, (150 - int(picture->width)) / 2, (areaHeight - int(picture->height)) / 2,
                int(picture->width), int(picture->height), 255, picture->bpp);
    return;
  }
  Form::setColor(a, 1);
  pageRightAligned(a, kPageRightEdge, itemIsBig(item) ? 35 : 20, "...", FONT_19x22_BOLD);
}

void FormMainPage::printAntenna(const DisplayedItem& item, DisplayAdapter* a) {
  pageWindowTitle(a, text(377));
  const bool big = itemIsBig(item);
  const bool doublePath = big && config.trainerMode == 3;
  const bool signal = config.isSignal(nullptr);
  const int row = big ? (doublePath ? 28 : 35) : 20;
  const int labelRow = big ? (doublePath ? 35 : 42) : 27;
  auto level = [&](int antenna) {
    static char t[4];
    if (signal) snprintf(t, sizeof t, "%u", getSignalFromRaw(bufferedAntenna[antenna]));
    else snprintf(t, sizeof t, "-");
    return t;
  };
  auto percent = [&](uint8_t p) {
    static char t[12];
    snprintf(t, sizeof t, "%3u%s", signal ? p : 0u, text(26));
    return t;
  };
  auto label = [&](int x, int y, const char* name) {
    a->string(x - pageTextWidth(name, FONT_14x18_BOLD), y, name, FONT_10x12_BOLD);
  };
  pageRightAligned(a, 35, row, level(0), FONT_19x22_BOLD);
  pageRightAligned(a, 80, row, level(1), FONT_19x22_BOLD);
  pageRightAligned(a, kPageRightEdge, row, percent(txPercent1), FONT_19x22_BOLD);
  label(23, labelRow, "A1");
  label(68, labelRow, "A2");
  if (doublePath) {
    pageRightAligned(a, 35, 55, level(2), FONT_19x22_BOLD);
    pageRightAligned(a, 80, 55, level(3), FONT_19x22_BOLD);
    pageRightAligned(a, kPageRightEdge, 55, percent(txPercent2), FONT_19x22_BOLD);
    label(23, 62, "A3");
    label(68, 62, "A4");
  }
  if (big) a->string(5, 75, "Duovel 2.4GHz", FONT_10x12_BOLD);
}

void FormMainPage::printDebug(DisplayAdapter* a) {
  pageWindowTitle(a, text(387));
  String ext, in;
  fillExtRam(ext, "Ext: ");
  fillIntRam(in, "Int: ");
  const bool hasExt = ext.length > 0;
  if (hasExt) a->string(8, 27, ext, FONT_10x12_BOLD);
  a->string(8, hasExt ? 41 : 27, in, FONT_10x12_BOLD);
}

void FormMainPage::printRvBox(const DisplayedItem& item, DisplayAdapter* a) {
  pageWindowTitle(a, text(395));
  const bool second = (item.flags & 0x08) != 0;
  const char* lines[2] = {second ? ravletText3 : ravletText1, second ? ravletText4 : ravletText2};
  const int left = (int(a->width) - 256) / 2;
  for (int l = 0; l < 2; ++l) {
    String line;
    loadStringFromRavlet(line, lines[l]);
    int cell = 0;
    for (int i = 0; i < line.length && cell < 16;) {
      // One character (its UTF-8 bytes) per 16-pixel cell, centred.
      int n = 1;
      const uint8_t c = uint8_t(line.data[i]);
      if (c >= 0xF0) n = 4;
      else if (c >= 0xE0) n = 3;
      else if (c >= 0xC0) n = 2;
      char glyph[5] = {};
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
  static const int kOrder[4] = {2, 3, 1, 0};
  if (m->startEditingIf()) {
    for (int i = 0; i < 4; ++i) {
      int16_t owner = 0;
      trims[i] = m->getTrim(kOrder[i], true, &owner);
      ModelFunction* f = m->getFunctionById(owner);
      reversed[i] = f && f->control.isAssigned() && f->control.isReversed();
    }
    m->finishEditing(false);
  }
  const bool big = itemIsBig(item);
  Form::setColor(a, 1);
  char v[12];
  auto value = [&](int i) {
    snprintf(v, sizeof v, big ? "%d%%" : "%d", trims[i]);
    return v;
  };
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
    a->filledRectangle(39 + marker(0), 79, 3, 7);
    a->line(8, 25, 8, 80);
    a->line(3, 52, 13, 52);
    a->filledRectangle(5, 51 - marker(1), 7, 3);
    a->line(142, 25, 142, 80);
    a->line(137, 52, 147, 52);
    a->filledRectangle(139, 51 - marker(2), 7, 3);
    a->line(80, 82, 135, 82);
    a->line(107, 77, 107, 87);
    a->filledRectangle(106 + marker(3), 79, 3, 7);
  } else {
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

// The model box's picture of the model's type, in colour role 1.
void boxTypePicture(DisplayAdapter* a, const Model* m) {
  const Image* picture = &Images::ModelGeneralSmallSorel;
  int x = 152 - 30;
  if (m->modelType == MODEL_AERO) {
    picture = &Images::ModelAircraftSmall;
    x = 152 - 39;
  } else if (m->modelType == MODEL_HELI) {
    picture = &Images::ModelHeliSmall;
    x = 152 - 42;
  } else if (m->modelType == MODEL_COPTER) {
    picture = &Images::ModelCopterSmall;
  }
  a->bitmap(*picture, x, 125);
}

}  // namespace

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
    a->string((64 - pageTextWidth(badge, 10)) / 2, 156, badge, 10);
  }

  Form::setColor(a, 2);
  a->rectangle(5, 95, 152, 85);
  a->filledRectangle(6, 96, 150, unsigned(Font::getFontHeight(FONT_19x22_BOLD) + 3));
  {
    DisplayAdapter name(a);
    name.setDimensions(0, 0, 153, a->height);
    Form::setColor(&name, 3);
    name.string(8, 96, m->name.data ? m->name.data : "", 34);
  }

  Form::setColor(a, 1);
  const int16_t power = config.getPowerStatus();
  const bool oddSecond = (txGetTime() / 1000u) % 2 != 0;
  if (power >= 0 && (power & 0x08) && oddSecond) a->string(10, 125, text(4), FONT_19x22_BOLD);
  else if (power >= 0 && (power & 0x04)) a->string(10, 125, text(401), FONT_19x22_BOLD);
  else if (USB_Connected) a->string(10, 125, text(310), FONT_19x22_BOLD);
  else if (config.trainerMode == 1) a->string(10, 127, text(241), FONT_14x18_BOLD);
  else if (config.trainerMode == 3) a->string(10, 127, text(435), FONT_14x18_BOLD);
  else if (config.trainerMode == 2 || config.trainerMode == 4) {
    a->string(10, 127, text(240), FONT_14x18_BOLD);
    const bool off = !m->trainerSwitch.isAssigned() || m->trainerSwitch.getValue() <= 0 ||
                     (config.trainerMode == 2 && packetTimeout2 > 1999);
    const int x = pageTextWidth(text(240), FONT_14x18_BOLD) + 15;
    Form::setColor(a, off ? 4 : 2);
    a->bitmap(off ? Images::RejectSmall : Images::ConfirmSmall, x, 130);
    Form::setColor(a, 1);
  }

  // An empty page shows the start-up picture at the top.
  if (!mainPageHooks().itemCount || mainPageHooks().itemCount() == 0) drawLogoTop(a, kPageScreenWidth);

  Media::MediaImage* own = m->imagePath.length ? GetModelImage(m->imagePath, 2) : nullptr;
  if (own && own->pixels) {
    const int w = int(own->width), h = int(own->height);
    Form::setColor(a, 2);
    a->rectangle(150 - w, 124, unsigned(w + 2), unsigned(h + 2));
    a->bitmap(own->pixels, 151 - w, 125, w, h, 255, own->bpp);
    Form::setColor(a, 1);
  } else {
    boxTypePicture(a, m);
  }

  if (currentPage > lastPage) currentPage = lastPage;
  char pages[16];
  snprintf(pages, sizeof pages, "%d/%d", currentPage + 1, lastPage + 1);
  const int pagesWidth = pageTextWidth(pages, FONT_19x22_BOLD);
  a->string(153 - pagesWidth, 155, pages, FONT_19x22_BOLD);
  const char* word = text(43);
  a->string(150 - pagesWidth - pageTextWidth(word, FONT_14x18_BOLD), 158, word, FONT_14x18_BOLD);
}

namespace {

// A value with its decimals ("12.34"); a cut last character when asked.
void sensorWithDecimals(char* out, size_t size, int32_t value, uint8_t decimals) {
  if (decimals == 0) {
    snprintf(out, size, "%ld", long(value));
    return;
  }
  long scale = 1;
  for (int i = 0; i < decimals && i < 9; ++i) scale *= 10;
  const long magnitude = labs(long(value));
  snprintf(out, size, "%s%ld.%0*ld", value < 0 ? "-" : "", magnitude / scale, int(decimals), magnitude % scale);
}

}  // namespace

void FormMainPage::printTelemetry(const DisplayedItem& item, DisplayAdapter* a) {
  Model* m = config.getModel();
  const bool big = itemIsBig(item);
  Telemetry sensor;
  Telemetry device;
  int order = 0;
  bool found = false;
  if (m->startEditingIf()) {
    if (Telemetry* t = m->getTelemetryByIdPtr(uint32_t(item.id), item.parameter, nullptr)) {
      sensor = *t;
      found = true;
      if (Telemetry* d = m->getTelemetryByIdPtr(uint32_t(item.id), 0, nullptr)) device = *d;
      order = m->getSensorLabelOrder(t);
    }
    m->finishEditing(false);
  }
  if (!found) return;

  // Title: "<device>-<order>: <label>", or a part of it that fits, alternating every 2 s.
  String deviceName, title, label;
  appendStringFromRavlet(deviceName, device.label);
  if (deviceName.length && order != 0) {
    char n[12];
    snprintf(n, sizeof n, "-%d", order);
    deviceName.append(n);
  }
  appendStringFromRavlet(label, sensor.label);
  if (deviceName.length) {
    title.append(deviceName.data);
    title.append(": ");
  }
  title.append(label.data);
  const bool secondBit = ((txGetTime() / 1000u) & 2u) != 0;
  if (pageTextWidth(title.data, FONT_10x12_BOLD) > kPageRightEdge)
    pageWindowTitle(a, secondBit || !deviceName.length ? label.data : deviceName.data);
  else
    pageWindowTitle(a, title.data);

  char value[32] = "-";
  String unit;
  const bool running = m->stateWord == 4;
  if (sensor.dataType == Telemetry::TYPE_DATE_TIME && sensor.hasValue()) {
    const uint32_t v = uint32_t(sensor.value);
    if (sensor.decimals)
      snprintf(value, sizeof value, "%u/%02u/%02u", (v & 0xFF) + 2000u, (v >> 8) & 0xFF, (v >> 16) & 0x1F);
    else if ((v >> 16) & 0x1F)
      snprintf(value, sizeof value, "%u:%02u:%02u", (v >> 16) & 0x1F, (v >> 8) & 0xFF, v & 0xFF);
    else
      snprintf(value, sizeof value, "%02u:%02u", (v >> 8) & 0xFF, v & 0xFF);
    if (big && pageTextWidth(value, FONT_30x40_BOLD) <= 144) pageRightAligned(a, kPageRightEdge, 35, value, FONT_30x40_BOLD);
    else pageRightAligned(a, kPageRightEdge, big ? 35 : 20, value, FONT_19x22_BOLD);
    return;
  }
  if (sensor.dataType == Telemetry::TYPE_GPS && sensor.hasValue()) {
    // Degrees, minutes with three decimals, and the hemisphere's letter.
    const uint32_t v = uint32_t(sensor.value);
    const char* letters = text(376);
    const size_t count = strlen(letters);
    char hemisphere[2] = {sensor.decimals < count ? letters[sensor.decimals] : ' ', 0};
    snprintf(value, sizeof value, "%u\u00b0%u.%03u'%s", (v >> 16) & 0xFF, (v & 0xFFFF) / 1000,
             (v & 0xFFFF) % 1000, hemisphere);
    pageRightAligned(a, kPageRightEdge, big ? 35 : 20, value, FONT_19x22_BOLD);
    return;
  }
  const bool shown = running && sensor.hasValue();
  if (shown) {
    ConvertTelemValues(&sensor);
    loadStringFromRavlet(unit, sensor.unit);
    sensorWithDecimals(value, sizeof value, sensor.value, sensor.decimals);
    if (big && pageTextWidth(value, FONT_30x40_BOLD) > 144 && sensor.decimals > 1) value[strlen(value) - 1] = 0;
  }
  const char* u = shown ? unit.data : "";
  if (!big) {
    const int unitX = pageRightAligned(a, kPageRightEdge, 20, u, FONT_19x22_BOLD);
    pageRightAligned(a, unitX, 20, value, FONT_19x22_BOLD);
  } else if (pageTextWidth(value, FONT_30x40_BOLD) + pageTextWidth(u, FONT_19x22_BOLD) < kPageRightEdge) {
    const int unitX = pageRightAligned(a, kPageRightEdge, 43, u, FONT_19x22_BOLD);
    pageRightAligned(a, unitX, 30, value, FONT_30x40_BOLD);
  } else {
    const int unitX = pageRightAligned(a, kPageRightEdge, 35, u, FONT_19x22_BOLD);
    pageRightAligned(a, unitX, 35, value, FONT_19x22_BOLD);
  }
  if (!big) return;
  char lows[16], highs[16], range[48];
  sensorWithDecimals(lows, sizeof lows, sensor.minimum, sensor.decimals);
  sensorWithDecimals(highs, sizeof highs, sensor.maximum, sensor.decimals);
  snprintf(range, sizeof range, "%s .. %s%s", lows, highs, unit.data ? unit.data : "");
  pageRightAligned(a, kPageRightEdge, 70, range, FONT_14x18_BOLD);
}
