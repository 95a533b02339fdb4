// The main screen's value windows: a sensor of the model, a device-value slot and a Lua
// application's window.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "audio/units.h"
#include "devices/devices.h"
#include "hal/hal.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"
#include "system-screens/formmainpage.h"
#include "system-screens/mainpagedraw.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"

namespace {

// A value with its decimals ("12.34").
void sensorWithDecimals(char* out, size_t size, int32_t value, int decimals) {
  if (decimals <= 0) {
    snprintf(out, size, "%ld", long(value));
    return;
  }
  if (decimals > 9) decimals = 9;
  long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const long magnitude = labs(long(value));
  snprintf(out, size, "%s%ld.%0*ld", value < 0 ? "-" : "", magnitude / scale, int(decimals), magnitude % scale);
}

// A value and its unit (null for a value shown as "-", which has no unit): in a small window
// both in font 2 on one row; in a big one the value in font 4 when it fits beside the unit,
// then the range "lows .. highs<unit>" in font 1 with its picture when there is room.
void pageValueLayout(DisplayAdapter* a, bool big, char* value, const char* unit, bool mayCut,
                     const char* lows, const char* highs, const char* rangeUnit, const Image& picture) {
  if (big && unit && mayCut && pageTextWidth(value, FONT_30x40_BOLD) > 144 && value[0])
    value[strlen(value) - 1] = 0;
  if (!unit) {
    if (big) pageRightAligned(a, kPageRightEdge, 30, value, FONT_30x40_BOLD);
    else pageRightAligned(a, kPageRightEdge, 20, value, FONT_19x22_BOLD);
  } else if (!big) {
    const int unitX = pageRightAligned(a, kPageRightEdge, 20, unit, FONT_19x22_BOLD);
    pageRightAligned(a, unitX, 20, value, FONT_19x22_BOLD);
  } else if (pageTextWidth(value, FONT_30x40_BOLD) + pageTextWidth(unit, FONT_19x22_BOLD) < kPageRightEdge) {
    const int unitX = pageRightAligned(a, kPageRightEdge, 43, unit, FONT_19x22_BOLD);
    pageRightAligned(a, unitX, 30, value, FONT_30x40_BOLD);
  } else {
    const int unitX = pageRightAligned(a, kPageRightEdge, 35, unit, FONT_19x22_BOLD);
    pageRightAligned(a, unitX, 35, value, FONT_19x22_BOLD);
  }
  if (!big) return;
  char range[64];
  snprintf(range, sizeof range, "%s .. %s%s", lows, highs, rangeUnit);
  const int left = pageRightAligned(a, kPageRightEdge, 70, range, FONT_14x18_BOLD);
  if (left > 16) a->bitmap(picture, 3, 72);
}

bool pageOddSecond() { return (txGetTime() / 1000u) % 2 != 0; }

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
  if (!found) {
    shownSensors[drawingSlot_].valid = false;
    return;
  }
  // The value shown changes only at a refresh; the model's clock source is shown as it is.
  ShownSensor& shownValue = shownSensors[drawingSlot_];
  const bool clock = m->clockId == sensor.id && m->clockParameter == sensor.param;
  if (refreshPass || !shownValue.valid || shownValue.id != sensor.id || shownValue.param != sensor.param) {
    shownValue.id = sensor.id;
    shownValue.param = sensor.param;
    shownValue.value = sensor.value;
    shownValue.valid = true;
  }
  if (!clock) sensor.value = shownValue.value;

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
  char lows[16] = "", highs[16] = "";
  if (shown) {
    ConvertTelemValues(&sensor);
    loadStringFromRavlet(unit, sensor.unit);
    sensorWithDecimals(value, sizeof value, sensor.value, sensor.decimals);
  }
  sensorWithDecimals(lows, sizeof lows, sensor.minimum, sensor.decimals);
  sensorWithDecimals(highs, sizeof highs, sensor.maximum, sensor.decimals);
  pageValueLayout(a, big, value, shown ? (unit.data ? unit.data : "") : nullptr, sensor.decimals > 1, lows, highs,
                  unit.data ? unit.data : "", Images::GraphSmall);
}

// A device-value slot (the item's parameter counts from 1): its device, pin and label as the
// title; its value while the model runs and a value came (or in odd seconds).
void FormMainPage::printIQSTelemetry(const DisplayedItem& item, DisplayAdapter* a) {
  Model* m = config.getModel();
  IQSParam slot;
  bool found = false;
  if (m->startEditingIf()) {
    const IQSParam* p = m->getIQSTelemetryParam(int(item.parameter) - 1);
    if (p && p->deviceId != 0 && p->param != 0) {
      slot = *p;
      found = true;
    }
    m->finishEditing(false);
  }
  if (!found) return;
  String title;
  if (const Device* d = deviceSettings.getDeviceById(slot.deviceId)) title.append(d->name);
  char pin[16];
  snprintf(pin, sizeof pin, " %s %u: ", text(694), unsigned(slot.param));
  title.append(pin);
  slot.label[IQSParam::kLabelSize - 1] = 0;
  title.append(slot.label);
  pageWindowTitle(a, title.data);

  const bool shown = m->stateWord == 4 && (slot.age != IQSParam::kNoFreshValue || pageOddSecond());
  char value[32] = "-";
  String unit;
  slot.unit[IQSParam::kUnitSize - 1] = 0;
  loadStringFromRavlet(unit, slot.unit);
  if (shown) sensorWithDecimals(value, sizeof value, slot.getValue(), slot.decimals);
  char lows[16], highs[16];
  sensorWithDecimals(lows, sizeof lows, slot.minimum, slot.decimals);
  sensorWithDecimals(highs, sizeof highs, slot.maximum, slot.decimals);
  pageValueLayout(a, itemIsBig(item), value, shown ? (unit.data ? unit.data : "") : nullptr, slot.decimals > 1,
                  lows, highs, unit.data ? unit.data : "", Images::Servos);
}

// A Lua application's window: its title and what its print function draws below the title
// bar; "..." while the application has no such window.
void FormMainPage::printLuaWindow(const DisplayedItem& item, DisplayAdapter* a) {
  const MainPageHooks& hooks = mainPageHooks();
  const char* title = hooks.luaWindowTitle ? hooks.luaWindowTitle(uint32_t(item.id), item.parameter) : nullptr;
  if (!title) {
    Form::setColor(a, 1);
    a->string(8, 20, "...", FONT_10x12_BOLD);
    return;
  }
  pageWindowTitle(a, title);
  if (!hooks.luaPrintWindow) return;
  // What an application draws is its own: no digest accounts for it.
  if (DisplayAdapter::digest) {
    DisplayAdapter::digest->unknown = true;
    return;
  }
  const int top = Font::getFontHeight(FONT_10x12_BOLD) + 9;
  DisplayAdapter area(a);
  area.setDimensions(1, int16_t(top), uint16_t(a->width - 1), uint16_t(a->height - top));
  hooks.luaPrintWindow(uint32_t(item.id), item.parameter, &area);
}
