// The main-path tests' child on the private X screen: its library and settings, the card
// plugged in through the main window, and mouse clicks on real windows (xdotool).
#pragma once

#include "cataloguesupport.h"
#include "../realwindows.h"
#include "shell/mainwindow.h"

#include <QAction>

#include <QTest>
#include <QWidget>

namespace updtest {

inline void clickAt(QWidget* widget, QPoint local)
{
    EXPECT_TRUE(realwin::clickAt(widget, local)) << "never clickable: " << widget->metaObject()->className();
}

inline void clickOn(QWidget* widget)
{
    clickAt(widget, widget->rect().center());
}

// The library and settings of the child; false when the library could not be opened.
inline bool prepareMainPathChild()
{
    QDir().mkpath(Config::configLocation());
    if (!Config::initializeDb())
        return false;
    Config::getInstance()->autoUpdate = false;
    return true;
}

// The card appears on USB in the shown main window, whose transmitter wizard is then opened.
inline void openWizardFor(MainWindow& window, const QString& root)
{
    Device transmitter = transmitterFor(root);
    transmitter.state = Online;
    Vector<Device> devices;
    devices.append(transmitter);
    EXPECT_TRUE(QMetaObject::invokeMethod(&window, "updateDevices", Q_ARG(Vector<Device>, devices)));
    window.findChild<QAction*>(QStringLiteral("actionTransmitter_Wizard"))->trigger();
}

}  // namespace updtest
