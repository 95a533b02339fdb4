/*
 * Points the toolkit's hooks at the Lua runtime, so that the form tick steps and reloads the apps
 * and the header bar asks them for telemetry items to draw.
 */
#include "lua/appservices.h"

#include "lua/lua.h"
#include "model/model.h"
#include "ui/servicehooks.h"

void installAppServices() {
  TickServices::appsStep = [] { Lua::runStep(Lua::LOOP, 0); };
  TickServices::appsReload = [](Model* m) { Lua::checkReloadRequest(m->luaApps); };
  HeaderApps::running = Lua::isActive;
  HeaderApps::hasItem = [](uint32_t appId, uint8_t index) { return Lua::getTelemetry(appId, index) != nullptr; };
  HeaderApps::drawItem = [](uint32_t appId, uint8_t index, DisplayAdapter* area) {
    Lua::runPrintTelemetry(appId, index, area);
  };
}
