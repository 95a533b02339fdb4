// The first generation's screenshot entry point.
#include "runtime/screenshot.h"
#include "ui/display.h"

int SaveBitmap(DisplayAdapter*, String* message) { return saveScreenshot(message); }
