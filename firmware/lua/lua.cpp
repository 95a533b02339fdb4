// The applications' saved parameters in the model file: the "Lua-Props" objects, read into the
// model's list and written from it (or from the running applications).
#include "lua/lua.h"
#include "lua/luahost.h"

#include <string.h>

#include "model/model.h"
#include "model/model_file.h"
#include "model/switchitem.h"
#include "runtime/config.h"
#include "runtime/json.h"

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

// ---- The model file's "Lua-Props" section ----

int Model::File::keepLuaProps(Model* m, JsonMembers* members) {
  // Only an object of the runtime's own form ("appID" and "data") is offered to it: the
  // lookups order the members, and any other object is written back as it was read.
  bool runtimeForm = false;
  for (unsigned i = 0; gen::kLuaAppParams && members && i < members->count; ++i) {
    const JsonKeyValue* member = members->data[i];
    if (member && member->key.data && strcmp(member->key.data, "data") == 0 && member->value.grammar == JSON_ARRAY) runtimeForm = true;
  }
  if (runtimeForm && Lua::loadFromJson(m, members) == 0) return 0;
  // An object the runtime does not read (or every object, where the generation has no
  // runtime) is kept as the reader built it and written back; the members stay the reader's.
  JsonValue object;
  object.grammar = JSON_OBJECT;
  object.payload = members;
  const bool kept = m->luaProps.append(&object);
  object.payload = nullptr;
  object.grammar = JSON_NONE;
  return kept ? 0 : modelfile::kResultNoRoom;
}

void Model::File::writeLuaProps(Model& m, Json& json) {
  if (gen::kLuaAppParams) {
    json.openObjectVar("Lua");
    // The running apps' values belong to the current model only.
    Lua::saveJson(json, m.luaApps, &m == config.getModel(), &m.luaProps);
    json.closeObjectVar();
    return;
  }
  modelfile::Out out(json);
  out.beginArray("Lua");
  m.luaProps.writeTo(json);
  out.endArray();
}
