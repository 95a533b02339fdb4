/*
 * Keeps the library's tree of folders and logs, and its table of models, in step with the
 * database. A ModelFolderTree is one entry of the tree: loadModelFolders reads a folder's children
 * into such entries, and renames, moves, inserts and deletions run as SQL through the entry. An id
 * of 0 means the root or an entry without a row, and children of the root are stored with a null
 * parent. storeLogEntry adds a log and its data as one step. ModelTableModel lists the models with
 * their log counts, and ModelProxyModel narrows a tree to one model.
 */
#include "telemetry/modelfoldertree.h"

#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/telemetrymodel.h"

namespace {

const char* const kLogDateFormat = "yyyy.MM.dd hh:mm";

// The root has no row to refer to, so its id 0 becomes a null that binds as SQL NULL, while 7
// stays 7. loadModelFolders finds these rows with "is null".
QVariant parentIdValue(int id) {
  return id == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(id);
}

}  // namespace

// ---------------------------------------------------------------------------- ModelFolderTree

ModelFolderTree::ModelFolderTree(int id, bool isFolder, int modelId, const QString& name,
                                 const QString& description, const QDateTime& dateTime)
    : TreeItemData(id, isFolder), modelId(modelId) {
  values << name << description
         << (dateTime.isValid() ? dateTime.toString(QLatin1String(kLogDateFormat)) : QString());
}

QVariant ModelFolderTree::value(int column, const TreeItem* item) const {
  switch (column) {
    case 0:
      return values[0];
    case 1:
      // A folder's details are counted from its tree item at each call and not stored; without an
      // item both counts show as 0.
      if (isFolder)
        return QCoreApplication::translate("QObject", "(%1 folders, %2 logs)")
            .arg(item ? item->childFilesCount(true) : 0)
            .arg(item ? item->childFilesCount(false) : 0);
      if (withoutData)
        return tr("No log data stored: delete this entry") + (values[1].isEmpty() ? QString() : QStringLiteral(" - ")) +
               values[1].simplified();
      // Folds line breaks and runs of blanks so that the comment fits one row; getUserValue gives
      // it unchanged.
      return values[1].simplified();
    case 2:
      return values[2];
    default:
      return QVariant();
  }
}

// An entry without data tells what to do with it wherever it is pointed at (its name is the
// part of the row a narrow list shows).
QString ModelFolderTree::toolTip() const {
  return withoutData ? tr("No log data stored: delete this entry") : QString();
}

// The values behind a row, numbered apart from the shown columns. ModelProxyModel relies on 1
// (folder or not) and 2 (model id), so these numbers must stay in step with it.
QVariant ModelFolderTree::getUserValue(int column) const {
  switch (column) {
    case 0:
      return id;
    case 1:
      return isFolder;
    case 2:
      return modelId;
    case 3:
      return values[1];
    default:
      return QVariant();
  }
}

// Column 0 renames a folder or log and column 1 changes a log's comment; anything else is refused,
// a folder's details being computed. Only fixed column names go into the SQL text. The new value
// is bound, so a quote in a name needs no escaping.
bool ModelFolderTree::setValue(int column, const QVariant& value) {
  QSqlQuery q;
  if (column == 0) {
    q.prepare(QStringLiteral("update %1  = ? where id = ?")
                  .arg(isFolder ? QLatin1String("folders set name") : QLatin1String("logs set filename")));
  } else if (column == 1 && !isFolder) {
    q.prepare(QStringLiteral("update logs set comment = ? where id = ?"));
  } else {
    return false;
  }
  q.addBindValue(value.toString());
  q.addBindValue(id);
  // The shown text follows the database: a refused change keeps the old one.
  if (!q.exec()) {
    qDebug() << "Library rename refused:" << q.lastError().text();
    return false;
  }
  values[column] = value.toString();
  return true;
}

void ModelFolderTree::removeFromDb() {
  if (id == 0) return;
  QSqlQuery q;
  q.exec(QStringLiteral("delete from %1 where id = %2")
             .arg(isFolder ? QLatin1String("folders") : QLatin1String("logs"))
             .arg(id));
  // With the id cleared, a second call returns at the check above instead of sending another
  // delete.
  id = 0;
}

bool ModelFolderTree::updateParent(TreeItemData* newParent) {
  auto* parent = dynamic_cast<ModelFolderTree*>(newParent);
  if (!parent) return false;
  // A folder takes entries of its own model, the root those of any model: an entry of model 3 may
  // go below a folder of model 3 or the root, but not below a folder of model 5.
  if (parent->modelId != modelId && parent->id != 0) return false;
  QSqlQuery q;
  q.prepare(QStringLiteral("update %1  = ? where id = ?")
                .arg(isFolder ? QLatin1String("folders set parentId") : QLatin1String("logs set folderId")));
  q.addBindValue(parentIdValue(parent->id));
  q.addBindValue(id);
  return q.exec();
}

// Runs on the parent, whose id goes into the child's row, so a parent other than the root must
// have its own row first. A child with model id 0, as the root has, is refused.
bool ModelFolderTree::insertToDb(TreeItemData* child) {
  auto* node = dynamic_cast<ModelFolderTree*>(child);
  if (!node || node->modelId == 0) return false;
  QSqlQuery q;
  if (node->isFolder) {
    q.prepare(QStringLiteral("insert into folders (parentId,modelId,name) values (?,?,?)"));
    q.addBindValue(parentIdValue(id));
    q.addBindValue(node->modelId);
    q.addBindValue(node->values[0]);
  } else {
    q.prepare(QStringLiteral(
        "insert into logs (modelId,folderId,filename,comment,lengthms,dateCreated) values (?,?,?,?,?,?)"));
    q.addBindValue(node->modelId);
    q.addBindValue(parentIdValue(id));
    q.addBindValue(node->values[0]);
    // A null QString would be bound as SQL NULL, so an empty text is stored in its place.
    q.addBindValue(node->values[1].isNull() ? QStringLiteral("") : node->values[1]);
    // The length is not known here; storeLogEntry passes it to updateLogFile together with the
    // data.
    q.addBindValue(0);
    q.addBindValue(node->values[2]);
  }
  const bool ok = q.exec();
  if (!ok && !node->isFolder) qDebug() << q.lastError().text();
  // Later updates find the row by this key, and storeLogEntry needs it right after the insert. A
  // failed insert leaves 0, the mark of an entry without a row.
  node->id = ok ? q.lastInsertId().toInt() : 0;
  return ok;
}

// A reader of the stream must take the fields in this order and with these types; qint32 fixes the
// width of both ids.
void ModelFolderTree::mimeData(QDataStream& stream) {
  stream << (isFolder ? "Folder" : "Log") << qint32(id) << values[0] << values[1] << qint32(modelId);
}

QList<QString> ModelFolderTree::constructHeadersDescription() {
  return {tr("File"), tr("Details"), tr("Date")};
}

QList<QString> ModelFolderTree::getHeaders() { return constructHeadersDescription(); }

// Reads one level: the single root item without a parent, nothing for a log, and for a folder its
// subfolders followed by its logs.
QList<TreeItem*> ModelFolderTree::loadModelFolders(TreeItem* parent) {
  if (!parent) return {new TreeItem(new ModelFolderTree(0, true, 0, QString(), QString(), QDateTime()), nullptr)};
  const TreeItemData* payload = parent->getData();
  if (!payload->isFolder) return {};
  const int p = payload->id;
  // In SQL "= null" matches no row, so the root's children need a condition of their own.
  const QString where = p == 0 ? QStringLiteral("is null") : QStringLiteral("= %1").arg(p);
  QList<TreeItem*> list;

  QSqlQuery q;
  q.exec(QStringLiteral("select id, modelId, name from folders where parentId ") + where);
  while (q.next()) {
    bool okId = false, okModel = false;
    const int id = q.value(0).toInt(&okId);
    const int modelId = q.value(1).toInt(&okModel);
    // Rows without a numeric id and model id, or without a name, are passed over, as are such logs
    // below.
    if (!okId || !okModel || q.value(2).isNull()) continue;
    list.append(new TreeItem(new ModelFolderTree(id, true, modelId, q.value(2).toString(), QString(), QDateTime()),
                             parent));
  }
  // "data is null" tells whether a log has data without fetching the data itself.
  q.exec(QStringLiteral("select id, modelId, filename,dateCreated,comment,data is null from logs where folderId ") +
         where);
  while (q.next()) {
    bool okId = false, okModel = false;
    const int id = q.value(0).toInt(&okId);
    const int modelId = q.value(1).toInt(&okModel);
    if (!okId || !okModel || q.value(2).isNull()) continue;
    auto* log = new ModelFolderTree(id, false, modelId, q.value(2).toString(), q.value(4).toString(),
                                    q.value(3).toDateTime());
    log->withoutData = q.value(5).toInt() != 0;
    list.append(new TreeItem(log, parent));
  }
  return list;
}

// Gives the entry once both its row and its data are stored, and null otherwise.
ModelFolderTree* storeLogEntry(TreeModel* tree, const QModelIndex& parent, int modelId, const QString& name,
                               const QString& comment, const QDateTime& date, const TelemetryDataPackage& log) {
  DatabaseManager* database = Config::getDatabase();
  if (!tree || !database) return nullptr;
  const QByteArray data = log.exportData();
  QSqlDatabase db = database->connection();
  // False where no transaction could be started; the steps then run without one, and commit and
  // rollback are skipped.
  const bool inTransaction = db.transaction();
  // Taken before the insert: if the parent has 3 rows, the appended entry becomes row 3, the one
  // to remove should a later step fail.
  const int position = tree->rowCount(parent);
  auto* entry = new ModelFolderTree(0, false, modelId, name, comment, date);
  bool stored = tree->insertRow(-1, entry, parent);  // a refused entry is deleted there
  if (!stored) {
    if (inTransaction) db.rollback();
    return nullptr;
  }
  stored = database->updateLogFile(entry->id, comment, date, data, long(log.getMaxTimestamp()));
  if (stored && inTransaction) stored = db.commit();
  if (stored) return entry;
  if (inTransaction) db.rollback();
  // The rollback undoes the database rows but not the item in the tree, which has to be taken out
  // separately.
  if (tree->rowCount(parent) > position) tree->removeRows(position, 1, parent);
  return nullptr;
}

// ---------------------------------------------------------------------------- ModelTableModel

ModelTableModel::ModelTableModel(DatabaseManager* database, QObject* parent)
    : QSqlTableModel(parent, database->connection()), library(database) {
  // Matched to the columns of the models table by position, so the order must follow the table's.
  // columnCount returns the size of this list, so table columns past it are not shown.
  headers << QStringLiteral("ID") << tr("Filename") << tr("Model") << QStringLiteral("Rx1") << QStringLiteral("Rx2")
          << tr("Description") << tr("Screenshot") << tr("Model Data") << tr("Layout") << tr("Created")
          << tr("Modified");
  setTable(QStringLiteral("models"));
  setSort(fieldIndex(QStringLiteral("name")), Qt::AscendingOrder);
  select();
}

// QSqlTableModel calls this and the two overrides below for submitted changes, so finishing the
// sensor writes here puts them ahead of the statement that changes the table.
bool ModelTableModel::insertRowIntoTable(const QSqlRecord& values) {
  library->finishSensorWrites();
  return QSqlTableModel::insertRowIntoTable(values);
}

bool ModelTableModel::updateRowInTable(int row, const QSqlRecord& values) {
  library->finishSensorWrites();
  return QSqlTableModel::updateRowInTable(row, values);
}

bool ModelTableModel::deleteRowFromTable(int row) {
  library->finishSensorWrites();
  return QSqlTableModel::deleteRowFromTable(row);
}

int ModelTableModel::columnCount(const QModelIndex&) const { return int(headers.size()); }

QVariant ModelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers.size())
    return headers[section];
  return QVariant();
}

QVariant ModelTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const int name = nameColumn();
  if (role == Qt::DisplayRole && index.column() == name) {
    // The edit role holds the bare name, which is also what an editor gets; the count is added
    // only to the shown text, as in "Glider (4)".
    const QString modelName = QSqlTableModel::data(index, Qt::EditRole).toString();
    return QStringLiteral("%1 (%2)").arg(modelName).arg(logCount(getId(index)));
  }
  if (role == Qt::DecorationRole && index.column() == name)
    return QIcon(QStringLiteral(":/Icons/Program/Resources/modelselect.png"));
  if (role == Qt::FontRole) {
    // A current id of 0 means that no model is marked.
    if (currentId != 0 && unsigned(getId(index)) == currentId) {
      QFont font;
      font.setWeight(QFont::Bold);
      return font;
    }
    return QVariant();
  }
  return QSqlTableModel::data(index, role);
}

Qt::ItemFlags ModelTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return QSqlTableModel::flags(index) | Qt::ItemIsEditable;
}

int ModelTableModel::logCount(int modelId) const {
  // One grouped query serves all rows, instead of one query per painted cell. If it fails the flag
  // stays false and the next call tries again; a model without logs is missing from the result and
  // counts as 0.
  if (!logCountsRead) {
    logCounts.clear();
    QSqlQuery q(database());
    if (q.exec(QStringLiteral("select modelId, count(*) from logs where modelId is not null group by modelId"))) {
      while (q.next()) logCounts.insert(q.value(0).toInt(), q.value(1).toInt());
      logCountsRead = true;
    }
  }
  return logCounts.value(modelId, 0);
}

void ModelTableModel::invalidateLogCounts() {
  logCountsRead = false;
  const int rows = rowCount();
  // Only the name column shows the count. An empty table has no last row to name, so nothing is
  // sent.
  if (rows > 0) emit dataChanged(index(0, nameColumn()), index(rows - 1, nameColumn()), {Qt::DisplayRole});
}

bool ModelTableModel::select() {
  // Reloading the models also makes the next display count the logs anew.
  logCountsRead = false;
  const bool selected = QSqlTableModel::select();
  // Every row read now: a statement left open holds every other connection's writes.
  while (selected && canFetchMore()) fetchMore();
  return selected;
}

int ModelTableModel::getId(const QModelIndex& index) const {
  if (!index.isValid()) return 0;
  return record(index.row()).value(QStringLiteral("id")).toInt();
}

void ModelTableModel::setCurrentID(unsigned int id) {
  // The bold mark moves from one row to another. The layout signals make attached views redraw
  // without looking up either row, and as no row changes place, persistent indexes stay valid.
  emit layoutAboutToBeChanged();
  currentId = id;
  emit layoutChanged();
}

// ---------------------------------------------------------------------------- ModelProxyModel

ModelProxyModel::ModelProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void ModelProxyModel::setModel(int id) {
  model = id;
  // The accepted rows depend on the model id, so the filter has to run again after each change.
  invalidateFilter();
}

Qt::ItemFlags ModelProxyModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
  // Takes away the edit flag the source may give; it never adds one.
  if (!editingEnabled) f &= ~Qt::ItemIsEditable;
  return f;
}

bool ModelProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  // Column 2 under the user role is the model id in getUserValue's numbering. A rejected folder
  // hides everything below it too.
  const QModelIndex cell = sourceModel()->index(sourceRow, 2, sourceParent);
  return sourceModel()->data(cell, Qt::UserRole).toInt() == model;
}

bool ModelProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  if (left.column() == 0 && right.column() == 0) {
    const bool leftFolder = sourceModel()->data(left.siblingAtColumn(1), Qt::UserRole).toBool();
    const bool rightFolder = sourceModel()->data(right.siblingAtColumn(1), Qt::UserRole).toBool();
    // Folders come before logs in ascending order whatever their names; a descending sort swaps
    // the operands and so puts them last. Two of a kind fall through to the usual comparison.
    if (leftFolder != rightFolder) return leftFolder;
  }
  return QSortFilterProxyModel::lessThan(left, right);
}
