// What an app form keeps and does in both generations apart from its components: its app and
// form, the items the app added, the host's requests, the sound file list, a rebuild's start
// and what a failed callback leaves. Each generation's FormLuaApp derives from it beside its
// own Form.
#pragma once

#include <stdint.h>

#include "lua/lua.h"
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
  // Opens the app's form `index` with its own title; false when the app has no such form.
  static bool openAppForm(uint32_t appId, uint8_t index) {
    const Lua::AppForm* form = Lua::getForm(appId, index, nullptr);
    if (!form) return false;
    const String title(form->title);
    AppForm::openModal(appId, index, &title);
    return true;
  }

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
  // Lists a new item: its index, or -1 (its callback released) when the list is full.
  int listItem(uint8_t kind, FormComponent* component, int callback) {
    const LuaFormItem item = {kind, component, callback};
    const uint16_t before = items.count;
    items.append(item);
    if (items.count == before) {
      Lua::destroyCallback(callback);
      return -1;
    }
    return before;
  }
  // A rebuild's start: the page the app asked for; the items, the open row and the sound file
  // list are dropped.
  uint8_t beginRebuild() {
    const uint8_t page = reinitPage;
    reinitPage = 0;
    rowSlotsLeft = 0;
    releaseItems();
    files.clear();
    return page;
  }
  // A callback result: a failure (or a stopped app) is handled at the next key, print or timer
  // tick, once the form is on the stack.
  void noteResult(int result) {
    const Lua::AppData* app = Lua::getAppById(appID);
    if (result != 0 || (app && app->status != Lua::RUNNING)) failurePending = 1;
  }
  // True when a failure waits or the app no longer runs; an app missing from the list counts
  // as stopped with `missingStops`.
  bool appStopped(bool missingStops) const {
    const Lua::AppData* app = Lua::getAppById(appID);
    return failurePending || (app ? app->status != Lua::RUNNING : missingStops);
  }
  // After a failure: the form that was bound before takes over, the form's requests are
  // dropped and it closes at its next chance.
  void unbindAfterFailure() {
    failurePending = 0;
    if (Lua::formPtr == static_cast<AppForm*>(this)) Lua::enableForm(previousForm);
    preventDefault = 0;
    reinitPage = 0;
    closeRequest = 1;
  }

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
