// Plausible ranges and decimals of bus sensors, by the low 16 bits of the device id and the
// parameter number. One table for the firmware and the companion.
#pragma once

#include <stdint.h>

namespace korvan {

// Rows of ids, lowest and highest (inclusive); the first row that holds an id is its row.
inline constexpr int kSensorIdRows = 22;
inline constexpr uint16_t pIDtabmin[kSensorIdRows] = {
    0xA544, 0xA801, 0xA821, 0xA831, 0xA835, 0xA851, 0xA855, 0xA861, 0xA865, 0xA871, 0xA881,
    0xA885, 0xA8A1, 0xA8B1, 0xA8C1, 0xA8D1, 0xA911, 0xA301, 0xA300, 0xA931, 0xA424, 0xAA81};
inline constexpr uint16_t pIDtabmax[kSensorIdRows] = {
    0xA6A9, 0xA804, 0xA824, 0xA834, 0xA838, 0xA854, 0xA858, 0xA864, 0xA868, 0xA874, 0xA884,
    0xA888, 0xA8A4, 0xA8B4, 0xA8C4, 0xA8D4, 0xA928, 0xA301, 0xA300, 0xA954, 0xA424, 0xAA83};

// Per row: the index of its first triple in pIDtabrang and its highest valid type
// (parameter number - 1).
struct SensorIdRowIndex {
  uint16_t first;
  uint16_t highestType;
};
inline constexpr SensorIdRowIndex pIDtabindex[kSensorIdRows] = {
    {0, 3},   {34, 14}, {3, 5},   {8, 2},   {8, 2},   {10, 4},  {10, 4}, {10, 4},
    {10, 4},  {10, 4},  {14, 2},  {14, 2},  {16, 2},  {18, 9},  {27, 3}, {30, 4},
    {48, 9},  {57, 17}, {74, 18}, {92, 7},  {99, 15}, {114, 10}};

// Triples of minimum, maximum and decimals (raw values in units of 10^-decimals). Rows share
// storage: a row may start on the last triple of the row before it.
inline constexpr int kSensorRangeTriples = 125;
inline constexpr int32_t pIDtabrang[kSensorRangeTriples * 3] = {
    // 0: row 0
    32, 84, 1, 0, 9, 0, 0, 9, 0,
    // 3: row 0 type 3, row 2
    -999, 999, 1, 0, 80000, 1, -1000, 20000, 1, 94000, 109000, 2, -400, 1500, 1,
    // 8: rows 3 and 4
    0, 65000, 0, 0, 65000, 0,
    // 10: rows 5 to 9
    0, 600, 1, 0, 2000, 1, 0, 8000, 0, 0, 0, 0,
    // 14: rows 10 and 11
    -550, 3000, 1, -550, 3000, 1,
    // 16: row 12
    0, 1000, 1, -200, 1250, 1,
    // 18: row 13
    0, 4400, 3, 0, 4400, 3, 0, 4400, 3, 0, 4400, 3, 0, 4400, 3, 0, 4400, 3, 0, 4400, 3,
    1, 6, 0, 0, 26400, 3,
    // 27: row 14
    0, 99, 1, 0, 200, 1, 0, 200, 1,
    // 30: row 15
    0, 99, 1, 0, 99, 1, 40, 60, 1, -20, 125, 0,
    // 34: row 1
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 15, 0, -200, 8000, 0, 0, 2000, 0, 0, 150, 0,
    -200, 8000, 0, 0, 360, 0, 0, 360, 0, 0, 2500, 3, 0, 5000, 0, 0, 0, 0,
    // 48: row 16
    0, 750, 1, 0, 512, 0, 0, 99, 1, 0, 250, 1, 0, 40000, 0, 0, 299999, 0, -25, 175, 0,
    0, 0, 0, -100, 100, 0,
    // 57: row 17
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10000, 1, -5000, 40000, 1, -5000, 40000, 1,
    -1000, 1000, 1, 0, 3599, 1, 0, 3599, 1, 0, 3599, 1, 0, 5000, 0, 0, 10000, 2, 0, 12, 0,
    350, 1000, 2, 30000, 110000, 2, 0, 99, 0,
    // 74: row 18
    0, 8000, 2, -10000, 50000, 2, -30000, 30000, 0, 0, 1000, 2, -5000, 40000, 1,
    -1000, 1000, 1, 0, 300000, 0, -10000, 10000, 0, -8000, 40000, 0, 30000, 110000, 2,
    500, 2500, 0, 500, 2500, 0, 0, 5000, 3, 0, 6, 0, -1000, 30000, 1, -1000, 30000, 1,
    -1000, 30000, 1, -200, 600, 1,
    // 92: row 19
    0, 750, 1, 0, 512, 0, 0, 40000, 0, 0, 299999, 0, -25, 175, 0, 0, 0, 0, -100, 100, 0,
    // 99: row 20
    -1000, 20000, 1, -9999, 9999, 2, -9999, 9999, 2, 0, 750, 1, -500, 4000, 1, 0, 800, 2,
    -550, 3000, 1, 0, 400, 0, 0, 0, 0, 0, 0, 0, -200, 8000, 0, 0, 360, 0, 0, 400, 0,
    0, 2000, 0, 0, 360, 0,
    // 114: row 21
    -9999, 9999, 2, 0, 80000, 1, -1000, 20000, 1, 94000, 109000, 2, -400, 1500, 1,
    1000, 2000, 3, -1000, 20000, 1, -9999, 9999, 2, 0, 1, 0, 0, 1, 0, 0, 10, 0};

static_assert(pIDtabindex[kSensorIdRows - 1].first + pIDtabindex[kSensorIdRows - 1].highestType + 1 ==
                  kSensorRangeTriples,
              "the last row ends the triples");

// The first row whose ids hold id, or -1.
inline int sensorIdRow(uint16_t id) {
  for (int row = 0; row < kSensorIdRows; row++)
    if (pIDtabmin[row] <= id && id <= pIDtabmax[row]) return row;
  return -1;
}

// The triple of (row, type), or null when the row is unknown or the type above its highest.
inline const int32_t* sensorRange(unsigned row, unsigned type) {
  if (row >= unsigned(kSensorIdRows) || type > pIDtabindex[row].highestType) return nullptr;
  return &pIDtabrang[(pIDtabindex[row].first + type) * 3];
}

}  // namespace korvan
