// Plain computations of the time graph: time-axis steps and labels, the Y-axis scale and
// ticks, and the thinning of a curve into polylines. Kept apart from the widget so they can
// be tested and measured on their own.
#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QPolygonF>
#include <QRect>
#include <QString>

class QColor;
class QPainter;
class QPen;

#include <functional>
#include <vector>

class TelemetryVar;

namespace graphmath {

// Widths and origin of the plot for a painted area of width w with n shown variables.
struct Geometry
{
    int legendWidth = 0;  // L
    int axisWidth = 0;    // A
    int count = 0;        // n
    int width = 0;        // w
    int height = 0;       // h
    qint64 firstTime = 0; // T0
    double window = 30000;// W

    int plotLeft() const { return legendWidth + axisWidth * count; }   // X0
    int plotWidth() const { return width - plotLeft(); }                // P
    // Time at x, unrounded.
    double timeAt(double x) const { return firstTime + (x - plotLeft()) / plotWidth() * window; }
    // x of a time, unrounded.
    double xAt(double t) const { return plotLeft() + (t - firstTime) * plotWidth() / window; }
};

// The step of the time axis in ms for a window of w ms.
qint64 timeStep(double window);

// Calls back with every step time (relative to T0) of the axis, or only the major ones.
void forEachTimestep(qint64 firstTime, double window, int plotWidth, bool allSteps,
                     const std::function<void(qint64)>& callback);

// "[-][h:]mm:ss" of a time in ms.
QString timeLabel(qint64 ms);
// The left edge of a label of the given width centred on x, moved inside 0..areaWidth so
// that the labels at the ends are shown whole.
int labelLeft(int x, int width, int areaWidth);
// The left edges of the time labels, given left to right as (x, width): each placed by
// labelLeft; a label that would come within `gap` pixels of the last one placed is left out
// (-1).
QList<int> placeTimeLabels(const QList<QPair<int, int>>& labels, int areaWidth, int gap);

// Pixels per value unit of a Y axis drawn over a height of h, 0 when the range is unusable.
double axisScale(double minimum, double maximum, int h);
// The label step of a range (0.001-based for GPS coordinates).
double labelStep(double range, bool gps);
// The tick spacing: the label step grown until ticks are at least 20 pixels apart.
double tickSpacing(double step, double scale);
// Decimals of the tick labels for a spacing.
int tickDecimals(double spacing);
// The text of a tick value with the decimals; a value that rounds to zero reads without a sign.
QString tickLabel(double value, int decimals);

// The polylines of a curve: the items inside the window (plus one before it), thinned to
// their minimum and maximum per group of items when there are more items than columns, and
// split at gaps of more than 3500 ms. Over a long window the groups take the extremes of whole
// blocks of items from the variable's summary; bySamples reads every item instead (the tests
// compare the two).
struct CurveScale
{
    double minimum = 0;
    double scale = 0;
    double offset = 0;
};
QList<QPolygonF> curvePolylines(const TelemetryVar& var, const Geometry& g, const CurveScale& c, bool bySamples = false);

// One polyline of a curve as it is drawn. Where its points are sparser than the pixel
// columns it is stroked with the curve pen. Where several points fall into every column of a
// stretch (the thinned zigzag of a long window), the stretch is filled instead with what the
// stroke would cover: in each pixel column the extent of the curve, as wide as the line.
// Stroking such a zigzag with a wide antialiased pen costs many times more than filling it.
struct CurveParts
{
    QList<QPolygonF> strokes;  // stroked with the pen; they also join the filled stretches
    QList<QRect> spans;        // whole-pixel rectangles filled with the pen's colour, one a column
};
// A stretch needs this many neighbouring columns of several points each to become a band.
constexpr int kBandMinColumns = 3;
CurveParts splitDense(const QPolygonF& line, double lineWidth);

// Draws one polyline of a curve with the pen (its width is the line width): a lone point as a
// point, otherwise its parts of splitDense.
void drawCurveLine(QPainter& painter, const QPolygonF& line, const QPen& pen);

// Fills the area between one polyline of a curve and the baseline with the colour (the line
// is drawn with that width by drawCurveLine). The stroked runs are closed down to the
// baseline and filled as polygons; the filled stretches, whose zigzag would make that polygon
// ruinously slow to fill, get the pixels between their spans and the baseline.
void fillCurveLine(QPainter& painter, const QPolygonF& line, double lineWidth, double baseline, const QColor& fill);

// The pixels of whole-pixel rectangles, each pixel once where they overlap, cut to what the
// painter shows: a run of rows a column, or the rectangles themselves where a column has more
// than one run.
struct PixelRuns
{
    QRect bounds;            // empty: no pixel
    std::vector<int> from;   // by column of the bounds: the run's first row, from the bounds' top
    std::vector<int> rows;   // the run's rows (0: none)
    QList<QRect> rects;      // where the runs do not hold them
};
PixelRuns pixelRuns(const QList<QRect>& rects, const QRect& shown);
// Lays the pixels down in one colour (premultiplied) as a picture, which blends them over the
// ground; a raster painter takes it in strips of a few rows that stay in the cache.
void layPixels(QPainter& painter, const PixelRuns& runs, QRgb pixel);

// What drawCurveLine and fillCurveLine paint of one polyline, worked out without a painter, so
// on any thread; paintCurveLine paints it. `shown` is what the painter shows (its clip, or its
// device): the pictures are cut to it. The spans of an opaque pen come as pixels too, which a
// raster painter lays down at once rather than a column at a time.
struct CurveLineDrawing
{
    qsizetype points = 0;
    QPointF lone;              // the point of a polyline of one point
    CurveParts parts;
    PixelRuns spanPixels;      // of an opaque pen
    bool filled = false;
    QList<QPolygonF> areas;    // the stroked runs closed down to the baseline
    PixelRuns underPixels;     // between the spans and the baseline
};
// With fill invalid, nothing is filled.
CurveLineDrawing prepareCurveLine(const QPolygonF& line, const QPen& pen, const QRect& shown, double baseline,
                                  const QColor& fill);
void paintCurveLine(QPainter& painter, const CurveLineDrawing& drawing, const QPen& pen, const QColor& fill);

}  // namespace graphmath
