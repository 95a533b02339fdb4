// The firmware's own log opened in KorvanStudio's viewer: the sensor tree lists its sensors
// and variables, and a variable double-clicked in the tree is drawn by the active graph.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cmath>

#include "../companion/telemetry/telemetrytestsupport.h"
#include "samplelog.h"
#include "shell/widgetfactory.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"
#include "viewer/widgetgraph.h"
#include "viewer/widgetlogsensors.h"

// Has the firmware-side program write the sample log, then wires a telemetry store, a widget
// manager, a sensor tree and a graph together as a workspace would. Loading the log fills the
// tree; a double click on a tree row goes through the manager to the active graph. The drawing is
// checked at one pixel, whose place is worked out from the sample values, and a second load checks
// the curve's binding.
class FirmwareLogInViewer : public telemetrytest::LibraryTest
{
};

TEST_F(FirmwareLogInViewer, TheTreeListsTheSensorsAndTheGraphDrawsAVariable)
{
    QTemporaryDir card;
    ASSERT_TRUE(card.isValid());
    QProcess tool;
    tool.start(QStringLiteral(FW_WRITE_SAMPLE_LOG), {card.path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // The program prints the path with a line break, which trimmed removes.
    const QString path = card.filePath(QString::fromUtf8(tool.readAllStandardOutput()).trimmed());

    TelemetryData telemetry;
    WidgetManager hub(&telemetry, nullptr);
    // Connected before the first load, so the load's signals reach the hub and through it the
    // widgets.
    QObject::connect(&telemetry, &TelemetryData::sensorsChanged, &hub, &WidgetManager::sensorsChanged);
    QObject::connect(&telemetry, &TelemetryData::logFileLoaded, &hub, &WidgetManager::logFileLoaded);

    // The tree comes from the workspace's factory, as the default layout makes it.
    IWidgetCreator* treeKind = WidgetFactory::getCreator(QStringLiteral("Sensors"));
    ASSERT_NE(treeKind, nullptr);
    EXPECT_EQ(treeKind->getLabel(), QStringLiteral("Available telemetry"));
    std::unique_ptr<IKorvanLeafWidget> treeLeaf(treeKind->create(nullptr));
    std::unique_ptr<IKorvanLeafWidget> graphLeaf(new WidgetGraph(nullptr));
    // The unique_ptrs keep ownership; the casts only borrow the same widgets under their concrete
    // types.
    auto* tree = dynamic_cast<WidgetLogSensors*>(treeLeaf.get());
    auto* graph = dynamic_cast<WidgetGraph*>(graphLeaf.get());
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(graph, nullptr);
    tree->connectManager(&hub);
    graph->connectManager(&hub);
    hub.addWidget(tree);
    hub.addWidget(graph);

    ASSERT_TRUE(telemetry.loadData(path));
    const TelemetryDataPackage& log = telemetry.getConstData();

    SensorsModel& model = tree->sensorsModel();
    ASSERT_EQ(model.rowCount(), int(log.getConstSensors().size()));
    int varioRow = -1;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.index(r, 0).data().toString() == QString::fromLatin1(samplelog::kVarioName))
            varioRow = r;
    }
    ASSERT_GE(varioRow, 0);
    const QModelIndex vario = model.index(varioRow, 0);
    // The id 0x0005A401 is shown as its low half, 0xA401 = 41985, then its high half, 5.
    EXPECT_EQ(model.index(varioRow, 2).data().toString(), QStringLiteral("ID: [41985:00005]"));
    QModelIndex alt;
    for (int r = 0; r < model.rowCount(vario); ++r) {
        if (model.index(r, 0, vario).data().toString() == QStringLiteral(" 2. Alt"))
            alt = model.index(r, 0, vario);
    }
    ASSERT_TRUE(alt.isValid());
    EXPECT_EQ(model.index(alt.row(), 1, vario).data().toString(), QStringLiteral("[m]"));
    // Alt is sampled at ticks 2, 9 and 20.
    EXPECT_EQ(model.index(alt.row(), 2, vario).data().toString(), QStringLiteral("(3 items)"));

    // The double click draws in the active graph, so one must be set before it.
    hub.setActive(graph);
    tree->onDoubleClicked(alt);
    ASSERT_EQ(graph->shownVariables().size(), 1);
    const TelemetryVar* var = graph->shownVariables().first();
    EXPECT_EQ(var, log.getConstParamById(samplelog::kVario, 2));
    // This is a copy; the changes take effect only through updateProperties. Pure red and a wide
    // line make the curve easy to tell at a single pixel.
    TelemetryProperties r = graph->curveProperties().first();
    r.color = QColor(255, 0, 0);
    r.lineWidth = 3;
    graph->updateProperties(r);
    graph->resetTimeline();  // the whole of the curve: 0 ... 360 ms

    // Halfway between the first two items (-5 at 0 ms, 8191 at 140 ms) the value is 4093.
    const int w = 600, h = 300;
    const QImage picture = graph->renderPixmap(w, h);
    const int x0 = graph->legendWidth() + graph->axisWidth();
    // These margins must match the ones WidgetGraph draws with. At height 300 the value 4093 lands
    // at y = 275 - 4098 * 0.0313, about 147, and x lies 70/360 of the way across the plot.
    const double scale = (h - 41) / (8191.0 + 5) * 0.99;
    const int x = int(std::lround(x0 + (w - x0) * 70.0 / 360));
    const int y = int(std::lround((h - 25) - (4093 + 5) * scale));
    const QRgb pixel = picture.pixel(x, y);
    EXPECT_GT(qRed(pixel), 180);
    EXPECT_LT(qGreen(pixel), 120);

    // Loading the log again keeps the curve bound to the new variable of the same key.
    ASSERT_TRUE(telemetry.loadData(path));
    ASSERT_EQ(graph->shownVariables().size(), 1);
    // The variable is looked up afresh, since the pointer taken before the second load may no
    // longer be valid.
    EXPECT_EQ(graph->shownVariables().first(), telemetry.getConstData().getConstParamById(samplelog::kVario, 2));
    // The widgets are declared after the hub and so are destroyed before it; taking them out here
    // leaves the hub no pointers to destroyed widgets.
    hub.removeWidget(tree);
    hub.removeWidget(graph);
}
