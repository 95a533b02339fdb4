// The gps table: points with double coordinates, the model's GPS position from telemetry,
// great-circle distance, bearing and destination, and Web-Mercator pixels at a zoom level.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "lauxlib.h"
#include "lua.h"
#include "lua/luahost.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/config.h"
#include "telemetry/telemetry.h"

namespace {

constexpr double kGpsEarthRadius = 6378137.0;
constexpr double kGpsDegToRad = 0.017453292519943295;
constexpr double kGpsRadToDeg = 57.29577951308232;
constexpr double kGpsWorldHalf = 268435456.0;  // 2^28 pixels at zoom 21
// kGpsWorldHalf divided by pi, so 180 degrees of longitude span exactly half the world's width.
constexpr double kGpsPixelRadius = 85445659.44705395;
// About where the square Mercator map ends; nearer the poles y runs off towards infinity.
constexpr double kGpsLatitudeLimit = 85.05113;
constexpr double kGpsPi = 3.141592653589793;
constexpr const char* kGpsPointMeta = "GpsPoint";

// Contents of the Lua userdata: degrees as doubles, south and west negative, altitude in metres.
struct GpsPoint {
  double latitude;
  double longitude;
  float altitude;
};

GpsPoint* gpsCheckPoint(lua_State* L, int index) {
  return static_cast<GpsPoint*>(luaL_checkudata(L, index, kGpsPointMeta));
}

// The new point is left on top of the stack, and the returned pointer holds only while Lua still
// references it.
GpsPoint* gpsPushPoint(lua_State* L, double latitude, double longitude, float altitude) {
  GpsPoint* p = static_cast<GpsPoint*>(lua_newuserdata(L, sizeof(GpsPoint)));
  p->latitude = latitude;
  p->longitude = longitude;
  p->altitude = altitude;
  luaL_setmetatable(L, kGpsPointMeta);
  return p;
}

// A coordinate pair at index: two numbers, two strings or one point.
void gpsCheckPair(lua_State* L, int index, double* latitude, double* longitude) {
  // The type of the first value decides how both are read. Numbers and strings use two stack
  // slots, a point only one. Text that does not start with a number reads as 0, without an error.
  switch (lua_type(L, index)) {
    case LUA_TSTRING:
      *latitude = strtod(luaL_checkstring(L, index), nullptr);
      *longitude = strtod(luaL_checkstring(L, index + 1), nullptr);
      return;
    case LUA_TUSERDATA: {
      const GpsPoint* p = gpsCheckPoint(L, index);
      *latitude = p->latitude;
      *longitude = p->longitude;
      return;
    }
    default:
      *latitude = luaL_checknumber(L, index);
      *longitude = luaL_checknumber(L, index + 1);
  }
}

// A number or a decimal text (read with strtod).
double gpsCheckCoordinate(lua_State* L, int index) {
  // Text keeps double precision even where lua_Number is narrower.
  if (lua_type(L, index) == LUA_TSTRING) return strtod(lua_tostring(L, index), nullptr);
  return luaL_checknumber(L, index);
}

int gpsCheckZoom(lua_State* L, int index) {
  const lua_Integer zoom = luaL_checkinteger(L, index);
  // Zoom 0 becomes 1 and 30 becomes 21, which keeps the shift in gpsMapScale and the exponent in
  // gpsZoomFactor in range.
  return zoom < 1 ? 1 : zoom > 21 ? 21 : int(zoom);
}

// Pixels at zoom 21 for one pixel at zoom.
double gpsZoomFactor(int zoom) { return ldexp(1.0, 21 - zoom); }

// Metres per pixel. At the equator and zoom 10 this is 156543.03 / 1024, about 152.9; at 60
// degrees latitude the cosine halves it to about 76.4.
float gpsMapScale(double latitude, int zoom) {
  return float(156543.03f * float(cos(latitude * kGpsDegToRad)) / float(1 << zoom));
}

// Pixel row at zoom 21, counted from the north, so y grows southwards. At the equator the
// logarithm is 0 and y is 2^28.
double gpsMercatorY(double latitude) {
  const double s = sin(latitude * kGpsDegToRad);
  return kGpsWorldHalf - log((1 + s) / (1 - s)) * kGpsPixelRadius / 2;
}
// Longitude -180 gives 0, 0 gives 2^28 and 180 gives 2^29.
double gpsMercatorX(double longitude) { return kGpsWorldHalf + kGpsPixelRadius * longitude * kGpsDegToRad; }
// Inverse of gpsMercatorY: at y = 2^28, atan(1) is a quarter of pi and the latitude is 0.
double gpsLatitudeOf(double y) {
  return (kGpsPi / 2 - 2 * atan(exp((y - kGpsWorldHalf) / kGpsPixelRadius))) * kGpsRadToDeg;
}
double gpsLongitudeOf(double x) { return (x - kGpsWorldHalf) / kGpsPixelRadius * kGpsRadToDeg; }

// Rounds to float, which leaves about seven significant digits; gpsGetString is the way to get
// coordinates out in full.
void gpsPushNumber(lua_State* L, double value) { lua_pushnumber(L, lua_Number(float(value))); }

int gpsNewPoint(lua_State* L) {
  // Given a point, makes an independent copy including its altitude, so gps.offset on one leaves
  // the other unchanged.
  if (lua_type(L, 1) == LUA_TUSERDATA) {
    const GpsPoint source = *gpsCheckPoint(L, 1);
    gpsPushPoint(L, source.latitude, source.longitude, source.altitude);
    return 1;
  }
  const double latitude = gpsCheckCoordinate(L, 1);
  const double longitude = gpsCheckCoordinate(L, 2);
  const float altitude = float(luaL_optnumber(L, 3, 0));
  gpsPushPoint(L, latitude, longitude, altitude);
  return 1;
}

// A raw GPS value: degrees in bits 16-23, thousandths of minutes in the low word with five
// more fraction bits in bits 24-28; bit 1 of the decimals marks south or west.
double gpsDecodeRaw(int32_t raw, uint8_t decimals) {
  const uint32_t v = uint32_t(raw);
  const double degrees = double((v >> 16) & 0xFF);
  const uint32_t minutes = ((v & 0xFFFF) << 5) | ((v >> 24) & 0x1F);
  // 60000 thousandths of a minute make a degree and 0.03125 is 1/32 for the five extra bits. With
  // 47 degrees and 30000 thousandths, minutes is 960000, which adds 0.5 and gives 47.5.
  double value = degrees + double(minutes) / 60000.0 * 0.03125;
  if (decimals & 2) value = -value;
  return value;
}

int gpsGetPosition(lua_State* L) {
  const lua_Integer id = luaL_checkinteger(L, 1);
  const lua_Integer latParam = luaL_checkinteger(L, 2);
  const lua_Integer lonParam = luaL_checkinteger(L, 3);
  Model* model = config.getModel();
  if (!model) return 0;
  Telemetry lat;
  Telemetry lon;
  {
    // Both readings are taken inside one bracket and copied out. It ends before the point is
    // pushed, since that can raise a Lua error.
    EditBracket bracket(*model);
    lat = model->getTelemetryById(uint32_t(id), uint8_t(latParam));
    lon = model->getTelemetryById(uint32_t(id), uint8_t(lonParam));
  }
  // Id and param both 0 mark a sensor that was not found. If either reading is missing, of another
  // type or without a value, the app gets nothing, not half a position.
  for (const Telemetry* t : {&lat, &lon})
    if ((t->id == 0 && t->param == 0) || t->dataType != Telemetry::TYPE_GPS || !t->hasValue()) return 0;
  gpsPushPoint(L, gpsDecodeRaw(lat.value, lat.decimals), gpsDecodeRaw(lon.value, lon.decimals), 0);
  return 1;
}

int gpsGetValue(lua_State* L) {
  const GpsPoint* p = gpsCheckPoint(L, 1);
  gpsPushNumber(L, p->latitude);
  gpsPushNumber(L, p->longitude);
  return 2;
}

// Lua code reaches this under the key getStrig. The buffer can be used twice because
// lua_pushstring makes its own copy.
int gpsGetString(lua_State* L) {
  const GpsPoint* p = gpsCheckPoint(L, 1);
  char text[48];
  snprintf(text, sizeof text, "%.8f", p->latitude);
  lua_pushstring(L, text);
  snprintf(text, sizeof text, "%.8f", p->longitude);
  lua_pushstring(L, text);
  return 2;
}

// The point (argument 1) and the pair after it, in radians.
struct GpsLeg {
  // Points into the userdata of argument 1, so a leg must not outlive the Lua call that built it.
  const GpsPoint* from;
  double phi1, phi2, dLambda;
};
GpsLeg gpsCheckLeg(lua_State* L) {
  GpsLeg leg;
  leg.from = gpsCheckPoint(L, 1);
  double lat2 = 0;
  double lon2 = 0;
  gpsCheckPair(L, 2, &lat2, &lon2);
  leg.phi1 = leg.from->latitude * kGpsDegToRad;
  leg.phi2 = lat2 * kGpsDegToRad;
  leg.dLambda = (lon2 - leg.from->longitude) * kGpsDegToRad;
  return leg;
}

int gpsGetDistance(lua_State* L) {
  const GpsLeg leg = gpsCheckLeg(L);
  const double phi1 = leg.phi1, phi2 = leg.phi2, dLambda = leg.dLambda;
  const double dPhi = phi2 - phi1;
  const GpsPoint* p = leg.from;
  // Haversine formula; it stays accurate for points close together, where an arc cosine would lose
  // digits.
  const double a = sin(dPhi / 2) * sin(dPhi / 2) + cos(phi1) * cos(phi2) * sin(dLambda / 2) * sin(dLambda / 2);
  // The first point's altitude widens the sphere; the second's is not used. One degree along the
  // equator at altitude 0 gives about 111319 metres.
  gpsPushNumber(L, 2 * atan2(sqrt(a), sqrt(1 - a)) * (kGpsEarthRadius + double(p->altitude)));
  return 1;
}

int gpsGetBearing(lua_State* L) {
  const GpsLeg leg = gpsCheckLeg(L);
  const double phi1 = leg.phi1, phi2 = leg.phi2, dLambda = leg.dLambda;
  const double theta = atan2(sin(dLambda) * cos(phi2), cos(phi1) * sin(phi2) - sin(phi1) * cos(phi2) * cos(dLambda));
  // atan2 gives -180 to 180 degrees; the shift and fmod turn that into a compass bearing, so -90
  // becomes 270.
  gpsPushNumber(L, fmod(theta * kGpsRadToDeg + 360.0, 360.0));
  return 1;
}

int gpsGetDestination(lua_State* L) {
  const GpsPoint* p = gpsCheckPoint(L, 1);
  const double distance = luaL_checknumber(L, 2);
  const double bearing = luaL_checknumber(L, 3);
  const float altitude = float(luaL_optnumber(L, 4, p->altitude));
  // Distance as an angle at the earth's centre. Without argument 4 the altitude is that of the
  // starting point, and the new point takes it over.
  const double delta = distance / (kGpsEarthRadius + double(altitude));
  const double theta = bearing * kGpsDegToRad;
  const double phi1 = p->latitude * kGpsDegToRad;
  const double lambda1 = p->longitude * kGpsDegToRad;
  const double phi2 = asin(sin(phi1) * cos(delta) + cos(phi1) * sin(delta) * cos(theta));
  const double lambda2 =
      lambda1 + atan2(sin(theta) * sin(delta) * cos(phi1), cos(delta) - sin(phi1) * sin(phi2));
  // Brings the longitude back into -180 to 180 when the path crosses the date line: 190 + 540 is
  // 730, fmod leaves 10, and the result is -170.
  gpsPushPoint(L, phi2 * kGpsRadToDeg, fmod(lambda2 * kGpsRadToDeg + 540.0, 360.0) - 180.0, altitude);
  return 1;
}

// Metres to pixels (toPixels) or pixels to metres by the map scale at the point's latitude.
int gpsScaleBy(lua_State* L, bool toPixels) {
  const GpsPoint* p = gpsCheckPoint(L, 1);
  const float x = float(luaL_checknumber(L, 2));
  const float y = float(luaL_checknumber(L, 3));
  const float s = gpsMapScale(p->latitude, gpsCheckZoom(L, 4));
  // The scale is metres per pixel, so metres are divided by it and pixels multiplied.
  gpsPushNumber(L, toPixels ? x / s : x * s);
  gpsPushNumber(L, toPixels ? y / s : y * s);
  return 2;
}
int gpsMetersToPixels(lua_State* L) { return gpsScaleBy(L, true); }
int gpsPixelsToMeters(lua_State* L) { return gpsScaleBy(L, false); }

// Moves the given point itself and returns nothing; use gps.getLL for a new point. A positive dy
// moves south.
int gpsOffset(lua_State* L) {
  GpsPoint* p = gpsCheckPoint(L, 1);
  double dx = luaL_checknumber(L, 2);
  double dy = luaL_checknumber(L, 3);
  // Offsets are converted to zoom 21 pixels before they are added: at zoom 19 the factor is 4, so
  // 10 pixels count as 40.
  const double factor = gpsZoomFactor(gpsCheckZoom(L, 4));
  // Shifts below a thousandth of a pixel count as none.
  if (fabs(dx) < 0.001) dx = 0;
  if (fabs(dy) < 0.001) dy = 0;
  const double y = gpsMercatorY(p->latitude) + dy * factor;
  const double x = gpsMercatorX(p->longitude) + dx * factor;
  p->latitude = gpsLatitudeOf(y);
  p->longitude = gpsLongitudeOf(x);
  return 0;
}

// Inverse of gpsGetLcdXY: a screen offset from the reference point becomes a new point, which
// takes the reference's altitude.
int gpsGetLL(lua_State* L) {
  const double dx = luaL_checknumber(L, 1);
  const double dy = luaL_checknumber(L, 2);
  const GpsPoint* reference = gpsCheckPoint(L, 3);
  const double factor = gpsZoomFactor(gpsCheckZoom(L, 4));
  const double y = gpsMercatorY(reference->latitude) + dy * factor;
  const double x = gpsMercatorX(reference->longitude) + dx * factor;
  gpsPushPoint(L, gpsLatitudeOf(y), gpsLongitudeOf(x), reference->altitude);
  return 1;
}

int gpsGetLcdXY(lua_State* L) {
  const GpsPoint* p = gpsCheckPoint(L, 1);
  const GpsPoint* reference = gpsCheckPoint(L, 2);
  const double factor = gpsZoomFactor(gpsCheckZoom(L, 3));
  // Beyond the map's edge no pixel is returned, so callers must expect nil. Only the first point
  // is tested, not the reference.
  if (fabs(p->latitude) > kGpsLatitudeLimit) return 0;
  // The large map coordinates are subtracted as doubles and only the small difference is rounded
  // to float, which keeps fractions of a pixel.
  gpsPushNumber(L, (gpsMercatorX(p->longitude) - gpsMercatorX(reference->longitude)) / factor);
  gpsPushNumber(L, (gpsMercatorY(p->latitude) - gpsMercatorY(reference->latitude)) / factor);
  return 2;
}

}  // namespace

int luaopen_gps(lua_State* L) {
  static const luaL_Reg gpslib[] = {
      {"getPosition", gpsGetPosition},     {"newPoint", gpsNewPoint},
      {"getLcdXY", gpsGetLcdXY},           {"getLL", gpsGetLL},
      {"offset", gpsOffset},               {"getValue", gpsGetValue},
      {"getStrig", gpsGetString},          {"m2px", gpsMetersToPixels},
      {"px2m", gpsPixelsToMeters},         {"getDistance", gpsGetDistance},
      {"getBearing", gpsGetBearing},       {"getDestination", gpsGetDestination},
      {nullptr, nullptr}};
  // Serves as a type tag for luaL_checkudata and has no fields, so Lua code reads points through
  // the gps functions. The registry keeps it after the pop.
  luaL_newmetatable(L, kGpsPointMeta);
  luaL_newmetatable(L, "GpsData");
  lua_pop(L, 2);
  luaL_checkversion(L);
  luaL_newlib(L, gpslib);
  return 1;
}
