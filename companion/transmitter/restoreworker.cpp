#include "transmitter/restoreworker.h"

#include "fwdata/json.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

#include "telemetry/helperthreads.h"
#include "transmitter/archivefile.h"
#include "transmitter/streampool.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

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

// Entries up to this size are written ahead, a batch at a time, by the worker and a few helpers
// beside it; the worker swaps the files in, in order. A batch holds only where each entry lies,
// so it can be long enough for helpers the scheduler wakes late to join in.
constexpr quint64 kWholeEntryLimit = 4 * 1024 * 1024;
constexpr int kBatchEntries = 1024;
constexpr int kMostInflateHelpers = 7;

// One raw inflate stream, reset between entries, and the buffers of the entry in hand.
struct Inflater
{
    z_stream stream{};
    bool ready = false;
    QByteArray stored;
    QByteArray data;
    Inflater() { ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Exactly `size` bytes inflated from the whole of `stored` into `data`, or false.
    bool inflateAll(quint64 size)
    {
        if (!ready || inflateReset(&stream) != Z_OK)
            return false;
        data.resize(qsizetype(size));
        stream.next_in = reinterpret_cast<Bytef*>(stored.data());
        stream.avail_in = uInt(stored.size());
        stream.next_out = reinterpret_cast<Bytef*>(data.data());
        stream.avail_out = uInt(size);
        return inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out == size;
    }
};

// Where an entry's stored bytes lie in the archive, and what they must give.
struct StoredEntry
{
    bool found = false;
    int method = 0;
    quint64 at = 0;
    quint64 storedSize = 0;
    quint64 size = 0;
    quint32 crc = 0;
    QString target;
};

}  // namespace

bool RestoreWorker::readStored(quint64 offset, char* out, quint64 n) const
{
    if (archive != nullptr)
        return archive->readAt(qint64(offset), out, qint64(n));
    if (offset > quint64(backupData.size()) || n > quint64(backupData.size()) - offset)
        return false;
    std::memcpy(out, backupData.constData() + offset, size_t(n));
    return true;
}

bool RestoreWorker::isStatusEntry(const QString& name)
{
    return name.compare(QLatin1String(statusFilePath), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String(rootMarkerPath), Qt::CaseInsensitive) == 0;
}

std::vector<RestoreWorker::Inflated> RestoreWorker::prepareAhead(QuaZip& zip, const QStringList& names, int from) const
{
    std::vector<StoredEntry> entries;
    QSet<QString> folded;
    int files = 0;
    const QDir root(rootPath);
    for (int i = from; i < names.size() && files < kBatchEntries; ++i) {
        const QString& name = names.at(i);
        // A folder is made by the worker before the files that follow it are written: a batch
        // ends before a folder entry whose folder is not there yet, and one that starts with it
        // holds it alone.
        if (name.endsWith(QLatin1Char('/'))) {
            struct stat folder{};
            const bool there = isSafeEntryName(name)
                               && ::lstat(QFile::encodeName(root.filePath(name.chopped(1))).constData(), &folder) == 0
                               && S_ISDIR(folder.st_mode);
            if (i > from && !there)
                break;
            entries.emplace_back();
            if (!there)
                break;
            continue;
        }
        entries.emplace_back();
        StoredEntry& e = entries.back();
        if (!isSafeEntryName(name) || isStatusEntry(name))
            continue;
        // A name met before in the batch (in any case: the card's file system ignores it) is
        // left to the worker, in order.
        const qsizetype seen = folded.size();
        folded.insert(name.toCaseFolded());
        if (folded.size() == seen || !zip.setCurrentFile(name))
            continue;
        // The library's own record of the entry, without the names and times it converts.
        unzFile handle = zip.getUnzFile();
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.uncompressed_size > kWholeEntryLimit || info.compressed_size > kWholeEntryLimit
            || (info.flag & 1) != 0 || (info.compression_method != 0 && info.compression_method != Z_DEFLATED))
            continue;
        // Where the stored bytes begin, from the entry's local header.
        int method = 0;
        int level = 0;
        if (unzOpenCurrentFile2(handle, &method, &level, 1) != UNZ_OK)
            continue;
        e.at = unzGetCurrentFileZStreamPos64(handle);
        unzCloseCurrentFile(handle);
        e.found = e.at != 0;
        e.method = method;
        e.storedSize = info.compressed_size;
        e.size = info.uncompressed_size;
        e.crc = quint32(info.crc);
        e.target = root.filePath(name);
        ++files;
    }
    std::vector<Inflated> prepared(entries.size());
    StreamPool<Inflater> inflaters;
    const int helpers = files > 1 ? std::min(helperthreads::available(), kMostInflateHelpers) : 0;
    // Each entry is a part the worker or a helper takes; the worker waits only for parts a
    // running helper has taken. An entry is read, inflated and checked against its size and
    // checksum, and goes into its file beside the target.
    helperthreads::share(entries.size(), helpers, [&](size_t i) {
        const StoredEntry& e = entries[i];
        if (!e.found || abortRequested)
            return;
        std::unique_ptr<Inflater> inflater = inflaters.take();
        inflater->stored.resize(qsizetype(e.storedSize));
        bool ok = readStored(e.at, inflater->stored.data(), e.storedSize);
        const QByteArray* data = &inflater->stored;
        if (ok && e.method != 0) {
            ok = inflater->inflateAll(e.size);
            data = &inflater->data;
        }
        ok = ok && quint64(data->size()) == e.size
             && quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data->constData()), uInt(data->size())))
                    == e.crc;
        prepared[i].written = ok && !abortRequested && writeFresh(e.target, *data);
        inflaters.give(std::move(inflater));
    });
    return prepared;
}

void RestoreWorker::discardAhead(const QStringList& names, int aheadFrom, std::vector<Inflated>* ahead, int from) const
{
    const QDir root(rootPath);
    for (size_t i = size_t(std::max(0, from - aheadFrom)); i < ahead->size(); ++i)
        if ((*ahead)[i].written)
            QFile::remove(root.filePath(names.at(aheadFrom + int(i))) + QStringLiteral(".jsnew"));
    ahead->clear();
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

int RestoreWorker::createFresh(const QString& target) const
{
    if (!noLinkOnTheWay(QFileInfo(target).absolutePath()))
        return -1;
    // Whatever lies at the temporary name (a leftover, a planted link) goes; the file is then
    // made afresh and never opened through a link.
    const QString fresh = target + QStringLiteral(".jsnew");
    if (QFileInfo(fresh).isSymLink() || QFileInfo::exists(fresh))
        QFile::remove(fresh);
    return ::open(QFile::encodeName(fresh).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool RestoreWorker::writeFresh(const QString& target, const QByteArray& data) const
{
    const int fd = createFresh(target);
    if (fd < 0)
        return false;
    const char* at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        at += n;
        left -= n;
    }
    const bool closed = ::close(fd) == 0;
    if (left == 0 && closed)
        return true;
    QFile::remove(target + QStringLiteral(".jsnew"));
    return false;
}

bool RestoreWorker::restoreFile(QuaZip& zip, const QString& target, const Inflated* ahead)
{
    const QString fresh = target + QStringLiteral(".jsnew");
    if (ahead == nullptr || !ahead->written) {
        const int fd = createFresh(target);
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
    } else if (abortRequested) {
        QFile::remove(fresh);
        return true;
    }
    return swapIn(target);
}

bool RestoreWorker::swapIn(const QString& target) const
{
    const QByteArray to = QFile::encodeName(target);
    const QByteArray fresh = to + ".jsnew";
    const QByteArray old = to + ".jsold";
    // Whatever stands at the target, a link too, is moved aside, never followed.
    struct stat info{};
    const bool hadTarget = ::lstat(to.constData(), &info) == 0;
    if (hadTarget) {
        if ((::unlink(old.constData()) != 0 && errno != ENOENT) || ::rename(to.constData(), old.constData()) != 0) {
            ::unlink(fresh.constData());
            return false;
        }
    }
    if (::rename(fresh.constData(), to.constData()) != 0) {
        // Put the previous file back under its own name.
        if (hadTarget && ::rename(old.constData(), to.constData()) != 0)
            qWarning() << "Restore: the previous file is kept as" << QFile::decodeName(old);
        ::unlink(fresh.constData());
        return false;
    }
    if (hadTarget && ::unlink(old.constData()) != 0)
        qWarning() << "Restore: could not remove" << QFile::decodeName(old);
    return true;
}

void RestoreWorker::startWorker()
{
    QBuffer memory;
    std::unique_ptr<ArchiveFile> file;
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
        file = std::make_unique<ArchiveFile>(source.location);
        device = file.get();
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

    archive = file.get();
    const QStringList entries = zip.getFileNameList();
    const int count = int(entries.size());
    std::vector<Inflated> ahead;  // for the entries from aheadFrom on
    int aheadFrom = 0;
    itemIndex = 0;
    while (itemIndex < count && !abortRequested) {
        if (itemIndex < aheadFrom || itemIndex >= aheadFrom + int(ahead.size())) {
            discardAhead(entries, aheadFrom, &ahead, itemIndex);
            aheadFrom = itemIndex;
            ahead = prepareAhead(zip, entries, itemIndex);
        }
        const QString name = entries.at(itemIndex);
        if (isStatusEntry(name)) {
            ++itemIndex;
            continue;
        }
        const Inflated& prepared = ahead[size_t(itemIndex - aheadFrom)];
        // The library reads an entry that was not written ahead.
        if (!prepared.written && !zip.setCurrentFile(name)) {
            discardAhead(entries, aheadFrom, &ahead, itemIndex);
            zip.close();
            archive = nullptr;
            emit error(Fatal, tr("An unexpected error has occurred."));
            return;
        }
        emit processedFile(name);
        bool ok = false;
        if (isSafeEntryName(name)) {
            if (name.endsWith(QLatin1Char('/')))
                ok = restoreFolder(root.filePath(name.chopped(1)));
            else
                ok = restoreFile(zip, root.filePath(name), &prepared);
        } else {
            qWarning() << "Restore: entry name outside the transmitter refused:" << name;
        }
        if (abortRequested)
            break;
        if (ok) {
            emit progressChanged(int((qint64(itemIndex) + 1) * 100 / count));
        } else {
            // The files written ahead of the answer are written again after it.
            discardAhead(entries, aheadFrom, &ahead, itemIndex + 1);
            emit error(FileError, QStringLiteral("%1:\n%2").arg(tr("Unable to recover"), name));
            waitForDecision();
        }
        ++itemIndex;
    }
    discardAhead(entries, aheadFrom, &ahead, itemIndex + 1);
    archive = nullptr;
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
