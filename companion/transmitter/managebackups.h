// The backups stored in the library database: the list model that shows them readably and the
// wizard task that lists and deletes them.
#pragma once

#include "transmitter/fileworker.h"

#include <QSqlQueryModel>
#include <QWizardPage>

class QLabel;
class QSortFilterProxyModel;
class QTextEdit;
class QTreeView;

class BackupsModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    static const QString queryString;

    explicit BackupsModel(QObject* parent = nullptr);
    ~BackupsModel() override;

    void reload();
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    void query();  // the backups read again, every row
    QDateTime createdAt(const QModelIndex& index) const;
};

class ManageBackupsManagePage : public QWizardPage
{
    Q_OBJECT
public:
    explicit ManageBackupsManagePage(QWidget* parent);

    void initializePage() override;
    void cleanupPage() override;
    int nextId() const override { return -1; }

    QTreeView* backupView() const { return view; }
    QTextEdit* descriptionBox() const { return descriptionView; }

public slots:
    void onCustomMenuRequested(const QPoint& pos);

private:
    BackupsModel* model;
    QSortFilterProxyModel* proxy;
    QTreeView* view;
    QLabel* descriptionLabel;
    QTextEdit* descriptionView;
};

class ManageBackupsPages : public TransmitterPageSet
{
public:
    ManageBackupsPages();
    QList<QWizardPage*> createPages(QWidget* parent) override;
};

namespace BackupViews {
// The list of stored backups as the backup and restore pages show it: newest first, id and
// description hidden, the name stretching.
void setUpBackupList(QTreeView* view, QSortFilterProxyModel* proxy);
}
