// The main window's side of the GPS logger: its import dialog from the menu and the device
// tree, and the recordings it imports, which open as logs.
#include "mainwindow.h"

#include "devices/dialoglumex.h"
#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/widgetmanager.h"
#include "ui_mainwindow.h"

void MainWindow::connectLumex()
{
    SerialPortWrapper* serial = Config::getInstance()->serialPort;
    connect(serial, &SerialPortWrapper::LumexRecordsLoaded, this, &MainWindow::LogItemsLoaded);
    connect(ui->actionLumex_Import, &QAction::triggered, this, &MainWindow::openLumexDialog);
    connect(widgetManager, &WidgetManager::activateDeviceRequest, this, [this](const Device& device, int) {
        if (device.devType == GpsLogger)
            openLumexDialog();
    });
}

void MainWindow::openLumexDialog()
{
    auto* dialog = new DialogLumex(Config::getInstance()->serialPort, this);
    dialog->exec();
}
