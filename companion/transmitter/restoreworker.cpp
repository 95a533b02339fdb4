#include "transmitter/restoreworker.h"

#include "fwdata/json.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include "telemetry/helperthreads.h"
#include "transmitter/streampool.h"

#include <zlib.h>

#include <memory>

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

namespace {

// Entries up to this size are inflated ahead, a batch at a time, by the worker and a few helpers
// beside it; the worker writes the files in order.
constexpr quint64 kWholeEntryLimit = 4 * 1024 * 1024;
constexpr int kBatchEntries = 32;
constexpr quint64 kEntryBatchBytes = 8 * 1024 * 1024;
constexpr int kMostInflateHelpers = 7;

// One raw inflate stream, reset between entries.
struct Inflater
{
    z_stream stream{};
    bool ready = false;
    Inflater() { ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Exactly `size` bytes inflated from the whole of `stored`, or false.
    bool inflateAll(const QByteArray& stored, quint64 size, QByteArray* out)
    {
        if (!ready || inflateReset(&stream) != Z_OK)
            return false;
        out->resize(qsizetype(size));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.constData()));
        stream.avail_in = uInt(stored.size());
        stream.next_out = reinterpret_cast<Bytef*>(out->data());
        stream.avail_out = uInt(size);
        return inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out == size;
    }
};

struct StoredEntry
{
    bool read = false;
    int method = 0;
    quint64 size = 0;
    quint32 crc = 0;
    QByteArray stored;
};

}  // namespace

std::vector<RestoreWorker::Inflated> RestoreWorker::inflateAhead(QuaZip& zip, const QStringList& names, int from) const
{
    std::vector<StoredEntry> entries;
    quint64 bytes = 0;
    int files = 0;
    for (int i = from; i < names.size() && files < kBatchEntries && bytes < kEntryBatchBytes; ++i) {
        entries.emplace_back();
        StoredEntry& e = entries.back();
        const QString& name = names.at(i);
        QuaZipFileInfo64 info;
        if (name.endsWith(QLatin1Char('/')) || !zip.setCurrentFile(name) || !zip.getCurrentFileInfo(&info)
            || info.uncompressedSize > kWholeEntryLimit || info.compressedSize > kWholeEntryLimit
            || (info.flags & 1) != 0 || (info.method != 0 && info.method != Z_DEFLATED))
            continue;
        QuaZipFile entry(&zip);
        int method = 0;
        int level = 0;
        if (!entry.open(QIODevice::ReadOnly, &method, &level, true))
            continue;
        e.stored.resize(qsizetype(info.compressedSize));
        const qint64 n = info.compressedSize > 0 ? entry.read(e.stored.data(), e.stored.size()) : 0;
        entry.close();
        if (n != e.stored.size())
            continue;
        e.read = true;
        e.method = method;
        e.size = info.uncompressedSize;
        e.crc = quint32(info.crc);
        ++files;
        bytes += info.uncompressedSize;
    }
    std::vector<Inflated> inflated(entries.size());
    StreamPool<Inflater> inflaters;
    const int helpers = files > 1 ? std::min(helperthreads::available(), kMostInflateHelpers) : 0;
    // Each entry is a part the worker or a helper takes; the worker waits only for parts a
    // running helper has taken.
    helperthreads::share(entries.size(), helpers, [&](size_t i) {
        StoredEntry& e = entries[i];
        if (!e.read)
            return;
        Inflated& out = inflated[i];
        if (e.method == 0) {
            if (quint64(e.stored.size()) != e.size)
                return;
            out.data = e.stored;
        } else {
            std::unique_ptr<Inflater> inflater = inflaters.take();
            const bool ok = inflater->inflateAll(e.stored, e.size, &out.data);
            inflaters.give(std::move(inflater));
            if (!ok)
                return;
        }
        e.stored.clear();
        const quint32 crc = quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(out.data.constData()),
                                          uInt(out.data.size())));
        out.ready = crc == e.crc;
    });
    return inflated;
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

bool RestoreWorker::restoreFile(QuaZip& zip, const QString& target, const Inflated* ahead)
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
    const bool copied = ahead != nullptr && ahead->ready
                            ? !abortRequested && out.write(ahead->data) == ahead->data.size() && out.flush()
                            : readFromZip(zip, out);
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
    std::vector<Inflated> ahead;  // for the entries from aheadFrom on
    int aheadFrom = 0;
    itemIndex = 0;
    while (itemIndex < count && !abortRequested) {
        if (itemIndex < aheadFrom || itemIndex >= aheadFrom + int(ahead.size())) {
            aheadFrom = itemIndex;
            ahead = inflateAhead(zip, entries, itemIndex);
        }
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
                ok = restoreFile(zip, root.filePath(name), &ahead[size_t(itemIndex - aheadFrom)]);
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
            ahead.clear();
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
