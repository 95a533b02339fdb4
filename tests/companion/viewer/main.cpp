// main() of the viewer tests: an application with Qt's test locations, one pinned font for
// every measured text, and the child mode of the OpenGL window test.
#include <gtest/gtest.h>

#include <QtCore/QStandardPaths>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>

#include "shell/config.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    for (const char* file : {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}) {
        if (QFontDatabase::addApplicationFont(QStringLiteral(KORVAN_TEST_FONT_DIR "/") + QLatin1String(file)) < 0)
            qFatal("test font %s missing", file);
    }
    QFont font(QStringLiteral("Roboto"), 9);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    Config::resetInstance();
    return result;
}
