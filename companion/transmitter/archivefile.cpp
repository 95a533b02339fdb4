/*
 * Serves positioned reads of one regular file through a 256 KiB window. open() fixes the file's
 * size, readData() answers from the window or refills it at the current position, and requests of
 * half a window or more that it does not already hold go straight to readAt(). Disk access uses
 * pread with an explicit offset, so the descriptor's own position never matters and readAt()
 * leaves the window and the device position alone.
 */
#include "transmitter/archivefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 kWindow = 256 * 1024;
}

ArchiveFile::ArchiveFile(const QString& filePath) : path(filePath) {}

ArchiveFile::~ArchiveFile() { ArchiveFile::close(); }

bool ArchiveFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ~(ReadOnly | Unbuffered)) != 0 || !(mode & ReadOnly)) {
        setErrorString(QStringLiteral("An archive is opened once, for reading"));
        return false;
    }
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info{};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        setErrorString(QString::fromLocal8Bit(std::strerror(fd < 0 ? errno : EINVAL)));
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        return false;
    }
    bytes = qint64(info.st_size);
    windowStart = 0;
    windowBytes = 0;
    // Unbuffered: the window is the only buffer, and QIODevice's seek only moves the position.
    return QIODevice::open(ReadOnly | Unbuffered);
}

void ArchiveFile::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    window = QByteArray();
    windowBytes = 0;
    if (isOpen())
        QIODevice::close();
}

bool ArchiveFile::readAt(qint64 offset, char* out, qint64 n) const
{
    // The last test subtracts instead of adding, since offset + n could overflow.
    if (fd < 0 || offset < 0 || n < 0 || offset > bytes || n > bytes - offset)
        return false;
    while (n > 0) {
        const ssize_t got = ::pread(fd, out, size_t(n), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero bytes here means the file now ends before the size taken at open, which counts as a
        // failure.
        if (got <= 0)
            return false;
        out += got;
        offset += got;
        n -= got;
    }
    return true;
}

qint64 ArchiveFile::readData(char* data, qint64 maxSize)
{
    const qint64 at = pos();
    if (fd < 0 || at < 0)
        return -1;
    const qint64 n = qMin(maxSize, bytes - at);
    if (n <= 0)
        return 0;
    if (at >= windowStart && at + n <= windowStart + windowBytes) {
        std::memcpy(data, window.constData() + (at - windowStart), size_t(n));
        return n;
    }
    if (n >= kWindow / 2)
        return readAt(at, data, n) ? n : -1;
    const qint64 fill = qMin(kWindow, bytes - at);
    if (window.size() < kWindow)
        window.resize(kWindow);
    // The window is declared empty before the refill: a read that fails halfway may already have
    // overwritten part of it, and the old bounds would then hand out mixed bytes.
    windowBytes = 0;
    if (!readAt(at, window.data(), fill))
        return -1;
    windowStart = at;
    windowBytes = fill;
    std::memcpy(data, window.constData(), size_t(n));
    return n;
}
