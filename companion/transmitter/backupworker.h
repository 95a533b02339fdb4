// Transmitter backups: what goes in (a scope of top-level folders), where it goes (the
// library database or a zip file) and the worker that writes the zip archive.
#pragma once

#include "transmitter/fileworker.h"

#include <QByteArray>
#include <QDir>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QFile;
class QuaZip;

class BackupScope
{
public:
    enum Scope { Minimal = 0, Standard = 1, Custom = 2 };

    static const QStringList minimal;
    static const QStringList standard;

    explicit BackupScope(Scope scope);
    explicit BackupScope(int scope);
    QString getName() const;
    // For Minimal and Standard: the top-level name is in the scope's list (a folder, or the
    // emulator card's settings file of the same name with ".jsn" at the card's root).
    bool contains(const QString& name) const;
    int getScope() const { return scope; }

private:
    int scope;  // a Scope; other values name no scope
    QString minimalText;
    QString standardText;
    QString fullText;
    QString customText;
};

// Scoped: the update file tree has a class named File.
struct BackupStorage
{
    enum Kind : int { NoStorage = 0, Database = 1, File = 2 };
};

struct BackupInfo
{
    int storage = BackupStorage::NoStorage;
    int hwid = -1;
    QString name;
    QString description;
    QString filePath;
};
Q_DECLARE_METATYPE(BackupInfo)

class BackupWorker : public AbstractFileWorker
{
    Q_OBJECT
public:
    enum ErrorType { Fatal = 0, FileError = 1 };
    Q_ENUM(ErrorType)

    BackupWorker(const QString& rootPath, const QStringList& paths, const QString& temporaryPath,
                 const BackupInfo& info);
    ~BackupWorker() override;

signals:
    void error(BackupWorker::ErrorType error, QString message);
    void insertBackupDbRequest(int hwid, QString name, QString description, QStringList fileList,
                               QByteArray backup);

protected:
    void startWorker() override;

private:
    struct Deflater;
    struct Deflaters;
    // A small file read whole and deflated: what its entry needs.
    struct Deflated
    {
        bool ready = false;
        qint64 size = 0;
        quint32 crc = 0;
        QByteArray data;
    };
    // Reads an opened file of `expected` bytes whole and deflates it into out; false when the
    // file cannot be read or has another size.
    static bool deflateWhole(QFile& file, qint64 expected, Deflater& deflater, Deflated* out);
    // The small files among the next paths from `from` on, deflated (the others not ready).
    std::vector<Deflated> deflateAhead(int from, Deflaters& deflaters) const;
    // Adds one entry, from `ahead` when that holds the file; false when the entry could not be
    // written completely.
    bool addToZip(QuaZip& zip, Deflater& deflater, const Deflated* ahead, QFile& file, const QDir& root,
                  QString* entryName);

    QString rootPath;
    QStringList paths;
    QString temporaryPath;
    BackupInfo info;
};
