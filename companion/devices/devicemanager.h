// Base of the protocols that run on the serial thread beside the bus master (terminal device,
// device firmware updater, GPS-logger import). A manager borrows the bus master's port; it
// never opens, closes or owns it.
#pragma once

#include <QObject>
#include <QtGlobal>

class QSerialPort;

class DeviceManager : public QObject
{
    Q_OBJECT
public:
    DeviceManager(QSerialPort* port, QObject* parent) : QObject(parent), serial(port) {}

    // True while the manager reads the port itself: the bus master then leaves every byte in it.
    bool useBlocking() const { return blocking; }

public slots:
    // One step of the protocol. `elapsed` is the time since the bus master's previous tick;
    // the manager may write its next-tick delay through `delay` (null: nothing to write).
    virtual void processTick(qint64 elapsed, int* delay) = 0;
    virtual void handleError() {}
    virtual void reset() {}
    virtual void readResponse(const uchar* frame, int length)
    {
        Q_UNUSED(frame);
        Q_UNUSED(length);
    }

signals:
    void progressChanged(int percent);

protected:
    // Raises the blocking flag for the life of the guard, on every path out of an exchange.
    class BlockingGuard
    {
    public:
        explicit BlockingGuard(DeviceManager* m) : manager(m) { manager->blocking = true; }
        ~BlockingGuard() { manager->blocking = false; }
        BlockingGuard(const BlockingGuard&) = delete;
        BlockingGuard& operator=(const BlockingGuard&) = delete;

    private:
        DeviceManager* manager;
    };

    QSerialPort* serial;
    bool blocking = false;
};
