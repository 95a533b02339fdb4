#include "updates/updateworker.h"

#include "updates/downloader.h"
#include "updates/filehash.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace {
const int kTransferAttempts = 3;
}

QString UpdatePaths::resolveOnCard(const QString& root, const QString& destination)
{
    if (root.isEmpty() || destination.isEmpty() || destination.startsWith(QLatin1Char('/'))
        || destination.contains(QLatin1Char('\\')))
        return QString();
    const QStringList segments = destination.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return QString();
    }
    const QString rootCanonical = QFileInfo(root).canonicalFilePath();
    if (rootCanonical.isEmpty())
        return QString();
    const QString target = QDir(root).absoluteFilePath(destination);
    // The deepest part of the path that exists must still lie on the card.
    QString existing = target;
    while (!QFileInfo::exists(existing) && existing.size() > root.size())
        existing = QFileInfo(existing).absolutePath();
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical != rootCanonical && !canonical.startsWith(rootCanonical + QLatin1Char('/')))
        return QString();
    return target;
}

QString UpdatePaths::resolveInApps(const QString& root, const QString& destination)
{
    const QString apps = QStringLiteral("Apps");
    if (!destination.startsWith(apps + QLatin1Char('/')) || resolveOnCard(root, apps).isEmpty())
        return QString();
    const QString target = resolveOnCard(root, destination);
    if (target.isEmpty())
        return QString();
    // A link inside "Apps" may still lead elsewhere on the card.
    const QString appsPath = QDir(root).absoluteFilePath(apps);
    if (QFileInfo(appsPath).isDir() && resolveOnCard(appsPath, destination.mid(apps.size() + 1)).isEmpty())
        return QString();
    return target;
}

UpdateWorker::UpdateWorker(const QString& root, const QList<File>& list) : files(list), rootPath(root)
{
    qRegisterMetaType<UpdateWorker::ErrorType>("UpdateWorker::ErrorType");
}

UpdateWorker::~UpdateWorker()
{
    stopBeforeDestruction();
}

UpdateWorker::Outcome UpdateWorker::reportError(const QString& message)
{
    emit error(FileError, message);
    const Decision decision = waitForDecision();
    if (decision == AbortDecision)
        return Stopped;
    if (decision == ContinueDecision)
        ++skipped;
    return Failed;
}

void UpdateWorker::startWorker()
{
    emit progressChanged(0);
    itemIndex = 0;
    skipped = 0;
    while (itemIndex < files.size() && !abortRequested) {
        const Outcome outcome = handleFile(files.at(itemIndex));
        if (outcome == Stopped)
            return;
        if (outcome == Done)
            emit progressChanged(((itemIndex + 1) * 100) / int(files.size()));
        ++itemIndex;
    }
    // The end is always told, also when files were passed over; only Abort ends silently.
    if (!abortRequested)
        emit finished();
}

UpdateWorker::Outcome UpdateWorker::handleFile(const File& file)
{
    const QString target = UpdatePaths::resolveOnCard(rootPath, file.destination());
    if (target.isEmpty()) {
        return reportError(tr("The destination \"%1\" is not a path on the transmitter. The file was not written.")
                               .arg(file.destination()));
    }
    const QFileInfo info(target);
    if (info.isDir() && !QDir().rmdir(target)) {
        return reportError(tr("A folder with the same name as the file \"%1\" exist. This folder can't be removed "
                              "automatically. Please remove the folder manually and try again later.")
                               .arg(info.absoluteFilePath()));
    }
    const QString folder = info.absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return reportError(tr("Can't create path \"%1\" on the device.").arg(folder));

    if (QFileInfo(target).isFile() && Cryptographic::validateFileHash(target, file.hash(), QCryptographicHash::Sha1)) {
        const QString line = tr("File \"%1\" already up-to-date and valid.").arg(target);
        emit processedFile(line);
        qDebug().noquote() << line;
        return Done;
    }
    if (abortRequested)
        return Stopped;
    const QString line = QStringLiteral("Downloading \"%1\"").arg(file.destination());
    emit processedFile(line);
    qDebug().noquote() << line;
    return download(file, target);
}

bool UpdateWorker::runTransfer(SaveFileDownloader* downloader)
{
    downloader->startDownload();
    if (downloader->completed)
        return !abortRequested;
    QEventLoop loop;
    connect(downloader, &AbstractDownloader::finished, &loop, &QEventLoop::quit);
    // Abort comes from another thread as a flag: looked at while the transfer runs.
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (abortRequested)
            loop.quit();
    });
    poll.start(50);
    if (!downloader->completed && !abortRequested)
        loop.exec();
    return !abortRequested;
}

UpdateWorker::Outcome UpdateWorker::download(const File& file, const QString& target)
{
    QString failure;
    for (int attempt = 0; attempt < kTransferAttempts; ++attempt) {
        if (abortRequested)
            return Stopped;
        // The transfer replaces the copy on the card only once its hash is right.
        SaveFileDownloader downloader(file.url(), target);
        downloader.setExpectedHash(file.hash());
        if (!runTransfer(&downloader))
            return Stopped;  // the downloader's end removes its temporary file
        if (downloader.reply != nullptr && downloader.reply->error() != QNetworkReply::NoError && !downloader.hashMismatch
            && !downloader.storeFailed) {
            failure = QStringLiteral("Error downloading %1: %2").arg(file.destination(), downloader.reply->errorString());
        } else if (downloader.hashMismatch) {
            failure = QStringLiteral("SHA1 for file \"%1\" does not match! Expected: %2, computed: %3")
                          .arg(file.destination(), file.hash(), downloader.computedHash);
        } else if (!downloader.lastError.isEmpty()) {
            failure = QStringLiteral("Error downloading %1: %2").arg(file.destination(), downloader.lastError);
        } else {
            QString computed;
            if (Cryptographic::validateFileHash(target, file.hash(), QCryptographicHash::Sha1, &computed))
                return Done;
            failure = QStringLiteral("SHA1 for file \"%1\" does not match! Expected: %2, computed: %3")
                          .arg(file.destination(), file.hash(), computed);
        }
        qDebug().noquote() << failure;
    }
    return reportError(QStringLiteral("%1\n%2").arg(tr("Updater error."), failure));
}
