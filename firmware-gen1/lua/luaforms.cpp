// The app form state of this generation: its app forms (FormLuaApp) are not built yet, so no
// form is ever bound to the form table and none has to be closed with the runtime.
#include "lua/lua.h"
#include "lua/luahost.h"

FormLuaApp* Lua::formPtr = nullptr;
uint8_t Lua::formDisabled = 0;

void luaCloseAppForms() {}
