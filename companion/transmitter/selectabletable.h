// A table whose rows are picked by check boxes: the model adds a selection column after its
// own columns that mirrors the rows selected in the view, and the view's header selects or
// clears every row.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QList>
#include <QMap>
#include <QSet>
#include <QTableView>

class SelectableTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SelectableTableModel(QObject* parent = nullptr);

    void setColumnCount(int count) { ownColumns = count; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    int selectionColumn() const { return ownColumns; }
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The rows the view has selected; the selection column shows them checked.
    void setSelectedRows(const QSet<int>& rows);

private:
    int ownColumns = 0;
    QMap<int, QVariant> headers;
    QSet<int> selectedRows;
};

// Header with a check box over the selection column.
class SelectableHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit SelectableHeaderView(QWidget* parent);
    void setChecked(Qt::CheckState state);
    Qt::CheckState checkState() const { return state; }

signals:
    void toggled(bool checked);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool isSelectionSection(int logicalIndex) const;
    Qt::CheckState state = Qt::Unchecked;
};

class SelectableTableView : public QTableView
{
    Q_OBJECT
public:
    static constexpr int kSelectionWidth = 30;

    explicit SelectableTableView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;

signals:
    void itemDoubleClicked(QModelIndex index);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void selectionUpdated();
    void applyColumnModes();

    SelectableHeaderView* header;
};
