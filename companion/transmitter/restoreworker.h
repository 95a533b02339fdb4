// Writes a backup archive (or a transmitter update package) back onto the transmitter, each
// file beside its target first and then swapped in, with the restore status file that the
// transmitter reads at start-up.
#pragma once

#include "transmitter/fileworker.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <vector>

class ArchiveFile;
class QFile;
class QuaZip;

struct BackupSource
{
    int storage = 0;        // BackupStorage: 1 database, 2 file
    int updatePackage = 0;  // 1: a transmitter update package, no status file
    QString location;       // database id as text, or the zip's path
};
Q_DECLARE_METATYPE(BackupSource)

class RestoreWorker : public AbstractFileWorker
{
    Q_OBJECT
public:
    enum ErrorType { Fatal = 0, FileError = 1 };
    Q_ENUM(ErrorType)

    // Where the status file lives on the transmitter, and the firmware's own marker at the
    // card's root; entries of these names are never restored.
    static const char* const statusFilePath;
    static const char* const rootMarkerPath;

    RestoreWorker(const QString& rootPath, const BackupSource& source);
    ~RestoreWorker() override;

    // The status file's content: {"restore-successful":0} or 1.
    void writeRestoreStatus(QByteArray* out, bool successful) const;
    // An entry name that stays inside the transmitter's root: relative, no "..", no "\".
    // True when no part of the path below the card folder that exists already is a symbolic
    // link: writing through one could land outside the card.
    bool noLinkOnTheWay(const QString& target) const;
    static bool isSafeEntryName(const QString& name);

    // Filled by the page in answer to requestBackupFromDb, before it calls Continue.
    QByteArray backupData;

signals:
    void error(RestoreWorker::ErrorType error, QString message);
    void requestBackupFromDb(int backupId);

protected:
    void startWorker() override;

private:
    // A small entry read, inflated and checked ahead, and written into its file beside the
    // target where that could be done.
    struct Inflated
    {
        bool written = false;
    };
    // Copies the zip's current entry into the file; false on any read, CRC or write error.
    bool readFromZip(QuaZip& zip, QFile& file) const;
    bool writeStatus(bool successful) const;
    bool restoreFolder(const QString& target) const;
    // The entry's file beside the target, written ahead or now from the zip, takes the
    // target's place.
    bool restoreFile(QuaZip& zip, const QString& target, const Inflated* ahead);
    // The target's ".jsnew" file, made afresh (never through a link), or -1.
    int createFresh(const QString& target) const;
    // The bytes in the target's ".jsnew" file; nothing is left there when that fails.
    bool writeFresh(const QString& target, const QByteArray& data) const;
    bool swapIn(const QString& target) const;
    // The small file entries among the names from `from` on (up to the next folder entry
    // whose folder is missing), read from the archive as they are stored, inflated, checked
    // and written beside their targets by the worker and a few helpers (the others not).
    std::vector<Inflated> prepareAhead(QuaZip& zip, const QStringList& names, int from) const;
    // Removes the files written ahead for the entries from `from` on, and forgets the batch.
    void discardAhead(const QStringList& names, int aheadFrom, std::vector<Inflated>* ahead, int from) const;
    // The stored bytes at an offset of the archive being restored.
    bool readStored(quint64 offset, char* out, quint64 n) const;
    static bool isStatusEntry(const QString& name);

    QString rootPath;
    const ArchiveFile* archive = nullptr;  // the archive being restored, when it is a file
    BackupSource source;
};
