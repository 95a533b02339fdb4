// Main window: opening, closing and exporting telemetry logs, logs of the library, and the
// close sequence that saves the workspace and the settings.
#include "mainwindow.h"

#include "config.h"
#include "widgetmanager.h"
#include "telemetry/treemodel.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

// Brings telemetry logs in from files, drops and the library, and closes or exports the open one.
// Picked and dropped files meet in loadLogFile, which hands over to activateModelLogfile when the
// library holds the same log, so that it opens with its model. A library entry without data can be
// deleted on the spot, after which checkDeleteModel lets go of an open log or model that is gone
// from the library. closeEvent stores the model, the workspace and the settings in that order.
void MainWindow::on_actionOpen_log_file_triggered()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Korvan Arvex log file"),
                                                      Config::getInstance()->lastDir,
                                                      tr("Log files (*.log *.zml *.nmea *.txt);;All files(*.*)"));
    if (path.isEmpty())
        return;
    Config::setLastDir(path);
    loadLogFile(path);
}

void MainWindow::on_actionClose_log_file_triggered()
{
    closeLog();
}

// Logging is switched off before the sensors are cleared, and the stop is announced last, so its
// receivers find the log as the clearing left it.
void MainWindow::closeLog()
{
    widgetManager->logStatusChanged(false);
    telemetry.clearSensors();
    widgetManager->loggingStopped(true);
}

void MainWindow::on_actionExport_log_file_triggered()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as Log file"),
                                                      QDir(Config::getInstance()->lastDir).absolutePath(),
                                                      tr("LOG files (*.log);;All files(*.*)"));
    if (path.isEmpty())
        return;
    Config::setLastDir(path);
    if (!telemetry.getConstData().exportDataToFile(path))
        critical(tr("Error"), tr("<b>Unable to export log file</b><br>Error writing to disk"));
}

void MainWindow::loadLogFile(const QString& path)
{
    DatabaseManager* database = Config::getDatabase();
    // The modification time is a cheap first filter: the file is parsed for comparison only when
    // some library log has the same time.
    const QList<int> sameTime =
        database->findLog(QFileInfo(path).fileTime(QFileDevice::FileModificationTime));
    if (!sameTime.isEmpty()) {
        // The time alone does not tell two logs apart: the library's copy of this file is
        // the one that holds the same log text.
        TelemetryData probe;
        // A separate object keeps the open log untouched during the comparison. A file that cannot
        // be read here falls through to the normal load below, which reports the error.
        if (probe.loadData(path)) {
            const QByteArray text = probe.getConstData().exportData();
            for (int logId : sameTime) {
                if (database->getLogFileById(logId) == text) {
                    activateModelLogfile(database->getModelIdForLog(logId), logId);
                    return;
                }
            }
        }
    }
    if (!telemetry.loadData(path))
        critical(tr("Error"), tr("<b>Unable to load the logfile:</b><ul><li>%1</li></ul>").arg(path.toHtmlEscaped()));
}

// A positive fileId opens that log, 0 closes the open log, and a negative one leaves it alone. So
// (3, 12) loads model 3 and then log 12, (3, 0) loads model 3 without a log, and (3, -1) changes
// only the model. If the model's workspace cannot be loaded, log 12 is not opened.
void MainWindow::activateModelLogfile(int modelId, int fileId)
{
    markCurrentInLibrary(modelId, fileId);
    const bool ok = loadModel(modelId);
    if (fileId > 0 && ok) {
        QDateTime date;
        bool damaged = false;
        const QByteArray data = Config::getDatabase()->getLogFileById(fileId, &date, nullptr, &damaged);
        // Empty data covers both a damaged entry and one that never held a log; the flag only
        // selects the wording of the question.
        if (data.isEmpty())
            offerToDeleteEmptyEntry(fileId, damaged);
        else if (!telemetry.loadData(data, date, fileId))
            critical(tr("Error"), tr("<b>Unable to load the logfile</b>"));
    } else if (fileId == 0) {
        closeLog();
    }
}

void MainWindow::offerToDeleteEmptyEntry(int fileId, bool damaged)
{
    QMessageBox box(QMessageBox::Warning, tr("Error"),
                    damaged ? tr("<b>The log of this library entry cannot be read</b><br>Its stored data is damaged. "
                                 "Delete the entry?")
                            : tr("<b>This library entry holds no log data</b><br>Its log was not stored completely. "
                                 "Delete the entry?"),
                    QMessageBox::NoButton, this);
    QPushButton* remove = box.addButton(tr("Delete entry"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(QMessageBox::Close);
    box.setEscapeButton(keep);
    // Enter and Escape both lead to Close, so deleting takes a deliberate choice.
    box.setDefaultButton(keep);
    box.exec();
    if (box.clickedButton() != remove)
        return;
    TreeModel* tree = Config::getDatabase()->getTreeModel();
    const QModelIndex entry = tree ? tree->findIndex(fileId) : QModelIndex();
    // The row counts within its parent, so both must come from the same index. An entry not found
    // in the tree is simply left.
    if (entry.isValid())
        tree->removeRows(entry.row(), 1, entry.parent());
    checkDeleteModel();
}

void MainWindow::checkDeleteModel()
{
    // A log id of 0 means that the open log is not from the library, so it is never closed here.
    const int logId = int(telemetry.getConstData().getLogId());
    if (logId != 0 && !Config::getDatabase()->existLogFileById(logId))
        closeLog();
    // A deleted open model is forgotten: the next new model may get its id, and must neither
    // be taken for it nor receive its workspace and data.
    if (currentModel.id != 0 && Config::getDatabase()->getModelById(currentModel.id).id == 0) {
        // Only the record is reset and the workspace stays on screen; with id 0, checkSaveModel
        // then stores nothing.
        currentModel = ModelData();
        Config::getInstance()->modelId = 0;
    }
}

namespace {

// Only drags that carry URLs (files) are taken.
void acceptUrls(QDropEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    acceptUrls(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    acceptUrls(event);
}

void MainWindow::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    // Of several files dropped together only the first is opened.
    if (!urls.isEmpty())
        loadLogFile(urls.first().toLocalFile());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A failed save only warns: each step still runs, and the window closes regardless.
    checkSaveModel();
    if (saveWindowState() != 0)
        QMessageBox::warning(this, tr("Error while closing"), tr("Unable to save application data"), QMessageBox::Ok);

    Config* config = Config::getInstance();
    // Both values are binary, and percent encoding makes them plain ASCII text. They must be set
    // before Config::save() to be part of what it stores.
    config->windowGeometry = saveGeometry().toPercentEncoding();
    config->windowState = saveState(0).toPercentEncoding();
    if (Config::save() != 0)
        QMessageBox::warning(this, tr("Error while closing"), tr("Unable to save configuration"), QMessageBox::Ok);

    QMainWindow::closeEvent(event);
}
