// corvina-sim and appwright started from the Tools menu, seen with their windows on a private
// X screen, and ended with the main window.
#include "librarysupport.h"

#include "screenshot.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QTest>

using namespace library;

TEST_F(LibraryTest, OtherProgramsStartFromTheMenuAndEndWithTheWindow)
{
    const QString dir = QCoreApplication::applicationDirPath();
    if (!QFile::exists(dir + QStringLiteral("/corvina-sim")) || !QFile::exists(dir + QStringLiteral("/appwright")))
        GTEST_SKIP() << "corvina-sim and appwright are not built beside the tests";
    VirtualScreen screen;
    ASSERT_TRUE(screen.start());
    // The children take the environment of this moment: the X screen and a data folder here.
    // Only while they start: with DISPLAY set, the offscreen platform of this program would
    // open the screen for OpenGL and fail at exit once the screen has gone.
    const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM");
    QList<QProcess*> started;
    {
        MainWindow window;
        qputenv("DISPLAY", screen.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("ASAN_OPTIONS", "detect_leaks=0");
        window.findChild<QAction*>(QStringLiteral("actionCorvina_Emulator"))->trigger();
        window.findChild<QAction*>(QStringLiteral("actionAppwright"))->trigger();
        qputenv("QT_QPA_PLATFORM", savedPlatform);
        qunsetenv("DISPLAY");
        started = window.findChildren<QProcess*>();
        ASSERT_EQ(started.size(), 2);
        for (QProcess* p : started)
            EXPECT_TRUE(p->waitForStarted(10000)) << p->program().toStdString();
        EXPECT_TRUE(started[0]->program().endsWith(QStringLiteral("/corvina-sim")));
        EXPECT_TRUE(started[0]->arguments().isEmpty());
        // Both put a window on the screen and keep running.
        const bool shown = QTest::qWaitFor(
            [&] {
                return !xtool(screen.display(), QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"),
                                                                            QString::number(started[0]->processId())})
                            .trimmed()
                            .isEmpty()
                       && !xtool(screen.display(), QStringLiteral("xdotool"),
                                 {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(started[1]->processId())})
                               .trimmed()
                               .isEmpty();
            },
            120000);
        EXPECT_TRUE(shown);
        for (QProcess* p : started)
            EXPECT_EQ(p->state(), QProcess::Running) << p->program().toStdString();
        const QImage shot = grabScreen(screen.display(), files.filePath(QStringLiteral("programs.png")));
        EXPECT_FALSE(shot.isNull());
        if (!qEnvironmentVariableIsEmpty("KORVAN_KEEP_SHOTS"))
            shot.save(qEnvironmentVariable("KORVAN_KEEP_SHOTS") + QStringLiteral("/programs.png"));
    }
    // The process objects went with the window, and the programs with them.
    EXPECT_TRUE(xtool(screen.display(), QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral(".")})
                    .trimmed()
                    .isEmpty());
}
