/*
 * Keeps map tiles as files on disk and downloads those that are absent or expired. loadMapImage
 * looks in the folder first and otherwise starts a request whose reply carries the tile's
 * position, zoom, provider and format as a property. netManagerFinished takes these back out,
 * stores a body that decodes as a picture and announces the result with imageLoaded.
 * loadCachedImage takes the disk path alone and starts no request. Saving and loading both name
 * the files through basePath, so they must pass the same values.
 */
#include "maptilecache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

const char* const MAPS_PATH = "maps";

MapTileCache::MapTileCache(QNetworkAccessManager* manager, QObject* parent)
    : QObject(parent)
    , folder(cacheFolder())
    , manager(manager)
{
    // TileImage is a signal argument and must be registered to cross a queued connection, while
    // TileProperties travels inside a QVariant.
    qRegisterMetaType<TileImage>();
    qRegisterMetaType<TileProperties>();
}

QString MapTileCache::cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1Char('/') +
           QString::fromLatin1(MAPS_PATH);
}

QString MapTileCache::basePath(const QString& folder, int x, int y, int zoom, const QString& provider,
                               const QString& format)
{
    // The last arg call fills provider, format and folder in one pass, so a percent sign in one of
    // them is not taken for a placeholder. Tile x=256, y=0, zoom=3 of provider P and format F ends
    // in "P-F-256-0-3".
    return QStringLiteral("%6/%4-%5-%1-%2-%3").arg(x).arg(y).arg(zoom).arg(provider, format, folder);
}

bool MapTileCache::loadMapImage(const MapsProvider* provider, const GPSPoint& point, int zoom, int x, int y)
{
    if (provider == nullptr)
        return false;
    TileProperties props{x, y, zoom, provider->getName(), provider->getCurrentFormat()};
    const QString base = basePath(folder, x, y, zoom, props.provider, props.format);
    const QString tilePath = base + QStringLiteral(".png");
    const QString agePath = base + QStringLiteral(".age");

    const bool hadExpiry = QFile::exists(agePath);
    if (hadExpiry) {
        const qint64 expiry = readExpirationFromFile(agePath);
        // An unreadable expiry arrives as -1 and so counts as stale. Both files go, and control
        // falls through to the download below.
        if (QDateTime::currentSecsSinceEpoch() >= expiry) {
            qDebug().noquote() << QStringLiteral("Tile Cache: ") + QStringLiteral("File ") + QFileInfo(tilePath).fileName() +
                                      QStringLiteral(" is stale. Removing from cache.");
            QFile::remove(tilePath);
            QFile::remove(agePath);
        } else if (QFile::exists(tilePath)) {
            QFile file(tilePath);
            QPixmap picture;
            picture.loadFromData(loadFile(file));
            emit imageLoaded(TileImage{picture, x, y, zoom});
            return true;
        }
    }

    qDebug().noquote() << QStringLiteral("GPSMaps: Querying tile x=%1, y=%2, z=%3, %4[%5]")
                              .arg(x)
                              .arg(y)
                              .arg(zoom)
                              .arg(props.provider, props.format);
    return loadHttpFile(provider->encodeTileUrl(point, zoom), QVariant::fromValue(props));
}

bool MapTileCache::loadCachedImage(const MapsProvider* provider, int zoom, int x, int y)
{
    if (provider == nullptr)
        return false;
    QFile file(basePath(folder, x, y, zoom, provider->getName(), provider->getCurrentFormat()) + QStringLiteral(".png"));
    if (!file.exists())
        return false;
    QPixmap picture;
    if (!picture.loadFromData(loadFile(file)))
        return false;
    emit imageLoaded(TileImage{picture, x, y, zoom});
    return true;
}

bool MapTileCache::loadHttpFile(const QUrl& url, const QVariant& properties)
{
    if (!url.isValid() || url.isEmpty() || manager == nullptr)
        return false;
    qDebug().noquote() << "GPSMaps: Loading path" << MapsProvider::redacted(url);
    QNetworkRequest request(url);
    // A redirected tile is reported, not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager->get(request);
    // Must be set before the finished check, since netManagerFinished reads the tile's identity
    // from this property and drops a body without it.
    reply->setProperty("TileProps", properties);
    // A reply that is already finished is handled at once, because its finished signal may have
    // gone out before the connect below.
    if (reply->isFinished()) {
        netManagerFinished(reply);
        return true;
    }
    connect(reply, &QNetworkReply::finished, this, [this, reply] { netManagerFinished(reply); });
    return true;
}

void MapTileCache::netManagerFinished(QNetworkReply* reply)
{
    // Called without an argument, the method works as a slot and takes the reply from sender().
    if (reply == nullptr)
        reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        qDebug().noquote() << "Error in" << MapsProvider::redacted(reply->url()) + QStringLiteral(":") << MapsProvider::errorText(reply);
        // deleteLater instead of delete, because this may run inside the reply's own finished
        // signal.
        reply->deleteLater();
        emit connectionError();
        return;
    }
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isValid()) {
        qDebug().noquote() << "must go to:" << MapsProvider::redacted(reply->url().resolved(target.toUrl()));
        reply->deleteLater();
        return;
    }
    const qint64 maxAge = parseCacheMaxAge(reply);
    const QByteArray body = reply->readAll();
    const QVariant property = reply->property("TileProps");
    reply->close();
    reply->deleteLater();

    if (!property.canConvert<TileProperties>())
        return;
    const TileProperties props = property.value<TileProperties>();
    QPixmap picture;
    // Bytes that are no picture are not kept: they would be served as a tile until expiry.
    if (picture.loadFromData(body))
        saveImageCache(props.x, props.y, props.zoom, props.provider, props.format, body, maxAge);
    else
        qDebug().noquote() << "GPSMaps: not a picture:" << MapsProvider::redacted(reply->url());
    // Sent for an undecodable body too; the picture is null then, which the receiver has to test.
    emit imageLoaded(TileImage{picture, props.x, props.y, props.zoom});
}

// Gives the seconds from "max-age=N", or -1 when the header, the match or a value that fits an int
// is missing. "public, max-age=3600" gives 3600.
qint64 MapTileCache::parseCacheMaxAge(QNetworkReply* reply)
{
    const QByteArray header = reply->rawHeader("Cache-Control");
    if (header.isEmpty())
        return -1;
    static const QRegularExpression pattern(QStringLiteral("max-age=(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const int seconds = match.captured(1).toInt(&ok);
    return ok ? seconds : -1;
}

qint64 MapTileCache::readExpirationFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 value = file.readAll().toLongLong(&ok);
    return ok ? value : -1;
}

QByteArray MapTileCache::loadFile(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool MapTileCache::saveFile(const QString& path, const QByteArray& data)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier tile intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool MapTileCache::saveImageCache(int x, int y, int zoom, const QString& provider, const QString& format,
                                  const QByteArray& data, qint64 maxAge) const
{
    if (data.isEmpty())
        return false;
    if (!QDir().mkpath(folder)) {
        qDebug() << QCoreApplication::translate("MapTileCache", "Error saving maps cache");
        return false;
    }
    const QString base = basePath(folder, x, y, zoom, provider, format);
    // Without a max-age, maxAge is -1 and the tile is stale from the start: at second 1000 the
    // expiry is 999. With max-age 3600 it is 4600.
    const qint64 expiry = QDateTime::currentSecsSinceEpoch() + maxAge;
    saveFile(base + QStringLiteral(".age"), QByteArray::number(expiry));
    // Only the picture's outcome is returned. Without an .age file loadMapImage passes over the
    // picture and downloads it again.
    return saveFile(base + QStringLiteral(".png"), data);
}

void MapTileCache::clearImageCache()
{
    QDir dir(cacheFolder());
    if (!dir.exists())
        return;
    // The names are collected before the first removal; subfolders and the folder itself stay.
    const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : files)
        dir.remove(name);
}
