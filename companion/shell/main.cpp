#include "config.h"
#include "logger.h"
#include "mainwindow.h"
#include "startup.h"
#include "telemetry/helperthreads.h"
#include "viewer/widgetgraph.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QQuickStyle>

#include <cstdlib>
#include <ctime>
#include <memory>

int main(int argc, char* argv[])
{
    // A relative log path on the command line names a file of the folder the user started
    // the program from: taken before anything can change the working folder.
    const QString startFolder = QDir::currentPath();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    startup::skipUnreachableSessionBus();
    startup::drawQuickInSoftware();
    // The log readers' helpers start before anything else runs: started in a log's first
    // open, each would wait for the threads faulting memory in.
    helperthreads::prepare();

    auto app = std::make_unique<QApplication>(argc, argv);
    // The probe program says beside the start whether OpenGL is there and is hardware: a
    // graph draws with it only then, so the driver loads into this program only for a graph.
    WidgetGraph::startOpenGLProbe();
    startup::loadWindowPlugins();
    QApplication::setStyle(QStringLiteral("windowsvista"));

    setupLanguage(*app, argc, argv);

    logger = new Logger(startup::applicationLogPath());
    Config* config = Config::getInstance();
    config->defaultStyle = QApplication::style();

    const QStringList args = QCoreApplication::arguments().mid(1);
    config->checkDev = startup::testMode(args, config->checkDev);

    QLoggingCategory::setFilterRules(QStringLiteral("qt.network.ssl.warning=false"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    int exitCode = 1;
    auto window = std::make_unique<MainWindow>(nullptr, MainWindow::SlowLeaves::AfterFirstPaint);
    if (window->initialised) {
        const QString logFile = startup::logFileArgument(args, startFolder);
        if (!logFile.isEmpty())
            window->loadLogFile(logFile);
        startup::traceFirstPaint(window.get());
        window->show();
        exitCode = QApplication::exec();
    }

    delete logger;
    logger = nullptr;
    window.reset();
    WidgetGraph::endOpenGLProbe();  // the probe's process ends before the application
    Config::resetInstance();        // its threads end while the application still exists
    app.reset();
    return exitCode;
}
