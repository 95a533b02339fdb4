// The main window's side of the terminal device: its dialog from the menu and the device
// tree, its downloaded logs, and the live telemetry of the serial link.
#include "mainwindow.h"

#include "devices/dialogrvmaxel.h"
#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/widgetmanager.h"
#include "ui_mainwindow.h"

void MainWindow::connectTerminal()
{
    SerialPortWrapper* serial = Config::getInstance()->serialPort;
    connect(serial, &SerialPortWrapper::telemetryReceived, &telemetry, &TelemetryData::parseZetaTelemetry);
    connect(serial, &SerialPortWrapper::RvMaxelLogItemsLoaded, this, &MainWindow::LogItemsLoaded);
    connect(ui->actionRavlet_Maxel, &QAction::triggered, this, &MainWindow::openTerminalDialog);
    connect(widgetManager, &WidgetManager::activateDeviceRequest, this, [this](const Device& device, int) {
        if (device.devType == TerminalDevice)
            openTerminalDialog();
    });
}

void MainWindow::openTerminalDialog()
{
    auto* dialog = new DialogRvMaxel(Config::getInstance()->serialPort, this);
    dialog->exec();
}
