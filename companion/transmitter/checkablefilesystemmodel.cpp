/*
 * Adds check boxes to a file system tree and reports when its root folder disappears. Check states
 * and flags are kept in properties, keyed by persistent index, and flags and data read them back
 * from there. A tick set through setData spreads down to the loaded rows and up to the ancestors,
 * while rows loaded later take theirs from the parent in onNewRows. That slot also arms the root
 * check, which a timer and row removals trigger.
 */
#include "transmitter/checkablefilesystemmodel.h"

#include <QDir>

CheckableFileSystemModel::CheckableFileSystemModel(QObject* parent) : QFileSystemModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &CheckableFileSystemModel::onNewRows);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CheckableFileSystemModel::checkRoot, Qt::DirectConnection);
    // The timer also finds a root that vanished without any row being removed.
    rootCheck.setInterval(500);
    connect(&rootCheck, &QTimer::timeout, this, &CheckableFileSystemModel::checkRoot);
    rootCheck.start();
}

CheckableFileSystemModel::~CheckableFileSystemModel() = default;

void CheckableFileSystemModel::checkRoot()
{
    // Clearing rootSeen first makes the signal fire once per disappearance; onNewRows arms it
    // again when the folder is back.
    if (rootSeen && !QDir(rootPath()).exists()) {
        rootSeen = false;
        emit rootPathRemoved();
    }
}

void CheckableFileSystemModel::setFlags(const QModelIndex& index, Qt::ItemFlags itemFlags)
{
    if (isForeign(index))
        return;
    // Replaces the base class's flags for column 0 entirely and keeps the check state. No
    // dataChanged is emitted.
    properties[QPersistentModelIndex(index)].itemFlags = int(itemFlags);
}

Qt::ItemFlags CheckableFileSystemModel::flags(const QModelIndex& index) const
{
    if (isForeign(index))
        return Qt::NoItemFlags;
    if (index.column() == 0) {
        const auto it = properties.constFind(QPersistentModelIndex(index));
        if (it == properties.constEnd())
            return QFileSystemModel::flags(index) | Qt::ItemIsUserCheckable;
        return Qt::ItemFlags(it->itemFlags);
    }
    // Other columns are enabled only if the stored flags of column 0 are; with nothing stored they
    // stay disabled.
    Qt::ItemFlags result = QFileSystemModel::flags(index) & ~Qt::ItemIsEnabled;
    const auto it = properties.constFind(QPersistentModelIndex(index.siblingAtColumn(0)));
    if (it != properties.constEnd() && (it->itemFlags & Qt::ItemIsEnabled))
        result |= Qt::ItemIsEnabled;
    return result;
}

QVariant CheckableFileSystemModel::data(const QModelIndex& index, int role) const
{
    if (isForeign(index))
        return QVariant();
    if (index.column() == 0 && role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable)) {
        const auto it = properties.constFind(QPersistentModelIndex(index));
        // A row with no stored entry counts as unchecked.
        return int(it == properties.constEnd() ? 0 : it->checkState);
    }
    return QFileSystemModel::data(index, role);
}

bool CheckableFileSystemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (isForeign(index))
        return false;
    bool converts = false;
    const int raw = value.toInt(&converts);
    // Only a number from 0 to 2 for the check state of column 0 is handled here; the rest goes to
    // the base class.
    if (role != Qt::CheckStateRole || index.column() != 0 || !converts || raw < Qt::Unchecked || raw > Qt::Checked)
        return QFileSystemModel::setData(index, value, role);
    // Persistent indexes turn invalid when their rows go away, so dead entries are cleared out
    // before new ones are added.
    for (auto it = properties.begin(); it != properties.end();) {
        if (!it.key().isValid())
            it = properties.erase(it);
        else
            ++it;
    }
    const auto state = Qt::CheckState(raw);
    // Stored before the two walks, because setDataUpward compares this row along with its
    // siblings.
    properties[QPersistentModelIndex(index)].checkState = state;
    setDataDownward(index, state);
    setDataUpward(index, state);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// Reaches only rows already loaded. A child that cannot be checked is skipped together with
// everything beneath it.
void CheckableFileSystemModel::setDataDownward(const QModelIndex& index, Qt::CheckState state)
{
    if (!hasChildren(index))
        return;
    for (int row = 0;; ++row) {
        const QModelIndex child = this->index(row, 0, index);
        if (!child.isValid())
            break;
        if (!(flags(child) & Qt::ItemIsUserCheckable))
            continue;
        properties[QPersistentModelIndex(child)].checkState = state;
        setDataDownward(child, state);
        emit dataChanged(child, child, {Qt::CheckStateRole});
    }
}

void CheckableFileSystemModel::setDataUpward(const QModelIndex& index, Qt::CheckState state)
{
    const QModelIndex parent = index.parent();
    if (!parent.isValid())
        return;
    // The parent takes the state if all its checkable children share it, otherwise it is partially
    // checked. With A ticked and B not, ticking A compares B's 0 with 2 and gives the parent 1,
    // which is then passed up the same way.
    Qt::CheckState parentState = state;
    for (int row = 0;; ++row) {
        const QModelIndex child = this->index(row, 0, parent);
        if (!child.isValid())
            break;
        if (!(flags(child) & Qt::ItemIsUserCheckable))
            continue;
        if (properties[QPersistentModelIndex(child)].checkState != state) {
            parentState = Qt::PartiallyChecked;
            break;
        }
    }
    properties[QPersistentModelIndex(parent)].checkState = parentState;
    // The recursion comes before the signal, so the topmost ancestor is announced first.
    setDataUpward(parent, parentState);
    emit dataChanged(parent, parent, {Qt::CheckStateRole});
}

void CheckableFileSystemModel::onNewRows(const QModelIndex& parent, int first, int last)
{
    if (!rootSeen && QDir(rootPath()).exists())
        rootSeen = true;
    for (int row = first; row <= last; ++row) {
        const QModelIndex child = index(row, 0, parent);
        const QPersistentModelIndex key(child);
        // Top-level rows have no parent to inherit from and start unchecked with their current
        // flags.
        if (!parent.isValid()) {
            const Qt::ItemFlags current = flags(child);
            properties[key] = IndexProperties{0, int(current)};
            continue;
        }
        if (parent.column() != 0)
            continue;
        const QPersistentModelIndex parentKey(parent);
        // The parent needs an entry first, since its state and flags are copied to the child
        // below.
        if (!properties.contains(parentKey)) {
            const Qt::ItemFlags current = flags(parent);
            properties[parentKey] = IndexProperties{0, int(current)};
        }
        properties[key] = IndexProperties{0, int(QFileSystemModel::flags(child) | Qt::ItemIsUserCheckable)};
        if (flags(child) & Qt::ItemIsUserCheckable) {
            const IndexProperties parentProps = properties.value(parentKey);
            // Only a fully checked parent passes on a tick; under a partially checked one new rows
            // start unchecked. Either way the parent's own state remains correct, so no upward
            // walk is needed. The parent's flags are inherited too, so the contents of a disabled
            // folder are disabled as well.
            properties[key] = IndexProperties{parentProps.checkState == Qt::Checked ? int(Qt::Checked) : int(Qt::Unchecked),
                                              parentProps.itemFlags};
        } else {
            properties[key] = IndexProperties{0, int(flags(child))};
        }
    }
}
