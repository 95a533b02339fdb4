// The model's application entries and their parameter lists in the SDRAM pool.
#include "model/luaapps.h"

#include <string.h>

#include "runtime/sdram.h"

namespace {

// Counts the terminator. A null text needs no bytes, which matches putText writing nothing for it.
size_t textSize(const char* text) { return text ? strlen(text) + 1 : 0; }

// One pool block: the node followed by extra bytes of data.
LuaDynamicParam* allocNode(uint8_t type, uint32_t appId, size_t extra) {
  // Node and data share one block, so a single sdram_free releases both. The texts must not be
  // freed on their own.
  auto* node = static_cast<LuaDynamicParam*>(sdram_malloc(sizeof(LuaDynamicParam) + extra));
  if (!node) return nullptr;
  node->type = type;
  node->name = nullptr;
  node->appId = appId;
  node->value.integer = 0;
  node->next = nullptr;
  return node;
}

char* dataOf(LuaDynamicParam* node) { return reinterpret_cast<char*>(node + 1); }

// Copies text (when given) to dst and gives the position after it.
char* putText(char* dst, const char* text, const char** stored) {
  // The stored pointer isn't touched for a null text; a node's name then stays null, as allocNode
  // set it.
  if (!text) return dst;
  const size_t n = strlen(text) + 1;
  memcpy(dst, text, n);
  *stored = dst;
  return dst + n;
}

}  // namespace

// The packed layout: id, control index, flags, switch point, source.
void luaSwitchPack(const SwitchItem& item, uint8_t* bytes) {
  // Fields are copied one at a time so that padding in SwitchItem can't change the layout: 2 + 1 +
  // 1 + 2 + 1 = 7 bytes. The two-byte fields keep the processor's byte order, and memcpy lets the
  // buffer start at any address.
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
  // The cast to int8_t restores the sign: a source of -1 is packed as 255 and read back as -1.
  item.source = int8_t(bytes[6]);
  return item;
}

LuaDynamicParam* LuaDynamicParam::fromInt(uint32_t appId, const char* name, int value) {
  LuaDynamicParam* node = allocNode(INT, appId, textSize(name));
  if (!node) return nullptr;
  putText(dataOf(node), name, &node->name);
  node->value.integer = value;
  return node;
}

LuaDynamicParam* LuaDynamicParam::fromString(uint32_t appId, const char* name, const char* text) {
  // A null text is stored as an empty one, so the text pointer of a string node is set even then.
  if (!text) text = "";
  LuaDynamicParam* node = allocNode(STRING, appId, textSize(name) + textSize(text));
  if (!node) return nullptr;
  char* p = putText(dataOf(node), name, &node->name);
  // The text goes right behind the name's terminator, or at the start of the data when there is no
  // name.
  putText(p, text, &node->value.text);
  return node;
}

LuaDynamicParam* LuaDynamicParam::fromString(uint32_t appId, const char* text) {
  return fromString(appId, nullptr, text);
}

LuaDynamicParam* LuaDynamicParam::fromSwitch(uint32_t appId, const char* name, const SwitchItem* item) {
  LuaDynamicParam* node = allocNode(SWITCH, appId, kSwitchBytes + textSize(name));
  if (!node) return nullptr;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(dataOf(node));
  // Without an item the seven bytes stay zero, and they unpack to an item whose fields are zero.
  memset(bytes, 0, kSwitchBytes);
  if (item) luaSwitchPack(*item, bytes);
  node->value.switchBytes = bytes;
  // The fixed-size switch bytes come first and the name after them; copyList builds its switch
  // nodes with the same layout.
  putText(dataOf(node) + kSwitchBytes, name, &node->name);
  return node;
}

LuaDynamicParam* LuaDynamicParam::fromArray(uint32_t appId, const char* name, LuaDynamicParam* first) {
  LuaDynamicParam* node = allocNode(ARRAY, appId, textSize(name));
  if (!node) {
    // The elements are freed on failure too, so the caller has given up the list whatever the
    // result and must not free it.
    destroyList(first);
    return nullptr;
  }
  putText(dataOf(node), name, &node->name);
  node->value.elements = first;
  return node;
}

void LuaDynamicParam::destroyList(LuaDynamicParam* first) {
  while (first) {
    // The link is read before the node is freed, since it lies in the freed block.
    LuaDynamicParam* next = first->next;
    if (first->type == ARRAY) destroyList(first->value.elements);
    sdram_free(first);
    first = next;
  }
}

LuaDynamicParam* LuaDynamicParam::copyList(const LuaDynamicParam* first) {
  LuaDynamicParam* head = nullptr;
  // tail points at the link to fill next, first head and then the last copy's next, which keeps
  // the order without a special case for the first node.
  LuaDynamicParam** tail = &head;
  for (const LuaDynamicParam* p = first; p; p = p->next) {
    LuaDynamicParam* copy = nullptr;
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
        LuaDynamicParam* elements = copyList(p->value.elements);
        // A null copy of a list that has elements means the copy failed. An empty array also gives
        // null but is valid, so the source has to be checked as well. The break leaves copy null
        // for the check below.
        if (p->value.elements && !elements) break;
        copy = fromArray(p->appId, p->name, elements);
        break;
      }
      default: break;
    }
    // The copy is all or nothing: a failed node or an unknown type frees what was built so far.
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
    : appId(other.appId), flags(other.flags), params(LuaDynamicParam::copyList(other.params)) {}

LuaAppCfg& LuaAppCfg::operator=(const LuaAppCfg& other) {
  // Without this test, clearParams would free the very list that is to be copied.
  if (this == &other) return *this;
  // The old list is freed first, which gives its room back to the pool for the copy. If the copy
  // still fails, the entry has the new id and flags but no parameters.
  clearParams();
  appId = other.appId;
  flags = other.flags;
  params = LuaDynamicParam::copyList(other.params);
  return *this;
}

LuaAppCfg::~LuaAppCfg() { clearParams(); }

void LuaAppCfg::clearParams() {
  LuaDynamicParam::destroyList(params);
  // Cleared so that a second call, or the destructor afterwards, doesn't free the list again.
  params = nullptr;
}
