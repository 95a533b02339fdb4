// The main window as the program starts it, on a private X screen whose OpenGL is Mesa's software
// one (as on virtual machines and remote desktops): the window is painted without OpenGL, the
// slow leaves come after that paint, the graph drawing raster (or bringing OpenGL into the window
// where KORVAN_GRAPH_SURFACE=opengl chooses it) and the Qt Quick pages drawing in software, and a
// log opened before the window showed is graphed by the graph that comes later, its curve on
// the screen. The window runs in a child process of this program.
#include "../realwindows.h"
#include "gliderlog.h"
#include "shell/config.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/unknownleaf.h"
#include "shell/widgetcontainer.h"
#include "shell/widgetmanager.h"
#include "testsupport.h"
#include "viewer/widgetgraph.h"
#include "viewer/widgetlogsensors.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {

// Whether places are still held for slow leaves in the window (or its data windows).
bool holdsPlaces(const QWidget& window)
{
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    return std::any_of(widgets.begin(), widgets.end(),
                       [](QWidget* widget) { return dynamic_cast<PendingLeafWidget*>(widget) != nullptr; });
}

// Settings and the default workspace as a previous run left them; a log beside them.
class StartLeaves
{
public:
    StartLeaves()
    {
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        Config::resetInstance();
        QDir().mkpath(Config::configLocation());
        ready = writeQuietSettings()
            && writeTo(Config::configLocation() + QStringLiteral("/layout.jsn"), readAll(QStringLiteral(KORVAN_DEFAULT_LAYOUT)))
            && writeTo(logPath(), kGliderFlight);
        Config::resetInstance();
    }
    // The window as the program makes it, with the log opened before it shows.
    std::unique_ptr<MainWindow> open() const
    {
        auto window = std::make_unique<MainWindow>(nullptr, MainWindow::SlowLeaves::AfterFirstPaint);
        if (window->initialised)
            window->loadLogFile(logPath());
        return window;
    }
    QString logPath() const { return home.filePath(QStringLiteral("glider.log")); }
    QString layoutPath() const { return Config::configLocation() + QStringLiteral("/layout.jsn"); }
    // The graph's time window stored in the workspace, in seconds; -1 without one.
    int storedTimeWindow() const
    {
        const QRegularExpressionMatch span =
            QRegularExpression(QStringLiteral("\"TimeWindow\"\\s*:\\s*(\\d+)")).match(QString::fromUtf8(readAll(layoutPath())));
        return span.hasMatch() ? span.captured(1).toInt() : -1;
    }

    QTemporaryDir home;
    ModalDriver driver;  // declines the library's question for the opened log's model
    bool ready = false;
};

}  // namespace

TEST(StartLeavesOnScreen, GraphAndGaugesComeIntoTheWindowAsItWasMade)
{
    const QString failure = runMainPathChild(QStringLiteral(SHELL_TEST_PROGRAM), QStringLiteral("StartLeavesChild.*"),
                                             QStringLiteral("KORVAN_START_LEAVES_CHILD"), {QStringLiteral("startleaves.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST(StartLeavesChild, Run)
{
    const QString shots = qEnvironmentVariable("KORVAN_START_LEAVES_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    startup::drawQuickInSoftware();
    ASSERT_TRUE(WidgetGraph::openGLAvailable()) << "the X screen offers no OpenGL";
    // Xvfb's OpenGL is a software one: the graph draws raster unless told otherwise.
    EXPECT_FALSE(WidgetGraph::hardwareOpenGL());
    const bool openGLChosen = qEnvironmentVariable("KORVAN_GRAPH_SURFACE") == QLatin1String("opengl");
    EXPECT_EQ(WidgetGraph::chosenSurface(), openGLChosen ? WidgetGraph::Surface::OpenGL : WidgetGraph::Surface::Raster);

    {
        SCOPED_TRACE("shown");
        StartLeaves start;
        ASSERT_TRUE(start.ready);
        const std::unique_ptr<MainWindow> made = start.open();
        MainWindow& window = *made;
        ASSERT_TRUE(window.initialised);
        ASSERT_TRUE(holdsPlaces(window));
        ASSERT_EQ(window.findChild<WidgetGraph*>(), nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Painted without OpenGL; the graph brings it in when it comes.
        EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !holdsPlaces(window); }, 120000));
        const QList<QQuickWidget*> pages = window.findChildren<QQuickWidget*>();
        EXPECT_EQ(pages.size(), 2);
        for (QQuickWidget* page : pages) {
            EXPECT_TRUE(page->isVisible());
            ASSERT_NE(page->quickWindow()->rendererInterface(), nullptr);
            EXPECT_EQ(page->quickWindow()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        }
        WidgetGraph* graph = window.findChild<WidgetGraph*>();
        ASSERT_NE(graph, nullptr);
        EXPECT_TRUE(graph->isVisible());
        EXPECT_EQ(graph->getTimeWindow(), 47000.0);
        EXPECT_EQ(graph->surface(), WidgetGraph::chosenSurface());
        // The log's voltage graphed from the tree, as a person double-clicks it.
        auto* tree = window.findChild<WidgetLogSensors*>();
        ASSERT_NE(tree, nullptr);
        const QModelIndex logSensor = tree->sensorsModel().index(0, 0);
        ASSERT_EQ(tree->sensorsModel().rowCount(logSensor), 1);
        // The library's question for the log's model and folder, when it comes, goes unanswered.
        start.driver.onDialog([](QDialog* dialog) { dialog->reject(); });
        WidgetContainer::Manager->setActive(graph);
        tree->onDoubleClicked(tree->sensorsModel().index(0, 0, logSensor));
        ASSERT_EQ(graph->shownVariables().size(), 1);
        TelemetryProperties record = graph->curveProperties().first();
        record.color = QColor(200, 0, 0);
        record.lineWidth = 3;
        graph->updateProperties(record);
        // The plot, right of the axes and above the time axis: only the curve is red there.
        const QRect plot(graph->legendWidth() + graph->axisWidth() + 8, 16,
                         graph->width() - graph->legendWidth() - graph->axisWidth() - 16, graph->height() - 48);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.windowHandle()->surfaceType(), openGLChosen ? QSurface::OpenGLSurface : QSurface::RasterSurface);
        // The window shows the graph's own frame where the graph is, its curves in it, and the
        // dial drawn beside it (not a blank or black window).
        auto* dial = window.findChild<QQuickWidget*>(QString(), Qt::FindChildrenRecursively);
        ASSERT_NE(dial, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage screen = realwin::shoot(shots + QStringLiteral("/startleaves.png")).convertToFormat(QImage::Format_RGB32);
                const QImage frame = graph->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
                const QPoint at = graph->mapToGlobal(QPoint());
                if (frame.isNull() || frame.size() != graph->size()
                    || !screen.rect().contains(QRect(at, frame.size())))
                    return false;
                int differing = 0, samples = 0;
                int curvePixels = 0;
                for (int y = 0; y < frame.height(); y += 3)
                    for (int x = 0; x < frame.width(); x += 3, ++samples) {
                        const QRgb shown = screen.pixel(at + QPoint(x, y));
                        // The analysis button stands over the graph's own frame.
                        if (std::abs(qGray(frame.pixel(x, y)) - qGray(shown)) > 24
                            && !graph->analysisButton()->geometry().contains(x, y))
                            ++differing;
                        if (plot.contains(x, y) && qRed(shown) - qGreen(shown) > 30 && qRed(shown) - qBlue(shown) > 30)
                            ++curvePixels;
                    }
                const QImage page = screen.copy(QRect(dial->mapToGlobal(QPoint()), dial->size()));
                QSet<QRgb> colours;
                for (int y = 0; y < page.height(); y += 2)
                    for (int x = 0; x < page.width(); x += 2)
                        colours.insert(page.pixel(x, y));
                return differing * 100 <= samples && colours.size() > 8 && curvePixels > 20;
            },
            60000));
        EXPECT_TRUE(window.close());
        EXPECT_EQ(start.storedTimeWindow(), 47);
    }
    {
        // Closed before its first paint: the held graph is built to store its own settings.
        SCOPED_TRACE("closed unpainted");
        StartLeaves start;
        ASSERT_TRUE(start.ready);
        const std::unique_ptr<MainWindow> window = start.open();
        ASSERT_TRUE(window->initialised);
        ASSERT_TRUE(holdsPlaces(*window));
        window->close();
        EXPECT_FALSE(holdsPlaces(*window));
        EXPECT_EQ(start.storedTimeWindow(), 47);
    }
}
