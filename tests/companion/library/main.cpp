// The library tests run the companion's code in a QApplication whose data and configuration
// folders are temporary ones of the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "shell/config.h"

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    Config::resetInstance();  // ends the serial thread the settings started, before the application
    return result;
}
