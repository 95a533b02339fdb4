/*
 * Keeps a check mark per table row in step with the row selection, and adds a box in the header
 * that selects or clears everything. The selection is the source of truth: clicks change the
 * selection model, whose signal makes the table model store the check states and the view
 * recompute the header box. Toggling that box takes the same path, because it only asks the view
 * to select all or nothing. The check column comes after the data columns, so the model, the
 * header and the view each find it as the last one.
 */
#include "transmitter/selectabletable.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

SelectableTableModel::SelectableTableModel(QObject* parent) : QAbstractTableModel(parent), header(1) {}

QModelIndex SelectableTableModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    // Asking for a check cell makes sure its state exists: with an empty list, row 4 appends five
    // unchecked entries. The hasIndex test above bounds this growth by the row count.
    if (column == dataColumns) {
        while (checkStates.size() <= row)
            checkStates.append(Qt::Unchecked);
    }
    return createIndex(row, column);
}

int SelectableTableModel::columnCount(const QModelIndex&) const { return dataColumns + 1; }

QVariant SelectableTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != dataColumns || role != Qt::CheckStateRole)
        return QVariant();
    // A row with no stored state yet reads as unchecked, and the list is not grown for it.
    if (index.row() >= checkStates.size())
        return int(Qt::Unchecked);
    return int(checkStates.at(index.row()));
}

bool SelectableTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (index.column() == dataColumns && role == Qt::CheckStateRole) {
        bool ok = false;
        const int state = value.toInt(&ok);
        // Only the values 0 to 2 of Qt::CheckState pass, so the cast below cannot store a state
        // outside the enum.
        if (!ok || state < Qt::Unchecked || state > Qt::Checked)
            return false;
        while (checkStates.size() <= index.row())
            checkStates.append(Qt::Unchecked);
        checkStates[index.row()] = Qt::CheckState(state);
        return true;
    }
    return QAbstractItemModel::setData(index, value, role);
}

QVariant SelectableTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= header.size())
        return QVariant();
    const QMap<int, QVariant>& map = header.at(section);
    if (map.contains(role))
        return map.value(role);
    // A title stored under EditRole alone is also what the header displays.
    if (role == Qt::DisplayRole && map.contains(Qt::EditRole))
        return map.value(Qt::EditRole);
    return QVariant();
}

bool SelectableTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // The check column's own section, equal to dataColumns, is refused too, so it never gets a
    // stored title.
    if (orientation == Qt::Vertical || section < 0 || section >= dataColumns)
        return false;
    // The size doubles until the section fits: from 1, section 2 gives 2 and then 4. The minimum
    // of 1 keeps an empty list from doubling to 0 forever.
    while (header.size() <= section)
        header.resize(qMax<qsizetype>(1, header.size() * 2));
    header[section][role] = value;
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

// Receives only the change in the selection, so rows outside both lists keep their state. The
// lists hold cells of every selected column; setData above stores a state just for the one in the
// check column.
void SelectableTableModel::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    for (const QModelIndex& index : selected.indexes())
        setData(index, int(Qt::Checked), Qt::CheckStateRole);
    for (const QModelIndex& index : deselected.indexes())
        setData(index, int(Qt::Unchecked), Qt::CheckStateRole);
}

namespace SelectableTableWidgetPrivate {

SelectableHeaderWidget::SelectableHeaderWidget(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

void SelectableHeaderWidget::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The base class may leave the painter's pen, font or clip changed, which would affect the box
    // drawn afterwards.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (model() == nullptr || logicalIndex != model()->columnCount() - 1)
        return;
    static const QSize indicator = QCheckBox().iconSize();
    QStyleOptionButton option;
    // Centred vertically: a 16 pixel box in a 30 pixel header starts 7 pixels down.
    option.rect = QRect(rect.left() + 2, rect.top() + (height() - indicator.height()) / 2, indicator.width(),
                        indicator.height());
    option.state = QStyle::State_Enabled | QStyle::State_Active | (checked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
    // Remembered for the hit test in mouseReleaseEvent; until the last section has been painted
    // there is no box to hit.
    boxRect = option.rect;
}

void SelectableHeaderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    if (boxRect.contains(event->position().toPoint())) {
        // Flipped before the signal, since the selection change it causes may call setChecked with
        // the state worked out from the rows.
        checked = !checked;
        viewport()->update();
        emit itemsSelectionChanged(checked);
    }
}

}  // namespace SelectableTableWidgetPrivate

SelectableTableView::SelectableTableView(QWidget* parent) : QTableView(parent)
{
    auto* headerWidget = new SelectableTableWidgetPrivate::SelectableHeaderWidget(Qt::Horizontal, this);
    connect(headerWidget, &SelectableTableWidgetPrivate::SelectableHeaderWidget::itemsSelectionChanged, this,
            &SelectableTableView::selectAllItems);
    setHorizontalHeader(headerWidget);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFocusPolicy(Qt::NoFocus);
    QPalette p = palette();
    // Selected rows keep their active colours when the window is inactive, so the selection does
    // not seem to fade.
    p.setBrush(QPalette::Inactive, QPalette::Highlight, QBrush(p.color(QPalette::Active, QPalette::Highlight)));
    p.setBrush(QPalette::Inactive, QPalette::HighlightedText,
               QBrush(p.color(QPalette::Active, QPalette::HighlightedText)));
    setPalette(p);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Clickable sections would let a click on a header select a whole row or column; the header
    // box does its own hit test and does not need them.
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsClickable(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (doubleClickFlag)
            emit itemDoubleClicked(index);
    });
}

// In ExtendedSelection mode a plain click replaces the selection and Shift selects a range.
// Dropping Shift and adding Control makes a click toggle its row and leave the others alone.
static QMouseEvent selectableToggleEvent(QMouseEvent* event)
{
    const Qt::KeyboardModifiers modifiers = (event->modifiers() & ~Qt::ShiftModifier) | Qt::ControlModifier;
    return QMouseEvent(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                       event->button(), event->buttons(), modifiers, event->pointingDevice());
}

void SelectableTableView::mousePressEvent(QMouseEvent* event)
{
    QMouseEvent changed = selectableToggleEvent(event);
    QAbstractItemView::mousePressEvent(&changed);
}

void SelectableTableView::mouseMoveEvent(QMouseEvent* event)
{
    QMouseEvent changed = selectableToggleEvent(event);
    QAbstractItemView::mouseMoveEvent(&changed);
}

void SelectableTableView::mouseReleaseEvent(QMouseEvent* event) { QAbstractItemView::mouseReleaseEvent(event); }

void SelectableTableView::keyPressEvent(QKeyEvent* event) { QAbstractItemView::keyPressEvent(event); }

void SelectableTableView::setModel(QAbstractItemModel* model)
{
    // Must come first: the base call installs a selection model for the new model, and the
    // connections below attach to that one.
    QTableView::setModel(model);
    auto* selectable = qobject_cast<SelectableTableModel*>(model);
    if (selectable == nullptr)
        return;
    // The last argument is one past the final section. With 3 columns the loop reaches section 3,
    // which matches neither branch there and is skipped.
    onColumnCountChanged(Qt::Horizontal, 0, selectable->columnCount());
    connect(selectable, &QAbstractItemModel::headerDataChanged, this, &SelectableTableView::onColumnCountChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, selectable, &SelectableTableModel::selectionChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &SelectableTableView::onSelectionChenged);
}

void SelectableTableView::setSelectionModel(QItemSelectionModel* selection)
{
    QTableView::setSelectionModel(selection);
    // Connected here rather than in setModel, so a selection model installed on its own also
    // updates the header box.
    if (selection != nullptr)
        connect(selection, &QItemSelectionModel::selectionChanged, this, &SelectableTableView::updateHeaderCheckstate);
}

void SelectableTableView::onColumnCountChanged(Qt::Orientation, int first, int last)
{
    if (model() == nullptr)
        return;
    const int lastColumn = model()->columnCount() - 1;
    for (int section = first; section <= last; ++section) {
        if (section == lastColumn) {
            horizontalHeader()->setSectionResizeMode(section, QHeaderView::Fixed);
            horizontalHeader()->resizeSection(section, 30);
        } else if (section < lastColumn) {
            horizontalHeader()->setSectionResizeMode(section, QHeaderView::Stretch);
        }
    }
}

void SelectableTableView::updateHeaderCheckstate(const QItemSelection&, const QItemSelection&)
{
    auto* headerWidget = qobject_cast<SelectableTableWidgetPrivate::SelectableHeaderWidget*>(horizontalHeader());
    if (headerWidget == nullptr || model() == nullptr)
        return;
    // The box is on only when every row is selected; deselecting a single row turns it off.
    headerWidget->setChecked(selectionModel()->selectedRows(0).size() == model()->rowCount());
}

void SelectableTableView::onSelectionChenged(const QItemSelection& selected, const QItemSelection&)
{
    if (model() == nullptr)
        return;
    // True only when the latest change selected one full row and it is now the sole selection.
    // With 3 columns that means 3 newly selected cells. Deselecting one of two rows also leaves
    // one selected, but adds no cells, so the flag is false and a double click is not passed on.
    doubleClickFlag = selectionModel()->selectedRows(0).size() == 1 && selected.indexes().size() == model()->columnCount();
}

void SelectableTableView::selectAllItems(bool selected)
{
    if (model() == nullptr)
        return;
    // Both calls go through the selection model, so the stored check states follow without being
    // set here.
    if (selected)
        selectAll();
    else
        clearSelection();
}
