// The main window's side of bus devices: a row of the device tree opens the device's
// configuration pages, or its register table when that view is asked for.
#include "mainwindow.h"

#include "devices/serialportwrapper.h"
#include "devices/widgetzetabusconfig.h"
#include "devices/widgetzetabusparams.h"
#include "shell/config.h"
#include "shell/widgetmanager.h"

void MainWindow::connectBusDevices()
{
    connect(widgetManager, &WidgetManager::activateDeviceRequest, this, &MainWindow::activateBusDevice);
}

void MainWindow::activateBusDevice(const Device& device, int code)
{
    if (device.devType != BusDevice)
        return;
    SerialPortWrapper* bus = Config::getInstance()->serialPort;
    if (code == 1) {
        auto* table = new WidgetZetaBusParams(device, bus, this);
        table->show();
        return;
    }
    auto* pages = new WidgetZetaBusConfig(device, bus, this);
    connect(&telemetry, &TelemetryData::statusChanged, pages, &WidgetZetaBusConfig::setStatusMessage);
    pages->show();
}
