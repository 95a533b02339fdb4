// Unit choices of telemetry values: the default choice of a new sensor and the conversion of
// a value to the unit the user chose.
#pragma once

struct Telemetry;

// The new sensor's unit choice: 2 (feet) for "m" and "m/s" when the user prefers feet, else 0.
void ConvertUnitLabels(Telemetry* t);
// Converts the record in place to its chosen unit (distance, speed, pressure, volume, flow)
// or to Fahrenheit; the decimals stay. Other units are left as they are.
void ConvertTelemValues(Telemetry* t);
