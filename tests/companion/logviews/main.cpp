// main() of the log-view tests: an application with Qt's test locations (the tile cache goes
// to a test folder), the software Quick backend and one pinned font.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtGui/QFontDatabase>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>

#include "shell/config.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The software Quick backend, as the program draws the gauges (the pictures of the gauges
    // too, drawn by a child of this program on an X server).
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // CTest runs each test as a process of its own, several at once: each process gets its own
    // data folders (tile cache, settings), removed when it ends.
    QCoreApplication::setApplicationName(
        QStringLiteral("test_companion_logviews-%1").arg(QCoreApplication::applicationPid()));
    const QStringList ownFolders{QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
                                 QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                                 QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
    for (const char* file : {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}) {
        if (QFontDatabase::addApplicationFont(QStringLiteral(KORVAN_TEST_FONT_DIR "/") + QLatin1String(file)) < 0)
            qFatal("test font %s missing", file);
    }
    QFont font(QStringLiteral("Roboto"), 9);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
    // No test reaches the map services on the internet: unless a test points them at its own
    // server, they are a closed port on this machine.
    Config::getInstance()->mapsGoogleUrl = QStringLiteral("http://127.0.0.1:1");
    Config::getInstance()->mapsSeznamUrl = QStringLiteral("http://127.0.0.1:1");
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    Config::resetInstance();
    for (const QString& folder : ownFolders)
        QDir(folder).removeRecursively();
    return result;
}
