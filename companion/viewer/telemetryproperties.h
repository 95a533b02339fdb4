// The display record of one graph curve, edited by the properties dialog and kept in layouts.
#pragma once

#include "telemetry/sensordata.h"

#include <QColor>
#include <QMetaType>
#include <QString>

struct TelemetryProperties
{
    QColor color;
    TelemetrySimplePair sensor;
    QString convertToUnit;
    bool showGrid = false;
    bool locked = false;
    bool autoRange = true;
    bool fillChart = false;
    quint8 fillTransparency = 128;
    double lineWidth = 2.0;
    double rangeMin = 0;
    double rangeMax = 0;
    double valueOffset = 0;

    TelemetryProperties() = default;
    explicit TelemetryProperties(const TelemetrySimplePair& key) : sensor(key) {}

    // Records are the same curve when they belong to the same variable.
    bool operator==(const TelemetryProperties& other) const { return sensor == other.sensor; }
};
Q_DECLARE_METATYPE(TelemetryProperties)
