#include "devices/fwmath.h"

// Entry i is the integer nearest to 4000 * sin(i degrees).
const int16_t sinelut[360] = {
    0, 70, 140, 209, 279, 349, 418, 487, 557, 626, 695, 763,
    832, 900, 968, 1035, 1103, 1169, 1236, 1302, 1368, 1433, 1498, 1563,
    1627, 1690, 1753, 1816, 1878, 1939, 2000, 2060, 2120, 2179, 2237, 2294,
    2351, 2407, 2463, 2517, 2571, 2624, 2677, 2728, 2779, 2828, 2877, 2925,
    2973, 3019, 3064, 3109, 3152, 3195, 3236, 3277, 3316, 3355, 3392, 3429,
    3464, 3498, 3532, 3564, 3595, 3625, 3654, 3682, 3709, 3734, 3759, 3782,
    3804, 3825, 3845, 3864, 3881, 3897, 3913, 3927, 3939, 3951, 3961, 3970,
    3978, 3985, 3990, 3995, 3998, 3999, 4000, 3999, 3998, 3995, 3990, 3985,
    3978, 3970, 3961, 3951, 3939, 3927, 3913, 3897, 3881, 3864, 3845, 3825,
    3804, 3782, 3759, 3734, 3709, 3682, 3654, 3625, 3595, 3564, 3532, 3498,
    3464, 3429, 3392, 3355, 3316, 3277, 3236, 3195, 3152, 3109, 3064, 3019,
    2973, 2925, 2877, 2828, 2779, 2728, 2677, 2624, 2571, 2517, 2463, 2407,
    2351, 2294, 2237, 2179, 2120, 2060, 2000, 1939, 1878, 1816, 1753, 1690,
    1627, 1563, 1498, 1433, 1368, 1302, 1236, 1169, 1103, 1035, 968, 900,
    832, 763, 695, 626, 557, 487, 418, 349, 279, 209, 140, 70,
    0, -70, -140, -209, -279, -349, -418, -487, -557, -626, -695, -763,
    -832, -900, -968, -1035, -1103, -1169, -1236, -1302, -1368, -1433, -1498, -1563,
    -1627, -1690, -1753, -1816, -1878, -1939, -2000, -2060, -2120, -2179, -2237, -2294,
    -2351, -2407, -2463, -2517, -2571, -2624, -2677, -2728, -2779, -2828, -2877, -2925,
    -2973, -3019, -3064, -3109, -3152, -3195, -3236, -3277, -3316, -3355, -3392, -3429,
    -3464, -3498, -3532, -3564, -3595, -3625, -3654, -3682, -3709, -3734, -3759, -3782,
    -3804, -3825, -3845, -3864, -3881, -3897, -3913, -3927, -3939, -3951, -3961, -3970,
    -3978, -3985, -3990, -3995, -3998, -3999, -4000, -3999, -3998, -3995, -3990, -3985,
    -3978, -3970, -3961, -3951, -3939, -3927, -3913, -3897, -3881, -3864, -3845, -3825,
    -3804, -3782, -3759, -3734, -3709, -3682, -3654, -3625, -3595, -3564, -3532, -3498,
    -3464, -3429, -3392, -3355, -3316, -3277, -3236, -3195, -3152, -3109, -3064, -3019,
    -2973, -2925, -2877, -2828, -2779, -2728, -2677, -2624, -2571, -2517, -2463, -2407,
    -2351, -2294, -2237, -2179, -2120, -2060, -2000, -1939, -1878, -1816, -1753, -1690,
    -1627, -1563, -1498, -1433, -1368, -1302, -1236, -1169, -1103, -1035, -968, -900,
    -832, -763, -695, -626, -557, -487, -418, -349, -279, -209, -140, -70,
};

int isin(int deg) {
  int64_t d = deg;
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
