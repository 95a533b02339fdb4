// What the GUI thread and the firmware thread share of the serial port: the wanted port, its
// open state, the last error text and the X-Plane settings, each access under one lock. Kept in
// the settings group "Serial".
#pragma once

#include <QObject>
#include <QReadWriteLock>
#include <QString>

class SerialParameters : public QObject {
  Q_OBJECT
public:
  explicit SerialParameters(QObject* parent = nullptr);

  QString portName() const;
  QString errorString() const;
  bool isOpen() const;
  bool sim() const;
  QString simAddress() const;
  int simPortRx() const;
  int simPortTx() const;

public slots:
  void setPortName(const QString& name);
  void setOpenStatus(bool open);
  void setErrorString(const QString& text);

private:
  mutable QReadWriteLock lock_;
  QString portName_;
  QString error_;
  bool open_ = false;
  bool sim_ = false;
  QString simAddress_;
  int simPortRx_ = 0;
  int simPortTx_ = 0;
};
