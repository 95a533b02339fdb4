// Display-unit conversion of telemetry variables and the classification of devices by the
// low 16 bits of their sensor id.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Unit family codes.
enum TelemetryUnitFamily : unsigned char {
  UnitNone = 0,
  UnitDistance = 1,
  UnitSpeed = 2,
  UnitTemperature = 3,
  UnitPressure = 4,
  UnitVolume = 5,
  UnitFlow = 6,
};

QList<QString> GetConvertList(const QString& unit);
int GetConvertType(const QString& unit, const QString& target, unsigned char* type);
QString GetTelemetryUnit(const QString& unit, unsigned char index);
int GetTelemetryType(const QString& unit, unsigned char index);
double ConvertTelemetryVal(unsigned char type, unsigned char index, double value);

// Row of the sensor-id range table that holds the id, or 255 (-1 as a byte) for none.
unsigned char ID_indextab(unsigned short id);
bool ID_IsLumex(unsigned short id);
int ID_minrange(unsigned char row, unsigned char param);
int ID_maxrange(unsigned char row, unsigned char param);
unsigned char ID_pointrange(unsigned char row, unsigned char param);
