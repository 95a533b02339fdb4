// Drop-down list of the serial ports; the choice goes to the serial link by a queued call.
#pragma once

#include <QComboBox>

class SerialPortWrapper;

class SerialComboBox : public QComboBox
{
    Q_OBJECT
public:
    // With listLater the ports are listed from the event loop (asking the system for them
    // takes a while); until then the list holds "None" only.
    SerialComboBox(SerialPortWrapper* serial, QWidget* parent, bool listLater = false);
    // Unbound until setSerial (designer forms).
    explicit SerialComboBox(QWidget* parent = nullptr) : SerialComboBox(nullptr, parent) {}

    void setSerial(SerialPortWrapper* serial, bool listLater = false);
    void showPopup() override;

public slots:
    void fillPortsInfo();
    void setSerialPort();

private:
    QString linkPortName() const;

    SerialPortWrapper* serial = nullptr;
};
