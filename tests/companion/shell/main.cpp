// The shell tests need a QApplication and folders of their own: the settings, the library
// database and the application log go to a temporary XDG data home, and what Qt itself
// remembers (the file dialogs' last folder) to a temporary configuration home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "shell/config.h"

int main(int argc, char** argv)
{
    QTemporaryDir dataHome;
    if (!dataHome.isValid())
        return 2;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dataHome.path() + QStringLiteral("/config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    Config::resetInstance();  // ends the serial thread the settings started, before the application
    return result;
}
