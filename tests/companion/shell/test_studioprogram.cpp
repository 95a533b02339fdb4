// KorvanStudio as a user starts it: the built program on a private X screen, started from a
// folder of logs with a log named relative to that folder, driven with xdotool.
#include "gliderlog.h"
#include "screenshot.h"
#include "telemetry/telemetrydata.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

// Looks every 100 ms, up to `ms`, whether `check` holds.
bool waitUntil(const std::function<bool()>& check, int ms)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (check())
            return true;
        if (waited.elapsed() > ms)
            return false;
        QThread::msleep(100);
    }
}

// The program on its private screen; both end with the object, however the test ends.
struct StudioRun
{
    ~StudioRun()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(15000))
            process.kill();
        process.waitForFinished(5000);
    }
    QByteArray xdo(const QStringList& args) const { return xtool(screen.display(), QStringLiteral("xdotool"), args); }
    // The first shown window whose whole name is `name`; empty when there is none.
    QString window(const QString& name) const
    {
        return QString::fromLocal8Bit(xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                           QStringLiteral("^(") + name + QStringLiteral(")$")}))
            .trimmed()
            .split(QLatin1Char('\n'))
            .first();
    }

    VirtualScreen screen;
    QProcess process;
};

}  // namespace

TEST(StudioProgram, OpensALogNamedRelativeToTheFolderItIsStartedFrom)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dataHome = home.filePath(QStringLiteral("data"));
    const QString studioData = dataHome + QStringLiteral("/KorvanStudio");
    const QString exports = home.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(exports));
    // What a previous run left: its settings (no update check, the export folder as the last
    // folder) and the default workspace.
    ASSERT_TRUE(writeTo(studioData + QStringLiteral("/config.jsn"),
                        "{\"Version\":\"1.2.3\",\"AutoUpdate\":0,\"Opendir\":\"" + exports.toUtf8() + "\"}"));
    ASSERT_TRUE(writeTo(studioData + QStringLiteral("/layout.jsn"), readAll(QStringLiteral(KORVAN_DEFAULT_LAYOUT))));
    const QString flights = home.filePath(QStringLiteral("flights"));
    ASSERT_TRUE(writeTo(flights + QStringLiteral("/logs/glider.log"), kGliderFlight));
    ASSERT_NE(QDir(flights).absolutePath(), QFileInfo(QStringLiteral(KORVAN_STUDIO_PROGRAM)).absolutePath());

    TelemetryData probe;
    ASSERT_TRUE(probe.loadData(flights + QStringLiteral("/logs/glider.log")));
    const QByteArray expected = probe.getConstData().exportData();
    ASSERT_FALSE(expected.isEmpty());

    Launch launch;
    launch.arguments = {QStringLiteral("logs/glider.log")};
    launch.workingFolder = flights;
    launch.environment.insert(QStringLiteral("HOME"), home.path());
    launch.environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    launch.environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    launch.environment.insert(QStringLiteral("KORVAN_STUDIO_TRACE"), QStringLiteral("1"));
    launch.environment.remove(QStringLiteral("KORVAN_GRAPH_SURFACE"));  // the program's own choice
    StudioRun run;
    // A log that cannot be opened shows its "Error" box before the main window.
    const QString first = startOnScreen(run.screen, run.process, QStringLiteral(KORVAN_STUDIO_PROGRAM),
                                        home.filePath(QStringLiteral("config")),
                                        QStringLiteral("^(Korvan Studio|Error)$"), 240000, launch);
    ASSERT_FALSE(first.isEmpty()) << "KorvanStudio made no window";
    // The opened log is offered for the library, whose first question is the name of its new
    // model: this user only looks at the log and says no to both.
    QString question;
    ASSERT_TRUE(waitUntil([&] { return !(question = run.window(QStringLiteral("New model|Error"))).isEmpty(); }, 240000))
        << "KorvanStudio did not offer the log for the library";
    ASSERT_TRUE(run.window(QStringLiteral("Error")).isEmpty()) << "KorvanStudio reported an error instead of opening the log";
    run.xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), question});
    run.xdo({QStringLiteral("key"), QStringLiteral("Escape")});
    QString main;
    ASSERT_TRUE(waitUntil([&] { return !(main = run.window(QStringLiteral("Korvan Studio"))).isEmpty(); }, 240000))
        << "KorvanStudio showed no main window";
    const QString offer = run.window(QStringLiteral("Save log file to database"));
    ASSERT_FALSE(offer.isEmpty());
    run.xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), offer});
    run.xdo({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(waitUntil([&] { return run.window(QStringLiteral("Save log file to database")).isEmpty(); }, 120000));
    // The window is driven by the id it has once the graph and the gauges are in (where a graph
    // draws with OpenGL, the window is made again for it).
    QByteArray trace;
    ASSERT_TRUE(waitUntil(
        [&] {
            run.process.waitForReadyRead(50);
            trace += run.process.readAllStandardOutput();
            return trace.contains("whole\n");
        },
        240000))
        << "the graph and the gauges did not come: " << trace.constData();
    main = run.window(QStringLiteral("Korvan Studio"));
    ASSERT_FALSE(main.isEmpty());
    // The game controllers' library (with its sound and input libraries) is opened when a
    // controller is first asked for, not at the start.
    const QByteArray maps = readAll(QStringLiteral("/proc/%1/maps").arg(run.process.processId()));
    ASSERT_FALSE(maps.isEmpty());
    EXPECT_FALSE(maps.contains("libSDL2")) << "SDL was loaded at the start";
    // The X screen's OpenGL is Mesa's software one: the graph draws raster, and the driver (its
    // LLVM) never loads into the program, the probe program having asked for it.
    EXPECT_FALSE(maps.contains("libLLVM")) << "the OpenGL driver was loaded";
    EXPECT_FALSE(maps.contains("_dri.so")) << "the OpenGL driver was loaded";

    // File > Export log file: offered only with a log open, the third entry of the menu.
    const QString geometry = QString::fromLocal8Bit(run.xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), main}));
    const QRegularExpressionMatch x = QRegularExpression(QStringLiteral("X=(-?\\d+)")).match(geometry);
    const QRegularExpressionMatch y = QRegularExpression(QStringLiteral("Y=(-?\\d+)")).match(geometry);
    ASSERT_TRUE(x.hasMatch() && y.hasMatch()) << geometry.toStdString();
    run.xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    run.xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x.captured(1).toInt() + 16),
             QString::number(y.captured(1).toInt() + 10), QStringLiteral("click"), QStringLiteral("1")});
    run.xdo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Down"),
             QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    QString dialog;
    ASSERT_TRUE(waitUntil([&] { return !(dialog = run.window(QStringLiteral("Save as Log file"))).isEmpty(); }, 120000))
        << "no export dialog: the log is not open";
    run.xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog});
    run.xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("exported.log")});
    run.xdo({QStringLiteral("key"), QStringLiteral("Return")});
    const QString exported = exports + QStringLiteral("/exported.log");
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(exported); }, 120000)) << "nothing exported";
    EXPECT_EQ(readAll(exported), expected);

    // Leaving through File > Exit stores the workspace: its graph spans the 47 s of the log.
    const QString layoutPath = studioData + QStringLiteral("/layout.jsn");
    ASSERT_TRUE(QFile::remove(layoutPath));
    ASSERT_TRUE(waitUntil([&] { return run.window(QStringLiteral("Save as Log file")).isEmpty(); }, 120000));
    run.xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    run.xdo({QStringLiteral("key"), QStringLiteral("ctrl+q")});
    ASSERT_TRUE(run.process.waitForFinished(120000)) << "KorvanStudio did not end on Exit";
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process.exitCode(), 0);
    const QString layout = QString::fromUtf8(readAll(layoutPath));
    const QRegularExpressionMatch span = QRegularExpression(QStringLiteral("\"TimeWindow\"\\s*:\\s*(\\d+)")).match(layout);
    ASSERT_TRUE(span.hasMatch()) << layout.toStdString();
    EXPECT_EQ(span.captured(1).toInt(), 47);
}
