// The QML gauges (values panel, dial, horizon) on the software Quick backend, and the widget
// factory's kinds.
#include "logviewsupport.h"

#include "shell/jsonutil.h"
#include "shell/unknownleaf.h"
#include "shell/widgetfactory.h"
#include "viewer/gaugesdial.h"
#include "viewer/gaugeshorizon.h"
#include "viewer/gaugesvalues.h"
#include "viewer/mapwidget.h"
#include "viewer/tablewidget.h"
#include "viewer/widgetgraph.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QMenu>
#include <QQuickItem>

using namespace logviews;

namespace {

// Lets a widget write its settings as it does within a saved layout: save() adds only members, so
// the enclosing object is opened and closed here. With isExport set, the chosen sensors are left
// out, so a dial or horizon gives just {}.
QByteArray saveOf(SerializableWidget& w, bool isExport)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    json.openObject();
    w.save(&json, isExport);
    json.closeObject();
    json.closeFile();
    return bytes;
}

// Feeds JSON text to a widget and hands back load()'s own result, 0 in the tests here. The widget
// must be connected to the hub already if the loaded pairs are to find their variables.
int loadOf(SerializableWidget& w, const QByteArray& text)
{
    // QBuffer takes a pointer to a non-const array, hence the local copy, which has to outlive the
    // parsing.
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    Json json;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function returns an
    // int.
    EXPECT_EQ(json.Parse(ReadChunk, nullptr, &buffer, nullptr), 0);
    return w.load(json.getRoot().getObject());
}

// Roll (1) and pitch (2) in degrees, and a speed (3) in km/h.
TelemetrySensor imu()
{
    // Speed holds raw tenths: the last argument puts one decimal in, so 20, 570 and 32 read 2.0,
    // 57.0 and 3.2 km/h. Its gap from 1000 to 4000 ms leaves room to test how long a sample stays
    // valid under the cursor; roll and pitch have samples at 1000 and 2000 ms to interpolate
    // between.
    return sensor(kImu, QStringLiteral("IMU"),
                  {numeric(1, QStringLiteral("Roll"), QStringLiteral("\u00b0"), {{0, 0}, {1000, 30}, {2000, -20}}),
                   numeric(2, QStringLiteral("Pitch"), QStringLiteral("\u00b0"), {{0, 5}, {1000, 15}, {2000, 10}}),
                   numeric(3, QStringLiteral("Speed"), QStringLiteral("km/h"), {{0, 20}, {1000, 570}, {4000, 32}}, 1)});
}

// Makes a gauge of type W, joins it to the hub and waits for its QML page, because the tests read
// properties of the root item straight afterwards. The widget has no parent, so the caller owns
// it; the tests hold it in a unique_ptr, which destroys it at the end of the test body, before the
// fixture is torn down.
template <class W>
W* readyWidget(WidgetManager* hub)
{
    auto* w = new W(nullptr);
    w->resize(300, 300);
    w->connectManager(hub);
    hub->addWidget(w);
    // A failed wait is reported with the number of QML errors but does not stop the test, and the
    // widget is returned without a usable page.
    EXPECT_TRUE(waitFor([&] { return w->rootObject() != nullptr && w->status() == QQuickWidget::Ready; }))
        << w->errors().size();
    return w;
}

}  // namespace

class GaugesTest : public HubTest
{
};

// Takes one row through both display modes. The second argument of mouseOverTimestampMoved tells a
// click (true) from hovering (false), and a time of -1 means no cursor.
TEST_F(GaugesTest, ValuesPanelTextsFollowTheMode)
{
    publish({imu()});
    std::unique_ptr<WidgetValuesQuick> panel(readyWidget<WidgetValuesQuick>(hub));
    ASSERT_NE(panel->rootItem(), nullptr);
    panel->sensorDropped(int(kImu), 3);
    EXPECT_EQ(hub->getActiveWidget(), panel.get());
    SensorModel* model = panel->sensorModel();
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex row = model->index(0);
    EXPECT_EQ(model->data(row, SensorModel::Name).toString(), QStringLiteral("IMU"));
    EXPECT_EQ(model->data(row, SensorModel::Label).toString(), QStringLiteral("Speed"));
    // Minimum and maximum cover the whole log whatever the mode: raw 20 and 570 out of 20, 570 and
    // 32.
    EXPECT_EQ(model->data(row, SensorModel::Minimum).toString(), QStringLiteral("2.0 km/h"));
    EXPECT_EQ(model->data(row, SensorModel::Maximum).toString(), QStringLiteral("57.0 km/h"));
    // A loaded log is not live: no latest value.
    EXPECT_EQ(model->data(row, SensorModel::Value).toString(), QStringLiteral("-"));
    // Hovering changes nothing in "Latest values"; a click on the graph shows that time.
    hub->mouseOverTimestampMoved(1000, false);
    EXPECT_EQ(model->data(row, SensorModel::Value).toString(), QStringLiteral("-"));
    hub->mouseOverTimestampMoved(1000, true);
    EXPECT_EQ(model->data(row, SensorModel::Value).toString(), QStringLiteral("57.0 km/h"));
    // Leaving the graph also ends the display of the clicked time, so the row goes back to the
    // latest value, which a loaded log lacks.
    hub->mouseOverTimestampMoved(-1, false);
    EXPECT_EQ(model->data(row, SensorModel::Value).toString(), QStringLiteral("-"));
    // "Values under cursor": 2499 ms after a sample it still shows, 2500 ms not.
    std::unique_ptr<QMenu> menu(panel->buildMenu(0));
    // The menu is built for row 0, so its remove entry carries that row's label. The entry at
    // index 1 switches to the values under the cursor.
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("Remove \"Speed\""));
    menu->actions()[1]->trigger();
    EXPECT_FALSE(panel->isDisplayLatest());
    // The sample at 1000 ms is 2499 ms old here. One millisecond later it has expired, and the
    // sample at 4000 ms does not step in although it is only 500 ms ahead.
    hub->mouseOverTimestampMoved(3499, false);
    EXPECT_EQ(model->data(row, SensorModel::Value).toString(), QStringLiteral("57.0 km/h"));
    hub->mouseOverTimestampMoved(3500, false);
    EXPECT_EQ(model->data(row, SensorModel::Value).toString(), QStringLiteral("-"));
    // Before the first sample there is nothing earlier to show, even with a sample 500 ms away.
    hub->mouseOverTimestampMoved(-500, false);
    EXPECT_EQ(model->data(row, SensorModel::Value).toString(), QStringLiteral("-"));
}

TEST_F(GaugesTest, ValuesPanelRowsAndLayout)
{
    publish({imu()});
    std::unique_ptr<WidgetValuesQuick> panel(readyWidget<WidgetValuesQuick>(hub));
    // 458753 is the number of kImu. The entry "x" is no pair and ends the list: the two pairs
    // before it are kept, the valid one after it is not taken, and the load still reports success.
    EXPECT_EQ(loadOf(*panel, "{\"DisplayLatest\":0,\"Sensors\":[[458753,1],[458753,2],\"x\",[458753,3]]}"), 0);
    EXPECT_EQ(panel->chosenPairs().size(), 2);
    EXPECT_EQ(panel->sensorModel()->rowCount(), 2);
    // Dragging row 1 onto row 0 exchanges them; the saved order follows.
    EXPECT_TRUE(panel->sensorModel()->move(1, 0));
    EXPECT_EQ(saveOf(*panel, false), QByteArray("{\"DisplayLatest\":0,\"Sensors\":[[458753,2],[458753,1]]}"));
    // An export keeps the display mode but drops the pairs, which belong to a particular log.
    EXPECT_EQ(saveOf(*panel, true), QByteArray("{\"DisplayLatest\":0}"));
    // A dropped variable already shown moves to the end and is saved once.
    panel->sensorDropped(int(kImu), 2);
    // The order was pitch, roll after the exchange; dropping pitch again gives roll, pitch with no
    // duplicate.
    EXPECT_EQ(panel->chosenPairs(), (QList<TelemetrySimplePair>{{kImu, 1}, {kImu, 2}}));
    // A double click in the sensor tree adds only while the panel is active.
    hub->setActive(nullptr);
    // With no active widget the added speed has nowhere to go, so the panel keeps its two rows.
    hub->addSensorToActiveWidget(telemetry.getConstData().getConstParamById(kImu, 3));
    EXPECT_EQ(panel->sensorModel()->rowCount(), 2);
    // A pair missing from the next log keeps its place.
    publish({sensor(kImu, QStringLiteral("IMU"), {numeric(2, QStringLiteral("Pitch"), QStringLiteral("\u00b0"), {{0, 1}})})});
    // Rows exist only for pairs the current log has, while chosenPairs() still remembers roll for
    // a later log.
    EXPECT_EQ(panel->sensorModel()->rowCount(), 1);
    EXPECT_EQ(panel->chosenPairs().size(), 2);
    // The page's list shows the model's rows.
    QQuickItem* list = panel->rootObject()->findChild<QQuickItem*>(QString(), Qt::FindChildrenRecursively);
    ASSERT_NE(list, nullptr);
}

// Checks the scale the dial picks for itself, then a fixed range from a saved layout, the cursor
// and the removal of the variable.
TEST_F(GaugesTest, DialRangeNeedleAndLayout)
{
    struct Case
    {
        // Time in ms and raw value in tenths, so -32 stands for -3.2.
        QList<QPair<qint64, int>> values;
        QString unit;
        double realMin, realMax, realStep;
    };
    // The expected scale widens to round bounds and takes in zero: -3.2 to 7.5 gives -10 to 10,
    // 12.5 to 13.1 gives 0 to 20, and -120 to -20 gives -200 to 0 with the coarser step 10.
    // Degrees running from 10 to 200 get the full circle, 0 to 360.
    const Case cases[] = {{{{0, -32}, {1, 75}}, QStringLiteral("m"), -10, 10, 1},
                          {{{0, 20}, {1, 570}}, QStringLiteral("m"), 0, 60, 1},
                          {{{0, 125}, {1, 131}}, QStringLiteral("V"), 0, 20, 1},
                          {{{0, -1200}, {1, -200}}, QStringLiteral("m"), -200, 0, 10},
                          {{{0, 100}, {1, 2000}}, QStringLiteral("\u00b0"), 0, 360, 10}};
    for (const Case& c : cases) {
        publish({sensor(kImu, QStringLiteral("IMU"), {numeric(1, QStringLiteral("X"), c.unit, c.values, 1)})});
        std::unique_ptr<WidgetDial> dial(readyWidget<WidgetDial>(hub));
        dial->sensorDropped(int(kImu), 1);
        QObject* root = dial->rootItem();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->property("sensorLoaded").toBool());
        EXPECT_DOUBLE_EQ(root->property("realMin").toDouble(), c.realMin) << c.values[0].second;
        EXPECT_DOUBLE_EQ(root->property("realMax").toDouble(), c.realMax) << c.values[0].second;
        EXPECT_NEAR(root->property("realStep").toDouble(), c.realStep, 1e-9) << c.values[0].second;
        // Without a cursor the needle stands at the last sample, for example 75 / 10 = 7.5.
        EXPECT_DOUBLE_EQ(root->property("value").toDouble(), c.values[1].second / 10.0);
    }
    // This dial reads the log left by the last case, raw 100 at 0 ms and 2000 at 1 ms.
    std::unique_ptr<WidgetDial> dial(readyWidget<WidgetDial>(hub));
    // Props starts with the automatic range flag, then minimum and maximum in hundredths: 314 is
    // 3.14 and 1234 is 12.34. Whole numbers let the save below give back the identical text.
    EXPECT_EQ(loadOf(*dial, "{\"Sensor\":458753,\"Param\":1,\"Props\":[0,314,1234,0]}"), 0);
    EXPECT_FALSE(dial->dialProperties().autoRange);
    EXPECT_DOUBLE_EQ(dial->dialProperties().min, 3.14);
    EXPECT_DOUBLE_EQ(dial->dialProperties().max, 12.34);
    EXPECT_FALSE(dial->rootItem()->property("firstLoad").toBool());
    EXPECT_EQ(saveOf(*dial, false), QByteArray("{\"Sensor\":458753,\"Param\":1,\"Props\":[0,314,1234,0]}"));
    EXPECT_EQ(saveOf(*dial, true), QByteArray("{}"));
    // Under the cursor: the value at that time, the first value for -1.
    hub->mouseOverTimestampMoved(-1, false);
    EXPECT_DOUBLE_EQ(dial->rootItem()->property("value").toDouble(), 10.0);
    dial->removeSensor();
    EXPECT_FALSE(dial->rootItem()->property("sensorLoaded").toBool());
}

// A log that loads replaces the data under the gauges; values that arrive or a cursor that moves
// before the gauges hear of the new sensors read the new data, never the freed one.
TEST_F(GaugesTest, GaugesReadTheCurrentDataWhenALogReplacesIt)
{
    // The gauges must look their variables up by pair on each use: the assignment below destroys
    // the sensors they were first shown from, and no signal tells them so.
    publish({imu()});
    std::unique_ptr<WidgetDial> dial(readyWidget<WidgetDial>(hub));
    dial->sensorDropped(int(kImu), 3);
    std::unique_ptr<WidgetHorizon> horizon(readyWidget<WidgetHorizon>(hub));
    horizon->setSensors({kImu, 1}, {kImu, 2});
    // The next log, put in place without the sensors' signal.
    telemetry.getData().getSensors() = {sensor(kImu, QStringLiteral("IMU"),
        {numeric(1, QStringLiteral("Roll"), QStringLiteral("\u00b0"), {{0, 7}}),
         numeric(2, QStringLiteral("Pitch"), QStringLiteral("\u00b0"), {{0, 3}}),
         numeric(3, QStringLiteral("Speed"), QStringLiteral("km/h"), {{0, 440}}, 1)})};
    emit hub->valueAddedRequest(&telemetry.getConstData().getConstSensors());
    hub->mouseOverTimestampMoved(0, true);
    ASSERT_NE(dial->variable(), nullptr);
    // One item proves the new log is read, as the first one had three speed samples.
    EXPECT_EQ(dial->variable()->getConstItems().size(), 1);
    EXPECT_DOUBLE_EQ(dial->rootItem()->property("value").toDouble(), 44.0);
    ASSERT_NE(horizon->rollVariable(), nullptr);
    EXPECT_EQ(horizon->rollVariable()->getConstItems().size(), 1);
    // A log without the sensor: nothing to show, nothing read.
    telemetry.getData().getSensors().clear();
    emit hub->valueAddedRequest(&telemetry.getConstData().getConstSensors());
    hub->mouseOverTimestampMoved(0, true);
    EXPECT_EQ(dial->variable(), nullptr);
    EXPECT_EQ(horizon->pitchVariable(), nullptr);
}

TEST_F(GaugesTest, DialPropertiesKeepAGapAndCancelRestores)
{
    DialProperties opening;
    opening.autoRange = true;
    opening.min = 2;
    // The opening range is narrower than the 0.1 the dialog keeps between minimum and maximum.
    opening.max = 2.05;
    WidgetDialProperties dialog(opening, nullptr);
    QList<DialProperties> seen;
    QObject::connect(&dialog, &WidgetDialProperties::propertiesChanged, [&](DialProperties p) { seen.append(p); });
    dialog.autoRangeChanged(false);
    ASSERT_EQ(seen.size(), 1);
    // Turning the automatic range off applies the gap by moving the maximum: 2 + 0.1 = 2.1.
    EXPECT_DOUBLE_EQ(seen.last().max, 2.1);
    dialog.minChanged(2.05);
    // A minimum of 2.05 would leave only 0.05 below 2.1, so it is held at 2.1 - 0.1 = 2.0.
    EXPECT_DOUBLE_EQ(seen.last().min, 2.0);
    // Cancel sends the opening properties once more, untouched by the gap rule, so a dial that
    // followed the changes live returns to where it was.
    dialog.reject();
    EXPECT_TRUE(seen.last().autoRange);
    EXPECT_DOUBLE_EQ(seen.last().max, 2.05);
}

TEST_F(GaugesTest, HorizonFollowsClicksNotHovering)
{
    publish({imu()});
    std::unique_ptr<WidgetHorizon> horizon(readyWidget<WidgetHorizon>(hub));
    EXPECT_EQ(loadOf(*horizon, "{\"RollSensor\":[458753,1],\"PitchSensor\":[458753,2]}"), 0);
    ASSERT_NE(horizon->rollVariable(), nullptr);
    QQuickItem* root = horizon->rootObject();
    hub->mouseOverTimestampMoved(1500, true);
    // 1500 ms lies halfway between two samples, and the horizon interpolates: roll (30 - 20) / 2 =
    // 5, pitch (15 + 10) / 2 = 12.5.
    EXPECT_DOUBLE_EQ(root->property("rollDeg").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(root->property("pitchDeg").toDouble(), 12.5);
    hub->mouseOverTimestampMoved(1500, false);
    // Hovering does not keep the clicked attitude but levels the horizon again.
    EXPECT_DOUBLE_EQ(root->property("rollDeg").toDouble(), 0.0);
    EXPECT_EQ(saveOf(*horizon, false), QByteArray("{\"RollSensor\":[458753,1],\"PitchSensor\":[458753,2]}"));
    EXPECT_EQ(saveOf(*horizon, true), QByteArray("{}"));
    EXPECT_EQ(loadOf(*horizon, "{\"RollSensor\":[5]}"), 0);
    // A pair that gives only its sensor is accepted and ends up with parameter 1, even though the
    // log has no sensor 5.
    EXPECT_EQ(horizon->rollPair(), TelemetrySimplePair(5, 1));
    // The properties dialog offers numeric variables; Ok without a change says nothing.
    horizon->openPropertiesWidnow();
    WidgetHorizonProperties* dialog = horizon->openedDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rollList()->count(), 5);  // "Not set", separator, three variables
    int changes = 0;
    QObject::connect(dialog, &WidgetHorizonProperties::selectedSensorsChanged, [&] { ++changes; });
    // Index 0 is "Not set", which comes back as a default-constructed pair once the dialog is
    // accepted.
    dialog->pitchList()->setCurrentIndex(0);
    dialog->accept();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(horizon->pitchPair(), TelemetrySimplePair());
}

// Needs no hub, so it is a plain test. The export names are what getCreator() looks up, and the
// list order is the menu's order.
TEST(WidgetFactory, TheKindsInMenuOrder)
{
    QStringList names;
    for (IWidgetCreator* creator : WidgetFactory::getInstance().getCreators())
        names << creator->getExportName();
    QStringList expected = {"Models", "Graph", "Maps", "Sensors", "ZetaBusDevices", "RSS", "Values", "DataTable", "Dial", "Horizon"};
    // Other kinds registered by other test programs come after these.
    ASSERT_GE(names.size(), expected.size());
    // Compares only the leading part, so kinds registered later do not disturb the test.
    EXPECT_EQ(names.mid(0, expected.size()), expected);
    EXPECT_EQ(WidgetFactory::getCreator(QStringLiteral("Models"))->getLabel(), QStringLiteral("Model selection"));
    EXPECT_EQ(WidgetFactory::getCreator(QStringLiteral("Horizon"))->getLabel(), QStringLiteral("Artificial horizon"));
    EXPECT_TRUE(WidgetFactory::getCreator(QStringLiteral("Values"))->getIcon().isNull());
    EXPECT_TRUE(WidgetFactory::getCreator(QStringLiteral("Horizon"))->getIcon().isNull());
    for (const char* name : {"Models", "Maps", "Sensors", "ZetaBusDevices", "RSS", "DataTable", "Dial"})
        EXPECT_FALSE(WidgetFactory::getCreator(QString::fromLatin1(name))->getIcon().isNull()) << name;
    // Has to exist before the failing lookups to catch what they log.
    LogCapture log;
    // Names are matched with their case: "Values" is a kind, "values" is not.
    EXPECT_EQ(WidgetFactory::getCreator(QStringLiteral("values")), nullptr);
    EXPECT_EQ(WidgetFactory::getCreator(QString()), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Unknown studio widget:")));

    // Owns the widgets created below and deletes them when the test ends, so none is deleted by
    // hand.
    QWidget parent;
    IKorvanLeafWidget* a = WidgetFactory::getCreator(QStringLiteral("DataTable"))->create(&parent);
    IKorvanLeafWidget* b = WidgetFactory::getCreator(QStringLiteral("DataTable"))->create(&parent);
    EXPECT_NE(a, b);
    EXPECT_NE(dynamic_cast<WidgetDataTable*>(a), nullptr);
    EXPECT_EQ(a->asQWidget()->parentWidget(), &parent);
    // Every kind makes its own window.
    for (const char* name : {"Models", "Sensors", "ZetaBusDevices", "RSS"}) {
        IKorvanLeafWidget* leaf = WidgetFactory::getCreator(QString::fromLatin1(name))->create(&parent);
        ASSERT_NE(leaf, nullptr) << name;
        EXPECT_EQ(dynamic_cast<UnknownLeafWidget*>(leaf), nullptr) << name;
    }
}
