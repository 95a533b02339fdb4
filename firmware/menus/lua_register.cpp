// The Lua apps' screen that the applications menu opens.
#include "lua/formluasettings.h"
#include "menus/menutable.h"

REGISTER_MENU_FORM(MENU_LUA_SETTINGS, &FormLuaSettings::instance);
