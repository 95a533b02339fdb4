// The time graph's computations against values worked out by hand: time-axis steps, major
// steps and labels, the Y-axis scale and ticks, the thinning of curves, the statistics.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

#include "telemetry/itemextremes.h"
#include "telemetry/telemetryunits.h"
#include "viewer/graphmath.h"
#include "viewer/graphstats.h"
#include "viewertestsupport.h"

using namespace graphmath;

TEST(GraphTimeAxis, StepFollowsTheWindow)
{
    const struct
    {
        double window;
        qint64 step;
    } cases[] = {
        {1000, 1000},         {20000, 1000},        {20001, 5000},       {60000, 5000},
        {120000, 10000},      {240000, 20000},      {480000, 40000},     {960000, 60000},
        {960001, 120000},     {3600000, 120000},    {14400000, 300000},  {28800000, 1200000},
        {28800001, 1920000},  {86400000, 5760000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeStep(c.window), c.step) << c.window;
}

TEST(GraphTimeAxis, StepsStartAtTheFirstWholeStepAndMarkMajorOnes)
{
    const struct
    {
        qint64 first;
        double window;
        int plot;
        bool all;
        std::vector<qint64> expected;
    } cases[] = {
        // 5 s steps 100 px apart: every step is major.
        {0, 30000, 600, false, {0, 5000, 10000, 15000, 20000, 25000, 30000}},
        // T0 1.5 s: steps at 2 s ... 11 s (index 2 to 11), 10 px apart: every 5th is major.
        {1500, 10000, 100, true, {500, 1500, 2500, 3500, 4500, 5500, 6500, 7500, 8500, 9500}},
        {1500, 10000, 100, false, {3500, 8500}},
        // Negative T0 after panning left: the remainder keeps the sign of T0.
        {-2500, 10000, 1000, false, {500, 1500, 2500, 3500, 4500, 5500, 6500, 7500, 8500, 9500}},
        // 7 px apart: every 10th; 30 px apart: every 2nd.
        {0, 20000, 150, false, {0, 10000, 20000}},
        {0, 20000, 600, false, {0, 2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000}},
    };
    for (const auto& c : cases) {
        std::vector<qint64> got;
        forEachTimestep(c.first, c.window, c.plot, c.all, [&got](qint64 t) { got.push_back(t); });
        EXPECT_EQ(got, c.expected) << c.first << " " << c.window << " " << c.plot;
    }
}

TEST(GraphTimeAxis, LabelsRoundToSecondsWithHoursOnlyWhenNeeded)
{
    const struct
    {
        qint64 ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},       {75000, "01:15"},  {3725000, "1:02:05"}, {-5000, "-00:05"}, {499, "00:00"},
        {500, "00:01"},     {-500, "-00:01"},  {3599499, "59:59"},   {3599500, "1:00:00"}, {36000000, "10:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeLabel(c.ms).toStdString(), c.text) << c.ms;
}

// A time label is centred on its tick, but never cut at either edge of the graph.
TEST(GraphTimeAxis, LabelsAtTheEndsAreShownWhole)
{
    const struct
    {
        int x, width, area, left;
    } cases[] = {
        {300, 40, 600, 280},  // in the middle: centred
        {598, 40, 600, 560},  // the last tick at the right edge: moved in
        {600, 41, 600, 559},
        {5, 40, 600, 0},      // at the left edge
        {10, 700, 600, 0},    // wider than the graph: starts at its left edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelLeft(c.x, c.width, c.area), c.left) << c.x << " " << c.width;
}

// Labels left to right: one that would come within the gap of the last one placed is left out,
// the next that stands clear is placed.
TEST(GraphTimeAxis, ALabelThatWouldTouchTheOneBeforeIsLeftOut)
{
    const struct
    {
        QList<QPair<int, int>> labels;  // x, width
        QList<int> lefts;
    } cases[] = {
        {{{100, 40}, {160, 40}, {220, 40}}, {80, 140, 200}},         // apart: all placed
        {{{100, 40}, {145, 40}, {190, 40}}, {80, -1, 170}},          // 5 px apart: the middle one goes
        {{{500, 40}, {540, 46}, {598, 46}}, {480, -1, 554}},          // a close one left out; the last, moved in, clear
        {{{500, 40}, {560, 46}, {598, 46}}, {480, 537, -1}},          // the last, moved in, would touch
        {{{5, 40}, {48, 40}}, {0, -1}},                               // the first, moved in, and a close one
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeTimeLabels(c.labels, 600, 6), c.lefts);
}

// Ticks are reached by adding up the spacing: one a hair off zero reads "0.00", never "-0.00".
TEST(GraphAxis, TickLabelsOfZeroHaveNoSign)
{
    double f = -2;
    QStringList ticks;
    for (int i = 0; i < 11; ++i, f += 0.4)
        ticks << tickLabel(f, 2);
    EXPECT_EQ(ticks, (QStringList{"-2.00", "-1.60", "-1.20", "-0.80", "-0.40", "0.00", "0.40", "0.80", "1.20", "1.60",
                                  "2.00"}));
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{-1e-17, 2, "0.00"}, {-0.004, 2, "0.00"}, {-0.0004, 3, "0.000"}, {-0.4, 0, "0"},
                 {-0.02, 2, "-0.02"}, {-0.6, 0, "-1"}, {3.14159, 1, "3.1"}};
    for (const auto& c : cases)
        EXPECT_EQ(tickLabel(c.value, c.decimals).toStdString(), c.text) << c.value;
}

TEST(GraphAxis, ScaleStepSpacingAndDecimals)
{
    EXPECT_DOUBLE_EQ(axisScale(0, 100, 141), 0.99);
    EXPECT_DOUBLE_EQ(axisScale(-50, 50, 241), 200 / 100.0 * 0.99);
    EXPECT_EQ(axisScale(5, 5, 141), 0);  // all values equal
    EXPECT_EQ(axisScale(0, 0, 141), 0);
    EXPECT_EQ(axisScale(1e13, 1e13 + 1, 141), 0);  // range too narrow for its magnitude

    const struct
    {
        double range;
        bool gps;
        double step;
    } steps[] = {{100, false, 10}, {1, false, 0.1}, {0, false, 0.01}, {39.9, false, 1}, {40.1, false, 10},
                 {0.01, true, 0.001}, {1, true, 0.1}};
    for (const auto& c : steps)
        EXPECT_DOUBLE_EQ(labelStep(c.range, c.gps), c.step) << c.range;
    EXPECT_GT(labelStep(INFINITY, false), 1e300);  // ends for any input

    EXPECT_DOUBLE_EQ(tickSpacing(10, 0.99), 30);  // 9.9 px, 19.8 px, 29.7 px
    EXPECT_DOUBLE_EQ(tickSpacing(10, 2), 10);
    EXPECT_DOUBLE_EQ(tickSpacing(10, 0), 10);

    const struct
    {
        double spacing;
        int decimals;
    } decimals[] = {{0.005, 3}, {0.01, 2}, {0.5, 2}, {1, 1}, {10, 1}, {10.5, 0}, {30, 0}};
    for (const auto& c : decimals)
        EXPECT_EQ(tickDecimals(c.spacing), c.decimals) << c.spacing;
}

namespace {

Geometry plot(qint64 first, double window, int width)
{
    Geometry g;
    g.legendWidth = 50;
    g.axisWidth = 40;
    g.count = 1;
    g.width = width;
    g.height = 141;  // baseline at y = 116
    g.firstTime = first;
    g.window = window;
    return g;
}

std::vector<std::pair<double, double>> points(const QPolygonF& line)
{
    std::vector<std::pair<double, double>> out;
    for (const QPointF& p : line)
        out.emplace_back(p.x(), p.y());
    return out;
}

}  // namespace

TEST(GraphCurve, EveryItemIsAPointWhenThereAreFewerItemsThanColumns)
{
    const TelemetryVar var = viewertest::variable(1, "V", "", {{0, 0}, {1000, 10}, {2000, 20}});
    // X0 = 90, P = 200; y = 116 - v.
    const QList<QPolygonF> lines = curvePolylines(var, plot(0, 2000, 290), CurveScale{0, 1, 0});
    ASSERT_EQ(lines.size(), 1);
    const std::vector<std::pair<double, double>> expected = {{90, 116}, {190, 106}, {290, 96}};
    EXPECT_EQ(points(lines.first()), expected);

    // The offset lifts every value; the minimum lowers it.
    const QList<QPolygonF> lifted = curvePolylines(var, plot(0, 2000, 290), CurveScale{5, 2, 10});
    EXPECT_EQ(points(lifted.first()), (std::vector<std::pair<double, double>>{{90, 106}, {190, 86}, {290, 66}}));
}

TEST(GraphCurve, OneItemBeforeTheWindowAndNoneAfterTheFirstBeyondIt)
{
    const TelemetryVar var =
        viewertest::variable(1, "V", "", {{0, 0}, {1000, 1}, {2000, 2}, {3000, 3}, {4000, 4}, {5000, 5}});
    // Window 1500 ... 3500: the lookup finds the item at 1000 (the last before 1500), one
    // more before it is taken (0), and the curve ends at the first item at or after 3500.
    const QList<QPolygonF> lines = curvePolylines(var, plot(1500, 2000, 290), CurveScale{0, 1, 0});
    ASSERT_EQ(lines.size(), 1);
    ASSERT_EQ(lines.first().size(), 5);
    EXPECT_DOUBLE_EQ(lines.first().first().x(), 90 - 150);  // t = -1500
    EXPECT_DOUBLE_EQ(lines.first().last().x(), 90 + 250);   // t = 2500

    // A window after the last item, and a variable of one item, draw nothing.
    EXPECT_TRUE(curvePolylines(var, plot(6000, 2000, 290), CurveScale{0, 1, 0}).isEmpty());
    const TelemetryVar single = viewertest::variable(1, "V", "", {{0, 7}});
    EXPECT_TRUE(curvePolylines(single, plot(0, 2000, 290), CurveScale{0, 1, 0}).isEmpty());
}

TEST(GraphCurve, GapsOfMoreThan3500MsSplitTheCurve)
{
    const struct
    {
        qint64 gap;
        int lines;
    } cases[] = {{3500, 1}, {3501, 2}};
    for (const auto& c : cases) {
        const TelemetryVar var =
            viewertest::variable(1, "V", "", {{0, 0}, {1000, 1}, {1000 + c.gap, 2}, {2000 + c.gap, 3}});
        const QList<QPolygonF> lines = curvePolylines(var, plot(0, 10000, 290), CurveScale{0, 1, 0});
        EXPECT_EQ(lines.size(), c.lines) << c.gap;
    }
}

TEST(GraphCurve, ThinningKeepsTheExtremesOfEachGroupInTimeOrder)
{
    // 100 items 10 ms apart into 10 columns: stride 9. Groups end at the items 1, 10, 19,
    // ..., 91 and at the last item 99. A spike of 100 at item 37 and a dip of -50 at item 52.
    QList<QPair<qint64, int>> items;
    for (int i = 0; i < 100; ++i)
        items.append({i * 10, i == 37 ? 100 : i == 52 ? -50 : 0});
    const TelemetryVar var = viewertest::variable(1, "V", "", items);
    Geometry g = plot(0, 990, 10);
    g.legendWidth = 0;
    g.axisWidth = 0;  // X0 = 0, P = 10: x = t / 99
    const QList<QPolygonF> lines = curvePolylines(var, g, CurveScale{0, 1, 0});
    ASSERT_EQ(lines.size(), 1);
    std::vector<std::pair<double, double>> expected;
    auto at = [&expected](qint64 t, double v) { expected.emplace_back(t * 10 / 990.0, 116 - v); };
    at(0, 0);     // items 0-1
    at(20, 0);    // items 2-10
    at(110, 0);   // 11-19
    at(200, 0);   // 20-28
    at(290, 0);   // 29-37: the first value, then the spike
    at(370, 100);
    at(380, 0);   // 38-46
    at(470, 0);   // 47-55: the first value, then the dip
    at(520, -50);
    at(560, 0);   // 56-64
    at(650, 0);
    at(740, 0);
    at(830, 0);
    at(920, 0);   // 92-99
    const std::vector<std::pair<double, double>> got = points(lines.first());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-9) << i;
        EXPECT_DOUBLE_EQ(got[i].second, expected[i].second) << i;
    }
}

TEST(GraphStatistics, TableOfIntervals)
{
    const struct
    {
        QVector<double> values;
        graphstats::Statistics expected;
    } cases[] = {
        {{3, 1, 2, 2, 5}, {5, 5, 1, 2.6, 2, 2, 1.84, std::sqrt(1.84)}},
        {{4, 1, 3, 2}, {4, 4, 1, 2.5, 2.5, 0, 1.25, std::sqrt(1.25)}},  // no value repeats: mode 0
        {{1, 1, 2, 2, 3}, {5, 3, 1, 1.8, 2, 1, 0.56, std::sqrt(0.56)}}, // equal runs: the smallest wins
        {{2, 2, 2}, {3, 2, 2, 2, 2, 2, 0, 0}},
        // Beyond the old ±999999 seeds.
        {{2000000, 3000000}, {2, 3000000, 2000000, 2500000, 2500000, 0, 2.5e11, 500000}},
        {{-5000000, -2000000}, {2, -2000000, -5000000, -3500000, -3500000, 0, 2.25e12, 1500000}},
    };
    for (const auto& c : cases) {
        QVector<double> values = c.values;
        const graphstats::Statistics s = graphstats::compute(values);
        EXPECT_EQ(s.count, c.expected.count);
        EXPECT_DOUBLE_EQ(s.maximum, c.expected.maximum);
        EXPECT_DOUBLE_EQ(s.minimum, c.expected.minimum);
        EXPECT_NEAR(s.average, c.expected.average, 1e-9);
        EXPECT_DOUBLE_EQ(s.median, c.expected.median);
        EXPECT_DOUBLE_EQ(s.mode, c.expected.mode);
        EXPECT_NEAR(s.variance, c.expected.variance, 1e-6 * std::max(1.0, c.expected.variance));
        EXPECT_NEAR(s.deviation, c.expected.deviation, 1e-6 * std::max(1.0, c.expected.deviation));
    }
    QVector<double> none;
    EXPECT_EQ(graphstats::compute(none).count, 0);
}

TEST(GraphStatistics, TimeTexts)
{
    EXPECT_EQ(graphstats::timeText(3725900), QStringLiteral("1h 2m 5s"));
    EXPECT_EQ(graphstats::timeText(0), QStringLiteral("0h 0m 0s"));
    EXPECT_EQ(graphstats::timeText(59999), QStringLiteral("0h 0m 59s"));
}

namespace {

// A curve of count items step ms apart; value(i) gives item i.
TelemetryVar curveOf(int count, qint64 step, const std::function<int(int)>& value)
{
    TelemetryVar var(1, QStringLiteral("V"), QString());
    for (int i = 0; i < count; ++i)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, value(i), i * step), true);
    return var;
}

// A 400 x 300 plot (X0 = 0, P = 400, baseline at y = 275) over the whole curve.
Geometry densePlot(double window)
{
    Geometry g;
    g.width = 400;
    g.height = 300;
    g.window = window;
    return g;
}

QImage canvas()
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pixels at least half inked.
std::vector<bool> inked(const QImage& image)
{
    std::vector<bool> mask(size_t(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mask[size_t(y * image.width() + x)] = qGray(image.pixel(x, y)) < 128;
    return mask;
}

// The inked pixels of one picture with no inked pixel of the other within a pixel.
int strays(const std::vector<bool>& a, const std::vector<bool>& b, int w, int h)
{
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!a[size_t(y * w + x)])
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < w && ny < h && b[size_t(ny * w + nx)];
                }
            count += near ? 0 : 1;
        }
    return count;
}

struct Comparison
{
    int inkedStroke = 0;
    int inkedDrawn = 0;
    int straysOfDrawn = 0;   // drawn where the stroke leaves the pixel and its neighbours blank
    int straysOfStroke = 0;  // stroked where the drawing leaves them blank
};

// The lines drawn as the graph draws them and stroked whole with the same pen.
Comparison compare(const QList<QPolygonF>& lines, double width)
{
    const QPen pen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QImage stroked = canvas(), drawn = canvas();
    {
        QPainter a(&stroked), b(&drawn);
        a.setRenderHint(QPainter::Antialiasing);
        b.setRenderHint(QPainter::Antialiasing);
        a.setPen(pen);
        for (const QPolygonF& line : lines) {
            a.drawPolyline(line);
            drawCurveLine(b, line, pen);
        }
    }
    const std::vector<bool> s = inked(stroked), d = inked(drawn);
    Comparison c;
    c.inkedStroke = int(std::count(s.begin(), s.end(), true));
    c.inkedDrawn = int(std::count(d.begin(), d.end(), true));
    c.straysOfDrawn = strays(d, s, 400, 300);
    c.straysOfStroke = strays(s, d, 400, 300);
    return c;
}

}  // namespace

TEST(GraphCurveDrawing, ADenseCurveIsFilledWhereTheStrokeWouldInk)
{
    // 40,000 items into 400 columns: each column holds the extremes of about 100 items.
    const struct
    {
        const char* name;
        std::function<int(int)> value;
        double width;
        bool filled;
    } cases[] = {
        {"noise", [](int i) { return int(qint64(i) * 7919 % 200); }, 2.0, true},
        {"sine", [](int i) { return int(std::lround(100 * std::sin(i / 2000.0))); }, 2.0, true},
        {"noisy sine", [](int i) { return int(std::lround(100 * std::sin(i / 3000.0))) + int(qint64(i) * 7919 % 13); }, 2.0, true},
        {"thin noise", [](int i) { return int(qint64(i) * 7919 % 200); }, 1.0, true},
        {"wide sine", [](int i) { return int(std::lround(100 * std::sin(i / 2000.0))); }, 6.0, true},
        {"wide noise", [](int i) { return int(qint64(i) * 7919 % 200); }, 10.0, true},
        // Groups of equal values thin to one point each: mostly a column apart and stroked.
        {"ramp", [](int i) { return i / 200; }, 2.0, false},
        {"flat", [](int) { return 50; }, 2.0, false},
        {"steps", [](int i) { return (i / 5000) % 2 == 0 ? 0 : 150; }, 3.0, false},
    };
    for (const auto& c : cases) {
        const TelemetryVar var = curveOf(40000, 10, c.value);
        const double minimum = var.getMinDouble(), maximum = var.getMaxDouble();
        const double scale = maximum > minimum ? 200 / (maximum - minimum) : 0;
        const QList<QPolygonF> lines = curvePolylines(var, densePlot(400000), CurveScale{minimum - 10, scale, 0});
        ASSERT_EQ(lines.size(), 1) << c.name;
        // A zigzag is filled nearly from end to end (a turn may leave a column of one point).
        if (c.filled) {
            EXPECT_GE(splitDense(lines.first(), c.width).spans.size(), 360) << c.name;
        }

        const Comparison k = compare(lines, c.width);
        ASSERT_GT(k.inkedStroke, 0) << c.name;
        // The same pixels within a pixel at the edges, and about as many of them.
        EXPECT_LE(k.straysOfDrawn, k.inkedStroke / 100) << c.name;
        EXPECT_LE(k.straysOfStroke, k.inkedStroke / 100) << c.name;
        EXPECT_NEAR(double(k.inkedDrawn) / k.inkedStroke, 1.0, 0.25) << c.name;
    }
}

TEST(GraphCurveDrawing, SparsePartsAreStrokedAndJoinTheFilledOnes)
{
    // 400 columns of 200 ms. 0 .. 12 s: an item every 40 ms, five a column; then 50 items
    // 1.2 s (six columns) apart. Fewer items than columns: every item is a point.
    TelemetryVar var(1, QStringLiteral("V"), QString());
    for (int i = 0; i < 300; ++i)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, int(qint64(i) * 7919 % 100), i * 40), true);
    for (int i = 1; i <= 50; ++i)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, 50 + 30 * (i % 2), 11960 + i * 1200), true);
    const QList<QPolygonF> lines = curvePolylines(var, densePlot(80000), CurveScale{-20, 2, 0});
    ASSERT_EQ(lines.size(), 1);
    const QPolygonF& line = lines.first();
    ASSERT_EQ(line.size(), 350);
    const CurveParts parts = splitDense(line, 2.0);

    // Columns 0 to 59 are filled; the stroke runs on from the last dense point.
    ASSERT_FALSE(parts.spans.isEmpty());
    int left = 400, right = 0;
    for (const QRect& span : parts.spans) {
        left = std::min(left, span.left());
        right = std::max(right, span.right());
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 60);  // column 59, two pixels wide
    ASSERT_EQ(parts.strokes.size(), 1);
    const QPolygonF& stroke = parts.strokes.first();
    ASSERT_EQ(stroke.size(), 51);
    EXPECT_EQ(stroke.first(), line.at(299));
    EXPECT_EQ(stroke.last(), line.last());

    const Comparison k = compare(lines, 2.0);
    EXPECT_LE(k.straysOfDrawn, k.inkedStroke / 100);
    EXPECT_LE(k.straysOfStroke, k.inkedStroke / 100);
}

TEST(GraphCurveDrawing, ShortDenseRunsASinglePointAndGaps)
{
    // Two columns of several points among sparse ones stay a stroke.
    const QPolygonF shortRun{{10.2, 50}, {20.5, 60}, {21.1, 10}, {21.6, 90}, {22.2, 15}, {22.7, 80}, {30.5, 40}};
    const CurveParts s = splitDense(shortRun, 2.0);
    EXPECT_TRUE(s.spans.isEmpty());
    ASSERT_EQ(s.strokes.size(), 1);
    EXPECT_EQ(s.strokes.first(), shortRun);

    // A single point is kept as a point and drawn as one.
    const QPolygonF single{{100.5, 100.5}};
    const CurveParts p = splitDense(single, 2.0);
    EXPECT_TRUE(p.spans.isEmpty());
    ASSERT_EQ(p.strokes.size(), 1);
    EXPECT_EQ(p.strokes.first(), single);
    QImage dot = canvas();
    {
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        drawCurveLine(painter, single, QPen(QBrush(Qt::black), 3.0));
    }
    EXPECT_LT(qGray(dot.pixel(100, 100)), 128);
    EXPECT_EQ(qGray(dot.pixel(110, 100)), 255);

    // A gap splits a dense curve: both parts are filled and nothing is drawn between them.
    TelemetryVar var(1, QStringLiteral("V"), QString());
    for (int i = 0; i < 20000; ++i)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, int(qint64(i) * 7919 % 100), i * 5), true);
    for (int i = 0; i < 20000; ++i)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, int(qint64(i) * 7919 % 100), 140000 + i * 5), true);
    const QList<QPolygonF> lines = curvePolylines(var, densePlot(240000), CurveScale{-20, 2, 0});
    ASSERT_EQ(lines.size(), 2);
    // The gap runs from 100 s to 140 s: x 166.7 to 233.3.
    for (const QPolygonF& line : lines) {
        const CurveParts parts = splitDense(line, 2.0);
        EXPECT_FALSE(parts.spans.isEmpty());
        for (const QRect& span : parts.spans)
            EXPECT_TRUE(span.right() <= 168 || span.left() >= 232) << span.left();
    }
    QImage picture = canvas();
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const QPolygonF& line : lines)
            drawCurveLine(painter, line, QPen(QBrush(Qt::black), 2.0));
    }
    for (int x = 170; x < 230; ++x)
        for (int y = 0; y < 300; ++y)
            ASSERT_EQ(picture.pixel(x, y), qRgb(255, 255, 255)) << x << " " << y;
}

TEST(GraphCurve, ThinningAConvertedCurveKeepsTheConvertedExtremes)
{
    // Degrees Celsius shown in Fahrenheit: the thinned points carry the converted values.
    QList<QPair<qint64, int>> items;
    for (int i = 0; i < 1000; ++i)
        items.append({i * 10, i == 500 ? 100 : i == 700 ? -40 : 20});
    TelemetryVar var = viewertest::variable(1, "T", QStringLiteral("\u00B0C"), items);
    unsigned char type = 0;
    const int index = GetConvertType(QStringLiteral("\u00B0C"), QStringLiteral("\u00B0F"), &type);
    ASSERT_GT(index, 0);
    var.setConvertIndex(type, static_cast<unsigned char>(index));
    Geometry g = densePlot(9990);
    g.width = 100;
    const QList<QPolygonF> lines = curvePolylines(var, g, CurveScale{0, 1, 0});
    ASSERT_EQ(lines.size(), 1);
    double top = 1e9, bottom = -1e9;
    for (const QPointF& p : lines.first()) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    EXPECT_DOUBLE_EQ(top, 275 - 212.0);     // 100 °C
    EXPECT_DOUBLE_EQ(bottom, 275 - -40.0);  // -40 °C is -40 °F
}

TEST(GraphCurveDrawing, TheAreaUnderADenseCurveIsFilledAsItsPolygonWouldBe)
{
    // A noisy sine around the middle of the plot, partly below the baseline (y 200), half of
    // it dense and half sparse: the curve and its fill drawn as the graph draws them against
    // the stroke and the whole polygon closed to the baseline.
    TelemetryVar var(1, QStringLiteral("V"), QString());
    for (int i = 0; i < 20000; ++i) {
        const int v = int(std::lround(100 * std::sin(i / 1500.0))) + int(qint64(i) * 7919 % 17);
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, v, i * 10), true);
    }
    for (int i = 1; i <= 30; ++i)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, 60 * (i % 3) - 60, 200000 + i * 3000), true);
    const QList<QPolygonF> lines = curvePolylines(var, densePlot(290000), CurveScale{-150, 1, 0});
    ASSERT_EQ(lines.size(), 1);
    const CurveParts parts = splitDense(lines.first(), 2.0);
    ASSERT_FALSE(parts.spans.isEmpty());
    ASSERT_FALSE(parts.strokes.isEmpty());

    const double baseline = 200;
    const QPen pen(QBrush(Qt::black), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QImage whole = canvas(), drawn = canvas();
    {
        QPainter a(&whole), b(&drawn);
        a.setRenderHint(QPainter::Antialiasing);
        b.setRenderHint(QPainter::Antialiasing);
        const QPolygonF& line = lines.first();
        a.setPen(pen);
        a.drawPolyline(line);
        QPolygonF area{QPointF(line.first().x(), baseline)};
        area.append(line);
        area.append(QPointF(line.last().x(), baseline));
        a.setPen(Qt::NoPen);
        a.setBrush(Qt::black);
        a.drawPolygon(area, Qt::OddEvenFill);
        drawCurveLine(b, line, pen);
        fillCurveLine(b, line, 2.0, baseline, Qt::black);
    }
    const std::vector<bool> w = inked(whole), d = inked(drawn);
    const int ink = int(std::count(w.begin(), w.end(), true));
    ASSERT_GT(ink, 10000);
    EXPECT_LE(strays(d, w, 400, 300), ink / 100);
    EXPECT_LE(strays(w, d, 400, 300), ink / 100);
    EXPECT_NEAR(double(std::count(d.begin(), d.end(), true)) / ink, 1.0, 0.05);
}

namespace {

// Items from a table of times and values, of one kind.
TelemetryVar curveFrom(int count, const std::function<qint64(int)>& time, const std::function<int(int)>& value,
                       int type = TelemetryItem::Int16, int decimals = 0)
{
    TelemetryVar var(1, QStringLiteral("V"), QString());
    for (int i = 0; i < count; ++i)
        var.addItem(TelemetryItem(type, decimals, value(i), time(i)), true);
    return var;
}

void expectSameLines(const QList<QPolygonF>& got, const QList<QPolygonF>& expected, const std::string& what)
{
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (qsizetype k = 0; k < got.size(); ++k)
        ASSERT_EQ(got[k], expected[k]) << what << ", line " << k;
}

// Where the graph puts every item of a curve, split at the gaps as the graph splits it.
QList<QPolygonF> everyItem(const TelemetryVar& var, const Geometry& g, const CurveScale& c)
{
    QList<QPolygonF> lines(1);
    qint64 previous = 0;
    for (const TelemetryItem& item : var.getConstItems()) {
        const qint64 t = item.getTimestamp() - g.firstTime;
        if (!lines.last().isEmpty() && t - previous > 3500)
            lines.append(QPolygonF());
        previous = t;
        lines.last().append(QPointF(g.plotLeft() + double(g.plotWidth() * t) / g.window,
                                    g.height - 25 - (item.getDouble(&var) + c.offset - c.minimum) * c.scale));
    }
    return lines;
}

}  // namespace

// Over a long window the groups take the extremes of whole blocks of items: the polylines are
// those of reading every item, for spikes at and beside the blocks' edges, gaps inside blocks
// and at their starts, repeated times, lone items between gaps, other kinds of items, and
// windows that start inside a block or show a few items only.
TEST(GraphCurve, ThinningByBlocksEqualsReadingEveryItem)
{
    const int spikes[] = {31, 32, 33, 1023, 1024, 40000, 32767, 32768, 65535, 99999};
    auto spiky = [&spikes](int i) {
        for (int k = 0; k < int(std::size(spikes)); ++k)
            if (spikes[k] == i)
                return k % 2 == 0 ? 1000 + k : -1000 - k;
        return i % 7 == 0 ? 5 : 0;  // equal extremes repeat: the first is kept
    };
    const struct
    {
        const char* name;
        int count;
        std::function<qint64(int)> time;
        std::function<int(int)> value;
        int type;
        int decimals;
    } cases[] = {
        {"noisy sine", 200000, [](int i) { return qint64(i) * 10; },
         [](int i) { return int(std::lround(10000 * std::sin(i / 700.0))) + int(qint64(i) * 7919 % 97); },
         TelemetryItem::Int32, 0},
        {"spikes", 100000, [](int i) { return qint64(i) * 10; }, spiky, TelemetryItem::Int16, 0},
        // Gaps of 3501 ms inside a block, before a block, before a block of blocks; 3500 ms is none.
        {"gaps", 100000,
         [](int i) {
             return qint64(i) * 10 + (i >= 40 ? 3501 : 0) + (i >= 2048 ? 3501 : 0) + (i >= 32768 ? 3501 : 0)
                    + (i >= 50001 ? 3490 : 0);
         },
         [](int i) { return int(qint64(i) * 7919 % 200) - 100; }, TelemetryItem::Int16, 0},
        {"repeated times", 90000, [](int i) { return qint64(i / 3) * 10; },
         [](int i) { return int(qint64(i) * 31 % 1000); }, TelemetryItem::Int32, 2},
        // Runs of 1,000 items, each followed by a lone item 5 s after it and 5 s before the next run.
        {"lone items", 100100,
         [](int i) { return qint64(i / 1001) * 20000 + (i % 1001 == 1000 ? 15000 : (i % 1001) * 5); },
         [](int i) { return i % 1001 == 1000 ? 700 : int(qint64(i) * 7919 % 300); }, TelemetryItem::Int16, 0},
        {"negative, decimals", 150000, [](int i) { return qint64(i) * 20 - 1000000; },
         [](int i) { return -50000 + int(qint64(i) * 104729 % 100000); }, TelemetryItem::Int32, 3},
    };
    for (const auto& c : cases) {
        const TelemetryVar var = curveFrom(c.count, c.time, c.value, c.type, c.decimals);
        ASSERT_TRUE(var.extremesSummary()->ordered) << c.name;
        const qint64 first = var.getConstItems().first().getTimestamp();
        const qint64 span = var.getMaxTime() - first;
        const double minimum = var.getMinDouble();
        const double scale = axisScale(minimum, var.getMaxDouble(), 300);
        for (const int width : {37, 400, 1920}) {
            const struct
            {
                qint64 from;
                double window;
            } windows[] = {{first, double(span)}, {first + span / 3 + 7, span / 2.0}, {first + span / 2, 60.0}};
            for (const auto& w : windows) {
                Geometry g;
                g.width = width;
                g.height = 300;
                g.firstTime = w.from;
                g.window = w.window;
                const CurveScale scaleOf{minimum, scale, 0};
                expectSameLines(curvePolylines(var, g, scaleOf), curvePolylines(var, g, scaleOf, true),
                                std::string(c.name) + ", width " + std::to_string(width) + ", from "
                                    + std::to_string(w.from));
            }
        }
    }
}

// The blocks follow the items: items appended (live logging) are thinned as a fresh reading
// thins them, an item changed in place shows, and a variable with an item of another kind is
// read item by item.
TEST(GraphCurve, TheBlocksFollowAddedAndChangedItems)
{
    TelemetryVar var(1, QStringLiteral("V"), QString());
    Geometry g = densePlot(1);
    const CurveScale scale{-200, 0.5, 0};
    auto check = [&](const std::string& what) {
        g.window = double(var.getMaxTime());
        expectSameLines(curvePolylines(var, g, scale), curvePolylines(var, g, scale, true), what);
    };
    int added = 0;
    for (const int batch : {5000, 31, 1, 2000, 40000, 7}) {
        for (int k = 0; k < batch; ++k, ++added)
            var.addItem(TelemetryItem(TelemetryItem::Int16, 0, int(qint64(added) * 7919 % 300), added * 10), false);
        check("after " + std::to_string(added) + " items");
    }
    // A spike written over an item already summed up.
    var.getItems()[20000] = TelemetryItem(TelemetryItem::Int16, 0, 5000, 200000);
    check("changed item");
    double top = 1e9;
    for (const QPolygonF& line : curvePolylines(var, g, scale))
        for (const QPointF& p : line)
            top = std::min(top, p.y());
    EXPECT_DOUBLE_EQ(top, 275 - (5000 + 200) * 0.5);
    // An item with decimals among plain ones.
    var.addItem(TelemetryItem(TelemetryItem::Int16, 1, 4000, added * 10), false);
    ++added;
    for (int k = 0; k < 500; ++k, ++added)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, k % 50, added * 10), false);
    EXPECT_FALSE(var.extremesSummary()->ordered);
    check("another kind");
    for (int k = 0; k < 3000; ++k, ++added)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, k % 70, added * 10), false);
    EXPECT_FALSE(var.extremesSummary()->ordered);
    check("another kind, more items");
}

// What the graph draws of a curve (its thinned polylines, dense stretches filled) against every
// item stroked with the same pen: the same pixels within a pixel at the edges, for spikes,
// gaps, lone items and a window of a few items.
TEST(GraphCurveDrawing, TheThinnedCurveLooksLikeEveryItemStroked)
{
    const struct
    {
        const char* name;
        int count;
        std::function<qint64(int)> time;
        std::function<int(int)> value;
        double window;  // 0: the whole curve
        qint64 from;
        double fewest;  // the least share of the pixels every item's stroke inks
    } cases[] = {
        // On the steep flanks of a dense noisy curve every item's stroke, hundreds of segments
        // a column, also inks the pixels beside the column that each segment half covers; the
        // filled stretch keeps to the pen's width there.
        {"noisy sine", 100000, [](int i) { return qint64(i) * 10; },
         [](int i) { return int(std::lround(100 * std::sin(i / 3000.0))) + int(qint64(i) * 7919 % 13); }, 0, 0, 0.7},
        {"spikes", 100000, [](int i) { return qint64(i) * 10; },
         [](int i) { return i % 20011 == 777 ? 180 : i % 30011 == 5 ? -60 : int(qint64(i) * 7919 % 5); }, 0, 0, 0.75},
        {"gaps", 60000, [](int i) { return qint64(i) * 10 + (i >= 20000 ? 150000 : 0) + (i >= 40000 ? 150000 : 0); },
         [](int i) { return int(std::lround(80 * std::sin(i / 900.0))); }, 0, 0, 0.75},
        {"lone items", 20020,
         [](int i) { return qint64(i / 1001) * 40000 + (i % 1001 == 1000 ? 25000 : (i % 1001) * 10); },
         [](int i) { return i % 1001 == 1000 ? 150 : int(qint64(i) * 7919 % 40); }, 0, 0, 0.75},
        {"a few items", 100000, [](int i) { return qint64(i) * 10; },
         [](int i) { return int(std::lround(100 * std::sin(i / 3.0))); }, 120, 500000, 0.75},
    };
    const QPen pen(QBrush(Qt::black), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    for (const auto& c : cases) {
        const TelemetryVar var = curveFrom(c.count, c.time, c.value);
        Geometry g = densePlot(c.window > 0 ? c.window : double(var.getMaxTime()));
        g.firstTime = c.from;
        const double minimum = var.getMinDouble();
        const CurveScale scale{minimum - 10, 200 / (var.getMaxDouble() - minimum), 0};
        QImage full = canvas(), drawn = canvas();
        {
            QPainter a(&full), b(&drawn);
            a.setRenderHint(QPainter::Antialiasing);
            b.setRenderHint(QPainter::Antialiasing);
            a.setPen(pen);
            for (const QPolygonF& line : everyItem(var, g, scale)) {
                if (line.size() == 1)
                    a.drawPoint(line.first());
                else
                    a.drawPolyline(line);
            }
            for (const QPolygonF& line : curvePolylines(var, g, scale))
                drawCurveLine(b, line, pen);
        }
        const std::vector<bool> f = inked(full), d = inked(drawn);
        const int ink = int(std::count(f.begin(), f.end(), true));
        ASSERT_GT(ink, 200) << c.name;
        EXPECT_LE(strays(d, f, 400, 300), ink / 100) << c.name;
        EXPECT_LE(strays(f, d, 400, 300), ink / 50) << c.name;
        const double share = double(std::count(d.begin(), d.end(), true)) / ink;
        EXPECT_GE(share, c.fewest) << c.name;
        EXPECT_LE(share, 1.25) << c.name;
    }
}
