// Projection, the two tile services and the tile cache, against a tile server on 127.0.0.1.
#include "logviewsupport.h"

#include "viewer/mapprovider.h"
#include "viewer/maptilecache.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <cmath>

using namespace logviews;

namespace {

// A Google provider that has its session and tile set from the server.
std::unique_ptr<MapsProvider> readyGoogle(QNetworkAccessManager* network)
{
    std::unique_ptr<MapsProvider> provider = MapProviderFactory::create(QStringLiteral("Google"), network);
    auto* google = static_cast<GoogleProvider*>(provider.get());
    // The connection is made before initialize(), so the signal cannot be missed. The session has
    // to exist first because the viewport request carries its token. The arguments are zoom,
    // north, south, east and west, here the whole world at zoom 0. Passing google as the context
    // object ends the connection together with the provider.
    QObject::connect(google, &MapsProvider::initialized, google,
                     [google] { google->fetchViewportData(0, 90, -90, 180, -180); });
    EXPECT_TRUE(provider->initialize());
    // Both answers arrive through the event loop, so readiness has to be waited for and cannot be
    // read straight after initialize().
    EXPECT_TRUE(waitFor([&] { return provider->isTilesReady(); }));
    return provider;
}

// Here x and y are the world pixels of the tile's top-left corner, not tile indexes: the second
// column of zoom 1 is x = 256. The path has no extension, because a tile is kept as a pair of
// files and callers append ".png" or ".age".
QString tileBase(int x, int y, int zoom, const QString& provider = QStringLiteral("Google"),
                 const QString& format = QStringLiteral("roadmap"))
{
    return MapTileCache::basePath(MapTileCache::cacheFolder(), x, y, zoom, provider, format);
}

// A file that cannot be opened reads as an empty array, which toLongLong() turns into 0. A lower
// bound on an expiry therefore also proves that the file is there.
QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(MapProjection, WorldPixelsAndBack)
{
    const MapsProjection p(20, 256);
    // At zoom 0 the whole world is one 256-pixel tile, so latitude 0, longitude 0 falls in its
    // middle, at 128.
    EXPECT_EQ(p.gpsToPoint(GPSPoint(0, 0), 0), QPoint(128, 128));
    EXPECT_EQ(p.mapSize(0), 256);
    // The world doubles in width with each zoom step: 256 << 3 = 2048.
    EXPECT_EQ(p.mapSize(3), 2048);
    // The north-west corner wraps to +180; the east edge to -180.
    const GPSPoint corner = p.adjustCoords(0, 0, 0);
    // Web Mercator cuts the world off at this latitude, atan(sinh(pi)), which makes the map
    // square.
    EXPECT_NEAR(corner.latitude, 85.0511, 1e-4);
    EXPECT_DOUBLE_EQ(corner.longitude, 180.0);
    EXPECT_DOUBLE_EQ(p.adjustCoords(p.mapSize(5), 0, 5).longitude, -180.0);
    // Prague at zoom 12 and back within a pixel.
    const QPoint prague = p.gpsToPoint(GPSPoint(50.0755, 14.4378), 12);
    const GPSPoint back = p.adjustCoords(prague.x(), prague.y(), 12);
    // World points are whole pixels, so the way back can be off by up to one. At zoom 12 a pixel
    // is 360 / 1048576, about 0.00034 degrees of longitude.
    EXPECT_NEAR(back.latitude, 50.0755, 360.0 / (256 << 12));
    EXPECT_NEAR(back.longitude, 14.4378, 360.0 / (256 << 12));
    // The second argument is an offset added to the world pixel: 128 - 10 = 118 and 128 + 7 = 135.
    EXPECT_EQ(p.getCoords(GPSPoint(0, 0), QPoint(-10, 7), 0), QPoint(118, 135));
    // The deepest zoom still fits 32-bit world pixels.
    const MapsProjection deep(30, 256);
    // The requested 30 is capped. At zoom 22 the world is 256 << 22 = 2^30 pixels wide, which an
    // int holds; one step further gives 2^31, which it does not.
    EXPECT_EQ(deep.maxZoom(), MapsProjection::kDeepestZoom);
    // Longitude 179.9 lies close to the right edge, where x is largest, so an overflow would show
    // up here as a negative number.
    EXPECT_GT(deep.gpsToPoint(GPSPoint(-85, 179.9), 22).x(), 0);
}

TEST(MapProviders, FactoryAndStartingState)
{
    EXPECT_EQ(MapProviderFactory::providerList(), (QStringList{"Google", "Seznam"}));
    // Names are matched with their case, and an unknown or empty name gives a null pointer, which
    // callers have to check.
    EXPECT_EQ(MapProviderFactory::create(QStringLiteral("google"), nullptr), nullptr);
    EXPECT_EQ(MapProviderFactory::create(QString(), nullptr), nullptr);
    auto google = MapProviderFactory::createDefault(nullptr);
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google->getName(), QStringLiteral("Google"));
    const TileSetInfo g = google->getTileSetInfo();
    // These are the values held before a service has answered. The answer replaces them: the tests
    // below get 21 for Google and 19 for Seznam.
    EXPECT_EQ(g.maxZoom, 20);
    EXPECT_EQ(g.tileWidth, 256);
    EXPECT_EQ(g.imageFormat, QStringLiteral("png"));
    EXPECT_EQ(g.attribution, QString::fromUtf8("Map data \u00a92025"));
    // Viewport support is a separate interface that Seznam lacks, so code holding a plain
    // MapsProvider has to ask with dynamic_cast.
    EXPECT_NE(dynamic_cast<IViewportAwareProvider*>(google.get()), nullptr);
    auto seznam = MapProviderFactory::create(QStringLiteral("Seznam"), nullptr);
    EXPECT_EQ(seznam->getTileSetInfo().maxZoom, 20);
    EXPECT_TRUE(seznam->getTileSetInfo().attribution.isEmpty());
    EXPECT_EQ(seznam->getSupportedFormats().size(), 4);
    EXPECT_EQ(dynamic_cast<IViewportAwareProvider*>(seznam.get()), nullptr);
    // Without a network nothing starts; an unknown format is ignored.
    LogCapture log;
    EXPECT_FALSE(google->initialize());
    EXPECT_TRUE(log.contains(QStringLiteral("Google maps: null network manager")));
    google->setCurrentFormat(QStringLiteral("satellite"));
    EXPECT_EQ(google->getCurrentFormat(), QStringLiteral("roadmap"));
    // Not ready: no address, and the reason is logged.
    EXPECT_TRUE(seznam->encodeTileUrl(GPSPoint(0, 0), 0).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Seznam maps: maps not initialized")));
    // The compiled-in logos render.
    EXPECT_FALSE(GoogleProvider::loadSvgLogo(QString::fromLatin1(GoogleProvider::LOGO_URL), 28).isNull());
    // Bytes that are not an SVG picture give a null image.
    EXPECT_EQ(SeznamProvider::loadSvgLogo(QByteArray("<html/>"), 28).isNull(), true);
}

// A failure is warned once in the program, however many map views (each with a provider of
// its own) ask, and again once a service has answered in between.
TEST(MapProviders, AFailureIsWarnedOnceForAllViewsUntilAServiceAnswers)
{
    TileServer server;
    ASSERT_GT(server.port, 0);
    Services services(server);
    QNetworkAccessManager network;
    LogCapture log;
    // Counts the matching lines logged so far, over both rounds, so the expected total equals the
    // round number.
    const auto warnings = [&] {
        return LogCapture::lines().filter(QStringLiteral("Seznam maps: maps not initialized")).size();
    };
    for (int round = 1; round <= 2; ++round) {
        // A service answers: what failed before may be warned again.
        readyGoogle(&network);
        // Three providers asked twice make six failures in a round. One line for the six means
        // that the memory of having warned is shared and not kept in each provider.
        for (int view = 0; view < 3; ++view) {
            auto seznam = MapProviderFactory::create(QStringLiteral("Seznam"), nullptr);
            for (int ask = 0; ask < 2; ++ask)
                EXPECT_TRUE(seznam->encodeTileUrl(GPSPoint(0, 0), 0).isEmpty());
        }
        EXPECT_EQ(warnings(), round);
    }
}

TEST(MapProviders, GoogleSessionViewportAndTileAddresses)
{
    TileServer server;
    ASSERT_GT(server.port, 0);
    Services services(server);
    QNetworkAccessManager network;
    LogCapture log;
    std::unique_ptr<MapsProvider> provider = readyGoogle(&network);
    auto* google = static_cast<GoogleProvider*>(provider.get());
    EXPECT_EQ(google->sessionToken(), QStringLiteral("SESSION-1"));
    EXPECT_GT(google->sessionExpiry(), QDateTime::currentDateTimeUtc());
    EXPECT_EQ(provider->getTileSetInfo().maxZoom, 21);
    EXPECT_EQ(provider->getTileSetInfo().attribution, QStringLiteral("Map data test"));

    const QUrl tile = provider->encodeTileUrl(GPSPoint(0, 0), 0);
    // The address is compared in full, path and query apart. The query carries the key, which is
    // why the cache test below searches the log for it.
    EXPECT_EQ(tile.path(), QStringLiteral("/v1/2dtiles/0/0/0"));
    EXPECT_EQ(tile.query(), QStringLiteral("session=SESSION-1&key=") + kKey);
    // The server reported 21 as the deepest zoom, so 22 is the first one refused. A refusal is an
    // empty address plus a log line, for a negative zoom as well.
    EXPECT_TRUE(provider->encodeTileUrl(GPSPoint(0, 0), 22).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Google maps: no data available for zoom 22")));
    EXPECT_TRUE(provider->encodeTileUrl(GPSPoint(0, 0), -1).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("invalid zoom level specified (-1)")));

    const QStringList requests = server.requests();
    // This has to be an ASSERT: the lines below index the first two entries and must not run on a
    // shorter list.
    ASSERT_GE(requests.size(), 2);
    EXPECT_TRUE(requests[0].startsWith(QStringLiteral("POST /v1/createSession?key=") + kKey));
    // The viewport request comes second and already holds the token from the first answer, which
    // shows the order set up in readyGoogle().
    EXPECT_TRUE(requests[1].startsWith(QStringLiteral("GET /tile/v1/viewport?session=SESSION-1&key=")));
    EXPECT_TRUE(requests[1].contains(QStringLiteral("zoom=0&north=90&south=-90&east=180&west=-180")));
}

TEST(MapProviders, SeznamTilesetFormatsAndCancelling)
{
    TileServer server;
    Services services(server);
    QNetworkAccessManager network;
    LogCapture log;
    std::unique_ptr<MapsProvider> provider = MapProviderFactory::create(QStringLiteral("Seznam"), &network);
    // The spy is attached before initialize() so that it counts from the very first signal.
    QSignalSpy logo(provider.get(), &MapsProvider::logoUpdated);
    ASSERT_TRUE(provider->initialize());
    ASSERT_TRUE(waitFor([&] { return provider->isTilesReady(); }));
    EXPECT_EQ(provider->getTileSetInfo().maxZoom, 19);
    EXPECT_EQ(provider->getTileSetInfo().attribution, QStringLiteral("test maps"));
    EXPECT_EQ(logo.count(), 1);
    EXPECT_EQ(provider->getLogo().link, QUrl(QString::fromLatin1(SeznamProvider::LOGO_LINK)));
    const QUrl tile = provider->encodeTileUrl(GPSPoint(0, 0), 0);
    EXPECT_EQ(tile.path(), QStringLiteral("/v1/maptiles/basic/256/0/0/0"));

    // Switching format while the tile set is asked for cancels that request.
    provider->initialize();
    // No event loop has run since initialize(), so the request is certain to be still open when
    // the format changes.
    ASSERT_EQ(provider->activeRequestCount(), 1);
    provider->setCurrentFormat(QStringLiteral("aerial"));
    // A tile set belongs to one format. After a switch the provider is not ready until
    // initialize() has fetched the new one.
    EXPECT_FALSE(provider->isTilesReady());
    // The cancelled request leaves the count at once, while its log line is waited for below.
    EXPECT_EQ(provider->activeRequestCount(), 0);
    EXPECT_TRUE(waitFor([&] { return log.contains(QStringLiteral("Seznam maps: Operation canceled")); }));
    provider->initialize();
    ASSERT_TRUE(waitFor([&] { return provider->isTilesReady(); }));
    EXPECT_EQ(provider->encodeTileUrl(GPSPoint(0, 0), 0).path(), QStringLiteral("/v1/maptiles/aerial/256/0/0/0"));
}

TEST(MapTileCache, StoresTilesWithTheirExpiryAndServesThemFromDisk)
{
    TileServer server;
    Services services(server);
    QNetworkAccessManager network;
    std::unique_ptr<MapsProvider> provider = readyGoogle(&network);
    MapTileCache cache(&network, nullptr);
    QList<TileImage> delivered;
    QObject::connect(&cache, &MapTileCache::imageLoaded, [&](const TileImage& t) { delivered.append(t); });
    int errors = 0;
    QObject::connect(&cache, &MapTileCache::connectionError, [&] { ++errors; });
    const MapsProjection projection = provider->createProjection();
    // Takes the corner of a tile in world pixels and gives the coordinates of its middle, clear of
    // the edges where rounding or the wrap at 180 degrees could pick a neighbour. For centre(256,
    // 0, 1) that is pixel (384, 128).
    auto centre = [&](int x, int y, int z) { return projection.adjustCoords(x + 128, y + 128, z); };

    // Zoom 1: max-age of a day.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(cache.loadMapImage(provider.get(), centre(256, 0, 1), 1, 256, 0));
    ASSERT_TRUE(waitFor([&] { return delivered.size() == 1; }));
    EXPECT_FALSE(delivered[0].picture.isNull());
    EXPECT_EQ(delivered[0].x, 256);
    const QString base = tileBase(256, 0, 1);
    ASSERT_TRUE(QFile::exists(base + ".png"));
    const qint64 expiry = fileText(base + ".age").toLongLong();
    // The expiry is the download time in seconds since the epoch plus the max-age of 86400. The
    // download happened between "before" and now, which gives the two bounds.
    EXPECT_GE(expiry, before + 86400);
    EXPECT_LE(expiry, QDateTime::currentSecsSinceEpoch() + 86400);
    EXPECT_FALSE(fileText(base + ".age").contains('\n'));

    // Again: from the folder, before loadMapImage returns, and without a request.
    const int requests = int(server.requests().size());
    ASSERT_TRUE(cache.loadMapImage(provider.get(), centre(256, 0, 1), 1, 256, 0));
    // There is no waitFor() here on purpose: a fresh tile is delivered inside the call.
    EXPECT_EQ(delivered.size(), 2);
    EXPECT_EQ(int(server.requests().size()), requests);

    // An expiry beyond 2038 is still in the future.
    QFile age(base + ".age");
    ASSERT_TRUE(age.open(QIODevice::WriteOnly));
    // This number is above 2147483647. Cut down to a signed 32-bit value it would become
    // -192522496, look expired and cause a request.
    age.write("4102444800");
    // Closing flushes the number to disk before the cache reads it.
    age.close();
    ASSERT_TRUE(cache.loadMapImage(provider.get(), centre(256, 0, 1), 1, 256, 0));
    EXPECT_EQ(delivered.size(), 3);
    EXPECT_EQ(int(server.requests().size()), requests);

    // Zoom 2 has no Cache-Control: stored already expired, so both requests download.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(cache.loadMapImage(provider.get(), centre(0, 0, 2), 2, 0, 0));
        // Three tiles were delivered before the loop, so the totals are 4 and then 5. Waiting
        // inside the loop makes sure the first tile is stored when the second call looks for it.
        ASSERT_TRUE(waitFor([&] { return delivered.size() == 4 + i; }));
    }
    EXPECT_EQ(int(server.requests().size()), requests + 2);
    EXPECT_LT(fileText(tileBase(0, 0, 2) + ".age").toLongLong(), QDateTime::currentSecsSinceEpoch());

    // A tile file without its expiry file is downloaded again.
    QFile::remove(base + ".age");
    ASSERT_TRUE(cache.loadMapImage(provider.get(), centre(256, 0, 1), 1, 256, 0));
    ASSERT_TRUE(waitFor([&] { return delivered.size() == 6; }));
    EXPECT_EQ(int(server.requests().size()), requests + 3);

    // A max-age beyond 32 bits is no max-age.
    ASSERT_TRUE(cache.loadMapImage(provider.get(), centre(0, 0, 6), 6, 0, 0));
    ASSERT_TRUE(waitFor([&] { return delivered.size() == 7; }));
    EXPECT_LT(fileText(tileBase(0, 0, 6) + ".age").toLongLong(), QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(errors, 0);

    // A provider that is not ready serves what is fresh on disk and nothing else.
    auto idle = MapProviderFactory::create(QStringLiteral("Google"), &network);
    // This provider was never initialized and can give no tile address. The zoom 1 tile was just
    // stored again with a day to live and is served; the zoom 2 tile is on disk but expired, so
    // the call returns false.
    EXPECT_TRUE(cache.loadMapImage(idle.get(), centre(256, 0, 1), 1, 256, 0));
    EXPECT_FALSE(cache.loadMapImage(idle.get(), centre(0, 0, 2), 2, 0, 0));
    EXPECT_FALSE(cache.loadMapImage(nullptr, centre(0, 0, 2), 2, 0, 0));

    // Clearing removes tile and expiry files and leaves sub-folders.
    QDir(MapTileCache::cacheFolder()).mkpath(QStringLiteral("keep"));
    MapTileCache::clearImageCache();
    EXPECT_TRUE(QDir(MapTileCache::cacheFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(MapTileCache::cacheFolder()).exists(QStringLiteral("keep")));
    QDir(MapTileCache::cacheFolder()).rmdir(QStringLiteral("keep"));
}

TEST(MapTileCache, BadAnswersWriteNothingAndLogNoKey)
{
    TileServer server;
    Services services(server);
    QNetworkAccessManager network;
    LogCapture log;
    std::unique_ptr<MapsProvider> provider = readyGoogle(&network);
    MapTileCache cache(&network, nullptr);
    QList<TileImage> delivered;
    QObject::connect(&cache, &MapTileCache::imageLoaded, [&](const TileImage& t) { delivered.append(t); });
    int errors = 0;
    QObject::connect(&cache, &MapTileCache::connectionError, [&] { ++errors; });
    const MapsProjection projection = provider->createProjection();

    // 404, redirect and broken picture.
    ASSERT_TRUE(cache.loadMapImage(provider.get(), projection.adjustCoords(128, 128, 3), 3, 0, 0));
    // The three bad answers show themselves differently: the 404 raises connectionError, the
    // redirect leaves a log line, and the broken picture is delivered as a null one. Each wait
    // therefore watches another sign.
    ASSERT_TRUE(waitFor([&] { return errors == 1; }));
    ASSERT_TRUE(cache.loadMapImage(provider.get(), projection.adjustCoords(128, 128, 4), 4, 0, 0));
    ASSERT_TRUE(waitFor([&] { return log.contains(QStringLiteral("must go to:")); }));
    ASSERT_TRUE(cache.loadMapImage(provider.get(), projection.adjustCoords(128, 128, 5), 5, 0, 0));
    ASSERT_TRUE(waitFor([&] { return delivered.size() == 1; }));
    EXPECT_TRUE(delivered[0].picture.isNull());
    for (int z : {3, 4, 5}) {
        EXPECT_FALSE(QFile::exists(tileBase(0, 0, z) + ".png")) << z;
        EXPECT_FALSE(QFile::exists(tileBase(0, 0, z) + ".age")) << z;
    }
    EXPECT_EQ(errors, 1);
    // A stale expiry file of letters removes both files and downloads.
    QDir().mkpath(MapTileCache::cacheFolder());
    for (const char* ext : {".png", ".age"}) {
        QFile f(tileBase(0, 0, 1) + ext);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("junk");
    }
    ASSERT_TRUE(cache.loadMapImage(provider.get(), projection.adjustCoords(128, 128, 1), 1, 0, 0));
    ASSERT_TRUE(waitFor([&] { return delivered.size() == 2; }));
    // The file on disk held "junk", so a valid picture can only have come from the server.
    EXPECT_FALSE(delivered[1].picture.isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("is stale. Removing from cache.")));

    // Without this check the loop below would pass on an empty log.
    ASSERT_FALSE(log.lines().isEmpty());
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(kKey)) << line.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("GPSMaps: Loading path")));
}
