// The map tiles on disk: every downloaded tile is kept as "<name>.png" with its expiry in
// "<name>.age" (seconds since the epoch) and served from there until it expires.
#pragma once

#include "mapprovider.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVariant>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

extern const char* const MAPS_PATH;

struct TileImage
{
    QPixmap picture;
    int x = 0;
    int y = 0;
    int zoom = 0;
};
Q_DECLARE_METATYPE(TileImage)

struct TileProperties
{
    int x = 0;
    int y = 0;
    int zoom = 0;
    QString provider;
    QString format;
};
Q_DECLARE_METATYPE(TileProperties)

class MapTileCache : public QObject
{
    Q_OBJECT
public:
    MapTileCache(QNetworkAccessManager* manager, QObject* parent);

    // Asks for one tile; point lies inside it, x, y and zoom name it. True when it came from
    // the folder or its download started.
    bool loadMapImage(const MapsProvider* provider, const GPSPoint& point, int zoom, int x, int y);
    // Serves one tile from the folder alone (the service is out of reach): true when it was
    // there. An expired tile is served too, and kept.
    bool loadCachedImage(const MapsProvider* provider, int zoom, int x, int y);

    // Removes every file of the cache folder.
    static void clearImageCache();
    static QString cacheFolder();
    // The path of a tile's files without their extension.
    static QString basePath(const QString& folder, int x, int y, int zoom, const QString& provider,
                            const QString& format);

signals:
    void imageLoaded(const TileImage& img);
    void connectionError();

public slots:
    void netManagerFinished(QNetworkReply* reply = nullptr);

private:
    bool loadHttpFile(const QUrl& url, const QVariant& properties);
    bool saveImageCache(int x, int y, int zoom, const QString& provider, const QString& format,
                        const QByteArray& data, qint64 maxAge) const;
    static qint64 parseCacheMaxAge(QNetworkReply* reply);
    static qint64 readExpirationFromFile(const QString& path);
    static QByteArray loadFile(QFile& file);
    static bool saveFile(const QString& path, const QByteArray& data);

    QString folder;
    QNetworkAccessManager* manager;
};
