#include "transmitter/selectabletable.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

SelectableTableModel::SelectableTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int SelectableTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ownColumns + 1;
}

bool SelectableTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    headers[section] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

QVariant SelectableTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant SelectableTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != ownColumns || role != Qt::CheckStateRole)
        return QVariant();
    return selectedRows.contains(index.row()) ? Qt::Checked : Qt::Unchecked;
}

void SelectableTableModel::setSelectedRows(const QSet<int>& rows)
{
    if (rows == selectedRows)
        return;
    selectedRows = rows;
    if (rowCount() > 0)
        emit dataChanged(index(0, ownColumns), index(rowCount() - 1, ownColumns), {Qt::CheckStateRole});
}

SelectableHeaderView::SelectableHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
}

bool SelectableHeaderView::isSelectionSection(int logicalIndex) const
{
    return model() != nullptr && logicalIndex == model()->columnCount() - 1;
}

void SelectableHeaderView::setChecked(Qt::CheckState s)
{
    if (s == state)
        return;
    state = s;
    viewport()->update();
}

void SelectableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!isSelectionSection(logicalIndex))
        return;
    QStyleOptionButton option;
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    option.rect = QRect(rect.x() + (rect.width() - box.width()) / 2, rect.y() + (rect.height() - box.height()) / 2,
                        box.width(), box.height());
    option.state = QStyle::State_Enabled;
    option.state |= state == Qt::Checked ? QStyle::State_On
                    : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                    : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}

void SelectableHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (isSelectionSection(logicalIndexAt(event->position().toPoint()))) {
        const bool check = state != Qt::Checked;
        setChecked(check ? Qt::Checked : Qt::Unchecked);
        emit toggled(check);
        return;
    }
    QHeaderView::mousePressEvent(event);
}

SelectableTableView::SelectableTableView(QWidget* parent) : QTableView(parent), header(new SelectableHeaderView(this))
{
    setHorizontalHeader(header);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::MultiSelection);
    setFocusPolicy(Qt::NoFocus);
    connect(header, &SelectableHeaderView::toggled, this, [this](bool checked) {
        if (checked)
            selectAll();
        else
            clearSelection();
    });
}

void SelectableTableView::setModel(QAbstractItemModel* m)
{
    QTableView::setModel(m);
    applyColumnModes();
    if (m != nullptr) {
        connect(m, &QAbstractItemModel::modelReset, this, &SelectableTableView::applyColumnModes);
        connect(m, &QAbstractItemModel::rowsInserted, this, &SelectableTableView::selectionUpdated);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &SelectableTableView::selectionUpdated);
    }
    if (selectionModel() != nullptr)
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &SelectableTableView::selectionUpdated);
}

void SelectableTableView::applyColumnModes()
{
    if (model() == nullptr)
        return;
    const int columns = model()->columnCount();
    for (int c = 0; c + 1 < columns; c++)
        header->setSectionResizeMode(c, QHeaderView::Stretch);
    if (columns > 0) {
        header->setSectionResizeMode(columns - 1, QHeaderView::Fixed);
        header->resizeSection(columns - 1, kSelectionWidth);
    }
}

void SelectableTableView::selectionUpdated()
{
    QSet<int> rows;
    if (selectionModel() != nullptr)
        for (const QModelIndex& i : selectionModel()->selectedRows())
            rows.insert(i.row());
    if (auto* m = qobject_cast<SelectableTableModel*>(model()))
        m->setSelectedRows(rows);
    const int total = model() == nullptr ? 0 : model()->rowCount();
    header->setChecked(rows.isEmpty() ? Qt::Unchecked
                       : rows.size() == total ? Qt::Checked
                                              : Qt::PartiallyChecked);
}

void SelectableTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && selectionModel() != nullptr && selectionModel()->selectedRows().size() == 1)
        emit itemDoubleClicked(index);
}
