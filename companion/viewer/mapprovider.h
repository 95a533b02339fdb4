// Map-tile services behind the map view: the Web-Mercator projection, the provider interface
// with its two services, and the factory that creates a provider by name. A provider prepares
// itself against its service and forms tile addresses; it downloads no tiles itself.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// A geographic point in degrees, north and east positive.
struct GPSPoint
{
    double latitude = 0;
    double longitude = 0;

    GPSPoint() = default;
    GPSPoint(double latitude, double longitude) : latitude(latitude), longitude(longitude) {}
    bool operator==(const GPSPoint& o) const { return latitude == o.latitude && longitude == o.longitude; }
};

// One map format of a provider: the key used in requests and cache names, and its label.
struct FormatInfo
{
    const char* key;
    const char* label;
};

struct TileSetInfo
{
    int maxZoom = 0;
    int tileWidth = 256;
    int tileHeight = 256;
    QString imageFormat = QStringLiteral("png");
    QString attribution;
};

struct ProviderLogo
{
    QPixmap picture;
    QUrl link;
};

// Where a service is reached and the key it wants. The key is a setting of the user's and is
// never written to a log.
struct MapServiceSettings
{
    QString baseUrl;  // scheme and host (and port), without a path
    QString apiKey;
};

// Web-Mercator projection of one provider state: world pixels at a zoom level, origin at the
// north-west corner of the world map.
class MapsProjection
{
public:
    // The deepest zoom whose world width still fits a signed 32-bit pixel coordinate.
    static constexpr int kDeepestZoom = 22;

    MapsProjection(unsigned char maxZoom, unsigned short tileSize);

    QPoint gpsToPoint(const GPSPoint& point, int zoom) const;
    QPoint getCoords(const GPSPoint& point, QPoint offset, int zoom) const;
    // A point's place at the deepest zoom, unrounded, and getCoords from it: a track projected
    // at every zoom keeps it.
    QPointF worldPoint(const GPSPoint& point) const;
    QPoint getCoordsOfWorld(QPointF world, QPoint offset, int zoom) const;
    // Projections of the same half world width place every point alike.
    int halfWorldWidth() const { return halfWidth; }
    // The geographic point at a world pixel (latitude first).
    GPSPoint adjustCoords(int x, int y, int zoom) const;
    int mapSize(int zoom) const;

    int maxZoom() const { return maximumZoom; }

private:
    int clampZoom(int zoom) const;
    QPointF scaled(const GPSPoint& point, int zoom) const;

    int maximumZoom;
    int tileSize;
    int halfWidth;
};

class IMapProviderBase
{
public:
    virtual ~IMapProviderBase() {}
};

class IViewportAwareProvider : public IMapProviderBase
{
public:
    virtual bool fetchViewportData(int zoom, int north, int south, int east, int west) = 0;
};

class MapsProvider : public QObject, public IMapProviderBase
{
    Q_OBJECT
public:
    MapsProvider(QNetworkAccessManager* manager, QObject* parent);
    ~MapsProvider() override;

    virtual bool initialize() = 0;
    virtual QString getName() const = 0;
    virtual QList<FormatInfo> getSupportedFormats() const = 0;
    virtual QString getCurrentFormat() const = 0;
    virtual void setCurrentFormat(const QString& key) = 0;
    virtual QUrl encodeTileUrl(const GPSPoint& point, int zoom) const = 0;
    virtual bool isTilesReady() const = 0;
    virtual TileSetInfo getTileSetInfo() const = 0;
    virtual ProviderLogo getLogo() const = 0;

    MapsProjection createProjection() const;
    void cancelActiveRequests();
    int activeRequestCount() const { return int(activeReplies.size()); }

    // The address as it may appear in a log: the query (keys, sessions) is left out.
    static QString redacted(const QUrl& url);
    // The reply's error text with its address redacted (Qt puts the whole address in it).
    static QString errorText(QNetworkReply* reply);

signals:
    void initialized();
    void tilesetLoaded();
    void logoUpdated();
    // A request to the service failed: its tiles cannot be fetched for now.
    void unavailable();

protected:
    // Keeps the reply among the active ones until it is destroyed and hands a good body to
    // reader. logPrefix starts the error lines ("Google maps: Error in"), serviceName the
    // other lines ("Google maps").
    void track(QNetworkReply* reply, const QString& logPrefix, const QString& serviceName,
               std::function<void(const QByteArray&)> reader);
    // False (and a log line) for a zoom the service cannot serve.
    bool checkZoom(const char* service, int zoom, int maxZoom) const;
    // Logs a failure of the service once in the program until a request succeeds again (an
    // unreachable service is asked on every pan and zoom, by every map view).
    void warnOnce(const QString& text) const;

    QNetworkAccessManager* manager;
    QSet<QNetworkReply*> activeReplies;
    mutable bool failureLogged = false;
};

class GoogleProvider : public MapsProvider, public IViewportAwareProvider
{
    Q_OBJECT
public:
    static const char* const PROVIDER_NAME;
    static const char* const LOGO_URL;
    static const QList<FormatInfo> kFormats;
    static const char* const DEFAULT_BASE_URL;

    GoogleProvider(QNetworkAccessManager* manager, const MapServiceSettings& settings, QObject* parent = nullptr);

    bool initialize() override;
    QString getName() const override { return QString::fromLatin1(PROVIDER_NAME); }
    QList<FormatInfo> getSupportedFormats() const override { return kFormats; }
    QString getCurrentFormat() const override { return currentFormat; }
    void setCurrentFormat(const QString& key) override;
    QUrl encodeTileUrl(const GPSPoint& point, int zoom) const override;
    bool isTilesReady() const override { return tilesReady; }
    TileSetInfo getTileSetInfo() const override;
    ProviderLogo getLogo() const override { return {logo, logoLink}; }
    bool fetchViewportData(int zoom, int north, int south, int east, int west) override;

    static QPixmap loadSvgLogo(const QString& path, int height);

    QString sessionToken() const { return session; }
    QDateTime sessionExpiry() const { return expiry; }

private:
    void parseOpenSessionResponse(const QByteArray& body);
    void parseViewportResponse(const QByteArray& body);
    bool sessionValid() const;

    MapServiceSettings settings;
    QString currentFormat = QStringLiteral("roadmap");
    int maxZoom = 20;
    int tileWidth = 256;
    int tileHeight = 256;
    QString imageFormat = QStringLiteral("png");
    QString attribution = QString::fromUtf8("Map data \u00a92025");
    QPixmap logo;
    QUrl logoLink;
    QString session;
    QDateTime expiry;
    bool tilesReady = false;
};

class SeznamProvider : public MapsProvider
{
    Q_OBJECT
public:
    static const char* const PROVIDER_NAME;
    static const char* const DEFAULT_LOGO_URL;
    static const char* const LOGO_LINK;
    static const QList<FormatInfo> kFormats;
    static const char* const DEFAULT_BASE_URL;

    SeznamProvider(QNetworkAccessManager* manager, const MapServiceSettings& settings, QObject* parent = nullptr);

    bool initialize() override;
    QString getName() const override { return QString::fromLatin1(PROVIDER_NAME); }
    QList<FormatInfo> getSupportedFormats() const override { return kFormats; }
    QString getCurrentFormat() const override { return currentFormat; }
    void setCurrentFormat(const QString& key) override;
    QUrl encodeTileUrl(const GPSPoint& point, int zoom) const override;
    bool isTilesReady() const override { return tilesReady; }
    TileSetInfo getTileSetInfo() const override;
    ProviderLogo getLogo() const override { return {logo, logoLink}; }

    template <class Source>
    static QPixmap loadSvgLogo(const Source& source, int height);

    QUrl encodeTilesetUrl() const;

private:
    void parseTilesetResponse(const QByteArray& body);
    void downloadLogo(const QUrl& url);
    void setDefaultLogo();

    MapServiceSettings settings;
    QString currentFormat = QStringLiteral("basic");
    QPixmap logo;
    QUrl logoLink;
    QString attribution;
    int maxZoom = 20;
    bool tilesReady = false;
};

class MapProviderFactory
{
public:
    static QStringList providerList();
    // A provider in its starting state, without a parent; null for an unknown name. The
    // service addresses and keys come from the settings.
    static std::unique_ptr<MapsProvider> create(const QString& name, QNetworkAccessManager* manager);
    static std::unique_ptr<MapsProvider> createDefault(QNetworkAccessManager* manager);
    // The settings of the named service ("Google" or "Seznam").
    static MapServiceSettings serviceSettings(const QString& name);
};
