// The print window of the shared Lua tests on this generation's 320 x 240 screen.
#include "../../firmware/lua/luatest.h"
#include "ui/display.h"
#include "ui/displayadapter.h"

int luaTestPrintWindow(uint32_t appId) {
  Display* display = new Display();
  testhost::screen::clear(0);
  int rc;
  {
    DisplayAdapter root(display);
    DisplayAdapter area(&root);
    area.setDimensions(0, 0, 320, 240);
    rc = Lua::runPrintTelemetry(appId, 1, &area);
  }
  delete display;
  return rc;
}
