// A loaded description's lookups, expressions, page-item rules and the settings files.
#include <string.h>

#include <new>

#include "devices/devicesettings.h"
#include "devices/devicesettings_read.h"
#include "runtime/config.h"
#include "runtime/expr.h"

using namespace devread;

// ---- Parameters ----

int32_t DevParam::getValue() const {
  if (!(flags & VALID)) return 0;
  if (flags & FLOAT) {
    float f;
    memcpy(&f, &value, sizeof f);
    // Cut towards zero; values beyond the 32-bit range stop at its ends.
    if (!(f == f)) return 0;
    if (f >= 2147483520.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return int32_t(f);
  }
  switch (size) {
    case 1: return int8_t(uint8_t(value));
    case 2: return int16_t(uint16_t(value));
    default: return int32_t(value);
  }
}

void DevParam::storeValue(int32_t v) {
  if (flags & FLOAT) {
    const float f = float(v);
    memcpy(&value, &f, sizeof value);
    return;
  }
  switch (size) {
    case 1: value = uint8_t(v); break;
    case 2: value = uint16_t(v); break;
    default: value = uint32_t(v); break;
  }
}

const char** DevList::getStringOptions(int* count) {
  delete[] options_;
  options_ = new (std::nothrow) const char*[texts.count ? texts.count : 1];
  if (!options_) {
    *count = 0;
    return nullptr;
  }
  for (int i = 0; i < texts.count; ++i) options_[i] = texts.data[i].data;
  *count = texts.count;
  return options_;
}

bool GuiParam::hasParam() const {
  switch (type) {
    case LIST: case INT: case CHANNEL: case BUTTON: case TIME: case DATE: case CHART: case TEXT:
      return true;
    default:
      return false;
  }
}

// ---- Lookups ----

DevParam* DeviceSettings::getParamById(uint16_t id) {
  const int at = paramMap.find(id);
  if (at < 0) return nullptr;
  const uint16_t index = paramMap.data[at].index;
  return index < params.count ? &params.data[index] : nullptr;
}

DevParam* DeviceSettings::getDeviceParamByAddr(uint16_t addr) {
  if (!(params.flags & VF_SORTED) && params.count) {
    params.sort();
    updateParamMapIndexes();  // the map's indexes follow the new order
  }
  const int at = params.find(addr);
  return at < 0 ? nullptr : &params.data[at];
}

DevParam* DeviceSettings::getDeviceParam(int index) {
  if (index < 0 || index >= params.count) return nullptr;
  return &params.data[index];
}

void DeviceSettings::updateParamMapIndexes() {
  paramMap.setSize(0);
  for (int i = 0; i < params.count; ++i) {
    DevParamMap entry;
    entry.id = params.data[i].paramId;
    entry.index = uint16_t(i);
    paramMap.append(entry);
  }
}

GuiParam* DeviceSettings::getGuiParam(int index) {
  if (index < 0 || index >= guiParams.count) return nullptr;
  return &guiParams.data[index];
}

Command* DeviceSettings::getCommandById(uint16_t id) {
  for (int i = 0; i < commands.count; ++i) {
    if (commands.data[i].commandByte == id) return &commands.data[i];
  }
  return nullptr;
}

const char** DeviceSettings::getListbox(uint16_t listId, int* count, const int16_t** values) {
  *count = 0;
  if (values) *values = nullptr;
  for (int i = 0; i < lists.count; ++i) {
    DevList* list = lists.data[i];
    if (uint16_t(list->id) != listId) continue;
    if (values && list->values.count > 0 && list->values.count == list->texts.count)
      *values = list->values.data;
    return list->getStringOptions(count);
  }
  return nullptr;
}

// ---- Expressions ----

int32_t DeviceSettings::ExprParseId(const char* name, int argc, const int32_t* args, bool* found,
                                    void* context) {
  *found = false;
  DeviceSettings* d = static_cast<DeviceSettings*>(context);
  if (!d || !name) return 0;
  if (strcmp(name, "p") == 0) {
    if (argc != 1 || args[0] < 0 || args[0] > 0xFFFF) return 0;
    const DevParam* p = d->getParamById(uint16_t(args[0]));
    if (!p) return 0;
    *found = true;
    return p->getValue();
  }
  if (strcmp(name, "ver") == 0) {
    *found = true;
    return int32_t(d->verH) * 256 + d->verL;
  }
  if ((strcmp(name, "min") == 0 || strcmp(name, "max") == 0) && argc >= 1) {
    const bool wantMin = name[1] == 'i';
    int32_t best = args[0];
    for (int i = 1; i < argc; ++i) {
      if (wantMin ? args[i] < best : args[i] > best) best = args[i];
    }
    *found = true;
    return best;
  }
  if (strcmp(name, "in") == 0 && argc >= 2) {
    *found = true;
    for (int i = 1; i < argc; ++i) {
      if (args[i] == args[0]) return 1;
    }
    return 0;
  }
  return 0;
}

int32_t DeviceSettings::parseExpr(const String& expr) {
  if (expr.length == 0) return 0;
  String text(expr);
  Expr e(ExprParseId, this);
  const int32_t v = e.parseString(&text);
  return e.error ? 0 : v;
}

int32_t DeviceSettings::ruleValue(const DevHidden& rule, bool* has) {
  const DevParam* p = rule.paramId >= 0 ? getParamById(uint16_t(rule.paramId)) : nullptr;
  *has = p != nullptr;
  return p ? p->getValue() : 0;
}

bool DeviceSettings::isGuiItemVisible(const GuiParam& item) {
  if (item.type == GuiParam::HIDDEN) return false;
  if (item.showIf.length) {
    String text(item.showIf);
    Expr e(ExprParseId, this);
    const int32_t v = e.parseString(&text);
    if (e.error) return (Config::getTimestamp() & 1) != 0;
    return v != 0;
  }
  for (int r = 0; r < hidden.count; ++r) {
    const DevHidden& rule = *hidden.data[r];
    bool selected = false;
    bool hasNot = false;
    for (int k = 0; k < rule.entries.count && !selected; ++k) {
      const DevHidden::Entry& e = rule.entries.data[k];
      if (e.kind == DevHidden::PARAM_GROUP)
        selected = item.paramGroup != 0 && e.value == item.paramGroup;
      else if (e.kind == DevHidden::PARAMS)
        selected = item.hasParam() && item.paramId != 0 && e.value == item.paramId;
    }
    if (!selected) continue;
    bool has = false;
    const int32_t value = ruleValue(rule, &has);
    bool equalsValues = false, equalsNot = false;
    for (int k = 0; k < rule.entries.count; ++k) {
      const DevHidden::Entry& e = rule.entries.data[k];
      if (e.kind == DevHidden::VALUES && has && e.value == value) equalsValues = true;
      if (e.kind == DevHidden::VALUES_NOT) {
        hasNot = true;
        if (has && e.value == value) equalsNot = true;
      }
    }
    if (equalsValues || (hasNot && !equalsNot)) return false;
  }
  return true;
}

bool DeviceSettings::isGuiItemReadOnly(const GuiParam& item) {
  if (item.readOnly) return true;
  switch (item.type) {
    case GuiParam::OPEN_ROW: case GuiParam::LINK: case GuiParam::LIST: case GuiParam::COMMAND:
      return false;
    case GuiParam::INT: case GuiParam::CHANNEL: case GuiParam::BUTTON: case GuiParam::TIME:
    case GuiParam::DATE: case GuiParam::TEXT: {
      const DevParam* p = getParamById(item.paramId);
      return !(p && (p->flags & DevParam::WRITABLE));
    }
    case GuiParam::INPUT: {
      const Command* c = getCommandById(item.otherId);
      return !(c && (c->flags & Command::ENABLE_SWITCH));
    }
    default:
      return true;
  }
}

bool DeviceSettings::refreshGuiParams(int elapsedMs) {
  bool any = false;
  for (int i = 0; i < guiParams.count; ++i) {
    GuiParam& item = guiParams.data[i];
    if (item.refresh <= 0) {
      item.refreshTimer = 0;
      continue;
    }
    const int timer = item.refreshTimer + elapsedMs;
    if (timer < item.refresh) {
      item.refreshTimer = int16_t(timer);
      continue;
    }
    item.refreshTimer = 0;
    switch (item.type) {
      case GuiParam::LIST: case GuiParam::INT: case GuiParam::CHANNEL: case GuiParam::BUTTON:
      case GuiParam::TIME: case GuiParam::DATE: case GuiParam::HIDDEN: {
        any = true;
        if (DevParam* p = getParamById(item.paramId)) p->flags |= DevParam::READ_REQUEST;
        break;
      }
      case GuiParam::CHART: case GuiParam::TEXT: {
        any = true;
        DevParam* p = getParamById(item.paramId);
        if (!p) break;
        p->flags |= DevParam::READ_REQUEST;
        for (int n = 1; n < item.count; ++n) {
          const uint32_t next = uint32_t(p->addr) + p->size;
          if (next > 0xFFFF) break;
          p = getDeviceParamByAddr(uint16_t(next));
          if (!p) break;
          p->flags |= DevParam::READ_REQUEST;
        }
        break;
      }
      default:
        break;
    }
  }
  return any;
}

// ---- Settings files ----

int DeviceSettings::exportDevice(const char* path, const char* name) {
  if (compatibleProtocols.count == 0 || compatibleHw.count == 0) return 7;
  if (!(params.flags & VF_SORTED)) {
    params.sort();
    updateParamMapIndexes();
  }
  Json json;
  if (json.openFile(WriteBuffer, path) != JSON_OK) return 5;
  if (params.count == 0) return json.closeFile() == JSON_OK ? 0 : 18;
  const bool many = params.count > kParamsPerExport;
  if (many) json.openArray();
  for (int start = 0; start < params.count; start += kParamsPerExport) {
    const int end = start + kParamsPerExport < params.count ? start + kParamsPerExport : params.count;
    json.openObject();
    json.openObjectVar("Type");
    json.addString("DevConfig");
    json.closeObjectVar();
    json.openObjectVar("HW");
    json.openArray();
    for (int i = 0; i < compatibleHw.count; ++i) json.addInt(compatibleHw.data[i]);
    json.closeArray();
    json.closeObjectVar();
    json.openObjectVar("Protocol");
    json.openArray();
    for (int i = 0; i < compatibleProtocols.count; ++i) json.addInt(compatibleProtocols.data[i]);
    json.closeArray();
    json.closeObjectVar();
    json.openObjectVar("Name");
    json.addString(name ? name : "");
    json.closeObjectVar();
    json.openObjectVar("Data");
    json.openArray();
    for (int i = start; i < end; ++i) {
      const DevParam& p = params.data[i];
      const uint16_t rw = DevParam::READABLE | DevParam::WRITABLE;
      if ((p.flags & rw) != rw) continue;
      json.openArray();
      json.addInt(p.addr);
      json.addInt(p.getValue());
      // A floating-point value also travels whole: its 32 bits follow the integer part, which
      // readers that know only the pair still take.
      if ((p.flags & DevParam::FLOAT) && (p.flags & DevParam::VALID)) json.addInt(int32_t(p.value));
      json.closeArray();
    }
    json.closeArray();
    json.closeObjectVar();
    json.closeObject();
  }
  if (many) json.closeArray();
  return json.closeFile() == JSON_OK ? 0 : 18;
}

namespace {

bool settingsCallback(JsonValue* value, JsonError* error, void* user) {
  ReadState& state = *static_cast<ReadState*>(user);
  DeviceSettings& d = *state.owner;
  JsonMembers* m = value->getObject();
  if (!m) return true;
  const char* type = descText(m, "Type");
  if (!type || strcmpNoCase(type, "DevConfig") != 0) return false;
  const int filter = descCheckDevice(d, m, false);
  if (filter != kFilterThis) {
    *error = filter == kFilterError ? JSON_ERROR_GRAMMAR : 6;
    return false;
  }
  Vector<JsonValue*>* data = Json::findArray(m, "Data");
  if (!data) {
    *error = 1;
    return false;
  }
  for (int i = 0; i < data->count; ++i) {
    Vector<JsonValue*>* pair = Json::findArray(data, i);
    const int32_t* addr = Json::findInt(pair, 0);
    const int32_t* v = Json::findInt(pair, 1);
    if (!addr || !v) {
      *error = 1;
      return false;
    }
    if (*addr < 0 || *addr > 0xFFFF) continue;
    const DevParam* p = d.getDeviceParamByAddr(uint16_t(*addr));
    if (!p) continue;
    ReadState::Pending pending;
    pending.index = uint16_t(p - d.params.data);
    pending.value = *v;
    const int32_t* bits = Json::findInt(pair, 2);
    pending.raw = bits && (p->flags & DevParam::FLOAT);
    if (pending.raw) pending.value = *bits;
    const int before = state.pending->count;
    state.pending->append(pending);
    if (state.pending->count == before) {
      *error = JSON_ERROR_MEMORY;
      return false;
    }
  }
  return false;
}

}  // namespace

int DeviceSettings::importDevice(const char* path) {
  // Values are applied only when the whole file was read.
  Vector<ReadState::Pending> pending;
  ReadState state;
  state.owner = this;
  state.pending = &pending;
  Json json;
  const JsonError code = json.Parse(ReadChunk, settingsCallback, path, &state);
  switch (code) {
    case JSON_OK: break;
    case JSON_ERROR_MEMORY: return 1;
    case 6: return 2;
    case JSON_ERROR_IO: return json.getLine() <= 1 ? 5 : 19;
    default: return 6;
  }
  for (int i = 0; i < pending.count; ++i) {
    DevParam& p = params.data[pending.data[i].index];
    if (pending.data[i].raw) {
      p.value = uint32_t(pending.data[i].value);
    } else {
      p.storeValue(pending.data[i].value);
    }
    p.flags |= DevParam::CHANGED;
  }
  return 0;
}
