// What an app form keeps in both generations: its app and form, the items the app added, the
// host's requests and the sound file list. Each generation's FormLuaApp derives from it beside
// its own Form.
#pragma once

#include <stdint.h>

#include "lua/luaformfiles.h"
#include "lua/luaformitems.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

template <class AppForm>
class LuaAppFormCore {
public:
  static constexpr int kMaxItems = 200;

  uint32_t getAppId() const { return appID; }
  uint8_t getFormIndex() const { return formIndex; }
  Vector<LuaFormItem>& getItems() { return items; }
  // Set by the host when it closes the Lua state: the form closes at its next chance. The
  // items' references die with the state: they are forgotten, never released in a new one.
  void requestClose() {
    closeRequest = 1;
    reinitPage = 1;
    luaFormForgetRefs(items.data, items.count);
  }
  void requestReinit(int page) { reinitPage = uint8_t(page); }
  void setPreventDefault() { preventDefault = 1; }
  // The app form that was bound when this one opened.
  AppForm* previous() const { return previousForm; }

protected:
  LuaAppFormCore(uint32_t appId, uint8_t index, uint32_t value) : appID(appId), formIndex(index), initArg(value) {
    items.maximum = kMaxItems;
  }
  // Releases the items' callbacks in the state that still holds them and empties the list.
  void releaseItems() {
    luaFormReleaseRefs(items.data, items.count);
    items.count = 0;
  }
  bool itemsFull() const { return items.count >= kMaxItems; }

  uint32_t appID;
  uint8_t formIndex;
  uint32_t initArg;
  uint8_t preventDefault = 0;
  uint8_t closeRequest = 0;
  uint8_t failurePending = 0;
  AppForm* previousForm = nullptr;
  uint8_t reinitPage = 0;
  uint8_t rowSlotsLeft = 0;
  Vector<LuaFormItem> items;
  String titleText;
  LuaFormFiles files;
};
