#include "safeserialport.h"

bool SafeSerialPort::open(QIODevice::OpenMode mode) {
  const bool was = isOpen();
  const bool now = QSerialPort::open(mode);
  if (now != was) emit openStatusChanged(now);
  return now;
}

void SafeSerialPort::close() {
  const bool was = isOpen();
  QSerialPort::close();
  if (was) emit openStatusChanged(false);
}
