// The parts of the Lua application runtime that the settings and the model use: the model's
// list of configured applications with their saved parameters, and the runtime's state.
#pragma once

#include <stdint.h>

struct SwitchItem;
struct LuaAppCfg;
template <class T>
class Vector;

class Lua {
public:
  // One saved parameter of an application: a node of a singly linked list. Each node is one
  // block of the SDRAM pool holding the node and, behind it, its name and data.
  struct DynamicParam {
    enum : uint8_t { INT = 0, STRING = 1, SWITCH = 2, ARRAY = 3 };
    static constexpr int kSwitchBytes = 7;

    uint8_t type;
    const char* name;  // null for array elements
    uint32_t appId;
    union {
      int32_t integer;
      const char* text;
      const uint8_t* switchBytes;  // kSwitchBytes of a SwitchItem
      DynamicParam* elements;      // array: first element (integers and strings only)
    } value;
    DynamicParam* next;

    // Each allocates one node with its data; null when the pool has no room.
    static DynamicParam* fromInt(uint32_t appId, const char* name, int value);
    static DynamicParam* fromString(uint32_t appId, const char* name, const char* text);
    static DynamicParam* fromString(uint32_t appId, const char* text);
    static DynamicParam* fromSwitch(uint32_t appId, const char* name, const SwitchItem* item);
    // Takes ownership of the element list.
    static DynamicParam* fromArray(uint32_t appId, const char* name, DynamicParam* first);

    // Frees every node of the list, array elements included; null is ignored.
    static void destroyList(DynamicParam* first);
    // A deep copy of the list; null when the source is empty or the pool ran out.
    static DynamicParam* copyList(const DynamicParam* first);
  };

  // True while a Lua state exists. No state is created before the application runtime starts.
  static bool isActive();
  // Restarts the loaded applications; nothing while no state exists.
  static void init();
  // Loads the configured applications from "./Apps", keeping those already loaded: 0, or 1
  // when one of them cannot be started (this build has no Lua interpreter to start them).
  static int loadApps(const Vector<LuaAppCfg>& apps, bool reload);
};

// One configured application of a model. The entry owns its parameter list: copies copy the
// list, and destruction or clearParams frees it.
struct LuaAppCfg {
  uint32_t appId = 0;
  uint8_t flags = 0;
  Lua::DynamicParam* params = nullptr;

  LuaAppCfg() = default;
  explicit LuaAppCfg(uint32_t id) : appId(id) {}
  LuaAppCfg(const LuaAppCfg& other);
  LuaAppCfg& operator=(const LuaAppCfg& other);
  ~LuaAppCfg();

  void clearParams();
};
