// The library's item models: the list of models, the payload of the folder and log tree with
// its SQL, and the proxy that shows one model's share of the tree.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>
#include <QtSql/QSqlTableModel>

#include "telemetry/treemodel.h"

class DatabaseManager;
class TelemetryDataPackage;

// A folder or a log file of the library.
class ModelFolderTree : public TreeItemData {
  Q_DECLARE_TR_FUNCTIONS(ModelFolderTree)

public:
  ModelFolderTree(int id, bool isFolder, int modelId, const QString& name, const QString& description,
                  const QDateTime& dateTime);

  int columnCount() const override { return 3; }
  QVariant value(int column, const TreeItem* item) const override;
  QVariant getUserValue(int column) const override;
  QString toolTip() const override;
  bool setValue(int column, const QVariant& value) override;
  void removeFromDb() override;
  bool updateParent(TreeItemData* newParent) override;
  bool insertToDb(TreeItemData* child) override;
  void mimeData(QDataStream& stream) override;

  static QList<QString> getHeaders();
  static QList<TreeItem*> loadModelFolders(TreeItem* parent);

  const QString& name() const { return values[0]; }
  const QString& description() const { return values[1]; }
  int getModelId() const { return modelId; }

  // A log entry whose data never reached the library (a store cut short): shown as such.
  bool withoutData = false;

private:
  static QList<QString> constructHeadersDescription();

  QStringList values;  // name, description, date text
  int modelId;
};

// Stores a log under a folder of the tree (the model's top level for an invalid parent) with
// its data, in one transaction: the library never holds the entry without the log. The new
// entry, or null when nothing was stored.
ModelFolderTree* storeLogEntry(TreeModel* tree, const QModelIndex& parent, int modelId, const QString& name,
                               const QString& comment, const QDateTime& date, const TelemetryDataPackage& log);

// The list of models, with each model's log count and the model of the open log in bold.
class ModelTableModel : public QSqlTableModel {
  Q_OBJECT

public:
  ModelTableModel(DatabaseManager* database, QObject* parent);

  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int getId(const QModelIndex& index) const;
  // The number of logs of a model, read for all models in one query and kept until the
  // library changes (a repaint runs no SQL).
  int logCount(int modelId) const;
  // The library's logs changed: the counts are read again and the names shown anew.
  void invalidateLogCounts();
  bool select() override;
  void setCurrentID(unsigned int id);
  unsigned int getCurrentID() const { return currentId; }
  // The column of the model names.
  int nameColumn() const { return fieldIndex(QStringLiteral("name")); }

protected:
  // Written once the sensor rows a log's open brought are in the file, as through the
  // library's connection().
  bool insertRowIntoTable(const QSqlRecord& values) override;
  bool updateRowInTable(int row, const QSqlRecord& values) override;
  bool deleteRowFromTable(int row) override;

private:
  DatabaseManager* library;
  unsigned int currentId = 0;
  QList<QVariant> headers;
  mutable QHash<int, int> logCounts;
  mutable bool logCountsRead = false;
};

// Shows the folders and logs of one model, folders first.
class ModelProxyModel : public QSortFilterProxyModel {
  Q_OBJECT

public:
  explicit ModelProxyModel(QObject* parent);

  void setModel(int id);
  int getModel() const { return model; }
  void setEditingEnabled(bool enabled) { editingEnabled = enabled; }
  Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
  int model = -1;
  bool editingEnabled = true;
};
