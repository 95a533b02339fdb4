// Counts the SQL statements that SQLite starts on a Qt connection, through SQLite's own
// trace hook on the connection's handle.
#pragma once

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtCore/QVariant>

#include <sqlite3.h>

// Registers its own address as the trace context, so each statement start adds one to that
// object's tally until the destructor removes the hook; the connection must stay open for the
// object's lifetime.
class SqlStatementCounter {
public:
  explicit SqlStatementCounter(const QSqlDatabase& db) {
    const QVariant value = db.driver() ? db.driver()->handle() : QVariant();
    // With another driver's handle type, or none, the pointer stays null: valid() is false and the
    // count stays 0.
    if (value.isValid() && qstrcmp(value.typeName(), "sqlite3*") == 0)
      handle = *static_cast<sqlite3* const*>(value.data());
    if (handle) sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &SqlStatementCounter::onStatement, this);
  }
  ~SqlStatementCounter() {
    if (handle) sqlite3_trace_v2(handle, 0, nullptr, nullptr);
  }
  // A copy's destructor would remove the hook while the first object still counts.
  SqlStatementCounter(const SqlStatementCounter&) = delete;
  SqlStatementCounter& operator=(const SqlStatementCounter&) = delete;

  bool valid() const { return handle != nullptr; }
  long long count() const { return statements; }
  void reset() { statements = 0; }

private:
  static int onStatement(unsigned, void* context, void*, void*) {
    ++static_cast<SqlStatementCounter*>(context)->statements;
    return 0;
  }

  sqlite3* handle = nullptr;
  long long statements = 0;
};
