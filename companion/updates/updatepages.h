// The working end of the transmitter update: the overview of the chosen update's files by
// update type (the commit page) and the progress page that runs the update worker.
#pragma once

#include "updates/filetree.h"
#include "updates/updatessource.h"
#include "updates/updateworker.h"

#include <QList>
#include <QWizardPage>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class UpdateUpdateOverviewPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit UpdateUpdateOverviewPage(QWidget* parent);
    void initializePage() override;
    bool validatePage() override;

    QComboBox* typeBox() const { return typeCombo; }
    QTreeWidget* tree() const { return fileTree; }
    QTextEdit* descriptionView() const { return descriptionEdit; }

signals:
    void filesToUpdateSelected(QList<File> files);

public slots:
    void setSelectedUpdate(const Update& update);
    void onUpdateTypeChanged(int index);
    void onUpdateCheckStateChanged(QTreeWidgetItem* item, int column);

private:
    void createUpdateTree(const Folder& folder, QTreeWidgetItem* parent);
    void createUpdateAppsTree(const QList<LuaApp>& apps);
    Qt::CheckState getDefaultFileCheckState(const File& file) const;
    Qt::CheckState getDevicesFileCheckState(const File& file) const;
    QString mountPath() const;

    QLabel* typeLabel;
    Update selectedUpdate;
    QComboBox* typeCombo;
    QTreeWidget* fileTree;
    QLabel* descriptionLabel;
    QTextEdit* descriptionEdit;
};

class UpdateProgressPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit UpdateProgressPage(QWidget* parent);
    ~UpdateProgressPage() override;
    void initializePage() override;
    bool isComplete() const override { return complete; }

    QProgressBar* progress() const { return progressBar; }
    QPlainTextEdit* log() const { return logView; }

signals:
    void rejectRequest();
    void updateSuccessful();

public slots:
    void onUpdateFinished();
    void onUpdateError(UpdateWorker::ErrorType type, const QString& message);
    void setFilesToUpdate(const QList<File>& files);
    void deleteWorker();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMetaObject::Connection rejectConnection;
    UpdateWorker* worker = nullptr;
    QProgressBar* progressBar;
    QPlainTextEdit* logView;
    bool complete = false;
    QList<File> filesToUpdate;
};
