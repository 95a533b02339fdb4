// The log rows of an app's log variables, written by the firmware's Lua host and log writer
// (fw_write_lua_log, its own process, for each generation), read by the companion's text log
// reader value for value.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <vector>

#include "../companion/telemetry/telemetrytestsupport.h"
#include "telemetry/telemetrydata.h"
#include "writerprocess.h"

class LuaLog : public telemetrytest::LibraryTest {};

TEST_F(LuaLog, TheCompanionReadsTheAppsLogVariables) {
  struct Writer {
    const char* name;
    const char* program;
  } const writers[] = {{"corvina-sim", FW_WRITE_LUA_LOG}, {"marlet-sim", FW1_WRITE_LUA_LOG}};
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    QTemporaryDir card;
    ASSERT_TRUE(card.isValid());
    // The host prints the app it loaded first; the log's path is the last line.
    const QString path = writerprocess::writeLog(writer.program, card.path()).split('\n').last().trimmed();
    ASSERT_TRUE(path.startsWith(QStringLiteral("Log/"))) << path.toStdString();
    ASSERT_TRUE(path.endsWith(QStringLiteral(".log"))) << path.toStdString();

    QFile file(card.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\n000000000;1234557890;51;Height;m\n000000000;1234557890;52;Temp;C\n"))
        << text.toStdString();
    file.close();

    TelemetryData data;
    ASSERT_TRUE(data.loadData(card.filePath(path)));
    const TelemetryDataPackage& log = data.getConstData();
    const uint32_t appsId = 12345u | (57890u << 16);
    struct Column {
      int param;
      const char* name;
      const char* unit;
      uint32_t decimals;
      std::vector<int32_t> raw;
    } const columns[] = {
        {51, "Height", "m", 1, {-5, 70000, 123456789, -70000, 0}},
        {52, "Temp", "C", 0, {21, -1, 65536, -32769, 7}},
    };
    for (const Column& c : columns) {
      SCOPED_TRACE(c.name);
      const TelemetryVar* var = log.getConstParamById(appsId, c.param);
      ASSERT_NE(var, nullptr);
      EXPECT_EQ(var->getName(), QString::fromLatin1(c.name));
      EXPECT_EQ(var->getRawUnit(), QString::fromLatin1(c.unit));
      const QList<TelemetryItem>& items = var->getConstItems();
      ASSERT_EQ(items.size(), qsizetype(c.raw.size()));
      for (size_t i = 0; i < c.raw.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[qsizetype(i)].getDecimals(), c.decimals);
        EXPECT_EQ(items[qsizetype(i)].getRawInt(), c.raw[i]);
      }
    }
  }
}
