// Reading the device database and a device's description file.
#include <string.h>

#include <new>

#include "devices/devicesettings.h"
#include "devices/devicesettings_read.h"
#include "model/records.h"
#include "runtime/config.h"

using namespace devread;

namespace {

constexpr const char* kDatabaseFile = "./Devices/Devices.jsn";

// ---- Small readers of one object's members ----

// "key" as an integer clamped to lo..hi; fallback when absent.
int32_t descIntClamped(JsonMembers* m, const char* key, int32_t lo, int32_t hi, int32_t fallback) {
  const int32_t* v = Json::findInt(m, key);
  if (!v) return fallback;
  return *v < lo ? lo : *v > hi ? hi : *v;
}

bool descFlag(JsonMembers* m, const char* key) {
  const int32_t* v = Json::findInt(m, key);
  return v && *v != 0;
}

void descCopyLanguage(char* out, const char* code) {
  out[0] = code[0];
  out[1] = code[0] ? code[1] : 0;
  out[2] = 0;
}

// ---- Page items ----

struct ItemTypeName {
  const char* name;
  uint8_t type;  // 0 = "load"
};

const ItemTypeName kItemTypes[] = {
    {"load", 0},    {"openRow", GuiParam::OPEN_ROW}, {"label", GuiParam::LABEL},
    {"link", GuiParam::LINK}, {"list", GuiParam::LIST}, {"int", GuiParam::INT},
    {"channel", GuiParam::CHANNEL}, {"command", GuiParam::COMMAND}, {"button", GuiParam::BUTTON},
    {"time", GuiParam::TIME}, {"date", GuiParam::DATE}, {"input", GuiParam::INPUT},
    {"hidden", GuiParam::HIDDEN}, {"bitmap", GuiParam::BITMAP}, {"chart", GuiParam::CHART},
    {"text", GuiParam::TEXT},
};

// Required integer member; false when absent.
bool descRequire(JsonMembers* m, const char* key, int32_t* out) {
  const int32_t* v = Json::findInt(m, key);
  if (!v) return false;
  *out = *v;
  return true;
}

uint16_t descParamId(int32_t v) { return uint16_t(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v); }

// Marks the named parameters to be read ("load" item).
void descMarkLoad(DeviceSettings& d, JsonMembers* m) {
  Vector<int32_t> ids;
  if (const int32_t* one = Json::findInt(m, "paramId")) {
    ids.append(*one);
  } else if (Vector<JsonValue*>* many = Json::findArray(m, "paramId")) {
    for (int i = 0; i < many->count; ++i) {
      if (const int32_t* v = Json::findInt(many, i)) ids.append(*v);
    }
  }
  for (int i = 0; i < ids.count; ++i) {
    if (ids.data[i] < 0 || ids.data[i] > 0xFFFF) continue;
    // The parameters are not sorted by id yet: look them up one by one.
    for (int k = 0; k < d.params.count; ++k) {
      DevParam& p = d.params.data[k];
      if (p.paramId != ids.data[i]) continue;
      p.flags = uint16_t((p.flags | DevParam::READABLE | DevParam::READ_REQUEST) &
                         ~(DevParam::VALID | DevParam::NEW_VALUE));
    }
  }
}

// One page item; 0, or the code that stops the file.
JsonError descReadItem(DeviceSettings& d, JsonMembers* m) {
  const char* typeName = descText(m, "itemType");
  if (!typeName) return JSON_ERROR_GRAMMAR;
  int typeIndex = -1;
  for (int i = 0; i < int(sizeof kItemTypes / sizeof kItemTypes[0]); ++i) {
    if (strcmpNoCase(typeName, kItemTypes[i].name) == 0) typeIndex = i;
  }
  if (typeIndex < 0) return 1;
  const uint8_t type = kItemTypes[typeIndex].type;
  if (type == 0) {
    descMarkLoad(d, m);
    return JSON_OK;
  }

  GuiParam item;
  item.type = type;
  if (const char* t = descText(m, "text")) item.text.assign(t);
  if (const char* s = descText(m, "show-if")) item.showIf.assign(s);
  if (const char* meaning = descText(m, "meaning")) {
    if (strcmpNoCase(meaning, "channel") == 0) item.meaning = GuiParam::MEANING_CHANNEL;
    else if (strcmpNoCase(meaning, "fs-val") == 0) item.meaning = GuiParam::MEANING_FS_VAL;
    else if (strcmpNoCase(meaning, "reset") == 0) item.meaning = GuiParam::MEANING_RESET;
  }
  item.paramGroup = uint8_t(descIntClamped(m, "paramGroup", 0, 255, 0));
  item.font = deviceItemFont(uint8_t(descIntClamped(m, "font", 0, 4, 0)));
  item.width = uint8_t(descIntClamped(m, "width", 0, 255, 0));
  item.height = uint8_t(descIntClamped(m, "height", 0, 255, 0));
  item.refresh = int16_t(descIntClamped(m, "refresh", 0, 32767, 0));
  item.readOnly = descIntClamped(m, "rd-only", INT32_MIN, INT32_MAX, 0) == 1;

  int32_t v = 0;
  auto needParam = [&]() {
    if (!descRequire(m, "paramId", &v)) return false;
    item.paramId = descParamId(v);
    return true;
  };
  auto wizard = [&]() {
    const int32_t* w = Json::findInt(m, "wizard");
    item.wizard = w ? uint8_t(int32_t(*w < 0 ? 0 : *w > 126 ? 126 : *w) & 0x7F) : 127;
  };
  switch (type) {
    case GuiParam::OPEN_ROW:
      if (!descRequire(m, "items", &v)) return JSON_ERROR_GRAMMAR;
      item.count = uint8_t(v < 0 ? 0 : v > 4 ? 4 : v);
      break;
    case GuiParam::LABEL:
      item.align = descFlag(m, "align");
      item.dynamic = descFlag(m, "dynamic");
      break;
    case GuiParam::LINK:
      if (!descRequire(m, "page", &v)) return JSON_ERROR_GRAMMAR;
      item.page = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
      item.align = descFlag(m, "align");
      wizard();
      if (const char* f = descText(m, "file")) {
        if (strlen(f) < size_t(GuiParam::kFileSize)) strcpy(item.file, f);
      }
      break;
    case GuiParam::LIST:
      if (!needParam()) return JSON_ERROR_GRAMMAR;
      if (descRequire(m, "listId", &v)) {
        item.otherId = descParamId(v);
      } else if (item.meaning != GuiParam::MEANING_CHANNEL) {
        return JSON_ERROR_GRAMMAR;
      }
      item.dispAll = descFlag(m, "dispAll");
      item.confirm = descFlag(m, "confirm");
      break;
    case GuiParam::INT:
      if (!needParam() || !descRequire(m, "min", &item.minimum) ||
          !descRequire(m, "max", &item.maximum))
        return JSON_ERROR_GRAMMAR;
      item.decimals = uint8_t(descIntClamped(m, "decimals", 0, 10, 0));
      item.icon = descFlag(m, "icon");
      break;
    case GuiParam::CHANNEL:
      if (!needParam()) return JSON_ERROR_GRAMMAR;
      item.otherId = uint16_t(descIntClamped(m, "valueId", 0, 0xFFFF, 0));
      item.prop = uint8_t(descIntClamped(m, "prop", 0, 255, 1));
      break;
    case GuiParam::COMMAND:
      if (!descRequire(m, "commandId", &v) || !descRequire(m, "value", &item.value))
        return JSON_ERROR_GRAMMAR;
      item.otherId = descParamId(v);
      item.align = descFlag(m, "align");
      if (const int32_t* page = Json::findInt(m, "page")) item.page = uint8_t(*page);
      wizard();
      break;
    case GuiParam::BUTTON:
      if (!needParam()) return JSON_ERROR_GRAMMAR;
      item.bitNo = uint8_t(descIntClamped(m, "bitNo", 0, 255, 255));
      break;
    case GuiParam::TIME:
      if (!needParam()) return JSON_ERROR_GRAMMAR;
      item.decimals = uint8_t(descIntClamped(m, "decimals", 0, 10, 0));
      item.hour = Json::findInt(m, "hour") ? descFlag(m, "hour") : true;
      item.align = descFlag(m, "align");
      break;
    case GuiParam::DATE:
      if (!needParam()) return JSON_ERROR_GRAMMAR;
      item.align = descFlag(m, "align");
      break;
    case GuiParam::INPUT:
      if (!descRequire(m, "commandId", &v)) return JSON_ERROR_GRAMMAR;
      item.otherId = descParamId(v);
      break;
    case GuiParam::HIDDEN:
      if (!needParam()) return JSON_ERROR_GRAMMAR;
      break;
    case GuiParam::BITMAP:
      if (const int32_t* a = Json::findInt(m, "align")) item.align = uint8_t(*a);
      if (const int32_t* e = Json::findInt(m, "ext")) item.ext = uint8_t(*e);
      break;
    case GuiParam::CHART:
    case GuiParam::TEXT:
      if (!needParam() || !descRequire(m, "values", &v)) return JSON_ERROR_GRAMMAR;
      item.count = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
      if (type == GuiParam::CHART) {
        item.minimum = descIntClamped(m, "min", INT16_MIN, INT16_MAX, 0);
        item.maximum = descIntClamped(m, "max", INT16_MIN, INT16_MAX, 0);
        item.decimals = uint8_t(descIntClamped(m, "decimals", 0, 10, 0));
      }
      break;
    default:
      break;
  }
  d.guiParams.append(item);
  return JSON_OK;
}

// ---- Objects of a description ----

JsonError descReadLang(DeviceSettings& d, JsonMembers* m) {
  Vector<JsonValue*>* codes = Json::findArray(m, "Data");
  if (!codes) return JSON_ERROR_GRAMMAR;
  if (!d.language[0]) {
    const char* chosen = nullptr;
    for (int i = 0; i < codes->count && !chosen; ++i) {
      const String* code = Json::findString(codes, i);
      if (code && strcmpNoCase(code->data, config.language) == 0) chosen = code->data;
    }
    if (!chosen) {
      const String* first = Json::findString(codes, 0);
      if (first) chosen = first->data;
    }
    if (chosen) descCopyLanguage(d.language, chosen);
  }
  if (Vector<JsonValue*>* versions = Json::findArray(m, "Version")) {
    for (int i = 0; i < versions->count; ++i) {
      Vector<JsonValue*>* v = Json::findArray(versions, i);
      const int32_t* proto = Json::findInt(v, 0);
      const int32_t* high = Json::findInt(v, 1);
      const int32_t* low = Json::findInt(v, 2);
      if (!proto || !high || !low || uint32_t(*proto) != d.protocol) continue;
      d.reqVerH = uint8_t(*high);
      d.reqVerL = uint8_t(*low);
      break;
    }
  }
  return JSON_OK;
}

// Appends the integer or integers of "key" to out.
template <typename T>
void descCollect(JsonMembers* m, const char* key, Vector<T>* out) {
  if (const int32_t* one = Json::findInt(m, key)) {
    out->append(T(*one));
    return;
  }
  Vector<JsonValue*>* many = Json::findArray(m, key);
  for (int i = 0; many && i < many->count; ++i) {
    if (const int32_t* v = Json::findInt(many, i)) out->append(T(*v));
  }
}

JsonError descReadParams(DeviceSettings& d, JsonMembers* m) {
  descCollect(m, "HW", &d.compatibleHw);
  descCollect(m, "Protocol", &d.compatibleProtocols);
  Vector<JsonValue*>* data = Json::findArray(m, "Data");
  if (!data) return JSON_ERROR_GRAMMAR;
  for (int i = 0; i < data->count; ++i) {
    JsonMembers* p = Json::findObject(data, i);
    int32_t id, addr, size;
    const char* spec = descText(p, "spec");
    if (!p || !descRequire(p, "paramId", &id) || !descRequire(p, "addr", &addr) ||
        !descRequire(p, "size", &size) || !spec || id < 0 || id > 0xFFFF || addr < 0 ||
        addr > 0xFFFF || size < 1 || size > 4)
      return JSON_ERROR_GRAMMAR;
    if (id == 0) continue;
    DevParam param;
    param.paramId = uint16_t(id);
    param.addr = uint16_t(addr);
    param.size = uint8_t(size);
    for (const char* c = spec; *c; ++c) {
      switch (*c | 0x20) {
        case 'r': param.flags |= DevParam::READABLE; break;
        case 'w': param.flags |= DevParam::WRITABLE; break;
        case 'c': param.flags |= DevParam::KEEP_C; break;
        case 'f': param.flags |= DevParam::FLOAT; break;
        case 'b': param.flags |= DevParam::KEEP_B; break;
        case 'd': param.flags |= DevParam::KEEP_D; break;
        default: break;
      }
    }
    d.params.append(param);
  }
  return JSON_OK;
}

// Keeps a list or rule that was read completely; false (and the item freed) when memory ran out.
template <typename T>
bool descKeep(Vector<T*>* into, T* item, bool complete) {
  const int before = into->count;
  if (complete) into->append(item);
  if (into->count != before) return true;
  delete item;
  return false;
}

JsonError descReadLists(DeviceSettings& d, JsonMembers* m) {
  Vector<JsonValue*>* data = Json::findArray(m, "Data");
  if (!data) return JSON_ERROR_GRAMMAR;
  for (int i = 0; i < data->count; ++i) {
    JsonMembers* l = Json::findObject(data, i);
    int32_t id;
    Vector<JsonValue*>* keys = Json::findArray(l, "keys");
    if (!l || !descRequire(l, "id", &id) || !keys) return JSON_ERROR_GRAMMAR;
    Vector<JsonValue*>* values = Json::findArray(l, "values");
    if (values && (values->count != keys->count || values->count == 0)) return 1;
    DevList* list = new (std::nothrow) DevList;
    if (!list) return JSON_ERROR_MEMORY;
    list->id = int16_t(id);
    for (int k = 0; k < keys->count; ++k) {
      const String* text = Json::findString(keys, k);
      if (!text) {
        delete list;
        return JSON_ERROR_GRAMMAR;
      }
      list->texts.append(*text);
    }
    for (int k = 0; values && k < values->count; ++k) {
      const int32_t* v = Json::findInt(values, k);
      if (!v) {
        delete list;
        return JSON_ERROR_GRAMMAR;
      }
      list->values.append(int16_t(*v));
    }
    const bool complete = list->texts.count == keys->count &&
                          (!values || list->values.count == values->count);
    if (!descKeep(&d.lists, list, complete)) return JSON_ERROR_MEMORY;
  }
  return JSON_OK;
}

JsonError descReadHidden(DeviceSettings& d, JsonMembers* m) {
  Vector<JsonValue*>* data = Json::findArray(m, "Data");
  if (!data) return JSON_ERROR_GRAMMAR;
  static const char* const kKinds[] = {"values", "valuesNot", "paramGroup", "params"};
  for (int i = 0; i < data->count; ++i) {
    JsonMembers* r = Json::findObject(data, i);
    int32_t id;
    if (!r || !descRequire(r, "paramId", &id) || id < 0) return JSON_ERROR_GRAMMAR;
    DevHidden* rule = new (std::nothrow) DevHidden;
    if (!rule) return JSON_ERROR_MEMORY;
    rule->paramId = int16_t(id);
    rule->cond = uint8_t(descIntClamped(r, "cond", 0, 3, 0));
    int expected = 0;
    for (int k = 0; k < 4; ++k) {
      Vector<JsonValue*>* list = Json::findArray(r, kKinds[k]);
      for (int e = 0; list && e < list->count; ++e) {
        const int32_t* v = Json::findInt(list, e);
        if (!v) continue;
        DevHidden::Entry entry;
        entry.kind = uint8_t(k + 1);
        entry.value = *v;
        rule->entries.append(entry);
        ++expected;
      }
    }
    if (!descKeep(&d.hidden, rule, rule->entries.count == expected)) return JSON_ERROR_MEMORY;
  }
  return JSON_OK;
}

JsonError descReadCommands(DeviceSettings& d, JsonMembers* m) {
  Vector<JsonValue*>* data = Json::findArray(m, "Data");
  if (!data) return JSON_ERROR_GRAMMAR;
  for (int i = 0; i < data->count; ++i) {
    JsonMembers* c = Json::findObject(data, i);
    int32_t addr, id, size;
    if (!c || !descRequire(c, "addr", &addr) || !descRequire(c, "id", &id) ||
        !descRequire(c, "size", &size) || addr < 0 || id < 0 || size < 1 || size > 4)
      return JSON_ERROR_GRAMMAR;
    Command cmd;
    cmd.deviceId = d.deviceId;
    cmd.commandNumber = uint16_t(addr);
    cmd.commandByte = uint8_t(id);
    cmd.secondByte = uint8_t(size);
    if (descFlag(c, "enableSwitch")) cmd.flags |= Command::ENABLE_SWITCH;
    if (descFlag(c, "proportional")) cmd.flags |= Command::PROPORTIONAL;
    if (descFlag(c, "confirm")) cmd.flags |= Command::CONFIRM;
    cmd.byte = uint8_t(descIntClamped(c, "interval", 0, 255, 0));
    if (const int32_t* v = Json::findInt(c, "value")) cmd.value = *v;
    if (const char* t = descText(c, "text")) {
      char cut[Command::kTextSize];
      copyUtf8Cut(cut, sizeof cut, t, Command::kTextSize - 1);
      cmd.label.assign(cut);
    }
    d.commands.append(cmd);
  }
  return JSON_OK;
}

JsonError descReadPage(DeviceSettings& d, JsonMembers* m) {
  const int filter = descCheckDevice(d, m, true);
  if (filter == kFilterError) return JSON_ERROR_GRAMMAR;
  if (filter == kFilterOther) return JSON_OK;
  Vector<JsonValue*>* data = Json::findArray(m, "Data");
  int32_t page;
  if (!data || !descRequire(m, "pageId", &page)) return JSON_ERROR_GRAMMAR;
  if (page != d.pageId || (d.loaded & DeviceSettings::LOADED_PAGE)) return JSON_OK;
  for (int i = 0; i < data->count; ++i) {
    JsonMembers* item = Json::findObject(data, i);
    if (!item) return JSON_ERROR_GRAMMAR;
    const JsonError e = descReadItem(d, item);
    if (e != JSON_OK) return e;
  }
  d.loaded |= DeviceSettings::LOADED_PAGE;
  return JSON_OK;
}

bool descriptionCallback(JsonValue* value, JsonError* error, void* user) {
  DeviceSettings& d = *static_cast<ReadState*>(user)->owner;
  JsonMembers* m = value->getObject();
  if (!m) return true;
  const char* type = descText(m, "Type");
  if (!type) return true;
  struct Kind {
    const char* name;
    uint8_t mark;
    JsonError (*read)(DeviceSettings&, JsonMembers*);
  };
  static const Kind kKinds[] = {
      {"Params", DeviceSettings::LOADED_PARAMS, descReadParams},
      {"Lists", DeviceSettings::LOADED_LISTS, descReadLists},
      {"Hidden", DeviceSettings::LOADED_HIDDEN, descReadHidden},
      {"Commands", DeviceSettings::LOADED_COMMANDS, descReadCommands},
  };
  if (strcmpNoCase(type, "Lang") == 0) {
    *error = descReadLang(d, m);
    return false;
  }
  if (strcmpNoCase(type, "Page") == 0) {
    *error = descReadPage(d, m);
    return false;
  }
  for (const Kind& kind : kKinds) {
    if (strcmpNoCase(type, kind.name) != 0) continue;
    if (d.loaded & kind.mark) return false;
    const int filter = descCheckDevice(d, m, false);
    if (filter == kFilterError) {
      *error = JSON_ERROR_GRAMMAR;
    } else if (filter == kFilterThis) {
      *error = kind.read(d, m);
    }
    return false;
  }
  return false;
}

// Every object of the database: "HW", "Name" and "File" required.
bool databaseCallback(JsonValue* value, JsonError* error, void* user) {
  ReadState& state = *static_cast<ReadState*>(user);
  JsonMembers* m = value->getObject();
  if (!m) return true;
  const int32_t* hw = Json::findInt(m, "HW");
  const char* name = descText(m, "Name");
  const char* file = descText(m, "File");
  if (!hw || !name || !file) {
    *error = JSON_ERROR_IO;
    return false;
  }
  const int32_t* protocolValue = Json::findInt(m, "Protocol");
  const uint8_t protocol = protocolValue ? uint8_t(*protocolValue) : 1;
  if (state.database) {
    if (strlen(file) >= size_t(DeviceDesc::kFileSize)) return false;
    DeviceDesc desc;
    desc.name.assign(name);
    desc.hw = uint16_t(*hw);
    desc.protocol = protocol;
    strcpy(desc.file, file);
    state.database->append(desc);
    return false;
  }
  // Looking for the defaults of the loaded description.
  DeviceSettings& d = *state.owner;
  const char* defaults = descText(m, "Defaults");
  const uint32_t wanted = protocolValue ? uint32_t(*protocolValue) : 1;
  if (defaults && uint32_t(*hw) == d.hw && wanted == d.protocol) {
    d.defaultsFile.assign("./Devices/");
    d.defaultsFile.append(defaults);
  }
  return false;
}

}  // namespace

namespace devread {

const char* descText(JsonMembers* m, const char* key) {
  const String* s = Json::findString(m, key);
  return s ? s->data : nullptr;
}

// Whether "key" (an integer or an array of integers) holds wanted: 1 yes, 0 no, -1 missing.
static int descContains(JsonMembers* m, const char* key, uint32_t wanted) {
  if (const int32_t* one = Json::findInt(m, key)) return uint32_t(*one) == wanted ? 1 : 0;
  Vector<JsonValue*>* many = Json::findArray(m, key);
  if (!many) return -1;
  for (int i = 0; i < many->count; ++i) {
    const int32_t* v = Json::findInt(many, i);
    if (v && uint32_t(*v) == wanted) return 1;
  }
  return 0;
}

int descCheckDevice(DeviceSettings& d, JsonMembers* m, bool isPage) {
  const int hwMatch = descContains(m, "HW", d.hw);
  if (hwMatch < 0) return kFilterError;
  if (hwMatch == 0) return kFilterOther;
  const int protocolMatch = descContains(m, "Protocol", d.protocol);
  if (protocolMatch < 0) return kFilterError;
  if (protocolMatch == 0) return kFilterOther;
  const char* lang = descText(m, "Lang");
  if (d.language[0] && lang) {
    const int32_t* page = Json::findInt(m, "pageId");
    if (isPage && page && *page == 1 && strcmpNoCase(d.fallbackLanguage, d.language) != 0)
      descCopyLanguage(d.fallbackLanguage, lang);
    if (strcmpNoCase(lang, d.language) != 0) return kFilterOther;
  }
  const char* type = descText(m, "Type");
  const char* name = descText(m, "Name");
  if (name && type) {
    const int32_t* page = Json::findInt(m, "pageId");
    if (strcmpNoCase(type, "Params") == 0 ||
        (strcmpNoCase(type, "Page") == 0 && page && *page == d.pageId)) {
      char cut[DeviceSettings::kTitleSize];
      copyUtf8Cut(cut, sizeof cut, name, DeviceSettings::kTitleSize - 1);
      d.title.assign(cut);
      if (strcmpNoCase(type, "Params") == 0) d.paramsTitle.assign(cut);
    }
  }
  return kFilterThis;
}

}  // namespace devread

bool isSafeDeviceFileName(const char* name) {
  if (!name || !name[0]) return false;
  if (strchr(name, '/') || strchr(name, '\\') || strchr(name, ':')) return false;
  return strstr(name, "..") == nullptr;
}

// ---- DeviceSettings ----

DeviceSettings::DeviceSettings() : title(kTitleSize), paramsTitle(kTitleSize) {}

DeviceSettings::~DeviceSettings() { clearDescription(); }

void DeviceSettings::clearDescription() {
  params.setSize(0);
  paramsTitle.clear();
  paramMap.setSize(0);
  for (int i = 0; i < lists.count; ++i) delete lists.data[i];
  lists.setSize(0);
  for (int i = 0; i < hidden.count; ++i) delete hidden.data[i];
  hidden.setSize(0);
  commands.setSize(0);
  guiParams.setSize(0);
  compatibleHw.setSize(0);
  compatibleProtocols.setSize(0);
}

void DeviceSettings::reset() {
  hw = protocol = deviceId = 0;
  verH = verL = reqVerH = reqVerL = 0;
  pageId = 0;
  title.clear();
  errorLine = 0;
  loaded = 0;
  defaultsFile.clear();
  clearDescription();
}

int DeviceSettings::finishRead(const Json& json, JsonError error) {
  if (error == JSON_OK) return 0;
  const int line = json.getLine();
  reset();
  errorLine = uint32_t(line);
  return error == JSON_ERROR_IO && line <= 1 ? 5 : 19;
}

int DeviceSettings::readFile(const char* path, ReadState& state) {
  Json json;
  return finishRead(json, json.Parse(ReadChunk, state.callback, path, &state));
}

int DeviceSettings::getDeviceDatabase(Vector<DeviceDesc>* out) {
  reset();
  ReadState state;
  state.owner = this;
  state.callback = databaseCallback;
  state.database = out;
  return readFile(kDatabaseFile, state);
}

int DeviceSettings::loadDeviceDefaults() {
  defaultsFile.clear();
  ReadState state;
  state.owner = this;
  state.callback = databaseCallback;
  Json json;
  const JsonError error = json.Parse(ReadChunk, databaseCallback, kDatabaseFile, &state);
  if (error != JSON_OK) {
    // The description stays as loaded; only the defaults are missing.
    defaultsFile.clear();
    return error == JSON_ERROR_IO && json.getLine() <= 1 ? 5 : 19;
  }
  if (defaultsFile.length && importDevice(defaultsFile.data) == 0) {
    for (int i = 0; i < params.count; ++i) params.data[i].flags |= DevParam::VALID;
  }
  return 0;
}

int DeviceSettings::loadAllSettings(const Device& device, uint8_t page, const char* fileName,
                                    bool reload) {
  title.clear();
  const bool full = device.hw != hw || device.protocol != protocol || reload;
  if (full) {
    clearDescription();
    loaded = 0;
    if (reload) language[0] = fallbackLanguage[0] = 0;
  }
  // A page read on its own skips the parameter object: its name stays the title unless the
  // page has a name of its own.
  title.assign(paramsTitle);
  guiParams.setSize(0);
  loaded &= uint8_t(~LOADED_PAGE);
  hw = device.hw;
  protocol = device.protocol;
  deviceId = device.id;
  verH = device.verH;
  verL = device.verL;
  if (hw == 0 || protocol == 0) return 2;
  pageId = page;

  ReadState state;
  state.owner = this;
  state.callback = descriptionCallback;
  char path[64];
  if (full) {
    if (!isSafeDeviceFileName(device.name)) {
      reset();
      errorLine = 1;
      return 5;
    }
    snprintf(path, sizeof path, "./Devices/%s.jsn", device.name);
    const int result = readFile(path, state);
    if (result != 0) return result;
  }
  if (!(loaded & LOADED_PAGE)) {
    if (fallbackLanguage[0]) memcpy(language, fallbackLanguage, sizeof language);
    const char* name = fileName && fileName[0] ? fileName : device.name;
    if (!isSafeDeviceFileName(name) || strlen(name) > 40) {
      reset();
      errorLine = 1;
      return 5;
    }
    snprintf(path, sizeof path, "./Devices/%s.jsn", name);
    const uint8_t before = loaded;
    loaded |= LOADED_PARAMS | LOADED_HIDDEN;
    const int result = readFile(path, state);
    if (result != 0) return result;
    loaded = uint8_t((loaded & ~(LOADED_PARAMS | LOADED_HIDDEN)) |
                     (before & (LOADED_PARAMS | LOADED_HIDDEN)));
    if (!(loaded & LOADED_PAGE)) {
      reset();
      return 6;
    }
  }
  params.sort();
  loaded |= LOADED_PARAMS | LOADED_LISTS | LOADED_HIDDEN | LOADED_COMMANDS;
  updateParamMapIndexes();
  if (full) loadDeviceDefaults();
  return 0;
}
