// A table of records that the user ticks for a later action: the model adds a check column
// after its subclass's data columns, the view toggles rows with plain clicks and its header
// carries a check-all box over the check column. Selection and check states stay equal.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelection>
#include <QList>
#include <QMap>
#include <QTableView>

// Holds the subclass's data column count and one list of check states, which the view's selection
// and the check column both act on.
class SelectableTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SelectableTableModel(QObject* parent = nullptr);

    // Stores the number and emits no model signal, so a view that is already attached does not
    // hear of a change; set it before attaching one.
    void setColumnCount(int count) { dataColumns = count; }
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

public slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    QList<QMap<int, QVariant>> header;
    // Mutable, so that const members such as data() and columnCount() can change it while they
    // answer a view.
    mutable QList<Qt::CheckState> checkStates;
    int dataColumns = 0;
};

namespace SelectableTableWidgetPrivate {

class SelectableHeaderWidget : public QHeaderView
{
    Q_OBJECT
public:
    SelectableHeaderWidget(Qt::Orientation orientation, QWidget* parent);

    bool isChecked() const { return checked; }
    // Emits no itemsSelectionChanged, so code that brings the box in line with the selection does
    // not trigger a select-all in return.
    void setChecked(bool state)
    {
        checked = state;
        // Header sections are painted on the viewport, so the repaint has to be asked of it, not
        // of the header widget.
        viewport()->update();
    }
    QRect checkBoxRect() const { return boxRect; }

signals:
    void itemsSelectionChanged(bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool checked = false;
    // Mutable because paintSection() is const and could not record a rectangle otherwise; until
    // one is set it is null and contains no point.
    mutable QRect boxRect;
};

}  // namespace SelectableTableWidgetPrivate

class SelectableTableView : public QTableView
{
    Q_OBJECT
public:
    explicit SelectableTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // QAbstractItemView::setModel() installs a new selection model through this virtual method, so
    // connections to the former one do not carry over.
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    bool doubleClickArmed() const { return doubleClickFlag; }

signals:
    void itemDoubleClicked(QModelIndex index);

public slots:
    void selectAllItems(bool selected);
    void onColumnCountChanged(Qt::Orientation orientation, int first, int last);
    void updateHeaderCheckstate(const QItemSelection& selected, const QItemSelection& deselected);
    void onSelectionChenged(const QItemSelection& selected, const QItemSelection& deselected);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool doubleClickFlag = false;
};
