/*
 * Feeds a read-only table of a device's records and builds the page list and busy-cursor count
 * that go with it. Row count and cell text come from the derived model through recordCount and
 * cellText; other roles and columns go to the base classes. Each cursor that is pushed is restored
 * at most once.
 */
#include "devices/devicerecordsmodel.h"

#include <QGuiApplication>
#include <QIcon>
#include <QListWidget>

DeviceRecordsModel::DeviceRecordsModel(QObject* parent) : SelectableTableModel(parent)
{
    setColumnCount(3);
    setHeaderData(0, Qt::Horizontal, tr("Date"));
    setHeaderData(1, Qt::Horizontal, tr("Profile"));
    setHeaderData(2, Qt::Horizontal, tr("Size"));
}

int DeviceRecordsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and a cell has no child rows.
    return parent.isValid() ? 0 : recordCount();
}

QVariant DeviceRecordsModel::data(const QModelIndex& index, int role) const
{
    // cellText is promised a row that exists, so a row at or past recordCount gets an empty value
    // before it is reached.
    if (!index.isValid() || index.row() >= recordCount())
        return QVariant();
    const int column = index.column();
    if (column <= 2 && role == Qt::DisplayRole)
        return cellText(index.row(), column);
    if (column <= 2 && role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return SelectableTableModel::data(index, role);
}

Qt::ItemFlags DeviceRecordsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() <= 2)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index);
}

QListWidget* DeviceRecordsWindow::makePageList(QWidget* parent, const QList<Page>& pages)
{
    auto* list = new QListWidget(parent);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(96, 96));
    list->setMovement(QListView::Static);
    list->setMinimumWidth(140);
    list->setMaximumWidth(140);
    list->setSpacing(12);
    for (const Page& page : pages) {
        auto* item = new QListWidgetItem(list);
        item->setIcon(QIcon(QString::fromLatin1(page.icon)));
        item->setText(page.text);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    list->setCurrentRow(0);
    return list;
}

void BusyCursors::push()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    pushed++;
}

void BusyCursors::pop()
{
    // An unmatched pop changes nothing, so a cursor that other code set stays in place.
    if (pushed <= 0)
        return;
    pushed--;
    QGuiApplication::restoreOverrideCursor();
}

void BusyCursors::popAll()
{
    while (pushed > 0)
        pop();
}
