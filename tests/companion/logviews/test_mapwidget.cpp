// The map view on a hub: choosing the track's variables, the jump filter, the marker at the
// cursor time, zoom, live growth and the layout entry.
#include "logviewsupport.h"

#include "shell/jsonutil.h"
#include "viewer/mappropertiesdialog.h"
#include "viewer/mapwidget.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QSpinBox>
#include <QTcpServer>
#include <QWheelEvent>

using namespace logviews;

namespace {

constexpr uint32_t kLogger = 0x0000A801;  // the GPS logger's id range

// The GPS logger's sensor: latitude (2), longitude (3), fix (4) and speed (9), one fix a second.
TelemetrySensor logger(const QList<QPair<double, double>>& track, int firstValid = 0)
{
    // The four lists share their timestamps, in milliseconds, so entry i of each belongs to the
    // same fix. Fixes before firstValid get a fix value of 0.
    QList<QPair<qint64, double>> lat;
    QList<QPair<qint64, double>> lon;
    QList<QPair<qint64, int>> valid;
    QList<QPair<qint64, int>> speed;
    for (int i = 0; i < track.size(); ++i) {
        lat.append({i * 1000, track[i].first});
        lon.append({i * 1000, track[i].second});
        valid.append({i * 1000, i >= firstValid ? 1 : 0});
        // Speeds climb in steps of 5, which gives each track length a known range: 20 fixes run
        // from 10 to 105.
        speed.append({i * 1000, 10 + i * 5});
    }
    return sensor(kLogger, QStringLiteral("Lumex"),
                  {coordinate(2, QStringLiteral("Latitude"), false, lat), coordinate(3, QStringLiteral("Longitude"), true, lon),
                   numeric(4, QStringLiteral("Fix"), QString(), valid), numeric(9, QStringLiteral("Speed"), QStringLiteral("km/h"), speed)});
}

// Tracks of different lengths share their beginning, so a longer one can serve as the continuation
// of a shorter one. The steps are small enough to pass the jump filter.
QList<QPair<double, double>> straightTrack(int count)
{
    QList<QPair<double, double>> track;
    for (int i = 0; i < count; ++i)
        track.append({50.0 + i * 0.0005, 14.0 + i * 0.0007});
    return track;
}

// Wraps the map's entry in an object the way a layout does. The type is written here because
// save() adds its members to an object that is already open, starting with the version.
QByteArray saveLayout(WidgetMaps& map, bool isExport)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    json.openObject();
    jsonutil::writeString(json, "Type", "Maps");
    map.save(&json, isExport);
    json.closeObject();
    json.closeFile();
    return bytes;
}

// Returns the code of load(): 0 when the entry is accepted, 6 when its type is not that of a map.
int loadLayout(WidgetMaps& map, const QByteArray& text)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    Json json;
    EXPECT_EQ(json.Parse(ReadChunk, nullptr, &buffer, nullptr), 0) << text.constData();
    return map.load(json.getRoot().getObject());
}

class MapWidgetTest : public HubTest
{
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        // A fatal failure in SetUp skips the test body but still runs TearDown, which then finds
        // map and services null.
        ASSERT_GT(server.port, 0);
        // The test services are in place before the widget is created, so that its provider turns
        // to them from the start.
        services = std::make_unique<Services>(server);
        map = new WidgetMaps(nullptr);
        map->resize(640, 480);
        map->connectManager(hub);
        hub->addWidget(map);
        // The map ignores addData() unless it is the active widget, so the tests depend on this
        // line.
        hub->setActive(map);
    }
    void TearDown() override
    {
        // The widget has no parent and is deleted by hand, before the services and the hub fixture
        // go. A test may delete it earlier if it sets the pointer to null, since deleting null
        // does nothing.
        delete map;
        services.reset();
        HubTest::TearDown();
    }
    // The screen position of a fix at the map's zoom and offset.
    QPointF screenOf(double lat, double lon) const
    {
        // Adds the map's current offset to the world pixel of the fix. The result holds until the
        // next pan or zoom, so a test that compares positions has to store the earlier one first.
        const QPoint p = map->getProvider()->createProjection().getCoords(GPSPoint(lat, lon),
                                                                        QPoint(map->getPosX(), map->getPosY()), map->getZoom());
        return QPointF(p);
    }

    TileServer server;
    std::unique_ptr<Services> services;
    WidgetMaps* map = nullptr;
};

}  // namespace

TEST_F(MapWidgetTest, GpsLoggerVariableChoosesTheTrackAndCentresOnIt)
{
    publish({logger(straightTrack(20))});
    const TelemetryVar* lat = telemetry.getConstData().getConstParamById(kLogger, 2);
    map->addData(lat);
    const MapProperties& p = map->getProperties();
    // One variable of the logger is enough: latitude, longitude, fix and the colouring speed are
    // all filled in from the same sensor.
    EXPECT_EQ(p.sensorLat, TelemetrySimplePair(kLogger, 2));
    EXPECT_EQ(p.sensorLon, TelemetrySimplePair(kLogger, 3));
    EXPECT_EQ(p.sensorValid, TelemetrySimplePair(kLogger, 4));
    EXPECT_EQ(p.sensorAlti, TelemetrySimplePair(kLogger, 9));
    // The colour scale comes from the speeds of the 20 fixes, 10 to 105. The middle, 57.5, is cut
    // to 57.
    EXPECT_EQ(p.minColorValue, 10);
    EXPECT_EQ(p.maxColorValue, 105);
    EXPECT_EQ(p.midColorValue, 57);
    EXPECT_EQ(map->getZoom(), 15);
    EXPECT_EQ(map->getPath().getPoints().size(), 20);
    // The first fix sits at the widget centre.
    const QPointF first = screenOf(50.0, 14.0);
    // Half of the 640 by 480 given in SetUp, with a pixel allowed for rounding.
    EXPECT_NEAR(first.x(), 320, 1);
    EXPECT_NEAR(first.y(), 240, 1);
    // Only while the map is the active widget.
    hub->setActive(nullptr);
    map->addData(telemetry.getConstData().getConstParamById(kLogger, 3));
    EXPECT_EQ(map->getZoom(), 15);
}

TEST_F(MapWidgetTest, JumpFilterKeepsTheFirstFixAndTheFixAfterAnOutlier)
{
    QList<QPair<double, double>> track = straightTrack(6);
    track[3] = {52.0, 16.0};  // two degrees away in both coordinates
    publish({logger(track)});
    map->addData(telemetry.getConstData().getConstParamById(kLogger, 2));
    QList<int> times;
    for (const MapsPointCombined& point : map->getPath().getPoints())
        times << point.timestamp;
    // The fix at 3000 is dropped and the one at 4000 stays. It is near the last kept fix, at 2000,
    // but two degrees from the outlier, so a comparison with the dropped fix would lose it too.
    EXPECT_EQ(times, (QList<int>{0, 1000, 2000, 4000, 5000}));
}

TEST_F(MapWidgetTest, MarkerFollowsTheCursorTimeAndThePlaybackPans)
{
    publish({logger(straightTrack(40))});
    map->addData(telemetry.getConstData().getConstParamById(kLogger, 2));
    hub->mouseOverTimestampMoved(5000, false);
    EXPECT_EQ(map->getCurrentTimestamp(), 5000);
    // Fixes are a second apart, so 5000 ms is fix number 5.
    QPointF expected = screenOf(50.0 + 5 * 0.0005, 14.0 + 5 * 0.0007);
    EXPECT_NEAR(map->markerPosition().x(), expected.x(), 1);
    EXPECT_NEAR(map->markerPosition().y(), expected.y(), 1);
    // Hovering does not move the map; playback keeps the point in the central half.
    const int x0 = map->getPosX();
    hub->mouseOverTimestampMoved(39000, false);
    // At zoom 15 a degree of longitude is about 23302 pixels, so the last fix lies 39 * 0.0007
    // degrees, or 636 pixels, right of the centre and outside the widget. Even so, hovering leaves
    // the offset alone.
    EXPECT_EQ(map->getPosX(), x0);
    hub->mouseOverTimestampMoved(39000, true);
    // The offset is added to world pixels, so showing a place further east makes posX smaller.
    EXPECT_LT(map->getPosX(), x0);
    hub->mouseOverTimestampMoved(-7, true);
    // A time before the start of the track is brought up to its first fix.
    EXPECT_EQ(map->getCurrentTimestamp(), 0);

    // The marker is painted white with its blue ring where the cursor is.
    hub->mouseOverTimestampMoved(20000, false);
    QImage shot(map->size(), QImage::Format_ARGB32);
    map->render(&shot);
    const QPointF at = map->markerPosition();
    EXPECT_EQ(shot.pixelColor(at.toPoint()), QColor(Qt::white));
    // The ring is sampled 8 pixels to the right of the marker's centre.
    EXPECT_EQ(shot.pixelColor(at.toPoint() + QPoint(8, 0)), QColor(79, 108, 171));
}

TEST_F(MapWidgetTest, WheelKeysAndCentreButton)
{
    publish({logger(straightTrack(10))});
    map->addData(telemetry.getConstData().getConstParamById(kLogger, 2));
    ASSERT_EQ(map->getZoom(), 15);
    // Sends a vertical wheel turn at the widget's centre, in Qt's units where 120 is one notch.
    // sendEvent() returns after the event was handled, so the zoom can be checked right away.
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(320, 240), map->mapToGlobal(QPointF(320, 240)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(map, &event);
    };
    // Half a notch does nothing alone but is remembered: the second 60 completes 120 and zooms one
    // step.
    wheel(60);
    EXPECT_EQ(map->getZoom(), 15);
    wheel(60);
    EXPECT_EQ(map->getZoom(), 16);
    // Two notches in one event still zoom a single step. The rest is not carried over, or the -120
    // below would just cancel it and leave the zoom at 17.
    wheel(240);
    EXPECT_EQ(map->getZoom(), 17);
    wheel(-120);
    EXPECT_EQ(map->getZoom(), 16);
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    QCoreApplication::sendEvent(map, &minus);
    EXPECT_EQ(map->getZoom(), 15);
    // The zoom keeps the world point under the wheel where it is.
    const QPointF before = screenOf(50.0, 14.0);
    map->zoomIn(int(before.x()), int(before.y()));
    const QPointF after = screenOf(50.0, 14.0);
    // Positions are whole pixels and a zoom step doubles any rounding, hence the tolerance above
    // one pixel.
    EXPECT_NEAR(after.x(), before.x(), 1.5);
    EXPECT_NEAR(after.y(), before.y(), 1.5);

    // Centre at zoom 18: back to 16 with the current point in the middle.
    map->setZoomAndCenter(18, map->getPosX(), map->getPosY());
    // The button centres on the current time, so the cursor is set before it is pressed.
    hub->mouseOverTimestampMoved(3000, false);
    map->centerButtonClicked();
    EXPECT_EQ(map->getZoom(), 16);
    // Within the rounding of five zoom steps.
    EXPECT_NEAR(map->markerPosition().x(), 320, 6);
    EXPECT_NEAR(map->markerPosition().y(), 240, 6);
}

TEST_F(MapWidgetTest, LiveFixesAreAppendedToTheTrack)
{
    publish({logger(straightTrack(5))});
    map->addData(telemetry.getConstData().getConstParamById(kLogger, 2));
    ASSERT_EQ(map->getPath().getPoints().size(), 5);
    const MapsPointCombined firstPoint = map->getPath().getPoints().first();
    // Ten more fixes arrive in the package.
    TelemetrySensor* s = telemetry.getData().getSensor(kLogger);
    // The first five fixes equal those already published, so adding from index 5 continues the
    // same line.
    const QList<QPair<double, double>> more = straightTrack(15);
    for (int i = 5; i < 15; ++i) {
        // The items go straight into the telemetry data, and the map hears of them through the
        // signal below. Speed gets no new values, so the track must grow without them.
        s->getVar(2)->addItem(TelemetryItem::fromGPS(more[i].first, false, i * 1000), true);
        s->getVar(3)->addItem(TelemetryItem::fromGPS(more[i].second, true, i * 1000), true);
        s->getVar(4)->addItem(TelemetryItem(TelemetryItem::Int16, 0, 1, i * 1000), true);
    }
    emit hub->valueAddedRequest(&telemetry.getConstData().getConstSensors());
    EXPECT_EQ(map->getPath().getPoints().size(), 15);
    EXPECT_EQ(map->getPath().getPoints().first().timestamp, firstPoint.timestamp);
    // With new fixes the current time moves on to the newest one, number 14 at 14000 ms, and the
    // marker goes with it.
    EXPECT_EQ(map->getCurrentTimestamp(), 14000);
    const QPointF newest = screenOf(more[14].first, more[14].second);
    EXPECT_NEAR(map->markerPosition().x(), newest.x(), 1);
    EXPECT_NEAR(map->markerPosition().y(), newest.y(), 1);
    // Nothing new: nothing appended.
    emit hub->valueAddedRequest(&telemetry.getConstData().getConstSensors());
    // A repeated signal must not add the same fixes twice.
    EXPECT_EQ(map->getPath().getPoints().size(), 15);
}

TEST_F(MapWidgetTest, DropOfAGpsVariable)
{
    publish({logger(straightTrack(10))});
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The payload is the sensor id as 32 bits followed by the parameter as 8 bits. A reader has to
    // use the same types in the same order.
    stream << qint32(kLogger) << qint8(3);
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-korvanstudio-gps"), bytes);
    // With no active widget addData() would be ignored, so the drop has to activate the map before
    // it can choose a track.
    hub->setActive(nullptr);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // event() is protected in QWidget but public in QObject. The cast allows a direct call, which
    // still reaches the widget's own override.
    static_cast<QObject*>(map)->event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(hub->getActiveWidget(), map);
    EXPECT_EQ(map->getProperties().sensorLon, TelemetrySimplePair(kLogger, 3));
    QMimeData other;
    other.setData(QStringLiteral("text/plain"), "x");
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(map)->event(&enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(MapWidgetTest, LayoutEntry)
{
    // The deepest zoom checked at the end comes from the service, so its answer has to be in
    // first.
    ASSERT_TRUE(waitFor([&] { return map->getProvider()->isTilesReady(); }));
    const QByteArray saved = saveLayout(*map, false);
    EXPECT_TRUE(saved.startsWith("{\"Type\":\"Maps\",\"version\":2,\"Zoom\":4,\"Width\":640,\"Height\":480,")) << saved.constData();
    // An unset variable is saved as the pair 0, 0.
    EXPECT_TRUE(saved.contains("\"MapProvider\":\"Google\",\"MapType\":\"roadmap\",\"Sensor-Lat\":[0,0]"));
    // Colours and their values alternate: minimum, middle, maximum.
    EXPECT_TRUE(saved.contains("\"Colors\":[\"#ff0000\",0,\"#00ff00\",0,\"#0000ff\",0]"));
    const QByteArray exported = saveLayout(*map, true);
    // An exported entry stops after the map type, leaving out what refers to one particular log,
    // such as variables and colours.
    EXPECT_TRUE(exported.endsWith("\"MapType\":\"roadmap\"}")) << exported.constData();
    for (const char* key : {"Sensor-Lat", "RestrictRoute", "RestrictedTime", "CustomLineColor", "Colors"})
        EXPECT_FALSE(exported.contains(key)) << key;

    EXPECT_EQ(loadLayout(*map, "{\"Type\":\"Graph\",\"Zoom\":9}"), 6);
    // A refused entry changes nothing: the 9 in it is not taken over.
    EXPECT_EQ(map->getZoom(), 4);

    // Version 2 keeps the tile cache, other versions clear it.
    const QString marker = MapTileCache::cacheFolder() + QStringLiteral("/Google-roadmap-0-0-0.png");
    QDir().mkpath(MapTileCache::cacheFolder());
    auto touch = [&] {
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch();
    // The type is matched without regard to case. 43009 is kLogger in decimal, and 258 is 0x102,
    // whose low byte is 2. The longitude pair lacks its second element and so counts as unset. In
    // the colours, "nonsense" gives an invalid colour and the list ends one value early.
    EXPECT_EQ(loadLayout(*map, "{\"Type\":\"maps\",\"version\":2,\"Zoom\":7,\"posX\":-100,\"posY\":-200,"
                               "\"Sensor-Lat\":[43009,258],\"Sensor-Lon\":[43009],\"RestrictRoute\":1,"
                               "\"Colors\":[\"#102030\",5,\"nonsense\",6,7]}"),
              0);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_EQ(map->getZoom(), 7);
    EXPECT_EQ(map->getPosX(), -100);
    EXPECT_EQ(map->getPosY(), -200);
    EXPECT_EQ(map->getProperties().sensorLat, TelemetrySimplePair(43009, 2));  // parameter taken as a byte
    EXPECT_EQ(map->getProperties().sensorLon, TelemetrySimplePair());
    EXPECT_TRUE(map->getProperties().restrictRoute);
    EXPECT_EQ(map->getProperties().minColor, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(map->getProperties().minColorValue, 5);
    EXPECT_FALSE(map->getProperties().midColor.isValid());
    EXPECT_EQ(map->getProperties().maxColorValue, 0);  // element 5 is missing
    EXPECT_EQ(loadLayout(*map, "{\"Type\":\"Maps\",\"version\":1}"), 0);
    EXPECT_FALSE(QFile::exists(marker));
    // A zoom beyond what can be served is brought into range.
    EXPECT_EQ(loadLayout(*map, "{\"Type\":\"Maps\",\"version\":2,\"Zoom\":99,\"posX\":0,\"posY\":0}"), 0);
    EXPECT_EQ(map->getZoom(), 21);  // the deepest zoom the service reported
    EXPECT_EQ(loadLayout(*map, "{\"Type\":\"Maps\",\"version\":2,\"Zoom\":-3,\"posX\":0,\"posY\":0}"), 0);
    // The lower end is clamped as well, from -3 to 0.
    EXPECT_EQ(map->getZoom(), 0);
}

TEST_F(MapWidgetTest, TilesAreRequestedOnceTheProviderIsReadyAndShown)
{
    ASSERT_TRUE(waitFor([&] { return map->getProvider()->isTilesReady(); }));
    map->setZoomAndCenter(1, -100, -50);
    // The world is 512 pixels wide at zoom 1 and starts at x = -100, so columns begin at -100, 156
    // and 412. The next, at 668, is beyond the 640-pixel widget. Three columns in two rows make 6
    // tiles.
    ASSERT_TRUE(waitFor([&] {
        int loaded = 0;
        for (const MapPicture& tile : map->getTiles())
            loaded += tile.pixmap.isNull() ? 0 : 1;
        return loaded == 6;  // two rows of the 512-pixel world, and its first column again to the east
    }));
    EXPECT_TRUE(map->getTileQueue().isEmpty());
    EXPECT_EQ(map->getAttributionLabel()->text(), QStringLiteral("Map data test"));
    QImage shot(map->size(), QImage::Format_ARGB32);
    map->render(&shot);
    // The map cannot move below its top edge: posY is clamped to H - S = -32. Tile (256, 0) of
    // zoom 1 has the server's colour for column 1, row 0.
    EXPECT_EQ(map->getPosY(), -32);
    // Screen (160, 60) is world pixel (260, 92) after taking off the offset of (-100, -32), just
    // inside the second column of the first row.
    EXPECT_EQ(shot.pixelColor(160, 60), QColor(40, 0, 200));
}

TEST_F(MapWidgetTest, PropertiesDialogAppliesLiveAndCancelRestores)
{
    // The second sensor supplies a variable with a known range, 100 to 300, and a unit, for the
    // colour scale below.
    publish({logger(straightTrack(10)),
             sensor(0x00050001, QStringLiteral("Vario"), {numeric(1, QStringLiteral("Altitude"), QStringLiteral("m"), {{0, 100}, {9000, 300}})})});
    map->addData(telemetry.getConstData().getConstParamById(kLogger, 2));
    WidgetMapsProperties* dialog = map->getPropertiesDialog();
    int emitted = 0;
    QObject::connect(dialog, &WidgetMapsProperties::propertiesUpdated, [&] { ++emitted; });
    map->showMapProperties();
    dialog->reject();
    // Cancelling an untouched dialog reports nothing, since there is nothing to restore.
    EXPECT_EQ(emitted, 0);

    map->showMapProperties();
    EXPECT_EQ(dialog->latitudeList()->currentText(), QStringLiteral("Lumex: Latitude"));
    EXPECT_EQ(dialog->restrictSeconds()->value(), 20);
    // Choosing "Not set" resets the longitude and switches the restriction off.
    dialog->latitudeList()->setCurrentIndex(0);
    // Latitude, longitude and the restriction change together but are reported once.
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(dialog->longitudeList()->currentIndex(), 0);
    EXPECT_FALSE(dialog->restrictBox()->isEnabled());
    EXPECT_EQ(map->getProperties().sensorLat, TelemetrySimplePair());
    EXPECT_TRUE(map->getPath().getPoints().isEmpty());
    // Cancel goes back to the opening record, and the track comes back.
    dialog->reject();
    // The changes were already applied to the map, so cancelling has to report once more to undo
    // them.
    EXPECT_EQ(emitted, 2);
    EXPECT_EQ(map->getProperties().sensorLat, TelemetrySimplePair(kLogger, 2));
    EXPECT_EQ(map->getPath().getPoints().size(), 10);

    // A colour variable presets the scale from its range, with its unit.
    map->showMapProperties();
    const int altitude = dialog->colourList()->findText(QStringLiteral("Vario: Altitude"));
    // findText() returns -1 for a missing entry, and the test must stop before selecting that.
    ASSERT_GT(altitude, 1);
    dialog->colourList()->setCurrentIndex(altitude);
    EXPECT_EQ(map->getProperties().minColorValue, 100);
    EXPECT_EQ(map->getProperties().maxColorValue, 300);
    EXPECT_EQ(map->getProperties().midColorValue, 200);
    EXPECT_EQ(dialog->valueBox(0)->suffix(), QStringLiteral(" m"));
    // A minimum above the middle is pulled back and not stored.
    dialog->lineColourBox()->setChecked(true);
    dialog->valueBox(0)->setValue(250);
    // setValue() does not emit editingFinished() as typing does, so it is emitted by hand to run
    // the check.
    emit dialog->valueBox(0)->editingFinished();
    // The box falls back to the middle value, 200, while the stored minimum stays at 100.
    EXPECT_EQ(dialog->valueBox(0)->value(), 200);
    EXPECT_EQ(map->getProperties().minColorValue, 100);
    dialog->restrictSeconds()->setValue(5);
    // The box counts seconds and the record milliseconds. The value is stored while the dialog is
    // still open, and accept() just keeps it.
    EXPECT_EQ(map->getProperties().restrictedTime, 5000);
    dialog->accept();
    EXPECT_EQ(map->getProperties().restrictedTime, 5000);
}

TEST_F(MapWidgetTest, OfflineTheMapSaysItsTilesAreUnavailableShowsCachedOnesAndLogsOnce)
{
    // Online first: the tiles of zoom 1 are kept in the cache folder.
    ASSERT_TRUE(waitFor([&] { return map->getProvider()->isTilesReady(); }));
    // The test never shows this widget, so isVisible() would be false in any case. isVisibleTo()
    // asks whether the label would appear if the map were shown.
    EXPECT_FALSE(map->getNoticeLabel()->isVisibleTo(map));
    map->setZoomAndCenter(1, -100, -50);
    const auto shown = [](const WidgetMaps* view) {
        int loaded = 0;
        for (const MapPicture& tile : view->getTiles())
            loaded += tile.pixmap.isNull() ? 0 : 1;
        return loaded;
    };
    ASSERT_TRUE(waitFor([&] { return shown(map) == 6; }));
    QImage online(map->size(), QImage::Format_ARGB32);
    map->render(&online);
    delete map;
    // TearDown deletes this pointer again, so it must not keep the old address.
    map = nullptr;

    // Offline: nothing listens where the service was. The same view once more, panned a lot.
    LogCapture log;
    {
        // A port that was free a moment ago.
        QTcpServer probe;
        // The system picks the port, and the probe gives it up at the end of the block, so
        // connections to it are refused.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        Config::getInstance()->mapsGoogleUrl = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
        Config::getInstance()->mapsSeznamUrl = Config::getInstance()->mapsGoogleUrl;
    }
    WidgetMaps offline(nullptr);
    // Size and offsets match the online view, since the pictures are compared pixel by pixel.
    offline.resize(640, 480);
    offline.connectManager(hub);
    offline.show();
    ASSERT_TRUE(waitFor([&] { return offline.getNoticeLabel()->isVisibleTo(&offline); }));
    EXPECT_EQ(offline.getNoticeLabel()->text(),
              QStringLiteral("Map tiles are unavailable: the map service cannot be reached. Only tiles kept from earlier are shown."));
    offline.setZoomAndCenter(1, -100, -50);
    // Panning to and fro, queueing and loading again gives the failure many chances to be logged a
    // second time.
    for (int i = 0; i < 20; ++i) {
        offline.translateMaps(i % 2 ? 30 : -30, 0);
        offline.updateMapViewport();
        offline.loadQueuedMaps();
        QCoreApplication::processEvents();
    }
    offline.setZoomAndCenter(1, -100, -50);
    ASSERT_TRUE(waitFor([&] { return shown(&offline) == 6; }));
    QImage shot(offline.size(), QImage::Format_ARGB32);
    offline.render(&shot);
    // The cached tiles are drawn where they were online (below the notice).
    for (const QPoint at : {QPoint(100, 300), QPoint(400, 300), QPoint(600, 450)}) {
        EXPECT_EQ(shot.pixelColor(at), online.pixelColor(at)) << at.x() << "," << at.y();
        // Two blank areas would match as well, so the colour must also differ from white.
        EXPECT_NE(shot.pixelColor(at), QColor(Qt::white));
    }
    if (!qEnvironmentVariableIsEmpty("KORVAN_KEEP_SHOTS"))
        shot.save(qEnvironmentVariable("KORVAN_KEEP_SHOTS") + QStringLiteral("/map-offline.png"));

    // The failure is written once, not on every pan.
    int lines = 0;
    for (const QString& line : LogCapture::lines())
        lines += line.contains(QStringLiteral(" maps")) ? 1 : 0;
    // The failure has to be logged at least once, and two lines at most are accepted for the whole
    // run of pans.
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 2) << LogCapture::lines().join(u'\n').toStdString();
    EXPECT_FALSE(log.contains(kKey));
}
