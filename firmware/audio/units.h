// Unit choices of telemetry values: the default choice of a new sensor and the conversion of
// a value to the unit the user chose.
#pragma once

#include <stdint.h>

#include "gen_traits.h"

struct Telemetry;

// The unit text of a converted temperature: "°F" in the device's own characters, or "F"
// alone, by generation.
#define KORVAN_FAHRENHEIT_UNIT (gen::kFahrenheitUnit)

// Row of the sensor-id range table holding the id (the low 16 bits of a device id), or -1.
int ID_indextab(uint16_t id);
// Minimum, maximum and decimals of parameter type + 1 of a row; -1, 0 and 0 when the row or
// the type is out of the table.
int32_t ID_minrange(uint8_t row, uint8_t type);
int32_t ID_maxrange(uint8_t row, uint8_t type);
uint8_t ID_pointrange(uint8_t row, uint8_t type);

// The new sensor's unit choice: 2 (feet) for "m" and "m/s" when the user prefers feet, else 0.
void ConvertUnitLabels(Telemetry* t);
// Converts the record in place to its chosen unit (distance, speed, pressure, volume, flow)
// or to Fahrenheit (unit KORVAN_FAHRENHEIT_UNIT); the decimals stay. Other units are left as they are.
void ConvertTelemValues(Telemetry* t);
