// Checks on a thread of its own for newer releases of the companion (release and testing
// channel) and of the device database, and downloads the device database on request.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>

class QThread;

struct DeviceDefinitionInfo
{
    QDateTime date;
    QUrl url;
    QString sha1;

    bool isValid() const { return date.isValid() && !url.isEmpty() && !sha1.isEmpty(); }
};
Q_DECLARE_METATYPE(DeviceDefinitionInfo)

class UpdateCheckerWorker : public QObject
{
    Q_OBJECT
public:
    explicit UpdateCheckerWorker(const QString& databasePath);

    static QString parseVersion(const QByteArray& xml);
    static DeviceDefinitionInfo getDevInfo(const QByteArray& xml);

signals:
    void studioUpdateDetected(QString versionFound, bool isDevBuild);
    void studioUpdateNotFound(bool operationSuccess);
    void devicesUpdateDetected(DeviceDefinitionInfo info);
    void deviceDownloadFinished(DeviceDefinitionInfo info);
    void devicesUpdateNotFound(bool operationSuccess);
    void downloadDeviceStatus(int value);

public slots:
    void checkForUpdates(bool silentMode, bool checkDevBuilds);
    void checkForDevBuilds(bool silentMode);
    void checkForDevicesUpdates(bool silentMode);
    void downloadDeviceDefinition(DeviceDefinitionInfo devUpdInfo);

private:
    void checkStudio(bool silentMode, bool checkDevBuilds, bool testing);

    QString databasePath;
    int retryCounter = 0;
};

class UpdateChecker : public QObject
{
    Q_OBJECT
public:
    explicit UpdateChecker(QObject* parent = nullptr);
    ~UpdateChecker() override;

    static QString getStudioUpdateUrl();
    static QString getStudioDevUpdateUrl();
    static QString getDevicesUpdateUrl();
    // The full path of the device database in the program's data folder.
    static QString databasePath();

    int studioResult = 0;
    int devicesResult = 0;

public slots:
    void checkForUpdates(bool silent = false);
    void downloadDeviceDefinition(const DeviceDefinitionInfo& info);
    void onStudioUpdateNotFound(bool operationSuccess);
    void onDeviceUpdateNotFound(bool operationSuccess);

signals:
    void studioUpdateDetected(QString versionFound, bool isDevBuild);
    void devicesUpdateDetected(DeviceDefinitionInfo info);
    void deviceDownloadFinished(DeviceDefinitionInfo info);
    void updateNotFound(bool operationSuccess);
    void downloadDeviceStatus(int value);

private:
    void evaluate();

    QThread* thread;
    UpdateCheckerWorker* worker;
};
