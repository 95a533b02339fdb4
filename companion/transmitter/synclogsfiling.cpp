// The log-sync page's answers to the sync worker and the filing of each copied log in the
// library: under its model, in a day folder "yyyy/MM/dd", as one log entry with its data.
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/treemodel.h"
#include "transmitter/synclogspages.h"
#include "transmitter/transmitterlogs.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlRecord>

// Runs in the page's thread while the worker waits in its blocking emit, which keeps the worker's
// local variable behind the reference alive until the answer is written. Without a model the
// answer is an empty QVariant.
void SyncLogsSyncPage::getLogsModelData(QVariant& data, QModelIndex index, int role)
{
    data = logModel ? logModel->data(index, role) : QVariant();
}

void SyncLogsSyncPage::setLogsModelData(bool& result, QModelIndex index, QVariant data, int role)
{
    result = logModel && logModel->setData(index, data, role);
}

void SyncLogsSyncPage::getLogsModelFileInfo(QFileInfo& info, QModelIndex index)
{
    info = logModel ? logModel->fileInfo(index) : QFileInfo();
}

// An invalid date, as given when there is no model, makes SyncWorker::syncLog() fall back on the
// file's modification time.
void SyncLogsSyncPage::getLogsModelDateTime(QDateTime& dateTime, QModelIndex index)
{
    dateTime = logModel ? logModel->logDateTime(index) : QDateTime();
}

// Stores a model the library lacks and writes its new id into the caller's model; result ends up
// true only when that id is above 0.
void SyncLogsSyncPage::submitNewModel(bool& result, ModelData& model)
{
    result = true;
    ModelTableModel* table = Config::getDatabase()->getModelTableModel();
    if (table == nullptr) {
        result = false;
        return;
    }
    const int n = table->rowCount();
    QSqlRecord record = table->record();
    // A null QString would be stored as SQL NULL, so null texts are replaced by empty ones.
    record.setValue(QStringLiteral("filename"), model.filename.isNull() ? QStringLiteral("") : model.filename);
    record.setValue(QStringLiteral("name"), model.name.isNull() ? QStringLiteral("") : model.name);
    record.setValue(QStringLiteral("rx1"), model.rx1);
    record.setValue(QStringLiteral("rx2"), model.rx2);
    record.setValue(QStringLiteral("description"), model.description.isNull() ? QStringLiteral("") : model.description);
    record.setValue(QStringLiteral("layout"), model.layout);
    // The id column is the database's to fill.
    const int idField = record.indexOf(QStringLiteral("id"));
    if (idField >= 0)
        record.setGenerated(idField, false);
    result = table->insertRecord(n, record) && table->submit();
    if (!result) {
        // Discards the rejected row, which could otherwise stay pending in the table.
        table->revertAll();
        return;
    }
    model.id = table->record(n).value(QStringLiteral("id")).toInt();
    if (model.id <= 0) {
        // After the submit the table may have been re-read in its own order.
        for (int row = 0; row < table->rowCount(); ++row) {
            // Names can repeat, so the highest id wins: stored rows of that name with ids 3 and 8
            // give 8.
            const QSqlRecord stored = table->record(row);
            if (stored.value(QStringLiteral("name")).toString() == model.name
                && stored.value(QStringLiteral("id")).toInt() > model.id)
                model.id = stored.value(QStringLiteral("id")).toInt();
        }
    }
    result = model.id > 0;
}

int SyncLogsSyncPage::findFolderRow(int modelId, const QString& name)
{
    TreeModel* tree = Config::getDatabase()->getTreeModel();
    if (tree == nullptr)
        return -1;
    // No row count is needed: the first invalid index means the rows are used up and nothing
    // matched.
    for (int row = 0;; ++row) {
        const QModelIndex item = tree->index(row, 0, QModelIndex());
        if (!item.isValid())
            return -1;
        if (tree->index(row, 2, QModelIndex()).data(Qt::UserRole).toInt() == modelId && tree->isFolder(item)
            && item.data(Qt::DisplayRole).toString() == name)
            return row;
    }
}

// Sets *row to the row count before the insertion, so 4 top-level rows give 4, the place of an
// item appended at the end. It is set even when the insertion fails, hence the reset to -1 in
// onLogCreated().
bool SyncLogsSyncPage::submitNewFolder(int modelId, const QString& name, int* row)
{
    TreeModel* tree = Config::getDatabase()->getTreeModel();
    if (tree == nullptr)
        return false;
    *row = tree->rowCount(QModelIndex());
    return tree->insertRow(-1, new ModelFolderTree(0, true, modelId, name, QString(), QDateTime()), QModelIndex());
}

// The worker waits for a decision after it hands over a log, so each way out has to answer it:
// Continue() after storing, onSyncError() otherwise.
void SyncLogsSyncPage::onLogCreated(int modelId, TelemetryDataPackage item)
{
    QString why;
    if (Config::libraryRefusesWrites(&why)) {
        onSyncError(SyncWorker::Fatal, why);
        return;
    }
    DatabaseManager* database = Config::getDatabase();
    TreeModel* tree = database->getTreeModel();
    // The slashes are part of one folder name: a log of the ninth of May goes into a single
    // top-level folder ending in 05/09, not into nested ones.
    const QString folderName = item.getLogDateTime().toString(QStringLiteral("yyyy/MM/dd"));
    int row = findFolderRow(modelId, folderName);
    if (row < 0 && !submitNewFolder(modelId, folderName, &row))
        row = -1;
    if (row < 0 || tree == nullptr) {
        qDebug() << "Unable to create the log folder in database";
        onSyncError(SyncWorker::FileError, tr("Unable to create the log folder in database"));
        return;
    }

    const QModelIndex folder = tree->index(row, 0, QModelIndex());
    if (storeLogEntry(tree, folder, modelId, item.getLogName(), item.getComment(), item.getLogDateTime(), item)) {
        if (worker != nullptr)
            worker->Continue();
        return;
    }
    qDebug() << "Unable to save log to database: " + item.getLogName();
    onSyncError(SyncWorker::FileError,
                QStringLiteral("%1: %2").arg(tr("Unable to save the log file to database"), item.getLogName() + QStringLiteral(".log")));
}
