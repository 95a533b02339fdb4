/*
 * Holds the serial port state and the simulator settings behind one read-write lock, so threads
 * can share them. The getters return copies made under the lock. The constructor loads the port
 * name and simulator values from QSettings; after that setPortName alone writes to the store,
 * while the open state and error text live in memory only.
 */
#include "serialparameters.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

constexpr const char* kSerialOrganisation = "Korvan model";
constexpr const char* kSerialGroup = "Serial";

// The key's value, or its default written back when it is missing.
QVariant serialSetting(QSettings& s, const char* key, const QVariant& fallback) {
  if (!s.contains(key)) s.setValue(key, fallback);
  return s.value(key, fallback);
}

}  // namespace

SerialParameters::SerialParameters(QObject* parent) : QObject(parent) {
  QSettings s(kSerialOrganisation, QCoreApplication::applicationName());
  s.beginGroup(kSerialGroup);
  // Read without a default: a missing key gives an empty name, which stands for no port chosen.
  portName_ = s.value("port").toString();
  sim_ = serialSetting(s, "sim", false).toBool();
  simPortRx_ = serialSetting(s, "simPortRx", 49000).toInt();
  simPortTx_ = serialSetting(s, "simPortTx", 49003).toInt();
  simAddress_ = serialSetting(s, "simAddr", QStringLiteral("127.0.0.1")).toString();
}

QString SerialParameters::portName() const {
  QReadLocker l(&lock_);
  return portName_;
}

QString SerialParameters::errorString() const {
  QReadLocker l(&lock_);
  return error_;
}

bool SerialParameters::isOpen() const {
  QReadLocker l(&lock_);
  return open_;
}

bool SerialParameters::sim() const {
  QReadLocker l(&lock_);
  return sim_;
}

QString SerialParameters::simAddress() const {
  QReadLocker l(&lock_);
  return simAddress_;
}

int SerialParameters::simPortRx() const {
  QReadLocker l(&lock_);
  return simPortRx_;
}

int SerialParameters::simPortTx() const {
  QReadLocker l(&lock_);
  return simPortTx_;
}

void SerialParameters::setPortName(const QString& name) {
  // The lock is held until the settings are written too, so concurrent calls leave member and
  // store with the same name. It is not recursive: calling portName() in here would deadlock.
  QWriteLocker l(&lock_);
  portName_ = name;
  QSettings s(kSerialOrganisation, QCoreApplication::applicationName());
  s.beginGroup(kSerialGroup);
  s.setValue("port", name);
}

void SerialParameters::setOpenStatus(bool open) {
  QWriteLocker l(&lock_);
  open_ = open;
}

void SerialParameters::setErrorString(const QString& text) {
  QWriteLocker l(&lock_);
  error_ = text;
}
