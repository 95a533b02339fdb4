/*
 * Prepares two web map services for use and turns geographic points into the addresses of their
 * tiles. A provider's initialize() sends a request through track(), which hands a good body to a
 * parser; the parser stores what the service reported and emits a signal. Google needs two rounds,
 * first a session and then fetchViewportData(), while Seznam is ready after its tileset
 * description. Until then encodeTileUrl() returns an empty address, and a change of format drops
 * readiness, so initialize() has to run again. Pending replies sit in a shared set so they can be
 * cancelled together, and repeated failures are kept out of the log by a flag per provider and a
 * set for the whole program.
 */
#include "mapprovider.h"

#include "shell/config.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

// ---------------------------------------------------------------------------------------------
// Projection

MapsProjection::MapsProjection(unsigned char maxZoom, unsigned short tileSize)
    : maximumZoom(std::min<int>(maxZoom, kDeepestZoom))
    , tileSize(tileSize)
    , halfWidth((int(tileSize) >> 1) << maximumZoom)
{
}

// Keeps the shift counts derived from a caller's zoom between 0 and maximumZoom, since shifting by
// a negative count is undefined. With maximumZoom 20, zoom 25 is treated as 20 and -3 as 0.
int MapsProjection::clampZoom(int zoom) const
{
    return std::clamp(zoom, 0, maximumZoom);
}

// The result is in pixels at maximumZoom. With 256-pixel tiles and maximumZoom 20, halfWidth is
// 128 << 20 = 134217728, so longitude 0 lies at that x and longitude 90 at one and a half times
// it.
QPointF MapsProjection::worldPoint(const GPSPoint& point) const
{
    const double h = halfWidth;
    const double x = (point.longitude / 180.0 + 1.0) * h;
    const double t = std::sin(point.latitude * 0.017453292519943295);
    // Mercator northing: at the equator t is 0, the logarithm is 0 and y equals h. Northern
    // latitudes make the logarithm positive and so y smaller, because y grows southwards.
    const double y = (1.0 - std::log((1.0 + t) / (1.0 - t)) / 6.283185307179586) * h;
    return {x, y};
}

QPointF MapsProjection::scaled(const GPSPoint& point, int zoom) const
{
    // Each zoom step halves the world, so zoom 18 under a maximumZoom of 20 divides by 1 << 2 = 4.
    const double s = double(1 << (maximumZoom - clampZoom(zoom)));
    const QPointF world = worldPoint(point);
    return {world.x() / s, world.y() / s};
}

// Rounds to the nearest whole pixel. Latitude 0, longitude 0 at zoom 0 with 256-pixel tiles gives
// (128, 128), the middle of the single tile.
QPoint MapsProjection::gpsToPoint(const GPSPoint& point, int zoom) const
{
    const QPointF p = scaled(point, zoom);
    return {int(std::round(p.x())), int(std::round(p.y()))};
}

QPoint MapsProjection::getCoords(const GPSPoint& point, QPoint offset, int zoom) const
{
    return getCoordsOfWorld(worldPoint(point), offset, zoom);
}

// The offset is added after the division, so it counts pixels at the requested zoom and not at the
// deepest one. A caller may keep the worldPoint() result across zooms, but only for projections
// with the same halfWorldWidth().
QPoint MapsProjection::getCoordsOfWorld(QPointF world, QPoint offset, int zoom) const
{
    const double s = double(1 << (maximumZoom - clampZoom(zoom)));
    return {int(std::round(world.x() / s + offset.x())), int(std::round(world.y() / s + offset.y()))};
}

// Inverse of gpsToPoint(), up to its rounding: the pixel is first scaled up to maximumZoom, where
// halfWidth applies.
GPSPoint MapsProjection::adjustCoords(int x, int y, int zoom) const
{
    const int shift = maximumZoom - clampZoom(zoom);
    const double h = halfWidth;
    // Widening before the shift matters: x = 100000 shifted by 18 is about 26 billion, far beyond
    // a 32-bit int.
    const double xs = double(qint64(x) << shift);
    const double ys = double(qint64(y) << shift);
    double lon = (xs / h - 1.0) * 180.0;
    // Wraps points beyond the map's edges back onto the globe: 190 becomes -170 and -190 becomes
    // 170. The edges themselves swap sign, 180 to -180 and -180 to 180.
    if (lon >= 180.0)
        lon = std::fmod(lon + 180.0, 360.0) - 180.0;
    else if (lon <= -180.0)
        lon = std::fmod(lon - 180.0, 360.0) + 180.0;
    // At y = h the exponent is 0, atan(1) is 45 degrees and the latitude comes out as 0.
    const double lat = (45.0 - 57.29577951308232 * std::atan(std::exp((ys / h - 1.0) * 3.141592653589793))) * 2.0;
    return {lat, lon};
}

int MapsProjection::mapSize(int zoom) const
{
    // Side of the square world map in pixels: 256-pixel tiles at zoom 3 give 256 << 3 = 2048.
    return tileSize << clampZoom(zoom);
}

// ---------------------------------------------------------------------------------------------
// Provider base

MapsProvider::MapsProvider(QNetworkAccessManager* manager, QObject* parent)
    : QObject(parent)
    , manager(manager)
{
}

MapsProvider::~MapsProvider()
{
    // Runs when the derived provider is already destroyed. That works because an aborted reply
    // takes the cancelled branch in track(), which never calls the reader that would touch derived
    // members.
    cancelActiveRequests();
}

// A snapshot of the tile set as it is now. When a reply changes the maximum zoom or the tile
// width, a projection made earlier no longer matches and has to be created again.
MapsProjection MapsProvider::createProjection() const
{
    const TileSetInfo info = getTileSetInfo();
    // The clamps come before the narrowing casts, since a zoom of 300 would otherwise wrap to 44
    // as an unsigned char. A width of 0 becomes 1.
    return MapsProjection(static_cast<unsigned char>(std::clamp(info.maxZoom, 0, 255)),
                          static_cast<unsigned short>(std::clamp(info.tileWidth, 1, 65535)));
}

QString MapsProvider::redacted(const QUrl& url)
{
    QString text = url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    // Shows that a query was there without its content: "/a?b=c" is logged as "/a?...".
    if (url.hasQuery())
        text += QStringLiteral("?...");
    return text;
}

QString MapsProvider::errorText(QNetworkReply* reply)
{
    QString text = reply->errorString();
    const QUrl url = reply->url();
    // The same address can be spelt with or without percent-encoding, so each form is looked for
    // in the text.
    for (const QString& form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()})
        text.replace(form, redacted(url));
    // Catches the query where it stands apart from the whole address. The check for a query avoids
    // replacing an empty string.
    if (url.hasQuery())
        text.replace(url.query(QUrl::FullyEncoded), QStringLiteral("..."));
    return text;
}

void MapsProvider::cancelActiveRequests()
{
    // Aborting runs the finished handler at once, which edits the set: walk a copy.
    const QSet<QNetworkReply*> replies = std::exchange(activeReplies, {});
    // The set was emptied first, so the finished handlers' removals cannot disturb this loop.
    for (QNetworkReply* reply : replies) {
        reply->abort();
        reply->deleteLater();
    }
}

namespace {

// The failures warned since a service last answered, for every provider of the program: each
// map view has a provider of its own, and each would warn again.
QSet<QString>& warnedFailures()
{
    static QSet<QString> texts;
    return texts;
}

}  // namespace

// Every outcome ends in one of three branches: cancelled, failed, or a body passed to reader. The
// handlers use this as their context object, so they are disconnected when the provider is
// destroyed.
void MapsProvider::track(QNetworkReply* reply, const QString& logPrefix, const QString& serviceName,
                         std::function<void(const QByteArray&)> reader)
{
    activeReplies.insert(reply);
    // Here reply serves only as a key for the removal; by the time destroyed is emitted it must
    // not be dereferenced.
    connect(reply, &QObject::destroyed, this, [this, reply] { activeReplies.remove(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, logPrefix, serviceName, reader] {
        activeReplies.remove(reply);
        // Returns without deleteLater() because cancelActiveRequests() schedules the deletion
        // itself. A cancelled request also emits no unavailable() and leaves the failure flag as
        // it was.
        if (reply->error() == QNetworkReply::OperationCanceledError) {
            qDebug().noquote() << serviceName + QStringLiteral(": Operation canceled");
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            const QByteArray body = reply->readAll();
            // Only the log lines depend on the flag; unavailable() is emitted for each failure.
            if (!failureLogged) {
                qWarning().noquote() << logPrefix << redacted(reply->url()) + QStringLiteral(":") << errorText(reply);
                qWarning().noquote() << serviceName + QStringLiteral(": Server responded:")
                                     << (body.size() > 0 ? QString::fromUtf8(body) : QString());
                failureLogged = true;
            }
            reply->deleteLater();
            emit unavailable();
            return;
        }
        // Any good reply ends the quiet period, for this provider through its flag and for all
        // providers through the shared set. Both are reset before reader runs, so a warning raised
        // there can be logged again.
        failureLogged = false;
        warnedFailures().clear();
        const QByteArray body = reply->readAll();
        reader(body);
        reply->close();
        reply->deleteLater();
    });
}

// The flag silences this provider whatever the text, and the shared set silences the same text
// from other providers. If two map views both lack a session, the first logs it and the second
// finds the text in the set and only sets its flag.
void MapsProvider::warnOnce(const QString& text) const
{
    if (failureLogged)
        return;
    failureLogged = true;
    if (warnedFailures().contains(text))
        return;
    warnedFailures().insert(text);
    qWarning().noquote() << text;
}

// maxZoom itself is accepted: with a limit of 19, zoom 19 passes and 20 does not. These lines do
// not go through warnOnce(), so each refused call logs.
bool MapsProvider::checkZoom(const char* service, int zoom, int maxZoom) const
{
    if (zoom > maxZoom) {
        qWarning().noquote() << QString::fromLatin1(service) + QStringLiteral(" maps: no data available for zoom ") +
                                    QString::number(zoom);
        return false;
    }
    if (zoom < 0) {
        qCritical().noquote() << QString::fromLatin1(service) + QStringLiteral(" maps: invalid zoom level specified (") +
                                     QString::number(zoom) + QStringLiteral(")");
        return false;
    }
    return true;
}

namespace {

// A maximum zoom reported by a service, kept inside what the projection can represent.
int servedZoom(qint64 reported)
{
    // A report of 30 becomes 22 and a negative one becomes 0.
    return int(std::clamp<qint64>(reported, 0, MapsProjection::kDeepestZoom));
}

// Draws at the given height and derives the width from the picture's own proportions. Returns a
// null pixmap for an unreadable or empty picture, which callers test with isNull().
QPixmap renderSvg(QSvgRenderer& renderer, int height)
{
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    // A default size of 200 by 50 at height 28 gives 4 * 28 = 112. The division is done in double
    // so the ratio keeps its fraction.
    const int width = int(double(size.width()) / double(size.height()) * height);
    if (width <= 0 || height <= 0)
        return {};
    QPixmap picture(width, height);
    // A new QPixmap has undefined content, so it must be filled before anything is drawn over it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Google

const char* const GoogleProvider::PROVIDER_NAME = "Google";
const char* const GoogleProvider::LOGO_URL = ":/Data/Resources/Maps/Google/logo.svg";
const char* const GoogleProvider::DEFAULT_BASE_URL = "https://tile.googleapis.com";
// QT_TRANSLATE_NOOP only marks the label for extraction; whoever shows it has to translate it in
// the "MapProvider" context.
const QList<FormatInfo> GoogleProvider::kFormats = {{"roadmap", QT_TRANSLATE_NOOP("MapProvider", "Roadmap")}};

GoogleProvider::GoogleProvider(QNetworkAccessManager* manager, const MapServiceSettings& settings, QObject* parent)
    : MapsProvider(manager, parent)
    , settings(settings)
{
}

QPixmap GoogleProvider::loadSvgLogo(const QString& path, int height)
{
    QSvgRenderer renderer(path);
    return renderSvg(renderer, height);
}

bool GoogleProvider::sessionValid() const
{
    // The validity test covers the time before initialize(), when expiry is a default QDateTime.
    // The session still counts at the very moment of expiry.
    return !session.isEmpty() && expiry.isValid() && expiry >= QDateTime::currentDateTimeUtc();
}

TileSetInfo GoogleProvider::getTileSetInfo() const
{
    TileSetInfo info;
    info.maxZoom = maxZoom;
    info.tileWidth = tileWidth;
    info.tileHeight = tileHeight;
    info.imageFormat = imageFormat;
    info.attribution = attribution;
    return info;
}

// A true result means only that the session request was sent. The session arrives later in
// parseOpenSessionResponse(), and tiles need fetchViewportData() after that.
bool GoogleProvider::initialize()
{
    if (manager == nullptr) {
        qWarning() << "Google maps: null network manager";
        return false;
    }
    // The old session is dropped and its requests aborted before the new one is sent, so a late
    // reply cannot fill in state from the previous session.
    session.clear();
    expiry = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    tilesReady = false;
    cancelActiveRequests();

    // Language comes from the application's default locale but region from the system's, so the
    // two may differ. The format is part of the session, which is why setCurrentFormat() discards
    // it.
    const QString body = QStringLiteral("{\"mapType\": \"%1\",\"language\": \"%2\",\"region\": \"%3\"}")
                             .arg(currentFormat, QLocale().bcp47Name().replace(QLatin1Char('_'), QLatin1Char('-')),
                                  QLocale::territoryToCode(QLocale::system().territory()));
    QNetworkRequest request(QUrl(settings.baseUrl + QStringLiteral("/v1/createSession?key=%1").arg(settings.apiKey)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = manager->post(request, body.toUtf8());
    track(reply, QStringLiteral("Google maps: Error in"), QStringLiteral("Google maps"),
          [this](const QByteArray& data) { parseOpenSessionResponse(data); });

    const QPixmap picture = loadSvgLogo(QString::fromLatin1(LOGO_URL), 28);
    if (!picture.isNull()) {
        logo = picture;
        logoLink = QUrl();
        // Emitted while initialize() is still running, so a listener has to be connected before
        // that call. If the picture cannot be loaded, the former logo stays.
        emit logoUpdated();
    }
    return true;
}

void GoogleProvider::parseOpenSessionResponse(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Google maps: Error parsing session JSON:" << error.errorString();
        return;
    }
    const QJsonObject root = document.object();
    // Both values must be strings; otherwise neither is taken and sessionValid() stays false after
    // a fresh initialize().
    if (root.value(QStringLiteral("session")).isString() && root.value(QStringLiteral("expiry")).isString()) {
        session = root.value(QStringLiteral("session")).toString();
        bool ok = false;
        const qint64 seconds = root.value(QStringLiteral("expiry")).toString().toLongLong(&ok);
        // The service sends seconds since 1970 as text. Text that is not a number becomes 0, a
        // moment long past, so the session counts as expired.
        expiry = QDateTime::fromSecsSinceEpoch(ok ? seconds : 0, Qt::UTC);
    }
    // An explicit null for either size keeps both current values. A missing key is undefined
    // rather than null in Qt, so it passes this test and gets 256 below.
    if (!root.value(QStringLiteral("tileWidth")).isNull() && !root.value(QStringLiteral("tileHeight")).isNull()) {
        auto size = [&root](const char* key) {
            const QJsonValue v = root.value(QLatin1String(key));
            const double d = v.toDouble(256);
            // Accepts whole numbers from 1 to 65535: 512 is taken, while 512.5, 0 and the string
            // "512" give 256. The upper limit matches the unsigned short that the projection
            // takes.
            return (v.isDouble() && d == std::floor(d) && d >= 1 && d <= 65535) ? int(d) : 256;
        };
        tileWidth = size("tileWidth");
        tileHeight = size("tileHeight");
    }
    if (root.value(QStringLiteral("imageFormat")).isString())
        imageFormat = root.value(QStringLiteral("imageFormat")).toString();
    // Emitted for any body that parses as JSON, so it does not prove there is a session;
    // fetchViewportData() checks that for itself.
    emit initialized();
}

// Second step of the preparation. It needs a valid session, and its reply is what makes
// encodeTileUrl() usable.
bool GoogleProvider::fetchViewportData(int zoom, int north, int south, int east, int west)
{
    if (manager == nullptr) {
        qWarning() << "Google maps: null network manager";
        return false;
    }
    if (!sessionValid()) {
        warnOnce(QStringLiteral("Google maps: invalid session"));
        return false;
    }
    // The two-argument arg() fills %1 and %2 together, key first, although the session comes first
    // in the address. Each later arg() fills the lowest number left, so their order must follow %3
    // to %7.
    const QString address =
        settings.baseUrl +
        QStringLiteral("/tile/v1/viewport?session=%2&key=%1&zoom=%3&north=%4&south=%5&east=%6&west=%7")
            .arg(settings.apiKey, session)
            .arg(zoom)
            .arg(north)
            .arg(south)
            .arg(east)
            .arg(west);
    QNetworkReply* reply = manager->get(QNetworkRequest(QUrl(address)));
    track(reply, QStringLiteral("Error in"), QStringLiteral("Google maps"),
          [this](const QByteArray& data) { parseViewportResponse(data); });
    return true;
}

void GoogleProvider::parseViewportResponse(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Google maps: Error parsing viewport JSON:" << error.errorString();
        return;
    }
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("copyright")).isString())
        attribution = root.value(QStringLiteral("copyright")).toString();
    if (root.value(QStringLiteral("maxZoomRects")).isArray()) {
        // The highest value of all rectangles wins: 17 and 19 give 19. An empty array gives 0,
        // while a missing one leaves maxZoom alone.
        qint64 deepest = 0;
        for (const QJsonValue& rect : root.value(QStringLiteral("maxZoomRects")).toArray()) {
            if (rect.isObject())
                deepest = std::max<qint64>(deepest, qint64(rect.toObject().value(QStringLiteral("maxZoom")).toDouble(0)));
        }
        maxZoom = servedZoom(deepest);
    }
    // Set before the signal, so a directly connected slot can already ask for tile addresses.
    tilesReady = true;
    emit tilesetLoaded();
}

// An unknown key or the current one changes nothing. After a real change both the session and the
// tile set are void until initialize() and fetchViewportData() have run again.
void GoogleProvider::setCurrentFormat(const QString& key)
{
    if (key == currentFormat)
        return;
    for (const FormatInfo& format : kFormats) {
        if (key == QLatin1String(format.key)) {
            currentFormat = key;
            session.clear();
            expiry = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
            tilesReady = false;
            cancelActiveRequests();
            return;
        }
    }
}

// Returns an empty address when the provider is not ready or the zoom is not served, so callers
// have to check it before making a request.
QUrl GoogleProvider::encodeTileUrl(const GPSPoint& point, int zoom) const
{
    if (!tilesReady) {
        warnOnce(QStringLiteral("Google maps: maps not initialized"));
        return {};
    }
    if (!sessionValid()) {
        warnOnce(QStringLiteral("Google maps: invalid session"));
        return {};
    }
    if (!checkZoom("Google", zoom, maxZoom))
        return {};
    const QPoint p = createProjection().gpsToPoint(point, zoom);
    const int column = p.x() / tileWidth;
    // The projection is built from the tile width alone, so rows are divided by it too. Latitude
    // 0, longitude 0 at zoom 1 is pixel (256, 256), which gives column 1 and row 1 with 256-pixel
    // tiles.
    const int row = p.y() / tileWidth;
    // The numbered places put the zoom first in the path, then column and row, though zoom is
    // filled in last.
    return QUrl(settings.baseUrl + QStringLiteral("/v1/2dtiles/%5/%3/%4?session=%2&key=%1")
                                       .arg(settings.apiKey, session)
                                       .arg(column)
                                       .arg(row)
                                       .arg(zoom));
}

// ---------------------------------------------------------------------------------------------
// Seznam

const char* const SeznamProvider::PROVIDER_NAME = "Seznam";
const char* const SeznamProvider::DEFAULT_LOGO_URL = ":/Data/Resources/Maps/Seznam/logo.svg";
const char* const SeznamProvider::LOGO_LINK = "https://mapy.cz/";
const char* const SeznamProvider::DEFAULT_BASE_URL = "https://api.mapy.cz";
const QList<FormatInfo> SeznamProvider::kFormats = {
    {"basic", QT_TRANSLATE_NOOP("MapProvider", "Basic")},
    {"aerial", QT_TRANSLATE_NOOP("MapProvider", "Aerial")},
    {"outdoor", QT_TRANSLATE_NOOP("MapProvider", "Outdoor")},
    {"winter", QT_TRANSLATE_NOOP("MapProvider", "Winter")},
};

SeznamProvider::SeznamProvider(QNetworkAccessManager* manager, const MapServiceSettings& settings, QObject* parent)
    : MapsProvider(manager, parent)
    , settings(settings)
{
}

// The argument type decides the meaning in QSvgRenderer: a QString is a file name, a QByteArray is
// the SVG content itself.
template <class Source>
QPixmap SeznamProvider::loadSvgLogo(const Source& source, int height)
{
    QSvgRenderer renderer(source);
    return renderSvg(renderer, height);
}
// The template body is visible only in this file, so other files can link only to the forms
// instantiated here. A new source type needs its own line.
template QPixmap SeznamProvider::loadSvgLogo<QString>(const QString&, int);
template QPixmap SeznamProvider::loadSvgLogo<QByteArray>(const QByteArray&, int);

TileSetInfo SeznamProvider::getTileSetInfo() const
{
    TileSetInfo info;
    info.maxZoom = maxZoom;
    info.tileWidth = 256;
    info.tileHeight = 256;
    info.imageFormat = QStringLiteral("png");
    info.attribution = attribution;
    return info;
}

QUrl SeznamProvider::encodeTilesetUrl() const
{
    return QUrl(settings.baseUrl +
                QStringLiteral("/v1/maptiles/%1/tiles.json?lang=en&apikey=%2").arg(currentFormat, settings.apiKey));
}

// One request is enough here: its reply sets the zoom limit, attribution and logo and marks the
// tiles ready. True means the request was sent, not that it succeeded.
bool SeznamProvider::initialize()
{
    if (manager == nullptr) {
        qWarning() << "Seznam maps: null network manager";
        return false;
    }
    tilesReady = false;
    QNetworkReply* reply = manager->get(QNetworkRequest(encodeTilesetUrl()));
    track(reply, QStringLiteral("Seznam maps: Error in"), QStringLiteral("Seznam maps"),
          [this](const QByteArray& data) { parseTilesetResponse(data); });
    return true;
}

// Sets the logo from the built-in resource without emitting logoUpdated(); each caller does that
// afterwards.
void SeznamProvider::setDefaultLogo()
{
    logoLink = QUrl(QString::fromLatin1(LOGO_LINK));
    logo = loadSvgLogo(QString::fromLatin1(DEFAULT_LOGO_URL), 28);
}

void SeznamProvider::parseTilesetResponse(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Seznam maps: Error parsing tileset JSON:" << error.errorString();
        return;
    }
    const QJsonObject root = document.object();
    const QJsonValue text = root.value(QStringLiteral("attribution"));
    if (text.isString() && text.toString() != attribution)
        attribution = text.toString();
    const QJsonValue zoom = root.value(QStringLiteral("maxzoom"));
    const double z = zoom.toDouble(0);
    // A missing or fractional value gives 0, after which checkZoom() lets only zoom 0 through.
    maxZoom = (zoom.isDouble() && z == std::floor(z)) ? servedZoom(qint64(z)) : 0;
    // A downloaded logo arrives after tilesetLoaded, while the built-in one is announced before
    // it. Listeners must not rely on either order.
    if (root.value(QStringLiteral("logo")).isString()) {
        downloadLogo(QUrl(root.value(QStringLiteral("logo")).toString()));
    } else {
        setDefaultLogo();
        emit logoUpdated();
    }
    tilesReady = true;
    emit tilesetLoaded();
}

// Connects to the reply directly instead of using track(), so the download is not counted among
// the active requests. A failure falls back to the built-in logo and does not emit unavailable(),
// since tiles do not depend on it.
void SeznamProvider::downloadLogo(const QUrl& url)
{
    QNetworkReply* reply = manager->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QByteArray body = reply->readAll();
        const bool failed = reply->error() != QNetworkReply::NoError;
        if (failed && !failureLogged) {
            failureLogged = true;
            qWarning().noquote() << QStringLiteral("Seznam maps: Error in") << redacted(reply->url()) + QStringLiteral(":")
                                 << errorText(reply);
            qWarning().noquote() << QStringLiteral("Seznam maps: Server responded:") << QString::fromUtf8(body);
        }
        const QPixmap picture = loadSvgLogo(body, 28);
        // A download that succeeds but is not a drawable SVG is handled like a failed one.
        if (failed || picture.isNull()) {
            setDefaultLogo();
        } else {
            logo = picture;
            logoLink = QUrl(QString::fromLatin1(LOGO_LINK));
        }
        emit logoUpdated();
        reply->close();
        reply->deleteLater();
    });
}

// The format is part of the tileset address, so a change aborts the running request and waits for
// a new initialize(). Zoom limit and attribution keep their old values until that reply.
void SeznamProvider::setCurrentFormat(const QString& key)
{
    if (key == currentFormat)
        return;
    for (const FormatInfo& format : kFormats) {
        if (key == QLatin1String(format.key)) {
            currentFormat = key;
            tilesReady = false;
            cancelActiveRequests();
            return;
        }
    }
}

QUrl SeznamProvider::encodeTileUrl(const GPSPoint& point, int zoom) const
{
    if (!tilesReady) {
        warnOnce(QStringLiteral("Seznam maps: maps not initialized"));
        return {};
    }
    if (!checkZoom("Seznam", zoom, maxZoom))
        return {};
    const QPoint p = createProjection().gpsToPoint(point, zoom);
    // Zoom, column and row fill %1 to %3, then key, format and tile size fill %4 to %6. The path
    // therefore reads format, 256, zoom, column, row.
    return QUrl(settings.baseUrl + QStringLiteral("/v1/maptiles/%5/%6/%1/%2/%3?lang=en&apikey=%4")
                                       .arg(zoom)
                                       .arg(p.x() / 256)
                                       .arg(p.y() / 256)
                                       .arg(settings.apiKey, currentFormat, QStringLiteral("256")));
}

// ---------------------------------------------------------------------------------------------
// Factory

QStringList MapProviderFactory::providerList()
{
    return {QString::fromLatin1(GoogleProvider::PROVIDER_NAME), QString::fromLatin1(SeznamProvider::PROVIDER_NAME)};
}

// Any name other than Google's gets the Seznam settings, so the name has to be checked beforehand,
// as create() does.
MapServiceSettings MapProviderFactory::serviceSettings(const QString& name)
{
    Config* config = Config::getInstance();
    if (name == QLatin1String(GoogleProvider::PROVIDER_NAME))
        return {config->mapsGoogleUrl, config->mapsGoogleKey};
    return {config->mapsSeznamUrl, config->mapsSeznamKey};
}

// Names are compared exactly, including case. The new provider has sent nothing yet; the caller
// owns it and has to call initialize().
std::unique_ptr<MapsProvider> MapProviderFactory::create(const QString& name, QNetworkAccessManager* manager)
{
    if (name == QLatin1String(GoogleProvider::PROVIDER_NAME))
        return std::make_unique<GoogleProvider>(manager, serviceSettings(name));
    if (name == QLatin1String(SeznamProvider::PROVIDER_NAME))
        return std::make_unique<SeznamProvider>(manager, serviceSettings(name));
    return nullptr;
}

std::unique_ptr<MapsProvider> MapProviderFactory::createDefault(QNetworkAccessManager* manager)
{
    return create(QString::fromLatin1(GoogleProvider::PROVIDER_NAME), manager);
}
