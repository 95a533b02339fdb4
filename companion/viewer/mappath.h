// The GPS track on the map: its points in screen pixels, coloured through a three-colour
// scale, thinned and smoothed into a drawing cache, and drawn through 128-pixel images that
// are kept between paints.
#pragma once

#include "mapprovider.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>

class QPainter;

struct MapsPointCombined
{
    GPSPoint coordinate;
    QPointF pixel;
    QColor color;
    double value = 0;
    int timestamp = 0;
    bool valid = false;
};

// The drawing fields shared by the map's settings and the track.
struct MapDrawingFields
{
    bool restrictRoute = false;
    bool customLineColor = false;
    int restrictedTime = 20000;
    QColor minColor = QColor(255, 0, 0);
    int minColorValue = 0;
    QColor midColor = QColor(0, 255, 0);
    int midColorValue = 0;
    QColor maxColor = QColor(0, 0, 255);
    int maxColorValue = 0;

    bool sameColours(const MapDrawingFields& o) const
    {
        return customLineColor == o.customLineColor && minColor == o.minColor && minColorValue == o.minColorValue &&
               midColor == o.midColor && midColorValue == o.midColorValue && maxColor == o.maxColor &&
               maxColorValue == o.maxColorValue;
    }
};

class DataPath : public MapDrawingFields
{
public:
    DataPath() { clear(); }

    void append(const MapsPointCombined& point);
    void clear();
    void clearCache() const;
    void update(bool force);
    bool isCacheValid() const;
    void updateCache() const;
    // Continues the cache over points appended since it was built, redoing only its last
    // stretch; the result equals a full rebuild.
    void extendCache() const;
    void appendToCache(const MapsPointCombined& point) const;
    // The first cache entry the last build or extension wrote (0 after a full build).
    int firstChangedCacheIndex() const { return changedFrom; }
    // Counts the cache's full builds: an image drawn from an earlier one is out of date.
    unsigned cacheBuilds() const { return builds; }
    void zoom(const MapsProjection& projection, QPoint offset, int zoom);
    void updateColors();
    QColor getColor(int value) const;
    int findCachePosition(int timestamp) const;
    MapsPointCombined findPoint(int timestamp) const;
    QRect boundingRect() const;
    int previousValidPosition(int index) const;
    int nextValidPosition(int index) const;
    static QPointF getCatmull(double t, QPointF p0, QPointF p1, QPointF p2, QPointF p3);

    const QList<MapsPointCombined>& getPoints() const { return points; }
    const QList<MapsPointCombined>& getCache() const { return cache; }
    int getFirstValid() const { return firstValid; }

    int offsetX = 0;
    int offsetY = 0;

private:
    // Builds the cache from the real point at index start on.
    void buildFrom(int start) const;

    QList<MapsPointCombined> points;
    // The points' places at the deepest zoom, for the projection of that half world width.
    QList<QPointF> worldPoints;
    int worldHalfWidth = -1;
    mutable QList<MapsPointCombined> cache;
    int firstValid = -1;
    mutable int minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The last two real points the cache was continued from, with the cache size before each.
    mutable int anchors[2][2] = {{-1, 0}, {-1, 0}};
    mutable int changedFrom = 0;
    mutable unsigned builds = 0;
};

struct TimestampInterval
{
    int from = 0;
    int to = 0;
};

class DataPathImage
{
public:
    struct DataPathImageTile
    {
        int x = 0;
        int y = 0;
        QImage image;
        bool upToDate = false;
        QList<TimestampInterval> intervals;
        unsigned lastPaintCycle = 0;
    };

    static constexpr qint64 kMaxTiles = 6000000;

    DataPathImage();

    void setDataPath(const DataPath& path);
    void restrictPath(int from, int to);
    void clearTiles();
    // The path's cache was extended (DataPath::extendCache): only the tiles its new stretch
    // passes through are drawn again; a grid that moved is built anew.
    void pathExtended();
    void clear();
    void paintPath(QPainter& painter, QSize size);

    const QList<DataPathImageTile>& getTiles() const { return tiles; }
    // How many render tiles were drawn anew since the counter was last read (benchmarks, tests).
    int takeGeneratedCount() { return std::exchange(generated, 0); }
    // Draws every tile from the whole track instead of the stretches it spends in the tile
    // (the tests compare the two).
    void setWalkWholeCache(bool on) { walkWholeCache = on; }

private:
    void paintTile(int index, QPainter& painter, unsigned cycle);
    void generateTile(DataPathImageTile& tile);
    void loadTilesTimeintervals();
    // Adds the cache entries from index first on to the intervals of the tiles they lie in;
    // with dirty set, those tiles are drawn again.
    void walkIntervals(int first, bool dirty);
    bool tileNeedsUpdate(int index, TimestampInterval a, TimestampInterval b) const;

    int marginX = 1;
    int marginY = 1;
    const DataPath* path = nullptr;
    QList<DataPathImageTile> tiles;
    int restrictFrom = -1;
    int restrictTo = -1;
    int lastFrom = 0;
    int lastTo = 0;
    int gridWidth = -1;
    int gridHeight = -1;
    QPoint gridOrigin;
    // The path's cache build the tiles were drawn from.
    unsigned drawnFrom = 0;
    MapDrawingFields fields;
    bool intervalsLoaded = false;
    bool walkWholeCache = false;
    int generated = 0;
    // Counts this image's paints: a tile left out of the last one is drawn anew.
    unsigned paintCycle = 0;
};
