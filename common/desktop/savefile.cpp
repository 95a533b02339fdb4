/*
 * Both public functions resolve the path first, so a save through a link replaces the file behind
 * it and works in that file's folder. The temporary name is built from the same tag and length
 * that the cleanup pattern uses, which is how a later save recognises what an interrupted one
 * left.
 */
#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

const QString kTempTag = QStringLiteral(".saving-");
constexpr int kRandomChars = 6;

// The file really written: a link is followed to the file it names, as far as it exists.
QString realTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString real = info.canonicalFilePath();
        if (!real.isEmpty())
            return real;
    }
    // A link whose target does not exist also ends here, with the path of the link itself.
    return info.absoluteFilePath();
}

QString randomChars()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    // sizeof counts the terminating zero and bounded excludes its limit, so the index runs from 0
    // to 61.
    for (int i = 0; i < kRandomChars; ++i)
        out += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return out;
}

bool writeAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        // A write may be interrupted or take only part of the data; the loop carries on from where
        // it stopped.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool syncFolder(const QString& dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot sync a folder at all; that is no failure of the save.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

}  // namespace

void removeSaveLeftovers(const QString& path, bool withQtPattern)
{
    const QFileInfo target(realTarget(path));
    const QString name = target.fileName();
    if (name.isEmpty())
        return;
    // The name is escaped and the match anchored, so for "a.ini" the file "a.ini.saving-Xy12Z9"
    // matches but "b-a.ini.saving-Xy12Z9" does not.
    QString pattern = QStringLiteral("^") + QRegularExpression::escape(name) + QStringLiteral("(")
                      + QRegularExpression::escape(kTempTag) + QStringLiteral("[A-Za-z0-9]{")
                      + QString::number(kRandomChars) + QStringLiteral("}");
    if (withQtPattern)
        // Qt's random names mix the cases; a word such as "backup" is a user's file, not ours.
        pattern += QStringLiteral("|\\.(?=[A-Za-z]*[a-z])(?=[A-Za-z]*[A-Z])[A-Za-z]{6}");
    pattern += QStringLiteral(")$");
    const QRegularExpression leftover(pattern);
    QDir dir = target.absoluteDir();
    // Hidden entries are included because the leftovers of a target whose name starts with a dot
    // are hidden too.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (leftover.match(entry).hasMatch())
            dir.remove(entry);
    }
}

bool saveFileAtomically(const QString& path, const QByteArray& data)
{
    const QString target = realTarget(path);
    const QFileInfo info(target);
    if (info.isDir())
        return false;
    // Must come before the new temporary file is created, whose name would match as well.
    removeSaveLeftovers(target);

    QString temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + kTempTag + randomChars();
        // O_EXCL refuses a name already in use; only that case is tried again with other
        // characters.
        fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    // A replaced file keeps its permissions.
    struct stat old;
    bool ok = true;
    // A target that does not exist yet leaves the new file with 0666 less the umask.
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // The data must be on disk before the rename, or a power loss could leave the name pointing at
    // incomplete contents.
    ok = ok && writeAll(fd, data) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after an earlier failure.
    ok = ::close(fd) == 0 && ok;
    const QByteArray tempName = QFile::encodeName(temp);
    if (!ok || ::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(tempName.constData());
        return false;
    }
    // The new contents are already in place here; the result only tells whether the folder could
    // be synced.
    return syncFolder(info.absolutePath());
}

}  // namespace desktop
