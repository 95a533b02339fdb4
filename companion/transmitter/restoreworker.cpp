#include "transmitter/restoreworker.h"

#include "fwdata/json.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

const char* const RestoreWorker::statusFilePath = "Config/Backup.jsn";
const char* const RestoreWorker::rootMarkerPath = "Backup.jsn";

RestoreWorker::RestoreWorker(const QString& root, const BackupSource& chosen) : rootPath(root), source(chosen)
{
    qRegisterMetaType<RestoreWorker::ErrorType>("RestoreWorker::ErrorType");
    qRegisterMetaType<BackupSource>("BackupSource");
}

void RestoreWorker::writeRestoreStatus(QByteArray* out, bool successful) const
{
    out->clear();
    QBuffer buffer(out);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    json.openObject();
    json.openObjectVar("restore-successful");
    json.addInt(successful ? 1 : 0);
    json.closeObjectVar();
    json.closeObject();
    json.closeFile();
}

bool RestoreWorker::noLinkOnTheWay(const QString& target) const
{
    const QDir root(rootPath);
    const QString relative = root.relativeFilePath(target);
    if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") || QDir::isAbsolutePath(relative))
        return false;
    QString path = root.absolutePath();
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isSymLink())
            return false;
    }
    return true;
}

bool RestoreWorker::writeStatus(bool successful) const
{
    QByteArray bytes;
    writeRestoreStatus(&bytes, successful);
    const QString path = QDir(rootPath).filePath(QString::fromLatin1(statusFilePath));
    if (!noLinkOnTheWay(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool RestoreWorker::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return false;
        // Only a folder entry's final '/' leaves an empty part.
        if (part.isEmpty() && i != parts.size() - 1)
            return false;
    }
    return true;
}

bool RestoreWorker::readFromZip(QuaZip& zip, QFile& file) const
{
    QuaZipFile entry(&zip);
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info) || !entry.open(QIODevice::ReadOnly))
        return false;
    // The entry's size is compared with what was really inflated; its checksum is checked by
    // the library when the entry is closed after its last byte.
    quint64 total = 0;
    QByteArray block(32768, Qt::Uninitialized);
    for (;;) {
        const qint64 n = entry.read(block.data(), block.size());
        if (n < 0) {
            entry.close();
            return false;
        }
        if (n == 0)
            break;
        if (abortRequested) {
            entry.close();
            return false;
        }
        if (file.write(block.constData(), n) != n) {
            entry.close();
            return false;
        }
        total += quint64(n);
    }
    entry.close();
    return entry.getZipError() == UNZ_OK && total == info.uncompressedSize && file.flush();
}

bool RestoreWorker::restoreFolder(const QString& target) const
{
    const QFileInfo info(target);
    if (!noLinkOnTheWay(info.absolutePath()))
        return false;
    // A link in the folder's place is replaced by the folder itself.
    if (info.isDir() && !info.isSymLink())
        return true;
    if (info.exists() || info.isSymLink()) {
        if (!QFile::remove(target))
            return false;
    }
    return QDir(rootPath).mkdir(QDir(rootPath).relativeFilePath(target));
}

bool RestoreWorker::restoreFile(QuaZip& zip, const QString& target)
{
    const QString fresh = target + QStringLiteral(".jsnew");
    const QString old = target + QStringLiteral(".jsold");
    if (!noLinkOnTheWay(QFileInfo(target).absolutePath()))
        return false;
    // Whatever lies at the temporary name (a leftover, a planted link) goes; the file is then
    // made afresh and never opened through a link.
    if (QFileInfo(fresh).isSymLink() || QFileInfo::exists(fresh))
        QFile::remove(fresh);
    const int fd = ::open(QFile::encodeName(fresh).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        QFile::remove(fresh);
        return false;
    }
    const bool copied = readFromZip(zip, out);
    out.close();
    if (!copied || abortRequested) {
        // A corrupt or cut entry never replaces the file on the transmitter.
        QFile::remove(fresh);
        return abortRequested;
    }
    const bool hadTarget = QFileInfo::exists(target);
    if (hadTarget) {
        if (QFileInfo::exists(old) && !QFile::remove(old)) {
            QFile::remove(fresh);
            return false;
        }
        if (!QFile::rename(target, old)) {
            QFile::remove(fresh);
            return false;
        }
    }
    if (!QFile::rename(fresh, target)) {
        // Put the previous file back under its own name.
        if (hadTarget && !QFile::rename(old, target))
            qWarning() << "Restore: the previous file is kept as" << old;
        QFile::remove(fresh);
        return false;
    }
    if (hadTarget && !QFile::remove(old))
        qWarning() << "Restore: could not remove" << old;
    return true;
}

void RestoreWorker::startWorker()
{
    QBuffer memory;
    QFile file;
    QIODevice* device = nullptr;
    if (source.storage == 1) {
        bool ok = false;
        const int id = source.location.toInt(&ok, 10);
        if (ok) {
            emit requestBackupFromDb(id);
            waitForDecision();
            if (abortRequested)
                return;
        }
        if (!ok || backupData.isEmpty()) {
            emit error(Fatal, tr("There was an error during reading backup from database."));
            return;
        }
        memory.setBuffer(&backupData);
        device = &memory;
    } else if (source.storage == 2) {
        file.setFileName(source.location);
        device = &file;
    } else {
        return;
    }

    QuaZip zip(device);
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdUnzip)) {
        emit error(Fatal, tr("Unable to open the backup. If problem persists the backup is probably corrupted."));
        return;
    }

    const QDir root(rootPath);
    const bool keepStatus = source.updatePackage != 1;
    if (!abortRequested && keepStatus && !writeStatus(false)) {
        zip.close();
        emit error(Fatal, tr("Unable to create \"%1\" file. Can't proceed to restoration.")
                              .arg(root.absoluteFilePath(QString::fromLatin1(statusFilePath))));
        return;
    }

    const QStringList entries = zip.getFileNameList();
    const int count = int(entries.size());
    itemIndex = 0;
    while (itemIndex < count && !abortRequested) {
        const QString name = entries.at(itemIndex);
        if (name.compare(QLatin1String(statusFilePath), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(rootMarkerPath), Qt::CaseInsensitive) == 0) {
            ++itemIndex;
            continue;
        }
        if (!zip.setCurrentFile(name)) {
            zip.close();
            emit error(Fatal, tr("An unexpected error has occurred."));
            return;
        }
        emit processedFile(name);
        bool ok = false;
        if (isSafeEntryName(name)) {
            if (name.endsWith(QLatin1Char('/')))
                ok = restoreFolder(root.filePath(name.chopped(1)));
            else
                ok = restoreFile(zip, root.filePath(name));
        } else {
            qWarning() << "Restore: entry name outside the transmitter refused:" << name;
        }
        if (abortRequested)
            break;
        if (ok) {
            emit progressChanged(int((qint64(itemIndex) + 1) * 100 / count));
        } else {
            emit error(FileError, QStringLiteral("%1:\n%2").arg(tr("Unable to recover"), name));
            waitForDecision();
        }
        ++itemIndex;
    }
    zip.close();
    if (abortRequested)
        return;
    if (keepStatus && !writeStatus(true)) {
        emit error(Fatal, tr("Unable to create \"%1\" file. Can't proceed to restoration.")
                              .arg(root.absoluteFilePath(QString::fromLatin1(statusFilePath))));
        return;
    }
    emit finished();
}

RestoreWorker::~RestoreWorker() { stopBeforeDestruction(); }
