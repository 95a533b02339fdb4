#include "lua/lua.h"

#include <string.h>

#include "model/switchitem.h"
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
  if (item) {
    // The packed layout: id, control index, flags, switch point, source.
    memcpy(bytes, &item->id, 2);
    bytes[2] = item->controlIndex;
    bytes[3] = item->flags;
    memcpy(bytes + 4, &item->value, 2);
    bytes[6] = uint8_t(item->source);
  }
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
