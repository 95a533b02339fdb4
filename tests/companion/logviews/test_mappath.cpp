// The GPS track's drawing cache (thinning, smoothing, colours, lookup) and its render tiles.
#include "logviewsupport.h"

#include "viewer/mappath.h"

#include <QPainter>

using namespace logviews;

namespace {

MapsPointCombined fix(double x, double y, int t, double value = 0, bool valid = true)
{
    MapsPointCombined p;
    p.coordinate = GPSPoint(50 + y / 1e4, 14 + x / 1e4);
    p.pixel = QPointF(x, y);
    p.timestamp = t;
    p.value = value;
    p.valid = valid;
    return p;
}

// A path of fixes along x at the given positions (1 s apart), with a fix 4 px before and after
// so that the gap in question is neither the first nor the last.
DataPath pathAlong(const QList<double>& xs)
{
    DataPath path;
    int t = 0;
    for (double x : xs)
        path.append(fix(x, 0, t += 1000));
    path.updateCache();
    return path;
}

int inserted(const DataPath& path)
{
    int count = 0;
    for (const MapsPointCombined& p : path.getCache())
        count += p.valid ? 0 : 1;
    return count;
}

}  // namespace

TEST(MapPath, ThinningAndSmoothingOfGaps)
{
    struct Case
    {
        double gap;
        int cachedEnd;  // whether the far end of the gap is cached
        int insertedPoints;
    };
    // Start at 0, the gap from 10 to 10 + gap, then 20 pixels on to the end.
    const Case cases[] = {{2, 0, 0}, {3, 1, 0}, {5, 1, 0}, {6, 1, 1}, {9, 1, 2}, {3003, 1, 999}};
    for (const Case& c : cases) {
        LogCapture log;
        const DataPath path = pathAlong({0, 10, 10 + c.gap, 30 + c.gap});
        QList<double> xs;
        for (const MapsPointCombined& p : path.getCache())
            if (p.valid)
                xs << p.pixel.x();
        EXPECT_EQ(xs.contains(10 + c.gap), c.cachedEnd == 1) << c.gap;
        // The gaps 0-10 (ends at the second point) and the one to the last point are never
        // smoothed, so every inserted point belongs to the gap in question.
        EXPECT_EQ(inserted(path), c.insertedPoints) << c.gap;
        EXPECT_EQ(log.contains(QStringLiteral("Possibly invalid path")), c.gap > 3002) << c.gap;
    }
    // One inserted point at t = 0.5 lies half way in time and value.
    DataPath path;
    path.append(fix(0, 0, 0, 0));
    path.append(fix(10, 0, 1000, 10));
    path.append(fix(16, 0, 2000, 30));
    path.append(fix(30, 0, 3000, 40));
    path.updateCache();
    ASSERT_EQ(path.getCache().size(), 5);
    const MapsPointCombined& mid = path.getCache()[2];
    EXPECT_FALSE(mid.valid);
    EXPECT_EQ(mid.timestamp, 1500);
    EXPECT_DOUBLE_EQ(mid.value, 20);
    EXPECT_NEAR(mid.pixel.x(), 13.0, 0.5);
    EXPECT_EQ(mid.coordinate, GPSPoint(0, 0));
}

TEST(MapPath, CacheEmptyForOnePointAndStartsAtFirstValidFix)
{
    DataPath one;
    one.append(fix(5, 5, 0));
    one.update(false);
    EXPECT_TRUE(one.getCache().isEmpty());
    EXPECT_EQ(one.findPoint(0).pixel, QPointF(0, 0));
    EXPECT_TRUE(one.boundingRect().isEmpty());

    DataPath path;
    path.append(fix(0, 0, 0, 0, false));
    path.append(fix(100, 0, 1000));
    path.append(fix(120, 0, 2000));
    EXPECT_EQ(path.getFirstValid(), 1);
    EXPECT_FALSE(path.isCacheValid());
    path.update(false);
    ASSERT_FALSE(path.getCache().isEmpty());
    EXPECT_EQ(path.getCache().first().pixel, QPointF(100, 0));
    EXPECT_TRUE(path.isCacheValid());
    path.offsetX = 7;
    EXPECT_EQ(path.boundingRect(), QRect(QPoint(107, 0), QPoint(127, 0)));
}

TEST(MapPath, ColourScaleAndLookup)
{
    DataPath path;
    path.minColorValue = 0;
    path.midColorValue = 50;
    path.maxColorValue = 100;
    EXPECT_EQ(path.getColor(25), QColor(128, 128, 0));
    EXPECT_EQ(path.getColor(75), QColor(0, 128, 128));
    EXPECT_EQ(path.getColor(100), QColor(0, 0, 255));
    EXPECT_EQ(path.getColor(-1), QColor(255, 0, 0));
    DataPath defaults;
    EXPECT_EQ(defaults.getColor(-1), QColor(255, 0, 0));
    EXPECT_EQ(defaults.getColor(0), QColor(0, 0, 255));

    const DataPath timed = pathAlong({0, 10, 20});  // cache timestamps 1000, 2000, 3000
    ASSERT_EQ(timed.getCache().size(), 3);
    EXPECT_EQ(timed.findCachePosition(2500), 1);
    EXPECT_EQ(timed.findCachePosition(3000), 2);
    EXPECT_EQ(timed.findCachePosition(9000), 2);
    EXPECT_EQ(timed.findCachePosition(-5), 0);
}

// Live growth continues the cache; the result is the cache of a full rebuild.
TEST(MapPath, ExtendingTheCacheEqualsRebuildingIt)
{
    DataPath grown;
    DataPath whole;
    int t = 0;
    double x = 0;
    for (int batch = 0; batch < 30; ++batch) {
        for (int k = 0; k < 7; ++k) {
            x += (k % 3 == 0) ? 1.5 : 9.0 + k;  // thinned points and smoothed gaps
            const MapsPointCombined p = fix(x, std::sin(x / 30) * 40, t += 500, x, (k + batch) % 11 != 0);
            grown.append(p);
            whole.append(p);
        }
        grown.extendCache();
    }
    whole.updateCache();
    ASSERT_EQ(grown.getCache().size(), whole.getCache().size());
    for (int i = 0; i < whole.getCache().size(); ++i) {
        EXPECT_EQ(grown.getCache()[i].timestamp, whole.getCache()[i].timestamp) << i;
        EXPECT_NEAR(grown.getCache()[i].pixel.x(), whole.getCache()[i].pixel.x(), 1e-9) << i;
        EXPECT_NEAR(grown.getCache()[i].pixel.y(), whole.getCache()[i].pixel.y(), 1e-9) << i;
    }
    EXPECT_EQ(grown.boundingRect(), whole.boundingRect());
}

TEST(MapPathImage, RedrawsOnlyTilesTouchedByTheMovedWindow)
{
    // A track from left to right over 4 render tiles, one fix every 4 px and 100 ms.
    DataPath path;
    for (int i = 0; i <= 128; ++i)
        path.append(fix(i * 4, 10, i * 100));
    path.restrictRoute = true;
    path.updateCache();
    DataPathImage image;
    image.setDataPath(path);
    QImage screen(600, 200, QImage::Format_ARGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    image.restrictPath(0, 12800);
    image.paintPath(painter, screen.size());
    EXPECT_EQ(image.getTiles().size(), 5);  // (h / 128 + 1) x (w / 128 + 1)
    EXPECT_EQ(image.takeGeneratedCount(), 5);
    image.paintPath(painter, screen.size());
    EXPECT_EQ(image.takeGeneratedCount(), 0);
    // The window 0..12800 moves to 100..12700: only the tiles that hold the two moved edges
    // (the first tile 0..3200, the fourth 9600..12800) are drawn again.
    image.restrictPath(100, 12700);
    image.paintPath(painter, screen.size());
    EXPECT_EQ(image.takeGeneratedCount(), 2);
    // A tile left out of one paint is drawn anew when it comes back.
    image.paintPath(painter, QSize(100, 200));
    EXPECT_EQ(image.takeGeneratedCount(), 0);
    image.paintPath(painter, screen.size());
    EXPECT_EQ(image.takeGeneratedCount(), 4);
    painter.end();
    // The track is red without the colour scale.
    EXPECT_EQ(screen.pixelColor(200, 10), QColor(255, 0, 0));
}

TEST(MapPathImage, OversizedTrackIsNotDrawnAndAllocatesNothing)
{
    DataPath path;
    path.append(fix(0, 0, 0));
    path.append(fix(400000000, 400000000, 1000));
    path.append(fix(400000010, 400000000, 2000));
    path.updateCache();
    DataPathImage image;
    image.setDataPath(path);
    QImage screen(100, 100, QImage::Format_ARGB32);
    QPainter painter(&screen);
    image.paintPath(painter, screen.size());
    EXPECT_TRUE(image.getTiles().isEmpty());
}

// A tile is drawn from the stretches the track spends in it: the picture is the one drawn
// from the whole track, also for a track that comes back to a tile and with a colour scale.
TEST(MapPathImage, TilesDrawnFromTheirStretchesMatchTheWholeTrack)
{
    DataPath path;
    for (int i = 0; i < 2000; ++i) {
        const double a = i / 60.0;
        path.append(fix(300 + 250 * std::cos(a) + 40 * std::sin(a * 7), 250 + 200 * std::sin(a * 1.3), i * 100, i % 300));
    }
    path.customLineColor = true;
    path.minColorValue = 0;
    path.midColorValue = 150;
    path.maxColorValue = 300;
    path.updateColors();
    path.restrictRoute = true;
    auto draw = [&](bool whole, int from, int to) {
        DataPathImage image;
        image.setWalkWholeCache(whole);
        image.setDataPath(path);
        image.restrictPath(from, to);
        QImage screen(640, 520, QImage::Format_ARGB32);
        screen.fill(Qt::white);
        QPainter painter(&screen);
        image.paintPath(painter, screen.size());
        return screen;
    };
    for (const auto& [from, to] : {std::pair{0, 200000}, std::pair{30000, 90000}, std::pair{150000, 151000}}) {
        const QImage whole = draw(true, from, to);
        EXPECT_EQ(draw(false, from, to), whole) << from;
        int drawn = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                drawn += whole.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(drawn, 20) << from;
    }
}

// Live growth: the tiles follow the extended track without being thrown away; what they show
// is what a fresh image of the whole track shows, and only tiles the new stretch reaches are
// drawn again.
TEST(MapPathImage, ExtendedTrackRedrawsOnlyItsNewStretchAndMatchesAFreshImage)
{
    DataPath path;
    int t = 0;
    auto add = [&](int count) {
        for (int k = 0; k < count; ++k, t += 1000) {
            // Eastwards from the top-left corner (the grid's origin stays), up and down.
            const int i = t / 1000;
            path.append(fix(20 + 2 * i, 20 + 100 * (1 - std::cos(i / 9.0)), t));
        }
    };
    add(40);
    path.updateCache();
    DataPathImage live;
    live.setDataPath(path);
    QImage screen(700, 500, QImage::Format_ARGB32);
    auto paint = [&](DataPathImage& image) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        image.paintPath(painter, screen.size());
        return screen.copy();
    };
    paint(live);
    live.takeGeneratedCount();
    int rebuilt = 0;
    for (int batch = 0; batch < 25; ++batch) {
        add(10);
        path.extendCache();
        live.pathExtended();
        const QImage grown = paint(live);
        const int generated = live.takeGeneratedCount();
        DataPathImage fresh;
        fresh.setDataPath(path);
        const QImage expected = paint(fresh);
        ASSERT_EQ(grown, expected) << "batch " << batch;
        if (generated == fresh.takeGeneratedCount())
            ++rebuilt;
        else
            EXPECT_LE(generated, 4) << "batch " << batch;
    }
    // The grid moves now and then (a wider track), not every batch.
    EXPECT_LT(rebuilt, 12);
}

// The image keeps its tiles from paint to paint: what it shows after the view pans, zooms and
// changes size, after the track is built again with the same bounds, and while the track
// grows, is what a fresh image drawn from the whole track shows.
TEST(MapPathImage, KeptTilesFollowPanZoomResizeRebuildAndGrowth)
{
    const MapsProjection projection(20, 256);
    DataPath path;
    int fixes = 0;
    int zoom = 15;
    QPoint offset;
    // Fixes as live logging brings them, projected into the track's frame.
    auto add = [&](int count) {
        for (int k = 0; k < count; ++k, ++fixes) {
            MapsPointCombined p;
            p.coordinate = GPSPoint(50.08 + 0.002 * std::sin(fixes / 70.0), 14.42 + 0.003 * std::cos(fixes / 90.0) + fixes * 0.00001);
            p.pixel = QPointF(projection.getCoords(p.coordinate, offset, zoom));
            p.timestamp = fixes * 1000;
            p.value = fixes % 100;
            p.valid = true;
            path.append(p);
        }
    };
    add(600);
    auto zoomTo = [&](int z) {
        zoom = z;
        const QPoint centre = projection.gpsToPoint(path.getPoints().first().coordinate, zoom);
        offset = QPoint(300 - centre.x(), 200 - centre.y());
        path.zoom(projection, offset, zoom);
    };
    zoomTo(15);
    DataPathImage kept;
    kept.setDataPath(path);
    QSize size(640, 420);
    auto paint = [&](DataPathImage& image) {
        QImage screen(size, QImage::Format_ARGB32);
        screen.fill(Qt::white);
        QPainter painter(&screen);
        image.paintPath(painter, size);
        painter.end();
        return screen;
    };
    auto expectAsFresh = [&](const char* step) {
        const QImage shown = paint(kept);
        DataPathImage fresh;
        fresh.setWalkWholeCache(true);
        fresh.setDataPath(path);
        const QImage expected = paint(fresh);
        int drawn = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                drawn += expected.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(drawn, 50) << step;
        EXPECT_EQ(shown, expected) << step;
    };
    expectAsFresh("first paint");
    path.offsetX += 37;  // a pan, as the map's translation moves the track
    path.offsetY -= 121;
    expectAsFresh("pan");
    size = QSize(300, 200);
    expectAsFresh("smaller");
    size = QSize(900, 700);
    expectAsFresh("larger");
    zoomTo(16);
    expectAsFresh("zoom in");
    zoomTo(14);
    expectAsFresh("zoom out");
    // The same fixes mirrored within their bounds: the cache is built again, its bounds stay.
    const QRect bounds = path.boundingRect();
    QList<MapsPointCombined> mirrored = path.getPoints();
    path.clear();
    for (MapsPointCombined p : mirrored) {
        p.pixel = QPointF(p.pixel.x(), bounds.top() + bounds.bottom() - p.pixel.y());
        path.append(p);
    }
    path.updateCache();
    ASSERT_EQ(path.boundingRect().size(), bounds.size());
    expectAsFresh("rebuilt with the same bounds");
    for (int batch = 0; batch < 5; ++batch) {
        add(40);
        path.extendCache();
        kept.pathExtended();
        expectAsFresh("grown");
    }
}
