// The transmitter update task of the transmitter wizard: introduction, the update check,
// an offer to back the transmitter up first (the backup task's pages), the overview, the
// progress and a closing page.
#pragma once

#include "devices/device.h"
#include "transmitter/fileworker.h"
#include "updates/updatessource.h"

#include <QList>
#include <QWizard>
#include <QWizardPage>

class QLabel;
class QListWidget;
class QMessageBox;
class QProgressBar;
class SimpleWebViewer;

class UpdateIntroPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit UpdateIntroPage(QWidget* parent);
};

class UpdateCheckPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit UpdateCheckPage(QWidget* parent);
    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;

    QListWidget* list() const { return updateList; }
    QLabel* status() const { return statusLabel; }
    QLabel* deviceBlock() const { return deviceLabel; }
    SimpleWebViewer* viewer() const { return descriptionViewer; }

signals:
    void selectedUpdateChanged(Update update);

public slots:
    void onUpdatesDataReady();
    void onUpdatesDataError(const QString& message);
    void onConnectedDevicesChanged(Vector<Device> devices);

private:
    void onSelectionChanged();

    UpdatesSource updatesSource;
    QList<Update> updates;
    QLabel* deviceLabel;
    QProgressBar* progressBar;
    QLabel* statusLabel;
    QListWidget* updateList;
    SimpleWebViewer* descriptionViewer;
    QMessageBox* errorBox = nullptr;
};

class UpdateBackupSettingsPromptPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit UpdateBackupSettingsPromptPage(QWidget* parent);
    void initializePage() override;
    void cleanupPage() override;
    int nextId() const override;

public slots:
    void onSkipClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* promptLabel;
    bool skipRequested = false;
    QList<QWizard::WizardButton> savedButtonLayout;
};

class UpdateFinishPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit UpdateFinishPage(QWidget* parent);
    int nextId() const override { return -1; }
};

class UpdaterPages : public TransmitterPages
{
public:
    static UpdaterPages* getInstance();
    int firstPage() const override { return 0; }
    int lastPage() const override { return 8; }
    QList<QWizardPage*> createPages(QWidget* parent) override;
    QString getIntent() const override { return intent; }
    QString getDescription() const override { return description; }

private:
    UpdaterPages();
    QString intent;
    QString description;
};
