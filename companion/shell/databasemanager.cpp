/*
 * Stores sensors, layouts, models, logs and backups in one SQLite file and hands out a connection
 * fit for the calling thread. The file is opened first, then its tables are made or checked and
 * the two library models built on it. The owning thread uses the main connection, and another
 * thread gets a clone kept in thread-local storage. Sensor rows found while a log opens can be
 * held in memory and written later by a helper. The other statements wait for that write through
 * connection(), while sensor lookups read the pending rows from memory.
 */
#include "shell/databasemanager.h"

#include "shell/config.h"
#include "shell/logger.h"
#include "telemetry/helperthreads.h"
#include "telemetry/modelfoldertree.h"

#include "desktop/savefile.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QThread>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <condition_variable>
#include <iterator>
#include <mutex>
#include <new>

// Settings older than this belong to a sensors table without the "updated" column; checkVersion
// adds it.
const QVersionNumber DatabaseManager::kUpdatedColumnVersion(0, 5, 4);

namespace {

// initializeDB strikes these names off against the tables found in the file: what is left over is
// missing, and a table not listed here counts as foreign.
const char* const kTables[] = {"sensors", "layouts", "models", "logs",
                               "folders", "comments", "backups"};
static_assert(std::size(kTables) == DatabaseManager::kTableCount);

// Run as a whole even when a single table is missing, so each needs IF NOT EXISTS. The column
// order of sensors matters: insertSensorRow fills it by position.
const char* const kCreateStatements[] = {
    "create table IF NOT EXISTS sensors (id integer not null, param integer not null, label "
    "varchar (20), unit varchar (8), unitConversion varchar (8),defaultMin real,defaultMax "
    "real,defaultColor int,updated int not null default 0,primary key (id,param));",
    "create table IF NOT EXISTS layouts (id integer not null, name text not null COLLATE "
    "NOCASE, description text not null, screenshot blob,data blob,dateCreated datetime,primary "
    "key (id));",
    "create table IF NOT EXISTS models (id integer not null, filename text not null, name text "
    "not null COLLATE NOCASE, rx1 integer not null, rx2 integer not null, description text not "
    "null, screenshot blob,data blob,layout blob,dateCreated datetime,dateModified "
    "datetime,primary key (id));",
    "create table IF NOT EXISTS folders (id integer not null, parentId integer null REFERENCES "
    "folders(id) ON DELETE CASCADE, modelId integer not null REFERENCES models(id) ON DELETE "
    "CASCADE, name text not null COLLATE NOCASE, primary key (id) );",
    "create table IF NOT EXISTS logs (id integer not null, modelId integer null REFERENCES "
    "models(id) ON DELETE CASCADE,folderId integer null REFERENCES folders(id) ON DELETE "
    "CASCADE, filename text not null COLLATE NOCASE, dateCreated datetime,lengthms integer not "
    "null, comment text not null, data blob, primary key (id) );",
    "create table IF NOT EXISTS comments (id integer not null, logId integer not null "
    "REFERENCES logs(id) ON DELETE CASCADE,timems integer not null, type integer not null, "
    "code integer not null, comment text not null, primary key (id) );",
    "create table IF NOT EXISTS backups (id integer not null, hwid integer not null, name text "
    "not null COLLATE NOCASE, description text, dateCreated datetime not null, size integer not "
    "null, fileList blob not null, data blob not null, primary key (id) );",
};

// Serials are not handed out twice, unlike object addresses, so a clone left in some thread by a
// destroyed manager is not taken for one of a newer manager.
QAtomicInteger<quint64> nextSerial(1);

// Worker-thread connections, one per manager, closed and removed when the thread ends.
struct ThreadConnections {
  // Manager serial to the name of this thread's cloned connection.
  QHash<quint64, QString> names;
  ~ThreadConnections() {
    for (const QString& name : std::as_const(names)) {
      {
        // The inner block ends the handle's life before removeDatabase; Qt warns that a connection
        // is still in use while a handle to it exists.
        QSqlDatabase c = QSqlDatabase::database(name, false);
        c.close();
      }
      QSqlDatabase::removeDatabase(name);
    }
  }
};
thread_local ThreadConnections threadConnections;

// The parameter takes the low 8 bits and the id the bits above: id 0x1234 with param 5 gives
// 0x123405. The id is widened before the shift, so its top bits are kept.
quint64 sensorKey(uint id, uchar param) { return (quint64(id) << 8) | param; }

// The sensor rows a thread's log open keeps aside, for one manager.
struct RowsAside {
  // Null while this thread keeps nothing aside; otherwise the manager whose addSensorData calls
  // end up in rows.
  const DatabaseManager* manager = nullptr;
  QHash<quint64, SensorData> rows;
};
// One per thread, so logs opened at the same time in two threads do not mix their rows and no lock
// is needed.
thread_local RowsAside rowsAside;

// "insert or ignore": a row of that sensor and parameter already there stays.
bool insertSensorRow(const QSqlDatabase& connection, const SensorData& s) {
  // The nine values follow the table's column order. True means the statement ran, also when the
  // primary key (id, param) was taken and the row was ignored.
  QSqlQuery q(connection);
  if (!q.prepare(QStringLiteral("insert or ignore into sensors values(?,?,?,?,?,?,?,?,?)")))
    return false;
  q.addBindValue(uint(s.id));
  q.addBindValue(int(s.param));
  q.addBindValue(s.label);
  q.addBindValue(s.unit);
  q.addBindValue(s.unitConversion);
  q.addBindValue(s.defaultMin);
  q.addBindValue(s.defaultMax);
  q.addBindValue(uint(s.defaultColor));
  q.addBindValue(s.updated ? 1 : 0);
  return q.exec();
}

// A null picture saves nothing and gives an empty array.
QByteArray toPng(const QPixmap& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// SQLite's datetime('now') text is UTC.
QDateTime utcDate(const QVariant& value) {
  // Such text parses as local time; setTimeSpec changes the label without shifting the clock, so
  // "2024-05-01 12:00:00" becomes 12:00 UTC. Invalid dates and values that are not text pass
  // unchanged.
  QDateTime d = value.toDateTime();
  if (d.isValid() && value.typeId() == QMetaType::QString) d.setTimeSpec(Qt::UTC);
  return d;
}

// qCompress puts a four-byte length in front, so a blob of four bytes or fewer holds no content.
// Damaged data also comes back empty; getLogFileById tells the two apart.
QByteArray uncompressed(const QByteArray& blob) {
  return blob.size() > 4 ? qUncompress(blob) : QByteArray();
}

// Reads a models row; false when the row is left out.
bool readModel(const QSqlQuery& q, ModelData* out) {
  // The checks come before the first write to *out, so a rejected row leaves it untouched. An
  // unreadable screenshot does not reject the row; the model is returned without a picture.
  bool okId = false, okRx1 = false, okRx2 = false;
  int id = q.value("id").toInt(&okId);
  int rx1 = q.value("rx1").toInt(&okRx1);
  int rx2 = q.value("rx2").toInt(&okRx2);
  QVariant name = q.value("name");
  if (!okId || !okRx1 || !okRx2 || name.isNull()) return false;
  out->id = id;
  out->rx1 = rx1;
  out->rx2 = rx2;
  out->name = name.toString();
  out->filename = q.value("filename").toString();
  out->description = q.value("description").toString();
  out->screenshot = QPixmap();
  out->screenshot.loadFromData(q.value("screenshot").toByteArray());
  out->data = q.value("data").toByteArray();
  out->layout = q.value("layout").toByteArray();
  out->dateCreated = utcDate(q.value("dateCreated"));
  out->dateModified = utcDate(q.value("dateModified"));
  return true;
}

// Runs a query that is already prepared and bound. A failed query gives the same empty list as one
// without matches.
QList<int> idColumn(QSqlQuery& q) {
  QList<int> ids;
  if (!q.exec()) return ids;
  while (q.next()) ids.append(q.value("id").toInt());
  return ids;
}

}  // namespace

// The rows a log's open found new, while a helper writes them.
struct DatabaseManager::SensorWrites {
  // Guards writing and rows, which the helper and the threads that look up sensors share.
  std::mutex mutex;
  std::condition_variable written;
  // True from the moment rows are handed over until the helper has finished with them;
  // finishSensorWrites waits for it to drop.
  bool writing = false;
  QHash<quint64, SensorData> rows;  // read from here until they are in the file
};

DatabaseManager::DatabaseManager(QObject* parent)
    : QObject(parent), serial(nextSerial.fetchAndAddRelaxed(1)), sensorWrites(new SensorWrites) {
  // Registered by name so that these types can be carried by queued signals between threads.
  qRegisterMetaType<ModelData>("ModelData");
  qRegisterMetaType<QList<ModelData>>("QList<ModelData>");
  qRegisterMetaType<LayoutData>("LayoutData");
}

DatabaseManager::~DatabaseManager() {
  // Comes first because the helper's job uses this object and its connection settings.
  finishSensorWrites();
  if (rowsAside.manager == this) rowsAside = RowsAside();
  // The models read through this manager, so they go while the connection is still there.
  delete modelTable;
  modelTable = nullptr;
  delete treeModel;
  treeModel = nullptr;
  // The name is read before the handle is dropped, and the handle is dropped before the connection
  // is removed; Qt complains of a connection in use otherwise.
  QString name = db.connectionName();
  db.close();
  db = QSqlDatabase();
  if (!name.isEmpty()) QSqlDatabase::removeDatabase(name);
  // Reaches the calling thread's clone only. Clones in other threads go when those threads end.
  closeThreadConnection();
}

// Closes and forgets the calling thread's clone for this manager, and does nothing if there is
// none. Handles to it must be gone by then, as in the helper's job.
void DatabaseManager::closeThreadConnection() const {
  auto& mine = threadConnections.names;
  auto it = mine.find(serial);
  if (it != mine.end()) {
    QString cloned = it.value();
    mine.erase(it);
    {
      QSqlDatabase c = QSqlDatabase::database(cloned, false);
      c.close();
    }
    QSqlDatabase::removeDatabase(cloned);
  }
}

bool DatabaseManager::openDB(const QString& path, bool readOnly) {
  closeDB();  // opened before: let go of that connection first
  // No name is given, so this is Qt's default connection, of which a program has one.
  db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
  db.setDatabaseName(path);
  // initializeDB looks for this same option to recognise a read-only library, and clones made by
  // threadConnection inherit it.
  if (readOnly) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  return db.open();
}

void DatabaseManager::closeDB() {
  finishSensorWrites();
  if (!db.isValid()) return;
  QString name = db.connectionName();
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(name);
}

// Joins the database's and the driver's text into one line: "file is not a database" and "Unable
// to open" become "File is not a database. Unable to open."
QString DatabaseManager::errorSentences(const QSqlError& error) {
  QStringList sentences;
  for (QString text : {error.databaseText(), error.driverText()}) {
    text = text.trimmed();
    if (text.isEmpty() || sentences.contains(text)) continue;
    text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char('!')) && !text.endsWith(QLatin1Char('?')))
      text += QLatin1Char('.');
    // Checked again after the capital and the full stop were added, since two texts that differed
    // only in these are now equal.
    if (!sentences.contains(text)) sentences << text;
  }
  return sentences.join(QLatin1Char(' '));
}

// Empty means sound; anything else is the text of what was found, at most 20 problems, one per
// line.
QString DatabaseManager::integrityProblem() {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA quick_check(20)"))) return errorSentences(q.lastError());
  QStringList lines;
  while (q.next()) lines << q.value(0).toString();
  // Reading can break off midway in a damaged file. The error then joins the lines, so an earlier
  // "ok" no longer passes as the whole answer.
  if (q.lastError().isValid()) lines << errorSentences(q.lastError());
  if (lines == QStringList{QStringLiteral("ok")}) return QString();
  // No row and no error must not look like a sound file, as an empty string would.
  return lines.isEmpty() ? QStringLiteral("no answer to the check") : lines.join(QLatin1Char('\n'));
}

// May block until the helper is done, so the helper's own job must not call it: it would wait for
// itself. The job uses threadConnection instead.
QSqlDatabase DatabaseManager::connection() const {
  // A write beside the helper's would wait for it, or fail at once where the caller still
  // reads: SQLite gives up where two connections would wait for each other.
  finishSensorWrites();
  return threadConnection();
}

QSqlDatabase DatabaseManager::threadConnection() const {
  // Qt lets a connection be used only in the thread that made it. The main one belongs to this
  // object's thread; others get a clone, made on first use and found again by serial afterwards.
  if (QThread::currentThread() == thread() || !db.isValid()) return db;
  auto& mine = threadConnections.names;
  auto it = mine.constFind(serial);
  if (it != mine.constEnd()) return QSqlDatabase::database(it.value(), false);
  // The serial separates managers, and the address of the thread's own map separates running
  // threads, for example "data.sqlite-3-7f12a0".
  QString name = QStringLiteral("data.sqlite-%1-%2")
                     .arg(serial)
                     .arg(quintptr(&threadConnections), 0, 16);
  // Cloned by name, the form Qt provides for use from another thread.
  QSqlDatabase c = QSqlDatabase::cloneDatabase(db.connectionName(), name);
  // Noted even if open fails below, so the connection is still removed when the thread ends.
  mine.insert(serial, name);
  // SQLite keeps this setting per connection and not in the file; without it, deletes made through
  // the clone would not cascade to folders, logs and comments.
  if (c.open()) QSqlQuery(c).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
  return c;
}

// Needs an open database. Afterwards the two library models exist; in the read-only case this
// holds even when some tables cannot be read, and those are listed in unreadable.
bool DatabaseManager::initializeDB() {
  QStringList expected;
  for (const char* t : kTables) expected << QString::fromLatin1(t);
  if (!db.isOpen()) return false;

  bool foreign = false;
  unreadable.clear();
  QSqlQuery q(db);
  if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = \"table\""))) {
    while (q.next()) {
      QString name = q.value(0).toString();
      // Does two jobs: it strikes the name off and reports whether it was there. A file lacking
      // just backups ends with expected holding "backups" and foreign false.
      if (!expected.removeOne(name)) foreign = true;
    }
  }
  // A file opened to be only read (a damaged library kept as it is) takes no setting and no
  // table: what it holds is shown, what cannot be read is noted.
  const bool readOnly = db.connectOptions().contains(QLatin1String("QSQLITE_OPEN_READONLY"));
  if (readOnly) {
    for (const char* t : kTables) {
      const QString table = QString::fromLatin1(t);
      // A missing table is noted without a query. For the others, counting makes SQLite walk
      // through stored pages, so damage there can show up now.
      if (expected.contains(table) ||
          !q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) || !q.next())
        unreadable << table;
    }
    q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    createLibraryModels();
    return true;
  }
  // Both settings come before the transaction: SQLite ignores foreign_keys inside one, and
  // auto_vacuum can be switched on without a VACUUM only while the file has no tables.
  if (!q.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) return false;
  if (!q.exec(QStringLiteral("PRAGMA auto_vacuum = FULL;"))) return false;

  // Tables already present are left as they are; the statements fill in what is missing.
  if (!expected.isEmpty() || foreign) {
    Logger::log(QString(),
                QCoreApplication::translate("DatabaseManager", "Database reinitialization"));
    // One transaction: the tables are written to the file once, not a journal per table.
    const bool inTransaction = db.transaction();
    for (const char* statement : kCreateStatements) {
      if (!q.exec(QString::fromLatin1(statement))) {
        Logger::log(QStringLiteral("System"), q.lastError().text());
        // Takes back the tables made so far, so a failure does not leave half a set.
        if (inTransaction) db.rollback();
        return false;
      }
    }
    if (inTransaction && !db.commit()) {
      Logger::log(QStringLiteral("System"), db.lastError().text());
      return false;
    }
  }
  createLibraryModels();
  return true;
}

void DatabaseManager::createLibraryModels() {
  // Made again for a database opened anew: the old ones read the closed connection.
  delete modelTable;
  delete treeModel;
  modelTable = new ModelTableModel(this, this);
  treeModel = new TreeModel(ModelFolderTree::getHeaders(), &ModelFolderTree::loadModelFolders, this);
  // Logs are stored, moved and deleted through the tree: the list's log counts follow it.
  ModelTableModel* table = modelTable;
  // Captures the table itself, not this manager's member, which a later call replaces. With
  // modelTable as the context object, the connections end when that table is deleted.
  const auto changed = [table] { table->invalidateLogCounts(); };
  connect(treeModel, &QAbstractItemModel::rowsInserted, modelTable, changed);
  connect(treeModel, &QAbstractItemModel::rowsRemoved, modelTable, changed);
  connect(treeModel, &QAbstractItemModel::rowsMoved, modelTable, changed);
  connect(treeModel, &QAbstractItemModel::modelReset, modelTable, changed);
}

bool DatabaseManager::checkVersion() {
  return checkVersion(Config::getInstance()->version);
}

bool DatabaseManager::checkVersion(const QVersionNumber& settingsVersion) {
  // Segments compare as numbers: 0.5.3 goes on to the change, while 0.5.4 and 0.5.10 return here.
  if (QVersionNumber::compare(settingsVersion, kUpdatedColumnVersion) >= 0) return true;
  Logger::log(QStringLiteral("System"), QStringLiteral("Database update to 0.5.4"));
  QSqlQuery q(connection());
  // Not repeatable: SQLite refuses to add a column that exists, and the result is then false.
  // Existing rows get 0, meaning not edited.
  if (!q.exec(QStringLiteral("alter table sensors add column updated int not null default 0;"))) {
    Logger::log(QStringLiteral("System"), q.lastError().text());
    return false;
  }
  return true;
}

// Speaks of the calling thread's connection, such as a failed open or commit; a statement's error
// stays with its own QSqlQuery.
QSqlError DatabaseManager::lastError() const {
  return connection().lastError();
}

bool DatabaseManager::deleteDB() {
  // The file this manager opened, not a guess at another folder.
  QString path = db.databaseName();
  finishSensorWrites();
  // Closed before removal because Windows does not delete a file that is open. It stays closed
  // even when the name check below refuses.
  db.close();
  // Only a file named exactly data.sqlite is deleted; a library opened under another name stays on
  // disk.
  if (path.isEmpty() || QFileInfo(path).fileName() != QLatin1String("data.sqlite")) return false;
  return QFile::remove(path);
}

// ---------------------------------------------------------------------------- sensors

bool DatabaseManager::addSensorData(const SensorData& s) {
  // Refuses id 0 with param 0, though id 0 with another param passes. The ban on empty labels lets
  // getSensorDataById use one as "not found".
  if ((s.id == 0 && s.param == 0) || s.label.isEmpty()) return false;
  if (rowsAside.manager == this) {
    SensorData row = s;
    row.updated = false;
    const quint64 key = sensorKey(s.id, s.param);
    // The first row for a key wins, as "insert or ignore" does in the file.
    if (!rowsAside.rows.contains(key)) rowsAside.rows.insert(key, row);
    return true;
  }
  SensorData row = s;
  row.updated = false;  // a new row is not edited yet
  return insertSensorRow(connection(), row);
}

// Starts the holding phase for the calling thread and drops rows held before. writeSensorRowsAside
// must end it on the same thread, since other threads do not see these rows.
void DatabaseManager::keepSensorRowsAside() {
  rowsAside.manager = this;
  rowsAside.rows.clear();
}

// Ends the holding phase: write false throws the rows away, true hands them to a helper. Without a
// phase for this manager it does nothing.
void DatabaseManager::writeSensorRowsAside(bool write) {
  if (rowsAside.manager != this) return;
  const QHash<quint64, SensorData> rows = std::move(rowsAside.rows);
  // Reset before the early returns, so that later addSensorData calls go to the file again
  // whichever way this ends.
  rowsAside = RowsAside();
  if (!write || rows.isEmpty() || !db.isOpen()) return;
  finishSensorWrites();  // one write after the other
  SensorWrites& w = *sensorWrites;
  {
    const std::lock_guard lock(w.mutex);
    // Published before the job is offered, so lookups find the rows while the job still waits for
    // a helper.
    w.rows = rows;
    w.writing = true;
  }
  // The job has its own copy of the rows and need not hold the mutex while it writes. It also uses
  // this object, which is why closing and destroying wait for it.
  const auto writeRows = [this, rows] {
    {
      // The block ends the handle before closeThreadConnection removes the connection behind it.
      QSqlDatabase c = threadConnection();
      const bool inTransaction = c.isOpen() && c.transaction();
      for (const SensorData& s : rows) insertSensorRow(c, s);
      if (inTransaction && !c.commit()) {
        qWarning() << "Sensor table not updated:" << c.lastError().text();
        c.rollback();
      }
    }
    // A helper outlives the library it wrote: its connection goes with the write.
    if (QThread::currentThread() != thread()) closeThreadConnection();
    // Rows are cleared only after the commit attempt, together with the flag under one lock.
    // Notifying with the lock held keeps a waiter from going on to destroy the manager before
    // notify_all has returned.
    SensorWrites& done = *sensorWrites;
    const std::lock_guard lock(done.mutex);
    done.rows.clear();
    done.writing = false;
    done.written.notify_all();
  };
  try {
    // Taken by a helper when no other work waits (here where there is none).
    helperthreads::offerIdle(writeRows);
  } catch (const std::bad_alloc&) {
    // The flag is already set, so if the job could not be queued it has to run here; otherwise
    // finishSensorWrites would wait forever.
    writeRows();
  }
}

// Returns at once when nothing is being written. The flag is tested under the mutex, so the
// notification cannot slip by between test and wait.
void DatabaseManager::finishSensorWrites() const {
  SensorWrites& w = *sensorWrites;
  std::unique_lock lock(w.mutex);
  w.written.wait(lock, [&] { return !w.writing; });
}

// Looks in the file, then in the rows being written, then in those this thread holds aside. A null
// out just asks whether the sensor is known.
bool DatabaseManager::getSensorDataById(uint id, uchar param, SensorData* out) {
  // Only read: the rows being written are read from memory meanwhile.
  QSqlQuery q(threadConnection());
  if (!q.prepare(QStringLiteral("select * from sensors where id = ? and param = ?"))) return false;
  q.addBindValue(id);
  q.addBindValue(int(param));
  if (!q.exec() || !q.next()) {
    // Not in the file (yet): a row being written, or one kept aside by this thread's open.
    const quint64 key = sensorKey(id, param);
    SensorData found;
    {
      const std::lock_guard lock(sensorWrites->mutex);
      const auto it = sensorWrites->rows.constFind(key);
      if (it != sensorWrites->rows.constEnd()) found = it.value();
    }
    if (found.label.isEmpty() && rowsAside.manager == this) found = rowsAside.rows.value(key);
    if (found.label.isEmpty()) return false;
    if (out) *out = found;
    return true;
  }
  if (out) {
    out->id = id;
    out->param = param;
    out->label = q.value("label").toString();
    out->unit = q.value("unit").toString();
    out->unitConversion = q.value("unitConversion").toString();
    out->defaultMin = q.value("defaultMin").toDouble();
    out->defaultMax = q.value("defaultMax").toDouble();
    out->defaultColor = q.value("defaultColor").toUInt();
    out->updated = q.value("updated").toInt() != 0;
  }
  return true;
}

// Changes conversion, range and colour and marks the row as edited; label and unit stay. True
// means the statement ran, even if no row had that id and param.
bool DatabaseManager::updateSensorData(const SensorData& s) {
  if (s.id == 0 || s.label.isEmpty()) return false;
  // The row may so far exist only in memory, where the SQL below cannot reach it. Setting updated
  // here lets the later insert store the edit mark.
  if (rowsAside.manager == this) {
    const auto it = rowsAside.rows.find(sensorKey(s.id, s.param));
    if (it != rowsAside.rows.end()) {
      it->unitConversion = s.unitConversion;
      it->defaultMin = s.defaultMin;
      it->defaultMax = s.defaultMax;
      it->defaultColor = s.defaultColor;
      it->updated = true;
    }
  }
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("update sensors set unitConversion=?, defaultMin=?, "
                                "defaultMax=?, defaultColor=?, updated=1  where id = ? and "
                                "param = ?")))
    return false;
  q.addBindValue(s.unitConversion);
  q.addBindValue(s.defaultMin);
  q.addBindValue(s.defaultMax);
  q.addBindValue(uint(s.defaultColor));
  q.addBindValue(uint(s.id));
  q.addBindValue(int(s.param));
  return q.exec();
}

bool DatabaseManager::deleteSensors() {
  if (rowsAside.manager == this) rowsAside.rows.clear();
  // connection() waits for the helper first, so rows it was still writing are deleted too.
  QSqlQuery q(connection());
  return q.exec(QStringLiteral("delete from sensors"));
}

// ---------------------------------------------------------------------------- layouts

bool DatabaseManager::addLayout(const QPixmap& screenshot, const QByteArray& data,
                                const QString& name, const QString& description) {
  if (name.isEmpty()) return false;
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("insert into layouts (name,description,data,screenshot,"
                                "dateCreated) values(?,?,?,?,datetime('now'))")))
    return false;
  q.addBindValue(name);
  // A null QString is bound as SQL NULL, which the column refuses; an empty one is accepted.
  q.addBindValue(description.isNull() ? QStringLiteral("") : description);
  q.addBindValue(data);
  q.addBindValue(toPng(screenshot));
  return q.exec();
}

QList<LayoutData> DatabaseManager::getLayouts() {
  QList<LayoutData> list;
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select * from layouts order by name COLLATE NOCASE")) ||
      !q.exec())
    return list;
  while (q.next()) {
    bool ok = false;
    LayoutData l;
    l.id = q.value("id").toInt(&ok);
    QVariant name = q.value("name");
    if (!ok || name.isNull()) continue;
    // Unlike a model, a layout whose picture cannot be decoded is left out of the list.
    if (!l.screenshot.loadFromData(q.value("screenshot").toByteArray())) continue;
    l.name = name.toString();
    l.description = q.value("description").toString();
    l.data = q.value("data").toByteArray();
    l.dateCreated = utcDate(q.value("dateCreated"));
    list.append(l);
  }
  return list;
}

bool DatabaseManager::deleteLayout(int id) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("delete from layouts where id=?"))) return false;
  q.addBindValue(id);
  // Also true when no layout has this id.
  return q.exec();
}

// ---------------------------------------------------------------------------- models

QList<ModelData> DatabaseManager::getModels() {
  QList<ModelData> list;
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select * from models order by name COLLATE NOCASE")) ||
      !q.exec())
    return list;
  while (q.next()) {
    ModelData m;
    if (readModel(q, &m)) list.append(m);
  }
  return list;
}

ModelData DatabaseManager::getModelById(int id) {
  ModelData m;
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select * from models where id = ?"))) return m;
  q.addBindValue(id);
  // Returns a fresh object on failure, the same result as for an id that is not there.
  if (!q.exec() || !q.next() || !readModel(q, &m)) return ModelData();
  return m;
}

bool DatabaseManager::addModel(const ModelData& m) {
  if (m.name.isEmpty()) return false;
  QSqlQuery q(connection());
  // SQLite's datetime('now') is UTC and does not move within one statement, so both dates start
  // out equal.
  if (!q.prepare(QStringLiteral(
          "insert into models (rx1,rx2,name,filename,description,data,layout,screenshot,"
          "dateCreated,dateModified) values(?,?,?,?,?,?,?,?,datetime('now'),datetime('now'))")))
    return false;
  q.addBindValue(uint(m.rx1));
  q.addBindValue(uint(m.rx2));
  q.addBindValue(m.name);
  q.addBindValue(m.filename.isNull() ? QStringLiteral("") : m.filename);
  q.addBindValue(m.description.isNull() ? QStringLiteral("") : m.description);
  q.addBindValue(m.data);
  q.addBindValue(m.layout);
  q.addBindValue(toPng(m.screenshot));
  return q.exec();
}

// Name, file name and description are not written here; a change to them in m is not stored.
bool DatabaseManager::updateModel(const ModelData& m) {
  if (m.id == 0) return false;
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("update models set rx1=?, rx2=?, data=?, layout=?, "
                                "screenshot=?,dateModified=datetime('now') where id=?")))
    return false;
  q.addBindValue(uint(m.rx1));
  q.addBindValue(uint(m.rx2));
  q.addBindValue(m.data);
  q.addBindValue(m.layout);
  q.addBindValue(m.screenshot.isNull() ? QByteArray("") : toPng(m.screenshot));
  q.addBindValue(m.id);
  return q.exec();
}

// ---------------------------------------------------------------------------- logs

bool DatabaseManager::updateLogFile(int id, const QString& comment, const QDateTime& date,
                                   const QByteArray& data, long lengthMs) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral(
          "update logs set comment = ?, dateCreated = ?, data = ?, lengthms = ? where id = ?")))
    return false;
  q.addBindValue(comment.isNull() ? QStringLiteral("") : comment);
  q.addBindValue(date);
  // Packed here and unpacked by getLogFileById and exportLogFile, so the three must keep to the
  // same format.
  q.addBindValue(qCompress(data));
  q.addBindValue(qint64(lengthMs));
  q.addBindValue(id);
  if (!q.exec()) {
    qDebug() << q.lastError().text();
    return false;
  }
  // The row is made beforehand by the folder tree; without it nothing was stored.
  if (q.numRowsAffected() < 1) {
    qDebug() << "No stored log with id" << id;
    return false;
  }
  return true;
}

// An empty result can mean a failed query, an unknown id, an empty log or a damaged one; only
// damaged sets the last apart. date and modelId are written only when the row was found.
QByteArray DatabaseManager::getLogFileById(int id, QDateTime* date, int* modelId, bool* damaged) {
  if (damaged) *damaged = false;
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select data, dateCreated, modelId from logs where id = ?")))
    return QByteArray();
  q.addBindValue(id);
  if (!q.exec() || !q.next()) return QByteArray();
  if (date) *date = q.value("dateCreated").toDateTime();
  if (modelId) *modelId = q.value("modelId").toInt();
  // Examples for the check below: 00 00 00 00 is a packed empty log and fine; 00 00 01 00 followed
  // by unusable bytes promises 256 bytes and yields none, so it is damage; three bytes cannot even
  // hold the length.
  const QByteArray blob = q.value("data").toByteArray();
  const QByteArray data = uncompressed(blob);
  // A packed log states its length first: a stated length with nothing unpacked is damage.
  if (damaged && data.isEmpty() && !blob.isEmpty() &&
      (blob.size() < 4 || qFromBigEndian<quint32>(blob.constData()) != 0))
    *damaged = true;
  return data;
}

bool DatabaseManager::existLogFileById(int id) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select id from logs where id = ?"))) return false;
  q.addBindValue(id);
  return q.exec() && q.next();
}

// 0 stands for an unknown id, a failed query and a log whose modelId is NULL.
int DatabaseManager::getModelIdForLog(int id) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select modelId from logs where id = ?"))) return 0;
  q.addBindValue(id);
  if (!q.exec() || !q.next()) return 0;
  return q.value("modelId").toInt();
}

int DatabaseManager::getLogCountByModelId(int modelId) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select count(*) from logs where modelId = ?"))) return 0;
  q.addBindValue(modelId);
  if (!q.exec() || !q.next()) return 0;
  return q.value(0).toInt();
}

// Qt's SQLite driver binds the date as text, so it has to match as written when stored,
// milliseconds included; the same moment in another time zone is not found.
QList<int> DatabaseManager::findLog(const QDateTime& date) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select id from logs where dateCreated = ?"))) return {};
  q.addBindValue(date);
  return idColumn(q);
}

// The filename column is NOCASE, so "Flight.log" also finds "flight.LOG". Nothing makes the pair
// unique, hence a list.
QList<int> DatabaseManager::findLog(const QDateTime& date, const QString& fileName) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select id from logs where dateCreated = ? and filename = ?")))
    return {};
  q.addBindValue(date);
  q.addBindValue(fileName);
  return idColumn(q);
}

bool DatabaseManager::exportLogFile(int id, const QString& path) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select data from logs where id = ?"))) return false;
  q.addBindValue(id);
  if (!q.exec() || !q.next()) return false;
  // Writes the unpacked log, not the stored blob. An unknown id has returned before the path is
  // touched.
  return desktop::saveFileAtomically(path, uncompressed(q.value("data").toByteArray()));
}

// ---------------------------------------------------------------------------- backups

bool DatabaseManager::insertBackup(int hwid, const QString& name, const QString& description,
                                   const QStringList& fileList, const QByteArray& data) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("insert into backups (hwid,name,description,dateCreated,size,"
                                "fileList,data) values(?,?,?,datetime('now'),?,?,?)")))
    return false;
  q.addBindValue(hwid);
  q.addBindValue(name.isNull() ? QStringLiteral("") : name);
  q.addBindValue(description);
  q.addBindValue(qint64(data.size()));
  // Names are joined by line breaks, so a name must not contain one; getBackupFileListById splits
  // at the same character.
  q.addBindValue(qCompress(fileList.join(QLatin1Char('\n')).toUtf8()));
  // The data column refuses NULL, which a null array would be bound as. The bytes are stored
  // unpacked, so size is also the length of the blob.
  q.addBindValue(data.isNull() ? QByteArray("") : data);
  if (!q.exec()) {
    qDebug() << "SQLite error:" << q.lastError().text()
             << ", SQLite error code:" << q.lastError().nativeErrorCode();
    return false;
  }
  return true;
}

QByteArray DatabaseManager::getBackupFileById(int id) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select data from backups where id = ?"))) return QByteArray();
  q.addBindValue(id);
  if (!q.exec() || !q.next()) return QByteArray();
  // Returned as stored, since insertBackup does not compress the data, only the file list.
  return q.value("data").toByteArray();
}

QStringList DatabaseManager::getBackupFileListById(int id) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("select fileList from backups where id = ?"))) return {};
  q.addBindValue(id);
  if (!q.exec() || !q.next()) return {};
  // "a.txt\nb.txt" gives two names. An empty text gives a list with one empty string, because
  // split keeps empty parts.
  return QString::fromUtf8(uncompressed(q.value("fileList").toByteArray()))
      .split(QLatin1Char('\n'));
}

bool DatabaseManager::deleteBackup(int id) {
  QSqlQuery q(connection());
  if (!q.prepare(QStringLiteral("delete from backups where id=?"))) return false;
  q.addBindValue(id);
  // True when the statement ran, whether or not a backup had this id.
  return q.exec();
}
