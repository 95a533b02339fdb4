#include "mappath.h"

#include <algorithm>
#include <QDebug>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

bool nearlyEqual(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool pixelEqual(double a, double b)
{
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return nearlyEqual(a, b);
}

// std::round, std::floor and std::ceil without the library's calls: a deep zoom makes hundreds
// of thousands of cache entries. Values out of the 64-bit integers' reach go to the library.
constexpr double kExactReach = 4.5e15;

double roundHalfAway(double x)
{
    if (!(std::abs(x) < kExactReach))
        return std::round(x);
    const double t = double(qint64(x));  // toward zero; x - t is exact
    const double d = x - t;
    return d >= 0.5 ? t + 1 : d <= -0.5 ? t - 1 : t;
}

double floorOf(double x)
{
    if (!(std::abs(x) < kExactReach))
        return std::floor(x);
    const double t = double(qint64(x));
    return t > x ? t - 1 : t;
}

double ceilOf(double x)
{
    if (!(std::abs(x) < kExactReach))
        return std::ceil(x);
    const double t = double(qint64(x));
    return t < x ? t + 1 : t;
}

// The components of a colour, read once for the many points of a segment.
struct Rgb
{
    int r, g, b;
    explicit Rgb(const QColor& c) : r(c.red()), g(c.green()), b(c.blue()) {}
};

// The colour between c1 and c2 at f, invalid when a component leaves 0..255.
QColor blend(Rgb c1, Rgb c2, double f)
{
    const int r = int(roundHalfAway(c1.r + (c2.r - c1.r) * f));
    const int g = int(roundHalfAway(c1.g + (c2.g - c1.g) * f));
    const int b = int(roundHalfAway(c1.b + (c2.b - c1.b) * f));
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        return {};
    return QColor(r, g, b);
}

QColor blend(const QColor& c1, const QColor& c2, double f)
{
    return blend(Rgb(c1), Rgb(c2), f);
}

// A Catmull-Rom segment's terms, worked out once for its points (getCatmull's arithmetic).
struct CatmullTerms
{
    double x[4], y[4];
    CatmullTerms(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
    {
        auto terms = [](double* k, double a0, double a1, double a2, double a3) {
            k[0] = 2 * a1;
            k[1] = a2 - a0;
            k[2] = 2 * a0 - 5 * a1 + 4 * a2 - a3;
            k[3] = 3 * a1 - a0 - 3 * a2 + a3;
        };
        terms(x, p0.x(), p1.x(), p2.x(), p3.x());
        terms(y, p0.y(), p1.y(), p2.y(), p3.y());
    }
    QPointF at(double t) const
    {
        const double t2 = t * t;
        const double t3 = t2 * t;
        return {0.5 * (x[0] + x[1] * t + x[2] * t2 + x[3] * t3), 0.5 * (y[0] + y[1] * t + y[2] * t2 + y[3] * t3)};
    }
};

constexpr int kEmptyMin = 1073741823;
constexpr int kEmptyMax = -1073741824;

}  // namespace

// ---------------------------------------------------------------------------------------------
// DataPath

void DataPath::append(const MapsPointCombined& point)
{
    points.append(point);
    points.last().color = getColor(int(std::round(point.value)));
    if (firstValid == -1 && point.valid)
        firstValid = int(points.size()) - 1;
}

void DataPath::clear()
{
    points.clear();
    worldPoints.clear();
    firstValid = -1;
    offsetX = 0;
    offsetY = 0;
    clearCache();
}

void DataPath::clearCache() const
{
    cache.clear();
    minX = minY = kEmptyMin;
    maxX = maxY = kEmptyMax;
    anchors[0][0] = anchors[1][0] = -1;
    anchors[0][1] = anchors[1][1] = 0;
}

void DataPath::update(bool force)
{
    if (force || !isCacheValid())
        updateCache();
}

bool DataPath::isCacheValid() const
{
    if (firstValid == -1)
        return true;
    if (cache.isEmpty())
        return false;
    const MapsPointCombined& a = cache.first();
    const MapsPointCombined& b = points[firstValid];
    return nearlyEqual(a.coordinate.latitude, b.coordinate.latitude) &&
           nearlyEqual(a.coordinate.longitude, b.coordinate.longitude) && nearlyEqual(a.value, b.value) &&
           pixelEqual(a.pixel.x(), b.pixel.x()) && pixelEqual(a.pixel.y(), b.pixel.y()) && a.timestamp == b.timestamp &&
           a.color == b.color;
}

void DataPath::appendToCache(const MapsPointCombined& point) const
{
    const double x = point.pixel.x();
    const double y = point.pixel.y();
    if (x < minX)
        minX = int(floorOf(x));
    if (x > maxX)
        maxX = int(ceilOf(x));
    if (y < minY)
        minY = int(floorOf(y));
    if (y > maxY)
        maxY = int(ceilOf(y));
    cache.append(point);
}

void DataPath::updateCache() const
{
    ++builds;
    clearCache();
    changedFrom = 0;
    if (points.size() < 2 || firstValid == -1)
        return;
    buildFrom(firstValid);
}

void DataPath::extendCache() const
{
    if (cache.isEmpty() || anchors[1][0] < 0 || points.size() < 2) {
        updateCache();
        return;
    }
    // The fill before the last real point depends on the points after it: redo from the one
    // before it.
    const int slot = anchors[0][0] >= 0 ? 0 : 1;
    const int start = anchors[slot][0];
    const int size = anchors[slot][1];
    cache.resize(size);
    changedFrom = size;
    buildFrom(start);
}

void DataPath::buildFrom(int i) const
{
    const int n = int(points.size());
    while (i < n) {
        anchors[0][0] = anchors[1][0];
        anchors[0][1] = anchors[1][1];
        anchors[1][0] = i;
        anchors[1][1] = int(cache.size());
        appendToCache(points[i]);
        const QPointF pi = points[i].pixel;
        int j = i + 1;
        unsigned d = 0;
        bool found = false;
        for (; j < n; ++j) {
            if (!points[j].valid)
                continue;
            const QPointF pj = points[j].pixel;
            d = unsigned(std::abs(pi.x() - pj.x()) + std::abs(pi.y() - pj.y()));
            if (d > 2) {
                found = true;
                break;
            }
        }
        if (!found)
            return;
        if (j > 1 && j < n - 1) {
            const unsigned s = d / 3;
            int count = 0;
            double dt = 0;
            if (d > 3002) {
                qDebug() << "Possibly invalid path";
                count = 999;
                dt = 0.001;
            } else if (s > 1) {
                count = int(s) - 1;
                dt = 1.0 / s;
            }
            const MapsPointCombined& p0 = points[previousValidPosition(i)];
            const MapsPointCombined& p1 = points[i];
            const MapsPointCombined& p2 = points[j];
            const MapsPointCombined& p3 = points[nextValidPosition(j)];
            const CatmullTerms curve(p0.pixel, p1.pixel, p2.pixel, p3.pixel);
            const Rgb c1(p1.color), c2(p2.color);
            // Between two points of one colour every blend is that colour.
            const bool oneColour = c1.r == c2.r && c1.g == c2.g && c1.b == c2.b;
            const QColor colour(c1.r, c1.g, c1.b);
            double t = 0;
            for (int k = 1; k <= count; ++k) {
                t += dt;
                MapsPointCombined m;
                m.pixel = curve.at(t);
                m.timestamp = int(roundHalfAway(p1.timestamp + t * (double(p2.timestamp) - p1.timestamp)));
                m.value = p1.value + t * (p2.value - p1.value);
                m.color = oneColour ? colour : blend(c1, c2, t);
                m.valid = false;
                appendToCache(m);
            }
        }
        i = j;
    }
}

void DataPath::zoom(const MapsProjection& projection, QPoint offset, int zoomLevel)
{
    if (worldHalfWidth != projection.halfWorldWidth() || worldPoints.size() > points.size()) {
        worldPoints.clear();
        worldHalfWidth = projection.halfWorldWidth();
    }
    worldPoints.reserve(points.size());
    for (qsizetype k = worldPoints.size(); k < points.size(); ++k)
        worldPoints.append(projection.worldPoint(points[k].coordinate));
    for (qsizetype k = 0; k < points.size(); ++k)
        points[k].pixel = QPointF(projection.getCoordsOfWorld(worldPoints[k], offset, zoomLevel));
    offsetX = 0;
    offsetY = 0;
    updateCache();
}

void DataPath::updateColors()
{
    for (MapsPointCombined& p : points)
        p.color = getColor(int(std::round(p.value)));
    updateCache();
}

QColor DataPath::getColor(int v) const
{
    if (v < minColorValue)
        return minColor;
    if (v < midColorValue)
        return blend(minColor, midColor, double(v - minColorValue) / double(midColorValue - minColorValue));
    if (v >= maxColorValue)
        return maxColor;
    return blend(midColor, maxColor, double(v - midColorValue) / double(maxColorValue - midColorValue));
}

int DataPath::findCachePosition(int timestamp) const
{
    int lo = 0;
    int hi = int(cache.size()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int t = cache[mid].timestamp;
        if (t == timestamp)
            return mid;
        if (t < timestamp)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return lo == 0 ? 0 : lo - 1;
}

MapsPointCombined DataPath::findPoint(int timestamp) const
{
    if (cache.isEmpty()) {
        MapsPointCombined none;
        none.color = QColor();
        return none;
    }
    MapsPointCombined p = cache[findCachePosition(timestamp)];
    p.pixel += QPointF(offsetX, offsetY);
    return p;
}

QRect DataPath::boundingRect() const
{
    return QRect(QPoint(minX + offsetX, minY + offsetY), QPoint(maxX + offsetX, maxY + offsetY));
}

int DataPath::previousValidPosition(int index) const
{
    for (int k = index - 1; k >= 0; --k) {
        if (points[k].valid)
            return k;
    }
    return index;
}

int DataPath::nextValidPosition(int index) const
{
    for (int k = index + 1; k < int(points.size()); ++k) {
        if (points[k].valid)
            return k;
    }
    return index;
}

QPointF DataPath::getCatmull(double t, QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    return CatmullTerms(p0, p1, p2, p3).at(t);
}

// ---------------------------------------------------------------------------------------------
// DataPathImage

DataPathImage::DataPathImage()
{
    clear();
}

void DataPathImage::setDataPath(const DataPath& p)
{
    path = &p;
    clearTiles();
}

void DataPathImage::restrictPath(int from, int to)
{
    restrictFrom = from;
    restrictTo = to;
}

void DataPathImage::clearTiles()
{
    tiles.clear();
    gridWidth = gridHeight = -1;
    intervalsLoaded = false;
}

void DataPathImage::clear()
{
    clearTiles();
    restrictFrom = restrictTo = -1;
    lastFrom = std::numeric_limits<int>::min();
    lastTo = std::numeric_limits<int>::max();
}

void DataPathImage::paintPath(QPainter& painter, QSize size)
{
    if (path == nullptr)
        return;
    const QRect r = path->boundingRect();
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    if (x2 < x1 || y2 < y1)
        return;
    const int w = x2 - x1 + 1;
    const int h = y2 - y1 + 1;
    if (w != gridWidth || h != gridHeight || !fields.sameColours(*path) || drawnFrom != path->cacheBuilds()) {
        clearTiles();
        // Checked before anything is allocated.
        const qint64 count = qint64(h / 128 + 1) * qint64(w / 128 + 1);
        if (count > kMaxTiles)
            return;
        tiles = QList<DataPathImageTile>(qsizetype(count));
        gridWidth = w;
        gridHeight = h;
        gridOrigin = r.topLeft() - QPoint(path->offsetX, path->offsetY);
    }
    fields = *path;
    if (!intervalsLoaded) {
        loadTilesTimeintervals();
        intervalsLoaded = true;
    }
    int from = -1073741824;
    int to = 1073741823;
    if (fields.restrictRoute) {
        from = restrictFrom;
        to = restrictTo;
    }
    const TimestampInterval a{std::min(lastFrom, from), std::max(lastFrom, from)};
    const TimestampInterval b{std::min(lastTo, to), std::max(lastTo, to)};

    const int W = size.width();
    const int H = size.height();
    const int rowFrom = y1 < 0 ? (-y1) >> 7 : 0;
    const int rowTo = y2 < H ? (y2 - y1) >> 7 : (H - 1 - y1) >> 7;
    const int colFrom = x1 < 0 ? (-x1) >> 7 : 0;
    const int colTo = x2 < W ? (x2 - x1) >> 7 : (W - 1 - x1) >> 7;
    const int perRow = w / 128 + 1;
    const bool sameWindow = from == lastFrom && to == lastTo;
    for (int row = rowFrom; row <= rowTo; ++row) {
        for (int col = colFrom; col <= colTo; ++col) {
            const qint64 index = qint64(row) * perRow + col;
            if (index < 0 || index >= tiles.size())
                continue;
            DataPathImageTile& tile = tiles[index];
            tile.x = x1 + 128 * col;
            tile.y = y1 + 128 * row;
            if (!sameWindow && tileNeedsUpdate(int(index), a, b))
                tile.upToDate = false;
            paintTile(int(index), painter, paintCycle);
        }
    }
    ++paintCycle;
    lastFrom = from;
    lastTo = to;
    drawnFrom = path->cacheBuilds();
}

void DataPathImage::paintTile(int index, QPainter& painter, unsigned cycle)
{
    DataPathImageTile& tile = tiles[index];
    // No stretch of the track lies in the tile: there is nothing to draw.
    if (intervalsLoaded && !walkWholeCache && tile.intervals.isEmpty()) {
        tile.image = QImage();
        tile.upToDate = false;
        tile.lastPaintCycle = cycle;
        return;
    }
    if (!tile.upToDate || cycle - tile.lastPaintCycle > 1)
        generateTile(tile);
    painter.drawImage(tile.x - marginX, tile.y - marginY, tile.image);
    tile.lastPaintCycle = cycle;
}

void DataPathImage::loadTilesTimeintervals()
{
    if (path->getPoints().size() > 1 && !path->isCacheValid())
        path->updateCache();
    walkIntervals(0, false);
}

void DataPathImage::walkIntervals(int first, bool dirty)
{
    const QRect r = path->boundingRect();
    const int x1 = r.left();
    const int y1 = r.top();
    const int perRow = gridWidth / 128 + 1;
    auto tileOf = [&](const MapsPointCombined& entry) {
        const int px = int(roundHalfAway(entry.pixel.x() + path->offsetX));
        const int py = int(roundHalfAway(entry.pixel.y() + path->offsetY));
        const qint64 d = qint64(perRow) * ((py - y1) >> 7) + ((px - x1) >> 7);
        return d < 0 || d >= tiles.size() ? qint64(-1) : d;
    };
    const QList<MapsPointCombined>& cache = path->getCache();
    DataPathImageTile* grid = tiles.data();
    qint64 previous = first > 0 && first <= cache.size() ? tileOf(cache[first - 1]) : -1;
    // The last interval of the tile `previous`, which the entries continue while they stay in it.
    TimestampInterval* open = previous >= 0 && !grid[previous].intervals.isEmpty() ? &grid[previous].intervals.last() : nullptr;
    // The pixels of the tile `previous`: an entry within them is in it, unrounded.
    double left = 1, right = 0, top = 1, bottom = 0;
    auto bound = [&](qint64 d) {
        left = x1 + 128.0 * double(d % perRow);
        top = y1 + 128.0 * double(d / perRow);
        right = left + 127;
        bottom = top + 127;
    };
    if (previous >= 0)
        bound(previous);
    for (int k = first; k < cache.size(); ++k) {
        const MapsPointCombined& entry = cache[k];
        const double x = entry.pixel.x() + path->offsetX;
        const double y = entry.pixel.y() + path->offsetY;
        const qint64 d = x >= left && x <= right && y >= top && y <= bottom ? previous : tileOf(entry);
        if (d < 0)
            continue;
        if (d != previous || open == nullptr) {
            if (open != nullptr)
                open->to = entry.timestamp;
            QList<TimestampInterval>& list = grid[d].intervals;
            list.append({entry.timestamp, entry.timestamp});
            open = &list.last();
            previous = d;
            bound(d);
        }
        open->to = entry.timestamp;
        if (dirty)
            grid[d].upToDate = false;
    }
}

void DataPathImage::pathExtended()
{
    if (path == nullptr || !intervalsLoaded || tiles.isEmpty()) {
        clearTiles();
        return;
    }
    const QRect r = path->boundingRect();
    const int w = r.width();
    const int h = r.height();
    const QPoint origin = r.topLeft() - QPoint(path->offsetX, path->offsetY);
    // Tiles are indexed from the track's top-left corner: a corner that moved, or a wider
    // grid, changes every index.
    if (w <= 0 || h <= 0 || origin != gridOrigin || w / 128 != gridWidth / 128) {
        clearTiles();
        return;
    }
    const qint64 count = qint64(h / 128 + 1) * qint64(w / 128 + 1);
    if (count > kMaxTiles) {
        clearTiles();
        return;
    }
    if (count > tiles.size())
        tiles.resize(qsizetype(count));
    gridWidth = w;
    gridHeight = h;
    const QList<MapsPointCombined>& cache = path->getCache();
    const int first = std::clamp(path->firstChangedCacheIndex(), 0, int(cache.size()));
    // What the redone stretch left in the intervals goes; those tiles are drawn again.
    if (first < cache.size()) {
        const int t0 = cache[first].timestamp;
        for (DataPathImageTile& tile : tiles) {
            QList<TimestampInterval>& list = tile.intervals;
            while (!list.isEmpty() && list.last().from >= t0) {
                list.removeLast();
                tile.upToDate = false;
            }
            if (!list.isEmpty() && list.last().to >= t0) {
                list.last().to = t0;
                tile.upToDate = false;
            }
        }
    }
    walkIntervals(first, true);
    drawnFrom = path->cacheBuilds();
}

bool DataPathImage::tileNeedsUpdate(int index, TimestampInterval a, TimestampInterval b) const
{
    for (const TimestampInterval& i : tiles[index].intervals) {
        if ((i.from < a.to && a.from < i.to) || (i.from < b.to && b.from < i.to))
            return true;
    }
    return false;
}

void DataPathImage::generateTile(DataPathImageTile& tile)
{
    ++generated;
    if (tile.image.isNull())
        tile.image = QImage(130, 130, QImage::Format_ARGB32_Premultiplied);
    tile.image.fill(Qt::transparent);
    QPen pen(QBrush(Qt::red), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QPainter painter(&tile.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);

    if (path->getPoints().size() > 1 && !path->isCacheValid())
        path->updateCache();
    const QList<MapsPointCombined>& cache = path->getCache();
    int start = 0;
    int end = int(cache.size());
    if (fields.restrictRoute && restrictFrom >= 0)
        start = path->findCachePosition(restrictFrom);
    if (fields.restrictRoute && restrictTo >= 0)
        end = path->findCachePosition(restrictTo) + 1;
    // Only the stretches of the track during which it is in this tile (its intervals, with a
    // fix of margin on both sides) can hold a segment to draw; without intervals, all of it.
    QList<QPair<int, int>> ranges;
    if (!intervalsLoaded || walkWholeCache) {
        if (start < end)
            ranges.append({start, end});
    } else {
        for (const TimestampInterval& interval : tile.intervals) {
            const int a = std::max(start, path->findCachePosition(interval.from) - 2);
            const int b = std::min(end, path->findCachePosition(interval.to) + 3);
            if (a >= b)
                continue;
            if (!ranges.isEmpty() && a <= ranges.last().second)
                ranges.last().second = std::max(ranges.last().second, b);
            else
                ranges.append({a, b});
        }
    }
    const QPointF shift(path->offsetX - tile.x, path->offsetY - tile.y);
    const QPointF margin(marginX, marginY);
    auto inside = [](QPointF p) {
        const long x = std::lround(p.x());
        const long y = std::lround(p.y());
        return x >= 0 && x <= 127 && y >= 0 && y <= 127;
    };
    auto draw = [&](const MapsPointCombined& from, QPointF fromLocal, const MapsPointCombined& to, QPointF toLocal) {
        if (fields.customLineColor) {
            QLinearGradient gradient(fromLocal, toLocal);
            gradient.setColorAt(0, from.color);
            gradient.setColorAt(1, to.color);
            pen.setBrush(gradient);
            painter.setPen(pen);
        }
        painter.drawLine(fromLocal + margin, toLocal + margin);
    };
    for (const auto& [rangeStart, rangeEnd] : std::as_const(ranges)) {
        int prev = rangeStart;
        QPointF prevLocal = cache[prev].pixel + shift;
        int state = 0;
        int k = rangeStart + 1;
        while (k < rangeEnd) {
            const QPointF curLocal = cache[k].pixel + shift;
            const bool in = inside(curLocal);
            switch (state) {
            case 0:
                if (in) {
                    state = 1;
                    continue;
                }
                break;
            case 1:
                draw(cache[prev], prevLocal, cache[k], curLocal);
                state = 2;
                break;
            case 2:
                if (!in) {
                    state = 3;
                    continue;
                }
                draw(cache[prev], prevLocal, cache[k], curLocal);
                break;
            default:
                draw(cache[prev], prevLocal, cache[k], curLocal);
                state = 0;
                break;
            }
            prev = k;
            prevLocal = curLocal;
            ++k;
        }
    }
    painter.end();
    tile.upToDate = true;
}
