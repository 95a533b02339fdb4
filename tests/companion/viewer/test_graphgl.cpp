// The graph in a real window: on an X server of its own (Xvfb, Mesa's software OpenGL) the
// graph paints on either surface (OpenGL, raster) what the off-screen render of the same graph
// gives. The window runs in a child process of this program, since the other tests run without
// a display.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

#include <memory>

#include "shell/widgetfactory.h"
#include "shell/windowpicture.h"
#include "viewer/widgetgraph.h"
#include "viewertestsupport.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 300;

// Share of pixels that differ by more than 96 in a channel.
double differingShare(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 1;
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > 96 || std::abs(qGreen(p) - qGreen(q)) > 96
                || std::abs(qBlue(p) - qBlue(q)) > 96)
                ++differing;
        }
    }
    return double(differing) / (x.width() * x.height());
}

// Xvfb on a display number nobody uses; stopped with the object.
class Xvfb
{
public:
    ~Xvfb()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            server.waitForFinished(5000);
        }
    }
    bool start()
    {
        for (int n = 100 + getpid() % 300, tries = 0; tries < 20; ++n, ++tries) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            server.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                                                  QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                                  QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                  QStringLiteral("-noreset")});
            if (!server.waitForStarted(5000))
                return false;
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 10000 && server.state() == QProcess::Running) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    display = QStringLiteral(":%1").arg(n);
                    return true;
                }
                QThread::msleep(50);
            }
            server.waitForFinished(1000);
        }
        return false;
    }
    QString display;

private:
    QProcess server;
};

// Runs the window case in a child on Xvfb with the graph on the given surface; its picture on
// the screen and the off-screen render compared.
void paintsWhatTheOffscreenRenderGives(const char* surface)
{
    Xvfb screen;
    ASSERT_TRUE(screen.start()) << "Xvfb could not be started";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), screen.display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    env.insert(QStringLiteral("KORVAN_GL_CHILD"), out.path());
    env.insert(QStringLiteral("KORVAN_GRAPH_SURFACE"), QLatin1String(surface));
    // The X and OpenGL libraries keep a few allocations to the end of the process.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(VIEWER_TEST_PROGRAM), {QStringLiteral("--gtest_filter=GraphWindowChild.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray log = child.readAll();
    ASSERT_EQ(child.exitCode(), 0) << log.toStdString();
    ASSERT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();

    const QImage gl(out.filePath(QStringLiteral("gl.png")));
    const QImage offscreen(out.filePath(QStringLiteral("offscreen.png")));
    ASSERT_EQ(gl.size(), QSize(kWidth, kHeight));
    ASSERT_EQ(offscreen.size(), QSize(kWidth, kHeight));
    // Antialiased edges differ between OpenGL's multisampling and the raster engine; the
    // picture itself does not.
    EXPECT_LT(differingShare(gl, offscreen), 0.01);
    if (!qEnvironmentVariableIsEmpty("KORVAN_KEEP_SHOTS")) {
        gl.save(qEnvironmentVariable("KORVAN_KEEP_SHOTS") + QStringLiteral("/graph-%1.png").arg(QLatin1String(surface)));
        offscreen.save(qEnvironmentVariable("KORVAN_KEEP_SHOTS") + QStringLiteral("/graph-offscreen.png"));
    }
}

}  // namespace

TEST(GraphWindow, TheGlWidgetPaintsWhatTheOffscreenRenderGives)
{
    if (qEnvironmentVariableIsSet("KORVAN_GL_CHILD"))
        GTEST_SKIP() << "the child runs the window only";
    paintsWhatTheOffscreenRenderGives("opengl");
}

TEST(GraphWindow, TheRasterGraphPaintsWhatTheOffscreenRenderGives)
{
    if (qEnvironmentVariableIsSet("KORVAN_GL_CHILD"))
        GTEST_SKIP() << "the child runs the window only";
    paintsWhatTheOffscreenRenderGives("raster");
}

class GraphWindowChild : public viewertest::HubTest
{
};

TEST_F(GraphWindowChild, PaintAndRender)
{
    const QString out = qEnvironmentVariable("KORVAN_GL_CHILD");
    if (out.isEmpty())
        GTEST_SKIP() << "runs in the child of GraphWindow only";
    TelemetryVar wave(1, "Wave", "m");
    for (int i = 0; i <= 200; ++i)
        wave.addItem(TelemetryItem(TelemetryItem::Int16, 0, int(std::lround(1000 * std::sin(i / 15.0))), i * 100), true);
    publish({sensor(0x0005A401, "MVario", {wave, viewertest::ramp(2, "Alt", "m", 21, 1000)})});
    telemetry.getData().getMessages().append(TelemetryMessage(7000, 'B'));

    // Here, with OpenGL, the workspace's factory offers the graph.
    IWidgetCreator* kind = WidgetFactory::getCreator(QStringLiteral("Graph"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->getLabel(), QStringLiteral("Chart"));
    std::unique_ptr<IKorvanLeafWidget> leaf(kind->create(nullptr));
    ASSERT_NE(dynamic_cast<WidgetGraph*>(leaf.get()), nullptr);
    WidgetGraph& graph = *dynamic_cast<WidgetGraph*>(leaf.get());
    graph.connectManager(hub);
    hub->addWidget(&graph);
    hub->setActive(&graph);
    for (const TelemetryVar& v : telemetry.getConstData().getConstSensors().first().getConstVariables())
        graph.addData(&v);
    TelemetryProperties r = graph.curveProperties().first();
    r.color = QColor(200, 0, 0);
    r.fillChart = true;
    r.fillTransparency = 60;
    graph.updateProperties(r);
    r = graph.curveProperties().at(1);
    r.color = QColor(0, 0, 200);
    r.showGrid = true;
    graph.updateProperties(r);
    graph.setTimeView(0, 20000);
    QCursor::setPos(1000, 760);  // no hover line

    graph.setWindowFlags(Qt::FramelessWindowHint);
    graph.setFixedSize(kWidth, kHeight);
    graph.move(20, 20);
    const bool openGL = qEnvironmentVariable("KORVAN_GRAPH_SURFACE") == QLatin1String("opengl");
    ASSERT_EQ(graph.surface(), openGL ? WidgetGraph::Surface::OpenGL : WidgetGraph::Surface::Raster);
    QSignalSpy swapped(&graph, &WidgetGraph::frameSwapped);
    graph.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph, 10000));
    // A frame of the graph has been drawn and shown.
    ASSERT_TRUE(!swapped.isEmpty() || swapped.wait(10000)) << "the graph drew no frame";
    ASSERT_TRUE(graph.isValid()) << "no OpenGL context";
    const QImage offscreen = graph.renderPixmap(kWidth, kHeight);
    // The OpenGL surface's own frame; the raster graph as the X screen shows it (its window's
    // backing store flushed), once it is there.
    QImage gl;
    if (openGL) {
        gl = graph.grabFramebuffer();
    } else {
        // The analysis button is a widget over the graph, not a part of its picture.
        const QPoint at = graph.mapToGlobal(QPoint());
        const QRect button = graph.analysisButton()->geometry();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                gl = graph.screen()->grabWindow(0, at.x(), at.y(), kWidth, kHeight).toImage().convertToFormat(QImage::Format_RGB32);
                QPainter cover(&gl);
                cover.drawImage(button, offscreen, button);
                cover.end();
                return differingShare(gl, offscreen) < 0.01;
            },
            20000));
    }
    ASSERT_TRUE(gl.save(out + QStringLiteral("/gl.png")));
    ASSERT_TRUE(offscreen.save(out + QStringLiteral("/offscreen.png")));

    // In a window, the picture a saved layout keeps shows the chart as it is drawn.
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setFixedSize(kWidth + 40, kHeight + 40);
    window.move(0, 0);
    graph.setParent(&window);
    // Given back before the window goes: the leaf owns the graph.
    struct GiveBack
    {
        WidgetGraph* graph;
        ~GiveBack() { graph->setParent(nullptr); }
    } giveBack{&graph};
    graph.move(20, 20);
    swapped.clear();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    ASSERT_TRUE(!swapped.isEmpty() || swapped.wait(10000)) << "the graph drew no frame in the window";
    const QImage drawn = graph.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const QImage kept = windowPicture(&window).toImage().copy(QRect(QPoint(20, 20), graph.size())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(kept.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); y += 2)
        for (int x = 0; x < drawn.width(); x += 2)
            if (std::abs(qGray(drawn.pixel(x, y)) - qGray(kept.pixel(x, y))) > 24)
                ++differing;
    EXPECT_LE(differing * 100, (drawn.width() / 2) * (drawn.height() / 2)) << differing;

    // The mouse reaches the graph through the window on either surface: a drag to the left
    // moves the time view on.
    const qint64 before = graph.getFirstTime();
    const QPoint from = graph.mapTo(&window, QPoint(kWidth - 60, kHeight / 2));
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window.windowHandle(), from - QPoint(100, 0));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, from - QPoint(100, 0));
    EXPECT_GT(graph.getFirstTime(), before);
    hub->removeWidget(&graph);
}
