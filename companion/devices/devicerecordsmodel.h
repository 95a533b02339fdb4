// What the record windows of the terminal device and the GPS logger share: a check-box table
// of a device's records with the columns "Date", "Profile" and "Size" (right-aligned, never
// editable), an icon list of pages beside it, and a count of the busy cursors a window set.
#pragma once

#include "transmitter/selectabletable.h"

#include <QList>
#include <QString>

class QListWidget;
class QWidget;

class DeviceRecordsModel : public SelectableTableModel
{
    Q_OBJECT
public:
    explicit DeviceRecordsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    virtual int recordCount() const = 0;
    // The text of a data column (0 date, 1 profile, 2 size) of a row that exists.
    virtual QString cellText(int row, int column) const = 0;

    // Replaces the held list, telling the views of the rows that go and come.
    template <typename List>
    void replaceRecords(List& held, const List& list)
    {
        if (!held.isEmpty()) {
            beginRemoveRows(QModelIndex(), 0, int(held.size()) - 1);
            held.clear();
            endRemoveRows();
        }
        if (!list.isEmpty()) {
            beginInsertRows(QModelIndex(), 0, int(list.size()) - 1);
            held = list;
            endInsertRows();
        }
    }
};

namespace DeviceRecordsWindow {
struct Page
{
    const char* icon;
    QString text;
};
// The icon list of a record window's pages, the first one current.
QListWidget* makePageList(QWidget* parent, const QList<Page>& pages);
}  // namespace DeviceRecordsWindow

// The busy cursors a window set and has not restored yet.
class BusyCursors
{
public:
    void push();
    void pop();
    void popAll();
    int count() const { return pushed; }

private:
    int pushed = 0;
};
