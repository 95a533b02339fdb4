// Paints a row of the app manager's list: the app's icon, its name in a larger font and its
// author; the last selected row grows by the version and a summary of the supported
// transmitters. Installed apps carry a badge: a check mark, or a reload symbol when the
// installed main file differs from the catalogue's.
#pragma once

#include <QIcon>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStyledItemDelegate>

class QItemSelection;

class AppsListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr double TITLE_SIZE_MULTIPLIER = 1.4;

    explicit AppsListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QRect getDecorationRect(const QStyleOptionViewItem& option) const;
    QRect getTextRect(const QStyleOptionViewItem& option) const;
    void appItemDrawIcon(QPainter* painter, const QStyleOptionViewItem& option) const;
    void appItemDrawText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    static QString getSupportedTransmittersString(const QList<int>& hardwareIds);

    const QPersistentModelIndex& expandedIndex() const { return expanded; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    QPixmap defaultIcon;
    QIcon installedIcon;
    QIcon updateIcon;
    QPersistentModelIndex expanded;
};
