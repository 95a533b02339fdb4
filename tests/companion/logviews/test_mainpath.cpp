// The main path through the real main window: a log with a GPS track is opened, a map and a
// data table show it, and the table goes to CSV and the track to KML from the map's menu.
#include "logviewsupport.h"

#include "../shell/testsupport.h"
#include "shell/mainwindow.h"
#include "shell/widgetcontainer.h"
#include "viewer/mapwidget.h"
#include "viewer/tablewidget.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMenu>

using namespace logviews;

namespace {

constexpr uint32_t kLogger = 0x0000A801;

// A flight of 60 s: the GPS logger's fixes every second and the vario's altitude in metres.
TelemetryDataPackage flight()
{
    QList<QPair<qint64, double>> lat;
    QList<QPair<qint64, double>> lon;
    QList<QPair<qint64, int>> fix;
    QList<QPair<qint64, int>> alt;
    for (int i = 0; i < 60; ++i) {
        // The sine is 0 at i = 0, so the first fix lies exactly on latitude 50.08, which the KML
        // check at the end relies on.
        lat.append({i * 1000, 50.08 + 0.002 * std::sin(i / 10.0)});
        // Ends at 14.42 + 59 * 0.0005 = 14.4495. All longitudes must keep the prefix 14.4, because
        // the test counts track lines by it.
        lon.append({i * 1000, 14.42 + 0.0005 * i});
        fix.append({i * 1000, 1});
        // With one decimal place, 3000 to 3590 means 300.0 to 359.0 m.
        alt.append({i * 1000, 3000 + 10 * i});
    }
    TelemetryDataPackage package;
    package.getSensors() = {sensor(kLogger, QStringLiteral("Lumex"),
                                   {coordinate(2, QStringLiteral("Latitude"), false, lat),
                                    coordinate(3, QStringLiteral("Longitude"), true, lon),
                                    numeric(4, QStringLiteral("Fix"), QString(), fix)}),
                            sensor(kVario, QStringLiteral("Vario"), {numeric(1, QStringLiteral("Altitude"), QStringLiteral("m"), alt, 1)})};
    package.setMaxTimestamp(59000);
    return package;
}

// Searches the children of all top-level windows at any depth and returns the first match, or
// null. The result is unambiguous only while a single widget of type T is open.
template <class T>
T* findLeaf()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (T* leaf = top->findChild<T*>())
            return leaf;
    return nullptr;
}

}  // namespace

class MainPathTest : public ::testing::Test
{
protected:
    // The order counts: the data folder is redirected and the old Config dropped before the
    // settings file is written, and the file must be complete before the main window reads it. A
    // failed ASSERT here skips the test body, but TearDown() still runs.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_GT(server.port, 0);
        savedHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        Config::resetInstance();
        // The map services of this run: the tile server, through the settings file.
        QDir().mkpath(Config::configLocation());
        QFile config(Config::configLocation() + QStringLiteral("/config.jsn"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("{\"Version\":\"1.2.3\",\"Maps-Google-Url\":\"%1\",\"Maps-Google-Key\":\"%2\","
                                    "\"Maps-Seznam-Url\":\"%1\",\"Maps-Seznam-Key\":\"%2\"}")
                         .arg(server.url(), kKey)
                         .toUtf8());
        // Flushes the buffered text to disk, so that Config finds the whole file.
        config.close();
        driver = std::make_unique<ModalDriver>();
    }
    void TearDown() override
    {
        window.reset();
        // Objects released with deleteLater() wait for an event loop, which no longer runs here.
        // They are deleted now, while the driver and the server still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        driver.reset();
        Config::resetInstance();
        // The server ends with the fixture, so the new Config instance gets a local address
        // instead of the server's.
        Config::getInstance()->mapsGoogleUrl = QStringLiteral("http://127.0.0.1:1");
        Config::getInstance()->mapsSeznamUrl = QStringLiteral("http://127.0.0.1:1");
        qputenv("XDG_DATA_HOME", savedHome);
    }

    QTemporaryDir home;
    QTemporaryDir files;
    QByteArray savedHome;
    TileServer server;
    std::unique_ptr<ModalDriver> driver;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainPathTest, LogOnTheMapAndInTheTableExportedToCsvAndKml)
{
    const QString logPath = files.filePath(QStringLiteral("flight.log"));
    ASSERT_TRUE(flight().exportDataToFile(logPath));

    window = std::make_unique<MainWindow>();
    // Shows that the settings file written in SetUp() was really read.
    EXPECT_EQ(Config::getInstance()->mapsGoogleUrl, server.url());
    window->show();
    // The slot is called by name, so the compiler does not check it. A renamed slot would first
    // show as a null widget below.
    QMetaObject::invokeMethod(window.get(), "actionNewWidgetClicked", Q_ARG(QString, QStringLiteral("Maps")));
    QMetaObject::invokeMethod(window.get(), "actionNewWidgetClicked", Q_ARG(QString, QStringLiteral("DataTable")));
    WidgetMaps* map = findLeaf<WidgetMaps>();
    WidgetDataTable* table = findLeaf<WidgetDataTable>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(table, nullptr);
    window->loadLogFile(logPath);
    const TelemetryDataPackage& log = window->getLog()->getConstData();
    ASSERT_NE(log.getConstParamById(kLogger, 2), nullptr);

    // The sensor tree's double click goes to the active widget.
    WidgetManager* hub = WidgetContainer::Manager;
    hub->setActive(map);
    hub->addSensorToActiveWidget(log.getConstParamById(kLogger, 2));
    // Just the latitude was added, yet the path has all 60 fixes: the map finds the longitude in
    // the same sensor itself.
    EXPECT_EQ(map->getPath().getPoints().size(), 60);
    hub->setActive(table);
    hub->addSensorToActiveWidget(log.getConstParamById(kVario, 1));
    // Rows follow a 0.1 s grid, not the 60 samples; the ends at 0 and 59 s get no row.
    EXPECT_EQ(table->tableModel()->rowCount(), 589);  // 0.1 s .. 58.9 s

    // The graph's cursor moves the marker; the map shows tiles and the track.
    hub->mouseOverTimestampMoved(30000, true);
    // Tiles arrive from the server asynchronously; one loaded picture is enough to go on.
    ASSERT_TRUE(waitFor([&] {
        for (const MapPicture& tile : map->getTiles())
            if (!tile.pixmap.isNull())
                return true;
        return false;
    }));
    QCoreApplication::processEvents();
    const QImage shot = map->grab().toImage();
    if (qEnvironmentVariableIsSet("LOGVIEWS_SHOTS"))  // a folder for a look at the picture
        shot.save(qEnvironmentVariable("LOGVIEWS_SHOTS") + QStringLiteral("/map.png"));
    const QPoint marker = map->markerPosition().toPoint();
    // The marker position is used directly as an image pixel, which fits a device pixel ratio of
    // 1.
    EXPECT_EQ(shot.pixelColor(marker), QColor(Qt::white));
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            red += shot.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
    EXPECT_GT(red, 100);  // the track

    // CSV through the table's button.
    const QString csv = files.filePath(QStringLiteral("flight.csv"));
    // The answer has to be queued before the click, because the file dialog is modal and the
    // export runs to its end inside the call.
    driver->answerFile(csv);
    table->exportCSVClicked();
    const QString rows = python(QStringLiteral("import csv,sys\nr=list(csv.reader(open(sys.argv[1],newline=''),delimiter=';'))\n"
                                               "print(len(r),r[0],r[10])\n"),
                                {csv});
    // 590 is the header plus 589 rows. Row 10 is the tenth grid step, 1.0 s, where the altitude is
    // 3010, or 301.00 m.
    EXPECT_EQ(rows.trimmed(), QStringLiteral("590 ['Time', 'Altitude [m]'] ['0:00:01.000', '301.00']"));

    // KML through the map's menu, the export dialog and the main window.
    const QString kml = files.filePath(QStringLiteral("flight.kml"));
    // Two dialogs follow each other: the variable choice, accepted with its preselection, and then
    // the file name. The preselection works because flight() uses the names the dialog looks for.
    driver->onDialog([](QDialog* dialog) { dialog->accept(); });
    driver->answerFile(kml);
    map->customMenuRequested(QPoint(10, 10));
    QMenu* menu = map->getContextMenu();
    ASSERT_NE(menu, nullptr);
    menu->close();
    ASSERT_EQ(menu->actions()[0]->text(), QStringLiteral("Export to KML..."));
    // Closing the menu keeps its actions, so the entry can be triggered without a mouse. The whole
    // export runs inside this call.
    menu->actions()[0]->trigger();
    EXPECT_TRUE(driver->boxes.isEmpty()) << driver->boxes.value(0).text.toStdString();
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), kml});
    ASSERT_TRUE(lint.waitForFinished(10000));
    EXPECT_EQ(lint.exitCode(), 0);
    QFile file(kml);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The line break in the pattern leaves out the Start and Landing points, which follow a tag on
    // the same line, so exactly the 60 track points count.
    EXPECT_EQ(text.count("\n14.4"), 60) << text.left(800).constData();
    EXPECT_TRUE(text.contains("14.4200000,50.0800000,300 \n"));

    // A file that cannot be written says so.
    driver->onDialog([](QDialog* dialog) { dialog->accept(); });
    driver->answerFile(files.filePath(QStringLiteral("no/such/folder/x.kml")));
    // The signal is sent directly, without the menu. The variable dialog still comes first, so
    // both answers are queued again.
    emit hub->GPSExportRequested();
    // No box had appeared up to the first export, so the single one here belongs to the failed
    // write.
    ASSERT_EQ(driver->boxes.size(), 1);
    EXPECT_EQ(driver->boxes[0].title, QStringLiteral("KML Export Error"));
}
