/*
 * Runs one telemetry print of an app over the full screen, with the drawing objects set up as each
 * generation needs them, and passes on the result of the Lua call.
 */
#include "printwindow.h"

#include "screen.h"

#include "lua/lua.h"
#include "ui/display.h"
#if __has_include("ui/displayadapter.h")
#include "ui/displayadapter.h"
#define KORVAN_HOST_DISPLAY_OBJECT 1
#endif

namespace testhost {

int printTelemetryWindow(uint32_t appId, bool cleared) {
#ifdef KORVAN_HOST_DISPLAY_OBJECT
  // The first generation draws through a display object on its 320 x 240 screen.
  Display* display = new Display();
  if (cleared) screen::clear(0);
  int rc;
  {
    // The inner block ends both adapters before the display they draw through is deleted.
    DisplayAdapter root(display);
    DisplayAdapter area(&root);
    area.setDimensions(0, 0, 320, 240);
    rc = Lua::runPrintTelemetry(appId, 1, &area);
  }
  delete display;
  return rc;
#else
  if (cleared) screen::clear(0);
  DisplayAdapter area;
  area.setDimensions(0, 0, 480, 480);
  return Lua::runPrintTelemetry(appId, 1, &area);
#endif
}

}  // namespace testhost
