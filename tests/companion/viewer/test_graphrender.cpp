// What the time graph paints, checked in its off-screen render with the pinned font: the
// curve, its axis, the time axis, the baseline of a flat curve and the message marks.
#include <gtest/gtest.h>

#include <QCursor>
#include <QFontMetrics>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "telemetry/helperthreads.h"
#include "viewer/widgetgraph.h"
#include "viewertestsupport.h"

namespace {

using viewertest::kVario;

bool reddish(QRgb c)
{
    return qRed(c) > 180 && qRed(c) - qGreen(c) > 60 && qRed(c) - qBlue(c) > 60;
}

}  // namespace

class GraphRenderTest : public viewertest::GraphHubTest
{
protected:
    // Shows the variable of the first sensor in pure red, 3 px wide, over 0 ... 2 s.
    void showFirst()
    {
        graph->addData(&telemetry.getConstData().getConstSensors().first().getConstVariables().first());
        TelemetryProperties r = graph->curveProperties().first();
        r.color = QColor(255, 0, 0);
        r.lineWidth = 3;
        graph->updateProperties(r);
        graph->setTimeView(0, 2000);
    }
};

TEST_F(GraphRenderTest, TheCurveItsAxisAndTheTimeAxisStandWhereTheGeometrySays)
{
    publish({sensor(kVario, "MVario", {viewertest::variable(1, "Climb", "m/s", {{0, -10}, {1000, 20}, {2000, 5}})})});
    showFirst();
    const int w = 400, h = 200;
    const QImage image = graph->renderPixmap(w, h);
    ASSERT_EQ(image.size(), QSize(w, h));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);

    const int x0 = graph->legendWidth() + graph->axisWidth();
    const int p = w - x0;
    const double s = (h - 41) / 30.0 * 0.99;  // automatic range -10 ... 20
    // Halfway along the first segment the value is 5.
    const int x = int(std::lround(x0 + p / 4.0));
    const int y = int(std::lround((h - 25) - 15 * s));
    EXPECT_TRUE(reddish(image.pixel(x, y))) << std::hex << image.pixel(x, y);
    EXPECT_FALSE(reddish(image.pixel(x, y - 12)));
    // The Y axis in the curve colour, the time axis in black, the white background.
    EXPECT_TRUE(reddish(image.pixel(x0 - 5, 100)) || reddish(image.pixel(x0 - 6, 100)));
    EXPECT_LT(qGray(image.pixel(x0 + 60, h - 25)), 200);
    EXPECT_EQ(image.pixel(w - 2, 3), qRgb(255, 255, 255));
    // The same state renders the same picture.
    EXPECT_EQ(graph->renderPixmap(w, h), image);
}

TEST_F(GraphRenderTest, AFlatCurveLiesOnTheBaselineAndTheGraphWithoutCurvesIsBlank)
{
    publish({sensor(kVario, "MVario", {viewertest::variable(1, "Flat", "", {{0, 7}, {1000, 7}, {2000, 7}})})});
    EXPECT_EQ(graph->renderPixmap(300, 150), [] {
        QImage white(300, 150, QImage::Format_RGB888);
        white.fill(Qt::white);
        return white;
    }());
    showFirst();
    const QImage image = graph->renderPixmap(400, 200);
    const int x0 = graph->legendWidth() + graph->axisWidth();
    // The plot is clipped at h - 26, so only the upper half of the 3 px line shows.
    bool onBaseline = false;
    for (int y = 200 - 28; y <= 200 - 26; ++y)
        onBaseline = onBaseline || (qRed(image.pixel(x0 + 150, y)) > 200 && qRed(image.pixel(x0 + 150, y)) - qGreen(image.pixel(x0 + 150, y)) > 40);
    EXPECT_TRUE(onBaseline);
    EXPECT_FALSE(reddish(image.pixel(x0 + 150, 200 - 25 - 10)));
}

TEST_F(GraphRenderTest, MessagesAreMarkedOnThePlot)
{
    publish({sensor(kVario, "MVario", {viewertest::variable(1, "Climb", "m/s", {{0, 0}, {2000, 10}})})});
    telemetry.getData().getMessages().append(TelemetryMessage(1000, 'A'));
    showFirst();
    const int w = 400, h = 200;
    const QImage with = graph->renderPixmap(w, h);
    graph->setShowMessages(false);
    const QImage without = graph->renderPixmap(w, h);
    const int x0 = graph->legendWidth() + graph->axisWidth();
    const int x = int(std::lround(x0 + (w - x0) / 2.0));
    const int iconTop = h - 41 - 32;
    // The alert icon (32 x 32) stands centred on the message's time above the time axis.
    int changed = 0;
    for (int yy = iconTop; yy < iconTop + 32; ++yy)
        for (int xx = x - 16; xx < x + 16; ++xx)
            changed += with.pixel(xx, yy) != without.pixel(xx, yy);
    EXPECT_GT(changed, 200);
    int outside = 0;
    for (int yy = 0; yy < iconTop - 20; ++yy)
        for (int xx = x - 16; xx < x + 16; ++xx)
            outside += with.pixel(xx, yy) != without.pixel(xx, yy);
    EXPECT_EQ(outside, 0);
}

// A 10-hour log with two curves: at every width each time label stands apart from the next
// (the label at the right edge, moved in to be whole, no longer runs into the one before it).
// Ink with fewer than 5 blank columns between (more than a label's own gaps, less than a
// digit) is one label: none is wider than the widest label.
TEST_F(GraphRenderTest, TimeLabelsNeverRunIntoEachOther)
{
    const qint64 tenHours = 36000000;
    publish({sensor(kVario, "MVario",
                    {viewertest::variable(1, "Climb", "m/s", {{0, -2}, {tenHours / 2, 2}, {tenHours, 0}}),
                     viewertest::variable(2, "Alt", "m", {{0, 100}, {tenHours, 900}})})});
    for (const TelemetryVar& v : telemetry.getConstData().getConstSensors().first().getConstVariables())
        graph->addData(&v);
    graph->setTimeView(0, double(tenHours));
    const int widest = QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("10:00:00")) + 2;
    for (int w = 560; w <= 1200; w += 8) {
        SCOPED_TRACE(w);
        const int h = 240;
        const QImage image = graph->renderPixmap(w, h);
        int runStart = -1, lastInk = -100, labels = 0;
        for (int x = 0; x <= w; ++x) {
            bool ink = false;
            for (int y = h - 20; y < h && x < w && !ink; ++y)
                ink = qGray(image.pixel(x, y)) < 160;
            if (ink) {
                if (x - lastInk > 5) {
                    if (runStart >= 0)
                        EXPECT_LE(lastInk - runStart + 1, widest) << "label ink from x " << runStart;
                    runStart = x;
                    ++labels;
                }
                lastInk = x;
            }
        }
        if (runStart >= 0)
            EXPECT_LE(lastInk - runStart + 1, widest) << "label ink from x " << runStart;
        EXPECT_GE(labels, 3);
    }
}

TEST_F(GraphRenderTest, TheLargestPictureHasItsSize)
{
    publish({sensor(kVario, "MVario", {viewertest::ramp(1, "Alt", "m", 500, 100)})});
    showFirst();
    const QImage image = graph->renderPixmap(4096, 4096);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(4096, 4096));
}

TEST_F(GraphRenderTest, TheRasterGraphDrawsWhatItsExportGives)
{
    if (graph->surface() != WidgetGraph::Surface::Raster)
        GTEST_SKIP() << "the OpenGL surface is compared on an X screen (GraphWindow)";
    ASSERT_TRUE(telemetry.loadData(QStringLiteral(KORVAN_COMPANION_TELEMETRY_DATA "/basic.log")));
    const QList<TelemetrySensor>& sensors = telemetry.getConstData().getConstSensors();
    ASSERT_FALSE(sensors.isEmpty());
    int curves = 0;
    for (const TelemetrySensor& s : sensors)
        for (const TelemetryVar& v : s.getConstVariables())
            if (curves < 3 && v.getConstItems().size() > 1) {
                graph->addData(&v);
                ++curves;
            }
    ASSERT_GE(curves, 2);
    graph->resetTimeline();
    QCursor::setPos(5000, 5000);  // no hover line
    const int w = 480, h = 300;
    graph->resize(w, h);
    const QImage exported = graph->renderPixmap(w, h).convertToFormat(QImage::Format_RGB32);
    // The widget's own paint, as the window's backing store gets it, without its children
    // (the analysis button).
    QImage drawn(w, h, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    graph->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    ASSERT_EQ(drawn.size(), exported.size());
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing += drawn.pixel(x, y) != exported.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // Curves, not an empty plot.
    int coloured = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coloured += qGray(exported.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(coloured, 500);
    // The window's graph takes its theme's background, as the OpenGL one clears to it (the
    // export stays white).
    for (const int theme : {int(WidgetGraph::Black), int(WidgetGraph::Gray)}) {
        graph->setTheme(theme);
        graph->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        EXPECT_EQ(QColor(drawn.pixel(w - 2, 3)), graph->backgroundColor()) << theme;
    }
}

namespace {

// Helpers that take a part of a frame's work are held in it until released, as a helper the
// scheduler does not run; the calling thread goes on once one is held. Never destroyed: a
// helper may come to it after the test.
struct HeldParts
{
    std::mutex mutex;
    std::condition_variable changed;
    int held = 0, left = 0;
    bool released = false, timedOut = false, frameDone = false;
};
HeldParts& heldParts()
{
    static HeldParts* const parts = new HeldParts;
    return *parts;
}
void holdHelpers(bool helper)
{
    HeldParts& s = heldParts();
    std::unique_lock lock(s.mutex);
    if (!helper) {
        s.changed.wait_for(lock, std::chrono::minutes(1), [&] { return s.held > 0 || s.released; });
        return;
    }
    s.held++;
    s.changed.notify_all();
    s.changed.wait(lock, [&] { return s.released; });
    s.left++;
    s.changed.notify_all();
}

}  // namespace

TEST_F(GraphRenderTest, AFrameIsDrawnAloneWhenNoHelperRunsAsWithHelpers)
{
    if (helperthreads::available() == 0)
        GTEST_SKIP() << "no helper on this machine";
    // Three dense curves of 150,000 items over 750 columns, one with a gap, one filled, one
    // wide and translucent.
    auto curve = [](int param, int period, bool gap) {
        TelemetryVar var(param, QStringLiteral("C%1").arg(param), QStringLiteral("m"));
        for (int i = 0; i < 150000; ++i) {
            const qint64 t = qint64(i) * 10 + (gap && i >= 90000 ? 20000 : 0);
            const int v = int(std::lround(1000 * std::sin(i / double(period)))) + int(qint64(i) * 7919 % 97);
            var.addItem(TelemetryItem(TelemetryItem::Int16, 0, v, t), true);
        }
        return var;
    };
    publish({sensor(kVario, "MVario", {curve(1, 700, false), curve(2, 1900, true), curve(3, 400, false)})});
    for (const TelemetryVar& v : telemetry.getConstData().getConstSensors().first().getConstVariables())
        graph->addData(&v);
    const QColor colours[] = {QColor(200, 0, 0), QColor(0, 0, 180), QColor(0, 120, 0, 160)};
    QList<TelemetryProperties> records = graph->curveProperties();
    ASSERT_EQ(records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        records[i].color = colours[i];
        records[i].lineWidth = 1 + 2 * i;
        records[i].fillChart = i == 1;
        graph->updateProperties(records[i]);
    }
    graph->setTimeView(0, 1520000);
    const int w = 900, h = 400;

    // The first frame, whose summaries of the samples are made then, with every helper that
    // takes a curve held in it; a minute later they are let go and the test fails.
    HeldParts& s = heldParts();
    {
        const std::lock_guard lock(s.mutex);
        s.held = s.left = 0;
        s.released = s.timedOut = s.frameDone = false;
    }
    helperthreads::setPartHook(holdHelpers);
    std::thread watchdog([&s] {
        std::unique_lock lock(s.mutex);
        if (!s.changed.wait_for(lock, std::chrono::minutes(1), [&] { return s.frameDone; })) {
            s.timedOut = true;
            s.released = true;
            s.changed.notify_all();
        }
    });
    const QImage alone = graph->renderPixmap(w, h);
    bool timedOut = false;
    int held = 0;
    {
        const std::lock_guard lock(s.mutex);
        timedOut = s.timedOut;
        held = s.held;
        s.frameDone = s.released = true;
        s.changed.notify_all();
    }
    watchdog.join();
    helperthreads::setPartHook(nullptr);
    {
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [&] { return s.left == s.held; });
    }
    EXPECT_FALSE(timedOut) << "the frame waited for a helper held in its curve";
    EXPECT_GT(held, 0);

    const QImage helped = graph->renderPixmap(w, h);
    helperthreads::setLimit(0);
    const QImage limited = graph->renderPixmap(w, h);
    helperthreads::setLimit(-1);
    ASSERT_EQ(alone.size(), QSize(w, h));
    EXPECT_TRUE(alone == helped);
    EXPECT_TRUE(limited == helped);
    // Curves, not an empty plot.
    int coloured = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coloured += qGray(helped.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(coloured, w * h / 10);
}
