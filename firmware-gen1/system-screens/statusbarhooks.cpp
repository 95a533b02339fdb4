/*
 * Supplies the status bar with the active model's values, the text of a chosen sensor, the memory
 * texts and the telemetry windows of Lua applications. modelStatus picks the item to show, and
 * sensorText later formats it from those same values. The sensor's number is held in shown between
 * refreshes, so drawings in between repeat it instead of following the live value.
 */
#include "system-screens/statusbarhooks.h"

#include "audio/units.h"
#include "lua/lua.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"
#include "ui/uihooks.h"

namespace {

// The sensor value the bar shows: taken from the live record at a refresh drawing (every
// 400 ms) or when another sensor is chosen.
struct ShownSensor {
  uint32_t id = 0;
  uint8_t param = 0;
  bool valid = false;
  int32_t value = 0;
} shown;

// Kinds 2 and 3 both name a sensor and differ only in how sensorText appends the unit. An id of 0
// means none is chosen.
bool sensorItem(const StatusValues& v) { return v.itemId != 0 && (v.itemKind == 2 || v.itemKind == 3); }

void modelStatus(StatusValues* v) {
  Model* m = config.getModel();
  if (!m) return;
  const bool opened = m->startEditingIf();
  const FlightMode* mode = m->getActualFlightMode(false);
  v->flightMode = mode ? mode->name.data : "";
  v->throttleLock = (m->optionWord & Model::OW_THROTTLE_LOCK) != 0;
  v->telemetrySaving = m->isTelemetrySaving();
  v->usesRx2 = m->isDual();
  v->uses900 = (m->radioFlags & Model::RF_RX900) != 0;
  // Whole minutes, rounded down: 119999 ms gives 1.
  v->modelMinutes = uint32_t(m->modelTimeMs / 60000);
  v->pipelineState = uint8_t(m->stateWord);
  v->itemId = m->clockId;
  v->itemIndex = m->clockParameter;
  v->itemKind = m->clockType;
  // A sensor the model does not have leaves the clock.
  if (sensorItem(*v) && m->getTelemetryById(v->itemId, v->itemIndex).id != v->itemId) v->itemKind = 0;
  if (opened) m->finishEditing(false);
}

bool sensorText(const StatusValues& v, bool refresh, String* out) {
  Model* m = config.getModel();
  if (!m || !sensorItem(v)) return false;
  const bool opened = m->startEditingIf();
  // A copy, so the work below needs no editing bracket and leaves the model's record unchanged.
  Telemetry t = m->getTelemetryById(v.itemId, v.itemIndex);
  if (opened) m->finishEditing(false);
  if (t.id != v.itemId) return false;
  // With 120 held and a live value of 125, a drawing without refresh still shows 120; the next
  // refresh takes 125. The value is stored even if the test below then shows no text.
  if (refresh || !shown.valid || shown.id != t.id || shown.param != t.param) {
    shown.id = t.id;
    shown.param = t.param;
    shown.value = t.value;
    shown.valid = true;
  }
  if (!t.hasValue() || v.pipelineState != 4) return false;
  // The held raw value goes in before the conversion. Since shown is never converted itself,
  // repeated drawings cannot convert it twice.
  t.value = shown.value;
  ConvertTelemValues(&t);
  out->int2string(t.value, t.decimals, 0, '.', false);
  if (v.itemKind == 2)
    appendStringFromRavlet(*out, t.unit);
  else
    out->append(t.unit);
  return true;
}

}  // namespace

void installStatusBarHooks() {
  UiHooks& h = uiHooks();
  h.modelStatus = modelStatus;
  h.sensorText = sensorText;
  h.memoryTexts = [](String* external, String* internal) {
    fillExtRam(*external, "E: ");
    fillIntRam(*internal, "I: ");
  };
  h.luaTelemetry = [](uint32_t application, uint8_t window, DisplayAdapter* surface) {
    // False tells the caller that nothing was drawn.
    if (!Lua::getTelemetry(application, window)) return false;
    Lua::runPrintTelemetry(application, window, surface);
    return true;
  };
}
