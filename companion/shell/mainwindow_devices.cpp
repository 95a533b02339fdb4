// The main window's side of the device link: the device list reaches the workspace hub.
#include "mainwindow.h"

#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/widgetmanager.h"

void MainWindow::connectDevices()
{
    connect(Config::getInstance()->serialPort, &SerialPortWrapper::deviceAdded, widgetManager,
            &WidgetManager::deviceAdded);
    connectTerminal();
}
