#include "telemetry/analyzerlog.h"

#include "runtime/txhelpers.h"

namespace {
const char* const kAnalyzerNoChoice = "...\xC2\xBB";  // "...»"
}  // namespace

AnalyzerLog::AnalyzerLog(uint16_t capacity) : sensors(capacity) {}

AnalyzerLog::~AnalyzerLog() { freeOptions(); }

void AnalyzerLog::freeOptions() {
  for (unsigned i = 0; i < optionTexts.count; ++i) delete optionTexts.data[i];
  optionTexts.setSize(0);
  optionMap.setSize(0);
}

Telemetry* AnalyzerLog::sensorOf(int entry) {
  if (entry <= 0 || entry >= int(optionMap.count)) return nullptr;
  const int record = optionMap.data[entry];
  return record >= 0 && record < int(sensors.count) ? &sensors.data[record] : nullptr;
}

void AnalyzerLog::choiceChanged(int series, int entry) {
  if (series >= 0 && series < kSeries && state.current >= 0) {
    AnalyzerModelItem& item = state.items[state.current];
    const Telemetry* t = sensorOf(entry);
    item.id[series] = t ? int32_t(t->id) : 0;
    item.param[series] = t ? t->param : 0;
  }
  state.modified = 1;
}

int AnalyzerLog::openLog(const int selected[kSeries], int preselect[kSeries]) {
  for (int k = 0; k < kSeries; ++k) preselect[k] = 0;
  if (state.current >= 0) {
    AnalyzerModelItem& item = state.items[state.current];
    for (int k = 0; k < kSeries; ++k) {
      if (const Telemetry* t = sensorOf(selected[k])) {
        item.id[k] = int32_t(t->id);
        item.param[k] = t->param;
      }
    }
  }
  sensors.count = 0;  // plain records
  const int rc = parser.getSensors(state.path.data, &sensors);
  freeOptions();
  if (rc != 0) {
    state.current = -1;
    state.path.clear();
    state.modified = 1;
    return rc;
  }
  optionTexts.append(new String(kAnalyzerNoChoice));
  optionMap.append(-1);
  state.useModel(parser.modelName.data);
  const AnalyzerModelItem& item = state.items[state.current];

  String device;
  for (unsigned i = 0; i < sensors.count; ++i) {
    Telemetry& t = sensors.data[i];
    state.convertUnitLabels(t);
    if (i > 0 && t.id != sensors.data[i - 1].id) device.clear();
    if (t.param == 0) {
      loadStringFromRavlet(device, t.label);
      continue;
    }
    String* option = new String();
    option->append(device);
    option->append(": ");
    appendStringFromRavlet(*option, t.label);
    option->append("  [");
    appendUnitFromTelemetry(*option, &t);
    option->append("]");
    optionTexts.append(option);
    optionMap.append(int16_t(i));
    if (optionTexts.count != optionMap.count) {  // no memory for the map entry
      optionTexts.count = uint16_t(optionTexts.count - 1);
      delete option;
      continue;
    }
    for (int k = 0; k < kSeries; ++k)
      if (uint32_t(item.id[k]) == t.id && item.param[k] == t.param && item.param[k] != 0)
        preselect[k] = int(optionTexts.count) - 1;
  }
  return 0;
}
