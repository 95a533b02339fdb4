// The signal hub of the workspace: leaves, the telemetry model and the main window exchange
// their requests through it and never connect to each other directly.
#pragma once

#include "devices/device.h"
#include "telemetry/telemetrydata.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The mime type of a sensor dragged from the sensor list onto a widget.
inline constexpr char kSensorMime[] = "application/x-korvanstudiosensor";

class WidgetManager : public QObject
{
    Q_OBJECT
public:
    WidgetManager(const TelemetryData* telemetry, QObject* parent);

    const TelemetryData* getTelemetry() const { return telemetry; }
    QWidget* getActiveWidget() const { return activeWidget.data(); }

    void addWidget(QWidget* widget);
    void removeWidget(QWidget* widget);
    // Takes a workspace part that is about to go (a replaced workspace, a removed window)
    // off the hub: its widgets get no further requests and are no longer registered.
    void detachTree(QWidget* part);
    void setActive(QWidget* widget);

    // The transmitters whose wizard was opened on their connection: kept here, since the
    // workspace (and its device tree) is made anew at every change of model.
    QList<uint32_t> openedTransmitters;

    void setStoredWidgetProperties(const QByteArray& data) { storedProperties = data; }
    QByteArray getStoredWidgetProperties() const { return storedProperties; }
    bool hasStoredWidgetProperties() const { return !storedProperties.isEmpty(); }

signals:
    void resetSensorsRequest();
    void addSensorRequest(const TelemetryVar* sensor);
    void setLogStatusRequest(bool status);
    void setLoggingStoppedRequest(bool status);
    void clearSensorsRequest();
    void updateSensorsRequest(const QList<TelemetrySensor>* sensors);
    void valueAddedRequest(const QList<TelemetrySensor>* sensors);
    void deviceAddedRequest(const Vector<Device>& devices);
    void focusUpdateRequest();
    void activateDeviceRequest(const Device& device, int code);
    void mouseOverTimestampRequest(long timestamp, bool override);
    void logFileLoadedRequest();
    void switchToModelFolderRequest(int modelId, int folderId);
    void modelFolderDeletedRequest(int modelId, int folderId, int fileId);
    void GPSExportRequested();
    void changeUnitRequest(TelemetrySimplePair sensor, const QString& convertToUnit);
    void removeTelemetryBeforeTimestampRequest(long timestamp);
    void removeTelemetryAfterTimestampRequest(long timestamp);

public slots:
    void sensorsReset() { emit resetSensorsRequest(); }
    void addSensorToActiveWidget(const TelemetryVar* sensor) { emit addSensorRequest(sensor); }
    void logStatusChanged(bool status) { emit setLogStatusRequest(status); }
    void loggingStopped(bool stopped) { emit setLoggingStoppedRequest(stopped); }
    void sensorsCleared() { emit clearSensorsRequest(); }
    void sensorsChanged(const QList<TelemetrySensor>* sensors) { emit updateSensorsRequest(sensors); }
    void valueAdded(const QList<TelemetrySensor>* sensor) { emit valueAddedRequest(sensor); }
    void deviceAdded(const Vector<Device>& devices) { emit deviceAddedRequest(devices); }
    void focusUpdated() { emit focusUpdateRequest(); }
    void deviceActivated(const Device& device, int code) { emit activateDeviceRequest(device, code); }
    void mouseOverTimestampMoved(long timestamp, bool override) { emit mouseOverTimestampRequest(timestamp, override); }
    void logFileLoaded() { emit logFileLoadedRequest(); }
    void modelActivated(int id) { emit switchToModelFolderRequest(id, 0); }
    void modelFolderActivated(int modelId, int folderId) { emit switchToModelFolderRequest(modelId, folderId); }
    void modelFolderDeleted(int modelId, int folderId, int fileId) { emit modelFolderDeletedRequest(modelId, folderId, fileId); }
    void GPSExport() { emit GPSExportRequested(); }
    void unitChanged(TelemetrySimplePair sensor, const QString& convertToUnit) { emit changeUnitRequest(sensor, convertToUnit); }
    void removeTelemetryBeforeTimestamp(long timestamp) { emit removeTelemetryBeforeTimestampRequest(timestamp); }
    void removeTelemetryAfterTimestamp(long timestamp) { emit removeTelemetryAfterTimestampRequest(timestamp); }

private:
    QPointer<QWidget> activeWidget;
    QList<QPointer<QWidget>> registry;
    const TelemetryData* telemetry;
    QByteArray storedProperties;
};
