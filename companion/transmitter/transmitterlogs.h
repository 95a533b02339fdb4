// The tree of a transmitter's logs on the log-sync page: day folders and log files under the
// volume's "Log" folder, a check box on every log that can still be copied into the library,
// and for each log the library model it will be filed under, chosen in a combo box.
#pragma once

#include "shell/databasemanager.h"
#include "transmitter/checkablefilesystemmodel.h"

#include <QComboBox>
#include <QDateTime>
#include <QIcon>
#include <QHash>
#include <QMap>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTreeView>

class TransmitterLogsModel : public CheckableFileSystemModel
{
    Q_OBJECT
public:
    enum Roles {
        FileNameRole = Qt::UserRole,
        ModelListRole = Qt::UserRole + 1,
        ModelDataRole = Qt::UserRole + 2,
        DateTimeRole = Qt::UserRole + 3,
    };

    explicit TransmitterLogsModel(QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    ModelData getIndexModelData(const QModelIndex& index) const;
    static QString readLogModel(const QString& path);
    // The recording time of a log: the date of its day folder joined with the time of its
    // name, in local time; invalid when either name is not a date or time.
    QDateTime logDateTime(const QModelIndex& index) const;

public slots:
    void newModelRows(const QModelIndex& parent, int firstRow, int lastRow);

private:
    bool isLogFile(const QModelIndex& index) const;
    // The position of the log's model in the library models; resolved on first use.
    int resolveModel(const QModelIndex& column2) const;
    bool isStored(const QModelIndex& column0) const;

    QIcon logIcon;
    mutable QList<ModelData> libraryModels;
    // The position of each log's model in libraryModels, by the log's path.
    mutable QHash<QString, int> logModels;
    // Library look-ups by log time, so repaints do not query the database again.
    mutable QHash<qint64, bool> storedCache;
};

class TransmitterLogsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TransmitterLogsFilterModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

class TransmitterLogsView : public QTreeView
{
    Q_OBJECT
public:
    explicit TransmitterLogsView(QWidget* parent = nullptr);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ComboBoxItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    class FilteredComboBox : public QComboBox
    {
    public:
        using QComboBox::QComboBox;

    protected:
        bool event(QEvent* event) override;
    };

    explicit ComboBoxItemDelegate(QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    static FilteredComboBox* comboOf(QWidget* editor);
};

namespace TransmitterLogs {
// Builds the log tree of a transmitter volume into the view: the model (parent: owner), the
// filter over it and the view's layout. The model's root is the volume; its "Log" folder is
// expanded.
TransmitterLogsFilterModel* assemble(TransmitterLogsModel* model, TransmitterLogsView* view, const QString& volume);
}
