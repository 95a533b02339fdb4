#include "fwdata/fwmath.h"

#include "korvan/fwcore/intmath.h"

int isin(int deg) { return korvan::intmath::isin(deg); }

int icos(int deg) { return korvan::intmath::icos(deg); }

int isind(int value, unsigned char decimals) { return korvan::intmath::isind(value, decimals); }

void rotate(int* x, int* y, int deg) { korvan::intmath::rotate(x, y, deg); }

float getCatmul(float t, float p0, float p1, float p2, float p3) {
  return korvan::intmath::catmull(t, p0, p1, p2, p3);
}

FloatPoint getCatmul_point(float t, FloatPoint p0, FloatPoint p1, FloatPoint p2, FloatPoint p3) {
  FloatPoint r;
  r.x = getCatmul(t, p0.x, p1.x, p2.x, p3.x);
  r.y = getCatmul(t, p0.y, p1.y, p2.y, p3.y);
  return r;
}

int spline(int p0, int p1, int p2, int p3, int64_t num, int64_t den) {
  if (den == 0) return p1;
  // 128-bit intermediates: the same results as 64-bit where those do not overflow.
  __int128 a3 = int32_t(-int64_t(p0) + 3 * int64_t(p1) - 3 * int64_t(p2) + p3);
  __int128 a2 = int32_t(2 * int64_t(p0) - 5 * int64_t(p1) + 4 * int64_t(p2) - p3);
  __int128 n = num;
  __int128 s = int64_t(a3 * n * n * n / den);
  s = int64_t((s + a2 * n * n) / den);
  s = int64_t((s + n * (int64_t(p2) - p0)) / den);
  return int((s + 2 * int64_t(p1)) / 2);
}

void checkLimits(int* value, int min, int max) { korvan::intmath::checkLimits(value, min, max); }

uint32_t getUint(const unsigned char* buf, int len) {
  uint32_t v = 0;
  if (!buf) return 0;
  for (int i = len - 1; i >= 0; i--) v = (v << 8) | buf[i];
  return v;
}

void updateCrc16(uint16_t* crc, unsigned char byte) {
  if (crc) *crc = korvan::crc16Update(*crc, byte);
}

uint16_t getCrc16Init(const char* data, unsigned len, uint16_t init) { return korvan::crc16(data, len, init); }

uint16_t getCrc16(const void* data, unsigned len) { return korvan::crc16(data, len, 0); }
