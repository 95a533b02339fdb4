#include "updates/updatechecker.h"

#include "devices/cprogtabs.h"
#include "shell/config.h"
#include "updates/downloader.h"
#include "updates/filehash.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QVersionNumber>

namespace {
const char* const kOwnVersion = "1.2.3";
const int kDatabaseRetries = 3;

QString serverBase()
{
    QString base = Config::getInstance()->updateServerUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}
}  // namespace

UpdateChecker::UpdateChecker(QObject* parent) : QObject(parent), thread(new QThread(this))
{
    qRegisterMetaType<DeviceDefinitionInfo>("DeviceDefinitionInfo");
    worker = new UpdateCheckerWorker(databasePath());
    worker->moveToThread(thread);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &UpdateCheckerWorker::studioUpdateDetected, this, &UpdateChecker::studioUpdateDetected);
    connect(worker, &UpdateCheckerWorker::devicesUpdateDetected, this, &UpdateChecker::devicesUpdateDetected);
    connect(worker, &UpdateCheckerWorker::deviceDownloadFinished, this, &UpdateChecker::deviceDownloadFinished);
    connect(worker, &UpdateCheckerWorker::downloadDeviceStatus, this, &UpdateChecker::downloadDeviceStatus);
    connect(worker, &UpdateCheckerWorker::studioUpdateNotFound, this, &UpdateChecker::onStudioUpdateNotFound);
    connect(worker, &UpdateCheckerWorker::devicesUpdateNotFound, this, &UpdateChecker::onDeviceUpdateNotFound);
    thread->start(QThread::InheritPriority);
}

UpdateChecker::~UpdateChecker()
{
    thread->quit();
    if (!thread->wait(QDeadlineTimer(30000))) {
        // Ending a thread by force could leave a file or a lock half done: wait on.
        qCritical() << "Update checker still busy after 30 s; waiting for it.";
        thread->wait();
    }
}

QString UpdateChecker::getStudioUpdateUrl()
{
    return serverBase() + QStringLiteral("/korvanstudio/linux_x64/Updates.xml");
}

QString UpdateChecker::getStudioDevUpdateUrl()
{
    return serverBase() + QStringLiteral("/korvanstudiodev/linux_x64/Updates.xml");
}

QString UpdateChecker::getDevicesUpdateUrl()
{
    return serverBase() + QStringLiteral("/files/update/Updates.xml");
}

QString UpdateChecker::databasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/" DEV_UPDATE_FILE);
}

void UpdateChecker::checkForUpdates(bool silent)
{
    studioResult = 0;
    devicesResult = 0;
    const bool checkDev = Config::getInstance()->checkDev;
    QMetaObject::invokeMethod(worker, "checkForUpdates", Qt::QueuedConnection, Q_ARG(bool, silent), Q_ARG(bool, checkDev));
    QMetaObject::invokeMethod(worker, "checkForDevicesUpdates", Qt::QueuedConnection, Q_ARG(bool, silent));
}

void UpdateChecker::downloadDeviceDefinition(const DeviceDefinitionInfo& info)
{
    QMetaObject::invokeMethod(worker, "downloadDeviceDefinition", Qt::QueuedConnection, Q_ARG(DeviceDefinitionInfo, info));
}

void UpdateChecker::onStudioUpdateNotFound(bool operationSuccess)
{
    studioResult = operationSuccess ? 1 : 2;
    evaluate();
}

void UpdateChecker::onDeviceUpdateNotFound(bool operationSuccess)
{
    devicesResult = operationSuccess ? 1 : 2;
    evaluate();
}

void UpdateChecker::evaluate()
{
    if (studioResult != 0 && devicesResult != 0)
        emit updateNotFound(studioResult == 1 && devicesResult == 1);
}

UpdateCheckerWorker::UpdateCheckerWorker(const QString& path) : databasePath(path) {}

QString UpdateCheckerWorker::parseVersion(const QByteArray& xml)
{
    QDomDocument document;
    document.setContent(xml);
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != QLatin1String("PackageUpdate"))
            continue;
        const QDomElement version = e.firstChildElement(QStringLiteral("Version"));
        if (!version.isNull())
            return version.text();
    }
    return QString();
}

DeviceDefinitionInfo UpdateCheckerWorker::getDevInfo(const QByteArray& xml)
{
    QDomDocument document;
    document.setContent(xml);
    QString date;
    QString url;
    QString sha1;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
            date = e.text();
        else if (tag.compare(QLatin1String("Url"), Qt::CaseInsensitive) == 0)
            url = e.text();
        else if (tag.compare(QLatin1String("SHA1"), Qt::CaseInsensitive) == 0)
            sha1 = e.text();
    }
    DeviceDefinitionInfo info;
    info.date = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd h:m:s"));
    info.url = QUrl(url);
    info.sha1 = sha1;
    return info;
}

void UpdateCheckerWorker::checkForUpdates(bool silentMode, bool checkDevBuilds)
{
    checkStudio(silentMode, checkDevBuilds, false);
}

void UpdateCheckerWorker::checkForDevBuilds(bool silentMode)
{
    checkStudio(silentMode, false, true);
}

void UpdateCheckerWorker::checkStudio(bool silentMode, bool checkDevBuilds, bool testing)
{
    const QString address = testing ? UpdateChecker::getStudioDevUpdateUrl() : UpdateChecker::getStudioUpdateUrl();
    auto* downloader = new FileDownloader(QUrl(address), this);
    connect(downloader, &AbstractDownloader::finished, downloader, &QObject::deleteLater);
    connect(downloader, &AbstractDownloader::error, this, [this, silentMode, testing] {
        qWarning().noquote() << (testing ? "UpdateChecker: Error downloading testing Updates.xml"
                                         : "UpdateChecker: Error downloading Updates.xml");
        if (!silentMode)
            emit studioUpdateNotFound(false);
    });
    connect(downloader, &AbstractDownloader::downloaded, this, [this, downloader, silentMode, checkDevBuilds, testing] {
        qInfo().noquote() << (testing ? "UpdateChecker: Downloaded testing Updates.xml" : "UpdateChecker: Downloaded Updates.xml");
        downloader->buffer->seek(0);
        const QString version = parseVersion(downloader->buffer->data());
        if (version.isEmpty() && !silentMode) {
            emit studioUpdateNotFound(false);
            return;
        }
        qInfo().noquote() << (testing ? "UpdateChecker: Found development version:" : "UpdateChecker: Found version:")
                          << version;
        if (QVersionNumber::fromString(version) > QVersionNumber::fromString(QLatin1String(kOwnVersion))) {
            qInfo().noquote() << (testing ? "UpdateChecker: Testing update available" : "UpdateChecker: Update available");
            emit studioUpdateDetected(version, testing);
            return;
        }
        if (!testing && checkDevBuilds) {
            checkForDevBuilds(silentMode);
            return;
        }
        qInfo().noquote() << (testing ? "UpdateChecker: You are using the latest version (development)"
                                      : "UpdateChecker: You are using the latest version");
        if (!silentMode)
            emit studioUpdateNotFound(true);
    });
    downloader->startDownload();
}

void UpdateCheckerWorker::checkForDevicesUpdates(bool silentMode)
{
    auto* downloader = new FileDownloader(QUrl(UpdateChecker::getDevicesUpdateUrl()), this);
    connect(downloader, &AbstractDownloader::finished, downloader, &QObject::deleteLater);
    connect(downloader, &AbstractDownloader::error, this, [this, silentMode] {
        qWarning().noquote() << "UpdateChecker: Error downloading DevUpdate.xml";
        if (!silentMode)
            emit devicesUpdateNotFound(false);
    });
    connect(downloader, &AbstractDownloader::downloaded, this, [this, downloader, silentMode] {
        qInfo().noquote() << "UpdateChecker: Downloaded DevUpdate.xml";
        downloader->buffer->seek(0);
        const DeviceDefinitionInfo info = getDevInfo(downloader->buffer->data());
        if (!info.isValid()) {
            if (!silentMode)
                emit devicesUpdateNotFound(false);
            return;
        }
        qInfo().noquote() << "UpdateChecker: Found device definition:" << info.date.toString(QStringLiteral("yyyy-MM-dd"));
        if (QFileInfo(databasePath).isFile()
            && Cryptographic::validateFileHash(databasePath, info.sha1, QCryptographicHash::Sha1)) {
            qInfo().noquote() << "UpdateChecker: You have the latest device definition file";
            if (!silentMode)
                emit devicesUpdateNotFound(true);
            return;
        }
        qInfo().noquote() << "UpdateChecker: Device definition update available";
        emit devicesUpdateDetected(info);
    });
    downloader->startDownload();
}

void UpdateCheckerWorker::downloadDeviceDefinition(DeviceDefinitionInfo devUpdInfo)
{
    // The new database replaces the old one only once its hash is right; a transfer that
    // fails the check is tried again and never put in place.
    QDir().mkpath(QFileInfo(databasePath).absolutePath());
    auto* downloader = new SaveFileDownloader(devUpdInfo.url, databasePath, this);
    downloader->setExpectedHash(devUpdInfo.sha1);
    retryCounter = 0;
    connect(downloader, &AbstractDownloader::downloadProgress, this, &UpdateCheckerWorker::downloadDeviceStatus);
    connect(downloader, &AbstractDownloader::downloaded, this, [this, downloader, devUpdInfo] {
        emit downloadDeviceStatus(100);
        emit deviceDownloadFinished(devUpdInfo);
        downloader->deleteLater();
    });
    connect(downloader, &AbstractDownloader::finished, this, [this, downloader] {
        if (downloader->lastError.isEmpty())
            return;
        if (downloader->hashMismatch && retryCounter < kDatabaseRetries) {
            qInfo().noquote() << "Downloaded device definition file hash does not match.";
            ++retryCounter;
            qInfo().noquote() << "Retry" << retryCounter << "/" << kDatabaseRetries;
            // Started again once this transfer's signals are through.
            QMetaObject::invokeMethod(downloader, &AbstractDownloader::startDownload, Qt::QueuedConnection);
            return;
        }
        qWarning().noquote() << "UpdateDownload: Error downloading device definition file";
        emit downloadDeviceStatus(-1);
        downloader->deleteLater();
    });
    downloader->startDownload();
}
