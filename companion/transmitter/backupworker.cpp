/*
 * Packs the selected paths into one zip archive and hands it over, either as a file renamed into
 * place or as bytes in a signal for the database. startWorker walks the paths in order:
 * deflateAhead compresses the next small files in parallel, and addToZip writes one entry at a
 * time, using such a result while it still fits. Only the worker touches the archive; helpers fill
 * just their own result slots. A path that fails is reported and the run waits for a decision,
 * while an abort ends it without the finished signal. BackupScope separately tells which top-level
 * names belong to a backup.
 */
#include "transmitter/backupworker.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include "telemetry/helperthreads.h"
#include "transmitter/streampool.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

const QStringList BackupScope::minimal = {QStringLiteral("Config"), QStringLiteral("Export"), QStringLiteral("Model")};
const QStringList BackupScope::standard = {QStringLiteral("Config"), QStringLiteral("Export"), QStringLiteral("Model"),
                                           QStringLiteral("Apps"), QStringLiteral("Img")};

BackupScope::BackupScope(Scope s) : BackupScope(int(s)) {}

// Keeps a value outside the enum as it is. The texts are translated once, here, so they stay in
// the language active at construction.
BackupScope::BackupScope(int s)
    : scope(s),
      minimalText(QCoreApplication::translate("BackupScope", "Minimal")),
      standardText(QCoreApplication::translate("BackupScope", "Standard")),
      fullText(QCoreApplication::translate("BackupScope", "Full")),
      customText(QCoreApplication::translate("BackupScope", "Custom"))
{
}

QString BackupScope::getName() const
{
    switch (scope) {
    case Minimal:
        return minimalText;
    case Standard:
        return standardText;
    case Custom:
        return customText;
    }
    // A value that names no scope ends here with a null string.
    return QString();
}

// With Minimal, "config" and "Config.jsn" both match because case is ignored, while "Apps" needs
// Standard.
bool BackupScope::contains(const QString& name) const
{
    // Custom and unknown values have no list and so accept every name.
    const QStringList* list = scope == Minimal ? &minimal : scope == Standard ? &standard : nullptr;
    if (list == nullptr)
        return true;
    for (const QString& entry : *list) {
        if (name.compare(entry, Qt::CaseInsensitive) == 0
            || name.compare(entry + QStringLiteral(".jsn"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

BackupWorker::BackupWorker(const QString& root, const QStringList& selected, const QString& temporary,
                           const BackupInfo& destination)
    : rootPath(root), paths(selected), temporaryPath(temporary), info(destination)
{
    // Registered so that queued connections can carry these types between threads.
    qRegisterMetaType<BackupWorker::ErrorType>("BackupWorker::ErrorType");
    qRegisterMetaType<BackupInfo>("BackupInfo");
}

namespace {

// Files up to this size are read whole and deflated by one of the run's streams, then stored as
// they are; larger ones are streamed through QuaZip's own deflate.
constexpr qint64 kWholeFileLimit = 4 * 1024 * 1024;
// The next small files are read and deflated ahead, a batch at a time, by the worker and a few
// helpers beside it; the worker writes their entries in order.
constexpr int kBatchFiles = 32;
// Tested before a file is added, so a batch can pass it by one file: just under 8 MiB plus a last
// file of 4 MiB makes nearly 12 MiB.
constexpr qint64 kBatchBytes = 8 * 1024 * 1024;
constexpr int kMostHelpers = 7;

}  // namespace

// One raw deflate stream, reset between files: setting one up costs more than deflating a small
// file.
struct BackupWorker::Deflater
{
    // Zeroed because deflateInit2 reads the allocator fields; null there selects zlib's own
    // allocator.
    z_stream stream{};
    bool ready = false;
    QByteArray input;

    Deflater()
    {
        // Negative window bits give raw deflate without zlib's header and trailer, which is the
        // form a zip entry stores. addToZip opens its entries with the same settings.
        ready = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                             Z_DEFAULT_STRATEGY)
                == Z_OK;
    }
    ~Deflater()
    {
        if (ready)
            deflateEnd(&stream);
    }
    // zlib's internal state belongs to one z_stream and points back to it, so a copied stream
    // would be unusable and its state freed twice.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // input deflated into output; false when the stream failed.
    bool deflateInput(QByteArray* output)
    {
        // The reset also sets total_out back to zero, and the result is cut to that length below.
        if (!ready || deflateReset(&stream) != Z_OK)
            return false;
        // deflateBound is the worst case, so a single call with Z_FINISH has room to reach
        // Z_STREAM_END. The uInt casts fit because callers pass no file above kWholeFileLimit.
        output->resize(qsizetype(deflateBound(&stream, uLong(input.size()))));
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = uInt(input.size());
        stream.next_out = reinterpret_cast<Bytef*>(output->data());
        stream.avail_out = uInt(output->size());
        if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
            return false;
        output->resize(qsizetype(stream.total_out));
        return true;
    }
};

struct BackupWorker::Deflaters : StreamPool<Deflater>
{
};

// The file must be open and at its start. ready is set last, so after any failure the slot still
// reads as not ready.
bool BackupWorker::deflateWhole(QFile& file, qint64 expected, Deflater& deflater, Deflated* out)
{
    // Read one byte more than expected: a file that grew is not the copy we sized.
    deflater.input.resize(qsizetype(expected + 1));
    qint64 copied = 0;
    for (;;) {
        // With 10 bytes expected, up to 11 are asked for: an eleventh byte means the file grew,
        // and an end before the tenth means it shrank. Both are refused, since size and CRC would
        // not describe the same content.
        const qint64 n = file.read(deflater.input.data() + copied, expected + 1 - copied);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        copied += n;
        if (copied > expected)
            return false;
    }
    if (copied != expected)
        return false;
    deflater.input.resize(qsizetype(expected));
    if (!deflater.deflateInput(&out->data))
        return false;
    out->size = expected;
    // Zip wants the CRC of the uncompressed bytes, which are still in the input buffer after
    // deflating.
    out->crc = quint32(
        crc32(crc32(0L, nullptr, 0), reinterpret_cast<const Bytef*>(deflater.input.constData()), uInt(expected)));
    out->ready = true;
    return true;
}

// Slot i of the result belongs to paths[from + i]. Folders and large files therefore take a slot
// too, but count towards neither batch limit.
std::vector<BackupWorker::Deflated> BackupWorker::deflateAhead(int from, Deflaters& deflaters) const
{
    QStringList batch;
    std::vector<qint64> sizes;  // -1: not deflated ahead (a folder, a large or missing file)
    qint64 bytes = 0;
    int files = 0;
    for (int i = from; i < paths.size() && files < kBatchFiles && bytes < kBatchBytes; ++i) {
        const QFileInfo info(paths.at(i));
        const qint64 size = info.isFile() && info.size() <= kWholeFileLimit ? info.size() : -1;
        batch.append(paths.at(i));
        sizes.push_back(size);
        if (size >= 0) {
            ++files;
            bytes += size;
        }
    }
    std::vector<Deflated> deflated(sizes.size());
    // Each file is a part the worker or a helper takes; the worker waits only for parts a
    // running helper has taken.
    const int helpers = files > 1 ? std::min(helperthreads::available(), kMostHelpers) : 0;
    helperthreads::share(sizes.size(), helpers, [&](size_t i) {
        if (sizes[i] < 0)
            return;
        // Each part has its own QFile and stream and writes only deflated[i], in a vector already
        // at full size, so the slots need no lock. Failures stay silent here; addToZip reads the
        // file again and its result decides.
        QFile file(batch.at(qsizetype(i)));
        if (!file.open(QIODevice::ReadOnly))
            return;
        std::unique_ptr<Deflater> deflater = deflaters.take();
        deflateWhole(file, sizes[i], *deflater, &deflated[i]);
        deflaters.give(std::move(deflater));
    });
    return deflated;
}

// Entry names are relative to the root, and a trailing slash marks a folder: under root /card,
// /card/Model becomes "Model/" and /card/Model/a.jsn becomes "Model/a.jsn".
bool BackupWorker::addToZip(QuaZip& zip, Deflater& deflater, const Deflated* ahead, QFile& file, const QDir& root,
                            QString* entryName)
{
    const QFileInfo fileInfo(file.fileName());
    QString name = root.relativeFilePath(file.fileName());
    const bool isFolder = fileInfo.isDir();
    if (isFolder && !name.endsWith(QLatin1Char('/')))
        name += QLatin1Char('/');
    *entryName = name;

    QuaZipFile entry(&zip);
    QuaZipNewInfo newInfo(name, fileInfo.absoluteFilePath());
    const qint64 expected = isFolder ? 0 : fileInfo.size();
    if (!isFolder && expected <= kWholeFileLimit) {
        Deflated own;
        // A result made ahead is dropped if the file has changed size since. The replacement lives
        // in own, declared outside this block because ahead points to it until the entry is
        // written.
        if (ahead == nullptr || !ahead->ready || ahead->size != expected) {
            if (!deflateWhole(file, expected, deflater, &own))
                return false;
            ahead = &own;
        }
        // Checked before the entry is opened, so an abort during deflating adds no entry.
        if (abortRequested)
            return false;
        // The entry is opened raw, so QuaZip sees only compressed bytes and must be told the
        // original size and CRC.
        newInfo.uncompressedSize = ulong(expected);
        if (!entry.open(QIODevice::WriteOnly, newInfo, nullptr, ahead->crc, Z_DEFLATED, Z_DEFAULT_COMPRESSION, true,
                        -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY))
            return false;
        emit processedFile(name);
        if (entry.write(ahead->data.constData(), ahead->data.size()) != ahead->data.size())
            return false;
        // Closing completes the entry and can itself fail, so the error is read only afterwards.
        entry.close();
        return entry.getZipError() == ZIP_OK;
    }

    if (!entry.open(QIODevice::WriteOnly, newInfo, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION, false, -MAX_WBITS,
                    DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY))
        return false;
    emit processedFile(name);
    // A folder is an entry with a name and no data.
    if (isFolder) {
        entry.close();
        return entry.getZipError() == ZIP_OK;
    }
    qint64 copied = 0;
    QByteArray block(32768, Qt::Uninitialized);
    // Large files go through in 32 KiB blocks, which keeps memory use flat and lets an abort take
    // effect between blocks.
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (abortRequested)
            return false;
        if (entry.write(block.constData(), n) != n)
            return false;
        copied += n;
    }
    entry.close();
    // A file cut short while it was read is not a complete copy.
    return entry.getZipError() == ZIP_OK && copied == expected;
}

void BackupWorker::startWorker()
{
    // A file backup is written beside its target and renamed over it once complete, so the
    // previous file stays until then and the archive is written once. A database backup goes
    // through a temporary file of our own (unpredictable name, created exclusively), removed at
    // the end.
    const bool toFile = info.storage == BackupStorage::File;
    // The suggested path supplies the folder and the end of the name: /tmp/backup.zip gives
    // something like /tmp/aB3dE9_backup.zip.
    const QFileInfo suggested(temporaryPath);
    QTemporaryFile temporary(suggested.absolutePath() + QStringLiteral("/XXXXXX_") + suggested.fileName());
    // Both devices are constructed, but only the one chosen by toFile is opened.
    QSaveFile target(info.filePath);
    QFileDevice& archive = toFile ? static_cast<QFileDevice&>(target) : temporary;
    if (toFile && !target.open(QIODevice::WriteOnly)) {
        emit error(Fatal, QStringLiteral("%1: %2").arg(tr("There was an error during creating backup file"), info.filePath));
        return;
    }
    QuaZip zip(&archive);
    // QuaZip would otherwise close the device along with the archive, yet the flush, the read back
    // and the commit below need it open.
    zip.setAutoClose(false);
    zip.setUtf8Enabled(true);
    if ((!toFile && !temporary.open()) || !zip.open(QuaZip::mdCreate)) {
        emit error(Fatal, tr("Could not create backup file, backup process will be aborted. Try again later."));
        return;
    }

    const QDir root(rootPath);
    Deflater deflater;
    Deflaters deflaters;
    std::vector<Deflated> ahead;  // for the paths from aheadFrom on
    int aheadFrom = 0;
    QStringList archived;
    const int count = int(paths.size());
    itemIndex = 0;
    while (itemIndex < count && !abortRequested) {
        // Refills once the index leaves the current batch. With 40 tiny files this happens at 0
        // and at 32.
        if (itemIndex < aheadFrom || itemIndex >= aheadFrom + int(ahead.size())) {
            aheadFrom = itemIndex;
            ahead = deflateAhead(itemIndex, deflaters);
        }
        const QString path = paths.at(itemIndex);
        const QFileInfo fileInfo(path);
        QFile file(path);
        bool failed = false;
        // Folders are not opened, they only have to exist.
        if (!fileInfo.exists() || (!fileInfo.isDir() && !file.open(QIODevice::ReadOnly))) {
            failed = true;
        } else {
            QString entryName;
            // archived gets only entries written completely, with folder names stored without
            // their slash. A false result during an abort is not reported as a file error.
            if (addToZip(zip, deflater, &ahead[size_t(itemIndex - aheadFrom)], file, root, &entryName))
                archived.append(entryName.endsWith(QLatin1Char('/')) ? entryName.chopped(1) : entryName);
            else if (!abortRequested)
                failed = true;
            file.close();
        }
        if (failed) {
            emit error(FileError, QStringLiteral("%1:\n%2").arg(tr("Unable to open the file"), path));
            waitForDecision();
            // What follows is read again after the user's answer.
            ahead.clear();
        } else {
            // Multiplied as qint64 so that long lists cannot overflow. Three paths give 33, 66 and
            // 100.
            emit progressChanged(int((qint64(itemIndex) + 1) * 100 / count));
        }
        ++itemIndex;
    }

    // Closing writes the zip's central directory, and the flush pushes it out of the buffer. Both
    // must succeed before the archive is delivered.
    zip.close();
    const bool zipComplete = zip.getZipError() == ZIP_OK && archive.flush();
    // Without a commit QSaveFile discards what was written, so an earlier backup at the target
    // survives.
    if (abortRequested)
        return;
    if (!zipComplete) {
        emit error(Fatal, tr("Could not create backup file, backup process will be aborted. Try again later."));
        return;
    }

    if (info.storage == BackupStorage::Database) {
        if (!archive.seek(0)) {
            emit error(Fatal,
                       tr("There was an error during creating backup in database. Database might be corrupted. Try again later."));
            return;
        }
        const QByteArray bytes = archive.readAll();
        // readAll reports no error of its own, so a short read shows only in the size.
        if (bytes.size() != archive.size()) {
            emit error(Fatal,
                       tr("There was an error during creating backup in database. Database might be corrupted. Try again later."));
            return;
        }
        // Emitted ahead of finished, with the whole archive held in memory.
        emit insertBackupDbRequest(info.hwid, info.name, info.description, archived, bytes);
    } else if (info.storage == BackupStorage::File) {
        // The rename over the target happens here.
        if (!target.commit()) {
            emit error(Fatal, QStringLiteral("%1: %2").arg(tr("There was an error during creating backup file"), info.filePath));
            return;
        }
    }
    emit finished();
}

// Called here because the base destructor runs only after paths, info and the other members are
// destroyed, and startWorker uses them.
BackupWorker::~BackupWorker() { stopBeforeDestruction(); }
