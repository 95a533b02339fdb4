/*
 * Computes sines and rotations from a whole-degree table, evaluates Catmull-Rom curves in float
 * and in integers, and supplies a limiter, a low-byte-first integer reader and a CRC-16. Rotation
 * goes through isin and icos and divides by 4000 to take the table's scale out again. The CRC
 * functions feed a buffer byte by byte through updateCrc16.
 */
#include "devices/fwmath.h"

int isin(int deg) {
  int64_t d = deg;
  // Whole turns lift a negative angle to zero or above: -30 becomes 330, and -360 becomes 360,
  // which the modulo takes to 0.
  if (d < 0) d += (-d / 360 + 1) * 360;
  return sinelut[d % 360];
}

int icos(int deg) {
  return isin(int((int64_t(deg) + 90) % 360));
}

int isind(int value, unsigned char decimals) {
  int64_t scale = 1;
  for (unsigned i = 0; i < decimals && scale < 1000000000; i++) scale *= 10;
  int64_t whole = value / scale;
  int64_t part = value % scale;
  whole %= 360;
  if (whole < 0) whole += 360;
  int64_t a = sinelut[whole];
  int64_t b = sinelut[(whole + 1) % 360];
  // The result keeps the factor 10^decimals: 305 with one decimal gives 10 * a + 5 * (b - a), with
  // a and b the entries for 30 and 31 degrees.
  return int(scale * a + part * (b - a));
}

void rotate(int* x, int* y, int deg) {
  if (!x || !y) return;
  int64_t c = icos(deg);
  int64_t s = isin(deg);
  int64_t x0 = *x;
  int64_t y0 = *y;
  *x = int((x0 * c - y0 * s) / 4000);
  *y = int((x0 * s + y0 * c) / 4000);
}

float getCatmul(float t, float p0, float p1, float p2, float p3) {
  float t2 = t * t;
  float t3 = t2 * t;
  return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                 (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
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
  // Each division by den drops the fraction. With points 0, 10, 20, 30 and num/den = 1/2, a3 and
  // a2 are 0, s ends at 10 and the result is (10 + 20) / 2 = 15.
  __int128 s = int64_t(a3 * n * n * n / den);
  s = int64_t((s + a2 * n * n) / den);
  s = int64_t((s + n * (int64_t(p2) - p0)) / den);
  return int((s + 2 * int64_t(p1)) / 2);
}

void checkLimits(int* value, int min, int max) {
  if (!value || max < min) return;
  if (*value < min) *value = min;
  if (*value > max) *value = max;
}

uint32_t getUint(const unsigned char* buf, int len) {
  uint32_t v = 0;
  if (!buf) return 0;
  for (int i = len - 1; i >= 0; i--) v = (v << 8) | buf[i];
  return v;
}

void updateCrc16(uint16_t* crc, unsigned char byte) {
  uint8_t t = uint8_t(byte ^ (*crc & 0xFF));
  t = uint8_t(t ^ (t << 4));
  *crc = uint16_t(((*crc >> 8) | (uint16_t(t) << 8)) ^ (t >> 4) ^ (uint16_t(t) << 3));
}

uint16_t getCrc16Init(const char* data, unsigned len, uint16_t init) {
  uint16_t crc = init;
  if (!data) return crc;
  for (unsigned i = 0; i < len; i++) updateCrc16(&crc, static_cast<unsigned char>(data[i]));
  return crc;
}

uint16_t getCrc16(const void* data, unsigned len) {
  return getCrc16Init(static_cast<const char*>(data), len, 0);
}
