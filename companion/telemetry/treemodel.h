// A lazily loaded tree of library nodes as a Qt item model: the payload of each node knows
// how to show itself and how to store itself in the database; the tree is changed only after
// the database accepted the change.
#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QIcon>

class QDataStream;
class TreeItem;

// The payload of one node.
class TreeItemData {
public:
  TreeItemData(int id, bool isFolder) : id(id), isFolder(isFolder) {}
  virtual ~TreeItemData() {}
  virtual int columnCount() const { return 1; }
  // The text of a column (display and edit roles); item is the node holding this payload.
  virtual QVariant value(int column, const TreeItem* item) const;
  virtual QVariant getUserValue(int column) const = 0;
  // What the whole row tells when pointed at; empty for none.
  virtual QString toolTip() const { return QString(); }
  virtual bool setValue(int column, const QVariant& value) = 0;
  virtual void removeFromDb() {}
  virtual bool updateParent(TreeItemData* newParent) = 0;
  // Called on the future parent: stores the child's row and fills in its id.
  virtual bool insertToDb(TreeItemData* child) = 0;
  virtual void mimeData(QDataStream& stream) = 0;

  int id;         // database id; 0 when the node has no row
  bool isFolder;  // folders and the root
};

class TreeItem {
public:
  using Loader = QList<TreeItem*> (*)(TreeItem*);

  TreeItem(TreeItemData* data, TreeItem* parent) : itemData(data), parentItem(parent) {}
  ~TreeItem();
  TreeItem(const TreeItem&) = delete;
  TreeItem& operator=(const TreeItem&) = delete;

  TreeItem* child(int row) const;
  int childCount() const { return int(children.size()); }
  TreeItem* parent() const { return parentItem; }
  int childNumber() const;
  int childFilesCount(bool folders) const;
  // Whether item is a descendant of this node (loaded nodes only).
  bool hasChildren(const TreeItem* item) const;
  void load(Loader loader);
  bool isLoaded() const { return loaded; }
  int columnCount() const { return itemData->columnCount(); }
  QVariant data(int column) const { return itemData->value(column, this); }
  bool setData(int column, const QVariant& value);
  bool insertToDb(int position, TreeItemData* data);
  void insertChildren(int position, TreeItemData* data);
  void insertChildren(int position, TreeItem* item);
  bool removeChildren(int position, int count);
  TreeItemData* getData() const { return itemData; }

private:
  QList<TreeItem*> children;
  TreeItemData* itemData;
  TreeItem* parentItem;
  bool loaded = false;
};

class TreeModel : public QAbstractItemModel {
public:
  static const char* const kMimeType;

  TreeModel(const QList<QString>& headers, TreeItem::Loader loader, QObject* parent = nullptr);
  ~TreeModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                const QModelIndex& destinationParent, int destinationChild) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

  // Stores data under parent (the top level for an invalid index) at position, or at the end
  // for a negative position. The model owns data from the call on.
  bool insertRow(int position, TreeItemData* data, const QModelIndex& parent);
  void refresh();
  void setIcons(const QIcon& folder, const QIcon& file);
  QModelIndex getCurrentIndex() const { return currentIndex; }
  void setCurrentIndex(const QModelIndex& index);
  QModelIndex findIndex(int id);
  int getFolderId(const QModelIndex& index) const;
  int getFileId(const QModelIndex& index) const;
  bool isFolder(const QModelIndex& index) const;
  static int getModelId(const QModelIndex& index);

  TreeItem* getItem(const QModelIndex& index) const;
  TreeItem* getRoot() const { return root; }

private:
  QModelIndex indexOf(TreeItem* item) const;
  // A loaded node whose payload is of that kind and id; null when there is none.
  TreeItem* findLoaded(TreeItem* from, bool folder, int id) const;

  TreeItem::Loader loader;
  TreeItem* root;
  QList<QVariant> headers;
  QIcon folderIcon;
  QIcon fileIcon;
  // Persistent, so that removing or moving rows never leaves it on a deleted node.
  QPersistentModelIndex currentIndex;
};
