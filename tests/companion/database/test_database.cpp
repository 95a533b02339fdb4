/*
 * Tests DatabaseManager on real SQLite files in a temporary folder, with results checked through
 * its own methods, through plain SQL on its connection and through the text of the log file. A
 * start of the program is imitated by openDB() followed by initializeDB(), and doing this again on
 * the same path stands for a restart. The tests cover the creation and repair of the schema,
 * damaged files, the version update, each kind of stored record and the use from a second thread.
 * Several rows are inserted by SQL to reach states that the methods themselves are not asked to
 * produce.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <memory>
#include <thread>

#include "shell/databasemanager.h"
#include "shell/logger.h"

namespace {

// Gives each test its own folder, database path and log file, so no state passes from one test to
// another. The manager is not created in SetUp(): a test chooses open() for a special file or
// ready() for a normal start.
class Database : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a folder.
    ASSERT_TRUE(dir.isValid());
    dbPath = dir.filePath(QStringLiteral("data.sqlite"));
    logPath = dir.filePath(QStringLiteral("Application.log"));
    logger = new Logger(logPath);
  }
  void TearDown() override {
    // The manager goes before the logger, so that the logger exists for as long as a manager may
    // write to it.
    manager.reset();
    delete logger;
    logger = nullptr;
  }

  // The new manager is created before the assignment destroys the old one, and openDB() runs after
  // that. The fixture owns the returned pointer, which is invalid after the next call. Failure to
  // open is not reported here; it shows in initializeDB().
  DatabaseManager* open(const QString& path) {
    manager = std::make_unique<DatabaseManager>();
    manager->openDB(path);
    return manager.get();
  }
  // Calling this again in a test acts as a restart on the same file. It returns a value and so
  // uses EXPECT, which means that a test continues after a failed start.
  DatabaseManager* ready() {
    open(dbPath);
    EXPECT_TRUE(manager->initializeDB());
    return manager.get();
  }
  // Reads the whole log again on each call, so tests can compare counts taken before and after a
  // step.
  QByteArray logText() {
    QFile f(logPath);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  QStringList tables() {
    QSqlQuery q(manager->connection());
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
  }
  // Returns -1 when the query fails or has no row, so a broken statement is not mistaken for a
  // count of 0.
  int count(const QString& sql) {
    QSqlQuery q(manager->connection());
    if (!q.exec(sql) || !q.next()) return -1;
    return q.value(0).toInt();
  }
  bool run(const QString& sql) {
    QSqlQuery q(manager->connection());
    return q.exec(sql);
  }

  QTemporaryDir dir;
  QString dbPath;
  QString logPath;
  std::unique_ptr<DatabaseManager> manager;
};

// In alphabetical order to match the ORDER BY in tables(); a new table belongs at its sorted
// place.
const QStringList kAllTables = {"backups", "comments", "folders", "layouts",
                                "logs",    "models",   "sensors"};

TEST_F(Database, NewFileGetsSchemaPragmasAndOneLogLine) {
  ready();
  EXPECT_EQ(kAllTables, tables());
  // SQLite keeps this setting per connection and leaves it off by default; the cascading deletes
  // tested below depend on it.
  EXPECT_EQ(1, count(QStringLiteral("PRAGMA foreign_keys")));
  EXPECT_EQ(1, count(QStringLiteral("PRAGMA auto_vacuum")));  // FULL
  EXPECT_TRUE(logText().contains(" ... Database reinitialization\n"));
  int lines = int(logText().count('\n'));

  ready();  // a second start finds all seven tables and writes nothing
  EXPECT_EQ(lines, int(logText().count('\n')));
  EXPECT_EQ(kAllTables, tables());
}

// An eighth table makes the set differ from the expected seven, so the schema step runs again at
// each start. It must leave existing rows alone: two restarts add two log lines, and the one
// sensor is still there.
TEST_F(Database, ForeignTableReinitialisesEveryStartWithoutTouchingData) {
  ready();
  SensorData s;
  s.id = 7;
  s.param = 1;
  s.label = QStringLiteral("Speed");
  ASSERT_TRUE(manager->addSensorData(s));
  ASSERT_TRUE(run(QStringLiteral("create table extra (x int)")));
  int before = int(logText().count("Database reinitialization"));
  ready();
  ready();
  EXPECT_EQ(before + 2, int(logText().count("Database reinitialization")));
  EXPECT_EQ(1, count(QStringLiteral("select count(*) from sensors")));
}

TEST_F(Database, FailedOpenGivesFalse) {
  // SQLite creates a missing file but not missing folders, so this open cannot succeed.
  open(dir.filePath(QStringLiteral("missing/folder/data.sqlite")));
  EXPECT_FALSE(manager->initializeDB());
}

TEST_F(Database, DamagedFilesAreRefusedAndKept) {
  // Not a database at all, and a real database cut short.
  QByteArray garbage(4096, 'x');
  // The file begins with ordinary text instead of the SQLite header, so it cannot be taken for a
  // database.
  garbage.prepend("this is no database file\n");
  QFile f(dbPath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(garbage);
  f.close();
  open(dbPath);
  EXPECT_FALSE(manager->initializeDB());
  // Closes the database first, so the bytes read next are the final state of the file.
  manager.reset();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(garbage, f.readAll());  // nothing was overwritten
  f.close();

  QString good = dir.filePath(QStringLiteral("good/data.sqlite"));
  QDir().mkpath(QFileInfo(good).path());
  open(good);
  ASSERT_TRUE(manager->initializeDB());
  // 200 labels of 300 characters make about 60000 bytes, enough to fill many pages, so cutting the
  // file really removes stored data.
  for (int i = 0; i < 200; i++) {
    SensorData s;
    s.id = uint32_t(i + 1);
    s.label = QString(300, QLatin1Char('n'));
    manager->addSensorData(s);
  }
  manager.reset();
  QFile g(good);
  ASSERT_TRUE(g.open(QIODevice::ReadWrite));
  // The first third may still hold a readable schema, so initializeDB() is allowed to return
  // either result here. Sensor 150 is then requested just to show that the call returns.
  g.resize(g.size() / 3);
  g.close();
  open(good);
  bool ok = manager->initializeDB();
  // A cut file either fails on its schema or on its data; it never crashes the caller.
  SensorData out;
  manager->getSensorDataById(150, 0, &out);
  if (ok) {
    EXPECT_EQ(kAllTables, tables());
  }
}

// Builds a chain: model 1 owns folder 1, folder 2 lies in folder 1, log 1 lies in folder 2 and
// comment 1 belongs to that log. Deleting the model has to remove the rest through the foreign
// keys.
TEST_F(Database, DeletingAModelCascades) {
  ready();
  ASSERT_TRUE(run(QStringLiteral(
      "insert into models (id,filename,name,rx1,rx2,description) values (1,'','M',0,0,'')")));
  // A null parent marks a top folder; a 0 would refer to a folder that does not exist and break
  // the foreign key.
  ASSERT_TRUE(run(QStringLiteral("insert into folders (id,parentId,modelId,name) values (1,null,1,'a')")));
  ASSERT_TRUE(run(QStringLiteral("insert into folders (id,parentId,modelId,name) values (2,1,1,'b')")));
  ASSERT_TRUE(run(QStringLiteral(
      "insert into logs (id,modelId,folderId,filename,lengthms,comment) values (1,1,2,'f',0,'')")));
  ASSERT_TRUE(run(QStringLiteral(
      "insert into comments (id,logId,timems,type,code,comment) values (1,1,0,0,0,'c')")));
  ASSERT_TRUE(run(QStringLiteral("delete from models where id = 1")));
  EXPECT_EQ(0, count(QStringLiteral("select count(*) from folders")));
  EXPECT_EQ(0, count(QStringLiteral("select count(*) from logs")));
  EXPECT_EQ(0, count(QStringLiteral("select count(*) from comments")));
}

TEST_F(Database, MigrationFromTheSchemaBefore054) {
  // An older library: the sensors table without the column "updated".
  open(dbPath);
  ASSERT_TRUE(run(QStringLiteral(
      "create table sensors (id integer not null, param integer not null, label varchar (20), "
      "unit varchar (8), unitConversion varchar (8),defaultMin real,defaultMax real,"
      "defaultColor int,primary key (id,param));")));
  // Without column names, the values rely on the table having exactly these eight columns in this
  // order.
  ASSERT_TRUE(run(QStringLiteral("insert into sensors values (5,1,'Alt','m','ft.',0,100,255)")));
  ASSERT_TRUE(manager->initializeDB());  // the other six tables are added
  EXPECT_EQ(kAllTables, tables());

  // A version above the last schema change returns true and logs nothing, while 0.5.3 lies below
  // 0.5.4 and starts the update.
  EXPECT_TRUE(manager->checkVersion(QVersionNumber(1, 2, 3)));
  EXPECT_FALSE(logText().contains("Database update"));
  EXPECT_TRUE(manager->checkVersion(QVersionNumber(0, 5, 3)));
  EXPECT_TRUE(logText().contains(" | System ... Database update to 0.5.4\n"));
  SensorData s;
  ASSERT_TRUE(manager->getSensorDataById(5, 1, &s));
  EXPECT_EQ(QStringLiteral("Alt"), s.label);
  EXPECT_EQ(QStringLiteral("ft."), s.unitConversion);
  // A row from before the update counts as not changed by the user's settings.
  EXPECT_FALSE(s.updated);

  // The column exists now: the statement fails, the error is logged and false returned.
  int lines = int(logText().count('\n'));
  // checkVersion() goes by the version passed in, not by the table, so repeating it tries to add
  // the column again. The caller must therefore pass the version that last used the file.
  EXPECT_FALSE(manager->checkVersion(QVersionNumber(0, 5, 3)));
  EXPECT_GE(int(logText().count('\n')), lines + 2);
  EXPECT_TRUE(logText().contains("duplicate column"));
}

TEST_F(Database, SensorDefaults) {
  ready();
  SensorData s;
  s.id = 0xA801;
  s.param = 3;
  s.label = QStringLiteral("Fix");
  s.unit = QStringLiteral("m");
  s.defaultMax = 10.5;
  // Above 2147483647, the largest signed 32-bit number, so the colour has to survive its way
  // through an integer column without a change of sign or value.
  s.defaultColor = 0xFFFF0000u;
  ASSERT_TRUE(manager->addSensorData(s));
  SensorData again = s;
  again.label = QStringLiteral("Other");
  // The key is id and param together. A second add with the same key succeeds without effect, so
  // callers cannot tell from the result whether a row was written.
  EXPECT_TRUE(manager->addSensorData(again));  // ignored: the first row stays

  SensorData out;
  ASSERT_TRUE(manager->getSensorDataById(0xA801, 3, &out));
  EXPECT_EQ(QStringLiteral("Fix"), out.label);
  EXPECT_FALSE(out.updated);
  EXPECT_DOUBLE_EQ(10.5, out.defaultMax);
  EXPECT_EQ(0xFFFF0000u, out.defaultColor);

  again.unitConversion = QStringLiteral("km");
  ASSERT_TRUE(manager->updateSensorData(again));
  ASSERT_TRUE(manager->getSensorDataById(0xA801, 3, &out));
  // updateSensorData() sets this mark itself: the structure passed in did not have it set.
  EXPECT_TRUE(out.updated);
  EXPECT_EQ(QStringLiteral("Fix"), out.label);  // the label is not changed
  EXPECT_EQ(QStringLiteral("km"), out.unitConversion);

  SensorData none;
  none.label = QStringLiteral("x");
  EXPECT_FALSE(manager->addSensorData(none));  // id 0 and param 0
  none.param = 4;
  EXPECT_FALSE(manager->updateSensorData(none));  // id 0, whatever the param
  // Has a valid id but no label, which is enough for the row to be refused.
  SensorData unlabeled;
  unlabeled.id = 9;
  EXPECT_FALSE(manager->addSensorData(unlabeled));

  SensorData untouched;
  untouched.label = QStringLiteral("keep");
  EXPECT_FALSE(manager->getSensorDataById(1234, 1, &untouched));
  // When no row is found the output keeps its former content, so a caller has to look at the
  // result before using it.
  EXPECT_EQ(QStringLiteral("keep"), untouched.label);

  manager->deleteSensors();
  EXPECT_FALSE(manager->getSensorDataById(0xA801, 3, &out));
}

// Width and height differ, so a later size check would notice if they were swapped. QPixmap needs
// a running GUI application.
QPixmap picture(Qt::GlobalColor color) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(color);
  return QPixmap::fromImage(image);
}

TEST_F(Database, Layouts) {
  ready();
  // A layout without a name is refused.
  EXPECT_FALSE(manager->addLayout(picture(Qt::red), "{}", QString(), QStringLiteral("d")));
  ASSERT_TRUE(manager->addLayout(picture(Qt::red), "{\"a\":1}", QStringLiteral("beta"),
                                 QStringLiteral("second")));
  // The quote and the statement in the name must be stored as text. The later reads show that the
  // table still exists and that the name comes back unchanged.
  ASSERT_TRUE(manager->addLayout(picture(Qt::blue), "{}", QStringLiteral("Alpha'; drop table layouts; --"),
                                 QStringLiteral("first")));
  // A row whose screenshot bytes are no picture is left out.
  ASSERT_TRUE(run(QStringLiteral(
      "insert into layouts (name,description,screenshot) values ('broken','', x'0102')")));
  QList<LayoutData> list = manager->getLayouts();
  ASSERT_EQ(2, list.size());
  // Sorted by name: "Alpha..." comes first although "beta" was added before it.
  EXPECT_EQ(QStringLiteral("Alpha'; drop table layouts; --"), list[0].name);
  EXPECT_EQ(QStringLiteral("beta"), list[1].name);
  EXPECT_EQ(QByteArray("{\"a\":1}"), list[1].data);
  EXPECT_EQ(QSize(4, 3), list[1].screenshot.size());
  EXPECT_TRUE(list[1].dateCreated.isValid());
  ASSERT_TRUE(manager->deleteLayout(list[1].id));
  // One of the two readable layouts remains; the row with the broken screenshot is still in the
  // table but is not counted.
  EXPECT_EQ(1, manager->getLayouts().size());
}

TEST_F(Database, Models) {
  ready();
  ModelData m;
  m.name = QStringLiteral("Glider");
  m.description = QStringLiteral("two meters");
  m.data = "model bytes";
  m.layout = "{}";
  m.rx1 = 3;
  ASSERT_TRUE(manager->addModel(m));  // null file name is stored as an empty text
  ModelData nameless;
  // As with layouts, a model without a name is refused.
  EXPECT_FALSE(manager->addModel(nameless));

  QList<ModelData> models = manager->getModels();
  ASSERT_EQ(1, models.size());
  ModelData got = manager->getModelById(models[0].id);
  EXPECT_EQ(QStringLiteral("Glider"), got.name);
  EXPECT_EQ(QString(""), got.filename);
  EXPECT_EQ(3, got.rx1);
  EXPECT_EQ(QByteArray("model bytes"), got.data);
  EXPECT_TRUE(got.dateCreated.isValid());
  // An unknown id gives an empty model with id 0, so callers test the id and not an error code.
  EXPECT_EQ(0, manager->getModelById(999).id);

  // A null picture has to be stored as a blob of length zero and not as SQL NULL; typeof() below
  // tells the two apart.
  got.screenshot = QPixmap();
  got.layout = "{\"Main-Container\":{}}";
  ASSERT_TRUE(manager->updateModel(got));
  QSqlQuery q(manager->connection());
  q.exec(QStringLiteral("select screenshot, typeof(screenshot) from models"));
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(q.value(0).toByteArray().isEmpty());
  EXPECT_EQ(QStringLiteral("blob"), q.value(1).toString());
  got.screenshot = picture(Qt::green);
  ASSERT_TRUE(manager->updateModel(got));
  q.exec(QStringLiteral("select screenshot from models"));
  ASSERT_TRUE(q.next());
  // The bytes begin with the PNG signature, so the picture is stored as a complete PNG file rather
  // than as raw pixels.
  EXPECT_TRUE(q.value(0).toByteArray().startsWith("\x89PNG"));
  EXPECT_EQ(QByteArray("{\"Main-Container\":{}}"), manager->getModelById(got.id).layout);

  ModelData zero;
  // Id 0 stands for a model that is not stored, so there is no row to update.
  EXPECT_FALSE(manager->updateModel(zero));
}

TEST_F(Database, StoredLogs) {
  ready();
  ASSERT_TRUE(run(QStringLiteral(
      "insert into models (id,filename,name,rx1,rx2,description) values (4,'','M',0,0,'')")));
  // The log row is created without content, since updateLogFile() fills an existing row and does
  // not insert one; id 12 below shows the failure.
  ASSERT_TRUE(run(QStringLiteral(
      "insert into logs (id,modelId,filename,lengthms,comment) values (11,4,'12-22-05',0,'')")));
  QByteArray text = "# Model\n# \n000000000;1234557890;0;Tx; \n";
  QDateTime when(QDate(2024, 3, 1), QTime(12, 22, 5));
  ASSERT_TRUE(manager->updateLogFile(11, QStringLiteral("note"), when, text, 1500));
  EXPECT_FALSE(manager->updateLogFile(12, QStringLiteral("none"), when, text, 1));  // no row

  QDateTime date;
  int modelId = 0;
  EXPECT_EQ(text, manager->getLogFileById(11, &date, &modelId));
  EXPECT_EQ(when, date);
  EXPECT_EQ(4, modelId);
  EXPECT_TRUE(manager->getLogFileById(99, &date, &modelId).isEmpty());

  QSqlQuery q(manager->connection());
  q.exec(QStringLiteral("select data, lengthms from logs where id = 11"));
  ASSERT_TRUE(q.next());
  QByteArray blob = q.value(0).toByteArray();
  ASSERT_GT(blob.size(), 4);
  // The first four bytes hold the uncompressed length, highest byte first, as qCompress() writes
  // it. The text has 39 bytes, so they are 0, 0, 0 and 39.
  EXPECT_EQ(text.size(), (uchar(blob[0]) << 24) | (uchar(blob[1]) << 16) |
                             (uchar(blob[2]) << 8) | uchar(blob[3]));
  EXPECT_EQ(1500, q.value(1).toInt());

  EXPECT_TRUE(manager->existLogFileById(11));
  EXPECT_FALSE(manager->existLogFileById(12));
  EXPECT_EQ(4, manager->getModelIdForLog(11));
  // The result for an unknown log is 0, which is no valid model id.
  EXPECT_EQ(0, manager->getModelIdForLog(12));
  EXPECT_EQ(1, manager->getLogCountByModelId(4));
  EXPECT_EQ(0, manager->getLogCountByModelId(5));
  EXPECT_EQ(QList<int>{11}, manager->findLog(when));
  // The time must match to the second: one second later finds nothing. The optional file name
  // narrows the search further.
  EXPECT_TRUE(manager->findLog(when.addSecs(1)).isEmpty());
  EXPECT_EQ(QList<int>{11}, manager->findLog(when, QStringLiteral("12-22-05")));
  EXPECT_TRUE(manager->findLog(when, QStringLiteral("other")).isEmpty());

  QString out = dir.filePath(QStringLiteral("out.log"));
  ASSERT_TRUE(manager->exportLogFile(11, out));
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(text, f.readAll());
  QString missing = dir.filePath(QStringLiteral("missing.log"));
  // Exporting an unknown log must fail before the target is created, so no empty file is left
  // behind.
  EXPECT_FALSE(manager->exportLogFile(12, missing));
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_FALSE(manager->exportLogFile(11, dir.filePath(QStringLiteral("no/such/dir/x.log"))));
}

TEST_F(Database, Backups) {
  ready();
  // The null names between the real ones check that the list keeps its length and positions when
  // it is stored and split again.
  QStringList files = {QStringLiteral("Config/a.jsn"), QString(), QStringLiteral("Models/b.jsn"), QString()};
  QByteArray zip("PK\x03\x04 zip bytes", 14);
  ASSERT_TRUE(manager->insertBackup(77, QStringLiteral("backup"), QStringLiteral("desc"), files, zip));
  QSqlQuery q(manager->connection());
  q.exec(QStringLiteral("select id, size from backups"));
  ASSERT_TRUE(q.next());
  // The id is read back from the table, as insertBackup() reports success and not the new id.
  int id = q.value(0).toInt();
  EXPECT_EQ(zip.size(), q.value(1).toInt());
  EXPECT_EQ(zip, manager->getBackupFileById(id));
  EXPECT_EQ(files, manager->getBackupFileListById(id));  // empty names stay
  EXPECT_TRUE(manager->getBackupFileById(id + 1).isEmpty());
  EXPECT_TRUE(manager->getBackupFileListById(id + 1).isEmpty());
  EXPECT_TRUE(manager->deleteBackup(id));
  EXPECT_TRUE(manager->getBackupFileById(id).isEmpty());
}

// Qt allows a database connection to be used only in the thread that created it, so connection()
// has to supply a different one in the worker. Both work on the same file: the row added there is
// read in the main thread at the end.
TEST_F(Database, WorkerThreadsUseTheirOwnConnection) {
  ready();
  SensorData s;
  s.id = 42;
  s.param = 2;
  s.label = QStringLiteral("Volt");
  bool found = false;
  bool added = false;
  QString connectionName;
  std::thread worker([&] {
    // The worker stores its results in variables and the checks follow join(), which makes reading
    // them from the main thread free of races.
    added = manager->addSensorData(s);
    SensorData out;
    found = manager->getSensorDataById(42, 2, &out) && out.label == s.label;
    connectionName = manager->connection().connectionName();
  });
  worker.join();
  EXPECT_TRUE(added);
  EXPECT_TRUE(found);
  EXPECT_NE(manager->connection().connectionName(), connectionName);
  EXPECT_FALSE(QSqlDatabase::contains(connectionName));  // removed when the thread ended
  SensorData out;
  EXPECT_TRUE(manager->getSensorDataById(42, 2, &out));
}

TEST_F(Database, DeleteRemovesTheOpenedFile) {
  ready();
  EXPECT_TRUE(QFile::exists(dbPath));
  // Called while the database is still open, so deleteDB() has to use the path given to openDB()
  // earlier.
  EXPECT_TRUE(manager->deleteDB());
  EXPECT_FALSE(QFile::exists(dbPath));
}

}  // namespace
