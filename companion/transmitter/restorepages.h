// The restore task of the transmitter wizard: introduction, the choice of a stored backup or
// a zip file (a backup, or an update package for this transmitter), progress and a closing page.
#pragma once

#include "transmitter/fileworker.h"
#include "transmitter/progresspage.h"
#include "transmitter/restoreworker.h"

#include <QWizardPage>

class BackupsModel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTextEdit;
class QTreeView;
class QTreeWidget;

namespace RestoreFiles {
// The update file of a hardware code ("AVREL.BIN" ...); empty for a code in no row.
QString updateFileName(int hardwareCode);
// What a zip file is for this transmitter: 0 a backup, 1 its update package, -1 neither (or
// not readable as a zip).
int classifyZip(const QString& path, int hardwareCode);
}

class RestoreIntroPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit RestoreIntroPage(QWidget* parent);
};

class RestoreSelectionPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit RestoreSelectionPage(QWidget* parent);
    void initializePage() override;
    bool validatePage() override;

    QTabWidget* tabs() const { return tabWidget; }
    QTreeView* backupList() const { return list; }
    QLineEdit* fileEdit() const { return fileLine; }
    QTreeWidget* contentsTree() const { return contents; }
    QTextEdit* descriptionBox() const { return description; }

signals:
    void backupSelected(BackupSource source);

private:
    QTabWidget* tabWidget;
    QTreeView* list;
    BackupsModel* model;
    QSortFilterProxyModel* proxy;
    QTextEdit* description;
    QTreeWidget* contents;
    QLineEdit* fileLine;
    QPushButton* browseButton;
};

class RestoreProgressPage : public LoggedProgressPage
{
    Q_OBJECT
public:
    explicit RestoreProgressPage(QWidget* parent);
    void initializePage() override;

public slots:
    void onRestoreError(RestoreWorker::ErrorType error, QString message);
    void onRequestBackupFromDb(int backupId);
    void setBackupSource(const BackupSource& source);

private:
    RestoreWorker* restoreWorker() const { return static_cast<RestoreWorker*>(worker); }

    BackupSource source;
};

class RestoreFinishPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit RestoreFinishPage(QWidget* parent);
    int nextId() const override { return -1; }
};

class RestorePages : public TransmitterPageSet
{
public:
    RestorePages();
    QList<QWizardPage*> createPages(QWidget* parent) override;
};
