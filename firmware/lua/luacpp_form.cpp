// The form table: the calling app fills its shown form with components, reads and changes
// their values, sets soft keys and title, and asks questions; the item change callback, the
// option tables of selectboxes, the menu links and the immediate form.
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "lua/formluaapp.h"
#include "lua/lua.h"
#include "lua/luaformitems.h"
#include "lua/luahost.h"
#include "model/switchitem.h"
#include "runtime/fwstring.h"

// Head of the chain of app forms, linked through previous(). The form functions act on this one
// only.
FormLuaApp* Lua::formPtr = nullptr;
// Nonzero while form.question is waiting for an answer; a second question then gets -1 at once.
uint8_t Lua::formDisabled = 0;

// Builds the switch for an input box. Null bytes give a fresh item. Otherwise the stored bytes are
// unpacked and the proportional flags are brought in line with the argument, so bytes saved with
// PROPORTIONAL_ALLOWED lose it, and PROPORTIONAL too, when the caller doesn't want proportional
// input.
SwitchItem luaFormSwitch(const uint8_t* switchBytes, bool proportional) {
  SwitchItem item(proportional, false);
  if (!switchBytes) return item;
  item = luaSwitchUnpack(switchBytes);
  if (proportional)
    item.flags |= SwitchItem::PROPORTIONAL_ALLOWED;
  else
    item.flags &= uint8_t(~(SwitchItem::PROPORTIONAL_ALLOWED | SwitchItem::PROPORTIONAL));
  return item;
}

void luaFormSwitchValue(const SwitchItem& item, LuaFormValue& value) {
  value.hasSwitch = true;
  luaSwitchPack(item, value.switchBytes);
}

// Counterpart of luaFormSwitchValue. A value without a switch resets the item, which is how nil
// from form.setValue clears an input box.
void luaFormSetSwitch(SwitchItem& item, const LuaFormValue& value) {
  if (value.hasSwitch)
    item = luaSwitchUnpack(value.switchBytes);
  else
    item.reset();
}

void luaCloseAppForms() {
  // previous() is read after requestClose(), so the request must leave the form object alive until
  // the loop has moved on.
  for (FormLuaApp* form = Lua::formPtr; form; form = form->previous()) form->requestClose();
}

namespace {

// Set while a change callback runs. A change that the callback itself causes, for example through
// form.setValue, is then dropped by formItemChanged and does not start a nested callback.
uint8_t formCallbackDisabled = 0;
// The stack top before the first option lookup; clearStack goes back to it.
int formOptionBase = -1;

// The app form the calling app may act on, or null (no form shown, or another app's). Raises
// "App not running!" outside app code.
FormLuaApp* formOfCaller(lua_State* L) {
  Lua::AppData* app = Lua::getCurrentApp();
  if (!app) luaL_error(L, "%s", "App not running!");
  FormLuaApp* form = Lua::formPtr;
  // Only the head form counts. An app whose form lies under another app's form gets null, and its
  // form calls then return without acting and without an error.
  return form && form->getAppId() == app->appId ? form : nullptr;
}

// A callback argument: a Lua function becomes a registry reference, anything else none.
int formCallbackRef(lua_State* L, int index) {
  // LUA_TFUNCTION also covers C functions, so the second test is needed to turn those away:
  // passing print gives kNoRef.
  if (lua_type(L, index) != LUA_TFUNCTION || lua_iscfunction(L, index)) return Lua::kNoRef;
  // luaL_ref pops what it stores, so a copy is pushed and the argument keeps its stack position.
  lua_pushvalue(L, index);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

// Copies the known keys of a property table into p and sets a flag for each one found, so that a
// missing key can be told from one set to 0 or false. Other keys are skipped, and an argument that
// is not a table leaves p as it was.
void formCheckProperties(lua_State* L, LuaFormParams& p, int index) {
  if (lua_type(L, index) != LUA_TTABLE) return;
  // A negative index would point at another slot once the key and value are pushed.
  index = lua_absindex(L, index);
  lua_pushnil(L);
  while (lua_next(L, index)) {
    // The type is tested before lua_tostring because that call converts a number key in place,
    // which would confuse lua_next.
    if (lua_type(L, -2) == LUA_TSTRING) {
      const char* key = lua_tostring(L, -2);
      if (strcmp(key, "width") == 0) {
        p.width = int32_t(luaL_checkinteger(L, -1));
        p.flags |= LuaFormParams::WIDTH;
      } else if (strcmp(key, "height") == 0) {
        p.height = int32_t(luaL_checkinteger(L, -1));
        p.flags |= LuaFormParams::HEIGHT;
      } else if (strcmp(key, "label") == 0) {
        // A number is refused and not converted: the converted text would exist only on the stack
        // and lose its owner at the pop below. A real string is still held by the table, so
        // p.label stays valid while the table is an argument and keeps that entry.
        if (lua_type(L, -1) != LUA_TSTRING)
          luaL_argerror(L, -1, lua_pushfstring(L, "string expected, got %s", luaL_typename(L, -1)));
        p.label = lua_tostring(L, -1);
        p.flags |= LuaFormParams::LABEL;
      } else if (strcmp(key, "font") == 0) {
        p.font = uint32_t(luaL_checkinteger(L, -1));
        p.flags |= LuaFormParams::FONT;
      } else if (strcmp(key, "alignRight") == 0) {
        // Lua truth applies here and to the other flags: 0 counts as true, only false turns them
        // off.
        p.alignRight = lua_toboolean(L, -1) != 0;
        p.flags |= LuaFormParams::ALIGN_RIGHT;
      } else if (strcmp(key, "enabled") == 0) {
        p.enabled = lua_toboolean(L, -1) != 0;
        p.flags |= LuaFormParams::ENABLED;
      } else if (strcmp(key, "visible") == 0) {
        p.visible = lua_toboolean(L, -1) != 0;
        p.flags |= LuaFormParams::VISIBLE;
      } else if (strcmp(key, "padding") == 0) {
        p.padding = int32_t(luaL_checkinteger(L, -1));
        p.flags |= LuaFormParams::PADDING;
      }
    }
    // Drops the value and keeps the key, from which lua_next continues.
    lua_pop(L, 1);
  }
}

// Turns the result of an add call into Lua results. A negative index gives no value, which the app
// sees as nil; 0 is a valid index, since items are counted from 0.
int formPushIndex(lua_State* L, int index) {
  if (index < 0) return 0;
  lua_pushinteger(L, index);
  return 1;
}

// The limits are compared before the cast, so a large lua_Integer ends at hi and cannot wrap into
// the range. With limits 1 and 8, 12 gives 8 and -3 gives 1.
int32_t formClamp(lua_Integer v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : int32_t(v); }

// The item at an index given by the app; "Item doesn't exist" when there is none.
LuaFormItem& formCheckItem(lua_State* L, FormLuaApp* form, int arg) {
  // The index is compared at full width before it is used. A slot whose component is null counts
  // as missing. The reference returned points into the form's own item array, so use it before
  // anything adds items.
  const lua_Integer index = luaL_checkinteger(L, arg);
  Vector<LuaFormItem>& items = form->getItems();
  if (index < 0 || index >= items.count || !items.data[index].component) luaL_error(L, "%s", "Item doesn't exist");
  return items.data[index];
}


// The shown form of the caller with the properties at propsIndex and the callback at
// callbackIndex (0: none); null when there is no form to add to.
FormLuaApp* formAdder(lua_State* L, LuaFormParams& p, int propsIndex, int callbackIndex, int* ref) {
  FormLuaApp* form = formOfCaller(L);
  if (!form) return nullptr;
  // Properties come before the callback because they can raise an error, and a reference taken
  // earlier would then stay in the registry. When there is no form, neither is read and *ref stays
  // unset, so callers must return on null before using it.
  formCheckProperties(L, p, propsIndex);
  *ref = callbackIndex > 0 ? formCallbackRef(L, callbackIndex) : Lua::kNoRef;
  return form;
}

// Arguments are checked before the form is looked up, here and in most functions below, so a wrong
// type raises an error even when no form is shown.
int formAddRow(lua_State* L) {
  const lua_Integer n = luaL_checkinteger(L, 1);
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  return formPushIndex(L, form->addRow(formClamp(n, 1, 8)));
}

int formAddSpacer(lua_State* L) {
  const lua_Integer w = luaL_checkinteger(L, 1);
  const lua_Integer h = luaL_checkinteger(L, 2);
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  return formPushIndex(L, form->addSpacer(int(w), int(h)));
}

int formAddLabel(lua_State* L) {
  LuaFormParams p;
  // Stays kNoRef, because callback index 0 tells formAdder that a label has none.
  int ref;
  FormLuaApp* form = formAdder(L, p, 1, 0, &ref);
  if (!form) return 0;
  return formPushIndex(L, form->addLabel(p));
}

// Six required integers, then the callback at 7 and the properties at 8.
int formAddIntbox(lua_State* L) {
  const lua_Integer value = luaL_checkinteger(L, 1);
  const lua_Integer minimum = luaL_checkinteger(L, 2);
  const lua_Integer maximum = luaL_checkinteger(L, 3);
  const lua_Integer defaultValue = luaL_checkinteger(L, 4);
  const lua_Integer decimals = luaL_checkinteger(L, 5);
  const lua_Integer step = luaL_checkinteger(L, 6);
  LuaFormParams p;
  int ref;
  FormLuaApp* form = formAdder(L, p, 8, 7, &ref);
  if (!form) return 0;
  // Only decimals and step are clamped, to 0-6 and to the signed 16-bit range. The value and its
  // limits are just narrowed to 32 bits; their order is not checked here.
  return formPushIndex(L, form->addIntbox(int32_t(value), int32_t(minimum), int32_t(maximum), int32_t(defaultValue),
                                          formClamp(decimals, 0, 6), formClamp(step, -32768, 32767), ref, p));
}

int formAddSelectbox(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const lua_Integer index = luaL_checkinteger(L, 2);
  const bool fullScreen = lua_toboolean(L, 3) != 0;
  LuaFormParams p;
  int ref;
  FormLuaApp* form = formAdder(L, p, 5, 4, &ref);
  if (!form) return 0;
  // The copy is consumed by luaL_ref. The reference keeps the option table alive after this call,
  // in the form that Lua::getTableOption expects. It is taken only once a form is known, so a call
  // without one leaves nothing in the registry.
  lua_pushvalue(L, 1);
  const int options = luaL_ref(L, LUA_REGISTRYINDEX);
  return formPushIndex(L, form->addSelectbox(options, int(index), fullScreen, ref, p));
}

int formAddTextbox(lua_State* L) {
  const char* text = luaL_checkstring(L, 1);
  const lua_Integer maxLength = luaL_checkinteger(L, 2);
  LuaFormParams p;
  int ref;
  FormLuaApp* form = formAdder(L, p, 4, 3, &ref);
  if (!form) return 0;
  // A length outside 1-63 is moved to the nearer limit, so 0 becomes 1 and 200 becomes 63.
  return formPushIndex(L, form->addTextbox(text, formClamp(maxLength, 1, 63), ref, p));
}

int formAddAudioFilebox(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  LuaFormParams p;
  int ref;
  FormLuaApp* form = formAdder(L, p, 3, 2, &ref);
  if (!form) return 0;
  return formPushIndex(L, form->addAudiobox(name, ref, p));
}

int formAddInputbox(lua_State* L) {
  // Nil or a missing argument means no switch and passes null; any other value must be a
  // SwitchItem userdata or an error is raised.
  const uint8_t* bytes = lua_isnoneornil(L, 1) ? nullptr : static_cast<const uint8_t*>(luaL_checkudata(L, 1, "SwitchItem"));
  const bool proportional = lua_toboolean(L, 2) != 0;
  LuaFormParams p;
  int ref;
  FormLuaApp* form = formAdder(L, p, 4, 3, &ref);
  if (!form) return 0;
  return formPushIndex(L, form->addInputbox(bytes, proportional, ref, p));
}

// The callback comes first here, followed by the properties, as a link has no value argument.
int formAddLink(lua_State* L) {
  LuaFormParams p;
  int ref;
  FormLuaApp* form = formAdder(L, p, 2, 1, &ref);
  if (!form) return 0;
  return formPushIndex(L, form->addLink(ref, p));
}

int formAddCheckbox(lua_State* L) {
  const bool checked = lua_toboolean(L, 1) != 0;
  LuaFormParams p;
  int ref;
  FormLuaApp* form = formAdder(L, p, 3, 2, &ref);
  if (!form) return 0;
  return formPushIndex(L, form->addCheckbox(checked, ref, p));
}

int formAddIcon(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  LuaFormParams p;
  int ref;
  FormLuaApp* form = formAdder(L, p, 2, 0, &ref);
  if (!form) return 0;
  return formPushIndex(L, form->addIcon(name, p));
}

int formPushItemValue(lua_State* L, FormLuaApp* form, LuaFormItem& item, bool forCallback);

int formGetValue(lua_State* L) {
  const lua_Integer index = luaL_checkinteger(L, 1);
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  Vector<LuaFormItem>& items = form->getItems();
  // Unlike form.setValue, an index without an item gives no value and no error, so an app can
  // probe for items.
  if (index < 0 || index >= items.count || !items.data[index].component) return 0;
  return formPushItemValue(L, form, items.data[index], false);
}

int formSetValue(lua_State* L) {
  luaL_checkinteger(L, 1);
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  LuaFormItem& item = formCheckItem(L, form, 1);
  LuaFormValue value;
  // The kind of the item, not the type of the argument, decides how argument 2 is read. A BOOLEAN
  // item takes anything by Lua truth, while an INTEGER item raises an error on text that is no
  // number.
  value.type = LuaFormValue::typeOf(item.kind);
  switch (value.type) {
    case LuaFormValue::INTEGER:
      value.integer = int32_t(luaL_checkinteger(L, 2));
      break;
    case LuaFormValue::BOOLEAN:
      value.integer = lua_toboolean(L, 2) ? 1 : 0;
      break;
    case LuaFormValue::SWITCH:
      value.hasSwitch = !lua_isnoneornil(L, 2);
      // Copies a fixed number of bytes, so each userdata with the SwitchItem metatable must be at
      // least that large. formPushItemValue allocates exactly this size.
      if (value.hasSwitch)
        memcpy(value.switchBytes, luaL_checkudata(L, 2, "SwitchItem"), sizeof value.switchBytes);
      break;
    case LuaFormValue::TEXT:
      // The text belongs to Lua and is sure to last only while the argument is on the stack, that
      // is, during this call.
      value.text = luaL_checkstring(L, 2);
      break;
    case LuaFormValue::NONE:
      // Items without a value are left alone, with no error.
      return 0;
  }
  form->setItemValue(item, value);
  return 0;
}

int formSetProperties(lua_State* L) {
  luaL_checkinteger(L, 1);
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  LuaFormItem& item = formCheckItem(L, form, 1);
  if (lua_type(L, 2) != LUA_TTABLE) return 0;
  LuaFormParams p;
  formCheckProperties(L, p, 2);
  form->setItemProperties(item, p);
  return 0;
}

// Returns 1 only if the form answers exactly 1; any other answer, like a missing form, gives no
// value.
int formSetButton(lua_State* L) {
  const lua_Integer key = luaL_checkinteger(L, 1);
  const char* text = luaL_checkstring(L, 2);
  const lua_Integer type = luaL_optinteger(L, 3, 0);
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  if (form->setButton(int(key), text, int(type)) != 1) return 0;
  lua_pushinteger(L, 1);
  return 1;
}

int formGetButton(lua_State* L) {
  const lua_Integer key = luaL_checkinteger(L, 1);
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  // Reported as the type if getButton returns a text without writing one.
  int type = 3;
  const char* text = form->getButton(int(key), &type);
  if (!text) return 0;
  lua_pushstring(L, text);
  lua_pushinteger(L, type);
  return 2;
}

int formGetActiveForm(lua_State* L) {
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  lua_pushinteger(L, form->getFormIndex());
  return 1;
}

int formGetFocusedRow(lua_State* L) {
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  lua_pushinteger(L, form->focusedRow());
  return 1;
}

int formSetFocusedRow(lua_State* L) {
  const lua_Integer n = luaL_checkinteger(L, 1);
  FormLuaApp* form = formOfCaller(L);
  // Lua rows start at 1 and the form's at 0: 5 becomes 4, while 1, 0 and negative numbers all
  // become 0.
  if (form) form->setFocusedRow(n < 1 ? 0 : int(n - 1));
  return 0;
}

int formClose(lua_State* L) {
  if (FormLuaApp* form = formOfCaller(L)) form->closeForm();
  return 0;
}

int formReinit(lua_State* L) {
  const lua_Integer page = luaL_optinteger(L, 1, 1);
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  // Without an argument the page is 1; others are held to 1-128.
  form->requestReinit(formClamp(page, 1, 128));
  return 0;
}

int formPreventDefault(lua_State* L) {
  FormLuaApp* form = formOfCaller(L);
  if (form) form->setPreventDefault();
  return 0;
}

int formWaitForRelease(lua_State* L) {
  if (FormLuaApp* form = formOfCaller(L)) form->waitForRelease();
  return 0;
}

// The only function of the table that does not look up the caller's form, so a question can be
// asked when the app shows none. All arguments are read before formDisabled is set, so an argument
// error cannot leave the flag on.
int formQuestion(lua_State* L) {
  const char* question = luaL_checkstring(L, 1);
  const char* text1 = luaL_optstring(L, 2, "");
  const char* text2 = luaL_optstring(L, 3, "");
  const lua_Integer timeout = luaL_optinteger(L, 4, 0);
  const bool okOnly = lua_toboolean(L, 5) != 0;
  const lua_Integer keyDelay = luaL_optinteger(L, 6, 0);
  if (Lua::formDisabled) {
    lua_pushinteger(L, -1);
    return 1;
  }
  Lua::formDisabled = 1;
  // question() takes String pointers, so the texts are copied into locals that live until it
  // returns.
  String qCopy;
  String t1Copy;
  String t2Copy;
  qCopy.assign(question);
  t1Copy.assign(text1);
  t2Copy.assign(text2);
  // Negative times become 0 and large ones 32767.
  const int answer = FormLuaApp::question(&qCopy, &t1Copy, &t2Copy, formClamp(timeout, 0, 32767), okOnly,
                                          formClamp(keyDelay, 0, 32767));
  Lua::formDisabled = 0;
  lua_pushinteger(L, answer);
  return 1;
}

// Returns true when there is a form to set the title on, and no value otherwise.
int formSetTitle(lua_State* L) {
  const char* text = luaL_checkstring(L, 1);
  FormLuaApp* form = formOfCaller(L);
  if (!form) return 0;
  form->setTitleText(text);
  lua_pushboolean(L, 1);
  return 1;
}

// Pushes an item's value: for form.getValue (nothing for items without one) or as the
// argument of its change callback (1 for items without a value).
int formPushItemValue(lua_State* L, FormLuaApp* form, LuaFormItem& item, bool forCallback) {
  // forCallback is passed on to itemValue and also decides what an item of type NONE gives.
  const LuaFormValue value = form->itemValue(item, forCallback);
  switch (value.type) {
    case LuaFormValue::INTEGER:
      lua_pushinteger(L, value.integer);
      return 1;
    case LuaFormValue::BOOLEAN:
      lua_pushboolean(L, value.integer != 0);
      return 1;
    case LuaFormValue::SWITCH: {
      // The app gets its own copy of the packed switch, which it can keep and later hand back to
      // form.setValue or form.addInputbox.
      void* bytes = lua_newuserdata(L, sizeof value.switchBytes);
      memcpy(bytes, value.switchBytes, sizeof value.switchBytes);
      luaL_setmetatable(L, "SwitchItem");
      return 1;
    }
    case LuaFormValue::TEXT:
      lua_pushstring(L, value.text ? value.text : "");
      return 1;
    case LuaFormValue::NONE:
      break;
  }
  if (!forCallback) return 0;
  lua_pushinteger(L, 1);
  return 1;
}

// These two carry the arguments of formPushChangedItem, which runLuaCb calls with nothing but the
// Lua state. They are set only around that call.
FormLuaApp* formChangedForm = nullptr;
LuaFormItem* formChangedItem = nullptr;
int formPushChangedItem(lua_State* L) { return formPushItemValue(L, formChangedForm, *formChangedItem, true); }

}  // namespace

// Change handler of the components. The context holds the item's index as an integer, not a
// pointer, so it stays meaningful when the item array moves. The handler checks that the app still
// exists and the item still matches, then runs the app's callback with the item's new value.
void Lua::formItemChanged(void* context, FormComponent* sender) {
  if (formCallbackDisabled || !formPtr) return;
  formCallbackDisabled = 1;
  FormLuaApp* form = formPtr;
  const intptr_t index = reinterpret_cast<intptr_t>(context);
  Vector<LuaFormItem>& items = form->getItems();
  if (getAppById(form->getAppId()) && index >= 0 && index < items.count) {
    // Works on a copy, because the callback may add items to the form and a reference into the
    // array could then dangle.
    LuaFormItem item = items.data[index];
    // An index can belong to another component once the form has been refilled; comparing the
    // sender keeps the wrong callback from running.
    if (item.component == sender && item.callback != kNoRef) {
      formChangedForm = form;
      formChangedItem = &item;
      runLuaCb(form->getAppId(), item.callback, nullptr, formPushChangedItem);
      formChangedItem = nullptr;
      formChangedForm = nullptr;
    }
  }
  formCallbackDisabled = 0;
}

// Looks up option n, counted from 1, of the table behind a reference. The table and the option are
// left on the stack on purpose, so that the returned text keeps an owner and getTableOptionNext
// can go on from there. Call clearStack when the texts are no longer needed.
const char* Lua::getTableOption(int reference, int n) {
  if (reference == kNoRef || reference <= 0 || n <= 0 || !L || luaState == kDisabled) return nullptr;
  const char* result = nullptr;
  // Recorded by the first lookup only, so one clearStack removes the leftovers of several lookups.
  if (formOptionBase < 0) formOptionBase = lua_gettop(L);
  luaRecoveryPoint([&] {
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    if (!lua_istable(L, -1)) {
      // Stands in for the option, so that two slots are left in this case too, as
      // getTableOptionNext requires.
      lua_pushnil(L);
      return;
    }
    lua_rawgeti(L, -1, n);
    // Only real strings count; a number in the table gives null and is not converted.
    if (lua_type(L, -1) == LUA_TSTRING) result = lua_tostring(L, -1);
  });
  return result;
}

// Reads another option of the same table without a new registry lookup. With a base of 5 the table
// sits at 6 and the option at 7; the option is popped and the next one takes its place, so a long
// list does not grow the stack. Treat a returned text as valid only until the following call.
const char* Lua::getTableOptionNext(int n) {
  // Base plus 2 is what getTableOption leaves behind; with less there is no table to read from.
  if (!L || luaState == kDisabled || n <= 0 || formOptionBase < 0 || lua_gettop(L) < formOptionBase + 2) return nullptr;
  const char* result = nullptr;
  luaRecoveryPoint([&] {
    lua_pop(L, 1);
    if (!lua_istable(L, -1)) {
      lua_pushnil(L);
      return;
    }
    lua_rawgeti(L, -1, n);
    if (lua_type(L, -1) == LUA_TSTRING) result = lua_tostring(L, -1);
  });
  return result;
}

void Lua::clearStack() {
  // Only ever shortens the stack: lua_settop with a higher index would fill it with nils.
  // Resetting the base lets the next lookup record a fresh one.
  if (L && formOptionBase >= 0 && lua_gettop(L) > formOptionBase) lua_settop(L, formOptionBase);
  formOptionBase = -1;
}

void Lua::checkLuaImmediateForm() {
  // Both the index and the app id must be set. Both go back to 0 once openModal returns, so one
  // request opens one form.
  if (immediateForm.index == 0 || immediateAppID == 0) return;
  const String title(immediateForm.title);
  FormLuaApp::openModal(immediateAppID, 0, &title);
  immediateForm.index = 0;
  immediateAppID = 0;
}

int luaopen_form(lua_State* L) {
  // Opening the library drops a pending immediate form and unlocks form.question, so nothing
  // carries over from an earlier Lua state.
  Lua::immediateAppID = 0;
  Lua::immediateForm.clear();
  Lua::formDisabled = 0;
  static const luaL_Reg formlib[] = {
      {"addRow", formAddRow},
      {"addSpacer", formAddSpacer},
      {"addLabel", formAddLabel},
      {"addIntbox", formAddIntbox},
      {"addSelectbox", formAddSelectbox},
      {"addTextbox", formAddTextbox},
      {"addAudioFilebox", formAddAudioFilebox},
      {"addInputbox", formAddInputbox},
      {"addLink", formAddLink},
      {"addCheckbox", formAddCheckbox},
      {"addIcon", formAddIcon},
      {"getValue", formGetValue},
      {"setValue", formSetValue},
      {"setProperties", formSetProperties},
      {"setButton", formSetButton},
      {"getButton", formGetButton},
      {"getActiveForm", formGetActiveForm},
      {"getFocusedRow", formGetFocusedRow},
      {"setFocusedRow", formSetFocusedRow},
      {"close", formClose},
      {"reinit", formReinit},
      {"preventDefault", formPreventDefault},
      {"waitForRelease", formWaitForRelease},
      {"question", formQuestion},
      {"setTitle", formSetTitle},
      {nullptr, nullptr}};
  // Matches the 25 functions above. It is only a size hint: a longer list still works, but the
  // table has to grow.
  lua_createtable(L, 0, 25);
  luaL_setfuncs(L, formlib, 0);
  return 1;
}
