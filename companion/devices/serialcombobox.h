// Drop-down list of the serial ports; the choice goes to the serial link by a queued call.
#pragma once

#include <QComboBox>

class SerialPortWrapper;

class SerialComboBox : public QComboBox
{
    Q_OBJECT
public:
    SerialComboBox(SerialPortWrapper* serial, QWidget* parent);
    // Unbound until setSerial (designer forms).
    explicit SerialComboBox(QWidget* parent = nullptr) : SerialComboBox(nullptr, parent) {}

    void setSerial(SerialPortWrapper* serial);
    void showPopup() override;

public slots:
    void fillPortsInfo();
    void setSerialPort();

private:
    QString linkPortName() const;

    SerialPortWrapper* serial = nullptr;
};
