// The main window's side of the device firmware updater: its dialog from the Tools menu, and
// a short pass through update mode once a new device database has arrived.
#include "mainwindow.h"

#include "devices/dialogupdater.h"

void MainWindow::connectDeviceUpdater()
{
    connect(updateChecker, &UpdateChecker::deviceDownloadFinished, this, &MainWindow::onDeviceDatabaseDownloaded);
}

void MainWindow::on_actionDevice_Updater_triggered()
{
    DialogUpdater dialog(this);
    dialog.exec();
}

void MainWindow::onDeviceDatabaseDownloaded()
{
    // While the user's own updater dialog is open the link stays in update mode for it.
    if (findChild<DialogUpdater*>() != nullptr)
        return;
    DialogUpdater dialog;
    dialog.showMinimized();
    dialog.close();
}
