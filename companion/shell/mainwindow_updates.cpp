// Main window: the update checker, its start-up check and its prompts for the device database.
#include "mainwindow.h"

#include "config.h"

#include <QMessageBox>
#include <QTimer>

void MainWindow::connectUpdates()
{
    updateChecker = new UpdateChecker(this);
    connect(updateChecker, &UpdateChecker::studioUpdateDetected, this, &MainWindow::onUpdateDetected);
    connect(updateChecker, &UpdateChecker::devicesUpdateDetected, this, &MainWindow::onUpdateDevicesDetected);
    connect(updateChecker, &UpdateChecker::downloadDeviceStatus, this, &MainWindow::onDownloadDeviceStatus);
    connect(updateChecker, &UpdateChecker::updateNotFound, this, &MainWindow::onUpdateNotFound);
    if (Config::getInstance()->autoUpdate)
        QTimer::singleShot(5000, this, [this] { updateChecker->checkForUpdates(true); });
}

void MainWindow::on_actionCheck_for_updates_triggered()
{
    updateChecker->checkForUpdates(false);
}

void MainWindow::onUpdateDevicesDetected(const DeviceDefinitionInfo& updateInfo)
{
    const QString question = tr("New definition of device updates from <b>%1</b> is available.<br><br>Download the definition?")
                                 .arg(updateInfo.date.toString(QStringLiteral("yyyy-MM-dd")));
    if (QMessageBox::question(this, tr("Korvan Studio Update"), question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        updateChecker->downloadDeviceDefinition(updateInfo);
}
