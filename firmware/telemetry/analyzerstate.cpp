#include "telemetry/analyzerstate.h"

#include <string.h>

#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/json.h"

namespace {

constexpr int kAnalyzerSaveFailed = 18;
const char* const kAnalyzerUnitKeys[AnalyzerState::kUnits] = {"Dist", "Speed", "Temp", "Press", "Vol", "Flow"};
const uint8_t kAnalyzerUnitMaximum[AnalyzerState::kUnits] = {4, 4, 1, 4, 4, 3};

void analyzerKeyInt(Json& json, const char* key, int32_t v) {
  json.openObjectVar(key);
  json.addInt(v);
  json.closeObjectVar();
}

}  // namespace

void AnalyzerModelItem::clear() {
  for (int k = 0; k < 3; ++k) {
    param[k] = 0;
    id[k] = 0;
  }
  name.clear();
}

AnalyzerState::AnalyzerState() : path(60) { setDefaults(); }

uint8_t AnalyzerState::maximumOf(int unit) { return unit >= 0 && unit < kUnits ? kAnalyzerUnitMaximum[unit] : 0; }

void AnalyzerState::setDefaults() {
  path.clear();
  for (AnalyzerModelItem& item : items) item.clear();
  current = -1;
  for (uint8_t& u : units) u = 0;
  units[DISTANCE] = units[SPEED] = config.distanceUnit == 1 ? 2 : 0;
  units[TEMPERATURE] = uint8_t(config.temperatureUnit == 1 ? 1 : 0);
  modified = 0;
}

void AnalyzerState::load() {
  Json json;
  if (json.Parse(ReadChunk, nullptr, kFile, nullptr) != 0) return;
  Vector<JsonKeyValue*>* members = json.getRoot()->getObject();
  if (!members) return;
  if (String* p = Json::findString(members, "Path")) path.assign(*p);
  for (int u = 0; u < kUnits; ++u) {
    if (int32_t* v = Json::findInt(members, kAnalyzerUnitKeys[u])) {
      const int32_t c = *v < 0 ? 0 : (*v > kAnalyzerUnitMaximum[u] ? kAnalyzerUnitMaximum[u] : *v);
      units[u] = uint8_t(c);
    }
  }
  Vector<JsonValue*>* data = Json::findArray(members, "Data");
  if (!data) return;
  for (int i = 0; i < kModels; ++i) {
    Vector<JsonValue*>* entry = Json::findArray(data, i);
    if (!entry) break;
    String* name = Json::findString(entry, 0);
    if (!name || name->length == 0) continue;
    AnalyzerModelItem& item = items[i];
    item.clear();
    item.name.assign(*name);
    for (int k = 0; k < kSeries; ++k) {
      int32_t* id = Json::findInt(entry, 1 + 2 * k);
      int32_t* param = Json::findInt(entry, 2 + 2 * k);
      if (!id || !param) continue;
      item.id[k] = *id;
      item.param[k] = uint8_t(*param);
    }
  }
}

int AnalyzerState::save() {
  Json json;
  json.openFile(WriteBuffer, kFile);
  json.openObject();
  json.openObjectVar("Path");
  json.addString(path.data ? path.data : "");
  json.closeObjectVar();
  for (int u = 0; u < kUnits; ++u) analyzerKeyInt(json, kAnalyzerUnitKeys[u], units[u]);
  json.openObjectVar("Data");
  json.openArray();
  int written = 0;
  auto entry = [&](const AnalyzerModelItem& item) {
    json.openArray();
    json.addString(item.name.data);
    for (int k = 0; k < kSeries; ++k) {
      json.addInt(item.id[k]);
      json.addInt(item.param[k]);
    }
    json.closeArray();
    ++written;
  };
  if (current >= 0 && current < kModels && items[current].name.length) entry(items[current]);
  for (int i = 0; i < kModels && written < kModels; ++i)
    if (i != current && items[i].name.length) entry(items[i]);
  json.closeArray();
  json.closeObjectVar();
  json.closeObject();
  if (json.closeFile() != 0) return kAnalyzerSaveFailed;
  modified = 0;
  return 0;
}

void AnalyzerState::useModel(const char* name) {
  if (!name) name = "";
  if (current >= 0 && strcmpNoCase(items[current].name.data, name) == 0) return;
  int found = -1;
  for (int i = 0; i < kModels; ++i)
    if (items[i].name.length && strcmpNoCase(items[i].name.data, name) == 0) {
      found = i;
      break;
    }
  AnalyzerModelItem moved;
  if (found >= 0) {
    moved = items[found];
  } else {
    found = kModels - 1;  // the oldest drops out
    moved.name.assign(name);
  }
  for (int i = found; i > 0; --i) items[i] = items[i - 1];
  items[0] = moved;
  current = 0;
}

uint8_t AnalyzerState::unitChoiceOf(const Telemetry& sensor) const {
  const char* u = sensor.unit;
  if (strcmp(u, "m") == 0) return units[DISTANCE];
  if (strcmp(u, "m/s") == 0) return units[SPEED];
  if (strcmp(u, "kPa") == 0) return units[PRESSURE];
  if (strcmp(u, "ml") == 0) return units[VOLUME];
  if (strcmp(u, "mlM") == 0) return units[FLOW];
  if (strlen(u) == 2 && u[1] == 'C') return units[TEMPERATURE];
  return 0;
}
