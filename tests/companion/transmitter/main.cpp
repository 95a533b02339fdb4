// The transmitter tests run in a QApplication with folders private to the run.
#include <gtest/gtest.h>

#include <QApplication>

#include "../privatefolders.h"
#include "shell/config.h"

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!usePrivateFolders(home))
        return 2;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    Config::resetInstance();  // ends the serial thread the settings started, before the application
    return result;
}
