/*
 * Drives the main window through whole runs of the program: start, settings and layouts, opening,
 * exporting and playing logs, the library of models, and close. Most tests share a fixture that
 * points the data folder at a temporary directory; its start() destroys the previous window and
 * builds a new one over the same folder, which is how a test plays a restart. A ModalDriver
 * answers and records message boxes and dialogs, so a test sets its answer before it triggers the
 * action and reads the record afterwards. Signals of the serial link are emitted by hand, mostly
 * with no port behind them. Replaced widgets go by deferred deletion, so settle() stands between a
 * layout change and the checks on it.
 */
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "shell/mainwindow.h"
#include "shell/screenfit.h"
#include "shell/startup.h"
#include "shell/unknownleaf.h"
#include "shell/widgetcontainer.h"
#include "devices/dialoglumex.h"
#include "devices/serialportwrapper.h"
#include "devices/widgetzetabusconfig.h"
#include "devices/widgetzetabusparams.h"
#include "shell/widgetmanager.h"
#include "viewer/widgetgraph.h"
#include "viewer/widgetlogsensors.h"
#include "testsupport.h"
#include "../realwindows.h"
#include "zetatestdevice.h"

#include <gtest/gtest.h>
#include <korvan/shared.h>

#include <QAction>
#include <QRegularExpression>
#include <QScreen>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QReadLocker>
#include <QTest>
#include <QTextEdit>
#include <QSlider>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// A transmitter text log: one sensor with two variables, samples over five seconds.
const char* const kLog =
    "# Test model\n"
    "000000000;1234557890;0;Tx\n"
    "000000000;1234557890;1;Voltage;V\n"
    "000000000;1234557890;2;Current;A\n"
    "1700000000;1234557890;1;1;2;830;2;1;1;120\n"
    "1700001000;1234557890;1;1;2;825;2;1;1;125\n"
    "1700005000;1234557890;1;1;2;810;2;1;1;130\n";

// Every test starts the program afresh in an empty data folder of its own.
class MainWindowTest : public ::testing::Test
{
protected:
    // The variable is changed before the settings object is reset, so that the settings made next
    // belong to the temporary folder. The driver exists before a window does, because the window's
    // constructor can already raise boxes, as the tests with an unusable database or data folder
    // show.
    void SetUp() override
    {
        registerTestKinds();
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        Config::resetInstance();
        driver = std::make_unique<ModalDriver>();
    }
    // Undoes SetUp from the inside out: the window goes while the driver and the settings still
    // exist, and the old data folder setting comes back last, after the settings object that used
    // the temporary one has been reset.
    void TearDown() override
    {
        window.reset();
        // Data windows are top-level widgets of their own, and later tests count them by this
        // object name, so one left over here would spoil their counts. The loop runs over a list
        // returned by value, which a deletion does not change.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("DataWindow"))
                delete widget;
        // Widgets given to deleteLater() normally wait for an event loop. Sending the event here
        // makes them go now, before the settings are reset below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        driver.reset();
        Config::resetInstance();
        qputenv("XDG_DATA_HOME", savedHome);
    }

    // Plays a restart when called again: the data folder stays, while the window, its pending
    // deletions and the settings object go, in that order, before the new window is built. The
    // window belongs to the fixture, so a pointer from an earlier call dangles after this one. It
    // is destroyed without being closed; tests that need the saved files call close() first.
    MainWindow* start(MainWindow::SlowLeaves slowLeaves = MainWindow::SlowLeaves::AtOnce)
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Config::resetInstance();
        window = std::make_unique<MainWindow>(nullptr, slowLeaves);
        return window.get();
    }

    QString dataDir() const { return Config::configLocation(); }

    // Creates the parent folders too, so a name may hold a subfolder such as "logs/a.log". An
    // existing file is truncated, which lets a loop reuse one name. The check is an EXPECT because
    // ASSERT can only be used in functions that return void. The file is closed on return, so the
    // path can be opened at once.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // "config.jsn" in the data folder, as a previous run would have left it.
    void writeSettings(const QByteArray& text)
    {
        // Before the first start there is no data folder yet, so it is made here; tests that write
        // "layout.jsn" right afterwards rely on that. The text takes effect with the next start(),
        // not in a window that is already open.
        QDir().mkpath(dataDir());
        QFile config(dataDir() + QStringLiteral("/config.jsn"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(text);
    }

    // Searches the whole window by object name and gives null for an unknown name. The result
    // belongs to the current window, so it has to be looked up again after start().
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    WidgetContainer* central() { return qobject_cast<WidgetContainer*>(window->centralWidget()); }
    // Looks at the first place of the container alone. The result is null when a nested container
    // or a leaf of another class sits there, which tests use as the sign that the default layout,
    // not a single test leaf, is in place.
    static TestLeaf* leafOf(WidgetContainer* container)
    {
        return container ? dynamic_cast<TestLeaf*>(container->getSplitter()->widget(0)) : nullptr;
    }
    // A reference into the current window's telemetry: it shows each later change of the log and
    // must not be kept across start().
    const TelemetryDataPackage& log() { return window->getLog()->getConstData(); }
    // The title has to match exactly, the text only in part. The search covers the boxes recorded
    // since the list was last cleared, so loops that expect the same message again clear
    // driver->boxes before each round.
    bool boxShown(const QString& title, const QString& textPart) const
    {
        for (const ModalDriver::Box& box : driver->boxes)
            if (box.title == title && box.text.contains(textPart))
                return true;
        return false;
    }
    // Runs pending deleteLater() deletions and nothing else; timers, paints and queued calls stay
    // where they are. Without it, a replaced workspace could still be found beside the new one.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Members are destroyed in reverse order, so both folders outlast the driver and the window.
    // This one becomes the data home of the program; the other holds the logs and layouts a test
    // opens or writes, so the two never mix.
    QTemporaryDir home;
    QTemporaryDir files;
    QByteArray savedHome;
    std::unique_ptr<ModalDriver> driver;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, FirstStartCreatesTheDataFolderAndShowsTheDefaultLayout)
{
    // Checked before the start, as otherwise the folder found afterwards would prove nothing about
    // the window having made it.
    ASSERT_FALSE(QDir(dataDir()).exists());
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    EXPECT_TRUE(QDir(dataDir()).exists());
    EXPECT_TRUE(QFile::exists(dataDir() + QStringLiteral("/data.sqlite")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korvan Studio"));
    EXPECT_FALSE(action("actionPlay_Pause")->isEnabled());
    EXPECT_FALSE(action("actionExport_log_file")->isEnabled());

    w->show();
    EXPECT_TRUE(driver->boxes.isEmpty());
    // The window takes most of its screen, all of it on the screen.
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y();
    // Multiplying before dividing keeps the comparison in whole pixels: a screen 800 wide asks for
    // at least 640.
    EXPECT_GE(w->width(), screen.width() * 8 / 10);
    EXPECT_GE(w->height(), screen.height() * 8 / 10);
    // The default layout: two vertical halves side by side, each split again.
    WidgetContainer* root = central();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getSplitter()->count(), 2);
    EXPECT_EQ(root->getSplitter()->orientation(), Qt::Horizontal);
    auto* left = dynamic_cast<WidgetContainer*>(root->getSplitter()->widget(0));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getSplitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(left->getSplitter()->count(), 2);
    // Below the sensor tree the library has about half the height, room for its lists.
    QCoreApplication::processEvents();
    // The sizes are read after the events above have run, since the splitter shares out its height
    // when the shown window is laid out.
    const QList<int> sizes = left->getSplitter()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // At least 45 percent, written without a division: heights of 300 and 250 give 25000 against
    // 24750 and pass, while 310 and 240 give 24000 against 24750 and fail.
    EXPECT_GE(sizes[1] * 100, (sizes[0] + sizes[1]) * 45) << sizes[0] << " " << sizes[1];

    // The Export folder comes at the next start.
    EXPECT_FALSE(QDir(dataDir() + QStringLiteral("/Export")).exists());
    // A second start over the same data folder. The check just before makes sure that the first
    // one had not made the Export folder already.
    start();
    EXPECT_TRUE(QDir(dataDir() + QStringLiteral("/Export")).exists());
}

// The Tools menu offers each workspace kind once, in the factory's order: from the
// construction on when the settings were read, once shown on a first start or without
// settings (before the default layout), and after a second show still once.
TEST_F(MainWindowTest, ToolsMenuOffersEachWorkspaceKindOnce)
{
    // The expected order is taken from the factory itself, so kinds added later need no change
    // here. The check for "Alpha view" below shows that the test kinds are registered and that the
    // list is not empty, which first() relies on.
    QStringList kinds;
    for (IWidgetCreator* creator : WidgetFactory::getInstance().getCreators())
        kinds << creator->getLabel();
    ASSERT_TRUE(kinds.contains(QStringLiteral("Alpha view")));
    const auto offered = [this] {
        QStringList labels;
        for (QAction* a : window->findChild<QMenu*>(QStringLiteral("menuTools"))->actions())
            labels << a->text();
        return labels;
    };
    // Finds the first kind's label in the menu and compares the run of labels from there with the
    // factory's whole list, so other actions may stand before or after it. A second copy of the
    // run would escape that comparison; the count of the first label catches it. The ASSERT leaves
    // just the lambda, not the test.
    const auto offersEachOnce = [&](const char* when) {
        const QStringList labels = offered();
        const qsizetype first = labels.indexOf(kinds.first());
        ASSERT_GE(first, 0) << when;
        EXPECT_EQ(labels.mid(first, kinds.size()), kinds) << when;
        EXPECT_EQ(labels.count(kinds.first()), 1) << when;
    };

    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    w->show();
    offersEachOnce("first start");
    // Showing the window again must not fill the menu a second time.
    w->show();
    offersEachOnce("shown again");

    // With a settings file in place the menu has to be complete before the window is shown, hence
    // one check before show() and one after it.
    writeSettings("{\"CheckDev\":0}");
    w = start();
    ASSERT_TRUE(w->initialised);
    offersEachOnce("settings read, not yet shown");
    w->show();
    offersEachOnce("settings read, shown");

    // The text breaks off after the key, so it cannot be parsed. The window then has to fall back
    // to the default layout, whose root has two halves, and still fill the menu once.
    writeSettings("{\"Theme\":");
    w = start();
    w->show();
    offersEachOnce("damaged settings");
    EXPECT_EQ(central()->getSplitter()->count(), 2);
}

// Damaged settings are no reason to stop: the window counts as initialised, says what happened in
// a box and comes up with the two halves of the default layout.
TEST_F(MainWindowTest, DamagedSettingsAreReportedAndTheDefaultLayoutLoaded)
{
    writeSettings("{\"Theme\":");
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    w->show();
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Configuration not loaded")));
    EXPECT_EQ(central()->getSplitter()->count(), 2);
}

TEST_F(MainWindowTest, BusDeviceRowsOpenTheirPagesOrTheirRegisterTable)
{
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    ASSERT_TRUE(writeZetaTestDescription(files.path()));
    auto* manager = w->findChild<WidgetManager*>();
    ASSERT_NE(manager, nullptr);
    // The argument is a null pointer that carries nothing but the class to look for;
    // decltype(kind) turns it into the cast and the return type. Hidden widgets are passed over,
    // so a page that was closed but not yet deleted does not count as open.
    const auto topLevel = [](auto* kind) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<decltype(kind)>(widget); found && found->isVisible())
                return found;
        return decltype(kind)(nullptr);
    };

    // The second argument picks the window for a bus device: 0 opens its pages, 1 its register
    // table.
    manager->deviceActivated(zetaTestDevice(), 0);
    auto* pages = topLevel(static_cast<WidgetZetaBusConfig*>(nullptr));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->windowTitle(), QStringLiteral("TESTDEV :: Zeta Bus"));
    // Messages of the live telemetry reach the pages' status box.
    emit w->getLog()->statusChanged(QStringLiteral("Low battery"));
    // The text is read from the root object of the page, so the check covers the whole way from
    // the telemetry's signal to the property the page shows.
    EXPECT_EQ(pages->rootObject()->property("statusMsg").toString(), QStringLiteral("Low battery"));
    pages->close();
    settle();

    manager->deviceActivated(zetaTestDevice(), 1);
    auto* table = topLevel(static_cast<WidgetZetaBusParams*>(nullptr));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Zeta Bus Device Properties: TESTDEV"));
    table->close();
    settle();

    // Devices of other kinds open neither: the GPS logger opens its import window.
    bool imported = false;
    // The callback runs while the dialog is open and has to close it. It notes the class there,
    // because the dialog may be gone once deviceActivated() returns.
    driver->onDialog([&](QDialog* d) {
        imported = qobject_cast<DialogLumex*>(d) != nullptr;
        d->close();
    });
    // A copy of the same device with just its type changed, so the different window can come from
    // nothing but the type.
    Device logger = zetaTestDevice();
    logger.devType = GpsLogger;
    manager->deviceActivated(logger, 0);
    EXPECT_TRUE(imported);
    EXPECT_EQ(topLevel(static_cast<WidgetZetaBusConfig*>(nullptr)), nullptr);
    // The devices folder is set through a static function and would outlive this window, so it is
    // cleared for the tests that follow.
    DeviceSettings::setDevicesFolder(QString());
}

// Two actions depend on the kinds of device that are online. One is enabled by a terminal; the
// other by a transmitter, which it also carries along in the property "defaultTransmitter".
TEST_F(MainWindowTest, DeviceActionsFollowTheDeviceList)
{
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    SerialPortWrapper* serial = Config::getInstance()->serialPort;
    const auto device = [](uint32_t id, DeviceType type, DeviceStatus state) {
        Device d;
        d.id = id;
        d.devType = type;
        d.state = state;
        return d;
    };
    // One device list with the state expected after it. The name "what" is printed with a failure,
    // since the cases run in one loop.
    struct Case
    {
        const char* what;
        QList<Device> list;
        bool terminal;
        uint32_t transmitter;  // 0: none
    };
    // Being in the list is not enough, the state has to be Online. In "both kinds" the transmitter
    // 7 comes last but is offline, so 6 stays the chosen one. In "two transmitters" both are
    // online and the later, 6, wins over 5.
    const Case cases[] = {
        {"terminal present", {device(1, BusDevice, Online), device(2, TerminalDevice, Online)}, true, 0},
        {"empty list", {}, false, 0},
        {"terminal offline", {device(2, TerminalDevice, Offline)}, false, 0},
        {"transmitter offline", {device(5, Transmitter, Unidentified)}, false, 0},
        {"two transmitters: the later", {device(5, Transmitter, Online), device(6, Transmitter, Online)}, false, 6},
        {"both kinds", {device(6, Transmitter, Online), device(2, TerminalDevice, Online), device(7, Transmitter, Offline)},
         true, 6},
        {"bus devices only", {device(1, BusDevice, Online)}, false, 0},
    };
    // One window takes the lists in turn, so the cases also test the way back: after "both kinds"
    // enabled both actions, "bus devices only" has to disable them and remove the stored
    // transmitter.
    for (const Case& c : cases) {
        Vector<Device> devices;
        for (const Device& d : c.list)
            devices.append(d);
        emit serial->deviceAdded(devices);
        EXPECT_EQ(action("actionRavlet_Maxel")->isEnabled(), c.terminal) << c.what;
        QAction* wizard = action("actionTransmitter_Wizard");
        EXPECT_EQ(wizard->isEnabled(), c.transmitter != 0) << c.what;
        // An unset property reads as an invalid QVariant, which is how "no transmitter" is told
        // apart from a device. The value is unpacked below only when one is expected.
        const QVariant value = wizard->property("defaultTransmitter");
        EXPECT_EQ(value.isValid(), c.transmitter != 0) << c.what;
        if (c.transmitter != 0) {
            EXPECT_EQ(value.value<Device>().id, c.transmitter) << c.what;
        }
    }
}

TEST_F(MainWindowTest, ProgressBarShowsWhileATransferRuns)
{
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    // A child of a hidden window is never visible, so without this the first check on the bar
    // would pass for the wrong reason.
    w->show();
    auto* bar = w->statusBar()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    SerialPortWrapper* serial = Config::getInstance()->serialPort;
    // The bar already shows at 0 percent, at the start of a transfer. It hides at 100, but keeps
    // that value.
    emit serial->percentageChanged(0);
    EXPECT_TRUE(bar->isVisible());
    emit serial->percentageChanged(99);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 99);
    emit serial->percentageChanged(100);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->value(), 100);
}

// Follows one failing port through the whole error path: the link reports it, a box asks what to
// do, Reconnect leads to a second failure and Close empties the port name. The last part calls the
// handler directly with a text of its own and answers with Escape.
TEST_F(MainWindowTest, CriticalErrorReconnectsTheSamePortOrReleasesIt)
{
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    SerialParameters* parameters = Config::getInstance()->serialPort->getParameters();
    // The parameters are guarded by their own lock, so the name is copied while that is held and
    // the copy is returned. The waits below call this again and again.
    const auto portName = [parameters] {
        QReadLocker locker(&parameters->lock);
        return parameters->portName;
    };
    // A path in the test's own folder at which nothing is ever created, so opening it fails on
    // each machine in the same way.
    const QString missing = files.filePath(QStringLiteral("no-such-tty"));
    QStringList texts;
    QList<bool> parentless;
    int reconnects = 1;  // Reconnect once, then Close
    // Runs once for each box. The counter goes 1, 0, -1: the first box is answered with Reconnect,
    // the second and later ones with Close, so the exchange ends even if more boxes come than
    // expected.
    driver->onBox([&](QMessageBox* box) {
        texts << box->text();
        parentless << (box->parentWidget() == nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        QAbstractButton* wanted = nullptr;
        // The buttons are found by their text, since they carry the window's own wording and not
        // that of a standard button.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == (reconnects > 0 ? QStringLiteral("Reconnect") : QStringLiteral("Close")))
                wanted = button;
        ASSERT_NE(wanted, nullptr);
        if (reconnects > 0) {
            EXPECT_EQ(box->buttonRole(wanted), QMessageBox::ActionRole);
        }
        // Counted down before the click, so that a box which comes up because of it already gets
        // the next answer.
        --reconnects;
        wanted->click();
    });

    // The link fails to open the port: its error text comes up in the box.
    Config::setSerialPort(missing);
    // The error comes back from the link some time after the request, so the test runs the event
    // loop until two boxes have been answered, for 30 seconds at most. On a timeout the texts seen
    // so far are printed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts.size() >= 2; }, 30000)) << texts.join(QLatin1Char('|')).toStdString();
    // Reconnect asked the link for the same port again, which failed the same way.
    for (const QString& text : texts.mid(0, 2))
        EXPECT_TRUE(text.contains(QStringLiteral("Unable to open serial port")) && text.contains(missing))
            << text.toStdString();
    // The window was never shown in this test, and the box comes up without a parent.
    EXPECT_TRUE(parentless.first());
    EXPECT_TRUE(boxShown(QStringLiteral("Critical Error"), missing));
    // Close released the port.
    EXPECT_TRUE(QTest::qWaitFor([&] { return portName().isEmpty(); }, 30000));
    // Nothing more comes from the link once it has handled what it was asked.
    ASSERT_TRUE(settleSerialLink());
    // Still two after the link has gone quiet: Close must not set off another attempt and a third
    // box.
    EXPECT_EQ(texts.size(), 2);

    // Escape counts as Close.
    {
        // The block ends the write lock before the handler is asked to run. Reading the port name
        // takes the same lock, so holding it any longer would stall the waits below.
        QWriteLocker locker(&parameters->lock);
        parameters->portName = missing;
        parameters->statusText = QStringLiteral("Port vanished");
    }
    driver->onBox([&](QMessageBox* box) {
        texts << box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // The call is queued, so it returns at once and the handler runs inside the wait below, where
    // its box can open and receive the key press.
    QMetaObject::invokeMethod(w, "serialErrorHandler", Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts.size() == 3; }, 30000));
    EXPECT_EQ(texts.last(), QStringLiteral("Port vanished"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return portName().isEmpty(); }, 30000));
}

// A label frame of a sensor: time, first byte, mark, kind and length, id, a spare byte, then
// the parameter and its label (no unit).
QByteArray labelFrame(uint32_t id, char param, const QByteArray& label)
{
    // Eight zero bytes stand for the time. The rest is appended byte by byte, so the order of the
    // lines is the layout of the frame and none may be moved.
    QByteArray frame(8, '\0');
    frame.append('\0');
    frame.append(char(0x9F));
    // The upper two bits hold the kind, here 0, and the lower six the length. The 6 counts this
    // byte, the four id bytes and the spare byte; the 2 counts the parameter and the byte that
    // gives the label's size. The label "Rx" makes 6 + 2 + 2 = 10.
    frame.append(char((0 << 6) | (6 + 2 + label.size())));
    // The id goes out lowest byte first: 0x00C80011 becomes 11 00 C8 00.
    frame.append(char(id & 0xFF));
    frame.append(char((id >> 8) & 0xFF));
    frame.append(char((id >> 16) & 0xFF));
    frame.append(char((id >> 24) & 0xFF));
    frame.append('\0');
    frame.append(param);
    // The label's size sits in the upper five bits, so "Rx" gives 2 << 3 = 16, and the lower three
    // bits stay zero. Five bits hold at most 31, which is the longest label this helper can
    // describe.
    frame.append(char(label.size() << 3));
    frame.append(label);
    return frame;
}

// The frame enters through the link's own signal, so the connection between link and telemetry is
// tested along with the decoding. A label for parameter 0 names the sensor itself, which is why
// "Rx" is expected as the sensor's name.
TEST_F(MainWindowTest, LiveFramesReachTheOpenTelemetry)
{
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    w->getLog()->setLogging(true);
    emit Config::getInstance()->serialPort->telemetryReceived(labelFrame(0x00C80011, 0, "Rx"));
    const TelemetrySensor* sensor = log().getConstSensor(0x00C80011);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->getName(), QStringLiteral("Rx"));
}

// Sensors announced one by one while recording: the sensor list shows each as it comes (the
// telemetry's own list of sensors moves in memory as it grows).
TEST_F(MainWindowTest, SensorsAnnouncedWhileRecordingAllShowInTheSensorList)
{
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    w->show();
    settle();
    auto* list = w->findChild<WidgetLogSensors*>();
    ASSERT_NE(list, nullptr);
    w->getLog()->setLogging(true);
    SerialPortWrapper* link = Config::getInstance()->serialPort;
    // The first frame labels parameter 1, a variable, and no name for its sensor has come. The
    // sensor must get its row all the same.
    emit link->telemetryReceived(labelFrame(0x00C80010, 1, "Volt"));
    ASSERT_EQ(list->QAbstractItemView::model()->rowCount(), 1);
    // Eight more sensors, with ids 0x00C80011 to 0x00C80018. The row count is checked after each
    // frame, so a list that falls behind or keeps hold of moved data fails at the sensor where it
    // happens. With the first one that makes nine in the end.
    for (int i = 1; i <= 8; ++i) {
        emit link->telemetryReceived(labelFrame(0x00C80010 + uint32_t(i), 0, "Rx" + QByteArray::number(i)));
        EXPECT_EQ(list->QAbstractItemView::model()->rowCount(), i + 1) << "sensor " << i;
    }
    EXPECT_EQ(log().getConstSensors().size(), 9);
}

// With "CheckDev" set to 1 the status bar starts with a notice that names the switch
// "-disabletest". It is an ordinary message, so the next one replaces it.
TEST_F(MainWindowTest, TestingModeIsAnnouncedInTheStatusBar)
{
    writeSettings("{\"CheckDev\":1}");
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(QStringLiteral("-disabletest")));
    w->setStatusMessage(QStringLiteral("Alarm"));
    EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("Alarm"));
}

TEST_F(MainWindowTest, LogFromTheCommandLineOpensRelativeToTheProgramFolder)
{
    // Two names are passed and the first is the one taken. It is relative and is resolved against
    // the folder given as second argument, not against the working directory of the test.
    const QString path = writeFile(QStringLiteral("logs/a.log"), kLog);
    const QString resolved = startup::logFileArgument({QStringLiteral("logs/a.log"), QStringLiteral("b.log")},
                                                      files.path());
    EXPECT_EQ(resolved, path);
    MainWindow* w = start();
    ASSERT_TRUE(w->initialised);
    w->loadLogFile(resolved);
    EXPECT_TRUE(driver->boxes.isEmpty());
    ASSERT_FALSE(log().isEmpty());
    // Times in an open log count from its first sample: 1700005000 - 1700000000 = 5000
    // milliseconds. The log's name is the file name without its folder and ending.
    EXPECT_EQ(log().getMaxTimestamp(), 5000);
    EXPECT_EQ(log().getLogName(), QStringLiteral("a"));
    EXPECT_TRUE(action("actionPlay_Pause")->isEnabled());
    EXPECT_TRUE(action("actionExport_log_file")->isEnabled());
    EXPECT_TRUE(w->findChild<QToolBar*>(QStringLiteral("Playback-Toolbar"))->isEnabled());
}

// Walks through opening, cancelling and closing by way of the menu actions, so the file dialog and
// the enabled state of the actions are covered as well as the loading.
TEST_F(MainWindowTest, OpenLogFileFromTheMenu)
{
    const QString path = writeFile(QStringLiteral("flights/b.log"), kLog);
    start();
    // One answer serves one dialog. None is set before the second trigger further down, so that
    // dialog counts as cancelled.
    driver->answerFile(path);
    action("actionOpen_log_file")->trigger();
    EXPECT_EQ(driver->fileDialogs, 1);
    ASSERT_FALSE(log().isEmpty());
    // The lines of kLog carry the id 000000000, which belongs to the transmitter. Parameter 1 is
    // "Voltage", with one sample in each of the three data lines.
    const TelemetryVar* voltage = log().getConstParamById(korvan::kTransmitterId, 1);
    ASSERT_NE(voltage, nullptr);
    EXPECT_EQ(voltage->getConstItems().size(), 3);
    // The folder of the chosen file is remembered, not the file itself.
    EXPECT_EQ(Config::getInstance()->lastDir, QFileInfo(path).absolutePath());

    // Cancelling the dialog keeps the open log.
    action("actionOpen_log_file")->trigger();
    EXPECT_EQ(driver->fileDialogs, 2);
    EXPECT_FALSE(log().isEmpty());

    action("actionClose_log_file")->trigger();
    EXPECT_TRUE(log().isEmpty());
    EXPECT_FALSE(action("actionPlay_Pause")->isEnabled());
}

// Three kinds of failure end in the same message, which has to name the path: binary data, a text
// table in another format and a file that does not exist. The log stays empty in each case.
TEST_F(MainWindowTest, FilesThatAreNotLogsAreReported)
{
    start();
    // The length is passed because the data holds zero bytes. Taken as a C string it would end
    // after 8 of its 16 bytes.
    const QString junk = writeFile(QStringLiteral("junk.log"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const QString table = writeFile(QStringLiteral("table.csv"), "a;b;c\n1;2;3\n");
    const QString missing = files.filePath(QStringLiteral("missing.log"));
    for (const QString& path : {junk, table, missing}) {
        // Cleared for each path, as otherwise the box of the first one would satisfy the check on
        // the heading for the others.
        driver->boxes.clear();
        window->loadLogFile(path);
        EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Unable to load the logfile:"))) << qPrintable(path);
        EXPECT_TRUE(boxShown(QStringLiteral("Error"), path)) << qPrintable(path);
        EXPECT_TRUE(log().isEmpty()) << qPrintable(path);
    }
}

// A file that fails to open leaves the open log, and "Export log file" writes that log.
TEST_F(MainWindowTest, AFailedOpenKeepsTheOpenLogForExport)
{
    const QString good = writeFile(QStringLiteral("good.log"), kLog);
    const QString junk = writeFile(QStringLiteral("junk.log"), "no log at all\n");
    start();
    window->loadLogFile(good);
    ASSERT_FALSE(log().isEmpty());
    // The reference is the window's own export and not kLog, so the test does not depend on the
    // export being written in exactly the form of the file that was read.
    const QByteArray text = log().exportData();
    ASSERT_TRUE(action("actionExport_log_file")->isEnabled());

    driver->boxes.clear();
    window->loadLogFile(junk);
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), junk));
    EXPECT_EQ(log().exportData(), text);
    EXPECT_TRUE(action("actionExport_log_file")->isEnabled());
    const QString out = files.filePath(QStringLiteral("out.log"));
    // The exported file is compared with the text taken before the failed open. It would differ if
    // the failure had emptied the log or replaced part of it.
    driver->answerFile(out);
    action("actionExport_log_file")->trigger();
    QFile exported(out);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), text);
}

// Sends the drag and drop events straight to the window. A drag that carries plain text is refused
// on entering; one that carries files is accepted, and of two files the first is opened.
TEST_F(MainWindowTest, DroppingFilesOpensOnlyTheFirst)
{
    const QString first = writeFile(QStringLiteral("first.log"), kLog);
    const QString second = writeFile(QStringLiteral("second.log"), kLog);
    start();

    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    // The event holds a pointer to the mime data and no copy, so the data has to live as long as
    // the event. sendEvent() delivers at once and leaves the event to the caller, which is why the
    // accepted flag can be read right after it.
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &urls, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &urls, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(log().getLogName(), QStringLiteral("first"));
}

TEST_F(MainWindowTest, ExportWritesALogThatReadsBackEqual)
{
    const QString path = writeFile(QStringLiteral("c.log"), kLog);
    start();
    window->loadLogFile(path);
    const QString out = files.filePath(QStringLiteral("exported.log"));
    driver->answerFile(out);
    action("actionExport_log_file")->trigger();
    ASSERT_TRUE(QFile::exists(out));
    EXPECT_TRUE(driver->boxes.isEmpty());

    // A second reader without any connection to the window, so the comparison tests what is in the
    // file and not what the window still holds in memory.
    TelemetryData again;
    ASSERT_TRUE(again.loadData(out));
    for (int param : {1, 2}) {
        const TelemetryVar* a = log().getConstParamById(korvan::kTransmitterId, uchar(param));
        const TelemetryVar* b = again.getConstData().getConstParamById(korvan::kTransmitterId, uchar(param));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->getConstItems().size(), b->getConstItems().size());
        // Raw integers and times are compared, so no rounding or unit can hide a difference. The
        // sizes were asserted equal before, which keeps the index valid for both lists.
        for (int i = 0; i < a->getConstItems().size(); ++i) {
            EXPECT_EQ(a->getConstItems()[i].getRawInt(), b->getConstItems()[i].getRawInt());
            EXPECT_EQ(a->getConstItems()[i].getTimestamp(), b->getConstItems()[i].getTimestamp());
        }
    }

    // A file that cannot be written (its folder does not exist) is reported.
    driver->answerFile(files.filePath(QStringLiteral("no-such-folder/exported.log")));
    // Creating a file does not create its folder, so the write fails and has to be reported. Up to
    // this point the test had seen no box at all.
    action("actionExport_log_file")->trigger();
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Unable to export log file")));
}

// Stores a log in the library under a new model whose workspace holds one "Alpha" leaf.
struct StoredLog
{
    // Ids of the two new rows. 0 stands for none; the window uses the same value for a log that
    // does not come from the library.
    int modelId = 0;
    int logId = 0;
};

// Adds the model, then a log row that points to it, then the log's text. The date matters to
// callers that want a file recognised as a copy: they pass that file's modification time. An empty
// layout makes a model without a workspace.
StoredLog storeInLibrary(const QByteArray& text, const QDateTime& date, const QByteArray& layout)
{
    DatabaseManager* db = Config::getDatabase();
    ModelData model;
    model.name = QStringLiteral("Glider");
    model.layout = layout;
    EXPECT_TRUE(db->addModel(model));
    StoredLog stored;
    // addModel() tells only whether it worked, so the id of the new model is read back as the
    // highest one. A query made from text runs at once but stands before its first row, hence the
    // next().
    QSqlQuery newest(QStringLiteral("select max(id) from models"), db->connection());
    EXPECT_TRUE(newest.next());
    stored.modelId = newest.value(0).toInt();
    QSqlQuery insert(db->connection());
    // The row is written by plain SQL with length 0 and no folder; updateLogFile() then supplies
    // the name, the text and the length of 5000 milliseconds that kLog has.
    insert.prepare(QStringLiteral("insert into logs (modelId,folderId,filename,comment,lengthms,dateCreated) values (?,null,'Glider: c','',0,?)"));
    insert.addBindValue(stored.modelId);
    insert.addBindValue(date);
    EXPECT_TRUE(insert.exec());
    stored.logId = insert.lastInsertId().toInt();
    EXPECT_TRUE(db->updateLogFile(stored.logId, QStringLiteral("stored"), date, text, 5000));
    return stored;
}

// Builds the smallest complete layout, a main container with one "Alpha" leaf and no data windows,
// and passes it on. The number comes back as TestLeaf::value once the layout is loaded, so a test
// can tell which model's workspace it sees.
StoredLog storeInLibrary(const QByteArray& text, const QDateTime& date, int leafValue)
{
    return storeInLibrary(text, date,
                          QByteArray("{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Alpha\",\"Value\":")
                              + QByteArray::number(leafValue) + "}],\"Sizes\":[100]},\"Container\":[]}");
}

TEST_F(MainWindowTest, AFileWhoseCopyIsInTheLibraryOpensTheStoredLogWithItsModel)
{
    const QString path = writeFile(QStringLiteral("c.log"), kLog);
    const QDateTime time = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    start();
    TelemetryData reader;
    ASSERT_TRUE(reader.loadData(path));
    // What goes into the library is the exported form of the log as read from the file, under the
    // file's own modification time. Both then agree with the file on disk, and opening it must
    // lead to the stored log.
    const StoredLog stored = storeInLibrary(reader.getConstData().exportData(), time, 77);

    window->loadLogFile(path);
    EXPECT_TRUE(driver->boxes.isEmpty());
    // The id shows that the stored log was opened and not the file, which would have id 0. Its
    // model becomes current with it and brings its workspace, seen by the value 77.
    EXPECT_EQ(int(log().getLogId()), stored.logId);
    EXPECT_FALSE(log().isLogChanged());
    EXPECT_EQ(Config::getInstance()->modelId, stored.modelId);
    settle();
    ASSERT_NE(leafOf(central()), nullptr);
    EXPECT_EQ(leafOf(central())->value, 77);

    // Another log that only shares the time is opened from its file.
    QByteArray other = kLog;
    // One sample changes from 830 to 831, so this log differs from the stored one in content but
    // not in length.
    other.replace("830", "831");
    const QString otherPath = writeFile(QStringLiteral("other/c.log"), other);
    QFile otherFile(otherPath);
    // The file has to be open for its time to be set, and ReadWrite opens it without truncating.
    // Nothing is written after that, as a write would give it a new time.
    ASSERT_TRUE(otherFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(otherFile.setFileTime(time, QFileDevice::FileModificationTime));
    otherFile.close();
    window->loadLogFile(otherPath);
    // The equal time alone must not be taken for a match: id 0 says that the log came from the
    // file, and the first sample is the changed one.
    EXPECT_EQ(log().getLogId(), 0u);
    EXPECT_EQ(log().getConstParamById(korvan::kTransmitterId, 1)->getConstItems().first().getRawInt(), 831);
}

TEST_F(MainWindowTest, ModelWorkspaceIsKeptWithTheModel)
{
    start();
    const StoredLog stored = storeInLibrary(QByteArray(kLog), QDateTime::currentDateTime(), 5);
    // The layout is valid JSON but an array instead of an object. The markup in the name is there
    // to see whether the message escapes it.
    ModelData broken;
    broken.name = QStringLiteral("Broken <b>");
    broken.layout = "[1,2]";
    ASSERT_TRUE(Config::getDatabase()->addModel(broken));
    const int brokenId = Config::getDatabase()->getModels().first().id;  // ordered by name

    // The arguments are the model and the log to open with it. The slot is called by name; window
    // and test share a thread, so it has finished when the call returns, and settle() then clears
    // away the old workspace.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "activateModelLogfile", Q_ARG(int, stored.modelId), Q_ARG(int, 0)));
    settle();
    TestLeaf* leaf = leafOf(central());
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->value, 5);

    // The current model again: the workspace is not rebuilt.
    leaf->value = 6;
    QMetaObject::invokeMethod(window.get(), "activateModelLogfile", Q_ARG(int, stored.modelId), Q_ARG(int, -1));
    settle();
    // The very same leaf object, not just an equal value. A rebuilt workspace would have put a new
    // leaf in its place and lost the 6 set above.
    EXPECT_EQ(leafOf(central()), leaf);

    // Leaving the model stores its workspace; a broken model layout falls back to the default.
    QMetaObject::invokeMethod(window.get(), "activateModelLogfile", Q_ARG(int, brokenId), Q_ARG(int, -1));
    settle();
    EXPECT_TRUE(boxShown(QStringLiteral("Layout error"), QStringLiteral("Unable to load layout for model:")));
    // The name arrives in the text with its angle brackets escaped, so it is shown as typed and
    // not taken as bold.
    EXPECT_TRUE(boxShown(QStringLiteral("Layout error"), QStringLiteral("Broken &lt;b&gt;")));
    EXPECT_EQ(central()->getSplitter()->count(), 2);
    // The stored layout holds 6, the value changed in the open window, not the 5 it was loaded
    // with. Opening the model again below brings that 6 back.
    EXPECT_TRUE(Config::getDatabase()->getModelById(stored.modelId).layout.contains("\"Value\":6"));

    // A stored log of a model opens with it.
    QMetaObject::invokeMethod(window.get(), "activateModelLogfile", Q_ARG(int, stored.modelId), Q_ARG(int, stored.logId));
    settle();
    EXPECT_EQ(int(log().getLogId()), stored.logId);
    EXPECT_EQ(leafOf(central())->value, 6);
}

// A model without a stored workspace (a record written without one) opens its log in the
// default workspace, without an error; leaving it stores the workspace it had.
TEST_F(MainWindowTest, ALogOfAModelWithoutAStoredWorkspaceOpensInTheDefaultOne)
{
    // A null and an empty array are different values to a database, as one is stored as NULL and
    // the other as an empty value. Both have to count as "no workspace".
    const struct
    {
        const char* name;
        QByteArray layout;
    } cases[] = {{"null", QByteArray()}, {"empty", QByteArray("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        driver->boxes.clear();
        const StoredLog other = storeInLibrary(QByteArray(kLog), QDateTime::currentDateTime(), 5);
        const StoredLog stored = storeInLibrary(QByteArray(kLog), QDateTime::currentDateTime(), c.layout);
        ASSERT_TRUE(Config::getDatabase()->getModelById(stored.modelId).layout.isEmpty());
        // The other model goes first, so that a workspace with a single test leaf is on screen.
        // The default layout that follows must really have replaced it and cannot be left from the
        // start.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "activateModelLogfile", Q_ARG(int, other.modelId), Q_ARG(int, -1)));
        settle();
        ASSERT_NE(leafOf(central()), nullptr);

        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "activateModelLogfile", Q_ARG(int, stored.modelId),
                                              Q_ARG(int, stored.logId)));
        settle();
        // Each box is reported with its title and text, which says more on a failure than a count
        // of boxes would.
        for (const ModalDriver::Box& box : driver->boxes)
            ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
        EXPECT_EQ(int(log().getLogId()), stored.logId);
        EXPECT_EQ(Config::getInstance()->modelId, stored.modelId);
        // In the default layout the first place holds a nested container, so there is no test leaf
        // there and the root has two parts.
        EXPECT_EQ(leafOf(central()), nullptr);
        EXPECT_EQ(central()->getSplitter()->count(), 2);

        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "activateModelLogfile", Q_ARG(int, other.modelId), Q_ARG(int, -1)));
        settle();
        EXPECT_TRUE(driver->boxes.isEmpty());
        EXPECT_TRUE(Config::getDatabase()->getModelById(stored.modelId).layout.contains("Main-Container"));
        // Takes the library away so that the next case starts with an empty one. The window goes
        // first, as it works with that database.
        window.reset();
        QFile::remove(Config::configLocation() + QStringLiteral("/data.sqlite"));
    }
}

// The same through the real window on a private X screen: a log file whose copy the library
// keeps under a model without a stored workspace. The window runs in a child process.
TEST(ModelLogMainPath, ALogOfAModelWithoutAWorkspaceInTheRealWindow)
{
    // Starts the test program again with a filter for the child test below. The variable named
    // here gives the child the folder for its screenshot, and the last argument is the file it is
    // to leave there. An empty string means success; otherwise it says what went wrong.
    const QString failure = runMainPathChild(QStringLiteral(SHELL_TEST_PROGRAM), QStringLiteral("ModelLogMainPathChild.*"),
                                             QStringLiteral("KORVAN_MODELLOG_MAINPATH_CHILD"), {QStringLiteral("modellog.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

// Does the work inside the child process. In an ordinary run the variable is not set and the test
// skips itself, so no real window opens. It does not use the fixture and therefore sets up the
// data folder, the settings and the driver itself, in the same order as SetUp().
TEST(ModelLogMainPathChild, Run)
{
    const QString shots = qEnvironmentVariable("KORVAN_MODELLOG_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    Config::resetInstance();
    ModalDriver driver;
    // A box, should one come, is on the screenshot.
    driver.onBox([&](QMessageBox* box) {
        realwin::shoot(shots + QStringLiteral("/modellog.png"));
        box->done(0);
    });
    // Declared after the folder and the driver, so it is destroyed before them.
    MainWindow window;
    ASSERT_TRUE(window.initialised);
    window.setGeometry(0, 0, 1000, 700);
    window.show();
    // Waits until the window is really on the screen; a picture taken sooner could show an empty
    // area.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QString path = home.filePath(QStringLiteral("glider.log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kLog);
    file.close();
    // Read after the file is closed, when no write can change its time any more. The stored copy
    // gets exactly this time, which is needed for the match.
    const QDateTime time = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    TelemetryData reader;
    ASSERT_TRUE(reader.loadData(path));
    const StoredLog stored = storeInLibrary(reader.getConstData().exportData(), time, QByteArray());

    window.loadLogFile(path);
    EXPECT_EQ(int(window.getLog()->getConstData().getLogId()), stored.logId);
    EXPECT_EQ(Config::getInstance()->modelId, stored.modelId);
    // A box would have taken the picture in its callback under the same name, so this one is taken
    // only if there was none. Either way there is a picture to look at.
    if (driver.boxes.isEmpty())
        realwin::shoot(shots + QStringLiteral("/modellog.png"));
    for (const ModalDriver::Box& box : driver.boxes)
        ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
    auto* central = qobject_cast<WidgetContainer*>(window.centralWidget());
    ASSERT_NE(central, nullptr);
    EXPECT_EQ(central->getSplitter()->count(), 2);
}

// The library deletes the open model; the next model made takes its id. That model opens
// with its own workspace, and leaving it keeps its record.
TEST_F(MainWindowTest, ADeletedOpenModelIsForgotten)
{
    start();
    const StoredLog stored = storeInLibrary(QByteArray(kLog), QDateTime::currentDateTime(), 5);
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "activateModelLogfile", Q_ARG(int, stored.modelId),
                                          Q_ARG(int, stored.logId)));
    settle();
    ASSERT_NE(leafOf(central()), nullptr);
    ASSERT_EQ(leafOf(central())->value, 5);
    ASSERT_FALSE(log().isEmpty());

    DatabaseManager* db = Config::getDatabase();
    QSqlQuery remove(db->connection());
    // The rows are removed behind the window's back, by SQL, logs before their model. The window
    // learns of it through the manager's notice below and has to drop both the open log and the
    // model; a current model id of 0 means none.
    ASSERT_TRUE(remove.exec(QStringLiteral("delete from logs where modelId = %1").arg(stored.modelId)));
    ASSERT_TRUE(remove.exec(QStringLiteral("delete from models where id = %1").arg(stored.modelId)));
    WidgetContainer::Manager->modelFolderDeleted(stored.modelId, 0, 0);
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(Config::getInstance()->modelId, 0);

    ModelData fresh;
    fresh.name = QStringLiteral("Fresh");
    // Each field gets a value of its own, so that any one lost when the window saves the model
    // shows in the checks at the end.
    fresh.rx1 = 7;
    fresh.rx2 = 8;
    fresh.data = "fresh data";
    fresh.layout = QByteArray("{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Alpha\",\"Value\":9}],"
                              "\"Sizes\":[100]},\"Container\":[]}");
    ASSERT_TRUE(db->addModel(fresh));
    // The rest only has a meaning if the new model really got the id of the deleted one, so this
    // is asserted first.
    ASSERT_EQ(db->getModels().last().id, stored.modelId);

    // Opening the model that is already current does not rebuild the workspace. Had the window
    // kept the old id, this call would change nothing and the leaf with 9 would not appear.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "activateModelLogfile", Q_ARG(int, stored.modelId), Q_ARG(int, -1)));
    settle();
    ASSERT_NE(leafOf(central()), nullptr);
    EXPECT_EQ(leafOf(central())->value, 9);
    EXPECT_EQ(Config::getInstance()->modelId, stored.modelId);
    // Closing stores the workspace into the open model. That must touch the layout alone: name,
    // both numbers and data are compared with what was put in.
    ASSERT_TRUE(window->close());
    const ModelData kept = db->getModelById(stored.modelId);
    EXPECT_EQ(kept.name, QStringLiteral("Fresh"));
    EXPECT_EQ(kept.rx1, 7);
    EXPECT_EQ(kept.rx2, 8);
    EXPECT_EQ(kept.data, QByteArray("fresh data"));
    EXPECT_TRUE(kept.layout.contains("\"Value\":9"));
}

TEST_F(MainWindowTest, ClosingSavesTheWorkspaceAndTheSettings)
{
    MainWindow* w = start();
    w->show();
    central()->createWidget(QStringLiteral("Alpha"));
    leafOf(central())->value = 12;
    leafOf(central())->text = QStringLiteral("bound");
    // Each call opens a floating data window with one leaf of the given kind. They are found
    // through the object name, as they are top-level widgets.
    QMetaObject::invokeMethod(w, "actionNewWidgetClicked", Q_ARG(QString, QStringLiteral("Beta")));
    QMetaObject::invokeMethod(w, "actionNewWidgetClicked", Q_ARG(QString, QStringLiteral("Alpha")));
    QList<QMainWindow*> floating;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("DataWindow"))
            floating.append(qobject_cast<QMainWindow*>(widget));
    ASSERT_EQ(floating.size(), 2);
    // The list has no fixed order, so either of the two may be the one that is kept. That does not
    // matter, since the leaves of both kinds are test leaves with a value.
    leafOf(qobject_cast<WidgetContainer*>(floating[0]->centralWidget()))->value = 31;
    floating[1]->close();  // a closed data window is not saved
    floating[0]->setGeometry(40, 50, 300, 200);

    // No model is open, so the workspace goes to "layout.jsn". With a model it would be stored in
    // the library, as the tests above show.
    Config::getInstance()->modelId = 0;
    ASSERT_TRUE(w->close());
    EXPECT_TRUE(driver->boxes.isEmpty());
    ASSERT_TRUE(QFile::exists(dataDir() + QStringLiteral("/layout.jsn")));
    ASSERT_TRUE(QFile::exists(dataDir() + QStringLiteral("/config.jsn")));

    w = start();
    w->show();
    settle();
    EXPECT_TRUE(driver->boxes.isEmpty());
    ASSERT_NE(leafOf(central()), nullptr);
    EXPECT_EQ(leafOf(central())->value, 12);
    // The text comes back here because the save on close keeps it. An exported layout file leaves
    // it out, which LayoutFilesExportAndImport checks.
    EXPECT_EQ(leafOf(central())->text, QStringLiteral("bound"));
    QList<QMainWindow*> restored;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("DataWindow") && !widget->isHidden())
            restored.append(qobject_cast<QMainWindow*>(widget));
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(leafOf(qobject_cast<WidgetContainer*>(restored[0]->centralWidget()))->value, 31);
    EXPECT_EQ(restored[0]->geometry().size(), QSize(300, 200));
}

// Saves killed between writing and renaming leave temporary files beside "config.jsn" and
// "layout.jsn"; the next start removes them, and nothing else.
TEST_F(MainWindowTest, StartRemovesLeftoversOfInterruptedSaves)
{
    QDir().mkpath(dataDir());
    // Names that count as leftovers end in a dot and six characters, or in ".saving-" and six
    // characters, after the name of one of the two saved files.
    const QStringList leftovers = {QStringLiteral("config.jsn.AbCdEf"), QStringLiteral("layout.jsn.qWeRtY"),
                                   QStringLiteral("config.jsn.saving-Ab12Cd"), QStringLiteral("layout.jsn.saving-x1Y2z3")};
    // Near misses that must survive: an ending of three characters, an unrelated file with a
    // six-character ending, and an ending of eight.
    const QStringList kept = {QStringLiteral("config.jsn.old"), QStringLiteral("notes.txt.AbCdEf"),
                              QStringLiteral("layout.jsn.AbCdEfGh")};
    for (const QString& name : leftovers + kept) {
        QFile file(dataDir() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}");
    }
    MainWindow* w = start();
    w->show();
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(dataDir() + u'/' + name)) << qPrintable(name);
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(dataDir() + u'/' + name)) << qPrintable(name);
    // Closing saves both files once more, and the same names are checked again afterwards.
    Config::getInstance()->modelId = 0;
    ASSERT_TRUE(w->close());
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(dataDir() + u'/' + name)) << qPrintable(name);
}

TEST_F(MainWindowTest, LayoutFilesExportAndImport)
{
    start();
    central()->createWidget(QStringLiteral("Alpha"));
    leafOf(central())->value = 3;
    leafOf(central())->text = QStringLiteral("bound");
    const QString file = files.filePath(QStringLiteral("mine.jsn"));
    driver->answerFile(file);
    action("actionExport_layout")->trigger();
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray text = exported.readAll();
    EXPECT_TRUE(text.contains("\"Main-Container\""));
    EXPECT_TRUE(text.contains("\"Value\":3"));
    // An exported file carries the leaf's settings but not the text it was bound to, so it can be
    // used with other logs.
    EXPECT_FALSE(text.contains("bound"));
    // The whole path of the file is remembered, not only its folder.
    EXPECT_EQ(Config::getInstance()->exportDir, file);

    // Changed after the export, so that the 3 expected below can only come from the imported file.
    leafOf(central())->value = 4;
    driver->answerFile(file);
    action("actionImport_layout")->trigger();
    settle();
    EXPECT_EQ(leafOf(central())->value, 3);

    // Four ways to be wrong: an array at the top, a main container of another type, a data window
    // without content, and text that is no JSON. Each must be refused with a message that names
    // the file.
    struct Bad
    {
        const char* document;
    } bad[] = {{"[1]"}, {"{\"Main-Container\":{\"Type\":\"Box\"}}"}, {"{\"Container\":[{\"Width\":100}]}"}, {"{\"unterminated"}};
    for (const Bad& b : bad) {
        driver->boxes.clear();
        const QString path = writeFile(QStringLiteral("bad.jsn"), b.document);
        driver->answerFile(path);
        action("actionImport_layout")->trigger();
        settle();
        EXPECT_TRUE(boxShown(QStringLiteral("Layout error"), QStringLiteral("Unable to import layout file:"))) << b.document;
        EXPECT_TRUE(boxShown(QStringLiteral("Layout error"), path)) << b.document;
    }
}

// The "Type" names of a layout document and the leaf settings, in document order.
QStringList leafKinds(const QByteArray& document)
{
    // Searches the text instead of parsing it, which keeps the order in which the names stand. The
    // pattern allows blanks around the colon, so it fits both the spaced default layout and the
    // compact text the window writes. Containers have a "Type" as well, so equal lists mean an
    // equal tree of kinds.
    QStringList kinds;
    static const QRegularExpression type(QStringLiteral("\"Type\"\\s*:\\s*\"([^\"]*)\""));
    auto it = type.globalMatch(QString::fromUtf8(document));
    while (it.hasNext())
        kinds.append(it.next().captured(1));
    return kinds;
}

// Kinds this build does not register keep their place and settings in every layout the
// window writes: "layout.jsn" on close, exported files and layouts of the library. (Members
// come back sorted by key, as the reader keeps them.)
TEST_F(MainWindowTest, LayoutsKeepLeavesOfKindsThisBuildLacks)
{
    QFile resource(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    // The default workspace as a previous run stored it, a kind no build has in the graph's place.
    const QByteArray defaults = resource.readAll().replace("\"Type\": \"Graph\"", "\"Type\": \"Barograph\"");
    const QStringList kinds = leafKinds(defaults);
    // Shows that the replacement above found its text. Without this the test would pass with an
    // ordinary layout and prove nothing.
    ASSERT_TRUE(kinds.contains(QStringLiteral("Barograph")));
    ASSERT_EQ(WidgetFactory::getCreator(QStringLiteral("Barograph")), nullptr);
    writeSettings("{\"CheckDev\":0}");
    {
        // The settings written just before have already made the folder. The block closes the
        // file, so its content is on disk before the window reads it.
        QFile layout(dataDir() + QStringLiteral("/layout.jsn"));
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
        layout.write(defaults);
    }

    MainWindow* w = start();
    w->show();
    Config::getInstance()->modelId = 0;
    ASSERT_TRUE(w->close());
    QFile state(dataDir() + QStringLiteral("/layout.jsn"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QByteArray saved = state.readAll();
    state.close();
    // The same names in the same order, the unknown kind still in its place. The next check looks
    // at its settings, which must have come through a load and a save untouched.
    EXPECT_EQ(leafKinds(saved), kinds);
    EXPECT_TRUE(saved.contains("{\"Type\":\"Barograph\",\"ShowGrid\":1,\"ShowMessages\":1}"));
    // The values panel is built: it writes its own keys.
    EXPECT_TRUE(saved.contains("{\"Type\":\"Values\",\"DisplayLatest\":1,\"Sensors\":[]}"));

    // The next start reads it back and the workspace is the same tree.
    w = start();
    w->show();
    settle();
    EXPECT_TRUE(driver->boxes.isEmpty());
    const QString exportPath = files.filePath(QStringLiteral("export.jsn"));
    driver->answerFile(exportPath);
    action("actionExport_layout")->trigger();
    QFile exported(exportPath);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(leafKinds(exported.readAll()), kinds);

    driver->onDialog([&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("layoutName"))->setText(QStringLiteral("L"));
        dialog->accept();
    });
    action("actionSave_layout")->trigger();
    const QList<LayoutData> stored = Config::getDatabase()->getLayouts();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(leafKinds(stored[0].data), kinds);
    EXPECT_TRUE(stored[0].data.contains("{\"Type\":\"Barograph\",\"ShowGrid\":1,\"ShowMessages\":1}"));

    // Imported again, the kinds are still all there.
    driver->answerFile(exportPath);
    action("actionImport_layout")->trigger();
    settle();
    EXPECT_TRUE(driver->boxes.isEmpty());
    ASSERT_TRUE(w->close());
    // Opening by name again reads the file that the second close has written; the object was
    // closed after its first use for this purpose.
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_EQ(leafKinds(state.readAll()), kinds);
}

// As the program starts: the window is painted with the library, the sensor tree and the device
// explorer in place; the Qt Quick pages are built after that first paint, in the places held for
// them, with the settings the layout gave them; the last leaf of the layout is the active one,
// as it would have been. The graph comes after that paint too (raster here: the off-screen
// platform gives no OpenGL). On a first start and with a stored workspace alike.
TEST_F(MainWindowTest, SlowLeavesAreBuiltOnceTheWindowHasBeenPainted)
{
    QFile resource(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray defaults = resource.readAll();
    // Export name -> the leaf of each single-leaf container of the main window.
    const auto leaves = [this] {
        // Walks the nested containers and takes those with a single child, keyed by the name under
        // which the child would be exported. A placeholder gives the name of the kind it stands
        // for, so the keys are the same before and after building. Two leaves of one kind would
        // share a key, but the default layout has six different ones.
        QMap<QString, QWidget*> found;
        for (WidgetContainer* container : central()->findChildren<WidgetContainer*>())
            if (container->getSplitter()->count() == 1)
                found.insert(container->getSplitter()->widgetName(0),
                             container->getSplitter()->widget(0)->asQWidget());
        return found;
    };
    const auto pending = [](QWidget* leaf) { return dynamic_cast<PendingLeafWidget*>(leaf) != nullptr; };
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored workspace" : "first start");
        // The second round runs over the data folder that the first one left. "DisplayLatest" is
        // changed from 1 to 0, so a page that ignored its settings and kept the default would be
        // noticed in the export at the end.
        if (stored) {
            writeSettings("{\"CheckDev\":0}");
            QFile layout(dataDir() + QStringLiteral("/layout.jsn"));
            ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
            layout.write(QByteArray(defaults).replace("\"DisplayLatest\": 1", "\"DisplayLatest\": 0"));
        }
        MainWindow* w = start(MainWindow::SlowLeaves::AfterFirstPaint);
        ASSERT_TRUE(w->initialised);
        // Taken before show(), when nothing has been painted and the slow leaves must still be
        // placeholders.
        const QMap<QString, QWidget*> before = leaves();
        ASSERT_EQ(before.size(), 6);
        EXPECT_NE(dynamic_cast<WidgetLogSensors*>(before.value(QStringLiteral("Sensors"))), nullptr);
        for (const char* kind : {"Sensors", "Models", "ZetaBusDevices"})
            EXPECT_FALSE(pending(before.value(QLatin1String(kind)))) << kind;
        for (const char* kind : {"Dial", "Values", "Graph"})
            EXPECT_TRUE(pending(before.value(QLatin1String(kind)))) << kind;

        w->show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The placeholders are looked up afresh on each try, as they are replaced one
                // after another while the event loop runs. The wait is up to a minute, since
                // building these pages can be slow.
                const QList<QWidget*> now = leaves().values();
                return std::none_of(now.begin(), now.end(), pending);
            },
            60000));
        const QMap<QString, QWidget*> after = leaves();
        // Equal keys mean that each page took the place held for it, with none lost or added. The
        // loop below compares pointers: the quick leaves are the same objects as before and were
        // not built twice.
        ASSERT_EQ(after.keys(), before.keys());
        for (const char* kind : {"Sensors", "Models", "ZetaBusDevices"})
            EXPECT_EQ(after.value(QLatin1String(kind)), before.value(QLatin1String(kind))) << kind;
        auto* graph = dynamic_cast<WidgetGraph*>(after.value(QStringLiteral("Graph")));
        ASSERT_NE(graph, nullptr);
        EXPECT_TRUE(graph->isVisible());
        EXPECT_EQ(graph->surface(), WidgetGraph::chosenSurface());
        for (const char* kind : {"Dial", "Values"}) {
            // Asked by class name, so the test does not have to include the Qt Quick header.
            EXPECT_TRUE(after.value(QLatin1String(kind))->inherits("QQuickWidget")) << kind;
            EXPECT_TRUE(after.value(QLatin1String(kind))->isVisible()) << kind;
        }
        EXPECT_EQ(window->findChild<WidgetManager*>()->getActiveWidget(), after.value(QStringLiteral("Values")));

        // The built leaves took the settings of the layout.
        const QString exportPath = files.filePath(stored ? QStringLiteral("stored.jsn") : QStringLiteral("first.jsn"));
        driver->answerFile(exportPath);
        action("actionExport_layout")->trigger();
        QFile exported(exportPath);
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        const QByteArray text = exported.readAll();
        // The export lists no "Sensors" for this panel, whereas the file saved on close does; the
        // exact text therefore differs from the one in LayoutsKeepLeavesOfKindsThisBuildLacks.
        EXPECT_TRUE(text.contains(stored ? "{\"Type\":\"Values\",\"DisplayLatest\":0}" : "{\"Type\":\"Values\",\"DisplayLatest\":1}"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("{\"Type\":\"Graph\",\"ShowMessages\":1,\"ShowGrid\":1,")) << text.toStdString();
    }
}

// Places of windows among screens: kept where wholly on a screen, else moved (and shrunk) onto
// the screen that shows most of them, or the first.
TEST(ScreenFit, WindowsComeOntoTheScreenThatShowsMostOfThem)
{
    const QRect left(0, 0, 1366, 738);  // free area of a 1366 x 768 screen under a panel
    const QRect right(1366, 0, 1920, 1080);
    // The fourth window covers 534 by 180 pixels of the second screen and none of the first. It
    // moves right to 1366 and up to 1080 - 400 = 680. The last one covers the whole first screen,
    // 1366 by 738, and 534 by 1080 of the second, so it goes to the first and shrinks to its size.
    const struct
    {
        QRect window, placed;
    } cases[] = {
        {{100, 100, 600, 400}, {100, 100, 600, 400}},       // on the first screen
        {{1500, 500, 600, 400}, {1500, 500, 600, 400}},     // on the second
        {{-590, 300, 600, 400}, {0, 300, 600, 400}},        // a strip left of the first
        {{1300, 900, 600, 400}, {1366, 680, 600, 400}},     // most of it on the second, its foot below
        {{9000, 9000, 600, 400}, {766, 338, 600, 400}},     // on no screen: the first
        {{-500, -20, 2400, 2000}, {0, 0, 1366, 738}},       // bigger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(screenfit::ontoScreen(c.window, {left, right}), c.placed) << c.window.x() << "," << c.window.y();
    // Nine tenths of the free area, rounded down and centred: 1366 gives 1229 and a margin of 137
    // / 2 = 68; 738 gives 664 and a margin of 37.
    EXPECT_EQ(screenfit::firstWindowGeometry(left), QRect(68, 37, 1229, 664));
    // On a big screen the size stops at 1600 by 1000 and is centred: (3840 - 1600) / 2 = 1120 and
    // (2160 - 1000) / 2 = 580.
    EXPECT_EQ(screenfit::firstWindowGeometry(QRect(0, 0, 3840, 2160)), QRect(1120, 580, 1600, 1000));
}

TEST_F(MainWindowTest, DocumentWithoutMainContainerReplacesOnlyTheDataWindows)
{
    start();
    central()->createWidget(QStringLiteral("Alpha"));
    // Kept to compare the object itself later. The document has no main container, so the central
    // workspace must stay as it is and not be rebuilt alike.
    TestLeaf* leaf = leafOf(central());
    QMetaObject::invokeMethod(window.get(), "actionNewWidgetClicked", Q_ARG(QString, QStringLiteral("Beta")));
    // Three data windows: one with a leaf and no place given, one with a place on the screen, and
    // one far below it whose left edge is off the screen too.
    const QString path = writeFile(QStringLiteral("windows.jsn"),
                                   "{\"Container\":[{\"Container-Data\":{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Beta\",\"Value\":8}]}},"
                                   "{\"X\":1,\"Y\":2,\"Width\":300,\"Height\":200,\"Container-Data\":{\"Type\":\"Container\"}},"
                                   "{\"X\":-290,\"Y\":30000,\"Width\":300,\"Height\":200,\"Container-Data\":{\"Type\":\"Container\"}}]}");
    driver->answerFile(path);
    action("actionImport_layout")->trigger();
    settle();
    EXPECT_TRUE(driver->boxes.isEmpty());
    EXPECT_EQ(leafOf(central()), leaf);
    QList<QMainWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("DataWindow"))
            windows.append(qobject_cast<QMainWindow*>(widget));
    // Three and not four: the "Beta" window opened by hand above has been replaced along with the
    // rest.
    ASSERT_EQ(windows.size(), 3);
    // The application lists its top-level windows in no fixed order.
    std::sort(windows.begin(), windows.end(), [](QMainWindow* a, QMainWindow* b) {
        // Sorts the window with a leaf to the front and the two empty ones by height on the
        // screen, so the one at y = 2 comes before the one moved to the bottom.
        const bool aLeaf = leafOf(qobject_cast<WidgetContainer*>(a->centralWidget())) != nullptr;
        const bool bLeaf = leafOf(qobject_cast<WidgetContainer*>(b->centralWidget())) != nullptr;
        return aLeaf != bLeaf ? aLeaf : a->geometry().y() < b->geometry().y();
    });
    ASSERT_NE(leafOf(qobject_cast<WidgetContainer*>(windows[0]->centralWidget())), nullptr);
    EXPECT_EQ(leafOf(qobject_cast<WidgetContainer*>(windows[0]->centralWidget()))->value, 8);
    EXPECT_EQ(windows[1]->geometry(), QRect(1, 2, 300, 200));
    // A window saved almost off the screen comes back onto it, at its size.
    const QRect screen = windows[2]->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(windows[2]->geometry()));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: on a screen 800 high
    // that is 799 + 1 - 200 = 600. The window lies at the left edge and keeps its size.
    EXPECT_EQ(windows[2]->geometry(), QRect(screen.left(), screen.bottom() + 1 - 200, 300, 200));

    // "Container" as an empty array removes them all.
    const QString empty = writeFile(QStringLiteral("empty.jsn"), "{\"Container\":[]}");
    driver->answerFile(empty);
    action("actionImport_layout")->trigger();
    settle();
    int left = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        left += widget->objectName() == QStringLiteral("DataWindow") ? 1 : 0;
    EXPECT_EQ(left, 0);
}

TEST_F(MainWindowTest, LayoutsAreSavedToAndLoadedFromTheLibrary)
{
    MainWindow* w = start();
    // Much wider than high, so that the preview's width is the side that reaches its limit.
    w->resize(1200, 400);
    w->show();
    central()->createWidget(QStringLiteral("Alpha"));
    leafOf(central())->value = 21;

    // An empty name is refused; a name of one blank is a name.
    QSize preview;
    // The first accept() comes with an empty name. The dialog must stay open and say why, after
    // which the same dialog is filled in and accepted. The preview's size is noted here, because
    // the label is gone afterwards.
    driver->onDialog([&](QDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("layoutName"));
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        name->setText(QStringLiteral(" "));
        dialog->findChild<QTextEdit*>(QStringLiteral("textDescription"))->setPlainText(QStringLiteral("two\nlines"));
        preview = dialog->findChild<QLabel*>(QStringLiteral("labelImage"))->pixmap().size();
        dialog->accept();
    });
    action("actionSave_layout")->trigger();
    EXPECT_TRUE(boxShown(QStringLiteral("Info"), QStringLiteral("Please set the layout name")));
    // The picture keeps its proportions: the width is at its limit of 320 and the height, for a
    // window this flat, stays below 240.
    EXPECT_EQ(preview.width(), 320);
    EXPECT_LT(preview.height(), 240);
    // A new value before the second save, so that the two stored layouts can be told apart: 21 in
    // the blank-named one, 22 in "A".
    leafOf(central())->value = 22;
    driver->onDialog([&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("layoutName"))->setText(QStringLiteral("A"));
        dialog->accept();
    });
    action("actionSave_layout")->trigger();

    const QList<LayoutData> stored = Config::getDatabase()->getLayouts();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].name, QStringLiteral(" "));
    EXPECT_EQ(stored[0].description, QStringLiteral("two\nlines"));
    EXPECT_EQ(stored[0].screenshot.size(), preview);

    // Ok without a current item keeps the dialog open; then the layout "A" is chosen.
    leafOf(central())->value = 0;
    driver->onDialog([&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("layoutList"));
        // With a wrong number of entries the rows below would not exist. The dialog is closed
        // before returning, as it would otherwise stay open and hold up the test.
        if (list->count() != 2) {
            ADD_FAILURE() << "layouts listed: " << list->count();
            dialog->reject();
            return;
        }
        EXPECT_EQ(list->item(0)->text(), QStringLiteral(" "));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("A"));
        // Row -1 takes the current item away, which is the case in which Ok must do nothing.
        list->setCurrentRow(-1);
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        list->setCurrentRow(1);
        dialog->accept();
    });
    action("actionLoad_layout")->trigger();
    settle();
    ASSERT_NE(leafOf(central()), nullptr);
    EXPECT_EQ(leafOf(central())->value, 22);

    // Cancel changes nothing.
    driver->onDialog([](QDialog* dialog) { dialog->reject(); });
    action("actionLoad_layout")->trigger();
    settle();
    EXPECT_EQ(leafOf(central())->value, 22);

    // A deletion the database refuses is reported, and the layout stays listed.
    driver->onBox([](QMessageBox* box) {
        // One callback serves two boxes: a question, answered with Yes, and the error after it,
        // which has no such button and gets Ok.
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        (yes != nullptr ? yes : box->button(QMessageBox::Ok))->click();
    });
    driver->onDialog([&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("layoutList"));
        list->setCurrentRow(1);
        // The table is dropped once the list is filled, so the deletion is what fails. No layout
        // can be read after this, so it has to stay the last step of the test.
        QSqlQuery(Config::getDatabase()->connection()).exec(QStringLiteral("drop table layouts"));
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Delete layout"))
                button->click();
        EXPECT_EQ(list->count(), 2);
        dialog->reject();
    });
    action("actionLoad_layout")->trigger();
    settle();
    EXPECT_TRUE(boxShown(QStringLiteral("Layout error"), QStringLiteral("<b>Unable to delete the layout</b>")));
}

TEST_F(MainWindowTest, RecordingControlsFollowTheLoggingState)
{
    const QString path = writeFile(QStringLiteral("rec.log"), kLog);
    MainWindow* w = start();
    w->loadLogFile(path);
    auto* playback = w->findChild<QToolBar*>(QStringLiteral("Playback-Toolbar"));
    EXPECT_TRUE(playback->isEnabled());

    // Reports the start of recording through the manager, without a real one. Export and playback
    // must be off while it lasts, though a log is open.
    WidgetContainer::Manager->logStatusChanged(true);
    EXPECT_FALSE(action("actionStartRecord")->isEnabled());
    EXPECT_FALSE(action("actionExport_log_file")->isEnabled());
    EXPECT_FALSE(playback->isEnabled());
    EXPECT_FALSE(action("actionPlay_Pause")->isEnabled());

    WidgetContainer::Manager->logStatusChanged(false);
    WidgetContainer::Manager->loggingStopped(true);
    EXPECT_TRUE(action("actionStartRecord")->isEnabled());
    // Compared with the state of the log instead of a fixed value: after recording, export and
    // playback are available exactly when there is a log to use.
    EXPECT_EQ(action("actionExport_log_file")->isEnabled(), !log().isEmpty());
    EXPECT_EQ(playback->isEnabled(), !log().isEmpty());
}

TEST_F(MainWindowTest, PlaybackFollowsTheRateAndStopsAtTheEnd)
{
    const QString path = writeFile(QStringLiteral("p.log"), kLog);
    start();
    // Looked up by class alone, which gives the first one found in the window. The ASSERT below
    // stops the test before a null pointer is used.
    auto* time = window->findChild<QTimeEdit*>();
    auto* rate = window->findChild<QDoubleSpinBox*>();
    auto* slider = window->findChild<QSlider*>();
    ASSERT_TRUE(time && rate && slider);

    // No log: requests of the widgets are ignored.
    WidgetContainer::Manager->mouseOverTimestampMoved(3000, true);
    EXPECT_EQ(time->time(), QTime(0, 0));

    window->loadLogFile(path);
    // The slider counts whole seconds, so 5000 milliseconds make a maximum of 5.
    EXPECT_EQ(slider->maximum(), 5);
    // A tick moves the time by 40 milliseconds times the rate: 0.1 gives 4, 2.5 gives 100 and 50
    // gives 2000.
    const struct
    {
        double rate;
        int step;
    } steps[] = {{0.1, 4}, {2.5, 100}, {1.0, 40}, {50.0, 2000}};
    for (const auto& s : steps) {
        time->setTime(QTime(0, 0));
        rate->setValue(s.rate);
        // The tick is called directly, so the result does not depend on a running timer.
        window->playTimerTick();
        EXPECT_EQ(time->time().msecsSinceStartOfDay(), s.step) << s.rate;
    }

    // A request with select false or the time shown changes nothing; another one moves it.
    WidgetContainer::Manager->mouseOverTimestampMoved(1500, false);
    // 2000 is what the last step of the loop left behind.
    EXPECT_EQ(time->time().msecsSinceStartOfDay(), 2000);
    WidgetContainer::Manager->mouseOverTimestampMoved(1500, true);
    EXPECT_EQ(time->time().msecsSinceStartOfDay(), 1500);

    // The tick whose next time would reach the end stops playback.
    rate->setValue(1.0);
    action("actionPlay_Pause")->trigger();
    time->setTime(QTime::fromMSecsSinceStartOfDay(4920));
    // From 4920 a tick leads to 4960, which is still before the end. The next one would reach
    // 5000, so it stops playback and the time stays at 4960.
    window->playTimerTick();
    EXPECT_EQ(time->time().msecsSinceStartOfDay(), 4960);
    window->playTimerTick();
    EXPECT_EQ(time->time().msecsSinceStartOfDay(), 4960);

    // Next and previous steps move whole seconds, within the slider's range.
    time->setTime(QTime::fromMSecsSinceStartOfDay(1500));
    // The time of 1500 puts the slider at second 1; a step back ends at its lower limit, 0. The
    // step forward from there lands on 5, the upper limit, so one step is at least as long as this
    // log.
    action("actionPrevious_Step")->trigger();
    EXPECT_EQ(time->time().msecsSinceStartOfDay(), 0);
    action("actionNext_Step")->trigger();
    EXPECT_EQ(time->time().msecsSinceStartOfDay(), 5000);
}

TEST_F(MainWindowTest, RateActions)
{
    const QString path = writeFile(QStringLiteral("r.log"), kLog);
    start();
    window->loadLogFile(path);
    auto* rate = window->findChild<QDoubleSpinBox*>();
    // The results agree with one less or one more, rounded down, within 0.1 and 50. So 3.7 goes
    // down to 2.0, and 1.5 would give 0 and is held at 0.1. 49.5 goes up to 50.0 and stays there.
    const struct
    {
        const char* action;
        double from;
        double to;
    } cases[] = {
        {"actionDecrease_Rate", 1.5, 0.1}, {"actionDecrease_Rate", 0.1, 0.1}, {"actionDecrease_Rate", 3.7, 2.0},
        {"actionIncrease_Rate", 0.5, 1.0}, {"actionIncrease_Rate", 49.5, 50.0}, {"actionIncrease_Rate", 50.0, 50.0},
        {"actionReset_Rate", 7.3, 1.0},
    };
    for (const auto& c : cases) {
        rate->setValue(c.from);
        action(c.action)->trigger();
        EXPECT_DOUBLE_EQ(rate->value(), c.to) << c.action << " " << c.from;
    }
}

// A folder lies at the path of the database file, so it cannot be opened. The constructor still
// returns a window; initialised is what tells the caller to go no further.
TEST_F(MainWindowTest, UnusableDatabaseStopsTheStart)
{
    QDir().mkpath(dataDir() + QStringLiteral("/data.sqlite"));  // a folder where the file belongs
    MainWindow* w = start();
    EXPECT_FALSE(w->initialised);
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Error loading database")));
}

TEST_F(MainWindowTest, DataFolderThatCannotBeCreatedStopsTheStart)
{
    // An ordinary file serves as the data home. No folder can be made beneath a file, whatever
    // rights the user running the test has.
    const QString blocker = writeFile(QStringLiteral("blocker"), "x");
    // Replaces the value set in SetUp(). start() resets the settings before building the window,
    // so the new location applies, and TearDown() puts back the value from before the test.
    qputenv("XDG_DATA_HOME", blocker.toLocal8Bit());
    MainWindow* w = start();
    EXPECT_FALSE(w->initialised);
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Error creating user data")));
}

}  // namespace
