// The main window's side of a transmitter on USB: the "Transmitter Wizard" action opens the
// wizard for the transmitter (at most one at a time).
#include "mainwindow.h"

#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/widgetmanager.h"
#include "transmitter/transmitterwizard.h"
#include "ui_mainwindow.h"

#include <QGuiApplication>

void MainWindow::connectTransmitter()
{
    connect(widgetManager, &WidgetManager::activateDeviceRequest, this, [this](const Device& device, int) {
        if (device.devType == Transmitter)
            activateTransmitter(device);
    });
}

void MainWindow::on_actionTransmitter_Wizard_triggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    const QVariant value = action->property("defaultTransmitter");
    if (!value.canConvert<Device>())
        return;
    const Device device = value.value<Device>();
    if (device.state == Online && device.devType == Transmitter)
        activateTransmitter(device);
}

void MainWindow::activateTransmitter(const Device& device)
{
    if (transmitterWizard.isNull())
        transmitterWizard = new TransmitterWizard(device, this);
    if (QGuiApplication::modalWindow() == nullptr)
        transmitterWizard->show();
}
