/*
 * Presents a tree of heap nodes to Qt views, with the node pointer stored in each model index.
 * getItem turns an index back into its node and loads that node's children on first use.
 * Insertions and moves go to the payload first, and the node lists change between Qt's begin and
 * end calls only once it has accepted. When a move cannot be announced to the views, refresh
 * rebuilds the whole tree, which invalidates all node pointers held so far. The current log
 * survives a rebuild through its id.
 */
#include "telemetry/treemodel.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QMimeData>
#include <QtCore/QRandomGenerator>
#include <QtGui/QFont>

#include "telemetry/modelfoldertree.h"

const char* const TreeModel::kMimeType = "application/x-korvanstudio-treeview";

namespace {

// Identifies drags of this process: a drop from another program offering the same type is
// refused instead of being read as one of our nodes.
qint64 treeDragToken() {
  // Drawn once per process. The lowest bit is forced on, so the token is never 0, the value
  // dropMimeData starts from before reading.
  static const qint64 token = qint64(QRandomGenerator::global()->generate64() | 1);
  return token;
}

}  // namespace

QVariant TreeItemData::value(int column, const TreeItem*) const {
  return column == 1 ? QVariant(id) : QVariant();
}

// ---------------------------------------------------------------------------- TreeItem

TreeItem::~TreeItem() {
  // A node owns its subtree and its payload but does not unlink itself from its parent. Whoever
  // deletes a single node must take it out of the parent's list first, as removeChildren does.
  qDeleteAll(children);
  delete itemData;
}

TreeItem* TreeItem::child(int row) const {
  return row >= 0 && row < children.size() ? children[row] : nullptr;
}

// Searches the parent's list, so the cost grows with the number of siblings. The root has no
// parent and reports 0.
int TreeItem::childNumber() const {
  return parentItem ? int(parentItem->children.indexOf(const_cast<TreeItem*>(this))) : 0;
}

int TreeItem::childFilesCount(bool folders) const {
  int n = 0;
  for (const TreeItem* c : children)
    if (c->itemData->isFolder == folders) ++n;
  return n;
}

bool TreeItem::hasChildren(const TreeItem* item) const {
  for (const TreeItem* c : children) {
    if (c == item) return true;
    if (c->itemData->isFolder && c->hasChildren(item)) return true;
  }
  return false;
}

void TreeItem::load(Loader loader) {
  if (loaded) return;
  // Set before the loader runs, so a nested call for this node returns at once and an empty result
  // is not requested again.
  loaded = true;
  children = loader(this);
}

bool TreeItem::setData(int column, const QVariant& value) {
  return column >= 0 && itemData->setValue(column, value);
}

bool TreeItem::insertToDb(int position, TreeItemData* data) {
  if (position < 0 || position > children.size()) return false;
  if (!itemData->insertToDb(data)) {
    // No node has taken this payload yet, so it is freed here when the database refuses it.
    delete data;
    return false;
  }
  return true;
}

void TreeItem::insertChildren(int position, TreeItemData* data) {
  children.insert(position, new TreeItem(data, this));
}

void TreeItem::insertChildren(int position, TreeItem* item) {
  if (item->parentItem) {
    // With children A B C D, moving A to position 3 first leaves B C D, lowers the position to 2
    // and ends as B C A D.
    const qsizetype at = item->parentItem->children.indexOf(item);
    if (at >= 0) {
      item->parentItem->children.removeAt(at);
      // The node left this list: a later position counts one less.
      if (item->parentItem == this && at < position) --position;
    }
  }
  item->parentItem = this;
  children.insert(qBound(0, position, int(children.size())), item);
}

bool TreeItem::removeChildren(int position, int count) {
  if (position < 0 || count < 0 || position + count > children.size()) return false;
  for (int i = 0; i < count; ++i) {
    // The position stays the same because the following children shift down after each take. Only
    // the taken node's own payload is asked to remove its row; its descendants are merely freed
    // along with it.
    TreeItem* c = children.takeAt(position);
    c->itemData->removeFromDb();
    delete c;
  }
  return true;
}

// ---------------------------------------------------------------------------- TreeModel

TreeModel::TreeModel(const QList<QString>& headerTexts, TreeItem::Loader loader, QObject* parent)
    : QAbstractItemModel(parent), loader(loader) {
  for (const QString& h : headerTexts) headers.append(h);
  // The loader called with null must return at least one node; the first one becomes the hidden
  // root, owned by the model.
  root = loader(nullptr).first();
}

TreeModel::~TreeModel() { delete root; }

// An invalid index stands for the root. Loading happens here even for callers that only want the
// payload, so showing a row already loads the children below it.
TreeItem* TreeModel::getItem(const QModelIndex& index) const {
  TreeItem* item = root;
  if (index.isValid() && index.internalPointer()) item = static_cast<TreeItem*>(index.internalPointer());
  item->load(loader);
  return item;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return QModelIndex();
  TreeItem* child = getItem(parent)->child(row);
  return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex& index) const {
  if (!index.isValid()) return QModelIndex();
  TreeItem* p = getItem(index)->parent();
  // Top-level nodes report no parent, because the root itself has no visible row.
  if (!p || p == root) return QModelIndex();
  return createIndex(p->childNumber(), 0, p);
}

// Gives the form Qt's begin calls expect, in which the root is the invalid index.
QModelIndex TreeModel::indexOf(TreeItem* item) const {
  if (!item || item == root) return QModelIndex();
  return createIndex(item->childNumber(), 0, item);
}

int TreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return getItem(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex&) const { return root->columnCount(); }

QVariant TreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  TreeItem* item = getItem(index);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return item->data(index.column());
    case Qt::DecorationRole:
      if (index.column() != 0) return QVariant();
      return item->getData()->isFolder ? folderIcon : fileIcon;
    case Qt::FontRole: {
      // The current log and the folders above it are bold, so its place can be seen while those
      // folders are collapsed.
      if (!currentIndex.isValid()) return QVariant();
      const TreeItem* current = static_cast<const TreeItem*>(currentIndex.internalPointer());
      if (item == current || item->hasChildren(current)) {
        QFont font;
        font.setWeight(QFont::Bold);
        return font;
      }
      return QVariant();
    }
    case Qt::ToolTipRole: {
      const QString tip = item->getData()->toolTip();
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::UserRole:
      return item->getData()->getUserValue(index.column());
    default:
      return QVariant();
  }
}

bool TreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  if (!getItem(index)->setData(index.column(), value)) return false;
  emit dataChanged(index, index, {});
  return true;
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers.size())
    return headers[section];
  return QVariant();
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const {
  // The invalid index is the empty area of the view; accepting drops there allows moves to the top
  // level.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (index.column() != 0) return f;
  f |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
  if (getItem(index)->getData()->isFolder) f |= Qt::ItemIsDropEnabled;
  return f;
}

QStringList TreeModel::mimeTypes() const { return {QString::fromLatin1(kMimeType)}; }

QMimeData* TreeModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.size() != 1 || !indexes.first().isValid()) return nullptr;
  const TreeItemData* payload = getItem(indexes.first())->getData();
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  // dropMimeData reads these fields back in the same order and with the same types, so both places
  // must change together. The id travels instead of a pointer, which could be stale by the time of
  // the drop.
  stream << treeDragToken() << bool(payload->isFolder) << qint32(payload->id);
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kMimeType), bytes);
  return mime;
}

// Branches not yet loaded are skipped rather than loaded. Kind and id must both match, so a folder
// and a file with equal ids are not confused.
TreeItem* TreeModel::findLoaded(TreeItem* from, bool folder, int id) const {
  if (!from->isLoaded()) return nullptr;
  for (int i = 0; i < from->childCount(); ++i) {
    TreeItem* c = from->child(i);
    if (c->getData()->isFolder == folder && c->getData()->id == id) return c;
    if (c->getData()->isFolder)
      if (TreeItem* found = findLoaded(c, folder, id)) return found;
  }
  return nullptr;
}

bool TreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                             const QModelIndex& parent) {
  if (action == Qt::IgnoreAction) return true;
  if (!data || !data->hasFormat(QString::fromLatin1(kMimeType)) || column > 0) return false;
  TreeItem* destination = parent.isValid() && parent.internalPointer() ? getItem(parent) : root;
  // Must come before the row count and the move: load replaces the whole child list, so a node
  // inserted earlier would drop out of it.
  destination->load(loader);
  // Qt passes -1 when the drop lands on the item itself rather than between rows; the node then
  // goes to the end.
  if (row == -1) row = destination->childCount();

  QDataStream stream(data->data(QString::fromLatin1(kMimeType)));
  qint64 token = 0;
  bool folder = false;
  qint32 id = 0;
  stream >> token >> folder >> id;
  if (stream.status() != QDataStream::Ok || token != treeDragToken() || id == 0) return false;
  // Only a node that is shown can have been dragged: it is among the loaded ones.
  TreeItem* dragged = findLoaded(root, folder, id);
  if (!dragged || !dragged->parent()) return false;
  TreeItem* source = dragged->parent();
  // moveRows reads the node from the internal pointer, so even the root needs an index that
  // carries one. indexOf would give an invalid index with a null pointer.
  const QModelIndex sourceParent = createIndex(source == root ? 0 : source->childNumber(), 0, source);
  const QModelIndex destinationParent =
      createIndex(destination == root ? 0 : destination->childNumber(), 0, destination);
  moveRows(sourceParent, dragged->childNumber(), 1, destinationParent, row);
  // The move has happened (or was refused): the view must not remove the dragged row.
  return false;
}

bool TreeModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                         const QModelIndex& destinationParent, int destinationChild) {
  auto* s = static_cast<TreeItem*>(sourceParent.internalPointer());
  auto* d = static_cast<TreeItem*>(destinationParent.internalPointer());
  // Moves one node at a time and only between different parents; reordering inside one folder is
  // refused.
  if (!s || !d || count != 1 || s == d) return false;
  TreeItem* n = s->child(sourceRow);
  if (!n || n == s || n == d) return false;
  // A folder never goes into one of its own descendants: that would make a cycle.
  for (TreeItem* up = d->parent(); up; up = up->parent())
    if (up == n) return false;
  // The database decides before any view is told, so a refusal leaves the tree untouched.
  if (!n->getData()->updateParent(d->getData())) return false;
  destinationChild = qBound(0, destinationChild, d->childCount());
  const QModelIndex from = indexOf(s);
  const QModelIndex to = indexOf(d);
  if (!beginMoveRows(from, sourceRow, sourceRow, to, destinationChild)) {
    // The view model cannot express the move; the database has it, so rebuild.
    refresh();
    // The rebuild has freed s, d and n, so none of them may be used after it.
    return true;
  }
  // Also unlinks the node from its old parent, so no separate removal is needed.
  d->insertChildren(destinationChild, n);
  endMoveRows();
  return true;
}

bool TreeModel::removeRows(int row, int count, const QModelIndex& parent) {
  TreeItem* p = getItem(parent);
  // Checked before the announcement, since beginRemoveRows must not name rows that do not exist.
  // Its last row is inclusive: row 2 with count 3 announces 2 to 4.
  if (row < 0 || count < 1 || row + count > p->childCount()) return false;
  beginRemoveRows(parent, row, row + count - 1);
  const bool ok = p->removeChildren(row, count);
  endRemoveRows();
  return ok;
}

bool TreeModel::insertRow(int position, TreeItemData* data, const QModelIndex& parent) {
  // Loads the folder before the new row is stored. A later load does nothing, so the node is added
  // just once, by insertChildren below.
  TreeItem* p = getItem(parent);
  if (position < 0) position = p->childCount();
  if (!p->insertToDb(position, data)) return false;
  beginInsertRows(parent, position, position);
  p->insertChildren(position, data);
  endInsertRows();
  return true;
}

void TreeModel::refresh() {
  // The open log is found again in the new tree, when it still exists.
  const int currentLog = getFileId(currentIndex);
  beginResetModel();
  delete root;
  root = loader(nullptr).first();
  endResetModel();
  currentIndex = QPersistentModelIndex();
  if (currentLog != 0) setCurrentIndex(findIndex(currentLog));
}

void TreeModel::setIcons(const QIcon& folder, const QIcon& file) {
  folderIcon = folder;
  fileIcon = file;
}

void TreeModel::setCurrentIndex(const QModelIndex& index) {
  // The bold font may change on many rows at once, along the old and the new path, so a layout
  // change is signalled instead of single rows. An index of another model, such as a proxy, clears
  // the current one.
  emit layoutAboutToBeChanged();
  currentIndex = index.model() == this ? QPersistentModelIndex(index) : QPersistentModelIndex();
  emit layoutChanged();
}

QModelIndex TreeModel::findIndex(int id) {
  // The recursive match asks for row counts on its way and so loads folders as it goes, unlike
  // findLoaded. Folders can match the same number and are filtered out below.
  const QModelIndexList hits =
      match(index(0, 0, QModelIndex()), Qt::UserRole, QVariant(id), -1, Qt::MatchExactly | Qt::MatchRecursive);
  for (const QModelIndex& hit : hits)
    if (hit.isValid() && hit.model() == this && !isFolder(hit)) return hit;
  return QModelIndex();
}

// A folder answers with its own id and a file with that of the folder holding it.
int TreeModel::getFolderId(const QModelIndex& index) const {
  if (!index.isValid()) return 0;
  TreeItem* item = getItem(index);
  if (item->getData()->isFolder) return item->getData()->id;
  return item->parent() ? item->parent()->getData()->id : 0;
}

int TreeModel::getFileId(const QModelIndex& index) const {
  if (!index.isValid()) return 0;
  const TreeItemData* data = getItem(index)->getData();
  return data->isFolder ? 0 : data->id;
}

bool TreeModel::isFolder(const QModelIndex& index) const {
  // The invalid index counts as a folder because it stands for the top level.
  return !index.isValid() || getItem(index)->getData()->isFolder;
}

int TreeModel::getModelId(const QModelIndex& index) {
  if (!index.isValid()) return 0;
  // Works only on indexes taken from the proxy; an index of this model itself gives 0.
  if (auto* proxy = qobject_cast<const ModelProxyModel*>(index.model())) return proxy->getModel();
  return 0;
}
