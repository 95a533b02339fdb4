#include "config.h"
#include "logger.h"
#include "mainwindow.h"
#include "startup.h"
#include "viewer/widgetgraph.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdlib>
#include <ctime>
#include <memory>

int main(int argc, char* argv[])
{
    // A relative log path on the command line names a file of the folder the user started
    // the program from: taken before anything can change the working folder.
    const QString startFolder = QDir::currentPath();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);

    auto app = std::make_unique<QApplication>(argc, argv);
    // The OpenGL driver loads while the settings, the library and the main window are made;
    // the plugins those need are loaded first, as the driver's load holds the dynamic loader.
    startup::loadWindowPlugins();
    WidgetGraph::startOpenGLProbe();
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
    auto window = std::make_unique<MainWindow>();
    if (window->initialised) {
        const QString logFile = startup::logFileArgument(args, startFolder);
        if (!logFile.isEmpty())
            window->loadLogFile(logFile);
        window->show();
        exitCode = QApplication::exec();
    }

    delete logger;
    logger = nullptr;
    window.reset();
    WidgetGraph::openGLAvailable();  // the probe's thread ends before the application
    app.reset();
    return exitCode;
}
