// KML export of a log's GPS track: the dialog that picks latitude, longitude and altitude, and
// the writer of the KML 2.0 document with the track, its start and its landing.
#pragma once

#include "telemetry/telemetrymodel.h"

#include <QDialog>
#include <QIcon>

class QComboBox;
class QDialogButtonBox;
class QTextStream;
class WidgetManager;

class DialogKMLExport : public QDialog
{
    Q_OBJECT
public:
    DialogKMLExport(WidgetManager* manager, QWidget* parent);

    // 1 latitude, 2 longitude, 3 altitude; (0, 0) for anything else or no current item.
    TelemetrySimplePair getSelectedParam(int which) const;
    static QIcon getIcon(const TelemetryVar* var);

    QComboBox* list(int which) const;
    bool okEnabled() const;

public slots:
    void checkEnabled();

private:
    void fillCombobox(const QList<TelemetrySensor>& sensors, QComboBox* combo, int which);
    static bool suits(const TelemetrySensor& sensor, const TelemetryVar& var, int which);

    QComboBox* comboLat;
    QComboBox* comboLon;
    QComboBox* comboAlt;
    QDialogButtonBox* buttonBox;
};

class KmlWriter
{
public:
    KmlWriter() = default;

    void setDeparture(int index) { departure = index; }
    void set1stTurnPoint(int index) { turn1 = index; }
    void set2ndTurnPoint(int index) { turn2 = index; }
    void set3rdTurnPoint(int index) { turn3 = index; }
    void setFinish(int index) { finish = index; }
    void setTriangle(bool on) { triangle = on; }
    void setFlightPoints(const TelemetryVar* latitude, const TelemetryVar* longitude, const TelemetryVar* altitude);

    // Writes the document (replacing the file only when it was written completely); false
    // when it cannot be written.
    bool save(const QString& path);
    // Whether the longitude has a fix with both coordinates set: without one there is no track.
    bool hasTrack() const;
    int getFinish() const { return finish; }

    void streamCoordinates(QTextStream& out) const;
    void streamStart(QTextStream& out) const;
    void streamLanding(QTextStream& out);

private:
    // The coordinate text of longitude item i ("lon,lat,alt ").
    QString coordinate(int index) const;
    double latitudeAt(int index) const;
    double altitudeAt(qint64 timestamp) const;
    bool isFix(int index) const;
    void streamPoint(QTextStream& out, const char* name, const char* icon, int index) const;

    int departure = 0;
    int turn1 = 0;
    int turn2 = 0;
    int turn3 = 0;
    int finish = 0;
    bool triangle = false;
    const TelemetryVar* lat = nullptr;
    const TelemetryVar* lon = nullptr;
    const TelemetryVar* alt = nullptr;
};
