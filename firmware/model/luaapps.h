// The model's list of configured Lua applications with their saved parameters. The runtime
// that runs them, and reads and writes the lists in the model file, is the lua room's
// (lua/lua.h, where this parameter type is Lua::DynamicParam).
#pragma once

#include <stdint.h>

#include "model/switchitem.h"

// One saved parameter of an application: a node of a singly linked list. Each node is one
// block of the SDRAM pool holding the node and, behind it, its name and data.
struct LuaDynamicParam {
  enum : uint8_t { INT = 0, STRING = 1, SWITCH = 2, ARRAY = 3 };
  static constexpr int kSwitchBytes = 7;

  uint8_t type;
  const char* name;  // null for array elements
  uint32_t appId;
  union {
    int32_t integer;
    const char* text;
    const uint8_t* switchBytes;  // kSwitchBytes of a SwitchItem
    LuaDynamicParam* elements;   // array: first element (integers and strings only)
  } value;
  LuaDynamicParam* next;

  // Each allocates one node with its data; null when the pool has no room.
  static LuaDynamicParam* fromInt(uint32_t appId, const char* name, int value);
  static LuaDynamicParam* fromString(uint32_t appId, const char* name, const char* text);
  static LuaDynamicParam* fromString(uint32_t appId, const char* text);
  static LuaDynamicParam* fromSwitch(uint32_t appId, const char* name, const SwitchItem* item);
  // Takes ownership of the element list.
  static LuaDynamicParam* fromArray(uint32_t appId, const char* name, LuaDynamicParam* first);

  // Frees every node of the list, array elements included; null is ignored.
  static void destroyList(LuaDynamicParam* first);
  // A deep copy of the list; null when the source is empty or the pool ran out.
  static LuaDynamicParam* copyList(const LuaDynamicParam* first);
};

// One configured application of a model. The entry owns its parameter list: copies copy the
// list, and destruction or clearParams frees it.
struct LuaAppCfg {
  uint32_t appId = 0;
  uint8_t flags = 0;
  LuaDynamicParam* params = nullptr;

  LuaAppCfg() = default;
  explicit LuaAppCfg(uint32_t id) : appId(id) {}
  LuaAppCfg(const LuaAppCfg& other);
  LuaAppCfg& operator=(const LuaAppCfg& other);
  ~LuaAppCfg();

  void clearParams();
};

// A switch item as the 7 bytes of a saved parameter (and of the runtime's switch userdata).
void luaSwitchPack(const SwitchItem& item, uint8_t* bytes);
SwitchItem luaSwitchUnpack(const uint8_t* bytes);
