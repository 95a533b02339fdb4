// The log-sync task of the transmitter wizard: the transmitter's logs in a tree, ticked logs
// copied into the library by the sync worker, logs and day folders deleted on the transmitter,
// and a closing page.
#pragma once

#include "shell/databasemanager.h"
#include "telemetry/telemetrymodel.h"
#include "transmitter/fileworker.h"
#include "transmitter/progresspage.h"
#include "transmitter/syncworker.h"
#include "transmitter/transmitterlogs.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QWizardPage>

class QProgressBar;
class TransmitterLogsView;

class SyncLogsSyncPage : public WorkerProgressPage
{
    Q_OBJECT
public:
    explicit SyncLogsSyncPage(QWidget* parent);

    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;

    TransmitterLogsView* logsView() const { return view; }
    TransmitterLogsModel* logsModel() const { return logModel; }
    QProgressBar* progress() const { return progressBar; }

    // The library's top-level folder of a model with that name; -1 when there is none.
    static int findFolderRow(int modelId, const QString& name);
    static bool submitNewFolder(int modelId, const QString& name, int* row);

public slots:
    void fetchLogs(const QString& path);
    void syncLogs();
    void startWorker(const QList<QPersistentModelIndex>& logs);
    void abortLogsSync();
    void onSyncError(SyncWorker::ErrorType error, QString message);
    void onSyncComplete();
    void onSyncSuccessful();
    void initializeModel();
    void onLogCreated(int modelId, TelemetryDataPackage item);
    static void submitNewModel(bool& result, ModelData& model);
    void getLogsModelData(QVariant& data, QModelIndex index, int role);
    void setLogsModelData(bool& result, QModelIndex index, QVariant data, int role);
    void getLogsModelFileInfo(QFileInfo& info, QModelIndex index);
    void getLogsModelDateTime(QDateTime& dateTime, QModelIndex index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showDeleteMenu(const QPoint& pos);
    void onTransmitterRemoved();
    QString logFolderPath() const;

    bool transmitterPresent = false;
    QPointer<TransmitterLogsModel> logModel;
    TransmitterLogsView* view;
    QProgressBar* progressBar;
    void collectLogs(const QString& folder);

    // Folders whose listing is still being read while the ticked logs are collected.
    QSet<QString> awaitedFolders;
    bool collecting = false;
    QList<QPersistentModelIndex> collectedLogs;
    QSet<QString> collectedPaths;
};

class SyncLogsFinishPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit SyncLogsFinishPage(QWidget* parent);
    ~SyncLogsFinishPage() override;
    int nextId() const override { return -1; }
};

class SyncLogsPages : public TransmitterPageSet
{
public:
    SyncLogsPages();
    QList<QWizardPage*> createPages(QWidget* parent) override;
};
