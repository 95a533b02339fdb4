// The library database "data.sqlite": schema, migration and the query operations.
// Each thread that uses the manager gets its own connection: the owning thread uses the
// default connection, any other thread a clone of it that is removed when that thread ends.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVersionNumber>
#include <QtGui/QPixmap>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <memory>

#include "telemetry/sensordata.h"

class ModelTableModel;
class TreeModel;

// One row of the table models; id 0 stands for no model.
struct ModelData {
  int id = 0;
  QString name;
  QString filename;
  QString description;
  int rx1 = 0;
  int rx2 = 0;
  QPixmap screenshot;
  QByteArray data;
  QByteArray layout;  // the model's workspace as a layout document
  QDateTime dateCreated;
  QDateTime dateModified;
};
Q_DECLARE_METATYPE(ModelData)

// One row of the table layouts.
struct LayoutData {
  int id = 0;
  QString name;
  QString description;
  QPixmap screenshot;
  QByteArray data;  // the layout document
  QDateTime dateCreated;
};
Q_DECLARE_METATYPE(LayoutData)

class DatabaseManager : public QObject {
public:
  // The schema version that added the column sensors.updated.
  static const QVersionNumber kUpdatedColumnVersion;
  // The tables of the schema.
  static constexpr int kTableCount = 7;

  explicit DatabaseManager(QObject* parent = nullptr);
  ~DatabaseManager() override;

  // readOnly: the file is read and never written (a damaged library the user keeps).
  bool openDB(const QString& path, bool readOnly = false);
  void closeDB();
  // What SQLite's quick check finds wrong with the open file; empty when nothing.
  QString integrityProblem();
  bool initializeDB();
  // Tables of a library opened to be only read that cannot be read (missing or damaged);
  // set by initializeDB.
  QStringList unreadableTables() const { return unreadable; }
  bool checkVersion();  // against the settings' version
  bool checkVersion(const QVersionNumber& settingsVersion);
  QSqlError lastError() const;
  bool deleteDB();
  // An error as the user reads it: SQLite's message and the driver's, one sentence each.
  static QString errorSentences(const QSqlError& error);

  // The connection of the calling thread (opened on first use in a worker thread), once the
  // sensor rows a log's open brought are in the file.
  QSqlDatabase connection() const;

  // The library's list of models and its folder and log tree, shared by every view; null
  // until the database has been initialised.
  ModelTableModel* getModelTableModel() const { return modelTable; }
  TreeModel* getTreeModel() const { return treeModel; }

  // Sensors
  bool addSensorData(const SensorData& sensor);
  bool getSensorDataById(uint id, uchar param, SensorData* out);
  bool updateSensorData(const SensorData& sensor);
  // False when the rows could not be deleted.
  bool deleteSensors();
  // A log's open: from keepSensorRowsAside on, the rows the calling thread adds are kept in
  // memory, where they are read from, until writeSensorRowsAside writes them on a thread of
  // its own (they are read as written meanwhile) or drops them. The open never waits for the
  // disk.
  void keepSensorRowsAside();
  void writeSensorRowsAside(bool write);
  // Until the rows being written are in the file (every use of connection() waits for it).
  void finishSensorWrites() const;

  // Layouts
  bool addLayout(const QPixmap& screenshot, const QByteArray& data, const QString& name,
                 const QString& description);
  QList<LayoutData> getLayouts();
  bool deleteLayout(int id);

  // Models
  QList<ModelData> getModels();
  ModelData getModelById(int id);
  bool addModel(const ModelData& model);
  bool updateModel(const ModelData& model);

  // Logs
  bool updateLogFile(int id, const QString& comment, const QDateTime& date,
                     const QByteArray& data, long lengthMs);
  // Empty when the entry holds no data, or (*damaged set) data that cannot be unpacked.
  QByteArray getLogFileById(int id, QDateTime* date = nullptr, int* modelId = nullptr, bool* damaged = nullptr);
  bool existLogFileById(int id);
  int getModelIdForLog(int id);
  int getLogCountByModelId(int modelId);
  QList<int> findLog(const QDateTime& date);
  // The stored logs of that time whose file name is also the given one.
  QList<int> findLog(const QDateTime& date, const QString& fileName);
  bool exportLogFile(int id, const QString& path);

  // Backups
  bool insertBackup(int hwid, const QString& name, const QString& description,
                    const QStringList& fileList, const QByteArray& data);
  QByteArray getBackupFileById(int id);
  QStringList getBackupFileListById(int id);
  bool deleteBackup(int id);

private:
  void createLibraryModels();
  // The calling thread's connection, without waiting for the sensor rows' write.
  QSqlDatabase threadConnection() const;
  // The calling worker thread's connection closed and removed.
  void closeThreadConnection() const;

  QSqlDatabase db;
  QStringList unreadable;
  ModelTableModel* modelTable = nullptr;
  TreeModel* treeModel = nullptr;
  quint64 serial;  // tells the worker-thread connections of this manager apart
  struct SensorWrites;
  std::unique_ptr<SensorWrites> sensorWrites;
};
