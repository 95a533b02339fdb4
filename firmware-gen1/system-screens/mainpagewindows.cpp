// The main screen's drawing: the six window slots of the current page and the model box.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "hal/hal.h"
#include "runtime/radio.h"
#include "system-screens/formmainpage.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"

namespace {

constexpr int kSlotX[MainPageSlots::kSlots] = {5, 5, 165, 165, 165, 165};
constexpr int kSlotY[MainPageSlots::kSlots] = {0, 45, 0, 45, 90, 135};
constexpr int kWindowWidth = 152;
constexpr int kTerminalWidth = 311;
constexpr int kRightEdge = 145;

enum : int32_t {
  WIN_FLIGHT_MODE = 1,
  WIN_RX_VOLTAGE = 4,
  WIN_USER_NAME = 5,
  WIN_TRIMS = 8,
  WIN_TX_BATTERY = 9,
  WIN_MODEL_TIME = 10,
  WIN_MODEL_PICTURE = 11,
};

int widthOf(const char* t, Font_Enum font) { return Font::getFontWidth(Font_Enum(font & 7), t, -1); }

// Text right-aligned at x; its left edge.
int rightAligned(DisplayAdapter* a, int x, int y, const char* t, Font_Enum font) {
  const int left = x - widthOf(t, font);
  a->string(left, y, t, font);
  return left;
}

bool isBig(const DisplayedItem& item) { return (item.flags & 0x08) != 0; }

// Hundredths of a volt with two decimals.
void volts(char* out, size_t size, unsigned hundredths) {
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
  for (int8_t slot = 0; slot < MainPageSlots::kSlots; ++slot) {
    const int index = getDisplayIndex(currentPage, slot);
    if (index >= 0) drawWindow(index, slot, adapter);
  }
  displayPaging(adapter);
}

void FormMainPage::drawWindow(int index, int8_t slot, DisplayAdapter* page) {
  DisplayedItem item{};
  if (!mainPageHooks().item || !mainPageHooks().item(index, &item)) return;
  const int kind = item.flags & 7;
  const bool terminal = kind == ITEM_SYSTEM && item.id == WINDOW_TERMINAL;
  const bool big = isBig(item) && !terminal;
  const int w = terminal ? kTerminalWidth : kWindowWidth;
  const int h = terminal || big ? 90 : 45;
  DisplayAdapter win(page);
  win.setDimensions(int16_t(kSlotX[slot]), int16_t(kSlotY[slot]), uint16_t(w), uint16_t(h));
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
  if (kind != ITEM_SYSTEM) return;
  switch (item.id) {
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

void windowTitle(DisplayAdapter* a, const char* t) {
  Form::setColor(a, 3);
  a->string(8, 8, t, FONT_10x12_BOLD);
  Form::setColor(a, 1);
}

}  // namespace

void FormMainPage::printTimer(const DisplayedItem& item, DisplayAdapter* a) {
  Model* m = config.getModel();
  const bool big = isBig(item);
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
  windowTitle(a, name.data);
  if (!found) return;

  const uint8_t running = mainPageHooks().timerState ? mainPageHooks().timerState() : 0;
  const int8_t lap = running == 1 ? int8_t(-1) : int8_t(lapIndex < 0 ? 0 : lapIndex);
  lapIndex = lap;
  RTC_t time{};
  const bool lapShown = timer.getTime(&time, lap);
  if (lapShown) status |= ST_LAP_FOUND;

  char tenths[8];
  snprintf(tenths, sizeof tenths, ".%d", time.millisecond / 100);
  const int tenthsX = kRightEdge - widthOf(tenths, FONT_19x22_BOLD);
  if (big) a->string(tenthsX, 43, tenths, FONT_19x22_BOLD);
  else a->string(tenthsX, 27, tenths, FONT_10x12_BOLD);

  char clock[24];
  const char* sign = !lapShown && timer.time < 0 ? "-" : big ? "" : " ";
  snprintf(clock, sizeof clock, "%s%d:%02d:%02d", sign, time.hour, time.minute, time.second);
  if (big) {
    const int x = tenthsX - widthOf(clock, FONT_30x40_BOLD);
    if (x > 0) a->string(x, 30, clock, FONT_30x40_BOLD);
    else rightAligned(a, tenthsX, 43, clock, FONT_19x22_BOLD);
  } else {
    rightAligned(a, tenthsX, 20, clock, FONT_19x22_BOLD);
  }

  if (timer.isReset()) {
    Form::setColor(a, 2);
    if (big) a->bitmap(Images::StopSmall, kRightEdge - Images::StopSmall.width, 70);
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
  windowTitle(a, text(38));
  Model* m = config.getModel();
  FlightMode* mode = m->getFlightMode(int(m->currentFlightMode));
  if (mode) rightAligned(a, kRightEdge, 20, mode->name.data, FONT_19x22_BOLD);
}

void FormMainPage::printUsername(const DisplayedItem& item, DisplayAdapter* a) {
  windowTitle(a, text(303));
  const char* user = config.userName.data ? config.userName.data : "";
  const Font_Enum font = config.userName.length < 13 ? FONT_19x22_BOLD : FONT_14x18_BOLD;
  const int area = isBig(item) ? 80 : 40;
  rightAligned(a, kRightEdge, (area - Font::getFontHeight(font)) / 2 + 12, user, font);
}

void FormMainPage::printRxVoltage(const DisplayedItem& item, DisplayAdapter* a) {
  windowTitle(a, text(258));
  const bool big = isBig(item);
  const bool doublePath = config.trainerMode == 3;
  char value[32] = "-";
  if (config.isSignal(nullptr)) {
    char v1[12], v2[12];
    volts(v1, sizeof v1, bufferedRxVoltage1);
    if (doublePath) {
      volts(v2, sizeof v2, bufferedRxVoltage2);
      snprintf(value, sizeof value, "%s%s %s%s", v1, text(34), v2, text(34));
    } else {
      snprintf(value, sizeof value, "%s%s", v1, text(34));
    }
  }
  const Font_Enum font = big && strlen(value) < 7 ? FONT_30x40_BOLD : FONT_19x22_BOLD;
  rightAligned(a, kRightEdge, big ? 30 : 20, value, font);
  if (!big) return;
  char lows[12], highs[12], line[48];
  volts(lows, sizeof lows, rxVoltage1MIN);
  volts(highs, sizeof highs, rxVoltage1MAX);
  snprintf(line, sizeof line, "%s .. %s%s", lows, highs, text(34));
  rightAligned(a, kRightEdge, 70, line, FONT_10x12_BOLD);
}

void FormMainPage::printTxVoltage(const DisplayedItem& item, DisplayAdapter* a) {
  String name(text(259));
  if ((config.getPowerStatus() & 0x08) && (txGetTime() / 1000u) % 2) {
    name.append(" ");
    name.append(" +++");
  }
  windowTitle(a, name.data);
  const bool big = isBig(item);
  const int y = big ? 28 : 20;
  char current[16], voltage[16];
  snprintf(current, sizeof current, "%3umA", batteryCurrent);
  rightAligned(a, 70, y, current, FONT_19x22_BOLD);
  char v[12];
  volts(v, sizeof v, batteryVoltage);
  snprintf(voltage, sizeof voltage, "%s%s", v, text(34));
  rightAligned(a, kRightEdge, y, voltage, FONT_19x22_BOLD);
  a->line(78, 21, 78, big ? 53 : int(a->height) - 2);
  if (!big) return;
  a->line(0, 53, int(a->width) - 1, 53);
  char capacity[20];
  snprintf(capacity, sizeof capacity, "%u.%umAh", batteryCapacity / 10u, batteryCapacity % 10u);
  rightAligned(a, kRightEdge, 56, capacity, FONT_19x22_BOLD);
}

void FormMainPage::printModelTime(DisplayAdapter* a) {
  windowTitle(a, text(446));
  const uint64_t seconds = config.getModel()->modelTimeMs / 1000u;
  char t[32];
  snprintf(t, sizeof t, "%llu:%02u:%02u", (unsigned long long)(seconds / 3600u),
           unsigned(seconds / 60u % 60u), unsigned(seconds % 60u));
  rightAligned(a, kRightEdge, 20, t, FONT_19x22_BOLD);
}

void FormMainPage::printModelImage(const DisplayedItem& item, DisplayAdapter* a) {
  // Model pictures are drawn by the picture layer once it is wired here; until then the
  // window shows that it has none.
  rightAligned(a, kRightEdge, isBig(item) ? 35 : 20, "...", FONT_19x22_BOLD);
}

void FormMainPage::printTrim(const DisplayedItem& item, DisplayAdapter* a) {
  status |= ST_TRIMS_SHOWN;
  windowTitle(a, text(115));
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
  const bool big = isBig(item);
  Form::setColor(a, 1);
  char v[12];
  auto value = [&](int i) {
    snprintf(v, sizeof v, big ? "%d%%" : "%d", trims[i]);
    return v;
  };
  auto marker = [&](int i) { return int((reversed[i] ? -trims[i] : trims[i]) * 11 / 40); };
  const Font_Enum font = big ? FONT_19x22_BOLD : FONT_10x12_BOLD;
  // Trim 2: horizontal, left half.
  rightAligned(a, 70, big ? 58 : 28, value(0), font);
  // Trim 3: vertical, left edge.
  a->string(15, big ? 24 : 22, value(1), font);
  // Trim 1: vertical, right edge.
  rightAligned(a, 135, big ? 24 : 22, value(2), font);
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
    a->string((64 - widthOf(badge, 10)) / 2, 156, badge, 10);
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
    const int x = widthOf(text(240), FONT_14x18_BOLD) + 15;
    Form::setColor(a, off ? 4 : 2);
    a->bitmap(Images::RejectSmall, x, 130);
    Form::setColor(a, 1);
  }

  const Image* picture = &Images::ModelGeneralSmallSorel;
  int x = 152 - 30, y = 125;
  if (m->modelType == MODEL_AERO) {
    picture = &Images::ModelAircraftSmall;
    x = 152 - 39;
  } else if (m->modelType == MODEL_HELI) {
    picture = &Images::ModelHeliSmall;
    x = 152 - 42;
  } else if (m->modelType == MODEL_COPTER) {
    picture = &Images::ModelCopterSmall;
  }
  a->bitmap(*picture, x, y);

  if (currentPage > lastPage) currentPage = lastPage;
  char pages[16];
  snprintf(pages, sizeof pages, "%d/%d", currentPage + 1, lastPage + 1);
  const int pagesWidth = widthOf(pages, FONT_19x22_BOLD);
  a->string(153 - pagesWidth, 155, pages, FONT_19x22_BOLD);
  const char* word = text(43);
  a->string(150 - pagesWidth - widthOf(word, FONT_14x18_BOLD), 158, word, FONT_14x18_BOLD);
}
