// The main window's side of the device link: the serial state in the status bar, the
// "Critical Error" box, the progress of long transfers, and the device actions that follow
// the device list.
#include "mainwindow.h"

#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/widgetmanager.h"
#include "ui_mainwindow.h"

#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QReadLocker>

// Connects the serial port wrapper to the window and the widget manager, and shows what the port
// reports. The device list decides which device actions are enabled, percentages drive the
// progress bar, and an error opens a box whose answer sets the port again or clears it.
void MainWindow::connectDevices()
{
    SerialPortWrapper* serial = Config::getInstance()->serialPort;
    connect(serial, &SerialPortWrapper::deviceAdded, widgetManager, &WidgetManager::deviceAdded);
    connect(serial, &SerialPortWrapper::deviceAdded, this, &MainWindow::updateDevices);
    connect(serial, &SerialPortWrapper::error, this, &MainWindow::serialErrorHandler);
    connect(serial, &SerialPortWrapper::percentageChanged, this, &MainWindow::serialPercentageChanged);
    connectTerminal();
    connectLumex();
}

void MainWindow::serialPercentageChanged(int value)
{
    progressBar->setValue(value);
    // 99 still shows the bar, 100 hides it.
    progressBar->setVisible(value < 100);
}

void MainWindow::serialErrorHandler()
{
    SerialParameters* parameters = Config::getInstance()->serialPort->getParameters();
    QString text;
    {
        // The lock covers only the copy: held through exec(), it would keep writers waiting until
        // the user closes the box.
        QReadLocker locker(&parameters->lock);
        text = parameters->statusText;
    }
    QMessageBox box(QMessageBox::Critical, tr("Critical Error"), text);
    QPushButton* reconnect = box.addButton(tr("Reconnect"), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Close);
    box.setEscapeButton(QMessageBox::Close);
    box.exec();
    if (box.clickedButton() == reconnect) {
        QString port;
        {
            QReadLocker locker(&parameters->lock);
            port = parameters->portName;
        }
        Config::setSerialPort(port);
    } else {
        Config::setSerialPort(QString());
    }
}

void MainWindow::updateDevices(Vector<Device> devices)
{
    bool terminal = false;
    QVariant transmitter;
    // Only online devices count; of several online transmitters the last in the list becomes the
    // wizard's default.
    for (const Device& device : devices) {
        if (device.state != Online)
            continue;
        if (device.devType == TerminalDevice)
            terminal = true;
        else if (device.devType == Transmitter)
            transmitter = QVariant::fromValue(device);
    }
    ui->actionRavlet_Maxel->setEnabled(terminal);
    ui->actionTransmitter_Wizard->setEnabled(transmitter.isValid());
    // With no transmitter online the variant is invalid, and setting it removes the dynamic
    // property, so no stale device is left on the action.
    ui->actionTransmitter_Wizard->setProperty("defaultTransmitter", transmitter);
}
