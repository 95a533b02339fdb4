// The sensor tree: what its rows show, the drag formats, the unit choice that converts the
// variable and stores it in "data.sqlite", and its requests to the hub.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QDataStream>
#include <QIcon>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>

#include "viewer/widgetlogsensors.h"
#include "viewertestsupport.h"

namespace {

constexpr uint32_t kBig = (4660u << 16) | 22136u;

}  // namespace

class SensorTreeTest : public viewertest::HubTest
{
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        tree = new WidgetLogSensors(nullptr);
        tree->connectManager(hub);
        TelemetryVar gps(4, "Lat", "");
        gps.addItem(TelemetryItem::fromGPS(50.5, false, 0), true);
        publish({sensor(kBig, "", {viewertest::variable(3, "Altitude", "m", {{0, 1}, {10, 2}}),
                                   TelemetryVar(5, "", "m"), gps, TelemetryVar(200, "Volt", "V")}),
                 sensor(0x8000, "Rx", {viewertest::variable(1, "RSSI", "%", {{0, 1}})})});
    }
    void TearDown() override
    {
        delete tree;
        HubTest::TearDown();
    }
    QModelIndex row(int sensor, int var = -1, int column = 0)
    {
        SensorsModel& m = tree->sensorsModel();
        if (var < 0)
            return m.index(sensor, column);
        return m.index(var, column, m.index(sensor, 0));
    }

    WidgetLogSensors* tree = nullptr;
};

TEST_F(SensorTreeTest, RowsShowNamesUnitsIdsAndCounts)
{
    SensorsModel& m = tree->sensorsModel();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sensor param"));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Info"));
    EXPECT_FALSE(m.headerData(0, Qt::Vertical).isValid());

    EXPECT_EQ(row(0).data().toString(), QStringLiteral("Unnamed sensor"));
    EXPECT_EQ(row(0, -1, 2).data().toString(), QStringLiteral("ID: [22136:04660]"));
    EXPECT_EQ(row(1).data().toString(), QStringLiteral("Rx"));
    EXPECT_FALSE(row(1, -1, 2).data().isValid());  // id 0x8000: no Info

    EXPECT_EQ(row(0, 0).data().toString(), QStringLiteral(" 3. Altitude"));
    EXPECT_EQ(row(0, 0, 1).data().toString(), QStringLiteral("[m]"));
    EXPECT_EQ(row(0, 0, 2).data().toString(), QStringLiteral("(2 items)"));
    EXPECT_EQ(row(0, 3).data().toString(), QStringLiteral("200. Volt"));

    // Without a name: "Param", no unit text and no count, but the icon, font and editability.
    EXPECT_EQ(row(0, 1).data().toString(), QStringLiteral(" 5. Param"));
    EXPECT_FALSE(row(0, 1, 1).data().isValid());
    EXPECT_EQ(row(0, 1, 1).data(Qt::EditRole).toString(), QStringLiteral("m"));
    EXPECT_TRUE(m.flags(row(0, 1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(row(0, 1, 2).data().isValid());
    EXPECT_TRUE(row(0, 1, 2).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(m.flags(row(0, 3 - 1, 1)) & Qt::ItemIsEditable);  // the GPS variable has no unit

    // Icons by data type: no items, GPS, numeric.
    auto icon = [](const QModelIndex& i) { return i.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage(); };
    EXPECT_EQ(icon(row(0, 1, 2)), QIcon(":/Icons/Program/Resources/cancel16x16.png").pixmap(16).toImage());
    EXPECT_EQ(icon(row(0, 2, 2)), QIcon(":/Icons/Program/Resources/globe16x16.png").pixmap(16).toImage());
    EXPECT_EQ(icon(row(0, 0, 2)), QIcon(":/Icons/Program/Resources/chart16x16.png").pixmap(16).toImage());

    // Parents of variables are their sensors.
    EXPECT_EQ(m.parent(row(0, 2)), row(0));
    EXPECT_FALSE(m.parent(row(1)).isValid());
    EXPECT_EQ(m.rowCount(row(0, 0)), 0);

    tree->updateItems(nullptr);
    EXPECT_EQ(m.rowCount(), 0);
}

TEST_F(SensorTreeTest, DragDataCarriesEveryFormat)
{
    const TelemetryVar* volt = tree->sensorsModel().variableAt(row(0, 3));
    ASSERT_NE(volt, nullptr);
    std::unique_ptr<QMimeData> mime(WidgetLogSensors::mimeDataFor(*volt));
    const QByteArray bytes = mime->data("application/x-korvanstudiosensor");
    EXPECT_EQ(bytes.toHex().toStdString(), "12345678c8");  // id big-endian, 200 as the byte 0xC8
    EXPECT_EQ(mime->data("text/json"), QByteArray("{\"Sensor\":305419896,\"Param\":200}"));
    EXPECT_EQ(mime->data("text/plain"), mime->data("text/json"));
    EXPECT_FALSE(mime->hasFormat("application/x-korvanstudio-gps"));

    const TelemetryVar* lat = tree->sensorsModel().variableAt(row(0, 2));
    std::unique_ptr<QMimeData> gps(WidgetLogSensors::mimeDataFor(*lat));
    EXPECT_EQ(gps->data("application/x-korvanstudio-gps").toHex().toStdString(), "1234567804");
}

TEST_F(SensorTreeTest, AUnitPickConvertsTheVariableAndStoresItsDefault)
{
    SensorData stored;
    stored.id = kBig;
    stored.param = 3;
    stored.label = "Altitude";
    stored.unit = "m";
    ASSERT_TRUE(db->addSensorData(stored));
    QSignalSpy changed(tree, &WidgetLogSensors::unitChanged);

    // The editor of the unit cell offers the conversions of "m" and applies a pick at once;
    // the pick republishes the sensors, which resets the model under the editor.
    tree->show();
    tree->setCurrentIndex(row(0, 0, 1));
    auto* combo = tree->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->currentText(), QStringLiteral("m"));
    combo->setCurrentText(QStringLiteral("ft."));
    QApplication::processEvents();

    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).value<TelemetrySimplePair>(), TelemetrySimplePair(kBig, 3));
    EXPECT_EQ(changed.first().at(1).toString(), QStringLiteral("ft."));
    EXPECT_EQ(row(0, 0, 1).data().toString(), QStringLiteral("[ft.]"));
    const QString file = dir.filePath(QStringLiteral("data.sqlite"));
    EXPECT_EQ(viewertest::sqlite(file, QStringLiteral("select unitConversion, updated from sensors where id=%1 and param=3").arg(kBig)),
              QStringLiteral("ft.|1"));

    // Choosing the unit shown already does nothing.
    EXPECT_FALSE(tree->sensorsModel().setData(row(0, 0, 1), QStringLiteral("ft.")));
    EXPECT_EQ(changed.size(), 1);
    // Picking the stored conversion while another unit is shown clears the stored one.
    telemetry.setUnit(TelemetrySimplePair(kBig, 3), QStringLiteral("km"));
    EXPECT_TRUE(tree->sensorsModel().setData(row(0, 0, 1), QStringLiteral("ft.")));
    SensorData back;
    ASSERT_TRUE(db->getSensorDataById(kBig, 3, &back));
    EXPECT_TRUE(back.unitConversion.isNull());
    // A variable without a stored row converts but stores nothing.
    EXPECT_FALSE(tree->sensorsModel().setData(row(0, 1, 1), QStringLiteral("km")));
    EXPECT_EQ(changed.size(), 3);
    // Other columns, roles and sensor rows are refused.
    EXPECT_FALSE(tree->sensorsModel().setData(row(0, 0, 0), QStringLiteral("km")));
    EXPECT_FALSE(tree->sensorsModel().setData(row(0, -1, 1), QStringLiteral("km")));
}

TEST_F(SensorTreeTest, DoubleClickMenuAndLoggingGoThroughTheHub)
{
    QList<const TelemetryVar*> offered;
    QObject::connect(hub, &WidgetManager::addSensorRequest, tree, [&offered](const TelemetryVar* v) { offered.append(v); });
    tree->onDoubleClicked(row(0));  // a sensor row offers nothing
    EXPECT_TRUE(offered.isEmpty());
    tree->onDoubleClicked(row(0, 0));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first(), tree->sensorsModel().variableAt(row(0, 0)));

    QSignalSpy cleared(hub, &WidgetManager::clearSensorsRequest);
    QSignalSpy logging(hub, &WidgetManager::setLogStatusRequest);
    const QList<QAction*> actions = tree->contextMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions.at(0)->text(), QStringLiteral("Export to KML..."));
    actions.at(1)->trigger();
    EXPECT_EQ(cleared.size(), 1);
    actions.at(2)->trigger();
    ASSERT_EQ(logging.size(), 1);
    EXPECT_TRUE(logging.first().at(0).toBool());
    EXPECT_TRUE(tree->loggingAction()->isChecked());
    tree->setLogStatus(false);
    EXPECT_FALSE(tree->loggingAction()->isChecked());
}
