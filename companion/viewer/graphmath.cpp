#include "graphmath.h"

#include "telemetry/itemextremes.h"
#include "telemetry/telemetrymodel.h"
#include "telemetry/telemetryunits.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace graphmath {

qint64 timeStep(double window)
{
    struct Row
    {
        double upTo;
        qint64 step;
    };
    static const Row rows[] = {
        {20000, 1000},    {60000, 5000},     {120000, 10000},    {240000, 20000},     {480000, 40000},
        {960000, 60000},  {3600000, 120000}, {14400000, 300000}, {28800000, 1200000},
    };
    for (const Row& row : rows) {
        if (window <= row.upTo)
            return row.step;
    }
    return std::lround(window / 15);
}

void forEachTimestep(qint64 firstTime, double window, int plotWidth, bool allSteps,
                     const std::function<void(qint64)>& callback)
{
    const qint64 step = timeStep(window);
    if (step <= 0 || !(window > 0))
        return;
    const qint64 r = firstTime % step;
    const qint64 offset = r <= 0 ? -r : step - r;
    qint64 k = (firstTime + offset) / step;
    const int d = int(double(qint64(plotWidth) * step) / window);
    const int every = d < 10 ? 10 : d < 20 ? 5 : d < 40 ? 2 : 1;
    for (qint64 t = offset; t <= window; t += step, ++k) {
        if (allSteps || k % every == 0)
            callback(t);
    }
}

QString timeLabel(qint64 ms)
{
    const long s = std::lround(double(ms) / 1000.0);
    QString text = s < 0 ? QStringLiteral("-") : QString();
    const long a = std::labs(s);
    if (a >= 3600)
        text += QString::number(a / 3600) + QLatin1Char(':');
    text += QStringLiteral("%1:%2").arg((a / 60) % 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
    return text;
}

int labelLeft(int x, int width, int areaWidth)
{
    return std::max(0, std::min(x - width / 2, areaWidth - width));
}

QList<int> placeTimeLabels(const QList<QPair<int, int>>& labels, int areaWidth, int gap)
{
    QList<int> lefts;
    lefts.reserve(labels.size());
    bool placed = false;
    int lastRight = 0;
    for (const auto& [x, width] : labels) {
        const int left = labelLeft(x, width, areaWidth);
        if (placed && left < lastRight + gap) {
            lefts.append(-1);
            continue;
        }
        lefts.append(left);
        placed = true;
        lastRight = left + width;
    }
    return lefts;
}

double axisScale(double minimum, double maximum, int h)
{
    const double r = maximum - minimum;
    if (std::min(std::fabs(minimum), std::fabs(maximum)) < std::fabs(r) * 1e12)
        return (h - 41) / r * 0.99;
    return 0;
}

double labelStep(double range, bool gps)
{
    double step = gps ? 0.001 : 0.1;
    // A range beyond any double's reach stops at the largest finite step.
    for (int i = 0; i < 400 && step < range * 0.25; ++i)
        step *= 10;
    return step / 10;
}

double tickSpacing(double step, double scale)
{
    double spacing = step;
    if (scale > 0 && step > 0) {
        for (int i = 0; i < 100000 && scale * spacing < 20; ++i)
            spacing += step;
    }
    return spacing;
}

QString tickLabel(double value, int decimals)
{
    // A tick reached by adding up the spacing lands a hair off zero: not "-0.00".
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    return QString::number(value, 'f', decimals);
}

int tickDecimals(double spacing)
{
    if (spacing < 0.01)
        return 3;
    if (spacing < 1)
        return 2;
    if (spacing <= 10)
        return 1;
    return 0;
}

QList<QPolygonF> curvePolylines(const TelemetryVar& var, const Geometry& g, const CurveScale& c, bool bySamples)
{
    QList<QPolygonF> lines;
    const QList<TelemetryItem>& items = var.getConstItems();
    int start = var.getIndexByTimestamp(g.firstTime);
    if (start < 0)
        return lines;
    if (start > 0)
        --start;
    // The first item at or after the end of the window (the items are in time order).
    const qint64 end = qint64(std::llround(double(g.firstTime) + g.window));
    const auto beyond = std::lower_bound(items.cbegin() + start, items.cend(), end,
                                         [](const TelemetryItem& item, qint64 t) { return item.getTimestamp() < t; });
    const int last = beyond == items.cend() ? int(items.size()) - 1 : int(beyond - items.cbegin());
    if (last == 0)
        return lines;
    const int w = g.width;
    const int stride = (w > 0 && last - start > w) ? (last - start) / w : 1;
    const int x0 = g.plotLeft();
    const qint64 p = g.plotWidth();
    const double base = g.height - 25;
    auto pointOf = [&](qint64 t, double v) {
        return QPointF(x0 + double(p * t) / g.window, base - (v - c.minimum) * c.scale);
    };
    // The unit conversions rise with the value, so the extremes of a group are those of the
    // raw values and only the kept ones are converted; a conversion that did not rise would
    // be applied to every value.
    const unsigned char convertType = var.getConvertType();
    const unsigned char convertIndex = var.getConvertIndex();
    const bool rising = ConvertTelemetryVal(convertType, convertIndex, 1) > ConvertTelemetryVal(convertType, convertIndex, 0);
    auto shown = [&](double compared) {
        return (rising ? ConvertTelemetryVal(convertType, convertIndex, compared) : compared) + c.offset;
    };

    QPolygonF line;
    if (stride == 1) {
        qint64 previous = 0;
        for (int i = start; i <= last; ++i) {
            const TelemetryItem& item = items.at(i);
            const qint64 t = item.getTimestamp() - g.firstTime;
            if (i > start && t - previous > 3500 && !line.isEmpty()) {
                lines.append(line);
                line = QPolygonF();
            }
            previous = t;
            line.append(pointOf(t, item.getDouble(&var) + c.offset));
        }
        if (!line.isEmpty())
            lines.append(line);
        return lines;
    }

    line.reserve(2 * ((last - start) / stride + 2));
    const TelemetryItem* data = items.constData();
    auto emitGroup = [&](double hi, qint64 hiT, double lo, qint64 loT) {
        if (hiT == loT) {
            line.append(pointOf(hiT, shown(hi)));
        } else if (loT < hiT) {
            line.append(pointOf(loT, shown(lo)));
            line.append(pointOf(hiT, shown(hi)));
        } else {
            line.append(pointOf(hiT, shown(hi)));
            line.append(pointOf(loT, shown(lo)));
        }
    };
    // Groups of items, each ending where the counter (which starts at stride - 1 and runs
    // modulo the stride) comes round to 0, or at the last item; a gap drops the pending group
    // and starts the next at the item after it with the counter at 0. The extremes are kept
    // with their times (raw values when the conversion rises). groupOf(i, end, previous, e)
    // takes the extremes of items i .. end into e and returns the item after them, or the
    // item after a gap (`previous` follows the items read).
    struct Extremes
    {
        double hi, lo;
        qint64 hiT, loT;
    };
    auto walkGroups = [&](auto groupOf) {
        int counter = stride - 1;
        qint64 previous = 0;
        int i = start;
        while (i <= last) {
            const qint64 t = data[i].getTimestamp() - g.firstTime;
            if (i > start && t - previous > 3500) {
                if (!line.isEmpty())
                    lines.append(line);
                line = QPolygonF();
                counter = 0;
            }
            previous = t;
            const int end = std::min(last, i + (counter == 0 ? 0 : stride - counter));
            Extremes e;
            const int j = groupOf(i, end, previous, e);
            i = j;
            if (j <= end)
                continue;  // a gap before item j
            emitGroup(e.hi, e.hiT, e.lo, e.loT);
            counter = 1;
        }
    };
    auto bySample = [&](auto valueOf) {
        return [&, valueOf](int i, int end, qint64& previous, Extremes& e) {
            e.hi = e.lo = valueOf(data[i]);
            e.hiT = e.loT = previous;
            int j = i + 1;
            for (; j <= end; ++j) {
                const qint64 tj = data[j].getTimestamp() - g.firstTime;
                if (tj - previous > 3500)
                    break;
                previous = tj;
                const double v = valueOf(data[j]);
                if (v > e.hi) {
                    e.hi = v;
                    e.hiT = tj;
                } else if (v < e.lo) {
                    e.lo = v;
                    e.loT = tj;
                }
            }
            return j;
        };
    };
    // The same over the summary's blocks: a block inside the group, with no gap in it or
    // before it, gives its extremes at once. The items compare as their raw integers, as
    // their values do, and a block's extremes are its first items at them, as above.
    auto byBlocks = [&](const itemextremes::Summary& s) {
        return [&](int i, int end, qint64& previous, Extremes& e) {
            int32_t hi = data[i].getRawInt(), lo = hi;
            int hiAt = i, loAt = i;
            int j = i + 1;
            while (j <= end) {
                const qint64 tj = data[j].getTimestamp() - g.firstTime;
                if (tj - previous > 3500)
                    break;
                const itemextremes::Block* block = nullptr;
                qsizetype size = 1;
                for (int level = itemextremes::kLevels - 1; level >= 0 && block == nullptr; --level) {
                    size = itemextremes::Summary::blockSize(level);
                    const std::vector<itemextremes::Block>& blocks = s.levels[level];
                    if ((j & (size - 1)) == 0 && j + size - 1 <= end && qsizetype(j / size) < qsizetype(blocks.size())
                        && blocks[size_t(j / size)].longestStep <= 3500)
                        block = &blocks[size_t(j / size)];
                }
                if (block != nullptr) {
                    if (block->maxRaw > hi) {
                        hi = block->maxRaw;
                        hiAt = block->maxIndex;
                    }
                    if (block->minRaw < lo) {
                        lo = block->minRaw;
                        loAt = block->minIndex;
                    }
                    j += int(size);
                    previous = data[j - 1].getTimestamp() - g.firstTime;
                    continue;
                }
                previous = tj;
                const int32_t v = data[j].getRawInt();
                if (v > hi) {
                    hi = v;
                    hiAt = j;
                } else if (v < lo) {
                    lo = v;
                    loAt = j;
                }
                ++j;
            }
            e = Extremes{data[hiAt].getRawDouble(), data[loAt].getRawDouble(), data[hiAt].getTimestamp() - g.firstTime,
                         data[loAt].getTimestamp() - g.firstTime};
            return j;
        };
    };
    std::shared_ptr<const itemextremes::Summary> summary;
    if (rising && !bySamples && stride >= 2 * itemextremes::Summary::blockSize(0))
        summary = var.extremesSummary();
    if (summary && summary->ordered)
        walkGroups(byBlocks(*summary));
    else if (rising)
        walkGroups(bySample([](const TelemetryItem& item) { return item.getRawDouble(); }));
    else
        walkGroups(bySample([&var](const TelemetryItem& item) { return item.getDouble(&var); }));
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

namespace {

qint64 columnOf(const QPointF& point)
{
    return qint64(std::floor(point.x()));
}

// The pixel spans of the stretch of columns first .. last (neighbours, several points each)
// of a line whose points firstPoint .. lastPoint lie in them.
void addBand(QList<QRect>& spans, const QPolygonF& line, qsizetype firstPoint, qsizetype lastPoint,
             qint64 firstColumn, qint64 lastColumn, double lineWidth)
{
    const qsizetype columns = lastColumn - firstColumn + 1;
    std::vector<double> top(size_t(columns), std::numeric_limits<double>::infinity());
    std::vector<double> bottom(size_t(columns), -std::numeric_limits<double>::infinity());
    const double half = lineWidth / 2;
    auto cover = [&](qint64 column, double y1, double y2, double reach) {
        const size_t k = size_t(column - firstColumn);
        top[k] = std::min(top[k], std::min(y1, y2) - reach);
        bottom[k] = std::max(bottom[k], std::max(y1, y2) + reach);
    };
    // Each segment's stroke reaches beyond its ends vertically by the half width times the
    // cosine of its slope: a flat line is as thick as the pen, the turns of a steep zigzag
    // (bevelled) hardly pass its extremes. A segment into the next column is cut at the border.
    for (qsizetype i = firstPoint; i < lastPoint; ++i) {
        const QPointF& a = line.at(i);
        const QPointF& b = line.at(i + 1);
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double length = std::hypot(dx, dy);
        const double reach = length > 0 ? half * std::fabs(dx) / length : 0;
        const qint64 ca = columnOf(a);
        const qint64 cb = columnOf(b);
        if (ca == cb || !(dx > 0)) {
            cover(ca, a.y(), b.y(), reach);
            cover(cb, a.y(), b.y(), reach);
            continue;
        }
        const double yb = a.y() + dy * (double(cb) - a.x()) / dx;
        cover(ca, a.y(), yb, reach);
        cover(cb, yb, b.y(), reach);
    }
    // Each column's extent is filled as wide as the line (whole pixels, at least one); a pixel
    // column takes the union of the extents that reach it, which touch one another since the
    // curve runs on from column to column.
    const qint64 width = std::clamp<qint64>(std::llround(lineWidth), 1, 64);
    const qint64 before = (width - 1) / 2;
    for (qint64 x = firstColumn - before; x <= lastColumn - before + width - 1; ++x) {
        const qint64 from = std::max(firstColumn, x + before - width + 1);
        const qint64 to = std::min(lastColumn, x + before);
        double t = std::numeric_limits<double>::infinity();
        double b = -std::numeric_limits<double>::infinity();
        for (qint64 c = from; c <= to; ++c) {
            t = std::min(t, top[size_t(c - firstColumn)]);
            b = std::max(b, bottom[size_t(c - firstColumn)]);
        }
        if (!(t <= b) || !std::isfinite(t) || !std::isfinite(b))
            continue;
        const int y0 = int(std::max(-1e9, std::min(1e9, std::round(t))));
        const int y1 = std::max(y0 + 1, int(std::max(-1e9, std::min(1e9, std::round(b)))));
        spans.append(QRect(int(x), y0, 1, y1 - y0));
    }
}

}  // namespace

CurveParts splitDense(const QPolygonF& line, double lineWidth)
{
    CurveParts parts;
    // The points by pixel column: x never falls along a line.
    struct Column
    {
        qsizetype first;
        qsizetype last;
        qint64 column;
    };
    std::vector<Column> columns;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qint64 c = columnOf(line.at(i));
        if (columns.empty() || columns.back().column != c)
            columns.push_back(Column{i, i, c});
        else
            columns.back().last = i;
    }
    // A column of several points is dense; so is a column of one point between two dense
    // neighbours, which the zigzag around it covers anyway.
    auto several = [&](size_t k) { return columns[k].last > columns[k].first; };
    auto adjacent = [&](size_t k) { return columns[k + 1].column == columns[k].column + 1; };
    auto dense = [&](size_t k) {
        return several(k) || (k > 0 && k + 1 < columns.size() && several(k - 1) && several(k + 1) && adjacent(k - 1)
                              && adjacent(k));
    };
    QPolygonF stroke;
    auto takeSparse = [&](size_t from, size_t to) {
        for (size_t k = from; k <= to; ++k)
            for (qsizetype i = columns[k].first; i <= columns[k].last; ++i)
                stroke.append(line.at(i));
    };
    for (size_t k = 0; k < columns.size();) {
        if (!dense(k)) {
            takeSparse(k, k);
            ++k;
            continue;
        }
        size_t end = k;
        while (end + 1 < columns.size() && dense(end + 1) && columns[end + 1].column == columns[end].column + 1)
            ++end;
        if (end - k + 1 < size_t(kBandMinColumns)) {
            takeSparse(k, end);
            k = end + 1;
            continue;
        }
        // The stroke runs into the band's first point and starts again at its last one.
        stroke.append(line.at(columns[k].first));
        if (stroke.size() > 1)
            parts.strokes.append(stroke);
        addBand(parts.spans, line, columns[k].first, columns[end].last, columns[k].column, columns[end].column,
                lineWidth);
        stroke = QPolygonF{line.at(columns[end].last)};
        k = end + 1;
    }
    if (stroke.size() > 1 || (!stroke.isEmpty() && parts.spans.isEmpty()))
        parts.strokes.append(stroke);
    return parts;
}

namespace {

// What the painter shows, in its coordinates: its clip, else its device.
QRect shownBy(const QPainter& painter)
{
    if (painter.hasClipping())
        return painter.clipBoundingRect().toAlignedRect();
    if (painter.device() != nullptr)
        return QRect(0, 0, painter.device()->width(), painter.device()->height());
    return QRect(QPoint(-(1 << 28), -(1 << 28)), QPoint(1 << 28, 1 << 28));
}

// Whether the painter lays a picture of opaque pixels down as it fills them as rectangles: a
// raster painter on 32-bit pixels, one to one, painting over.
bool laysPicturesAsRects(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.device() == nullptr
        || painter.device()->devicePixelRatioF() != 1.0)
        return false;
    const QPaintDevice* target = engine->paintDevice();
    if (target == nullptr || target->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(target)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return false;
    const QTransform t = painter.combinedTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

}  // namespace

PixelRuns pixelRuns(const QList<QRect>& rects, const QRect& shown)
{
    PixelRuns runs;
    QRect bounds;
    for (const QRect& r : rects) {
        if (!r.isEmpty())
            bounds |= r;
    }
    bounds &= shown;
    if (bounds.isEmpty())
        return runs;
    runs.bounds = bounds;
    runs.from.assign(size_t(bounds.width()), 0);
    runs.rows.assign(size_t(bounds.width()), 0);
    for (const QRect& rect : rects) {
        const QRect r = rect & bounds;
        if (r.isEmpty())
            continue;
        const int top = r.top() - bounds.top();
        const int end = r.bottom() + 1 - bounds.top();
        for (size_t k = size_t(r.left() - bounds.left()); k <= size_t(r.right() - bounds.left()); ++k) {
            int& from = runs.from[k];
            int& rows = runs.rows[k];
            if (rows == 0) {
                from = top;
                rows = end - top;
            } else if (top <= from + rows && end >= from) {
                const int first = std::min(from, top);
                rows = std::max(from + rows, end) - first;
                from = first;
            } else {
                // Two runs in a column: the rectangles as they are.
                runs.from.clear();
                runs.rows.clear();
                for (const QRect& each : rects) {
                    if (!(each & bounds).isEmpty())
                        runs.rects.append(each & bounds);
                }
                return runs;
            }
        }
    }
    return runs;
}

namespace {

// Writes rows first .. first + count - 1 of the pixels (from the bounds' top), columns left ..
// right of the bounds, into a picture of that size.
void writePixels(const PixelRuns& runs, QRgb pixel, int first, int count, int left, int right, uchar* bits,
                 qsizetype perLine)
{
    const int width = right - left + 1;
    if (runs.rects.isEmpty()) {
        const int* __restrict const from = runs.from.data() + left;
        const int* __restrict const rows = runs.rows.data() + left;
        for (int y = 0; y < count; ++y) {
            QRgb* __restrict const row = reinterpret_cast<QRgb*>(bits + y * perLine);
            const int at = first + y;
            for (int x = 0; x < width; ++x)
                row[x] = unsigned(at - from[x]) < unsigned(rows[x]) ? pixel : 0;
        }
        return;
    }
    for (int y = 0; y < count; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(bits + y * perLine), width, QRgb(0));
    const QRect part(runs.bounds.left() + left, runs.bounds.top() + first, width, count);
    for (const QRect& rect : runs.rects) {
        const QRect r = rect & part;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* const row = reinterpret_cast<QRgb*>(bits + (y - part.top()) * perLine) - part.left();
            std::fill(row + r.left(), row + r.right() + 1, pixel);
        }
    }
}

// A strip's columns that hold a pixel: false where none does.
bool stripColumns(const PixelRuns& runs, int first, int count, int* left, int* right)
{
    if (!runs.rects.isEmpty()) {
        const QRect part(runs.bounds.left(), runs.bounds.top() + first, runs.bounds.width(), count);
        QRect hit;
        for (const QRect& rect : runs.rects)
            hit |= rect & part;
        if (hit.isEmpty())
            return false;
        *left = hit.left() - runs.bounds.left();
        *right = hit.right() - runs.bounds.left();
        return true;
    }
    const int width = runs.bounds.width();
    int l = 0;
    auto hits = [&](int x) {
        const int f = runs.from[size_t(x)];
        return runs.rows[size_t(x)] > 0 && f < first + count && f + runs.rows[size_t(x)] > first;
    };
    while (l < width && !hits(l))
        ++l;
    if (l == width)
        return false;
    int r = width - 1;
    while (!hits(r))
        --r;
    *left = l;
    *right = r;
    return true;
}

}  // namespace

void layPixels(QPainter& painter, const PixelRuns& runs, QRgb pixel)
{
    if (runs.bounds.isEmpty())
        return;
    const int width = runs.bounds.width();
    const int height = runs.bounds.height();
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) {
        // Elsewhere (OpenGL) a picture is a texture: one for the whole.
        QImage picture(runs.bounds.size(), QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull())
            return;
        writePixels(runs, pixel, 0, height, 0, width - 1, picture.bits(), picture.bytesPerLine());
        painter.drawImage(runs.bounds.topLeft(), picture);
        return;
    }
    // A strip of at most 256 KB, kept for the thread's next pictures, and of at most 64 rows: Qt
    // blends more rows than that on threads of its pool, and waits for them.
    const int stripRows = std::clamp(65536 / width, 1, std::min(height, 64));
    thread_local std::vector<QRgb> strip;
    if (strip.size() < size_t(width) * size_t(stripRows)) {
        try {
            strip.assign(size_t(width) * size_t(stripRows), 0);
        } catch (const std::bad_alloc&) {
            strip = std::vector<QRgb>();
            return;
        }
    }
    for (int first = 0; first < height; first += stripRows) {
        const int count = std::min(stripRows, height - first);
        int left = 0, right = 0;
        if (!stripColumns(runs, first, count, &left, &right))
            continue;
        const int w = right - left + 1;
        const qsizetype perLine = qsizetype(w) * qsizetype(sizeof(QRgb));
        uchar* const bits = reinterpret_cast<uchar*>(strip.data());
        writePixels(runs, pixel, first, count, left, right, bits, perLine);
        const QImage picture(bits, w, count, perLine, QImage::Format_ARGB32_Premultiplied);
        painter.drawImage(QPoint(runs.bounds.left() + left, runs.bounds.top() + first), picture);
    }
}

CurveLineDrawing prepareCurveLine(const QPolygonF& line, const QPen& pen, const QRect& shown, double baseline,
                                  const QColor& fill)
{
    CurveLineDrawing d;
    d.points = line.size();
    if (line.isEmpty())
        return d;
    if (line.size() == 1) {
        d.lone = line.first();
        return d;
    }
    d.parts = splitDense(line, pen.widthF());
    const QBrush brush = pen.brush();
    if (!d.parts.spans.isEmpty() && brush.style() == Qt::SolidPattern && brush.color().alpha() == 255)
        d.spanPixels = pixelRuns(d.parts.spans, shown);
    if (!fill.isValid())
        return d;
    d.filled = true;
    for (const QPolygonF& stroke : std::as_const(d.parts.strokes)) {
        QPolygonF area;
        area.reserve(stroke.size() + 2);
        area.append(QPointF(stroke.first().x(), baseline));
        area.append(stroke);
        area.append(QPointF(stroke.last().x(), baseline));
        d.areas.append(area);
    }
    if (!d.parts.spans.isEmpty()) {
        // The pixels between the spans and the baseline, laid down as one picture: as
        // thousands of translucent rectangles one pixel wide they cost far more to blend.
        QList<QRect> under;
        under.reserve(d.parts.spans.size());
        const int base = int(std::lround(baseline));
        for (const QRect& span : std::as_const(d.parts.spans)) {
            if (span.bottom() < base)
                under.append(QRect(span.left(), span.bottom() + 1, span.width(), base - span.bottom() - 1));
            else if (span.top() > base)
                under.append(QRect(span.left(), base, span.width(), span.top() - base));
        }
        d.underPixels = pixelRuns(under, shown);
    }
    return d;
}

void paintCurveLine(QPainter& painter, const CurveLineDrawing& d, const QPen& pen, const QColor& fill)
{
    if (d.points == 0)
        return;
    painter.setPen(pen);
    if (d.points == 1) {
        painter.drawPoint(d.lone);
        return;
    }
    for (const QPolygonF& stroke : d.parts.strokes) {
        // A wide pen strokes a whole polyline as one outline, whose cost grows far faster
        // than its length when it zigzags: stroke it in pieces that share their end points.
        constexpr qsizetype kPiece = 64;
        for (qsizetype from = 0; from + 1 < stroke.size(); from += kPiece)
            painter.drawPolyline(stroke.constData() + from, int(std::min(kPiece + 1, stroke.size() - from)));
    }
    if (!d.parts.spans.isEmpty()) {
        if (!d.spanPixels.bounds.isEmpty() && laysPicturesAsRects(painter)) {
            layPixels(painter, d.spanPixels, pen.brush().color().rgba());
        } else {
            // Whole-pixel rectangles gain nothing from antialiasing, which only slows them down.
            const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
            const QBrush brush = painter.brush();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.brush());
            painter.drawRects(d.parts.spans);
            painter.setBrush(brush);
            painter.setPen(pen);
            painter.setRenderHint(QPainter::Antialiasing, antialiased);
        }
    }
    if (!d.filled)
        return;
    const QBrush brush = painter.brush();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    for (const QPolygonF& area : d.areas)
        painter.drawPolygon(area, Qt::OddEvenFill);
    layPixels(painter, d.underPixels, qPremultiply(fill.rgba()));
    painter.setBrush(brush);
    painter.setPen(pen);
}

void drawCurveLine(QPainter& painter, const QPolygonF& line, const QPen& pen)
{
    paintCurveLine(painter, prepareCurveLine(line, pen, shownBy(painter), 0, QColor()), pen, QColor());
}

void fillCurveLine(QPainter& painter, const QPolygonF& line, double lineWidth, double baseline, const QColor& fill)
{
    if (line.size() < 2)
        return;
    const QPen pen = painter.pen();
    QPen width(Qt::NoBrush, lineWidth);
    CurveLineDrawing d = prepareCurveLine(line, width, shownBy(painter), baseline, fill);
    // Only the fill: the line itself is drawn by drawCurveLine.
    d.parts.strokes.clear();
    d.parts.spans.clear();
    paintCurveLine(painter, d, pen, fill);
}

}  // namespace graphmath
