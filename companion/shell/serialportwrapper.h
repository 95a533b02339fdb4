// The serial link towards the device bus adapter, as far as the shell drives it: it lives
// in the serial thread, opens and closes the port on request and reports the port state
// and errors. The GUI reaches it only through queued invocations and its signals.
#pragma once

#include <QObject>
#include <QReadWriteLock>
#include <QSerialPort>
#include <QString>

// Port status shared with the GUI thread; every field is read and written under lock.
class SerialParameters : public QObject
{
    Q_OBJECT
public:
    explicit SerialParameters(QObject* parent = nullptr) : QObject(parent) {}

    mutable QReadWriteLock lock;
    QString portName;
    QString statusText;
    bool openStatus = false;

public slots:
    void setOpenStatus(bool open);
};

class SerialPortWrapper : public QObject
{
    Q_OBJECT
public:
    explicit SerialPortWrapper(QObject* parent = nullptr);

    SerialParameters* getParameters() const { return parameters; }

public slots:
    void start();
    void setSerialPort(const QString& name);

signals:
    void error();
    void portOpenedStatus(bool status);

private:
    void handleError(QSerialPort::SerialPortError code);
    void reportError(const QString& text);

    QSerialPort* port;
    SerialParameters* parameters;
    bool started = false;
};
