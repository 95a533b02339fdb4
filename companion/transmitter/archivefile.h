// A zip archive on disk as the unzip library reads it: a seek costs nothing, and the library's
// many small reads of headers come from one window of the file read at once, not a system call
// each. Read only.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class ArchiveFile : public QIODevice
{
public:
    explicit ArchiveFile(const QString& path);
    ~ArchiveFile() override;

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes; }

    // Exactly n bytes at offset straight into out, past the window and the position; any
    // thread may call it while the file is open.
    bool readAt(qint64 offset, char* out, qint64 n) const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QString path;
    int fd = -1;
    qint64 bytes = 0;
    QByteArray window;
    qint64 windowStart = 0;
    qint64 windowBytes = 0;
};
