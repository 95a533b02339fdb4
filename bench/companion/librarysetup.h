// A library database for the benchmarks: models, each with logs at its top level and in one
// folder, written in one transaction straight into the tables the program reads.
#pragma once

#include <benchmark/benchmark.h>

#include <QtCore/QDateTime>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include "shell/config.h"
#include "shell/databasemanager.h"

#include <functional>

namespace benchlibrary {

// "data.sqlite" in the folder, opened as the program's library.
inline bool openLibrary(const QString& folder) {
  Config* config = Config::getInstance();
  config->databaseManager->openDB(folder + QStringLiteral("/data.sqlite"));
  config->dbReady = config->databaseManager->initializeDB();
  return config->dbReady;
}

// Log ids run from 1; the logs of model m (from 1) are created one minute apart, starting at
// first + ((m - 1) * logsPerModel) minutes. Returns false when a statement failed.
inline bool fillLibrary(int models, int logsPerModel, const QDateTime& first) {
  QSqlDatabase db = Config::getDatabase()->connection();
  if (!db.transaction()) return false;
  QSqlQuery model(db), folder(db), log(db);
  model.prepare(QStringLiteral("insert into models (id, filename, name, rx1, rx2, description, dateCreated, "
                               "dateModified) values (?, ?, ?, 0, 0, '', ?, ?)"));
  folder.prepare(QStringLiteral("insert into folders (id, parentId, modelId, name) values (?, null, ?, ?)"));
  log.prepare(QStringLiteral("insert into logs (id, modelId, folderId, filename, dateCreated, lengthms, comment, "
                             "data) values (?, ?, ?, ?, ?, 60000, '', x'00')"));
  int logId = 0;
  for (int m = 1; m <= models; ++m) {
    const QString name = QStringLiteral("Model %1").arg(m, 4, 10, QLatin1Char('0'));
    model.addBindValue(m);
    model.addBindValue(name + QStringLiteral(".jsn"));
    model.addBindValue(name);
    model.addBindValue(first);
    model.addBindValue(first);
    if (!model.exec()) return false;
    folder.addBindValue(m);
    folder.addBindValue(m);
    folder.addBindValue(QStringLiteral("Flights"));
    if (!folder.exec()) return false;
    for (int l = 0; l < logsPerModel; ++l) {
      ++logId;
      log.addBindValue(logId);
      log.addBindValue(m);
      log.addBindValue(l % 2 == 0 ? QVariant(m) : QVariant(QMetaType(QMetaType::Int)));
      log.addBindValue(QStringLiteral("%1.log").arg(logId));
      log.addBindValue(first.addSecs(60LL * logId));
      if (!log.exec()) return false;
    }
  }
  return db.commit();
}

// The main of a library benchmark: a widget application (off screen unless a platform is
// named), the library opened in a temporary folder, prepare(folder) run, then the benchmarks.
inline int runLibraryBenchmarks(int argc, char** argv, const std::function<bool(const QString&)>& prepare) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  int result = 0;
  {
    QTemporaryDir folder;
    if (!folder.isValid() || !openLibrary(folder.path()) || !prepare(folder.path())) {
      qCritical("cannot prepare the benchmark's library");
      result = 1;
    } else {
      benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    Config::resetInstance();
  }
  return result;
}

}  // namespace benchlibrary
