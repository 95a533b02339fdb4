// The backup task of the transmitter wizard: introduction, what to back up, where to save it,
// the worker's progress and a closing page.
#pragma once

#include "transmitter/backupworker.h"
#include "transmitter/checkablefilesystemmodel.h"
#include "transmitter/fileworker.h"
#include "transmitter/progresspage.h"

#include <QPointer>
#include <QWizardPage>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class TransmitterWizard;

namespace BackupLimits {
constexpr qint64 kRecommended = 8388608;  // database backups above this are asked about
constexpr qint64 kMaximum = 33554432;     // and above this refused
// The sum of the sizes of the paths as the file system reports them.
qint64 totalSize(const QStringList& paths);
// A byte count as the program writes sizes ("%.0f %s", steps of 1000), for counts of any size.
QString sizeText(qint64 bytes);
// A zip file name the file storage accepts.
bool isValidFileName(const QString& name);
}

class BackupIntroPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit BackupIntroPage(QWidget* parent);
};

class BackupSelectionPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit BackupSelectionPage(QWidget* parent);
    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override { return complete; }

    QComboBox* scopeBox() const { return combo; }
    QTreeView* treeView() const { return view; }
    CheckableFileSystemModel* fileModel() const { return model; }
    // The ticked paths under the root, every folder before its contents.
    QStringList collectSelected(const QModelIndex& index);

signals:
    void pathsSelected(QStringList paths);

public slots:
    void onNextClicked();
    void onCheckStateChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void onBackupTypeChanged(int comboIndex);
    void onDirectoryLoaded(const QString& path);
    void initializeModel();

private:
    QLabel* label;
    QComboBox* combo;
    QTreeView* view;
    QPointer<CheckableFileSystemModel> model;
    bool complete = false;
};

class BackupInformationPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit BackupInformationPage(QWidget* parent);
    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    static QList<QTreeWidgetItem*> createTree(int& index, const QStringList& paths, const QString& prefix,
                                              QTreeWidgetItem* parent);

    QRadioButton* databaseButton() const { return dbRadio; }
    QRadioButton* fileButton() const { return fileRadio; }
    QLineEdit* nameEdit() const { return nameLine; }
    QLineEdit* fileEdit() const { return fileLine; }
    QTreeWidget* contentsTree() const { return contents; }
    QLabel* overview() const { return overviewLabel; }

signals:
    void saveLocationChanged(BackupInfo info);

public slots:
    void saveToDbChecked(bool checked);
    void saveToFileChecked(bool checked);
    void setBackupPaths(const QStringList& paths);

private:
    QLabel* overviewLabel;
    QRadioButton* dbRadio;
    QLabel* nameLabel;
    QLineEdit* nameLine;
    QLabel* descriptionLabel;
    class QPlainTextEdit* descriptionEdit;
    QRadioButton* fileRadio;
    QLineEdit* fileLine;
    QPushButton* browseButton;
    QTreeWidget* contents;
    QStringList paths;
};

class BackupBackupProgressPage : public LoggedProgressPage
{
    Q_OBJECT
public:
    explicit BackupBackupProgressPage(QWidget* parent);
    void initializePage() override;
    bool validatePage() override;

public slots:
    void onBackupError(BackupWorker::ErrorType error, QString message);
    void onInsertBackupDbRequest(int hwid, QString name, QString description, QStringList fileList, QByteArray backup);
    void setBackupPaths(const QStringList& paths);
    void setBackupInfo(const BackupInfo& info);

private:
    QStringList paths;
    BackupInfo info;
};

class BackupFinishPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit BackupFinishPage(QWidget* parent);
    int nextId() const override { return -1; }
};

class BackupPages : public TransmitterPageSet
{
public:
    BackupPages();
    QList<QWizardPage*> createPages(QWidget* parent) override;
};

namespace WizardPages {
// The transmitter wizard of a page, or null.
TransmitterWizard* transmitterWizard(QWizardPage* page);
// The transmitter's volume path and its name as texts.
QString volumePath(const TransmitterWizard* wizard);
QString transmitterName(const TransmitterWizard* wizard);
}
