// Print callbacks of this generation receive their drawing area in real screen pixels.
#include "lua/luahost.h"
#include "ui/displayadapter.h"

void luaAreaSize(const DisplayAdapter* area, int* width, int* height) {
  *width = area->width;
  *height = area->height;
}
