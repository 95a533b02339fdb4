// The JSON repository that the companion's application manager downloads.
#include "appconfig.h"

#include "desktop/filedigest.h"
#include "desktop/savefile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Hashes a whole file; size receives the number of bytes hashed. Empty on any failure.
QString hashFile(const QString &path, QCryptographicHash::Algorithm algorithm, qint64 *size)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const QByteArray digest = desktop::deviceDigestHex(file, algorithm, size);
        if (!digest.isEmpty())
            return QString::fromLatin1(digest);
    }
    qDebug() << "Unreadable file:" << path;
    return QString();
}

// Lexically resolves "." and ".." (and symbolic links where asked, as far as the path exists).
QString resolvePath(const QString &path, bool resolveLinks)
{
    const QString clean = QDir::cleanPath(path);
    if (!resolveLinks)
        return clean;
    QString head = clean;
    QString tail;
    for (;;) {
        const QString real = QFileInfo(head).canonicalFilePath();
        if (!real.isEmpty())
            return tail.isEmpty() ? real : QDir::cleanPath(real + u'/' + tail);
        const qsizetype slash = head.lastIndexOf(u'/');
        if (slash <= 0)
            return clean;
        tail = tail.isEmpty() ? head.mid(slash + 1) : head.mid(slash + 1) + u'/' + tail;
        head.truncate(slash);
    }
}

QJsonObject languageObject(const QMap<QString, QString> &map, const QString &prefix)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), prefix + it.value());
    return object;
}

// The companion starts an app by, and lists only apps with, a ".lua" or ".lc" file directly
// in "Apps".
bool hasMainFile(const QJsonArray &files)
{
    for (const QJsonValue &file : files) {
        const QString destination = file.toObject().value(QStringLiteral("destination")).toString();
        const QString name = destination.mid(int(sizeof("Apps/")) - 1);
        if (destination.startsWith(QStringLiteral("Apps/")) && !name.contains(u'/')
            && (name.endsWith(QStringLiteral(".lua")) || name.endsWith(QStringLiteral(".lc"))))
            return true;
    }
    return false;
}

// Walks the files and folders of one generation, adding a file object for every file found.
class RepositoryWalker
{
public:
    RepositoryWalker(const QString &projectDir, const QString &repositoryUrl,
                     const QStringList &excluded)
        : projectDir(projectDir), repositoryUrl(repositoryUrl)
    {
        const QString real = QFileInfo(projectDir).canonicalFilePath();
        realProjectDir = real.isEmpty() ? QDir::cleanPath(projectDir) : real;
        for (const QString &file : excluded) {
            const QString realFile = QFileInfo(file).canonicalFilePath();
            if (!realFile.isEmpty())
                skipped.insert(realFile);
        }
    }

    void appendFile(const QString &name, const QString &parent, QJsonArray &files)
    {
        const QString path = parent + u'/' + name;
        const QFileInfo info(path);
        if (!info.exists())
            return;
        // Links may lead anywhere: only what really lies in the project is published.
        const QString real = info.canonicalFilePath();
        const bool inside = !relativeInside(realProjectDir, real, false).isEmpty();
        if (!inside && !(info.isDir() && real == realProjectDir)) {
            outside.append(path);
            return;
        }
        if (skipped.contains(real))
            return;
        if (info.isFile()) {
            QString relative = QDir(projectDir).relativeFilePath(path);
            relative.replace(u'\\', u'/');
            qint64 size = 0;
            const QString hash = hashFile(path, QCryptographicHash::Sha1, &size);
            if (hash.isEmpty()) {
                unreadable.append(path);
                return;
            }
            QJsonObject file;
            file.insert(QStringLiteral("destination"), QStringLiteral("Apps/") + relative);
            file.insert(QStringLiteral("hash"), hash);
            file.insert(QStringLiteral("size"), size);
            file.insert(QStringLiteral("url"), repositoryUrl + relative);
            files.append(file);
        } else if (info.isDir()) {
            // A link back to a folder being walked would never end.
            const QString real = info.canonicalFilePath();
            if (walking.contains(real)) {
                qDebug() << "Link cycle skipped:" << path;
                return;
            }
            walking.insert(real);
            const QStringList entries = QDir(path).entryList(
                QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
            for (const QString &entry : entries)
                appendFile(entry, path, files);
            walking.remove(real);
        }
    }

    QStringList unreadable;
    QStringList outside;

private:
    const QString projectDir;
    const QString repositoryUrl;
    QString realProjectDir;
    QSet<QString> skipped; // real paths of the catalogue and the output
    QSet<QString> walking; // real paths of the folders on the current walk
};

} // namespace

QString generateHash(const QString &path, QCryptographicHash::Algorithm algorithm)
{
    return hashFile(path, algorithm, nullptr);
}

QString relativeInside(const QString &dir, const QString &target, bool resolveLinks)
{
    const QString base = resolvePath(QDir(dir).absolutePath(), resolveLinks);
    const QString full = resolvePath(QDir(base).absoluteFilePath(target), resolveLinks);
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    if (full.size() <= prefix.size() || !full.startsWith(prefix))
        return QString();
    return full.mid(prefix.size());
}

QString AppConfigModel::normalisedRepositoryUrl(const QString &url)
{
    // A "/" after a query or a fragment would land inside it: such an address is left as typed
    // (the editor refuses it as a prefix).
    if (url.contains(u'?') || url.contains(u'#'))
        return url;
    return url.endsWith(u'/') ? url : url + u'/';
}

bool AppConfigModel::saveRepo(const QString &path, const QString &address,
                              const QString &projectDir, RepoReport *report,
                              const QString &catalogue) const
{
    const QString repositoryUrl = normalisedRepositoryUrl(address);
    // Neither the project file nor the repository being replaced is an application's file.
    RepositoryWalker walker(projectDir, repositoryUrl, {catalogue, path});
    QStringList noMainFile;
    QStringList noDescription;
    QJsonArray applications;
    for (const AppConfig &cfg : apps) {
        QJsonArray files;
        for (const QString &entry : cfg.files) {
            // Destinations must stay below the transmitter's Apps folder.
            const QString relative = relativeInside(projectDir, entry, false);
            if (relative.isEmpty()) {
                if (!entry.isEmpty())
                    walker.outside.append(entry);
                continue;
            }
            walker.appendFile(relative, projectDir, files);
        }
        const QString name = cfg.names.value(QStringLiteral("en"), cfg.names.isEmpty() ? QString() : cfg.names.first());
        if (!hasMainFile(files))
            noMainFile.append(name);
        if (cfg.descriptions.isEmpty())
            noDescription.append(name);
        QJsonArray hw;
        for (qint32 id : cfg.hardware)
            hw.append(id);

        QJsonObject app;
        app.insert(QStringLiteral("author"), cfg.author);
        app.insert(QStringLiteral("description"), languageObject(cfg.descriptions, repositoryUrl));
        app.insert(QStringLiteral("files"), files);
        app.insert(QStringLiteral("hw"), hw);
        app.insert(QStringLiteral("id"), 0);
        app.insert(QStringLiteral("name"), languageObject(cfg.names, QString()));
        app.insert(QStringLiteral("previewIcon"), repositoryUrl + cfg.icon);
        app.insert(QStringLiteral("releaseDate"),
                   cfg.date.isValid() ? cfg.date.toString(Qt::ISODate) : QString());
        app.insert(QStringLiteral("version"), cfg.version.toString());
        applications.append(app);
    }
    if (report) {
        report->unreadable = walker.unreadable;
        report->outside = walker.outside;
        report->noMainFile = noMainFile;
        report->noDescription = noDescription;
    }
    // A file without its digest can't be installed: publish nothing rather than that.
    if (!walker.unreadable.isEmpty())
        return false;

    QJsonObject top;
    top.insert(QStringLiteral("applications"), applications);
    return desktop::saveFileAtomically(path, QJsonDocument(top).toJson(QJsonDocument::Indented));
}
