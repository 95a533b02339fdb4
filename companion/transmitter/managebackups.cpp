/*
 * Lists the backups held in the library database and deletes one on request. The model runs a
 * fixed query, loads the whole result at once and turns raw columns into readable text, with typed
 * values under a second role for sorting. A proxy sorts between model and view, so a row of the
 * view has to be mapped back before the model acts on it. A deletion goes to the database first
 * and the table is then read again, so no separate list has to be kept in step.
 */
#include "transmitter/managebackups.h"

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "transmitter/transmitterwatcher.h"
#include "transmitter/wizardprompt.h"
#include "updates/datetime.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QStyle>
#include <QTextEdit>
#include <QTimeZone>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWizard>

// Columns are addressed by their position here: 0 id, 1 name, 2 hwid, 3 description, 4
// dateCreated, 5 size. A changed order has to be followed in data, headerData, the list set-up and
// the pages that read siblings.
const QString BackupsModel::queryString =
    QStringLiteral("SELECT id, name, hwid, description, dateCreated, size FROM backups");

BackupsModel::BackupsModel(QObject* parent) : QSqlQueryModel(parent)
{
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this] { query(); });
    reload();
}

BackupsModel::~BackupsModel() = default;

void BackupsModel::query()
{
    setQuery(queryString, Config::getDatabase()->connection());
    // Every row read now: a statement left open holds every other connection's writes.
    while (canFetchMore())
        fetchMore();
}

void BackupsModel::reload()
{
    beginResetModel();
    // The base class signals its own changes during the read. With signals blocked, views get the
    // single reset around it and find every row in place when it ends.
    blockSignals(true);
    query();
    blockSignals(false);
    endResetModel();
}

QDateTime BackupsModel::createdAt(const QModelIndex& index) const
{
    // The stored clock time is taken as UTC: setTimeZone relabels it without shifting, then
    // toLocalTime shifts it. A stored 10:00 becomes 12:00 where local time is two hours ahead.
    QDateTime when = QDateTime::fromString(QSqlQueryModel::data(index).toString(), Qt::ISODate);
    when.setTimeZone(QTimeZone::utc());
    return when.toLocalTime();
}

QVariant BackupsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == 2)
            return QString::fromLatin1(Transmitters::nameForHardware(QSqlQueryModel::data(index).toInt()));
        if (column == 4)
            return createdAt(index).toString(DateTime::shortDateTimeFormat(QLocale()));
        if (column == 5)
            return QString::fromLatin1(sizeToHumanReadable(QSqlQueryModel::data(index).toInt()));
        return QSqlQueryModel::data(index, role);
    }
    // Sort values for date and size keep their type: as text, 9 would sort after 10, and dates
    // would follow the locale's format. The other columns sort by what is displayed, so column 2
    // goes by transmitter name, not by code.
    if (role == Qt::UserRole) {
        if (column == 4)
            return createdAt(index);
        if (column == 5)
            return QSqlQueryModel::data(index).toLongLong();
        return data(index, Qt::DisplayRole);
    }
    if (role == Qt::TextAlignmentRole && column == 5)
        return int(Qt::AlignRight);
    return QSqlQueryModel::data(index, role);
}

QVariant BackupsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case 1:
            return tr("Backup name");
        case 2:
            return tr("Transmitter");
        case 4:
            return tr("Creation date");
        case 5:
            return tr("Size");
        default:
            break;
        }
    }
    return QSqlQueryModel::headerData(section, orientation, role);
}

bool BackupsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    bool ok = true;
    // Ids come from the result still loaded, which stays until endRemoveRows emits rowsRemoved and
    // so triggers the new read. The first failed deletion stops the loop; rows deleted before it
    // stay deleted, and the new read shows what is left.
    for (int r = row + count - 1; r >= row && ok; --r)
        ok = Config::getDatabase()->deleteBackup(QSqlQueryModel::data(index(r, 0)).toInt());
    endRemoveRows();
    return ok;
}

void BackupViews::setUpBackupList(QTreeView* view, QSortFilterProxyModel* proxy)
{
    view->setStyleSheet(QStringLiteral("QTreeView::item { padding: 0px 6px; }"));
    // The header has no sections before a model is set, so hiding and sizing columns come after
    // this. setModel also gives the view a new selection model, so callers connect to
    // selectionModel() after this function.
    view->setModel(proxy);
    view->setRootIsDecorated(false);
    view->setColumnHidden(0, true);
    view->setColumnHidden(3, true);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The name takes the room the transmitter, the date and the size leave: they are shown whole.
    for (int column : {2, 4, 5})
        view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    view->setSortingEnabled(true);
    view->sortByColumn(4, Qt::DescendingOrder);
}

ManageBackupsManagePage::ManageBackupsManagePage(QWidget* parent)
    : QWizardPage(parent),
      model(new BackupsModel(this)),
      proxy(new QSortFilterProxyModel(this)),
      view(new QTreeView(this)),
      descriptionLabel(new QLabel(tr("Description"), this)),
      descriptionView(new QTextEdit(this))
{
    setTitle(tr("Backups viewer"));
    setButtonText(QWizard::FinishButton, tr("Close"));
    setFinalPage(true);
    proxy->setSourceModel(model);
    proxy->setSortRole(Qt::UserRole);
    BackupViews::setUpBackupList(view, proxy);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &ManageBackupsManagePage::onCustomMenuRequested);
    descriptionView->setReadOnly(true);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    descriptionView->setPlainText(current.siblingAtColumn(3).data().toString());
                else
                    descriptionView->clear();
            });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addSpacing(10);
    layout->addWidget(descriptionLabel);
    layout->addWidget(descriptionView);
}

void ManageBackupsManagePage::initializePage()
{
    if (wizard() != nullptr)
        wizard()->setOption(QWizard::NoBackButtonOnLastPage, false);
    model->reload();
    view->clearSelection();
    view->setCurrentIndex(QModelIndex());
    descriptionView->clear();
}

void ManageBackupsManagePage::cleanupPage()
{
    if (wizard() != nullptr)
        wizard()->setOption(QWizard::NoBackButtonOnLastPage, true);
    QWizardPage::cleanupPage();
}

void ManageBackupsManagePage::onCustomMenuRequested(const QPoint& pos)
{
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid())
        return;
    QMenu menu(this);
    QAction* remove = menu.addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Delete backup"));
    if (menu.exec(view->viewport()->mapToGlobal(pos)) != remove)
        return;
    if (!WizardPrompt::question(this, tr("Delete backup"), tr("Do you really want to permanently remove the backup?")))
        return;
    // The view is sorted, so its row number may differ from the model's: the newest backup is at
    // row 0 by default, wherever the query returned it.
    const QModelIndex source = proxy->mapToSource(index);
    if (!model->removeRows(source.row(), 1))
        WizardPrompt::critical(this, tr("Error"), tr("There was an error while removing the backup."));
}

ManageBackupsPages::ManageBackupsPages()
    : TransmitterPageSet(QCoreApplication::translate("ManageBackupsPages", "View backups"),
                         QCoreApplication::translate("ManageBackupsPages", "Browse and remove transmitter backups in database."), 0)
{
}

QList<QWizardPage*> ManageBackupsPages::createPages(QWidget* parent) { return {new ManageBackupsManagePage(parent)}; }
