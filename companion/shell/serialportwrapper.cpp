#include "serialportwrapper.h"

#include <QDebug>

void SerialParameters::setOpenStatus(bool open)
{
    QWriteLocker locker(&lock);
    openStatus = open;
}

SerialPortWrapper::SerialPortWrapper(QObject* parent)
    : QObject(parent)
    , port(new QSerialPort(this))
    , parameters(new SerialParameters(this))
{
}

void SerialPortWrapper::start()
{
    if (started)
        return;
    started = true;
    // Errors are handled after the call that caused them has returned.
    connect(port, &QSerialPort::errorOccurred, this, &SerialPortWrapper::handleError,
            Qt::QueuedConnection);
}

void SerialPortWrapper::setSerialPort(const QString& name)
{
    if (port->isOpen())
        port->close();
    port->setPortName(name);
    {
        QWriteLocker locker(&parameters->lock);
        parameters->portName = name;
    }
    if (!name.isEmpty()) {
        qInfo() << "Set Port:" << name;
        if (port->open(QIODevice::ReadWrite)) {
            port->setBaudRate(125000);
            port->setDataBits(QSerialPort::Data8);
            port->setParity(QSerialPort::NoParity);
            port->setStopBits(QSerialPort::OneStop);
            port->setFlowControl(QSerialPort::NoFlowControl);
        } else {
            reportError(port->errorString());
        }
    }
    parameters->setOpenStatus(port->isOpen());
    emit portOpenedStatus(port->isOpen());
}

void SerialPortWrapper::handleError(QSerialPort::SerialPortError code)
{
    if (code == QSerialPort::NoError || !port->isOpen())
        return;
    if (code == QSerialPort::TimeoutError)
        return;
    const QString text = port->errorString();
    port->close();
    parameters->setOpenStatus(false);
    reportError(text);
    emit portOpenedStatus(false);
}

void SerialPortWrapper::reportError(const QString& text)
{
    {
        QWriteLocker locker(&parameters->lock);
        parameters->statusText = text;
    }
    emit error();
}
