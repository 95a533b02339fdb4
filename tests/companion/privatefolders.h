// Test programs that run the companion's code in a QApplication whose data, configuration and
// temporary folders are private to the run, so no leftover file goes unseen.
#pragma once

#include "shell/config.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

// Points the data, configuration, home and temporary folders into `home`, and picks the offscreen
// platform unless one is asked for. False when `home` could not be made.
inline bool usePrivateFolders(const QTemporaryDir& home)
{
    if (!home.isValid())
        return false;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("HOME", (home.path() + QStringLiteral("/home")).toLocal8Bit());
    QDir().mkpath(home.path() + QStringLiteral("/home"));
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    qputenv("TMPDIR", (home.path() + QStringLiteral("/tmp")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

// A library of the test's own: the data folder pointed into a fresh temporary folder, the
// settings made afresh and the library database opened; undone with the object.
class PrivateLibrary
{
public:
    bool open()
    {
        if (!home.isValid())
            return false;
        savedHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        opened = true;
        Config::resetInstance();
        QDir().mkpath(Config::configLocation());
        return Config::initializeDb();
    }
    ~PrivateLibrary()
    {
        if (!opened)
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Config::resetInstance();
        qputenv("XDG_DATA_HOME", savedHome);
    }

private:
    QTemporaryDir home;
    QByteArray savedHome;
    bool opened = false;
};
