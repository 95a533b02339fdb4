// What the language tools' tests of both emulators stand on: a fresh language table and a
// data folder as the working directory (the including test has its emulator's
// prepareFirmwareMemory and the firmware's locale in scope), whole files read and written,
// and Python reading a file the tools wrote.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray langReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool langWrite(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs a Python script with the path as its argument; its standard output as JSON.
QJsonDocument python(const char* script, const QString& path) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {"-c", script, path});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << p.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(p.readAllStandardOutput());
}

// The CSV export as Python's csv module reads it: the header line, then per message its id,
// the compiled English text and the translation.
void expectCsvAsPythonReadsIt(const QString& path, const QStringList& translations) {
  const QJsonArray rows = python(
      "import csv, json, sys\n"
      "print(json.dumps(list(csv.reader(open(sys.argv[1], encoding='utf-8', newline=''), delimiter=';'))))",
      path).array();
  ASSERT_EQ(rows.size(), translations.size() + 1);
  EXPECT_EQ(rows[0].toArray(), (QJsonArray{"ID", "Original", "Translation"}));
  for (int i = 0; i < translations.size(); ++i) {
    const QJsonArray r = rows[i + 1].toArray();
    ASSERT_EQ(r.size(), 3) << i;
    EXPECT_EQ(r[0].toString(), QString::number(i + 1));
    EXPECT_EQ(r[1].toString(), QString::fromUtf8(Locale::getDefault(i))) << i;
    EXPECT_EQ(r[2].toString(), translations[i]) << i;
  }
}

// A fresh firmware language table and a data folder as the working directory.
class LangTools : public ::testing::Test {
protected:
  void SetUp() override {
    prepareFirmwareMemory();
    ASSERT_TRUE(dir_.isValid());
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    ::locale.reset();
  }
  void TearDown() override {
    ::locale.reset();
    QDir::setCurrent(oldCwd_);
  }
  QString path(const char* name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
  QString oldCwd_;
};

}  // namespace
