// Copies the ticked transmitter logs into the library, one after the other, on a thread of its
// own: makes sure each log's model is in the library, reads and parses the log and hands the
// package to the sync page, which files it and lets the worker go on.
#pragma once

#include "shell/databasemanager.h"
#include "telemetry/telemetrymodel.h"
#include "transmitter/fileworker.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QPersistentModelIndex>
#include <QVariant>

class SyncWorker : public AbstractFileWorker
{
    Q_OBJECT
public:
    enum ErrorType { Fatal = 0, FileError = 1 };
    Q_ENUM(ErrorType)

    explicit SyncWorker(const QList<QPersistentModelIndex>& logs);
    ~SyncWorker() override;

    static bool isModelPersistent(const ModelData& model) { return model.id > 0; }

signals:
    void error(SyncWorker::ErrorType error, QString message);
    void logCreated(int modelId, TelemetryDataPackage item);
    void requestSubmitNewModel(bool& result, ModelData& model);
    void requestGetLogsModelData(QVariant& data, QModelIndex index, int role);
    void requestSetLogsModelData(bool& result, QModelIndex index, QVariant data, int role);
    void requestGetLogsModelFileInfo(QFileInfo& info, QModelIndex index);
    void requestGetLogsModelDateTime(QDateTime& dateTime, QModelIndex index);
    void currentLogProgress(int progress);

protected:
    void startWorker() override;

private:
    // One log; false when the work must end at once (row gone, model not stored).
    bool syncLog(const QPersistentModelIndex& log);

    QList<QPersistentModelIndex> logs;
};
