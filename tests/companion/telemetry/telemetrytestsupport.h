// Helpers of the telemetry tests: fixture files, a fresh library database behind the
// settings singleton, and comparison of packages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/telemetrymodel.h"

namespace telemetrytest {

// The folder of the hand-written fixture logs, given by the build.
inline QString dataDir() { return QStringLiteral(KORVAN_COMPANION_TELEMETRY_DATA); }

inline QString fixture(const char* name) {
  return dataDir() + QLatin1Char('/') + QLatin1String(name);
}

// Points the settings' database manager at a new "data.sqlite" in a temporary folder.
class LibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Config* config = Config::getInstance();
    db = config->databaseManager;
    ASSERT_TRUE(db->openDB(dir.filePath(QStringLiteral("data.sqlite"))));
    ASSERT_TRUE(db->initializeDB());
    config->dbReady = true;
  }
  void TearDown() override {
    db->finishSensorWrites();  // before the folder goes
    Config::getInstance()->dbReady = false;
  }

  QTemporaryDir dir;
  DatabaseManager* db = nullptr;
};

inline void expectSameItems(const TelemetryVar& a, const TelemetryVar& b) {
  ASSERT_EQ(a.getConstItems().size(), b.getConstItems().size()) << a.getName().toStdString();
  for (int i = 0; i < a.getConstItems().size(); i++) {
    const TelemetryItem& x = a.getConstItems()[i];
    const TelemetryItem& y = b.getConstItems()[i];
    EXPECT_EQ(x.getTimestamp(), y.getTimestamp()) << i;
    EXPECT_EQ(x.getType(), y.getType()) << i;
    EXPECT_EQ(x.getDecimals(), y.getDecimals()) << i;
    EXPECT_EQ(x.getRawInt(), y.getRawInt()) << i;
  }
}

// Everything the text log carries: names, comment, sensors, variables, samples, messages.
inline void expectSameLog(const TelemetryDataPackage& a, const TelemetryDataPackage& b) {
  EXPECT_EQ(a.getModelName(), b.getModelName());
  EXPECT_EQ(a.getComment(), b.getComment());
  ASSERT_EQ(a.getConstSensors().size(), b.getConstSensors().size());
  for (int s = 0; s < a.getConstSensors().size(); s++) {
    const TelemetrySensor& x = a.getConstSensors()[s];
    const TelemetrySensor& y = b.getConstSensors()[s];
    EXPECT_EQ(x.getId(), y.getId());
    EXPECT_EQ(x.getName(), y.getName());
    ASSERT_EQ(x.getConstVariables().size(), y.getConstVariables().size());
    for (int v = 0; v < x.getConstVariables().size(); v++) {
      const TelemetryVar& p = x.getConstVariables()[v];
      const TelemetryVar& q = y.getConstVariables()[v];
      EXPECT_EQ(p.getParam(), q.getParam());
      EXPECT_EQ(p.getName(), q.getName());
      EXPECT_EQ(p.getRawUnit(), q.getRawUnit());
      EXPECT_EQ(p.getSensorID(), q.getSensorID());
      expectSameItems(p, q);
    }
  }
  ASSERT_EQ(a.getConstMessages().size(), b.getConstMessages().size());
  for (int i = 0; i < a.getConstMessages().size(); i++) {
    const TelemetryMessage& x = a.getConstMessages()[i];
    const TelemetryMessage& y = b.getConstMessages()[i];
    EXPECT_EQ(x.getTimestamp(), y.getTimestamp());
    EXPECT_EQ(x.getSensorId(), y.getSensorId());
    EXPECT_EQ(x.getMessage(), y.getMessage());
    EXPECT_EQ(x.getClass(), y.getClass());
    EXPECT_EQ(x.getCode(), y.getCode());
  }
}

// A file for a reader, whether it reads, and the package it gives as describeLog writes it.
struct LogCase {
  const char* name;
  QByteArray text;
  bool ok;
  std::string want;
};

// The package as one text: model name, comment, then per sensor its variables with their
// samples (time:type/decimals/value) and the messages.
inline std::string describeLog(const TelemetryDataPackage& p) {
  QString out = QStringLiteral("[%1|%2]").arg(p.getModelName(), p.getComment());
  for (const TelemetrySensor& s : p.getConstSensors()) {
    out += QStringLiteral(" S%1'%2'").arg(s.getId()).arg(s.getName());
    for (const TelemetryVar& v : s.getConstVariables()) {
      out += QStringLiteral(" v%1'%2'%3:").arg(v.getParam()).arg(v.getName(), v.getRawUnit());
      for (const TelemetryItem& i : v.getConstItems())
        out += QStringLiteral(" %1:%2/%3/%4")
                   .arg(i.getTimestamp())
                   .arg(i.getType())
                   .arg(i.getDecimals())
                   .arg(i.getRawInt());
    }
  }
  for (const TelemetryMessage& m : p.getConstMessages())
    out += QStringLiteral(" M%1@%2'%3'%4/%5")
               .arg(m.getSensorId())
               .arg(m.getTimestamp())
               .arg(m.getText())
               .arg(int(m.getClass()))
               .arg(int(m.getCode()));
  return out.toStdString();
}


}  // namespace telemetrytest
