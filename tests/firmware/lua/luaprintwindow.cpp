// The print window of the shared Lua tests on this generation's 480 x 480 screen.
#include "luatest.h"
#include "ui/display.h"

int luaTestPrintWindow(uint32_t appId) {
  testhost::screen::clear(0);
  DisplayAdapter area;
  area.setDimensions(0, 0, 480, 480);
  return Lua::runPrintTelemetry(appId, 1, &area);
}
