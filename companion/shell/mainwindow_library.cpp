// Main window: the log library: offering a recorded or opened log for storing, logs read from
// device memories, and the open model and log marked in the library's views.
#include "mainwindow.h"

#include "config.h"
#include "databasemanager.h"
#include "telemetry/dialogloadlog.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/treemodel.h"
#include "widgetmanager.h"

#include <QDebug>

void MainWindow::offerToStoreLog()
{
    // A library that is only read takes no log: said instead of offering it.
    QString why;
    if (Config::libraryRefusesWrites(&why)) {
        ui->statusBar->showMessage(tr("The log was not offered to the library. %1").arg(why));
        return;
    }
    auto* dialog = new DialogLoadLog(widgetManager, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DialogLoadLog::modelActivated, this, &MainWindow::activateModelLogfile);
    dialog->showDialog();
}

void MainWindow::LogItemsLoaded(int result, QList<TelemetryDataPackage> logs)
{
    // Logs read before a failed download are complete: they are kept (the dialog reports the failure).
    if (logs.isEmpty())
        return;
    if (result != 0)
        qWarning() << "Device memory read failed with" << result << "after" << logs.size() << "logs";
    if (logs.size() == 1) {
        telemetry.setDataPackage(logs.first());
        return;
    }
    QString why;
    if (Config::libraryRefusesWrites(&why)) {
        ui->statusBar->showMessage(tr("The logs were not offered to the library. %1").arg(why));
        return;
    }
    auto* dialog = new DialogLoadLogs(logs, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DialogLoadLogs::modelActivated, this, &MainWindow::activateModelLogfile);
    dialog->show();
}

void MainWindow::markCurrentInLibrary(int modelId, int fileId)
{
    DatabaseManager* db = Config::getDatabase();
    if (db == nullptr)
        return;
    if (ModelTableModel* models = db->getModelTableModel())
        models->setCurrentID(unsigned(modelId));
    if (TreeModel* tree = db->getTreeModel())
        tree->setCurrentIndex(fileId > 0 ? tree->findIndex(fileId) : QModelIndex());
}
