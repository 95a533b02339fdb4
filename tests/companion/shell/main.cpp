// The shell tests need a QApplication and folders of their own: the settings, the library
// database and the application log go to a temporary XDG data home, and what Qt itself
// remembers (the file dialogs' last folder) to a temporary configuration home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

#include "shell/config.h"

namespace {

// The child of Config.TheSettingsEndWhileAnApplicationLeftWithoutQuittingStillExists: the
// settings made, then the application deleted without its event loop; 0 where the settings
// (and their serial thread) ended while the application still existed.
int settingsThenApplicationEnd(int argc, char** argv)
{
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    bool applicationThere = false;
    QObject::connect(Config::getInstance(), &QObject::destroyed,
                     [&] { applicationThere = QCoreApplication::instance() != nullptr; });
    app.reset();
    std::puts(applicationThere ? "settings ended with the application there" : "settings ended after the application");
    return applicationThere ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--settings-then-application-end") == 0)
        return settingsThenApplicationEnd(argc, argv);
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
