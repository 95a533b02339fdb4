// What the language tools' tests of both emulators stand on: a fresh language table and a
// data folder as the working directory (the including test has its emulator's
// prepareFirmwareMemory and the firmware's locale in scope), whole files read and written,
// and Python reading a file the tools wrote.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
  p.start("python3", {"-c", script, path});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << p.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(p.readAllStandardOutput());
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
