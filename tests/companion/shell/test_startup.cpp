/*
 * Checks the decisions taken at program start and the progress lines written to standard output.
 * The choices of language, test mode, log file and session bus are called with plain values and
 * compared with expected results. The language setup then runs against the live application
 * object, with the saved language passed through the shared Config instance and the outcome read
 * back from the default locale and translated texts. The trace tests show real windows while
 * descriptor 1 points at a temporary file. Locale, translators, trace variable and descriptor are
 * process-wide, so the tests put them back for those that follow.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList args(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* a : list)
        result << QString::fromUtf8(a);
    return result;
}

// One row of the language table: the saved code, the system locale name, the command-line
// arguments without the program name, and the two-letter code that should result. An empty `saved`
// means that no language was stored.
struct LanguageCase
{
    const char* saved;
    const char* system;
    std::initializer_list<const char*> arguments;
    const char* expected;
};

TEST(StartupLanguage, SavedFirstThenSystemOverriddenByTheFirstDashL)
{
    // An empty code is a result of its own, not a fallback: with system locale "en_US", a bare
    // "-l" gives "" rather than "en", while "-Lde" is not taken as the switch and leaves "en".
    const LanguageCase cases[] = {
        {"de", "en_US", {"-lfr"}, "de"},          // the saved language wins
        {"", "de_DE", {}, "de"},                  // system locale
        {"", "en_US", {"-lFR"}, "fr"},            // lower-cased
        {"", "en_US", {"-ldeu"}, "de"},           // two characters only
        {"", "en_US", {"-l"}, ""},                // -l alone: empty code
        {"", "en_US", {"-l", "de"}, ""},          // the code must be in the same argument
        {"", "en_US", {"x.log", "-lit", "-lcs"}, "it"},  // the first -l stops the scan
        {"", "en_US", {"-Lde"}, "en"},            // case-sensitive switch
    };
    for (const LanguageCase& c : cases) {
        EXPECT_EQ(startup::chooseLanguage(QString::fromUtf8(c.saved), QString::fromUtf8(c.system),
                                          args(c.arguments)),
                  QString::fromUtf8(c.expected))
            << c.saved << " " << c.system;
    }
}

TEST(StartupTestMode, FirstSwitchWinsAndOnlyExactWordsCount)
{
    // The second parameter is the value that stands when no argument matches. The "-enabletestX"
    // pair uses both false and true for it, which shows that the word is ignored rather than read
    // as either switch.
    EXPECT_TRUE(startup::testMode(args({"-enabletest", "-disabletest"}), false));
    EXPECT_FALSE(startup::testMode(args({"-disabletest", "-enabletest"}), true));
    EXPECT_FALSE(startup::testMode(args({"-enabletestX"}), false));
    EXPECT_TRUE(startup::testMode(args({"-enabletestX"}), true));
    EXPECT_TRUE(startup::testMode(args({}), true));
}

TEST(StartupLogArgument, FirstLogLikeArgumentRelativeToTheStartFolder)
{
    // None of the log files named here is created, so the expected results rest on the text of the
    // arguments and this folder alone.
    const QString startFolder = QStringLiteral("/home/pilot/flights");
    EXPECT_EQ(startup::logFileArgument(args({"-lde", "first.log", "second.log"}), startFolder),
              QStringLiteral("/home/pilot/flights/first.log"));
    // The ending matches in any case, but the returned path keeps the spelling given.
    EXPECT_EQ(startup::logFileArgument(args({"track.NMEA"}), startFolder),
              QStringLiteral("/home/pilot/flights/track.NMEA"));
    EXPECT_EQ(startup::logFileArgument(args({"logs/a.log"}), startFolder),
              QStringLiteral("/home/pilot/flights/logs/a.log"));
    // An absolute argument is returned as it is, without the start folder in front.
    EXPECT_EQ(startup::logFileArgument(args({"/data/x.Zml"}), startFolder), QStringLiteral("/data/x.Zml"));
    EXPECT_EQ(startup::logFileArgument(args({"table.csv", "-enabletest"}), startFolder), QString());
    EXPECT_EQ(startup::logFileArgument(args({"table.csv", "b.txt"}), startFolder),
              QStringLiteral("/home/pilot/flights/b.txt"));
    // The joined path is also tidied: "/home/pilot/flights/../older/receivers.log" loses
    // "flights/.." and becomes "/home/pilot/older/receivers.log".
    EXPECT_EQ(startup::logFileArgument(args({"../older/receivers.log"}), startFolder),
              QStringLiteral("/home/pilot/older/receivers.log"));
}

TEST(StartupSessionBus, UnreachableOnlyWithoutAddressSocketAndLauncher)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QTemporaryDir withBus;
    ASSERT_TRUE(withBus.isValid());
    // An ordinary empty file named "bus" is enough here: the expected true depends on the entry
    // being present, not on a bus answering behind it.
    QFile socket(withBus.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    struct Case
    {
        const char* address;
        QString runtimeFolder;
        bool launcher;
        bool reachable;
    };
    // The last three rows each supply just one of socket, address and launcher, so any one alone
    // must give true; the first two supply none.
    const Case cases[] = {
        {"", QString(), false, false},
        {"", runtime.path(), false, false},   // a runtime folder without the bus's socket
        {"", withBus.path(), false, true},
        {"unix:path=/run/user/1000/bus", QString(), false, true},
        {"", QString(), true, true},          // dbus-launch finds or starts one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startup::sessionBusReachable(QByteArray(c.address), c.runtimeFolder, c.launcher), c.reachable)
            << c.address << " " << c.runtimeFolder.toStdString() << " " << c.launcher;
    }
}

}  // namespace

#include "shell/config.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// Runs setupLanguage with a saved language and arguments; the translators it installed
// are removed again at the end.
class SetupLanguageTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Deleting a QTranslator also removes it from the application. The loop walks the list
        // findChildren returned, so the deletions do not disturb it.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>())
            delete translator;
        QLocale::setDefault(savedLocale);
        Config::resetInstance();
    }

    // Stores `saved` in a fresh Config, then calls setupLanguage with an argv built from
    // `arguments`, the program name first as in main.
    void run(const char* saved, std::vector<std::string> arguments)
    {
        Config::resetInstance();
        Config::getInstance()->language = QString::fromUtf8(saved);
        arguments.insert(arguments.begin(), "KorvanStudio");
        std::vector<char*> argv;
        // The pointers are collected only after the insert above, which can move the strings. They
        // stay valid during the call because `arguments` is this function's own copy.
        for (std::string& a : arguments)
            argv.push_back(a.data());
        setupLanguage(*qApp, int(argv.size()), argv.data());
    }

    // Default-constructed with the fixture, so it holds the default locale from before run()
    // changes it.
    QLocale savedLocale;
};

TEST_F(SetupLanguageTest, SavedLanguageWinsOverTheArgument)
{
    run("de", {"-lfr"});
    // Only the language part is compared, since the name may carry a territory, as in "de_DE".
    EXPECT_EQ(QLocale().name().left(2), QStringLiteral("de"));
    EXPECT_EQ(QCoreApplication::translate("Logger", "Application exit"), QStringLiteral("Programmende"));
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "File"), QStringLiteral("Datei"));
}

TEST_F(SetupLanguageTest, ArgumentChoosesWithoutASavedLanguage)
{
    run("", {"-lFR"});
    EXPECT_EQ(QLocale().name().left(2), QStringLiteral("fr"));
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "File"), QStringLiteral("Fichier"));
}

TEST_F(SetupLanguageTest, UnknownLanguageKeepsTheSourceTexts)
{
    run("", {"-lxx"});
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "File"), QStringLiteral("File"));
}

}  // namespace

#include "shell/unknownleaf.h"

#include <QLabel>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// What the program writes to its standard output while `run` runs (the descriptor itself is
// sent to a file, as a pipe to the benchmark takes it); `run` can read what is written so far.
QByteArray standardOutputOf(const std::function<void(const std::function<QByteArray()>&)>& run)
{
    // Works on the descriptor, so it catches output written through stdio and directly alike. The
    // callback handed to `run` flushes first; otherwise text still in stdout's buffer would be
    // missing from what it reads.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    // Text buffered earlier must go to the real output, or it would land in the capture file.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
    dup2(fileno(file), STDOUT_FILENO);
    run([&path] {
        std::fflush(stdout);
        QFile sofar(path);
        return sofar.open(QIODevice::ReadOnly) ? sofar.readAll() : QByteArray();
    });
    // Flushed before the descriptor is put back, so the last captured text does not escape to the
    // real output.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::fclose(file);
    QFile written(path);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// A window with a child, shown, repainted twice after its first paint; true once it painted.
bool showAndRepaint(QWidget& window, bool trace)
{
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("text"), &window);
    layout->addWidget(label);
    // Installed before show(), so that the first paint cannot pass unnoticed.
    if (trace)
        startup::traceFirstPaint(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    for (int i = 0; i < 2; ++i) {
        // repaint() paints at once instead of merging requests, so these are separate later paints
        // that must add no second line.
        label->repaint();
        window.repaint();
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

// With KORVAN_STUDIO_TRACE the first paint of the window writes "painted" once, later paints
// nothing; without the variable nothing is written.
TEST(StartupTrace, TheFirstPaintWritesOneLineOnlyWhenAskedFor)
{
    // A null value means the variable was unset, an empty one that it was set to nothing; the
    // restoring code below keeps the two apart.
    const QByteArray before = qgetenv("KORVAN_STUDIO_TRACE");
    for (bool asked : {true, false}) {
        if (asked)
            qputenv("KORVAN_STUDIO_TRACE", "1");
        else
            qunsetenv("KORVAN_STUDIO_TRACE");
        bool shown = false;
        const QByteArray out = standardOutputOf([&](const auto&) {
            QWidget window;
            shown = showAndRepaint(window, true);
        });
        ASSERT_TRUE(shown);
        EXPECT_EQ(out.count("painted\n"), asked ? 1 : 0) << out.constData();
    }
    if (before.isNull())
        qunsetenv("KORVAN_STUDIO_TRACE");
    else
        qputenv("KORVAN_STUDIO_TRACE", before);
}

// "whole" comes once no place is held for a slow leaf and the Qt Quick page that took the place
// has drawn a frame, not with the first paint.
TEST(StartupTrace, TheWholeWindowIsWrittenOnceItsHeldLeavesHaveDrawn)
{
    // Qt Quick needs this choice before its first window is made; the software renderer draws the
    // page without a graphics device.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("page.qml")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("import QtQuick\nRectangle { color: \"#3060c0\" }\n");
    // Closing writes the buffered text out, so the page is complete when QQuickWidget loads it by
    // path.
    page.close();
    const QByteArray before = qgetenv("KORVAN_STUDIO_TRACE");
    qputenv("KORVAN_STUDIO_TRACE", "1");
    bool heldWhilePainted = false;
    bool whole = false;
    const QByteArray out = standardOutputOf([&](const std::function<QByteArray()>& sofar) {
        QWidget window;
        window.resize(200, 150);
        auto* layout = new QVBoxLayout(&window);
        auto* held = new PendingLeafWidget(QStringLiteral("Dial"), &window);
        layout->addWidget(held);
        startup::traceFirstPaint(&window);
        window.show();
        // If "painted" does not appear within 60 seconds, both flags stay false and the
        // expectations below fail, showing the output.
        if (!QTest::qWaitFor([&] { return sofar().contains("painted\n"); }, 60000))
            return;
        // Further paints with the place still held show that painting alone does not bring
        // "whole".
        for (int i = 0; i < 3; ++i) {
            window.repaint();
            QCoreApplication::processEvents();
        }
        heldWhilePainted = !sofar().contains("whole");
        // No events are processed here between removing the held place and adding the page.
        delete held;
        auto* quick = new QQuickWidget(&window);
        quick->setResizeMode(QQuickWidget::SizeRootObjectToView);
        quick->setSource(QUrl::fromLocalFile(page.fileName()));
        layout->addWidget(quick);
        whole = QTest::qWaitFor([&] { return sofar().contains("whole\n"); }, 60000);
    });
    if (before.isNull())
        qunsetenv("KORVAN_STUDIO_TRACE");
    else
        qputenv("KORVAN_STUDIO_TRACE", before);
    EXPECT_TRUE(heldWhilePainted) << out.constData();
    EXPECT_TRUE(whole) << out.constData();
    // Comparing the entire output also fixes the order and rules out repeated lines.
    EXPECT_EQ(out, QByteArray("painted\nwhole\n"));
}

}  // namespace
