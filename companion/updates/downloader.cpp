#include "updates/downloader.h"

#include "shell/config.h"
#include "updates/filehash.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslError>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

AbstractDownloader::AbstractDownloader(const QUrl& address, QObject* parent) : QObject(parent), url(address)
{
    watchdog.setInterval(kWatchdogMs);
    watchdog.setSingleShot(false);
    connect(&watchdog, &QTimer::timeout, this, &AbstractDownloader::onWatchdog);
    // The shared manager serves only the GUI thread; asking for it elsewhere would create the
    // settings object in the wrong thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && QThread::currentThread() == app->thread() && Config::getInstance()->networkManager != nullptr)
        manager = Config::getInstance()->networkManager;
    else
        manager = new QNetworkAccessManager(this);
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

AbstractDownloader::~AbstractDownloader()
{
    dropReply();
}

void AbstractDownloader::dropReply()
{
    if (reply == nullptr)
        return;
    // Nothing of the dropped reply reaches this object any more.
    disconnect(reply, nullptr, this, nullptr);
    if (!reply->isFinished()) {
        qInfo() << "Aborting an active network reply!";
        reply->abort();
    }
    reply->deleteLater();
    reply = nullptr;
}

QString AbstractDownloader::getStoreFailedMsg() const
{
    return tr("Unable to store the downloaded data.");
}

void AbstractDownloader::startDownload()
{
    QIODevice* device = getDevice();
    if (device->isOpen())
        device->close();
    storeFailed = false;
    tooLarge = false;
    received = 0;
    if (!device->open(QIODevice::ReadWrite | QIODevice::Truncate) || !device->reset()) {
        lastError = getDeviceOpenFailedMsg();
        completed = true;
        emit error(lastError);
        emit finished();
        return;
    }
    watchdog.start();
    dropReply();
    if (manager.isNull()) {
        manager = new QNetworkAccessManager(this);
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    reply = manager->get(QNetworkRequest(url));
    lastError.clear();
    completed = false;
    progress = 0;
    if (reply->isFinished()) {
        if (reply->error() != QNetworkReply::NoError)
            onNetworkError(reply->error());
        else if (reply->isReadable() && reply->bytesAvailable() > 0)
            dataReady();
        onNetworkReplyFinished();
        return;
    }
    connect(reply, &QNetworkReply::errorOccurred, this, &AbstractDownloader::onNetworkError);
    connect(reply, &QNetworkReply::readyRead, this, &AbstractDownloader::dataReady);
    connect(reply, &QNetworkReply::downloadProgress, this, &AbstractDownloader::onProgress);
    connect(reply, &QNetworkReply::sslErrors, this, [](const QList<QSslError>& errors) {
        for (int i = 0; i < errors.size(); ++i)
            qDebug() << "SSL Error " << i << errors.at(i).errorString();
    });
    connect(reply, &QNetworkReply::finished, this, &AbstractDownloader::onNetworkReplyFinished);
}

void AbstractDownloader::abort()
{
    if (reply != nullptr && !reply->isFinished())
        reply->abort();
}

void AbstractDownloader::onWatchdog()
{
    watchdog.stop();
    if (reply != nullptr)
        reply->abort();
}

QString AbstractDownloader::tooLargeText() const
{
    return tr("The download is larger than %1 and was stopped.").arg(QLocale().formattedDataSize(maxBytes));
}

void AbstractDownloader::stopTooLarge()
{
    tooLarge = true;
    storeFailed = true;
    qWarning() << "Download refused: larger than" << maxBytes << "bytes";
    if (reply != nullptr && !reply->isFinished())
        reply->abort();
}

void AbstractDownloader::onProgress(qint64 done, qint64 total)
{
    if (watchdog.isActive())
        watchdog.start();
    if (total > maxBytes && !tooLarge) {
        stopTooLarge();
        return;
    }
    if (total > 0 && reply != nullptr && reply->isRunning()) {
        progress = int(double(done) * 100.0 / double(total));
        emit downloadProgress(progress);
    }
}

void AbstractDownloader::onNetworkError(QNetworkReply::NetworkError)
{
    networkError();
    if (tooLarge)
        lastError = tooLargeText();
    else
        lastError = storeFailed || reply.isNull() ? getStoreFailedMsg() : reply->errorString();
    emit error(lastError);
}

void AbstractDownloader::dataReady()
{
    if (storeFailed)
        return;
    if (received == 0) {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > maxBytes) {
            stopTooLarge();
            return;
        }
        if (announced > 0)
            reserve(announced);
    }
    if (received + reply->bytesAvailable() > maxBytes) {
        stopTooLarge();
        return;
    }
    const QByteArray bytes = reply->readAll();
    received += bytes.size();
    // A short write would leave a hole in the file: the transfer ends here.
    if (getDevice()->write(bytes) != bytes.size()) {
        storeFailed = true;
        qWarning() << "Downloaded data could not be stored:" << getDevice()->errorString();
        reply->abort();
    }
}

void AbstractDownloader::onNetworkReplyFinished()
{
    watchdog.stop();
    disconnect(reply, nullptr, this, nullptr);
    completed = true;
    if (tooLarge && lastError.isEmpty()) {
        networkError();
        lastError = tooLargeText();
        emit error(lastError);
    }
    if (reply->error() == QNetworkReply::NoError && !storeFailed && networkReplyFinishedSuccess())
        emit downloaded();
    emit finished();
}

FileDownloader::FileDownloader(const QUrl& address, QObject* parent)
    : AbstractDownloader(address, parent), buffer(new QBuffer(this))
{
}

FileDownloader::~FileDownloader()
{
    dropReply();
    delete buffer;
    buffer = nullptr;
}

QString FileDownloader::getDeviceOpenFailedMsg() const
{
    return QStringLiteral("Unexpected error: Unable to open in memory buffer!");
}

SaveFileDownloader::SaveFileDownloader(const QUrl& address, const QString& target, QObject* parent)
    : AbstractDownloader(address, parent), file(new QFile(target))
{
    targetPath = file->fileName();
    file->setFileName(targetPath + QStringLiteral(".jsdownload"));
    maxBytes = kMaxFileBytes;
}

SaveFileDownloader::~SaveFileDownloader()
{
    if (reply != nullptr && reply->isRunning()) {
        dropReply();
        removeFile();
    }
    if (QFile::exists(file->fileName()))
        QFile::remove(file->fileName());
    delete file;
}

QString SaveFileDownloader::getDeviceOpenFailedMsg() const
{
    return QStringLiteral("Unable to open output file: %1. Download failed.").arg(file->fileName());
}

QString SaveFileDownloader::getStoreFailedMsg() const
{
    return tr("Unable to save output file '%1'.").arg(targetPath);
}

void SaveFileDownloader::removeFile()
{
    file->close();
    file->remove();
}

bool SaveFileDownloader::fail(const QString& message)
{
    qCritical("Unable to rename file '%s'!", qUtf8Printable(file->fileName()));
    qCritical() << message;
    removeFile();
    lastError = tr("Unable to save output file '%1'.").arg(targetPath);
    emit error(lastError);
    return false;
}

bool SaveFileDownloader::networkReplyFinishedSuccess()
{
    staged = false;
    hashMismatch = false;
    computedHash.clear();
    // Everything on the disk before the file can take the target's place.
    bool ok = file->isOpen() && file->flush() && ::fsync(int(file->handle())) == 0;
    const QString problem = file->errorString();
    file->close();
    if (!ok)
        return fail(problem);
    if (!expectedHash.isEmpty()
        && !Cryptographic::validateFileHash(file->fileName(), expectedHash, QCryptographicHash::Sha1, &computedHash)) {
        hashMismatch = true;
        file->remove();
        lastError = QStringLiteral("SHA1 for file \"%1\" does not match! Expected: %2, computed: %3")
                        .arg(targetPath, expectedHash, computedHash);
        emit error(lastError);
        return false;
    }
    if (deferCommit) {
        staged = true;
        return true;
    }
    QString problemText;
    if (!moveInPlace(&problemText))
        return fail(problemText);
    return true;
}

bool SaveFileDownloader::moveInPlace(QString* error)
{
    // rename() replaces the target in one step; the old file is never removed first.
    if (std::rename(QFile::encodeName(file->fileName()).constData(), QFile::encodeName(targetPath).constData()) != 0) {
        if (error != nullptr)
            *error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    const int folder = ::open(QFile::encodeName(QFileInfo(targetPath).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool SaveFileDownloader::commit(QString* error)
{
    if (!staged) {
        if (error != nullptr)
            *error = tr("Unable to save output file '%1'.").arg(targetPath);
        return false;
    }
    QString problem;
    if (!moveInPlace(&problem)) {
        qCritical("Unable to rename file '%s': %s", qUtf8Printable(file->fileName()), qUtf8Printable(problem));
        if (error != nullptr)
            *error = tr("Unable to save output file '%1'.").arg(targetPath);
        return false;
    }
    staged = false;
    return true;
}
