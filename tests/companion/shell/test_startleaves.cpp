// The main window as the program starts it, on a private X screen where OpenGL is offered (the
// graph is a leaf there): the window is first painted without OpenGL, the slow leaves come after
// that paint, the graph bringing OpenGL into the window and the Qt Quick pages drawing in
// software, and a log opened before the window showed is graphed by the graph that comes later.
// The window runs in a child process of this program.
#include "../realwindows.h"
#include "gliderlog.h"
#include "shell/config.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/unknownleaf.h"
#include "testsupport.h"
#include "viewer/widgetgraph.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::OpenGLSurface);
        // The window made again for the graph shows the graph's own frame where the graph is,
        // and the dial drawn beside it (not a blank or black window).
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
                for (int y = 0; y < frame.height(); y += 3)
                    for (int x = 0; x < frame.width(); x += 3, ++samples)
                        if (std::abs(qGray(frame.pixel(x, y)) - qGray(screen.pixel(at + QPoint(x, y)))) > 24)
                            ++differing;
                const QImage page = screen.copy(QRect(dial->mapToGlobal(QPoint()), dial->size()));
                QSet<QRgb> colours;
                for (int y = 0; y < page.height(); y += 2)
                    for (int x = 0; x < page.width(); x += 2)
                        colours.insert(page.pixel(x, y));
                return differing * 100 <= samples && colours.size() > 8;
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
