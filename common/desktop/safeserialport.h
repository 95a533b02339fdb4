// A serial port that reports every change of its open state.
#pragma once

#include <QSerialPort>

class SafeSerialPort : public QSerialPort
{
    Q_OBJECT
public:
    explicit SafeSerialPort(QObject* parent = nullptr) : QSerialPort(parent) {}

    bool open(OpenMode mode) override;
    void close() override;

signals:
    void openStatusChanged(bool open);
};
