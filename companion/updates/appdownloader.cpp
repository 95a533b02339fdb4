#include "updates/appdownloader.h"

#include "updates/downloader.h"
#include "updates/filehash.h"
#include "updates/updateworker.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {
const QString kAppsFolder = QStringLiteral("Apps");

QString appBackupPath(const QString& target)
{
    return target + QStringLiteral(".jsold");
}
}  // namespace

AppDownloader::AppDownloader(const QString& rootPath, const LuaApp* luaApp, QObject* parent)
    : QObject(parent), app(nullptr), root(QDir(rootPath).absolutePath())
{
    if (luaApp != nullptr) {
        ownApp = *luaApp;
        app = &ownApp;
    }
}

AppDownloader::~AppDownloader() = default;

void AppDownloader::download()
{
    success = true;
    if (app != nullptr)
        prepareFolder(QString(), app->root);
    if (!finishEmitted)
        startNext();
}

void AppDownloader::fail(const QString& message)
{
    qWarning().noquote() << "App download:" << message;
    success = false;
    errorString = message;
}

void AppDownloader::fileDone()
{
    ++filesDone;
    emit filesDownloaded(filesDone);
}

void AppDownloader::prepareFolder(const QString& relativeParent, const Folder& folder)
{
    const QString relative = relativeParent.isEmpty() ? folder.name : relativeParent + QLatin1Char('/') + folder.name;
    // The application's folders lie in "Apps" on the card and nowhere else.
    const QString path = relative == kAppsFolder ? UpdatePaths::resolveOnCard(root.absolutePath(), relative)
                                                 : UpdatePaths::resolveInApps(root.absolutePath(), relative);
    if (path.isEmpty()) {
        fail(tr("The destination \"%1\" is not a path in the transmitter's Apps folder.").arg(relative));
        return;
    }
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path)) {
        fail(tr("Unable to create folder %1.").arg(path));
        return;
    }
    for (const FSItem* item : folder.getContents()) {
        if (finishEmitted)
            return;
        if (item == nullptr)
            continue;
        if (item->isFolder())
            prepareFolder(relative, *static_cast<const Folder*>(item));
        else
            prepareFile(*static_cast<const File*>(item));
    }
}

void AppDownloader::prepareFile(const File& file)
{
    const QString target = UpdatePaths::resolveInApps(root.absolutePath(), file.destination());
    if (target.isEmpty()) {
        fail(tr("The destination \"%1\" is not a path in the transmitter's Apps folder.").arg(file.destination()));
        fileDone();
        return;
    }
    // Without a hash nothing could be verified: such a file is never written.
    if (file.hash().isEmpty()) {
        fail(tr("File \"%1\" hash validation failed.").arg(file.name));
        fileDone();
        return;
    }
    if (Cryptographic::validateFileHash(target, file.hash(), QCryptographicHash::Sha1)) {
        fileDone();
        return;
    }
    auto* downloader = new SaveFileDownloader(file.url(), target, this);
    downloader->setExpectedHash(file.hash());
    downloader->setDeferredCommit(true);
    // Queued: a transfer that ends inside startDownload() is handled after it returned.
    connect(
        downloader, &AbstractDownloader::finished, this, [this, downloader] { onFileDownloaderFinished(downloader); },
        Qt::QueuedConnection);
    FileToDownload entry;
    entry.file = &file;
    entry.downloader = downloader;
    queue.append(entry);
}

void AppDownloader::onFileDownloaderFinished(SaveFileDownloader* downloader)
{
    int index = -1;
    for (int i = 0; i < queue.size(); ++i) {
        if (queue.at(i).downloader == downloader) {
            index = i;
            break;
        }
    }
    if (index < 0 || finishEmitted)
        return;
    FileToDownload& entry = queue[index];
    if (success) {
        QString failure;
        const bool replyFailed = downloader->reply != nullptr && downloader->reply->error() != QNetworkReply::NoError;
        if (downloader->hashMismatch) {
            failure = tr("File \"%1\" hash validation failed.").arg(entry.file->name);
        } else if (downloader->reply == nullptr) {
            // The output file could not be opened: another try would fail the same way.
            fail(downloader->lastError);
        } else if (replyFailed || downloader->storeFailed || !downloader->isStaged()) {
            failure = downloader->storeFailed || !replyFailed ? downloader->lastError : downloader->reply->errorString();
            if (failure.isEmpty())
                failure = tr("File \"%1\" hash validation failed.").arg(entry.file->name);
        }
        if (!failure.isEmpty()) {
            if (entry.retriesLeft > 0) {
                --entry.retriesLeft;
                qDebug().noquote() << "Retrying" << entry.file->destination() << "after:" << failure;
                downloader->startDownload();
                return;
            }
            fail(failure);
        }
    }
    queue.removeAt(index);
    if (success && downloader->isStaged()) {
        stagedFiles.append(downloader);
    } else {
        disconnect(downloader, nullptr, this, nullptr);
        downloader->deleteLater();
    }
    fileDone();
    startNext();
}

void AppDownloader::startNext()
{
    if (!success) {
        // Nothing of a failed copy is put in place: the files left are counted, not fetched.
        while (!queue.isEmpty()) {
            SaveFileDownloader* downloader = queue.takeFirst().downloader;
            disconnect(downloader, nullptr, this, nullptr);
            downloader->deleteLater();
            fileDone();
        }
    }
    for (FileToDownload& entry : queue) {
        if (!entry.started) {
            entry.started = true;
            entry.downloader->startDownload();
            return;
        }
    }
    if (!queue.isEmpty())
        return;
    if (success && !commitStaged())
        success = false;
    discardStaged();
    emitFinished();
}

bool AppDownloader::commitStaged()
{
    struct Placed
    {
        QString target;
        QString backup;
    };
    QList<Placed> placed;
    const auto undo = [&placed] {
        for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
            if (it->backup.isEmpty())
                QFile::remove(it->target);
            else if (std::rename(QFile::encodeName(it->backup).constData(), QFile::encodeName(it->target).constData()) != 0)
                qCritical().noquote() << "Unable to restore" << it->target << "from" << it->backup;
        }
    };
    for (SaveFileDownloader* downloader : std::as_const(stagedFiles)) {
        const QString target = downloader->getTargetPath();
        Placed item{target, QString()};
        if (QFileInfo::exists(target)) {
            // The installed copy is kept under a second name until the whole app is in place.
            item.backup = appBackupPath(target);
            QFile::remove(item.backup);
            if (::link(QFile::encodeName(target).constData(), QFile::encodeName(item.backup).constData()) != 0
                && !QFile::copy(target, item.backup)) {
                undo();
                fail(tr("Unable to save output file '%1'.").arg(target));
                return false;
            }
        }
        QString problem;
        if (!downloader->commit(&problem)) {
            QFile::remove(item.backup);
            undo();
            fail(problem);
            return false;
        }
        placed.append(item);
    }
    for (const Placed& item : std::as_const(placed))
        if (!item.backup.isEmpty())
            QFile::remove(item.backup);
    return true;
}

void AppDownloader::discardStaged()
{
    // A staged file is removed at once, not only when its downloader goes.
    for (SaveFileDownloader* downloader : std::as_const(stagedFiles)) {
        if (downloader->isStaged())
            downloader->removeFile();
        downloader->deleteLater();
    }
    stagedFiles.clear();
}

void AppDownloader::cancel()
{
    if (finishEmitted)
        return;
    fail(tr("Download aborted."));
    while (!queue.isEmpty()) {
        SaveFileDownloader* downloader = queue.takeLast().downloader;
        disconnect(downloader, nullptr, this, nullptr);
        downloader->abort();
        downloader->removeFile();
        downloader->deleteLater();
    }
    discardStaged();
    emitFinished();
}

void AppDownloader::emitFinished()
{
    if (finishEmitted)
        return;
    finishEmitted = true;
    emit finished();
}
