/*
 * Assigns three main page hooks that look the window up by app id and window number at each call;
 * for an unknown window the size is -1 and the title null.
 */
#include "lua/luawindows.h"

#include "lua/lua.h"
#include "system-screens/formmainpage.h"

void luaInstallMainPageWindows() {
  MainPageHooks& page = mainPageHooks();
  page.luaWindowSize = [](uint32_t appId, uint8_t window) {
    const Lua::AppTelemetry* t = Lua::getTelemetry(appId, window);
    return t ? int(t->size) : -1;
  };
  page.luaWindowTitle = [](uint32_t appId, uint8_t window) -> const char* {
    const Lua::AppTelemetry* t = Lua::getTelemetry(appId, window);
    return t ? t->label : nullptr;
  };
  page.luaPrintWindow = [](uint32_t appId, uint8_t window, DisplayAdapter* area) {
    Lua::runPrintTelemetry(appId, window, area);
  };
}
