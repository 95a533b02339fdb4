// The companion's form of the firmware's small math and checksum helpers: integer
// trigonometry on a sine table scaled by 4000, Catmull-Rom interpolation, a clamp,
// a little-endian reader and the firmware's CRC-16 (CRC-16/KERMIT from 0).
#pragma once

#include <stdint.h>

#include "korvan/fwcore/crc16.h"
#include "korvan/tables.h"

using korvan::sinelut;  // round(4000 * sin(d degrees))

int isin(int deg);
int icos(int deg);
int isind(int value, unsigned char decimals);
void rotate(int* x, int* y, int deg);

struct FloatPoint {
  float x = 0;
  float y = 0;
};

float getCatmul(float t, float p0, float p1, float p2, float p3);
FloatPoint getCatmul_point(float t, FloatPoint p0, FloatPoint p1, FloatPoint p2, FloatPoint p3);
int spline(int p0, int p1, int p2, int p3, int64_t num, int64_t den);
void checkLimits(int* value, int min, int max);
uint32_t getUint(const unsigned char* buf, int len);

void updateCrc16(uint16_t* crc, unsigned char byte);
uint16_t getCrc16(const void* data, unsigned len);
uint16_t getCrc16Init(const char* data, unsigned len, uint16_t init);
