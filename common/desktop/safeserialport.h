// A serial port that reports every change of its open state with one signal.
#pragma once

#include <QSerialPort>

class SafeSerialPort : public QSerialPort {
  Q_OBJECT
public:
  using QSerialPort::QSerialPort;

  bool open(QIODevice::OpenMode mode) override;
  void close() override;

signals:
  void openStatusChanged(bool open);
};
