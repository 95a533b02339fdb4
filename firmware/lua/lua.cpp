#include "lua/lua.h"
#include "lua/luahost.h"

#include <string.h>

#include "model/model.h"
#include "model/switchitem.h"
#include "runtime/json.h"
#include "runtime/sdram.h"

namespace {

size_t textSize(const char* text) { return text ? strlen(text) + 1 : 0; }

// One pool block: the node followed by extra bytes of data.
Lua::DynamicParam* allocNode(uint8_t type, uint32_t appId, size_t extra) {
  auto* node = static_cast<Lua::DynamicParam*>(sdram_malloc(sizeof(Lua::DynamicParam) + extra));
  if (!node) return nullptr;
  node->type = type;
  node->name = nullptr;
  node->appId = appId;
  node->value.integer = 0;
  node->next = nullptr;
  return node;
}

char* dataOf(Lua::DynamicParam* node) { return reinterpret_cast<char*>(node + 1); }

// Copies text (when given) to dst and gives the position after it.
char* putText(char* dst, const char* text, const char** stored) {
  if (!text) return dst;
  const size_t n = strlen(text) + 1;
  memcpy(dst, text, n);
  *stored = dst;
  return dst + n;
}

}  // namespace

// The packed layout: id, control index, flags, switch point, source.
void luaSwitchPack(const SwitchItem& item, uint8_t* bytes) {
  memcpy(bytes, &item.id, 2);
  bytes[2] = item.controlIndex;
  bytes[3] = item.flags;
  memcpy(bytes + 4, &item.value, 2);
  bytes[6] = uint8_t(item.source);
}

SwitchItem luaSwitchUnpack(const uint8_t* bytes) {
  SwitchItem item;
  memcpy(&item.id, bytes, 2);
  item.controlIndex = bytes[2];
  item.flags = bytes[3];
  memcpy(&item.value, bytes + 4, 2);
  item.source = int8_t(bytes[6]);
  return item;
}

Lua::DynamicParam* Lua::DynamicParam::fromInt(uint32_t appId, const char* name, int value) {
  DynamicParam* node = allocNode(INT, appId, textSize(name));
  if (!node) return nullptr;
  putText(dataOf(node), name, &node->name);
  node->value.integer = value;
  return node;
}

Lua::DynamicParam* Lua::DynamicParam::fromString(uint32_t appId, const char* name,
                                                 const char* text) {
  if (!text) text = "";
  DynamicParam* node = allocNode(STRING, appId, textSize(name) + textSize(text));
  if (!node) return nullptr;
  char* p = putText(dataOf(node), name, &node->name);
  putText(p, text, &node->value.text);
  return node;
}

Lua::DynamicParam* Lua::DynamicParam::fromString(uint32_t appId, const char* text) {
  return fromString(appId, nullptr, text);
}

Lua::DynamicParam* Lua::DynamicParam::fromSwitch(uint32_t appId, const char* name,
                                                 const SwitchItem* item) {
  DynamicParam* node = allocNode(SWITCH, appId, kSwitchBytes + textSize(name));
  if (!node) return nullptr;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(dataOf(node));
  memset(bytes, 0, kSwitchBytes);
  if (item) luaSwitchPack(*item, bytes);
  node->value.switchBytes = bytes;
  putText(dataOf(node) + kSwitchBytes, name, &node->name);
  return node;
}

Lua::DynamicParam* Lua::DynamicParam::fromArray(uint32_t appId, const char* name,
                                                DynamicParam* first) {
  DynamicParam* node = allocNode(ARRAY, appId, textSize(name));
  if (!node) {
    destroyList(first);
    return nullptr;
  }
  putText(dataOf(node), name, &node->name);
  node->value.elements = first;
  return node;
}

void Lua::DynamicParam::destroyList(DynamicParam* first) {
  while (first) {
    DynamicParam* next = first->next;
    if (first->type == ARRAY) destroyList(first->value.elements);
    sdram_free(first);
    first = next;
  }
}

Lua::DynamicParam* Lua::DynamicParam::copyList(const DynamicParam* first) {
  DynamicParam* head = nullptr;
  DynamicParam** tail = &head;
  for (const DynamicParam* p = first; p; p = p->next) {
    DynamicParam* copy = nullptr;
    switch (p->type) {
      case INT: copy = fromInt(p->appId, p->name, p->value.integer); break;
      case STRING: copy = fromString(p->appId, p->name, p->value.text); break;
      case SWITCH: {
        copy = allocNode(SWITCH, p->appId, kSwitchBytes + textSize(p->name));
        if (copy) {
          memcpy(dataOf(copy), p->value.switchBytes, kSwitchBytes);
          copy->value.switchBytes = reinterpret_cast<const uint8_t*>(dataOf(copy));
          putText(dataOf(copy) + kSwitchBytes, p->name, &copy->name);
        }
        break;
      }
      case ARRAY: {
        DynamicParam* elements = copyList(p->value.elements);
        if (p->value.elements && !elements) break;
        copy = fromArray(p->appId, p->name, elements);
        break;
      }
      default: break;
    }
    if (!copy) {
      destroyList(head);
      return nullptr;
    }
    *tail = copy;
    tail = &copy->next;
  }
  return head;
}

LuaAppCfg::LuaAppCfg(const LuaAppCfg& other)
    : appId(other.appId), flags(other.flags), params(Lua::DynamicParam::copyList(other.params)) {}

LuaAppCfg& LuaAppCfg::operator=(const LuaAppCfg& other) {
  if (this == &other) return *this;
  clearParams();
  appId = other.appId;
  flags = other.flags;
  params = Lua::DynamicParam::copyList(other.params);
  return *this;
}

LuaAppCfg::~LuaAppCfg() { clearParams(); }

void LuaAppCfg::clearParams() {
  Lua::DynamicParam::destroyList(params);
  params = nullptr;
}

// ---- The model file's "Lua-Props" objects ----

namespace {

SwitchItem paramSwitchOf(const uint8_t* bytes) { return luaSwitchUnpack(bytes); }

void paramWriteValue(Json& json, const Lua::DynamicParam* p) {
  switch (p->type) {
    case Lua::DynamicParam::INT: json.addInt(p->value.integer); break;
    case Lua::DynamicParam::STRING: json.addString(p->value.text); break;
    case Lua::DynamicParam::SWITCH: Model::saveSwitch(json, paramSwitchOf(p->value.switchBytes)); break;
    case Lua::DynamicParam::ARRAY:
      json.openArray();
      for (const Lua::DynamicParam* e = p->value.elements; e; e = e->next) {
        if (e->type == Lua::DynamicParam::INT) json.addInt(e->value.integer);
        else if (e->type == Lua::DynamicParam::STRING) json.addString(e->value.text);
      }
      json.closeArray();
      break;
    default: json.addInt(0); break;
  }
}

}  // namespace

void luaWriteParamTriples(Json& json, const Lua::DynamicParam* list) {
  for (const Lua::DynamicParam* p = list; p; p = p->next) {
    if (!p->name) continue;
    json.addString(p->name);
    json.addInt(p->type);
    paramWriteValue(json, p);
  }
}

void luaWriteParamsObject(Json& json, uint32_t appId, const Lua::DynamicParam* list) {
  json.openObject();
  json.openObjectVar("Type");
  json.addString("Lua-Props");
  json.closeObjectVar();
  json.openObjectVar("appID");
  json.addInt(int32_t(appId));
  json.closeObjectVar();
  json.openObjectVar("data");
  json.openArray();
  luaWriteParamTriples(json, list);
  json.closeArray();
  json.closeObjectVar();
  json.closeObject();
}

namespace {

// The node of one triple; null for a value of the wrong kind or without room.
Lua::DynamicParam* paramFromJson(uint32_t appId, const char* name, int32_t type, JsonValue* value) {
  if (!value) return nullptr;
  switch (type) {
    case Lua::DynamicParam::INT:
      return value->grammar == JSON_INT ? Lua::DynamicParam::fromInt(appId, name, value->value) : nullptr;
    case Lua::DynamicParam::STRING:
      return value->grammar == JSON_STRING
                 ? Lua::DynamicParam::fromString(appId, name, static_cast<String*>(value->payload)->data)
                 : nullptr;
    case Lua::DynamicParam::SWITCH: {
      if (value->grammar != JSON_STRING) return nullptr;
      SwitchItem item;
      if (!Model::loadSwitch(static_cast<String*>(value->payload)->data, &item)) return nullptr;
      return Lua::DynamicParam::fromSwitch(appId, name, &item);
    }
    case Lua::DynamicParam::ARRAY: {
      Vector<JsonValue*>* elements = value->getArray();
      if (value->grammar != JSON_ARRAY || !elements) return nullptr;
      Lua::DynamicParam* head = nullptr;
      Lua::DynamicParam** tail = &head;
      for (unsigned i = 0; i < elements->count; ++i) {
        JsonValue* e = elements->data[i];
        Lua::DynamicParam* node = nullptr;
        if (e && e->grammar == JSON_INT)
          node = Lua::DynamicParam::fromInt(appId, nullptr, e->value);
        else if (e && e->grammar == JSON_STRING)
          node = Lua::DynamicParam::fromString(appId, static_cast<String*>(e->payload)->data);
        if (!node) break;
        *tail = node;
        tail = &node->next;
      }
      return Lua::DynamicParam::fromArray(appId, name, head);
    }
    default: return nullptr;
  }
}

}  // namespace

void Lua::saveJson(Json& json, Vector<LuaAppCfg>& apps, bool live, const JsonText* kept) {
  json.openArray();
  if (live && isActive()) {
    writeRunningApps(json, apps);
  } else {
    for (unsigned i = 0; i < apps.count; ++i) luaWriteParamsObject(json, apps.data[i].appId, apps.data[i].params);
  }
  if (kept) kept->writeTo(json);
  json.closeArray();
}

int Lua::loadFromJson(Model* model, Vector<JsonKeyValue*>* members) {
  int32_t* appId = Json::findInt(members, "appID");
  Vector<JsonValue*>* data = Json::findArray(members, "data");
  if (!appId || !data) return 1;
  DynamicParam* head = nullptr;
  DynamicParam** tail = &head;
  for (unsigned i = 0; i < data->count; i += 3) {
    String* name = Json::findString(data, int(i));
    if (!name) break;
    int32_t* type = Json::findInt(data, int(i) + 1);
    if (!type) {
      DynamicParam::destroyList(head);
      return 1;
    }
    JsonValue* value = i + 2 < data->count ? data->data[i + 2] : nullptr;
    DynamicParam* node = paramFromJson(uint32_t(*appId), name->data, *type, value);
    if (!node) continue;
    *tail = node;
    tail = &node->next;
  }
  if (model->luaApps.count >= kMaxApps) {
    DynamicParam::destroyList(head);
    return 0;
  }
  const LuaAppCfg entry{uint32_t(*appId)};
  model->luaApps.append(entry);
  if (model->luaApps.count > 0 && model->luaApps.data[model->luaApps.count - 1].appId == uint32_t(*appId))
    model->luaApps.data[model->luaApps.count - 1].params = head;
  else
    DynamicParam::destroyList(head);
  return 0;
}
