// A file-system model with a tri-state check box in the first column: a state set on an item
// reaches everything loaded below it and every ancestor shows whether its contents are all,
// partly or not ticked; items loaded later take their parent's state.
#pragma once

#include <QFileSystemModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QTimer>

class CheckableFileSystemModel : public QFileSystemModel
{
    Q_OBJECT
public:
    struct IndexProperties
    {
        int checkState = 0;
        int itemFlags = 0;
    };

    explicit CheckableFileSystemModel(QObject* parent = nullptr);
    ~CheckableFileSystemModel() override;

    void setFlags(const QModelIndex& index, Qt::ItemFlags flags);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void rootPathRemoved();

public slots:
    void onNewRows(const QModelIndex& parent, int first, int last);

protected:
    void setDataDownward(const QModelIndex& index, Qt::CheckState state);
    void setDataUpward(const QModelIndex& index, Qt::CheckState state);
    bool isForeign(const QModelIndex& index) const { return !index.isValid() || index.model() != this; }

private:
    // Announces a root that was there and is gone. Runs on every row removal and, since a
    // folder that vanishes as a whole removes no rows, every half second as well.
    void checkRoot();

    bool rootSeen = false;
    QTimer rootCheck;
    QHash<QPersistentModelIndex, IndexProperties> properties;
};
