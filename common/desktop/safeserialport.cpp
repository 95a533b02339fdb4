/*
 * Compares the port's state around each base-class call, so a failed open or a repeated close
 * signals nothing.
 */
#include "safeserialport.h"

bool SafeSerialPort::open(OpenMode mode)
{
    const bool before = isOpen();
    const bool result = QSerialPort::open(mode);
    if (isOpen() != before)
        emit openStatusChanged(isOpen());
    return result;
}

void SafeSerialPort::close()
{
    const bool wasOpen = isOpen();
    QSerialPort::close();
    if (wasOpen)
        emit openStatusChanged(false);
}
