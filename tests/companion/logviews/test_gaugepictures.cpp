// The dial and the horizon as drawn on an X server of their own (Xvfb, the software scene graph), against
// reference pictures made by this code (set LOGVIEWS_UPDATE_REFERENCES to write them again),
// and the dial moved into a window of its own there.
// Each test runs in a child of this program under xvfb-run; a mismatch leaves the picture
// drawn beside the test program for a look.
#include "logviewsupport.h"

#include "shell/widgetcontainer.h"
#include "viewer/gaugesdial.h"
#include "viewer/gaugeshorizon.h"

#include <QMainWindow>
#include <QProcess>
#include <QQuickItem>
#include <QTest>

using namespace logviews;

namespace {

// The widget's picture once its animations have come to rest.
QImage settled(QQuickWidget* widget)
{
    QImage previous;
    for (int i = 0; i < 100; ++i) {
        waitFor([] { return false; }, 60);
        const QImage now = widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        if (!previous.isNull() && now == previous)
            return now;
        previous = now;
    }
    return previous;
}

// Pixels whose colour differs by more than 24 in a channel, per mille of all.
int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1000;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 24 || std::abs(p.green() - q.green()) > 24 || std::abs(p.blue() - q.blue()) > 24)
                ++count;
        }
    }
    return int(qint64(count) * 1000 / (a.width() * a.height()));
}

QImage referencePicture(const QString& name)
{
    return QImage(QStringLiteral(LOGVIEWS_TEST_DIR "/reference/") + name).convertToFormat(QImage::Format_RGB32);
}

// The widget's picture once it shows what the reference shows: its needle and horizon move
// towards their values at their own pace, and on a loaded machine two grabs can agree while
// one still has a way to go. The last picture when it never does within two minutes; while
// the references are made anew, the picture once two grabs agree.
QImage settledAs(QQuickWidget* widget, const QString& name)
{
    const QImage expected = referencePicture(name);
    if (qEnvironmentVariableIsSet("LOGVIEWS_UPDATE_REFERENCES") || expected.isNull())
        return settled(widget);
    QImage now;
    waitFor([&] {
        waitFor([] { return false; }, 60);
        now = widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        return differing(now, expected) <= 5;
    }, 120000);
    return now;
}

bool inChild()
{
    return qEnvironmentVariableIsSet("LOGVIEWS_XCB_CHILD");
}

// Runs the named test of this suite again in a child on its own X server.
void runOnXvfb(const char* test)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LOGVIEWS_XCB_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                                             QCoreApplication::applicationFilePath(),
                                             QStringLiteral("--gtest_filter=GaugePictureTest.") + QLatin1String(test)});
    ASSERT_TRUE(child.waitForFinished(180000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

void compareWithReference(const QImage& shot, const QString& name)
{
    const QString reference = QStringLiteral(LOGVIEWS_TEST_DIR "/reference/") + name;
    if (qEnvironmentVariableIsSet("LOGVIEWS_UPDATE_REFERENCES")) {
        QDir().mkpath(QStringLiteral(LOGVIEWS_TEST_DIR "/reference"));
        ASSERT_TRUE(shot.save(reference));
    }
    const QImage expected(reference);
    ASSERT_FALSE(expected.isNull()) << reference.toStdString();
    const int perMille = differing(shot, expected.convertToFormat(QImage::Format_RGB32));
    if (perMille > 5)
        shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/actual-") + name);
    EXPECT_LE(perMille, 5) << name.toStdString();
}

}  // namespace

class GaugePictureTest : public HubTest
{
};

TEST_F(GaugePictureTest, DialWithAVariable)
{
    if (!inChild())
        return runOnXvfb("DialWithAVariable");
    publish({sensor(kImu, QStringLiteral("IMU"), {numeric(3, QStringLiteral("Speed"), QStringLiteral("km/h"), {{0, 20}, {1000, 570}, {4000, 320}}, 1)})});
    WidgetDial dial(nullptr);
    dial.resize(320, 320);
    dial.connectManager(hub);
    ASSERT_TRUE(waitFor([&] { return dial.rootItem() != nullptr; }));
    dial.sensorDropped(int(kImu), 3);
    dial.show();
    const QImage shot = settledAs(&dial, QStringLiteral("dial.png"));
    // The scale runs from 0 to 60 and the needle stands at 32 (about 9 degrees right of up).
    EXPECT_DOUBLE_EQ(dial.rootItem()->property("realMax").toDouble(), 60.0);
    compareWithReference(shot, QStringLiteral("dial.png"));
}

TEST_F(GaugePictureTest, HorizonBankedAndPitched)
{
    if (!inChild())
        return runOnXvfb("HorizonBankedAndPitched");
    publish({sensor(kImu, QStringLiteral("IMU"),
                    {numeric(1, QStringLiteral("Roll"), QStringLiteral("\u00b0"), {{0, 20}, {1000, 20}}),
                     numeric(2, QStringLiteral("Pitch"), QStringLiteral("\u00b0"), {{0, 10}, {1000, 10}})})});
    WidgetHorizon horizon(nullptr);
    horizon.resize(320, 320);
    horizon.connectManager(hub);
    horizon.setSensors(TelemetrySimplePair(kImu, 1), TelemetrySimplePair(kImu, 2));
    hub->mouseOverTimestampMoved(500, true);
    horizon.show();
    const QImage shot = settledAs(&horizon, QStringLiteral("horizon.png"));
    EXPECT_DOUBLE_EQ(horizon.rootObject()->property("rollDeg").toDouble(), 20.0);
    // Sky above and ground below the aircraft symbol's centre line.
    const QColor sky = shot.pixelColor(160, 100);
    const QColor ground = shot.pixelColor(160, 230);
    EXPECT_GT(sky.blue(), sky.red()) << sky.name().toStdString();
    EXPECT_GT(ground.red(), ground.blue()) << ground.name().toStdString();
    compareWithReference(shot, QStringLiteral("horizon.png"));
}

// "Undock window" moves the dial into a data window of its own, where Qt Quick makes its page
// again: the page there still shows the chosen variable with its scale and label, and follows
// new values.
TEST_F(GaugePictureTest, AnUndockedDialKeepsItsVariableScaleAndLabel)
{
    if (!inChild())
        return runOnXvfb("AnUndockedDialKeepsItsVariableScaleAndLabel");
    publish({sensor(kImu, QStringLiteral("IMU"), {numeric(3, QStringLiteral("Speed"), QStringLiteral("km/h"), {{0, 20}, {1000, 570}, {4000, 32}}, 1)})});
    WidgetManager* savedHub = WidgetContainer::Manager;
    WidgetContainer::Manager = hub;
    auto* workspace = new QMainWindow;
    auto* root = new WidgetContainer(workspace);
    workspace->setCentralWidget(root);
    workspace->resize(700, 400);
    root->createWidget(QStringLiteral("Sensors"));
    root->addHorizontalPressed(QStringLiteral("Dial"));
    workspace->show();
    auto* dial = root->findChild<WidgetDial*>();
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(waitFor([&] { return dial->rootItem() != nullptr; }));
    dial->sensorDropped(int(kImu), 3);
    // What the page shows of the speed: 2 .. 57 km/h on a scale 0 .. 60.
    const auto showsTheSpeed = [&](double value) {
        QObject* page = dial->rootObject();
        return page != nullptr && page == dial->rootItem() && page->property("sensorLoaded").toBool() &&
               page->property("name").toString() == QStringLiteral("Speed") &&
               page->property("unit").toString() == QStringLiteral("km/h") &&
               page->property("realMin").toDouble() == 0 && page->property("realMax").toDouble() == 60 &&
               page->property("value").toDouble() == value;
    };
    ASSERT_TRUE(showsTheSpeed(3.2));

    auto* box = qobject_cast<WidgetContainer*>(dial->parentWidget()->parentWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getParentContainer(), root);
    box->undockWindow();
    auto* window = qobject_cast<QMainWindow*>(box->window());
    ASSERT_NE(window, workspace);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    EXPECT_EQ(root->findChild<WidgetDial*>(), nullptr);
    EXPECT_EQ(window->findChild<WidgetDial*>(), dial);
    EXPECT_TRUE(showsTheSpeed(3.2));
    // The drop hint (the item above all others) stays hidden.
    QQuickItem* hint = nullptr;
    if (QQuickItem* page = qobject_cast<QQuickItem*>(dial->rootObject()))
        for (QQuickItem* item : page->childItems())
            if (item->z() == 100)
                hint = item;
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible() && hint->opacity() > 0);
    // New values reach the page in its new window.
    telemetry.getData().getSensor(kImu)->getVar(3)->addItem(TelemetryItem(TelemetryItem::Int16, 1, 410, 5000), true);
    emit hub->valueAddedRequest(&telemetry.getConstData().getConstSensors());
    EXPECT_TRUE(showsTheSpeed(41.0));

    delete window;
    delete workspace;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WidgetContainer::Manager = savedHub;
}
