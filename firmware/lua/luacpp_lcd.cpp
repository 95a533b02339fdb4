// The apps' `lcd` table: drawing in app units into the surface of the print callback that
// runs, text metrics, pictures and polygon renderers. Units, limits and primitives come from
// the generation's drawing layer (luadraw.cpp).
#include <math.h>
#include <new>
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "glue/luaglue.h"
#include "lua/lua.h"
#include "lua/luadraw.h"
#include "lua/luahost.h"
#include "runtime/media.h"
#include "runtime/sdram.h"
#include "ui/display.h"
#include "ui/poly.h"

namespace {

constexpr int kLcdEllipseSegments = 30;

using luadraw::px;
using luadraw::pxF;

// Drawing is work in pixels, charged to the budget before it is done: a line its length (an
// anti-aliased pixel is worth several filled ones), an outline its perimeter, a filled area
// what of it the screen can show, text by its glyphs and the box of them the screen can show
// (blended, worth four filled pixels), a renderer's shape its box (blended, two) and points.
constexpr int64_t kLcdWorkPerGlyph = 64;
constexpr int64_t kLcdWorkPerLinePixel = 24;
constexpr int64_t kLcdWorkPerTextPixel = 4;
constexpr int64_t kLcdWorkPerShapePixel = 2;
constexpr int64_t kLcdWorkPerPoint = 64;

int64_t lcdSpan(int64_t from, int64_t to) { return from < to ? to - from : from - to; }

void lcdCharge(lua_State* L, int64_t pixels) {
  if (pixels > 0) luaGlueChargeWork(L, size_t(pixels));
}

void lcdChargeLine(lua_State* L, int64_t pixels) {
  if (pixels > 0) lcdCharge(L, pixels * kLcdWorkPerLinePixel);
}

void lcdChargeArea(lua_State* L, int64_t w, int64_t h, int64_t perPixel = 1) {
  const int64_t maxW = px(luadraw::limits.width) + 1;
  const int64_t maxH = px(luadraw::limits.height) + 1;
  lcdCharge(L, (w < maxW ? w : maxW) * (h < maxH ? h : maxH) * perPixel);
}

int lcdFont(lua_State* L, int index) { return int(luaL_optinteger(L, index, luadraw::limits.defaultFont)); }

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
  if (!Lua::lcd) return 0;
  luadraw::point(Lua::lcd, px(luaL_checkinteger(L, 1)), px(luaL_checkinteger(L, 2)));
  return 0;
}

int lcdDrawLine(lua_State* L) {
  if (!Lua::lcd) return 0;
  const int x1 = px(luaL_checkinteger(L, 1));
  const int y1 = px(luaL_checkinteger(L, 2));
  const int x2 = px(luaL_checkinteger(L, 3));
  const int y2 = px(luaL_checkinteger(L, 4));
  lcdChargeLine(L, lcdSpan(x1, x2) + lcdSpan(y1, y2));
  luadraw::line(Lua::lcd, x1, y1, x2, y2);
  return 0;
}

int lcdDrawRectangle(lua_State* L) {
  if (!Lua::lcd) return 0;
  const int x = px(luaL_checkinteger(L, 1));
  const int y = px(luaL_checkinteger(L, 2));
  const int w = px(luaL_checkinteger(L, 3));
  const int h = px(luaL_checkinteger(L, 4));
  const int r = px(luaL_optinteger(L, 5, 0));
  lcdChargeLine(L, 2 * (int64_t(w) + h) + 8 * int64_t(r));
  luadraw::rectangle(Lua::lcd, x, y, w, h, r);
  return 0;
}

int lcdDrawFilledRectangle(lua_State* L) {
  if (!Lua::lcd) return 0;
  const int x = px(luaL_checkinteger(L, 1));
  const int y = px(luaL_checkinteger(L, 2));
  const int w = px(luaL_checkinteger(L, 3));
  const int h = px(luaL_checkinteger(L, 4));
  const uint8_t alpha = uint8_t(luaL_optinteger(L, 5, 255));
  if (w <= 0 || h <= 0) return 0;
  lcdChargeArea(L, w, h);
  luadraw::filledRectangle(Lua::lcd, x, y, w, h, alpha);
  return 0;
}

int lcdDrawCircle(lua_State* L) {
  if (!Lua::lcd) return 0;
  const int x = px(luaL_checkinteger(L, 1));
  const int y = px(luaL_checkinteger(L, 2));
  const int r = px(luaL_checkinteger(L, 3));
  lcdChargeLine(L, 8 * int64_t(r));
  luadraw::circle(Lua::lcd, x, y, r);
  return 0;
}

int lcdDrawEllipse(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  // In 64 bits: the points of any integer centre and radii (each below 2^31) fit.
  const int64_t x = luaL_checkinteger(L, 1);
  const int64_t y = luaL_checkinteger(L, 2);
  const float rx = float(luaL_checkinteger(L, 3));
  const float ry = float(luaL_checkinteger(L, 4));
  int64_t px0 = x + int64_t(rx);
  int64_t py0 = y;
  for (int k = 1; k <= kLcdEllipseSegments; ++k) {
    const float a = float(k) * 12.0f * float(M_PI) / 180.0f;
    const int64_t nx = x + int64_t(floorf(rx * cosf(a) + 0.5f));
    const int64_t ny = y + int64_t(floorf(ry * sinf(a) + 0.5f));
    lcdChargeLine(L, lcdSpan(px(px0), px(nx)) + lcdSpan(px(py0), px(ny)));
    luadraw::line(s, px(px0), px(py0), px(nx), px(ny));
    px0 = nx;
    py0 = ny;
  }
  return 0;
}

int lcdDrawText(lua_State* L) {
  if (!Lua::lcd) return 0;
  const int x = px(luaL_checkinteger(L, 1));
  const int y = px(luaL_checkinteger(L, 2));
  size_t length = 0;
  const char* text = luaL_checklstring(L, 3, &length);
  const int font = lcdFont(L, 4);
  lcdCharge(L, int64_t(length) * kLcdWorkPerGlyph);
  // The box without measuring the text: a glyph is taken as wide as the font is high.
  const int64_t height = luadraw::textHeight(font);
  lcdChargeArea(L, int64_t(length) * height, height, kLcdWorkPerTextPixel);
  luadraw::text(Lua::lcd, x, y, text, font);
  return 0;
}

int lcdDrawNumber(lua_State* L) {
  if (!Lua::lcd) return 0;
  const int x = px(luaL_checkinteger(L, 1));
  const int y = px(luaL_checkinteger(L, 2));
  const int n = int(luaL_checkinteger(L, 3));
  luadraw::number(Lua::lcd, x, y, n, lcdFont(L, 4));
  return 0;
}

int lcdTextWidth(lua_State* L) {
  const int font = int(luaL_checkinteger(L, 1));
  size_t length = 0;
  const char* text = luaL_checklstring(L, 2, &length);
  const lua_Integer count = luaL_optinteger(L, 3, -1);  // below 0: every character
  lcdCharge(L, int64_t(length));
  lua_pushinteger(L, luadraw::units(luadraw::textWidth(font, text, int(count))));
  return 1;
}

int lcdTextHeight(lua_State* L) {
  lua_pushinteger(L, luadraw::units(luadraw::textHeight(int(luaL_checkinteger(L, 1)))));
  return 1;
}

int lcdPushColor(lua_State* L, int role) {
  const uint32_t c = luadraw::color(role);
  lua_pushinteger(L, c & 255);
  lua_pushinteger(L, (c >> 8) & 255);
  lua_pushinteger(L, (c >> 16) & 255);
  return 3;
}

int lcdGetFgColor(lua_State* L) { return lcdPushColor(L, 2); }
int lcdGetBgColor(lua_State* L) { return lcdPushColor(L, 0); }

int lcdSetClipping(lua_State* L) {
  if (!Lua::lcd) return 0;
  const int x = px(luaL_checkinteger(L, 1));
  const int y = px(luaL_checkinteger(L, 2));
  const int w = px(luaL_checkinteger(L, 3));
  const int h = px(luaL_checkinteger(L, 4));
  luadraw::setClipping(Lua::lcd, x, y, w, h);
  return 0;
}

int lcdResetClipping(lua_State* L) {
  (void)L;
  if (Lua::lcd) luadraw::resetClipping(Lua::lcd);
  return 0;
}

// ---- Pictures ----

// A picture's pixels as the state's record holds them.
void lcdPixelsRelease(void* pixels) { sdram_free(pixels); }

// Frees the pixels and leaves the picture empty: a second call frees nothing, and an empty
// picture draws nothing (an app's finalizer may still hold it after this one ran).
int lcdImageGc(lua_State* L) {
  auto* image = static_cast<Media::MediaImage*>(luaL_checkudata(L, 1, "ImageData"));
  if (image->pixels) luaGlueDisown(image->pixels, lcdPixelsRelease);
  image->reset();
  return 0;
}

Media::MediaImage* lcdNewImage(lua_State* L) {
  luaGlueRefuseClosing(L);
  auto* image = new (lua_newuserdata(L, sizeof(Media::MediaImage))) Media::MediaImage();
  luaL_setmetatable(L, "ImageData");
  return image;
}

// The picture's pixels, once made, are held by the state's record too.
void lcdOwnPixels(lua_State* L, const Media::MediaImage* image) { luaGlueOwn(L, image->pixels, lcdPixelsRelease); }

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
  if (!luadraw::loadImage(image, path)) return 0;
  if (!luaPoolHasRoom(0)) {  // the decoded picture ate into the firmware's reserve
    image->reset();
    return 0;
  }
  lcdOwnPixels(L, image);
  lcdPictureTable(L, int(image->width), int(image->height));
  return 1;
}

int lcdCreateImage(lua_State* L) {
  const lua_Integer w = luaL_checkinteger(L, 1);
  luaL_argcheck(L, w >= 1 && w <= luadraw::limits.maxImageWidth, 1, "Width must be a sane value.");
  const lua_Integer h = luaL_checkinteger(L, 2);
  luaL_argcheck(L, h >= 1 && h <= luadraw::limits.maxImageHeight, 2, "Height must be a sane value.");
  Media::MediaImage* image = lcdNewImage(L);
  if (!luaPoolHasRoom(size_t(w) * size_t(h) * 4) || !luadraw::createImage(image, int(w), int(h))) return 0;
  lcdOwnPixels(L, image);
  lcdPictureTable(L, int(w), int(h));
  return 1;
}

int lcdDrawImage(lua_State* L) {
  DisplayAdapter* s = Lua::lcd;
  if (!s) return 0;
  const int x = px(luaL_checkinteger(L, 1));
  const int y = px(luaL_checkinteger(L, 2));
  const uint8_t alpha = uint8_t(luaL_optinteger(L, 4, 255));
  if (lua_type(L, 3) == LUA_TSTRING) {
    const char* name = lua_tostring(L, 3);
    if (!luadraw::picture(s, name, x, y, alpha)) luaL_error(L, "Image '%s' not found", name);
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
  if (image) {  // the picture as the table holds it now, kept on the stack while it is drawn
    lua_pushliteral(L, "data");
    lua_rawget(L, 3);
    image = static_cast<Media::MediaImage*>(luaL_testudata(L, -1, "ImageData"));
  }
  if (width <= 0 || height <= 0 || !image || !image->pixels) return 0;
  lcdChargeArea(L, px(width), px(height));
  luadraw::image(s, *image, x, y, width, height, alpha);
  return 0;
}

// ---- Renderers ----

// A renderer's userdata: the polygon renderer while it lives, a block of the pool that the
// state's record holds as well. Its finalizer ends it once; every method refuses a renderer
// that has ended. The picture it draws into is its user value, so the picture lives as long
// as the renderer.
struct LcdRenderer {
  Poly* poly;
};

void lcdPolyRelease(void* block) {
  static_cast<Poly*>(block)->~Poly();
  sdram_free(block);
}

Poly* lcdRenderer(lua_State* L) {
  auto* r = static_cast<LcdRenderer*>(luaL_checkudata(L, 1, "Renderer"));
  if (!r->poly) luaL_error(L, "%s", "Renderer is freed");
  return r->poly;
}

// A renderer that is about to draw: a target picture must still hold its pixels.
Poly* lcdDrawingRenderer(lua_State* L) {
  Poly* p = lcdRenderer(L);
  if (p->image && !p->image->pixels) luaL_error(L, "%s", "Renderer's picture is freed");
  return p;
}

int lcdRendererGet(lua_State* L) {
  luaGlueRefuseClosing(L);
  const Media::MediaImage* target = nullptr;
  int ref = Lua::kNoRef;
  bool hasData = false;
  if (lua_istable(L, 1)) {
    lua_pushnil(L);
    while (lua_next(L, 1)) {
      const char* key = luaL_checkstring(L, -2);
      if (strcmp(key, "data") == 0) {
        luaL_checkudata(L, -1, "ImageData");
        hasData = true;
      }
      lua_pop(L, 1);
    }
    // The picture as the table holds it now (a finalizer may have run meanwhile), kept on
    // the stack until the renderer holds it.
    lua_settop(L, 1);
    if (hasData) {
      lua_pushliteral(L, "data");
      lua_rawget(L, 1);
      target = static_cast<Media::MediaImage*>(luaL_testudata(L, 2, "ImageData"));
    }
    lua_pushvalue(L, 1);
    ref = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  auto* r = static_cast<LcdRenderer*>(lua_newuserdata(L, sizeof(LcdRenderer)));
  r->poly = nullptr;
  void* block = luaPoolHasRoom(sizeof(Poly)) ? sdram_malloc(sizeof(Poly)) : nullptr;
  if (!block) {
    if (ref != Lua::kNoRef) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    luaL_error(L, "%s", "not enough memory");
  }
  if (target)
    r->poly = new (block) Poly(target, ref);
  else {
    r->poly = new (block) Poly();
    r->poly->ownerRef = ref;
  }
  luaGlueOwn(L, block, lcdPolyRelease);
  luaL_setmetatable(L, "Renderer");
  if (target) {
    lua_pushvalue(L, 2);
    lua_setuservalue(L, -2);
  }
  return 1;
}

int lcdRenderGc(lua_State* L) {
  auto* r = static_cast<LcdRenderer*>(luaL_checkudata(L, 1, "Renderer"));
  if (!r->poly) return 0;
  Poly* poly = r->poly;
  r->poly = nullptr;
  if (poly->ownerRef != Lua::kNoRef) luaL_unref(L, LUA_REGISTRYINDEX, poly->ownerRef);
  luaGlueReleaseOwned(poly, lcdPolyRelease);
  return 0;
}

// A renderer's number kept within lo..hi; not a number: 0.
float lcdClamped(lua_State* L, int index, float lo = -10000, float hi = 10000) {
  const float v = float(luaL_checknumber(L, index));
  return v != v ? 0 : v < lo ? lo : v > hi ? hi : v;
}

float lcdOpacity(lua_State* L, int index) { return lua_isnoneornil(L, index) ? 1 : lcdClamped(L, index, 0, 1); }

int lcdRenderAddPoint(lua_State* L) {
  Poly* p = lcdRenderer(L);
  const float x = lcdClamped(L, 2);
  const float y = lcdClamped(L, 3);
  p->addPoint(pxF(x), pxF(y));
  return 0;
}

int lcdRenderReset(lua_State* L) {
  lcdRenderer(L)->reset();
  return 0;
}

int lcdRenderSetClipping(lua_State* L) {
  Poly* p = lcdRenderer(L);
  const luadraw::Limits& m = luadraw::limits;
  const lua_Number x = luaL_checknumber(L, 2);
  luaL_argcheck(L, x >= m.clipXMin && x <= m.clipXMax, 2, "X must be a sane value.");
  const lua_Number y = luaL_checknumber(L, 3);
  luaL_argcheck(L, y >= m.clipYMin && y <= m.clipYMax, 3, "Y must be a sane value.");
  const lua_Number w = luaL_checknumber(L, 4);
  luaL_argcheck(L, w > 0 && w <= m.clipWidthMax, 4, "Width must be a sane value.");
  const lua_Number h = luaL_checknumber(L, 5);
  luaL_argcheck(L, h > 0 && h <= m.clipHeightMax, 5, "Height must be a sane value.");
  p->setClipping(pxF(float(x)), pxF(float(y)), pxF(float(w)), pxF(float(h)));
  return 0;
}

int lcdRenderResetClipping(lua_State* L) {
  lcdRenderer(L)->resetClipping();
  return 0;
}

// A shape's work: the box of its points (widened by a line's width) as far as the screen shows
// it, and its points.
void lcdChargeShape(lua_State* L, const Poly& p, float width) {
  const Vector<Point>& points = p.pointList();
  if (points.count == 0) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (unsigned i = 1; i < points.count; ++i) {
    x0 = fminf(x0, points[i].x);
    x1 = fmaxf(x1, points[i].x);
    y0 = fminf(y0, points[i].y);
    y1 = fmaxf(y1, points[i].y);
  }
  const float grow = fabsf(width) + 1;
  lcdChargeArea(L, int64_t(x1 - x0 + 2 * grow), int64_t(y1 - y0 + 2 * grow), kLcdWorkPerShapePixel);
  lcdCharge(L, int64_t(points.count) * kLcdWorkPerPoint);
}

int lcdRenderPolyline(lua_State* L) {
  Poly* p = lcdDrawingRenderer(L);
  const float width = lcdClamped(L, 2);
  const float opacity = lcdOpacity(L, 3);
  if (!Lua::lcd) return 0;
  if (!p->image) p->setDisplay(Lua::lcd);
  p->setOpacity(opacity);
  lcdChargeShape(L, *p, pxF(width));
  p->renderPolyline(pxF(width), Current_Color);
  return 0;
}

int lcdRenderPolygon(lua_State* L) {
  Poly* p = lcdDrawingRenderer(L);
  const float opacity = lcdOpacity(L, 2);
  if (!Lua::lcd) return 0;
  if (!p->image) p->setDisplay(Lua::lcd);
  p->setOpacity(opacity);
  lcdChargeShape(L, *p, 0);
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
  lua_pushinteger(L, luadraw::limits.width);
  lua_setfield(L, -2, "width");
  lua_pushinteger(L, luadraw::limits.height);
  lua_setfield(L, -2, "height");
  return 1;
}
