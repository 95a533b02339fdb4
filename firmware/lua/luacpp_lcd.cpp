// The apps' `lcd` table: drawing in app units (334 for the 480-pixel screen) into the surface
// of the print callback that runs, text metrics, pictures and polygon renderers.
#include <math.h>
#include <new>
#include <string.h>

#include "hal/hal.h"
#include "lauxlib.h"
#include "lua.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "runtime/media.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/poly.h"
#include "ui/theme.h"

namespace {

constexpr int kLcdUnits = 334;
constexpr int kLcdMaxImage = 720;
constexpr int kLcdEllipseSegments = 30;

// App units to pixels, truncated toward zero.
int lcdPx(lua_Integer v) { return int((v * 4600 + 1600) / 3200); }
float lcdPxF(float v) { return (v * 4600.0f + 1600.0f) / 3200.0f; }
// Pixels to app units.
int lcdUnits(int p) { return Lua::toAppUnits(p); }

Font_Enum lcdFont(lua_State* L, int index) { return Font_Enum(luaL_optinteger(L, index, 6)); }

int lcdSetColor(lua_State* L) {
  if (!Lua::lcd) return 0;
  const uint32_t r = uint32_t(luaL_checkinteger(L, 1)) & 255;
  const uint32_t g = uint32_t(luaL_checkinteger(L, 2)) & 255;
  const uint32_t b = uint32_t(luaL_checkinteger(L, 3)) & 255;
  const uint32_t a = uint32_t(luaL_optinteger(L, 4, 255)) & 255;
  Current_Color = r | (g << 8) | (b << 16) | (a << 24);
  return 0;
}

int lcdDrawPoint(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  const int x = s->offsetX() + lcdPx(luaL_checkinteger(L, 1));
  const int y = s->offsetY() + lcdPx(luaL_checkinteger(L, 2));
  if (x >= s->clipX1() && x <= s->clipX2() && y >= s->clipY1() && y <= s->clipY2())
    LCD_WritePixel(x, y, Current_Color);
  return 0;
}

int lcdDrawLine(lua_State* L) {
  if (!Lua::lcd) return 0;
  Lua::lcd->drawLine(lcdPx(luaL_checkinteger(L, 1)), lcdPx(luaL_checkinteger(L, 2)),
                     lcdPx(luaL_checkinteger(L, 3)), lcdPx(luaL_checkinteger(L, 4)), 1);
  return 0;
}

int lcdDrawRectangle(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  const int w = lcdPx(luaL_checkinteger(L, 3));
  const int h = lcdPx(luaL_checkinteger(L, 4));
  const int r = lcdPx(luaL_optinteger(L, 5, 0));
  if (w <= 0 || h <= 0 || r < 0) return 0;
  s->roundedRectangle(s->offsetX() + lcdPx(luaL_checkinteger(L, 1)), s->offsetY() + lcdPx(luaL_checkinteger(L, 2)),
                      w, h, r);
  return 0;
}

int lcdDrawFilledRectangle(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  const int x = lcdPx(luaL_checkinteger(L, 1));
  const int y = lcdPx(luaL_checkinteger(L, 2));
  const int w = lcdPx(luaL_checkinteger(L, 3));
  const int h = lcdPx(luaL_checkinteger(L, 4));
  luaL_optinteger(L, 5, 255);
  s->drawBitmap(nullptr, x, y, w, h, uint8_t(255), uint8_t(24));
  return 0;
}

int lcdDrawCircle(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  const int r = lcdPx(luaL_checkinteger(L, 3));
  if (r <= 0) return 0;
  s->circle(s->offsetX() + lcdPx(luaL_checkinteger(L, 1)), s->offsetY() + lcdPx(luaL_checkinteger(L, 2)), r);
  return 0;
}

int lcdDrawEllipse(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  const lua_Integer x = luaL_checkinteger(L, 1);
  const lua_Integer y = luaL_checkinteger(L, 2);
  const float rx = float(luaL_checkinteger(L, 3));
  const float ry = float(luaL_checkinteger(L, 4));
  lua_Integer px = x + lua_Integer(rx);
  lua_Integer py = y;
  for (int k = 1; k <= kLcdEllipseSegments; ++k) {
    const float a = float(k) * 12.0f * float(M_PI) / 180.0f;
    const lua_Integer nx = x + lua_Integer(floorf(rx * cosf(a) + 0.5f));
    const lua_Integer ny = y + lua_Integer(floorf(ry * sinf(a) + 0.5f));
    s->drawLine(lcdPx(px), lcdPx(py), lcdPx(nx), lcdPx(ny), 1);
    px = nx;
    py = ny;
  }
  return 0;
}

int lcdDrawText(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  const int x = lcdPx(luaL_checkinteger(L, 1));
  const int y = lcdPx(luaL_checkinteger(L, 2));
  const char* text = luaL_checkstring(L, 3);
  s->string(s->offsetX() + x, s->offsetY() + y, text, lcdFont(L, 4));
  return 0;
}

int lcdDrawNumber(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  const int x = lcdPx(luaL_checkinteger(L, 1));
  const int y = lcdPx(luaL_checkinteger(L, 2));
  const int n = int(luaL_checkinteger(L, 3));
  s->number(n, s->offsetX() + x, s->offsetY() + y, lcdFont(L, 4));
  return 0;
}

int lcdTextWidth(lua_State* L) {
  const Font_Enum font = Font_Enum(luaL_checkinteger(L, 1));
  const char* text = luaL_checkstring(L, 2);
  const int count = int(luaL_optinteger(L, 3, 0x7FFFFFFF));  // default: every character
  lua_pushinteger(L, lcdUnits(Font::getFontWidth(font, text, count)));
  return 1;
}

int lcdTextHeight(lua_State* L) {
  lua_pushinteger(L, lcdUnits(Font::getFontHeight(Font_Enum(luaL_checkinteger(L, 1)))));
  return 1;
}

int lcdPushColor(lua_State* L, ColorRole role) {
  const uint32_t c = GetColor(role);
  lua_pushinteger(L, c & 255);
  lua_pushinteger(L, (c >> 8) & 255);
  lua_pushinteger(L, (c >> 16) & 255);
  return 3;
}

int lcdGetFgColor(lua_State* L) { return lcdPushColor(L, ColorRole(2)); }
int lcdGetBgColor(lua_State* L) { return lcdPushColor(L, ColorRole(0)); }

int lcdSetClipping(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  s->setDimensions(lcdPx(luaL_checkinteger(L, 1)), lcdPx(luaL_checkinteger(L, 2)), lcdPx(luaL_checkinteger(L, 3)),
                   lcdPx(luaL_checkinteger(L, 4)));
  return 0;
}

int lcdResetClipping(lua_State* L) {
  (void)L;
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  new (s) DisplayAdapter(s->parent());
  return 0;
}

// ---- Pictures ----

int lcdImageGc(lua_State* L) {
  auto* image = static_cast<Media::MediaImage*>(luaL_checkudata(L, 1, "ImageData"));
  image->~MediaImage();
  return 0;
}

Media::MediaImage* lcdNewImage(lua_State* L) {
  auto* image = new (lua_newuserdata(L, sizeof(Media::MediaImage))) Media::MediaImage();
  luaL_setmetatable(L, "ImageData");
  return image;
}

// A picture table {width, height, data} with the image on top of the stack.
void lcdPictureTable(lua_State* L, int width, int height) {
  lua_createtable(L, 0, 3);
  lua_pushinteger(L, width);
  lua_setfield(L, -2, "width");
  lua_pushinteger(L, height);
  lua_setfield(L, -2, "height");
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, "data");
  lua_remove(L, -2);
}

int lcdLoadImage(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  Media::MediaImage* image = lcdNewImage(L);
  if (Media::MediaImage::createImageFromFile(image, path) != 0 || image->width == 0 || image->height == 0)
    return 0;
  lcdPictureTable(L, image->width, image->height);
  return 1;
}

int lcdCreateImage(lua_State* L) {
  const lua_Integer w = luaL_checkinteger(L, 1);
  luaL_argcheck(L, w >= 1 && w <= kLcdMaxImage, 1, "Width must be a sane value.");
  const lua_Integer h = luaL_checkinteger(L, 2);
  luaL_argcheck(L, h >= 1 && h <= kLcdMaxImage, 2, "Height must be a sane value.");
  Media::MediaImage* image = lcdNewImage(L);
  image->createImage(uint16_t(w), uint16_t(h), 32);
  if (!image->pixels) return 0;
  lcdPictureTable(L, int(w), int(h));
  return 1;
}

int lcdDrawImage(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  const int x = lcdPx(luaL_checkinteger(L, 1));
  const int y = lcdPx(luaL_checkinteger(L, 2));
  const uint8_t alpha = uint8_t(luaL_optinteger(L, 4, 255));
  if (lua_type(L, 3) == LUA_TSTRING) {
    const char* name = lua_tostring(L, 3);
    const Image* picture = getInternalImage(name);
    if (!picture) luaL_error(L, "Image '%s' not found", name);
    s->drawBitmap(picture->data, x, y, picture->width, picture->height, alpha, picture->format);
    return 0;
  }
  luaL_checktype(L, 3, LUA_TTABLE);
  lua_Integer width = 0, height = 0;
  Media::MediaImage* image = nullptr;
  lua_pushnil(L);
  while (lua_next(L, 3)) {
    const char* key = luaL_checkstring(L, -2);
    if (strcmp(key, "width") == 0) width = luaL_checkinteger(L, -1);
    else if (strcmp(key, "height") == 0) height = luaL_checkinteger(L, -1);
    else if (strcmp(key, "data") == 0) image = static_cast<Media::MediaImage*>(luaL_checkudata(L, -1, "ImageData"));
    lua_pop(L, 1);
  }
  if (width <= 0 || height <= 0 || !image || !image->pixels) return 0;
  Media::MediaImage scaled;
  image->getResized(&scaled, (uint32_t(image->width) * 23 + 8) >> 4, (uint32_t(image->height) * 23 + 8) >> 4,
                    Media::Fit);
  if (!scaled.pixels) return 0;
  DisplayAdapter area(s);
  const int ax = x < 0 ? 0 : x;
  const int ay = y < 0 ? 0 : y;
  area.setDimensions(ax, ay, lcdPx(width) - (ax - x), lcdPx(height) - (ay - y));
  area.drawBitmap(scaled.pixels, x - ax, y - ay, scaled.width, scaled.height, alpha, scaled.depth);
  return 0;
}

// ---- Renderers ----

Poly* lcdRenderer(lua_State* L) { return static_cast<Poly*>(luaL_checkudata(L, 1, "Renderer")); }

int lcdRendererGet(lua_State* L) {
  const Media::MediaImage* target = nullptr;
  int ref = Lua::kNoRef;
  if (lua_istable(L, 1)) {
    lua_pushnil(L);
    while (lua_next(L, 1)) {
      const char* key = luaL_checkstring(L, -2);
      if (strcmp(key, "data") == 0)
        target = static_cast<Media::MediaImage*>(luaL_checkudata(L, -1, "ImageData"));
      lua_pop(L, 1);
    }
    lua_pushvalue(L, 1);
    ref = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  void* memory = lua_newuserdata(L, sizeof(Poly));
  if (target)
    new (memory) Poly(target, ref);
  else {
    Poly* p = new (memory) Poly();
    p->ownerRef = ref;
  }
  luaL_setmetatable(L, "Renderer");
  return 1;
}

int lcdRenderGc(lua_State* L) {
  Poly* p = lcdRenderer(L);
  if (p->ownerRef != Lua::kNoRef) luaL_unref(L, LUA_REGISTRYINDEX, p->ownerRef);
  p->~Poly();
  return 0;
}

float lcdClamped(lua_State* L, int index) {
  float v = float(luaL_checknumber(L, index));
  if (v < -10000) v = -10000;
  if (v > 10000) v = 10000;
  return v;
}

int lcdRenderAddPoint(lua_State* L) {
  Poly* p = lcdRenderer(L);
  const float x = lcdClamped(L, 2);
  const float y = lcdClamped(L, 3);
  p->addPoint(lcdPxF(x), lcdPxF(y));
  return 0;
}

int lcdRenderReset(lua_State* L) {
  lcdRenderer(L)->reset();
  return 0;
}

int lcdRenderSetClipping(lua_State* L) {
  Poly* p = lcdRenderer(L);
  const lua_Number x = luaL_checknumber(L, 2);
  luaL_argcheck(L, x >= -167 && x <= 501, 2, "X must be a sane value.");
  const lua_Number y = luaL_checknumber(L, 3);
  luaL_argcheck(L, y >= -167 && y <= 501, 3, "Y must be a sane value.");
  const lua_Number w = luaL_checknumber(L, 4);
  luaL_argcheck(L, w > 0 && w <= 501, 4, "Width must be a sane value.");
  const lua_Number h = luaL_checknumber(L, 5);
  luaL_argcheck(L, h > 0 && h <= 501, 5, "Height must be a sane value.");
  p->setClipping(lcdPxF(float(x)), lcdPxF(float(y)), lcdPxF(float(w)), lcdPxF(float(h)));
  return 0;
}

int lcdRenderResetClipping(lua_State* L) {
  lcdRenderer(L)->resetClipping();
  return 0;
}

int lcdRenderPolyline(lua_State* L) {
  Poly* p = lcdRenderer(L);
  const float width = float(luaL_checknumber(L, 2));
  const float opacity = float(luaL_optnumber(L, 3, 1));
  if (!Lua::lcd) return 0;
  if (!p->image) p->setDisplay(Lua::lcd);
  p->setOpacity(opacity);
  p->renderPolyline(lcdPxF(width), Current_Color);
  return 0;
}

int lcdRenderPolygon(lua_State* L) {
  Poly* p = lcdRenderer(L);
  const float opacity = float(luaL_optnumber(L, 2, 1));
  if (!Lua::lcd) return 0;
  if (!p->image) p->setDisplay(Lua::lcd);
  p->setOpacity(opacity);
  p->renderPolygon(Current_Color);
  return 0;
}

const luaL_Reg lcdFunctions[] = {
    {"setColor", lcdSetColor},
    {"drawPoint", lcdDrawPoint},
    {"drawLine", lcdDrawLine},
    {"drawText", lcdDrawText},
    {"drawRectangle", lcdDrawRectangle},
    {"drawFilledRectangle", lcdDrawFilledRectangle},
    {"drawCircle", lcdDrawCircle},
    {"drawEllipse", lcdDrawEllipse},
    {"drawNumber", lcdDrawNumber},
    {"drawImage", lcdDrawImage},
    {"loadImage", lcdLoadImage},
    {"createImage", lcdCreateImage},
    {"getTextHeight", lcdTextHeight},
    {"getTextWidth", lcdTextWidth},
    {"getBgColor", lcdGetBgColor},
    {"getFgColor", lcdGetFgColor},
    {"setClipping", lcdSetClipping},
    {"resetClipping", lcdResetClipping},
    {"renderer", lcdRendererGet},
    {nullptr, nullptr},
};

const luaL_Reg rendererMethods[] = {
    {"renderPolygon", lcdRenderPolygon},
    {"setClipping", lcdRenderSetClipping},
    {"resetClipping", lcdRenderResetClipping},
    {"renderPolyline", lcdRenderPolyline},
    {"addPoint", lcdRenderAddPoint},
    {"reset", lcdRenderReset},
    {"__gc", lcdRenderGc},
    {nullptr, nullptr},
};

}  // namespace

void luaAreaSize(const DisplayAdapter* area, int* width, int* height) {
  *width = lcdUnits(area->width());
  *height = lcdUnits(area->height());
}

int luaopen_lcd(lua_State* L) {
  luaL_newmetatable(L, "ImageData");
  lua_pushcfunction(L, lcdImageGc);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
  luaL_newmetatable(L, "Renderer");
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  luaL_setfuncs(L, rendererMethods, 0);
  lua_pop(L, 1);
  luaL_checkversion(L);
  luaL_newlib(L, lcdFunctions);
  lua_pushinteger(L, kLcdUnits);
  lua_setfield(L, -2, "width");
  lua_pushinteger(L, kLcdUnits);
  lua_setfield(L, -2, "height");
  return 1;
}
