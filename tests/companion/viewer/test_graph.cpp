// The time graph as a workspace leaf: its layout entry, binding to the published sensors,
// the hub, mouse and wheel, drops, the context menu's theme change and the unit change.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "shell/jsonutil.h"
#include "viewer/widgetgraph.h"
#include "viewer/widgetlogsensors.h"
#include "viewertestsupport.h"

namespace {

using viewertest::kVario;
constexpr uint32_t kGps = 0x00070000;

// WidgetGraph::save writes its keys into an object that is already open, so the braces of the
// entry are written here.
QByteArray saveGraph(WidgetGraph& graph, bool isExport)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    json.openObject();
    graph.save(&json, isExport);
    json.closeObject();
    json.closeFile();
    return buffer.data();
}

// Returns the result of load, 0 when the entry was taken. A text that does not parse is reported
// with EXPECT, since a function returning int cannot use ASSERT.
int loadGraph(WidgetGraph& graph, const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    Json json;
    EXPECT_EQ(json.Parse(ReadChunk, nullptr, &buffer, nullptr), 0) << text.toStdString();
    return graph.load(json.getRoot().getObject());
}

}  // namespace

// Puts one graph on the hub with two sensors published. Their data end at different times, which
// the tests of the time window rely on: "Climb" at 2000 ms, "Alt" at 59000 ms and "Dist" at 90000
// ms.
class GraphTest : public viewertest::HubTest
{
protected:
    void SetUp() override
    {
        // The base must run first, as the hub used below comes from it.
        HubTest::SetUp();
        graph = new WidgetGraph(nullptr);
        graph->resize(600, 300);
        graph->connectManager(hub);
        hub->addWidget(graph);
        publish({sensor(kVario, "MVario",
                        {viewertest::variable(1, "Climb", "m/s", {{0, -10}, {1000, 20}, {2000, 5}}),
                         viewertest::ramp(2, "Alt", "m", 60, 1000)}),
                 sensor(kGps, "GPS", {viewertest::variable(1, "Dist", "km", {{0, 0}, {90000, 9}})})});
    }
    void TearDown() override
    {
        // The graph has no parent and belongs to the fixture. It goes before the base is torn
        // down, while the hub it is connected to still exists.
        delete graph;
        HubTest::TearDown();
    }
    // Points into the published telemetry, so comparing it with shownVariables() checks that the
    // graph shows that very variable and not one of equal content.
    const TelemetryVar* var(uint32_t id, int param) const
    {
        return telemetry.getConstData().getConstParamById(TelemetrySimplePair(id, uint32_t(param)));
    }

    WidgetGraph* graph = nullptr;
};

TEST_F(GraphTest, TheLayoutEntryCarriesTheKeysAndTwelveIntegerRecords)
{
    hub->setActive(graph);
    graph->addData(var(kVario, 1));
    // A copy: the changes below reach the graph only through updateProperties.
    TelemetryProperties r = graph->curveProperties().first();
    r.autoRange = false;
    r.locked = true;
    r.showGrid = true;
    r.rangeMin = -1.5;
    r.rangeMax = 2.25;
    r.color = QColor(0x12, 0x34, 0x56, 0x80);
    r.fillChart = true;
    r.fillTransparency = 77;
    r.lineWidth = 2.5;
    graph->updateProperties(r);
    graph->setTimeView(65500, 7200000);  // two hours: saved as the longest window, 3600 s

    const QByteArray text = saveGraph(*graph, false);
    // The record starts with sensor 369665 and parameter 1. Range limits are stored in hundredths
    // (-1.5 is -150, 2.25 is 225) and the line width in tenths (2.5 is 25). The colour is
    // 0xFF123456 read as a signed 32-bit number, -15584170, so the alpha 0x80 is replaced by full
    // opacity. The start of 65500 ms is cut to 65 whole seconds.
    EXPECT_EQ(text.toStdString(),
              "{\"ShowMessages\":1,\"ShowGrid\":1,\"Theme\":0,\"CheckedBoxes\":3850,\"SensorBox\":0,"
              "\"TimeWindow\":3600,\"TimeFrom\":65,\"Sensors\":[[369665,1,0,1,1,-150,225,-15584170,0,1,77,25]]}");
    // An exported layout keeps the display settings only.
    EXPECT_EQ(saveGraph(*graph, true).toStdString(),
              "{\"ShowMessages\":1,\"ShowGrid\":1,\"Theme\":0,\"CheckedBoxes\":3850,\"SensorBox\":0}");

    WidgetGraph other(nullptr);
    // This graph is connected but never added to the hub; the connection is enough for the loaded
    // record to find its published variable.
    other.connectManager(hub);
    ASSERT_EQ(loadGraph(other, text), 0);
    ASSERT_EQ(other.curveProperties().size(), 1);
    const TelemetryProperties& back = other.curveProperties().first();
    EXPECT_EQ(back.sensor, r.sensor);
    EXPECT_FALSE(back.autoRange);
    EXPECT_TRUE(back.locked);
    EXPECT_TRUE(back.showGrid);
    EXPECT_DOUBLE_EQ(back.rangeMin, -1.5);
    EXPECT_DOUBLE_EQ(back.rangeMax, 2.25);
    EXPECT_EQ(back.color, QColor(0x12, 0x34, 0x56));  // the alpha is not kept
    EXPECT_TRUE(back.fillChart);
    EXPECT_EQ(back.fillTransparency, 77);
    EXPECT_DOUBLE_EQ(back.lineWidth, 2.5);
    EXPECT_EQ(other.getTimeWindow(), 3600000);
    EXPECT_EQ(other.getFirstTime(), 0);  // "TimeFrom" is not read
    ASSERT_EQ(other.shownVariables().size(), 1);
    EXPECT_EQ(other.shownVariables().first(), var(kVario, 1));
    // Saving what was loaded gives the same text again apart from the start time, so a layout does
    // not drift when it is loaded and saved repeatedly.
    EXPECT_EQ(saveGraph(other, false), QByteArray(text).replace("\"TimeFrom\":65", "\"TimeFrom\":0"));
}

TEST_F(GraphTest, MalformedRecordsAreSkippedAndMissingValuesTakeTheDefaults)
{
    // Of the seven entries, [1], the string, the object and [7,"a"] are dropped: a record needs at
    // least two leading integers. Three remain, in their original order.
    ASSERT_EQ(loadGraph(*graph, "{\"theme\":7,\"ShowGrid\":0,\"CheckedBoxes\":0,\"Sensors\":[[1],\"x\",{\"a\":1},"
                                "[369665,2,0,0,0,100,900,255,0,1,300,35],[7,\"a\"],[9,3],[5,6,1,1,1,0,0,0,0,0,-1]]}"),
              0);
    EXPECT_EQ(graph->getTheme(), WidgetGraph::White);  // an unknown theme is white
    EXPECT_FALSE(graph->showsGrid());
    EXPECT_TRUE(graph->showsMessages());
    // The entry has no "TimeWindow", so the default of 30 seconds applies.
    EXPECT_EQ(graph->getTimeWindow(), 30000);
    EXPECT_EQ(graph->statisticsMask(), 0);
    ASSERT_EQ(graph->curveProperties().size(), 3);

    const TelemetryProperties& a = graph->curveProperties().at(0);
    EXPECT_EQ(a.sensor, TelemetrySimplePair(kVario, 2));
    EXPECT_FALSE(a.autoRange);
    // 100 and 900 are hundredths, so the range runs from 1 to 9.
    EXPECT_DOUBLE_EQ(a.rangeMin, 1);
    EXPECT_DOUBLE_EQ(a.rangeMax, 9);
    EXPECT_EQ(a.color, QColor(0, 0, 255));
    // The value wraps instead of being limited: 300 becomes 44.
    EXPECT_EQ(a.fillTransparency, 300 % 256);
    EXPECT_DOUBLE_EQ(a.lineWidth, 3.5);

    const TelemetryProperties& fresh = graph->curveProperties().at(1);
    // Two integers, sensor and parameter, are the shortest accepted record. Its colour stays
    // invalid at loading.
    EXPECT_EQ(fresh.sensor, TelemetrySimplePair(9, 3));
    EXPECT_TRUE(fresh.autoRange);
    EXPECT_FALSE(fresh.color.isValid());
    EXPECT_EQ(fresh.fillTransparency, 128);
    EXPECT_DOUBLE_EQ(fresh.lineWidth, 2.0);
    EXPECT_EQ(graph->curveProperties().at(2).fillTransparency, 255);  // -1 modulo 256

    // Only the record of a present variable is shown; the others stay configured.
    ASSERT_EQ(graph->shownVariables().size(), 1);
    EXPECT_EQ(graph->shownVariables().first(), var(kVario, 2));
    // Painting a layout of absent variables draws nothing but the present one.
    EXPECT_FALSE(graph->renderPixmap(400, 200).isNull());
}

TEST_F(GraphTest, LineWidthsOfALayoutStayWithinTheDialogsRange)
{
    // 500 px and a negative width from a damaged layout: the curves still paint, as wide as
    // the properties dialog allows at most and at least.
    ASSERT_EQ(loadGraph(*graph, "{\"Sensors\":[[369665,2,1,0,0,0,0,255,0,0,128,5000],"
                                "[369665,1,1,0,0,0,0,255,0,0,128,-20],[369665,3,1,0,0,0,0,255,0,0,128,4]]}"),
              0);
    ASSERT_EQ(graph->curveProperties().size(), 3);
    // Widths are tenths and limited after the division: 5000 is 500 and becomes 10, -20 is -2 and
    // becomes 0.5, and 4 is 0.4, which is raised to 0.5 as well.
    EXPECT_DOUBLE_EQ(graph->curveProperties().at(0).lineWidth, 10.0);
    EXPECT_DOUBLE_EQ(graph->curveProperties().at(1).lineWidth, 0.5);
    EXPECT_DOUBLE_EQ(graph->curveProperties().at(2).lineWidth, 0.5);
    // Parameter 3 is not published, so its record is kept without a curve.
    ASSERT_EQ(graph->shownVariables().size(), 2);
    EXPECT_FALSE(graph->renderPixmap(600, 300).isNull());
}

TEST_F(GraphTest, OnlyTheActiveGraphTakesOfferedVariablesAndNewCurvesGetTheirRanges)
{
    WidgetGraph second(nullptr);
    second.connectManager(hub);
    hub->addWidget(&second);
    hub->setActive(&second);
    hub->addSensorToActiveWidget(var(kVario, 1));
    EXPECT_TRUE(graph->shownVariables().isEmpty());
    ASSERT_EQ(second.shownVariables().size(), 1);
    // The window grows to the variable's data.
    EXPECT_EQ(second.getTimeWindow(), 30000);
    // "Climb" ended at 2000 ms and left the default window of 30000 ms alone. "Dist" runs to 90000
    // ms, so the window now has to grow.
    hub->addSensorToActiveWidget(var(kGps, 1));
    EXPECT_EQ(second.getTimeWindow(), 90000);
    EXPECT_TRUE(second.curveProperties().at(1).color.isValid());
    // A null variable is ignored and adds no curve.
    hub->addSensorToActiveWidget(nullptr);
    EXPECT_EQ(second.shownVariables().size(), 2);
    // The second graph is a local, so the hub has to let go of it before it is destroyed at the
    // end of the test.
    hub->removeWidget(&second);
}

TEST_F(GraphTest, KnownVariablesGetFixedRanges)
{
    // minimum is the lowest value in the data. It decides the heading: with -3 the scale is -180
    // to 180, with 3 it is 0 to 360. "Volt" has no fixed range and stays automatic with limits of
    // 0.
    const struct
    {
        QString name, unit;
        int minimum;
        double lo, hi;
        bool autoRange;
    } cases[] = {
        {"A1", "V", 3, 0, 9, false},         {"A2", "V", 3, 0, 9, false},
        {"Fuel", "%", 3, 0, 100, false},     {"Heading", QString(QChar(0xB0)), -3, -180, 180, false},
        {"Heading", QString(QChar(0xB0)), 3, 0, 360, false}, {"Volt", "V", 3, 0, 0, true},
    };
    for (const auto& c : cases) {
        // The data run from the minimum to 50, which matches none of the expected upper limits, so
        // a fixed range cannot have come from the data.
        const TelemetryVar v = viewertest::variable(1, c.name, c.unit, {{0, c.minimum}, {10, 50}});
        TelemetryProperties r;
        graph->checkSensorRange(r, &v);
        EXPECT_EQ(r.autoRange, c.autoRange) << c.name.toStdString();
        EXPECT_EQ(r.rangeMin, c.lo) << c.name.toStdString();
        EXPECT_EQ(r.rangeMax, c.hi) << c.name.toStdString();
    }
}

TEST_F(GraphTest, StoredDefaultsComeFromTheDatabase)
{
    SensorData row;
    row.id = kVario;
    row.param = 1;
    row.label = "Climb";
    row.unit = "m/s";
    // The row is added without defaults and then updated with them. Both happen before addData,
    // because the graph takes the stored defaults when the curve is created.
    ASSERT_TRUE(db->addSensorData(row));
    row.defaultColor = 0x00FF8000;
    row.defaultMin = -5;
    row.defaultMax = 5;
    row.unitConversion = "km/h";
    ASSERT_TRUE(db->updateSensorData(row));
    hub->setActive(graph);
    graph->addData(var(kVario, 1));
    const TelemetryProperties& r = graph->curveProperties().first();
    // The stored number is 0x00RRGGBB. Its top byte is zero, yet the curve colour is opaque:
    // QColor compares the alpha too.
    EXPECT_EQ(r.color, QColor(0xFF, 0x80, 0x00));
    EXPECT_FALSE(r.autoRange);
    EXPECT_EQ(r.rangeMin, -5);
    EXPECT_EQ(r.convertToUnit, QStringLiteral("km/h"));
}

TEST_F(GraphTest, DropsOfTheSensorFormatAddKnownVariablesOnly)
{
    WidgetGraph other(nullptr);
    other.connectManager(hub);
    hub->addWidget(&other);
    hub->setActive(&other);
    // Sends the graph a drop of the given sensor and parameter and returns whether it was
    // accepted. The variable need not exist in the telemetry.
    auto drop = [this](uint32_t id, int param) {
        TelemetryVar v(param, "x", "");
        v.setSensorID(id);
        // The event keeps only a pointer to the data, so the owner has to live until the event was
        // handled.
        std::unique_ptr<QMimeData> mime(WidgetLogSensors::mimeDataFor(v));
        QDropEvent event(QPointF(300, 100), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that an accepted event can only be the work of the handler.
        event.ignore();
        // Straight to the widget: the application routes drops only while a drag runs.
        static_cast<QObject*>(graph)->event(&event);
        return event.isAccepted();
    };
    EXPECT_TRUE(drop(0x1234, 1));  // unknown sensor: nothing added, still accepted
    EXPECT_TRUE(graph->shownVariables().isEmpty());
    // Even a drop that adds nothing makes the graph the active widget.
    EXPECT_EQ(hub->getActiveWidget(), graph);
    EXPECT_TRUE(drop(kVario, 9));  // unknown parameter
    EXPECT_TRUE(graph->shownVariables().isEmpty());
    // The earlier drops activated the graph, so the other one is made active again; otherwise the
    // next drop would not show that an inactive graph takes it.
    hub->setActive(&other);
    EXPECT_TRUE(drop(kVario, 2));  // added without being the active widget first
    ASSERT_EQ(graph->shownVariables().size(), 1);
    EXPECT_EQ(graph->shownVariables().first(), var(kVario, 2));
    hub->removeWidget(&other);
}

TEST_F(GraphTest, ATimeChangeOfTheMenuKeepsTheCurvesOfAnInactiveGraph)
{
    hub->setActive(graph);
    graph->addData(var(kVario, 1));
    graph->addData(var(kVario, 2));
    hub->setActive(nullptr);
    // Must be set up before the menu is requested: that call returns only when the menu is closed,
    // so the choice has to be made by a timer firing while it is open.
    QTimer::singleShot(50, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QStringLiteral("Visualization menu"));
        for (QAction* a : menu->actions()) {
            if (a->menu() != nullptr && a->text() == QStringLiteral("Theme")) {
                for (QAction* t : a->menu()->actions()) {
                    if (t->text() == QStringLiteral("Black"))
                        t->trigger();
                }
            }
        }
        // Triggering an action from code does not close the menu; without this the request below
        // would not return.
        menu->close();
    });
    graph->customMenuRequested(QPoint(10, 10));
    EXPECT_EQ(graph->getTheme(), WidgetGraph::Black);
    EXPECT_EQ(graph->backgroundColor(), QColor(0, 0, 0));
    ASSERT_EQ(graph->shownVariables().size(), 2);
    EXPECT_EQ(graph->shownVariables().at(0), var(kVario, 1));
    EXPECT_EQ(graph->curveProperties().size(), 2);
}

TEST_F(GraphTest, WheelStepsZoomTheTimeAboutTheCursor)
{
    hub->setActive(graph);
    graph->addData(var(kVario, 2));  // 0 ... 59 s
    graph->setTimeView(0, 30000);
    // The plot begins to the right of legend and axis, and p is its width. Times are measured from
    // x0, so x0 + p / 2 is the middle of the window.
    const int x0 = graph->legendWidth() + graph->axisWidth();
    const int p = graph->width() - x0;
    // Sends a wheel event with the given angle at x; 120 units make one notch.
    auto wheel = [this](double x, int delta) {
        QWheelEvent event(QPointF(x, 100), QPointF(x, 100), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(graph, &event);
    };
    wheel(x0 + p / 2.0, 90);
    wheel(x0 + p / 2.0, -90);
    EXPECT_EQ(graph->getTimeWindow(), 30000);  // +90 then -90 is no notch
    // Small deltas add up: 4 * 30 = 120 is one notch, the earlier +90 and -90 having cancelled
    // out. The time under the cursor stays in place: 15000 ms is the middle, the window shrinks to
    // 30000 / 1.5 = 20000, and the start becomes 15000 - 10000 = 5000.
    for (int i = 0; i < 4; ++i)
        wheel(x0 + p / 2.0, 30);
    EXPECT_DOUBLE_EQ(graph->getTimeWindow(), 20000);  // one step in
    EXPECT_EQ(graph->getFirstTime(), 5000);           // rel 15000 / 1.5 / 2
    wheel(x0 + p / 2.0, -120);
    EXPECT_DOUBLE_EQ(graph->getTimeWindow(), 30000);
    EXPECT_EQ(graph->getFirstTime(), 0);
    // Zooming in stops before the window falls to 100 ms.
    graph->setTimeView(0, 150);
    // A step in would give 150 / 1.5 = 100 ms, which is already refused, so the window stays as it
    // was.
    wheel(x0 + 1, 120);
    EXPECT_EQ(graph->getTimeWindow(), 150);
    graph->setTimeView(0, 604800000 / 1.5);
    // One step out would reach 604800000 ms exactly. That is refused too, and the window is left
    // alone rather than cut to the limit.
    wheel(x0 + 1, -120);
    EXPECT_DOUBLE_EQ(graph->getTimeWindow(), 604800000 / 1.5);
}

TEST_F(GraphTest, AClickInThePlotPinsTheTimeUnlessRecording)
{
    hub->setActive(graph);
    graph->addData(var(kVario, 2));
    graph->setTimeView(0, 60000);
    QSignalSpy spy(graph, &WidgetGraph::mouseOverTimestamp);
    const int x0 = graph->legendWidth() + graph->axisWidth();
    const int p = graph->width() - x0;
    const QPoint at(x0 + p / 4, 150);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, at);
    // A release 2 px beside the press still counts as a click and not as a drag.
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, at + QPoint(2, 1));
    ASSERT_FALSE(spy.isEmpty());
    // p / 4 is a whole division, as in the click position. With p = 400 the click lies 100 px in,
    // and 100 / 400 * 60000 gives 15000 ms. The second argument tells whether the time is pinned.
    EXPECT_EQ(spy.last().at(0).toLongLong(), qint64(double(p / 4) / p * 60000));
    EXPECT_TRUE(spy.last().at(1).toBool());
    // Relayed through the hub, the pinned time sets the override of the graph.
    EXPECT_TRUE(graph->isOverride());

    spy.clear();
    graph->setLogging(true);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, at);
    // While recording, the signal may still be sent for the mouse position, but no call may pin
    // the time; no call at all passes as well.
    for (const QList<QVariant>& call : spy)
        EXPECT_FALSE(call.at(1).toBool());
}

TEST_F(GraphTest, AUnitChangeThatRepublishesTheSensorsKeepsTheEditedRecord)
{
    hub->setActive(graph);
    graph->addData(var(kVario, 2));
    TelemetryProperties r = graph->curveProperties().first();
    r.convertToUnit = QStringLiteral("ft.");
    r.lineWidth = 4;
    QSignalSpy spy(graph, &WidgetGraph::unitChanged);
    graph->updateProperties(r);
    // Exactly one signal: publishing the sensors again in the new unit must not report the change
    // a second time.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.first().at(1).toString(), QStringLiteral("ft."));
    ASSERT_EQ(graph->shownVariables().size(), 1);
    // The variable is fetched anew, since the sensors were republished. Its unit is the new one,
    // so the conversion has reached the data and not just the record.
    EXPECT_EQ(graph->shownVariables().first()->getUnit(), QStringLiteral("ft."));
    EXPECT_DOUBLE_EQ(graph->curveProperties().first().lineWidth, 4);
}

TEST_F(GraphTest, FollowingThePinnedTimeAndResettingTheTimeline)
{
    hub->setActive(graph);
    graph->addData(var(kGps, 1));  // 0 ... 90 s
    graph->setTimeView(0, 20000);
    // In the window 0 ... 20000 the 75 % mark is 15000. The view moves until the pinned time sits
    // on that mark: 18000 - 15000 = 3000.
    graph->externalTimestampMoved(18000, true);  // beyond 75 %: the view follows
    EXPECT_EQ(graph->getFirstTime(), 3000);
    // The 25 % mark is now 8000. Placing 4000 on it would need a start of 4000 - 5000 = -1000,
    // which is limited to 0.
    graph->externalTimestampMoved(4000, true);  // before 25 % of 3000 ... 23000
    EXPECT_EQ(graph->getFirstTime(), 0);
    graph->externalTimestampMoved(50000, false);  // hovering elsewhere moves nothing
    EXPECT_EQ(graph->getFirstTime(), 0);
    EXPECT_FALSE(graph->isOverride());
    // The window goes back to the full length of the shown curve, 90000 ms.
    graph->resetTimeline();
    EXPECT_EQ(graph->getTimeWindow(), 90000);
    graph->logFileLoaded();
    EXPECT_EQ(graph->getTimeWindow(), telemetry.getConstData().getMaxTimestamp());
}

// A graph taken off the hub (its workspace is being replaced) lets go of the curves it shows:
// the log may be closed while the graph still waits for its deletion.
TEST_F(GraphTest, AGraphTakenOffTheHubLetsGoOfTheLogsCurves)
{
    hub->setActive(graph);
    graph->addData(var(kVario, 1));
    // Opening a log does not take the curve away, so the empty list further down is the work of
    // detachTree alone.
    hub->logStatusChanged(true);
    ASSERT_EQ(graph->shownVariables().size(), 1);
    hub->detachTree(graph);
    EXPECT_TRUE(graph->shownVariables().isEmpty());
    // Removes the variables the curve pointed to. A pointer still held by the graph would dangle
    // from here on, and resetTimeline would read through it.
    telemetry.clearSensors();
    graph->resetTimeline();
    // Only the curve was released; its record stays configured.
    EXPECT_EQ(graph->curveProperties().size(), 1);
}
